#include "widgets/medya/karanlik_kutu.h"

#include <QPainter>
#include <QPainterPath>

#include "core/cerceve/tema.h"

void KaranlikKutu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    yol.addRoundedRect(QRectF(rect()), tema::aralik::olagan, tema::aralik::olagan);
    p.fillPath(yol, tema::renk::siyah);
}
