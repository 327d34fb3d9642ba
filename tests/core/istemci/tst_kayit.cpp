// The reading rules every screen relies on.
#include <QTest>

#include "core/istemci/kayit_json.h"

// Checks how Kayit reads, writes and shares JSON. Reading is strict about kinds and quiet about
// gaps: a wrong kind gives false, 0 or none instead of an error, and only text that is not JSON
// fails to parse. Writing keeps the order of the fields and the kind of each number. Handles taken
// from one document refer to the same data, so a write through one shows in the others until kopya
// makes a separate document.
class TstKayit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void okuma_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("bayrak");
        QTest::addColumn<qint64>("kimlik");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("yok");
        QTest::newRow("true") << QByteArray("true") << true << qint64(0) << "true" << false;
        QTest::newRow("false") << QByteArray("false") << false << qint64(0) << "false" << false;
        // Only a JSON true counts as a flag; the text reads the same through metin but stays
        // false.
        QTest::newRow("text true is no flag")
            << QByteArray("\"true\"") << false << qint64(0) << "true" << false;
        QTest::newRow("1 is no flag") << QByteArray("1") << false << qint64(1) << "1" << false;
        QTest::newRow("integer") << QByteArray("12") << false << qint64(12) << "12" << false;
        QTest::newRow("negative") << QByteArray("-7") << false << qint64(-7) << "-7" << false;
        // This is 2^53 + 1, which a double cannot hold, so an id that passed through a double
        // would come back changed.
        QTest::newRow("large id") << QByteArray("9007199254740993") << false << qint64(9007199254740993LL)
                                  << "9007199254740993" << false;
        QTest::newRow("real is no id") << QByteArray("12.5") << false << qint64(0) << "12.5" << false;
        // The kind decides and not the value: 12.0 is a real, so it is no id even though it is
        // whole.
        QTest::newRow("whole real is no id") << QByteArray("12.0") << false << qint64(0) << "12.0" << false;
        QTest::newRow("real out of range is no id")
            << QByteArray("1e300") << false << qint64(0) << "1e+300" << false;
        // 2^63 is one more than a qint64 can hold. As text the digits survive, but as an id it
        // reads 0 instead of wrapping to a negative number.
        QTest::newRow("above the largest integer")
            << QByteArray("9223372036854775808") << false << qint64(0) << "9223372036854775808" << false;
        // Too small for an integer, so it is kept as a real: the text shows the rounded value,
        // with 808 at the end instead of 809.
        QTest::newRow("below the smallest integer")
            << QByteArray("-9223372036854775809") << false << qint64(0) << "-9223372036854775808.0" << false;
        QTest::newRow("text id is no id") << QByteArray("\"12\"") << false << qint64(0) << "12" << false;
        QTest::newRow("null") << QByteArray("null") << false << qint64(0) << "" << true;
        QTest::newRow("utf8 text") << QByteArray("\"İsmail Çağ\"") << false << qint64(0) << "İsmail Çağ"
                                   << false;
        // The text of a list is written anew in compact form, so the space after the comma is
        // gone.
        QTest::newRow("list as text")
            << QByteArray("[1, \"a\"]") << false << qint64(0) << "[1,\"a\"]" << false;
    }
    void okuma() {
        QFETCH(QByteArray, json);
        QFETCH(bool, bayrak);
        QFETCH(qint64, kimlik);
        QFETCH(QString, metin);
        QFETCH(bool, yok);
        // Read both as a value and as a field of a map: the keyed shortcuts must agree.
        auto deger = Kayit::ayristir(json);
        QVERIFY(deger);
        QCOMPARE(deger->dogru(), bayrak);
        QCOMPARE(deger->kimlik(), kimlik);
        QCOMPARE(deger->metin(), metin);
        QCOMPARE(deger->yok(), yok);
        auto harita = Kayit::ayristir("{\"a\":" + json + "}");
        QVERIFY(harita);
        QCOMPARE(harita->bayrak("a"), bayrak);
        QCOMPARE(harita->kimlik("a"), kimlik);
        QCOMPARE(harita->alan("a"), metin);
        QCOMPARE((*harita)["a"].yok(), yok);
    }

    void eksikVeYanlisTur() {
        auto k = *Kayit::ayristir(R"({"liste":[1,2],"harita":{"x":1}})");
        QVERIFY(k["yok"].yok());
        QCOMPARE(k.metin("yok", QStringLiteral("varsayilan")), QStringLiteral("varsayilan"));
        // A lookup of a key named "null", which is missing here, so the fallback is returned.
        QCOMPARE(k["null"].metin(QStringLiteral("v")), QStringLiteral("v"));
        // A lookup that does not fit gives a none value and not an error, so lookups can be
        // chained without a check at each step.
        QVERIFY(k["liste"]["x"].yok());  // a key of a list
        QVERIFY(k["harita"][0].yok());   // an item of a map
        QVERIFY(k["liste"][2].yok());    // past the end
        QVERIFY(k["liste"][-1].yok());
        QCOMPARE(k["liste"].boyut(), 2);
        QCOMPARE(k["yok"].boyut(), 0);
        // Text that is not JSON gives no record at all, which differs from a record that reads as
        // none. Empty input counts as such text.
        QVERIFY(!Kayit::ayristir("<html>"));
        QVERIFY(!Kayit::ayristir(""));
    }

    void hizmetinSirasi() {
        auto k = *Kayit::ayristir(R"({"z":1,"a":2,"m":3})");
        QStringList anahtarlar;
        for (const auto& alan : k.alanlar()) anahtarlar << alan.anahtar;
        QCOMPARE(anahtarlar, (QStringList{"z", "a", "m"}));
        QCOMPARE(k.yaz(), QByteArray(R"({"z":1,"a":2,"m":3})"));
        // Removing a field leaves the others in their order.
        auto ok = *Kayit::ayristir(R"({"ok":true,"z":1,"a":2,"m":3})");
        // Taking out the first field shows the rule: filling the gap with the last field would be
        // quicker, but would give m, z, a instead of z, a, m.
        ok.sil("ok");
        QCOMPARE(ok.yaz(), QByteArray(R"({"z":1,"a":2,"m":3})"));
        k.sil("a");
        QCOMPARE(k.yaz(), QByteArray(R"({"z":1,"m":3})"));
    }

    void siraliYazici() {
        auto govde = Kayit::nesne();
        // ata returns the record it wrote to, so calls can be chained, and the fields come out in
        // the order of the calls.
        govde.ata("telefon", QStringLiteral("+905551112233")).ata("kod", "1234").ata("cihaz", "windows");
        // Zero and null are values like others and must be written, not left out as if they were
        // empty.
        govde.ata("sayi", boost::json::value(int64_t(0))).ata("bos", boost::json::value(nullptr));
        QCOMPARE(
            govde.yaz(),
            QByteArray(R"({"telefon":"+905551112233","kod":"1234","cihaz":"windows","sayi":0,"bos":null})"));
    }

    // A plain value is written as the JSON kind it would be as a boost::json::value: a whole
    // real stays a real, an integer is no real.
    void duzDegerler_data() {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("metin");
        QTest::newRow("true") << QVariant(true) << QByteArray("true") << "true";
        QTest::newRow("false") << QVariant(false) << QByteArray("false") << "false";
        QTest::newRow("int") << QVariant(7) << QByteArray("7") << "7";
        QTest::newRow("negative int") << QVariant(-3) << QByteArray("-3") << "-3";
        QTest::newRow("qint64 beyond int")
            << QVariant(qint64(1) << 40) << QByteArray("1099511627776") << "1099511627776";
        QTest::newRow("real") << QVariant(12.5) << QByteArray("12.5") << "12.5";
        QTest::newRow("whole real") << QVariant(2.0) << QByteArray("2.0") << "2.0";
    }
    void duzDegerler() {
        QFETCH(QVariant, deger);
        QFETCH(QByteArray, json);
        QFETCH(QString, metin);
        auto k = Kayit::nesne();
        // A QVariant hides the C++ type, so the branches restore it and thereby choose the
        // overload of ata that is under test.
        const int tur = deger.typeId();
        if (tur == QMetaType::Bool)
            k.ata("x", deger.toBool());
        else if (tur == QMetaType::Int)
            k.ata("x", deger.toInt());
        else if (tur == QMetaType::LongLong)
            k.ata("x", deger.toLongLong());
        else if (tur == QMetaType::Double)
            k.ata("x", deger.toDouble());
        else
            QFAIL("no plain writer for this row");
        QCOMPARE(k["x"], *Kayit::ayristir(json));
        // Text tells the kinds apart: a whole real written as an integer would read 2 here and not
        // 2.0.
        QCOMPARE(k["x"].metin(), metin);
    }

    // A copy is a new document: writes to either side stay on that side.
    void kopyaAyrilir() {
        auto kaynak = *Kayit::ayristir(R"({"kullanici":{"id":3,"ad":"Ece"}})");
        Kayit kopya = kaynak["kullanici"].kopya();
        QCOMPARE(kopya, kaynak["kullanici"]);
        // Equal content but not the same value: ayniDeger asks whether two handles refer to one
        // place in one document.
        QVERIFY(!kopya.ayniDeger(kaynak["kullanici"]));
        kopya.ata("ad", "Ada");
        kaynak["kullanici"].ata("id", 4);
        QCOMPARE(kaynak["kullanici"].alan("ad"), QStringLiteral("Ece"));
        QCOMPARE(kopya.alan("ad"), QStringLiteral("Ada"));
        QCOMPARE(kopya.kimlik("id"), qint64(3));
        // Copying a record that holds nothing gives none again.
        QVERIFY(Kayit().kopya().yok());
    }

    // A list and the card showing one of its items hold the same record.
    void paylasilanKayit() {
        auto cevap = *Kayit::ayristir(R"({"anilar":[{"id":1,"begendi":false},{"id":2}]})");
        Kayit kart = cevap["anilar"][0];
        Kayit liste = cevap["anilar"];
        // Written through the list after kart was taken. kart sees the change because it refers to
        // the item and holds no copy of it.
        liste[0].ata("begendi", boost::json::value(true));
        QVERIFY(kart.bayrak("begendi"));
        QVERIFY(kart.ayniDeger(cevap["anilar"].ogeler().front()));
        // Growing the list moves its storage; handles still find their items.
        for (int i = 0; i < 100; ++i) liste.ekle(boost::json::value(boost::json::object{{"id", i + 10}}));
        QCOMPARE(kart.kimlik("id"), qint64(1));
        // Two items plus 100 added ones end at index 101; that one was added with i = 99, so its
        // id is 109.
        QCOMPARE(cevap["anilar"][101].kimlik("id"), qint64(109));
        // A removed key reads as none through an old handle, never as freed memory.
        Kayit ikinci = cevap["anilar"][1]["id"];
        cevap["anilar"][1].sil("id");
        QVERIFY(ikinci.yok());
    }
};

QTEST_GUILESS_MAIN(TstKayit)
#include "tst_kayit.moc"
