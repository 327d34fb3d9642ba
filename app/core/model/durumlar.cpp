/*
 * Turns raw status fields into what a screen shows. The functions keep no state between calls, and
 * missing or unreadable input ends in a fallback value, not an error.
 */
#include "core/model/durumlar.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "core/model/dil.h"

namespace durumlar {

namespace {
// The first character, a surrogate pair kept whole.
QString ilk(const QString& s) {
    // Taking one unit of a pair would leave half a character.
    if (s.size() > 1 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate()) return s.left(2);
    return s.left(1);
}
}  // namespace

QString durumSure(std::optional<double> saniye) {
    const double ham = saniye.value_or(0);
    // NaN and infinity become 0 before the cast, because converting them to an integer is
    // undefined.
    const qint64 s = std::isfinite(ham) ? qint64(std::trunc(ham)) : 0;
    const auto n = [](qint64 v) { return dil::Degerler{{QStringLiteral("n"), QString::number(v)}}; };
    if (s < 60) return dil::ce(QStringLiteral("şimdi"));
    if (s < 3600) return dil::ce(QStringLiteral("{n} dk"), n(s / 60));
    // 7199 s gives 7199 / 3600 = 1, so "1 sa".
    if (s < 86400) return dil::ce(QStringLiteral("{n} sa"), n(s / 3600));
    return dil::ce(QStringLiteral("{n} gün"), n(s / 86400));
}

QColor renkCoz(const std::optional<QString>& metin) {
    QString hex = metin.value_or(QString::fromLatin1(kVarsayilanRenk));
    hex.remove(u'#');
    bool tamam = false;
    const QString tam = QStringLiteral("FF") + hex;
    const quint64 sayi = tam.toULongLong(&tamam, 16);
    // The mask keeps the low 32 bits: "80B5562B" is read as FF80B5562B and keeps its own alpha,
    // 80.
    return QColor::fromRgba(tamam ? QRgb(sayi & 0xFFFFFFFFu) : QRgb(0xFFB5562Bu));
}

QString basHarfler(const std::optional<QString>& ad) {
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    const QStringList parcalar = ad.value_or(QStringLiteral("?")).trimmed().split(bosluk);
    // Splitting a blank name still yields one empty part, so constFirst is valid.
    const QString birinci =
        parcalar.constFirst().isEmpty() ? QStringLiteral("?") : ilk(parcalar.constFirst());
    const QString ikinci = parcalar.size() >= 2 ? ilk(parcalar.constLast()) : QString();
    return (birinci + ikinci).toUpper();
}

}  // namespace durumlar
