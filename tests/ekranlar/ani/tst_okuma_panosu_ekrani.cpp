// The volunteer readers' board over the local service: what a card and the board show, the
// switch and its failure, the suggestion and its trimming, text that outlives a reload, calls
// that never name a tree, the route, the keyboard and the look.
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/tema.h"
#include "destek/bozuk_cevap.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/okuma/okuma_panosu_ekrani.h"
#include "widgets/ag_gorsel.h"
#include "widgets/anahtar.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/rozet.h"
#include "widgets/yazi.h"

namespace {

// One answer that covers both header forms: request 5 has a script listed in `yazi_turleri` and a
// note, request 6 has a script the map lacks and no note. Neither carries the user's own
// suggestion, so both cards show a field.
const QByteArray kIki =
    R"({"ok":true,"gonullu":true,"yazi_turleri":{"osmanlica":"Osmanlıca"},"istekler":[)"
    R"({"id":5,"yazi":"osmanlica","oneri_sayisi":2,"not":"Dedemin tapusu","gorsel":"/b/5.png","benim_onerim":false},)"
    R"({"id":6,"yazi":"ermenice","oneri_sayisi":0,"gorsel":"/b/6.png","benim_onerim":false}]})";

// The board with request 6 answered by the user.
const QByteArray kAltiGonderildi =
    R"({"ok":true,"gonullu":true,"yazi_turleri":{"osmanlica":"Osmanlıca"},"istekler":[)"
    R"({"id":5,"yazi":"osmanlica","oneri_sayisi":2,"not":"Dedemin tapusu","gorsel":"/b/5.png","benim_onerim":false},)"
    R"({"id":6,"yazi":"ermenice","oneri_sayisi":1,"gorsel":"/b/6.png","benim_onerim":true}]})";

// Both arguments are pasted in as raw JSON, so `gonullu` may be a bare `true` or, with its own
// quotes, the string "true" that one row of `gorunum` needs; `istekler` must be a whole array with
// its brackets.
QByteArray pano(const QByteArray& gonullu, const QByteArray& istekler) {
    return R"({"ok":true,"gonullu":)" + gonullu + R"(,"yazi_turleri":{"osmanlica":"Osmanlıca"},"istekler":)" +
           istekler + "}";
}

// A page of old writing: lines of ink on parchment.
QByteArray belgePng() {
    QImage r(300, 200, QImage::Format_ARGB32);
    r.fill(QColor(238, 226, 196));
    QPainter p(&r);
    p.setPen(QPen(QColor(70, 50, 30), 3));
    // Seven lines, from y = 30 to y = 174. The right end moves with `y % 5`, so the lines differ
    // in length: 270 at y = 30, 270 - 4 * 8 = 238 at y = 54.
    for (int y = 30; y < 180; y += 24) p.drawLine(30 + (y % 3) * 10, y, 270 - (y % 5) * 8, y);
    // Ended before the image is encoded, so nothing is still painting on it when `save` reads the
    // pixels.
    p.end();
    QByteArray png;
    // The buffer writes straight into `png` through the pointer, so the array holds the whole file
    // once `save` returns.
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, "PNG");
    return png;
}

// The card at position `sira` from the top, counted from 0. `findChildren` follows the object
// tree, which need not be the order on screen, so the cards are sorted by their position; they
// must be laid out by then.
QWidget* kart(QWidget* ekran, int sira) {
    QList<QWidget*> l;
    for (auto* k : ekran->findChildren<QWidget*>(QStringLiteral("istekKarti")))
        if (k->isVisibleTo(ekran)) l << k;
    // `y()` is relative to a widget's parent, so this order holds only while the cards share one
    // parent.
    std::sort(l.begin(), l.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    // `value` gives null past the last card, and `alan` relies on that to answer null as well.
    return l.value(sira);
}

// Counts with the same visibility test as `kart`, so 0 to n - 1 are exactly the positions `kart`
// can answer.
int kartSayisi(QWidget* ekran) {
    int n = 0;
    for (auto* k : ekran->findChildren<QWidget*>(QStringLiteral("istekKarti"))) n += k->isVisibleTo(ekran);
    return n;
}

}  // namespace

// Each test opens the board with `ac`, acts through the helpers, and then compares three records:
// the requests the local service logged, the messages `o->sunum` logged, and the widgets found by
// object name. A change of those names in the screen breaks the lookups here.
class TstOkumaPanosuEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // One folder for the whole run, while the image store over it is built anew for each test.
    QTemporaryDir gorselKlasoru;
    std::unique_ptr<GorselDeposu> gorseller;
    // Taken from the navigator and not owned here; `cleanup` clears it before `o` takes the
    // navigator down.
    OkumaPanosuEkrani* ekran = nullptr;

    // Opens the board through its route, answered with `cevap`.
    void ac(const QByteArray& cevap) {
        // The answer has to be in place before the route opens, because opening it starts the
        // load.
        o->servis.yanitla("okuma_panosu", YerelYanit::json(cevap));
        // Drops the requests made by `init`, so a test's counts start at the board's own load: one
        // `okuma_panosu` after `ac`, two after one reload.
        o->servis.kayitlariSil();
        o->gezgin->show();
        rota::git(o->baglam, ani_rotalari::okumaPanosu, nullptr);
        QTRY_VERIFY(qobject_cast<OkumaPanosuEkrani*>(o->gezgin->ust()));
        ekran = qobject_cast<OkumaPanosuEkrani*>(o->gezgin->ust());
        QTRY_VERIFY(!ekran->yukluyor());
        // The window must be on screen before a test clicks, moves the focus or takes a picture.
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    // Null in two cases: there is no such card, or the card shows the chip in place of its field.
    // `taslakKalir` uses the second to show that request 6 has lost its field.
    QPlainTextEdit* alan(int sira) {
        QWidget* k = kart(ekran, sira);
        return k ? k->findChild<QPlainTextEdit*>(QStringLiteral("oneri")) : nullptr;
    }
    // Types key by key into the focused field, as a user would. The texts given here are plain
    // ASCII; those with other letters, tabs or line ends are set with `setPlainText` in `oneri`.
    void yaz(int sira, const QString& metin) {
        QPlainTextEdit* a = alan(sira);
        QVERIFY(a);
        a->setFocus();
        QTest::keyClicks(a, metin);
    }
    // Presses a card's send button and waits for the action's end.
    void gonder(int sira) {
        // The spy stands before the click and its count is polled, because an action that sends
        // nothing may end within the click itself; `wait` would look only for a later signal and
        // time out.
        QSignalSpy bitti(ekran, &OkumaPanosuEkrani::islemBitti);
        QTest::mouseClick(kart(ekran, sira)->findChild<QPushButton*>(QStringLiteral("oneriGonder")),
                          Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
    }
    // Unlike `gonder` this uses `wait`, so the end must come after the click returns. That holds
    // because the switch posts to the service and its answer arrives through the event loop.
    void anahtarBas() {
        QSignalSpy bitti(ekran, &OkumaPanosuEkrani::islemBitti);
        QTest::mouseClick(ekran->findChild<Anahtar*>(QStringLiteral("gonullu")), Qt::LeftButton);
        QVERIFY(bitti.wait());
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // The order matters: language and scale are set before `yukle`, the store gets its client from
    // the `Oturum`, and the context gets the store before a screen is opened.
    void init() {
        o = std::make_unique<Oturum>();
        // Only the rows of `gorsel` carry a language and a scale; the other tests run with the
        // defaults.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
        gorseller = std::make_unique<GorselDeposu>(gorselKlasoru.path());
        gorseller->apiAyarla(o->api.get());
        o->baglam.gorseller = gorseller.get();
        YerelYanit y;
        y.govde = belgePng();
        y.basliklar = {{"Content-Type", "image/png"}};
        // These answers are matched by path, the third argument, with the same paths that the
        // `gorsel` fields of the two fixed boards name. Both serve the same picture.
        for (const char* yol : {"/b/5.png", "/b/6.png"}) o->servis.yanitla("", y, QString::fromLatin1(yol));
    }
    void cleanup() {
        ekran = nullptr;
        // The session goes before the image store, since its context holds a bare pointer to the
        // store that its screens may use until they are gone.
        o.reset();
        gorseller.reset();
        // The text scale is set through a free function and outlives the session, so a larger one
        // from a `gorsel` row would otherwise carry over into the next test.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The board: the switch from `gonullu`, the empty line only for a volunteer with no
    // request, the cards whatever `gonullu` says, each with its header (the script's label or
    // its code), its note, and the chip or the field.
    void gorunum_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("acik");
        QTest::addColumn<bool>("istekYok");
        QTest::addColumn<QStringList>("kartlar");  // "header | note | chip or field"
        QTest::newRow("volunteer, two requests")
            << kIki << true << false
            << QStringList{"Osmanlıca · 2 öneri | Dedemin tapusu | alan", "ermenice · 0 öneri | - | alan"};
        QTest::newRow("volunteer, none") << pano("true", "[]") << true << true << QStringList{};
        // An answer without `istekler` counts as an empty list and not as an error.
        QTest::newRow("volunteer, list absent")
            << QByteArray(R"({"ok":true,"gonullu":true})") << true << true << QStringList{};
        QTest::newRow("not a volunteer, none") << pano("false", "[]") << false << false << QStringList{};
        // The empty note gets no line of its own, hence the "-", and the chip shows although the
        // switch is off.
        QTest::newRow("not a volunteer, still sent one")
            << pano("false", R"([{"id":9,"yazi":"osmanlica","oneri_sayisi":1,"not":"","benim_onerim":true}])")
            << false << false << QStringList{"Osmanlıca · 1 öneri | - | Öneriniz gönderildi, teşekkürler"};
        // The string "true" counts as false in both places: the switch stays off, and the card
        // keeps its field because `benim_onerim` is not taken as sent.
        QTest::newRow("a flag that is no JSON true")
            << pano("\"true\"", R"([{"id":9,"yazi":"x","oneri_sayisi":3,"benim_onerim":"true"}])") << false
            << false << QStringList{"x · 3 öneri | - | alan"};
    }
    void gorunum() {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, acik);
        QFETCH(bool, istekYok);
        QFETCH(QStringList, kartlar);
        ac(cevap);
        QCOMPARE(ekran->findChild<Anahtar*>(QStringLiteral("gonullu"))->isChecked(), acik);
        auto* yok = ekran->findChild<Yazi*>(QStringLiteral("istekYok"));
        QCOMPARE(yok->isVisibleTo(ekran), istekYok);
        // The line exists and has its text on every row, also where it is hidden, so it can be
        // read without a null check.
        QCOMPARE(yok->text(), QStringLiteral("Şu an açık okuma isteği yok."));
        QStringList gorulen;
        for (int i = 0; i < kartSayisi(ekran); ++i) {
            QWidget* k = kart(ekran, i);
            auto* not_ = k->findChild<Yazi*>(QStringLiteral("not"));
            auto* cip = k->findChild<Rozet*>(QStringLiteral("gonderildi"));
            // A field without its button, or the reverse, does not count; such a card comes out as
            // "?" below, which no row expects.
            const bool alanVar = k->findChild<QPlainTextEdit*>(QStringLiteral("oneri")) &&
                                 k->findChild<QPushButton*>(QStringLiteral("oneriGonder"));
            QVERIFY(!(cip && alanVar));
            gorulen << k->findChild<Yazi*>(QStringLiteral("baslik"))->text() + QStringLiteral(" | ") +
                           (not_ ? not_->text() : QStringLiteral("-")) + QStringLiteral(" | ") +
                           (cip       ? cip->metin()
                            : alanVar ? QStringLiteral("alan")
                                      : QStringLiteral("?"));
        }
        QCOMPARE(gorulen, kartlar);
    }

    // The switch posts its new value and reloads; refused, it shows the loaded value again
    // and nothing is reloaded.
    void gonullu_data() {
        // `once` is the value the board opens with, `govde` the exact body posted, and `sonra`
        // both what a reload would answer and what the switch must show at the end. The body
        // carries the strings "1" and "0", not JSON booleans.
        QTest::addColumn<bool>("once");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("sonra");
        QTest::addColumn<QStringList>("gunluk");
        QTest::newRow("on") << false << true << QByteArray(R"({"acik":"1"})") << true << QStringList{};
        QTest::newRow("off") << true << true << QByteArray(R"({"acik":"0"})") << false << QStringList{};
        QTest::newRow("refused") << false << false << QByteArray(R"({"acik":"1"})") << false
                                 << QStringList{"mesaj hata: Şu an olmuyor."};
    }
    void gonullu() {
        QFETCH(bool, once);
        QFETCH(bool, basarili);
        QFETCH(QByteArray, govde);
        QFETCH(bool, sonra);
        QFETCH(QStringList, gunluk);
        ac(pano(once ? "true" : "false", "[]"));
        if (basarili)
            o->servis.yanitla("okuma_gonullu", YerelYanit::json(R"({"ok":true})"));
        else
            o->servis.yanitla(
                "okuma_gonullu",
                YerelYanit::json(R"({"ok":false,"error":"x","message":"Şu an olmuyor."})", 400));
        // The service says what the switch now is.
        o->servis.yanitla("okuma_panosu", YerelYanit::json(pano(sonra ? "true" : "false", "[]")));
        // Both answers are set before this press, because the reload follows the accepted post at
        // once.
        anahtarBas();
        const auto yazmalar = o->servis.istekler("okuma_gonullu");
        QCOMPARE(yazmalar.size(), 1);
        QCOMPARE(yazmalar[0].govde, govde);
        // The opening load is one; an accepted change adds the reload, a refused one does not.
        QCOMPARE(o->servis.istekler("okuma_panosu").size(), basarili ? 2 : 1);
        // In the refused row the press itself turned the switch on, so off here means it was set
        // back without a reload.
        QCOMPARE(ekran->findChild<Anahtar*>(QStringLiteral("gonullu"))->isChecked(), sonra);
        QCOMPARE(o->sunum.gunluk(), gunluk);
    }

    // A suggestion goes trimmed with the request's id as received, is confirmed with a full
    // stop and reloads; one of blanks only sends nothing; a refused one is shown and the text
    // stays in its field.
    void oneri_data() {
        QTest::addColumn<QByteArray>("istek");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");  // "" nothing sent
        QTest::addColumn<QStringList>("gunluk");
        // The id is a JSON number here and must come back as one, `"istek_id":5`; the row "id as
        // received" sends the string "5" and expects its quotes back.
        const QByteArray bes = R"({"id":5,"yazi":"osmanlica","oneri_sayisi":0,"benim_onerim":false})";
        QTest::newRow("trimmed") << bes << "  Bismillah \n"
                                 << 200 << QByteArray(R"({"istek_id":5,"metin":"Bismillah"})")
                                 << QStringList{"mesaj: Öneriniz gönderildi, teşekkürler."};
        // Spaces, a line end and a tab trim to nothing, so there is no post, no message and no
        // reload; the 200 is never used.
        QTest::newRow("blanks only") << bes << " \n\t " << 200 << QByteArray() << QStringList{};
        QTest::newRow("id as received")
            << QByteArray(R"({"id":"5","yazi":"osmanlica","oneri_sayisi":0})") << "okunuş" << 200
            << QByteArray(R"({"istek_id":"5","metin":"okunuş"})")
            << QStringList{"mesaj: Öneriniz gönderildi, teşekkürler."};
        QTest::newRow("refused") << bes << "okunuş" << 403 << QByteArray(R"({"istek_id":5,"metin":"okunuş"})")
                                 << QStringList{"mesaj hata: Bu isteğe öneri verilemez."};
    }
    void oneri() {
        QFETCH(QByteArray, istek);
        QFETCH(QString, metin);
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QStringList, gunluk);
        ac(pano("true", "[" + istek + "]"));
        o->servis.yanitla(
            "okuma_oneri",
            durum == 200 ? YerelYanit::json(R"({"ok":true})")
                         : YerelYanit::json(
                               R"({"ok":false,"error":"x","message":"Bu isteğe öneri verilemez."})", durum));
        // Set directly because these texts hold line ends and a tab, and a typed Tab would leave
        // the field, as `klavye` shows.
        alan(0)->setPlainText(metin);
        // `islemBitti` must come even when only blanks were entered and nothing is sent, or this
        // would time out.
        gonder(0);
        const auto yazmalar = o->servis.istekler("okuma_oneri");
        QCOMPARE(yazmalar.size(), govde.isEmpty() ? 0 : 1);
        if (!govde.isEmpty()) QCOMPARE(yazmalar[0].govde, govde);
        // A second load needs both a post and its acceptance; refused texts and blanks leave only
        // the opening one.
        QCOMPARE(o->servis.istekler("okuma_panosu").size(), durum == 200 && !govde.isEmpty() ? 2 : 1);
        QCOMPARE(o->sunum.gunluk(), gunluk);
        // Holds on the accepted rows too: the reload answers request 5 as still open, so its field
        // returns with the text as entered, the blanks around "Bismillah" included.
        QCOMPARE(alan(0)->toPlainText(), metin);
    }

    // Text typed for request 5 survives the reload that sending request 6 causes, and stays
    // with 5; the reloaded 6 shows the chip, without a full stop, in place of its field. A send
    // has no busy flag: two presses send twice.
    void taslakKalir() {
        ac(kIki);
        yaz(0, QStringLiteral("yarim okuma"));
        yaz(1, QStringLiteral("tam okuma"));
        o->servis.yanitla("okuma_panosu", YerelYanit::json(kAltiGonderildi));
        // With the answers held back no reload can replace the card, so the same button can be
        // pressed twice.
        o->servis.tut("okuma_oneri");
        auto* gonderDugmesi = kart(ekran, 1)->findChild<QPushButton*>(QStringLiteral("oneriGonder"));
        QTest::mouseClick(gonderDugmesi, Qt::LeftButton);
        QTest::mouseClick(gonderDugmesi, Qt::LeftButton);
        QTRY_COMPARE(o->servis.istekler("okuma_oneri").size(), 2);
        // Made after the presses and before the release: no action can have ended while the
        // answers were held, so exactly two ends follow.
        QSignalSpy bitti(ekran, &OkumaPanosuEkrani::islemBitti);
        QCOMPARE(o->servis.birak("okuma_oneri"), 2);
        QTRY_COMPARE(bitti.size(), 2);
        QCOMPARE(alan(0)->toPlainText(), QStringLiteral("yarim okuma"));
        QCOMPARE(ekran->taslak(5), QStringLiteral("yarim okuma"));
        QVERIFY(!alan(1));
        QCOMPARE(kart(ekran, 1)->findChild<Rozet*>(QStringLiteral("gonderildi"))->metin(),
                 QStringLiteral("Öneriniz gönderildi, teşekkürler"));
        QCOMPARE(kart(ekran, 1)->findChild<Yazi*>(QStringLiteral("baslik"))->text(),
                 QStringLiteral("ermenice · 1 öneri"));
        // Should 6 come back without the user's suggestion, its text is there again.
        o->servis.yanitla("okuma_panosu", YerelYanit::json(kIki));
        // The refresh button starts a load and not an action, so its end is told by
        // `yuklemeBitti`.
        QSignalSpy yuklendi(ekran, &Ekran::yuklemeBitti);
        QTest::mouseClick(ekran->findChild<QAbstractButton*>(QStringLiteral("yenile")), Qt::LeftButton);
        QVERIFY(yuklendi.wait());
        QCOMPARE(alan(1)->toPlainText(), QStringLiteral("tam okuma"));
        QCOMPARE(alan(0)->toPlainText(), QStringLiteral("yarim okuma"));
    }

    // Neither the load nor the switch nor a suggestion names a tree, though one is selected.
    void agacsiz() {
        ac(kIki);
        // Without a selected tree the checks below would pass for the wrong reason.
        QVERIFY(o->durum->agacId().has_value());
        anahtarBas();
        yaz(0, QStringLiteral("okuma"));
        gonder(0);
        QStringList eylemler;
        for (const auto& i : o->servis.istekler()) {
            // The log also holds requests that are not the board's own, such as those for the
            // document images.
            if (!i.eylem().startsWith(u"okuma_")) continue;
            eylemler << i.eylem();
            QVERIFY2(!i.sorguDegeri(QStringLiteral("agac_id")), qPrintable(i.eylem()));
            QVERIFY2(!i.govde.contains("agac_id"), qPrintable(i.eylem()));
        }
        // The exact order shows that the load, the switch and the suggestion all took place, each
        // action followed by its reload, so the loop above did check something.
        QCOMPARE(eylemler, (QStringList{"okuma_panosu", "okuma_gonullu", "okuma_panosu", "okuma_oneri",
                                        "okuma_panosu"}));
    }

    // The document's image is fitted in its card and zooms up to six times; the wheel alone
    // scrolls the board, Ctrl with it zooms.
    void belge() {
        ac(kIki);
        auto* g = kart(ekran, 0)->findChild<YakinlastirmaGorunumu*>(QStringLiteral("belge"));
        QVERIFY(g);
        // The picture arrives by its own request after the board is loaded, so the zoom is tried
        // only once it is ready.
        QTRY_COMPARE(g->hal(), ag_gorsel::Hal::Hazir);
        // A scale of 20 is asked for and cut to the limit of 6.
        g->olcekAta(20, QRectF(g->rect()).center());
        QCOMPARE(g->olcek(), 6.0);
        g->olcekAta(1, QRectF(g->rect()).center());
        const QPoint orta = g->rect().center();
        // An angle of 120 is one notch of a common wheel. `sendEvent` delivers at once, so the
        // scale can be read on the next line; with Ctrl the same notch takes it from 1 to 1.25.
        QWheelEvent duz(orta, g->mapToGlobal(orta), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(g, &duz);
        QCOMPARE(g->olcek(), 1.0);
        QWheelEvent ctrl(orta, g->mapToGlobal(orta), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(g, &ctrl);
        QCOMPARE(g->olcek(), 1.25);
    }

    // Keyboard: Tab reaches a request's field and its button; Space sends.
    void klavye() {
        ac(pano("true", R"([{"id":5,"yazi":"osmanlica","oneri_sayisi":0}])"));
        ekran->findChild<Anahtar*>(QStringLiteral("gonullu"))->setFocus();
        QPlainTextEdit* a = alan(0);
        // At most six Tabs, so other stops may lie between the switch and the field, while a
        // broken focus chain fails at the comparison instead of looping for ever.
        for (int i = 0; i < 6 && QApplication::focusWidget() != a; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), a);
        QTest::keyClicks(a, QStringLiteral("okudum"));
        // A `QPlainTextEdit` takes Tab as text unless told otherwise; here it must move on to the
        // button.
        QTest::keyClick(a, Qt::Key_Tab);
        auto* d = kart(ekran, 0)->findChild<QPushButton*>(QStringLiteral("oneriGonder"));
        QCOMPARE(QApplication::focusWidget(), d);
        QSignalSpy bitti(ekran, &OkumaPanosuEkrani::islemBitti);
        QTest::keyClick(d, Qt::Key_Space);
        QVERIFY(bitti.wait());
        QCOMPARE(o->servis.istekler("okuma_oneri").value(0).govde,
                 QByteArray(R"({"istek_id":5,"metin":"okudum"})"));
    }

    // A failed first load is the error page with its retry; a failed reload keeps the board and
    // says why.
    void yuklemeHatasi() {
        // Opened by hand and not with `ac`, which gives its answer no error status and waits for a
        // loaded board.
        o->servis.yanitla("okuma_panosu",
                          YerelYanit::json(R"({"ok":false,"error":"x","message":"Pano alınamadı."})", 500));
        o->gezgin->show();
        rota::git(o->baglam, ani_rotalari::okumaPanosu, nullptr);
        auto* e = qobject_cast<OkumaPanosuEkrani*>(o->gezgin->ust());
        QVERIFY(e);
        QTRY_COMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), QStringLiteral("Pano alınamadı."));
        o->servis.yanitla("okuma_panosu", YerelYanit::json(kIki));
        // One spy serves both later loads, since each `wait` looks for the next signal only.
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        e->yenidenYukle();
        QVERIFY(bitti.wait());
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        ekran = e;
        QCOMPARE(kartSayisi(e), 2);
        o->servis.yanitla("okuma_panosu",
                          YerelYanit::json(R"({"ok":false,"error":"x","message":"Pano alınamadı."})", 500));
        QTest::mouseClick(e->findChild<QAbstractButton*>(QStringLiteral("yenile")), Qt::LeftButton);
        QVERIFY(bitti.wait());
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(kartSayisi(e), 2);
        // Exactly one message, from the reload: the failed first load speaks through its page
        // alone.
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Pano alınamadı."});
    }

    // Hostile answers: the board settles on its content or its error.
    void bozukCevaplar_data() { bozuk_cevap::satirlar({{QStringLiteral("okuma_panosu"), kIki}}); }
    // Only the base class `Ekran` is asked for, since content and error are both accepted as an
    // end.
    void bozukCevaplar() {
        QFETCH(QByteArray, govde);
        o->servis.yanitla("okuma_panosu", YerelYanit::json(govde));
        o->gezgin->show();
        rota::git(o->baglam, ani_rotalari::okumaPanosu, nullptr);
        QTRY_VERIFY(qobject_cast<Ekran*>(o->gezgin->ust()));
        QVERIFY(bozuk_cevap::yerlesti(qobject_cast<Ekran*>(o->gezgin->ust())));
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        ac(kIki);
        yaz(1, QStringLiteral("Bu belge 1895 tarihli bir tapu senedidir."));
        // The picture is taken only when the document is drawn, or its place would be caught still
        // loading.
        QTRY_COMPARE(kart(ekran, 0)->findChild<YakinlastirmaGorunumu*>()->hal(), ag_gorsel::Hal::Hazir);
        QVERIFY(!resimKaydet(o->gezgin.get(),
                             QStringLiteral("okuma_panosu_") + dil +
                                 (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3")))
                     .isEmpty());
        o->servis.yanitla("okuma_panosu", YerelYanit::json(kAltiGonderildi));
        QSignalSpy yuklendi(ekran, &Ekran::yuklemeBitti);
        QTest::mouseClick(ekran->findChild<QAbstractButton*>(QStringLiteral("yenile")), Qt::LeftButton);
        QVERIFY(yuklendi.wait());
        auto* sayfa = ekran->findChild<QScrollArea*>(QStringLiteral("panoSayfasi"));
        // The chip is on the second card, which may lie below the visible part of the page.
        sayfa->ensureWidgetVisible(kart(ekran, 1));
        // Gives the scrolled page a moment to settle before the second picture.
        QTest::qWait(20);
        QVERIFY(!resimKaydet(o->gezgin.get(),
                             QStringLiteral("okuma_panosu_gonderildi_") + dil +
                                 (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3")))
                     .isEmpty());
    }
};

QTEST_MAIN(TstOkumaPanosuEkrani)
#include "tst_okuma_panosu_ekrani.moc"
