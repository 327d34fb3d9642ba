#include "ekranlar/agac/agac_rotalari.h"

#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/agac/agac_resmi.h"
#include "ekranlar/agac/aile_yolculugu_ekrani.h"
#include "ekranlar/agac/bagli_agaclar.h"

namespace agac_rotalari {

void kaydet(Rotalar& rotalar) {
    agac_resmi::kaydet(rotalar);
    aile_yolculugu::kaydet(rotalar);
    bagli_agaclar::kaydet(rotalar);
    rotalar.yuvaKaydet(agacSekmesi, [](Baglam& b) -> QWidget* { return new AgacEkrani(b); });
    // The guest form's exit ends the guest mode in the way the guest screen that asked knows.
    rotalar.yuvaKaydet(misafirAgacSekmesi, [](Baglam& b, std::function<void()> cikildi) -> QWidget* {
        auto* ekran = new AgacEkrani(b, true);
        if (cikildi) QObject::connect(ekran, &AgacEkrani::misafirdenCikildi, ekran, std::move(cikildi));
        return ekran;
    });
}

}  // namespace agac_rotalari
