#include "ekranlar/kisi/kisi_rotalari.h"

#include "ekranlar/kisi/kisi_form/kisi_form_ekrani.h"
#include "ekranlar/kisi/kisi_profil/aile_sekmesi.h"
#include "ekranlar/kisi/kisi_profil/kisi_bolumleri.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"

namespace kisi_rotalari {

void kaydet(Rotalar& rotalar) {
    kisi_profil_ekrani::kaydet(rotalar);

    // The person form.
    rotalar.kaydet(form, [](Baglam& b, QWidget*, KisiFormIstegi istek) {
        return rota::sayfa<bool>(b, new KisiFormEkrani(b, std::move(istek)));
    });

    // The profile's places, names and sources, and its family tab.
    kisi_bolumleri::kaydet(rotalar);
    aile_sekmesi::kaydet(rotalar);
}

}  // namespace kisi_rotalari
