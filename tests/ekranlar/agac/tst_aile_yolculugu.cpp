// The family journey screen over the local service: the timeline order, the country cards,
// the kind labels, the empty, failed and offline states, reloads, the way in from the More
// tab's route and out to the profiles, by mouse and keyboard; pictures in both languages.
#include <QApplication>
#include <QStackedWidget>
#include <QTest>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "destek/sentetik_harita.h"
#include "destek/yazi_stili.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/aile_yolculugu_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/liste_satiri.h"
#include "widgets/yazi.h"

namespace {

// The world outline is fetched by path, so its answers are registered with an empty action name
// and this path.
const QString kDunyaYolu = QStringLiteral("/assets/tarnelo/harita/dunya.json");

// For fixed texts known to parse; the result is dereferenced unchecked.
Kayit json(const char* metin) { return *Kayit::ayristir(metin); }

// Three people of one family from Trabzon over Istanbul to Berlin, the countries summarised.
const QByteArray kCevap =
    R"({"ok":true,"turler":{"goc":"Servisin göç etiketi"},)"
    R"("ulkeler":[{"ulke":"TR","ilk_yil":1920,"son_yil":1975,"sehirler":["Trabzon","İstanbul","Rize"],"kisi_sayisi":3},)"
    R"({"ulke":"","ilk_yil":1950,"son_yil":1950,"sehirler":null,"kisi_sayisi":1},)"
    R"({"ulke":"DE","ilk_yil":1961,"son_yil":null,"sehirler":["Berlin"],"kisi_sayisi":2}],)"
    R"("kayitlar":[{"kisi_id":1,"kisi_ad":"Ali Yılmaz","tur":"dogum","sehir":"Trabzon","ulke":"TR","baslangic":"1920"},)"
    R"({"kisi_id":1,"kisi_ad":"Ali Yılmaz","tur":"goc","sehir":"Berlin","ulke":"DE","baslangic":"1961-05-01","bitis":"1975"},)"
    R"({"kisi_id":2,"kisi_ad":"Ayşe Yılmaz","tur":"yasadi","sehir":"İstanbul","ulke":"TR","baslangic":null,"bitis":"1949"},)"
    R"({"kisi_id":3,"kisi_ad":"Can Yılmaz","tur":"mezar","sehir":"Rize","ulke":"TR"}]})";

// Six points at four places: persons 1 and 2 both have one in İstanbul and one in Berlin, so a
// place can stand for several people. Two points have no year.
const QByteArray kNoktalar =
    R"({"ok":true,"noktalar":[)"
    R"({"enlem":41.0,"boylam":39.7,"yil":1920,"tur":"dogum","kisi_id":1,"kisi_ad":"Ali Yılmaz","yer":"Trabzon"},)"
    R"({"enlem":41.0,"boylam":29.0,"yil":1945,"tur":"yasadi","kisi_id":1,"kisi_ad":"Ali Yılmaz","yer":"İstanbul"},)"
    R"({"enlem":52.5,"boylam":13.4,"yil":1961,"tur":"goc","kisi_id":1,"kisi_ad":"Ali Yılmaz","yer":"Berlin"},)"
    R"({"enlem":41.0,"boylam":29.0,"yil":1949,"tur":"yasadi","kisi_id":2,"kisi_ad":"Ayşe Yılmaz","yer":"İstanbul"},)"
    R"({"enlem":52.5,"boylam":13.4,"yil":null,"tur":"mezar","kisi_id":2,"kisi_ad":"Ayşe Yılmaz","yer":"Berlin"},)"
    R"({"enlem":41.0,"boylam":40.5,"yil":null,"tur":"koken","kisi_id":3,"kisi_ad":"Can Yılmaz","yer":"Rize"}]})";

}  // namespace

// Each test gets a fresh session from init() with good answers for the outline, the points and the
// journey. A test that needs another answer registers it before ac() builds the screen, then waits
// on gorunen() for the state it expects.
class TstAileYolculugu : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Filled by the recorded profile route, one entry for each opening in the form "kisi_profil
    // 3".
    QStringList acilanlar;

    // The navigator receives the screen as its root content. A second call puts a new screen in
    // its place, and tests go on with the newer pointer.
    AileYolculuguEkrani* ac() {
        auto* e = new AileYolculuguEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(e);
        o->gezgin->show();
        return e;
    }
    // Visibility is judged relative to the screen, so it does not depend on the window being
    // exposed. Several widgets may share a name and one visible is enough; a name not found counts
    // as not visible.
    static bool gorunur(AileYolculuguEkrani* e, const char* ad) {
        const auto ler = e->findChildren<QWidget*>(QLatin1String(ad));
        return std::any_of(ler.begin(), ler.end(), [e](QWidget* w) { return w->isVisibleTo(e); });
    }
    // The order decides: an error is reported before the empty state and the content, so "icerik"
    // also means that neither of those is showing. With none of the three visible the screen
    // counts as still waiting.
    static QString gorunen(AileYolculuguEkrani* e) {
        if (gorunur(e, "hataMetni")) return QStringLiteral("hata");
        if (gorunur(e, "yolculukBos")) return QStringLiteral("bos");
        if (gorunur(e, "ulkeSeridi")) return QStringLiteral("icerik");
        return QStringLiteral("bekleme");
    }
    // Reloads as F5 would and waits for the answer to be shown.
    static void yenile(AileYolculuguEkrani* e) {
        // The spy is set up before the reload so that an early finish is not missed. The load has
        // to be running as soon as yenile() returns, which makes this helper unfit for a screen
        // that refuses to reload.
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        e->yenile();
        QVERIFY(e->yukluyor());
        QTRY_COMPARE(bitti.size(), 1);
    }
    // Rows come in the order they sit among their parent's children, which the tests take as the
    // order of the timeline.
    static QList<ListeSatiri*> satirlar(AileYolculuguEkrani* e) {
        return e->findChildren<ListeSatiri*>(QStringLiteral("zamanSatiri"));
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // The route and the answers are in place before the session loads, so no request can go out
    // ahead of its answer.
    void init() {
        acilanlar.clear();
        o = std::make_unique<Oturum>();
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
        o->servis.yanitla(QString(), YerelYanit::json(sentetik_harita::dunya(20, 40, 1000)), kDunyaYolu);
        o->servis.yanitla("harita_noktalari", YerelYanit::json(kNoktalar));
        o->servis.yanitla("goc_haritasi", YerelYanit::json(kCevap));
        o->yukle();
    }
    void cleanup() {
        o.reset();
        // The text scale belongs to the whole application and outlives the session; resimler
        // leaves it at up to 1.3.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The expected lists hold positions in the input, in the order they are to be shown.
    void zamanSirasi_data() {
        QTest::addColumn<QByteArray>("kayitlar");
        QTest::addColumn<QList<int>>("sira");
        // Record 1 has only an end and is placed by it: 1949 comes before 1950-03-01, and the
        // record without dates goes last, giving 1, 0, 2.
        QTest::newRow("1949 < 1950-03-01 < undated")
            << QByteArray(R"([{"baslangic":"1950-03-01"},{"bitis":"1949"},{}])") << QList<int>{1, 0, 2};
        // Record 0 counts as 1960 by its start, although its end is 1900. Record 1 counts as 1960
        // by its end, so the two tie and keep their input order, behind the 1959 of record 2.
        QTest::newRow("start before end, ties in order")
            << QByteArray(R"([{"baslangic":"1960","bitis":"1900"},{"bitis":"1960"},{"baslangic":"1959"}])")
            << QList<int>{2, 0, 1};
        // As text "1950" is a prefix of "1950-01" and so sorts before it, without either being
        // turned into a date.
        QTest::newRow("compared as text")
            << QByteArray(R"([{"baslangic":"1950"},{"baslangic":"1950-01"},{}])") << QList<int>{0, 1, 2};
    }
    void zamanSirasi() {
        QFETCH(QByteArray, kayitlar);
        QFETCH(QList<int>, sira);
        QCOMPARE(aile_yolculugu::zamanSirasi(*Kayit::ayristir(kayitlar)), sira);
    }

    void ulkeYillari_data() {
        QTest::addColumn<QByteArray>("ulke");
        QTest::addColumn<QString>("yillar");
        QTest::newRow("two years") << QByteArray(R"({"ilk_yil":1920,"son_yil":1975})")
                                   << QStringLiteral("1920 – 1975");
        QTest::newRow("the same year once")
            << QByteArray(R"({"ilk_yil":1950,"son_yil":1950})") << QStringLiteral("1950");
        // A single known year stands alone, without a dash, unlike the open spans of the timeline
        // rows.
        QTest::newRow("first missing")
            << QByteArray(R"({"ilk_yil":null,"son_yil":1975})") << QStringLiteral("1975");
        QTest::newRow("none") << QByteArray(R"({"kisi_sayisi":2})") << QString();
    }
    void ulkeYillari() {
        QFETCH(QByteArray, ulke);
        QFETCH(QString, yillar);
        QCOMPARE(aile_yolculugu::ulkeYillari(*Kayit::ayristir(ulke)), yillar);
    }

    // The rows walk the fallbacks in turn: the label sent with the answer, the built-in one, the
    // raw kind, and an empty text for an empty kind.
    void turEtiketi_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("the service's label wins")
            << QStringLiteral("goc") << QStringLiteral("Servisin göç etiketi");
        QTest::newRow("ours") << QStringLiteral("mezar") << QStringLiteral("Mezar yeri");
        QTest::newRow("unknown: the kind") << QStringLiteral("sefer") << QStringLiteral("sefer");
        QTest::newRow("none") << QString() << QString();
    }
    void turEtiketi() {
        QFETCH(QString, tur);
        QFETCH(QString, etiket);
        // The label map holds "goc" alone, so the other kinds have to get past it.
        QCOMPARE(aile_yolculugu::turEtiketi(tur, json(R"({"goc":"Servisin göç etiketi"})")), etiket);
    }

    // The whole screen: the cards, the timeline in its order with its labels, the map, and
    // the profiles it opens by mouse and keyboard.
    void icerik() {
        auto* e = ac();
        QTRY_COMPARE(gorunen(e), QStringLiteral("icerik"));
        QCOMPARE(o->servis.istekler("goc_haritasi").front().deger(QStringLiteral("agac_id")),
                 QStringLiteral("5"));
        const auto kartlar = e->findChildren<QFrame*>(QStringLiteral("ulkeKarti"));
        QCOMPARE(kartlar.size(), 3);
        // Collects only the texts visible on the card, so a line that is hidden for lack of data
        // is missing from the list instead of showing up empty.
        auto metinler = [](QWidget* w) {
            QStringList m;
            for (auto* y : w->findChildren<Yazi*>())
                if (y->isVisibleTo(w)) m << y->text();
            return m;
        };
        // The answer names three cities for this country and the card shows the first two; Rize is
        // left out.
        QCOMPARE(metinler(kartlar[0]),
                 (QStringList{"🇹🇷", "Turkey", "1920 – 1975", "3 kişi", "Trabzon, İstanbul"}));
        // An empty country code gives the globe and the "not stated" name, equal years are written
        // once, and null cities leave no fifth line.
        QCOMPARE(metinler(kartlar[1]), (QStringList{"🌍", "Ülke belirtilmemiş", "1950", "1 kişi"}));
        QCOMPARE(kartlar[0]->width(), 190);

        const auto s = satirlar(e);
        QCOMPARE(s.size(), 4);
        QStringList adlar, altlar, yillar;
        for (auto* r : s) {
            adlar << r->baslik()->text();
            altlar << r->altBaslik()->text();
            yillar << r->findChild<Yazi*>(QStringLiteral("zamanYillari"))->text();
        }
        // Person 1 appears twice, as each record has its own row: 1920, then person 2 by the end
        // year 1949, then 1961, and last person 3, who has no dates.
        QCOMPARE(adlar, (QStringList{"Ali Yılmaz", "Ayşe Yılmaz", "Ali Yılmaz", "Can Yılmaz"}));
        // An open side keeps its dash, a full date is cut to its year (1961-05-01 to 1961), and a
        // record without dates gets a lone dash.
        QCOMPARE(yillar, (QStringList{"1920 –", "– 1949", "1961 – 1975", "—"}));
        // The answer labels only "goc", so this row shows the service's wording and the next one
        // the built-in label for "mezar".
        QVERIFY(altlar[2].startsWith(QStringLiteral("Servisin göç etiketi · Berlin")));
        QVERIFY(altlar[3].startsWith(QStringLiteral("Mezar yeri · Rize")));

        QVERIFY(e->harita());
        // The map loads on its own after the content is up, so it has to be waited for separately.
        QTRY_VERIFY(e->harita()->yuklendi());
        QVERIFY(e->harita()->hataMetni().isEmpty());

        // One row is opened by mouse and another by the Return key, which needs the focus first;
        // different people make the two openings distinguishable.
        QTest::mouseClick(s[3], Qt::LeftButton);
        s[0]->setFocus();
        QTest::keyClick(s[0], Qt::Key_Return);
        QTRY_COMPARE(acilanlar, (QStringList{"kisi_profil 3", "kisi_profil 1"}));
        // The map's details card opens a profile too.
        Q_EMIT e->harita()->kisiSecildi(2);
        QTRY_COMPARE(acilanlar.size(), 3);
        QCOMPARE(acilanlar.back(), QStringLiteral("kisi_profil 2"));
    }

    // The looks given exactly, each its own role and not the nearest one.
    void yaziStilleri_data() {
        // Each look reads family, size, weight and colour. Some roles differ in one part only: the
        // number of people and the country's years are both sans 12.5 400 and are told apart by
        // colour.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gorunum");
        QTest::newRow("note") << "Konumlar yalnız"
                              << "sans 12.5 400 #6b7268";
        QTest::newRow("heading") << "Göç haritası"
                                 << "serif 17 700 #2f4a35";
        QTest::newRow("flag") << "🇹🇷"
                              << "sans 26 400 #1f2a22";
        QTest::newRow("country") << "Turkey"
                                 << "sans 14 700 #2f4a35";
        QTest::newRow("country's years") << "1920 – 1975"
                                         << "sans 12.5 400 #6b7268";
        QTest::newRow("people") << "3 kişi"
                                << "sans 12.5 400 #1f2a22";
        QTest::newRow("cities") << "Trabzon, İstanbul"
                                << "sans 12 400 #6b7268";
        QTest::newRow("row's years") << "– 1949"
                                     << "serif 14 700 #b5651d";
        QTest::newRow("row's person") << "Ayşe Yılmaz"
                                      << "sans 14 600 #1f2a22";
        QTest::newRow("row's place") << "Mezar yeri · Rize"
                                     << "sans 12.5 400 #6b7268";
    }
    void yaziStilleri() {
        QFETCH(QString, metin);
        QFETCH(QString, gorunum);
        auto* e = ac();
        QTRY_COMPARE(gorunen(e), QStringLiteral("icerik"));
        // Finds the widget by the text it shows, so the texts in the rows have to match what
        // kCevap produces.
        QCOMPARE(yazi_stili::tarif(yazi_stili::metinli(e, metin)), gorunum);
    }

    // No place records: only the empty state, no map is made and nothing else is shown.
    void bos() {
        // The answer still lists a country but has no records, so the empty state hangs on the
        // records and not on the countries.
        o->servis.yanitla("goc_haritasi", YerelYanit::json(R"({"ok":true,"ulkeler":[{"ulke":"TR"}]})"));
        auto* e = ac();
        QTRY_COMPARE(gorunen(e), QStringLiteral("bos"));
        QVERIFY(!e->harita());
        // The points are not even asked for, since there is no map to put them on.
        QVERIFY(o->servis.istekler("harita_noktalari").isEmpty());
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("aile_yolculugu_bos")).isEmpty());
    }

    // A failed load shows the service's message (ours for anything else); a later good reload
    // leaves it, and a failed reload replaces the content. The map keeps its points throughout.
    void hatalarVeYenileme() {
        // Holds for one request only; the second screen below gets the good answer from init()
        // again.
        o->servis.birKezYanitla(
            "goc_haritasi",
            YerelYanit::json(R"({"ok":false,"error":"yetki","message":"Yetkiniz yok."})", 403));
        auto* e = ac();
        QTRY_COMPARE(gorunen(e), QStringLiteral("hata"));
        QCOMPARE(e->hataMetni(), QStringLiteral("Yetkiniz yok."));
        // The failure stays for as long as the screen is open: nothing reloads it.
        QTest::keyClick(e, Qt::Key_F5);
        // After a failed first load both the key and a direct call do nothing: no load starts and
        // the count of requests stays at one.
        e->yenile();
        QVERIFY(!e->yukluyor());
        QCOMPARE(o->servis.istekler("goc_haritasi").size(), 1);
        QCOMPARE(gorunen(e), QStringLiteral("hata"));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("aile_yolculugu_hata")).isEmpty());

        auto* ikinci = ac();
        QTRY_COMPARE(gorunen(ikinci), QStringLiteral("icerik"));
        QTRY_VERIFY(ikinci->harita()->yuklendi());
        // The map's pointer, the number of point requests and the build count are noted here, so
        // that the reload below can be shown to reuse the map and, with an unchanged answer, to
        // build nothing anew.
        GocHaritasi* harita = ikinci->harita();
        const int noktaIstegi = int(o->servis.istekler("harita_noktalari").size());
        const int kurulum = ikinci->kurulumSayisi();
        yenile(ikinci);
        QCOMPARE(gorunen(ikinci), QStringLiteral("icerik"));
        QCOMPARE(ikinci->harita(), harita);
        QCOMPARE(ikinci->kurulumSayisi(), kurulum);
        QCOMPARE(int(o->servis.istekler("harita_noktalari").size()), noktaIstegi);
        // This answer stays in force and carries no message, so the error text has to come from
        // the screen itself.
        o->servis.yanitla("goc_haritasi", YerelYanit::json(R"({"ok":false})", 500));
        yenile(ikinci);
        QCOMPARE(gorunen(ikinci), QStringLiteral("hata"));
        QVERIFY(!ikinci->hataMetni().isEmpty());
    }

    // Offline, the last answer of the same request is shown; the map's points are not kept,
    // so the map says it could not be loaded.
    void cevrimdisi() {
        // The first screen has to load fully while the service runs, since its answer is the one
        // shown again offline.
        auto* e = ac();
        QTRY_COMPARE(gorunen(e), QStringLiteral("icerik"));
        QTRY_VERIFY(e->harita()->yuklendi());
        // The stored outline is dropped before the service stops, so the second map cannot take it
        // from there.
        o->dunyaDeposu.unut();
        o->servis.durdur();
        auto* ikinci = ac();
        // Ten seconds instead of the usual five, as the requests have to fail before the kept
        // answer and the map's message appear.
        QTRY_COMPARE_WITH_TIMEOUT(gorunen(ikinci), QStringLiteral("icerik"), 10000);
        QCOMPARE(satirlar(ikinci).size(), 4);
        QTRY_COMPARE_WITH_TIMEOUT(ikinci->harita()->hataMetni(), QStringLiteral("Harita yüklenemedi."),
                                  10000);
    }

    // The More tab's entry opens the screen through its route, pushed with a way back.
    void rotadanAcilir() {
        // A plain widget serves as the root, so the journey is pushed on top of something it can
        // go back to.
        o->gezgin->kokIcerikAyarla(new QWidget);
        o->gezgin->show();
        rota::git(o->baglam, agac_rotalari::aileYolculugu, o->gezgin.get());
        // The cast gives null while another widget is on top, so this waits for the pushed screen
        // before the next line uses it.
        QTRY_VERIFY(qobject_cast<AileYolculuguEkrani*>(o->gezgin->ust()));
        QTRY_COMPARE(gorunen(qobject_cast<AileYolculuguEkrani*>(o->gezgin->ust())), QStringLiteral("icerik"));
    }

    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::newRow("tr 1.0") << QStringLiteral("tr") << 1.0;
        QTest::newRow("en 1.0") << QStringLiteral("en") << 1.0;
        QTest::newRow("tr 1.3") << QStringLiteral("tr") << 1.3;
        QTest::newRow("en 1.3") << QStringLiteral("en") << 1.3;
    }
    // A journey over a real-sized outline (about 100,000 vertices), the whole page at once.
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        o->servis.yanitla(QString(), YerelYanit::json(sentetik_harita::dunya(250, 1500, 100000)), kDunyaYolu);
        // Language, text scale and window size are all set before the screen is built. Turkish is
        // what the session starts with, so only another language has to be chosen and waited for.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        // Tall enough to get the whole page into one picture without scrolling.
        o->gezgin->resize(420, 1500);
        auto* e = ac();
        QTRY_COMPARE(gorunen(e), QStringLiteral("icerik"));
        QTRY_VERIFY(e->harita()->yuklendi());
        QCOMPARE(e->harita()->hataMetni(), QString());
        // Counted from zero, points 1 and 3 of kNoktalar both lie in İstanbul, for person 1 in
        // 1945 and person 2 in 1949, so the details card is pictured with two people at one place.
        e->harita()->dokunulanAyarla({1, 3});
        QTRY_VERIFY(e->harita()->findChild<QWidget*>(QStringLiteral("ayrintiSatiri"))->isVisible());
        // Language and scale are part of the name, so the four runs do not overwrite each other's
        // pictures.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("aile_yolculugu_%1_%2").arg(dil).arg(olcek))
                     .isEmpty());
    }
};

QTEST_MAIN(TstAileYolculugu)
#include "tst_aile_yolculugu.moc"
