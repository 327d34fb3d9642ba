// Famous relatives and the connection finder over the local service: the famous rows' lines,
// the hint without an own person, the failure in the body; when the finder searches and what it
// sends, the path's lines, the busy and failed searches, a late answer for another pair; the
// picker's order, search and cap; and the look.
#include <QApplication>
#include <QTest>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kesfet/baglanti_ekrani.h"
#include "ekranlar/kesfet/baglanti_secici.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kesfet/unlu_ekrani.h"
#include "widgets/arama_girdisi.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/renkli_baslik.h"
#include "widgets/yazi.h"

namespace {

// The shape of a refusal: the "message" text is what the tests later look for, in the body of the
// famous screen and as "mesaj hata: Olmadı." in the finder's log.
QByteArray hata() { return "{\"ok\":false,\"error\":\"x\",\"message\":\"Olmadı.\"}"; }

// The null "ben_kisi_id" is what makes the hint show in unluler. The second person has no years
// and an empty kinship name, so her title falls back to "Fatma Hanım  ?".
const QByteArray kUnluler =
    "{\"ok\":true,\"ben_kisi_id\":null,\"kisiler\":["
    "{\"kisi_id\":2,\"ad\":\"Hasan Efendi\",\"dogum_yil\":1880,\"vefat_yil\":1951,\"aciklama\":\"Kurucu\","
    "\"akrabalik\":{\"ad\":\"Büyük dede\",\"aciklama\":\"babanızın dedesi\"}},"
    "{\"kisi_id\":3,\"ad\":\"Fatma "
    "Hanım\",\"dogum_yil\":null,\"vefat_yil\":null,\"akrabalik\":{\"ad\":\"\"}}]}";

// A path of `n` steps from person 1, each step's link named "bag<i>".
QByteArray yol(int n, const QByteArray& akrabalik = "{\"ad\":\"Kuzen\",\"aciklama\":\"\"}") {
    // Ids and names count from 1 but links from 0, so yol(3) holds Kişi 1 to Kişi 3 with bag0,
    // bag1 and bag2. The expected rows begin at bag1, because the first person has nobody before
    // them to be linked to.
    QByteArray adimlar;
    for (int i = 0; i < n; ++i) {
        if (i) adimlar += ',';
        adimlar += "{\"kisi_id\":" + QByteArray::number(i + 1) + ",\"ad\":\"Kişi " +
                   QByteArray::number(i + 1) + "\",\"bag_ad\":\"bag" + QByteArray::number(i) + "\"}";
    }
    // `akrabalik` is pasted in as it is, so a caller must pass a complete JSON object.
    return "{\"ok\":true,\"yol\":[" + adimlar + "],\"akrabalik\":" + akrabalik + "}";
}

// Visible texts of the Yazi children of `w` named `ad`.
QStringList gorunenYazilar(QWidget* w, const char* ad) {
    // Visibility is asked relative to `w`, so a label counts as shown even when `w` itself is not
    // on screen, and a label inside a hidden section is left out.
    QStringList l;
    for (auto* y : w->findChildren<Yazi*>(QString::fromLatin1(ad)))
        if (y->isVisibleTo(w)) l << y->text();
    return l;
}

}  // namespace

// Tests of the famous list, the connection finder and its person picker. Each test function and
// data row gets its own session `o`; a test sets the answers of `o->servis` first, then opens a
// screen, because the screens ask as soon as they are open.
class TstUnluBaglanti : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    // Without `hedef` the finder opens as from the hub, with its "to" end empty and no search;
    // with it the search starts without a tap.
    BaglantiEkrani* finder(std::optional<qint64> hedef = std::nullopt) {
        return ekranAc<BaglantiEkrani>(*o, kesfet_rotalari::baglanti, hedef);
    }
    // Chooses `id` in the picker of one end, as the sheet would answer.
    void sec(BaglantiEkrani* e, const char* uc, qint64 id) {
        // The answer is queued before the tap, since the tap is what opens the sheet that takes
        // it. With nothing queued the sheet behaves as dismissed, which aramaKosullari uses. The
        // zero wait lets pending events run before the caller goes on.
        o->sunum.cevaplar << QVariant::fromValue(id);
        e->findChild<ListeSatiri*>(QString::fromLatin1(uc))->bas();
        QTest::qWait(0);
    }
    // Persons with these given names and surnames, ids from 1, the first the user's own.
    void agac(const QList<std::pair<QString, QString>>& adlar) {
        // The names go into the JSON without escaping, so they must hold no quote or backslash. An
        // id is the position in the list plus one.
        QByteArray kisiler;
        for (int i = 0; i < adlar.size(); ++i) {
            if (i) kisiler += ',';
            kisiler += "{\"id\":" + QByteArray::number(i + 1) + ",\"ad\":\"" + adlar[i].first.toUtf8() +
                       "\",\"soyad\":\"" + adlar[i].second.toUtf8() + "\"}";
        }
        o->veriYanitla("{\"ok\":true,\"ben_kisi_id\":1,\"kisiler\":[" + kisiler +
                       "],\"aileler\":[],\"cocuklar\":[]}");
        // The session was already loaded once in init, so it has to load again to take up the new
        // tree. A picker must be built after this call.
        o->yukle();
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        // Only functions whose name starts with "gorsel" have the language and scale columns, so
        // only they may apply them. It comes before the load and before a screen is built.
        if (QByteArrayView(QTest::currentTestFunction()).startsWith("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
        // Default answers for both actions. A test that needs another one sets it again before it
        // opens the screen.
        o->servis.yanitla("unlu_liste", YerelYanit::json(kUnluler));
        o->servis.yanitla("baglanti_bul", YerelYanit::json(yol(3)));
    }
    void cleanup() {
        o.reset();
        // The text scale is global and outlives the session, so a scaled row would otherwise
        // change the tests that run after it.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    void unluSatiri_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("alt");
        // The full case: name, two spaces and both years joined by a dash, then the starred
        // description and the kinship with its note.
        QTest::newRow("both years, both lines")
            << QByteArray(
                   "{\"ad\":\"Hasan\",\"dogum_yil\":1880,\"vefat_yil\":1951,\"aciklama\":\"Şehit\","
                   "\"akrabalik\":{\"ad\":\"Dede\",\"aciklama\":\"annenizin babası\"}}")
            << "Hasan  1880–1951" << QStringList{"⭐ Şehit", "Size göre: Dede — annenizin babası"};
        // A null death year leaves the birth year alone with no dash. The kinship has a note "x"
        // but an empty name, and the name decides, so no line comes out.
        QTest::newRow("living, no kinship") << QByteArray(
                                                   "{\"ad\":\"Can\",\"dogum_yil\":1990,\"vefat_yil\":null,"
                                                   "\"akrabalik\":{\"ad\":\"\",\"aciklama\":\"x\"}}")
                                            << "Can  1990" << QStringList{};
        // Here the birth year key is absent, not null, and it reads "?" all the same. The empty
        // description gives no starred line.
        QTest::newRow("no birth year") << QByteArray("{\"ad\":\"Mert\",\"vefat_yil\":1920,\"aciklama\":\"\"}")
                                       << "Mert  ?–1920" << QStringList{};
    }
    void unluSatiri() {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, baslik);
        QFETCH(QStringList, alt);
        // The parse result is used unchecked, so each row's text must be valid JSON. The two
        // functions under test are static and need no screen.
        const Kayit k = *Kayit::ayristir(kisi);
        QCOMPARE(UnluEkrani::baslik(k), baslik);
        QCOMPARE(UnluEkrani::altSatirlar(k), alt);
    }

    // The rows in the order received, the grey hint without an own person, and the path
    // button opening the finder for the row's person.
    void unluler() {
        auto* e = ekranAc<UnluEkrani>(*o, kesfet_rotalari::unluler);
        QVERIFY(e);
        // The request names the session's tree, which has the id 5 in this fixture.
        QCOMPARE(o->servis.istekler("unlu_liste")[0].deger("agac_id"), QStringLiteral("5"));
        QStringList basliklar;
        for (auto* s : e->findChildren<ListeSatiri*>(QStringLiteral("unluSatiri")))
            basliklar << s->baslik()->text();
        QCOMPARE(basliklar, (QStringList{"Hasan Efendi  1880–1951", "Fatma Hanım  ?"}));
        // The hint and the empty text are separate: with two rows but no own person only the hint
        // shows.
        QVERIFY(e->findChild<Yazi*>(QStringLiteral("benYok"))->isVisibleTo(e));
        QVERIFY(!e->findChild<Yazi*>(QStringLiteral("bosMetni"))->isVisibleTo(e));
        // The second button belongs to the second row, so the finder must ask for "b" = 3. Using
        // the first row would not tell a right id from a fixed first one.
        e->findChildren<QToolButton*>(QStringLiteral("yoluGoster")).at(1)->click();
        QTRY_VERIFY(o->servis.istekler("baglanti_bul").size() == 1);
        QCOMPARE(o->servis.istekler("baglanti_bul")[0].deger("b"), QStringLiteral("3"));
        // The finder has to be the page on top of the navigator, not only a sender of the request.
        QVERIFY(qobject_cast<BaglantiEkrani*>(o->gezgin->ust()));
    }

    void unluBosVeHata_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<bool>("hataMi");
        // The counterpart of unluler: an own person and no rows, so the empty text shows and the
        // hint does not.
        QTest::newRow("empty, own person set")
            << QByteArray("{\"ok\":true,\"ben_kisi_id\":1,\"kisiler\":[]}") << false;
        QTest::newRow("failure") << hata() << true;
    }
    void unluBosVeHata() {
        QFETCH(QByteArray, yanit);
        QFETCH(bool, hataMi);
        // Replaces the answer from init, and must come before the screen opens because opening it
        // sends the read.
        o->servis.yanitla("unlu_liste", YerelYanit::json(yanit));
        auto* e = ekranAc<UnluEkrani>(*o, kesfet_rotalari::unluler);
        QVERIFY(e);
        if (hataMi) {
            // The service's message in the body, with no way to read again.
            QCOMPARE(e->hal(), Ekran::Hal::Hata);
            QCOMPARE(e->halMetni(), QStringLiteral("Olmadı."));
            // The button may be absent or just hidden; both pass.
            auto* tekrar = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
            QVERIFY(!tekrar || !tekrar->isVisibleTo(e));
            // After a failure the body holds the error, so the checks for an empty list below do
            // not apply.
            return;
        }
        QVERIFY(e->findChild<Yazi*>(QStringLiteral("bosMetni"))->isVisibleTo(e));
        QVERIFY(!e->findChild<Yazi*>(QStringLiteral("benYok"))->isVisibleTo(e));
    }

    // From the hub: nothing is asked until the "to" end is chosen; a "from" of the user's own
    // person is left out; an id the tree does not hold reads "#" and the id.
    void aramaKosullari() {
        auto* e = finder();
        QVERIFY(e);
        // A request that should not happen cannot be waited for, so the test gives it 50 ms to
        // appear and then counts none.
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("baglanti_bul").size(), 0);
        auto* kimden = e->findChild<ListeSatiri*>(QStringLiteral("kimden"));
        auto* kime = e->findChild<ListeSatiri*>(QStringLiteral("kime"));
        // With nothing chosen, "from" stands for the user and "to" asks for a person.
        QCOMPARE(kimden->baslik()->text(), QStringLiteral("Ben"));
        QCOMPARE(kime->baslik()->text(), QStringLiteral("Kişi seçin"));

        // A dismissed sheet changes nothing.
        kime->bas();
        QTest::qWait(50);
        QCOMPARE(kime->baslik()->text(), QStringLiteral("Kişi seçin"));
        // The tap did open the sheet, so the unchanged title comes from the missing answer and not
        // from a tap that did nothing.
        QCOMPARE(o->sunum.gosterilenler.last().tur, QStringLiteral("altPanel"));
        QCOMPARE(o->sunum.gosterilenler.last().baslik, QStringLiteral("baglantiSecici"));

        sec(e, "kimden", 2);
        QTest::qWait(50);
        QCOMPARE(kimden->baslik()->text(), QStringLiteral("Ayşe Yılmaz"));
        // A chosen "from" is not enough to search while "to" is still empty.
        QCOMPARE(o->servis.istekler("baglanti_bul").size(), 0);

        // This fills the second end, so exactly one search follows. The id 42 is not in the
        // session's tree, which also tests the title made from an id.
        sec(e, "kime", 42);
        QTRY_COMPARE(o->servis.istekler("baglanti_bul").size(), 1);
        QCOMPARE(kime->baslik()->text(), QStringLiteral("#42"));
        const YerelIstek istek = o->servis.istekler("baglanti_bul")[0];
        QCOMPARE(istek.deger("b"), QStringLiteral("42"));
        // "a" is sent here because person 2 is not the user's own; the finder opened below leaves
        // it out.
        QCOMPARE(istek.deger("a"), QStringLiteral("2"));
        QCOMPARE(istek.deger("agac_id"), QStringLiteral("5"));

        // Opened for a target, the search runs by itself, without `a`.
        auto* h = finder(qint64(42));
        QVERIFY(h);
        // The service keeps counting across screens, so the new finder's search is the second
        // request, at index 1.
        QTRY_COMPARE(o->servis.istekler("baglanti_bul").size(), 2);
        // The parameter must be missing altogether, not sent as an empty value.
        QVERIFY(!o->servis.istekler("baglanti_bul")[1].sorguDegeri("a"));
        QCOMPARE(o->servis.istekler("baglanti_bul")[1].deger("b"), QStringLiteral("42"));
    }

    void yolSatirlari_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("adimSayisi");  // "" when no path shows
        QTest::addColumn<QStringList>("baglar");
        QTest::addColumn<QString>("akrabalik");  // "" when no headline shows
        // Three persons make two steps, so the count is one less than the length of the path.
        // bag0, the first person's link, is not shown.
        QTest::newRow("three steps") << yol(3) << "2 adımlık yol" << QStringList{"↓ bag1", "↓ bag2"}
                                     << "Kuzen";
        // A path of one person is still a path: the result shows with 0 steps and no link. The
        // kinship has a note but no name, so there is no headline.
        QTest::newRow("one step, empty kinship")
            << yol(1, "{\"ad\":\"\",\"aciklama\":\"x\"}") << "0 adımlık yol" << QStringList{} << "";
        // With both parts present the headline is the name, a dash and the note.
        QTest::newRow("kinship with a note")
            << yol(2, "{\"ad\":\"Dede\",\"aciklama\":\"babanızın babası\"}") << "1 adımlık yol"
            << QStringList{"↓ bag1"} << "Dede — babanızın babası";
        // A null path is a successful answer and leads to the "no path" text, not to an error.
        QTest::newRow("no path") << QByteArray("{\"ok\":true,\"yol\":null}") << "" << QStringList{} << "";
    }
    void yolSatirlari() {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, adimSayisi);
        QFETCH(QStringList, baglar);
        QFETCH(QString, akrabalik);
        o->servis.yanitla("baglanti_bul", YerelYanit::json(cevap));
        auto* e = finder(qint64(3));
        QVERIFY(e);
        // The spy is connected after the finder opened, so the test relies on the search ending
        // later, once the event loop runs in the wait.
        QSignalSpy bitti(e, &BaglantiEkrani::aramaBitti);
        QVERIFY(bitti.wait());
        auto* sonuc = e->findChild<QWidget*>(QStringLiteral("sonuc"));
        // Exactly one of the two shows: an empty expected count means the "no path" text, anything
        // else the result.
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("yolYok"))->isVisibleTo(e), adimSayisi.isEmpty());
        QCOMPARE(sonuc->isVisibleTo(e), !adimSayisi.isEmpty());
        // With no path there are no rows or headline to compare.
        if (adimSayisi.isEmpty()) return;
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("adimSayisi"))->text(), adimSayisi);
        QCOMPARE(gorunenYazilar(e, "bag"), baglar);
        auto* baslik = e->findChild<RenkliBaslik*>(QStringLiteral("akrabalik"));
        QCOMPARE(baslik->isVisibleTo(e), !akrabalik.isEmpty());
        if (!akrabalik.isEmpty()) QCOMPARE(baslik->text(), akrabalik);
        const auto kisiler = e->findChildren<ListeSatiri*>(QStringLiteral("adimKisisi"));
        // Each link stands between two persons, so two links need three person rows.
        QCOMPARE(kisiler.size(), baglar.size() + 1);
        QCOMPARE(kisiler.first()->baslik()->text(), QStringLiteral("Kişi 1"));
    }

    // While a search runs the spinner hides the result; a failed one brings the previous result
    // back with the message; the answer for a pair chosen over is dropped and does not end the
    // spinner.
    void mesgulVeGecCevap() {
        auto* e = finder(qint64(3));
        QVERIFY(e);
        QSignalSpy bitti(e, &BaglantiEkrani::aramaBitti);
        // The first search ends with yol(3), and its "2 adımlık yol" is the earlier result that
        // the failure below has to bring back.
        QVERIFY(bitti.wait());
        auto* sonuc = e->findChild<QWidget*>(QStringLiteral("sonuc"));
        auto* halka = e->findChild<QWidget*>(QStringLiteral("araniyor"));
        QVERIFY(sonuc->isVisibleTo(e));

        o->servis.yanitla("baglanti_bul", YerelYanit::json(hata()));
        // The answer is held back so that the busy state lasts long enough to be examined. It must
        // be held before the choice that sends the search.
        o->servis.tut("baglanti_bul");
        sec(e, "kime", 2);
        QTRY_COMPARE(o->servis.istekler("baglanti_bul").size(), 2);
        QVERIFY(e->mesgul());
        QVERIFY(halka->isVisibleTo(e) && !sonuc->isVisibleTo(e));
        o->servis.birak("baglanti_bul");
        // aramaBitti is also emitted when a search fails, so the same spy serves both endings.
        QVERIFY(bitti.wait());
        QVERIFY(!halka->isVisibleTo(e) && sonuc->isVisibleTo(e));
        // "To" is now person 2, yet the text is still the one found for person 3.
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("adimSayisi"))->text(), QStringLiteral("2 adımlık yol"));
        QVERIFY2(o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Olmadı.")),
                 qPrintable(o->sunum.gunluk().join('\n')));

        // The answer for "to" = 2 comes after the one for "to" = 3 was asked.
        o->servis.isleyiciKoy([](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"baglanti_bul") return std::nullopt;
            // The lengths mark whose answer is on screen: two persons read "1 adımlık yol", four
            // read "3 adımlık yol".
            YerelYanit y = YerelYanit::json(yol(i.deger("b") == u"2" ? 2 : 4));
            // The search for 2 is asked first but answered a second later, so its answer arrives
            // after the one for 3.
            if (i.deger("b") == u"2") y.gecikmeMs = 1000;
            return y;
        });
        // Counting starts anew, so the sizes below cover only the two competing searches.
        bitti.clear();
        sec(e, "kime", 2);
        // The search for 2 must have reached the service before "to" changes again; otherwise
        // there might be no late answer to drop.
        QTRY_COMPARE(o->servis.istekler("baglanti_bul").size(), 3);
        sec(e, "kime", 3);
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("adimSayisi"))->text(), QStringLiteral("3 adımlık yol"));
        QTRY_COMPARE(o->servis.istekler("baglanti_bul").size(), 4);
        // Longer than the delay of 1000 ms, so the late answer has arrived by now. The count of 1
        // and the unchanged text show that it was dropped without a signal.
        QTest::qWait(1500);
        QCOMPARE(bitti.size(), 1);
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("adimSayisi"))->text(), QStringLiteral("3 adımlık yol"));
        QVERIFY(!e->mesgul());
    }

    // 150 names holding "a": "A" shows the first hundred in code-unit order, so the names
    // beginning with Turkish letters, sorted after z, are not among them.
    void seciciSinir() {
        QList<std::pair<QString, QString>> adlar;
        // Fifty of each name: Şadan at 0, 3 up to 147, Ali at 1, 4 up to 148, Zafer at 2, 5 up to
        // 149.
        for (int i = 0; i < 150; ++i) {
            const QString ad = i % 3 == 0   ? QStringLiteral("Şadan")
                               : i % 3 == 1 ? QStringLiteral("Ali")
                                            : QStringLiteral("Zafer");
            // The number is padded to three digits so that text order equals number order;
            // unpadded, K10 would come before K2.
            adlar.append({ad, QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'))});
        }
        agac(adlar);
        BaglantiSecici s(o->baglam);
        BaglantiSeciciModeli* m = s.model();
        // The cap holds for the unfiltered list too.
        QCOMPARE(m->rowCount(), 100);
        s.arama()->setText(QStringLiteral("A"));
        QCOMPARE(m->rowCount(), 100);
        QStringList gorunen;
        for (int r = 0; r < m->rowCount(); ++r) gorunen << m->index(r).data().toString();
        QCOMPARE(gorunen.first(), QStringLiteral("Ali K001"));
        // The fifty Ali rows fill 0 to 49, so row 50 is the first Zafer, and her number is the
        // lowest of that group, K002.
        QCOMPARE(gorunen.at(50), QStringLiteral("Zafer K002"));
        QCOMPARE(gorunen.last(), QStringLiteral("Zafer K149"));
        QVERIFY(!gorunen.join(u' ').contains(QStringLiteral("Şadan")));
        // Strictly rising neighbours also rule out a row listed twice.
        for (int r = 1; r < gorunen.size(); ++r) QVERIFY(gorunen[r - 1] < gorunen[r]);
        // Past the cap of the whole list, the names with Ş are found by their own letters.
        s.arama()->setText(QStringLiteral("şa"));
        // Below the cap the count is the true number of matches, here all fifty Şadan rows.
        QCOMPARE(m->rowCount(), 50);
        QCOMPARE(m->index(0).data().toString(), QStringLiteral("Şadan K000"));
        // Şadan K000 was the first entry given to agac, so its id is 1: the model keeps ids and
        // names together after sorting.
        QCOMPARE(m->kimlik(0), qint64(1));
    }

    void seciciArama_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("adlar");
        // Code-unit order: "ALİ" comes before "Ali" because capital L precedes small l, and Ç and
        // İ come after the plain letters.
        QTest::newRow("empty: everyone in order")
            << "" << QStringList{"ALİ Can", "Ali Kaya", "Veli Ali", "Çiğdem Şen", "İsmail Öz"};
        // "ALI" finds both "ALİ" and "Ali", so dotted and dotless capitals match alike. "Veli Ali"
        // is found by its surname.
        QTest::newRow("capital matches lower") << "ALI" << QStringList{"ALİ Can", "Ali Kaya", "Veli Ali"};
        // The space is part of the search: "Veli Ali" ends in "ali" with nothing after it and
        // drops out.
        QTest::newRow("trailing space counts") << "ali " << QStringList{"ALİ Can", "Ali Kaya"};
        QTest::newRow("dotted capital") << "İS" << QStringList{"İsmail Öz"};
        // Ş matches only itself; "İsmail" with its plain s is not found.
        QTest::newRow("Turkish letter") << "Ş" << QStringList{"Çiğdem Şen"};
        QTest::newRow("nothing") << "xyz" << QStringList{};
    }
    void seciciArama() {
        QFETCH(QString, metin);
        QFETCH(QStringList, adlar);
        // The persons are given out of order, so the expected order can come only from the picker.
        agac({{"Veli", "Ali"}, {"İsmail", "Öz"}, {"Ali", "Kaya"}, {"Çiğdem", "Şen"}, {"ALİ", "Can"}});
        BaglantiSecici s(o->baglam);
        // Puts another text in first, one that no name holds, so that the row with the empty
        // search is a real change of text as well.
        s.arama()->setText(QStringLiteral("-"));
        s.arama()->setText(metin);
        QStringList gorunen;
        for (int r = 0; r < s.model()->rowCount(); ++r) gorunen << s.model()->index(r).data().toString();
        QCOMPARE(gorunen, adlar);
    }

    // Tapping a row chooses that person.
    void seciciSecim() {
        BaglantiSecici s(o->baglam);
        QSignalSpy secilen(&s, &BaglantiSecici::kisiSecildi);
        s.show();
        // In the session's own tree one person matches, so Return in the search field has a single
        // row to choose.
        s.arama()->setText(QStringLiteral("can"));
        QCOMPARE(s.model()->rowCount(), 1);
        QTest::keyClick(s.arama(), Qt::Key_Return);
        QCOMPARE(secilen.size(), 1);
        // The signal carries the person's id, 3, not the row number, which is 0.
        QCOMPARE(secilen[0][0].toLongLong(), qint64(3));
    }

    // The rows carry the language and scale that init applies, which is why the test's name must
    // start with "gorsel".
    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        auto* u = ekranAc<UnluEkrani>(*o, kesfet_rotalari::unluler);
        QVERIFY(u);
        // The picture is taken of the window, so it has to be exposed first; the short wait after
        // it leaves time for drawing to settle.
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        QTest::qWait(100);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("unluler_%1").arg(QTest::currentDataTag()))
                     .isEmpty());
        auto* e = finder(qint64(3));
        QVERIFY(e);
        QSignalSpy bitti(e, &BaglantiEkrani::aramaBitti);
        // Waits for the search, so that the picture holds the path and not the spinner.
        QVERIFY(bitti.wait());
        QTest::qWait(100);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("baglanti_%1").arg(QTest::currentDataTag()))
                     .isEmpty());
        // The picker gets a window of its own here and has no parent, so the test deletes it,
        // before cleanup ends the session it works with.
        auto* s = new BaglantiSecici(o->baglam);
        s->resize(420, 600);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QVERIFY(!resimKaydet(s, QStringLiteral("baglanti_secici_%1").arg(QTest::currentDataTag())).isEmpty());
        delete s;
    }
};

// Provides main with an application object, which initTestCase needs through qApp. The include
// below is required because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TstUnluBaglanti)
#include "tst_unlu_baglanti.moc"
