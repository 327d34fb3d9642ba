#include "ekranlar/hesap/hesap_rotalari.h"

#include "ekranlar/hesap/daha_fazla_ekrani.h"

namespace hesap_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.yuvaKaydet(dahaFazlaSekmesi, std::function<QWidget*(Baglam&)>(
                                             [](Baglam& b) -> QWidget* { return new DahaFazlaEkrani(b); }));
}

}  // namespace hesap_rotalari
