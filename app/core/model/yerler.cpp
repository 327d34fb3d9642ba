/*
 * Turns a stored place record into display text: a name line, a span of years, a glyph for its
 * kind and a flag. The functions keep no state between calls. For the country part of the name,
 * yerAdi asks bayrak, which checks the code before it reaches uluslar, and then adds the country's
 * name.
 */
#include "core/model/yerler.h"

#include <QStringList>

#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "core/model/uluslar.h"

namespace yerler {

namespace {
// The first four characters of a date, when it has them.
QString yil(const Kayit& tarih) {
    const QString metin = tarih.metin();
    return metin.size() >= 4 ? metin.left(4) : QString();
}
}  // namespace

QString yerAdi(const Kayit& yer) {
    QStringList parcalar;
    for (const char* anahtar : {"yerel_ad", "sehir", "bolge"})
        if (const QString deger = yer.alan(anahtar).trimmed(); !deger.isEmpty()) parcalar << deger;
    // A code that bayrak rejects gives an empty flag, and trimming then removes the blank left in
    // front of the country name.
    if (const QString ulke = yer.alan("ulke"); !ulke.isEmpty())
        parcalar << QString(bayrak(ulke) + u' ' + uluslar::ulkeAd(ulke)).trimmed();
    if (parcalar.isEmpty())
        if (const QString tarihi = yer.alan("tarihi_ad"); !tarihi.isEmpty()) parcalar << tarihi;
    return parcalar.join(QStringLiteral(", "));
}

QString yerYillar(const Kayit& yer) {
    const QString bas = yil(yer["baslangic"]);
    const QString son = yil(yer["bitis"]);
    if (bas.isEmpty() && son.isEmpty()) return {};
    // Both being empty was handled above, so equality here means one real year: 1950 and 1950 give
    // "1950", not "1950 – 1950".
    if (bas == son) return bas;
    QString sonuc;
    if (!bas.isEmpty()) sonuc += bas + u' ';
    sonuc += u'–';
    if (!son.isEmpty()) sonuc += u' ' + son;
    return sonuc.trimmed();
}

char32_t yerTurIkon(const QString& tur) {
    if (tur == u"dogum") return tema::glif::bebekArabasi;
    if (tur == u"goc") return tema::glif::ucakKalkis;
    if (tur == u"koken") return tema::glif::sutunluBina;
    if (tur == u"mezar") return tema::glif::agac;
    if (tur == u"yasadi") return tema::glif::ev;
    return tema::glif::konum;
}

yardimci::Etiketler yerTurleri() {
    return {{QStringLiteral("dogum"), dil::ce(QStringLiteral("Doğum yeri"))},
            {QStringLiteral("yasadi"), dil::ce(QStringLiteral("Yaşadığı yer"))},
            {QStringLiteral("goc"), dil::ce(QStringLiteral("Göç ettiği yer"))},
            {QStringLiteral("koken"), dil::ce(QStringLiteral("Aile kökeni"))},
            {QStringLiteral("mezar"), dil::ce(QStringLiteral("Mezar yeri"))},
            {QStringLiteral("diger"), dil::ce(QStringLiteral("Diğer"))}};
}

QString bayrak(const QString& kod) {
    // Raising the case first lets "tr" pass the A to Z test and reach uluslar::bayrak in the same
    // form as "TR". "TUR" fails on length and "T1" on its digit.
    const QString buyuk = kod.toUpper();
    if (buyuk.size() != 2) return {};
    for (QChar c : buyuk)
        if (c < u'A' || c > u'Z') return {};
    return uluslar::bayrak(buyuk);
}

}  // namespace yerler
