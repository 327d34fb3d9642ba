#pragma once
// What the status strip, its viewer and the message inbox read alike from a status record: the
// short age of a status, its background colour and the initials of a round avatar.

#include <QColor>
#include <QString>
#include <optional>

namespace durumlar {

// The age of `saniye` seconds (none counts as 0) in whole units: "şimdi" below a minute (and
// for a time ahead of the clock), then minutes, hours and days, each rounded down.
QString durumSure(std::optional<double> saniye);

// A colour text as the service writes it ("#RRGGBB"; none means "#B5562B"): every "#" taken
// out, "FF" put in front and read as hexadecimal ARGB; a text that does not read, or reads past
// 64 bits, gives #B5562B. A text of three digits leaves the alpha byte zero.
QColor renkCoz(const std::optional<QString>& metin);

// The status colour given when the answer offers none.
inline constexpr char kVarsayilanRenk[] = "#B5562B";

// The first letters of the first and last words of `ad` (none or blank: "?"), upper-cased by
// the rule of no language, so a dotted small i gives a plain I.
QString basHarfler(const std::optional<QString>& ad);

}  // namespace durumlar
