#pragma once
// The pages of the shared account module (see qz_hesap_ekranlari.h) and their registration,
// which hesap_rotalari runs. The sign-in screen reaches them through
// hesap_rotalari::sifremiUnuttum; the rest open one another.

#include <QString>
#include <QVariant>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"

// What the check-your-e-mail page was sent for.
enum class QzKontrolTuru {
    Kayit,  // an account was made, or its confirmation link sent again
    Sifre,  // a password-reset link was sent
};

struct EpostaKontrolIstegi {
    QString eposta;
    QzKontrolTuru tur = QzKontrolTuru::Kayit;
    bool gitti = true;  // false: the service could not send the confirmation e-mail
};

namespace qz_rotalari {
// E-mail registration; gives the address to sign in with, or nothing.
inline constexpr Rota<Yok, QString> epostaKayit{"qz_eposta_kayit"};
// Check your e-mail; gives the address when the user goes on to sign in.
inline constexpr Rota<EpostaKontrolIstegi, QString> epostaKontrol{"qz_eposta_kontrol"};

void kaydet(Rotalar& rotalar);

// Puts the page opened by `r` in the place of `eski`, which closes with `sonuc`: its opener
// gets `sonuc`, and nobody waits for the new page's result.
template <class A, class S>
void yerineAc(Baglam& b, QWidget* eski, Rota<A, S> r, A arguman = {}, const QVariant& sonuc = {}) {
    rota::git(b, r, eski, std::move(arguman));
    Gezgin::kapat(eski, sonuc);
}
}  // namespace qz_rotalari
