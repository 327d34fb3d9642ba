// Country names from a country code, as the places and the family journey show them.
#include <QTest>

#include "core/model/uluslar.h"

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
        QTest::newRow("not two letters") << "deu"
                                         << "DEU";
        QTest::newRow("empty") << ""
                               << "";
    }
    void ulkeAd() {
        QFETCH(QString, kod);
        QFETCH(QString, beklenen);
        QCOMPARE(uluslar::ulkeAd(kod), beklenen);
    }

    // The phone field's flags come from here too: each letter moved onto its regional indicator.
    void bayrak() {
        QCOMPARE(uluslar::bayrak(QStringLiteral("tr")), QString::fromUcs4(U"\U0001F1F9\U0001F1F7"));
        QCOMPARE(uluslar::bayrak(QStringLiteral("TR")), uluslar::bayrak(QStringLiteral("tr")));
    }
};

QTEST_APPLESS_MAIN(TstUluslar)
#include "tst_uluslar.moc"
