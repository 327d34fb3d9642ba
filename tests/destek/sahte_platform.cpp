/*
 * Replays the test's scripted answers to platform requests. The single-file pickers and the save
 * location draw on one queue, so their answers must follow the order of the calls, while the
 * multiple-file picker has its own and the openers repeat a fixed answer.
 */
#include "destek/sahte_platform.h"

// A queued nullopt is a cancellation that takes its turn; the answer after it goes to the next
// call.
std::optional<QString> SahteDosyaSecici::siradaki() {
    std::optional<QString> cevap;
    if (!cevaplar.empty()) {
        cevap.swap(cevaplar.front());
        cevaplar.pop_front();
    }
    return cevap;
}

QCoro::Task<std::optional<QString>> SahteDosyaSecici::dosyaSec(QList<DosyaFiltresi> filtreler) {
    istekler << Istek{QStringLiteral("dosyaSec"), filtreler, {}};
    co_return siradaki();
}

QCoro::Task<std::optional<QString>> SahteDosyaSecici::resimSec() {
    istekler << Istek{QStringLiteral("resimSec"), {}, {}};
    co_return siradaki();
}

QCoro::Task<QStringList> SahteDosyaSecici::dosyalarSec(QList<DosyaFiltresi> filtreler) {
    istekler << Istek{QStringLiteral("dosyalarSec"), filtreler, {}};
    QStringList cevap;
    if (!cokluCevaplar.empty()) {
        cevap = cokluCevaplar.front();
        cokluCevaplar.pop_front();
    }
    co_return cevap;
}

QCoro::Task<std::optional<QString>> SahteDosyaSecici::kayitYeri(QString onerilenAd) {
    istekler << Istek{QStringLiteral("kayitYeri"), {}, onerilenAd};
    co_return siradaki();
}

// The allowed schemes are only recorded, not checked against the address.
bool SahteUrlAcici::ac(const QUrl& adres, const QStringList& izinliSemalar) {
    istekler << Istek{adres, izinliSemalar};
    return cevap;
}

bool SahteUrlAcici::isleyiciVar(const QString& sema) const { return isleyiciler.contains(sema); }

UrlAcici::Sonuc SahteUrlAcici::dene(const QUrl& adres, const QStringList& izinliSemalar) {
    // Without a scripted result the base class decides, and this function records nothing itself.
    if (sonuclar.isEmpty()) return UrlAcici::dene(adres, izinliSemalar);
    istekler << Istek{adres, izinliSemalar};
    return sonuclar.takeFirst();
}

QCoro::Task<void> SahtePaylasim::paylas(PaylasimIcerigi icerik) {
    paylasimlar << icerik;
    co_return;
}

bool SahteDosyaAcici::ac(const QString& yol) {
    acilanlar << yol;
    return cevap;
}

void SahtePano::metinKoy(const QString& metin) {
    icerik = metin;
    konulanMetinler << metin;
}

// Leaves the current text alone, so metin() still gives what was put before the picture.
void SahtePano::resimKoy(const QImage& resim) { resimler << resim; }

void SahtePano::dosyalarKoy(const QStringList& yollar) {
    dosyaListeleri << yollar;
    // The paths become the current text, one per line, but are not added to konulanMetinler.
    icerik = yollar.join(u'\n');
}

// The result points into this object, which must outlive its users; the two stores are passed on
// as given, null included.
platform::Eklentiler SahtePlatform::eklentiler(GuvenliDepo* guvenliDepo, Tercihler* tercihler) {
    platform::Eklentiler e;
    e.guvenliDepo = guvenliDepo;
    e.tercihler = tercihler;
    e.dosyaSecici = &dosyaSecici;
    e.urlAcici = &urlAcici;
    e.paylasim = &paylasim;
    e.dosyaAcici = &dosyaAcici;
    e.pano = &pano;
    e.baglantilar = &baglantilar;
    e.uygulamaDurumu = &uygulamaDurumu;
    return e;
}
