// Followed people and the private calendar feed over the local service: what each reads and
// writes, unfollowing (the last person, a failed write), the feed's states, the address handed to
// a calendar program or to the subscribe page, copying, a failed first read, and the look.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kesfet/kesfet.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kesfet/takiplerim_ekrani.h"
#include "ekranlar/kesfet/takvim_abone_ekrani.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// The second person has a photo key and the first has none. takiplerim() checks that `c1` ends up
// in the address of the avatar.
const char* const kIkiKisi =
    R"({"ok":true,"kisiler":[{"kisi_id":2,"ad":"Ayşe Yılmaz"},{"kisi_id":3,"ad":"Can Yılmaz","foto":"c1"}]})";
// The list after person 2 is gone: what the service gives on the second read.
const char* const kBirKisi = R"({"ok":true,"kisiler":[{"kisi_id":3,"ad":"Can Yılmaz"}]})";
// Quoted, outside a raw string: moc would read its "//" as a comment there.
const char* const kAdres = "https://h/a?u=https://y";

// The address is put in without escaping, so it must not hold a quote or a backslash.
QByteArray adresli(const QString& url) { return R"({"ok":true,"url":")" + url.toUtf8() + "\"}"; }

}  // namespace

// Two screens are tested, each over a fresh session whose tree init() has already loaded. A test
// sets the service's answers, opens the screen, presses buttons by object name and compares the
// requests, the addresses launched, the clipboard and the messages. The list of people is read
// again after a write, while the calendar screen takes its new state from the answer to the write
// itself.
class TstTakipEkranlari : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    // The names as the rows show them, top to bottom. Each row of the list must be a ListeSatiri.
    static QStringList adlar(QWidget* e) {
        QStringList l;
        auto* liste = e->findChild<SatirListesi*>(QStringLiteral("takipler"));
        for (int i = 0; i < liste->sayi(); ++i)
            l << qobject_cast<ListeSatiri*>(liste->satir(i))->baslik()->text();
        return l;
    }
    // False for a widget that is missing as well as for a hidden one, so the negated checks accept
    // both.
    static bool gorunur(QWidget* e, const char* ad) {
        auto* w = e->findChild<QWidget*>(QString::fromLatin1(ad));
        return w && w->isVisibleTo(e);
    }
    // click() has no effect on a disabled button, so a button that is wrongly disabled shows up in
    // the check that follows.
    static void bas(QWidget* e, const char* ad) {
        e->findChild<QPushButton*>(QString::fromLatin1(ad))->click();
    }
    // The encoded form is compared, since the percent signs are part of what the subscribe page
    // receives. A decoded text would hide a wrong escape.
    QStringList acilanlar() const {
        QStringList l;
        for (const auto& i : o->platform.urlAcici.istekler) l << QString::fromLatin1(i.adres.toEncoded());
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        // The language is set before yukle() and before a screen is built. The other tests compare
        // Turkish texts and keep the session's default.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
    }
    void cleanup() {
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The list asks with the tree alone; unfollowing writes at once, then reads again, and the
    // last person gone leaves the empty text.
    void takiplerim() {
        // The first read gets two people and later ones get one, as if the service had carried out
        // the unfollow in between.
        o->servis.birKezYanitla("takiplerim", YerelYanit::json(kIkiKisi));
        o->servis.yanitla("takiplerim", YerelYanit::json(kBirKisi));
        auto* e = ekranAc<TakiplerimEkrani>(*o, kesfet_rotalari::takiplerim);
        QVERIFY(e);
        const auto okuma = o->servis.istekler("takiplerim");
        QCOMPARE(okuma.size(), 1);
        QCOMPARE(okuma[0].sorguOgeleri.size(), 2);  // the action and the tree
        QCOMPARE(okuma[0].deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(adlar(e), (QStringList{"Ayşe Yılmaz", "Can Yılmaz"}));
        QVERIFY(!gorunur(e, "bosMetni"));
        auto* liste = e->findChild<SatirListesi*>(QStringLiteral("takipler"));
        auto* avatar =
            qobject_cast<kesfet::KesfetAvatar*>(qobject_cast<ListeSatiri*>(liste->satir(1))->onde());
        QVERIFY(avatar);
        // 5 is the tree and c1 the photo key from the record of the second person.
        QCOMPARE(avatar->yol(), QStringLiteral("/tarnelo-medya?a=5&k=c1&b=t"));
        QVERIFY(o->sunum.gosterilenler.isEmpty());

        // Created after the first load, so it counts only the reads that follow an unfollow.
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        liste->satir(0)->findChild<QPushButton*>(QStringLiteral("takibiBirak"))->click();
        QVERIFY(bitti.wait());
        // Row 0 was person 2, and the id in the body has to be that of the row pressed.
        QCOMPARE(o->servis.istekler("takip_birak")[0].govde, QByteArray(R"({"agac_id":5,"kisi_id":2})"));
        QCOMPARE(o->servis.istekler("takiplerim").size(), 2);
        QCOMPARE(adlar(e), QStringList{"Can Yılmaz"});

        // Replaces the standing answer before the click, because the read that follows the write
        // must already find the list empty.
        o->servis.yanitla("takiplerim", YerelYanit::json(R"({"ok":true,"kisiler":[]})"));
        // After the reload row 0 is the other person, so the button must now send 3. A row that
        // kept its old id would send 2 again.
        liste->satir(0)->findChild<QPushButton*>(QStringLiteral("takibiBirak"))->click();
        QVERIFY(bitti.wait());
        QCOMPARE(o->servis.istekler("takip_birak")[1].govde, QByteArray(R"({"agac_id":5,"kisi_id":3})"));
        QCOMPARE(adlar(e), QStringList());
        QVERIFY(gorunur(e, "bosMetni"));
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("bosMetni"))->text(),
                 QStringLiteral("Kimseyi takip etmiyorsunuz. Bir kişinin profilinde \"Takip et\" deyin."));
    }

    // A failed unfollow says so and reads nothing again.
    void birakmaHatasi() {
        o->servis.yanitla("takiplerim", YerelYanit::json(kBirKisi));
        o->servis.yanitla("takip_birak", YerelYanit::json(R"({"ok":false,"message":"Yetkiniz yok"})"));
        auto* e = ekranAc<TakiplerimEkrani>(*o, kesfet_rotalari::takiplerim);
        QVERIFY(e);
        e->findChild<QPushButton*>(QStringLiteral("takibiBirak"))->click();
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Yetkiniz yok"});
        QCOMPARE(o->servis.istekler("takip_birak").size(), 1);
        // Time for an unwanted second read to reach the service. The row has to stay, since the
        // person is still followed.
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("takiplerim").size(), 1);
        QCOMPARE(adlar(e), QStringList{"Can Yılmaz"});
    }

    // No feed offers creating one; creating shows the address and its actions, replacing
    // changes it, closing without an address goes back; each write carries the tree alone.
    void takvimHalleri() {
        // An answer that is ok but has no `url` means that no feed exists yet; it is not an error.
        o->servis.yanitla("ics_bilgi", YerelYanit::json(R"({"ok":true})"));
        auto* e = ekranAc<TakvimAboneEkrani>(*o, kesfet_rotalari::takvimAbone);
        QVERIFY(e);
        QCOMPARE(o->servis.istekler("ics_bilgi")[0].yontem, QByteArray("GET"));
        QCOMPARE(o->servis.istekler("ics_bilgi")[0].deger("agac_id"), QStringLiteral("5"));
        QVERIFY(gorunur(e, "olustur"));
        QVERIFY(!gorunur(e, "adresKutu"));

        o->servis.yanitla("ics_olustur", YerelYanit::json(adresli(QStringLiteral("https://h/t1.ics"))));
        // Holds the answer back, so the loading state can be seen for certain. It must be set
        // before the click, or the answer could arrive first.
        o->servis.tut("ics_olustur");
        bas(e, "olustur");
        QTRY_COMPARE(o->servis.istekler("ics_olustur").size(), 1);
        QCOMPARE(e->hal(), Ekran::Hal::Yukleniyor);
        o->servis.birak("ics_olustur");
        QTRY_COMPARE(e->hal(), Ekran::Hal::Icerik);
        const auto yazma = o->servis.istekler("ics_olustur")[0];
        QCOMPARE(yazma.yontem, QByteArray("POST"));
        QCOMPARE(yazma.govde, QByteArray(R"({"agac_id":5})"));
        QVERIFY(!gorunur(e, "olustur"));
        QVERIFY(gorunur(e, "adresKutu"));
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("adres"))->text(), QStringLiteral("https://h/t1.ics"));

        o->servis.yanitla("ics_olustur", YerelYanit::json(adresli(QStringLiteral("https://h/t2.ics"))));
        // Replacing goes through the same action as creating. The new answer is set first, and the
        // screen has to take over the second address.
        bas(e, "yeniBaglanti");
        QTRY_COMPARE(e->adres(), std::optional<QString>(QStringLiteral("https://h/t2.ics")));
        QTRY_COMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("adres"))->text(), QStringLiteral("https://h/t2.ics"));

        // A failed write keeps the address.
        o->servis.birKezYanitla("ics_kapat", YerelYanit::json(R"({"ok":false,"message":"Olmadı"})"));
        bas(e, "kapat");
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Olmadı"});
        QTRY_COMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(e->adres(), std::optional<QString>(QStringLiteral("https://h/t2.ics")));

        o->servis.yanitla("ics_kapat", YerelYanit::json(R"({"ok":true})"));
        bas(e, "kapat");
        // The refused close counts too, so the successful one is the second request, index 1
        // below.
        QTRY_COMPARE(o->servis.istekler("ics_kapat").size(), 2);
        QTRY_VERIFY(!e->adres());
        QTRY_COMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(o->servis.istekler("ics_kapat")[1].govde, QByteArray(R"({"agac_id":5})"));
        QVERIFY(gorunur(e, "olustur"));
        QVERIFY(!gorunur(e, "adresKutu"));
        // Create, replace and close have all changed the screen, yet the feed was read only once,
        // at the start.
        QCOMPARE(o->servis.istekler("ics_bilgi").size(), 1);
    }

    // A failed first read offers reading again, never creating a feed.
    void takvimOkumaHatasi() {
        // First a refusal, then an answer with an address, so the retry leads straight to an
        // existing feed.
        o->servis.birKezYanitla("ics_bilgi", YerelYanit::json(R"({"ok":false,"message":"Bağlantı yok"})"));
        o->servis.yanitla("ics_bilgi", YerelYanit::json(adresli(QString::fromLatin1(kAdres))));
        auto* e = ekranAc<TakvimAboneEkrani>(*o, kesfet_rotalari::takvimAbone);
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        // After a failed read it is unknown whether a feed exists. Offering to create one could
        // replace an address that is already in use.
        QVERIFY(!gorunur(e, "olustur"));
        auto* tekrar = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
        QVERIFY(tekrar && tekrar->isVisibleTo(e));
        QCOMPARE(tekrar->text(), QStringLiteral("Tekrar dene"));
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        tekrar->click();
        QVERIFY(bitti.wait());
        QCOMPARE(o->servis.istekler("ics_bilgi").size(), 2);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QVERIFY(gorunur(e, "adresKutu"));
        QVERIFY(o->servis.istekler("ics_olustur").isEmpty());
    }

    // "Takvime ekle" hands over the address as "webcal:"; only a launch that could not be
    // handed over at all opens the subscribe page, with the address as one encoded value.
    void takvimeEkle_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QList<int>>("sonuclar");  // UrlAcici::Sonuc, one per launch
        QTest::addColumn<QStringList>("acilan");   // after the subscribe page's origin for "+"
        // The results are passed as numbers so that the column is a plain QList<int>; the test
        // turns them back into the enum.
        const int acildi = int(UrlAcici::Sonuc::Acildi);
        const int acilmadi = int(UrlAcici::Sonuc::Acilmadi);
        const int hata = int(UrlAcici::Sonuc::Hata);
        const QString w = QStringLiteral("webcal://h/a?u=https://y");
        // The whole webcal address is one query value, so its own marks are escaped: ":" becomes
        // %3A, "/" %2F, "?" %3F and "=" %3D. Left bare, an "&" in it would end the value early.
        const QString sayfa = QStringLiteral("+/calendar/r?cid=webcal%3A%2F%2Fh%2Fa%3Fu%3Dhttps%3A%2F%2Fy");
        QTest::newRow("opened") << QString::fromLatin1(kAdres) << QList<int>{acildi} << QStringList{w};
        // A refusal to open is not an error, so one launch is all there is. The fallback in the
        // next row needs the result Hata.
        QTest::newRow("not opened") << QString::fromLatin1(kAdres) << QList<int>{acilmadi} << QStringList{w};
        QTest::newRow("error") << QString::fromLatin1(kAdres) << QList<int>{hata, acildi}
                               << QStringList{w, sayfa};
        // The marks '(*)!'~ stay bare in the query value, while "&" becomes %26.
        QTest::newRow("marks kept as they are")
            << "https://h/f?x=1&y='(*)!'~" << QList<int>{hata, acildi}
            << QStringList{"webcal://h/f?x=1&y='(*)!'~",
                           "+/calendar/r?cid=webcal%3A%2F%2Fh%2Ff%3Fx%3D1%26y%3D'(*)!'~"};
        // An address that is not https launches nothing, neither the calendar nor the subscribe
        // page. The two prepared results stay unused.
        QTest::newRow("not https") << "http://h/a.ics" << QList<int>{hata, acildi} << QStringList();
    }
    void takvimeEkle() {
        QFETCH(QString, url);
        QFETCH(QList<int>, sonuclar);
        QFETCH(QStringList, acilan);
        o->servis.yanitla("ics_bilgi", YerelYanit::json(adresli(url)));
        auto* e = ekranAc<TakvimAboneEkrani>(*o, kesfet_rotalari::takvimAbone);
        QVERIFY(e);
        for (const int s : sonuclar) o->platform.urlAcici.sonuclar << UrlAcici::Sonuc(s);
        bas(e, "takvimeEkle");
        // The rows write "+" where the origin belongs, because the origin is a setting. The webcal
        // entries contain no "+/" and stay as they are.
        for (QString& a : acilan) a.replace(QStringLiteral("+/"), TakvimAboneEkrani::abonelikKokeni() + u'/');
        QCOMPARE(acilanlar(), acilan);
        // The row without a launch has no first request to look at.
        if (!acilan.isEmpty())
            QCOMPARE(o->platform.urlAcici.istekler[0].izinliSemalar, QStringList{"webcal"});
        // Holds for each row: neither the fallback nor the address that is not https brings a
        // message.
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // The subscribe page's origin is the build's setting: https, no path.
    void abonelikKokeni() {
        const QUrl koken(TakvimAboneEkrani::abonelikKokeni());
        QCOMPARE(koken.scheme(), QStringLiteral("https"));
        QVERIFY(!koken.host().isEmpty());
        // The subscribe address is the origin followed by "/calendar/r", so a path here, even a
        // lone slash, would end up in the middle of it.
        QVERIFY(koken.path().isEmpty());
    }

    // Copying keeps the "https:" address.
    void kopyala() {
        o->servis.yanitla("ics_bilgi", YerelYanit::json(adresli(QString::fromLatin1(kAdres))));
        auto* e = ekranAc<TakvimAboneEkrani>(*o, kesfet_rotalari::takvimAbone);
        QVERIFY(e);
        bas(e, "kopyala");
        // The clipboard gets the address as the service gave it, not the webcal form that is used
        // for launching.
        QCOMPARE(o->platform.pano.konulanMetinler, QStringList{QString::fromLatin1(kAdres)});
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Kopyalandı."});
        QVERIFY(o->platform.urlAcici.istekler.isEmpty());
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    // The row's language and scale are applied in init(), so nothing is fetched here; the row's
    // name tells the pictures apart.
    void gorsel() {
        o->servis.yanitla("takiplerim", YerelYanit::json(kIkiKisi));
        auto* t = ekranAc<TakiplerimEkrani>(*o, kesfet_rotalari::takiplerim);
        QVERIFY(t);
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("takiplerim_%1").arg(QTest::currentDataTag()))
                     .isEmpty());
        o->servis.yanitla(
            "ics_bilgi",
            YerelYanit::json(adresli(QStringLiteral("https://tarnelo.example/ics/5/a1b2c3d4e5f6.ics"))));
        // Opened in the same session as the list before it, so the picture below shows the
        // calendar screen.
        auto* k = ekranAc<TakvimAboneEkrani>(*o, kesfet_rotalari::takvimAbone);
        QVERIFY(k);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("takvim_%1").arg(QTest::currentDataTag()))
                     .isEmpty());
    }
};

// Makes the application object that the theme is applied to. The moc output is included after it,
// since the class is defined in this .cpp file.
QTEST_MAIN(TstTakipEkranlari)
#include "tst_takip_ekranlari.moc"
