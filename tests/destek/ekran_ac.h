#pragma once
// Opens a screen's route (with its argument) over the session's navigator and gives the screen once its first
// load has ended; null when another page came, or the load did not end.

#include <QSignalSpy>
#include <type_traits>
#include <utility>

#include "core/cerceve/ekran.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "destek/oturum.h"

template <class E, class A, class S>
E* ekranAc(Oturum& o, const Rota<A, S>& r, std::type_identity_t<A> arguman = {}) {
    o.gezgin->show();
    rota::git(o.baglam, r, nullptr, std::move(arguman));
    auto* e = qobject_cast<E*>(o.gezgin->ust());
    if (!e) return nullptr;
    if (e->yukluyor()) {
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        if (!bitti.wait()) return nullptr;
    }
    return e;
}
