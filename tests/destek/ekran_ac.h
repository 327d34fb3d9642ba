#pragma once
// Opens a screen's route over the session's navigator and gives the screen once its first load
// has ended; null when another page came, or the load did not end.

#include <QSignalSpy>

#include "core/cerceve/ekran.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "destek/oturum.h"

template <class E>
E* ekranAc(Oturum& o, const Rota<>& r) {
    o.gezgin->show();
    rota::git(o.baglam, r, nullptr);
    auto* e = qobject_cast<E*>(o.gezgin->ust());
    if (!e) return nullptr;
    if (e->yukluyor()) {
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        if (!bitti.wait()) return nullptr;
    }
    return e;
}
