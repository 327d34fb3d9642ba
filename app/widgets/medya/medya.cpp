#include "widgets/medya/medya.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <cmath>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/istemci/ag_yaniti.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "platform/ozel_dosya.h"

namespace medya {

namespace {

// The longest wait a Qt timer takes: in effect no deadline, as a document may be large.
constexpr std::chrono::milliseconds kSuresiz = std::chrono::hours(24 * 24);

bool izinli(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'.' ||
           c == U'_' || c == U'-';
}

// The raster kinds a viewer shows and nothing runs: the extensions each may end in, the usual first.
QStringList resimUzantilari(const QByteArray& tur) {
    if (tur == "jpeg" || tur == "jpg") return {QStringLiteral("jpg"), QStringLiteral("jpeg")};
    if (tur == "tiff" || tur == "tif") return {QStringLiteral("tif"), QStringLiteral("tiff")};
    if (tur == "png" || tur == "gif" || tur == "webp" || tur == "bmp") return {QString::fromLatin1(tur)};
    return {};
}

}  // namespace

QStringList sesUzantilari() {
    return {QStringLiteral("m4a"),  QStringLiteral("mp3"), QStringLiteral("aac"), QStringLiteral("ogg"),
            QStringLiteral("opus"), QStringLiteral("wav"), QStringLiteral("webm")};
}

QString sureYaz(std::optional<double> saniye) {
    if (!saniye || !std::isfinite(*saniye)) return {};
    const auto butun = qint64(std::trunc(*saniye));
    return QStringLiteral("%1:%2").arg(butun / 60).arg(butun % 60, 2, 10, QLatin1Char('0'));
}

QString sureYaz(const Kayit& saniye) { return sureYaz(saniye.sayi()); }

QString belgeAdi(const Kayit& ogesi) {
    const Kayit ad = ogesi["ad"];
    const QString kaynak = ad.yok() ? QStringLiteral("belge.pdf") : ad.metin();
    QString sonuc;
    for (const char32_t c : kaynak.toUcs4()) sonuc += izinli(c) ? QChar(char16_t(c)) : QChar(u'_');
    if (sonuc.isEmpty() || sonuc == u"." || sonuc == u"..") return QStringLiteral("belge.pdf");
    return sonuc;
}

std::optional<QString> acilabilirAd(const QString& ad, const QByteArray& veri) {
    QStringList uzantilar;
    if (veri.startsWith("%PDF-")) {
        uzantilar = {QStringLiteral("pdf")};
    } else {
        QBuffer tampon;
        tampon.setData(veri);
        tampon.open(QIODevice::ReadOnly);
        QImageReader okuyucu(&tampon);
        okuyucu.setDecideFormatFromContent(true);
        if (okuyucu.canRead()) uzantilar = resimUzantilari(okuyucu.format().toLower());
    }
    if (uzantilar.isEmpty()) return std::nullopt;
    // The private folder's own cleaning (a leading dot, a run of dots) comes first, so that
    // the extension it ends in is the one the file keeps.
    QString sonuc = ozel_dosya::temizAd(ad);
    if (!uzantilar.contains(QFileInfo(sonuc).suffix().toLower())) sonuc += u'.' + uzantilar.first();
    return sonuc;
}

QCoro::Task<void> belgeAc(Baglam& b, QWidget* kimden, Kayit ogesi) {
    QPointer<QWidget> gorunum(kimden);
    Baglam* baglam = &b;
    auto basarisiz = [baglam, gorunum] {
        if (gorunum) geri_bildirim::mesaj(*baglam, dil::ce(QStringLiteral("Belge açılamadı.")), true);
    };
    try {
        const QNetworkRequest istek = b.api ? b.api->medyaIstegi(ogesi.alan("url")) : QNetworkRequest();
        if (istek.url().isEmpty()) {
            basarisiz();
            co_return;
        }
        QNetworkReply* yanit = b.api->izle(b.api->ag()->get(istek));
        const ag_yaniti::Yanit sonuc =
            co_await ag_yaniti::bekle(yanit, kSuresiz, kimden, ag_yaniti::kBuyukSinir);
        if (sonuc.iptal || !gorunum) co_return;
        const auto ad =
            sonuc.geldi && sonuc.durum == 200 ? acilabilirAd(belgeAdi(ogesi), sonuc.govde) : std::nullopt;
        const auto yol = ad ? ozel_dosya::kaydet(*ad, sonuc.govde, kBelgeKlasoru) : std::nullopt;
        if (!yol || !b.platform.dosyaAcici) {
            basarisiz();
            co_return;
        }
        // What the opener makes of it is not examined: the file is where the user can find it.
        b.platform.dosyaAcici->ac(*yol);
    } catch (...) {
        basarisiz();
    }
}

}  // namespace medya
