/*
 * Puts a real AnaPencere together with the recording SahteUygulama and checks the window's life
 * from olustur to its destruction. The view is created first, the window appears only after the
 * application reports a frame, and on the way out the view goes before the application is told to
 * close. The tests play the application's part by calling the stored ilkKare themselves, and read
 * the order of events from gunluk.
 */
#include <QApplication>
#include <QLayout>
#include <QTest>

#include "ana_pencere.h"
#include "sahte_uygulama.h"

namespace {

// A portal nobody owns, so no test here waits on a desktop's answer.
SistemTemasi* portalsiz() {
    return new SistemTemasi(QDBusConnection::sessionBus(), QStringLiteral("org.tarnelo.Yok"));
}

}  // namespace

// The application is declared before the window in each test and so outlives it. This matters
// because the window's destruction can still write to gunluk.
class TstAnaPencere : public QObject {
    Q_OBJECT

private slots:
    void ilkKareyeKadarGizli() {
        SahteUygulama uyg;
        AnaPencere p({}, &uyg, portalsiz());
        QVERIFY(p.olustur());
        QCOMPARE(p.windowTitle(), QStringLiteral("Tarnelo"));
        QCOMPARE(p.size(), QSize(1280, 820));
        QTest::qWait(50);
        QVERIFY(!p.isVisible());
        uyg.ilkKare();
        QVERIFY(!p.isVisible());  // shown on the next turn of the loop
        QTRY_VERIFY(p.isVisible());
    }

    // Here the frame is reported while olustur is still waiting for the view, so the window has to
    // remember it and show itself later, with the view already in its layout.
    void olusturIcindekiIlkKare() {
        SahteUygulama uyg;
        uyg.hemenIlkKare = true;
        AnaPencere p({}, &uyg, portalsiz());
        QVERIFY(p.olustur());
        QVERIFY(!p.isVisible());
        QTRY_VERIFY(p.isVisible());
        QCOMPARE(p.layout()->indexOf(uyg.gorunum), 0);
    }

    // The second row passes a null application, so the settings made on uyg count only in the
    // first.
    void gorunumYoksaHicGosterilmez_data() {
        QTest::addColumn<bool>("uygulamaVar");
        QTest::newRow("uygulama gorunum vermez") << true;
        QTest::newRow("uygulama yuklenemedi") << false;
    }
    void gorunumYoksaHicGosterilmez() {
        QFETCH(bool, uygulamaVar);
        SahteUygulama uyg;
        uyg.gorunumVer = false;
        uyg.hemenIlkKare = true;  // even a reported frame must not show an empty window
        AnaPencere p({}, uygulamaVar ? &uyg : nullptr, portalsiz());
        QVERIFY(!p.olustur());
        QTest::qWait(50);
        QVERIFY(!p.isVisible());
        QCOMPARE(p.kokGorunum(), nullptr);
    }

    void gorunumTekCocukVePencereyiDoldurur() {
        SahteUygulama uyg;
        AnaPencere p({}, &uyg, portalsiz());
        QVERIFY(p.olustur());
        uyg.ilkKare();
        QTRY_VERIFY(p.isVisible());
        const auto cocuklar = p.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The line edit is a grandchild of the window and is not in this list.
        QCOMPARE(cocuklar, QList<QWidget*>{uyg.gorunum.data()});
        QCOMPARE(uyg.gorunum->geometry(), p.rect());
        p.resize(700, 500);
        // The layout may follow the new size on a later event, hence the retrying compare.
        QTRY_COMPARE(uyg.gorunum->geometry(), QRect(0, 0, 700, 500));
    }

    void etkinlesinceOdakGorunumde() {
        SahteUygulama uyg;
        AnaPencere p({}, &uyg, portalsiz());
        QVERIFY(p.olustur());
        uyg.ilkKare();
        QTRY_VERIFY(p.isVisible());
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QVERIFY(uyg.gorunum->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == uyg.gorunum);

        // Focus left nowhere: activation hands it to the view.
        QApplication::focusWidget()->clearFocus();
        // The window is already active, so the event is sent by hand; sendEvent delivers it before
        // returning, and the focus can be checked at once.
        QEvent etkin(QEvent::WindowActivate);
        QApplication::sendEvent(&p, &etkin);
        QCOMPARE(p.focusWidget(), uyg.gorunum.data());

        // Focus already inside the view stays where the user put it.
        uyg.alan->setFocus();
        QApplication::sendEvent(&p, &etkin);
        QCOMPARE(p.focusWidget(), uyg.alan.data());
    }

    void kapanistaOnceGorunumSonraUygulama_data() {
        QTest::addColumn<bool>("kapatilir");
        QTest::newRow("pencere kapatilir") << true;
        QTest::newRow("pencere yalnizca yok edilir") << false;
    }
    void kapanistaOnceGorunumSonraUygulama() {
        QFETCH(bool, kapatilir);
        SahteUygulama uyg;
        {
            AnaPencere p({}, &uyg, portalsiz());
            QVERIFY(p.olustur());
            uyg.ilkKare();
            QTRY_VERIFY(p.isVisible());
            if (kapatilir) {
                QVERIFY(p.close());
                // No event loop runs between close and this check, so the view must be deleted
                // during close, not through a deferred delete.
                QCOMPARE(uyg.gunluk, (QStringList{"olustur", "gorunum-silindi", "kapat"}));
                QCOMPARE(p.kokGorunum(), nullptr);
                uyg.ilkKare();  // a late frame report must not bring the window back
                QTest::qWait(50);
                QVERIFY(!p.isVisible());
            }
        }
        // In the second row only the end of the block tears the window down. In the first it
        // proves that the destructor doesn't call kapat again after close.
        QCOMPARE(uyg.gunluk, (QStringList{"olustur", "gorunum-silindi", "kapat"}));
    }
};

QTEST_MAIN(TstAnaPencere)
#include "tst_ana_pencere.moc"
