#pragma once
// What an incoming link may carry: an invitation token or a Google sign-in code, each in its one
// accepted form.

#include <QString>
#include <QUrl>
#include <optional>

namespace baglanti_kurallari {

// The invitation token a link carries: `davet`, or `t` only when `davet` is missing; exactly
// 48 lower-case hexadecimal digits, else none.
std::optional<QString> davetTokeni(const QUrl& baglanti);
// Whether a Google completion code has the one accepted form (64 lower-case hex digits).
bool googleKoduGecerli(const QString& kod);

}  // namespace baglanti_kurallari
