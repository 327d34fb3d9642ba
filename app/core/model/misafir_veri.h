#pragma once
// The fictional family of the guest mode: fifteen people over four generations, built in
// exactly the shapes in which the service answers `agac_getir` and `veri`, so the tree
// index, layout and screen treat it like a real tree. Nothing is read or sent.
//
// Occupations, stories, kinship names and explanations and the tree's name are translated
// at every build, so the sample follows the language in use.

#include <QString>
#include <functional>

#include "core/istemci/kayit.h"

namespace misafir_veri {

// Turns a Turkish text into the language in use; empty means dil::ce.
using Cevirmen = std::function<QString(const QString&)>;

// The tree record: id 0, the translated name, rol_seviye 0, rol "misafir", kok_kisi_id 1.
Kayit misafirAgac(const Cevirmen& ce = {});

// The tree data in the shape of the `veri` answer (kisiler, aileler, cocuklar, akrabalik,
// kollar, ben_kisi_id 9), decoded from its own JSON text like an answer. A new map each call.
Kayit misafirHam(const Cevirmen& ce = {});

}  // namespace misafir_veri
