/*
 * Takes widgets off a visible page: out of sight and lookup now, deleted once control returns to
 * the event loop.
 */
#include "widgets/duzen.h"

#include <QLayout>
#include <QWidget>

namespace duzen {

void birak(QWidget* w) {
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

void bosalt(QLayout* duzen) {
    while (QLayoutItem* o = duzen->takeAt(0)) {
        if (QWidget* w = o->widget()) birak(w);
        // The item is ours after takeAt, and deleting it does not delete its widget.
        delete o;
    }
}

}  // namespace duzen
