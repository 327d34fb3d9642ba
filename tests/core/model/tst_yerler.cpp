// A person's places as every list shows them: the name, the years, the kind's icon and label,
// the country's flag.
#include <QCoreApplication>
#include <QTest>

#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "core/model/yerler.h"
#include "destek/bekle.h"
#include "destek/kurulu_dil.h"

namespace {
// Returns the parsed record by value. A row with broken JSON ends the whole run through qFatal, so
// a typo in a fixture can't pass for a record that merely lacks fields.
Kayit json(const char* metin) {
    auto k = Kayit::ayristir(metin);
    if (!k) qFatal("bad fixture: %s", metin);
    return *k;
}
// A flag is two regional indicator code points, counted from U+1F1E6 for A: T is 19 further on,
// U+1F1F9, and R is 17, U+1F1F7. They lie beyond 16 bits, so each takes two QChars and the string
// is built from UTF-32.
const QString kTr = QString::fromUcs4(U"\U0001F1F9\U0001F1F7");
const QString kDe = QString::fromUcs4(U"\U0001F1E9\U0001F1EA");
}  // namespace

// Qt Test calls each _data slot first to fill a table, then runs the slot of the same name once
// per row. QFETCH finds a column by its name and type, so renaming or retyping a column means
// changing both slots.
class TstYerler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yerAdi_data() {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("all parts, in order")
            << R"({"yerel_ad":"Yukarı mahalle","sehir":"Of","bolge":"Trabzon","ulke":"TR"})"
            << QStringLiteral("Yukarı mahalle, Of, Trabzon, %1 Turkey").arg(kTr);
        // Spaces alone count as empty, like null and "", and a dropped part leaves no comma
        // behind.
        QTest::newRow("parts trimmed, empty ones left out")
            << R"({"yerel_ad":"  ","sehir":" Of ","bolge":null,"ulke":""})" << QStringLiteral("Of");
        QTest::newRow("country alone") << R"({"ulke":"DE"})" << QStringLiteral("%1 Germany").arg(kDe);
        QTest::newRow("country in lower case") << R"({"ulke":"de"})" << QStringLiteral("%1 Germany").arg(kDe);
        // The flag needs exactly two letters, as the bayrak rows show, so this code appears alone,
        // yet still in capitals.
        QTest::newRow("code of three letters: no flag, the code in capitals")
            << R"({"sehir":"Berlin","ulke":"deu"})" << QStringLiteral("Berlin, DEU");
        // The flag is worked out from the letters and not looked up: X gives U+1F1FD and Q gives
        // U+1F1F6. The code then stands where the country's name would.
        QTest::newRow("a country the table lacks: its flag and the code")
            << R"({"ulke":"XQ"})" << QString::fromUcs4(U"\U0001F1FD\U0001F1F6 XQ");
        QTest::newRow("historic name when nothing else")
            << R"({"tarihi_ad":"Selanik"})" << QStringLiteral("Selanik");
        QTest::newRow("historic name not added to others")
            << R"({"sehir":"Thessaloniki","tarihi_ad":"Selanik"})" << QStringLiteral("Thessaloniki");
        QTest::newRow("a number as the town") << R"({"sehir":1923})" << QStringLiteral("1923");
        // A null QString equals an empty one, so either result passes.
        QTest::newRow("nothing") << R"({})" << QString();
    }
    void yerAdi() {
        QFETCH(QString, yer);
        QFETCH(QString, beklenen);
        // The temporary byte array lives until the end of the full expression, so the pointer from
        // constData() stays valid while json() parses it.
        QCOMPARE(yerler::yerAdi(json(yer.toUtf8().constData())), beklenen);
    }

    void yerYillar_data() {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("both") << R"({"baslangic":"1950-03-12","bitis":"1972-01-01"})"
                              << QStringLiteral("1950 – 1972");
        // The dates differ, but both are cut to 1950 before they are compared, and one year is
        // shown without a dash.
        QTest::newRow("same year once")
            << R"({"baslangic":"1950-03-12","bitis":"1950-11-30"})" << QStringLiteral("1950");
        QTest::newRow("start only") << R"({"baslangic":"1950"})" << QStringLiteral("1950 –");
        // An end that can't fill a four-digit year counts as missing: the result is an open range,
        // not "1950 – 195".
        QTest::newRow("end shorter than four characters")
            << R"({"baslangic":"1950-01-01","bitis":"195"})" << QStringLiteral("1950 –");
        QTest::newRow("end of two characters")
            << R"({"baslangic":"1950-01-01","bitis":"19"})" << QStringLiteral("1950 –");
        QTest::newRow("end only") << R"({"bitis":"1972-05-05","baslangic":null})" << QStringLiteral("– 1972");
        QTest::newRow("neither") << R"({"baslangic":"","bitis":null})" << QString();
        // The number is read as text and cut like a date, so 19501 becomes "19501" and then 1950.
        QTest::newRow("a number as the date")
            << R"({"baslangic":19501,"bitis":1972})" << QStringLiteral("1950 – 1972");
    }
    void yerYillar() {
        QFETCH(QString, yer);
        QFETCH(QString, beklenen);
        QCOMPARE(yerler::yerYillar(json(yer.toUtf8().constData())), beklenen);
    }

    void bayrak_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("upper case") << "TR" << kTr;
        QTest::newRow("lower case") << "de" << kDe;
        QTest::newRow("a digit") << "T1" << QString();
        QTest::newRow("one letter") << "T" << QString();
        QTest::newRow("three letters") << "TUR" << QString();
        // Two characters long, so a check of the length alone would let it through; each letter
        // must also lie in A to Z.
        QTest::newRow("a letter outside A to Z") << "TÜ" << QString();
        QTest::newRow("lower case with a digit") << "d1" << QString();
        QTest::newRow("one lower-case letter") << "d" << QString();
        QTest::newRow("three lower-case letters") << "deu" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void bayrak() {
        QFETCH(QString, kod);
        QFETCH(QString, beklenen);
        QCOMPARE(yerler::bayrak(kod), beklenen);
    }

    void yerTurIkon_data() {
        QTest::addColumn<QString>("tur");
        // The glyphs are compared as uint because QCOMPARE wants the same type on both sides; the
        // test casts the result in the same way.
        QTest::addColumn<uint>("glif");
        QTest::newRow("birth") << "dogum" << uint(tema::glif::bebekArabasi);
        QTest::newRow("migration") << "goc" << uint(tema::glif::ucakKalkis);
        QTest::newRow("origin") << "koken" << uint(tema::glif::sutunluBina);
        QTest::newRow("grave") << "mezar" << uint(tema::glif::agac);
        QTest::newRow("lived") << "yasadi" << uint(tema::glif::ev);
        QTest::newRow("other") << "diger" << uint(tema::glif::konum);
        // A kind not in the list, or none at all, falls back to the icon of "diger".
        QTest::newRow("unknown kind") << "ada" << uint(tema::glif::konum);
        QTest::newRow("no kind") << "" << uint(tema::glif::konum);
    }
    void yerTurIkon() {
        QFETCH(QString, tur);
        QFETCH(uint, glif);
        QCOMPARE(uint(yerler::yerTurIkon(tur)), glif);
    }

    void yerTurleri_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("etiketler");
        QTest::newRow("tr") << "tr" << QStringList{"Doğum yeri",  "Yaşadığı yer", "Göç ettiği yer",
                                                   "Aile kökeni", "Mezar yeri",   "Diğer"};
        QTest::newRow("en") << "en" << QStringList{"Place of birth", "Place lived",     "Migrated to",
                                                   "Family origin",  "Place of burial", "Other"};
    }
    // The kinds in the order forms offer them, labelled in the language in use.
    void yerTurleri() {
        QFETCH(QString, dil);
        QFETCH(QStringList, etiketler);
        KuruluDil hizmet;
        // Turkish is not chosen explicitly, so the "tr" row also checks which language a new
        // KuruluDil starts with.
        if (dil != u"tr") bekle(hizmet.sec(dil));
        QStringList anahtarlar, verilen;
        for (const auto& [anahtar, etiket] : yerler::yerTurleri()) {
            anahtarlar << anahtar;
            verilen << etiket;
        }
        // The order is part of the check, and the keys are the same in both languages. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(anahtarlar, (QStringList{"dogum", "yasadi", "goc", "koken", "mezar", "diger"}));
        QCOMPARE(verilen, etiketler);
    }
};

QTEST_GUILESS_MAIN(TstYerler)
#include "tst_yerler.moc"
