// The pushed screens while their first read is pending: the bar with the screen's title and its
// way back shows over the spinner (or over the content of a screen that reads nothing first),
// so no pushed screen goes blank, and the way back closes it before the answer comes.

#include <QTest>
#include <algorithm>
#include <memory>

#include "core/cerceve/ekran.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "destek/oturum.h"
#include "destek/sayfa_oturumu.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "widgets/ust_bar.h"

// Drives six pushed screens, one per data row, through the moment before their first read is
// answered. Each row gets a fresh session: it delays the listed reads, pushes the route, and waits
// until a new page is on top and each read has been asked for once. Only then does it check the
// single visible bar, its title and its back button, and click that button to return to the root
// page. The delays must be set before the push, since the reads may start with it.
class TstBekleyenBar : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    // Data rows carry plain strings, so this maps them to route objects. An unknown name pushes
    // nothing, and the wait for a new top page in barGorunur then times out.
    void git(const QString& rota) {
        if (rota == u"uyeler") rota::git(o->baglam, agac_rotalari::uyeler, o->gezgin.get());
        if (rota == u"yolculuk") rota::git(o->baglam, agac_rotalari::aileYolculugu, o->gezgin.get());
        if (rota == u"guvenlik") rota::git(o->baglam, hesap_rotalari::guvenlik, o->gezgin.get());
        if (rota == u"sikayetler") rota::git(o->baglam, hesap_rotalari::sikayetler, o->gezgin.get());
        if (rota == u"yazdir") rota::git(o->baglam, agac_rotalari::yazdir, o->gezgin.get());
        if (rota == u"soy_pdf") rota::git(o->baglam, agac_rotalari::soyPdf, o->gezgin.get());
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // The single = is meant: it stores the session and fails the row at once if none came back.
    void init() { QVERIFY(o = sayfa_oturumu::ac()); }
    void cleanup() { sayfa_oturumu::kapat(o); }

    void barGorunur_data() {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("okumalar");  // the first reads, held back
        QTest::newRow("members") << "uyeler"
                                 << "Üyeler ve davetler" << QStringList{"uyeler"};
        QTest::newRow("family journey") << "yolculuk"
                                        << "Ailenin yolculuğu" << QStringList{"goc_haritasi"};
        QTest::newRow("security") << "guvenlik"
                                  << "Gizlilik ve güvenlik"
                                  << QStringList{"ayarlar", "engellerim", "sikayetlerim", "oturumlar"};
        QTest::newRow("complaints") << "sikayetler"
                                    << "Şikâyetler" << QStringList{"sikayet_listesi"};
        QTest::newRow("printing") << "yazdir"
                                  << "Yazdır" << QStringList{};
        // An empty list means no read is held back, so the loading state is not checked for this
        // row.
        QTest::newRow("lineage PDF") << "soy_pdf"
                                     << "e-Devlet soy belgesinden ağaç kur" << QStringList{};
    }
    void barGorunur() {
        QFETCH(QString, rota);
        QFETCH(QString, baslik);
        QFETCH(QStringList, okumalar);
        for (const QString& eylem : okumalar) {
            YerelYanit yavas = YerelYanit::json(R"({"ok":true})");
            yavas.gecikmeMs = 3000;
            o->servis.yanitla(eylem, yavas);
        }
        QWidget* kok = o->gezgin->ust();
        git(rota);
        QTRY_VERIFY(o->gezgin->ust() != kok);
        // QPointer turns null when the page is destroyed, so the wait after the click proves
        // deletion, not just hiding.
        QPointer<QWidget> ekran = o->gezgin->ust();
        for (const QString& eylem : okumalar) QTRY_COMPARE(o->servis.istekler(eylem).size(), 1);
        // Lets layout and events settle, yet 50 ms is far inside the 3000 ms delay, so the reads
        // are still pending.
        QTest::qWait(50);
        if (!okumalar.isEmpty()) QCOMPARE(qobject_cast<Ekran*>(ekran.data())->hal(), Ekran::Hal::Yukleniyor);
        // No answer yet: the bar shows, with its title and the way back.
        QList<UstBar*> gorunen;
        // isVisible() is false under a hidden parent, so a bar on a hidden part of the page does
        // not count.
        for (auto* b : ekran->findChildren<UstBar*>())
            if (b->isVisible()) gorunen << b;
        QCOMPARE(gorunen.size(), 1);
        QCOMPARE(gorunen[0]->baslik()->text(), baslik);
        auto* geri = gorunen[0]->findChild<QWidget*>(QStringLiteral("geriDugmesi"));
        QVERIFY(geri && geri->isVisible());
        QTest::mouseClick(geri, Qt::LeftButton);
        QTRY_VERIFY(!ekran);
        QCOMPARE(o->gezgin->ust(), kok);
    }
};

QTEST_MAIN(TstBekleyenBar)
#include "tst_bekleyen_bar.moc"
