#pragma once
// The places other families fill inside the shell's screens.

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

namespace kabuk_rotalari {
// The signed-in application under every page: the root view shows it once a session is held.
inline constexpr Yuva<QWidget*(Baglam&)> kabuk{"kabuk"};
// The memories tab; and in place of the whole shell for a user without a tree, the new-tree
// screen in its first-tree form.
inline constexpr Yuva<QWidget*(Baglam&)> anilarSekmesi{"anilar_sekmesi"};
inline constexpr Yuva<QWidget*(Baglam&)> ilkAgac{"ilk_agac"};
// The family members' status strip at the top of the home tab; the home tab's refresh
// refreshes it when it is a Yenilenir.
inline constexpr Yuva<QWidget*(Baglam&)> durumSerit{"durum_serit"};
// The thumbnail of a memory's first media record, 130 × 88.
inline constexpr Yuva<QWidget*(Baglam&, const Kayit& medya)> medyaKucuk{"medya_kucuk"};

void kaydet(Rotalar& rotalar);
}  // namespace kabuk_rotalari
