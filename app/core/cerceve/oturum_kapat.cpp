/*
 * Signing out runs in a fixed order: the client signs out, a cache that could not be deleted is
 * reported, the shared state is emptied, and onYetkisiz is called last, when no old state is left.
 * cikisYap only puts a question before it.
 */
#include "core/cerceve/oturum_kapat.h"

#include <QPointer>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/istemci/api.h"
#include "core/istemci/push.h"
#include "core/model/dil.h"
#include "core/model/durum.h"

namespace oturum_kapat {

QCoro::Task<void> cik(Baglam& b) {
    // Either object may be destroyed during the wait, so both are tested again after it.
    QPointer<Api> api(b.api);
    QPointer<Durum> durum(b.durum);
    if (api) co_await api->cikis(b.push ? b.push->pushToken : std::nullopt);
    if (api && api->onbellekSilinemedi())
        geri_bildirim::mesaj(b, geri_bildirim::onbellekSilinemediMetni(), true);
    // The root view goes back to sign-in and takes the asking screen with it.
    if (durum) durum->temizle();
    if (api && api->onYetkisiz) api->onYetkisiz();
}

QCoro::Task<void> cikisYap(Baglam& b, QWidget* soran) {
    const bool evet =
        co_await geri_bildirim::onaySor(b, soran, dil::ce(QStringLiteral("Çıkış yap")),
                                        dil::ce(QStringLiteral("Bu cihazdaki oturumunuz kapatılacak.")),
                                        dil::ce(QStringLiteral("Çıkış")), false);
    if (evet) co_await cik(b);
}

}  // namespace oturum_kapat
