// The display preferences: what the account settings set, and when screens are told.
#include <QSignalSpy>
#include <QTest>

#include "core/model/bicim.h"

// Checks the two held texts and the `degisti` signal after settings are applied. An accepted value
// is stored as it stands, and anything else is stored as the empty text, which is the default. The
// signal depends on the incoming value against the held one, so a row states both the final texts
// and the number of signals.
class TstBicim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void uygula_data() {
        QTest::addColumn<QByteArray>("once");  // settings applied first ("" for none)
        QTest::addColumn<QByteArray>("ayar");  // the settings under test ("" for none)
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("sira");
        // Counts the signals of the second application alone; those of `once` come before the spy
        // exists.
        QTest::addColumn<int>("bildirim");
        QTest::newRow("known format")
            << QByteArray() << QByteArray(R"({"tarih_bicimi":"gg.aa.yyyy"})") << "gg.aa.yyyy"
            << "" << 1;
        QTest::newRow("each format: aa/gg/yyyy")
            << QByteArray() << QByteArray(R"({"tarih_bicimi":"aa/gg/yyyy","ad_sirasi":"soyad_ad"})")
            << "aa/gg/yyyy"
            << "soyad_ad" << 1;
        QTest::newRow("each format: gg/aa/yyyy")
            << QByteArray() << QByteArray(R"({"tarih_bicimi":"gg/aa/yyyy"})") << "gg/aa/yyyy"
            << "" << 1;
        QTest::newRow("each format: yyyy-aa-gg")
            << QByteArray() << QByteArray(R"({"tarih_bicimi":"yyyy-aa-gg"})") << "yyyy-aa-gg"
            << "" << 1;
        // An unknown value stores the default, and screens are told even so.
        QTest::newRow("unknown format")
            << QByteArray() << QByteArray(R"({"tarih_bicimi":"dd.mm.yyyy"})") << ""
            << "" << 1;
        // The unknown order does not leave the earlier "soyad_ad" in place; it is replaced by the
        // default.
        QTest::newRow("unknown order")
            << QByteArray(R"({"ad_sirasi":"soyad_ad"})") << QByteArray(R"({"ad_sirasi":"ters"})") << ""
            << "" << 1;
        // Handled like an unknown text: the held value was empty and stays empty, yet one signal
        // is sent.
        QTest::newRow("a number is no format") << QByteArray() << QByteArray(R"({"tarih_bicimi":12})") << ""
                                               << "" << 1;
        // Both known values equal the held ones, and the extra key `x` does not count as a change.
        QTest::newRow("unchanged") << QByteArray(R"({"tarih_bicimi":"gg/aa/yyyy","ad_sirasi":"ad_soyad"})")
                                   << QByteArray(
                                          R"({"tarih_bicimi":"gg/aa/yyyy","ad_sirasi":"ad_soyad","x":1})")
                                   << "gg/aa/yyyy"
                                   << "ad_soyad" << 0;
        QTest::newRow("none over defaults") << QByteArray() << QByteArray() << ""
                                            << "" << 0;
        // Absent keys mean the defaults, which are already held, so unlike an unknown value they
        // send nothing.
        QTest::newRow("empty map over defaults") << QByteArray() << QByteArray("{}") << ""
                                                 << "" << 0;
        // Empty settings reset both texts. Two values change, but screens are told once.
        QTest::newRow("none clears") << QByteArray(R"({"tarih_bicimi":"gg/aa/yyyy","ad_sirasi":"soyad_ad"})")
                                     << QByteArray() << ""
                                     << "" << 1;
        QTest::newRow("one of two changes")
            << QByteArray(R"({"tarih_bicimi":"gg/aa/yyyy","ad_sirasi":"soyad_ad"})")
            << QByteArray(R"({"tarih_bicimi":"gg/aa/yyyy","ad_sirasi":"ad_soyad"})") << "gg/aa/yyyy"
            << "ad_soyad" << 1;
        // A list has no keys to read, so it acts as empty settings and clears the held format.
        QTest::newRow("settings not a map")
            << QByteArray(R"({"tarih_bicimi":"gg/aa/yyyy"})") << QByteArray("[1]") << ""
            << "" << 1;
    }
    void uygula() {
        QFETCH(QByteArray, once);
        QFETCH(QByteArray, ayar);
        QFETCH(QString, tarih);
        QFETCH(QString, sira);
        QFETCH(int, bildirim);
        // Empty bytes stand for a default-built record and are never handed to the parser.
        auto oku = [](const QByteArray& m) { return m.isEmpty() ? Kayit() : *Kayit::ayristir(m); };
        Bicim b;
        b.uygula(oku(once));
        // The spy has to come after the first application, or that one's signal would be added to
        // the count.
        QSignalSpy spy(&b, &Bicim::degisti);
        b.uygula(oku(ayar));
        QCOMPARE(b.tarihBicimi(), tarih);
        QCOMPARE(b.adSirasi(), sira);
        QCOMPARE(spy.count(), bildirim);
    }

    void bilinmeyenHerSeferindeBildirir() {
        // The held text is the default, not the unknown one, so the same settings tell again.
        Bicim b;
        QSignalSpy spy(&b, &Bicim::degisti);
        const Kayit ayar = *Kayit::ayristir(R"({"tarih_bicimi":"dd.mm.yyyy"})");
        b.uygula(ayar);
        b.uygula(ayar);
        // One signal per application, where repeating a known value, as in the "unchanged" row,
        // sends none.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(b.tarihBicimi(), QString());
    }

    void varsayilanlar() {
        // Nothing has been applied yet: a new object starts from the same empty texts that the
        // table above expects for defaults.
        Bicim b;
        QVERIFY(b.tarihBicimi().isEmpty());
        QVERIFY(b.adSirasi().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstBicim)
#include "tst_bicim.moc"
