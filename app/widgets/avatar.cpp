/*
 * Paints people's pictures in two ways: widgets that hold their own image, and free functions that
 * paint into a given painter. An Avatar picks its path in the constructor, fotoIste asks the
 * store, and the answer fills resim_ and hal_ and triggers a repaint. For the painted kind
 * AvatarResimleri keeps one entry per person: iste records the entry and requests the photo, resim
 * hands out the finished pixmap. iste has to come first, because resim gives a null pixmap for a
 * person without an entry.
 */
#include "widgets/avatar.h"

#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>

#include "core/cerceve/tema.h"
#include "core/model/bicim.h"
#include "core/model/durumlar.h"
#include "core/model/yardimci.h"

namespace {
// A missing value or one that is not text reads as empty, so fotoYolu needs a single isEmpty test.
QString dolu(const Kayit& kisi, std::string_view anahtar) {
    const Kayit d = kisi[anahtar];
    return d.metinMi() ? d.metin() : QString();
}
}  // namespace

Avatar::Avatar(const Bicim& bicim, GorselDeposu* gorseller, const Kayit& kisi, qreal boyut, bool kare,
               QWidget* ebeveyn)
    : QWidget(ebeveyn),
      boyut_(boyut),
      kare_(kare),
      yol_(fotoYolu(kisi, boyut)),
      vefat_(kisi["vefat_durum"].metin() == u"vefat"),
      bas_(yardimci::bas(kisi)) {
    setObjectName(QStringLiteral("avatar"));
    // The side is rounded to whole pixels and never 0: a boyut of 20.3 gives 40.6, so 41.
    const int kenar = qMax(1, qRound(2 * boyut));
    setFixedSize(kenar, kenar);
    setAccessibleName(yardimci::adSoyad(bicim, kisi));
    auto* golge = new QGraphicsDropShadowEffect(this);
    golge->setColor(tema::renk::golge);
    golge->setBlurRadius(4);
    golge->setOffset(0, 0);
    setGraphicsEffect(golge);
    // Without a path hal_ stays at Yukleniyor; paintEvent looks at yol_ first and draws the
    // initials, so that state is not read there.
    if (yol_.isEmpty()) return;
    fotoIste(gorseller);
}

Avatar::Avatar(Yuvarlak, GorselDeposu* gorseller, const Kayit& kisi, qreal yaricap, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      boyut_(yaricap),
      kare_(false),
      yuvarlak_(true),
      yol_(kisi["foto"].metinMi() ? kisi["foto"].metin() : QString()),
      vefat_(false),
      bas_(durumlar::basHarfler(kisi["ad"].metinMi() ? std::optional(kisi["ad"].metin()) : std::nullopt)) {
    setObjectName(QStringLiteral("yuvarlakAv"));
    const int kenar = qMax(1, qRound(2 * yaricap));
    setFixedSize(kenar, kenar);
    setAccessibleName(kisi["ad"].metin());
    // Only a null or missing photo shows the initials; an empty path is asked for and fails.
    if (!kisi["foto"].metinMi()) return;
    // Set apart from yol_ because an empty path must still take the photo branch when painting.
    fotoVar_ = true;
    fotoIste(gorseller);
}

YuvarlakAv::YuvarlakAv(GorselDeposu* gorseller, const Kayit& kisi, qreal yaricap, QWidget* ebeveyn)
    : Avatar(Yuvarlak{}, gorseller, kisi, yaricap, ebeveyn) {}

void Avatar::fotoIste(GorselDeposu* gorseller) {
    if (!gorseller) {
        hal_ = ag_gorsel::Hal::Hata;
        return;
    }
    // A photo at hand can be answered inside this call, before the constructor's caller is able to
    // connect to halDegisti; hal() already holds the result then.
    gorseller->iste(yol_, this, [this](const QImage& resim) {
        // The tint is applied once on arrival, so repaints draw resim_ as it is. A null image
        // skips it and only sets the failed state.
        resim_ = resim.isNull() || !vefat_ ? resim : sepya(resim);
        hal_ = resim.isNull() ? ag_gorsel::Hal::Hata : ag_gorsel::Hal::Hazir;
        update();
        Q_EMIT halDegisti(hal_);
    });
}

// The limit itself belongs to the small photo: 40 asks for foto, 41 for foto_buyuk and falls back
// to foto when that is empty.
QString Avatar::fotoYolu(const Kayit& kisi, qreal boyut) {
    if (boyut > 40) {
        const QString buyuk = dolu(kisi, "foto_buyuk");
        if (!buyuk.isEmpty()) return buyuk;
    }
    return dolu(kisi, "foto");
}

QImage Avatar::sepya(const QImage& resim) {
    // ARGB32 makes each scan line an array of QRgb with plain, not premultiplied, colours, which
    // the cast and the weights below rely on. The caller's image is left as it was.
    QImage r = resim.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* satir = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = satir[x];
            const double R = qRed(p), G = qGreen(p), B = qBlue(p);
            auto kanal = [](double v) { return qBound(0, qRound(v), 255); };
            // Each row of weights adds up to 1, so greys keep their value. For (200, 100, 50) the
            // result is (145, 125, 115).
            satir[x] = qRgba(kanal(.5 * R + .4 * G + .1 * B), kanal(.3 * R + .6 * G + .1 * B),
                             kanal(.3 * R + .4 * G + .3 * B), qAlpha(p));
        }
    }
    return r;
}

QSize Avatar::sizeHint() const { return size(); }

void Avatar::yuvarlakCiz(QPainter& p) {
    const QRectF alan = rect();
    if (!fotoVar_) {
        avatar::yuvarlakCiz(p, alan, bas_);
        return;
    }
    QPainterPath daire;
    daire.addEllipse(alan);
    p.setClipPath(daire);
    // The gradient goes down before the image, so it shows wherever ag_gorsel::ciz leaves the
    // circle uncovered.
    QLinearGradient gecis(alan.topLeft(), alan.bottomRight());
    gecis.setColorAt(0, YuvarlakAv::kUst);
    gecis.setColorAt(1, YuvarlakAv::kAlt);
    p.fillRect(alan, gecis);
    ag_gorsel::ciz(p, alan, hal_, resim_, Qt::KeepAspectRatioByExpanding);
}

namespace avatar {
void yuvarlakCiz(QPainter& p, const QRectF& alan, const QString& basHarf, const QPixmap& foto) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath daire;
    daire.addEllipse(alan);
    // Intersecting keeps the clip the caller's painter already has, so a row's picture cannot
    // spill over it; restore brings that clip back.
    p.setClipPath(daire, Qt::IntersectClip);
    QLinearGradient gecis(alan.topLeft(), alan.bottomRight());
    gecis.setColorAt(0, YuvarlakAv::kUst);
    gecis.setColorAt(1, YuvarlakAv::kAlt);
    p.fillRect(alan, gecis);
    if (!foto.isNull()) {
        p.drawPixmap(alan, foto, foto.rect());
    } else {
        p.setPen(tema::renk::beyaz);
        // The size follows from the width of alan: 40 wide is a radius of 20, so 0.62 × 20 = 12.4.
        p.setFont(tema::sans(YuvarlakAv::kHarfOrani * alan.width() / 2, 700));
        p.drawText(alan, Qt::AlignCenter, basHarf);
    }
    p.restore();
}
}  // namespace avatar

void Avatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (yuvarlak_) {
        yuvarlakCiz(p);
        return;
    }
    const QRectF dis = rect();
    // A square's corners take 0.3 of half the side, so 15 for a boyut of 50; a radius of half the
    // width makes the full circle.
    const qreal yaricap = kare_ ? 0.3 * boyut_ : dis.width() / 2;
    QPainterPath sekil;
    sekil.addRoundedRect(dis, yaricap, yaricap);
    p.setPen(Qt::NoPen);
    p.setBrush(tema::renk::kum);
    p.drawPath(sekil);

    // The content sits inside the border, clipped to the same shape.
    const QRectF ic = dis.adjusted(kKenarlik, kKenarlik, -kKenarlik, -kKenarlik);
    // The inner radius shrinks by the border's width so that both curves share a centre and the
    // border is equally wide at the corners.
    const qreal icYaricap = qMax<qreal>(0, yaricap - kKenarlik);
    QPainterPath icSekil;
    icSekil.addRoundedRect(ic, icYaricap, icYaricap);
    p.save();
    p.setClipPath(icSekil);
    if (!yol_.isEmpty()) {
        ag_gorsel::ciz(p, ic, hal_, resim_, Qt::KeepAspectRatioByExpanding);
    } else {
        p.setPen(tema::renk::yesil);
        p.setFont(tema::sans(0.7 * boyut_, 700));
        p.drawText(ic, Qt::AlignCenter, bas_);
    }
    p.restore();

    QPen kalem(tema::renk::beyaz, kKenarlik);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving in by half its width puts the 2 wide stroke between
    // the outer edge and the content. It is drawn last to cover the content's clipped edge.
    const QRectF cizgi = dis.adjusted(kKenarlik / 2, kKenarlik / 2, -kKenarlik / 2, -kKenarlik / 2);
    const qreal cizgiYaricap = qMax<qreal>(0, yaricap - kKenarlik / 2);
    p.drawRoundedRect(cizgi, cizgiYaricap, cizgiYaricap);
}

namespace avatar {

void ciz(QPainter& p, QPointF merkez, qreal yaricap, const QString& basHarf, const QPixmap& foto) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The soft shadow: a few widening rings whose alphas add up to the shadow colour's.
    QColor golge = tema::renk::golge;
    golge.setAlphaF(golge.alphaF() / 3);
    p.setBrush(golge);
    // The radii grow by 1.5, 2.75 and 4. The discs overlap, so the shadow is three layers deep
    // near the picture and one layer at its rim.
    for (qreal r = 1.5; r <= 4; r += 1.25) p.drawEllipse(merkez, yaricap + r, yaricap + r);
    p.setBrush(tema::renk::beyaz);
    p.drawEllipse(merkez, yaricap, yaricap);
    const qreal ic = qMax<qreal>(0, yaricap - Avatar::kKenarlik);  // inside the white border
    const QRectF icAlan(merkez.x() - ic, merkez.y() - ic, 2 * ic, 2 * ic);
    if (!foto.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(icAlan, foto, QRectF(foto.rect()));
    } else {
        p.setBrush(tema::renk::kum);
        p.drawEllipse(merkez, ic, ic);
        // A point size at the device's own resolution, so pictures made at another ratio
        // keep the letters' size.
        const qreal dpi = p.device() ? p.device()->logicalDpiY() : 96;
        p.setFont(tema::cizimYazisi(tema::sans(0.7 * yaricap, 700), 0.7 * yaricap, dpi));
        p.setPen(tema::renk::yesil);
        p.drawText(icAlan, Qt::AlignCenter, basHarf);
    }
    p.restore();
}

}  // namespace avatar

namespace {
bool vefatMi(const Kayit& kisi) { return kisi["vefat_durum"].metin() == u"vefat"; }
}  // namespace

AvatarResimleri::AvatarResimleri(GorselDeposu* gorseller, qreal boyut, qreal carpan, QObject* ebeveyn)
    : QObject(ebeveyn),
      gorseller_(gorseller),
      boyut_(boyut),
      kenar_(qMax(1, int(std::ceil(2 * (boyut - Avatar::kKenarlik) * qMax<qreal>(1, carpan))))),
      resimler_(64 * 1024) {}

void AvatarResimleri::iste(qint64 kisiId, const Kayit& kisi) {
    const QString yol = Avatar::fotoYolu(kisi, boyut_);
    if (yol.isEmpty() || !gorseller_) return;
    const bool vefat = vefatMi(kisi);
    const auto it = girisler_.constFind(kisiId);
    if (it != girisler_.constEnd() && it->yol == yol && it->vefat == vefat) return;
    // The entry is written before the request, so further calls for the same path and look return
    // early while the photo is on its way. The old pixmap goes too, since it belongs to the
    // earlier record.
    girisler_.insert(kisiId, {yol, vefat, ag_gorsel::Hal::Yukleniyor});
    resimler_.remove(kisiId);
    // A photo at hand answers at once: the caller draws it in the same paint, no repaint needed.
    auto simdi = std::make_shared<bool>(true);
    gorseller_->iste(yol, this, [this, kisiId, yol, vefat, simdi](const QImage& resim) {
        // Looked up afresh, since the entry may have been removed or replaced during the wait; an
        // answer for an old path must not overwrite the newer one.
        const auto g = girisler_.find(kisiId);
        if (g == girisler_.end() || g->yol != yol || g->vefat != vefat) return;  // the record moved on
        g->hal = resim.isNull() ? ag_gorsel::Hal::Hata : ag_gorsel::Hal::Hazir;
        if (!resim.isNull()) sakla(kisiId, hazirla(resim, vefat));
        if (!*simdi) Q_EMIT geldi(kisiId);
    });
    *simdi = false;
}

QPixmap AvatarResimleri::resim(qint64 kisiId, const Kayit& kisi) const {
    const auto g = girisler_.constFind(kisiId);
    if (g == girisler_.constEnd() || g->hal != ag_gorsel::Hal::Hazir) return {};
    // The entry must match the record passed in now; after a change of photo or status this stays
    // null until iste has run for the new record.
    if (g->vefat != vefatMi(kisi) || g->yol != Avatar::fotoYolu(kisi, boyut_)) return {};
    if (const QPixmap* p = resimler_.object(kisiId)) return *p;
    // Pushed out of memory: made again from the store's memory or disk, never from the network.
    const auto r = gorseller_ ? gorseller_->hazir(g->yol) : std::nullopt;
    if (!r || r->isNull()) return {};
    const QPixmap hazir = hazirla(*r, g->vefat);
    sakla(kisiId, hazir);
    // The local pixmap is returned, not the cached one, because QCache may delete what was just
    // inserted when it exceeds the limit.
    return hazir;
}

void AvatarResimleri::hatalariUnut() {
    // With its entry gone, a failed person no longer meets the early return in iste, so the next
    // call asks the store again.
    girisler_.removeIf(
        [](const std::pair<const qint64&, Giris&>& g) { return g.second.hal == ag_gorsel::Hal::Hata; });
}

void AvatarResimleri::sakla(qint64 kisiId, const QPixmap& resim) const {
    // The cache owns the copy. Its cost is 4 bytes a pixel in kilobytes, 27 for a side of 84, and
    // at least 1 so that tiny pixmaps count as well. The qint64 product avoids overflow.
    resimler_.insert(kisiId, new QPixmap(resim), qMax<int>(1, int(qint64(kenar_) * kenar_ * 4 / 1024)));
}

QPixmap AvatarResimleri::hazirla(const QImage& resim, bool vefat) const {
    // Scaled to cover the square, then cut from the middle: 200 × 100 for a side of 84 becomes 168
    // × 84 and is copied from x = 42.
    QImage kare = resim.scaled(kenar_, kenar_, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    kare = kare.copy((kare.width() - kenar_) / 2, (kare.height() - kenar_) / 2, kenar_, kenar_);
    if (vefat) kare = Avatar::sepya(kare);
    QImage daire(kenar_, kenar_, QImage::Format_ARGB32_Premultiplied);
    daire.fill(Qt::transparent);
    QPainter p(&daire);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The photo serves as the brush of an ellipse, so the circle's edge is antialiased against the
    // transparent ground.
    p.setBrush(QBrush(kare));
    p.drawEllipse(QRectF(daire.rect()));
    p.end();
    return QPixmap::fromImage(daire);
}
