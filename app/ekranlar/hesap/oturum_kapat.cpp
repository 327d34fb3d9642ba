/*
 * Signs out in a fixed order (request, shared state, callback), holding both objects weakly
 * because either may be destroyed while the request is awaited.
 */
#include "ekranlar/hesap/oturum_kapat.h"

#include <QPointer>

#include "core/cerceve/baglam.h"
#include "core/istemci/api.h"
#include "core/istemci/push.h"
#include "core/model/durum.h"

namespace oturum_kapat {

QCoro::Task<void> cik(Baglam& b) {
    QPointer<Api> api(b.api);
    QPointer<Durum> durum(b.durum);
    if (api) co_await api->cikis(Push::i().pushToken);
    if (durum) durum->temizle();
    if (api && api->onYetkisiz) api->onYetkisiz();
}

}  // namespace oturum_kapat
