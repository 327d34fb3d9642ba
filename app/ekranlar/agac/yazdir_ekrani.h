#pragma once
// Ordering a printable document of the selected tree: a descendant poster, an ancestor fan or
// a family book. The service renders it and answers a short-lived address, which the browser
// opens; the client draws nothing itself.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/api.h"

class Anahtar;
class QButtonGroup;
class QPushButton;
class QSlider;
class DonenHalka;
class ListeSatiri;
class Rotalar;
class Yazi;
struct Baglam;

// What the user chose; the choices survive a change of kind.
struct YazdirSecimi {
    QString tur = QStringLiteral("poster");  // "poster", "yelpaze" or "kitap"
    QString kagit = QStringLiteral("A3");
    QString bicim = QStringLiteral("pdf");  // "pdf" or "svg"
    int nesil = 5;
    std::optional<qint64> kok;  // none: the service picks
    bool tarihGizle = true;
};

namespace yazdir_ekrani {
// The query of `cikti_baglanti`: paper and generations for every kind, PDF for the book, the
// root person only when one is set and the kind is not the book.
Sorgu parametreler(qint64 agacId, const YazdirSecimi& secim);
// The text of the address to open: the service's `url` as it came, with "&s=2" appended for
// the book's preview.
QString adresMetni(const QString& url, bool onizle);
// That text parsed once (QUrl keeps the reserved encodings of the query as they are; an encoded
// unreserved character such as %7E reads as itself, the same address): any https host, as the
// launcher sends no token; plain http only on the service's own loopback origin; never a user
// part. None otherwise.
std::optional<QUrl> acilacakAdres(const Api& api, const QString& url, bool onizle);
// Registers agac_rotalari::yazdir.
void kaydet(Rotalar& rotalar);
}  // namespace yazdir_ekrani

class YazdirEkrani : public Ekran {
    Q_OBJECT
public:
    explicit YazdirEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    const YazdirSecimi& secim() const { return secim_; }
    bool mesgul() const { return mesgul_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> olustur(bool onizle = false);
    QCoro::Task<void> kisiSec();
    void secimGuncelle();
    void kisiGuncelle();
    void mesgulGuncelle();
    void acilmayanGuncelle();

    Baglam& b_;
    YazdirSecimi secim_;
    bool mesgul_ = false;
    // The address the launcher could not open, shown for copying until the next request.
    QString acilmayan_;

    // Of the current build.
    QList<ListeSatiri*> turler_;
    QWidget* kisiKutusu_ = nullptr;
    Yazi* kisiEtiketi_ = nullptr;
    QPushButton* kisi_ = nullptr;
    QWidget* nesilKutusu_ = nullptr;
    Yazi* nesilEtiketi_ = nullptr;
    QSlider* nesil_ = nullptr;
    QWidget* kagitKutusu_ = nullptr;
    QButtonGroup* kagitlar_ = nullptr;
    QButtonGroup* bicimler_ = nullptr;
    Anahtar* tarihGizle_ = nullptr;
    QPushButton* olustur_ = nullptr;
    DonenHalka* halka_ = nullptr;
    QPushButton* onizle_ = nullptr;
    QWidget* adresKutusu_ = nullptr;
    Yazi* adres_ = nullptr;
};
