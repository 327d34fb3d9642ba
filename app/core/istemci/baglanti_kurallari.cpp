#include "core/istemci/baglanti_kurallari.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrlQuery>

namespace baglanti_kurallari {
namespace {
bool hexMi(const QString& s, int uzunluk) {
    // Anchored to the whole text: "$" alone would also match before a trailing line feed.
    static const QRegularExpression desen(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]+")));
    return s.size() == uzunluk && desen.match(s).hasMatch();
}
}  // namespace

std::optional<QString> davetTokeni(const QUrl& baglanti) {
    const QUrlQuery sorgu(baglanti);
    // A present but malformed `davet` is not replaced by `t`.
    const QString token = sorgu.hasQueryItem(QStringLiteral("davet"))
                              ? sorgu.queryItemValue(QStringLiteral("davet"), QUrl::FullyDecoded)
                              : sorgu.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded);
    if (!hexMi(token, 48)) return std::nullopt;
    return token;
}

bool googleKoduGecerli(const QString& kod) { return hexMi(kod, 64); }

bool kokenGuvenli(const QUrl& koken) {
    if (koken.scheme() == u"https") return true;
    return koken.scheme() == u"http" &&
           (koken.host() == u"localhost" || QHostAddress(koken.host()).isLoopback());
}

}  // namespace baglanti_kurallari
