#include "ekranlar/yonlendir.h"

#include <QStringList>

#include "core/ekran_acicilar.h"

namespace yonlendir {
namespace {

// Digits only (a leading minus allowed): " 7" or "+7" is no id.
std::optional<qint64> kimlikOku(const QString& metin) {
    const QStringView govde = metin.startsWith(u'-') ? QStringView(metin).mid(1) : QStringView(metin);
    if (govde.isEmpty()) return std::nullopt;
    for (QChar c : govde)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool tamam = false;
    const qint64 id = metin.toLongLong(&tamam);
    return tamam ? std::optional<qint64>(id) : std::nullopt;
}

}  // namespace

std::optional<Hedef> coz(const QString& hedef) {
    namespace ad = ekran_acicilar::ad;
    const QStringList parcalar = hedef.split(u'/');
    const QString tur = parcalar.value(0);
    const std::optional<qint64> id = parcalar.size() >= 2 ? kimlikOku(parcalar.at(1)) : std::nullopt;

    // Kinds that open one record need its id.
    for (const auto& [t, a] : {std::pair{u"kisi", ad::kisiProfil}, std::pair{u"ani", ad::aniDetay},
                               std::pair{u"tebrik", ad::tebrik}}) {
        if (tur != t) continue;
        if (!id) return std::nullopt;
        return Hedef{a, *id};
    }
    // Kinds with a list to fall back on.
    if (tur == u"mesaj") {
        if (id) return Hedef{ad::sohbet, ekran_acicilar::SohbetIstegi{*id, QString()}};
        return Hedef{ad::mesajlar, {}};
    }
    if (tur == u"etkinlik") {
        if (id) return Hedef{ad::etkinlikDetay, *id};
        return Hedef{ad::etkinlikler, {}};
    }
    // Kinds that open one screen whatever id comes with them.
    static const QList<std::pair<QString, QString>> tekEkran = {
        {QStringLiteral("soru"), ad::sorular},        {QStringLiteral("onaylar"), ad::onaylar},
        {QStringLiteral("uyeler"), ad::uyeler},       {QStringLiteral("guvenlik"), ad::guvenlik},
        {QStringLiteral("akis"), ad::aileAkisi},      {QStringLiteral("eslesmeler"), ad::eslesmeler},
        {QStringLiteral("farklar"), ad::farklar},
    };
    for (const auto& [t, a] : tekEkran)
        if (tur == t) return Hedef{a, {}};
    return std::nullopt;
}

void hedefeGit(QWidget* baglam, const QString& hedef) {
    if (!baglam) return;
    const auto h = coz(hedef);
    // A screen not in this build: a tapped notification quietly opens nothing.
    if (!h || !ekran_acicilar::var(h->ad)) return;
    ekran_acicilar::ac(h->ad, baglam, h->arguman);
}

}  // namespace yonlendir
