// The kit's multi-line field: a fixed number of lines high whatever it holds, or growing with
// its text between two numbers of lines and scrolling only past the larger; the character limit.

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/tema.h"
#include "widgets/satirli_alan.h"

class TstSatirliAlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }

    void satirlar_data() {
        QTest::addColumn<int>("enAz");
        QTest::addColumn<int>("enCok");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("kaydirir");  // the field may show its scroll bar
        QTest::newRow("fixed, empty") << 3 << 3 << "" << 3 << true;
        QTest::newRow("fixed, more lines than it has") << 3 << 3 << "1\n2\n3\n4\n5" << 3 << true;
        QTest::newRow("growing, empty") << 1 << 4 << "" << 1 << false;
        QTest::newRow("growing, two") << 1 << 4 << "bir\niki" << 2 << false;
        QTest::newRow("growing, past its most") << 1 << 4 << "1\n2\n3\n4\n5\n6" << 4 << true;
        QTest::newRow("growing, a wrapped line")
            << 3 << 10 << QString(QStringLiteral("uzun bir satır ")).repeated(40) << 10 << true;
    }
    void satirlar() {
        QFETCH(int, enAz);
        QFETCH(int, enCok);
        QFETCH(QString, metin);
        QFETCH(int, satir);
        QFETCH(bool, kaydirir);
        QWidget kok;
        auto* d = new QVBoxLayout(&kok);
        auto* alan = new SatirliAlan(enAz, enCok, 10000, &kok);
        d->addWidget(alan);
        d->addStretch();
        kok.resize(300, 900);
        kok.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kok));
        const int bos = alan->height();
        alan->setPlainText(metin);
        QTRY_COMPARE(alan->gorunenSatir(), satir);
        const int satirBoyu = QFontMetrics(alan->font()).lineSpacing();
        QTRY_COMPARE(alan->height(), bos + (satir - enAz) * satirBoyu);
        QCOMPARE(alan->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, kaydirir);
    }

    // Typing or pasting past the limit keeps the start.
    void sinir() {
        SatirliAlan alan(1, 4, 5, nullptr);
        alan.setPlainText(QStringLiteral("abcdefgh"));
        QCOMPARE(alan.toPlainText(), QStringLiteral("abcde"));
    }
};

QTEST_MAIN(TstSatirliAlan)
#include "tst_satirli_alan.moc"
