/*
 * A looping animation drives the ring: each new value is stored as the angle and requests a
 * repaint, and the paint step draws the arc from that angle alone.
 */
#include "core/cerceve/donen_halka.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/model/dil.h"

DonenHalka::DonenHalka(int kenar, QColor renk, QWidget* ebeveyn)
    : QWidget(ebeveyn), kenar_(kenar), renk_(renk), donus_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("donenHalka"));
    setFixedSize(kenar, kenar);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(dil::ce(QStringLiteral("Yükleniyor")));
    donus_->setStartValue(0);
    // 0 and 360 draw the same arc, so the endless loop restarts without a jump.
    donus_->setEndValue(360);
    donus_->setDuration(900);
    donus_->setLoopCount(-1);
    connect(donus_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        aci_ = v.toInt();
        update();
    });
    donus_->start();
}

void DonenHalka::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A ninth of the side, but at least 2: side 20 gives about 2.2, side 18 or less gives 2.
    const qreal kalinlik = qMax(2.0, kenar_ / 9.0);
    QPen kalem(renk_, kalinlik, Qt::SolidLine, Qt::RoundCap);
    p.setPen(kalem);
    // The pen straddles the arc's path, so half its width falls outside; this inset keeps the
    // stroke and its round caps from being clipped.
    const QRectF alan = QRectF(rect()).adjusted(kalinlik, kalinlik, -kalinlik, -kalinlik);
    // Three quarters of a circle, turning clockwise; Qt counts angles in 1/16 degrees.
    p.drawArc(alan, -aci_ * 16, 270 * 16);
}

QWidget* DonenHalka::sayfa(int kenar, QColor renk, QWidget* ebeveyn) {
    auto* s = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(s);
    auto* halka = new DonenHalka(kenar, renk, s);
    // Replaces the name the constructor set; the ring carries it, not the returned page.
    halka->setObjectName(QStringLiteral("yukleniyor"));
    d->addWidget(halka, 0, Qt::AlignCenter);
    return s;
}
