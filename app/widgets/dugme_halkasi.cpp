/*
 * Places a hidden ring inside a button through a layout set on the button itself, so the button
 * must not have a layout yet; the button owns both.
 */
#include "widgets/dugme_halkasi.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/tema.h"

namespace dugme_halkasi {

DonenHalka* ekle(QPushButton* dugme, int kenar, const QColor& renk) {
    auto* duzen = new QHBoxLayout(dugme);
    duzen->setContentsMargins(tema::aralik::rahat, 0, 0, 0);
    auto* halka = new DonenHalka(kenar, renk, dugme);
    halka->hide();
    duzen->addWidget(halka, 0, Qt::AlignLeading | Qt::AlignVCenter);
    duzen->addStretch();
    return halka;
}

}  // namespace dugme_halkasi
