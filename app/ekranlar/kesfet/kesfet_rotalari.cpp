/*
 * Ties each discover route to a function that makes its screen, so other code can open a screen by
 * its route constant without including the screen's header. Each page factory makes a new screen
 * and hands it to rota::sayfa<Yok>, and its last parameter has the route's argument type: Yok for
 * none, a qint64 id, or an optional id. A route added to the header needs its registration here.
 */
#include "ekranlar/kesfet/kesfet_rotalari.h"

#include "ekranlar/kesfet/ad_cevirici_ekrani.h"
#include "ekranlar/kesfet/baglanti_ekrani.h"
#include "ekranlar/kesfet/kesfet_ekrani.h"
#include "ekranlar/kesfet/kisi_ek_bolumu.h"
#include "ekranlar/kesfet/oyun_ekrani.h"
#include "ekranlar/kesfet/projeler_ekrani.h"
#include "ekranlar/kesfet/slayt_yeni_ekrani.h"
#include "ekranlar/kesfet/slaytlar_ekrani.h"
#include "ekranlar/kesfet/takiplerim_ekrani.h"
#include "ekranlar/kesfet/takvim_abone_ekrani.h"
#include "ekranlar/kesfet/unlu_ekrani.h"
#include "ekranlar/kesfet/zaman_cizelgesi_ekrani.h"

namespace kesfet_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(kesfet, [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new KesfetEkrani(b)); });
    rotalar.kaydet(projeler,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new ProjelerEkrani(b)); });
    rotalar.kaydet(
        proje, [](Baglam& b, QWidget*, qint64 id) { return rota::sayfa<Yok>(b, new ProjeEkrani(b, id)); });
    // This one is a slot and not a page: the caller gets the bare widget, made without a parent
    // argument, and places it itself.
    rotalar.yuvaKaydet(
        kisiEkBolumu, [](Baglam& b, Kayit kisi) -> QWidget* { return new KisiEkBolumu(b, std::move(kisi)); });
    rotalar.kaydet(oyun, [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new OyunEkrani(b)); });
    rotalar.kaydet(takiplerim,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new TakiplerimEkrani(b)); });
    rotalar.kaydet(takvimAbone,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new TakvimAboneEkrani(b)); });
    rotalar.kaydet(slaytlar,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new SlaytlarEkrani(b)); });
    rotalar.kaydet(unluler, [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new UnluEkrani(b)); });
    // The hub passes an empty optional and the person section the id of its person; both reach the
    // screen unchanged.
    rotalar.kaydet(baglanti, [](Baglam& b, QWidget*, std::optional<qint64> hedef) {
        return rota::sayfa<Yok>(b, new BaglantiEkrani(b, hedef));
    });
    rotalar.kaydet(adCevirici,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new AdCeviriciEkrani(b)); });
    rotalar.kaydet(zamanCizelgesi, [](Baglam& b, QWidget*, qint64 kisiId) {
        return rota::sayfa<Yok>(b, new ZamanCizelgesiEkrani(b, kisiId));
    });
    rotalar.kaydet(slaytYeni, [](Baglam& b, QWidget*, std::optional<qint64> kisi) {
        return rota::sayfa<Yok>(b, new SlaytYeniEkrani(b, kisi));
    });
}

}  // namespace kesfet_rotalari
