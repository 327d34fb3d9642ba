// The event detail: what a load shows, the reply control with its head count and note, what a
// reply sends, what a reload keeps, a failed reload, deleting, the album and its memory form,
// the keyboard path, and the screen in both languages and text scales.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <memory>
#include <optional>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/bicim.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/gorunen.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/anilar/ani_karti.h"
#include "ekranlar/sosyal/etkinlikler/etkinlik_detay_ekrani.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// `ek` is spliced in as raw JSON after the last field of the event, so it must start with a comma,
// as in `,"yer":"Bahçe"`. Left empty, it gives the smallest record the tests use: id, title, start
// and zone.
QByteArray cevap(const QByteArray& ek = {}) {
    return R"({"ok":true,"etkinlik":{"id":42,"baslik":"Bayram buluşması",)"
           R"("baslangic_utc":"2026-03-01T12:00:00Z","saat_dilimi":"Europe/Berlin")" +
           ek + "}}";
}

// A hidden or absent label gives a marker instead of an empty string, so a comparison tells it
// from a visible label without text, and nothing is dereferenced when it is missing.
QString metin(QWidget* e, const char* ad) {
    auto* y = gorunen<Yazi>(e, QLatin1String(ad));
    return y ? y->text() : QStringLiteral("<hidden>");
}

bool gorunur(QWidget* e, const char* ad) { return gorunen<QWidget>(e, QLatin1String(ad)) != nullptr; }

// Finds the segment whether or not it is visible, and gives null for an unknown value; the callers
// dereference it directly.
QPushButton* segment(QWidget* e, const QString& deger) {
    return e->findChild<QPushButton*>(QStringLiteral("yanit_") + deger);
}

// Gives the first checked segment in this fixed order. With none checked the result is a null
// string, which compares equal to the empty text in the data rows.
QString secili(QWidget* e) {
    for (const char* d : {"geliyor", "belki", "gelmiyor"})
        if (segment(e, QLatin1String(d))->isChecked()) return QLatin1String(d);
    return {};
}
}  // namespace

// `init` makes a session, swaps the two form routes for recorders and clears the request log. A
// test then scripts the `etkinlik_getir` answer, opens the screen with `ac`, works its widgets and
// checks the recorded requests. The answer has to be set before `ac`, because opening the screen
// loads the event; setting another one later decides what the next reload brings.
class TstEtkinlikDetay : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    QList<std::optional<qint64>> formlar;  // the memory form's event ids, in order
    // The records passed to the edit form, in order.
    QList<Kayit> duzenlenen;
    // What both replaced forms return, true standing for a save. It is read when a form runs, so a
    // test sets it before clicking.
    bool formSonucu = false;

    // Opens event 42 through its route, as the program would, not by constructing it. The tests
    // check the pointer before use.
    EtkinlikDetayEkrani* ac() {
        return ekranAc<EtkinlikDetayEkrani>(*o, sosyal_rotalari::etkinlikDetay, qint64(42));
    }
    // Waits for the end of a load that has already been started; it doesn't start one. The spy is
    // attached after the trigger, which works because the load finishes later, from the event
    // loop. False means that the wait timed out.
    static bool yeniden(EtkinlikDetayEkrani* e) {
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        return bitti.wait();
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        formlar.clear();
        duzenlenen.clear();
        formSonucu = false;
        o = std::make_unique<Oturum>();
        // A zone fixed at three hours ahead of UTC makes 12:00Z read as 15:00 on every machine.
        o->baglam.saat = Saat({}, QTimeZone(3 * 3600));
        o->rotalar.degistir(ani_rotalari::form,
                            [this](Baglam&, QWidget*, ani_rotalari::AniFormIstegi i) -> QCoro::Task<bool> {
                                formlar << i.etkinlikId;
                                co_return formSonucu;
                            });
        o->rotalar.degistir(sosyal_rotalari::etkinlikForm,
                            [this](Baglam&, QWidget*, Kayit k) -> QCoro::Task<bool> {
                                duzenlenen << k;
                                co_return formSonucu;
                            });
        o->yukle();
        // Fixes the date pattern, so that the expected text is 01.03.2026 whatever the session's
        // default.
        o->bicim->uygula(*Kayit::ayristir(R"({"tarih_bicimi":"gg.aa.yyyy"})"));
        // Replies succeed unless a test scripts another answer.
        o->servis.yanitla("katilim_yanit", YerelYanit::json(R"({"ok":true})"));
        // Forgets the requests of the session's own load; the tests count from the opening of the
        // screen.
        o->servis.kayitlariSil();
    }
    void cleanup() {
        o.reset();
        // The scale is shared by the whole process, so it is put back after the larger picture
        // rows.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // What the record face shows for a record, in the device's zone.
    void yukleme_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<QString>("yanit");  // the selected segment
        QTest::addColumn<QString>("kisi");
        QTest::addColumn<QString>("not");
        QTest::addColumn<bool>("guncelle");
        QTest::addColumn<QString>("sayim");
        QTest::addColumn<bool>("yetki");
        // An end of null counts as no end, the head count starts at 1 and missing totals read as
        // zero.
        QTest::newRow("not replied") << QByteArray(R"(,"bitis_utc":null)") << ""
                                     << "1"
                                     << "" << false << "0 geliyor (0 kişi) · 0 belki · 0 gelemiyor" << false;
        QTest::newRow("replied maybe")
            << QByteArray(
                   R"(,"benim_yanit":{"yanit":"belki","kisi_sayisi":3,"not":"x"},)"
                   R"("katilim":{"geliyor":2,"kisi":5,"belki":1,"gelmiyor":4},"yetki":{"duzenle":true})")
            << "belki"
            << "3"
            << "x" << true << "2 geliyor (5 kişi) · 1 belki · 4 gelemiyor" << true;
        // Two rules in one row: a stored 25 is shown although the buttons stop at 20, and
        // `duzenle` given as the number 1 doesn't grant editing, which takes a JSON true.
        QTest::newRow("stored count as received")
            << QByteArray(R"(,"benim_yanit":{"yanit":"geliyor","kisi_sayisi":25},"yetki":{"duzenle":1})")
            << "geliyor"
            << "25"
            << "" << true << "0 geliyor (0 kişi) · 0 belki · 0 gelemiyor" << false;
        // A reply without a count falls back to 1, and the update button appears since a reply
        // exists.
        QTest::newRow("reply without count")
            << QByteArray(R"(,"benim_yanit":{"yanit":"gelmiyor"})") << "gelmiyor"
            << "1"
            << "" << true << "0 geliyor (0 kişi) · 0 belki · 0 gelemiyor" << false;
    }
    void yukleme() {
        QFETCH(QByteArray, ek);
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap(ek)));
        auto* e = ac();
        QVERIFY(e);
        const auto istek = o->servis.istekler("etkinlik_getir");
        QCOMPARE(istek.size(), 1);
        // The tree's id comes from the session and the event's from the route argument.
        QCOMPARE(istek.front().deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(istek.front().deger("id"), QStringLiteral("42"));
        QCOMPARE(metin(e, "etkinlikBasligi"), QString::fromUtf8("Bayram buluşması"));
        // 12:00 UTC plus the three hours set in `init`.
        QCOMPARE(metin(e, "baslangic"), QStringLiteral("01.03.2026 · 15:00"));
        QVERIFY(!gorunur(e, "bitis"));
        // The times follow the device; the event's own zone is just named beside them, not used
        // for the conversion.
        QCOMPARE(metin(e, "dilim"),
                 QString::fromUtf8(
                     "Saatler bu cihazın saatine göre gösterilir. Etkinlik saat dilimi: Europe/Berlin"));
        QFETCH(QString, yanit);
        QCOMPARE(secili(e), yanit);
        // QTEST compares with the current row's column of that name, so these lines need no fetch
        // of their own.
        QTEST(metin(e, "kisiSayisi"), "kisi");
        QTEST(e->notAlani()->text(), "not");
        QTEST(gorunur(e, "guncelleDugmesi"), "guncelle");
        QTEST(metin(e, "sayim"), "sayim");
        QTEST(gorunur(e, "duzenleDugmesi"), "yetki");
        QTEST(gorunur(e, "silDugmesi"), "yetki");
    }

    // The optional lines: end, place, organiser, description, comers; a missing zone.
    void ayrintilar() {
        o->servis.yanitla(
            "etkinlik_getir",
            YerelYanit::json(
                R"({"ok":true,"etkinlik":{"id":42,"baslik":"B","baslangic_utc":"2026-03-01T12:00:00Z",)"
                R"("bitis_utc":"2026-03-01T15:30:00Z","yer":"Köy evi","ekleyen":"Ayşe","aciklama":"<b>x</b>",)"
                R"("gelenler":["Ali","Can"]}})"));
        auto* e = ac();
        QVERIFY(e);
        // 15:30 UTC plus three hours.
        QCOMPARE(metin(e, "bitis"), QString::fromUtf8("Bitiş: 01.03.2026 · 18:30"));
        // Without a zone the sentence keeps its fixed part and ends in the space before the
        // missing name.
        QCOMPARE(metin(e, "dilim"),
                 QString::fromUtf8("Saatler bu cihazın saatine göre gösterilir. Etkinlik saat dilimi: "));
        QCOMPARE(metin(e, "yer"), QString::fromUtf8("Köy evi"));
        QCOMPARE(metin(e, "ekleyen"), QString::fromUtf8("Düzenleyen: Ayşe"));
        QCOMPARE(metin(e, "aciklama"), QStringLiteral("<b>x</b>"));
        // `text()` returns the source in either case, so the format is checked as well: with Qt's
        // automatic detection this description would be drawn as bold.
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("aciklama"))->textFormat(), Qt::PlainText);
        QCOMPARE(metin(e, "gelenler"), QStringLiteral("Ali, Can"));
        QVERIFY(gorunur(e, "yer") && gorunur(e, "ekleyen") && gorunur(e, "aciklama") &&
                gorunur(e, "gelenler"));
    }

    // The buttons keep the count within 1 to 20; a stored count above is shown as it came.
    void kisiSayisi_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<int>("artir");  // presses of plus (negative: of minus)
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<bool>("eksi");
        QTest::addColumn<bool>("arti");
        QTest::newRow("start") << QByteArray() << 0 << 1 << false << true;
        // From 1, nineteen presses reach 20; the other six land on a disabled button, where
        // `click()` does nothing.
        QTest::newRow("up to the top") << QByteArray() << 25 << 20 << true << false;
        // The count starts at its lower limit, so all three presses leave it there.
        QTest::newRow("down to one") << QByteArray() << -3 << 1 << false << true;
        QTest::newRow("stored 25") << QByteArray(R"(,"benim_yanit":{"yanit":"geliyor","kisi_sayisi":25})")
                                   << 0 << 25 << true << false;
        // 25 goes down by one to 24, not straight to 20, and plus stays disabled because 24 is
        // still over the limit.
        QTest::newRow("stored 25 lowered")
            << QByteArray(R"(,"benim_yanit":{"yanit":"geliyor","kisi_sayisi":25})") << -1 << 24 << true
            << false;
    }
    void kisiSayisi() {
        QFETCH(QByteArray, ek);
        QFETCH(int, artir);
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap(ek)));
        auto* e = ac();
        QVERIFY(e);
        // Zero presses also picks plus; the loop then doesn't run and the row tests the starting
        // state.
        auto* dugme = gorunen<QToolButton>(e, artir >= 0 ? QStringLiteral("arti") : QStringLiteral("eksi"));
        for (int i = 0; i < std::abs(artir); ++i) dugme->click();
        QTEST(e->kisiSayisi(), "sonuc");
        QCOMPARE(metin(e, "kisiSayisi"), QString::number(e->kisiSayisi()));
        QTEST(gorunen<QToolButton>(e, QStringLiteral("eksi"))->isEnabled(), "eksi");
        QTEST(gorunen<QToolButton>(e, QStringLiteral("arti"))->isEnabled(), "arti");
        // Changing the count is local: nothing goes out until a reply or an update.
        QVERIFY(o->servis.istekler("katilim_yanit").isEmpty());
    }

    // A reply sends the count and the trimmed note, says so and loads again; the chosen
    // segment again sends nothing; the update button sends the stored reply.
    void yanit_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<QString>("basilan");  // a segment's value, or "guncelle"
        QTest::addColumn<QString>("giden");    // the reply sent; empty: nothing sent
        QTest::newRow("coming") << QByteArray() << "geliyor"
                                << "geliyor";
        QTest::newRow("maybe") << QByteArray() << "belki"
                               << "belki";
        QTest::newRow("not coming after maybe")
            << QByteArray(R"(,"benim_yanit":{"yanit":"belki"})") << "gelmiyor"
            << "gelmiyor";
        QTest::newRow("the stored one again") << QByteArray(R"(,"benim_yanit":{"yanit":"belki"})") << "belki"
                                              << "";
        // The update button has no value of its own, so the expected reply is the stored `belki`.
        QTest::newRow("update") << QByteArray(R"(,"benim_yanit":{"yanit":"belki"})") << "guncelle"
                                << "belki";
    }
    void yanit() {
        QFETCH(QByteArray, ek);
        QFETCH(QString, basilan);
        QFETCH(QString, giden);
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap(ek)));
        auto* e = ac();
        QVERIFY(e);
        const QString once = secili(e);
        // The rows hold no stored count, so it goes from 1 to 4, the number expected in the body.
        for (int i = 0; i < 3; ++i) gorunen<QToolButton>(e, QStringLiteral("arti"))->click();
        e->notAlani()->setText(QString::fromUtf8(" geç kalırım "));
        // Both spies are attached before the click, so neither signal can slip by.
        QSignalSpy bitti(e, &EtkinlikDetayEkrani::yanitBitti);
        QSignalSpy yuklendi(e, &Ekran::yuklemeBitti);
        if (basilan == u"guncelle")
            gorunen<QPushButton>(e, QStringLiteral("guncelleDugmesi"))->click();
        else
            segment(e, basilan)->click();
        // The control shows the stored reply until the reload brings the new one.
        QCOMPARE(secili(e), once);
        if (giden.isEmpty()) {
            // No signal is awaited for a press that does nothing, so a short pause gives a stray
            // request time to appear.
            QTest::qWait(50);
            QVERIFY(o->servis.istekler("katilim_yanit").isEmpty());
            return;
        }
        QVERIFY(bitti.wait());
        const auto istekler = o->servis.istekler("katilim_yanit");
        QCOMPARE(istekler.size(), 1);
        // The whole body is compared, which fixes the key order and shows the note without its
        // outer spaces.
        QCOMPARE(istekler.front().govde, R"({"agac_id":5,"etkinlik_id":42,"yanit":")" + giden.toUtf8() +
                                             R"(","kisi_sayisi":4,"not":")" +
                                             QString::fromUtf8("geç kalırım").toUtf8() + R"("})");
        QCOMPARE(o->sunum.gunluk().last(), QString::fromUtf8("mesaj: Yanıtınız kaydedildi."));
        // The reload may have ended by now; waiting without looking at the count first would then
        // hang on for a load that never comes.
        QVERIFY(yuklendi.count() || yuklendi.wait());
        // The opening load and the one after the reply.
        QCOMPARE(o->servis.istekler("etkinlik_getir").size(), 2);
    }

    // A reload takes the stored reply's count and note, or keeps the local ones without one;
    // the record is updated in place.
    void yenidenYukleme_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<bool>("dugme");  // the bar's refresh button, else F5
        QTest::addColumn<int>("kisi");
        QTest::addColumn<QString>("not");
        QTest::newRow("stored reply")
            << QByteArray(R"(,"benim_yanit":{"yanit":"geliyor","kisi_sayisi":2,"not":"n"})") << false << 2
            << "n";
        // A null reply overwrites nothing: the count raised from 1 to 3 and the typed note
        // survive.
        QTest::newRow("none stored") << QByteArray(R"(,"benim_yanit":null)") << true << 3 << "kendi";
    }
    void yenidenYukleme() {
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap()));
        auto* e = ac();
        QVERIFY(e);
        // Taken after the first load; an equal number after the reload means that the content was
        // not built a second time.
        const int kurulum = e->kurulumSayisi();
        for (int i = 0; i < 2; ++i) gorunen<QToolButton>(e, QStringLiteral("arti"))->click();
        e->notAlani()->setText(QStringLiteral("kendi"));
        QFETCH(QByteArray, ek);
        // The new answer also adds a place, so the check on it proves the reload was applied even
        // in the row where count and note stay put.
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap(ek + R"(,"yer":"Bahçe")")));
        QFETCH(bool, dugme);
        if (dugme)
            gorunen<QToolButton>(e, QStringLiteral("yenile"))->click();
        else
            QTest::keyClick(e, Qt::Key_F5);
        // The end-of-load signal is awaited after the trigger, so this must follow the click or
        // key press directly.
        QVERIFY(yeniden(e));
        QTEST(e->kisiSayisi(), "kisi");
        QTEST(e->notAlani()->text(), "not");
        QCOMPARE(metin(e, "yer"), QString::fromUtf8("Bahçe"));
        QCOMPARE(e->kurulumSayisi(), kurulum);
    }

    // Any failed load, a later one too, shows its error for good, with no retry.
    void hata() {
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap()));
        auto* e = ac();
        QVERIFY(e);
        o->servis.yanitla("etkinlik_getir",
                          YerelYanit::json(R"({"ok":false,"message":"Etkinlik bulunamadı."})"));
        QTest::keyClick(e, Qt::Key_F5);
        // A failed load emits the same signal as a good one.
        QVERIFY(yeniden(e));
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), QString::fromUtf8("Etkinlik bulunamadı."));
        // Either form of having no retry passes: the button was never made, or it is not visible.
        QVERIFY(!e->findChild<QPushButton*>(QStringLiteral("tekrarDene")) ||
                !e->findChild<QPushButton*>(QStringLiteral("tekrarDene"))->isVisible());
        // A good answer is ready now, so staying in the error state can't be put down to the
        // service.
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap()));
        QTest::keyClick(e, Qt::Key_F5);
        QTest::qWait(100);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        // The opening load and the failed one; the second F5 sent nothing.
        QCOMPARE(o->servis.istekler("etkinlik_getir").size(), 2);
    }

    // An answer without an event map is a failure in its own words.
    void kayitsizCevap() {
        // The answer says ok but carries no event, so success alone is not enough for the screen
        // to show content.
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(R"({"ok":true})"));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        // Just the presence of a message is checked, leaving its wording free.
        QVERIFY(!e->halMetni().isEmpty());
    }

    // A reply refused for want of a verified phone offers the verification and changes nothing.
    void telefonGerekli() {
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap(R"(,"benim_yanit":{"yanit":"belki"})")));
        // Replaces the success scripted in `init`, before the reply is pressed.
        o->servis.yanitla("katilim_yanit",
                          YerelYanit::json(R"({"ok":false,"error":"telefon_onayi_gerekli"})"));
        auto* e = ac();
        QVERIFY(e);
        QSignalSpy bitti(e, &EtkinlikDetayEkrani::yanitBitti);
        segment(e, QStringLiteral("geliyor"))->click();
        QVERIFY(bitti.wait());
        // The prompt may follow the signal, so the log is polled instead of read at once.
        QTRY_VERIFY(!o->sunum.gunluk().isEmpty());
        QVERIFY(o->sunum.gunluk().first().startsWith(QStringLiteral("onaySor: Cep telefonu")));
        QCOMPARE(secili(e), QStringLiteral("belki"));
        // No reload after a refused reply: the one request is the opening load.
        QCOMPARE(o->servis.istekler("etkinlik_getir").size(), 1);
        // The refresh button is still shown, so the refusal did not turn the screen into an error.
        QVERIFY(gorunen<QToolButton>(e, QStringLiteral("yenile")));
    }

    // Deleting asks first; confirmed, it posts and closes with true; refused, nothing is sent.
    void silme_data() {
        QTest::addColumn<bool>("onay");
        QTest::newRow("confirmed") << true;
        QTest::newRow("refused") << false;
    }
    void silme() {
        QFETCH(bool, onay);
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap(R"(,"yetki":{"duzenle":true})")));
        o->servis.yanitla("etkinlik_sil", YerelYanit::json(R"({"ok":true})"));
        // The answer to the confirmation is queued before the button is pressed.
        o->sunum.cevaplar << onay;
        o->gezgin->show();
        // Pushed as its opener does, to see what it closes with.
        // (Shared: a refused delete leaves the screen open past this test.)
        auto sonuc = std::make_shared<std::optional<QVariant>>();
        // Built by hand instead of with `ac`, because the test needs the value the push returns.
        auto* e = new EtkinlikDetayEkrani(o->baglam, 42);
        // The lambda captures nothing and takes everything as parameters. A coroutine keeps its
        // parameters in its own frame, whereas captures would live in the temporary lambda, gone
        // before the coroutine resumes. The outer optional stays empty until the screen closes.
        gorev::baslat(
            [](Baglam& b, QWidget* e, std::shared_ptr<std::optional<QVariant>> sonuc) -> QCoro::Task<> {
                *sonuc = co_await rota::pushIc(b, e);
            }(o->baglam, e, sonuc));
        // The screen is on top as soon as the start call returns; the coroutine suspends only
        // after pushing it.
        QCOMPARE(o->gezgin->ust(), e);
        // Awaits the first load, which `ac` would otherwise cover; the delete button depends on
        // the loaded rights.
        QVERIFY(yeniden(e));
        gorunen<QToolButton>(e, QStringLiteral("silDugmesi"))->click();
        if (!onay) {
            QTest::qWait(50);
            QVERIFY(o->servis.istekler("etkinlik_sil").isEmpty());
            // Still on top, so refusing neither sends nor closes.
            QCOMPARE(o->gezgin->ust(), e);
            return;
        }
        QTRY_VERIFY(sonuc->has_value());
        // The first star opens the shared pointer, the second the optional; the value is true so
        // that the opener can tell a delete from a plain close.
        QCOMPARE(**sonuc, QVariant(true));
        // The whole log is compared, so a further message after the delete would fail.
        QCOMPARE(o->sunum.gunluk(), QStringList{QString::fromUtf8("onaySor tehlike: Etkinliği sil / Sil")});
        QCOMPARE(o->sunum.gosterilenler.first().metin,
                 QString::fromUtf8("Etkinlik silinecek; gelmeyi düşünenlere haber verilir."));
        const auto istekler = o->servis.istekler("etkinlik_sil");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.front().govde, QByteArray(R"({"agac_id":5,"id":42})"));
    }

    // The album: a card per memory, its empty note, and the add button from role level 2 that
    // opens the memory form for this event and loads again after a save.
    void album_data() {
        QTest::addColumn<QByteArray>("album");
        QTest::addColumn<int>("rol");
        QTest::addColumn<bool>("kaydedildi");
        QTest::newRow("empty, role 1") << QByteArray("[]") << 1 << false;
        QTest::newRow("two, role 2, saved")
            << QByteArray(R"([{"id":7,"baslik":"Bayram sofrası"},{"id":8,"baslik":"Dedem"}])") << 2 << true;
        QTest::newRow("one, role 3, not saved")
            << QByteArray(R"([{"id":7,"baslik":"Bayram sofrası"}])") << 3 << false;
    }
    void album() {
        QFETCH(QByteArray, album);
        QFETCH(int, rol);
        QFETCH(bool, kaydedildi);
        // The role level is part of the tree's answer, so it is scripted anew for each row.
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"uye","rol_seviye":)" + QByteArray::number(rol) +
                       "}");
        // `init` has already loaded the session with another answer, so it must load again before
        // the screen opens for the new role to apply.
        o->yukle();
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap(R"(,"album":)" + album)));
        auto* e = ac();
        QVERIFY(e);
        auto* liste = e->findChild<SatirListesi*>(QStringLiteral("album"));
        // Counted from the row's own JSON, so a new row needs no separate number.
        const int sayi = int(Kayit::ayristir(album)->boyut());
        QCOMPARE(liste->sayi(), sayi);
        // The list's own count and the cards really built are checked apart, since one could be
        // right without the other.
        QCOMPARE(e->findChildren<AniKarti*>().size(), sayi);
        QCOMPARE(gorunur(e, "albumBos"), sayi == 0);
        QCOMPARE(gorunur(e, "aniEkle"), rol >= 2);
        // Below level 2 there is no add button to press, so the rest doesn't apply.
        if (rol < 2) return;
        formSonucu = kaydedildi;
        gorunen<QPushButton>(e, QStringLiteral("aniEkle"))->click();
        QTRY_COMPARE(formlar.size(), 1);
        QCOMPARE(formlar.front(), std::optional<qint64>(42));
        // A save is waited for until the second load is sent; the pause and the exact count after
        // it then catch a third load, or an unwanted second one when nothing was saved.
        if (kaydedildi) QTRY_COMPARE(o->servis.istekler("etkinlik_getir").size(), 2);
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("etkinlik_getir").size(), kaydedildi ? 2 : 1);
    }

    // Editing opens the form with the loaded record, and loads again only after a save.
    void duzenleme_data() {
        QTest::addColumn<bool>("kaydedildi");
        QTest::newRow("saved") << true;
        QTest::newRow("closed") << false;
    }
    void duzenleme() {
        QFETCH(bool, kaydedildi);
        formSonucu = kaydedildi;
        // The edit button is shown only with this right, so the record has to grant it.
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap(R"(,"yetki":{"duzenle":true})")));
        auto* e = ac();
        QVERIFY(e);
        gorunen<QToolButton>(e, QStringLiteral("duzenleDugmesi"))->click();
        QTRY_COMPARE(duzenlenen.size(), 1);
        // The form gets the loaded record itself, recognised by its id, not an empty one.
        QCOMPARE(duzenlenen.front().kimlik("id"), qint64(42));
        if (kaydedildi) QTRY_COMPARE(o->servis.istekler("etkinlik_getir").size(), 2);
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("etkinlik_getir").size(), kaydedildi ? 2 : 1);
    }

    // Keyboard alone: the count buttons, the note, the update button and a reply segment.
    void klavye() {
        o->servis.yanitla("etkinlik_getir", YerelYanit::json(cevap(R"(,"benim_yanit":{"yanit":"belki"})")));
        auto* e = ac();
        QVERIFY(e);
        // Key presses and focus checks need an active window.
        e->activateWindow();
        auto* arti = gorunen<QToolButton>(e, QStringLiteral("arti"));
        auto* eksi = gorunen<QToolButton>(e, QStringLiteral("eksi"));
        // Each control must accept Tab focus; the object name in the message tells which one
        // doesn't.
        for (QWidget* w :
             {static_cast<QWidget*>(arti), static_cast<QWidget*>(eksi), static_cast<QWidget*>(e->notAlani()),
              gorunen<QWidget>(e, QStringLiteral("guncelleDugmesi")),
              static_cast<QWidget*>(segment(e, QStringLiteral("geliyor")))})
            QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(w->objectName()));
        arti->setFocus();
        QTest::keyClick(arti, Qt::Key_Space);
        QTest::keyClick(arti, Qt::Key_Space);
        eksi->setFocus();
        QTest::keyClick(eksi, Qt::Key_Space);
        // From 1, two presses of plus and one of minus leave 2.
        QCOMPARE(e->kisiSayisi(), 2);
        e->notAlani()->setFocus();
        QTest::keyClicks(e->notAlani(), QStringLiteral("ok"));
        QTest::keyClick(e->notAlani(), Qt::Key_Tab);
        // Tab from the note has to land on the update button, so this also fixes the tab order
        // between them.
        QCOMPARE(QApplication::focusWidget(), gorunen<QWidget>(e, QStringLiteral("guncelleDugmesi")));
        QSignalSpy bitti(e, &EtkinlikDetayEkrani::yanitBitti);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(bitti.wait());
        // The reply sent is the stored one, with the count and note entered by keyboard.
        QCOMPARE(o->servis.istekler("katilim_yanit").front().govde,
                 QByteArray(R"({"agac_id":5,"etkinlik_id":42,"yanit":"belki","kisi_sayisi":2,"not":"ok"})"));
        // `geliyor` differs from the stored `belki`, so pressing it counts as a new reply and
        // gives the second request.
        auto* geliyor = segment(e, QStringLiteral("geliyor"));
        geliyor->setFocus();
        QTest::keyClick(geliyor, Qt::Key_Space);
        QTRY_COMPARE(o->servis.istekler("katilim_yanit").size(), 2);
        QVERIFY(o->servis.istekler("katilim_yanit").last().govde.contains(R"("yanit":"geliyor")"));
    }

    // Two languages, two scales, and with or without a reply make eight rows, named like
    // `tr_1_0_yanitsiz`; the picture's file name is put together from the same parts.
    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::addColumn<bool>("yanitli");
        for (const char* dil : {"tr", "en"})
            for (const double olcek : {1.0, 1.3})
                for (const bool yanitli : {false, true})
                    QTest::addRow("%s_%s_%s", dil, olcek == 1.0 ? "1_0" : "1_3",
                                  yanitli ? "yanitli" : "yanitsiz")
                        << QString::fromLatin1(dil) << olcek << yanitli;
    }
    void resimler() {
        // Language and scale are set before the screen is opened, so its texts are built with them
        // from the start.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        QFETCH(bool, yanitli);
        // Starts with a comma because it is appended to the other fields below; empty for the rows
        // without a reply.
        const QByteArray yanit =
            yanitli ? R"(,"benim_yanit":{"yanit":"geliyor","kisi_sayisi":3,"not":"Tatlıyı biz getiriyoruz"})"
                    : QByteArray();
        // Fills in every optional part, from end and place to album and editing right, so that the
        // picture shows the screen at its fullest.
        o->servis.yanitla(
            "etkinlik_getir",
            YerelYanit::json(cevap(
                R"(,"bitis_utc":"2026-03-01T18:00:00Z","yer":"Dedemin köy evi, Bolu","ekleyen":"Ayşe Yılmaz",)"
                R"("aciklama":"Bayramın ikinci günü hep birlikte kahvaltı ve öğle yemeği.",)"
                R"("katilim":{"geliyor":4,"kisi":11,"belki":2,"gelmiyor":1},"gelenler":["Ali","Ayşe","Can","Elif"],)"
                R"("yetki":{"duzenle":true},"album":[{"id":7,"baslik":"Geçen yılın bayramı","metin":"Hep birlikte."}])" +
                yanit)));
        auto* e = ac();
        QVERIFY(e);
        const QString ek = dil + QLatin1Char('_') +
                           (olcek == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_3")) +
                           (yanitli ? QStringLiteral("_yanitli") : QStringLiteral("_yanitsiz"));
        // Fails only if saving gives an empty result; the look itself is left to whoever views the
        // picture.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("etkinlik_detay_") + ek).isEmpty());
    }
};

// Makes this source a test program of its own, with a QApplication for the widgets; the moc
// include must follow because the class is declared here.
QTEST_MAIN(TstEtkinlikDetay)
#include "tst_etkinlik_detay.moc"
