#pragma once
// The person records' screens. Their family has not landed: opening one tells the user so.

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/cerceve/rota.h"

// A new person: tied to nobody without `hedef`; with a `hedef` and no `iliski` the form asks
// for the relation; "baba", "anne", "es", "cocuk" or "kardes" ties the new person to `hedef`
// that way.
struct KisiFormIstegi {
    std::optional<qint64> hedef;
    QString iliski;
};

namespace kisi_rotalari {
inline constexpr Rota<qint64> profil{"kisi_profil"};            // the person's id
inline constexpr Rota<KisiFormIstegi, bool> form{"kisi_form"};  // true: saved
inline constexpr Rota<> eslesmeler{"eslesmeler"};
inline constexpr Rota<> farklar{"farklar"};
inline constexpr Rota<> onaylar{"onaylar"};
inline constexpr Rota<> sorunlar{"sorunlar"};
}  // namespace kisi_rotalari
