#pragma once
// Recording fakes of the platform plug-ins. Each keeps what it was asked, in order, and
// answers from what the test scripted. The in-memory secure store and preferences live in
// bellek_depolar.h.

#include <QImage>
#include <QList>
#include <deque>

#include "platform/platform.h"

class SahteDosyaSecici : public DosyaSecici {
public:
    struct Istek {
        QString tur;  // "dosyaSec", "resimSec", "kayitYeri", "dosyalarSec"
        QList<DosyaFiltresi> filtreler;
        QString onerilenAd;
    };
    QList<Istek> istekler;
    // Answers in order; none (cancelled) once they run out.
    std::deque<std::optional<QString>> cevaplar;
    // Answers of dosyalarSec in order; empty (cancelled) once they run out.
    std::deque<QStringList> cokluCevaplar;

    QCoro::Task<std::optional<QString>> dosyaSec(QList<DosyaFiltresi> filtreler) override;
    QCoro::Task<std::optional<QString>> resimSec() override;
    QCoro::Task<QStringList> dosyalarSec(QList<DosyaFiltresi> filtreler) override;
    QCoro::Task<std::optional<QString>> kayitYeri(QString onerilenAd) override;

private:
    std::optional<QString> siradaki();
};

class SahteUrlAcici : public UrlAcici {
public:
    struct Istek {
        QUrl adres;
        QStringList izinliSemalar;
    };
    QList<Istek> istekler;
    bool cevap = true;
    QStringList isleyiciler;  // schemes that have a handler
    // What dene() reports, one per call in order (recorded like ac); past the end, `cevap`'s.
    QList<Sonuc> sonuclar;

    bool ac(const QUrl& adres, const QStringList& izinliSemalar = {}) override;
    bool isleyiciVar(const QString& sema) const override;
    Sonuc dene(const QUrl& adres, const QStringList& izinliSemalar = {}) override;
};

class SahtePaylasim : public Paylasim {
public:
    QList<PaylasimIcerigi> paylasimlar;
    QCoro::Task<void> paylas(PaylasimIcerigi icerik) override;
};

class SahteDosyaAcici : public DosyaAcici {
public:
    QStringList acilanlar;
    bool cevap = true;
    bool ac(const QString& yol) override;
};

class SahtePano : public Pano {
public:
    QString icerik;               // the current text
    QStringList konulanMetinler;  // every text put, in order
    QList<QImage> resimler;
    QList<QStringList> dosyaListeleri;

    void metinKoy(const QString& metin) override;
    QString metin() const override { return icerik; }
    void resimKoy(const QImage& resim) override;
    void dosyalarKoy(const QStringList& yollar) override;
};

class SahteBaglantilar : public GelenBaglantilar {
    Q_OBJECT
public:
    using GelenBaglantilar::GelenBaglantilar;
    std::optional<QUrl> ilk;
    std::optional<QUrl> ilkBaglanti() const override { return ilk; }
    void gonder(const QUrl& adres) { Q_EMIT baglanti(adres); }
};

class SahteUygulamaDurumu : public UygulamaDurumu {
    Q_OBJECT
public:
    using UygulamaDurumu::UygulamaDurumu;
    void devamEttir() { Q_EMIT devamEtti(); }
};

// All fakes together, handed to a session context by eklentiler() (with the given stores).
class SahtePlatform {
public:
    SahteDosyaSecici dosyaSecici;
    SahteUrlAcici urlAcici;
    SahtePaylasim paylasim;
    SahteDosyaAcici dosyaAcici;
    SahtePano pano;
    SahteBaglantilar baglantilar;
    SahteUygulamaDurumu uygulamaDurumu;

    platform::Eklentiler eklentiler(GuvenliDepo* guvenliDepo = nullptr, Tercihler* tercihler = nullptr);
};
