#pragma once
// Dialogs of the discover family that other families' screens use.

#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;
struct Baglam;

namespace kesfet {

// The longest change reason the service takes.
inline constexpr int kGerekceSiniri = 300;

// Asks why a person's record is changed, under the service's `mesaj`: the reason trimmed
// (possibly empty) after "Kaydet", none after "Vazgeç", a dismissal, or when `soran` went.
QCoro::Task<std::optional<QString>> gerekceSor(Baglam& b, QWidget* soran, QString mesaj);

}  // namespace kesfet
