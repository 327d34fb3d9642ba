#pragma once
// The shared account module as a test starts it: nothing cached, the real time limits, the
// application id, the local service's origin and the language the test names.

#include <QString>
#include <functional>

#include "qz_hesap_ekranlari.h"

inline void qzHesapKur(const QString& koken, QNetworkAccessManager* ag, std::function<QString()> dil) {
    qz_hesap::sifirla();
    qz_hesap::sureler = {};
    qz_hesap::uygulama = QStringLiteral("tarnelo");
    qz_hesap::baglan(koken, ag);
    qz_hesap::dil = std::move(dil);
}

// Leaves the module as a run starts it, for the next test.
inline void qzHesapBirak() {
    qz_hesap::dil = nullptr;
    qz_hesap::sifirla();
}
