/*
 * Paints the logo picture scaled into a centred square, clipped to rounded corners, in a widget of
 * fixed size.
 */
#include "widgets/kalvix_logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

KalvixLogo::KalvixLogo(qreal boyut, qreal bosluk, QWidget* ebeveyn)
    : QWidget(ebeveyn), boyut_(boyut), bosluk_(bosluk) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize KalvixLogo::sizeHint() const {
    // Rounded up so a fractional size is not cut: 28.5 with a gap of 6 makes 40.5, hence 41.
    const int kenar = int(std::ceil(boyut_ + 2 * bosluk_));
    return {kenar, kenar};
}

void KalvixLogo::paintEvent(QPaintEvent*) {
    // Loaded at the first paint and shared by all logos.
    static const QPixmap resim(kResim);
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF alan((width() - boyut_) / 2, (height() - boyut_) / 2, boyut_, boyut_);
    QPainterPath kose;
    kose.addRoundedRect(alan, kKoseOrani * boyut_, kKoseOrani * boyut_);
    p.setClipPath(kose);
    p.drawPixmap(alan, resim, resim.rect());
}
