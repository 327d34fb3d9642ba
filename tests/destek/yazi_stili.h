#pragma once

#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "widgets/yazi.h"

// A text view's look in one line, "serif 16 700 #2f4a35" (family, size in logical pixels at the
// text scale 1, weight, colour), so a table row can give the look a screen must show.
namespace yazi_stili {

inline QString tarif(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    const QFont f = w->font();
    const bool serif = f.families().value(0) == tema::serifAile();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(serif ? QStringLiteral("serif") : QStringLiteral("sans"))
        .arg(f.pointSizeF() / 0.75)
        .arg(f.weight())
        .arg(w->palette().color(QPalette::WindowText).name());
}

// The first text view under `kok` whose text begins with `metin`.
inline Yazi* metinli(const QWidget* kok, const QString& metin) {
    for (auto* y : kok->findChildren<Yazi*>())
        if (y->text().startsWith(metin)) return y;
    return nullptr;
}

}  // namespace yazi_stili
