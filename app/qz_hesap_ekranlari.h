#pragma once
// The shared account module: its application id, the language it asks its texts in, and the
// preparation of its text catalogue at start-up.

#include <QCoroTask>
#include <QString>
#include <functional>

namespace qz_hesap {
inline QString uygulama;
// Read each time the catalogue is prepared, so it follows a language change.
inline std::function<QString()> dil;
QCoro::Task<void> hazirla();
}  // namespace qz_hesap
