#pragma once
// The people of the selected tree: the list with its filters, as a page and as the shell's tab.

#include <QString>
#include <QWidget>

#include "core/cerceve/rota.h"

namespace kisiler_rotalari {
inline constexpr Rota<QString> kisiler{"kisiler"};  // the filter key ("tumu", "yasayan", …)
// The people list with the filter "tumu", as the shell's tab.
inline constexpr Yuva<QWidget*(Baglam&)> kisilerSekmesi{"kisiler_sekmesi"};

void kaydet(Rotalar& rotalar);
}  // namespace kisiler_rotalari
