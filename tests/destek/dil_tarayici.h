#pragma once
// Finds the Turkish texts passed to dil::ce in a source text (the check that en.json is
// complete).

#include <QList>
#include <QString>

namespace dil_tarayici {

struct Bulunan {
    QString metin;
    QString yer;  // file:line
};

// The literals of dil::ce("…"), dil::ce(QStringLiteral("…")) and dil::ce(u"…"_s), adjacent
// literals joined as the compiler joins them.
QList<Bulunan> metinleriBul(const QString& kaynak, const QString& dosya);

}  // namespace dil_tarayici
