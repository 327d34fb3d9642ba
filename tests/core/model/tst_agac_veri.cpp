// The tree data index: its orders, its queries and the answers it refuses.
#include <QTest>

#include "core/model/agac_veri.h"
#include "core/model/kimlik_tablosu.h"

using Kimlikler = std::vector<qint64>;
using Ebeveynler = std::vector<std::pair<qint64, QString>>;
Q_DECLARE_METATYPE(Kimlikler)

namespace {

AgacVeri yap(const QByteArray& json) {
    const auto k = Kayit::ayristir(json);
    if (!k) qFatal("fixture is not JSON: %s", json.constData());
    return AgacVeri(*k);
}

Kimlikler kimlikler(const AgacVeri::Dilim& d, const char* anahtar) {
    Kimlikler v;
    for (const Kayit& k : d) v.push_back(k.kimlik(anahtar));
    return v;
}

// One family, 1 and 2, with children of the given ids and birth dates (none: no date).
QByteArray cocukAilesi(const std::vector<std::pair<qint64, const char*>>& cocuklar) {
    QByteArray kisiler = R"({"id":1},{"id":2})", baglar;
    for (const auto& [id, tarih] : cocuklar) {
        kisiler += ",{\"id\":" + QByteArray::number(id);
        if (tarih) kisiler += ",\"dogum_tarih\":\"" + QByteArray(tarih) + "\"";
        kisiler += "}";
        if (!baglar.isEmpty()) baglar += ",";
        baglar += "{\"aile\":50,\"kisi\":" + QByteArray::number(id) + "}";
    }
    return "{\"ok\":true,\"kisiler\":[" + kisiler +
           "],\"aileler\":[{\"id\":50,\"es1\":1,\"es2\":2,\"sira\":1}],"
           "\"cocuklar\":[" +
           baglar + "]}";
}

// A person 1 with several families; each given as (family id, sira).
QByteArray esAileleri(const std::vector<std::pair<qint64, qint64>>& aileler) {
    QByteArray a;
    for (const auto& [id, sira] : aileler) {
        if (!a.isEmpty()) a += ",";
        a += "{\"id\":" + QByteArray::number(id) +
             ",\"es1\":1,\"es2\":2,\"sira\":" + QByteArray::number(sira) + "}";
    }
    return R"({"kisiler":[{"id":1},{"id":2}],"cocuklar":[],"aileler":[)" + a + "]}";
}

// Three generations for the queries. 1 and 2 are the parents of 3 (family 10); 3, a single
// parent (family 11, es1 only), has 4 and 5; 3 and 6 (family 12) have 5 again and 7. Person 8
// has a step father 9 listed before a biological father 3 (families 13 and 14); 9 is the
// child of 20 (male) and 21 (female). A link to an unknown family and one to an unknown
// person are in the answer too.
const QByteArray uc = R"({
  "kisiler":[
    {"id":1,"cinsiyet":"E"},{"id":2,"cinsiyet":"K"},{"id":3,"cinsiyet":"E"},{"id":4,"cinsiyet":"K"},
    {"id":5,"cinsiyet":"E"},{"id":6,"cinsiyet":"K"},{"id":7,"cinsiyet":"K"},{"id":8,"cinsiyet":"K"},
    {"id":9,"cinsiyet":"E"},{"id":20,"cinsiyet":"E"},{"id":21,"cinsiyet":"K"},
    {"id":30,"cinsiyet":"K"},{"id":31,"cinsiyet":"E"}],
  "aileler":[
    {"id":10,"es1":1,"es2":2,"sira":1},
    {"id":11,"es1":3,"sira":1},
    {"id":12,"es1":6,"es2":3,"sira":2},
    {"id":13,"es1":9,"es2":30,"sira":1},
    {"id":14,"es1":3,"es2":30,"sira":3},
    {"id":15,"es1":20,"es2":21,"sira":1},
    {"id":16,"es1":31,"sira":1}],
  "cocuklar":[
    {"aile":10,"kisi":3,"bag1":"biyolojik","bag2":"biyolojik"},
    {"aile":11,"kisi":4,"bag1":"biyolojik"},
    {"aile":11,"kisi":5,"bag1":"evlatlik"},
    {"aile":12,"kisi":5,"bag1":"uvey","bag2":null},
    {"aile":12,"kisi":7,"bag1":7,"bag2":"koruyucu"},
    {"aile":99,"kisi":7},
    {"aile":12,"kisi":98},
    {"aile":13,"kisi":8,"bag1":"uvey","bag2":"biyolojik"},
    {"aile":14,"kisi":8,"bag1":"biyolojik","bag2":"biyolojik"},
    {"aile":15,"kisi":9,"bag1":"biyolojik","bag2":"biyolojik"},
    {"aile":16,"kisi":30,"bag1":"koruyucu"}]
})";

}  // namespace

class TstAgacVeri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ids chosen so that a plain multiplicative hash puts them all in one slot (each times the
    // multiplier gives a small number): the table must still spread them, or every lookup walks
    // all of them and an index of 100,000 such ids turns quadratic.
    void secilmisKimliklerYayilir() {
        constexpr quint64 tersCarpan = 0xf1de83e19937733dULL;  // inverse of 0x9e3779b97f4a7c15
        KimlikTablosu tablo;
        constexpr int sayi = 20000;
        for (int j = 1; j <= sayi; ++j) tablo.ata(qint64(quint64(j) * tersCarpan), quint32(j));
        QCOMPARE(tablo.size(), size_t(sayi));
        for (int j = 1; j <= sayi; j += 997) QCOMPARE(tablo.bul(qint64(quint64(j) * tersCarpan)), quint32(j));
        // 20,000 ids over 2,048 places (the map's groups of 15 slots at its load): about 10 each.
        const size_t enCok = tablo.enKalabalikYer(2048);
        QVERIFY2(enCok < 200, QByteArray::number(qulonglong(enCok)));
    }
    // Equal as maps: the same ids to the same positions, whatever the table's size or the
    // order the ids came in.
    void kimlikTablosuEsitligi() {
        KimlikTablosu a, b(5000), c, d;
        for (const qint64 id : std::initializer_list<qint64>{7, -3, 4294967297, 12})
            a.ata(id, quint32(id & 0xff));
        for (const qint64 id : std::initializer_list<qint64>{12, 4294967297, -3, 7})
            b.ata(id, quint32(id & 0xff));
        QVERIFY(a == b);
        c = a;
        c.ata(12, 99);  // one position differs
        QVERIFY(!(a == c));
        d = a;
        d.ata(13, 13);  // one id more
        QVERIFY(!(a == d) && !(d == a));
        QVERIFY(KimlikTablosu() == KimlikTablosu(100));
    }
    void cocukSirasi_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Kimlikler>("beklenen");
        QTest::newRow("dated first, unknown last by id")
            << cocukAilesi({{7, "1990-05-01"}, {3, nullptr}, {9, "1985-12-31"}, {2, nullptr}})
            << Kimlikler{9, 7, 2, 3};
        QTest::newRow("text order: bare year before a full date, 03 before 10")
            << cocukAilesi({{11, "1950-10-01"}, {12, "1950-03-01"}, {13, "1950"}, {14, "1950-01-01"}})
            << Kimlikler{13, 14, 12, 11};
        QTest::newRow("same date by id, beyond 32 bits")
            << cocukAilesi({{5000000000, "2001-01-01"}, {4294967297, "2001-01-01"}, {8, "2001-01-01"}})
            << Kimlikler{8, 4294967297, 5000000000};
        QTest::newRow("a year after 9999 still sorts after none")
            << cocukAilesi({{4, "99999"}, {3, nullptr}}) << Kimlikler{3, 4};
    }
    void cocukSirasi() {
        QFETCH(QByteArray, json);
        QFETCH(Kimlikler, beklenen);
        const AgacVeri v = yap(json);
        QCOMPARE(kimlikler(v.aileCocuklari(50), "kisi"), beklenen);
        QCOMPARE(v.cocuklarOf(1), beklenen);
    }

    void esAileSirasi_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Kimlikler>("beklenen");
        QTest::newRow("by sira, ties by id")
            << esAileleri({{30, 1}, {10, 1}, {20, 0}}) << Kimlikler{20, 10, 30};
        // A comparison by difference would overflow here and put the large id first.
        QTest::newRow("ids far apart")
            << esAileleri({{9223372036854775000, 1}, {-1000, 1}}) << Kimlikler{-1000, 9223372036854775000};
        QTest::newRow("sira far apart")
            << esAileleri({{1, 9223372036854775000}, {2, -1000}}) << Kimlikler{2, 1};
    }
    void esAileSirasi() {
        QFETCH(QByteArray, json);
        QFETCH(Kimlikler, beklenen);
        const AgacVeri v = yap(json);
        QCOMPARE(kimlikler(v.eslerinAileleri(1), "id"), beklenen);
        QCOMPARE(kimlikler(v.eslerinAileleri(2), "id"), beklenen);
    }

    void ayniAile() {
        // A family whose partners are one person is that person's family twice.
        const AgacVeri v = yap(R"({"kisiler":[{"id":1}],"cocuklar":[{"aile":5,"kisi":1}],
                                   "aileler":[{"id":5,"es1":1,"es2":1,"sira":1}]})");
        QCOMPARE(kimlikler(v.eslerinAileleri(1), "id"), (Kimlikler{5, 5}));
        QCOMPARE(v.esler(1), (Kimlikler{1, 1}));
        QCOMPARE(v.cocuklarOf(1), (Kimlikler{1, 1}));

        // One id twice: both records stay in answer order under the partners, the later
        // is the indexed one.
        const AgacVeri w = yap(R"({"kisiler":[{"id":1},{"id":2}],"cocuklar":[],"aileler":[
            {"id":7,"es1":1,"es2":2,"sira":1,"tur":"a"},{"id":7,"es1":1,"es2":2,"sira":1,"tur":"b"}]})");
        const auto d = w.eslerinAileleri(1);
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].alan("tur") + d[1].alan("tur"), QStringLiteral("ab"));
        QCOMPARE(w.aileById(7).alan("tur"), QStringLiteral("b"));
    }

    void sorgular() {
        const AgacVeri v = yap(uc);
        // The single-parent family is 3's alone; esler skips it, cocuklarOf does not. 5 is a
        // child of two of 3's families and is listed twice.
        QCOMPARE(kimlikler(v.eslerinAileleri(3), "id"), (Kimlikler{11, 12, 14}));
        QCOMPARE(v.esler(3), (Kimlikler{6, 30}));
        QCOMPARE(v.esler(6), (Kimlikler{3}));
        QCOMPARE(v.cocuklarOf(3), (Kimlikler{4, 5, 5, 7, 8}));
        QCOMPARE(v.esler(404), Kimlikler{});
        QCOMPARE(v.cocuklarOf(404), Kimlikler{});

        // Parents of several families in link order; a null kind reads "null", a number its text.
        QCOMPARE(v.ebeveynler(5), (Ebeveynler{{3, "evlatlik"}, {6, "uvey"}, {3, "null"}}));
        QCOMPARE(v.ebeveynler(7), (Ebeveynler{{6, "7"}, {3, "koruyucu"}}));
        QCOMPARE(v.ebeveynler(4), (Ebeveynler{{3, "biyolojik"}}));
        QCOMPARE(v.ebeveynler(1), Ebeveynler{});

        // Links to an unknown family or person stay in the list only.
        QCOMPARE(v.cocuklar().size(), size_t(11));
        QCOMPARE(v.kisiAileleri(7).size(), 1);
        QCOMPARE(kimlikler(v.aileCocuklari(12), "kisi"), (Kimlikler{5, 7}));
        QVERIFY(v.aileCocuklari(99).empty());
    }

    void ustAta_data() {
        QTest::addColumn<qint64>("kisi");
        QTest::addColumn<QString>("hat");
        QTest::addColumn<int>("kusak");
        QTest::addColumn<qint64>("beklenen");
        // 8's mother 30 has a foster father 31 only; her step husband 9 is no parent of hers.
        QTest::newRow("step father skipped") << qint64(8) << "baba" << 1 << qint64(3);
        QTest::newRow("mother's line, step father skipped") << qint64(8) << "anne" << 1 << qint64(30);
        QTest::newRow("mother's line then fathers") << qint64(5) << "anne" << 2 << qint64(1);
        QTest::newRow("stops where parents end") << qint64(5) << "baba" << 10 << qint64(1);
        QTest::newRow("foster parent never counts") << qint64(30) << "baba" << 1 << qint64(30);
        QTest::newRow("no female parent: the first") << qint64(4) << "anne" << 1 << qint64(3);
        QTest::newRow("zero generations") << qint64(5) << "baba" << 0 << qint64(5);
        QTest::newRow("negative generations") << qint64(5) << "baba" << -3 << qint64(5);
        QTest::newRow("unknown person") << qint64(404) << "anne" << 2 << qint64(404);
        QTest::newRow("other line is the father's") << qint64(9) << "xyz" << 1 << qint64(20);
        QTest::newRow("mother's line takes the mother") << qint64(9) << "anne" << 1 << qint64(21);
    }
    void ustAta() {
        QFETCH(qint64, kisi);
        QFETCH(QString, hat);
        QFETCH(int, kusak);
        QFETCH(qint64, beklenen);
        QCOMPARE(yap(uc).ustAta(kisi, hat, kusak), beklenen);
    }

    void ustAtaAnneHatti() {
        // The mother's father, when the mother has a step father listed before her father.
        const AgacVeri v = yap(R"({
          "kisiler":[{"id":1,"cinsiyet":"E"},{"id":2,"cinsiyet":"K"},{"id":3,"cinsiyet":"E"},
                     {"id":4,"cinsiyet":"E"},{"id":5,"cinsiyet":"K"}],
          "aileler":[{"id":1,"es1":1,"es2":2,"sira":1},{"id":2,"es1":3,"sira":1},{"id":3,"es1":4,"sira":1}],
          "cocuklar":[{"aile":1,"kisi":5,"bag1":"biyolojik","bag2":"biyolojik"},
                      {"aile":2,"kisi":2,"bag1":"uvey"},{"aile":3,"kisi":2,"bag1":"biyolojik"}]})");
        QCOMPARE(v.ustAta(5, u"anne", 2), qint64(4));
        QCOMPARE(v.ustAta(5, u"baba", 1), qint64(1));
    }

    void akrabalik_data() {
        QTest::addColumn<QByteArray>("akrabalik");
        QTest::addColumn<QStringList>("beklenen");  // ad, aciklama, tur
        QTest::newRow("full") << QByteArray(R"({"7":["Dede","Babanın babası","kan"]})")
                              << QStringList{"Dede", "Babanın babası", "kan"};
        QTest::newRow("name only") << QByteArray(R"({"7":["Dede"]})") << QStringList{"Dede", "", "yok"};
        QTest::newRow("two items") << QByteArray(R"({"7":["Eş",""]})") << QStringList{"Eş", "", "yok"};
        QTest::newRow("empty list") << QByteArray(R"({"7":[]})") << QStringList{"", "", "yok"};
        QTest::newRow("a map entry") << QByteArray(R"({"7":{"ad":"Dede","aciklama":"x","tur":"kan"}})")
                                     << QStringList{"", "", "yok"};
        QTest::newRow("no entry") << QByteArray(R"({"8":["Dede","x","kan"]})") << QStringList{"", "", "yok"};
        QTest::newRow("not a map") << QByteArray(R"([["Dede","x","kan"]])") << QStringList{"", "", "yok"};
        QTest::newRow("items as text")
            << QByteArray(R"({"7":[1,null,true]})") << QStringList{"1", "", "true"};
    }
    void akrabalik() {
        QFETCH(QByteArray, akrabalik);
        QFETCH(QStringList, beklenen);
        const AgacVeri v =
            yap(R"({"kisiler":[{"id":7}],"aileler":[],"cocuklar":[],"akrabalik":)" + akrabalik + "}");
        QCOMPARE(v.akrAd(7), beklenen[0]);
        QCOMPARE(v.akrAciklama(7), beklenen[1]);
        QCOMPARE(v.akrTur(7), beklenen[2]);
        QVERIFY(v.akrabalik().nesneMi());
    }

    void kayitlarPaylasilir() {
        // A repeated id indexes the later map; the list keeps both. Index and list hold the
        // same parsed maps, not copies.
        const AgacVeri v = yap(R"({"ok":true,"kisiler":[{"id":1,"ad":"Eski"},{"id":2},{"id":1,"ad":"Yeni"}],
            "aileler":[{"id":3,"es1":1,"es2":2,"sira":1}],"cocuklar":[],
            "kollar":[{"id":4,"ad":"Kol","kok_kisi_id":1}],"ben_kisi_id":2})");
        QCOMPARE(v.kisiler().size(), size_t(3));
        QCOMPARE(v.kisiById(1).alan("ad"), QStringLiteral("Yeni"));
        QVERIFY(v.kisiById(1).ayniDeger(v.kisiler()[2]));
        QVERIFY(v.aileById(3).ayniDeger(v.aileler()[0]));
        QVERIFY(v.eslerinAileleri(2)[0].ayniDeger(v.aileler()[0]));
        QVERIFY(v.kisiById(404).yok());
        QCOMPARE(v.kollar().size(), size_t(1));
        QCOMPARE(v.benKisiId(), std::optional<qint64>(2));

        const AgacVeri bos =
            yap(R"({"kisiler":[],"aileler":[],"cocuklar":[],"kollar":{"x":1},"ben_kisi_id":null})");
        QVERIFY(bos.kollar().empty());
        QVERIFY(!bos.benKisiId());
    }

    void turHatasi_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("hata");
        const QByteArray kisi = R"("kisiler":[{"id":1},{"id":2}])";
        QTest::newRow("no kisiler") << QByteArray(R"({"aileler":[],"cocuklar":[]})") << true;
        QTest::newRow("aileler a map") << QByteArray("{" + kisi + R"(,"aileler":{},"cocuklar":[]})") << true;
        QTest::newRow("no cocuklar") << QByteArray("{" + kisi + R"(,"aileler":[]})") << true;
        QTest::newRow("item not a map")
            << QByteArray(R"({"kisiler":[{"id":1},7],"aileler":[],"cocuklar":[]})") << true;
        QTest::newRow("id as text") << QByteArray(R"({"kisiler":[{"id":"12"}],"aileler":[],"cocuklar":[]})")
                                    << true;
        QTest::newRow("id real") << QByteArray(R"({"kisiler":[{"id":12.5}],"aileler":[],"cocuklar":[]})")
                                 << true;
        QTest::newRow("id whole real")
            << QByteArray(R"({"kisiler":[{"id":12.0}],"aileler":[],"cocuklar":[]})") << true;
        QTest::newRow("id missing") << QByteArray(R"({"kisiler":[{"ad":"x"}],"aileler":[],"cocuklar":[]})")
                                    << true;
        QTest::newRow("family id text")
            << QByteArray("{" + kisi + R"(,"aileler":[{"id":"3"}],"cocuklar":[]})") << true;
        QTest::newRow("link aile real")
            << QByteArray("{" + kisi + R"(,"aileler":[{"id":3}],"cocuklar":[{"aile":3.0,"kisi":1}]})")
            << true;
        QTest::newRow("link kisi text")
            << QByteArray("{" + kisi + R"(,"aileler":[{"id":3}],"cocuklar":[{"aile":3,"kisi":"1"}]})")
            << true;
        QTest::newRow("ben_kisi_id text")
            << QByteArray("{" + kisi + R"(,"aileler":[],"cocuklar":[],"ben_kisi_id":"1"})") << true;
        QTest::newRow("two families, one without sira")
            << QByteArray("{" + kisi +
                          R"(,"aileler":[{"id":3,"es1":1,"sira":1},{"id":4,"es1":1}],"cocuklar":[]})")
            << true;
        QTest::newRow("two families, real sira")
            << QByteArray(
                   "{" + kisi +
                   R"(,"aileler":[{"id":3,"es1":1,"sira":1},{"id":4,"es2":1,"sira":2.0}],"cocuklar":[]})")
            << true;
        // Nothing is compared for a lone family, and partners need not be integers.
        QTest::newRow("lone family without sira")
            << QByteArray("{" + kisi + R"(,"aileler":[{"id":3,"es1":1,"es2":"x"}],"cocuklar":[]})") << false;
        QTest::newRow("link ids unknown but integers")
            << QByteArray("{" + kisi + R"(,"aileler":[],"cocuklar":[{"aile":8,"kisi":9}]})") << false;
    }
    void turHatasi() {
        QFETCH(QByteArray, json);
        QFETCH(bool, hata);
        bool atildi = false;
        try {
            yap(json);
        } catch (const AgacVeriHatasi& h) {
            atildi = true;
            QVERIFY(qstrlen(h.what()) > 0);
        }
        QCOMPARE(atildi, hata);
    }
};

QTEST_APPLESS_MAIN(TstAgacVeri)
#include "tst_agac_veri.moc"
