#include "argumanlar.h"

#include <QString>
#include <QStringDecoder>
#include <cstring>

namespace host {
namespace {

constexpr qsizetype enUzun = 32767;

QByteArray donustur(const char* ham) {
    const QByteArrayView bayt(ham, qsizetype(std::strlen(ham)));
    // Stateless: a sequence cut short at the end is an error, not bytes kept for a next call.
    // A leading byte-order mark is part of the argument, not a marker to drop.
    QStringDecoder cozucu(QStringConverter::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString metin = cozucu.decode(bayt);
    if (cozucu.hasError()) return {};
    if (metin.size() <= enUzun) return bayt.toByteArray();
    if (metin.at(enUzun - 1).isHighSurrogate()) return {};
    metin.truncate(enUzun);
    return metin.toUtf8();
}

}  // namespace

QList<QByteArray> argumanlar(int argc, const char* const* argv) {
    QList<QByteArray> liste;
    for (int i = 1; i < argc && argv[i]; ++i) liste.append(donustur(argv[i]));
    return liste;
}

}  // namespace host
