/*
 * Keeps one table from screen name to opener, which registration fills and opening looks up.
 */
#include "core/ekran_acicilar.h"

#include <QHash>

#include "core/dil.h"
#include "core/sunum.h"

namespace ekran_acicilar {
namespace {
// Created on first call, so registering during static initialisation works.
QHash<QString, Acici>& kayitli() {
    static QHash<QString, Acici> acicilar;
    return acicilar;
}
}  // namespace

// Registering a name again replaces its opener.
void kaydet(const QString& ad, Acici acici) { kayitli().insert(ad, std::move(acici)); }

bool var(const QString& ad) { return kayitli().contains(ad); }

bool ac(const QString& ad, QWidget* baglam, const std::any& arguman) {
    const auto it = kayitli().constFind(ad);
    if (it == kayitli().constEnd()) {
        sunum::al().mesaj(dil::ce(QStringLiteral("Bu bölüm bu sürümde henüz yok.")));
        return false;
    }
    (*it)(baglam, arguman);
    // True means an opener ran; its own outcome is not reported.
    return true;
}

}  // namespace ekran_acicilar
