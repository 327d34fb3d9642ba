/*
 * Fills the route table for the family-tree screens. Modules with their own kaydet register
 * themselves, while the simpler screens are bound here by small lambdas that build the widget when
 * the route is opened. Routes go through kaydet and yield an awaitable result; slots go through
 * yuvaKaydet and return a bare widget for the caller to place.
 */
#include "ekranlar/agac/agac_rotalari.h"

#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/agac/agac_resmi.h"
#include "ekranlar/agac/aile_yolculugu_ekrani.h"
#include "ekranlar/agac/bagli_agaclar.h"
#include "ekranlar/agac/davet_ekrani.h"
#include "ekranlar/agac/gedcom.h"
#include "ekranlar/agac/soy_pdf_ekrani.h"
#include "ekranlar/agac/soyadi_ekrani.h"
#include "ekranlar/agac/uyeler_ekrani.h"
#include "ekranlar/agac/yazdir_ekrani.h"
#include "ekranlar/agac/yeni_agac_ekrani.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"

namespace agac_rotalari {

void kaydet(Rotalar& rotalar) {
    agac_resmi::kaydet(rotalar);
    soyadi_ekrani::kaydet(rotalar);
    soy_pdf_ekrani::kaydet(rotalar);
    yazdir_ekrani::kaydet(rotalar);
    gedcom::kaydet(rotalar);
    rotalar.kaydet(uyeler, [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new UyelerEkrani(b)); });
    rotalar.kaydet(davet,
                   [](Baglam& b, QWidget*, QString token) { return davet_ekrani::ac(b, std::move(token)); });
    // The same form serves the slot below; the flag is false when it is opened as a page and true
    // as the first-tree form.
    rotalar.kaydet(
        yeniAgac, [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new YeniAgacEkrani(b, false)); });
    // A user without a tree gets the first-tree form in the shell's place.
    rotalar.yuvaKaydet(kabuk_rotalari::ilkAgac,
                       [](Baglam& b) -> QWidget* { return new YeniAgacEkrani(b, true); });
    aile_yolculugu::kaydet(rotalar);
    bagli_agaclar::kaydet(rotalar);
    rotalar.yuvaKaydet(agacSekmesi, [](Baglam& b) -> QWidget* { return new AgacEkrani(b); });
    // The guest form's exit ends the guest mode in the way the guest screen that asked knows.
    rotalar.yuvaKaydet(misafirAgacSekmesi, [](Baglam& b, std::function<void()> cikildi) -> QWidget* {
        auto* ekran = new AgacEkrani(b, true);
        // An empty callback is skipped, because calling an empty std::function throws. With the
        // tab as context object, the connection ends when the tab is destroyed.
        if (cikildi) QObject::connect(ekran, &AgacEkrani::misafirdenCikildi, ekran, std::move(cikildi));
        return ekran;
    });
}

}  // namespace agac_rotalari
