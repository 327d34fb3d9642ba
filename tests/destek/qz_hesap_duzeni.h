#pragma once
// The shared account module as a test starts it: a fresh one (nothing cached, the real time
// limits), the application id, the local service's origin and the language the test names.

#include <QString>
#include <functional>
#include <memory>

#include "qz_hesap_ekranlari.h"

inline std::unique_ptr<QzHesap> qzHesapKur(const QString& koken, QNetworkAccessManager* ag,
                                           std::function<QString()> dil) {
    auto h = std::make_unique<QzHesap>(QStringLiteral("tarnelo"), std::move(dil));
    h->baglan(koken, ag);
    return h;
}
