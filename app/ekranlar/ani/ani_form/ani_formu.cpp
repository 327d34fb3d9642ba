/*
 * Reads a stored memory's loosely typed values into the plain types the form holds, and gives its
 * pickers a country order and a search key. The functions keep no state, and unusable input gives
 * a fallback or no value. The pointers from ulkeSirasi point into the country table itself.
 */
#include "ekranlar/ani/ani_form/ani_formu.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/istemci/kayit.h"
#include "core/model/uluslar.h"

namespace ani_formu {

QString hassasiyetOku(const QString& hassasiyet) {
    return hassasiyet == u"yaklasik" || hassasiyet == u"once" || hassasiyet == u"sonra"
               ? hassasiyet
               : QStringLiteral("tam");
}

QString ulkeOku(const QString& kod) {
    const QString buyuk = kod.toUpper();
    for (const uluslar::Ulke& u : uluslar::ulkeTablosu())
        if (u.iso == buyuk) return buyuk;
    return {};
}

std::optional<qint64> tamsayiOku(const Kayit& deger) {
    // The integer reading comes first because a double holds whole numbers exactly only up to
    // 2^53, so a large id could change on its way through one.
    if (const std::optional<qint64> tam = deger.tamsayi()) return tam;
    if (const std::optional<double> sayi = deger.sayi()) {
        // Beyond the integers' range a real number gives none rather than an overflow.
        if (!std::isfinite(*sayi) || std::fabs(*sayi) >= 9.2e18) return std::nullopt;
        return qint64(std::trunc(*sayi));
    }
    if (!deger.metinMi()) return std::nullopt;
    bool tamam = false;
    // Spaces around the digits are allowed, nothing else: " 42 " gives 42, while "42a" and "" give
    // none.
    const qint64 okunan = deger.metin().trimmed().toLongLong(&tamam, 10);
    return tamam ? std::optional<qint64>(okunan) : std::nullopt;
}

QList<qint64> izinlileriOku(const Kayit& izinliler) {
    QList<qint64> sonuc;
    for (const Kayit& oge : izinliler.ogeler()) {
        const std::optional<qint64> id = oge.nesneMi() ? tamsayiOku(oge["kullanici_id"]) : tamsayiOku(oge);
        // The items 7, {kullanici_id: 7}, "x", 9 give the list 7, 9.
        if (id && !sonuc.contains(*id)) sonuc.append(*id);
    }
    return sonuc;
}

QList<const uluslar::Ulke*> ulkeSirasi() {
    QList<const uluslar::Ulke*> sira;
    for (const uluslar::Ulke& u : uluslar::ulkeTablosu()) sira.append(&u);
    // QString compares UTF-16 code units: no locale reorders the letters.
    std::stable_sort(sira.begin(), sira.end(),
                     [](const uluslar::Ulke* a, const uluslar::Ulke* b) { return a->ad < b->ad; });
    return sira;
}

QString aramaAnahtari(QStringView metin) {
    QString kucuk = metin.toString().toLower();
    kucuk.remove(QChar(0x0307));
    return kucuk;
}

}  // namespace ani_formu
