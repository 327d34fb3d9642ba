#include "ekranlar/kisi/kisi_rotalari.h"

#include "ekranlar/kisi/eslesmeler/eslesmeler_ekrani.h"
#include "ekranlar/kisi/eslesmeler/farklar_ekrani.h"
#include "ekranlar/kisi/kisi_form/kisi_form_ekrani.h"
#include "ekranlar/kisi/kisi_profil/aile_sekmesi.h"
#include "ekranlar/kisi/kisi_profil/kisi_bolumleri.h"
#include "ekranlar/kisi/kisi_profil/kisi_eylemleri.h"
#include "ekranlar/kisi/kisi_profil/kisi_onay.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/onaylar/onaylar_ekrani.h"
#include "ekranlar/kisi/sorunlar/sorunlar_ekrani.h"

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

    // The consistency problems and the correction requests.
    sorunlar_ekrani::kaydet(rotalar);
    onaylar_ekrani::kaydet(rotalar);

    // The matches screen, and the differences two merged trees leave with the profile's box.
    eslesmeler_ekrani::kaydet(rotalar);
    farklar_ekrani::kaydet(rotalar);

    // The profile's confirmation, corrections and actions.
    rotalar.yuvaKaydet(onayKutusu,
                       [](Baglam& b, KisiProfilEkrani& p) -> QWidget* { return new OnayKutusu(b, p); });
    rotalar.yuvaKaydet(
        duzeltmeler, [](Baglam& b, KisiProfilEkrani& p) -> QWidget* { return new DuzeltmeTalepleri(b, p); });
    rotalar.yuvaKaydet(eylemler,
                       [](Baglam& b, KisiProfilEkrani& p) -> QWidget* { return new KisiEylemleri(b, p); });
    rotalar.yuvaKaydet(eylemMenusu, &kisi_eylemleri::menuDoldur);
}

}  // namespace kisi_rotalari
