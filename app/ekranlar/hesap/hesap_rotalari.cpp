#include "ekranlar/hesap/hesap_rotalari.h"

#include "ekranlar/hesap/daha_fazla_ekrani.h"
#include "ekranlar/hesap/giris_ekrani.h"
#include "ekranlar/hesap/guvenlik_ekrani.h"
#include "ekranlar/hesap/kayit_ekrani.h"
#include "ekranlar/hesap/qz/qz_rotalari.h"
#include "ekranlar/hesap/sikayet.h"
#include "ekranlar/hesap/sikayetler_ekrani.h"
#include "ekranlar/hesap/telefon_dogrula_ekrani.h"

namespace hesap_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.yuvaKaydet(girisEkrani,
                       [](Baglam& b, std::function<void()> girisSonrasi, bool davetBekliyor) -> QWidget* {
                           return new GirisEkrani(b, std::move(girisSonrasi), davetBekliyor);
                       });
    rotalar.yuvaKaydet(dahaFazlaSekmesi, [](Baglam& b) -> QWidget* { return new DahaFazlaEkrani(b); });

    // Phone-first registration and phone verification.
    kayit_ekrani::kaydet(rotalar);
    telefon_dogrula_ekrani::kaydet(rotalar);
    // The shared account's e-mail pages: the forgotten password and what it leads to.
    qz_rotalari::kaydet(rotalar);

    // The report sheet and the privacy and security page.
    sikayet::kaydet(rotalar);
    guvenlik_ekrani::kaydet(rotalar);
    // The managers' complaint queue.
    sikayetler_ekrani::kaydet(rotalar);
}

}  // namespace hesap_rotalari
