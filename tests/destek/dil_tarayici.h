#pragma once
// Finds the Turkish texts of the code in a source text: those written inside dil::ce and those
// marked with dil::metin where they are defined (the check that en.json is complete).

#include <QList>
#include <QString>

namespace dil_tarayici {

struct Bulunan {
    QString metin;
    QString yer;  // file:line
};

// The literals of dil::ce("…") and dil::metin("…"), also as QStringLiteral("…"), u"…"_s,
// QString("…") or QString::fromUtf8("…"), adjacent literals joined as the compiler joins them.
QList<Bulunan> metinleriBul(const QString& kaynak, const QString& dosya);

}  // namespace dil_tarayici
