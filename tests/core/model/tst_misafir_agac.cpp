// The tree index over the guest sample family: the family links and kinship the guest
// screens and the tree read.
#include <QTest>

#include "core/model/agac_veri.h"
#include "core/model/misafir_veri.h"

using Kimlikler = QList<qint64>;
using Ebeveynler = QList<std::pair<qint64, QString>>;

class TstMisafirAgac : public QObject {
    Q_OBJECT

    std::unique_ptr<AgacVeri> v;

private Q_SLOTS:
    // Built once before the first test and shared by all the slots after it, so a test may query
    // it but not change it.
    void initTestCase() { v = std::make_unique<AgacVeri>(misafir_veri::misafirHam()); }

    void aileCocuklari_data() {
        QTest::addColumn<qint64>("aile");
        QTest::addColumn<Kimlikler>("cocuklar");
        QTest::newRow("paternal grandparents") << qint64(1) << Kimlikler{5, 7};
        QTest::newRow("maternal grandparents") << qint64(2) << Kimlikler{6, 8};
        QTest::newRow("parents") << qint64(3) << Kimlikler{9, 11};
        QTest::newRow("uncle and his wife") << qint64(4) << Kimlikler{12};
        QTest::newRow("the user and his wife") << qint64(5) << Kimlikler{14, 15};
    }
    void aileCocuklari() {
        QFETCH(qint64, aile);
        QFETCH(Kimlikler, cocuklar);
        Kimlikler bulunan;
        // The ids are gathered in the order the index gives them and compared as a list, so {7, 5}
        // in place of {5, 7} would fail.
        for (const Kayit& c : v->aileCocuklari(aile)) bulunan << c.kimlik("kisi");
        QCOMPARE(bulunan, cocuklar);
    }

    void akrabalikVeBen() {
        // 13 belongs to the family through her marriage to 8, while 9 is the user and has a kind
        // of his own.
        QCOMPARE(v->akrTur(13), QStringLiteral("evlilik"));
        QCOMPARE(v->akrTur(9), QStringLiteral("kendisi"));
        QCOMPARE(v->akrTur(1), QStringLiteral("kan"));
        QCOMPARE(v->benKisiId(), std::optional<qint64>(9));
    }

    void ustAta_data() {
        QTest::addColumn<qint64>("kisi");
        QTest::addColumn<QString>("hat");
        QTest::addColumn<int>("kusak");
        QTest::addColumn<qint64>("ata");
        // 9's mother is 6 and her father is 3, so two steps up the mother's line end at 3, not at
        // her mother 4.
        QTest::newRow("mother's father") << qint64(9) << "anne" << 2 << qint64(3);
        // 5 is one step up and 1 is two; 1 has no parents in the sample, so a third step stays on
        // 1.
        QTest::newRow("father's line, three up") << qint64(9) << "baba" << 3 << qint64(1);
        QTest::newRow("daughter's mother") << qint64(14) << "anne" << 1 << qint64(10);
        QTest::newRow("beyond the oldest stays at the top") << qint64(9) << "anne" << 5 << qint64(3);
    }
    void ustAta() {
        QFETCH(qint64, kisi);
        QFETCH(QString, hat);
        QFETCH(int, kusak);
        QFETCH(qint64, ata);
        QCOMPARE(v->ustAta(kisi, hat, kusak), ata);
    }

    void yakinlar() {
        QCOMPARE(v->esler(9), (std::vector<qint64>{10}));
        QCOMPARE(v->cocuklarOf(6), (std::vector<qint64>{9, 11}));
        const auto ebeveyn = v->ebeveynler(12);
        // Copied into a list of pairs so that both sides of the comparison have one type.
        QCOMPARE(Ebeveynler(ebeveyn.begin(), ebeveyn.end()),
                 (Ebeveynler{{8, QStringLiteral("biyolojik")}, {13, QStringLiteral("biyolojik")}}));
        // Every id the queries give has its person.
        for (const Kayit& k : v->kisiler()) {
            const qint64 id = k.kimlik("id");
            // Parents, spouses and children are looked up for each person, so a single dangling id
            // fails here.
            for (const auto& [e, bag] : v->ebeveynler(id)) QVERIFY(v->kisiVar(e));
            for (qint64 e : v->esler(id)) QVERIFY(v->kisiVar(e));
            for (qint64 c : v->cocuklarOf(id)) QVERIFY(v->kisiVar(c));
        }
    }
};

QTEST_GUILESS_MAIN(TstMisafirAgac)
#include "tst_misafir_agac.moc"
