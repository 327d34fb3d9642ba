/*
 * Puts the bar first in a column without margins or spacing, so what the caller adds sits flush
 * below it.
 */
#include "ekranlar/agac/ust_barli.h"

#include <QVBoxLayout>

#include "widgets/ust_bar.h"

namespace ust_barli {

QVBoxLayout* kur(QWidget* sayfa, const QString& baslik, UstBar** bar) {
    auto* d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    auto* b = new UstBar(baslik, true, sayfa);
    d->addWidget(b);
    if (bar) *bar = b;
    return d;
}

}  // namespace ust_barli
