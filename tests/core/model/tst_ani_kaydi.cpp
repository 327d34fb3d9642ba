// The memory record's readers, on records as the service may send them.

#include <QTest>

#include "core/model/ani_kaydi.h"

namespace {

// Dereferences the parse result at once, so a data row has to hold JSON that the parser accepts.
Kayit kayit(const char* json) { return *Kayit::ayristir(json); }

}  // namespace

// Each reader is tested through a pair of slots: the `_data` one fills a table, and Qt Test runs
// its partner once per row, fetching cells by column name. Records are written as JSON text and
// parsed for the row, so a missing key, a null and a wrong type stay three different inputs.
class AniKaydiTesti : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yil_data() {
        QTest::addColumn<QString>("ani");
        QTest::addColumn<QString>("yil");
        QTest::newRow("tam tarih") << R"({"tarih":"1950-03-05"})"
                                   << "1950";
        // A null date and an absent key both read as the dash, never as an empty text.
        QTest::newRow("tarih yok") << R"({"tarih":null})"
                                   << "—";
        QTest::newRow("anahtar yok") << R"({})"
                                     << "—";
    }
    void yil() {
        QFETCH(QString, ani);
        QFETCH(QString, yil);
        QCOMPARE(ani_kaydi::yil(kayit(ani.toUtf8().constData())), yil);
    }

    // Only a map is a translation; a null translated text is the empty text.
    void gosterilenMetin_data() {
        QTest::addColumn<QString>("ani");
        QTest::addColumn<bool>("ceviri");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        // A fragment without braces, spliced into every row through `%1`, so the rows differ in
        // `ceviri` alone.
        const char* ozgun = R"("baslik":"Düğün","metin":"Köyde")";
        QTest::newRow("çeviri yok") << QString(R"({%1})").arg(ozgun) << false << "Düğün"
                                    << "Köyde";
        QTest::newRow("çeviri metin") << QString(R"({%1,"ceviri":"x"})").arg(ozgun) << false << "Düğün"
                                      << "Köyde";
        // The outer value decides: a list holding a well-formed map is still no translation, so
        // the title stays "Düğün" and not "W".
        QTest::newRow("çeviri liste")
            << QString(R"({%1,"ceviri":[{"baslik":"W"}]})").arg(ozgun) << false << "Düğün"
            << "Köyde";
        QTest::newRow("çeviri")
            << QString(R"({%1,"ceviri":{"baslik":"Wedding","metin":"In the village"}})").arg(ozgun) << true
            << "Wedding"
            << "In the village";
        // The null text does not fall back to "Köyde". The record still counts as translated, and
        // its title comes from the map.
        QTest::newRow("çeviri metni null")
            << QString(R"({%1,"ceviri":{"baslik":"Wedding","metin":null}})").arg(ozgun) << true << "Wedding"
            << "";
    }
    void gosterilenMetin() {
        QFETCH(QString, ani);
        QFETCH(bool, ceviri);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        const Kayit a = kayit(ani.toUtf8().constData());
        QCOMPARE(ani_kaydi::ceviriVar(a), ceviri);
        // With false the translation is shown where there is one; the first three rows have none
        // and give the original.
        QCOMPARE(ani_kaydi::baslik(a, false), baslik);
        QCOMPARE(ani_kaydi::metin(a, false), metin);
        // The untranslated text whenever the user asks for it.
        QCOMPARE(ani_kaydi::baslik(a, true), QString("Düğün"));
        // Holds for every row, because they all carry the same original fields.
        QCOMPARE(ani_kaydi::metin(a, true), QString("Köyde"));
    }

    void okumalar_data() {
        QTest::addColumn<QString>("ani");
        QTest::addColumn<QString>("gorunurluk");
        QTest::addColumn<int>("ekMedya");
        QTest::addColumn<QList<qint64>>("izinliler");
        // Three empty maps: the length of the list matters here, not what its entries contain.
        const char* uc = R"("medya":[{},{},{}])";
        QTest::newRow("boş") << "{}"
                             << "aile" << 0 << QList<qint64>{};
        QTest::newRow("görünürlük null") << R"({"gorunurluk":null})"
                                         << "aile" << 0 << QList<qint64>{};
        QTest::newRow("kol") << R"({"gorunurluk":"kol"})"
                             << "kol" << 0 << QList<qint64>{};
        // The announced total less the entries present: 7 - 3 = 4 more to show.
        QTest::newRow("üç medya, yedi")
            << QString(R"({%1,"medya_sayisi":7})").arg(uc) << "aile" << 4 << QList<qint64>{};
        QTest::newRow("üç medya, üç")
            << QString(R"({%1,"medya_sayisi":3})").arg(uc) << "aile" << 0 << QList<qint64>{};
        // With two entries the total is not used, so the result is 0 and not 7 - 2 = 5.
        QTest::newRow("iki medya, sayı okunmaz") << R"({"medya":[{},{}],"medya_sayisi":7})"
                                                 << "aile" << 0 << QList<qint64>{};
        // A total sent as text is not converted: "7" gives 0 where the number 7 gave 4.
        QTest::newRow("sayı metin") << QString(R"({%1,"medya_sayisi":"7"})").arg(uc) << "aile" << 0
                                    << QList<qint64>{};
        // Kept in list order: the number 3, the text " 12 " once trimmed, and the map's
        // `kullanici_id` 9. Dropped: a text that is no number, a fraction, a map without that key,
        // and a boolean.
        QTest::newRow("izinliler karışık")
            << R"({"gorunurluk":"kisiler","izinliler":[3," 12 ",{"kullanici_id":9},"x",2.5,{"id":4},true]})"
            << "kisiler" << 0 << QList<qint64>{3, 12, 9};
    }
    void okumalar() {
        QFETCH(QString, ani);
        QFETCH(QString, gorunurluk);
        QFETCH(int, ekMedya);
        QFETCH(QList<qint64>, izinliler);
        const Kayit a = kayit(ani.toUtf8().constData());
        QCOMPARE(ani_kaydi::gorunurluk(a), gorunurluk);
        QCOMPARE(ani_kaydi::ekMedya(a), ekMedya);
        QCOMPARE(ani_kaydi::izinliler(a), izinliler);
    }

    void etiketBekliyor_data() {
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<bool>("bekliyor");
        QTest::newRow("bekliyor") << R"({"durum":"bekliyor"})" << true;
        QTest::newRow("onaylandi") << R"({"durum":"onaylandi"})" << false;
        // A missing state is not taken as waiting.
        QTest::newRow("durum yok") << R"({})" << false;
    }
    void etiketBekliyor() {
        QFETCH(QString, etiket);
        QFETCH(bool, bekliyor);
        QCOMPARE(ani_kaydi::etiketBekliyor(kayit(etiket.toUtf8().constData())), bekliyor);
    }
};

// These readers need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(AniKaydiTesti)
#include "tst_ani_kaydi.moc"
