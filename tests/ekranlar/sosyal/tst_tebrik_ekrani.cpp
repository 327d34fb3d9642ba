// The greeting screen over the local service: the first gift when the offer lacks it, sending
// and the reload that brings the user's own greeting, the greetings received, the screen when
// greetings are over, a failed first load, the route, a tall page, the keyboard and the look.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "ekranlar/sosyal/tebrik/tebrik_ekrani.h"
#include "widgets/liste_satiri.h"
#include "widgets/satirli_alan.h"
#include "widgets/yazi.h"

namespace {

// Drives the greeting screen through a session made anew for each test, whose local service
// answers "tebrikler" with the state of the greetings and "tebrik_gonder" with the result of a
// send. Opening the screen already loads it, so its answer has to be set first, and a test that
// sends sets the send's answer before the click. The checks then read the visible labels and
// chips, the requests the service recorded and the log of messages shown.
const QByteArray kHediyeler =
    R"("hediyeler":[{"kod":"oyuncak","simge":"🧸","ad":"Oyuncak"},{"kod":"altin","simge":"🪙","ad":"Altın"}])";

// Builds a "tebrikler" answer from raw JSON text. benim is a whole value, an object or null, while
// gelenler lands between the array's brackets, so an empty string gives an empty list. With
// edilebilir false the gift list is left out altogether.
QByteArray cevap(bool edilebilir, const QByteArray& benim, const QByteArray& gelenler) {
    QByteArray c = R"({"ok":true,"kisi":{"id":3,"ad":"Can"},"tebrik_edilebilir":)";
    if (edilebilir)
        c += "true," + kHediyeler;
    else
        c += "false";
    c += R"(,"benim":)" + benim + R"(,"tebrikler":[)" + gelenler + "]}";
    return c;
}

// The second greeting has a null message, so its row must show the gift alone, with no separator
// after it.
const QByteArray kGelenler =
    R"({"simge":"🧸","gonderen":"Ayşe","hediye_ad":"Oyuncak","mesaj":"Sağlıkla büyüsün"},)"
    R"({"simge":"🪙","gonderen":"Veli","hediye_ad":"Altın","mesaj":null})";

// A missing label, a hidden one and an empty one all give an empty string. A match with some text
// therefore also proves that the label is shown.
QString yazi(QWidget* e, const char* ad) {
    auto* y = e->findChild<QLabel*>(QLatin1String(ad));
    return y && y->isVisibleTo(e) ? y->text() : QString();
}

// Returns the shown chips in child order, which the tests rely on: index 0 is "oyuncak" and 1 is
// "altin", as in kHediyeler. The "hediyeler" container must exist, as its pointer is used
// unchecked.
QList<QPushButton*> cipler(QWidget* e) {
    QList<QPushButton*> l;
    for (auto* c : e->findChild<QWidget*>(QStringLiteral("hediyeler"))->findChildren<QPushButton*>())
        if (c->isVisibleTo(e)) l << c;
    return l;
}

}  // namespace

class TstTebrikEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    // Returns null if the screen did not open, so callers check the pointer before using it. The
    // short wait runs the event loop, letting pending layout work finish before anything is read.
    TebrikEkrani* ac(const QByteArray& tebrik) {
        o->servis.yanitla(QStringLiteral("tebrikler"), YerelYanit::json(tebrik));
        auto* e = ekranAc<TebrikEkrani>(*o, sosyal_rotalari::tebrik, 3);
        if (e) QTest::qWait(20);
        return e;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        // Only the picture test varies language and scale; its row is applied before the session
        // loads and the screen is built.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
    }
    void cleanup() {
        o.reset();
        // The text scale is set outside the session and outlives it, so it is put back for the
        // next test.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // No greeting of the user's own and no "cicek" on offer: no chip chosen, "cicek" still sent
    // with the empty note; the reload brings the stored greeting into the gift, note and button.
    void gonder() {
        auto* e = ac(cevap(true, "null", ""));
        QVERIFY(e);
        QCOMPARE(o->servis.istekler(QStringLiteral("tebrikler")).at(0).deger(QStringLiteral("kisi_id")),
                 QStringLiteral("3"));
        QCOMPARE(yazi(e, "karsilama"), QStringLiteral("🎉 Aileye hoş geldin, Can!"));
        const auto c = cipler(e);
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0]->text(), QStringLiteral("🧸 Oyuncak"));
        for (auto* cip : c) QVERIFY(!cip->isChecked());
        auto* dugme = e->findChild<QPushButton*>(QStringLiteral("gonder"));
        QCOMPARE(dugme->text(), QStringLiteral("Tebrik gönder"));
        QCOMPARE(yazi(e, "gelenBaslik"), QStringLiteral("Gelen tebrikler (0)"));
        QCOMPARE(yazi(e, "ilkTebrik"), QStringLiteral("İlk tebriği siz gönderin!"));
        QVERIFY(yazi(e, "gecti").isEmpty());

        o->servis.yanitla(QStringLiteral("tebrik_gonder"), YerelYanit::json(R"({"ok":true})"));
        // This replaces the answer used at opening, so the reload after the send sees a stored
        // greeting and two received ones.
        o->servis.yanitla(QStringLiteral("tebrikler"),
                          YerelYanit::json(cevap(true, R"({"hediye":"oyuncak","mesaj":null})", kGelenler)));
        // Forgets the requests made so far, so the records read below come from the click alone.
        o->servis.kayitlariSil();
        QSignalSpy bitti(e, &TebrikEkrani::gonderimBitti);
        QSignalSpy yuklendi(e, &Ekran::yuklemeBitti);
        dugme->click();
        // The button is disabled within the click itself, before any answer, so a second press
        // cannot send twice.
        QVERIFY(!dugme->isEnabled());
        QTRY_COMPARE(bitti.size(), 1);
        const auto istek = o->servis.istekler(QStringLiteral("tebrik_gonder"));
        QCOMPARE(istek.size(), 1);
        // Parsing and writing the body again compares its content rather than its spacing. An
        // untouched note goes as an empty string, not as null.
        QCOMPARE(Kayit::ayristir(istek.at(0).govde)->yaz(),
                 QByteArray(R"({"agac_id":5,"kisi_id":3,"hediye":"cicek","mesaj":""})"));
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Tebriğiniz iletildi 💐")));
        // The send ends first and the reload after it, so the new state is checked only once the
        // load has finished too.
        QTRY_COMPARE(yuklendi.size(), 1);
        QVERIFY(dugme->isEnabled());
        QCOMPARE(dugme->text(), QStringLiteral("Tebriğimi güncelle"));
        QCOMPARE(e->hediye(), QStringLiteral("oyuncak"));
        QVERIFY(cipler(e)[0]->isChecked());
        QVERIFY(!cipler(e)[1]->isChecked());
        // The stored message is null, which must read as an empty note.
        QCOMPARE(e->notAlani()->toPlainText(), QString());
        QCOMPARE(yazi(e, "gelenBaslik"), QStringLiteral("Gelen tebrikler (2)"));
        QVERIFY(yazi(e, "ilkTebrik").isEmpty());
        QStringList satirlar;
        for (auto* s : e->findChildren<ListeSatiri*>(QStringLiteral("gelenTebrik")))
            satirlar << s->baslik()->text() + u'|' + s->altBaslik()->text();
        QCOMPARE(satirlar, (QStringList{"Ayşe|Oyuncak · Sağlıkla büyüsün", "Veli|Altın"}));
    }

    // A greeting sent is the session's: closing the screen while it is on its way still
    // delivers it, and nothing is shown afterwards.
    void kapaninca() {
        auto* e = ac(cevap(true, "null", ""));
        QVERIFY(e);
        YerelYanit gec = YerelYanit::json(R"({"ok":true})");
        // The delay keeps the answer pending while the screen is closed.
        gec.gecikmeMs = 200;
        o->servis.yanitla(QStringLiteral("tebrik_gonder"), gec);
        e->findChild<QPushButton*>(QStringLiteral("gonder"))->click();
        // Turns null when the screen is deleted, which shows that it is really gone; e must not be
        // used after that.
        const QPointer<TebrikEkrani> bekci(e);
        Gezgin::kapat(e);
        QTRY_VERIFY(!bekci);
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("tebrik_gonder")).size(), 1);
        // Longer than the 200 ms delay, so the answer has had time to arrive before the log is
        // checked for a message.
        QTest::qWait(300);
        // No request was dropped before its answer, so closing the screen did not cancel the send.
        QCOMPARE(o->servis.yanitlanmadanKapanan(), 0);
        QVERIFY(!o->sunum.gunluk().contains(QStringLiteral("mesaj: Tebriğiniz iletildi 💐")));
    }

    // A tapped chip is the gift sent; the note goes trimmed; a failed send keeps both.
    void secVeHata() {
        auto* e = ac(cevap(true, R"({"hediye":"oyuncak","mesaj":"Eski"})", ""));
        QVERIFY(e);
        QCOMPARE(e->notAlani()->toPlainText(), QStringLiteral("Eski"));
        // "Eski" has 4 characters, so the counter also follows a note filled in from the answer.
        QCOMPARE(yazi(e, "sayac"), QStringLiteral("4/300"));
        cipler(e)[1]->click();
        QCOMPARE(e->hediye(), QStringLiteral("altin"));
        QVERIFY(cipler(e)[1]->isChecked() && !cipler(e)[0]->isChecked());
        // Tapping the chosen chip keeps it chosen.
        cipler(e)[1]->click();
        QVERIFY(cipler(e)[1]->isChecked());
        e->notAlani()->setPlainText(QStringLiteral("  Hoş geldin  "));
        // The refusal is told by ok being false, and the text in "message" is what the user gets
        // to see.
        o->servis.yanitla(QStringLiteral("tebrik_gonder"),
                          YerelYanit::json(R"({"ok":false,"error":"kapali","message":"Dönem kapandı"})"));
        QSignalSpy bitti(e, &TebrikEkrani::gonderimBitti);
        e->findChild<QPushButton*>(QStringLiteral("gonder"))->click();
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(
            Kayit::ayristir(o->servis.istekler(QStringLiteral("tebrik_gonder")).at(0).govde)->alan("mesaj"),
            QStringLiteral("Hoş geldin"));
        // The whole log is compared, so a success message beside the error would fail here.
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Dönem kapandı"});
        QCOMPARE(e->hediye(), QStringLiteral("altin"));
        // Trimming touches only the request: 10 characters are sent while the field keeps its 14,
        // outer spaces included.
        QCOMPARE(e->notAlani()->toPlainText(), QStringLiteral("  Hoş geldin  "));
        QVERIFY(e->findChild<QPushButton*>(QStringLiteral("gonder"))->isEnabled());
    }

    // Greetings over: the heading, the explanation and what came, nothing to send.
    void donemGecti() {
        auto* e = ac(cevap(false, "null", kGelenler));
        QVERIFY(e);
        QCOMPARE(yazi(e, "gecti"), QStringLiteral("Bu kişi için tebrik dönemi geçti."));
        // The form stays in the widget tree and is only hidden, so it is looked up and then tested
        // for visibility.
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("gonderim"))->isVisibleTo(e));
        QCOMPARE(yazi(e, "karsilama"), QStringLiteral("🎉 Aileye hoş geldin, Can!"));
        QCOMPARE(yazi(e, "gelenBaslik"), QStringLiteral("Gelen tebrikler (2)"));
    }

    // A failed first load is the error, with no retry on this screen.
    void ilkYuklemeHatasi() {
        // Set here rather than through ac(), which takes only a body and no status code.
        o->servis.yanitla(QStringLiteral("tebrikler"), YerelYanit::json(R"({"ok":false,"hata":"Yok"})", 500));
        auto* e = ekranAc<TebrikEkrani>(*o, sosyal_rotalari::tebrik, 3);
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        auto* tekrar = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
        // Either no retry button at all or a hidden one is accepted.
        QVERIFY(!tekrar || !tekrar->isVisibleTo(e));
    }

    // A person born today with nothing masked gets the profile's card, whose button opens this
    // screen for the person; a partly masked one gets none.
    void profildenAcilir_data() {
        // A piece of JSON with its own leading comma, spliced in after the birth date; empty, it
        // leaves the mask key out.
        QTest::addColumn<QByteArray>("maske");
        QTest::addColumn<bool>("kart");
        QTest::newRow("no mask") << QByteArray() << true;
        QTest::newRow("kismi") << QByteArray(R"(,"maske":"kismi")") << false;
    }
    void profildenAcilir() {
        QFETCH(QByteArray, maske);
        QFETCH(bool, kart);
        // Fixes the clock at noon on the birth date used below, so the person counts as a newborn
        // on whatever day the test runs.
        o->baglam.saat = Saat([] { return QDateTime(QDate(2026, 6, 10), QTime(12, 0)); });
        o->servis.yanitla(QStringLiteral("bagli_agaclar"),
                          YerelYanit::json(R"({"ok":true,"baglantilar":[]})"));
        o->servis.yanitla(
            QStringLiteral("kisi_getir"),
            YerelYanit::json(R"({"ok":true,"kisi":{"id":3,"ad":"Can","dogum_tarih":"2026-06-10")" + maske +
                             R"(},"yetki":{}})"));
        o->servis.yanitla(QStringLiteral("tebrikler"), YerelYanit::json(cevap(true, "null", "")));
        auto* profil = ekranAc<KisiProfilEkrani>(*o, kisi_rotalari::profil, 3);
        QVERIFY(profil);
        QTRY_COMPARE(profil->hal(), Ekran::Hal::Icerik);
        auto* dugme = profil->findChild<QPushButton*>(QStringLiteral("tebrikEt"));
        // Without the card the button is not created at all, so a null pointer is the expected
        // result for the masked row.
        QCOMPARE(dugme != nullptr, kart);
        if (!kart) return;
        QVERIFY(profil->findChild<QWidget*>(QStringLiteral("bebekKarti")));
        dugme->click();
        QTRY_VERIFY(qobject_cast<TebrikEkrani*>(o->gezgin->ust()));
        // Only the greeting screen asks for "tebrikler", so one request shows that it was opened
        // once, and its id that it got the profile's person.
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("tebrikler")).size(), 1);
        QCOMPARE(o->servis.istekler(QStringLiteral("tebrikler")).at(0).deger(QStringLiteral("kisi_id")),
                 QStringLiteral("3"));
    }

    // Sent by keyboard, the keyboard stays on the button it pressed.
    void klavyeyleGonder() {
        auto* e = ac(cevap(true, "null", ""));
        QVERIFY(e);
        o->servis.yanitla(QStringLiteral("tebrik_gonder"), YerelYanit::json(R"({"ok":true})"));
        QSignalSpy bitti(e, &TebrikEkrani::gonderimBitti);
        e->window()->activateWindow();
        // QApplication::focusWidget() reports a widget only in the active window, so the window
        // has to be active before focus is checked.
        QVERIFY(QTest::qWaitForWindowActive(e->window()));
        auto* dugme = e->findChild<QPushButton*>(QStringLiteral("gonder"));
        dugme->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), dugme);
        QTest::keyClick(dugme, Qt::Key_Space);
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(o->servis.istekler(QStringLiteral("tebrik_gonder")).size(), 1);
        // The button is disabled during the send, and Qt moves the focus off a widget that gets
        // disabled, so the focus has to be back here once the send has ended.
        QCOMPARE(QApplication::focusWidget(), dugme);
    }

    // On a tall page the form keeps its own height: the spare height stays below the list.
    void uzunSayfa() {
        // Sized before the screen opens, so the page is laid out tall from the start.
        o->gezgin->resize(420, 1400);
        auto* e = ac(cevap(true, "null", "[]"));
        QVERIFY(e);
        auto* gonderim = e->findChild<QWidget*>(QStringLiteral("gonderim"));
        QVERIFY(gonderim);
        QTRY_VERIFY(gonderim->isVisible());
        QTest::qWait(20);
        // If the layout gave spare height to the form, it would be taller than its size hint.
        QCOMPARE(gonderim->height(), gonderim->sizeHint().height());
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Keeps the pictures of different rows apart; a scale other than 1.0 is named "_1_3".
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        o->gezgin->resize(420, 900);
        for (const bool edilebilir : {true, false}) {
            // Takes the first pass's screen off the navigator, so the closed-period screen opens
            // in its place rather than on top of it.
            if (!edilebilir) o->gezgin->pop();
            auto* e = ac(cevap(edilebilir, "null", kGelenler));
            QVERIFY(e);
            QTest::qWait(50);
            const QString ad = edilebilir ? QStringLiteral("tebrik_") : QStringLiteral("tebrik_gecti_");
            // Checks only that a picture was saved; its content is not compared with anything.
            QVERIFY(!resimKaydet(o->gezgin.get(), ad + ek).isEmpty());
        }
    }
};

QTEST_MAIN(TstTebrikEkrani)
#include "tst_tebrik_ekrani.moc"
