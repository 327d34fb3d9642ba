#include "ekranlar/agac/agac_rotalari.h"

#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/agac/agac_resmi.h"
#include "ekranlar/agac/kisiler_ekrani.h"

namespace agac_rotalari {

void kaydet(Rotalar& rotalar) {
    agac_resmi::kaydet(rotalar);
    kisiler_ekrani::kaydet(rotalar);
    rotalar.yuvaKaydet(agacSekmesi, std::function<QWidget*(Baglam&)>(
                                        [](Baglam& b) -> QWidget* { return new AgacEkrani(b); }));
    // The guest form asks to leave through AgacEkrani::misafirdenCikildi; the guest screen that
    // asked for the tab connects it, as it alone knows how its mode ends.
    rotalar.yuvaKaydet(misafirAgacSekmesi, std::function<QWidget*(Baglam&)>([](Baglam& b) -> QWidget* {
                           return new AgacEkrani(b, true);
                       }));
}

}  // namespace agac_rotalari
