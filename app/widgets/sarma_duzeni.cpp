/*
 * Flows items into runs. diz walks them either to place them (setGeometry) or only to measure
 * (heightForWidth), so the height promised for a width is the one the placing uses. The layout
 * owns its QLayoutItems, not the widgets in them.
 */
#include "widgets/sarma_duzeni.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

SarmaDuzeni::SarmaDuzeni(QWidget* ebeveyn, int yatay, int dikey)
    : QLayout(ebeveyn), yatay_(yatay), dikey_(dikey) {
    setContentsMargins(0, 0, 0, 0);
}

SarmaDuzeni::~SarmaDuzeni() { qDeleteAll(ogeler_); }

void SarmaDuzeni::addItem(QLayoutItem* oge) { ogeler_.append(oge); }

void SarmaDuzeni::insertWidget(int sira, QWidget* w) {
    addChildWidget(w);
    ogeler_.insert(sira < 0 || sira > ogeler_.size() ? ogeler_.size() : sira, new QWidgetItem(w));
    invalidate();
}

// Ownership of the returned item passes to the caller.
QLayoutItem* SarmaDuzeni::takeAt(int sira) {
    if (sira < 0 || sira >= ogeler_.size()) return nullptr;
    return ogeler_.takeAt(sira);
}

QSize SarmaDuzeni::minimumSize() const {
    QSize boyut;
    for (const QLayoutItem* o : ogeler_) boyut = boyut.expandedTo(o->minimumSize());
    const QMargins m = contentsMargins();
    return boyut + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void SarmaDuzeni::setGeometry(const QRect& alan) {
    QLayout::setGeometry(alan);
    diz(alan, true);
}

int SarmaDuzeni::diz(const QRect& alan, bool yerlestir) const {
    const QRect ic = alan.marginsRemoved(contentsMargins());
    const Qt::LayoutDirection yon = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    int x = ic.x(), y = ic.y(), satirYuksekligi = 0;
    for (QLayoutItem* o : ogeler_) {
        // The item of a hidden widget is empty: it takes neither room nor a gap.
        if (o->isEmpty()) continue;
        const QSize s = o->sizeHint().boundedTo(QSize(std::max(ic.width(), 1), QWIDGETSIZE_MAX));
        // The first test keeps a run's first item from wrapping, however narrow the room. right()
        // is the last pixel inside, hence the + 1. At width 100 with gaps of 6 and items 45, 45
        // and 30 wide, the second ends at 96 and stays; the third would end at 132 and wraps.
        if (x > ic.x() && x + s.width() > ic.right() + 1) {
            x = ic.x();
            y += satirYuksekligi + dikey_;
            satirYuksekligi = 0;
        }
        // Right to left, each run starts at the right edge.
        if (yerlestir) o->setGeometry(QStyle::visualRect(yon, ic, QRect(QPoint(x, y), s)));
        x += s.width() + yatay_;
        satirYuksekligi = std::max(satirYuksekligi, s.height());
    }
    const QMargins m = contentsMargins();
    return y + satirYuksekligi - ic.y() + m.top() + m.bottom();
}
