// The tree tab: root choice, fit and centre, "Beni bul", the summary sheet's actions, the
// guest form's locks, what lays the tree out again, the floating add button and the chips in
// the theme, and a look at the guest family's tree.
#include <QAccessible>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "agac/agac_boyaci.h"
#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/katman.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/misafir_veri.h"
#include "destek/agac_ornekleri.h"
#include "destek/bekle.h"
#include "destek/ipucu.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/misafir/misafir_rotalari.h"

using namespace agac_duzen;

namespace {
// Builds the smallest tree record these tests need. `rol` decides the editing rights: with 2 the
// screen has its add button, with 1 it has none. The default name comes back in the share request
// checked by ozetVeUyeEkleme.
Kayit agacKaydi(int rol, const char* ad = "Ak ailesi") {
    Kayit k = Kayit::nesne();
    k.ata("id", 7);
    k.ata("ad", ad);
    k.ata("rol_seviye", rol);
    return k;
}

// Takes each route type through `auto` and gives its name as a QString, the form in which
// AcilanRota keeps it, so the two can be compared directly.
QString ad(const auto& rota) { return QString::fromLatin1(rota.ad); }
}  // namespace

// Each test runs on a fresh session made by init. A test calls ac to put a tree into the session's
// state and build the screen over it, then drives the screen through its buttons, its canvas or
// its own methods. The results are read from three places: the canvas transform and last layout,
// the log of the fake presenter `o->sunum`, and the opened routes in `acilanlar`. Sheets shown by
// the fake presenter are answered from `o->sunum.cevaplar`, which must be set before the sheet is
// opened.
class TstAgacEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Built by ac with the session's context, so it has to be destroyed before `o`; being declared
    // after it gives the same order if cleanup does not run.
    std::unique_ptr<AgacEkrani> ekran;
    // Filled by the routes registered in init, in the order they are opened, with the name and
    // argument of each. The tests rely on that order when they index it.
    QList<AcilanRota> acilanlar;

    // Builds the tab over `veri` and shows it with a canvas of exactly `tuvalBoyu`.
    void ac(std::shared_ptr<const AgacVeri> veri, const Kayit& agac, QSize tuvalBoyu, bool misafir = false) {
        // The tree goes into the state before the screen is built, so the screen finds its data at
        // construction.
        o->durum->yerelAgacKur(agac, std::move(veri));
        ekran = std::make_unique<AgacEkrani>(o->baglam, misafir);
        // The extra 200 is only a first guess at the height of what surrounds the canvas. The true
        // difference can be measured once the window is shown and laid out.
        ekran->resize(tuvalBoyu + QSize(0, 200));
        ekran->show();
        QVERIFY(QTest::qWaitForWindowExposed(ekran.get()));
        if (!ekran->tuval()->isVisible()) return;  // an empty tree has no canvas
        // What the window needs beyond the canvas. For a wanted 800×600 the window starts at
        // 800×800; if the canvas then comes out 650 high, the difference is (0, 150) and the
        // window is resized to 800×750.
        const QSize fark = ekran->size() - ekran->tuval()->size();
        ekran->resize(tuvalBoyu + fark);
        QTRY_COMPARE(ekran->tuval()->size(), tuvalBoyu);
        // Tapping the chosen chip again fits the view anew, now at its final size.
        ekran->kokSecimiAyarla(ekran->kokSecimi());
        // Lets queued layout and paint work finish, so that the test starts from a settled view
        // and its counters do not move later on.
        QCoreApplication::processEvents();
    }

    // Searches all descendants by object name and gives null when there is none; several tests use
    // the null to check that a button is absent.
    template <class T>
    T* bul(const char* ad) {
        return ekran->findChild<T*>(QString::fromLatin1(ad));
    }

    // The colour at `nokta` of what `w` shows.
    static QColor renkte(QWidget* w, QPoint nokta) {
        // `grab` renders the widget itself, whatever covers it on screen. RGB32 has no alpha, so
        // the result compares equal to an opaque theme colour. `nokta` counts image pixels, which
        // match widget coordinates at a device pixel ratio of 1.
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32).pixelColor(nokta);
    }
    // Whether `renk` is drawn anywhere in `w` (the core of a label's strokes), within a few
    // steps: the cream of a chip is not yet white.
    static bool renkVar(QWidget* w, const QColor& renk) {
        const QImage r = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QColor c = r.pixelColor(x, y);
                // The three channel differences are summed and must stay below 6. Against white,
                // (254, 253, 254) gives 1 + 2 + 1 = 4 and counts as found, while (253, 253, 253)
                // gives 6 and does not.
                if (std::abs(c.red() - renk.red()) + std::abs(c.green() - renk.green()) +
                        std::abs(c.blue() - renk.blue()) <
                    6)
                    return true;
            }
        return false;
    }

    // Compares both axes with one scale, so a stretched view fails too. The scale may be off by
    // 0.001 and the offsets by 0.01 pixel, which leaves room for rounding in expected values such
    // as 384 / 736.
    static void donusumKarsilastir(const QTransform& t, double olcek, double dx, double dy) {
        QVERIFY2(std::abs(t.m11() - olcek) < 1e-3 && std::abs(t.m22() - olcek) < 1e-3,
                 qPrintable(QString::number(t.m11())));
        QVERIFY2(std::abs(t.dx() - dx) < 1e-2 && std::abs(t.dy() - dy) < 1e-2,
                 qPrintable(QStringLiteral("%1, %2").arg(t.dx()).arg(t.dy())));
    }

private Q_SLOTS:
    // The theme goes on the application once, before a widget exists; the colour, size and menu
    // height checks below all measure themed widgets.
    void initTestCase() { tema::uygula(*qApp); }

    // Runs before each test and each data row. The session must exist before the recorders are put
    // into its routes, and the list is emptied so that indexes start at 0 again.
    void init() {
        o = std::make_unique<Oturum>();
        acilanlar.clear();
        rotaKaydet(o->rotalar, misafir_rotalari::kilit, acilanlar);
        rotaKaydet(o->rotalar, misafir_rotalari::profil, acilanlar);
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
        rotaKaydet(o->rotalar, kisi_rotalari::form, acilanlar);
        rotaKaydet(o->rotalar, agac_rotalari::agacResmi, acilanlar);
    }
    // The screen goes first because it was built with the session's context and its state.
    void cleanup() {
        ekran.reset();
        o.reset();
    }

    void sigdir_data() {
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<double>("olcek");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        // The numbers agree with a drawing 736 wide and a margin of 8: (800 − 736) / 2 = 32
        // centres it, and the scale stays at 1 although 784 / 736 would allow more. Vertically it
        // starts at the margin instead of being centred.
        QTest::newRow("800×600") << QSize(800, 600) << 1.0 << 32.0 << 8.0;
        // Here the width is the limit: 400 − 2 × 8 = 384 is left for 736, and the scaled drawing
        // then begins exactly at the margin.
        QTest::newRow("400×300") << QSize(400, 300) << 384.0 / 736 << 8.0 << 8.0;
    }
    // Fitted at the first show, and again by "Ekrana sığdır" after a pan.
    void sigdir() {
        QFETCH(QSize, boyut);
        QFETCH(double, olcek);
        QFETCH(double, dx);
        QFETCH(double, dy);
        ac(ornekA(), agacKaydi(2), boyut);
        // An identity transform means that no fit has happened yet. A fit at scale 1 still differs
        // from it through its offsets.
        QTRY_VERIFY(ekran->tuval()->donusum() != QTransform());
        donusumKarsilastir(ekran->tuval()->donusum(), olcek, dx, dy);
        ekran->tuval()->kaydir({-50, -20});
        // Shows that the pan really moved the view; otherwise the comparison after the button
        // would pass even if the button did nothing.
        QVERIFY(std::abs(ekran->tuval()->donusum().dx() - dx) > 1);
        bul<QToolButton>("sigdirDugmesi")->click();
        donusumKarsilastir(ekran->tuval()->donusum(), olcek, dx, dy);
    }

    // A new window size keeps what stood in the middle of the view in the middle.
    void boyutDegisince_data() {
        QTest::addColumn<QSize>("fark");
        QTest::newRow("büyür") << QSize(200, 100);
        QTest::newRow("küçülür") << QSize(-300, -200);
    }
    void boyutDegisince() {
        QFETCH(QSize, fark);
        ac(ornekA(1), agacKaydi(2), {800, 600});
        QTRY_VERIFY(ekran->tuval()->donusum() != QTransform());
        // Moves the view off its fitted place, so that a plain refit after the resize could not
        // pass as keeping the centre.
        ekran->tuval()->kaydir({-50, -20});
        // The tree point under the view's centre, taken back through the inverse transform. After
        // growing by 200×100 the canvas is 1000×700 and this same point has to map to (500, 350);
        // after shrinking to 500×400, to (250, 200).
        const QPointF orta = ekran->tuval()->donusum().inverted().map(QPointF(400, 300));
        const double olcek = ekran->tuval()->olcek();
        ekran->resize(ekran->size() + fark);
        const QSize yeni = QSize(800, 600) + fark;
        QTRY_COMPARE(ekran->tuval()->size(), yeni);
        QCoreApplication::processEvents();
        const QPointF simdi = ekran->tuval()->donusum().map(orta);
        QVERIFY2(
            std::abs(simdi.x() - yeni.width() / 2.0) < 0.5 && std::abs(simdi.y() - yeni.height() / 2.0) < 0.5,
            qPrintable(QStringLiteral("%1, %2").arg(simdi.x()).arg(simdi.y())));
        // The resize may only move the view. The scale is compared with the one before, so a refit
        // that changes the zoom fails here.
        QCOMPARE(ekran->tuval()->olcek(), olcek);
    }

    void sigdirSinirlari() {
        Sinir bos;
        // A default `Sinir` holds no drawing and a 0×0 view has no room. Both give an empty
        // optional instead of a transform, so callers have to test the result.
        QVERIFY(!AgacTuvali::sigdir({800, 600}, bos));
        QVERIFY(!AgacTuvali::sigdir({0, 0}, {-20, -30, 576, 282}));
        // A very wide tree stops at 0.2 and overflows the view.
        const auto t = AgacTuvali::sigdir({400, 300}, {-20, -30, 20000, 1100});
        QVERIFY(t);
        // Fitting some 20000 units into 400 pixels would need a scale near 0.02, which is below
        // the floor.
        QCOMPARE(t->m11(), 0.2);
    }

    void beniBul() {
        ac(ornekA(1), agacKaydi(2), {800, 600});
        // Person 1 is the user in this fixture and is selected beforehand. The button has to
        // centre the card at 0.95 and keep the selection, and the empty presenter log shows that
        // it opens no summary sheet.
        ekran->seciliAyarla(1);
        bul<QToolButton>("beniBulDugmesi")->click();
        donusumKarsilastir(ekran->tuval()->donusum(), 0.95, 98.85, 170.92);
        QCOMPARE(ekran->secili(), std::optional<qint64>(1));
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    void beniBulKendisiYok() {
        ac(ornekA(std::nullopt), agacKaydi(2), {800, 600});
        // Waits for the first fit before saving the transform; saving it too early would let the
        // late fit look like a move made by the button.
        QTRY_VERIFY(ekran->tuval()->donusum() != QTransform());
        const QTransform once = ekran->tuval()->donusum();
        bul<QToolButton>("beniBulDugmesi")->click();
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Ağaçta sizi gösteren profil seçilmemiş."});
        QCOMPARE(ekran->tuval()->donusum(), once);
    }

    void kokBul_data() {
        QTest::addColumn<QString>("secim");
        QTest::addColumn<int>("kusak");
        // The expected root. With 4 generations the search climbs two steps from the user, 9 → 5 →
        // 1 on the father's side and 9 → 6 → 3 on the mother's; with 3 generations it climbs one,
        // 9 → 5.
        QTest::addColumn<qint64>("kok");
        // The guest family: the user 9, father 5, father's father 1, mother 6, her father 3.
        QTest::newRow("baba tarafı") << "baba" << 4 << qint64(1);
        QTest::newRow("anne tarafı") << "anne" << 4 << qint64(3);
        QTest::newRow("benden başla") << "ben" << 4 << qint64(9);
        QTest::newRow("üç kuşak") << "baba" << 3 << qint64(5);
        QTest::newRow("seçilen kişi") << "kisi:12" << 4 << qint64(12);
        QTest::newRow("silinmiş kişi baba tarafına düşer") << "kisi:999" << 4 << qint64(1);
        QTest::newRow("bilinmeyen kol") << "kol:5" << 4 << qint64(1);
    }
    void kokBul() {
        QFETCH(QString, secim);
        QFETCH(int, kusak);
        const AgacVeri veri(misafir_veri::misafirHam());
        // `kokBul` is static and needs no screen. An empty result becomes −1, which is no expected
        // root, so it fails the row instead of being dereferenced. QTEST compares with the "kok"
        // column of the current row.
        QTEST(AgacEkrani::kokBul(veri, misafir_veri::misafirAgac(), secim, kusak).value_or(-1), "kok");
    }

    void kolSecimi() {
        Kayit ham = ornekAHam();
        // The branch list is put into the raw record before AgacVeri is made from it. The chip's
        // object name carries the branch id, and the branch's root person 5 must become the first
        // card of the layout.
        Kayit kollar = Kayit::liste();
        kollar.ekle(*Kayit::ayristir(R"({"id":4,"ad":"Ece kolu","kok_kisi_id":5})"));
        ham.ata("kollar", kollar);
        ac(std::make_shared<const AgacVeri>(ham), agacKaydi(2), {800, 600});
        auto* cip = bul<QPushButton>("kokCipi_kol:4");
        QVERIFY(cip);
        QCOMPARE(cip->text(), QStringLiteral("Ece kolu"));
        cip->click();
        QCOMPARE(ekran->kokSecimi(), QStringLiteral("kol:4"));
        QCOMPARE(ekran->sonDuzen()->kartlar.front().kisiId, 5);
        QVERIFY(bul<QPushButton>("kokCipi_kol:4")->isChecked());
        QVERIFY(!bul<QPushButton>("kokCipi_baba")->isChecked());
    }

    // A branch's name comes from the service: its chip's tooltip shows it as sent, with the keys.
    void kolAdiIpucu_data() { ipucu::dusmanMetinler(); }
    void kolAdiIpucu() {
        QFETCH(QString, metin);
        Kayit ham = ornekAHam();
        // The record is built field by field because a text with quotes or backslashes would have
        // to be escaped inside a JSON literal.
        Kayit kol = Kayit::nesne();
        kol.ata("id", 4);
        kol.ata("ad", metin);
        kol.ata("kok_kisi_id", 5);
        Kayit kollar = Kayit::liste();
        kollar.ekle(kol);
        ham.ata("kollar", kollar);
        ac(std::make_shared<const AgacVeri>(ham), agacKaydi(2), {800, 600});
        auto* cip = bul<QPushButton>("kokCipi_kol:4");
        QVERIFY(cip);
        // The chip has to carry the text unchanged, and the tooltip is the same text followed by
        // the shortcut. Both are checked since a label and a tooltip can treat markup or an
        // ampersand differently.
        QCOMPARE(cip->text(), metin);
        QCOMPARE(ipucu::gorunen(cip), metin + QStringLiteral(" (Ctrl+F)"));
    }

    // Generation count: on "Benden başla" with nothing further to show the signature holds and
    // the selected card is centred; a new root refits.
    void kusakSayisi() {
        ac(ornekA(1), agacKaydi(2), {800, 600});
        bul<QPushButton>("kokCipi_ben")->click();
        ekran->seciliAyarla(3);
        ekran->kusakSayisiAyarla(5);
        // The two scales tell the two paths apart: 0.95 is the zoom of centring one card, as in
        // beniBul, and 1.0 is the fit of this small tree in 800×600.
        QTRY_VERIFY(std::abs(ekran->tuval()->olcek() - 0.95) < 1e-9);
        ekran->kokYap(3);
        QTRY_COMPARE(ekran->tuval()->olcek(), 1.0);
    }

    // The generation menu: "{n} kuşak" for 2 to 8, the current count marked, each entry 48 high.
    void kusakMenusu() {
        ac(ornekA(1), agacKaydi(2), {800, 600});
        QMenu* menu = bul<QToolButton>("kusakMenusu")->menu();
        QVERIFY(menu);
        // Polishing applies the theme to a menu that has never been shown; without it the geometry
        // below could be measured with unstyled entries.
        menu->ensurePolished();
        const QList<QAction*> eylemler = menu->actions();
        QCOMPARE(eylemler.size(), 7);
        for (int i = 0; i < eylemler.size(); ++i) {
            QCOMPARE(eylemler[i]->text(), QStringLiteral("%1 kuşak").arg(i + 2));
            // Entry i stands for i + 2 generations, so the mark belongs to i = 2, the starting
            // count of 4.
            QCOMPARE(eylemler[i]->isChecked(), i + 2 == 4);
            QCOMPARE(menu->actionGeometry(eylemler[i]).height(), 48);
        }
    }

    // Only what the layout is made from lays the tree out again: a count change touches
    // nothing, a new root or generation count lays it out once, the same root only refits.
    void duzenKaynagi_data() {
        QTest::addColumn<QString>("degisim");
        QTest::addColumn<int>("yeniDuzen");
        QTest::newRow("sayaç") << "sayac" << 0;
        QTest::newRow("aynı kök çipi") << "ayniCip" << 0;
        QTest::newRow("kök") << "kok" << 1;
        QTest::newRow("kuşak sayısı") << "kusak" << 1;
        QTest::newRow("aynı veri yeniden") << "ayniVeri" << 0;
        QTest::newRow("yeni veri") << "yeniVeri" << 1;
    }
    void duzenKaynagi() {
        QFETCH(QString, degisim);
        QFETCH(int, yeniDuzen);
        ac(ornekA(1), agacKaydi(2), {800, 600});
        // The baseline after ac has settled. `kurulum` must stay the same in every row, while
        // `duzen` may grow by exactly the row's `yeniDuzen`.
        const int kurulum = ekran->kurulumSayisi(), duzen = ekran->duzenSayisi();
        // Keeping this copy holds the old layout alive, so a new one cannot take over its address
        // and look unchanged in the pointer comparison below.
        const auto oncekiDuzen = ekran->sonDuzen();
        QVERIFY(duzen > 0);
        if (degisim == QLatin1String("sayac")) {
            // The reply has to be waiting in the fake service before `bildirimSay` asks for it.
            o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":6})"));
            bekle(o->durum->bildirimSay());
            QCOMPARE(o->durum->bildirimSayisi(), 6);
        } else if (degisim == QLatin1String("ayniCip")) {
            bul<QPushButton>("kokCipi_baba")->click();
        } else if (degisim == QLatin1String("kok")) {
            ekran->kokYap(3);
        } else if (degisim == QLatin1String("kusak")) {
            ekran->kusakSayisiAyarla(3);
            QVERIFY(ekran->findChild<QAction*>(QStringLiteral("kusak_3"))->isChecked());
        } else if (degisim == QLatin1String("ayniVeri")) {
            // A new record with the very same data pointer: the tree is announced again, yet
            // nothing that the layout is made from has changed.
            o->durum->yerelAgacKur(agacKaydi(2), o->durum->veri());
        } else {
            // Equal content in a new AgacVeri object counts as new data, because one layout is
            // expected here and none in the row above that reuses the pointer.
            o->durum->yerelAgacKur(agacKaydi(2), ornekA(1));
        }
        // Gives queued work a turn, so that a layout arriving late would be counted as well.
        QCoreApplication::processEvents();
        QCOMPARE(ekran->kurulumSayisi(), kurulum);
        QCOMPARE(ekran->duzenSayisi(), duzen + yeniDuzen);
        QCOMPARE(ekran->sonDuzen() == oncekiDuzen, yeniDuzen == 0);
        QVERIFY(ekran->tuval()->sahne());
        // The scene must use the same layout object as the screen, not a copy or an older one,
        // since card indexes from `sonDuzen` are used to ask the scene for areas.
        QCOMPARE(&ekran->tuval()->sahne()->duzen(), ekran->sonDuzen().get());
    }

    // A tree record that takes the editing role away takes the add button with it, in place.
    void rolDegisince() {
        ac(ornekA(1), agacKaydi(2), {800, 600});
        QVERIFY(bul<QToolButton>("uyeEkleDugmesi"));
        const int kurulum = ekran->kurulumSayisi();
        o->durum->yerelAgacKur(agacKaydi(1), o->durum->veri());
        // No event loop runs between the change and this search, so the button has to be gone at
        // once; one merely marked with `deleteLater` would still be found.
        QVERIFY(!bul<QToolButton>("uyeEkleDugmesi"));
        o->durum->yerelAgacKur(agacKaydi(2), o->durum->veri());
        QVERIFY(bul<QToolButton>("uyeEkleDugmesi"));
        QCOMPARE(ekran->kurulumSayisi(), kurulum);
    }

    // A tap on the hidden-children chip makes that person the root; the show-parents button
    // climbs to the father.
    void cipVeUstDugmesi() {
        ac(std::make_shared<const AgacVeri>(misafir_veri::misafirHam()), misafir_veri::misafirAgac(),
           {1000, 700});
        // Two generations from person 5 leave room for 5 and the child 9 only. The two children of
        // 9 are counted in `gizli`, and that is what gives the card its chip.
        ekran->kusakSayisiAyarla(2);
        ekran->kokYap(5);  // its grandchildren are hidden under card 9
        QCOMPARE(ekran->sonDuzen()->kartlar.front().kisiId, 5);
        // The click point is computed from the transform, so the refit for the new root has to be
        // finished first.
        QTRY_COMPARE(ekran->tuval()->olcek(), 1.0);
        AgacSahnesi* sahne = ekran->tuval()->sahne();
        const auto& kartlar = ekran->sonDuzen()->kartlar;
        const auto dokuz =
            std::find_if(kartlar.begin(), kartlar.end(), [](const auto& k) { return k.kisiId == 9; });
        QVERIFY(dokuz != kartlar.end() && dokuz->gizli == 2);
        // Areas are known in tree coordinates; the transform turns the chip's centre into the
        // canvas pixel to click. The index is the card's place in the layout, not the person's id.
        const QPoint cip = ekran->tuval()
                               ->donusum()
                               .map(sahne->cipAlani(size_t(dokuz - kartlar.begin())).center())
                               .toPoint();
        QTest::mouseClick(ekran->tuval(), Qt::LeftButton, {}, cip);
        QCOMPARE(ekran->kokSecimi(), QStringLiteral("kisi:9"));

        QVERIFY(ekran->sonDuzen()->kartlar.front().ust);
        QTRY_COMPARE(ekran->tuval()->olcek(), 1.0);
        // Card 0 is the root, now person 9. The scene is asked for again, since `sahne` was taken
        // before the root changed.
        const QPoint ust =
            ekran->tuval()->donusum().map(ekran->tuval()->sahne()->ustDugmeAlani(0).center()).toPoint();
        QTest::mouseClick(ekran->tuval(), Qt::LeftButton, {}, ust);
        QCOMPARE(ekran->kokSecimi(), QStringLiteral("kisi:5"));
    }

    void uveyVeKoruyucuEbeveynlerAtlanir() {
        // The only child, 3, is also the user and has one step and one foster parent. The climb
        // towards the father's side therefore stops at 3, although a couple is recorded.
        Kayit ham = *Kayit::ayristir(R"({"kisiler":[{"id":1,"cinsiyet":"E"},{"id":2,"cinsiyet":"K"},{"id":3}],
            "aileler":[{"id":1,"es1":1,"es2":2}],
            "cocuklar":[{"aile":1,"kisi":3,"bag1":"uvey","bag2":"koruyucu"}],"akrabalik":{},"kollar":[],"ben_kisi_id":3})");
        ac(std::make_shared<const AgacVeri>(ham), agacKaydi(2), {800, 600});
        QCOMPARE(ekran->sonDuzen()->kartlar.front().kisiId, 3);
        QVERIFY(ekran->sonDuzen()->kartlar.front().ust);
        const QPoint ust =
            ekran->tuval()->donusum().map(ekran->tuval()->sahne()->ustDugmeAlani(0).center()).toPoint();
        QTest::mouseClick(ekran->tuval(), Qt::LeftButton, {}, ust);
        // The tap must not make person 1 or 2 the root: the choice reads "baba", not "kisi:1" or
        // "kisi:2".
        QCOMPARE(ekran->kokSecimi(), QStringLiteral("baba"));
    }

    // A tap selects the person and opens the sheet; its buttons do what the role allows.
    void ozetVeUyeEkleme() {
        ac(ornekA(1), agacKaydi(2), {800, 600});
        // The answer the fake sheet gives as soon as it is shown: the relation after the colon
        // ends up in the form request.
        o->sunum.cevaplar = {QStringLiteral("akraba:es")};
        // 3 is a card index; the card there belongs to person 5, as the selection check shows.
        const QPoint kart =
            ekran->tuval()->donusum().map(ekran->tuval()->sahne()->kartAlani(3).center()).toPoint();
        QTest::mouseClick(ekran->tuval(), Qt::LeftButton, {}, kart);
        QCOMPARE(ekran->secili(), std::optional<qint64>(5));
        // The sheet's answer is handled after the click has returned, so the route is waited for.
        // The add button further down opens its route directly and needs no wait.
        QTRY_COMPARE(acilanlar.size(), 1);
        QCOMPARE(o->sunum.gunluk(), QStringList{"altPanel: agacOzet"});
        QCOMPARE(acilanlar[0].ad, ad(kisi_rotalari::form));
        // `any_cast` throws unless the stored type matches exactly, so these casts also pin the
        // argument type each route is given.
        auto istek = std::any_cast<KisiFormIstegi>(acilanlar[0].arguman);
        QCOMPARE(istek.hedef, std::optional<qint64>(5));
        QCOMPARE(istek.iliski, QStringLiteral("es"));

        bul<QToolButton>("uyeEkleDugmesi")->click();
        istek = std::any_cast<KisiFormIstegi>(acilanlar.at(1).arguman);
        // The add button aims at the selected person and leaves the relation empty for the form to
        // ask, unlike the sheet's relative buttons.
        QCOMPARE(istek.hedef, std::optional<qint64>(5));
        QVERIFY(istek.iliski.isEmpty());

        o->sunum.cevaplar = {QStringLiteral("profil")};
        ekran->ozetGoster(4);
        QTRY_COMPARE(acilanlar.size(), 3);
        QCOMPARE(acilanlar[2].ad, ad(kisi_rotalari::profil));
        QCOMPARE(std::any_cast<qint64>(acilanlar[2].arguman), 4);

        o->sunum.cevaplar = {QStringLiteral("kok")};
        ekran->ozetGoster(3);
        // This answer opens no route; the change of root is the only sign that the sheet's answer
        // has been handled.
        QTRY_COMPARE(ekran->kokSecimi(), QStringLiteral("kisi:3"));

        bul<QToolButton>("paylasDugmesi")->click();
        QCOMPARE(acilanlar.last().ad, ad(agac_rotalari::agacResmi));
        const auto resim = std::any_cast<AgacResmiIstegi>(acilanlar.last().arguman);
        QCOMPARE(resim.agacAdi, QStringLiteral("Ak ailesi"));
        QCOMPARE(resim.ekran.data(), ekran.get());
    }

    // The add button floats in green at the trailing bottom corner of the tree, and follows it
    // when the tab is resized or turns direction; the chip of the current root reads white on
    // green, the others on cream.
    void ekleVeCiplerTemada_data() {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("soldan sağa") << false;
        QTest::newRow("sağdan sola") << true;
    }
    void ekleVeCiplerTemada() {
        QFETCH(bool, rtl);
        ac(ornekA(1), agacKaydi(2), {800, 600});
        if (rtl) ekran->setLayoutDirection(Qt::RightToLeft);
        // The canvas gets another size after the button was placed, so a button that kept its old
        // position would fail.
        ekran->resize(ekran->size() + QSize(-120, 40));
        auto* ekle = bul<QToolButton>("uyeEkleDugmesi");
        QVERIFY(ekle && ekle->isVisible());
        const QRect tuval(ekran->tuval()->mapTo(ekran.get(), QPoint()), ekran->tuval()->size());
        // `QRect::bottom` is the last row inside, so + 1 gives the edge itself. A canvas with its
        // top at 100 and a height of 640 has bottom 739, and the button must end at 740 − 16 =
        // 724.
        QTRY_COMPARE(ekle->mapTo(ekran.get(), QPoint()).y() + ekle->height(), tuval.bottom() + 1 - 16);
        // Read after the wait on y, when the button has reached its place. The trailing side is
        // the left one in right-to-left, and the 16 pixel gap moves with it.
        const int x = ekle->mapTo(ekran.get(), QPoint()).x();
        if (rtl)
            QCOMPARE(x, tuval.left() + 16);
        else
            QCOMPARE(x + ekle->width(), tuval.right() + 1 - 16);
        QCOMPARE(ekle->size(), QSize(56, 56));
        QCOMPARE(ekle->accessibleName(), QStringLiteral("Üye ekle"));
        // Near the left edge at half of the 56 pixel height, to meet the button's fill and not the
        // sign in its middle.
        QCOMPARE(renkte(ekle, QPoint(8, 28)), tema::renk::yesil);

        for (const char* ad : {"kokCipi_baba", "kokCipi_anne"}) {
            auto* cip = bul<QPushButton>(ad);
            const bool secili = cip->isChecked();
            // The string_view makes this a comparison of characters; two `const char*` would be
            // compared by address.
            QCOMPARE(secili, ad == std::string_view("kokCipi_baba"));
            QCOMPARE(renkte(cip, QPoint(8, cip->height() / 2)),
                     secili ? tema::renk::yesil : tema::renk::krem);
            // White must come from the label, since neither fill is white. The pair of checks
            // makes sure the unchosen chip has body-coloured words and no white ones.
            QCOMPARE(renkVar(cip, tema::renk::beyaz), secili);
            QCOMPARE(renkVar(cip, tema::renk::metin), !secili);
        }
    }

    // Covers a screen that is built with the lower role from the start; rolDegisince covers the
    // change on a screen already shown.
    void okuyucuRolundeEklemeYok() {
        ac(ornekA(1), agacKaydi(1), {800, 600});
        QVERIFY(!bul<QToolButton>("uyeEkleDugmesi"));
    }

    void misafirKilitleri_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("agacAdi");
        QTest::addColumn<QStringList>("kilitler");
        QTest::newRow("tr") << "tr"
                            << "Örnek ağaç" << QStringList{"Üye ekle", "Ağacı paylaş", "Akraba ekle"};
        // The lock is handed the feature's name in the language in use.
        QTest::newRow("en") << "en"
                            << "Sample tree" << QStringList{"Add member", "Share the tree", "Add relative"};
    }
    void misafirKilitleri() {
        QFETCH(QString, dil);
        QFETCH(QString, agacAdi);
        QFETCH(QStringList, kilitler);
        // The language is set and awaited before the screen is built, so its title and the names
        // given to the lock come from the same language.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        ac(std::make_shared<const AgacVeri>(misafir_veri::misafirHam()), misafir_veri::misafirAgac(),
           {1000, 700}, true);
        QCOMPARE(bul<QLabel>("agacBaslik")->text(), agacAdi);
        // In guest form the add and share buttons are present but lead to the lock route, and so
        // does the sheet's relative button. The three are used in the order of the `kilitler`
        // column.
        bul<QToolButton>("uyeEkleDugmesi")->click();
        bul<QToolButton>("paylasDugmesi")->click();
        o->sunum.cevaplar = {QStringLiteral("akraba:cocuk")};
        ekran->ozetGoster(9);
        // The first sheet's answer has to be handled before the next answer is set, or the fourth
        // route could land among the first three.
        QTRY_COMPARE(acilanlar.size(), 3);
        o->sunum.cevaplar = {QStringLiteral("profil")};
        ekran->ozetGoster(9);
        QTRY_COMPARE(acilanlar.size(), 4);
        QStringList verilen;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(acilanlar[i].ad, ad(misafir_rotalari::kilit));
            verilen << std::any_cast<QString>(acilanlar[i].arguman);
        }
        QCOMPARE(verilen, kilitler);
        // A guest may open a profile: it goes to the guest's own profile route with the person's
        // id, not to the lock.
        QCOMPARE(acilanlar[3].ad, ad(misafir_rotalari::profil));
        QCOMPARE(std::any_cast<qint64>(acilanlar[3].arguman), 9);

        QSignalSpy cikis(ekran.get(), &AgacEkrani::misafirdenCikildi);
        bul<QToolButton>("misafirCikis")->click();
        QCOMPARE(cikis.count(), 1);
    }

    // The summary sheet as it opens over a real window: "Siz" or the kinship line in the
    // kinship green and the life span in grey (neither in the body colour), a grip on top, at
    // most 85 % of the window high with the rest scrolling, and the relative buttons wrapping
    // inside the sheet.
    void ozetPaneli_data() {
        QTest::addColumn<QSize>("pencere");
        QTest::addColumn<qint64>("kisi");
        QTest::addColumn<QString>("akrabalik");
        QTest::addColumn<bool>("kayar");  // the content is taller than the sheet may be
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::addColumn<bool>("kesik");  // "Ağacı bu kişiden başlat" does not fit
        QTest::newRow("siz, geniş") << QSize(900, 760) << qint64(9) << "Siz" << false << "tr" << 1.0 << false;
        QTest::newRow("kuzen, dar ve alçak")
            << QSize(360, 320) << qint64(12) << "Kuzen · Dayının oğlu" << true << "tr" << 1.0 << false;
        QTest::newRow("en, büyük yazı, dar")
            << QSize(360, 700) << qint64(12) << "Cousin · Uncle's son" << false << "en" << 1.3 << true;
    }
    void ozetPaneli() {
        QFETCH(QSize, pencere);
        QFETCH(qint64, kisi);
        QFETCH(QString, akrabalik);
        QFETCH(bool, kayar);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        QFETCH(bool, kesik);
        if (dil != u"tr") bekle(o->dil.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        // The text scale is global to the process. The guard puts it back even when a failed check
        // leaves the test early, so later tests measure at 1.0.
        const auto olcekGeri = qScopeGuard([] { gorunum_ayar::yaziOlcekAyarla(1.0); });
        Gezgin& gezgin = *o->gezgin;
        gezgin.resize(pencere);
        gezgin.kokIcerikAyarla(new QWidget);
        gezgin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gezgin));
        GercekSunum sunum(&gezgin);
        // The real presenter replaces the fake one before ac builds the screen, so the sheet opens
        // as a layer over `gezgin`.
        o->baglam.sunum = &sunum;
        // Declared after `sunum`, so it runs first on the way out and the context does not keep a
        // pointer to a destroyed local.
        const auto geriAl = qScopeGuard([this] { o->baglam.sunum = &o->sunum; });
        ac(std::make_shared<const AgacVeri>(misafir_veri::misafirHam()), misafir_veri::misafirAgac(),
           {800, 600}, true);
        // ac has shown the screen as a window of its own, which may have taken the activation. The
        // focus step below needs this window to be active.
        gezgin.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&gezgin));
        ekran->ozetGoster(kisi);
        QTRY_COMPARE(gezgin.katmanlar().size(), 1);
        Katman* katman = gezgin.katmanlar().first();
        QWidget* icerik = katman->icerik();
        QCOMPARE(icerik->objectName(), QStringLiteral("agacOzet"));
        QTRY_VERIFY(katman->panel()->isVisible());
        QCoreApplication::processEvents();

        auto* akr = icerik->findChild<QLabel*>(QStringLiteral("ozetAkrabalik"));
        QVERIFY(akr);
        QCOMPARE(akr->text(), akrabalik);
        QVERIFY(renkVar(akr, tema::renk::cimen));
        QVERIFY(!renkVar(akr, tema::renk::metin));
        auto* yillar = icerik->findChild<QLabel*>(QStringLiteral("ozetYillar"));
        QVERIFY(yillar);
        QVERIFY(renkVar(yillar, tema::renk::gri));
        QVERIFY(!renkVar(yillar, tema::renk::metin));

        auto* tutamak = icerik->findChild<QFrame*>(QStringLiteral("ozetTutamak"));
        QVERIFY(tutamak && tutamak->isVisible());
        QCOMPARE(tutamak->property(tema::turOzelligi).toString(), tema::turAdi(tema::Tur::Tutamak));

        // For the 320 pixel high window the limit is 272, and for the 760 one it is 646.
        QVERIFY2(katman->panel()->height() <= pencere.height() * 0.85,
                 qPrintable(QString::number(katman->panel()->height())));
        const QRect panel = katman->panel()->rect();
        QWidget* baslat = icerik->findChild<QPushButton*>(QStringLiteral("ozetBaslat"));
        auto* kaydirma = icerik->findChild<QScrollArea*>(QStringLiteral("ozetKaydirma"));
        QVERIFY(kaydirma);
        QCOMPARE(kaydirma->verticalScrollBar()->isVisible(), kayar);
        // The last button taken by Tab is scrolled into view.
        baslat->setFocus(Qt::TabFocusReason);
        // The scroll area follows the focus change; its move has to be done before the positions
        // are read.
        QCoreApplication::processEvents();
        for (const char* ad : {"ozetProfil", "ozetAkraba_baba", "ozetAkraba_anne", "ozetAkraba_es",
                               "ozetAkraba_cocuk", "ozetAkraba_kardes"}) {
            auto* d = icerik->findChild<QPushButton*>(QString::fromLatin1(ad));
            QVERIFY2(d && d->isVisible(), ad);
            const QRect r(d->mapTo(katman->panel(), QPoint()), d->size());
            // Only the sides are checked. A button scrolled out vertically is still visible to Qt,
            // but one that sticks out sideways could not be reached, as the buttons are meant to
            // wrap.
            QVERIFY2(r.left() >= panel.left() && r.right() <= panel.right(), ad);
            // A button narrower than its size hint would be squeezed, so wrapping has to happen
            // before shrinking.
            QVERIFY2(d->width() >= d->sizeHint().width(), ad);
        }
        const QRect son(baslat->mapTo(kaydirma->viewport(), QPoint()), baslat->size());
        QVERIFY(kaydirma->viewport()->rect().contains(son));
        // Too long for the sheet, a button's words are cut with an ellipsis, whole in its tooltip.
        auto* baslatDugmesi = static_cast<QPushButton*>(baslat);
        const QString tam = dil::ce(QStringLiteral("Ağacı bu kişiden başlat"));
        QCOMPARE(baslatDugmesi->text().endsWith(QChar(0x2026)), kesik);
        QCOMPARE(baslatDugmesi->toolTip(), kesik ? tam : QString());
        // Assistive technology gets the whole words in every row, also when the drawn text is cut.
        QCOMPARE(QAccessible::queryAccessibleInterface(baslatDugmesi)->text(QAccessible::Name), tam);
        // An empty result means that no picture was written. The three rows give three names,
        // ending in tr_genis, tr_dar and en_buyuk, so they do not overwrite each other.
        QVERIFY(!resimKaydet(&gezgin, QStringLiteral("agac_ozet_%1_%2")
                                          .arg(dil, kayar                   ? "dar"
                                                    : pencere.width() < 400 ? "buyuk"
                                                                            : "genis"))
                     .isEmpty());
        // Closed while the local presenter and the context that points to it are still in place.
        katman->kapat();
    }

    // Texts cut on the canvas end with an ellipsis, keep their numbers and show their whole as
    // the tooltip: a pill's title and name, a card's name.
    void kesikMetinler_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("baslik");  // the second pill's, as drawn
        QTest::addColumn<QString>("ad");
        // The whole of whichever part was cut: the name in Turkish, where the title fits, and the
        // title in English, where the name fits.
        QTest::addColumn<QString>("hapIpucu");
        QTest::newRow("tr") << "tr"
                            << "2. Kuşak"
                            << "Anne ve babala…"
                            << "Anne ve babalarımız";
        QTest::newRow("en") << "en"
                            << "Generati… 2"
                            << "Our parents"
                            << "Generation 2";
    }
    void kesikMetinler() {
        QFETCH(QString, dil);
        QFETCH(QString, baslik);
        QFETCH(QString, ad);
        QFETCH(QString, hapIpucu);
        if (dil != u"tr") bekle(o->dil.sec(dil));
        ac(std::make_shared<const AgacVeri>(misafir_veri::misafirHam()), misafir_veri::misafirAgac(),
           {1280, 760}, true);
        QTRY_VERIFY(ekran->tuval()->donusum() != QTransform());
        AgacTuvali* tuval = ekran->tuval();
        const AgacSahnesi* sahne = tuval->sahne();
        // Index 1 is the second generation. The scene gives the texts as they are drawn, already
        // shortened to the pill.
        const agac_boyaci::HapMetni hap = sahne->hapMetni(1);
        QCOMPARE(hap.baslik, baslik);
        QCOMPARE(hap.ad, ad);
        QCOMPARE(hap.ipucu, hapIpucu);

        // Sends the help event straight to the canvas at the centre of `alan`, so no hovering or
        // delay is involved, and gives the visible tooltip's text or an empty string.
        auto ipucu = [&](const QRectF& alan) {
            const QPoint n = tuval->donusum().map(alan.center()).toPoint();
            QHelpEvent olay(QEvent::ToolTip, n, tuval->mapToGlobal(n));
            QCoreApplication::sendEvent(tuval, &olay);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(ipucu(sahne->hapAlani(1)), hapIpucu);
        // The root, Hüseyin Demir, is too long for his card; Can Demir fits and has no tooltip.
        const auto& kartlar = ekran->sonDuzen()->kartlar;
        QCOMPARE(kartlar.front().kisiId, 1);
        // The scene holds the shortened name, while the tooltip below must bring the full one.
        QVERIFY(sahne->metin(0).ad.endsWith(QChar(0x2026)));
        QCOMPARE(ipucu(sahne->kartAlani(0)), QStringLiteral("Hüseyin Demir"));
        const auto can =
            std::find_if(kartlar.begin(), kartlar.end(), [](const auto& k) { return k.kisiId == 9; });
        // The returned text is ignored on purpose of timing: Qt hides a tooltip with a short
        // delay, so the root's may still be up at this moment. The next line waits for it to go.
        ipucu(sahne->kartAlani(size_t(can - kartlar.begin())));
        QTRY_VERIFY(!QToolTip::isVisible());
        QVERIFY(!resimKaydet(ekran.get(), QStringLiteral("agac_ekrani_misafir_") + dil).isEmpty());
    }

    void bosAgac() {
        // With no persons the screen shows its empty state and ac returns before touching the
        // canvas size. Sharing is switched off and there is no layout, so `sonDuzen` has to be
        // tested before use.
        ac(std::make_shared<const AgacVeri>(
               *Kayit::ayristir(R"({"kisiler":[],"aileler":[],"cocuklar":[],"akrabalik":{},"kollar":[]})")),
           agacKaydi(2), {800, 600});
        QVERIFY(bul<QWidget>("agacBos"));
        QVERIFY(!bul<QToolButton>("paylasDugmesi")->isEnabled());
        QVERIFY(!ekran->sonDuzen());
    }

    // The cards in view are offered to assistive technology, named and pressable.
    void erisilebilirKartlar() {
        ac(ornekA(1), agacKaydi(2), {800, 600});
        QAccessibleInterface* tuval = QAccessible::queryAccessibleInterface(ekran->tuval());
        QVERIFY(tuval);
        QCOMPARE(tuval->childCount(), 5);
        QAccessibleInterface* ilk = tuval->child(0);
        QCOMPARE(ilk->role(), QAccessible::Button);
        // The card's name, years and kinship are joined into one accessible name; the years stay
        // open after the dash for a person without a death year.
        QCOMPARE(ilk->text(QAccessible::Name), QStringLiteral("Hasan Ak 1950 – Ben"));
        QCOMPARE(tuval->indexOfChild(ilk), 0);
        const QRect r = ilk->rect();
        // `rect` and `childAt` both use screen coordinates, so no mapping is needed. The
        // comparison is by pointer: a card has to keep one interface object between calls.
        QCOMPARE(tuval->childAt(r.center().x(), r.center().y()), ilk);
        // No answer is prepared, so the sheet that the press opens leads nowhere and the selection
        // is the only effect left to check.
        o->sunum.cevaplar = {};
        ilk->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(ekran->secili(), std::optional<qint64>(1));
    }

    // The guest family at its default root, looked at by eye: every card, line and ring in
    // view, no two cards over each other.
    void misafirAgaciResmi() {
        ac(std::make_shared<const AgacVeri>(misafir_veri::misafirHam()), misafir_veri::misafirAgac(),
           {1280, 760}, true);
        const auto duzen = ekran->sonDuzen();
        QCOMPARE(duzen->kartlar.front().kisiId, 1);
        QCOMPARE(duzen->kartlar.size(), size_t(10));  // the father's side
        QTRY_VERIFY(ekran->tuval()->donusum() != QTransform());
        const AgacSahnesi* sahne = ekran->tuval()->sahne();
        const QRectF gorunum(QPointF(), QSizeF(ekran->tuval()->size()));
        for (size_t i = 0; i < duzen->kartlar.size(); ++i) {
            // Whether a card is in view is decided in canvas pixels, so its area goes through the
            // transform; the overlap test below stays in tree coordinates, where the zoom plays no
            // part.
            const QRectF a = ekran->tuval()->donusum().mapRect(sahne->kartAlani(i));
            QVERIFY(gorunum.contains(a));
            // Starting at i + 1 tests each pair once, 45 pairs for the 10 cards.
            for (size_t j = i + 1; j < duzen->kartlar.size(); ++j)
                QVERIFY2(!sahne->kartAlani(i).intersects(sahne->kartAlani(j)),
                         qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
        }
        const QRectF canvas(QPointF(), sahne->boyut());
        // Asking for the whole canvas must return as many lines and rings as the layout has; a
        // smaller number would mean that something lies outside the drawing's bounds.
        QCOMPARE(sahne->cizgilerIcinde(canvas).size(), duzen->cizgiler.size());
        QCOMPARE(sahne->halkalarIcinde(canvas).size(), duzen->halkalar.size());
        QVERIFY(gorunum.contains(ekran->tuval()->donusum().mapRect(canvas)));
        QVERIFY(!resimKaydet(ekran.get(), QStringLiteral("agac_ekrani_misafir")).isEmpty());
    }
};

// Creates the application object that initTestCase themes and runs the slots above. The class has
// Q_OBJECT inside a .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(TstAgacEkrani)
#include "tst_agac_ekrani.moc"
