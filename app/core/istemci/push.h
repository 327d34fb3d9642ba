#pragma once
// Push messaging. The desktop build has no push service: `hazir` never becomes true, so no
// device is registered and no message arrives. The calls keep their places for a platform
// that has one. One per run, made by the start-up and handed on in the session context.

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class Api;

class Push {
public:
    bool hazir = false;
    std::optional<QString> pushToken;
    std::function<void(const QString& hedef)> onTap;
    std::function<void(const QString& baslik, const QString& govde)> onMesaj;

    QCoro::Task<void> baslat();
    QCoro::Task<void> kaydet(Api* api);

private:
    QCoro::Task<void> tokenKaydet(Api* api, QString token);
};
