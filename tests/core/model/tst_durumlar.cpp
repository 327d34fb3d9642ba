// The short age of a status, the colour a status text names and the round avatar's initials.
#include <QTest>

#include "core/model/durumlar.h"

// Feeds fixed inputs to the status helpers and compares the results exactly, with no service
// behind them. Qt Test fills a table from each slot whose name ends in _data, then runs the slot
// of the same name once per row. QFETCH finds a column by name and type, so both must match
// addColumn.
class TstDurumlar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows stand on both sides of each change of unit. Part units are cut, not rounded: 119.9
    // seconds give 1 dk.
    void durumSure_data() {
        QTest::addColumn<double>("saniye");
        QTest::addColumn<QString>("metin");
        QTest::newRow("59") << 59.0 << "şimdi";
        QTest::newRow("60") << 60.0 << "1 dk";
        QTest::newRow("3599") << 3599.0 << "59 dk";
        QTest::newRow("3600") << 3600.0 << "1 sa";
        QTest::newRow("86399") << 86399.0 << "23 sa";
        QTest::newRow("86400") << 86400.0 << "1 gün";
        QTest::newRow("eksi") << -5.0 << "şimdi";
        QTest::newRow("kesirli") << 119.9 << "1 dk";
        QTest::newRow("gunler") << 10.0 * 86400 + 5 << "10 gün";
    }
    void durumSure() {
        QFETCH(double, saniye);
        QFETCH(QString, metin);
        QCOMPARE(durumlar::durumSure(saniye), metin);
    }
    void durumSureYoksa() { QCOMPARE(durumlar::durumSure(std::nullopt), QStringLiteral("şimdi")); }

    void renkCoz_data() {
        QTest::addColumn<bool>("var");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<uint>("argb");
        QTest::newRow("yok") << false << QString() << 0xFFB5562Bu;
        QTest::newRow("onaltilik_degil") << true << "zz" << 0xFFB5562Bu;
        // The # signs go and FF is put in front before the hex is read, so #FFF becomes FFFFF: the
        // value 0x000FFFFF, whose alpha is 0.
        QTest::newRow("uc_hane") << true << "#FFF" << 0x000FFFFFu;
        QTest::newRow("alti_hane") << true << "#3FA66B" << 0xFF3FA66Bu;
        QTest::newRow("her_diyez") << true << "#3F#A66B#" << 0xFF3FA66Bu;
        QTest::newRow("bos") << true << "" << 0x000000FFu;
        // Eight more digits still read in 64 bits: the low 32 of them are the colour.
        QTest::newRow("uzun") << true << "#12345678" << 0x12345678u;
        // With FF in front these are 20 hex digits; 64 bits hold 16, so the default colour comes
        // back.
        QTest::newRow("tasan") << true << "#112233445566778899" << 0xFFB5562Bu;
    }
    void renkCoz() {
        QFETCH(bool, var);
        QFETCH(QString, metin);
        QFETCH(uint, argb);
        const QColor renk = durumlar::renkCoz(var ? std::optional(metin) : std::nullopt);
        // rgba() keeps the alpha byte, which the three-digit row needs; rgb() would report it as
        // FF.
        QCOMPARE(uint(renk.rgba()), argb);
    }

    // The first and the last word give the letters, so Nur is skipped. A small i becomes a plain
    // I, not the dotted Turkish capital.
    void basHarfler_data() {
        QTest::addColumn<bool>("var");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("harfler");
        QTest::newRow("uc_kelime") << true << "Ayşe Nur Kaya"
                                   << "AK";
        QTest::newRow("tek") << true << "ismail"
                             << "I";
        QTest::newRow("noktali_i") << true << "irem ilgin"
                                   << "II";
        QTest::newRow("bosluklu") << true << "  Can \t  Demir "
                                  << "CD";
        QTest::newRow("yok") << false << QString() << "?";
        QTest::newRow("bos") << true << "   "
                             << "?";
    }
    void basHarfler() {
        QFETCH(bool, var);
        QFETCH(QString, ad);
        QFETCH(QString, harfler);
        QCOMPARE(durumlar::basHarfler(var ? std::optional(ad) : std::nullopt), harfler);
    }
};

QTEST_GUILESS_MAIN(TstDurumlar)
#include "tst_durumlar.moc"
