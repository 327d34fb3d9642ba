#pragma once
// The discover screens.

#include <optional>

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

class QWidget;

namespace kesfet_rotalari {
inline constexpr Rota<> kesfet{"kesfet"};

// The hub's screens and the person section's shortcuts; those not in this build say so.
inline constexpr Rota<> oyun{"kesfet_oyun"};
inline constexpr Rota<> unluler{"kesfet_unluler"};
// The connection finder, with the person to reach or none.
inline constexpr Rota<std::optional<qint64>> baglanti{"kesfet_baglanti"};
inline constexpr Rota<> takiplerim{"kesfet_takiplerim"};
inline constexpr Rota<> takvimAbone{"kesfet_takvim_abone"};
inline constexpr Rota<> projeler{"kesfet_projeler"};
// A cross-tree project's page, for its id.
inline constexpr Rota<qint64> proje{"kesfet_proje"};
inline constexpr Rota<> slaytlar{"kesfet_slaytlar"};
inline constexpr Rota<> adCevirici{"kesfet_ad_cevirici"};
// A person's life timeline, for the person's id.
inline constexpr Rota<qint64> zamanCizelgesi{"kesfet_zaman_cizelgesi"};
// A new slide video, offering the photos of the person given or of the whole tree.
inline constexpr Rota<std::optional<qint64>> slaytYeni{"kesfet_slayt_yeni"};

// The self-loading extras section of a person, for the profile's person map; the profile makes
// a fresh one for each person it shows (its key is "ek-" and the person's id), and keeps it
// while it shows the same person.
inline constexpr Yuva<QWidget*(Baglam&, Kayit kisi)> kisiEkBolumu{"kisi_ek_bolumu"};

void kaydet(Rotalar& rotalar);
}  // namespace kesfet_rotalari
