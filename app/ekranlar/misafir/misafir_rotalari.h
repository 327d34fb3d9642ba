#pragma once
// The guest mode's screens.

#include <QString>
#include <QtGlobal>

#include "core/cerceve/rota.h"

namespace misafir_rotalari {
// The guest mode over the sign-in screen; true when the guest left for registration.
inline constexpr Rota<Yok, bool> misafir{"misafir"};
inline constexpr Rota<QString> kilit{"misafir_kilit"};   // the locked feature, translated
inline constexpr Rota<qint64> profil{"misafir_profil"};  // the sample person's id

void kaydet(Rotalar& rotalar);
}  // namespace misafir_rotalari
