#pragma once
// Reading a multipart body the local service recorded.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace cok_parcali {

// The names of the body's parts (fields and files), in order.
inline QStringList alanAdlari(const QByteArray& govde) {
    QStringList adlar;
    static const QRegularExpression ad(QStringLiteral("form-data; name=\"([^\"]+)\""));
    for (auto it = ad.globalMatch(QString::fromUtf8(govde)); it.hasNext();) adlar << it.next().captured(1);
    return adlar;
}

}  // namespace cok_parcali
