#include "core/cerceve/katman.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/eszamansiz/bekleme.h"

namespace {
constexpr int kDiyalogEnAz = 320;
constexpr int kDiyalogEnFazla = 560;
constexpr int kPanelEnFazla = 720;
constexpr int kKenar = 24;
}  // namespace

Katman::Katman(Tur tur, QWidget* icerik, KatmanSecenek secenek, std::shared_ptr<Bekleme> bekleme,
               QWidget* sahipSayfa, QWidget* ebeveyn)
    : QWidget(ebeveyn), _tur(tur), _secenek(secenek), _bekleme(std::move(bekleme)),
      _sahip(sahipSayfa), _oncekiOdak(QApplication::focusWidget()), _icerik(icerik) {
    setObjectName(tur == Tur::Diyalog ? QStringLiteral("diyalogKatmani")
                                      : QStringLiteral("altPanelKatmani"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);

    _panel = new QFrame(this);
    _panel->setObjectName(QStringLiteral("katmanPanel"));
    _panel->setAutoFillBackground(true);
    _panel->setBackgroundRole(QPalette::Base);
    _panel->setFrameShape(QFrame::StyledPanel);
    auto* duzen = new QVBoxLayout(_panel);
    const int ic = tur == Tur::Diyalog ? 20 : 16;
    duzen->setContentsMargins(ic, ic, ic, ic);
    if (icerik) {
        duzen->addWidget(icerik);
        // Content deleted by its owner ends the layer as a dismissal.
        connect(icerik, &QObject::destroyed, this, [this] { kapat(); });
        icerik->installEventFilter(this);
    }

    if (tur == Tur::AltPanel && yukselmeSuresiMs > 0) {
        _kayma = 1;
        _yukselme = new QVariantAnimation(this);
        _yukselme->setStartValue(1.0);
        _yukselme->setEndValue(0.0);
        _yukselme->setDuration(yukselmeSuresiMs);
        _yukselme->setEasingCurve(QEasingCurve::OutCubic);
        connect(_yukselme, &QVariantAnimation::valueChanged, this, [this](const QVariant& d) {
            _kayma = d.toDouble();
            _yerlestir();
        });
    }
    if (ebeveyn) setGeometry(ebeveyn->rect());
}

Katman::~Katman() {
    if (_icerik) {
        _icerik->disconnect(this);
        _icerik->removeEventFilter(this);
    }
    // Destroyed with the navigator or its page: the opener still resumes, with no result.
    if (_bekleme) _bekleme->bitir();
}

void Katman::kapat(const QVariant& sonuc) {
    if (_kapali) return;
    _kapali = true;
    if (_icerik) _icerik->disconnect(this);
    hide();
    if (_oncekiOdak && _oncekiOdak->isVisible()) _oncekiOdak->setFocus();
    deleteLater();
    auto bekleme = std::exchange(_bekleme, nullptr);
    emit kapandi();
    if (bekleme) bekleme->bitir(sonuc);
}

void Katman::paintEvent(QPaintEvent*) {
    QPainter boyaci(this);
    boyaci.fillRect(rect(), QColor(0, 0, 0, 0x66));
}

void Katman::mousePressEvent(QMouseEvent* olay) {
    olay->accept();
    if (_secenek.disaridanKapanir && !_panel->geometry().contains(olay->position().toPoint()))
        kapat();
}

void Katman::keyPressEvent(QKeyEvent* olay) {
    // Every Esc stops here, so a layer that ignores it never lets it pop the page beneath.
    if (olay->key() == Qt::Key_Escape) {
        olay->accept();
        if (_secenek.escKapatir) kapat();
        return;
    }
    // Enter presses the layer's default button, as in any dialog.
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        for (auto* d : _panel->findChildren<QPushButton*>()) {
            if (d->isDefault() && d->isVisible() && d->isEnabled()) {
                olay->accept();
                d->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(olay);
}

void Katman::resizeEvent(QResizeEvent*) { _yerlestir(); }

void Katman::showEvent(QShowEvent*) {
    _yerlestir();
    if (_yukselme && _yukselme->state() == QAbstractAnimation::Stopped && _kayma > 0)
        _yukselme->start();
    QWidget* ilk = nullptr;
    for (auto* w : _panel->findChildren<QWidget*>()) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            ilk = w;
            break;
        }
    }
    if (auto* odak = QApplication::focusWidget(); odak && isAncestorOf(odak)) return;
    (ilk ? ilk : static_cast<QWidget*>(this))->setFocus(Qt::PopupFocusReason);
}

bool Katman::focusNextPrevChild(bool ileri) {
    // Tab cycles inside the layer: what lies beneath is out of reach while it is open.
    QWidget* simdiki = QApplication::focusWidget();
    if (!simdiki || !isAncestorOf(simdiki)) simdiki = this;
    QWidget* w = simdiki;
    for (int adim = 0; adim < 10000; ++adim) {
        w = ileri ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == simdiki) break;
        if (w != this && isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(ileri ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

bool Katman::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _icerik && olay->type() == QEvent::LayoutRequest) _yerlestir();
    return QWidget::eventFilter(nesne, olay);
}

void Katman::_yerlestir() {
    if (!_panel) return;
    const QRect alan = rect();
    if (_tur == Tur::Diyalog) {
        const int enFazla = std::max(1, std::min(kDiyalogEnFazla, alan.width() - 2 * kKenar));
        const int gen = std::clamp(_panel->sizeHint().width(), std::min(kDiyalogEnAz, enFazla), enFazla);
        int yuk = _panel->hasHeightForWidth() ? _panel->heightForWidth(gen) : _panel->sizeHint().height();
        yuk = std::min(yuk, alan.height() - 2 * kKenar);
        _panel->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, {gen, yuk}, alan));
    } else {
        const int gen = std::min(kPanelEnFazla, alan.width());
        int yuk = _panel->hasHeightForWidth() ? _panel->heightForWidth(gen) : _panel->sizeHint().height();
        yuk = std::min(yuk, alan.height() * 9 / 10);
        const int x = alan.left() + (alan.width() - gen) / 2;
        const int y = alan.bottom() + 1 - yuk + int(_kayma * yuk);
        _panel->setGeometry(x, y, gen, yuk);
    }
}
