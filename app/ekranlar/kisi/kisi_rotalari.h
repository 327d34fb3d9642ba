#pragma once
// The person records' screens. The profile and the form have landed (kisi_rotalari::kaydet
// registers them); the rest are declared so that other families open them by route, and
// opening one of those tells the user it is not in this build.

#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"
#include "widgets/birlesme/birlesme.h"

class KisiProfilEkrani;
class QMenu;
class QWidget;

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
// The merge section and its result open the list of differences from the kit: the route is theirs.
inline constexpr const Rota<>& farklar = birlesme::farklar;
inline constexpr Rota<> onaylar{"onaylar"};
inline constexpr Rota<> sorunlar{"sorunlar"};

// The profile's places that the person pages fill. Each maker gets the profile it stands in;
// the view it makes follows the profile's answer (KisiProfilEkrani::cevap, cevapDegisti) and
// refills itself in place. Without a maker a place takes no space.
using ProfilParcasi = QWidget*(Baglam&, KisiProfilEkrani& profil);
// The differences between two merged trees, at the head of the information tab.
inline constexpr Yuva<ProfilParcasi> farkKutusu{"kisi_fark_kutusu"};
// The own-profile confirmation box between the header and the tabs.
inline constexpr Yuva<ProfilParcasi> onayKutusu{"kisi_onay_kutusu"};
// The consistency band, before the linked-trees card (only with a tree selected).
inline constexpr Yuva<ProfilParcasi> tutarlilikBandi{"kisi_tutarlilik_bandi"};
// The pending correction requests, before "Temel bilgiler".
inline constexpr Yuva<ProfilParcasi> duzeltmeler{"kisi_duzeltmeler"};
// The sections of places, other names and sources, after the biography.
inline constexpr Yuva<ProfilParcasi> bolumler{"kisi_bolumleri"};
// The action buttons at the end of the information tab.
inline constexpr Yuva<ProfilParcasi> eylemler{"kisi_eylemleri"};
// The family tab.
inline constexpr Yuva<ProfilParcasi> aileSekmesi{"kisi_aile_sekmesi"};
// The entries of the bar's action menu, added to `menu` each time it opens.
inline constexpr Yuva<void(Baglam&, KisiProfilEkrani& profil, QMenu& menu)> eylemMenusu{"kisi_eylem_menusu"};

void kaydet(Rotalar& rotalar);
}  // namespace kisi_rotalari
