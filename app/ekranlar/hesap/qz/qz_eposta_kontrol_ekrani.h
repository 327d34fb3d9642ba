#pragma once
// Check your e-mail: tells the user to open the link that was mailed, and offers to send it
// again once a minute has passed since it went (at once when it could not be sent). Goes on
// to sign-in with the address.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "core/cerceve/ekran.h"
#include "ekranlar/hesap/qz/qz_rotalari.h"

struct Baglam;
class Dugme;
class DonenHalka;
class QTimer;
class QVariantAnimation;
class QzGradDugme;
class QzUyari;
class Yazi;

// The beat of the countdown: a real timer, which tests replace with one they beat by hand.
class GeriSayimSaati : public QObject {
    Q_OBJECT
public:
    explicit GeriSayimSaati(QObject* ebeveyn = nullptr);
    virtual void baslat(std::chrono::milliseconds aralik);
    virtual void durdur();
    virtual bool calisiyor() const;

Q_SIGNALS:
    void tik();

private:
    QTimer* zamanlayici_;
};

// The mail badge moving gently up and down while the page is open.
class QzSallananRozet : public QWidget {
    Q_OBJECT
public:
    QzSallananRozet(char32_t glif, QWidget* ebeveyn = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    char32_t glif_;
    qreal kayma_ = 0;
    QVariantAnimation* a_;
};

class QzEpostaKontrolEkrani : public Ekran {
    Q_OBJECT
public:
    static constexpr int kBekleme = 60;  // seconds before the link may go again
    // Makes the countdown's beat; none: a real one. Tests set their own.
    static inline std::function<GeriSayimSaati*(QObject* sahip)> saatYapici;

    QzEpostaKontrolEkrani(Baglam& b, EpostaKontrolIstegi istek, QWidget* ebeveyn = nullptr);

    int kalan() const { return kalan_; }
    bool mesgul() const { return mesgul_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> yeniden();
    void sayacBaslat();
    void saniyeGecti();
    void dugmeGuncelle();

    Baglam& b_;
    EpostaKontrolIstegi istek_;
    bool mesgul_ = false;
    std::optional<QString> mesaj_;
    bool basarisiz_ = false;
    int kalan_ = 0;
    GeriSayimSaati* saat_;

    // Of the current build.
    QzUyari* gitmediUyarisi_ = nullptr;
    QzUyari* mesajUyarisi_ = nullptr;
    Dugme* yeniden_ = nullptr;
    DonenHalka* halka_ = nullptr;
};
