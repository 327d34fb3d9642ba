/*
 * Joins fixed suffixes to the program folder without checking that anything exists there; a
 * missing library shows only once it is loaded.
 */
#include "baslatma.h"

namespace host {

TarneloBaslatma baslatma(const QString& programKlasoru, QList<QByteArray> argumanlar) {
    const QString veri = programKlasoru + QStringLiteral("/data");
    TarneloBaslatma b;
    b.varlikKlasoru = veri + QStringLiteral("/assets");
    b.kutuphaneYolu = veri + QStringLiteral("/app.so");
    b.argumanlar = std::move(argumanlar);
    return b;
}

}  // namespace host
