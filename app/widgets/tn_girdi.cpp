#include "widgets/tn_girdi.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "core/cerceve/tema.h"

namespace {
constexpr int etiketPayi = 10;  // room above the text for the floating label

// The floated label: a field label's role, a little heavier so it reads at that size.
QFont ustEtiketYazisi() {
    QFont f = tema::stil(tema::Rol::Dipnot).yazi;
    f.setWeight(QFont::Medium);
    return f;
}
}  // namespace

TnGirdi::TnGirdi(const QString& etiket, QWidget* ebeveyn) : QLineEdit(ebeveyn) {
    setTextMargins(0, etiketPayi, 0, 0);
    etiketAta(etiket);
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
}

void TnGirdi::etiketAta(const QString& etiket) {
    etiket_ = etiket;
    setAccessibleName(etiket);
    update();
}

void TnGirdi::ipucuAta(const QString& ipucu) {
    ipucu_ = ipucu;
    setAccessibleDescription(ipucu);
    // Unfocused, the label itself sits where the hint would.
    setPlaceholderText(hasFocus() ? ipucu : QString());
}

void TnGirdi::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    if (etiket_.isEmpty()) return;

    // Where the text is drawn: the frame's contents less our top margin.
    QStyleOptionFrame secenek;
    initStyleOption(&secenek);
    // QLineEdit keeps 2 pixels of its own on each side of the text.
    QRect metinAlani =
        style()->subElementRect(QStyle::SE_LineEditContents, &secenek, this).adjusted(2, 0, -2, 0);
    // Icons added with addAction sit inside the field beside the text, which QLineEdit moves
    // aside by one icon slot each; the label moves with it.
    const int simge = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int yuva = simge + 6 + simge / 4;
    for (const QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (b->isHidden()) continue;
        if (b->geometry().center().x() < width() / 2)
            metinAlani.setLeft(metinAlani.left() + yuva);
        else
            metinAlani.setRight(metinAlani.right() - yuva);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (etiketYukarida()) {
        p.setFont(ustEtiketYazisi());
        p.setPen(hasFocus() ? tema::renk::yesil : tema::renk::gri);
        const QRect ust(metinAlani.left(), metinAlani.top() - 4, metinAlani.width(), etiketPayi + 6);
        p.drawText(ust, Qt::AlignLeading | Qt::AlignVCenter, etiket_);
    } else {
        p.setFont(font());
        p.setPen(tema::renk::gri);
        const QRect yer = metinAlani.adjusted(0, etiketPayi, 0, 0);
        p.drawText(yer, Qt::AlignLeading | Qt::AlignVCenter, etiket_);
    }
}

void TnGirdi::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!ipucu_.isEmpty()) setPlaceholderText(ipucu_);
    update();
}

void TnGirdi::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (!ipucu_.isEmpty()) setPlaceholderText({});
    update();
}
