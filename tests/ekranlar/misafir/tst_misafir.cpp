// The guest mode over its sample family: the exit road from every depth, the lock, the people
// list, the profiles, the language, hidden tabs kept from assistive tools, and that nothing at
// all reaches the service.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "destek/bekle.h"
#include "destek/erisim_agaci.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/misafir/misafir.h"
#include "ekranlar/misafir/misafir_ekrani.h"
#include "ekranlar/misafir/misafir_parca.h"
#include "ekranlar/misafir/misafir_profil_ekrani.h"
#include "ekranlar/misafir/misafir_rotalari.h"

using Kimlikler = QList<qint64>;

namespace {

// Gives the text of the label called ad anywhere below kok. A missing label gives "<yok>", so a
// comparison fails with a readable value instead of reading through a null pointer.
QString metinOf(QWidget* kok, const char* ad) {
    auto* e = kok->findChild<QLabel*>(QString::fromLatin1(ad));
    return e ? e->text() : QStringLiteral("<yok>");
}

// The detail rows of a profile as "title: value", in order.
QStringList detaylar(QWidget* profil) {
    // The rows come in the order of the widget tree, so the expected lists of profil() also fix
    // the order in which the details were added.
    QStringList s;
    for (auto* w : profil->findChildren<QWidget*>(QStringLiteral("detaySatiri")))
        s << w->property("baslik").toString() + QStringLiteral(": ") + w->property("deger").toString();
    return s;
}

// The family rows of a profile as "label id".
QStringList yakinlar(QWidget* profil) {
    QStringList s;
    // A profile without a family card gives an empty list, the same as a card without rows.
    if (auto* kart = profil->findChild<QWidget*>(QStringLiteral("yakinAile")))
        for (auto* r : kart->findChildren<MisafirKisiSatiri*>())
            s << r->property("etiket").toString() + u' ' + QString::number(r->kisiId());
    return s;
}

// A QFont holds its size either in pixels or in points, and pixelSize() is -1 when points were
// set. Two results compare only if both fonts were set in the same unit.
qreal boyut(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF(); }

// The search stays below kok, which matters because one person can have rows on several open
// pages: satir(p9, 5) is the father's row inside profile 9, not the one in the people list
// underneath.
MisafirKisiSatiri* satir(QWidget* kok, qint64 id) {
    for (auto* r : kok->findChildren<MisafirKisiSatiri*>())
        if (r->kisiId() == id) return r;
    return nullptr;
}

}  // namespace

// Each test runs on a new Oturum built by init(), with a plain page as the root of the navigator.
// misafirAc() opens the guest route through girisGibiAc(), which stays suspended until the route
// ends and then notes the answer and the stack depth. The tests click their way through the pages
// and compare those notes with the depth and the top page. cleanup() then checks that no request
// was made and that the guest session is gone.
class TstMisafir : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Borrowed from o, which owns the navigator, so it is valid between init() and cleanup().
    Gezgin* g = nullptr;
    // Dialogs drawn for real, so that the tests press their buttons.
    GercekSunum gercekSunum;
    // Filled after the awaited route has ended, so an empty list means that the guest mode has
    // given no answer, and two entries would mean that it answered twice.
    QList<bool> verilen;              // what the guest route gave
    QList<int> cikisDerinlik;         // how deep the stack was when it gave it
    // Turns null by itself when the session is destroyed, which is how the tests see whether
    // something still holds it.
    QPointer<MisafirOturumu> oturum;  // the session of the guest mode opened last

    // Opens the guest route from the sign-in screen as it does: registration when it gives true.
    static QCoro::Task<void> girisGibiAc(TstMisafir* t) {
        // The coroutine can outlive the test that started it, so it watches the fixture through a
        // QPointer instead of relying on t after the wait.
        QPointer<TstMisafir> self(t);
        // After the wait this pointer is used for comparison alone, because the Oturum behind it
        // may have been destroyed by then.
        Oturum* o = t->o.get();
        // Suspends here for as long as the guest mode is open. The sign-in page is passed as the
        // caller.
        const bool kayit = co_await rota::ac(o->baglam, misafir_rotalari::misafir, o->gezgin->kokIcerik());
        // If the route ends during or after cleanup(), t->o is already null or holds the next
        // test's Oturum. The answer is dropped then, so it can't land in another test's lists or
        // use a navigator that has gone.
        if (!self || t->o.get() != o) co_return;
        t->verilen << kayit;
        // Read before the registration page is pushed, so 1 means that the sign-in page alone was
        // left at that moment.
        t->cikisDerinlik << t->g->derinlik();
        if (kayit) {
            // The sign-in screen's answer: the registration screen on top of it.
            auto* kayitSayfasi = new QWidget;
            kayitSayfasi->setObjectName(QStringLiteral("kayitEkrani"));
            gorev::baslat(t->g->push(kayitSayfasi));
        }
    }

    // Returns the guest screen, or null if something else ended up on top; callers check this
    // before going on.
    MisafirEkrani* misafirAc() {
        // Both lists start empty, so that what they hold later comes from the guest mode opened
        // here.
        verilen.clear();
        cikisDerinlik.clear();
        // The coroutine runs inside this call up to its first suspension, and the next line counts
        // on the guest screen being on the stack by then.
        gorev::baslat(girisGibiAc(this));
        auto* e = qobject_cast<MisafirEkrani*>(g->ust());
        if (e) {
            oturum = MisafirOturumu::of(e->baglam());
            // One turn of the event loop lets the layout settle; the clicks that follow go by
            // position.
            QTest::qWait(1);
        }
        return e;
    }

    // Returns the page on top after the click, or null if it is not a T. A click that opens
    // nothing gives back the old page when that is a T too, so a caller expecting a new page of
    // the same type must compare the pointers.
    template <class T = QWidget>
    T* tikla(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
        return qobject_cast<T*>(g->ust());
    }

    // The last layer in the list is taken as the topmost one; null when no layer is open.
    Katman* kilit() {
        const auto k = g->katmanlar();
        return k.isEmpty() ? nullptr : k.last();
    }

    // The guest screen's people list, opened.
    MisafirKisiler* kisilerSekmesi(MisafirEkrani* e) {
        auto* d = e->findChild<QToolButton*>(QStringLiteral("sekme1"));
        if (!d) return nullptr;
        QTest::mouseClick(d, Qt::LeftButton);
        QTest::qWait(1);
        auto* kisiler = e->findChild<MisafirKisiler*>();
        // The list may exist while another tab is shown, so being found is not enough: it has to
        // be visible as well.
        return kisiler && kisiler->isVisible() ? kisiler : nullptr;
    }

    // A failed check in here returns from this helper, not from the calling test, but the test is
    // still recorded as failed.
    void guestsGone() {
        // Pages closed with deleteLater() would still be alive at this point, since
        // processEvents() leaves deferred deletions waiting. They are carried out here before the
        // open screens are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (Ekran* e : Ekran::acikEkranlar()) {
            QVERIFY2(!qobject_cast<MisafirEkrani*>(e) && !qobject_cast<MisafirProfilEkrani*>(e),
                     qPrintable(e->objectName()));
        }
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        // With no rise time, a layer is in its final place at once and clicks on its buttons hit
        // them.
        Katman::yukselmeSuresiMs = 0;
    }
    void init() {
        o = std::make_unique<Oturum>();
        // The ages in profil_data() depend on this date: born on 17 August 1988, a person is 36 on
        // 1 January 2025, and a year more from that August on.
        o->baglam.saat = Saat([] { return QDateTime(QDate(2025, 1, 1), QTime(12, 0)); });
        // The program rebuilds every screen on a language change, connected before any guest
        // mode opens, so before the guest state is translated anew.
        connect(&o->dil, &Dil::degisti, this, [] { Ekran::hepsiniYenidenKur(); });
        g = o->gezgin.get();
        gercekSunum.gezginAyarla(g);
        // The lock is then a real layer on the navigator, which kilit() can find. rotaSonucu()
        // puts the recording presenter back for its own run.
        o->baglam.sunum = &gercekSunum;
        // This page is depth 1 of the stack, and its name is what the tests look for after an exit
        // that gives false.
        auto* giris = new QWidget;
        giris->setObjectName(QStringLiteral("girisEkrani"));
        g->kokIcerikAyarla(giris);
        g->resize(420, 820);
        g->show();
        // Clicks by position and grabbed pictures need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(g));
    }
    void cleanup() {
        // The guest mode reaches nothing of the service, whatever the test did.
        QCOMPARE(o->servis.istekler().size(), 0);
        // Cleared before o goes, since the navigator is destroyed with it.
        g = nullptr;
        o.reset();
        QCoreApplication::processEvents();
        // The session may be waiting for a deferred deletion, so this has to run before the last
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Nothing of a guest mode outlives its screens.
        QVERIFY(!oturum);
    }

    // Three profiles deep, then the lock of one of their actions.
    void kilitUcKatDerinde_data() {
        QTest::addColumn<QString>("dugme");  // empty: dismissed with Esc
        // The answers expected from the guest route: one value when the lock ends the guest mode,
        // an empty list when the guest stays where they were.
        QTest::addColumn<QList<bool>>("cikis");
        QTest::addColumn<QString>("ustte");
        QTest::newRow("free registration") << "ucretsizKaydol" << QList<bool>{true} << "kayitEkrani";
        QTest::newRow("sign in") << "girisYap" << QList<bool>{false} << "girisEkrani";
        QTest::newRow("cancel") << "vazgec" << QList<bool>{} << "misafirProfil";
        QTest::newRow("Esc") << "" << QList<bool>{} << "misafirProfil";
    }
    // Goes from the user (9) to the father (5) to the grandfather (1) through the family rows,
    // opens the lock there, and then leaves it in the way the data row names.
    void kilitUcKatDerinde() {
        QFETCH(QString, dugme);
        QFETCH(QList<bool>, cikis);
        QFETCH(QString, ustte);
        auto* e = misafirAc();
        QVERIFY(e);
        auto* kisiler = kisilerSekmesi(e);
        QVERIFY(kisiler);
        auto* p9 = tikla<MisafirProfilEkrani>(satir(kisiler, 9));
        QVERIFY(p9);
        QCOMPARE(p9->kisiId(), 9);
        auto* p5 = tikla<MisafirProfilEkrani>(satir(p9, 5));
        // Had the click opened nothing, tikla() would have returned p9 itself, hence the second
        // condition.
        QVERIFY(p5 && p5 != p9);
        auto* p1 = tikla<MisafirProfilEkrani>(satir(p5, 1));
        QVERIFY(p1 && p1->kisiId() == 1);
        // Sign-in, the guest screen and three profiles make five.
        QCOMPARE(g->derinlik(), 5);

        // The locked actions share one object name, so the button is picked by its etiket
        // property.
        QPushButton* duzenle = nullptr;
        for (auto* d : p1->findChildren<QPushButton*>(QStringLiteral("kilitliEylem")))
            if (d->property("etiket").toString() == u"Düzenle") duzenle = d;
        QVERIFY(duzenle);
        QTest::mouseClick(duzenle, Qt::LeftButton);
        QCoreApplication::processEvents();
        Katman* k = kilit();
        QVERIFY(k);
        QCOMPARE(metinOf(k->icerik(), "kilitBaslik"),
                 QStringLiteral("Bu özellik için ücretsiz hesap oluşturun"));
        QCOMPARE(metinOf(k->icerik(), "kilitOzellik"), QStringLiteral("Düzenle"));
        QVERIFY(metinOf(k->icerik(), "kilitMetin").startsWith(u"Misafir modunda yalnızca örnek ağaca"));
        QStringList dugmeler;
        for (auto* d : k->icerik()->findChildren<QPushButton*>()) dugmeler << d->text();
        // Fixes the order of the buttons along with their texts.
        QCOMPARE(dugmeler, (QStringList{"Vazgeç", "Giriş yap", "Ücretsiz kaydol"}));
        // The lock looks the same in all four data rows, so one of them saves the picture.
        if (dugme == u"ucretsizKaydol") resimKaydet(g, QStringLiteral("misafir_kilit"));

        // Esc goes to the widget that has the focus, as a real key press would, and to the layer
        // itself if nothing has it.
        if (dugme.isEmpty())
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : k, Qt::Key_Escape);
        else
            QTest::mouseClick(k->icerik()->findChild<QPushButton*>(dugme), Qt::LeftButton);
        QTRY_VERIFY(g->katmanlar().isEmpty());
        // The lock's answer reaches the guest route one turn of the loop later.
        if (cikis.isEmpty())
            QCoreApplication::processEvents();
        else
            QTRY_VERIFY(!verilen.isEmpty());

        QCOMPARE(verilen, cikis);
        QCOMPARE(g->ust()->objectName(), ustte);
        if (!cikis.isEmpty()) {
            // Called once every guest page had gone: whatever it opens lies over sign-in.
            QCOMPARE(cikisDerinlik, QList<int>{1});
            // With true the registration page lies over sign-in, which makes 2; with false sign-in
            // is left alone.
            QCOMPARE(g->derinlik(), cikis.first() ? 2 : 1);
            guestsGone();
            QVERIFY(!oturum);
        } else {
            // Five as before: the lock was a layer over the stack and closing it took no page
            // away.
            QCOMPARE(g->derinlik(), 5);
            QVERIFY(oturum);
        }
    }

    // The widget that asked for the lock is destroyed while the lock is open. Pressing the
    // registration button then closes the lock, but the answer goes nowhere: the guest route gives
    // nothing and the guest screen stays on top.
    void kilitCagiranGittiyse() {
        auto* e = misafirAc();
        QVERIFY(e);
        // A child of the guest screen that can be deleted without closing the screen itself.
        auto* cagiran = new QWidget(e);
        rota::git(e->baglam(), misafir_rotalari::kilit, cagiran, QString());
        QCoreApplication::processEvents();
        Katman* k = kilit();
        QVERIFY(k);
        QVERIFY(!k->icerik()->findChild<QLabel*>(QStringLiteral("kilitOzellik")));  // no feature name given
        g->resize(800, 640);
        QTest::qWait(1);
        resimKaydet(g, QStringLiteral("misafir_kilit_genis"));
        // Has to happen between opening the lock and answering it, since that is the case being
        // tested.
        delete cagiran;
        QTest::mouseClick(k->icerik()->findChild<QPushButton*>(QStringLiteral("ucretsizKaydol")),
                          Qt::LeftButton);
        QTRY_VERIFY(g->katmanlar().isEmpty());
        // Gives an answer that arrives late the chance to show up, so that the empty list below
        // means something.
        QCoreApplication::processEvents();
        QCOMPARE(verilen, QList<bool>{});
        QCOMPARE(g->ust(), e);
    }

    // Every exit control of the guest screens, and the locks of the tour and the list.
    void cikislar_data() {
        // The tab to open first; 0 is the one the guest screen starts on.
        QTest::addColumn<int>("sekme");
        QTest::addColumn<QString>("nesne");
        QTest::addColumn<bool>("kayit");
        QTest::newRow("strip") << 0 << "misafirSerit" << true;
        // Tabs 1 and 2 each have a control of this name, so the name alone does not say which one
        // is meant.
        QTest::newRow("people list exit") << 1 << "misafirCikis" << false;
        QTest::newRow("tour exit") << 2 << "misafirCikis" << false;
        QTest::newRow("tour free registration") << 2 << "kesfetKaydol" << true;
        QTest::newRow("tour sign in") << 2 << "kesfetGiris" << false;
    }
    void cikislar() {
        QFETCH(int, sekme);
        QFETCH(QString, nesne);
        QFETCH(bool, kayit);
        auto* e = misafirAc();
        QVERIFY(e);
        // Tab 0 is left unclicked, and the comparison below then proves that the screen opens on
        // it.
        if (sekme) {
            QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("sekme%1").arg(sekme)),
                              Qt::LeftButton);
            QTest::qWait(1);
        }
        QCOMPARE(e->sekme(), sekme);
        // Controls of the same name in hidden tabs are found too, so the visible one is chosen.
        QWidget* hedef = nullptr;
        for (auto* w : e->findChildren<QWidget*>(nesne))
            if (w->isVisible()) hedef = w;
        QVERIFY(hedef);
        tikla(hedef);
        QCOMPARE(verilen, QList<bool>{kayit});
        // After registration the new page lies over sign-in (2), otherwise sign-in is alone (1);
        // the guest screen is counted in neither.
        QCOMPARE(g->derinlik(), kayit ? 2 : 1);
        guestsGone();
    }

    // Opens the lock twice, from the people list and from a card of the third tab, and checks that
    // it names the feature that was pressed. Both locks are dismissed, so the guest mode stays
    // open.
    void kilitliOzellikler() {
        auto* e = misafirAc();
        QVERIFY(e);
        auto* kisiler = kisilerSekmesi(e);
        QVERIFY(kisiler);
        auto* ekle = kisiler->findChild<QToolButton*>(QStringLiteral("uyeEkle"));
        QVERIFY(ekle && ekle->isVisible());
        QCOMPARE(ekle->toolTip(), QStringLiteral("Üye ekle"));
        tikla(ekle);
        QVERIFY(kilit());
        QCOMPARE(metinOf(kilit()->icerik(), "kilitOzellik"), QStringLiteral("Üye ekle"));
        // Closed through the layer and not by a button, which must count as no answer.
        kilit()->kapat();
        QTRY_VERIFY(g->katmanlar().isEmpty());

        QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("sekme2")), Qt::LeftButton);
        QTest::qWait(1);
        const auto kartlar = e->findChildren<ListeSatiri*>(QStringLiteral("ozellikKarti"));
        QStringList basliklar;
        for (auto* k : kartlar) basliklar << k->property("baslik").toString();
        // The order matters for the next step, which takes the map card by its index, 5.
        QCOMPARE(basliklar, (QStringList{"Kendi aile ağacınız", "Anılar", "Aile mesajları", "Aileyi davet et",
                                         "Etkinlikler ve doğum günleri", "Göç haritası"}));
        tikla(kartlar.at(5));
        QVERIFY(kilit());
        QCOMPARE(metinOf(kilit()->icerik(), "kilitOzellik"), QStringLiteral("Göç haritası"));
        kilit()->kapat();
        QTRY_VERIFY(g->katmanlar().isEmpty());
        // Two dismissed locks, and still no answer from the guest route.
        QCOMPARE(verilen, QList<bool>{});
    }

    // Leaving by the back action must give one answer, false, and release the session. Ending the
    // guest mode once more after that must change nothing.
    void geriIleKapaninca() {
        auto* e = misafirAc();
        QVERIFY(e);
        QVERIFY(oturum);
        g->pop();
        QCoreApplication::processEvents();
        // The popped page is deleted later, and the session is expected to go with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closed by the back action: not for registration, and nothing of the session is kept.
        QVERIFY(!oturum);
        QCOMPARE(verilen, QList<bool>{false});
        // No guest mode is open any more. If this call reached the old route, a second entry would
        // appear in verilen.
        misafir::bitir(o->baglam, true);
        QCoreApplication::processEvents();
        QCOMPARE(verilen, QList<bool>{false});
    }

    // A session without a guest screen of its own: ending it still takes the navigator back to the
    // root page.
    void bitirEkransiz() {
        // Made directly on the test's stack, so oturum is not set and no route waits for its
        // answer.
        MisafirOturumu bos(o->baglam);
        auto* sayfa = new QWidget;
        gorev::baslat(g->push(sayfa));
        QCOMPARE(g->derinlik(), 2);
        bos.bitir(true);
        // Checked without running the event loop, so the page has to be off the stack by the time
        // bitir() returns.
        QCOMPARE(g->derinlik(), 1);
    }

    // The guest route's result, whichever way the guest mode ends; the lock through the
    // context's presenter.
    void rotaSonucu_data() {
        QTest::addColumn<QString>("yol");  // "kilit:<answer>", an exit control, or "geri"
        QTest::addColumn<QList<bool>>("sonuc");
        QTest::newRow("lock, registration") << "kilit:kayit" << QList<bool>{true};
        QTest::newRow("lock, sign in") << "kilit:giris" << QList<bool>{false};
        QTest::newRow("lock, dismissed") << "kilit:" << QList<bool>{};
        QTest::newRow("strip") << "misafirSerit" << QList<bool>{true};
        QTest::newRow("exit icon") << "misafirCikis" << QList<bool>{false};
        QTest::newRow("back") << "geri" << QList<bool>{false};
    }
    void rotaSonucu() {
        QFETCH(QString, yol);
        QFETCH(QList<bool>, sonuc);
        // Swapped before the guest mode opens, so that its lock is asked through the recording
        // presenter and answered from the list below instead of being drawn.
        o->baglam.sunum = &o->sunum;
        auto* e = misafirAc();
        QVERIFY(e);
        if (yol.startsWith(u"kilit:")) {
            // Drops the six characters of "kilit:", so "kilit:kayit" leaves "kayit". Nothing is
            // left for the dismissed row, and then no answer is queued.
            const QString cevap = yol.mid(6);
            if (!cevap.isEmpty()) o->sunum.cevaplar << cevap;
            auto* kisiler = kisilerSekmesi(e);
            QVERIFY(kisiler);
            tikla(kisiler->findChild<QToolButton*>(QStringLiteral("uyeEkle")));
            // One dialog in the log shows that the lock went through the context's presenter.
            QCOMPARE(o->sunum.gunluk(), QStringList{QStringLiteral("diyalog: misafirKilit")});
        } else if (yol == u"geri") {
            g->pop();
        } else {
            // The strip and the exit icon are both visible on tab 1, so the same steps serve both
            // rows.
            e->sekmeSec(1);
            QWidget* hedef = nullptr;
            for (auto* w : e->findChildren<QWidget*>(yol))
                if (w->isVisible()) hedef = w;
            QVERIFY(hedef);
            tikla(hedef);
        }
        QCoreApplication::processEvents();
        QCOMPARE(verilen, sonuc);
        // No answer leaves the guest screen over sign-in (2), true puts registration there (2),
        // false leaves sign-in (1). The name of the top page, compared next, tells the two cases
        // of 2 apart.
        QCOMPARE(g->derinlik(), sonuc.isEmpty() ? 2 : sonuc.first() ? 2 : 1);
        QCOMPARE(g->ust()->objectName(), sonuc.isEmpty() ? QStringLiteral("misafirEkrani")
                                         : sonuc.first() ? QStringLiteral("kayitEkrani")
                                                         : QStringLiteral("girisEkrani"));
    }

    void kisiListesi() {
        auto* e = misafirAc();
        QVERIFY(e);
        auto* kisiler = kisilerSekmesi(e);
        QVERIFY(kisiler);
        QCOMPARE(metinOf(kisiler, "kisiSayisi"), QStringLiteral("15 kişi · 4 kuşak"));
        QCOMPARE(metinOf(kisiler, "ustBaslik"), QStringLiteral("Kişiler"));
        QVERIFY(kisiler->findChild<OrnekRozet*>());
        Kimlikler sira;
        for (auto* r : kisiler->findChildren<MisafirKisiSatiri*>()) sira << r->kisiId();
        // Not the order of the ids: 3 stands before 2, 7 before 6 and 13 before 9.
        QCOMPARE(sira, (Kimlikler{1, 3, 2, 4, 5, 7, 6, 8, 13, 9, 10, 11, 12, 14, 15}));
        QCOMPARE(metinOf(satir(kisiler, 1), "satirAlti"), QStringLiteral("Dede · 1928 – 2004"));
        // Without a year of death the dash stays open at the end.
        QCOMPARE(metinOf(satir(kisiler, 15), "satirAlti"), QStringLiteral("Oğul · 2019 –"));

        // The tab keeps its place while another is shown.
        auto* kaydirma = kisiler->findChild<QScrollArea*>(QStringLiteral("kaydirma"));
        QVERIFY(kaydirma);
        // A lower window makes the 15 rows overflow, so that the scroll bar gets a range to move
        // in.
        g->resize(420, 500);
        QTest::qWait(1);
        auto* cubuk = kaydirma->verticalScrollBar();
        QVERIFY(cubuk->maximum() > 0);
        // The page lets the window show through, but its scroll bar is drawn (light, as the
        // theme's colours are), not left unpainted.
        const QImage pencere = g->grab().toImage();
        // mapTo() gives logical coordinates while the image is in device pixels, hence the factor:
        // at a ratio of 2, the point (410, 300) is read at (820, 600).
        const QColor bar =
            pencere.pixelColor(cubuk->mapTo(g, cubuk->rect().center()) * pencere.devicePixelRatio());
        QVERIFY2(bar.lightness() > 128, qPrintable(bar.name()));
        cubuk->setValue(cubuk->maximum());
        const int konum = cubuk->value();
        QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("sekme2")), Qt::LeftButton);
        QTest::qWait(1);
        QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("sekme1")), Qt::LeftButton);
        QTest::qWait(1);
        // The same object has to come back: a list built anew would start at the top and lose its
        // place.
        QCOMPARE(e->findChild<MisafirKisiler*>(), kisiler);
        QCOMPARE(cubuk->value(), konum);
    }

    void profil_data() {
        QTest::addColumn<qint64>("id");
        // Whether the row is the user's own person, which decides the colour of the header's edge.
        QTest::addColumn<bool>("kendisi");
        QTest::addColumn<QString>("akrabalik");
        QTest::addColumn<QString>("yas");
        QTest::addColumn<QStringList>("detay");
        QTest::addColumn<QStringList>("aile");
        QTest::addColumn<QString>("onay");
        // The age is taken at death: from March 1928 to November 2004 is 76 full years. The family
        // labels are seen from this person, so 5 is the son here and the father in the profile of
        // 9.
        QTest::newRow("grandfather")
            << qint64(1) << false << "Dede · Babanın babası"
            << "1928 – 2004 · 76 yaşında vefat etti"
            << QStringList{"Doğum: 12 Mart 1928 · Sivas", "Vefat: 2 Kasım 2004", "Meslek: Çiftçi",
                           "Hikâyesi: Köyün ilk değirmenini kurdu; akşamları çocuklara masal "
                           "anlatırdı."}
            << QStringList{"Eşi 2", "Oğlu 5", "Kızı 7"} << "";
        QTest::newRow("the user") << qint64(9) << true << "Örnek ağaçta \"siz\""
                                  << "1988 – · 36 yaşında"
                                  << QStringList{"Doğum: 17 Ağustos 1988 · Ankara", "Meslek: Yazılımcı"}
                                  << QStringList{"Babası 5", "Annesi 6", "Eşi 10", "Kızı 14", "Oğlu 15"}
                                  << "Kişi tarafından onaylandı";
        QTest::newRow("father, no explanation")
            << qint64(5) << false << "Baba"
            << "1958 – · 66 yaşında" << QStringList{"Doğum: 4 Eylül 1958 · Sivas", "Meslek: Öğretmen"}
            << QStringList{"Babası 1", "Annesi 2", "Eşi 6", "Oğlu 9", "Kızı 11"}
            << "Kişi tarafından onaylandı";
        // Five full years have passed since 1 December 2019. With no occupation known, its row is
        // left out and not shown empty.
        QTest::newRow("son, no occupation")
            << qint64(15) << false << "Oğul"
            << "2019 – · 5 yaşında" << QStringList{"Doğum: 1 Aralık 2019 · İstanbul"}
            << QStringList{"Babası 9", "Annesi 10"} << "";
    }
    void profil() {
        QFETCH(qint64, id);
        QFETCH(bool, kendisi);
        QFETCH(QString, akrabalik);
        QFETCH(QString, yas);
        QFETCH(QStringList, detay);
        QFETCH(QStringList, aile);
        QFETCH(QString, onay);
        auto* e = misafirAc();
        QVERIFY(e);
        // Opens the profile by its route with the guest context, without going through the people
        // list.
        rota::git(e->baglam(), misafir_rotalari::profil, e, id);
        auto* p = qobject_cast<MisafirProfilEkrani*>(g->ust());
        QVERIFY(p);
        QTest::qWait(1);
        // The same state object, not an equal one: the profile shares the sample of the guest
        // screen it was opened from.
        QCOMPARE(p->durum(), e->durum());
        QCOMPARE(metinOf(p, "akrabalikSatiri"), akrabalik);
        QCOMPARE(metinOf(p, "yasSatiri"), yas);
        QCOMPARE(detaylar(p), detay);
        QCOMPARE(yakinlar(p), aile);
        QVERIFY(p->findChild<MisafirSerit*>());
        auto* ornek = p->findChild<OrnekRozet*>();
        QVERIFY(ornek);
        QCOMPARE(ornek->metin(), QStringLiteral("Örnek ağaç"));
        QCOMPARE(ornek->zemin(), QColor::fromRgba(0xFFFBE9DA));
        QCOMPARE(ornek->renk(), QColor::fromRgba(0xFFB5651D));
        auto* onayRozeti = p->findChild<Rozet*>(QStringLiteral("onayRozet"));
        // No badge counts as an empty text, so the rows that expect none can use the same
        // comparison.
        QCOMPARE(onayRozeti ? onayRozeti->metin() : QString(), onay);
        QStringList eylemler;
        for (auto* d : p->findChildren<QPushButton*>(QStringLiteral("kilitliEylem")))
            eylemler << d->property("etiket").toString();
        QCOMPARE(eylemler, (QStringList{"Düzenle", "Fotoğraf ekle", "Mesaj gönder", "Paylaş", "Akraba ekle",
                                        "Anı ekle"}));

        // The header's top edge: gold and 2 px for the user's own person only.
        auto* bas = p->findChild<QWidget*>(QStringLiteral("profilBasligi"));
        QVERIFY(bas);
        // The colour is read in the middle of the width, one logical pixel below the top. At a
        // ratio of 1 that is the second row of pixels, so an edge just 1 px thick would not pass.
        const QImage resim = bas->grab().toImage();
        const qreal oran = resim.devicePixelRatio();
        const QColor kenar = resim.pixelColor(int(resim.width() / 2), int(1 * oran));
        const QColor altin = QColor::fromRgba(0xFFC9A227);
        // Each channel may differ by up to 23 from the gold. The outcome is compared with kendisi,
        // so a gold edge on another person fails as well.
        QCOMPARE(qAbs(kenar.red() - altin.red()) < 24 && qAbs(kenar.green() - altin.green()) < 24 &&
                     qAbs(kenar.blue() - altin.blue()) < 24,
                 kendisi);
        if (id == 1 || id == 9) resimKaydet(g, QStringLiteral("misafir_profil_%1").arg(id));
    }

    void bilinmeyenKisi() {
        // Outside a guest mode, over a sample of its own.
        rota::git(o->baglam, misafir_rotalari::profil, nullptr, qint64(404));
        auto* p = qobject_cast<MisafirProfilEkrani*>(g->ust());
        QVERIFY(p);
        // Even with the program's own context passed in, the profile must not read the program's
        // state.
        QVERIFY(p->durum() != o->durum.get());
        QTest::qWait(1);
        QCOMPARE(metinOf(p, "kisiYok"), QStringLiteral("Kişi bulunamadı."));
    }

    void sekmelerVeResimler() {
        auto* e = misafirAc();
        QVERIFY(e);
        QStringList etiketler;
        for (int i = 0; i < 3; ++i)
            etiketler << e->findChild<QToolButton*>(QStringLiteral("sekme%1").arg(i))->text();
        QCOMPARE(etiketler, (QStringList{"Örnek ağaç", "Kişiler", "Keşfet"}));
        QCOMPARE(metinOf(e, "seritMetni"),
                 QStringLiteral("Misafir modundasınız — kendi ağacınızı kurmak için kaydolun"));
        QCOMPARE(metinOf(e, "seritKaydol"), QStringLiteral("Kaydol"));
        // The guest context: its own state and formats, no client, the session's navigator.
        QVERIFY(!e->baglam().api);
        // Compared as pointers: the guest screen must not work on the objects of the signed-in
        // program.
        QVERIFY(e->durum() != o->durum.get() && e->baglam().bicim != o->bicim.get());
        QCOMPARE(e->baglam().gezgin, g);
        QCOMPARE(e->baglam().rotalar, &o->rotalar);
        // The guest state: the sample and nothing more.
        QCOMPARE(e->durum()->agac().alan("rol"), QStringLiteral("misafir"));
        QCOMPARE(e->durum()->veri()->kisiler().size(), 15u);
        QCOMPARE(e->durum()->rolSv(), 0);
        QVERIFY(e->durum()->kullanici().yok());

        // The tab bar never grows with the text scale.
        auto* sekme = e->findChild<QToolButton*>(QStringLiteral("sekme0"));
        auto* serit = e->findChild<QLabel*>(QStringLiteral("seritMetni"));
        // Measured before the scale changes, as the base for both comparisons below.
        const qreal once = boyut(sekme->font()), seritOnce = boyut(serit->font());
        gorunum_ayar::yaziOlcekAyarla(1.5);
        e->yenidenKur();
        // The rebuild replaces the widgets, so the old pointers can't be used and both are looked
        // up again.
        sekme = e->findChild<QToolButton*>(QStringLiteral("sekme0"));
        serit = e->findChild<QLabel*>(QStringLiteral("seritMetni"));
        const qreal sonra = boyut(sekme->font()), seritSonra = boyut(serit->font());
        // Put back before the comparisons, because a failed one leaves the test at once and the
        // larger scale would carry over into the tests after it.
        gorunum_ayar::yaziOlcekAyarla(1.0);
        QCOMPARE(sonra, once);
        QVERIFY(seritSonra > seritOnce);  // the rest of the page does
        // The pictures below are then taken at the normal scale again.
        e->yenidenKur();

        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("sekme%1").arg(i)), Qt::LeftButton);
            QTest::qWait(1);
            QCOMPARE(e->sekme(), i);
            resimKaydet(g, QStringLiteral("misafir_sekme%1").arg(i));
        }
    }

    // A tab not shown is not read: under the discover tab nothing of the people list is exposed
    // as showing; nor is anything of the tabs under a profile pushed over them.
    void gizliSekmelerOkunmaz() {
        auto* e = misafirAc();
        QVERIFY(e);
        auto* kisiler = kisilerSekmesi(e);
        QVERIFY(kisiler);
        // Read while the row is showing; the same name is searched for after the tab has changed.
        const QString ad = QAccessible::queryAccessibleInterface(satir(kisiler, 9))->text(QAccessible::Name);
        QVERIFY(!ad.isEmpty());
        // Shows that the name can be found at all. Without this, the opposite check further down
        // could pass for the wrong reason.
        QVERIFY(erisim_agaci::gosterilenAdlar(g).contains(ad));
        QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("sekme2")), Qt::LeftButton);
        QTest::qWait(1);
        QCOMPARE(e->sekme(), 2);
        QCOMPARE(erisim_agaci::gizliAmaGosterilen(g), QStringList());
        QVERIFY(!erisim_agaci::gosterilenAdlar(g).contains(ad));

        QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("sekme1")), Qt::LeftButton);
        QTest::qWait(1);
        QVERIFY(tikla<MisafirProfilEkrani>(satir(kisiler, 9)));
        // The row still exists under the profile, so what counts is that it is hidden and not
        // reported as showing.
        QVERIFY(!satir(kisiler, 9)->isVisible());
        QCOMPARE(erisim_agaci::gizliAmaGosterilen(g), QStringList());
    }

    // Open in Turkish, switch to English: the sample's texts and our own follow.
    void ingilizce() {
        auto* e = misafirAc();
        QVERIFY(e);
        auto* kisiler = kisilerSekmesi(e);
        QVERIFY(kisiler);
        rota::git(e->baglam(), misafir_rotalari::profil, kisiler, qint64(1));
        auto* p = qobject_cast<MisafirProfilEkrani*>(g->ust());
        QVERIFY(p);
        QTest::qWait(1);
        QCOMPARE(metinOf(p, "akrabalikSatiri"), QStringLiteral("Dede · Babanın babası"));
        // Taken before the switch, so that exactly one more build can be checked. A second one
        // would mean that filling in the translated sample had rebuilt the screen too.
        const int kurulum = kisiler->kurulumSayisi(), profilKurulum = p->kurulumSayisi();

        bekle(o->dil.sec(QStringLiteral("en")));
        QCoreApplication::processEvents();
        // Built again for the language only; the translated sample is filled in place.
        QCOMPARE(kisiler->kurulumSayisi(), kurulum + 1);
        QCOMPARE(p->kurulumSayisi(), profilKurulum + 1);
        QCOMPARE(metinOf(p, "akrabalikSatiri"), QStringLiteral("Grandfather · Father's father"));
        QVERIFY(detaylar(p).contains(QStringLiteral("Occupation: Farmer")));
        QVERIFY(detaylar(p).contains(QStringLiteral(
            "Story: He built the village's first mill; in the evenings he told the children tales.")));
        QCOMPARE(metinOf(p, "yasSatiri"), QStringLiteral("1928 – 2004 · Died at 76"));
        QCOMPARE(metinOf(kisiler, "kisiSayisi"), QStringLiteral("15 people · 4 generations"));
        // The row is looked up anew, because the rebuild replaced the earlier ones.
        QCOMPARE(metinOf(satir(kisiler, 1), "satirAlti"), QStringLiteral("Grandfather · 1928 – 2004"));
        QCOMPARE(e->findChild<QToolButton*>(QStringLiteral("sekme0"))->text(), QStringLiteral("Sample tree"));
        QCOMPARE(e->durum()->agac().alan("ad"), QStringLiteral("Sample tree"));
        // The empty explanation stays empty in any language.
        QCOMPARE(e->durum()->veri()->akrAciklama(5), QString());
        resimKaydet(g, QStringLiteral("misafir_profil_1_en"));

        // Switching back shows that the change works in both directions while the guest mode stays
        // open.
        bekle(o->dil.sec(QStringLiteral("tr")));
        QCoreApplication::processEvents();
        QCOMPARE(metinOf(kisiler, "kisiSayisi"), QStringLiteral("15 kişi · 4 kuşak"));
    }
};

// Creates the QApplication and runs the private slots. The include after it is needed because a
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TstMisafir)
#include "tst_misafir.moc"
