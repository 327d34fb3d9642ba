#pragma once
// The discover screens.

#include "core/cerceve/rota.h"

namespace kesfet_rotalari {
inline constexpr Rota<> kesfet{"kesfet"};

void kaydet(Rotalar& rotalar);
}  // namespace kesfet_rotalari
