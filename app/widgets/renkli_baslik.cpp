/*
 * Draws the label's text itself, with a pen whose brush is a gradient over the text's measured
 * bounds.
 */
#include "widgets/renkli_baslik.h"

#include <QPainter>
#include <QStyle>

RenkliBaslik::RenkliBaslik(const QString& metin, tema::Rol rol, QWidget* ebeveyn)
    : Yazi(metin, rol, ebeveyn) {
    setWordWrap(true);
}

// Spaces the colours evenly: three give stops at 0, 0.5 and 1. At least two are needed, as the
// step divides by n - 1.
QLinearGradient RenkliBaslik::gradyan(const QRectF& alan) {
    QLinearGradient g(alan.topLeft(), alan.topRight());
    const auto& renkler = tema::renk::kesfetBaslik;
    const int n = int(std::size(renkler));
    for (int i = 0; i < n; ++i) g.setColorAt(qreal(i) / (n - 1), renkler[i]);
    return g;
}

void RenkliBaslik::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    const QRect alan = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int bayrak = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextWordWrap;
    // Measured with the flags of the drawing, so a short centred line runs through the whole
    // gradient, not a middle slice.
    const QRectF kapsam = p.boundingRect(QRectF(alan), bayrak, text());
    QPen kalem(QBrush(gradyan(kapsam)), 1);
    // setColor replaces the gradient brush with a solid one.
    if (!isEnabled()) kalem.setColor(palette().color(QPalette::Disabled, QPalette::WindowText));
    p.setPen(kalem);
    p.drawText(QRectF(alan), bayrak, text());
}
