/*
 * Stacks a caption and a control in a new widget without margins, which owns both.
 */
#include "widgets/etiketli.h"

#include <QVBoxLayout>
#include <QWidget>

#include "core/cerceve/tema.h"
#include "widgets/yazi.h"

namespace etiketli {

QWidget* sutun(const QString& etiket, QWidget* kontrol, QWidget* ebeveyn) {
    auto* w = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::dar);
    auto* e = new Yazi(etiket, tema::Rol::Dipnot, w);
    e->renkAta(tema::renk::gri);
    // The buddy link ties the caption to the control, so assistive tools can name a control that
    // has no label of its own.
    e->setBuddy(kontrol);
    d->addWidget(e);
    kontrol->setParent(w);
    d->addWidget(kontrol);
    return w;
}

}  // namespace etiketli
