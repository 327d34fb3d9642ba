// libFuzzer over the rules for incoming links and service origins: any bytes as the text of a
// link. Besides crashes, a finding is a token or code accepted in any form but the one allowed.
#include <QString>
#include <QUrl>
#include <cstddef>
#include <cstdint>

#include "core/istemci/baglanti_kurallari.h"

namespace {
bool onaltilik(const QString& s, qsizetype uzunluk) {
    if (s.size() != uzunluk) return false;
    for (const QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    const QString metin = QString::fromUtf8(reinterpret_cast<const char*>(veri), qsizetype(boyut));
    for (const QUrl& baglanti : {QUrl(metin), QUrl(metin, QUrl::StrictMode), QUrl::fromUserInput(metin)}) {
        if (const auto token = baglanti_kurallari::davetTokeni(baglanti); token && !onaltilik(*token, 48))
            __builtin_trap();
        if (baglanti_kurallari::kokenGuvenli(baglanti) && baglanti.scheme() != u"https" &&
            baglanti.scheme() != u"http")
            __builtin_trap();
    }
    if (baglanti_kurallari::googleKoduGecerli(metin) && !onaltilik(metin, 64)) __builtin_trap();
    return 0;
}
