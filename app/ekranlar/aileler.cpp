/*
 * Runs nine registration functions one after another on the Rotalar it is given, and ends the
 * program if two routes collide.
 */
#include "ekranlar/aileler.h"

#include <QtGlobal>

#include "core/cerceve/rota.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/kisiler/kisiler_rotalari.h"
#include "ekranlar/misafir/misafir_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"

namespace aileler {

void kaydet(Rotalar& rotalar) {
    try {
        // The array holds plain function pointers of one type, so a new family needs its header
        // above and a kaydet with exactly this signature; otherwise auto cannot deduce the element
        // type.
        for (auto* aile : {&kabuk_rotalari::kaydet, &hesap_rotalari::kaydet, &agac_rotalari::kaydet,
                           &kisiler_rotalari::kaydet, &misafir_rotalari::kaydet, &kesfet_rotalari::kaydet,
                           &kisi_rotalari::kaydet, &sosyal_rotalari::kaydet, &ani_rotalari::kaydet})
            aile(rotalar);
    } catch (const RotaCakismasi& e) {
        // A build whose routes collide must not start: one of them would never open.
        qFatal("%s", e.what());
    }
}

}  // namespace aileler
