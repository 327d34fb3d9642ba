/*
 * Keeps a button pinned to its parent's bottom trailing corner without a layout. It filters the
 * parent's events to move or raise itself, and handles its own events to follow a new parent or a
 * changed size. Each path ends in yerlestir, which takes the position from yer().
 */
#include "widgets/yuzen_dugme.h"

#include <QEvent>

#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "widgets/erisim.h"

YuzenDugme::YuzenDugme(char32_t glif, const QString& ipucu, QWidget* ebeveyn, const QString& yazi)
    : QToolButton(ebeveyn) {
    erisim::dugmeleriKur();
    tema::turAta(this, tema::Tur::Yuzen);
    setIcon(tema::ikon(glif, tema::renk::beyaz));
    setIconSize(QSize(24, 24));
    setCursor(Qt::PointingHandCursor);
    // Set before the texts, since adjustSize in metinleriAta measures them in this font.
    setFont(tema::stil(tema::Rol::Vurgu).yazi);
    metinleriAta(ipucu, yazi);
    izle();
}

void YuzenDugme::metinleriAta(const QString& ipucu, const QString& yazi) {
    kisayol::ipucuAta(this, ipucu);
    setAccessibleName(yazi.isEmpty() ? ipucu : yazi);
    setText(yazi);
    setToolButtonStyle(yazi.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    // An icon alone is a square; words widen it as far as they need.
    setMinimumSize(kKenar, kKenar);
    // Minimum and maximum height are both kKenar, so only the width can grow. The size must be
    // settled before yerlestir, as yer() subtracts it.
    setMaximumSize(yazi.isEmpty() ? kKenar : QWIDGETSIZE_MAX, kKenar);
    adjustSize();
    yerlestir();
}

// In a 400 x 700 parent a 56 px square stands at (328, 628), or at (16, 628) right to left. With
// no parent it stays where it is.
QPoint YuzenDugme::yer() const {
    const QWidget* ust = parentWidget();
    if (!ust) return pos();
    const int y = ust->height() - height() - kPay;
    const int x = ust->layoutDirection() == Qt::RightToLeft ? kPay : ust->width() - width() - kPay;
    return {x, y};
}

void YuzenDugme::yerlestir() {
    if (!parentWidget()) return;
    move(yer());
    raise();
}

void YuzenDugme::izle() {
    // An unchanged parent needs no new filter; a former one must lose it, or its events would
    // still arrive here.
    if (izlenen_ == parentWidget()) return;
    if (izlenen_) izlenen_->removeEventFilter(this);
    izlenen_ = parentWidget();
    if (izlenen_) izlenen_->installEventFilter(this);
    yerlestir();
}

bool YuzenDugme::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == izlenen_) {
        switch (olay->type()) {
            case QEvent::Resize:
            case QEvent::LayoutDirectionChange:
            case QEvent::Show:
                yerlestir();
                break;
            // A sibling raised above it (a page added later) must not hide it.
            case QEvent::ChildAdded:
                raise();
                break;
            default:
                break;
        }
    }
    return QToolButton::eventFilter(nesne, olay);
}

bool YuzenDugme::event(QEvent* olay) {
    // The base class goes first, so the button's own state is current before it is measured and
    // moved.
    const bool sonuc = QToolButton::event(olay);
    switch (olay->type()) {
        case QEvent::ParentChange:
            izle();
            break;
        case QEvent::LayoutDirectionChange:
        case QEvent::FontChange:
            // New words or a scaled font change its width, and with it its place.
            adjustSize();
            yerlestir();
            break;
        default:
            break;
    }
    return sonuc;
}
