#pragma once
// The memories and media screens. Their family has not landed: opening one tells the user so.

#include <QtGlobal>

#include "core/cerceve/rota.h"

class QWidget;

namespace ani_rotalari {
inline constexpr Rota<> anilar{"anilar"};
inline constexpr Rota<qint64> detay{"ani_detay"};  // the memory's id
inline constexpr Rota<> etiketlerim{"etiketlerim"};
inline constexpr Rota<> okumaPanosu{"okuma_panosu"};

// The memories tab of a person's profile, for the person's id.
inline constexpr Yuva<QWidget*(Baglam&, qint64 kisiId)> kisiAnilari{"kisi_anilari"};
}  // namespace ani_rotalari
