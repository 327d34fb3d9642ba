// The media gallery against the local service: the title and the actions that follow the item
// on show, paging by the arrow keys, the enhancement and reading it leads to, a long gallery
// that fetches only the pictures around the page on show; pictures in both languages.

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <memory>
#include <optional>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/ani/ani_detay/galeri_sayfasi.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "widgets/ag_gorsel.h"
#include "widgets/dugme.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/yazi.h"

namespace {

// arg(id) fills the four places of %1 at once and arg(tur) then fills %2: oge(3, "foto") has the
// large picture /m/b3.png and the file /m/u3.
Kayit oge(int id, const QString& tur) {
    return *Kayit::ayristir(
        QStringLiteral(R"({"id":%1,"tur":"%2","buyuk":"/m/b%1.png","url":"/m/u%1","ad":"dosya %1"})")
            .arg(id)
            .arg(tur)
            .toUtf8());
}

// Ids count from 1 while pages count from 0, so page i shows id i + 1; the picture names expected
// below rest on this.
QList<Kayit> ogeler(const QStringList& turler) {
    QList<Kayit> l;
    for (int i = 0; i < turler.size(); ++i) l << oge(i + 1, turler[i]);
    return l;
}

// Answers for whichever picture is asked; the tests tell pictures apart by the path requested, not
// by what they show.
QByteArray png() {
    QImage resim(64, 48, QImage::Format_RGB32);
    resim.fill(QColor(0xC9, 0xA2, 0x27));
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return bayt;
}

}  // namespace

// Opens the real gallery in a session of its own for each test, but replaces the two routes it
// leads to with ones that note what they got and return at once. The gallery's own result ends up
// in donen, its requests in the service's log, so a test acts on the page and then compares those.
class TstGaleriSayfasi : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // One folder for the whole run; each test builds its own picture store on it.
    QTemporaryDir gorselKlasoru;
    std::unique_ptr<GorselDeposu> gorseller;
    // Empty while the gallery is open and set when it closes, so has_value() doubles as the check
    // for "closed".
    std::optional<bool> donen;
    QList<ani_rotalari::IyilestirIstegi> iyilestirmeler;
    // What the replaced enhancement route returns, one entry for each call in order; when none is
    // left it returns false, as if left without saving.
    QList<bool> iyilestirmeSonuclari;
    QList<Kayit> okumalar;

    // Static, with everything passed as parameters that the coroutine keeps in its frame. A test
    // may end with its gallery still open, so after the wait the session is compared with the one
    // it began in: a late result must not be written into the next test's donen.
    static QCoro::Task<void> acIc(TstGaleriSayfasi* t, ani_rotalari::GaleriIstegi istek) {
        Oturum* o = t->o.get();
        const bool s = co_await rota::ac(o->baglam, ani_rotalari::galeri, nullptr, istek);
        if (t->o.get() == o) t->donen = s;
    }
    // Reads the top widget straight after the start, without waiting, so it relies on the route
    // showing the page before it first suspends. Returns null if another kind of widget is on top.
    GaleriSayfasi* ac(QList<Kayit> medya, int baslangic, bool duzenlenebilir,
                      std::optional<qint64> aniId = {}) {
        donen.reset();
        ani_rotalari::GaleriIstegi istek{std::move(medya), baslangic, duzenlenebilir, aniId};
        gorev::baslat(acIc(this, std::move(istek)));
        auto* g = qobject_cast<GaleriSayfasi*>(o->gezgin->ust());
        if (g) {
            o->gezgin->activateWindow();
            // The arrow keys need an active window. QVERIFY contains a plain return, which would
            // not compile in a function that returns a pointer, hence the lambda; a failure is
            // recorded but ac still goes on.
            [&] { QVERIFY(QTest::qWaitForWindowActive(o->gezgin.get())); }();
        }
        return g;
    }
    // The pictures fetched so far.
    QStringList resimIstekleri() const {
        // Sorted, so the order in which neighbours are fetched doesn't matter. A picture fetched
        // twice appears twice, which the counts in uzunGaleri would reveal.
        QStringList yollar;
        for (const auto& i : o->servis.istekler())
            if (i.yol.startsWith(u"/m/")) yollar << i.yol;
        yollar.sort();
        return yollar;
    }
    // Joins the actions on offer into one text, so that a single comparison covers their presence
    // and absence; a null button means that the action isn't offered.
    static QString eylemler(GaleriSayfasi* g) {
        QStringList e;
        if (g->iyilestirDugmesi()) e << QStringLiteral("İyileştir");
        if (g->okumaDugmesi()) e << QStringLiteral("Okuma");
        return e.join(u',');
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // The picture store is created, given the api and put in the context before a page can open,
    // since the pages take their pictures from it.
    void init() {
        o = std::make_unique<Oturum>();
        o->yukle();
        gorseller = std::make_unique<GorselDeposu>(gorselKlasoru.path());
        gorseller->bellegiBosalt();
        gorseller->apiAyarla(o->api.get());
        o->baglam.gorseller = gorseller.get();
        const QByteArray resim = png();
        // The picture is captured by value because the handler is still called long after init has
        // returned. Paths outside /m/ give nullopt and are left to the service's other answers.
        o->servis.isleyiciKoy([resim](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (!i.yol.startsWith(u"/m/")) return std::nullopt;
            YerelYanit y;
            y.govde = resim;
            y.basliklar = {{"Content-Type", "image/png"}};
            return y;
        });
        iyilestirmeler.clear();
        iyilestirmeSonuclari.clear();
        okumalar.clear();
        // Stands where the enhancement screen would open, so its outcome can be chosen by the test
        // without going through a real save.
        o->rotalar.degistir(
            ani_rotalari::fotoIyilestir,
            [this](Baglam&, QWidget*, ani_rotalari::IyilestirIstegi istek) -> QCoro::Task<bool> {
                iyilestirmeler << istek;
                co_return iyilestirmeSonuclari.isEmpty() ? false : iyilestirmeSonuclari.takeFirst();
            });
        o->rotalar.degistir(ani_rotalari::okuma, [this](Baglam&, QWidget*, Kayit medya) -> QCoro::Task<Yok> {
            okumalar << medya;
            co_return Yok{};
        });
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    // The text scale is global, and resim changes it, so it goes back to 1.0 for the next test.
    // The session is destroyed before the picture store because its context holds a plain pointer
    // to it.
    void cleanup() {
        gorunum_ayar::yaziOlcekAyarla(1.0);
        o.reset();
        gorseller.reset();
        QCoreApplication::processEvents();
    }

    // The title counts from 1; "İyileştir" only for a photo the opener lets change, "Okuma" for
    // a photo or a document whatever the flag, nothing for video and audio. A single item does
    // not page.
    void eylemler_data() {
        QTest::addColumn<QStringList>("turler");
        QTest::addColumn<int>("baslangic");
        QTest::addColumn<bool>("duzenlenebilir");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("eylemler");
        QTest::newRow("one photo, editable") << QStringList{"foto"} << 0 << true << "1 / 1"
                                             << "İyileştir,Okuma";
        QTest::newRow("photo, not editable") << QStringList{"foto", "foto"} << 1 << false << "2 / 2"
                                             << "Okuma";
        QTest::newRow("document, editable") << QStringList{"video", "belge"} << 1 << true << "2 / 2"
                                            << "Okuma";
        QTest::newRow("video") << QStringList{"video", "foto"} << 0 << true << "1 / 2"
                               << "";
        QTest::newRow("audio") << QStringList{"foto", "foto", "ses"} << 2 << true << "3 / 3"
                               << "";
    }
    void eylemler() {
        QFETCH(QStringList, turler);
        QFETCH(int, baslangic);
        QFETCH(bool, duzenlenebilir);
        QFETCH(QString, baslik);
        QFETCH(QString, eylemler);
        GaleriSayfasi* g = ac(ogeler(turler), baslangic, duzenlenebilir);
        QVERIFY(g);
        QCOMPARE(g->baslik()->text(), baslik);
        QCOMPARE(g->baslik()->rol(), tema::Rol::GaleriBasligi);
        // Written with the class name because the fetched column, also called eylemler, hides the
        // function here.
        QCOMPARE(TstGaleriSayfasi::eylemler(g), eylemler);
        QVERIFY(g->goruntuleyici(baslangic));
        auto* sonraki = g->findChild<IkonDugme*>(QStringLiteral("sonraki"));
        QCOMPARE(sonraki->isVisible(), turler.size() > 1);
        // With a single item the keys must change nothing, neither the page nor the title.
        if (turler.size() == 1) {
            QTest::keyClick(g, Qt::Key_Right);
            QTest::keyClick(g, Qt::Key_Left);
            QCOMPARE(g->sira(), 0);
            QCOMPARE(g->baslik()->text(), QStringLiteral("1 / 1"));
        }
    }

    // Paging from a photo to a video drops both actions and back brings them again; the arrow
    // keys turn with the reading direction; neither end pages past itself.
    void kaydirma_data() {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ltr") << false;
        QTest::newRow("rtl") << true;
    }
    void kaydirma() {
        QFETCH(bool, rtl);
        GaleriSayfasi* g = ac(ogeler({"foto", "video", "foto"}), 0, true);
        QVERIFY(g);
        g->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // Read from right to left, the next page lies to the left, so Left goes forward and Right
        // goes back.
        const Qt::Key ileri = rtl ? Qt::Key_Left : Qt::Key_Right, geri = rtl ? Qt::Key_Right : Qt::Key_Left;
        QCOMPARE(eylemler(g), QStringLiteral("İyileştir,Okuma"));
        // Back from the first page stays at 0; it must not wrap to the last. The same is checked
        // for the far end below.
        QTest::keyClick(g, geri);
        QCOMPARE(g->sira(), 0);
        QTest::keyClick(g, ileri);
        QCOMPARE(g->sira(), 1);
        QCOMPARE(g->baslik()->text(), QStringLiteral("2 / 3"));
        QCOMPARE(eylemler(g), QString());
        QVERIFY(g->goruntuleyici(1)->oynatici());
        QTest::keyClick(g, ileri);
        QCOMPARE(g->baslik()->text(), QStringLiteral("3 / 3"));
        QCOMPARE(eylemler(g), QStringLiteral("İyileştir,Okuma"));
        QTest::keyClick(g, ileri);
        QCOMPARE(g->sira(), 2);
        g->findChild<IkonDugme*>(QStringLiteral("onceki"))->click();
        QCOMPARE(g->baslik()->text(), QStringLiteral("2 / 3"));
    }

    // The enhancement gets the item and the memory's id; left without a save, the gallery stays
    // on the same item; after a saved copy it closes with true. The reading's result is ignored.
    void iyilestirme() {
        // The first visit to the enhancement ends without a save, the second with one.
        iyilestirmeSonuclari = {false, true};
        GaleriSayfasi* g = ac(ogeler({"foto", "foto"}), 1, true, 21);
        QVERIFY(g);
        g->iyilestirDugmesi()->click();
        QTRY_COMPARE(iyilestirmeler.size(), 1);
        QCOMPARE(iyilestirmeler[0].medya.kimlik("id"), 2);
        QCOMPARE(iyilestirmeler[0].aniId, std::optional<qint64>(21));
        // Lets the gallery go on after the route's return, so a wrong close would have happened
        // before the checks that it is still open.
        QCoreApplication::processEvents();
        QCOMPARE(o->gezgin->ust(), g);
        QCOMPARE(g->sira(), 1);
        QVERIFY(!donen.has_value());

        g->okumaDugmesi()->click();
        QTRY_COMPARE(okumalar.size(), 1);
        QCOMPARE(okumalar[0].kimlik("id"), 2);
        QCoreApplication::processEvents();
        QCOMPARE(o->gezgin->ust(), g);

        g->iyilestirDugmesi()->click();
        // The second result is true, which the gallery must pass on to its own opener by closing
        // with true.
        QTRY_VERIFY(donen.has_value());
        QCOMPARE(*donen, true);
        QCOMPARE(iyilestirmeler.size(), 2);
    }

    // Thirty photos opened at the eleventh fetch its large picture and its neighbours' alone;
    // a page on fetches one more and lets the one left behind go.
    void uzunGaleri() {
        QStringList turler;
        for (int i = 0; i < 30; ++i) turler << QStringLiteral("foto");
        GaleriSayfasi* g = ac(ogeler(turler), 10, false);
        QVERIFY(g);
        // Page 10 has id 11, so it and its neighbours, pages 9 and 11, ask for b10, b11 and b12.
        QTRY_COMPARE(resimIstekleri(), (QStringList{"/m/b10.png", "/m/b11.png", "/m/b12.png"}));
        QCOMPARE(g->canliSiralar(), (QList<int>{9, 10, 11}));
        QTRY_COMPARE(g->goruntuleyici(10)->foto()->hal(), ag_gorsel::Hal::Hazir);
        QTest::keyClick(g, Qt::Key_Right);
        QCOMPARE(g->baslik()->text(), QStringLiteral("12 / 30"));
        // The window moves by one: page 9 is let go and page 12 is added. Pages 10 and 11 stay
        // alive, so b13 is the only new fetch and the total goes from 3 to 4.
        QCOMPARE(g->canliSiralar(), (QList<int>{10, 11, 12}));
        QTRY_COMPARE(resimIstekleri().size(), 4);
        QCOMPARE(resimIstekleri().last(), QStringLiteral("/m/b13.png"));
        // Time for a surplus request to turn up, so that the count of 4 is final and not just
        // reached in passing.
        QTest::qWait(100);
        QCOMPARE(resimIstekleri().size(), 4);
    }

    void resim_data() { dilOlcekSatirlari(); }
    void resim() {
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        GaleriSayfasi* g = ac(ogeler({"foto", "belge", "video"}), 0, true, 21);
        QVERIFY(g);
        // Waits for the photo itself, or the saved picture might show it still loading.
        QTRY_COMPARE(g->goruntuleyici(0)->foto()->hal(), ag_gorsel::Hal::Hazir);
        QVERIFY(
            !resimKaydet(o->gezgin.get(), QStringLiteral("galeri_foto_%1_%2").arg(dil).arg(olcek)).isEmpty());
        // On to the document, where "Okuma" remains without "İyileştir", so the second picture
        // shows the other set of actions.
        QTest::keyClick(g, Qt::Key_Right);
        if (dil == u"en") QCOMPARE(g->okumaDugmesi()->toolTip(), QStringLiteral("Reading"));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("galeri_belge_%1_%2").arg(dil).arg(olcek))
                     .isEmpty());
    }
};

QTEST_MAIN(TstGaleriSayfasi)
#include "tst_galeri_sayfasi.moc"
