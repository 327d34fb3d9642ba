#include "ekranlar/kisi/kisi_rotalari.h"

#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/onaylar/onaylar_ekrani.h"
#include "ekranlar/kisi/sorunlar/sorunlar_ekrani.h"

namespace kisi_rotalari {

void kaydet(Rotalar& rotalar) {
    kisi_profil_ekrani::kaydet(rotalar);

    // The consistency problems and the correction requests.
    sorunlar_ekrani::kaydet(rotalar);
    onaylar_ekrani::kaydet(rotalar);
}

}  // namespace kisi_rotalari
