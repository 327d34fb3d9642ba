#pragma once
// The family-tree screens: those that have landed register here (agac_rotalari::kaydet), the
// rest are declared so that other families open them by route.

#include <QPointer>
#include <QString>

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

class AgacEkrani;

// The tree picture of the tree tab `ekran` (its canvas is pictured), headed by `agacAdi`.
struct AgacResmiIstegi {
    QPointer<AgacEkrani> ekran;
    QString agacAdi;
};

namespace agac_rotalari {
inline constexpr Rota<AgacResmiIstegi> agacResmi{"agac_resmi"};
inline constexpr Rota<> yeniAgac{"yeni_agac"};
inline constexpr Rota<QString> davet{"davet"};  // the invitation token
inline constexpr Rota<> uyeler{"uyeler"};
inline constexpr Rota<> gedcomDisaAktar{"gedcom_disa_aktar"};  // the selected tree; not a screen
inline constexpr Rota<Yok, bool> soyPdf{"soy_pdf"};            // true: people were added
inline constexpr Rota<> yazdir{"yazdir"};
inline constexpr Rota<QString> soyadi{"soyadi"};  // the surname, empty for the search
inline constexpr Rota<> aileYolculugu{"aile_yolculugu"};
inline constexpr Rota<qint64> bagliAtalar{"bagli_atalar"};  // the approved match's id

// The linked-trees card of a person (the selected tree's id, the person's id), for the person
// profile to place among its cards.
inline constexpr Yuva<QWidget*(Baglam&, qint64 agacId, qint64 kisiId)> bagliAgaclarKarti{
    "bagli_agaclar_karti"};

// The tree tab in its normal (not guest) form as the shell's tab; the tree tab in its guest
// form for the guest screen.
inline constexpr Yuva<QWidget*(Baglam&)> agacSekmesi{"agac_sekmesi"};
inline constexpr Yuva<QWidget*(Baglam&, std::function<void()> cikildi)> misafirAgacSekmesi{
    "misafir_agac_sekmesi"};
// The person profile's buttons to the surname page and the outside record search, for the
// profile's person map.
inline constexpr Yuva<QWidget*(Baglam&, Kayit kisi)> kisiDisBaglantilar{"kisi_dis_baglantilar"};

void kaydet(Rotalar& rotalar);
}  // namespace agac_rotalari
