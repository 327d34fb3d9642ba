#pragma once
// The status screens the strip opens. The social family registers them; the strip reaches
// them only through these routes.

#include <QStringList>
#include <vector>

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

// What the viewer plays: its own copy of the strip's person groups, each holding at least one
// status, and the index of the group to start with.
struct DurumIzleyiciIstegi {
    std::vector<Kayit> gruplar;
    int baslangic = 0;
};

namespace durumlar_rotalari {
// The full-screen viewer; it gives nothing, and the strip reloads once it has closed.
inline constexpr Rota<DurumIzleyiciIstegi> izleyici{"durum_izleyici"};
// The compose page, given the colour texts to offer; true once a status was posted.
inline constexpr Rota<QStringList, bool> ekle{"durum_ekle"};
}  // namespace durumlar_rotalari
