#pragma once
// A person's places (the record `yer`: kind, local name, town, region, country code, historic
// name, start and end dates): how the profile, the family journey and the migration map name
// them, date them and mark their kind.

#include <QString>

#include "core/model/yardimci.h"

class Kayit;

namespace yerler {

// The local name, town and region that are not empty, then the country as its flag and its
// English name, joined with ", "; the historic name when none of these is there; "" for none.
QString yerAdi(const Kayit& yer);

// "1950 – 1972", one year when both are the same, "1950 –" or "– 1972" with one missing, ""
// with neither. A year is the first four characters of a date of at least four.
QString yerYillar(const Kayit& yer);

// The glyph of a kind (tema::glif): a pram for a birth place, a plane taking off for a
// migration, a columned building for the family's origin, a tree for a grave, a house for a
// place lived in, a pin for anything else.
char32_t yerTurIkon(const QString& tur);

// dogum, yasadi, goc, koken, mezar, diger with their labels, translated at every call; forms
// offer them in this order.
yardimci::Etiketler yerTurleri();

// The flag of a two-letter country code in any case; "" for anything that is not exactly two
// letters A to Z.
QString bayrak(const QString& kod);

}  // namespace yerler
