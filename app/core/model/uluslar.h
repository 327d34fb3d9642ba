#pragma once
// Countries: the one country table the whole client reads country names and dial codes from,
// and the names the person records show for a country code.

#include <QList>
#include <QString>

namespace uluslar {

struct Ulke {
    QString iso;  // ISO 3166-1 alpha-2, upper case: "TR"
    QString kod;  // dial code, digits only: "90"
    QString ad;   // English short name, shown untranslated: "Turkey"
};

// 244 rows: Turkey first, then by English name. Dial codes are shared ("1", "44", …), so a
// dial code never identifies a row.
const QList<Ulke>& ulkeTablosu();

// The English name of the first row whose code is `kod` in upper case; the upper-cased code
// itself when no row has it; "" for "".
QString ulkeAd(const QString& kod);

// The flag as text: each character of the upper-cased code moved onto the regional indicator
// letters. The input is not checked (yerler::bayrak checks it).
QString bayrak(const QString& iso);

}  // namespace uluslar
