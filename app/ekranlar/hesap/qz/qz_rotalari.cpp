/*
 * Ties each route of these pages to a coroutine that makes its screen, opens it as a page and
 * returns the text it closes with.
 */
#include "ekranlar/hesap/qz/qz_rotalari.h"

#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/qz/qz_eposta_kontrol_ekrani.h"
#include "ekranlar/hesap/qz/qz_kayit_ekrani.h"
#include "ekranlar/hesap/qz/qz_sifremi_unuttum_ekrani.h"
#include "qz_hesap_ekranlari.h"

namespace qz_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(hesap_rotalari::sifremiUnuttum,
                   [](Baglam& b, QWidget*, SifremiUnuttumIstegi istek) -> QCoro::Task<QString> {
                       // The catalogue of the language now chosen, waited for a few seconds at most.
                       co_await b.qzHesap->hazirla();
                       // Only this route waits for the catalogue first, because the screen looks
                       // up its words as it is built; the other two open at once.
                       co_return co_await rota::sayfa<QString>(b,
                                                               new QzSifremiUnuttumEkrani(b, istek.eposta));
                   });
    rotalar.kaydet(epostaKayit, [](Baglam& b, QWidget*, Yok) -> QCoro::Task<QString> {
        co_return co_await rota::sayfa<QString>(b, new QzKayitEkrani(b));
    });
    rotalar.kaydet(epostaKontrol, [](Baglam& b, QWidget*, EpostaKontrolIstegi istek) -> QCoro::Task<QString> {
        // The request is the coroutine's own copy, so it can be moved into the screen.
        co_return co_await rota::sayfa<QString>(b, new QzEpostaKontrolEkrani(b, std::move(istek)));
    });
}

}  // namespace qz_rotalari
