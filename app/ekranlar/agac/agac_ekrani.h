#pragma once
// The tree tab: chooses a root person and a number of generations, lays the selected tree
// out on every build, shows it on the pan-and-zoom canvas, fits or centres the view when the
// tree or the choice changes, finds the user's own card and opens a summary sheet for a
// tapped person with the actions the user's role allows. With the guest flag it is the first
// tab of the guest mode: what a guest may not do opens the guest lock instead.

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "agac/agac_duzen.h"
#include "core/ekran.h"

class AgacTuvali;
class AgacVeri;
class Durum;
class Kayit;
class QToolButton;

class AgacEkrani : public Ekran {
    Q_OBJECT
public:
    explicit AgacEkrani(Durum* durum, bool misafirModu = false, QWidget* ebeveyn = nullptr);

    // The root for the data, the tree record and a root choice ("baba", "anne", "ben",
    // "kol:<branch id>", "kisi:<person id>"); none when the tree has nobody to start from.
    static std::optional<qint64> kokBul(const AgacVeri& veri, const Kayit& agac, const QString& kokSecimi,
                                        int kusakSayisi);

    QString kokSecimi() const { return kokSecimi_; }
    int kusakSayisi() const { return kusakSayisi_; }
    std::optional<qint64> secili() const { return secili_; }
    std::shared_ptr<const agac_duzen::Duzen> sonDuzen() const { return sonDuzen_; }
    AgacTuvali* tuval() const { return tuval_; }
    bool misafirModu() const { return misafirModu_; }

    void kokSecimiAyarla(const QString& secim);  // a chip's tap
    void kusakSayisiAyarla(int n);               // 2 to 8
    void kokYap(qint64 kisiId);
    // The selection; no rebuild is needed, the cards change their border.
    void seciliAyarla(std::optional<qint64> kisiId);
    void sigdir();
    void ortala(const agac_duzen::DugumKonum& kart);
    void beniBul();
    void ozetGoster(qint64 kisiId);
    // Set by the tree picture while it is being made: the share button waits.
    void paylasiliyorAyarla(bool p);

Q_SIGNALS:
    // The guest asked to leave (the exit button of the guest form).
    void misafirdenCikildi();

protected:
    void kur(QWidget* sayfa) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QWidget* ustBarKur(QWidget* sayfa, bool kokVar);
    QWidget* ciplerKur(QWidget* sayfa);
    void duzenAdimi(qint64 kok);
    void gorunumUygula(std::shared_ptr<const agac_duzen::Duzen> duzen, std::optional<qint64> ortalanan);
    void ustleriGoster(qint64 kisiId);
    void uyeEkle();
    void paylas();
    void akrabaEkle(qint64 kisiId, const QString& iliski);
    void ekleYerlestir();

    Durum* durum_;
    bool misafirModu_;
    AgacTuvali* tuval_;
    QPointer<QWidget> govde_;
    QPointer<QToolButton> ekle_;

    QString kokSecimi_ = QStringLiteral("baba");
    int kusakSayisi_ = 4;
    std::optional<qint64> secili_;
    QSizeF gorunumBoyutu_;
    std::shared_ptr<const agac_duzen::Duzen> sonDuzen_;
    std::shared_ptr<const AgacVeri> veri_;  // the data of sonDuzen_
    bool gorunumBekliyor_ = true;
    std::optional<QString> imza_;
    bool paylasiliyor_ = false;
    // A fit or centre asked for while the canvas had no size yet: done at its first size.
    std::function<void()> bekleyenGorunum_;
};
