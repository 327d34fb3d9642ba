// Country and language names from their codes, as the places, the family journey and the
// translations show them; the option labels read from the service's answer.
#include <QLocale>
#include <QTest>

#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "core/model/uluslar.h"

using Etiketler = yardimci::Etiketler;
// Lets the label map be a test column; it must come before the first addColumn<Etiketler>().
Q_DECLARE_METATYPE(Etiketler)

class TstUluslar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ulkeAd_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("lower case") << "tr"
                                    << "Turkey";
        QTest::newRow("upper case") << "DE"
                                    << "Germany";
        QTest::newRow("mixed case, last row") << "zW"
                                              << "Zimbabwe";
        QTest::newRow("not in the table comes back in capitals") << "qq"
                                                                 << "QQ";
        // Three letters are no country code, so the text comes back as it is, in capitals, and is
        // not cut to "DE".
        QTest::newRow("not two letters") << "deu"
                                         << "DEU";
        // By Turkish rules "ie" in capitals is "İE", which would miss the table and come back
        // instead of "Ireland".
        QTest::newRow("an i, whatever the locale") << "ie"
                                                   << "Ireland";
        QTest::newRow("not in the table, with an i") << "ix"
                                                     << "IX";
        QTest::newRow("empty") << ""
                               << "";
    }
    void ulkeAd() {
        QFETCH(QString, kod);
        QFETCH(QString, beklenen);
        QCOMPARE(uluslar::ulkeAd(kod), beklenen);
        // Codes are cased without the locale: a Turkish one would make "i" a dotted "İ".
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The same row again with Turkish as the default locale; both answers have to be equal to
        // the one expected text.
        QCOMPARE(uluslar::ulkeAd(kod), beklenen);
        // The default locale belongs to the whole process, so it is set back for the rows and
        // slots that follow.
        QLocale::setDefault(QLocale::c());
    }

    void dilAd_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("in the list") << "ar"
                                     << "العربية";
        QTest::newRow("in capitals") << "EN"
                                     << "English";
        // The list below holds this code as "DE" while the row asks for "de", so case must not
        // count on either side.
        QTest::newRow("the list's code in capitals") << "de"
                                                     << "Deutsch";
        QTest::newRow("not in the list comes back in lower case") << "XX"
                                                                  << "xx";
        // Italian is not in the list, so the code itself comes back in lower case. By Turkish
        // rules that would be "ıt", with a dotless ı.
        QTest::newRow("an I, whatever the locale") << "IT"
                                                   << "it";
        QTest::newRow("empty") << ""
                               << "";
    }
    void dilAd() {
        QFETCH(QString, kod);
        QFETCH(QString, beklenen);
        // "en" is in the list twice, and the row "EN" expects "English": the first match wins.
        const QList<DilBilgisi> diller{{QStringLiteral("tr"), QStringLiteral("Türkçe")},
                                       {QStringLiteral("en"), QStringLiteral("English")},
                                       {QStringLiteral("DE"), QStringLiteral("Deutsch")},
                                       {QStringLiteral("ar"), QStringLiteral("العربية"), true},
                                       {QStringLiteral("en"), QStringLiteral("second English")}};
        QCOMPARE(uluslar::dilAd(diller, kod), beklenen);
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(uluslar::dilAd(diller, kod), beklenen);
        QLocale::setDefault(QLocale::c());
    }

    // Each of the four maps in the answer's order; what is missing or not an object is empty.
    void secenekOku_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<Etiketler>("adTurleri");
        QTest::addColumn<Etiketler>("alfabeler");
        QTest::addColumn<Etiketler>("kaynakTurleri");
        QTest::addColumn<Etiketler>("kaynakAlanlari");
        // "z" stands before "a" in the answer and in the expected labels, so sorting them would be
        // wrong. "alfabeler" is a list here and reads as no labels.
        QTest::newRow("the answer's order, a list as an empty map")
            << QByteArray(
                   R"({"ok":true,"alfabeler":["latin"],"ad_turleri":{"z":"Zeta","a":"Alfa"},)"
                   R"("kaynak_turleri":{"nufus":"Nüfus kaydı"},"kaynak_alanlari":{"genel":"Genel","dogum":"Doğum"}})")
            << Etiketler{{"z", "Zeta"}, {"a", "Alfa"}} << Etiketler{} << Etiketler{{"nufus", "Nüfus kaydı"}}
            << Etiketler{{"genel", "Genel"}, {"dogum", "Doğum"}};
        // A text in one map's place empties that map only; "kaynak_alanlari" in the same answer is
        // still read.
        QTest::newRow("missing keys and a text in place of a map")
            << QByteArray(R"({"ok":true,"ad_turleri":"evlilik","kaynak_alanlari":{"genel":"Genel"}})")
            << Etiketler{} << Etiketler{} << Etiketler{} << Etiketler{{"genel", "Genel"}};
        // Numbers and truth values become their text: 2 gives "2", true gives "true" and 1.5 gives
        // "1.5".
        QTest::newRow("labels that are not text")
            << QByteArray(R"({"alfabeler":{"1":2,"b":true,"c":1.5}})") << Etiketler{}
            << Etiketler{{"1", "2"}, {"b", "true"}, {"c", "1.5"}} << Etiketler{} << Etiketler{};
        // Valid JSON, so it gets past the parse check, but it has no keys: all four maps are
        // empty.
        QTest::newRow("not a map at all")
            << QByteArray("[1,2]") << Etiketler{} << Etiketler{} << Etiketler{} << Etiketler{};
    }
    void secenekOku() {
        QFETCH(QByteArray, cevap);
        QFETCH(Etiketler, adTurleri);
        QFETCH(Etiketler, alfabeler);
        QFETCH(Etiketler, kaynakTurleri);
        QFETCH(Etiketler, kaynakAlanlari);
        const auto k = Kayit::ayristir(cevap);
        // The fixture has to parse before the result is dereferenced; broken JSON would be a
        // mistake in the row, not a case for secenekOku().
        QVERIFY(k);
        const uluslar::Secenekler s = uluslar::secenekOku(*k);
        QCOMPARE(s.adTurleri, adTurleri);
        QCOMPARE(s.alfabeler, alfabeler);
        QCOMPARE(s.kaynakTurleri, kaynakTurleri);
        QCOMPARE(s.kaynakAlanlari, kaynakAlanlari);
    }

    // The phone field's flags come from here too: each letter moved onto its regional indicator.
    void bayrak() {
        // The indicators start at U+1F1E6 for A. T is 19 letters on, which gives U+1F1F9, and R is
        // 17 on, which gives U+1F1F7.
        QCOMPARE(uluslar::bayrak(QStringLiteral("tr")), QString::fromUcs4(U"\U0001F1F9\U0001F1F7"));
        QCOMPARE(uluslar::bayrak(QStringLiteral("TR")), uluslar::bayrak(QStringLiteral("tr")));
    }
};

// No application object is made, so what is tested here has to work without one.
QTEST_APPLESS_MAIN(TstUluslar)
#include "tst_uluslar.moc"
