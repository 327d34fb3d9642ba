/*
 * Draws a tree as stroked lines with filled circles over them, scaling a fixed grid to the space
 * it is given. The same painter serves the widget and the stand-alone image. The widget holds the
 * size and the painter, and a changed size also resets its fixed size.
 */
#include "widgets/tn_logo.h"

#include <QPainter>
#include <QPainterPath>

void LogoBoyaci::boya(QPainter& p, const QSizeF& alan) const {
    // Designed on a 40 × 40 grid.
    const qreal s = qMin(alan.width(), alan.height()) / 40.0;
    if (s <= 0) return;
    auto n = [s](qreal x, qreal y) { return QPointF(x * s, y * s); };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath cizgiler;
    cizgiler.moveTo(n(20, 37));  // trunk
    cizgiler.lineTo(n(20, 20));
    cizgiler.moveTo(n(20, 26));  // branches
    cizgiler.lineTo(n(14, 21));
    cizgiler.moveTo(n(20, 23));
    cizgiler.lineTo(n(26, 18));
    cizgiler.moveTo(n(20, 30));
    cizgiler.lineTo(n(27, 26));
    cizgiler.moveTo(n(20, 37));  // roots
    cizgiler.quadTo(n(15, 37), n(12, 39));
    cizgiler.moveTo(n(20, 37));
    cizgiler.quadTo(n(25, 37), n(28, 39));

    QPen kalem(renk_, 2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    p.drawPath(cizgiler);

    // The crown, over the strokes.
    p.setPen(Qt::NoPen);
    p.setBrush(renk_);
    struct Daire {
        qreal x, y, r;
    };
    for (const Daire& d :
         {Daire{20, 11, 6}, Daire{11, 15, 5}, Daire{29, 15, 5}, Daire{14, 7, 4}, Daire{26, 7, 4}})
        p.drawEllipse(n(d.x, d.y), d.r * s, d.r * s);
    p.restore();
}

QImage LogoBoyaci::resim(int kenar) const {
    // At least one pixel a side: an image of size 0 would be null and could not be painted on.
    QImage r(qMax(1, kenar), qMax(1, kenar), QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::transparent);
    QPainter p(&r);
    boya(p, QSizeF(r.width(), r.height()));
    return r;
}

TnLogo::TnLogo(qreal boyut, QColor renk, QWidget* ebeveyn) : QWidget(ebeveyn), boyut_(boyut), boyaci_(renk) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
}

void TnLogo::boyutAta(qreal boyut) {
    // An unchanged size stops here, sparing a new layout and repaint.
    if (qFuzzyCompare(boyut, boyut_)) return;
    boyut_ = boyut;
    setFixedSize(sizeHint());
    update();
}

void TnLogo::renkAta(QColor renk) {
    LogoBoyaci yeni(renk);
    if (!yeni.yenidenBoyanmali(boyaci_)) return;
    boyaci_ = yeni;
    update();
}

QSize TnLogo::sizeHint() const {
    // 23.5 rounds to 24, and a negative size becomes 0.
    const int kenar = qMax(0, qRound(boyut_));
    return {kenar, kenar};
}

void TnLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    boyaci_.boya(p, QSizeF(width(), height()));
}
