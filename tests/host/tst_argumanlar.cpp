/*
 * Passes a C-style argv to host::argumanlar and compares the returned bytes with the expected
 * list. The program name is dropped and every other argument keeps its place, even when its text
 * is refused and becomes empty. Length is limited to 32767 UTF-16 units, although input and output
 * are UTF-8.
 */
#include <QTest>

#include "argumanlar.h"

class TstArgumanlar : public QObject {
    Q_OBJECT

private slots:
    void donusum_data() {
        QTest::addColumn<QByteArrayList>("girdi");  // argv[1..]
        QTest::addColumn<QByteArrayList>("beklenen");

        const QByteArray agac = QStringLiteral("\U0001F333").toUtf8();  // two UTF-16 units
        const QByteArray s = QStringLiteral("ş").toUtf8();              // one unit, two bytes

        QTest::newRow("tirnakli ve duz") << QByteArrayList{"x y", "z"} << QByteArrayList{"x y", "z"};
        QTest::newRow("hic yok") << QByteArrayList{} << QByteArrayList{};
        QTest::newRow("bos arguman") << QByteArrayList{""} << QByteArrayList{""};
        QTest::newRow("ascii disi") << QByteArrayList{QStringLiteral("Gülşen Çınar").toUtf8(), agac}
                                    << QByteArrayList{QStringLiteral("Gülşen Çınar").toUtf8(), agac};
        QTest::newRow("bas bom korunur")
            << QByteArrayList{"\xef\xbb\xbfx"} << QByteArrayList{"\xef\xbb\xbfx"};
        QTest::newRow("gecersiz bayt yerinde bos")
            << QByteArrayList{"a", "\xff\xfe", "b"} << QByteArrayList{"a", "", "b"};
        // These two bytes are an overlong form of "/", which UTF-8 forbids.
        QTest::newRow("fazla uzun kodlama") << QByteArrayList{"\xc0\xaf"} << QByteArrayList{""};
        // The bytes after "x" encode U+D800, half a pair on its own; the valid "x" is dropped with
        // them.
        QTest::newRow("kodlanmis yalniz vekil") << QByteArrayList{"x\xed\xa0\x80"} << QByteArrayList{""};
        QTest::newRow("yarim dizi") << QByteArrayList{"ab\xe2\x82"} << QByteArrayList{""};
        QTest::newRow("tam 32767") << QByteArrayList{QByteArray(32767, 'a')}
                                   << QByteArrayList{QByteArray(32767, 'a')};
        QTest::newRow("40000 birim kesilir")
            << QByteArrayList{QByteArray(40000, 'a'), "z"} << QByteArrayList{QByteArray(32767, 'a'), "z"};
        // 40000 units take 80000 bytes; the result keeps 32767 units, which are 65534 bytes.
        QTest::newRow("birimler sayilir baytlar degil")
            << QByteArrayList{s.repeated(40000)} << QByteArrayList{s.repeated(32767)};
        // After 32766 letters only the first half of the pair fits. The cut leaves half a
        // character, so the whole argument becomes empty.
        QTest::newRow("kesim cift icinde")
            << QByteArrayList{QByteArray(32766, 'a') + agac + QByteArray(5000, 'b'), "z"}
            << QByteArrayList{"", "z"};
        // 32765 letters and the pair make exactly 32767 units, so the tree stays and only the "b"
        // run is lost.
        QTest::newRow("cift sinirda biter")
            << QByteArrayList{QByteArray(32765, 'a') + agac + QByteArray(5000, 'b')}
            << QByteArrayList{QByteArray(32765, 'a') + agac};
    }
    void donusum() {
        QFETCH(QByteArrayList, girdi);
        QFETCH(QByteArrayList, beklenen);
        std::vector<const char*> argv{"/opt/tarnelo/tarnelo"};
        // The pointers borrow from girdi, which must stay unchanged until the call is over.
        for (const QByteArray& a : girdi) argv.push_back(a.constData());
        argv.push_back(nullptr);
        // The closing null isn't counted: two inputs make four entries, a count of 3 and two
        // results.
        const QList<QByteArray> sonuc = host::argumanlar(int(argv.size() - 1), argv.data());
        QCOMPARE(sonuc.size(), beklenen.size());
        for (qsizetype i = 0; i < sonuc.size(); ++i) {
            QCOMPARE(sonuc[i].size(), beklenen[i].size());
            QCOMPARE(sonuc[i], beklenen[i]);
        }
    }
};

QTEST_APPLESS_MAIN(TstArgumanlar)
#include "tst_argumanlar.moc"
