#pragma once
// The language service. Every user text is written in Turkish where it is used and shown
// through dil::ce, which looks it up in the chosen language.

#include <QList>
#include <QString>
#include <utility>

namespace dil {

// Named placeholder values; a null QString stands for none and fills in as "".
using Degerler = QList<std::pair<QString, QString>>;

// The Turkish text `turkce` in the current language, its {placeholders} filled in order.
QString ce(const QString& turkce, const Degerler& degerler = {});

}  // namespace dil
