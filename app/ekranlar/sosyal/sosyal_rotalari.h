#pragma once
// The family-social screens.

#include <QString>
#include <QtGlobal>

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

// A chat: the other user and the name to show (may be empty).
struct SohbetIstegi {
    qint64 kullaniciId = 0;
    QString ad;
};

namespace sosyal_rotalari {
inline constexpr Rota<> mesajlar{"mesajlar"};
inline constexpr Rota<SohbetIstegi> sohbet{"sohbet"};
inline constexpr Rota<> bildirimler{"bildirimler"};
inline constexpr Rota<> sorular{"sorular"};
inline constexpr Rota<> aileAkisi{"aile_akisi"};
inline constexpr Rota<qint64> tebrik{"tebrik"};                 // the newborn's person id
inline constexpr Rota<qint64> etkinlikDetay{"etkinlik_detay"};  // the event's id
inline constexpr Rota<> etkinlikler{"etkinlikler"};
// The event form: none for a new event, else a copy of the record to edit; true: saved.
inline constexpr Rota<Kayit, bool> etkinlikForm{"etkinlik_form"};
inline constexpr Rota<> oylamalar{"oylamalar"};
inline constexpr Rota<> takvim{"takvim"};

// The announcements screen (the feed's shortcut opens it).
inline constexpr Rota<> duyurular{"duyurular"};

// Registers the family's screens and the places it fills (the home tab's status strip).
void kaydet(Rotalar& rotalar);
}  // namespace sosyal_rotalari
