#pragma once
// The album scanner: the user picks a photo of an album page (or of one paper photo), drags the
// four corners the device found onto one of its photos and crops it, straightened, as often as
// the page holds photos and over as many pages as wanted; then every crop is uploaded into the
// selected tree and the scanner gives way to the memory form with them attached. Until that
// upload nothing leaves the device: the crops are PNG files in the private per-user folder,
// deleted when removed and when the screen closes.

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/model/album_tarayici.h"

class AlbumDuzenleyici;
class Anahtar;
class Dugme;
class DonenHalka;
class IlerlemeHalkasi;
class QBoxLayout;
class QStackedWidget;
class Yazi;
struct Baglam;

class AlbumTarayiciEkrani : public Ekran {
    Q_OBJECT
public:
    explicit AlbumTarayiciEkrani(Baglam& b, QWidget* ebeveyn = nullptr);
    ~AlbumTarayiciEkrani() override;

    // The state, for tests.
    const QImage& sayfa() const { return sayfa_; }
    const album_tarayici::Koseler& koseler() const { return koseler_; }
    int ceyrek() const { return ceyrek_; }
    bool canlandir() const { return canlandir_; }
    bool mesgul() const { return mesgul_; }
    std::optional<double> ilerleme() const { return ilerleme_; }
    QStringList kirpimDosyalari() const;

    // The PNG level crops are encoded at (Qt's quality: 80 is zlib's level 1), measured in the
    // benchmark against the upload size.
    static constexpr int kPngKalitesi = 80;

Q_SIGNALS:
    // A page was opened or failed to, a crop made or failed, an upload ended either way.
    void isBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    struct Kirpim {
        int no;  // stays with the crop while others come and go
        QString dosya;
        QByteArray bayt;
    };

    QCoro::Task<void> cek();
    QCoro::Task<void> kirp();
    QCoro::Task<void> aniyaEkle();
    void kirpimKaldir(int no);
    void kucukResimEkle(const Kirpim& k);
    void mesgulAta(bool mesgul);
    void ilerlemeAta(std::optional<double> ilerleme);
    QString yeniDosyaAdi();

    Baglam& b_;
    QImage sayfa_;
    album_tarayici::Koseler koseler_{};
    int ceyrek_ = 0;
    bool canlandir_ = true;
    bool mesgul_ = false;
    std::optional<double> ilerleme_;
    QList<Kirpim> kirpimlar_;
    int sonNo_ = 0;
    qint64 sonZaman_ = 0;

    // This build's widgets.
    QStackedWidget* govde_ = nullptr;
    IlerlemeHalkasi* ilerlemeHalkasi_ = nullptr;
    QStackedWidget* anaAlan_ = nullptr;
    QWidget* giris_ = nullptr;
    AlbumDuzenleyici* duzenleyici_ = nullptr;
    Dugme* fotografCek_ = nullptr;
    Dugme* galeridenSec_ = nullptr;
    DonenHalka* girisHalkasi_ = nullptr;
    QWidget* serit_ = nullptr;
    QBoxLayout* seritDuzeni_ = nullptr;
    QWidget* panel_ = nullptr;
    Yazi* aci_ = nullptr;
    Anahtar* canlandirAnahtari_ = nullptr;
    Dugme* yeniSayfa_ = nullptr;
    Dugme* kirpDugmesi_ = nullptr;
    Dugme* aniyaEkleDugmesi_ = nullptr;
};
