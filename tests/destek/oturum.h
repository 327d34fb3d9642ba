#pragma once
// A signed-in session for screen tests: a client talking to the local service (istemci_duzeni.h)
// with a standard family scripted, the fake plug-ins, a recording presenter and the root
// navigator. Make one per test case (init) and drop it in cleanup.

#include <QTemporaryDir>
#include <memory>

#include "agac/dunya_deposu.h"
#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/katman.h"
#include "core/cerceve/rota.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/eszamansiz/yukleme_kuyrugu.h"
#include "core/istemci/push.h"
#include "core/model/uluslar.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"
#include "destek/kayitli_sunum.h"
#include "destek/sahte_platform.h"
#include "ekranlar/aileler.h"

struct Oturum : IstemciDuzeni {
    QTemporaryDir haritaKlasoru;  // each session's outline cache starts empty
    DunyaDeposu dunyaDeposu{&ag, servis.koken(), haritaKlasoru.path()};
    SahtePlatform platform;
    KayitliSunum sunum;
    Rotalar rotalar;
    Push push;
    OturumIsleri isler{api.get()};
    YuklemeKuyrugu yuklemeler{api.get(), &isler};
    Uluslar uluslar{api.get(), &dil};
    std::unique_ptr<Gezgin> gezgin;  // last but one, so its screens go before the state they show
    // The session context the program builds, over all of the above, every family registered.
    Baglam baglam;

    // The user 4 with a verified phone; trees 5 and 7, tree 5 first, its data holding persons 1
    // to 3 with 1 as the user's own.
    Oturum() {
        Katman::yukselmeSuresiMs = 0;
        servis.yanitla("me", YerelYanit::json(
                                 R"({"ok":true,"kullanici":{"id":4,"ad":"Ali","telefon":{"onayli":true}}})"));
        servis.yanitla(
            "agac_listesi",
            YerelYanit::json(R"({"ok":true,"agaclar":[{"id":5,"ad":"Yılmaz"},{"id":7,"ad":"Kaya"}]})"));
        agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"sahip","rol_seviye":3})");
        veriYanitla(
            R"({"ok":true,"ben_kisi_id":1,"kisiler":[{"id":1,"ad":"Ali","soyad":"Yılmaz","onay_durum":"onaylandi"},)"
            R"({"id":2,"ad":"Ayşe","soyad":"Yılmaz"},{"id":3,"ad":"Can","soyad":"Yılmaz"}],"aileler":[],"cocuklar":[]})");
        servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":0})"));
        servis.yanitla("mesaj_sayac", YerelYanit::json(R"({"ok":true,"okunmamis":0})"));
        gezgin = std::make_unique<Gezgin>();
        gezgin->resize(420, 860);
        aileler::kaydet(rotalar);
        baglam.api = api.get();
        baglam.durum = durum.get();
        baglam.bicim = bicim.get();
        baglam.sunum = &sunum;
        baglam.gezgin = gezgin.get();
        baglam.platform = platform.eklentiler(&depo, &tercihler);
        baglam.rotalar = &rotalar;
        baglam.dunyaDeposu = &dunyaDeposu;
        baglam.dil = &dil;
        baglam.push = &push;
        baglam.isler = &isler;
        baglam.yuklemeler = &yuklemeler;
        baglam.qzHesap = &qzHesap;
        baglam.uluslar = &uluslar;
    }

    void agacYanitla(const QByteArray& agac) {
        servis.yanitla("agac_getir", YerelYanit::json(R"({"ok":true,"agac":)" + agac + "}"));
    }
    void veriYanitla(const QByteArray& veri) { servis.yanitla("veri", YerelYanit::json(veri)); }
    void yukle() { bekle(durum->hepsiniYukle()); }
};
