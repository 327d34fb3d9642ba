#include "core/istemci/push.h"

#include "core/istemci/api.h"

QCoro::Task<void> Push::baslat() { co_return; }

QCoro::Task<void> Push::kaydet(Api* api) {
    if (!hazir || !api || !api->tokenVar()) co_return;
    // A platform with push messaging asks for its device token here and registers it.
    co_return;
}

QCoro::Task<void> Push::tokenKaydet(Api* api, QString token) {
    pushToken = token;
    if (!api || !api->tokenVar()) co_return;
    try {
        auto govde = Kayit::nesne();
        govde.ata("push_token", token).ata("platform", "android");
        co_await api->post(QStringLiteral("cihaz_kaydet"), govde);
    } catch (...) {
    }
}
