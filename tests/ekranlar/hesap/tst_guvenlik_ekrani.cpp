// The privacy and security page over the local service: the reading rules of the settings and
// what saving sends back, a failed load that must not send defaults, overlapping reloads, the
// blocks, the complaint cards and the appeal, the sessions with closing one or all others, the
// offline case; keyboard and assistive use; pictures in both languages and scales.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/kayit.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "destek/canli_sunum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/hesap/daha_fazla_ekrani.h"
#include "ekranlar/hesap/guvenlik_ekrani.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/yonlendir.h"
#include "widgets/anahtar.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/yazi.h"

namespace {

// Splices `ayarlar` into the answer as raw JSON, without quoting or escaping, so the argument must
// itself be a JSON object: {"push_onizleme":"0"} becomes
// {"ok":true,"ayarlar":{"push_onizleme":"0"}}.
QByteArray ayarCevabi(const QByteArray& ayarlar) { return R"({"ok":true,"ayarlar":)" + ayarlar + "}"; }

// A body that does not parse becomes an empty Kayit, so a comparison with an expected body fails
// as an ordinary mismatch instead of dereferencing an empty optional.
Kayit govdesi(const YerelIstek& istek) { return Kayit::ayristir(istek.govde).value_or(Kayit()); }

// Session 1 is this device and has no address; session 2 is another device with one. So exactly
// one row can be closed, and tests that look up "oturumKapat" by name get the button of session 2.
// The times matter in oturumlar(), which sets the clock to 06:00 on 26 December.
const QByteArray kOturumlar =
    R"({"ok":true,"oturumlar":[{"id":1,"cihaz":"PC","bu_cihaz":true,"son_kullanim":"2026-12-26 10:00:00"},)"
    R"({"id":2,"cihaz":"Telefon","son_kullanim":"2026-12-25 10:00:00","ip":"10.0.0.7"}]})";

}  // namespace

// Each slot, and each data row of a slot, runs between its own init() and cleanup(), so the
// service's answers, its recorded requests and the presenter's journal start fresh. The usual path
// is: set the answers, open the page with ac(), act inside bitene(), then check the widgets, the
// recorded requests and the journal.
class TstGuvenlikEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // The context in `o` holds this object as a plain pointer, and the object was built from o's
    // navigator. The two are therefore created and released together, in init() and cleanup().
    std::unique_ptr<CanliSunum> sunum;
    // A QPointer turns null when the page is deleted, and bul() and hepsi() then give nothing
    // instead of reading a dead widget.
    QPointer<GuvenlikEkrani> ekran;

    // The session comes in as a plain pointer because a coroutine can outlive the call that
    // started it; `o` must stay alive while this runs.
    static QCoro::Task<void> acIc(Oturum* o) {
        co_await rota::ac(o->baglam, hesap_rotalari::guvenlik, o->gezgin->kokIcerik());
    }
    // Opens the page by its route and waits for its first load.
    GuvenlikEkrani* ac() {
        // The task is started and not awaited. The page has to be on top of the navigator by the
        // time this returns, since the next line reads it from there.
        gorev::baslat(acIc(o.get()));
        ekran = qobject_cast<GuvenlikEkrani*>(o->gezgin->ust());
        if (!ekran) return nullptr;
        // The spy is made before the event loop runs again, so the end of the first load is still
        // to come and wait() can see it.
        QSignalSpy bitti(ekran.data(), &GuvenlikEkrani::islemBitti);
        // A failed load ends with the same signal, so a page showing its error is returned too.
        // Null means that no page of this type opened or that five seconds passed; callers wrap
        // the call in QVERIFY so that the test itself stops there.
        if (!bitti.wait(5000)) return nullptr;
        // The rows' layouts settle in the next pass of the event loop, as before any real click.
        QCoreApplication::processEvents();
        return ekran;
    }
    // The lookup is by object name at any depth. Without a template argument only a QPushButton
    // matches, so switches, rows, combo boxes and the QToolButton "yenile" need their type named.
    template <class T = QPushButton>
    T* bul(const QString& ad) const {
        return ekran ? ekran->findChild<T*>(ad) : nullptr;
    }
    // For names that repeat, such as one "oturumKapat" for each session that can be closed; bul()
    // would give just the first match.
    template <class T = QPushButton>
    QList<T*> hepsi(const QString& ad) const {
        return ekran ? ekran->findChildren<T*>(ad) : QList<T*>();
    }
    // Runs `f` and waits until the page says its work has ended.
    template <class F>
    void bitene(F f) {
        // wait() counts only what is emitted after it starts. The work begun by `f` must therefore
        // end in a later pass of the event loop; a signal sent inside f() itself would not satisfy
        // it.
        QSignalSpy bitti(ekran.data(), &GuvenlikEkrani::islemBitti);
        f();
        // QVERIFY returns from this helper, not from the calling slot: after a timeout the test is
        // marked as failed, but the lines after bitene() still run.
        QVERIFY(bitti.wait(5000));
        QCoreApplication::processEvents();
    }
    // The texts a section shows.
    QStringList metinler(const QString& bolum) const {
        // A missing section gives an empty list. isVisible() is also false for a label inside a
        // hidden parent, so texts that exist but are not on display do not count.
        QStringList m;
        if (auto* b = bul<QWidget>(bolum))
            for (auto* l : b->findChildren<QLabel*>())
                if (l->isVisible()) m << l->text();
        return m;
    }
    // The state is checked first because QTest sends its events straight to the widget: a hidden
    // or disabled button has to fail here, not pass as a click without effect.
    void tikla(QAbstractButton* d) {
        QVERIFY(d && d->isVisible() && d->isEnabled());
        QTest::mouseClick(d, Qt::LeftButton);
    }
    // The requests the local service has recorded under one action name. The list covers the whole
    // test, the first load included, so one reload after opening makes a read appear twice.
    QList<YerelIstek> istekler(const char* eylem) const {
        return o->servis.istekler(QString::fromLatin1(eylem));
    }

    // Gives the four reads of the page an answer with empty lists. Tests call it again with their
    // own settings or replace a single answer with yanitla(); both have to happen before the load
    // that is meant to see them.
    void standart(const QByteArray& ayarlar = "{}") {
        o->servis.yanitla("ayarlar", YerelYanit::json(ayarCevabi(ayarlar)));
        o->servis.yanitla("engellerim", YerelYanit::json(R"({"ok":true,"engeller":[]})"));
        o->servis.yanitla("sikayetlerim", YerelYanit::json(R"({"ok":true,"sikayetler":[]})"));
        o->servis.yanitla("oturumlar", YerelYanit::json(R"({"ok":true,"oturumlar":[]})"));
    }

private Q_SLOTS:
    // Both settings hold for the whole run: the theme belongs to the application and the message
    // time is a static of Gezgin. At 60000 ms it is far longer than any single wait in these
    // tests, the longest being 5000 ms.
    void initTestCase() {
        tema::uygula(*qApp);
        Gezgin::mesajSuresiMs = 60000;
    }
    // The order matters. The presenter needs the navigator from `o`, and the context gets the
    // presenter before yukle() runs.
    void init() {
        o = std::make_unique<Oturum>();
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        o->yukle();
        auto* kok = new QWidget;
        kok->setObjectName(QStringLiteral("kok"));
        // acIc() passes this root content to rota::ac, so it has to be set before a test opens the
        // page.
        o->gezgin->kokIcerikAyarla(kok);
        o->gezgin->resize(480, 900);
        o->gezgin->show();
        // Clicks, keyboard focus and the isVisible() checks depend on a window that is really on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        standart();
    }
    // The font scale is process-wide and resimler() changes it, so it goes back to 1.0 for the
    // next test. `o` is released before the presenter because its context still points there.
    void cleanup() {
        gorunum_ayar::yaziOlcekAyarla(1.0);
        o.reset();
        sunum.reset();
        QCoreApplication::processEvents();
    }

    // The reading rules: the switches of the two notifications are off only for false, 0 and
    // "0"; the messenger approval, which the page does not show, is on only for true, 1 and "1"
    // and goes back as it was read.
    void bayraklar_data() {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QByteArray>("deger");  // empty: the key is missing
        QTest::addColumn<bool>("acik");
        // Plain char pointers fit the QString column, because a test row turns a const char* into
        // a QString. The values of the QByteArray column need the explicit type for the same
        // reason: a bare literal would be stored as a QString and stop the row.
        const char* push = "push_onizleme";
        const char* ozet = "haftalik_ozet";
        const char* kalvix = "onay_kalvix";
        QTest::newRow("push \"0\"") << push << QByteArray(R"("0")") << false;
        QTest::newRow("push 0") << push << QByteArray("0") << false;
        QTest::newRow("push false") << push << QByteArray("false") << false;
        // The text "false" is not one of the off values, so the switch stays on; only the JSON
        // value false turns it off.
        QTest::newRow("push \"false\"") << push << QByteArray(R"("false")") << true;
        QTest::newRow("push 2") << push << QByteArray("2") << true;
        QTest::newRow("push missing") << push << QByteArray() << true;
        QTest::newRow("summary 0") << ozet << QByteArray("0") << false;
        QTest::newRow("summary \"false\"") << ozet << QByteArray(R"("false")") << true;
        QTest::newRow("summary missing") << ozet << QByteArray() << true;
        // The same 2 that leaves the push switch on gives off here: what is not recognised falls
        // to on for the notifications and to off for the messenger approval.
        QTest::newRow("kalvix 2") << kalvix << QByteArray("2") << false;
        QTest::newRow("kalvix missing") << kalvix << QByteArray() << false;
        QTest::newRow("kalvix \"1\"") << kalvix << QByteArray(R"("1")") << true;
        QTest::newRow("kalvix 1") << kalvix << QByteArray("1") << true;
        QTest::newRow("kalvix true") << kalvix << QByteArray("true") << true;
        QTest::newRow("kalvix \"true\"") << kalvix << QByteArray(R"("true")") << false;
    }
    void bayraklar() {
        QFETCH(QString, anahtar);
        QFETCH(QByteArray, deger);
        QFETCH(bool, acik);
        // For push_onizleme with the bytes "0" in quotes this builds {"push_onizleme":"0"}; the
        // quotes inside `deger` decide whether the page reads text or a number.
        standart(deger.isEmpty() ? QByteArray("{}") : "{\"" + anahtar.toLatin1() + "\":" + deger + "}");
        QVERIFY(ac());
        // The messenger approval has no switch to look at, so its rows are judged by the saved
        // body alone.
        if (anahtar == u"push_onizleme") QCOMPARE(bul<Anahtar>("pushOnizleme")->isChecked(), acik);
        if (anahtar == u"haftalik_ozet") QCOMPARE(bul<Anahtar>("haftalikOzet")->isChecked(), acik);
        // Nothing is changed before saving, so the body shows how the page read the answer. Flags
        // leave as the texts "1" and "0", whatever type they came in: false comes in and "0" goes
        // out.
        bitene([&] { tikla(bul("kaydet")); });
        QCOMPARE(istekler("ayarlar_kaydet").size(), 1);
        QCOMPARE(govdesi(istekler("ayarlar_kaydet")[0]).alan(anahtar.toStdString()),
                 QString(acik ? "1" : "0"));
    }

    // The two choices keep only the values they offer; anything else is "Dilime göre" and the
    // empty text is saved. The whole body, in its order.
    void secimler_data() {
        QTest::addColumn<QByteArray>("ayarlar");
        QTest::addColumn<QString>("tarihYazi");
        QTest::addColumn<QByteArray>("govde");
        // What is saved when no setting was usable: both notifications on, the approval off and
        // both choices empty.
        const QByteArray varsayilan =
            R"({"push_onizleme":"1","haftalik_ozet":"1","onay_kalvix":"0","tarih_bicimi":"","ad_sirasi":""})";
        // The offered patterns use the Turkish letters, as in "gg/aa/yyyy", so a pattern written
        // with d and m is unknown to the page.
        QTest::newRow("dd.mm.yyyy") << QByteArray(R"({"tarih_bicimi":"dd.mm.yyyy"})") << "Dilime göre"
                                    << varsayilan;
        QTest::newRow("a number") << QByteArray(R"({"tarih_bicimi":12,"ad_sirasi":1})") << "Dilime göre"
                                  << varsayilan;
        // The offered date value is also the text the box shows. The approval comes as the number
        // 1 and goes back as the text "1".
        QTest::newRow("kept")
            << QByteArray(R"({"tarih_bicimi":"yyyy-aa-gg","ad_sirasi":"soyad_ad","onay_kalvix":1})")
            << "yyyy-aa-gg"
            << QByteArray(
                   R"({"push_onizleme":"1","haftalik_ozet":"1","onay_kalvix":"1","tarih_bicimi":"yyyy-aa-gg","ad_sirasi":"soyad_ad"})");
        // A near miss: "soyad" is refused while "soyad_ad" above is kept, so the whole value has
        // to match.
        QTest::newRow("unknown order")
            << QByteArray(R"({"ad_sirasi":"soyad"})") << "Dilime göre" << varsayilan;
    }
    void secimler() {
        QFETCH(QByteArray, ayarlar);
        QFETCH(QString, tarihYazi);
        QFETCH(QByteArray, govde);
        standart(ayarlar);
        QVERIFY(ac());
        QCOMPARE(bul<QComboBox>("tarihBicimi")->currentText(), tarihYazi);
        bitene([&] { tikla(bul("kaydet")); });
        // value(0) gives an empty request if none was sent, which ends as a mismatch; operator[]
        // on an empty list would stop the whole program.
        QCOMPARE(govdesi(istekler("ayarlar_kaydet").value(0)), *Kayit::ayristir(govde));
    }

    // What the user changes is sent; the shared state and the formats take the answer's
    // settings, or, without them, the page's own values with the flags as booleans.
    void kaydet_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QByteArray>("durumda");
        // The body carries the texts "0", "1" and "0" for the flags, while the shared state gets
        // false, true and false.
        QTest::newRow("answer without settings")
            << QByteArray(R"({"ok":true})")
            << QByteArray(
                   R"({"push_onizleme":false,"haftalik_ozet":true,"onay_kalvix":false,"tarih_bicimi":"gg/aa/yyyy","ad_sirasi":"soyad_ad"})");
        // The answer replaces the settings as a whole: the unknown key "x" is kept, the flags just
        // sent are not mixed in, and the formats follow "aa/gg/yyyy" although "gg/aa/yyyy" was
        // chosen on the page.
        QTest::newRow("answer with settings")
            << QByteArray(
                   R"({"ok":true,"ayarlar":{"tarih_bicimi":"aa/gg/yyyy","ad_sirasi":"ad_soyad","x":1}})")
            << QByteArray(R"({"tarih_bicimi":"aa/gg/yyyy","ad_sirasi":"ad_soyad","x":1})");
    }
    void kaydet() {
        QFETCH(QByteArray, cevap);
        QFETCH(QByteArray, durumda);
        o->servis.yanitla("ayarlar_kaydet", YerelYanit::json(cevap));
        QVERIFY(ac());
        // init() answered with empty settings, which read as on, so one click turns the switch off
        // and "0" is expected in the body.
        QTest::mouseClick(bul<Anahtar>("pushOnizleme"), Qt::LeftButton);
        auto* tarih = bul<QComboBox>("tarihBicimi");
        // Index 2 is "gg/aa/yyyy". Qt emits activated() for a choice made by the user and not for
        // setCurrentIndex(), so the test emits it itself.
        tarih->setCurrentIndex(2);
        Q_EMIT tarih->activated(2);
        auto* ad = bul<QComboBox>("adSirasi");
        // Index 2 of the name order is "soyad_ad".
        ad->setCurrentIndex(2);
        Q_EMIT ad->activated(2);
        QVERIFY(istekler("ayarlar_kaydet").isEmpty());  // nothing before "Kaydet"
        bitene([&] { tikla(bul("kaydet")); });
        QCOMPARE(
            govdesi(istekler("ayarlar_kaydet")[0]),
            *Kayit::ayristir(
                R"({"push_onizleme":"0","haftalik_ozet":"1","onay_kalvix":"0","tarih_bicimi":"gg/aa/yyyy","ad_sirasi":"soyad_ad"})"));
        const Kayit beklenen = *Kayit::ayristir(durumda);
        // The state and the formatter are checked apart, since a save has to reach both: the
        // formatter decides how dates and names are written elsewhere.
        QCOMPARE(o->durum->kullanici()["ayarlar"], beklenen);
        QCOMPARE(o->bicim->tarihBicimi(), beklenen.alan("tarih_bicimi"));
        QCOMPARE(o->bicim->adSirasi(), beklenen.alan("ad_sirasi"));
        QCOMPARE(sunum->gunluk(), QStringList{"mesaj: Ayarlar kaydedildi."});
    }

    // A failed first load shows the error page with its retry, nothing of what did come and no
    // "Kaydet" that could send defaults over the real settings; the retry sends the four reads
    // again and shows the content, whose "Kaydet" works. An empty answer is content too.
    void ilkYukleme_data() {
        QTest::addColumn<QByteArray>("ayarlar");  // the first answer of `ayarlar`
        QTest::addColumn<bool>("tekrar");         // "Tekrar dene" is pressed
        QTest::addColumn<QString>("hal");         // the page shown at the end
        QTest::addColumn<int>("okuma");           // reads of each action sent
        QTest::addColumn<bool>("push");           // the switch the content shows
        const QByteArray hata = R"({"ok":false,"error":"x","message":"Sunucu meşgul."})";
        const QByteArray bos = R"({"ok":true,"ayarlar":{}})";
        // The switch is off through 0 and not through false, because the test takes an answer
        // containing the word "false" for a failed one.
        const QByteArray dolu = R"({"ok":true,"ayarlar":{"push_onizleme":0}})";
        // The last column is not read in this row: the test returns once it has found the error
        // page.
        QTest::newRow("fails") << hata << false << "hata" << 1 << false;
        QTest::newRow("fails, retried") << hata << true << "icerik" << 2 << false;
        QTest::newRow("empty") << bos << false << "icerik" << 1 << true;
        QTest::newRow("answers") << dolu << false << "icerik" << 1 << false;
    }
    void ilkYukleme() {
        QFETCH(QByteArray, ayarlar);
        QFETCH(bool, tekrar);
        QFETCH(QString, hal);
        QFETCH(int, okuma);
        QFETCH(bool, push);
        // This answer serves a single read; the standing one set by init() is behind it. The block
        // list always succeeds, so the failing rows can show that a partial result is held back.
        o->servis.birKezYanitla("ayarlar", YerelYanit::json(ayarlar));
        o->servis.yanitla("engellerim",
                          YerelYanit::json(R"({"ok":true,"engeller":[{"kullanici_id":3,"ad":"Can"}]})"));
        QVERIFY(ac());
        // The kind of answer is told from its text. A new row with a good answer must not contain
        // "false" anywhere, or it would be judged as a failure.
        const bool basarisiz = ayarlar.contains("false");
        QCOMPARE(ekran->hal(), basarisiz ? Ekran::Hal::Hata : Ekran::Hal::Icerik);
        QCOMPARE(ekran->yuklendi(), !basarisiz);
        if (basarisiz) {
            // Nothing of the failed load is shown: not even the list that did come.
            QVERIFY(!bul<ListeSatiri>("engel_3"));
            QVERIFY(!bul("kaydet"));
            QCOMPARE(bul<QLabel>("hataMetni")->text(), QString("Sunucu meşgul."));
            QVERIFY(bul<QLabel>("hataMetni")->isVisible());
            // The bar stays over the error page, with its way back.
            const auto geri = hepsi<QWidget>("geriDugmesi");
            // More than one widget may carry this name, so it is enough that one of them is
            // visible.
            QVERIFY(std::any_of(geri.begin(), geri.end(), [](QWidget* g) { return g->isVisible(); }));
            QVERIFY(sunum->gunluk().isEmpty());
            if (tekrar) {
                // Set before the retry, whose expected switch is off: with the empty settings of
                // init() it would show on.
                o->servis.yanitla("ayarlar",
                                  YerelYanit::json(R"({"ok":true,"ayarlar":{"push_onizleme":0}})"));
                bitene([&] { tikla(bul("tekrarDene")); });
            }
        }
        QCOMPARE(ekran->hal() == Ekran::Hal::Icerik ? "icerik" : "hata", hal);
        // The retry repeats the three reads that had succeeded as well as the failed one, so all
        // four counts go from 1 to 2.
        for (const char* eylem : {"ayarlar", "engellerim", "sikayetlerim", "oturumlar"})
            QCOMPARE(istekler(eylem).size(), okuma);
        if (hal == u"hata") {
            // Gives an unwanted save the time to reach the service before its absence is checked.
            QTest::qWait(50);
            QVERIFY(istekler("ayarlar_kaydet").isEmpty());
            return;
        }
        QVERIFY(bul<ListeSatiri>("engel_3"));
        QVERIFY(bul("kaydet")->isEnabled());
        QCOMPARE(bul<Anahtar>("pushOnizleme")->isChecked(), push);
        bitene([&] { tikla(bul("kaydet")); });
        QCOMPARE(istekler("ayarlar_kaydet").size(), 1);
    }

    // A failed reload keeps what the last good load showed, and saving stays possible.
    void sonrakiYuklemeBasarisiz() {
        // Off is not the default, so a page that fell back to defaults after the failed reload
        // would show the switch on and be caught.
        standart(R"({"push_onizleme":"0"})");
        o->servis.yanitla("oturumlar", YerelYanit::json(kOturumlar));
        QVERIFY(ac());
        // One failing read out of four is enough for the case; the other three still answer well.
        o->servis.yanitla("oturumlar", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})", 500));
        bitene([&] { QTest::mouseClick(ekran->findChild<QToolButton*>("yenile"), Qt::LeftButton); });
        QVERIFY(!bul<Anahtar>("pushOnizleme")->isChecked());
        QVERIFY(bul<ListeSatiri>("oturum_2"));
        QVERIFY(bul("kaydet")->isEnabled());
    }

    // Two reloads at once: the answer of the later one is applied, whichever comes last.
    void ustUsteYukleme() {
        QVERIFY(ac());
        // Each answer turns off a different flag, so the end state tells which one was applied:
        // push on and summary off can only come from the later answer.
        YerelYanit yavas = YerelYanit::json(ayarCevabi(R"({"push_onizleme":"0"})"));
        yavas.gecikmeMs = 600;
        // One-time answers are used in the order they are set: the slow one goes to the first
        // reload, the quick one to the second.
        o->servis.birKezYanitla("ayarlar", yavas);
        o->servis.birKezYanitla("ayarlar", YerelYanit::json(ayarCevabi(R"({"haftalik_ozet":"0"})")));
        auto* yenile = ekran->findChild<QToolButton*>("yenile");
        QTest::mouseClick(yenile, Qt::LeftButton);
        // Lets the first request reach the service before the second is sent; otherwise the two
        // answers could change places.
        QTest::qWait(50);
        bitene([&] { QTest::mouseClick(yenile, Qt::LeftButton); });
        // The slow answer comes 600 ms after its request, so 1500 ms leave ample room for it to
        // arrive and, if wrongly applied, to show.
        QTest::qWait(1500);  // the slow, older answer arrives meanwhile
        QVERIFY(bul<Anahtar>("pushOnizleme")->isChecked());
        QVERIFY(!bul<Anahtar>("haftalikOzet")->isChecked());
    }

    // Sessions: this device's has a badge and no close button; the line has the address only
    // when there is one; "Diğer tüm cihazlardan çık" only when another session exists.
    void oturumlar_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<int>("kapat");
        QTest::addColumn<bool>("digerleri");
        QTest::addColumn<QString>("ikinciAlt");  // the line of session 2
        // An empty last column means that the line of session 2 is not checked, as there is no
        // such row.
        QTest::newRow("only this device")
            << QByteArray(
                   R"({"ok":true,"oturumlar":[{"id":1,"cihaz":"PC","bu_cihaz":true,"son_kullanim":"2026-12-26 10:00:00"}]})")
            << 0 << false << "";
        // An empty address counts as none, so there is no separator; a missing time leaves nothing
        // after the label.
        QTest::newRow("another without ip")
            << QByteArray(
                   R"({"ok":true,"oturumlar":[{"id":1,"cihaz":"PC","bu_cihaz":true},{"id":2,"ip":""}]})")
            << 1 << true << "Son kullanım: ";
        // From 10:00 on 25 December to the fixed clock at 06:00 on the 26th is 20 hours.
        QTest::newRow("another with ip")
            << kOturumlar << 1 << true << "Son kullanım: 20 saat önce · 10.0.0.7";
        // Neither the text "true" nor the number 1 marks this device, so both sessions get a close
        // button and the count is 2.
        QTest::newRow("this device only as true")
            << QByteArray(R"({"ok":true,"oturumlar":[{"id":1,"bu_cihaz":"true"},{"id":2,"bu_cihaz":1}]})")
            << 2 << true << "Son kullanım: ";
    }
    void oturumlar() {
        QFETCH(QByteArray, cevap);
        QFETCH(int, kapat);
        QFETCH(bool, digerleri);
        QFETCH(QString, ikinciAlt);
        // A fixed clock makes the relative times exact. It is set before the page opens, because
        // the rows are built during the first load.
        o->baglam.saat =
            Saat([] { return QDateTime::fromString("2026-12-26 06:00:00", "yyyy-MM-dd HH:mm:ss"); });
        o->servis.yanitla("oturumlar", YerelYanit::json(cevap));
        QVERIFY(ac());
        QCOMPARE(hepsi("oturumKapat").size(), kapat);
        // The button exists in all rows and is only hidden, so it can be looked up without a null
        // check.
        QCOMPARE(bul("digerleriniKapat")->isVisible(), digerleri);
        // The badge is checked when no row can be closed; elsewhere the end widget of row 1 may be
        // a close button, and the cast would give null.
        if (auto* satir = bul<ListeSatiri>("oturum_1"); satir && !kapat)
            QCOMPARE(qobject_cast<Rozet*>(satir->sonda())->metin(), QString("Bu cihaz"));
        if (!ikinciAlt.isEmpty()) QCOMPARE(bul<ListeSatiri>("oturum_2")->altBaslik()->text(), ikinciAlt);
    }

    void digerleriniKapat_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("mesaj");
        // A missing count reads as 0, while the text "2" and the real number 4.0 are taken as
        // whole numbers.
        QTest::newRow("no count") << QByteArray(R"({"ok":true})") << "mesaj: 0 oturum kapatıldı.";
        QTest::newRow("three") << QByteArray(R"({"ok":true,"kapatilan":3})") << "mesaj: 3 oturum kapatıldı.";
        QTest::newRow("two as text") << QByteArray(R"({"ok":true,"kapatilan":"2"})")
                                     << "mesaj: 2 oturum kapatıldı.";
        QTest::newRow("a real number")
            << QByteArray(R"({"ok":true,"kapatilan":4.0})") << "mesaj: 4 oturum kapatıldı.";
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"message":"Yeniden deneyin."})")
                                 << "mesaj hata: Yeniden deneyin.";
    }
    void digerleriniKapat() {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, mesaj);
        o->servis.yanitla("oturumlar", YerelYanit::json(kOturumlar));
        o->servis.yanitla("diger_oturumlari_kapat", YerelYanit::json(cevap));
        QVERIFY(ac());
        // The queued answer replies to the confirmation question, so it has to be there before the
        // click.
        sunum->cevaplar = {true};
        bitene([&] { tikla(bul("digerleriniKapat")); });
        // The journal is compared whole and in order: the question in its danger style first, then
        // the result.
        QCOMPARE(sunum->gunluk(),
                 (QStringList{"onaySor tehlike: Diğer tüm cihazlardan çık / Çıkış yap", mesaj}));
        QCOMPARE(sunum->gosterilenler[0].metin, QString("Bu cihaz dışındaki tüm oturumlarınız kapatılacak."));
        QCOMPARE(istekler("diger_oturumlari_kapat")[0].govde, QByteArray("{}"));
        // A successful closing reads the sessions again, so 2 reads; a refusal leaves the list
        // alone and the first load's read stays the only one. The word "hata" in the expected
        // message tells the two apart.
        QCOMPARE(istekler("oturumlar").size(), mesaj.contains(u"hata") ? 1 : 2);
    }

    // One session: asked in the ordinary style; a no sends nothing.
    void oturumKapat() {
        o->servis.yanitla("oturumlar", YerelYanit::json(kOturumlar));
        QVERIFY(ac());
        sunum->cevaplar = {false};
        tikla(bul("oturumKapat"));
        // A short wait, so that a request sent in spite of the no would be recorded before the
        // check.
        QTest::qWait(50);
        QVERIFY(istekler("oturum_kapat").isEmpty());
        sunum->cevaplar = {true};
        bitene([&] { tikla(bul("oturumKapat")); });
        QCOMPARE(sunum->gunluk(),
                 (QStringList{"onaySor: Oturumu kapat / Kapat", "onaySor: Oturumu kapat / Kapat",
                              "mesaj: Oturum kapatıldı."}));
        // Index 1 is the second question, the one answered with yes; its text names the device of
        // the row that was clicked.
        QCOMPARE(sunum->gosterilenler[1].metin, QString("Telefon cihazındaki oturum kapatılacak."));
        QCOMPARE(govdesi(istekler("oturum_kapat")[0]), *Kayit::ayristir(R"({"id":2})"));
    }

    // A reload keeps the row of a session still there, with the keyboard focus on its button
    // and its accessible object; a session that went takes its row with it.
    void satirlarKalir() {
        o->servis.yanitla("oturumlar", YerelYanit::json(kOturumlar));
        QVERIFY(ac());
        // Were the row or the button rebuilt, these pointers would turn null or differ from the
        // newly found widget, and the comparisons below would fail.
        QPointer<QWidget> satir = bul<ListeSatiri>("oturum_2");
        QPointer<QPushButton> kapat = bul("oturumKapat");
        QVERIFY(satir && kapat);
        kapat->setFocus();
        QAccessibleInterface* erisim = QAccessible::queryAccessibleInterface(kapat);
        // The id belongs to one accessible object. A new button with the same name and text would
        // have another id, and a screen reader would lose its place.
        const QAccessible::Id kimlik = QAccessible::uniqueId(erisim);
        // click() triggers the button without a mouse event, so the test itself does nothing that
        // could move the focus.
        bitene([&] { ekran->findChild<QToolButton*>("yenile")->click(); });
        QCOMPARE(istekler("oturumlar").size(), 2);
        QCOMPARE(bul<ListeSatiri>("oturum_2"), satir.data());
        QCOMPARE(QApplication::focusWidget(), kapat.data());
        QCOMPARE(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(kapat)), kimlik);
        o->servis.yanitla(
            "oturumlar",
            YerelYanit::json(R"({"ok":true,"oturumlar":[{"id":1,"cihaz":"PC","bu_cihaz":true}]})"));
        bitene([&] { ekran->findChild<QToolButton*>("yenile")->click(); });
        QVERIFY(!bul<ListeSatiri>("oturum_2"));
        QVERIFY(!bul("oturumKapat"));
    }

    // Blocks and mutes: any kind but "sessiz" is a block, sent back as it came, without asking.
    void engeller_data() {
        QTest::addColumn<QByteArray>("engel");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<char32_t>("simge");
        // From 05:00 to the fixed clock at 06:00 is the one hour in the expected line.
        QTest::newRow("mute with time")
            << QByteArray(R"({"kullanici_id":3,"tur":"sessiz","ad":"Can","olusturma":"2026-12-26 05:00:00"})")
            << "Sessize alındı · 1 saat önce" << tema::glif::sessiz;
        QTest::newRow("block") << QByteArray(R"({"kullanici_id":3,"tur":"engel","ad":"Can"})") << "Engellendi"
                               << tema::glif::engel;
        // The row shows the block's text and icon, yet the removal has to send "xyz" back, not
        // "engel".
        QTest::newRow("other kind") << QByteArray(R"({"kullanici_id":3,"tur":"xyz","ad":"Can"})")
                                    << "Engellendi" << tema::glif::engel;
    }
    void engeller() {
        QFETCH(QByteArray, engel);
        QFETCH(QString, alt);
        QFETCH(char32_t, simge);
        o->baglam.saat =
            Saat([] { return QDateTime::fromString("2026-12-26 06:00:00", "yyyy-MM-dd HH:mm:ss"); });
        o->servis.yanitla("engellerim", YerelYanit::json(R"({"ok":true,"engeller":[)" + engel + "]}"));
        QVERIFY(ac());
        auto* satir = bul<ListeSatiri>("engel_3");
        QVERIFY(satir);
        QCOMPARE(satir->baslik()->text(), QString("Can"));
        QCOMPARE(satir->altBaslik()->text(), alt);
        QCOMPARE(qobject_cast<Simge*>(satir->onde())->glif(), simge);
        // Set before the click, because the page reads the blocks again after a removal; with the
        // old answer the row would come back.
        o->servis.yanitla("engellerim", YerelYanit::json(R"({"ok":true,"engeller":[]})"));
        bitene([&] { tikla(bul("kaldir")); });
        const Kayit gonderilen = govdesi(istekler("engel_kaldir")[0]);
        QCOMPARE(gonderilen.kimlik("kullanici_id"), 3);
        // The expected kind is taken from the row's own JSON, so the check holds for unknown kinds
        // too.
        QCOMPARE(gonderilen.alan("tur"), Kayit::ayristir(engel)->alan("tur"));
        // The journal holds just the result, which shows that no question was asked first.
        QCOMPARE(sunum->gunluk(), QStringList{"mesaj: Kaldırıldı."});
        QVERIFY(!bul<ListeSatiri>("engel_3"));
        QVERIFY(metinler("engeller").contains("Engellediğiniz ya da sessize aldığınız kimse yok."));
    }

    // The complaint card, line by line.
    void sikayetKarti_data() {
        QTest::addColumn<QByteArray>("sikayet");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("rozet");
        QTest::addColumn<QString>("karar");    // "" for no line
        QTest::addColumn<QString>("gerekce");  // "" for no line
        QTest::addColumn<bool>("itiraz");
        // Without "no" the title falls back to the id, here #12.
        QTest::newRow("no number, open")
            << QByteArray(R"({"id":12,"neden_etiket":"Spam","durum":"acik"})") << "#12 · Spam"
            << "İnceleniyor"
            << ""
            << "" << false;
        QTest::newRow("decided, appealable")
            << QByteArray(
                   R"({"id":12,"no":"S-9","neden_etiket":"Taciz","durum":"karara_baglandi","karar":"gizli_tut","karar_gerekce":"Kural 3","itiraz_edilebilir":true})")
            << "#S-9 · Taciz"
            << "Karara bağlandı"
            << "Karar: İçerik gizli tutuluyor"
            << "Gerekçe: Kural 3" << true;
        // Codes without a known label are shown as they came: "yeni" in the badge and "uyari" in
        // the decision. The missing reason label leaves the title ending after its separator, and
        // "true" as text does not allow an appeal.
        QTest::newRow("reason without decision, labels missing")
            << QByteArray(
                   R"({"id":5,"no":7,"durum":"yeni","karar":"uyari","karar_gerekce":"Not","itiraz_edilebilir":"true"})")
            << "#7 · "
            << "yeni"
            << "Karar: uyari"
            << "Gerekçe: Not" << false;
        // The reason has its own line and does not need a decision to appear.
        QTest::newRow("reason only") << QByteArray(
                                            R"({"id":5,"durum":"inceleniyor","karar_gerekce":"Bekleniyor"})")
                                     << "#5 · "
                                     << "İnceleniyor"
                                     << ""
                                     << "Gerekçe: Bekleniyor" << false;
    }
    void sikayetKarti() {
        QFETCH(QByteArray, sikayet);
        QFETCH(QString, baslik);
        QFETCH(QString, rozet);
        QFETCH(QString, karar);
        QFETCH(QString, gerekce);
        QFETCH(bool, itiraz);
        o->servis.yanitla("sikayetlerim", YerelYanit::json(R"({"ok":true,"sikayetler":[)" + sikayet + "]}"));
        QVERIFY(ac());
        QCOMPARE(istekler("sikayetlerim")[0].deger("agac_id"), QString("5"));
        // The card is named after the id, not after the number in its title: the one showing #S-9
        // is still "sikayet_12".
        auto* kart =
            ekran->findChild<QFrame*>(QStringLiteral("sikayet_") + Kayit::ayristir(sikayet)->alan("id"));
        QVERIFY(kart);
        QCOMPARE(kart->findChild<QLabel*>("baslik")->text(), baslik);
        QCOMPARE(kart->findChild<Rozet*>()->metin(), rozet);
        auto* k = kart->findChild<QLabel*>("karar");
        // A missing label gives a null QString, which compares equal to the empty text in the
        // data, so "" stands for no line.
        QCOMPARE(k ? k->text() : QString(), karar);
        auto* g = kart->findChild<QLabel*>("gerekce");
        QCOMPARE(g ? g->text() : QString(), gerekce);
        QCOMPARE(kart->findChild<QPushButton*>("itiraz") != nullptr, itiraz);
    }

    // The appeal: trimmed; spaces alone are refused on the device and send nothing.
    void itiraz_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<QString>("gonderilen");  // "" when nothing is sent
        QTest::newRow("spaces") << "   "
                                << QStringList{"diyalog: itirazIcerigi",
                                               "mesaj hata: İtiraz gerekçesi boş olamaz."}
                                << "";
        // The spaces at both ends go and those between the words stay.
        QTest::newRow("text") << "  Kararı kabul etmiyorum. "
                              << QStringList{"diyalog: itirazIcerigi", "mesaj: İtirazınız alındı."}
                              << "Kararı kabul etmiyorum.";
    }
    void itiraz() {
        QFETCH(QString, metin);
        QFETCH(QStringList, gunluk);
        QFETCH(QString, gonderilen);
        o->servis.yanitla(
            "sikayetlerim",
            YerelYanit::json(
                R"({"ok":true,"sikayetler":[{"id":12,"durum":"karara_baglandi","itiraz_edilebilir":true}]})"));
        QVERIFY(ac());
        tikla(bul("itiraz"));
        QCoreApplication::processEvents();
        // The dialog is searched from the navigator because it is not a child of the page, so
        // bul() would not find it.
        auto* alan = o->gezgin->findChild<QPlainTextEdit*>("itirazMetni");
        QVERIFY(alan);
        QCOMPARE(alan->placeholderText(), QString("İtirazınızın gerekçesini yazın"));
        alan->setPlainText(metin);
        // The refusal on the device ends with islemBitti as well, so both rows can wait in the
        // same way.
        bitene([&] { tikla(o->gezgin->findChild<QPushButton*>("gonder")); });
        QCOMPARE(sunum->gunluk(), gunluk);
        if (gonderilen.isEmpty()) {
            QVERIFY(istekler("sikayet_itiraz").isEmpty());
        } else {
            // The text is put between the quotes unescaped, so a new row must not contain a quote
            // or a backslash.
            QCOMPARE(govdesi(istekler("sikayet_itiraz")[0]),
                     *Kayit::ayristir(R"({"id":12,"metin":")" + gonderilen.toUtf8() + R"("})"));
            // A sent appeal reads the complaints again, which makes two reads with the first load.
            QCOMPARE(istekler("sikayetlerim").size(), 2);
        }
    }

    // Nothing of the page is kept for offline use: without network it says the page was never
    // opened, and its reads write no cached answer.
    void cevrimdisi() {
        QVERIFY(ac());
        // The page has just loaded all four reads with success, so a cached copy of any of them
        // would have its key here under the cache prefix.
        QVERIFY(o->tercihler.anahtarlar(Api::kOnbellekOnek)
                    .filter(QRegularExpression("ayarlar|engellerim|sikayetlerim|oturumlar"))
                    .isEmpty());
        // The first page has to go, so that the next ac() builds a new one that has no content
        // from the online load.
        o->gezgin->pop();
        QCoreApplication::processEvents();
        sunum->gosterilenler.clear();
        o->servis.durdur();
        // The load fails, but the page still opens and reports its end, so ac() succeeds.
        QVERIFY(ac());
        QCOMPARE(ekran->hal(), Ekran::Hal::Hata);
        QCOMPARE(bul<QLabel>("hataMetni")->text(),
                 QString("İnternet bağlantısı yok ve bu sayfa daha önce açılmamış."));
        QVERIFY(!bul("kaydet"));
    }

    // The ways in: the More tab's entry and the notification target open this page.
    void acilisYollari_data() {
        QTest::addColumn<bool>("bildirimden");
        QTest::newRow("more tab") << false;
        QTest::newRow("notification target") << true;
    }
    void acilisYollari() {
        QFETCH(bool, bildirimden);
        auto* daha = new DahaFazlaEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(daha);
        QCoreApplication::processEvents();
        if (bildirimden) {
            // The target is given by its name alone, starting from the More page as the widget on
            // show.
            yonlendir::hedefeGit(o->baglam, daha, QStringLiteral("guvenlik"));
        } else {
            auto* giris = daha->findChild<ListeSatiri*>(QStringLiteral("guvenlik"));
            QVERIFY(giris);
            // The entry is opened with Return and not by mouse, so the row has to take focus and
            // react to the key.
            giris->setFocus();
            QTest::keyClick(giris, Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        // Only the page on top is checked here; its load is not awaited.
        QVERIFY(qobject_cast<GuvenlikEkrani*>(o->gezgin->ust()));
        QVERIFY(!sunum->gunluk().contains("mesaj: Bu bölüm bu sürümde henüz yok."));
    }

    // By keyboard: the switches toggle with Space, the choices follow the arrows, "Kaydet"
    // answers the assistive press action.
    void klavyeVeErisim() {
        QVERIFY(ac());
        auto* push = bul<Anahtar>("pushOnizleme");
        QCOMPARE(QAccessible::queryAccessibleInterface(push)->text(QAccessible::Name),
                 QString("Kilit ekranında bildirim içeriğini göster"));
        // The settings are empty, so the switch starts on and one Space turns it off.
        push->setFocus();
        QTest::keyClick(push, Qt::Key_Space);
        QVERIFY(!ekran->ayarlar().pushOnizleme);
        // The Tab order is part of the check: push switch, summary switch, then the date format.
        QTest::keyClick(push, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bul<Anahtar>("haftalikOzet"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bul<QComboBox>("tarihBicimi"));
        // Down goes from the first entry, "Dilime göre", to the second, "gg.aa.yyyy". As a real
        // key press it also emits activated(), which kaydet() has to emit by hand.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(ekran->ayarlar().tarihBicimi, QString("gg.aa.yyyy"));
        auto* eylem = QAccessible::queryAccessibleInterface(bul("kaydet"))->actionInterface();
        QVERIFY(eylem);
        // Goes through the accessibility interface, as a screen reader would, with no mouse or key
        // event.
        bitene([&] { eylem->doAction(QAccessibleActionInterface::pressAction()); });
        const Kayit g = govdesi(istekler("ayarlar_kaydet")[0]);
        QCOMPARE(g.alan("push_onizleme"), QString("0"));
        QCOMPARE(g.alan("tarih_bicimi"), QString("gg.aa.yyyy"));
    }

    // The rows come from the shared helper and carry the columns `dil` and `olcek`.
    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // The language and the scale are set before the page opens, so that it is built with both.
        // The choice of language is awaited because it is asynchronous.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        o->servis.yanitla("oturumlar", YerelYanit::json(kOturumlar));
        o->servis.yanitla(
            "engellerim",
            YerelYanit::json(
                R"({"ok":true,"engeller":[{"kullanici_id":3,"tur":"sessiz","ad":"Can Yılmaz"},{"kullanici_id":4,"tur":"engel","ad":"Deniz"}]})"));
        o->servis.yanitla(
            "sikayetlerim",
            YerelYanit::json(
                R"({"ok":true,"sikayetler":[{"id":12,"no":"S-9","neden_etiket":"Taciz","durum":"karara_baglandi","karar":"gizli_tut","karar_gerekce":"Topluluk kuralı 3","itiraz_edilebilir":true},{"id":13,"neden_etiket":"Spam","durum":"acik"}]})"));
        QVERIFY(ac());
        // The taller window takes more of the page into the picture; it goes back to 900 for the
        // one with the dialog.
        o->gezgin->resize(480, 1900);
        QTest::qWait(50);
        // Keeps the pictures of different rows apart: "tr" at scale 1.0 gives "tr_1".
        const QString ek = dil + u'_' + QString::number(olcek);
        QVERIFY(!resimKaydet(o->gezgin.get(), "guvenlik_" + ek).isEmpty());
        // The theme's style gives the unscaled size, so the button's font has to be exactly that
        // size times the scale of the row.
        QCOMPARE(bul("kaydet")->font().pointSizeF(), tema::stil(tema::Rol::Vurgu).yazi.pointSizeF() * olcek);
        if (dil == u"en") QCOMPARE(bul("digerleriniKapat")->text(), QString("Sign out of all other devices"));
        tikla(bul("itiraz"));
        QCoreApplication::processEvents();
        o->gezgin->resize(480, 900);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), "guvenlik_itiraz_" + ek).isEmpty());
    }
};

// Makes the application object and runs the private slots. As the Q_OBJECT class sits in a source
// file, its moc output has to be included after it, or the build would lack the meta-object.
QTEST_MAIN(TstGuvenlikEkrani)
#include "tst_guvenlik_ekrani.moc"
