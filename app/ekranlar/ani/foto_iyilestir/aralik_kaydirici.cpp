/*
 * Paints a track with two thumbs and turns mouse and key input into requested value pairs. Input
 * never writes deger_: iste works on a copy and emits it, and the thumbs move when the owner
 * answers with degerAta. konum and degerOf convert between values and pixels and must stay inverse
 * to each other. secili_ names the thumb that a drag or a key acts on.
 */
#include "ekranlar/ani/foto_iyilestir/aralik_kaydirici.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/cerceve/tema.h"

AralikKaydirici::AralikKaydirici(QWidget* ebeveyn) : QWidget(ebeveyn) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The photo's left and right, whatever the reading direction.
    setLayoutDirection(Qt::LeftToRight);
}

int AralikKaydirici::yaricap() const { return tema::aralik::orta; }

QSize AralikKaydirici::sizeHint() const {
    return {tema::aralik::listeSonu * 2, 2 * yaricap() + tema::aralik::kucuk};
}

void AralikKaydirici::degerAta(std::pair<double, double> deger) {
    deger_ = deger;
    update();
}

double AralikKaydirici::konum(double deger) const {
    const double r = yaricap();
    // The track is inset by a thumb radius at both ends. With a radius of 12 and a width of 224,
    // the value 25 stands at 12 + 200 * 25 / 100 = 62.
    return r + (width() - 2 * r) * deger / 100;
}

double AralikKaydirici::degerOf(double x) const {
    const double r = yaricap();
    // Keeps the divisor positive when the widget is no wider than its two thumbs.
    const double genislik = std::max(1.0, width() - 2 * r);
    return std::clamp((x - r) / genislik * 100, 0.0, 100.0);
}

void AralikKaydirici::iste(int uc, double deger) {
    auto istenen = deger_;
    // The moved end stops at the other one: with (20, 60), asking 70 for the start gives (60, 60).
    if (uc == 0)
        istenen.first = std::min(deger, istenen.second);
    else
        istenen.second = std::max(deger, istenen.first);
    Q_EMIT kaydirildi(istenen);
}

void AralikKaydirici::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double y = height() / 2.0;
    const double r = yaricap();
    QPen iz(tema::renk::kenar, tema::aralik::dar, Qt::SolidLine, Qt::RoundCap);
    p.setPen(iz);
    p.drawLine(QPointF(r, y), QPointF(width() - r, y));
    iz.setColor(tema::renk::yesil);
    p.setPen(iz);
    const double bas = konum(deger_.first);
    const double bit = konum(deger_.second);
    p.drawLine(QPointF(bas, y), QPointF(bit, y));
    // The end thumb is painted second, so it lies on top where the two meet.
    for (int uc = 0; uc < 2; ++uc) {
        const double x = uc == 0 ? bas : bit;
        p.setPen(QPen(hasFocus() && secili_ == uc ? tema::renk::ada : tema::renk::yesil, tema::aralik::kil));
        p.setBrush(tema::renk::beyaz);
        p.drawEllipse(QPointF(x, y), r - tema::aralik::kil, r - tema::aralik::kil);
    }
}

void AralikKaydirici::mousePressEvent(QMouseEvent* olay) {
    const double x = olay->position().x();
    const double bas = std::abs(x - konum(deger_.first));
    const double bit = std::abs(x - konum(deger_.second));
    // Thumbs on one spot: the side pressed on says which one goes.
    secili_ = bas < bit || (bas == bit && x < konum(deger_.first)) ? 0 : 1;
    surukleniyor_ = true;
    iste(secili_, degerOf(x));
    update();
}

void AralikKaydirici::mouseMoveEvent(QMouseEvent* olay) {
    if (surukleniyor_) iste(secili_, degerOf(olay->position().x()));
}

void AralikKaydirici::mouseReleaseEvent(QMouseEvent* olay) {
    if (!surukleniyor_) return;
    // The release position is proposed before birakildi, so the owner has the final values when it
    // hears that the drag ended.
    iste(secili_, degerOf(olay->position().x()));
    surukleniyor_ = false;
    Q_EMIT birakildi();
}

void AralikKaydirici::keyPressEvent(QKeyEvent* olay) {
    const double simdiki = secili_ == 0 ? deger_.first : deger_.second;
    double adim = 0;
    switch (olay->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            adim = -1;
            break;
        case Qt::Key_Right:
        case Qt::Key_Up:
            adim = 1;
            break;
        case Qt::Key_Space:
            secili_ = 1 - secili_;
            // Choosing the other thumb changes no value, so neither signal goes out.
            update();
            return;
        default:
            QWidget::keyPressEvent(olay);
            return;
    }
    // A drag can leave a fraction, so the value is rounded before the step: 33.4 goes right to 34,
    // and 33.6 to 35.
    iste(secili_, std::clamp(std::round(simdiki) + adim, 0.0, 100.0));
    Q_EMIT birakildi();
}
