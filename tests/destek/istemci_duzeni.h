#pragma once
// A client talking to the local service: the service, the network manager, in-memory secure
// storage and preferences, a language service (Turkish, installed on the application as the
// start-up installs the program's), the client over them and the shared state over the client.
// Nothing is scripted and no plug-in or presenter is installed; make one per test case (init)
// and drop it in cleanup. Screen tests that want a signed-in user take Oturum (oturum.h), built
// on this.

#include <QNetworkAccessManager>
#include <memory>

#include "core/istemci/api.h"
#include "core/model/bicim.h"
#include "core/model/durum.h"
#include "destek/bellek_depolar.h"
#include "destek/kurulu_dil.h"
#include "destek/yerel_servis.h"
#include "qz_hesap_ekranlari.h"

struct IstemciDuzeni {
    // Dropped bottom up: the state and the client first, then the manager with the replies it
    // still holds, the service last, so no late answer lands in a freed client.
    YerelServis servis;
    QNetworkAccessManager ag;
    BellekGuvenliDepo depo;
    BellekTercihler tercihler;
    KuruluDil dil;  // downloads no pack: tests that want one connect it
    std::unique_ptr<Api> api = std::make_unique<Api>(servis.koken(), &ag, &depo, &tercihler);
    std::unique_ptr<Bicim> bicim = std::make_unique<Bicim>();
    std::unique_ptr<Durum> durum = std::make_unique<Durum>(api.get(), &tercihler, bicim.get());
    // The shared account module as the start-up makes it, on the same service and language.
    QzHesap qzHesap{QStringLiteral("tarnelo"), [this] { return dil::kodu(&dil); }};

    IstemciDuzeni() {
        api->dilAyarla(&dil);
        qzHesap.baglan(servis.koken(), &ag);
    }
    IstemciDuzeni(const IstemciDuzeni&) = delete;
    IstemciDuzeni& operator=(const IstemciDuzeni&) = delete;
};
