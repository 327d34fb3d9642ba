/*
 * Answers asks for a picture from memory first, then from disk, and otherwise over the network,
 * where asks for one path wait in a shared list until its request ends. The end of a request
 * stores a decodable picture in both caches and answers the waiting callbacks, with a null image
 * on failure. The widget turns that answer into a ready or failed state and paints from it. The
 * client must be set before an ask that needs the network, since without one that ask fails at
 * once.
 */
#include "widgets/ag_gorsel.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

#include "core/cerceve/tema.h"
#include "core/istemci/ag_yaniti.h"
#include "core/istemci/api.h"

namespace {

// The disk cache is keyed by the media path as the service sends it, made into an address of
// our own scheme so that any path is a valid key.
QUrl diskAnahtari(const QString& yol) {
    // Encoding the whole path keeps "?" and "#" inside the key: "/a?b=1" becomes
    // "tn-gorsel:%2Fa%3Fb%3D1".
    return QUrl::fromEncoded("tn-gorsel:" + QUrl::toPercentEncoding(yol));
}

// The account's pictures are as private as the rest of its data: the folder is the user's alone.
void klasorHazirla(const QString& yer) {
    QDir().mkpath(yer);
    QFile::setPermissions(yer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Whole kilobytes, at least 1 so that a tiny image still counts: 1000 x 1000 pixels at 4 bytes
// cost 3906, so 16 of them fit the store's 65536.
int maliyet(const QImage& resim) { return qMax<int>(1, int(resim.sizeInBytes() / 1024)); }

QCoro::Task<> getirGorevi(QPointer<GorselDeposu> depo, QNetworkReply* cevap,
                          std::function<void(const QImage&, const QByteArray&)> bitir) {
    const ag_yaniti::Yanit yanit =
        co_await ag_yaniti::bekle(cevap, std::chrono::milliseconds(GorselDeposu::sureMs));
    // The store can go during the wait, and `bitir` holds a bare pointer to it, so it must not be
    // called then.
    if (!depo) co_return;
    QImage resim;
    // The body of an answer with status 400 or above is not decoded, even if it is a picture.
    if (yanit.geldi && yanit.durum < 400) resim.loadFromData(yanit.govde);
    bitir(resim, resim.isNull() ? QByteArray() : yanit.govde);
}
}  // namespace

GorselDeposu::GorselDeposu(const QString& dizin, QObject* ebeveyn)
    : QObject(ebeveyn), disk_(new QNetworkDiskCache(this)), bellek_(64 * 1024) {
    QString yer = dizin;
    if (yer.isEmpty())
        yer = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/gorseller");
    klasorHazirla(yer);
    disk_->setCacheDirectory(yer);
    disk_->setMaximumCacheSize(200LL * 1024 * 1024);
}

void GorselDeposu::temizle() {
    bellek_.clear();
    disk_->clear();
    klasorHazirla(disk_->cacheDirectory());
}

GorselDeposu::~GorselDeposu() = default;

void GorselDeposu::apiAyarla(Api* api) {
    if (api_) disconnect(api_, &Api::oturumKapandi, this, &GorselDeposu::temizle);
    api_ = api;
    // One account's photos must not stay for the next to see.
    if (api_) connect(api_, &Api::oturumKapandi, this, &GorselDeposu::temizle);
}

std::optional<QImage> GorselDeposu::hazir(const QString& yol) {
    if (const QImage* r = bellek_.object(yol)) return *r;
    // The cache hands over the device, and the caller has to delete it.
    std::unique_ptr<QIODevice> kayit(disk_->data(diskAnahtari(yol)));
    if (!kayit) return std::nullopt;
    QImage resim;
    if (!resim.loadFromData(kayit->readAll())) {
        // An entry that does not decode is dropped, so the path counts as absent and can be
        // fetched anew.
        disk_->remove(diskAnahtari(yol));
        return std::nullopt;
    }
    // QCache owns the copy and deletes it at once if it costs more than the whole budget, hence
    // the return of the local image.
    bellek_.insert(yol, new QImage(resim), maliyet(resim));
    return resim;
}

void GorselDeposu::iste(const QString& yol, QObject* baglam, std::function<void(const QImage&)> sonuc) {
    if (const auto r = hazir(yol)) {
        sonuc(*r);
        return;
    }
    // Read before operator[] below creates the entry. The ask is queued before getir, which may
    // call bitti at once and empty the list.
    const bool yolda = bekleyenler_.contains(yol);
    bekleyenler_[yol].append({baglam, std::move(sonuc)});
    if (!yolda) getir(yol);
}

void GorselDeposu::getir(const QString& yol) {
    Api* api = api_;
    const QNetworkRequest istek = api ? api->medyaIstegi(yol) : QNetworkRequest();
    if (!api || istek.url().isEmpty()) {
        bitti(yol, QImage(), {});
        return;
    }
    ++istekSayisi_;
    getirGorevi(QPointer<GorselDeposu>(this), api->izle(api->ag()->get(istek)),
                [this, yol](const QImage& resim, const QByteArray& ham) { bitti(yol, resim, ham); });
}

void GorselDeposu::bitti(const QString& yol, const QImage& resim, const QByteArray& ham) {
    if (!resim.isNull()) {
        bellek_.insert(yol, new QImage(resim), maliyet(resim));
        QNetworkCacheMetaData bilgi;
        bilgi.setUrl(diskAnahtari(yol));
        bilgi.setSaveToDisk(true);
        bilgi.setLastModified(QDateTime::currentDateTimeUtc());
        // The bytes go to disk as received, not encoded again. Without a device the picture stays
        // in memory only.
        if (QIODevice* yaz = disk_->prepare(bilgi)) {
            yaz->write(ham);
            disk_->insert(yaz);
        }
    }
    // A failure is not remembered: the next view to ask tries again.
    const QList<Bekleyen> liste = bekleyenler_.take(yol);
    // The list has already left the hash, so a callback may ask for the same path again without
    // changing the list walked here. `baglam` is checked at each turn because an earlier callback
    // may delete a later one's.
    for (const Bekleyen& b : liste)
        if (b.baglam) b.sonuc(resim);
}

namespace ag_gorsel {

void ciz(QPainter& p, const QRectF& alan, Hal hal, const QImage& resim, Qt::AspectRatioMode sigdir) {
    if (hal != Hal::Hazir || resim.isNull()) {
        p.fillRect(alan, tema::renk::kum);
        if (hal == Hal::Hata) {
            // Two fifths of the shorter side, kept within 12 to 32: a side of 50 gives 20, one of
            // 200 gives 32.
            const int kenar = int(qBound(12.0, qMin(alan.width(), alan.height()) * 0.4, 32.0));
            const QPixmap ikon = tema::svgResmi(tema::svg::kirikResimCizgi, kenar, tema::renk::gri,
                                                p.device() ? p.device()->devicePixelRatioF() : 1.0);
            p.drawPixmap(QPointF(alan.center().x() - kenar / 2.0, alan.center().y() - kenar / 2.0), ikon);
        }
        return;
    }
    // A 400 x 200 image in a 100 x 100 area becomes 200 x 100 with cover, losing 50 on each side
    // to the clip, and 100 x 50 with contain.
    const QSizeF boyut = QSizeF(resim.size()).scaled(alan.size(), sigdir);
    const QRectF hedef(alan.center().x() - boyut.width() / 2, alan.center().y() - boyut.height() / 2,
                       boyut.width(), boyut.height());
    p.save();
    p.setClipRect(alan, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(hedef, resim);
    p.restore();
}

}  // namespace ag_gorsel

AgGorsel::AgGorsel(GorselDeposu* gorseller, QString yol, Qt::AspectRatioMode sigdir, int genislik,
                   int yukseklik, QWidget* ebeveyn)
    : QWidget(ebeveyn), yol_(std::move(yol)), sigdir_(sigdir), boyut_(genislik, yukseklik) {
    setObjectName(QStringLiteral("agGorsel"));
    if (genislik > 0) setFixedWidth(genislik);
    if (yukseklik > 0) setFixedHeight(yukseklik);
    auto geldi = [this](const QImage& resim) {
        resim_ = resim;
        hal_ = resim.isNull() ? ag_gorsel::Hal::Hata : ag_gorsel::Hal::Hazir;
        update();
        Q_EMIT halDegisti(hal_);
    };
    // An image at hand is answered inside this constructor, before anyone can connect to
    // halDegisti, so a creator should read hal() as well.
    if (gorseller)
        gorseller->iste(yol_, this, geldi);
    else
        geldi(QImage());
}

QSize AgGorsel::sizeHint() const {
    const QSize dogal = resim_.isNull() ? QSize(64, 64) : resim_.size();
    return {boyut_.width() > 0 ? boyut_.width() : dogal.width(),
            boyut_.height() > 0 ? boyut_.height() : dogal.height()};
}

void AgGorsel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ag_gorsel::ciz(p, rect(), hal_, resim_, sigdir_);
}
