#include "ekranlar/kesfet/kesfet_rotalari.h"

#include "ekranlar/kesfet/kesfet_ekrani.h"
#include "ekranlar/kesfet/kisi_ek_bolumu.h"
#include "ekranlar/kesfet/projeler_ekrani.h"
#include "ekranlar/kesfet/slayt_yeni_ekrani.h"

namespace kesfet_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(kesfet, [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new KesfetEkrani(b)); });
    rotalar.kaydet(projeler,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new ProjelerEkrani(b)); });
    rotalar.kaydet(
        proje, [](Baglam& b, QWidget*, qint64 id) { return rota::sayfa<Yok>(b, new ProjeEkrani(b, id)); });
    rotalar.yuvaKaydet(
        kisiEkBolumu, [](Baglam& b, Kayit kisi) -> QWidget* { return new KisiEkBolumu(b, std::move(kisi)); });
    rotalar.kaydet(slaytYeni, [](Baglam& b, QWidget*, std::optional<qint64> kisi) {
        return rota::sayfa<Yok>(b, new SlaytYeniEkrani(b, kisi));
    });
}

}  // namespace kesfet_rotalari
