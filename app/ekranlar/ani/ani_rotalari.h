#pragma once
// The memories and media screens. Those not landed yet tell the user so when opened.

#include <QtGlobal>

#include "core/cerceve/rota.h"

namespace ani_rotalari {
inline constexpr Rota<> anilar{"anilar"};
// The memory's id; true after the memory was deleted.
inline constexpr Rota<qint64, bool> detay{"ani_detay"};
inline constexpr Rota<> etiketlerim{"etiketlerim"};
inline constexpr Rota<> okumaPanosu{"okuma_panosu"};

// The media tiles in the home tab's slot.
void kaydet(Rotalar& rotalar);
}  // namespace ani_rotalari
