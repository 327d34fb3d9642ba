#pragma once
// The person records' screens. Those not in this build tell the user so when opened.

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

// A new person: tied to nobody without `hedef`; with a `hedef` and no `iliski` the form asks
// for the relation; "baba", "anne", "es", "cocuk" or "kardes" ties the new person to `hedef`
// that way. With `kisi` (a copy of the profile's record) the form edits that person instead:
// `duzeltme` asks the managers for a correction, `oneri` sends a suggestion to the profile's
// owner; `ozelSecebilir` offers the privacy "ozel".
struct KisiFormIstegi {
    std::optional<qint64> hedef;
    QString iliski;
    Kayit kisi = {};
    bool duzeltme = false;
    bool oneri = false;
    bool ozelSecebilir = false;
};

namespace kisi_rotalari {
inline constexpr Rota<qint64> profil{"kisi_profil"};            // the person's id
inline constexpr Rota<KisiFormIstegi, bool> form{"kisi_form"};  // true: saved
inline constexpr Rota<> eslesmeler{"eslesmeler"};
inline constexpr Rota<> farklar{"farklar"};
inline constexpr Rota<> onaylar{"onaylar"};
inline constexpr Rota<> sorunlar{"sorunlar"};

void kaydet(Rotalar& rotalar);
}  // namespace kisi_rotalari
