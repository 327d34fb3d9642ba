/*
 * A layer covers its parent, dims it and holds the content in a framed panel. The constructor
 * builds the panel and, for a sheet, the rise animation; showEvent starts the rise and brings the
 * focus in. Showing, resizing, layout requests of the content and animation steps all lead to
 * yerlestir, which alone computes the panel's geometry. Clicks outside, Esc and loss of the
 * content end in kapat, which hands the promise its value once; a layer destroyed without kapat
 * leaves it unfulfilled.
 */
#include "core/cerceve/katman.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/cerceve/odak_sirasi.h"
#include "core/eszamansiz/soz.h"

namespace {
constexpr int kDiyalogEnAz = 320;
constexpr int kDiyalogEnFazla = 560;
constexpr int kPanelEnFazla = 720;
constexpr int kKenar = 24;
}  // namespace

Katman::Katman(Tur tur, QWidget* icerik, KatmanSecenek secenek, QPromise<QVariant> sonucSozu,
               QWidget* sahipSayfa, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      tur_(tur),
      secenek_(secenek),
      sonucSozu_(std::move(sonucSozu)),
      sahip_(sahipSayfa),
      oncekiOdak_(QApplication::focusWidget()),
      icerik_(icerik) {
    setObjectName(tur == Tur::Diyalog ? QStringLiteral("diyalogKatmani") : QStringLiteral("altPanelKatmani"));
    // Lets the layer hold the focus itself when its panel has no stop, so that Esc still arrives
    // here.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("katmanPanel"));
    panel_->setAutoFillBackground(true);
    panel_->setBackgroundRole(QPalette::Base);
    panel_->setFrameShape(QFrame::StyledPanel);
    auto* duzen = new QVBoxLayout(panel_);
    const int ic = tur == Tur::Diyalog ? 20 : 16;
    duzen->setContentsMargins(ic, ic, ic, ic);
    if (icerik) {
        duzen->addWidget(icerik);
        // Content deleted by its owner ends the layer as a dismissal.
        connect(icerik, &QObject::destroyed, this, [this] { kapat(); });
        // The panel is placed by hand, not by a layout of the layer, so the filter must report
        // when the content wants another size.
        icerik->installEventFilter(this);
    }

    if (tur == Tur::AltPanel && yukselmeSuresiMs > 0) {
        // Starts fully lowered, so the first placement does not flash the sheet in its final
        // position. With a duration of 0 there is no animation and kayma_ stays 0, which is the
        // risen position.
        kayma_ = 1;
        yukselme_ = new QVariantAnimation(this);
        yukselme_->setStartValue(1.0);
        yukselme_->setEndValue(0.0);
        yukselme_->setDuration(yukselmeSuresiMs);
        yukselme_->setEasingCurve(QEasingCurve::OutCubic);
        connect(yukselme_, &QVariantAnimation::valueChanged, this, [this](const QVariant& d) {
            kayma_ = d.toDouble();
            yerlestir();
        });
    }
    if (ebeveyn) setGeometry(ebeveyn->rect());
}

Katman::~Katman() {
    // The base destructor deletes the content after this body has run; still connected, its
    // destroyed signal would call kapat on a half-destroyed layer.
    if (icerik_) {
        icerik_->disconnect(this);
        icerik_->removeEventFilter(this);
    }
    // Destroyed with the navigator or its page: the promise goes unkept, and the opener
    // resumes with no result.
}

void Katman::kapat(const QVariant& sonuc) {
    if (kapali_) return;
    // Set before hiding, moving the focus and signalling, since each of these can run code that
    // calls kapat again.
    kapali_ = true;
    if (icerik_) icerik_->disconnect(this);
    hide();
    if (oncekiOdak_ && oncekiOdak_->isVisible()) oncekiOdak_->setFocus();
    deleteLater();
    // Taken out first: a listener of kapandi may delete the layer.
    QPromise<QVariant> verilecek = std::move(sonucSozu_);
    // After this signal only the local promise and the argument are used, no member.
    Q_EMIT kapandi();
    soz::ver(verilecek, sonuc);
}

void Katman::paintEvent(QPaintEvent*) {
    QPainter boyaci(this);
    boyaci.fillRect(rect(), QColor(0, 0, 0, 0x66));
}

void Katman::mousePressEvent(QMouseEvent* olay) {
    // Accepted even when nothing closes, so the press does not travel on to the parent beneath.
    olay->accept();
    if (secenek_.disaridanKapanir && !panel_->geometry().contains(olay->position().toPoint())) kapat();
}

void Katman::keyPressEvent(QKeyEvent* olay) {
    // Every Esc stops here, so a layer that ignores it never lets it pop the page beneath.
    if (olay->key() == Qt::Key_Escape) {
        olay->accept();
        if (secenek_.escKapatir) kapat();
        return;
    }
    // Enter presses the layer's default button, as in any dialog.
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        for (auto* d : panel_->findChildren<QPushButton*>()) {
            if (d->isDefault() && d->isVisible() && d->isEnabled()) {
                olay->accept();
                d->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(olay);
}

void Katman::resizeEvent(QResizeEvent*) { yerlestir(); }

void Katman::showEvent(QShowEvent*) {
    yerlestir();
    // A layer shown again after its rise has kayma_ at 0 and stays where it is.
    if (yukselme_ && yukselme_->state() == QAbstractAnimation::Stopped && kayma_ > 0) yukselme_->start();
    QWidget* ilk = odak_sirasi::ilk(panel_);
    if (auto* odak = QApplication::focusWidget(); odak && isAncestorOf(odak)) return;
    (ilk ? ilk : static_cast<QWidget*>(this))->setFocus(Qt::PopupFocusReason);
}

bool Katman::focusNextPrevChild(bool ileri) {
    // Tab cycles inside the layer: what lies beneath is out of reach while it is open.
    QWidget* simdiki = QApplication::focusWidget();
    // With the focus elsewhere or nowhere, the walk starts at the layer itself. It ends after one
    // round of the chain, and true is returned even without another stop, so Tab counts as
    // handled.
    if (!simdiki || !isAncestorOf(simdiki)) simdiki = this;
    QWidget* w = simdiki;
    for (int adim = 0; adim < 10000; ++adim) {
        w = ileri ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == simdiki) break;
        if (w != this && isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(ileri ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

bool Katman::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == icerik_ && olay->type() == QEvent::LayoutRequest) yerlestir();
    return QWidget::eventFilter(nesne, olay);
}

void Katman::yerlestir() {
    if (!panel_) return;
    const QRect alan = rect();
    if (tur_ == Tur::Diyalog) {
        // The lower bound is cut to the upper one, as std::clamp requires. In a window 300 wide
        // the upper bound is 300 - 48 = 252, so the lower becomes 252 instead of 320.
        const int enFazla = std::max(1, std::min(kDiyalogEnFazla, alan.width() - 2 * kKenar));
        const int gen = std::clamp(panel_->sizeHint().width(), std::min(kDiyalogEnAz, enFazla), enFazla);
        int yuk = panel_->hasHeightForWidth() ? panel_->heightForWidth(gen) : panel_->sizeHint().height();
        yuk = std::min(yuk, alan.height() - 2 * kKenar);
        panel_->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, {gen, yuk}, alan));
    } else {
        const int gen = std::min(kPanelEnFazla, alan.width());
        int yuk = panel_->hasHeightForWidth() ? panel_->heightForWidth(gen) : panel_->sizeHint().height();
        yuk = std::min(yuk, alan.height() * secenek_.enFazlaYuzde / 100);
        const int x = alan.left() + (alan.width() - gen) / 2;
        // QRect::bottom() is one less than the edge, hence the + 1. With a window 800 high and a
        // sheet of 400, y is 800 at kayma_ 1, 500 at 0.25 and 400 at 0.
        const int y = alan.bottom() + 1 - yuk + int(kayma_ * yuk);
        panel_->setGeometry(x, y, gen, yuk);
    }
}
