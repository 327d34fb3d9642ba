#pragma once
// What the application needs of the platform, as interfaces. The start-up makes the real
// implementations (platform::gercekKur) and hands them to the session context; tests hand it
// recording fakes (tests/destek/sahte_platform.h). Screens reach them through the context.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class QImage;
class QWidget;

// Secrets (the session token). A failure of the store reads as "no secret": the caller is
// signed out, never given a value kept in the clear.
class GuvenliDepo {
public:
    virtual ~GuvenliDepo() = default;
    virtual QCoro::Task<std::optional<QString>> oku(QString anahtar) = 0;
    virtual QCoro::Task<bool> yaz(QString anahtar, QString deger) = 0;
    virtual QCoro::Task<bool> sil(QString anahtar) = 0;
};

// Small settings, language packs and cached read answers. Writes report failure instead of
// throwing, so a failed cache write never costs the caller a good answer.
class Tercihler {
public:
    virtual ~Tercihler() = default;
    virtual std::optional<QString> metin(const QString& anahtar) const = 0;
    virtual std::optional<qint64> tamsayi(const QString& anahtar) const = 0;
    virtual std::optional<double> ondalik(const QString& anahtar) const = 0;
    virtual bool metinYaz(const QString& anahtar, const QString& deger) = 0;
    // Written later, off the caller's thread where the store can, in the order asked; every
    // call after this one sees it. For a large value the window must not wait on.
    virtual void metinYazSonra(const QString& anahtar, const QString& deger) { metinYaz(anahtar, deger); }
    virtual bool tamsayiYaz(const QString& anahtar, qint64 deger) = 0;
    virtual bool ondalikYaz(const QString& anahtar, double deger) = 0;
    virtual QStringList anahtarlar(const QString& onek = {}) const = 0;  // sorted
    virtual bool sil(const QString& anahtar) = 0;
    virtual bool onekSil(const QString& onek) = 0;  // every key that starts with onek
    // The stored database could not be read and was replaced by an empty one at this start.
    virtual bool sifirlandi() const { return false; }
};

struct DosyaFiltresi {
    QString ad;             // "GEDCOM"
    QStringList uzantilar;  // {"ged"}
};

class DosyaSecici {
public:
    virtual ~DosyaSecici() = default;
    // The chosen file's path, none when cancelled.
    virtual QCoro::Task<std::optional<QString>> dosyaSec(QList<DosyaFiltresi> filtreler) = 0;
    virtual QCoro::Task<std::optional<QString>> resimSec() = 0;
    // Several files at once, in the order the dialog gives them; empty when cancelled.
    virtual QCoro::Task<QStringList> dosyalarSec(QList<DosyaFiltresi> filtreler) = 0;
    // Where to save a file the user keeps; `onerilenAd` is already a cleaned name.
    virtual QCoro::Task<std::optional<QString>> kayitYeri(QString onerilenAd) = 0;
};

class UrlAcici {
public:
    virtual ~UrlAcici() = default;
    // Hands the address to the system. http(s) always; another scheme only when it is named
    // in `izinliSemalar` and a handler for it is registered. False when nothing opened it.
    virtual bool ac(const QUrl& adres, const QStringList& izinliSemalar = {}) = 0;
    virtual bool isleyiciVar(const QString& sema) const = 0;

    // How a launch ended, for a caller with a second road: `Hata` when the address cannot be
    // handed over at all (no program for its scheme, refused, malformed), `Acilmadi` when the
    // system took it and reported that nothing opened it.
    enum class Sonuc { Acildi, Acilmadi, Hata };
    virtual Sonuc dene(const QUrl& adres, const QStringList& izinliSemalar = {}) {
        return ac(adres, izinliSemalar) ? Sonuc::Acildi : Sonuc::Acilmadi;
    }
};

struct PaylasimIcerigi {
    QStringList dosyalar;  // paths of files to share
    QString metin;
    QString konu;
    QString tur = {};  // the content's type ("text/plain"); our share dialog only carries it
};

class Paylasim {
public:
    virtual ~Paylasim() = default;
    // Our own share dialog (save as, copy, open with the default program).
    virtual QCoro::Task<void> paylas(PaylasimIcerigi icerik) = 0;
};

class DosyaAcici {
public:
    virtual ~DosyaAcici() = default;
    virtual bool ac(const QString& yol) = 0;  // with the file's default program
};

class Pano {
public:
    virtual ~Pano() = default;
    virtual void metinKoy(const QString& metin) = 0;
    virtual QString metin() const = 0;
    virtual void resimKoy(const QImage& resim) = 0;
    // The files as a file list for file managers, and their paths as text for the rest.
    virtual void dosyalarKoy(const QStringList& yollar) = 0;
};

// Incoming links: the one the program was started with, then each later one (a second start
// forwards its link to the running program).
class GelenBaglantilar : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::optional<QUrl> ilkBaglanti() const = 0;
Q_SIGNALS:
    void baglanti(const QUrl& adres);
};

// "The application resumed": window activation counts as resuming on the desktop.
class UygulamaDurumu : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void devamEtti();
};

// The words of the platform's own dialogs. The platform knows no language service: its caller
// hands in where to read them, asked at each dialog so that they follow a change of language.
struct PlatformMetinleri {
    // the file chooser's titles and its image filter
    QString dosyaSec;
    QString resimSec;
    QString resimler;
    QString kaydet;
    // the kinds of the chooser's entries; `uzantiliDosya` holds "%1" where the extension goes
    QString klasor;
    QString kisayol;
    QString dosya;
    QString uzantiliDosya;
    // the share dialog's title, buttons and failures
    QString paylas;
    QString farkliKaydet;
    QString varsayilanlaAc;
    QString panoyaKopyala;
    QString kapat;
    QString kaydedilemedi;
    QString acilamadi;
};
using MetinKaynagi = std::function<PlatformMetinleri()>;

namespace platform {

struct Eklentiler {
    GuvenliDepo* guvenliDepo = nullptr;
    Tercihler* tercihler = nullptr;
    DosyaSecici* dosyaSecici = nullptr;
    UrlAcici* urlAcici = nullptr;
    Paylasim* paylasim = nullptr;
    DosyaAcici* dosyaAcici = nullptr;
    Pano* pano = nullptr;
    GelenBaglantilar* baglantilar = nullptr;
    UygulamaDurumu* uygulamaDurumu = nullptr;
};

// Makes the real implementations (owned by `sahip`), their dialogs worded by `metinler`.
Eklentiler gercekKur(QObject* sahip, const MetinKaynagi& metinler);

}  // namespace platform
