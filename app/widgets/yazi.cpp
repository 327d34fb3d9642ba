#include "widgets/yazi.h"

#include <QPainter>

Yazi::Yazi(const QString& metin, tema::Rol rol, QWidget* ebeveyn) : QLabel(ebeveyn), rol_(rol) {
    QLabel::setTextFormat(Qt::PlainText);
    setText(metin);
    rolAta(rol);
    hizala();
}

void Yazi::hizala() {
    // An alignment set since by the caller is the new wish.
    if (alignment() != verilen_) istenen_ = alignment();
    Qt::Alignment a = istenen_;
    if (!(a & Qt::AlignAbsolute) && (a & (Qt::AlignLeft | Qt::AlignRight))) {
        const bool bas = a & Qt::AlignLeft;
        const bool sag = (layoutDirection() == Qt::RightToLeft) == bas;
        a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute | (sag ? Qt::AlignRight : Qt::AlignLeft);
    }
    verilen_ = a;
    setAlignment(a);
}

void Yazi::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LayoutDirectionChange) hizala();
    QLabel::changeEvent(olay);
}

void Yazi::rolAta(tema::Rol rol) {
    rol_ = rol;
    const tema::YaziStili s = tema::stil(rol);
    setFont(s.yazi);
    renkAta(s.renk);
}

void Yazi::renkAta(const QColor& renk) {
    renk_ = renk;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, renk);
    p.setColor(QPalette::Text, renk);
    setPalette(p);
}

Simge::Simge(char32_t glif, int boyut, const QColor& renk, QWidget* ebeveyn)
    : QLabel(ebeveyn), glif_(glif), boyut_(boyut), renk_(renk) {
    setFixedSize(boyut, boyut);
    setAlignment(Qt::AlignCenter);
    ciz();
}

void Simge::glifAta(char32_t glif, const QColor& renk) {
    glif_ = glif;
    renk_ = renk;
    ciz();
}

void Simge::changeEvent(QEvent* olay) {
    // Moved to a screen of another pixel ratio: draw the glyph again at its new sharpness.
    if (olay->type() == QEvent::ScreenChangeInternal) ciz();
    QLabel::changeEvent(olay);
}

void Simge::zeminAta(const QBrush& zemin, int kenar) {
    zemin_ = zemin;
    kenar_ = kenar;
    setFixedSize(zemin.style() != Qt::NoBrush ? QSize(kenar, kenar) : QSize(boyut_, boyut_));
    ciz();
}

void Simge::ciz() {
    const qreal oran = devicePixelRatioF();
    const QPixmap glif = tema::ikonResmi(glif_, boyut_, renk_, oran);
    if (zemin_.style() == Qt::NoBrush) {
        setPixmap(glif);
        return;
    }
    QPixmap resim(QSize(kenar_, kenar_) * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin_);
    p.drawEllipse(QRectF(0, 0, kenar_, kenar_));
    const qreal pay = (kenar_ - boyut_) / 2.0;
    p.drawPixmap(QPointF(pay, pay), glif);
    p.end();
    setPixmap(resim);
}
