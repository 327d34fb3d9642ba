/*
 * Reads a target text into a route name paired with a closure that opens that route, and runs the
 * closure once the route proves to be registered. coz only parses and builds the pair; hedefeGit
 * adds the checks on the asking view and the route table. The closure holds its own copies of the
 * route and argument, so a Hedef stays usable after coz returns.
 */
#include "ekranlar/yonlendir.h"

#include <QStringList>

#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"

namespace yonlendir {
namespace {

// Digits only (a leading minus allowed): " 7" or "+7" is no id.
std::optional<qint64> kimlikOku(const QString& metin) {
    // The sign is set aside for the digit check only: "-12" is checked as "12", and a lone "-"
    // leaves nothing and is refused.
    const QStringView govde = metin.startsWith(u'-') ? QStringView(metin).mid(1) : QStringView(metin);
    if (govde.isEmpty()) return std::nullopt;
    for (QChar c : govde)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool tamam = false;
    // Digits alone do not bound the size: 9223372036854775808 gets this far but overflows qint64,
    // so tamam is false and no id results.
    const qint64 id = metin.toLongLong(&tamam);
    return tamam ? std::optional<qint64>(id) : std::nullopt;
}

template <class A, class S>
Hedef hedef(Rota<A, S> r, A arguman = {}) {
    return Hedef{QString::fromLatin1(r.ad),
                 [r, arguman](Baglam& b, QWidget* kimden) { rota::git(b, r, kimden, arguman); }};
}

}  // namespace

std::optional<Hedef> coz(const QString& metin) {
    const QStringList parcalar = metin.split(u'/');
    const QString tur = parcalar.value(0);
    const std::optional<qint64> okunan = parcalar.size() >= 2 ? kimlikOku(parcalar.at(1)) : std::nullopt;
    const bool idVar = okunan.has_value();
    // The 0 is a filler: branches using id test idVar first, which keeps "ani/0" distinct from
    // "ani".
    const qint64 id = okunan.value_or(0);

    // Kinds that open one record need its id.
    if (tur == u"kisi") return idVar ? std::optional(hedef(kisi_rotalari::profil, id)) : std::nullopt;
    if (tur == u"ani") return idVar ? std::optional(hedef(ani_rotalari::detay, id)) : std::nullopt;
    if (tur == u"tebrik") return idVar ? std::optional(hedef(sosyal_rotalari::tebrik, id)) : std::nullopt;
    // Kinds with a list to fall back on.
    if (tur == u"mesaj") {
        // "mesaj/5" opens the conversation with id 5, while "mesaj" and "mesaj/x" both open the
        // list.
        if (idVar) return hedef(sosyal_rotalari::sohbet, SohbetIstegi{id, QString()});
        return hedef(sosyal_rotalari::mesajlar);
    }
    if (tur == u"etkinlik") {
        if (idVar) return hedef(sosyal_rotalari::etkinlikDetay, id);
        return hedef(sosyal_rotalari::etkinlikler);
    }
    // Kinds that open one screen whatever id comes with them.
    if (tur == u"soru") return hedef(sosyal_rotalari::sorular);
    if (tur == u"onaylar") return hedef(kisi_rotalari::onaylar);
    if (tur == u"uyeler") return hedef(agac_rotalari::uyeler);
    if (tur == u"guvenlik") return hedef(hesap_rotalari::guvenlik);
    if (tur == u"akis") return hedef(sosyal_rotalari::aileAkisi);
    if (tur == u"eslesmeler") return hedef(kisi_rotalari::eslesmeler);
    if (tur == u"farklar") return hedef(kisi_rotalari::farklar);
    return std::nullopt;
}

void hedefeGit(Baglam& b, QWidget* kimden, const QString& metin) {
    if (!kimden) return;
    const auto h = coz(metin);
    // A screen not in this build: a tapped notification quietly opens nothing.
    if (!h || !b.rotalar || !b.rotalar->var(h->ad)) return;
    h->ac(b, kimden);
}

}  // namespace yonlendir
