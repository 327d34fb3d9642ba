// Linked trees over the local service: the card's rows and access parts, the access request,
// opening the other tree (and its failure), and the ancestors screen's preselection, disabled
// boxes, headings, years and the sorted import.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/bozuk_cevap.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "destek/yazi_stili.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/bagli_agaclar.h"
#include "widgets/liste_satiri.h"
#include "widgets/yazi.h"

// Makes the canned answer storable in a QVariant, which addColumn and QFETCH need before
// kartGorunmez can carry whole answers, status code included, as a data column.
Q_DECLARE_METATYPE(YerelYanit)

namespace {

// Four links, one for each state of "erisim" that the tests use: "uye" gives the open button, a
// missing key gives the ask button, "bekliyor" and "reddedildi" give a status text. The order
// matters, since tests address links by index: number 1 is the one with match 42 that erisimIstegi
// asks about. "ata_var" comes as true, false and a string, so that a loose reading of it would
// show up in kartSatirlari.
const QByteArray kBaglantilar =
    R"({"ok":true,"baglantilar":[)"
    R"({"kisi_ad":"Mehmet Kaya","agac_ad":"Kaya","ata_var":true,"eslesme_id":41,"erisim":"uye","hedef_agac_id":7},)"
    R"({"kisi_ad":"Fatma Kaya","agac_ad":"Demir","ata_var":false,"eslesme_id":42},)"
    R"({"kisi_ad":"Ali Demir","agac_ad":"Öz","ata_var":"evet","eslesme_id":43,"erisim":"bekliyor"},)"
    R"({"kisi_ad":"Can Öz","agac_ad":"Ak","ata_var":true,"eslesme_id":44,"erisim":"reddedildi"}]})";

// numara 1..5, aktarilabilir t,t,t,f,t, number 3 hidden, number 5 in generation 5.
QByteArray gorunum(bool aktarabilir) {
    // The flag is spliced in as a bare JSON true or false. The rows also feed the year texts:
    // number 2 is dead with a birth year and gives "1900 – ?", number 5 is dead without years and
    // gives "? – ?", and the rows without "vefat" are the source of "Yaşıyor".
    return QByteArray(R"({"ok":true,"agac_ad":"Kaya","ben":{"ad":"Ali"},"aktarabilir":)") +
           (aktarabilir ? "true" : "false") +
           R"(,"atalar":[)"
           R"({"kusak":0,"numara":1,"aktarilabilir":true,"cinsiyet":"E","ad":"Mehmet Kaya"},)"
           R"({"kusak":1,"numara":2,"aktarilabilir":true,"cinsiyet":"E","ad":"Hasan Kaya","vefat":true,"dogum_yil":1900},)"
           R"({"kusak":1,"numara":3,"aktarilabilir":true,"gizli":true},)"
           R"({"kusak":2,"numara":4,"aktarilabilir":false,"cinsiyet":"K","ad":"A. K."},)"
           R"({"kusak":5,"numara":5,"aktarilabilir":true,"cinsiyet":"K","ad":"Zeynep","vefat":true}]})";
}

}  // namespace

// Every test runs against a session of its own with canned answers. A test first replaces the
// answers it needs, then builds the card or the screen and waits for the result, because requests
// are answered through the event loop and nothing is ready when kart or ekran returns.
class TstBagliAgaclar : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Filled by the recorder that rotaKaydet puts in place of a route, as route name and argument,
    // for example "bagli_atalar 41".
    QStringList acilanlar;

    // Builds the card for tree 5 and person 1, the ids kartSatirlari finds in the request. The
    // navigator owns the page and the page owns the card, so the returned pointer dies when the
    // next call of kart or ekran sets another root.
    BagliAgaclarKarti* kart() {
        // In a page, as the profile places it: the card decides whether it is seen.
        auto* sayfa = new QWidget;
        auto* d = new QVBoxLayout(sayfa);
        auto* k = new BagliAgaclarKarti(o->baglam, 5, 1, sayfa);
        d->addWidget(k);
        // The stretch takes the spare height, so the card keeps its natural size in the pictures
        // instead of filling the window.
        d->addStretch();
        o->gezgin->kokIcerikAyarla(sayfa);
        o->gezgin->show();
        return k;
    }
    // Shows the ancestors of match 41, the first link of kBaglantilar. No tree id is given here,
    // so the "agac_id" 5 in the import's body comes from the session and not from the caller.
    // Setting the root replaces the former one and ends any pointer into it.
    BagliAtalarEkrani* ekran() {
        auto* e = new BagliAtalarEkrani(o->baglam, 41);
        o->gezgin->kokIcerikAyarla(e);
        o->gezgin->show();
        return e;
    }
    // True as soon as loading is over, whether with content or with an error, so a test that needs
    // content still has to look for it.
    static bool yuklendi(BagliAtalarEkrani* e) { return e->hal() != Ekran::Hal::Yukleniyor; }

private Q_SLOTS:
    // Once is enough: the theme is applied to the application object, which outlives the session
    // of each test.
    void initTestCase() { tema::uygula(*qApp); }
    // The answers are set before the session loads and before any widget exists, so a test that
    // says nothing gets four links and a view with the right to import. A later yanitla for the
    // same action takes the place of these.
    void init() {
        acilanlar.clear();
        o = std::make_unique<Oturum>();
        o->servis.yanitla("bagli_agaclar", YerelYanit::json(kBaglantilar));
        o->servis.yanitla("bagli_gorunum", YerelYanit::json(gorunum(true)));
        o->yukle();
    }
    // The text scale does not belong to the session, so resetting the session leaves it as it was.
    // Without putting it back, the tests after resimler would run at 1.3.
    void cleanup() {
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // Generations 0 to 3 have words of their own; 5 takes the numbered form, with the number
    // written into the heading.
    void kusakAd_data() {
        QTest::addColumn<int>("kusak");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("0") << 0 << QStringLiteral("Eşleşen kişi");
        QTest::newRow("1") << 1 << QStringLiteral("Anne ve babası");
        QTest::newRow("2") << 2 << QStringLiteral("Büyükanne ve büyükbabalar");
        QTest::newRow("3") << 3 << QStringLiteral("Büyük büyük ebeveynler");
        QTest::newRow("5") << 5 << QStringLiteral("5. kuşak atalar");
    }
    void kusakAd() {
        QFETCH(int, kusak);
        QFETCH(QString, baslik);
        QCOMPARE(bagli_agaclar::kusakAd(kusak), baslik);
    }

    // Hostile answers, each key removed or of another kind: the card shows its links or stays
    // away, the ancestors' screen its content or its error; nothing spins on or crashes.
    void bozukCevaplar_data() {
        // Starts from the two good bodies and lets the helper make the rows; each row names the
        // action to spoil and the spoilt body, which the test fetches as "eylem" and "govde".
        bozuk_cevap::satirlar({{QStringLiteral("bagli_agaclar"), kBaglantilar},
                               {QStringLiteral("bagli_gorunum"), gorunum(true)}});
    }
    void bozukCevaplar() {
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        o->servis.yanitla(eylem, YerelYanit::json(govde));
        // A broken view is tried on the ancestors' screen, which must settle; the card takes no
        // part in that action, so the rest of the test is for the broken list of links.
        if (eylem == u"bagli_gorunum") {
            QVERIFY(bozuk_cevap::yerlesti(ekran()));
            return;
        }
        BagliAgaclarKarti* k = kart();
        // The card may rightly stay hidden here, so its appearance cannot be waited for. The
        // request is the sure sign that it has begun, and the short wait after it lets the answer
        // be handled.
        QTRY_COMPARE(o->servis.istekler("bagli_agaclar").size(), 1);
        QTest::qWait(20);
        QVERIFY(bozuk_cevap::sustu(k, [] { return false; }));
        // The card must be seen exactly when it has rows: neither an empty card nor rows in a
        // hidden one. isVisibleTo asks about the card's own state up to its parent, so the
        // window's state plays no part.
        QCOMPARE(k->isVisibleTo(k->parentWidget()), !k->findChildren<ListeSatiri*>().isEmpty());
    }

    // An empty list, a missing list and a 500 answer must look the same to the user: no card and
    // no error in its place.
    void kartGorunmez_data() {
        QTest::addColumn<YerelYanit>("yanit");
        QTest::newRow("no link") << YerelYanit::json(R"({"ok":true,"baglantilar":[]})");
        QTest::newRow("no list") << YerelYanit::json(R"({"ok":true})");
        QTest::newRow("failed") << YerelYanit::json(R"({"ok":false})", 500);
    }
    void kartGorunmez() {
        QFETCH(YerelYanit, yanit);
        o->servis.yanitla("bagli_agaclar", yanit);
        auto* k = kart();
        QTRY_COMPARE(o->servis.istekler("bagli_agaclar").size(), 1);
        // The card also starts out hidden, so checking at once would prove nothing. The wait gives
        // the answer time to arrive and to show a card that should not be there.
        QTest::qWait(50);
        QVERIFY(!k->isVisible());
        QCOMPARE(k->sizeHint().isValid() && k->isVisible(), false);
    }

    // The rows, their chevrons and access parts; a row with ancestors opens the screen.
    void kartSatirlari() {
        // Must come before the click: the recorder then stands in for the ancestors' screen, and
        // the card stays on show for the checks that follow.
        rotaKaydet(o->rotalar, agac_rotalari::bagliAtalar, acilanlar);
        auto* k = kart();
        QTRY_VERIFY(k->isVisible());
        // The ids given to the card's constructor must come out as "agac_id" 5 and "kisi_id" 1;
        // swapping the two would be caught here.
        const auto istek = o->servis.istekler("bagli_agaclar").front();
        QCOMPARE(istek.deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        QCOMPARE(istek.deger(QStringLiteral("kisi_id")), QStringLiteral("1"));
        const auto satirlar = k->findChildren<ListeSatiri*>(QStringLiteral("baglanti"));
        QCOMPARE(satirlar.size(), 4);
        QCOMPARE(satirlar[0]->altBaslik()->text(), QStringLiteral("\"Kaya\" ağacında, onaylı eşleşme"));
        QTest::mouseClick(satirlar[1], Qt::LeftButton);  // no ancestors: nothing
        QTest::mouseClick(satirlar[2], Qt::LeftButton);  // "evet" is not true
        // The row that does open is clicked last, so when its entry arrives the two earlier clicks
        // have had their chance. A list of exactly one entry then proves that they opened nothing.
        QTest::mouseClick(satirlar[0], Qt::LeftButton);
        QTRY_COMPARE(acilanlar, QStringList{"bagli_atalar 41"});
        // One button of each kind for four links: link 0 is "uye" and can be opened, link 1 has no
        // "erisim" and can be asked for. The other two show a text and no button.
        QCOMPARE(k->findChildren<QPushButton*>(QStringLiteral("agaciAc")).size(), 1);
        QCOMPARE(k->findChildren<QPushButton*>(QStringLiteral("izinIste")).size(), 1);
        QStringList durumlar;
        for (auto* y : k->findChildren<Yazi*>(QStringLiteral("erisimDurumu"))) durumlar << y->text();
        QCOMPARE(durumlar,
                 (QStringList{"Görme izni istendi, yanıt bekleniyor", "Karşı aile görme izni vermedi"}));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("bagli_agaclar_karti")).isEmpty());
    }

    // "onay" is the user's answer to the question and "basarili" the service's answer to the
    // request. In the declined row the second has no effect, since no request is sent.
    void erisimIstegi_data() {
        QTest::addColumn<bool>("onay");
        QTest::addColumn<bool>("basarili");
        QTest::newRow("confirmed") << true << true;
        QTest::newRow("declined") << false << true;
        QTest::newRow("refused by the service") << true << false;
    }
    void erisimIstegi() {
        QFETCH(bool, onay);
        QFETCH(bool, basarili);
        o->sunum.cevaplar = {onay};
        if (!basarili)
            o->servis.yanitla("erisim_iste",
                              YerelYanit::json(R"({"ok":false,"error":"x","message":"Olmadı."})", 400));
        auto* k = kart();
        QTRY_VERIFY(k->isVisible());
        k->findChild<QPushButton*>(QStringLiteral("izinIste"))->click();
        QTRY_VERIFY(!o->sunum.gosterilenler.isEmpty());
        QCOMPARE(o->sunum.gosterilenler.front().tur, QStringLiteral("onaySor"));
        QCOMPARE(o->sunum.gosterilenler.front().evet, QStringLiteral("İzin iste"));
        // Declining must send nothing, and there is no event to wait for, so the test gives a
        // stray request 50 ms to show itself.
        if (!onay) {
            QTest::qWait(50);
            QVERIFY(o->servis.istekler("erisim_iste").isEmpty());
            return;
        }
        // The first entry is the question and the second the outcome, so waiting for two means the
        // service has answered.
        QTRY_COMPARE(o->sunum.gosterilenler.size(), 2);
        const auto istek = o->servis.istekler("erisim_iste").front();
        // Compared byte for byte: tree 5 comes from the card and match 42 from link 1, the one
        // link with an ask button.
        QCOMPARE(istek.govde, QByteArray(R"({"agac_id":5,"eslesme_id":42})"));
        if (basarili) {
            QCOMPARE(o->sunum.gosterilenler[1].metin, QStringLiteral("İzin isteği gönderildi."));
            // After success the card changes its own copy of the link to "bekliyor". The ask
            // button gives way to a status text, which takes the texts from two to three.
            QCOMPARE(k->baglantilar()[1]["erisim"].metin(), QStringLiteral("bekliyor"));
            QVERIFY(!k->findChild<QPushButton*>(QStringLiteral("izinIste")));
            QCOMPARE(k->findChildren<Yazi*>(QStringLiteral("erisimDurumu")).size(), 3);
        } else {
            QVERIFY(o->sunum.gosterilenler[1].hata || o->sunum.gosterilenler[1].tur != u"mesaj");
            // After a refusal the link keeps its button, so the user can ask again.
            QVERIFY(k->findChild<QPushButton*>(QStringLiteral("izinIste")));
        }
    }

    // "Ağacın tamamını aç" switches the tree and returns to the first screen; a failing switch
    // shows its error and the card stays, with nothing escaping.
    void agaciAc_data() {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("switches") << true;
        QTest::newRow("fails") << false;
    }
    void agaciAc() {
        QFETCH(bool, basarili);
        auto* k = kart();
        QTRY_VERIFY(k->isVisible());
        // Changed only now, after init has loaded the session with the usual answer, so that it is
        // the switch and not the first load that meets it.
        if (!basarili)
            o->servis.yanitla("agac_getir", YerelYanit::json(R"({"ok":false,"message":"Ağaç yok."})", 404));
        else
            o->agacYanitla(R"({"id":7,"ad":"Kaya","rol":"izleyici","rol_seviye":1})");
        k->findChild<QPushButton*>(QStringLiteral("agaciAc"))->click();
        // The last request is looked at, since loading the session may have asked for a tree as
        // well. 7 is the link's "hedef_agac_id", not its match id 41.
        QTRY_VERIFY(!o->servis.istekler("agac_getir").isEmpty() &&
                    o->servis.istekler("agac_getir").back().deger(QStringLiteral("agac_id")) == u"7");
        if (basarili) {
            QTRY_COMPARE(o->durum->agacId(), std::optional<qint64>(7));
        } else {
            QTRY_VERIFY(!o->sunum.gosterilenler.isEmpty());
            QVERIFY(o->sunum.gosterilenler.back().hata);
            QVERIFY(k->isVisible());
        }
    }

    // numara 1..5 with aktarilabilir t,t,t,f,t and 3 hidden: {2, 3, 5} preselected, 1 never;
    // the import sends them in order; generation 5 has its heading; years default to "?".
    void atalarVeAktarim() {
        // Walks the screen in one go: what is asked, what starts selected, which rows can be
        // changed, which texts appear, and what the import sends and reports.
        o->servis.yanitla("bagli_aktar", YerelYanit::json(R"({"ok":true,"eklenen":2,"eslesen":1})"));
        auto* e = ekran();
        QTRY_VERIFY(yuklendi(e));
        const auto istek = o->servis.istekler("bagli_gorunum").front();
        QCOMPARE(istek.deger(QStringLiteral("nesil")), QStringLiteral("5"));
        QCOMPARE(istek.deger(QStringLiteral("eslesme_id")), QStringLiteral("41"));
        // Number 4 is left out as not importable. Number 1 is left out although it is marked
        // importable and is the matched person, generation 0. Being alive is not the reason: in
        // aktarilamaz a row of generation 1 without "vefat" does start selected.
        QCOMPARE(e->secim(), (QSet<qint64>{2, 3, 5}));
        auto* bir = e->findChild<QCheckBox*>(QStringLiteral("ata_1"));
        QVERIFY(!bir->isEnabled() && !bir->isChecked());
        QVERIFY(e->findChild<QCheckBox*>(QStringLiteral("ata_2"))->isEnabled());
        QVERIFY(!e->findChild<QCheckBox*>(QStringLiteral("ata_4"))->isEnabled());
        // A hidden person gets a plain row instead of a box, so the user cannot take number 3 out
        // of the selection, yet it is sent with the rest.
        QVERIFY(!e->findChild<QCheckBox*>(QStringLiteral("ata_3")));
        QVERIFY(e->findChild<ListeSatiri*>(QStringLiteral("gizli_3")));
        QStringList metinler;
        for (auto* y : e->findChildren<Yazi*>()) metinler << y->text();
        QVERIFY(metinler.contains(QStringLiteral("5. kuşak atalar")));
        QVERIFY(metinler.contains(QStringLiteral("1900 – ?")));
        QVERIFY(metinler.contains(QStringLiteral("? – ?")));
        QVERIFY(metinler.contains(QStringLiteral("Yaşıyor")));
        QVERIFY(metinler.contains(QStringLiteral("Bağlı ağaç: Kaya")));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("bagli_atalar")).isEmpty());

        auto* aktar = e->findChild<QPushButton*>(QStringLiteral("aktar"));
        // Boxes 5 and 2 are taken out and put back in that order. The selection is a QSet, which
        // keeps no order, so the sorted [2,3,5] in the body must come from sorting at the time of
        // sending.
        e->findChild<QCheckBox*>(QStringLiteral("ata_5"))->click();
        e->findChild<QCheckBox*>(QStringLiteral("ata_2"))->click();
        QVERIFY(aktar->isEnabled());  // 3 is still selected, though hidden
        e->findChild<QCheckBox*>(QStringLiteral("ata_5"))->click();
        e->findChild<QCheckBox*>(QStringLiteral("ata_2"))->click();
        aktar->click();
        QTRY_COMPARE(o->servis.istekler("bagli_aktar").size(), 1);
        QCOMPARE(o->servis.istekler("bagli_aktar").front().govde,
                 QByteArray(R"({"agac_id":5,"eslesme_id":41,"numaralar":[2,3,5]})"));
        // The note is built from the answer's "eklenen" 2 and "eslesen" 1, not from the three
        // numbers that were sent.
        QTRY_VERIFY(!o->sunum.gosterilenler.isEmpty());
        QCOMPARE(o->sunum.gosterilenler.front().metin,
                 QStringLiteral("2 ata eklendi, 1 kişi zaten ağacınızdaydı."));
    }

    // The looks given exactly, each its own role and not the nearest one.
    void yaziStilleri() {
        // The description reads family, size, weight and colour, as in "sans 14 700 #2f4a35".
        // Labels are found by their Turkish text, so a changed wording fails here too.
        auto* k = kart();
        QTRY_VERIFY(k->isVisible());
        QCOMPARE(yazi_stili::tarif(yazi_stili::metinli(k, QStringLiteral("🔗 Başka aile ağaçlarında"))),
                 QStringLiteral("sans 14 700 #2f4a35"));
        auto* e = ekran();
        QTRY_VERIFY(yuklendi(e));
        QCOMPARE(yazi_stili::tarif(yazi_stili::metinli(e, QStringLiteral("5. kuşak atalar"))),
                 QStringLiteral("serif 16 700 #2f4a35"));
        QCOMPARE(yazi_stili::tarif(yazi_stili::metinli(e, QStringLiteral("Seçili vefat etmiş ataları"))),
                 QStringLiteral("sans 13 400 #1f2a22"));
    }

    // The import is the session's work: the screen gone while the service holds the answer,
    // the answer let go, the tree is reloaded all the same and nothing is shown.
    void kapanincaDaYenilenir() {
        o->servis.yanitla("bagli_aktar", YerelYanit::json(R"({"ok":true,"eklenen":2,"eslesen":1})"));
        // Holding the answer keeps the import under way: the request is recorded at once, but the
        // screen hears nothing until birak.
        o->servis.tut("bagli_aktar");
        // A QPointer turns null when the screen is deleted, which is how the test knows that it is
        // really gone and not just out of sight.
        QPointer<BagliAtalarEkrani> e = ekran();
        QTRY_VERIFY(yuklendi(e));
        // Loading the session may already have read "veri", so the reload is measured as one more
        // than this count.
        const int veriOnce = int(o->servis.istekler("veri").size());
        e->findChild<QPushButton*>(QStringLiteral("aktar"))->click();
        // The request has to reach the service before the screen is taken away; otherwise the test
        // would be about an import that never started.
        QTRY_COMPARE(o->servis.istekler("bagli_aktar").size(), 1);
        o->gezgin->kokIcerikAyarla(new QWidget);
        QTRY_VERIFY(!e);
        QCOMPARE(o->servis.birak("bagli_aktar"), 1);
        QTRY_COMPARE(int(o->servis.istekler("veri").size()), veriOnce + 1);
        // No job may be left running and no request closed without its answer, which would mean
        // that the import had been dropped along with the screen.
        QTRY_COMPARE(o->isler.suren(), 0);
        QCOMPARE(o->servis.yanitlanmadanKapanan(), 0);
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // Without the right to import: no import section and every box disabled, still showing
    // the preselection; unchecking every row disables the button.
    void aktarilamaz() {
        // Two views in one test: first one without the right to import, then one with the right
        // but with a single row, so that one click empties the selection.
        o->servis.yanitla("bagli_gorunum", YerelYanit::json(gorunum(false)));
        auto* e = ekran();
        QTRY_VERIFY(yuklendi(e));
        auto* aktar = e->findChild<QPushButton*>(QStringLiteral("aktar"));
        // Either way of leaving the section out is accepted: a button that was not made or one
        // that is hidden.
        QVERIFY(!aktar || !aktar->isVisibleTo(e));
        for (auto* k : e->findChildren<QCheckBox*>()) QVERIFY(!k->isEnabled());
        QVERIFY(e->findChild<QCheckBox*>(QStringLiteral("ata_2"))->isChecked());

        o->servis.yanitla("bagli_gorunum",
                          YerelYanit::json(R"({"ok":true,"aktarabilir":true,"atalar":[)"
                                           R"({"kusak":1,"numara":2,"aktarilabilir":true,"ad":"X"}]})"));
        // Replaces the first screen, so the pointers taken from it above must not be used from
        // here on.
        auto* ikinci = ekran();
        QTRY_VERIFY(yuklendi(ikinci));
        ikinci->findChild<QCheckBox*>(QStringLiteral("ata_2"))->click();
        QVERIFY(!ikinci->findChild<QPushButton*>(QStringLiteral("aktar"))->isEnabled());
    }

    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::newRow("tr 1.0") << QStringLiteral("tr") << 1.0;
        QTest::newRow("en 1.0") << QStringLiteral("en") << 1.0;
        QTest::newRow("tr 1.3") << QStringLiteral("tr") << 1.3;
        QTest::newRow("en 1.3") << QStringLiteral("en") << 1.3;
    }
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // The session starts in Turkish, so only the other language needs a change. Language and
        // scale are both set before the card is built, so the widgets are laid out with them from
        // the start.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        // Keeps the rows from overwriting each other's pictures: English at 1.3 gives "_en_1.3",
        // and scale 1.0 is written as "1", so Turkish gives "_tr_1".
        const QString ek = QStringLiteral("_%1_%2").arg(dil).arg(olcek);
        auto* k = kart();
        QTRY_VERIFY(k->isVisible());
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("bagli_agaclar_karti") + ek).isEmpty());
        auto* e = ekran();
        QTRY_VERIFY(yuklendi(e));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("bagli_atalar") + ek).isEmpty());
    }

    void yuklemeHatasi() {
        o->servis.yanitla("bagli_gorunum", YerelYanit::json(R"({"ok":false,"message":"Eşleşme yok."})", 404));
        auto* e = ekran();
        // The service's own message is what the user reads, not a general text, and the label with
        // it must be on show.
        QTRY_COMPARE(e->hataMetni(), QStringLiteral("Eşleşme yok."));
        QVERIFY(e->findChild<QWidget*>(QStringLiteral("hataMetni"))->isVisible());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstBagliAgaclar)
#include "tst_bagli_agaclar.moc"
