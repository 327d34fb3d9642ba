#include "ekranlar/sosyal/sosyal_rotalari.h"

#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/sosyal/mesajlar/mesajlar_ekrani.h"
#include "widgets/durumlar/durum_ekle_ekrani.h"
#include "widgets/durumlar/durum_serit.h"
#include "widgets/durumlar/durumlar_rotalari.h"

namespace sosyal_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.yuvaKaydet(kabuk_rotalari::durumSerit, [](Baglam& b) -> QWidget* { return new DurumSerit(b); });
    rotalar.kaydet(durumlar_rotalari::ekle, [](Baglam& b, QWidget*, QStringList renkler) {
        return rota::sayfa<bool>(b, new DurumEkleEkrani(b, std::move(renkler)));
    });

    // The message inbox.
    mesajlar_ekrani::kaydet(rotalar);
}

}  // namespace sosyal_rotalari
