#pragma once
// The account, sign-in and security screens: those that have landed register here
// (hesap_rotalari::kaydet), the rest are declared so that other families open them by route.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"

// The forgotten-password screen opens with the address typed so far.
struct SifremiUnuttumIstegi {
    QString eposta;
};

// The report sheet: the kind of what is reported ("kisi", "ani", "yorum", "soru", "uye",
// "mesaj", "durum"), its id, and the tree the complaint goes to when not the selected one.
struct SikayetIstegi {
    QString hedefTur;
    qint64 hedefId = 0;
    std::optional<qint64> agacId;
};

namespace hesap_rotalari {
// Declared by the frame, which offers it when a call needs a verified phone.
inline constexpr const Rota<>& telefonDogrula = geri_bildirim::telefonDogrula;
// True: an account was made and its session stored.
inline constexpr Rota<Yok, bool> kayit{"kayit"};
// The address a reset was sent for; empty when none was sent.
inline constexpr Rota<SifremiUnuttumIstegi, QString> sifremiUnuttum{"sifremi_unuttum"};
inline constexpr Rota<> guvenlik{"guvenlik"};
inline constexpr Rota<> sikayetler{"sikayetler"};
// True: a complaint was sent (its tracking number was already shown).
inline constexpr Rota<SikayetIstegi, bool> sikayetEt{"sikayet_et"};

// The sign-in screen under every page while no session is held: `girisSonrasi` runs once the
// session token is stored; `davetBekliyor` tells it that an invitation waits.
inline constexpr Yuva<QWidget*(Baglam&, std::function<void()> girisSonrasi, bool davetBekliyor)> girisEkrani{
    "giris_ekrani"};

// The More tab, as the shell's last tab.
inline constexpr Yuva<QWidget*(Baglam&)> dahaFazlaSekmesi{"daha_fazla_sekmesi"};

void kaydet(Rotalar& rotalar);
}  // namespace hesap_rotalari
