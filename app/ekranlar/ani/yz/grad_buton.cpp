/*
 * Paints a pill-shaped push button itself and ties its enabled state to whether an action is
 * stored. The click handler runs whatever eylem_ holds at that moment, so a new action needs no
 * new connection.
 */
#include "ekranlar/ani/yz/grad_buton.h"

#include <QPainter>
#include <QPainterPath>

#include "core/cerceve/tema.h"
#include "widgets/renkli_baslik.h"

GradButon::GradButon(const QString& etiket, std::function<void()> eylem, QWidget* ebeveyn)
    : QPushButton(etiket, ebeveyn) {
    setFont(tema::cizimYazisi(tema::Rol::Kalin));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] {
        if (eylem_) eylem_();
    });
    eylemAta(std::move(eylem));
}

void GradButon::eylemAta(std::function<void()> eylem) {
    eylem_ = std::move(eylem);
    setEnabled(bool(eylem_));
}

QSize GradButon::sizeHint() const {
    const QFontMetrics olcu(font());
    return {olcu.horizontalAdvance(text()) + 2 * tema::aralik::buyuk,
            olcu.height() + 2 * tema::aralik::olagan};
}

QSize GradButon::minimumSizeHint() const { return sizeHint(); }

void GradButon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.5);
    // Half a pixel in on each side keeps the smoothed edge inside the widget. The radius is half
    // of this reduced height: a button 40 px high gets 39 / 2 = 19.5.
    const QRectF alan = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath yol;
    yol.addRoundedRect(alan, alan.height() / 2, alan.height() / 2);
    p.fillPath(yol, RenkliBaslik::gradyan(alan));
    p.setFont(font());
    p.setPen(tema::renk::beyaz);
    p.drawText(alan, Qt::AlignCenter, text());
}
