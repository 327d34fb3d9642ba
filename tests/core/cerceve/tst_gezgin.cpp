// The root navigator: results of pages and layers, every way of closing them, and coroutines
// of views that outlive their view.
#include <QApplication>
#include <QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "destek/toplayici.h"

namespace {

// Makes a parentless page with one line edit, named after the page: sayfa("a") holds "aGirdi". The
// tests send their keys to that edit and read its name to tell where the focus went. Pushing the
// page hands it to the navigator; a test that doesn't push it deletes it itself.
QWidget* sayfa(const QString& ad) {
    auto* w = new QWidget;
    w->setObjectName(ad);
    auto* giris = new QLineEdit(w);
    giris->setObjectName(ad + QStringLiteral("Girdi"));
    return w;
}

// A page whose coroutine waits on a slow timer and then writes into the page.
class YavasSayfa : public QWidget {
public:
    // Static, so the counts can still be written and read once the page is gone. Being shared by
    // every instance, they are set back to zero at the start of the test that uses them.
    inline static int dokunuldu = 0;
    inline static int vazgecildi = 0;
    QString yazi;

    // Runs up to the timer inside the call and resumes about 60 ms later, by when the page may
    // have been deleted. The timer is a local of the coroutine and no child of the page, so
    // deleting the page doesn't stop the wait: the coroutine still wakes and has to find out for
    // itself.
    QCoro::Task<> yukle() {
        // Taken before the wait, while the page surely exists. A guard made after it would be
        // built from a pointer that may already dangle.
        auto self = Bekci(this);
        QTimer zaman;
        zaman.setSingleShot(true);
        zaman.start(60);
        co_await qCoro(zaman).waitForTimeout();
        // Between waking and this check no member of the page may be touched. The branch for a
        // page that is gone writes just the static counter and ends.
        if (!self) {
            ++vazgecildi;
            co_return;
        }
        self->yazi = QStringLiteral("yüklendi");
        ++dokunuldu;
    }
};

// The run of sondaAcanlarSurer in a process of its own: the navigator goes with a page and a
// dialog open and one page's result given, and the program ends without another turn of the
// event loop. Each opener writes the result it got.
constexpr char kSondaOrtami[] = "TST_GEZGIN_SONDA";

// Takes the task by value, so the awaited task lives in this coroutine's own frame for as long as
// it waits. The name is kept as a bare pointer across the wait and must outlive it; the callers
// pass string literals. A page closed without a result prints nothing after the equals sign, as in
// "a=".
QCoro::Task<> sonucuYaz(QCoro::Task<QVariant> is, const char* ad) {
    const QVariant sonuc = co_await std::move(is);
    std::printf("%s=%s\n", ad, qPrintable(sonuc.toString()));
    // The parent reads this output through a pipe, where stdout is buffered in full, so each line
    // is pushed out as soon as it is written.
    std::fflush(stdout);
}

// Page b lies on page a; pop(5) answers b and leaves a on top with the dialog over it. No event
// loop runs here, so b's opener is still waiting when the navigator goes, as are those of a and
// the dialog. The tasks sonucuYaz returns are dropped, yet their coroutines go on. The parent
// expects one line from each.
int sondaKalanlar() {
    int argc = 1;
    // QApplication keeps referring to argc and argv for its whole life, so all three are declared
    // ahead of it and are destroyed after it.
    char ad[] = "tst_gezgin";
    char* argv[] = {ad, nullptr};
    QApplication uygulama(argc, argv);
    auto* g = new Gezgin;
    sonucuYaz(g->push(sayfa(QStringLiteral("a"))), "a");
    sonucuYaz(g->push(sayfa(QStringLiteral("b"))), "b");
    g->pop(5);
    sonucuYaz(g->diyalog(new QLabel(QStringLiteral("diyalog"))), "diyalog");
    // Before the return, because widgets must be destroyed while the application object still
    // exists. The application itself goes as the function returns.
    delete g;
    return 0;
}

}  // namespace

// Each test gets a navigator of its own: init makes and shows it, the test drives it, and cleanup
// destroys it and lets the loop turn once. Results are gathered with topla, whose object tells
// whether the result came (geldi), what it was (deger) and how often it came (kez). A depth of 1
// means the root content alone, so one pushed page makes 2.
class TstGezgin : public QObject {
    Q_OBJECT

    std::unique_ptr<Gezgin> g_;

    QWidget* pencere() { return g_.get(); }

public:
    // Before the test's application exists: the run of sondaAcanlarSurer does only its own.
    static void initMain() {
        // QTEST_MAIN calls this ahead of creating its application. Exiting here keeps the child
        // from making a second QApplication and from running the tests, which would start further
        // children. The exit code is what the parent checks.
        if (qEnvironmentVariableIsSet(kSondaOrtami)) std::exit(sondaKalanlar());
    }

private slots:
    // The layer setting is static and is set before the navigator exists, so it covers whatever
    // layers the test opens. The wait for the window matters because the tests check visibility
    // and focus, which mean little until it is on screen.
    void init() {
        Katman::yukselmeSuresiMs = 0;
        g_ = std::make_unique<Gezgin>();
        g_->resize(800, 600);
        g_->show();
        QVERIFY(QTest::qWaitForWindowExposed(g_.get()));
    }
    void cleanup() {
        // A test may have destroyed the navigator already; the reset then does nothing. It must
        // come before the turn of the loop, or openers that are answered by the destruction would
        // carry over into the next test.
        g_.reset();
        // Openers of what was still open resume on the next turn of the loop.
        QCoreApplication::processEvents();
    }

    // One row for each way a page can go. Two of them carry a value, pop(true) and kapat with 5;
    // in the others nobody gives a result, and the opener must get an invalid QVariant and not be
    // left waiting.
    void kapanisSonucu_data() {
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<QVariant>("beklenen");
        QTest::newRow("pop(true)") << "pop" << QVariant(true);
        QTest::newRow("kapat içeriden") << "kapat" << QVariant(5);
        QTest::newRow("Esc") << "esc" << QVariant();
        QTest::newRow("geri düğmesi") << "geri" << QVariant();
        QTest::newRow("silindi") << "sil" << QVariant();
        QTest::newRow("ilkine dön") << "ilkine" << QVariant();
        QTest::newRow("yerine başkası") << "replace" << QVariant();
        QTest::newRow("gezgin yok oldu") << "gezginSil" << QVariant();
    }
    // Opens one page, closes it the row's way and checks when, with what and how often the opener
    // resumes. The back button is made before the push, so the page already has it when it is
    // shown.
    void kapanisSonucu() {
        QFETCH(QString, nasil);
        QFETCH(QVariant, beklenen);
        QWidget* s = sayfa(QStringLiteral("a"));
        auto* geri = Gezgin::geriDugmesi(s);
        auto sonuc = topla(g_->push(s));
        QCOMPARE(g_->derinlik(), 2);
        QCOMPARE(g_->ust(), s);
        QTRY_VERIFY(s->isVisible());

        // The calls differ in what they act on: pop works on the top page, while kapat is given a
        // widget inside the page and finds the page from there. The "sil" and "gezginSil" rows
        // bypass the navigator's closing calls and simply destroy the page or its owner.
        if (nasil == "pop")
            g_->pop(true);
        else if (nasil == "kapat")
            QVERIFY(Gezgin::kapat(s->findChild<QLineEdit*>(), 5));
        else if (nasil == "esc")
            QTest::keyClick(s->findChild<QLineEdit*>(), Qt::Key_Escape);
        else if (nasil == "geri")
            geri->click();
        else if (nasil == "sil")
            delete s;
        else if (nasil == "ilkine")
            g_->ilkineDon();
        else if (nasil == "replace")
            (void)topla(g_->replace(sayfa(QStringLiteral("b"))));
        else if (nasil == "gezginSil")
            g_.reset();

        QVERIFY(!sonuc->geldi());  // resumed from the event loop, never inside the call
        QTRY_VERIFY(sonuc->geldi());
        QCOMPARE(sonuc->deger, beklenen);
        // More turns of the loop, so that a second resume, had one been queued, would show in the
        // count.
        QTest::qWait(20);
        QCOMPARE(sonuc->kez, 1);
        // Replacing leaves the root and page "b", hence 2; the other ways leave the root alone.
        // The check is skipped when the row destroyed the navigator.
        if (g_) QCOMPARE(g_->derinlik(), nasil == "replace" ? 2 : 1);
    }

    // The back arrow is the theme's icon at the top bar's icon size, in green as every other
    // action there, and points the other way in a right-to-left page.
    void geriDugmesiTemada_data() {
        QTest::addColumn<bool>("sagdanSola");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    // Compares rendered pixels, at a fixed pixel ratio of 1.0 so that the screen's scaling plays
    // no part. The direction is set before the button is made, then turned over: the left-to-right
    // row expects geri first and geriTers after, the other row the reverse.
    void geriDugmesiTemada() {
        QFETCH(bool, sagdanSola);
        QWidget* s = sayfa(QStringLiteral("a"));
        s->setLayoutDirection(sagdanSola ? Qt::RightToLeft : Qt::LeftToRight);
        QToolButton* geri = Gezgin::geriDugmesi(s);
        QCOMPARE(geri->iconSize(), QSize(24, 24));
        const char32_t glif = sagdanSola ? tema::glif::geriTers : tema::glif::geri;
        const QImage beklenen = tema::ikon(glif).pixmap(QSize(24, 24), 1.0).toImage();
        QCOMPARE(geri->icon().pixmap(QSize(24, 24), 1.0).toImage(), beklenen);
        // A page turned over later turns the arrow with it.
        s->setLayoutDirection(sagdanSola ? Qt::LeftToRight : Qt::RightToLeft);
        const char32_t ters = sagdanSola ? tema::glif::geri : tema::glif::geriTers;
        QCOMPARE(geri->icon().pixmap(QSize(24, 24), 1.0).toImage(),
                 tema::ikon(ters).pixmap(QSize(24, 24), 1.0).toImage());
        // This page was never pushed, so no navigator owns it.
        delete s;
    }

    // Root plus three pages gives depth 4. The pop answers c alone and uncovers b; going back to
    // the first page then closes a and b together, both with an empty result, and leaves depth 1.
    void icIceSayfalar() {
        auto a = topla(g_->push(sayfa("a")));
        auto b = topla(g_->push(sayfa("b")));
        auto c = topla(g_->push(sayfa("c")));
        QCOMPARE(g_->derinlik(), 4);
        g_->pop(true);
        QTRY_VERIFY(c->geldi());
        QCOMPARE(c->deger, QVariant(true));
        QCOMPARE(g_->ust()->objectName(), "b");
        QVERIFY(!a->geldi() && !b->geldi());

        g_->ilkineDon();
        QTRY_VERIFY(a->geldi() && b->geldi());
        QCOMPARE(a->deger, QVariant());
        QCOMPARE(b->deger, QVariant());
        QCOMPARE(g_->derinlik(), 1);
        QCOMPARE(g_->ust(), g_->kokIcerik());
        g_->pop(true);  // the root content is never popped
        QCOMPARE(g_->derinlik(), 1);
    }

    // The opener of the replaced page is answered at once with an empty result; it does not
    // inherit what the new page later returns. So a gives nothing, though b ends with "tamam".
    // After that pop just the root is left, so the last replace takes the depth from 1 to 2.
    void yerineKoyma() {
        auto a = topla(g_->push(sayfa("a")));
        auto b = topla(g_->replace(sayfa("b")));
        QCOMPARE(g_->derinlik(), 2);
        QCOMPARE(g_->ust()->objectName(), "b");
        QTRY_VERIFY(a->geldi());
        QCOMPARE(a->deger, QVariant());
        g_->pop(QStringLiteral("tamam"));
        QTRY_VERIFY(b->geldi());
        QCOMPARE(b->deger, QVariant(QStringLiteral("tamam")));
        // With nothing pushed a replace pushes.
        (void)topla(g_->replace(sayfa("c")));
        QCOMPARE(g_->derinlik(), 2);
    }

    // A page beneath others comes to the top with its sheet; the pages above it stay, in their
    // order, and each page's opener still gets its own result.
    void oneGetirme() {
        auto a = topla(g_->push(sayfa("a")));
        QWidget* b = sayfa("b");
        auto bSonucu = topla(g_->push(b));
        (void)topla(g_->altPanel(new QLabel("panel")));
        // Fetched while the sheet is the one open layer; the pointer is used below to follow it as
        // its page is covered and uncovered.
        Katman* k = g_->katmanlar().first();
        QWidget* c = sayfa("c");
        (void)topla(g_->push(c));
        QTRY_VERIFY(!k->isVisible());
        // The order goes from a, b, c to a, c, b. The root isn't among sayfalar(), so its size is
        // 3 and c stands at index 1.
        QVERIFY(g_->oneGetir(b));
        QCOMPARE(g_->ust(), b);
        QCOMPARE(g_->sayfalar().size(), 3);
        QCOMPARE(g_->sayfalar().at(1), c);
        QTRY_VERIFY(k->isVisible());
        // The root can't be brought forward: the call returns false and b stays on top.
        QVERIFY(!g_->oneGetir(g_->kokIcerik()));
        QCOMPARE(g_->ust(), b);
        g_->pop(QStringLiteral("b bitti"));
        QCOMPARE(g_->ust(), c);
        QTRY_VERIFY(bSonucu->geldi());
        QCOMPARE(bSonucu->deger, QVariant(QStringLiteral("b bitti")));
        QTRY_VERIFY(g_->katmanlar().isEmpty());  // the sheet went with its page
        QVERIFY(!a->geldi());
    }

    // A result given before anyone awaits it is kept for the one who does.
    void sonucBeklenmedenVerilir() {
        auto bos = topla(g_->push(nullptr));
        // Checked without a turn of the loop: pushing null finishes inside the call, with an empty
        // result and no page added.
        QVERIFY(bos->geldi());
        QCOMPARE(bos->deger, QVariant());
        QCOMPARE(g_->derinlik(), 1);

        // The task is held and not yet awaited. The page is open all the same, since the push runs
        // up to its first wait when called, and so the pop below has something to close.
        auto gorev = g_->push(sayfa("a"));
        g_->pop(3);
        QTest::qWait(10);
        auto sonuc = topla(std::move(gorev));
        // No waiting form of the check here: the 3 was stored during the 10 ms above, so
        // collecting the task must yield it immediately.
        QVERIFY(sonuc->geldi());
        QCOMPARE(sonuc->deger, QVariant(3));
    }

    // Openers still waiting when the program ends resume then, once each, with what they were
    // given (no coroutine left suspended, nothing leaked under the sanitizers).
    void sondaAcanlarSurer() {
        QProcess surec;
        auto ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QString::fromLatin1(kSondaOrtami), QStringLiteral("1"));
        // The child gets the platform plugin this run uses, so it needs no display that the parent
        // doesn't.
        ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
        surec.setProcessEnvironment(ortam);
        surec.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(surec.waitForFinished(60000));
        const QByteArray hata = surec.readAllStandardError();
        // A crash on the way out counts as a failure as much as a bad exit code does; the child's
        // error output becomes the message.
        QVERIFY2(surec.exitStatus() == QProcess::NormalExit && surec.exitCode() == 0, hata.constData());
        // The order is part of the check: b was answered before the others. Skipping empty parts
        // drops the piece after the last newline, while "a=" isn't empty and stays.
        QCOMPARE(QString::fromUtf8(surec.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 QStringList({"b=5", "a=", "diyalog="}));
    }

    void kokDegisirkenSayfalarKalir() {
        auto a = topla(g_->push(sayfa("a")));
        // Changing the root deletes the old content, not necessarily inside the call, so it is
        // watched through a QPointer and waited for.
        QPointer<QWidget> eskiKok = g_->kokIcerik();
        auto* yeni = new QLabel("giriş");
        g_->kokIcerikAyarla(yeni);
        QCOMPARE(g_->derinlik(), 2);
        QCOMPARE(g_->ust()->objectName(), "a");
        QVERIFY(g_->ust()->isVisible());
        QTRY_VERIFY(!eskiKok);
        QTest::qWait(10);
        // Page a lay above the root throughout and must not count as closed. The new root shows
        // once a is popped.
        QVERIFY(!a->geldi());
        g_->pop();
        QCOMPARE(g_->ust(), yeni);
        QTRY_VERIFY(yeni->isVisible());
    }

    // Two runs of the same coroutine. The first page is popped during the 60 ms wait and the
    // coroutine must give up; the second stays open and gets its text.
    void sayfaGiderkenCoroutineDokunmaz() {
        YavasSayfa::dokunuldu = YavasSayfa::vazgecildi = 0;
        auto* s = new YavasSayfa;
        (void)topla(g_->push(s));
        gorev::baslat(s->yukle());
        g_->pop();
        // Waiting for this count proves that the coroutine did wake. Checking just that dokunuldu
        // is 0 would pass before the timer had even fired.
        QTRY_COMPARE(YavasSayfa::vazgecildi, 1);
        QCOMPARE(YavasSayfa::dokunuldu, 0);

        auto* kalan = new YavasSayfa;
        (void)topla(g_->push(kalan));
        gorev::baslat(kalan->yukle());
        QTRY_COMPARE(YavasSayfa::dokunuldu, 1);
        QCOMPARE(kalan->yazi, QStringLiteral("yüklendi"));
    }

    // An exception that leaves a started task must end as a warning in the log. ignoreMessage also
    // fails the test if no matching warning arrives, so it is a check as well as a filter.
    void kacanHataProgramiBitirmez() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("std::runtime_error"));
        bool sonrasi = false;
        // The lambda is handed over uncalled. Its coroutine reaches sonrasi through the closure
        // after the wait, so the closure has to live until the coroutine ends, not just until the
        // first suspension.
        gorev::baslat([&sonrasi]() -> QCoro::Task<> {
            QTimer t;
            t.start(5);
            co_await qCoro(t).waitForTimeout();
            sonrasi = true;
            throw std::runtime_error("gizli: 1234");
        });
        QTRY_VERIFY(sonrasi);
        QTest::qWait(10);
    }

    // Counts each change of the busy flag: one when the holder is made and one when it lets go.
    // The first run ends by an exception and gives 2; the second adds one for setting the flag and
    // none for release, since its view went meanwhile, hence 3.
    void mesgulHerYoldaBirakilir() {
        auto* s = new QWidget;
        (void)topla(g_->push(s));
        bool mesgul = false;
        int degisim = 0;
        // The flag and the count are this test's, which waits every run out before it returns.
        auto is = [](QWidget* sahip, bool& bayrak, int& sayac, bool at) -> QCoro::Task<> {
            MesgulTutucu m(sahip, bayrak, [&sayac] { ++sayac; });
            QTimer t;
            t.start(5);
            co_await qCoro(t).waitForTimeout();
            if (at) throw std::runtime_error("x");
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("runtime_error"));
        gorev::baslat(is(s, mesgul, degisim, true));
        // True without a turn of the loop, because the coroutine runs up to its timer inside
        // baslat.
        QVERIFY(mesgul);
        QTRY_VERIFY(!mesgul);
        QCOMPARE(degisim, 2);

        // Gone meanwhile: the flag is left alone (it lived in the view).
        gorev::baslat(is(s, mesgul, degisim, false));
        g_->pop();
        // Longer than the 5 ms timer, so the coroutine has ended before the checks and before the
        // locals it refers to go.
        QTest::qWait(30);
        QVERIFY(mesgul);
        QCOMPARE(degisim, 3);
    }

    // Seven cases, each run for the sheet and for the dialog. The rows that refuse Esc or an
    // outside click leave the other way enabled, which shows that the two options are independent.
    // The rows with a result or deleted content switch both off, since neither option may hold
    // those back.
    void katmanKapanisi_data() {
        QTest::addColumn<bool>("altPanel");
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<bool>("disaridanKapanir");
        QTest::addColumn<bool>("escKapatir");
        QTest::addColumn<bool>("kapanir");
        QTest::addColumn<QVariant>("beklenen");
        for (bool alt : {true, false}) {
            const char* t = alt ? "panel " : "diyalog ";
            QTest::newRow(QByteArray(t) + "Esc") << alt << "esc" << true << true << true << QVariant();
            QTest::newRow(QByteArray(t) + "Esc kapatmaz")
                << alt << "esc" << true << false << false << QVariant();
            QTest::newRow(QByteArray(t) + "dışarı tık")
                << alt << "disari" << true << true << true << QVariant();
            QTest::newRow(QByteArray(t) + "dışarı tık kapatmaz")
                << alt << "disari" << false << true << false << QVariant();
            QTest::newRow(QByteArray(t) + "içeri tık")
                << alt << "iceri" << true << true << false << QVariant();
            QTest::newRow(QByteArray(t) + "sonuçla")
                << alt << "kapat" << false << false << true << QVariant(7);
            QTest::newRow(QByteArray(t) + "içerik silindi")
                << alt << "sil" << false << false << true << QVariant();
        }
    }
    void katmanKapanisi() {
        QFETCH(bool, altPanel);
        QFETCH(QString, nasil);
        QFETCH(bool, disaridanKapanir);
        QFETCH(bool, escKapatir);
        QFETCH(bool, kapanir);
        QFETCH(QVariant, beklenen);
        auto altSayfa = topla(g_->push(sayfa("alt")));
        auto* icerik = new QWidget;
        auto* dugme = new QPushButton("Seç", icerik);
        auto* duzen = new QVBoxLayout(icerik);
        duzen->addWidget(dugme);
        // Two bools given by position, so a swap would still compile. The rows where they differ
        // would catch it: "Esc kapatmaz" would then close.
        KatmanSecenek secenek{disaridanKapanir, escKapatir};
        auto sonuc = topla(altPanel ? g_->altPanel(icerik, secenek) : g_->diyalog(icerik, secenek));
        QCOMPARE(g_->katmanlar().size(), 1);
        Katman* k = g_->katmanlar().first();
        QCOMPARE(k->tur(), altPanel ? Katman::Tur::AltPanel : Katman::Tur::Diyalog);
        QTRY_VERIFY(dugme->isVisible());
        // A sheet rests on the bottom edge of its layer, a dialog is centred in its height. Both
        // sides of each comparison are in the layer's coordinates.
        if (altPanel)
            QCOMPARE(k->panel()->geometry().bottom(), k->rect().bottom());
        else
            QCOMPARE(k->panel()->geometry().center().y(), k->rect().center().y());

        // Both clicks are sent to the layer itself, so it has to tell inside from outside by
        // position. The point (5, 5) lies near its corner, clear of the panel.
        if (nasil == "esc")
            QTest::keyClick(dugme, Qt::Key_Escape);
        else if (nasil == "disari")
            QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(5, 5));
        else if (nasil == "iceri")
            QTest::mouseClick(k, Qt::LeftButton, {}, k->panel()->geometry().center());
        else if (nasil == "kapat")
            Gezgin::kapat(dugme, 7);
        else if (nasil == "sil")
            delete icerik;

        if (kapanir) {
            QTRY_VERIFY(sonuc->geldi());
            QCOMPARE(sonuc->deger, beklenen);
            QVERIFY(g_->katmanlar().isEmpty());
        } else {
            // That something doesn't happen can't be waited for, so the loop gets 20 ms in which a
            // wrong close would show.
            QTest::qWait(20);
            QVERIFY(!sonuc->geldi());
            QVERIFY(k->isVisible());
        }
        // Whatever the layer did with Esc or the click, the page beneath stays.
        QCOMPARE(g_->derinlik(), 2);
        QVERIFY(!altSayfa->geldi());
    }

    // A layer belongs to the page it was opened on. Covering that page hides the sheet without
    // answering its opener; closing the page ends the sheet too.
    void katmanSayfasinaBagli() {
        auto a = topla(g_->push(sayfa("a")));
        auto panel = topla(g_->altPanel(new QLabel("panel")));
        Katman* k = g_->katmanlar().first();
        QTRY_VERIFY(k->isVisible());
        // A page pushed from the sheet covers it; popping it shows the sheet again.
        (void)topla(g_->push(sayfa("b")));
        QVERIFY(!k->isVisible());
        // Esc goes to page b, the one in front, and must close just that; the hidden sheet has to
        // stay open.
        QTest::keyClick(g_->ust()->findChild<QLineEdit*>(), Qt::Key_Escape);
        QCOMPARE(g_->ust()->objectName(), "a");
        QTRY_VERIFY(k->isVisible());
        QVERIFY(!panel->geldi());
        // Closing its page closes it too.
        g_->pop(true);
        // pop goes to the page even though a sheet is open on it: the page's opener gets true, the
        // sheet's an empty result.
        QTRY_VERIFY(panel->geldi() && a->geldi());
        QCOMPARE(panel->deger, QVariant());
        QCOMPARE(a->deger, QVariant(true));
        QVERIFY(g_->katmanlar().isEmpty());
    }

    // When what was opened closes, the focus is back on the control that opened it, however
    // it closed; hiding the page that held the focus must not leave it on the first Tab stop.
    void odakAcanaDoner_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("beklenen");  // the object name of the control focused at the end
        QTest::newRow("pop") << "pop"
                             << "acan";
        QTest::newRow("Esc") << "esc"
                             << "acan";
        QTest::newRow("back button") << "geri"
                                     << "acan";
        QTest::newRow("replaced, then popped") << "replace"
                                               << "acan";
        QTest::newRow("two deep, pop to first") << "ilkineDon"
                                                << "acan";
        QTest::newRow("two deep, pop one") << "ic"
                                           << "aGirdi";
        QTest::newRow("page deleted") << "sil"
                                      << "acan";
        QTest::newRow("opener gone: the page's first stop") << "acanGitti"
                                                            << "ilk";
        QTest::newRow("sheet") << "altPanel"
                               << "acan";
        QTest::newRow("dialog whose opener went: the page's first stop") << "diyalogAcanGitti"
                                                                         << "ilk";
    }
    void odakAcanaDoner() {
        QFETCH(QString, yol);
        QFETCH(QString, beklenen);
        auto* kok = new QWidget;
        auto* duzen = new QVBoxLayout(kok);
        // "ilk" comes first in the focus chain, as the shell's first tab does.
        for (const char* ad : {"ilk", "acan"}) {
            auto* d = new QPushButton(QString::fromLatin1(ad), kok);
            d->setObjectName(QString::fromLatin1(ad));
            duzen->addWidget(d);
        }
        g_->kokIcerikAyarla(kok);
        // Some rows delete this button midway, so it is held by a QPointer.
        QPointer<QWidget> acan = kok->findChild<QWidget*>("acan");
        acan->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), acan.data());

        if (yol == u"altPanel" || yol == u"diyalogAcanGitti") {
            auto* icerik = new QLineEdit;
            auto sonuc = yol == u"altPanel" ? topla(g_->altPanel(icerik)) : topla(g_->diyalog(icerik));
            // The focus must first be seen to move into the opened content; otherwise the final
            // check could pass without it ever having left the opener.
            QTRY_COMPARE(QApplication::focusWidget(), icerik);
            if (yol == u"diyalogAcanGitti") delete acan.data();
            QTest::keyClick(icerik, Qt::Key_Escape);
            QTRY_VERIFY(sonuc->geldi());
        } else {
            QWidget* a = sayfa("a");
            (void)topla(g_->push(a));
            auto* aGirdi = a->findChild<QLineEdit*>();
            QTRY_COMPARE(QApplication::focusWidget(), aGirdi);
            // One branch applies per row. In the replace row, b takes over the place of a and with
            // it the focus target: a is gone, so closing b must lead back to "acan".
            if (yol == u"pop") g_->pop();
            if (yol == u"esc") QTest::keyClick(aGirdi, Qt::Key_Escape);
            if (yol == u"geri") Gezgin::geriDugmesi(a)->click();
            if (yol == u"replace") {
                (void)topla(g_->replace(sayfa("b")));
                QTRY_COMPARE(QApplication::focusWidget()->objectName(), "bGirdi");
                g_->pop();
            }
            if (yol == u"ilkineDon" || yol == u"ic") {
                (void)topla(g_->push(sayfa("b")));
                QTRY_COMPARE(QApplication::focusWidget()->objectName(), "bGirdi");
                if (yol == u"ilkineDon") g_->ilkineDon();
                if (yol == u"ic") g_->pop();
            }
            if (yol == u"sil") delete a;
            if (yol == u"acanGitti") {
                delete acan.data();
                g_->pop();
            }
        }
        QTRY_VERIFY(g_->katmanlar().isEmpty());
        QCoreApplication::processEvents();
        QWidget* odak = QApplication::focusWidget();
        QVERIFY2(odak && odak->objectName() == beklenen, qPrintable(odak ? odak->objectName() : "yok"));
        // A hidden widget can keep the right name, so being visible is checked separately.
        QVERIFY(odak->isVisible());
    }

    void katmanKlavyeyiTutar() {
        auto* alttaki = g_->kokIcerik()->findChild<QLineEdit*>();
        // A child added to a parent already on screen stays hidden until shown, and a hidden
        // widget can't take the focus, hence the explicit show below.
        if (!alttaki) alttaki = new QLineEdit(g_->kokIcerik());
        alttaki->show();
        alttaki->setFocus();
        auto* icerik = new QWidget;
        auto* duzen = new QVBoxLayout(icerik);
        auto* bir = new QLineEdit(icerik);
        auto* iki = new QLineEdit(icerik);
        duzen->addWidget(bir);
        duzen->addWidget(iki);
        (void)topla(g_->diyalog(icerik));
        QTRY_COMPARE(QApplication::focusWidget(), bir);
        // The dialog has two stops, so five Tabs go round twice and once more: iki, bir, iki, bir,
        // iki. Focus escaping to the field beneath would show at whichever step it happened.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == bir || QApplication::focusWidget() == iki,
                     qPrintable(QApplication::focusWidget()
                                    ? QApplication::focusWidget()->metaObject()->className()
                                    : "yok"));
        }
        Gezgin::kapat(bir);
        QTRY_COMPARE(QApplication::focusWidget(), alttaki);
    }
};

// Creates the application with widgets support and runs the slots, after initMain has had its
// chance to exit.
QTEST_MAIN(TstGezgin)
#include "tst_gezgin.moc"
