// The people list's keys of a large tree, made on the pool: the same rows as made directly,
// the tree shown before stays until they land, and a name order changed while they are made
// leaves only the latest to land.
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "core/eszamansiz/arka_plan.h"
#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "ekranlar/kisiler/kisi_listesi.h"

namespace {

// Seven given names against eight surnames: the steps 5 and 3 in agac() share no factor with these
// lengths, so all the names are used and a pair returns after 56 people.
const char* const kAdlar[] = {"Ayşe", "Mehmet", "Fatma", "İbrahim", "Özlem", "Ömer", "Çiğdem"};
const char* const kSoyadlar[] = {"Yılmaz", "Kaya", "Şahin", "Öztürk", "Işık", "Doğan", "Ünal", "Çelik"};

// `n` people over a few names; every ninth a nickname, every fifth a maiden name.
std::shared_ptr<const AgacVeri> agac(int n, int kayma) {
    // With no shift, person 0 is Ayşe Yılmaz; person 1 takes given name 5 and surname 3, Ömer
    // Öztürk. A different `kayma` gives the same ids other names, and thereby another order.
    Kayit cevap = Kayit::nesne();
    cevap.ata("ok", true);
    Kayit liste = Kayit::liste();
    for (int i = 0; i < n; ++i) {
        Kayit k = Kayit::nesne();
        k.ata("id", qint64(i + 1));
        k.ata("ad", QString::fromUtf8(kAdlar[(i * 5 + kayma) % std::size(kAdlar)]));
        k.ata("soyad", QString::fromUtf8(kSoyadlar[(i * 3 + kayma) % std::size(kSoyadlar)]));
        if (i % 9 == 0) k.ata("lakap", QStringLiteral("Tonton"));
        if (i % 5 == 0)
            k.ata("kizlik_soyadi", QString::fromUtf8(kSoyadlar[(i + kayma) % std::size(kSoyadlar)]));
        if (i % 4 == 0) k.ata("vefat_durum", "vefat");
        liste.ekle(k);
    }
    cevap.ata("kisiler", liste);
    cevap.ata("aileler", Kayit::liste());
    cevap.ata("cocuklar", Kayit::liste());
    return std::make_shared<const AgacVeri>(cevap);
}

// Changes the Bicim in place. A model that already has its tree is given it again afterwards, as
// sonuIner() does, to have keys made for the new order.
void siraAta(Bicim& b, const QString& sira) {
    Kayit ayar = Kayit::nesne();
    ayar.ata("ad_sirasi", sira);
    b.uygula(ayar);
}

QList<qint64> gosterilen(const KisiListesiModeli& m) {
    QList<qint64> ids;
    for (int i = 0; i < m.rowCount(); ++i) ids << m.kimlik(i);
    return ids;
}

// Lets every job on the pool end and its result land.
void havuzBitsin() {
    // Waiting ends the jobs but doesn't deliver their results; these arrive as events on this
    // thread, so the event round has to come second.
    arka_plan::havuz()->waitForDone();
    QCoreApplication::processEvents();
}

// Above the model's limit, so that arkadaHazirla(true) really sends the work to the pool.
constexpr int kKisi = int(KisiListesiModeli::kArkaSiniri) + 1000;

}  // namespace

class TstKisiListesiArka : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ayniSatirlar_data() {
        QTest::addColumn<QString>("sira");
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QString>("arama");
        QTest::newRow("the default order") << QString() << "tumu" << QString();
        QTest::newRow("surname first, searched by it") << "soyad_ad"
                                                       << "tumu" << QString::fromUtf8("yılmaz ay");
        QTest::newRow("given name first, a nickname") << "ad_soyad"
                                                      << "tumu"
                                                      << "tonton";
        // Surname 0, Yılmaz, falls on every eighth person and "vefat" on every fourth, so the two
        // conditions together are sure to match someone.
        QTest::newRow("a chip and a surname") << "ad_soyad"
                                              << "vefat" << QString::fromUtf8("yılmaz");
    }
    void ayniSatirlar() {
        QFETCH(QString, sira);
        QFETCH(QString, filtre);
        QFETCH(QString, arama);
        Bicim bicim;
        siraAta(bicim, sira);
        const auto veri = agac(kKisi, 0);
        // The reference: without arkadaHazirla() the keys are made inside veriAyarla(), even for a
        // tree of this size.
        KisiListesiModeli dogrudan(bicim);
        dogrudan.veriAyarla(veri);
        dogrudan.suz(filtre, arama);
        KisiListesiModeli arka(bicim);
        arka.arkadaHazirla(true);
        QSignalSpy gelen(&arka, &KisiListesiModeli::hazirlandi);
        arka.veriAyarla(veri);
        QVERIFY(arka.hazirlaniyor());
        // No tree was shown before, so there is nothing to keep. The result can't land before
        // events are processed, so this doesn't race with the pool.
        QCOMPARE(arka.rowCount(), 0);
        QTRY_COMPARE(gelen.size(), 1);
        QVERIFY(!arka.hazirlaniyor());
        arka.suz(filtre, arama);
        // Two empty lists would compare equal and prove nothing.
        QVERIFY(dogrudan.rowCount() > 0);
        QCOMPARE(gosterilen(arka), gosterilen(dogrudan));
        // Made once, with the search texts: a search asks for nothing more.
        QCOMPARE(arka.anahtarKurulumu(), 1);
    }

    void sonuIner() {
        Bicim bicim;
        // The second tree is 500 people larger, so the row count alone tells which one is on show.
        const auto a = agac(kKisi, 0), b = agac(kKisi + 500, 3);
        KisiListesiModeli m(bicim);
        m.arkadaHazirla(true);
        QSignalSpy gelen(&m, &KisiListesiModeli::hazirlandi);
        m.veriAyarla(a);
        QTRY_COMPARE(gelen.size(), 1);
        const QList<qint64> onceki = gosterilen(m);
        QCOMPARE(onceki.size(), kKisi);

        m.veriAyarla(b);
        QCOMPARE(gosterilen(m), onceki);
        // The keys for b are being made in the old order at this point. Giving b again below
        // starts a second job and makes the first one's result out of date.
        siraAta(bicim, QStringLiteral("soyad_ad"));
        m.veriAyarla(b);
        QCOMPARE(gosterilen(m), onceki);
        havuzBitsin();
        QTRY_COMPARE(gelen.size(), 2);
        // A second round gives the outdated result a last chance to land; the count must stay at
        // 2, one for each tree and none for the dropped job.
        havuzBitsin();
        QCOMPARE(gelen.size(), 2);
        QCOMPARE(m.rowCount(), kKisi + 500);

        // The search texts of the last name order: the surname leads.
        const QString arama = QString::fromUtf8("yılmaz ayşe");
        m.suz(QStringLiteral("tumu"), arama);
        KisiListesiModeli dogrudan(bicim);
        dogrudan.veriAyarla(b);
        dogrudan.suz(QStringLiteral("tumu"), arama);
        QVERIFY(m.rowCount() > 0);
        QCOMPARE(gosterilen(m), gosterilen(dogrudan));
        // The same search under the default order must find other rows. Otherwise the comparison
        // above would also pass with search texts of the wrong order.
        Bicim eski;
        KisiListesiModeli eskiSira(eski);
        eskiSira.veriAyarla(b);
        eskiSira.suz(QStringLiteral("tumu"), arama);
        QVERIFY(gosterilen(eskiSira) != gosterilen(m));
    }
};

QTEST_MAIN(TstKisiListesiArka)
#include "tst_kisi_listesi_arka.moc"
