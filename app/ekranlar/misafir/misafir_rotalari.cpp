#include "ekranlar/misafir/misafir_rotalari.h"

#include <QPointer>

#include "ekranlar/misafir/misafir.h"
#include "ekranlar/misafir/misafir_ekrani.h"
#include "ekranlar/misafir/misafir_profil_ekrani.h"

namespace misafir_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(misafir, [](Baglam& b, QWidget*, Yok) -> QCoro::Task<bool> {
        QPointer<MisafirOturumu> oturum = new MisafirOturumu(b);
        const bool kayit = co_await rota::sayfa<bool>(b, new MisafirEkrani(oturum->baglam()));
        // Posted after the guest pages' own deletion, so the session outlives every one of them.
        if (oturum) oturum->deleteLater();
        co_return kayit;
    });
    rotalar.kaydet(kilit, [](Baglam& b, QWidget* kimden, QString ozellik) -> QCoro::Task<Yok> {
        co_await misafir::kilit(b, kimden, std::move(ozellik));
        co_return Yok{};
    });
    rotalar.kaydet(profil, [](Baglam& b, QWidget*, qint64 id) -> QCoro::Task<Yok> {
        if (MisafirOturumu::of(b)) {
            co_await rota::sayfa<Yok>(b, new MisafirProfilEkrani(b, id));
            co_return Yok{};
        }
        // Outside a guest mode: over a sample of its own, which goes with the page.
        auto* oturum = new MisafirOturumu(b);
        auto* sayfa = new MisafirProfilEkrani(oturum->baglam(), id);
        oturum->setParent(sayfa);
        co_await rota::sayfa<Yok>(b, sayfa);
        co_return Yok{};
    });
}

}  // namespace misafir_rotalari
