#include "ekranlar/kisi/kisi_rotalari.h"

#include "ekranlar/kisi/kisi_form/kisi_form_ekrani.h"
#include "ekranlar/kisi/kisi_profil/kisi_eylemleri.h"
#include "ekranlar/kisi/kisi_profil/kisi_onay.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"

namespace kisi_rotalari {

void kaydet(Rotalar& rotalar) {
    kisi_profil_ekrani::kaydet(rotalar);
    // The person form.
    {
        rotalar.kaydet(form, [](Baglam& b, QWidget*, KisiFormIstegi istek) {
            return rota::sayfa<bool>(b, new KisiFormEkrani(b, std::move(istek)));
        });
    }
    // The profile's confirmation, corrections and actions.
    {
        rotalar.yuvaKaydet(onayKutusu,
                           [](Baglam& b, KisiProfilEkrani& p) -> QWidget* { return new OnayKutusu(b, p); });
        rotalar.yuvaKaydet(duzeltmeler, [](Baglam& b, KisiProfilEkrani& p) -> QWidget* {
            return new DuzeltmeTalepleri(b, p);
        });
        rotalar.yuvaKaydet(
            eylemler, [](Baglam& b, KisiProfilEkrani& p) -> QWidget* { return new KisiEylemleri(b, p); });
        rotalar.yuvaKaydet(eylemMenusu, &kisi_eylemleri::menuDoldur);
    }
}

}  // namespace kisi_rotalari
