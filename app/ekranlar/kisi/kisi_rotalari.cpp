#include "ekranlar/kisi/kisi_rotalari.h"

#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"

namespace kisi_rotalari {

void kaydet(Rotalar& rotalar) { kisi_profil_ekrani::kaydet(rotalar); }

}  // namespace kisi_rotalari
