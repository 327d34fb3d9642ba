/*
 * Routes and places share one registration check, and pages are pushed through one function that
 * copes with a missing navigator.
 */
#include "core/cerceve/rota.h"

#include <algorithm>
#include <string>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"

bool Rotalar::var(const QString& ad) const {
    // The table is keyed by identity, so a name has to be searched for entry by entry.
    return std::any_of(acicilar_.cbegin(), acicilar_.cend(), [&ad](const Girdi& g) { return g.ad == ad; });
}

void Rotalar::ekle(Tablo& tablo, const void* kimlik, const char* ad, std::any deger, bool yerine) {
    const QString metin = QString::fromLatin1(ad);
    // Both checks come before the insert, so a throw leaves the table unchanged. `yerine` lifts
    // only the first.
    if (tablo.contains(kimlik) && !yerine)
        throw RotaCakismasi("route \"" + std::string(ad) + "\" is registered twice");
    for (auto it = tablo.cbegin(); it != tablo.cend(); ++it)
        if (it.key() != kimlik && it->ad == metin)
            throw RotaCakismasi("two routes are named \"" + std::string(ad) +
                                "\": the name of a route must be its own");
    tablo.insert(kimlik, Girdi{metin, std::move(deger)});
}

namespace rota {

void yokDe(Baglam& b) {
    if (b.sunum) b.sunum->mesaj(dil::ce(QStringLiteral("Bu bölüm bu sürümde henüz yok.")));
}

void baslatIc(QCoro::Task<void> is) { gorev::baslat(std::move(is)); }

QCoro::Task<QVariant> pushIc(Baglam& b, QWidget* sayfa) {
    // Without a navigator nobody would take the page over, so it is deleted here; the empty result
    // reads as S{}.
    if (!b.gezgin) {
        delete sayfa;
        co_return QVariant();
    }
    co_return co_await b.gezgin->push(sayfa);
}

}  // namespace rota
