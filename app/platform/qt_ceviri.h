#pragma once
// Qt's own texts (standard buttons, the file pickers) in the interface language, from the
// translations Qt ships (Debian's qt6-translations-l10n). The start-up hands it the language
// code when the language is chosen and whenever it changes.

#include <QString>
#include <functional>

namespace qt_ceviri {

// The name of Qt's own translation for a language code ("pt" → "pt_BR", "zh-hant" → "zh_TW");
// `varMi` tells whether Qt ships a translation of that name. English when it does not.
QString ad(const QString& dilKodu, const std::function<bool(const QString&)>& varMi);

// Installs Qt's translation for `dilKodu` in place of the one installed before (none for
// English or a language Qt has no translation of); gives the name used, "en" for none.
QString kur(const QString& dilKodu);

}  // namespace qt_ceviri
