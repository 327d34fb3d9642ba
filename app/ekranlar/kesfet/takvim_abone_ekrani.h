#pragma once
// The user's private calendar feed of the selected tree: birthdays, remembrance days and family
// events at an address the user adds to a calendar. The screen creates, shows, copies, replaces
// and closes that address; the address is never written to the log.

#include <QUrl>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Dugme;
class QFrame;
class Yazi;
struct Baglam;

class TakvimAboneEkrani : public Ekran {
    Q_OBJECT
public:
    explicit TakvimAboneEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // The feed as a calendar program takes it: the first "https:" as "webcal:"; none for an
    // address that is not https, which is never handed over.
    static std::optional<QString> webcalAdresi(const QString& adres);
    // The web calendar's subscribe page for a "webcal:" address (its origin a build setting).
    static QUrl abonelikSayfasi(const QString& webcal);
    static QString abonelikKokeni();

    std::optional<QString> adres() const { return adres_; }

    // "Takvime ekle": the calendar program, or the subscribe page when it cannot take it.
    void takvimeEkle();
    void kopyala();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> islem(QString eylem);
    void cevapAl(const Kayit& cevap);

    Baglam& b_;
    std::optional<QString> adres_;
    QFrame* panel_ = nullptr;
    Dugme* olustur_ = nullptr;
    QWidget* adresKutu_ = nullptr;
    Yazi* adresYazi_ = nullptr;
};
