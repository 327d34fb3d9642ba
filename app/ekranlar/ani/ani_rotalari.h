#pragma once
// The memories and media screens. Those whose screens have not landed tell the user so.

#include <QList>
#include <QtGlobal>
#include <optional>

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

class QWidget;

namespace ani_rotalari {

// What the memory form opens with: an edited memory or none (a new one), persons to tag, the
// event it belongs to, and media items already uploaded to attach.
struct AniFormIstegi {
    std::optional<Kayit> ani;
    QList<qint64> kisiler;
    std::optional<qint64> etkinlikId;
    QList<Kayit> medyalar;
};

inline constexpr Rota<> anilar{"anilar"};
// The memory's id; true after the memory was deleted.
inline constexpr Rota<qint64, bool> detay{"ani_detay"};
inline constexpr Rota<> etiketlerim{"etiketlerim"};
inline constexpr Rota<> okumaPanosu{"okuma_panosu"};

// The memories tab of a person's profile, for the person's id.
inline constexpr Yuva<QWidget*(Baglam&, qint64 kisiId)> kisiAnilari{"kisi_anilari"};
// Gives true after a save.
inline constexpr Rota<AniFormIstegi, bool> form{"ani_form"};
inline constexpr Rota<> albumTarayici{"album_tarayici"};

// The full-page gallery: the media items, the one shown first, whether the opener may change
// them, and the memory they belong to when it passes it on. True after an enhanced copy was saved.
struct GaleriIstegi {
    QList<Kayit> medyalar;
    int baslangic = 0;
    bool duzenlenebilir = false;
    std::optional<qint64> aniId;
};
inline constexpr Rota<GaleriIstegi, bool> galeri{"medya_galeri"};
// Photo enhancement of one media item, for the memory it belongs to or none; true after a saved copy.
struct IyilestirIstegi {
    Kayit medya;
    std::optional<qint64> aniId;
};
inline constexpr Rota<IyilestirIstegi, bool> fotoIyilestir{"foto_iyilestir"};
// The reading of one media item (a photo or a document).
inline constexpr Rota<Kayit> okuma{"okuma"};
// The life-story draft for the person's record; true after a save.
inline constexpr Rota<Kayit, bool> hayatHikayesi{"hayat_hikayesi"};
// Asking the family's records in plain words.
inline constexpr Rota<> aileyeSor{"aileye_sor"};

void kaydet(Rotalar& rotalar);
}  // namespace ani_rotalari
