#include "ekranlar/sosyal/tebrik/tebrik.h"

#include <optional>

namespace tebrik {

namespace {

constexpr qint64 kGun = 24 * 60 * 60;
constexpr qint64 kYeniDogan = 120 * kGun;

std::optional<QDateTime> anOku(const QString& metin) {
    // A date alone is midnight of that day, local time.
    if (metin.size() == 10) {
        const QDate gun = QDate::fromString(metin, Qt::ISODate);
        return gun.isValid() ? std::optional(gun.startOfDay()) : std::nullopt;
    }
    const QDateTime an = QDateTime::fromString(metin, Qt::ISODateWithMs);
    if (an.isValid()) return an;
    return std::nullopt;
}

}  // namespace

bool bebekMi(const Kayit& kisi, const QDateTime& simdi) {
    if (kisi.alan("vefat_durum") == u"vefat") return false;
    if (!kisi.alan("maske").isEmpty()) return false;
    const auto dogum = anOku(kisi.alan("dogum_tarih"));
    if (!dogum) return false;
    // Fixed spans of seconds either side of now, not calendar days.
    if (*dogum > simdi.addSecs(kGun)) return false;
    return *dogum > simdi.addSecs(-kYeniDogan);
}

}  // namespace tebrik
