// The memory card and the paged memory list, against the local service.

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/durum.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/anilar/ani_karti.h"
#include "ekranlar/ani/anilar/ani_listesi.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/medya/medya_kucuk.h"
#include "widgets/rozet.h"
#include "widgets/yazi.h"

namespace {

// The parse result is dereferenced without a check, so the argument must be JSON that parses to a
// record.
Kayit kayit(const QString& json) { return *Kayit::ayristir(json.toUtf8()); }

// `ek` is spliced in just before the closing brace, so it has to be empty or start with a comma.
// It may repeat a key that is already there: resimler sends a second "tarih":null after the fixed
// 1960-05-01 and expects the card to read the later one.
QByteArray ani(qint64 id, const QByteArray& ek = {}) {
    return "{\"id\":" + QByteArray::number(id) + ",\"baslik\":\"Anı " + QByteArray::number(id) +
           "\",\"metin\":\"\",\"tarih\":\"1960-05-01\",\"yer\":\"\",\"ekleyen\":\"Ali\",\"medya\":[],"
           "\"etiketler\":[],\"yorum_sayisi\":0,\"begeni\":1" +
           ek + "}";
}

// A page of `adet` memories from `ilk` on.
QByteArray sayfa(qint64 ilk, int adet, bool devam) {
    QByteArrayList anilar;
    // Ids run on from `ilk`: sayfa(21, 20, true) holds 21 to 40. With `adet` 0 the loop adds
    // nothing and the array is empty.
    for (int i = 0; i < adet; ++i) anilar << ani(ilk + i);
    return "{\"ok\":true,\"anilar\":[" + anilar.join(',') + "],\"devam\":" + (devam ? "true" : "false") + "}";
}

// The list action answered page by page from a list of `toplam` memories, 20 a page; a
// further page (ofset > 0) after `gecikme` ms.
void sayfalarYanitla(YerelServis& servis, int toplam, int gecikme = 0) {
    // Both numbers are captured by value because the handler runs long after this function has
    // returned. For any other action it returns nullopt, which leaves room for answers set with
    // yanitla; begeni sets one for "begen" beside this handler.
    servis.isleyiciKoy([toplam, gecikme](const YerelIstek& i) -> std::optional<YerelYanit> {
        if (i.eylem() != u"ani_listesi") return std::nullopt;
        const int ofset = i.deger("ofset").toInt();
        // Clamped at both ends. Of 60 memories, ofset 40 gives 20 and devam is 60 < 60, false;
        // ofset 60 or more gives an empty page instead of a negative count. Ids start at ofset +
        // 1, so the memory at index 1 has id 2, which the tests below count on.
        const int adet = std::max(0, std::min(20, toplam - ofset));
        YerelYanit y = YerelYanit::json(sayfa(ofset + 1, adet, ofset + adet < toplam));
        // A first page is answered without delay, so one asked for later can overtake a further
        // page still on its way. dahaFazlaVeYarisma needs that overtaking.
        if (ofset > 0) y.gecikmeMs = gecikme;
        return y;
    });
}

}  // namespace

// Each test, and each data row, gets its own session from init, so request records, shared state
// and opened routes start afresh. Lists and cards are locals of the test functions and are gone
// before cleanup drops the session whose baglam they were given.
class AniListesiTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<Oturum> o;
    // One text for each route opened, its name and argument, such as "ani_detay 1".
    QStringList acilanlar;

    // The list is returned with its first load under way. Tests attach their yuklemeBitti spy
    // after this call and still catch that load, since the answer is delivered once the test waits
    // and events run.
    std::unique_ptr<AniListesi> liste(Sorgu parametreler = {}) {
        auto l = std::make_unique<AniListesi>(o->baglam, std::move(parametreler));
        l->resize(420, 860);
        l->show();
        return l;
    }
    QList<YerelIstek> listeIstekleri() const { return o->servis.istekler(QStringLiteral("ani_listesi")); }
    QStringList sorgular() const {
        QStringList s;
        for (const auto& i : listeIstekleri()) s << i.sorgu;
        return s;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        o->yukle();
        acilanlar.clear();
        // The recorded detail route closes by itself with `true`, so a test that opens it also
        // sees what the list does on its closing.
        rotaKaydet(o->rotalar, ani_rotalari::detay, acilanlar, true);
    }
    void cleanup() { o.reset(); }

    // ---- The card ----

    void kart_data() {
        QTest::addColumn<QString>("ani");
        QTest::addColumn<QString>("yil");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("baglanti");  // the translation's switch, "" for none
        QTest::addColumn<bool>("begendim");
        // Without a date the year tile shows a dash and the date line a phrase; a place is joined
        // to it with a middle dot.
        QTest::newRow("tarih null") << R"({"id":1,"baslik":"Düğün","metin":"","tarih":null,"yer":"Köy"})"
                                    << "—"
                                    << "Düğün"
                                    << "Tarih bilinmiyor · Köy"
                                    << "" << false;
        // The precision "yil" cuts 1950-03-05 down to 1950 in the date line as well, and the empty
        // place leaves no separator behind.
        QTest::newRow("tarihli")
            << R"({"id":1,"baslik":"Düğün","tarih":"1950-03-05","tarih_hassasiyet":"yil","yer":""})"
            << "1950"
            << "Düğün"
            << "1950"
            << "" << false;
        // A translation counts only when it is a JSON object. As text here, and as a list in the
        // next row, even one holding a title, it is passed over: the card keeps its own title and
        // has no switch.
        QTest::newRow("çeviri metin") << R"({"id":1,"baslik":"Düğün","tarih":null,"ceviri":"x"})"
                                      << "—"
                                      << "Düğün"
                                      << "Tarih bilinmiyor"
                                      << "" << false;
        QTest::newRow("çeviri liste") << R"({"id":1,"baslik":"Düğün","tarih":null,"ceviri":[{"baslik":"W"}]})"
                                      << "—"
                                      << "Düğün"
                                      << "Tarih bilinmiyor"
                                      << "" << false;
        // The null text inside the translation does not cancel it: the translated title is shown
        // and the switch appears.
        QTest::newRow("çeviri")
            << R"({"id":1,"baslik":"Düğün","tarih":null,"ceviri":{"baslik":"Wedding","metin":null}})"
            << "—"
            << "Wedding"
            << "Tarih bilinmiyor"
            << "Özgün metni göster" << false;
        // The number 1 is not read as a like; the next row shows that the boolean true is.
        QTest::newRow("begendim 1") << R"({"id":1,"baslik":"A","tarih":null,"begendim":1,"begeni":3})"
                                    << "—"
                                    << "A"
                                    << "Tarih bilinmiyor"
                                    << "" << false;
        QTest::newRow("begendim true") << R"({"id":1,"baslik":"A","tarih":null,"begendim":true,"begeni":3})"
                                       << "—"
                                       << "A"
                                       << "Tarih bilinmiyor"
                                       << "" << true;
    }
    void kart() {
        QFETCH(QString, ani);
        QFETCH(QString, yil);
        QFETCH(QString, baslik);
        QFETCH(QString, tarih);
        QFETCH(QString, baglanti);
        QFETCH(bool, begendim);
        AniKarti k(o->baglam, kayit(ani), tema::renk::acikYesil);
        QCOMPARE(k.yil()->metin(), yil);
        QCOMPARE(k.baslik()->text(), baslik);
        QCOMPARE(k.tarihSatiri()->text(), tarih);
        QCOMPARE(k.tarihSatiri()->renk(), tema::renk::gri);
        // ozgunDugmesi is null on a card without a usable translation, which is compared as an
        // empty text.
        QCOMPARE(k.ozgunDugmesi() ? k.ozgunDugmesi()->text() : QString(), baglanti);
        QCOMPARE(k.begeniDugmesi()->property("begendim").toBool(), begendim);
        // Two clicks go to the original and back. The title can be written out here because the
        // one row that has a switch has "Düğün" as its original title.
        if (k.ozgunDugmesi()) {
            k.ozgunDugmesi()->click();
            QCOMPARE(k.baslik()->text(), QString("Düğün"));
            QCOMPARE(k.ozgunDugmesi()->text(), QString("Çeviriyi göster"));
            k.ozgunDugmesi()->click();
            QCOMPARE(k.baslik()->text(), baslik);
        }
    }

    // One tile across, two side by side (2/3 and 1/3), a third under the second with the count.
    void mozaik_data() {
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("sayi");
        QTest::addColumn<QString>("ek");
        QTest::newRow("bir") << 1 << 1 << "";
        QTest::newRow("iki") << 2 << 2 << "";
        // The count covers what has no tile: medya_sayisi 7 less the 3 shown gives "+4". In the
        // next row 3 less 3 leaves nothing, so the text is empty.
        QTest::newRow("üç, yedi") << 3 << 7 << "+4";
        QTest::newRow("üç, üç") << 3 << 3 << "";
    }
    void mozaik() {
        QFETCH(int, adet);
        QFETCH(int, sayi);
        QFETCH(QString, ek);
        QStringList ogeler;
        for (int i = 0; i < adet; ++i) ogeler << QStringLiteral(R"({"id":%1,"tur":"ses"})").arg(i + 1);
        // The joined items replace %1 first and contain no percent sign, so the second arg still
        // finds %2 for the total.
        AniKarti k(
            o->baglam,
            kayit(QStringLiteral(R"({"id":1,"baslik":"A","tarih":null,"medya":[%1],"medya_sayisi":%2})")
                      .arg(ogeler.join(u','))
                      .arg(sayi)),
            tema::renk::acikYesil);
        // The card's height depends on its width, so it is asked for the height that suits 400
        // before it is shown. The tile positions below are read once the window is exposed and the
        // layout has run.
        k.resize(400, k.heightForWidth(400));
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        const auto& karolar = k.mozaik();
        QCOMPARE(karolar.size(), adet);
        auto* mozaik = k.findChild<QWidget*>(QStringLiteral("mozaik"));
        QCOMPARE(mozaik->height(), AniKarti::kMozaikYukseklik);
        const int genislik = mozaik->width();
        if (adet == 1) QCOMPARE(karolar[0]->width(), genislik);
        if (adet >= 2) {
            // The 3 pixels allow for spacing and for the integer division. On a mosaic 372 wide,
            // two thirds is 248, so 245 to 251 passes.
            QVERIFY(qAbs(karolar[0]->width() - 2 * genislik / 3) <= 3);
            QVERIFY(karolar[1]->x() > karolar[0]->x());
        }
        if (adet == 3) {
            QCOMPARE(karolar[2]->x(), karolar[1]->x());
            QVERIFY(karolar[2]->y() > karolar[1]->y());
            QCOMPARE(karolar[2]->ekMetni(), ek);
            // The count belongs on the last tile alone; the second must stay without one.
            QCOMPARE(karolar[1]->ekMetni(), QString());
        }
    }

    // The like changes the shared record at once; the memory counter then reloads the list.
    void begeni() {
        sayfalarYanitla(o->servis, 3);
        o->servis.yanitla("begen", YerelYanit::json(R"({"ok":true,"begendim":true,"begeni":2})"));
        auto l = liste();
        QSignalSpy bitti(l.get(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        QTRY_VERIFY(l->kart(1));
        AniKarti* k = l->kart(1);
        QSignalSpy degisen(l->model(), &QAbstractItemModel::dataChanged);
        // Taken by value before the click, yet the checks below find the like in it: a copied
        // Kayit still refers to the same record, which is how the card's change reaches the list's
        // data.
        const Kayit kayitli = l->anilar()[1];
        // This spy and the dataChanged one must exist before the click, or they could miss what it
        // sets off.
        QSignalSpy begeniBitti(k, &AniKarti::begeniBitti);
        QTest::mouseClick(k->begeniDugmesi(), Qt::LeftButton);
        QVERIFY(begeniBitti.wait());
        const auto begen = o->servis.istekler(QStringLiteral("begen"));
        QCOMPARE(begen.size(), 1);
        // Card 1 is the second memory, so its id is 2; the tree id 5 comes from the session.
        QCOMPARE(begen[0].govde, QByteArray(R"({"agac_id":5,"ani_id":2})"));
        QVERIFY(kayitli.bayrak("begendim"));
        QCOMPARE(kayitli["begeni"].kimlik(), 2);
        // One like announces one change, for the row of that memory alone. satiri turns a memory's
        // index into its model row; the two are not assumed to be equal.
        QCOMPARE(degisen.size(), 1);
        QCOMPARE(degisen[0][0].toModelIndex().row(), l->model()->satiri(1));
        // The second, identical query is the reload from the first page. The list is emptied while
        // it runs, so the size below is waited for before index 1 is read again.
        QTRY_COMPARE(sorgular(), (QStringList{"action=ani_listesi&agac_id=5&ofset=0",
                                              "action=ani_listesi&agac_id=5&ofset=0"}));
        QTRY_COMPARE(l->anilar().size(), std::size_t(3));
        QVERIFY(l->anilar()[1].bayrak("begendim") == false);  // the reload's record
        QVERIFY(acilanlar.isEmpty());                         // the like is not a press on the card
    }

    // A refused like, on a card that stands alone without a list. The count and the record must
    // end as they began, and the message goes to the presenter's log.
    void begeniHatasi() {
        o->servis.yanitla("begen", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        AniKarti k(o->baglam, kayit(R"({"id":8,"baslik":"A","tarih":null,"begeni":4})"),
                   tema::renk::acikYesil);
        k.begeniDugmesi()->click();
        // Checked before any event runs, with the request still open: the button is not disabled
        // meanwhile. The spy can follow the click, as the answer needs the event loop.
        QVERIFY(k.begeniDugmesi()->isEnabled());
        QSignalSpy bitti(&k, &AniKarti::begeniBitti);
        QVERIFY(bitti.wait());
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Olmadı."});
        QCOMPARE(k.begeniDugmesi()->text(), QString("4"));
        QVERIFY(!k.ani().bayrak("begendim"));
    }

    // A press opens the memory's detail; its closing reloads the list from its first page.
    void detay() {
        sayfalarYanitla(o->servis, 2);
        auto l = liste();
        QSignalSpy bitti(l.get(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        QTRY_VERIFY(l->kart(0));
        QTest::mouseClick(l->kart(0), Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_COMPARE(acilanlar, QStringList{"ani_detay 1"});
        // The first request is the initial load and the second comes from the detail route
        // closing.
        QTRY_COMPARE(listeIstekleri().size(), 2);
        QCOMPARE(listeIstekleri()[1].deger("ofset"), QString("0"));
        // The reload replaces the cards, so it has to end before a card or row is looked up again.
        QTRY_VERIFY(!l->yukleniyor());
        // By keyboard: Enter on a memory's row opens it too.
        QTRY_VERIFY(l->kart(1));
        l->gorunum()->setFocus();
        l->gorunum()->setCurrentIndex(l->model()->index(l->model()->satiri(1)));
        QTest::keyClick(l->gorunum(), Qt::Key_Return);
        QTRY_COMPARE(acilanlar, (QStringList{"ani_detay 1", "ani_detay 2"}));
    }

    // ---- The list ----

    // "Daha fazla anı" asks for what follows; a refresh during it empties the list and starts
    // over, and the late page is dropped.
    void dahaFazlaVeYarisma() {
        sayfalarYanitla(o->servis, 60, 400);
        // A parameter with a null text is left out of the query: the request checked further down
        // carries no tur.
        auto l = liste(Sorgu{{QStringLiteral("tur"), QString()}});
        QSignalSpy bitti(l.get(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        QCOMPARE(l->anilar().size(), std::size_t(20));
        QVERIFY(l->devam());
        QTRY_VERIFY(l->dahaFazla()->isVisible());
        // A further page inserts its rows; a first page resets the model.
        QSignalSpy eklenen(l->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy sifirlanan(l->model(), &QAbstractItemModel::modelReset);
        // `true` asks for the page after the memories already held; without it yenile starts over
        // from offset 0.
        gorev::baslat(l->yenile(true));
        QVERIFY(bitti.wait());
        QCOMPARE(l->anilar().size(), std::size_t(40));
        QCOMPARE(eklenen.size(), 1);
        // rowsInserted carries the parent, the first row and the last row. The second page holds
        // the memories at index 20 to 39, inserted in one go, so cards above keep their rows.
        QCOMPARE(eklenen[0][1].toInt(), l->model()->satiri(20));
        QCOMPARE(eklenen[0][2].toInt(), l->model()->satiri(39));
        QCOMPARE(sifirlanan.size(), 0);
        gorev::baslat(l->yenile());
        // Checked without waiting: the reset happens as soon as the task starts, not when the
        // answer comes.
        QCOMPARE(sifirlanan.size(), 1);
        QVERIFY(bitti.wait());
        QCOMPARE(l->anilar().size(), std::size_t(20));
        // Clears the recorded requests, so the counts below start from the click on the button.
        o->servis.kayitlariSil();
        QTRY_VERIFY(l->dahaFazla()->isVisible());
        l->dahaFazla()->click();
        // The request has reached the service, but its answer is held for 400 ms. The refresh
        // below therefore starts while the further page is still on its way.
        QTRY_COMPARE(listeIstekleri().size(), 1);
        QCOMPARE(listeIstekleri()[0].sorgu, QString("action=ani_listesi&agac_id=5&ofset=20"));
        QVERIFY(!l->dahaFazla()->isVisible());
        gorev::baslat(l->yenile());
        // Emptied at once, before the new first page has been answered.
        QCOMPARE(l->anilar().size(), std::size_t(0));
        QTRY_COMPARE(listeIstekleri().size(), 2);
        QCOMPARE(listeIstekleri()[1].deger("ofset"), QString("0"));
        // Longer than the 400 ms delay. Had the late page been taken, the list would now hold 40
        // memories or end with id 40 instead of 20.
        QTest::qWait(700);  // the late page has come and gone
        QCOMPARE(l->anilar().size(), std::size_t(20));
        QCOMPARE(l->anilar().front().kimlik("id"), 1);
        QCOMPARE(l->anilar().back().kimlik("id"), 20);
        QVERIFY(!l->yukleniyor());
    }

    void agacDegisince() {
        sayfalarYanitla(o->servis, 5);
        auto l = liste();
        QSignalSpy bitti(l.get(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        QCOMPARE(l->anilar().size(), std::size_t(5));
        bool bosaldi = false;
        // The zero timer puts the look at the list after all slots of this signal, so it does not
        // matter whether the list's own slot runs before or after this one. The tree check keeps
        // other changes out.
        connect(o->durum.get(), &Durum::agacDegisti, l.get(), [&] {
            if (o->durum->agacId() == 7)
                QTimer::singleShot(0, l.get(), [&] { bosaldi = bosaldi || l->anilar().empty(); });
        });
        bekle(o->durum->agacSec(7));
        // The old tree's memories must be gone before the new ones arrive, not be replaced by them
        // later.
        QTRY_VERIFY(bosaldi);
        QTRY_VERIFY(!l->yukleniyor());
        // Gives a surplus second reload time to show up in the count below.
        QTest::qWait(100);
        int yeni = 0;
        // Adds 1 for each request that is both for tree 7 and from offset 0. A result of 2 would
        // mean that one change of tree loaded the list twice.
        for (const auto& i : listeIstekleri()) yeni += i.deger("agac_id") == u"7" && i.deger("ofset") == u"0";
        QCOMPARE(yeni, 1);
        QCOMPARE(l->anilar().size(), std::size_t(5));
    }

    // Nothing is loaded and the spinner stays while no tree is selected.
    void agacsiz() {
        // A second client set-up with no tree selected. Its api and state replace those in a copy
        // of the session's baglam and the rest stays shared. It is declared before the list, so it
        // outlives it.
        IstemciDuzeni d;
        Baglam b = o->baglam;
        b.api = d.api.get();
        b.durum = d.durum.get();
        AniListesi l(b, {});
        l.show();
        QTest::qWait(100);
        // No request of any action, not just none for the list.
        QVERIFY(d.servis.istekler().isEmpty());
        QVERIFY(l.yukleniyor());
        QVERIFY(l.halka()->isVisible());
        QVERIFY(!l.bosKutusu()->isVisible());
    }

    void parametreler() {
        sayfalarYanitla(o->servis, 2);
        auto l = liste(Sorgu{{QStringLiteral("tur"), QStringLiteral("foto")}});
        QSignalSpy bitti(l.get(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        // The order is fixed: the action, the list's own parameters, the tree, then the offset.
        // The tests compare whole query texts, so a change of order breaks them.
        QCOMPARE(listeIstekleri()[0].sorgu, QString("action=ani_listesi&tur=foto&agac_id=5&ofset=0"));
        // Neither step loads by itself here: setting the action starts nothing, and parameters
        // equal to the present ones are ignored.
        l->eylemAta(QStringLiteral("etiketlerim"));
        l->parametreAta(Sorgu{{QStringLiteral("tur"), QStringLiteral("foto")}});
        QTest::qWait(100);
        QCOMPARE(listeIstekleri().size(), 1);
        QVERIFY(o->servis.istekler(QStringLiteral("etiketlerim")).isEmpty());
        l->eylemAta(QStringLiteral("ani_listesi"));
        // Different parameters start the load, and it goes out with the action set just before.
        // The number 3 is written as kisi_id=3.
        l->parametreAta(Sorgu{{QStringLiteral("kisi_id"), 3}});
        QVERIFY(bitti.wait());
        QCOMPARE(listeIstekleri()[1].sorgu, QString("action=ani_listesi&kisi_id=3&agac_id=5&ofset=0"));
    }

    void sayacIleYenilenir() {
        sayfalarYanitla(o->servis, 2);
        auto l = liste();
        QSignalSpy bitti(l.get(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        // The memory counter is shared through the api, so a change made elsewhere reaches the
        // list without a call on it.
        o->api->aniSayacArtir();
        QVERIFY(bitti.wait());
        QCOMPARE(listeIstekleri().size(), 2);
        QCOMPARE(listeIstekleri()[1].deger("ofset"), QString("0"));
    }

    // The empty note only after a load without failure; a failure above the kept cards.
    void bosVeHata() {
        o->servis.yanitla("ani_listesi", YerelYanit::json(R"({"ok":true,"anilar":[],"devam":false})"));
        auto l = liste();
        // While the first answer is pending an empty list is not yet known to be empty, so the
        // note stays hidden.
        QVERIFY(!l->bosKutusu()->isVisible());
        QSignalSpy bitti(l.get(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        QTRY_VERIFY(l->bosKutusu()->isVisible());
        QCOMPARE(l->bosKutusu()->metinEtiketi()->text(),
                 QString("Henüz anı yok. Bir fotoğraf, bir hikâye ya da dedenizin sesi…"));
        QVERIFY(!l->hataKutusu()->isVisible());

        // The answer says that more follows, which brings up the button needed for the failing
        // request below.
        o->servis.yanitla("ani_listesi", YerelYanit::json(sayfa(1, 2, true)));
        gorev::baslat(l->yenile());
        QVERIFY(bitti.wait());
        // Replaces the previous answer for the same action from here on.
        o->servis.yanitla("ani_listesi", YerelYanit::json(R"({"ok":false,"message":"Sunucu yorgun."})"));
        QTRY_VERIFY(l->dahaFazla()->isVisible());
        l->dahaFazla()->click();
        QVERIFY(bitti.wait());
        QCOMPARE(l->hata().value_or(QString()), QString("Sunucu yorgun."));
        QTRY_VERIFY(l->hataKutusu()->isVisible());
        QCOMPARE(l->hataKutusu()->metinEtiketi()->text(), QString("Sunucu yorgun."));
        QVERIFY(!l->bosKutusu()->isVisible());
        QCOMPARE(l->anilar().size(), std::size_t(2));
        QVERIFY(l->dahaFazla()->isVisible());  // the last answer's devam still holds
        QTRY_VERIFY(l->kart(0));
        // The box and the card may have different parents, so both positions are mapped to the
        // list before they are compared.
        QVERIFY(l->hataKutusu()->mapTo(l.get(), QPoint()).y() < l->kart(0)->mapTo(l.get(), QPoint()).y());
    }

    // 10,000 memories in 500 pages: the list scrolls through them with a screenful of cards.
    void onBinAni() {
        sayfalarYanitla(o->servis, 10000);
        auto l = liste();
        QSignalSpy bitti(l.get(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        // One page at a time, each waited for. 10,000 at 20 a page makes 500 requests, the last
        // from 499 × 20 = 9980.
        while (l->devam()) {
            gorev::baslat(l->yenile(true));
            QVERIFY(bitti.wait());
        }
        QCOMPARE(l->anilar().size(), std::size_t(10000));
        QCOMPARE(listeIstekleri().size(), 500);
        QCOMPARE(listeIstekleri().last().deger("ofset"), QString("9980"));
        QScrollBar* kaydirma = l->gorunum()->verticalScrollBar();
        auto kartSayisi = [&] {
            // Cards let go with deleteLater remain children of the viewport until their deferred
            // delete is handled. Without this flush they would be counted too.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return l->gorunum()->viewport()->findChildren<AniKarti*>().size();
        };
        for (const double oran : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            kaydirma->setValue(int(kaydirma->maximum() * oran));
            // Gives the list time to make cards for the rows now in view.
            QTest::qWait(30);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const auto sayi = kartSayisi();
            // The bound depends on the height of the view, not on the number of memories: a card
            // kept for every row passed would soon exceed 12.
            QVERIFY2(sayi > 0 && sayi <= 12, qPrintable(QString::number(sayi)));
        }
        QTRY_VERIFY(l->kart(9999));
    }

    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
    }
    void resimler() {
        QFETCH(QString, dil);
        // Turkish is the starting language, so only the other is chosen, and before the list is
        // built.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        // Three cards with different content: one with nearly everything filled in, one translated
        // and without a date, and one with two media. devam is true so that the button for more is
        // in the picture.
        o->servis.yanitla(
            "ani_listesi",
            YerelYanit::json(
                "{\"ok\":true,\"devam\":true,\"anilar\":[" +
                ani(1,
                    R"(,"metin":"Köyün meydanında üç gün süren düğün; davullar, zurnalar ve bütün aile bir aradaydı. Dedem o gün ilk kez takım elbise giymiş.","yer":"Sivas","medya":[{"id":1,"tur":"ses","sure":125},{"id":2,"tur":"belge"},{"id":3,"tur":"video"}],"medya_sayisi":7,"etiketler":[{"id":1,"kisi_id":1,"ad":"Ali Yılmaz","durum":"onaylandi"},{"id":2,"kisi_id":2,"ad":"Ayşe","durum":"bekliyor"}],"begendim":true,"begeni":3,"yorum_sayisi":2,"gorunurluk":"ozel","incelemede":true)") +
                "," +
                ani(2,
                    R"(,"tarih":null,"ceviri":{"baslik":"The old house","metin":"Where we grew up."},"ceviri_diller":["en"],"medya":[{"id":4,"tur":"foto"}])") +
                "," + ani(3, R"(,"medya":[{"id":5,"tur":"ses"},{"id":6,"tur":"belge"}])") + "]}"));
        auto l = liste();
        // Tall enough for all three cards, so that the third is made and kart(2) is found.
        l->resize(440, 1500);
        QSignalSpy bitti(l.get(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        QTRY_VERIFY(l->kart(2));
        QTest::qWait(50);
        // An empty result means that no picture was saved.
        QVERIFY(!resimKaydet(l.get(), "ani_listesi_" + dil).isEmpty());
        if (dil == u"en") {
            QCOMPARE(l->dahaFazla()->text(), QString("More memories"));
            QCOMPARE(l->kart(1)->tarihSatiri()->text(), QString("Date unknown"));
        }
    }
};

QTEST_MAIN(AniListesiTesti)
#include "tst_ani_listesi.moc"
