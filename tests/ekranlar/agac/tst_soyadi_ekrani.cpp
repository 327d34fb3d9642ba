// The surname page over the local service: when it searches and with what, what each answer
// shows (the threshold note, spellings, countries, places, decade bars), a failed search that
// keeps the page dimmed under its error, rows kept across answers; the profile's buttons and the outside
// record search address; the ways in (the "more" tab, the profile's slot); keyboard and assistive use;
// pictures in both languages and scales.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <memory>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "destek/bozuk_cevap.h"
#include "destek/kod_ekrani.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/sayfa_oturumu.h"
#include "destek/yazi_stili.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/soyadi_ekrani.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// For literals in this file only: text that does not parse would be dereferenced as an empty
// result.
Kayit json(const char* metin) { return *Kayit::ayristir(metin); }

// The rows of a keyed list on show, in their order; none when the list is hidden.
QList<QWidget*> satirlari(SatirListesi* liste) {
    QList<QWidget*> l;
    // A missing list and a hidden one both read as no rows. A hidden list may still hold widgets
    // from an earlier answer, and those must not count as shown. isVisible() is also false when a
    // parent is hidden.
    if (!liste || !liste->isVisible()) return l;
    for (int i = 0; i < liste->sayi(); ++i) l << liste->satir(i);
    return l;
}

// The chips' texts of a keyed list on show, in their order.
QStringList metinler(SatirListesi* liste) {
    QStringList s;
    // Each row has to be a QLabel itself, as the cast is not checked. That holds for spellings and
    // places; country rows are read through `ListeSatiri` instead.
    for (QWidget* w : satirlari(liste)) s << qobject_cast<QLabel*>(w)->text();
    return s;
}

// Each section has one plain entry and one at an edge: a country code without a name ("xx"), a
// city without a country, and a decade whose share, 5 of 200, falls below the smallest bar.
// `dogum_yerleri` has no section of its own; its entries follow the cities in the list of places.
const char* kTam = R"({"ok":true,"yeterli":true,"soyad":"Kaya","agac_sayisi":40,"kisi_sayisi":1250,
  "yazilislar":["Kaya","Kaja"],
  "ulkeler":[{"ulke":"tr","kisi":900},{"ulke":"xx","kisi":15}],
  "sehirler":[{"sehir":"Trabzon","ulke":"tr"},{"sehir":"Rize","ulke":""}],
  "dogum_yerleri":["Of"],
  "donemler":[{"onyil":"1900'ler","kisi":200},{"onyil":"1910'lar","kisi":5}]})";

}  // namespace

// Every data row gets a fresh session, so request counts start from nothing. `ekran` comes from
// the base and is what bul(), yaz() and tikla() work on; a test that reaches the page without ac()
// has to set it before using them.
class TstSoyadiEkrani : public QObject, kod_ekrani::EkranEli<SoyadiEkrani> {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    // Opens the page without waiting for a result, since none is read from it. A surname given
    // here goes in as the route's argument and makes the page search by itself; the empty default
    // opens it idle.
    SoyadiEkrani* ac(const QString& soyad = {}) {
        rota::git(o->baglam, agac_rotalari::soyadi, o->gezgin->kokIcerik(), soyad);
        ekran = qobject_cast<SoyadiEkrani*>(o->gezgin->ust());
        QCoreApplication::processEvents();
        return ekran;
    }
    void bitsin() { QTRY_VERIFY(!ekran || !ekran->mesgul()); }
    // Requests to this one action since the session began, answered or not.
    int sayi() const { return int(o->servis.istekler("soyadi_sayfasi").size()); }
    // Types a surname and searches with Return, then waits for the end. The answer has to be
    // queued beforehand. The field is emptied first so that only the given text is searched. Text
    // too short to search returns at once, as the page never becomes busy.
    void ara(const QString& metin) {
        bul<QLineEdit>("soyadAlani")->clear();
        yaz("soyadAlani", metin);
        QTest::keyClick(bul<QLineEdit>("soyadAlani"), Qt::Key_Return);
        bitsin();
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        Gezgin::mesajSuresiMs = 60000;
    }
    void init() { QVERIFY(o = sayfa_oturumu::ac()); }
    void cleanup() { sayfa_oturumu::kapat(o); }

    // Each bar is its count divided by the largest one, M, and never less than 0.04, so that a
    // small decade can still be seen. The order stays that of the answer.
    void cubukOranlari_data() {
        QTest::addColumn<QByteArray>("donemler");
        QTest::addColumn<QList<double>>("oranlar");
        // 200/200 is 1.0; 5/200 is 0.025, below the smallest bar, and is raised to 0.04.
        QTest::newRow("200 and 5: 0.025 raised")
            << QByteArray(R"([{"kisi":200},{"kisi":5}])") << QList<double>{1.0, 0.04};
        QTest::newRow("largest in the middle")
            << QByteArray(R"([{"kisi":50},{"kisi":100},{"kisi":10}])") << QList<double>{0.5, 1.0, 0.1};
        // A missing `kisi` counts as 0. M is at least 1, so nothing is divided by zero: 0/1 gives
        // 0, raised to 0.04.
        QTest::newRow("all zero: M is 1") << QByteArray(R"([{"kisi":0},{}])") << QList<double>{0.04, 0.04};
        QTest::newRow("none") << QByteArray("[]") << QList<double>{};
        // 1e300 fits no integer type. It still has to be the largest, with a full bar, and must
        // not wrap round or turn into 0; beside it, 5 falls to the smallest bar.
        QTest::newRow("a count beyond every integer")
            << QByteArray(R"([{"kisi":1e300},{"kisi":5}])") << QList<double>{1.0, 0.04};
    }
    void cubukOranlari() {
        QFETCH(QByteArray, donemler);
        QFETCH(QList<double>, oranlar);
        const QList<double> bulunan = soyadi_ekrani::cubukOranlari(*Kayit::ayristir(donemler));
        // Comes before the loop, which indexes both lists with the same `i`.
        QCOMPARE(bulunan.size(), oranlar.size());
        // qFuzzyCompare works relative to the values and is of no use around 0. That cannot occur
        // here, as no expected share is below 0.04.
        for (qsizetype i = 0; i < oranlar.size(); ++i)
            QVERIFY2(qFuzzyCompare(bulunan[i], oranlar[i]), qPrintable(QString::number(bulunan[i])));
    }

    // Only a deceased, unmasked person with both names gets an address; every value encoded.
    void familySearchUrl_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("sorgu");  // "" for none
        // The blanks around the name go, and "ş" becomes its two UTF-8 bytes, %C5%9F. A year turns
        // into a range of two years to each side: 1901 gives 1899 to 1903.
        QTest::newRow("birth only, names trimmed")
            << QByteArray(
                   R"({"vefat_durum":"vefat","ad":" Ayşe ","soyad":"Kaya","dogum_tarih":"1901-05-02"})")
            << "q.givenName=Ay%C5%9Fe&q.surname=Kaya&q.birthLikeDate.from=1899&q.birthLikeDate.to=1903";
        // The same person as in the first row, with `maske` added: that alone is enough to give no
        // address.
        QTest::newRow("masked") << QByteArray(
                                       R"({"vefat_durum":"vefat","ad":"Ayşe","soyad":"Kaya","maske":"x",)"
                                       R"("dogum_tarih":"1901-05-02"})")
                                << "";
        QTest::newRow("living") << QByteArray(R"({"vefat_durum":"yasiyor","ad":"Ali","soyad":"Kaya"})") << "";
        // An unknown state is treated like a living person. Only "vefat" opens the way to an
        // outside search.
        QTest::newRow("unknown") << QByteArray(R"({"vefat_durum":"bilinmiyor","ad":"Ali","soyad":"Kaya"})")
                                 << "";
        QTest::newRow("no given name")
            << QByteArray(R"({"vefat_durum":"vefat","ad":"  ","soyad":"Kaya"})") << "";
        QTest::newRow("no surname") << QByteArray(R"({"vefat_durum":"vefat","ad":"Ali"})") << "";
        // Birth and death each get their own range: 1880 gives 1878 to 1882, and 1950 gives 1948
        // to 1952. A bare year works as well as a full date.
        QTest::newRow("both years")
            << QByteArray(R"({"vefat_durum":"vefat","ad":"Ali","soyad":"Kaya","dogum_tarih":"1880",)"
                          R"("vefat_tarih":"1950-01-01"})")
            << "q.givenName=Ali&q.surname=Kaya&q.birthLikeDate.from=1878&q.birthLikeDate.to=1882&"
               "q.deathLikeDate.from=1948&q.deathLikeDate.to=1952";
        // Left bare, "&" and "=" would split the query into other fields, and a "+" is commonly
        // read as a blank. "19x1" is no year, so the birth range is dropped while the names still
        // make an address.
        QTest::newRow("plus, ampersand and equals encoded")
            << QByteArray(R"({"vefat_durum":"vefat","ad":"A+B","soyad":"C&D=E","dogum_tarih":"19x1-01-01"})")
            << "q.givenName=A%2BB&q.surname=C%26D%3DE";
        // Three digits are not a year either: the death range is left out and no guess is made
        // from "195".
        QTest::newRow("short death date")
            << QByteArray(R"({"vefat_durum":"vefat","ad":"Ali","soyad":"Kaya","vefat_tarih":"195"})")
            << "q.givenName=Ali&q.surname=Kaya";
    }
    void familySearchUrl() {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, sorgu);
        const auto adres = KisiDisBaglantilar::familySearchUrl(*Kayit::ayristir(kisi));
        QCOMPARE(adres.has_value(), !sorgu.isEmpty());
        // No address was expected and none came; the lines below dereference it.
        if (!adres) return;
        QCOMPARE(adres->scheme(), QString("https"));
        QCOMPARE(adres->path(), QString("/search/record/results"));
        QCOMPARE(adres->query(QUrl::FullyEncoded), sorgu);
        // The query is compared once more as cut from the whole encoded address, because that text
        // is what leaves the program; an encoding undone on the way would show only here.
        QCOMPARE(QString::fromLatin1(adres->toEncoded()).section(u'?', 1), sorgu);
    }

    // Fewer than two characters after trimming send nothing; the trimmed text goes alone.
    void arama_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("giden");  // "" for nothing sent
        QTest::newRow("one letter") << "A"
                                    << "";
        QTest::newRow("one letter in blanks") << "  A  "
                                              << "";
        QTest::newRow("blanks around") << " Kaya "
                                       << "Kaya";
        QTest::newRow("two letters") << "Ok"
                                     << "Ok";
    }
    void arama() {
        QFETCH(QString, metin);
        QFETCH(QString, giden);
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(R"({"ok":true,"yeterli":false})"));
        QVERIFY(ac());
        // Opened without a surname, the page has an empty field and has asked for nothing.
        QCOMPARE(bul<QLineEdit>("soyadAlani")->text(), QString());
        QCOMPARE(sayi(), 0);  // nothing at the start without a surname
        ara(metin);
        tikla("goster");
        bitsin();
        const auto istekler = o->servis.istekler("soyadi_sayfasi");
        // Two requests, as ara() searches with Return and tikla() presses the button after it:
        // both ways must apply the same rule about length.
        QCOMPARE(istekler.size(), giden.isEmpty() ? 0 : 2);
        if (giden.isEmpty()) {
            // A search that was not sent leaves no trace: there is no result object and the result
            // area stays hidden.
            QVERIFY(!ekran->sonuc());
            QVERIFY(!bul<QWidget>("sonuc")->isVisible());
            return;
        }
        QCOMPARE(istekler[0].sorguDegeri("soyad"), std::optional<QString>(giden));
        // The surname travels alone in the query of a GET. The tree that is open is not named to
        // the service.
        QVERIFY(!istekler[0].sorguDegeri("agac_id"));
        QCOMPARE(istekler[0].yontem, QByteArray("GET"));
    }

    // Hostile answers, each key removed or of another kind: the search ends with its result or
    // its error, never a spinner left turning, and nothing crashes.
    void bozukCevaplar_data() { bozuk_cevap::satirlar({{QStringLiteral("soyadi_sayfasi"), kTam}}); }
    void bozukCevaplar() {
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        o->servis.yanitla(eylem, YerelYanit::json(govde));
        QVERIFY(ac(QStringLiteral("Kaya")));
        // The search starts by itself because the page opens with a surname. Waiting for the
        // request first makes sure that the quiet checked next comes after the search and not
        // before it.
        QTRY_COMPARE(sayi(), 1);
        QVERIFY(bozuk_cevap::sustu(ekran, [this] { return ekran->mesgul(); }));
        // Which of the two it is depends on the damaged key: some answers can still be shown,
        // others are refused. What no row may do is end with neither a result nor a message.
        QVERIFY(bul<QWidget>("sonuc")->isVisible() || !o->sunum.gunluk().isEmpty());
    }

    void baslangictaArar() {
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(kTam));
        QVERIFY(ac(QStringLiteral("Kaya")));
        QCOMPARE(bul<QLineEdit>("soyadAlani")->text(), QString("Kaya"));
        bitsin();
        // One request only: putting the surname in the field and searching for it at the start do
        // not each send one.
        QCOMPARE(sayi(), 1);
        QCOMPARE(bul<QLabel>("soyadBasligi")->text(), QString("Kaya"));
    }

    // What each answer shows: no counts without `yeterli` true, sections only for what it holds.
    void sonuc_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("yetersiz");  // the note; "" when the counts show
        QTest::addColumn<QStringList>("yazilislar");
        QTest::addColumn<QStringList>("ulkeler");
        QTest::addColumn<QStringList>("yerler");
        QTest::addColumn<QList<double>>("cubuklar");
        // The note for a missing `esik`, where 5 is the default. The text holds a single "5",
        // which lets the row for threshold 8 be made by replacing that character.
        const QString not5 = QStringLiteral(
            "Bu soyadı için henüz yeterli veri yok (en az 5 farklı aile ağacı gerekir). "
            "Gizlilik için daha az veride hiçbir şey gösterilmez.");
        // The answer does give a count of trees, 3, and the page must keep it to itself.
        QTest::newRow("not enough, no threshold")
            << QByteArray(R"({"ok":true,"yeterli":false,"agac_sayisi":3})") << not5 << QStringList()
            << QStringList() << QStringList() << QList<double>();
        QTest::newRow("not enough, threshold 8")
            << QByteArray(R"({"ok":true,"yeterli":false,"esik":8})") << QString(not5).replace(u'5', u'8')
            << QStringList() << QStringList() << QStringList() << QList<double>();
        // The counts need the JSON value true. With the text "true" the page shows the note, even
        // though 40 trees are reported.
        QTest::newRow("true as text counts not")
            << QByteArray(R"({"ok":true,"yeterli":"true","soyad":"Kaya","agac_sayisi":40})") << not5
            << QStringList() << QStringList() << QStringList() << QList<double>();
        // "tr" gets its country's name, while "xx" has none and falls back to the code in
        // capitals. Places are the cities with their country, Rize alone because its country is
        // empty, and then the birthplace.
        QTest::newRow("full") << QByteArray(kTam) << "" << QStringList{"Kaya", "Kaja"}
                              << QStringList{"Turkey", "XX"} << QStringList{"Trabzon, Turkey", "Rize", "Of"}
                              << QList<double>{1.0, 0.04};
        // A single spelling says nothing beyond the heading, so no chip is expected although the
        // answer lists one.
        QTest::newRow("one spelling, no lists")
            << QByteArray(R"({"ok":true,"yeterli":true,"soyad":"Kaya","agac_sayisi":5,"kisi_sayisi":10,)"
                          R"("yazilislar":["Kaya"]})")
            << "" << QStringList() << QStringList() << QStringList() << QList<double>();
    }
    void sonuc() {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, yetersiz);
        QFETCH(QStringList, yazilislar);
        QFETCH(QStringList, ulkeler);
        QFETCH(QStringList, yerler);
        QFETCH(QList<double>, cubuklar);
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(cevap));
        QVERIFY(ac(QStringLiteral("Kaya")));
        bitsin();
        QVERIFY(bul<QWidget>("sonuc")->isVisible());
        QCOMPARE(bul<QWidget>("yetersiz")->isVisible(), !yetersiz.isEmpty());
        QCOMPARE(bul<QWidget>("agac_sayisi")->isVisible(), yetersiz.isEmpty());
        // Under the threshold only the note is compared; the expected lists of those rows are
        // empty and are not looked at.
        if (!yetersiz.isEmpty()) {
            QCOMPARE(bul<QLabel>("yetersizMetni")->text(), yetersiz);
            QVERIFY(!bul<QWidget>("yuvarlamaNotu")->isVisible());
            return;
        }
        // The "~" marks the number as rounded, in keeping with the note checked at the end.
        QCOMPARE(bul<QWidget>("agac_sayisi")->findChild<QLabel*>("sayi")->text().front(), u'~');
        QCOMPARE(metinler(bul<SatirListesi>("yazilislar")), yazilislar);
        QStringList ulkeAdlari;
        for (QWidget* w : satirlari(bul<SatirListesi>("ulkeler")))
            ulkeAdlari << qobject_cast<ListeSatiri*>(w)->baslik()->text();
        // satirlari() gives nothing for a hidden list, so an empty expectation also accepts a
        // section that is not on show.
        QCOMPARE(ulkeAdlari, ulkeler);
        QCOMPARE(metinler(bul<SatirListesi>("yerler")), yerler);
        QList<double> oranlar;
        for (QWidget* w : satirlari(bul<SatirListesi>("donemler")))
            oranlar << w->findChild<DonemCubugu*>()->oran();
        QCOMPARE(oranlar, cubuklar);
        QVERIFY(bul<QWidget>("yuvarlamaNotu")->isVisible());
    }

    // The looks given exactly, each its own role and not the nearest one.
    void yaziStilleri_data() {
        // `metin` is how the label is found, so it must be the exact text that kTam puts on the
        // page: "~40" comes from its `agac_sayisi`. `gorunum` reads family, size, weight, colour.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gorunum");
        QTest::newRow("surname") << "Kaya"
                                 << "serif 24 700 #1f2a22";
        QTest::newRow("count") << "~40"
                               << "sans 26 700 #1f2a22";
        QTest::newRow("count label") << "aile ağacında geçiyor"
                                     << "sans 12.5 400 #1f2a22";
        QTest::newRow("heading") << "Yazılışlar"
                                 << "serif 16 700 #2f4a35";
        QTest::newRow("decade") << "1900'ler"
                                << "sans 14 400 #1f2a22";
        QTest::newRow("note") << "Sayılar 5'e yuvarlanır"
                              << "sans 12 400 #6b7268";
    }
    void yaziStilleri() {
        QFETCH(QString, metin);
        QFETCH(QString, gorunum);
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(kTam));
        QVERIFY(ac(QStringLiteral("Kaya")));
        bitsin();
        QCOMPARE(yazi_stili::tarif(yazi_stili::metinli(bul<QWidget>("sonuc"), metin)), gorunum);
    }

    // A failed search keeps what the page showed, and says why.
    void hataliArama() {
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(kTam));
        QVERIFY(ac(QStringLiteral("Kaya")));
        bitsin();
        // Replaces the answer used so far, so the second search meets a refusal while the first
        // result is still on the page.
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(R"({"ok":false,"message":"Çok fazla arama."})"));
        ara(QStringLiteral("Yılmaz"));
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Çok fazla arama."});
        // The heading goes on naming the surname that the numbers belong to, not the one just
        // typed.
        QCOMPARE(bul<QLabel>("soyadBasligi")->text(), QString("Kaya"));
        QVERIFY(bul<QPushButton>("goster")->isEnabled());
        // The kept result is dimmed, the error above it, so the two are not read together.
        auto* sonuc = bul<QWidget>("sonuc");
        auto* hata = bul<QLabel>("aramaHatasi");
        QVERIFY(sonuc->isVisible() && hata->isVisible());
        QCOMPARE(hata->text(), QStringLiteral("Çok fazla arama."));
        // Both edges are taken in the screen's coordinates: the bottom of the error may not lie
        // below the top of the result. It is tried repeatedly because the label has only just been
        // shown and the layout may still have to move the result down.
        QTRY_VERIFY(hata->mapTo(ekran, QPoint(0, hata->height())).y() <= sonuc->mapTo(ekran, QPoint()).y());
        // The effect stays on the widget and is switched on and off. The end of this test relies
        // on that, using the same pointer after the next answer.
        auto* soluk = qobject_cast<QGraphicsOpacityEffect*>(sonuc->graphicsEffect());
        QVERIFY(soluk && soluk->isEnabled() && soluk->opacity() < 1);
        QVERIFY(!resimKaydet(o->gezgin.get(), "soyadi_hatali_arama").isEmpty());
        // The next answer clears both.
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(kTam));
        ara(QStringLiteral("Kaya"));
        QVERIFY(!hata->isVisible());
        QVERIFY(!soluk->isEnabled());
        QVERIFY(sonuc->isVisible());
    }

    // A new answer keeps the chip and the row of every key still present and drops the rest;
    // a row's widget stays the same object, in the answer's order.
    void satirlarKalir() {
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(kTam));
        QVERIFY(ac(QStringLiteral("Kaya")));
        bitsin();
        // The list objects are fetched once and used across all three answers: they too must
        // outlive a new result, not only their rows.
        auto* yazilislar = bul<SatirListesi>("yazilislar");
        auto* ulkeler = bul<SatirListesi>("ulkeler");
        // QPointer turns null when its widget is deleted. It can therefore show both things this
        // test is about: that a row is still the same object, and that a dropped one is really
        // gone.
        QPointer<QWidget> kaja = yazilislar->satirBul(QStringLiteral("Kaja"));
        QPointer<QWidget> kaya = yazilislar->satirBul(QStringLiteral("Kaya"));
        QPointer<QWidget> tr = ulkeler->satirBul(QStringLiteral("tr"));
        QPointer<QWidget> xx = ulkeler->satirBul(QStringLiteral("xx"));
        QPointer<QWidget> donem = bul<SatirListesi>("donemler")->satirBul(QStringLiteral("1900'ler"));
        QVERIFY(kaja && kaya && tr && xx && donem);
        // Against kTam this answer swaps the two spellings and puts a new one between them, drops
        // "xx", halves a decade, adds another and leaves the places out.
        o->servis.yanitla(
            "soyadi_sayfasi",
            YerelYanit::json(
                R"({"ok":true,"yeterli":true,"soyad":"Kaya","agac_sayisi":45,)"
                R"("kisi_sayisi":1300,"yazilislar":["Kaja","Kaia","Kaya"],)"
                R"("ulkeler":[{"ulke":"tr","kisi":950}],)"
                R"("donemler":[{"onyil":"1900'ler","kisi":100},{"onyil":"1890'lar","kisi":200}]})"));
        ara(QStringLiteral("Kaya"));
        QCOMPARE(metinler(yazilislar), (QStringList{"Kaja", "Kaia", "Kaya"}));
        // This widget was at position 1 and is now at 0: it was moved, not built again.
        QCOMPARE(yazilislar->satir(0), kaja.data());
        QCOMPARE(yazilislar->satir(2), kaya.data());
        QCOMPARE(satirlari(ulkeler), QList<QWidget*>{tr.data()});
        // The row kept for "tr" has to take the new count, from 900 to 950. Keeping the object
        // must not mean keeping its text.
        QCOMPARE(qobject_cast<ListeSatiri*>(tr.data())->findChild<QLabel*>("sayi")->text(),
                 QStringLiteral("~950"));
        // Retried, because a dropped row may be deleted only when the event loop next runs.
        QTRY_VERIFY(!xx);
        QVERIFY(donem);
        // The bar stood at 200/200 and is now 100/200: the largest count comes from the decade
        // just added, so rows that stay must have their share worked out anew.
        QCOMPARE(donem->findChild<DonemCubugu*>()->oran(), 0.5);
        QVERIFY(!bul<QWidget>("yerler")->isVisible());
        // An answer without enough trees hides the counts and keeps nothing on show of them.
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(R"({"ok":true,"yeterli":false})"));
        ara(QStringLiteral("Kaya"));
        QVERIFY(bul<QWidget>("yetersiz")->isVisible());
        QVERIFY(!yazilislar->isVisible());
        QVERIFY(!bul<QWidget>("agac_sayisi")->isVisible());
    }

    void mesgulkenDugmeKapali() {
        // The slow answer keeps the page busy long enough to check the closed button and the
        // spinner.
        o->servis.yanitla("soyadi_sayfasi", kod_ekrani::yavas(R"({"ok":true,"yeterli":false})"));
        QVERIFY(ac(QStringLiteral("Kaya")));
        QVERIFY(ekran->mesgul());
        QVERIFY(!bul<QPushButton>("goster")->isEnabled());
        QVERIFY(bul<QWidget>("halka")->isVisible());
        // The button is disabled, but the field still takes Return. The count of 1 below shows
        // that this second search is swallowed and not kept for later.
        QTest::keyClick(bul<QLineEdit>("soyadAlani"), Qt::Key_Return);
        bitsin();
        QCOMPARE(sayi(), 1);
        QVERIFY(!bul<QWidget>("halka")->isVisible());
    }

    // The "more" tab's entry opens this screen with an empty field.
    void dahaFazladan() {
        QVERIFY(qobject_cast<SoyadiEkrani*>(sayfa_oturumu::dahaFazladanAc(*o, QStringLiteral("soyadi"))));
        // This way in does not go through ac(), so `ekran` is set by hand before bul() looks for
        // the field.
        ekran = qobject_cast<SoyadiEkrani*>(o->gezgin->ust());
        QCOMPARE(bul<QLineEdit>("soyadAlani")->text(), QString());
        QCOMPARE(o->sunum.gunluk(), QStringList());
        // Gives a search queued at opening the chance to go out; without this the count of 0 could
        // simply be too early.
        QCoreApplication::processEvents();
        QCOMPARE(sayi(), 0);
    }

    // The field and the button by keyboard; the button's assistive press searches.
    void klavyeVeErisim() {
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(R"({"ok":true,"yeterli":false})"));
        QVERIFY(ac());
        yaz("soyadAlani", "Kaya");
        auto* alan = bul<QLineEdit>("soyadAlani");
        // The accessible name is set on the field itself, so a screen reader can announce it while
        // it is empty.
        QCOMPARE(alan->accessibleName(), QString("Soyadı yazın"));
        QCOMPARE(alan->maxLength(), 60);
        QVERIFY(alan->hasFocus());
        QTest::keyClick(alan, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bul<QWidget>("goster"));
        auto* dugme = QAccessible::queryAccessibleInterface(bul("goster"));
        QCOMPARE(dugme->text(QAccessible::Name), QString("Göster"));
        // The press goes through the accessibility interface, the way a screen reader makes it,
        // with no mouse or key event.
        dugme->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The action may be carried out later by the event loop, hence the retry.
        QTRY_COMPARE(sayi(), 1);
    }

    // The profile's buttons: the surname page for a surname, the record search only for whom
    // it may name; nothing at all when neither applies.
    void disBaglantilar_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QStringList>("dugmeler");
        // The blanks around " Kaya " are gone from the button's text, as they are from the search
        // it opens.
        QTest::newRow("deceased") << QByteArray(R"({"vefat_durum":"vefat","ad":"Ayşe","soyad":" Kaya "})")
                                  << QStringList{"\"Kaya\" soyadı hakkında toplu bilgi",
                                                 "FamilySearch'te ara"};
        QTest::newRow("living") << QByteArray(R"({"vefat_durum":"yasiyor","ad":"Ali","soyad":"Kaya"})")
                                << QStringList{"\"Kaya\" soyadı hakkında toplu bilgi"};
        // The mask stops only the button that would name the person to an outside service. The
        // surname page tells about everyone with the name, so its button stays.
        QTest::newRow("masked deceased")
            << QByteArray(R"({"vefat_durum":"vefat","ad":"Ali","soyad":"Kaya","maske":"x"})")
            << QStringList{"\"Kaya\" soyadı hakkında toplu bilgi"};
        // A surname of blanks counts as none, which rules out both buttons at once, even for a
        // deceased person.
        QTest::newRow("neither") << QByteArray(R"({"vefat_durum":"vefat","ad":"Ali","soyad":"  "})")
                                 << QStringList();
    }
    void disBaglantilar() {
        QFETCH(QByteArray, kisi);
        QFETCH(QStringList, dugmeler);
        // The profile reaches the view through its slot, not through this family's headers.
        const auto yapici = rota::yuva(o->baglam, agac_rotalari::kisiDisBaglantilar);
        QVERIFY(yapici);
        // The view is made without a parent, so the pointer owns it and deletes it at the end of
        // the test.
        std::unique_ptr<QWidget> gorunum(yapici(o->baglam, *Kayit::ayristir(kisi)));
        gorunum->resize(440, 120);
        gorunum->show();
        QStringList metin;
        for (auto* d : gorunum->findChildren<QPushButton*>()) metin << d->text();
        // Both the texts and their order are compared, so an extra button fails the row as much as
        // a missing one.
        QCOMPARE(metin, dugmeler);
        if (dugmeler.isEmpty()) {
            // The view was asked to be 440 by 120 and still measures nothing, so a profile without
            // links shows no empty gap.
            QCOMPARE(gorunum->size(), QSize(0, 0));
            return;
        }
        // Taken before the press so that the check further down can show that the record search
        // goes to the browser only and sends nothing to the local service.
        const int onceki = int(o->servis.istekler().size());
        QCOMPARE(int(o->platform.urlAcici.istekler.size()), 0);
        // Absent for the living and the masked; those rows go straight on to the surname button.
        if (auto* fs = gorunum->findChild<QPushButton*>("familySearch")) {
            QVERIFY(!fs->toolTip().isEmpty());
            QTest::mouseClick(fs, Qt::LeftButton);
            QCOMPARE(int(o->platform.urlAcici.istekler.size()), 1);
            // The host is checked here, on the address as it was handed over to be opened;
            // familySearchUrl() compares scheme, path and query.
            QCOMPARE(o->platform.urlAcici.istekler[0].adres.host(), QString("www.familysearch.org"));
        }
        QCOMPARE(int(o->servis.istekler().size()), onceki);
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(R"({"ok":true,"yeterli":false})"));
        // Every row that gets this far has a surname button, so the lookup is not checked. The
        // press opens the page with the trimmed surname and searches at once, which the count of 1
        // confirms.
        QTest::mouseClick(gorunum->findChild<QPushButton*>("soyadiSayfasi"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<SoyadiEkrani*>(o->gezgin->ust()));
        ekran = qobject_cast<SoyadiEkrani*>(o->gezgin->ust());
        QCOMPARE(bul<QLineEdit>("soyadAlani")->text(), QString("Kaya"));
        QTRY_COMPARE(sayi(), 1);
    }

    void resimler_data() { sayfa_oturumu::resimSatirlari(); }
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Language and scale are prepared before the page and the view are built, so both are made
        // under the settings their pictures are named after.
        const QString ek = sayfa_oturumu::resimHazirla(*o, dil, olcek);
        o->servis.yanitla("soyadi_sayfasi", YerelYanit::json(kTam));
        QVERIFY(ac(QStringLiteral("Kaya")));
        bitsin();
        QVERIFY(!resimKaydet(o->gezgin.get(), "soyadi_" + ek).isEmpty());
        // Built directly, not through the slot, since only its look matters here. The person is
        // deceased and has both names, so the picture shows both buttons.
        std::unique_ptr<QWidget> gorunum(
            new KisiDisBaglantilar(o->baglam, json(R"({"vefat_durum":"vefat","ad":"Ayşe","soyad":"Kaya"})")));
        gorunum->resize(420, 110);
        gorunum->show();
        QVERIFY(!resimKaydet(gorunum.get(), "kisi_dis_baglantilar_" + ek).isEmpty());
        // The style's own size times the scale: the scale has to reach the button, and only once.
        QCOMPARE(bul("goster")->font().pointSizeF(), tema::stil(tema::Rol::Vurgu).yazi.pointSizeF() * olcek);
        if (dil == u"en") QCOMPARE(bul("goster")->text(), QString("Show"));
    }
};

// Provides the QApplication and runs the slots in order. The moc file included below is needed
// because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstSoyadiEkrani)
#include "tst_soyadi_ekrani.moc"
