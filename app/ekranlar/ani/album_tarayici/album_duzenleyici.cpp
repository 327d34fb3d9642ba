/*
 * Keeps the four corners in the page's pixels and derives their view positions from one scale and
 * offset, so a resize leaves the marked area unchanged. A handle knows nothing of the page: it
 * emits a movement in view pixels, which the editor divides by the scale, clamps to the page,
 * stores, lays out and reports. The owner supplies page and corners through ayarla, which emits
 * nothing, and must store each reported corner if it is to survive the next ayarla.
 */
#include "ekranlar/ani/album_tarayici/album_duzenleyici.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"

KoseTutamagi::KoseTutamagi(const QString& ad, QWidget* ebeveyn) : QWidget(ebeveyn) {
    setFixedSize(kAlan, kAlan);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeAllCursor);
    setAccessibleName(ad);
    kisayol::ipucuAta(this, ad);
}

void KoseTutamagi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tema::renk::beyaz, kKenarlik));
    p.setBrush(tema::renk::bakir);
    // The pen straddles the ellipse's edge, so half the border is taken off each side: (24 - 3) /
    // 2 gives a radius of 10.5, and the drawn knob measures 24 across.
    const double yaricap = (kDugum - kKenarlik) / 2.0;
    p.drawEllipse(QRectF(rect()).center(), yaricap, yaricap);
}

void KoseTutamagi::mousePressEvent(QMouseEvent* olay) {
    // Global coordinates are needed because the handle itself moves during the drag; positions
    // local to it would shift along with it and distort the next difference.
    son_ = olay->globalPosition();
    setFocus(Qt::MouseFocusReason);
}

void KoseTutamagi::mouseMoveEvent(QMouseEvent* olay) {
    if (!(olay->buttons() & Qt::LeftButton)) return;
    const QPointF simdi = olay->globalPosition();
    Q_EMIT kaydirildi(simdi - son_);
    son_ = simdi;
}

void KoseTutamagi::keyPressEvent(QKeyEvent* olay) {
    // Arrows move the corner on the picture as they point, whatever the reading direction.
    const double adim = olay->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (olay->key()) {
        case Qt::Key_Left:
            Q_EMIT kaydirildi({-adim, 0});
            break;
        case Qt::Key_Right:
            Q_EMIT kaydirildi({adim, 0});
            break;
        case Qt::Key_Up:
            Q_EMIT kaydirildi({0, -adim});
            break;
        case Qt::Key_Down:
            Q_EMIT kaydirildi({0, adim});
            break;
        default:
            QWidget::keyPressEvent(olay);
    }
}

AlbumDuzenleyici::AlbumDuzenleyici(QWidget* ebeveyn)
    : QWidget(ebeveyn), halka_(new DonenHalka(32, tema::renk::beyaz, this)) {
    // Index i means the same corner here, in tutamaklar_ and in koseler_, clockwise from the top
    // left. paintEvent joins the corners in this order, so swapping two would cross the outline.
    const QString adlar[4] = {
        dil::ce(QStringLiteral("Sol üst köşe")), dil::ce(QStringLiteral("Sağ üst köşe")),
        dil::ce(QStringLiteral("Sağ alt köşe")), dil::ce(QStringLiteral("Sol alt köşe"))};
    for (int i = 0; i < 4; ++i) {
        auto* t = new KoseTutamagi(adlar[i], this);
        t->setObjectName(QStringLiteral("kose%1").arg(i));
        tutamaklar_[size_t(i)] = t;
        connect(t, &KoseTutamagi::kaydirildi, this, [this, i](QPointF fark) {
            if (sayfa_.isNull() || olcek_ <= 0) return;
            // At a scale of 0.5, a drag of 10 view pixels moves the corner 20 page pixels.
            const QPointF yeni = koseler_[size_t(i)] + fark / olcek_;
            koseler_[size_t(i)] = QPointF(std::clamp(yeni.x(), 0.0, double(sayfa_.width())),
                                          std::clamp(yeni.y(), 0.0, double(sayfa_.height())));
            yerlestir();
            Q_EMIT koseDegisti(i, koseler_[size_t(i)]);
        });
    }
    halka_->hide();
    // The handles' own order, not the order of the reading direction.
    setLayoutDirection(Qt::LeftToRight);
}

void AlbumDuzenleyici::ayarla(const QImage& sayfa, const album_tarayici::Koseler& koseler) {
    sayfa_ = sayfa;
    koseler_ = koseler;
    yerlestir();
}

void AlbumDuzenleyici::mesgulAta(bool mesgul) {
    halka_->setVisible(mesgul);
    // The ring is created before the handles and would otherwise be stacked beneath them.
    if (mesgul) halka_->raise();
}

void AlbumDuzenleyici::resizeEvent(QResizeEvent*) { yerlestir(); }

void AlbumDuzenleyici::yerlestir() {
    if (!sayfa_.isNull()) {
        // The smaller ratio makes the whole page fit. A 1600 by 900 page in an 800 by 600 view
        // gets min(0.5, 0.67) = 0.5, is drawn 800 by 450 and starts at (0, 75).
        olcek_ = std::min(double(width()) / sayfa_.width(), double(height()) / sayfa_.height());
        konum_ = QPointF((width() - sayfa_.width() * olcek_) / 2, (height() - sayfa_.height() * olcek_) / 2);
    }
    for (size_t i = 0; i < tutamaklar_.size(); ++i) {
        const QPointF yer = gorunumde(koseler_[i]);
        tutamaklar_[i]->move(qRound(yer.x() - KoseTutamagi::kAlan / 2.0),
                             qRound(yer.y() - KoseTutamagi::kAlan / 2.0));
        tutamaklar_[i]->setVisible(!sayfa_.isNull());
    }
    const QSize halka = halka_->sizeHint();
    halka_->setGeometry(QRect(QPoint((width() - halka.width()) / 2, (height() - halka.height()) / 2), halka));
    update();
}

void AlbumDuzenleyici::paintEvent(QPaintEvent*) {
    if (sayfa_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(konum_, QSizeF(sayfa_.size()) * olcek_), sayfa_);
    QPolygonF dortgen;
    for (const QPointF& k : koseler_) dortgen << gorunumde(k);
    QPainterPath disi;
    disi.addRect(QRectF(rect()));
    QPainterPath ici;
    ici.addPolygon(dortgen);
    ici.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(disi.subtracted(ici), tema::renk::karartma);
    p.setPen(QPen(tema::renk::bakir, kCizgi));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(dortgen);
}
