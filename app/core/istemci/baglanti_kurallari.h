#pragma once
// What an incoming link may carry: an invitation token or a Google sign-in code, each in its one
// accepted form; and which service origins anything is sent to.

#include <QString>
#include <QUrl>
#include <optional>

namespace baglanti_kurallari {

// The invitation token a link carries: `davet`, or `t` only when `davet` is missing; exactly
// 48 lower-case hexadecimal digits, else none.
std::optional<QString> davetTokeni(const QUrl& baglanti);
// Whether a Google completion code has the one accepted form (64 lower-case hex digits).
bool googleKoduGecerli(const QString& kod);

// Whether `koken` is an origin we send to: https, or http on this machine (local runs, tests).
bool kokenGuvenli(const QUrl& koken);

}  // namespace baglanti_kurallari
