#pragma once
// The discover screens.

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

class QWidget;

namespace kesfet_rotalari {
inline constexpr Rota<> kesfet{"kesfet"};

// The self-loading extras section of a person, for the profile's person map; the profile makes
// a fresh one for each person it shows (its key is "ek-" and the person's id).
inline constexpr Yuva<QWidget*(Baglam&, Kayit kisi)> kisiEkBolumu{"kisi_ek_bolumu"};

void kaydet(Rotalar& rotalar);
}  // namespace kesfet_rotalari
