// The check against other families' trees over the local service: what a silent check and one
// started by hand show for each answer, the dialog's decisions kept per candidate (several at
// once, a failed one undone), the bodies sent back, and pictures of the dialog.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "destek/canli_sunum.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "widgets/capraz/capraz.h"
#include "widgets/capraz_kart.h"
#include "widgets/yazi.h"

namespace {

// Candidate 0 and 1 undecided (their `aday` a map and a number), candidate 2 already waiting.
const QByteArray kUcAday =
    R"({"ok":true,"adaylar":[{"ad":"Ahmet Demir","yillar":"1931","baba":"Hüseyin","aday":{"agac":9,"kisi":4}},)"
    R"({"ad":"Ahmet Demirci","cocuklar":["Ali","Veli"],"aday":17},)"
    R"({"ad":"Ahmet D.","aday":"x-3","durum":"bekliyor"}]})";

}  // namespace

// Runs the check as a detached coroutine against canned answers and judges it from outside: by the
// presenter's log, the requests the local service recorded, and what the dialog's cards show. A
// test sets its answers first, then calls kontrol(), then waits for the dialog or for `bitti`. The
// session, presenter and asking widget are built anew for every test and data row, so logs and
// request counts start from nothing.
class TstCapraz : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Built on the session's gezgin, so it is declared after `o` and goes before it.
    std::unique_ptr<CanliSunum> sunum;
    QWidget* soran = nullptr;
    // Turns true when the check has returned, not when its dialog appears; an open dialog keeps it
    // false.
    bool bitti = false;

    // The session is remembered before the wait and compared after it. A test may end with its
    // dialog still open, and the coroutine can then resume while `o` is being reset or later;
    // reset() clears the pointer before destroying the old session, so such a late end does not
    // mark the next test's check as finished.
    static QCoro::Task<void> kontrolIc(TstCapraz* t, bool elle) {
        Oturum* o = t->o.get();
        co_await capraz::caprazKontrol(o->baglam, t->soran, 5, 42, elle);
        if (t->o.get() == o) t->bitti = true;
    }
    // The flag is cleared before the start, since a check that ends at once would otherwise have
    // its result wiped.
    void kontrol(bool elle) {
        bitti = false;
        gorev::baslat(kontrolIc(this, elle));
    }
    // Looked up afresh on each call and null when no such dialog is open, so the tests use it both
    // to wait for the dialog and to verify that it has closed.
    CaprazDiyalogu* diyalog() const {
        return qobject_cast<CaprazDiyalogu*>(acikIcerik(o->gezgin.get(), QStringLiteral("caprazKontrol")));
    }
    // The search starts at one card's trailing view because every undecided card uses the same
    // object names. `sira` must be a valid index.
    static QPushButton* dugme(CaprazDiyalogu* d, int sira, const char* ad) {
        return d->kartlar()[sira]->sonda()->findChild<QPushButton*>(QLatin1String(ad));
    }
    // What the candidate's trailing view shows: its status text, or "?" and the buttons' states.
    static QString gorunen(CaprazDiyalogu* d, int sira) {
        QWidget* sonda = d->kartlar()[sira]->sonda();
        auto* durum = sonda->findChild<Yazi*>(QStringLiteral("kararDurumu"));
        // isVisibleTo(d) asks about visibility relative to the dialog, so the result does not
        // depend on the window itself being on screen.
        if (durum->isVisibleTo(d)) {
            if (dugme(d, sira, "ayni")->isVisibleTo(d)) return QStringLiteral("both shown");
            return durum->text();
        }
        const bool a = dugme(d, sira, "ayni")->isEnabled();
        const bool f = dugme(d, sira, "farkli")->isEnabled();
        // No test expects "? mixed": a pair with just one button disabled fails the comparison
        // with a readable text.
        return a && f     ? QStringLiteral("? enabled")
               : !a && !f ? QStringLiteral("? disabled")
                          : QStringLiteral("? mixed");
    }
    // The prefix matches both "mesaj: " and "mesaj hata: " entries and drops the "diyalog: " ones.
    QStringList mesajlar() const {
        QStringList m;
        for (const QString& s : sunum->gunluk())
            if (s.startsWith(u"mesaj")) m << s;
        return m;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        // Must be in place before a check starts, as the check reports through this context.
        o->baglam.sunum = sunum.get();
        soran = new QWidget;
        o->gezgin->kokIcerikAyarla(soran);
        o->gezgin->resize(420, 860);
        o->gezgin->show();
    }
    void cleanup() {
        sunum.reset();
        o.reset();
    }

    // `gunluk` is the whole expected log, and its dialog entry also tells sonuclar() that there is
    // a dialog to close.
    void sonuclar_data() {
        QTest::addColumn<bool>("elle");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("gunluk");
        const QByteArray bos = R"({"ok":true,"adaylar":[]})";
        const QByteArray hata = R"({"ok":false,"message":"Şu an bakılamıyor"})";
        const QByteArray tek = R"({"ok":true,"adaylar":[{"ad":"Ahmet","aday":1}]})";
        const QString yok = QStringLiteral("mesaj: Başka aile ağaçlarında benzer kişi bulunamadı.");
        const QString diyalog = QStringLiteral("diyalog: caprazKontrol");
        QTest::newRow("silent, none") << false << bos << QStringList{};
        QTest::newRow("silent, no list") << false << QByteArray(R"({"ok":true})") << QStringList{};
        QTest::newRow("silent, failed read") << false << hata << QStringList{};
        QTest::newRow("by hand, none") << true << bos << QStringList{yok};
        QTest::newRow("by hand, failed read") << true << hata << QStringList{"mesaj hata: Şu an bakılamıyor"};
        QTest::newRow("silent, one") << false << tek << QStringList{diyalog};
        QTest::newRow("by hand, one") << true << tek << QStringList{diyalog};
    }
    // Only candidates show the dialog; by hand, an empty or failed read is told. The check ends
    // after its dialog has closed.
    void sonuclar() {
        QFETCH(bool, elle);
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, gunluk);
        o->servis.yanitla("capraz_adaylar", YerelYanit::json(cevap));
        kontrol(elle);
        if (gunluk.contains(QStringLiteral("diyalog: caprazKontrol"))) {
            QTRY_VERIFY(diyalog());
            // Lets the event loop run with the dialog open; without it, `bitti` could be false
            // merely because the coroutine had not had its turn.
            QTest::qWait(20);
            QVERIFY(!bitti);
            diyalog()->findChild<QPushButton*>(QStringLiteral("kapat"))->click();
        }
        QTRY_VERIFY(bitti);
        // Compared after the end and in full, so an extra message fails as well as a missing one.
        QCOMPARE(sunum->gunluk(), gunluk);
        const auto istekler = o->servis.istekler(QStringLiteral("capraz_adaylar"));
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        QCOMPARE(istekler[0].deger(QStringLiteral("kisi_id")), QStringLiteral("42"));
        QVERIFY(!diyalog());
    }

    // A check whose asker went meanwhile shows nothing.
    void soranGitti() {
        o->servis.yanitla("capraz_adaylar", YerelYanit::json(kUcAday));
        o->servis.tut(QStringLiteral("capraz_adaylar"));
        kontrol(true);
        // The replacement below must happen while the check is really waiting for its answer,
        // hence the wait for the request to arrive.
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("capraz_adaylar")).size(), 1);
        o->gezgin->kokIcerikAyarla(new QWidget);
        // The answer is still held here, so it is the asker's going that ends the check, not the
        // reply.
        QTRY_VERIFY(bitti);
        o->servis.birak(QStringLiteral("capraz_adaylar"));
        // Gives the late answer time to show something if it were still listened to.
        QTest::qWait(30);
        QVERIFY(sunum->gunluk().isEmpty());
    }

    // Each candidate has its own decision: while one is sent only its buttons are disabled; a
    // second runs beside it; a failure brings the buttons back with the error. The bodies carry
    // the tree, the person and the candidate's `aday` as it came.
    void kararlar() {
        o->servis.yanitla("capraz_adaylar", YerelYanit::json(kUcAday));
        o->servis.yanitla("capraz_eslesme_iste",
                          YerelYanit::json(R"({"ok":false,"message":"Karşı ağaç şu an kapalı"})"));
        // Only the "same person" request is held; the "different person" one goes elsewhere and
        // can finish meanwhile.
        o->servis.tut(QStringLiteral("capraz_eslesme_iste"));
        kontrol(false);
        QTRY_VERIFY(diyalog());
        CaprazDiyalogu* d = diyalog();
        const QString gonderildi =
            QStringLiteral("Onay isteği gönderildi. Karşı taraf onaylarsa bağ kurulur.");
        // The third card starts with the same text a successful request leaves, because it came as
        // "bekliyor". The inner parentheses keep the macro from splitting the lists at their
        // commas.
        QCOMPARE((QStringList{gorunen(d, 0), gorunen(d, 1), gorunen(d, 2)}),
                 (QStringList{"? enabled", "? enabled", gonderildi}));

        dugme(d, 0, "ayni")->click();
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("capraz_eslesme_iste")).size(), 1);
        QCOMPARE(d->durum(0), QStringLiteral("gonderiliyor"));
        QCOMPARE((QStringList{gorunen(d, 0), gorunen(d, 1)}), (QStringList{"? disabled", "? enabled"}));

        // Candidate 0 is still held, so the spy misses nothing by starting here. The counts then
        // read: 1 for candidate 1, 2 for candidate 0's failure, 3 for its retry; a failure emits
        // the signal too.
        QSignalSpy biten(d, &CaprazDiyalogu::kararBitti);
        dugme(d, 1, "farkli")->click();
        QTRY_COMPARE(biten.size(), 1);
        QCOMPARE(gorunen(d, 1), QStringLiteral("Farklı kişi olarak işaretlendi; bir daha sorulmayacak."));
        QCOMPARE(gorunen(d, 0), QStringLiteral("? disabled"));
        resimKaydet(o->gezgin.get(), QStringLiteral("capraz_kararlar_tr"));

        o->servis.birak(QStringLiteral("capraz_eslesme_iste"));
        QTRY_COMPARE(biten.size(), 2);
        // A failed decision returns to the empty state, which is what makes the retry below
        // possible.
        QCOMPARE(d->durum(0), QString());
        QCOMPARE(gorunen(d, 0), QStringLiteral("? enabled"));
        QCOMPARE(mesajlar(), QStringList{"mesaj hata: Karşı ağaç şu an kapalı"});

        // Replaces the refusal for the retry, which needs no further release.
        o->servis.yanitla("capraz_eslesme_iste", YerelYanit::json(R"({"ok":true})"));
        dugme(d, 0, "ayni")->click();
        QTRY_COMPARE(biten.size(), 3);
        QCOMPARE(gorunen(d, 0), gonderildi);
        QCOMPARE(d->durum(0), QStringLiteral("istendi"));

        const auto ayni = o->servis.istekler(QStringLiteral("capraz_eslesme_iste"));
        // Both are candidate 0's, the refused one and the retry; candidate 1's decision went to
        // capraz_farkli.
        QCOMPARE(ayni.size(), 2);
        // Compared byte for byte, so key order counts, the map stays a map, and 17 below stays a
        // number rather than "17".
        QCOMPARE(ayni[0].govde, QByteArray(R"({"agac_id":5,"kisi_id":42,"aday":{"agac":9,"kisi":4}})"));
        QCOMPARE(o->servis.istekler(QStringLiteral("capraz_farkli"))[0].govde,
                 QByteArray(R"({"agac_id":5,"kisi_id":42,"aday":17})"));
        // Deciding does not end the check; closing the dialog does.
        QVERIFY(!bitti);
        d->findChild<QPushButton*>(QStringLiteral("kapat"))->click();
        QTRY_VERIFY(bitti);
    }

    // The dialog by eye in English, with its title and its note.
    void ingilizce() {
        // The language is chosen before the check so that the dialog is built with English texts.
        bekle(o->dil.sec(QStringLiteral("en")));
        o->servis.yanitla("capraz_adaylar", YerelYanit::json(kUcAday));
        kontrol(true);
        QTRY_VERIFY(diyalog());
        CaprazDiyalogu* d = diyalog();
        QCOMPARE(d->findChild<Yazi*>(QStringLiteral("diyalogBasligi"))->text(),
                 QStringLiteral("A similar person is in another family tree"));
        QCOMPARE(dugme(d, 0, "ayni")->text(), QStringLiteral("Yes, the same person"));
        QVERIFY(
            d->findChild<Yazi*>(QStringLiteral("caprazNotu"))->text().startsWith(u"A similar name alone"));
        // Lets the dialog settle before the picture. It is left open, so cleanup() takes the
        // session away under a check that has not ended.
        QTest::qWait(30);
        resimKaydet(o->gezgin.get(), QStringLiteral("capraz_kontrol_en"));
    }
};

// Supplies main() with the application object; the moc file is included below because the Q_OBJECT
// class lives in this source file.
QTEST_MAIN(TstCapraz)
#include "tst_capraz.moc"
