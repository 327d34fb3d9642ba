#include "ekranlar/kesfet/kesfet_rotalari.h"

#include "ekranlar/kesfet/kesfet_ekrani.h"

namespace kesfet_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(kesfet, [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new KesfetEkrani); });
}

}  // namespace kesfet_rotalari
