#include "widgets/avatar.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include "core/tema.h"
#include "core/yardimci.h"

namespace {
QString dolu(const Kayit& kisi, std::string_view anahtar) {
    const Kayit d = kisi[anahtar];
    return d.metinMi() ? d.metin() : QString();
}
}  // namespace

Avatar::Avatar(const Kayit& kisi, qreal boyut, bool kare, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      boyut_(boyut),
      kare_(kare),
      yol_(fotoYolu(kisi, boyut)),
      vefat_(kisi["vefat_durum"].metin() == u"vefat"),
      bas_(yardimci::bas(kisi)) {
    setObjectName(QStringLiteral("avatar"));
    const int kenar = qMax(1, qRound(2 * boyut));
    setFixedSize(kenar, kenar);
    setAccessibleName(yardimci::adSoyad(kisi));
    auto* golge = new QGraphicsDropShadowEffect(this);
    golge->setColor(tema::renk::golge);
    golge->setBlurRadius(4);
    golge->setOffset(0, 0);
    setGraphicsEffect(golge);
    if (yol_.isEmpty()) return;
    GorselDeposu::i().iste(yol_, this, [this](const QImage& resim) {
        resim_ = resim.isNull() || !vefat_ ? resim : sepya(resim);
        hal_ = resim.isNull() ? ag_gorsel::Hal::Hata : ag_gorsel::Hal::Hazir;
        update();
        Q_EMIT halDegisti(hal_);
    });
}

QString Avatar::fotoYolu(const Kayit& kisi, qreal boyut) {
    if (boyut > 40) {
        const QString buyuk = dolu(kisi, "foto_buyuk");
        if (!buyuk.isEmpty()) return buyuk;
    }
    return dolu(kisi, "foto");
}

QImage Avatar::sepya(const QImage& resim) {
    QImage r = resim.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* satir = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = satir[x];
            const double R = qRed(p), G = qGreen(p), B = qBlue(p);
            auto kanal = [](double v) { return qBound(0, qRound(v), 255); };
            satir[x] = qRgba(kanal(.5 * R + .4 * G + .1 * B), kanal(.3 * R + .6 * G + .1 * B),
                             kanal(.3 * R + .4 * G + .3 * B), qAlpha(p));
        }
    }
    return r;
}

QSize Avatar::sizeHint() const { return size(); }

void Avatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF dis = rect();
    const qreal yaricap = kare_ ? 0.3 * boyut_ : dis.width() / 2;
    QPainterPath sekil;
    sekil.addRoundedRect(dis, yaricap, yaricap);
    p.setPen(Qt::NoPen);
    p.setBrush(tema::renk::kum);
    p.drawPath(sekil);

    // The content sits inside the border, clipped to the same shape.
    const QRectF ic = dis.adjusted(kKenarlik, kKenarlik, -kKenarlik, -kKenarlik);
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
    const QRectF cizgi = dis.adjusted(kKenarlik / 2, kKenarlik / 2, -kKenarlik / 2, -kKenarlik / 2);
    const qreal cizgiYaricap = qMax<qreal>(0, yaricap - kKenarlik / 2);
    p.drawRoundedRect(cizgi, cizgiYaricap, cizgiYaricap);
}
