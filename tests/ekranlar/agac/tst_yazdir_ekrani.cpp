// Printing over the local service: the request's parameters per kind and choice, the person
// list and its order, what each kind shows, the address opened (the preview's extra query item)
// and the addresses refused, the busy and failure rules, the way in from the "more" tab,
// keyboard and assistive use, and pictures in both languages and scales.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <memory>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/bozuk_cevap.h"
#include "destek/kod_ekrani.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/sayfa_oturumu.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/yazdir_ekrani.h"
#include "ekranlar/kisiler/kisi_listesi.h"
#include "ekranlar/kisiler/kisi_secici.h"
#include "widgets/anahtar.h"
#include "widgets/liste_gorunumu.h"
#include "widgets/liste_satiri.h"

// Drives the print screen from its route to the launcher against a local service whose answers are
// scripted. A test queues the answer for `cikti_baglanti`, opens the screen with `ac`, makes its
// choices with `yap`, presses a button and waits in `bitsin`; then it reads what was recorded: the
// query the service received, the addresses given to the launcher and the presenter's log. The
// answer has to be queued before the button is pressed. The session `o` is made anew for each data
// row, and `ekran` points to the screen last opened.
class TstYazdirEkrani : public QObject, kod_ekrani::EkranEli<YazdirEkrani> {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    // The screen is reached through its route and taken from the top of the navigator. If
    // something else is on top the cast gives null, which is why callers wrap this in QVERIFY. The
    // events are run once so that work queued by the opening is done before the test looks.
    YazdirEkrani* ac() {
        rota::git(o->baglam, agac_rotalari::yazdir, o->gezgin->kokIcerik());
        ekran = qobject_cast<YazdirEkrani*>(o->gezgin->ust());
        QCoreApplication::processEvents();
        return ekran;
    }
    // A null `ekran` counts as finished, so the wait also ends when no screen is left to ask.
    void bitsin() { QTRY_VERIFY(!ekran || !ekran->mesgul()); }
    // The body is written through Kayit, so quotes and backslashes in a test address are escaped
    // by the writer and not by hand.
    void urlYanitla(const QString& url) {
        Kayit k = Kayit::nesne();
        k.ata("ok", true);
        k.ata("url", url);
        o->servis.yanitla("cikti_baglanti", YerelYanit::json(k.yaz()));
    }
    // "tur_kitap", "kagit_A1", "bicim_svg", "tarihGizle", "nesil:7", "kisi:2" (the person the
    // picker's sheet gives), "kisi:oto" ("Otomatik seç").
    void yap(const QString& adim) {
        // The row must be visible, since a click sent to a hidden widget would not show that a
        // user could make this choice.
        if (adim.startsWith(u"tur_")) {
            auto* s = bul<ListeSatiri>(qPrintable(adim));
            QVERIFY2(s && s->isVisible(), qPrintable(adim));
            QTest::mouseClick(s, Qt::LeftButton);
        } else if (adim.startsWith(u"nesil:")) {
            // Among the kinds the slider shows for the fan alone, so a "nesil:" step has to come
            // after "tur_yelpaze".
            auto* s = bul<QSlider>("nesil");
            QVERIFY(s->isVisible());
            // The number follows the six characters of "nesil:", so "nesil:7" sets 7. A value
            // outside the slider's range would be bounded by QSlider.
            s->setValue(adim.mid(6).toInt());
        } else if (adim.startsWith(u"kisi:")) {
            auto* k = bul<QPushButton>("kisiSec");
            QVERIFY(k->isVisible());
            const QString id = adim.mid(5);
            // The answer is queued before the click because the presenter takes it when the sheet
            // is asked for. "kisi:2" queues the id 2, and "kisi:oto" the constant that stands for
            // the automatic choice.
            o->sunum.cevaplar << QVariant::fromValue(id == u"oto" ? kisi_secici::kOtomatik : id.toLongLong());
            QTest::mouseClick(k, Qt::LeftButton);
            QTRY_COMPARE(o->sunum.gunluk().value(0), QString("altPanel: kisiSecici"));
            // The sheet's entry is removed from the log, so a test can later compare the log with
            // just the messages its request caused.
            o->sunum.gosterilenler.clear();
        } else if (adim == u"tarihGizle") {
            // The point is given because QTest would otherwise press the centre of the widget; (6,
            // 6) lies near its top left corner.
            QTest::mouseClick(bul<Anahtar>("tarihGizle"), Qt::LeftButton, {}, QPoint(6, 6));
        } else {
            // Any other step is taken as the name of a button, so "kagit_A1" and "bicim_svg" need
            // no branch of their own.
            tikla(qPrintable(adim));
        }
    }

private Q_SLOTS:
    // Both settings are global to the program and hold for all its tests. With 60000 ms a message
    // does not run out while a test is still looking at the screen.
    void initTestCase() {
        tema::uygula(*qApp);
        Gezgin::mesajSuresiMs = 60000;
    }
    // Runs before each data row, so requests, queued answers and messages do not carry over. A
    // null session fails here, and QtTest then skips the test body.
    void init() { QVERIFY(o = sayfa_oturumu::ac()); }
    void cleanup() { sayfa_oturumu::kapat(o); }

    // The choices made, in order, and the query sent (after its `action`).
    void parametreler_data() {
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<QString>("sorgu");
        // No step is made, yet a root is sent: the screen starts with person 1 chosen.
        QTest::newRow("defaults")
            << QStringList{} << "agac_id=5&tur=poster&kagit=A3&bicim=pdf&nesil=5&tarih_gizle=1&kok_kisi_id=1";
        // The automatic choice leaves `kok_kisi_id` out of the query; it is not sent empty or as a
        // special number.
        QTest::newRow("automatic choice")
            << QStringList{"kisi:oto"} << "agac_id=5&tur=poster&kagit=A3&bicim=pdf&nesil=5&tarih_gizle=1";
        QTest::newRow("another root")
            << QStringList{"kisi:2"}
            << "agac_id=5&tur=poster&kagit=A3&bicim=pdf&nesil=5&tarih_gizle=1&kok_kisi_id=2";
        // The book offers no svg, so the format chosen before falls back to pdf. It takes no root
        // either, and `kok_kisi_id` goes.
        QTest::newRow("svg, then the book") << QStringList{"bicim_svg", "tur_kitap"}
                                            << "agac_id=5&tur=kitap&kagit=A3&bicim=pdf&nesil=5&tarih_gizle=1";
        // The kind comes first because the slider is hidden until the fan is chosen.
        QTest::newRow("fan with its choices")
            << QStringList{"tur_yelpaze", "nesil:7", "kagit_A1", "bicim_svg"}
            << "agac_id=5&tur=yelpaze&kagit=A1&bicim=svg&nesil=7&tarih_gizle=1&kok_kisi_id=1";
        // Paper and generations set for the fan pass through the book and reach the poster. The
        // root left out for the book is back as well, and `nesil=2` is sent although the poster
        // shows no slider.
        QTest::newRow("choices survive the kind")
            << QStringList{"tur_yelpaze", "nesil:2", "kagit_A0", "tur_kitap", "tur_poster"}
            << "agac_id=5&tur=poster&kagit=A0&bicim=pdf&nesil=2&tarih_gizle=1&kok_kisi_id=1";
        // The book hides both controls but their values still go with the request: A4 and 3, not
        // the defaults A3 and 5.
        QTest::newRow("book keeps paper and generations")
            << QStringList{"tur_yelpaze", "nesil:3", "kagit_A4", "tur_kitap"}
            << "agac_id=5&tur=kitap&kagit=A4&bicim=pdf&nesil=3&tarih_gizle=1";
        // The switch starts on, so one click turns `tarih_gizle` from 1 to 0.
        QTest::newRow("dates shown")
            << QStringList{"tarihGizle"}
            << "agac_id=5&tur=poster&kagit=A3&bicim=pdf&nesil=5&tarih_gizle=0&kok_kisi_id=1";
    }
    void parametreler() {
        QFETCH(QStringList, adimlar);
        QFETCH(QString, sorgu);
        // The address lies on the service's own origin, since plain http is refused anywhere else.
        urlYanitla(o->servis.koken() + QStringLiteral("/cikti/baski?t=abc"));
        QVERIFY(ac());
        for (const QString& a : adimlar) yap(a);
        tikla("olustur");
        bitsin();
        const auto istekler = o->servis.istekler("cikti_baglanti");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].yontem, QByteArray("GET"));
        // The whole query is compared as text, which fixes the order of its items too. A new
        // parameter has to be added to each expected row at its exact place.
        QCOMPARE(istekler[0].sorgu, QStringLiteral("action=cikti_baglanti&") + sorgu);
        QCOMPARE(o->platform.urlAcici.istekler.size(), 1);
        QCOMPARE(o->platform.urlAcici.istekler[0].adres.toString(),
                 o->servis.koken() + QStringLiteral("/cikti/baski?t=abc"));
        // A successful opening is silent: no message and no dialog.
        QCOMPARE(o->sunum.gunluk(), QStringList());
    }

    // The book's preview opens the same document with "s=2" as one more query item.
    void onizleme() {
        // The address already carries an encoded plus and a second item. Were the query decoded
        // and built again, `a%2Bb` could turn into `a+b`, which many services read as a blank.
        urlYanitla(o->servis.koken() + QStringLiteral("/cikti/baski?t=a%2Bb&e=1"));
        QVERIFY(ac());
        // The poster is the kind at the start, and it has no preview.
        QVERIFY(!bul("onizle")->isVisible());
        yap(QStringLiteral("tur_kitap"));
        tikla("onizle");
        bitsin();
        QCOMPARE(o->platform.urlAcici.istekler.size(), 1);
        // The encoded form is compared because it shows the escapes as they go out.
        QCOMPARE(QString::fromLatin1(o->platform.urlAcici.istekler[0].adres.toEncoded()),
                 o->servis.koken() + QStringLiteral("/cikti/baski?t=a%2Bb&e=1&s=2"));
        // The request is the same as for an ordinary book: the preview differs in the address
        // opened and not in what the service is asked.
        QCOMPARE(
            o->servis.istekler("cikti_baglanti")[0].sorgu,
            QString("action=cikti_baglanti&agac_id=5&tur=kitap&kagit=A3&bicim=pdf&nesil=5&tarih_gizle=1"));
    }

    // Any https address goes to the launcher (which sends no token); plain http only on the
    // service's own loopback origin. The preview's "&s=2" is appended to the text, so the query
    // keeps its reserved encodings; QUrl reads an encoded unreserved character (%7E) as itself,
    // which names the same address (the text shown for copying keeps it: acilamadi).
    void acilanAdresler_data() {
        // Placeholders are used because QtTest calls the data function before `init`, when no
        // service is running and its port is not known.
        QTest::addColumn<QString>("url");  // {koken}: the local service's origin, {yetki}: its host and port
        QTest::addColumn<bool>("onizle");
        QTest::addColumn<QString>("acilan");  // the encoded address handed to the launcher
        QTest::newRow("https, another host")
            << "https://baski.example/x?t=1" << false << "https://baski.example/x?t=1";
        // The host and port are the service's own but the scheme is not, so this address passes
        // for being https and not by the origin rule.
        QTest::newRow("https on the local host")
            << "https://{yetki}/x?t=1" << false << "https://{yetki}/x?t=1";
        QTest::newRow("encoded tilde read as itself") << "https://cdn.example/d/a%7Eb.pdf?t=x%7Ey%2Bz"
                                                      << false << "https://cdn.example/d/a~b.pdf?t=x~y%2Bz";
        // `%26` is an encoded "&". Decoded, it would cut `sig` short and start another item, so it
        // must reach the launcher unchanged.
        QTest::newRow("preview keeps the query's encoding")
            << "https://cdn.example/d?t=x%7Ey&sig=a%2Fb%3D%26" << true
            << "https://cdn.example/d?t=x~y&sig=a%2Fb%3D%26&s=2";
        QTest::newRow("own origin, preview")
            << "{koken}/b?t=a%2Bb&e=1" << true << "{koken}/b?t=a%2Bb&e=1&s=2";
    }
    void acilanAdresler() {
        QFETCH(QString, url);
        QFETCH(bool, onizle);
        QFETCH(QString, acilan);
        // The expected address may hold placeholders as well, so both texts are filled in, now
        // that the session exists.
        for (QString* m : {&url, &acilan}) {
            m->replace(QStringLiteral("{koken}"), o->servis.koken());
            m->replace(QStringLiteral("{yetki}"), QUrl(o->servis.koken()).authority());
        }
        urlYanitla(url);
        QVERIFY(ac());
        // The preview button is hidden until the book is chosen.
        if (onizle) yap(QStringLiteral("tur_kitap"));
        tikla(onizle ? "onizle" : "olustur");
        bitsin();
        QCOMPARE(o->platform.urlAcici.istekler.size(), 1);
        QCOMPARE(QString::fromLatin1(o->platform.urlAcici.istekler[0].adres.toEncoded()), acilan);
        QCOMPARE(o->sunum.gunluk(), QStringList());
        QVERIFY(!bul<QWidget>("adresKutusu")->isVisible());
    }

    // Another scheme, plain http off the service's origin, or a user part is an error.
    void reddedilenAdresler_data() {
        QTest::addColumn<QString>("url");  // {koken}: the local service's origin, {yetki}: its host and port
        QTest::newRow("http, another host") << "http://baski.example/x?t=1";
        // The port is part of the origin, so the loopback host alone is not enough for plain http.
        QTest::newRow("http, another port") << "http://127.0.0.1:1/x?t=1";
        QTest::newRow("script") << "javascript:alert(1)";
        // This one has a host, so a check for an empty host would let it through; its scheme is
        // what rules it out.
        QTest::newRow("script, slashes") << "javascript://baski.example/%0Aalert(1)";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("relative") << "/cikti/baski?t=1";
        QTest::newRow("empty") << "";
        // The scheme is accepted but there is no host to open.
        QTest::newRow("no host") << "https:///x?t=1";
        // Host and port match the service exactly; the part before "@" alone makes it an error.
        QTest::newRow("user part") << "http://kim@{yetki}/x?t=1";
        QTest::newRow("user part, https") << "https://kim@baski.example/x?t=1";
        // The text begins with the service's origin, so comparing beginnings would accept it. Read
        // as an address, the origin is a user part and the host is baski.example.
        QTest::newRow("origin as a user part") << "{koken}@baski.example/x?t=1";
    }
    void reddedilenAdresler() {
        QFETCH(QString, url);
        url.replace(QStringLiteral("{koken}"), o->servis.koken());
        url.replace(QStringLiteral("{yetki}"), QUrl(o->servis.koken()).authority());
        urlYanitla(url);
        QVERIFY(ac());
        tikla("olustur");
        bitsin();
        QCOMPARE(o->platform.urlAcici.istekler.size(), 0);
        // A refused address ends like a failed request, with the general message. It is not
        // offered for copying either, so the box stays hidden.
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Bir hata oluştu."});
        QVERIFY(bul("olustur")->isEnabled());
        QVERIFY(!bul<QWidget>("adresKutusu")->isVisible());
    }

    // Over an https origin the token's origin rule no longer decides: any https host opens.
    void httpsKoken_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("same origin") << "https://tarnelo.example/p?t=1" << true;
        QTest::newRow("other port") << "https://tarnelo.example:8443/p?t=1" << true;
        // The host only begins with the service's name. It opens because it is https, and no
        // likeness to the origin is needed.
        QTest::newRow("other host") << "https://tarnelo.example.evil.com/p?t=1" << true;
        // The host is the same but the scheme is part of the origin, so plain http does not match
        // an https service.
        QTest::newRow("plain http, same host") << "http://tarnelo.example/p?t=1" << false;
        QTest::newRow("another scheme") << "ftp://tarnelo.example/p?t=1" << false;
    }
    void httpsKoken() {
        QFETCH(QString, url);
        QFETCH(bool, acilir);
        // The local service has a plain http origin, so an Api is built over an https one and the
        // address rule is called directly, without a screen or a request.
        Api api(QStringLiteral("https://tarnelo.example"), &o->ag, &o->depo, &o->tercihler);
        const auto adres = yazdir_ekrani::acilacakAdres(api, url, true);
        QCOMPARE(adres.has_value(), acilir);
        // Each address here already has a query, so the preview's item is joined with "&". A
        // refused address has no value and nothing to compare.
        if (adres) QCOMPARE(adres->toString(), url + QStringLiteral("&s=2"));
    }

    // The launcher opened nothing: the address, as the service wrote it, stays on the screen
    // with a copy button until the next request.
    void acilamadi() {
        // `%7E` is there on purpose: an address passed through QUrl would show "~", so the label
        // can match only if it keeps the service's own text.
        const QString url = QStringLiteral("https://baski.example/x?t=a%7Eb%2B");
        urlYanitla(url);
        o->platform.urlAcici.cevap = false;
        QVERIFY(ac());
        QVERIFY(!bul<QWidget>("adresKutusu")->isVisible());
        tikla("olustur");
        bitsin();
        QCOMPARE(o->platform.urlAcici.istekler.size(), 1);
        QVERIFY(bul<QWidget>("adresKutusu")->isVisible());
        QCOMPARE(bul<QLabel>("adres")->text(), url);
        QVERIFY(!resimKaydet(o->gezgin.get(), "yazdir_acilamadi").isEmpty());
        tikla("kopyala");
        QCOMPARE(o->platform.pano.konulanMetinler, QStringList{url});
        // The log holds the copy message alone, so the failed opening itself raised no message;
        // the box is its notice.
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Kopyalandı."});
        o->platform.urlAcici.cevap = true;
        // A second request that does open clears the box left by the first.
        urlYanitla(url);
        tikla("olustur");
        bitsin();
        QVERIFY(!bul<QWidget>("adresKutusu")->isVisible());
    }

    // Hostile answers, each key removed or of another kind: the request ends with the address
    // opened or shown, or its error; the button is free again and nothing crashes.
    void bozukCevaplar_data() {
        bozuk_cevap::satirlar(
            {{QStringLiteral("cikti_baglanti"), R"({"ok":true,"url":"https:\/\/baski.example\/x"})"}});
    }
    void bozukCevaplar() {
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        o->servis.yanitla(eylem, YerelYanit::json(govde));
        QVERIFY(ac());
        tikla("olustur");
        QVERIFY(bozuk_cevap::sustu(ekran, [this] { return ekran->mesgul(); }));
        QVERIFY(bul("olustur")->isEnabled());
        // Some changed bodies still give an address and others do not, so either an opening or a
        // logged message will do; ending with neither would leave the user without an answer.
        QVERIFY(!o->platform.urlAcici.istekler.isEmpty() || !o->sunum.gunluk().isEmpty());
    }

    // A refusal that brings its own words is shown with those words and not with the general
    // error, and the launcher is not called.
    void hata() {
        o->servis.yanitla("cikti_baglanti", YerelYanit::json(R"({"ok":false,"message":"Ağaç çok büyük."})"));
        QVERIFY(ac());
        tikla("olustur");
        bitsin();
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Ağaç çok büyük."});
        QCOMPARE(o->platform.urlAcici.istekler.size(), 0);
    }

    void mesgul() {
        Kayit govde = Kayit::nesne();
        govde.ata("ok", true);
        govde.ata("url", o->servis.koken() + QStringLiteral("/b?t=1"));
        // The answer is delayed so that the busy state lasts long enough to be looked at.
        o->servis.yanitla("cikti_baglanti", kod_ekrani::yavas(govde.yaz()));
        QVERIFY(ac());
        tikla("olustur");
        QVERIFY(ekran->mesgul());
        QVERIFY(!bul("olustur")->isEnabled());
        // While busy the button carries no icon; it is back once the request has ended.
        QVERIFY(bul("olustur")->icon().isNull());
        // The second press falls on a disabled button, and the count below must stay at one
        // request.
        QTest::mouseClick(bul("olustur"), Qt::LeftButton);
        bitsin();
        QCOMPARE(o->servis.istekler("cikti_baglanti").size(), 1);
        QVERIFY(!bul("olustur")->icon().isNull());
    }

    // What each kind shows.
    void gorunurluk_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("kisiEtiketi");  // "" when the list is hidden
        QTest::addColumn<bool>("nesil");
        QTest::addColumn<bool>("kagit");
        QTest::addColumn<bool>("onizle");
        QTest::newRow("poster") << "tur_poster"
                                << "En üstteki kişi" << false << true << false;
        QTest::newRow("fan") << "tur_yelpaze"
                             << "Kimin ataları?" << true << true << false;
        QTest::newRow("book") << "tur_kitap"
                              << "" << false << false << true;
    }
    void gorunurluk() {
        QFETCH(QString, tur);
        QFETCH(QString, kisiEtiketi);
        QFETCH(bool, nesil);
        QFETCH(bool, kagit);
        QFETCH(bool, onizle);
        QVERIFY(ac());
        yap(tur);
        QCOMPARE(bul<QWidget>("kisiKutusu")->isVisible(), !kisiEtiketi.isEmpty());
        // The accessible name is compared because the button's text is the chosen person; the
        // label changes with the kind.
        if (!kisiEtiketi.isEmpty()) QCOMPARE(bul<QPushButton>("kisiSec")->accessibleName(), kisiEtiketi);
        QCOMPARE(bul<QWidget>("nesilKutusu")->isVisible(), nesil);
        QCOMPARE(bul<QWidget>("kagitKutusu")->isVisible(), kagit);
        // The svg choice goes with the paper choice: poster and fan have both, the book neither.
        QCOMPARE(bul<QWidget>("bicim_svg")->isVisible(), kagit);
        QCOMPARE(bul("onizle")->isVisible(), onizle);
        QVERIFY(bul("olustur")->isVisible());
        QCOMPARE(bul<ListeSatiri>(qPrintable(tur))->property("secili").toBool(), true);
        if (nesil) QCOMPARE(bul<QLabel>("nesilEtiketi")->text(), QString("Kuşak sayısı: 5"));
    }

    // The picker lists the people as the people tab does (by surname), each name trimmed;
    // typing narrows it by the same search.
    void kisiSecici() {
        // The people cover the sorting cases: one without a surname, one without a first name, and
        // "ali" against "Ali" for letter case.
        o->veriYanitla(R"({"ok":true,"ben_kisi_id":9,"kisiler":[{"id":4,"ad":"Zeki","soyad":"Ak"},)"
                       R"({"id":5,"ad":"ali","soyad":"Demir"},{"id":6,"ad":"Ali","soyad":"Yılmaz"},)"
                       R"({"id":7,"ad":"Ayşe"},{"id":8,"soyad":"Becker"}],"aileler":[],"cocuklar":[]})");
        o->yukle();
        KisiSecici secici(o->baglam, QStringLiteral("En üstteki kişi"), QStringLiteral("Otomatik seç"));
        secici.resize(400, 600);
        secici.show();
        QVERIFY(QTest::qWaitForWindowExposed(&secici));
        // The rows are read anew at each call, since typing changes the model.
        const auto adlar = [&] {
            QStringList a;
            for (int i = 0; i < secici.model()->rowCount(); ++i)
                a << secici.model()->index(i).data().toString();
            return a;
        };
        // Ayşe has no surname and comes first; the others follow as Ak, Becker, Demir, Yılmaz.
        QCOMPARE(adlar(), (QStringList{"Ayşe", "Zeki Ak", "Becker", "ali Demir", "Ali Yılmaz"}));
        auto* arama = secici.findChild<QLineEdit*>("kisiArama");
        QTest::keyClicks(arama, "AL");
        QCOMPARE(adlar(), (QStringList{"ali Demir", "Ali Yılmaz"}));
        QVERIFY(!resimKaydet(&secici, "yazdir_kisi_secici").isEmpty());
        // The keys are added to the "AL" already typed, giving "ALi y". The search runs across
        // first name and surname regardless of case, which leaves one person.
        QTest::keyClicks(arama, "i y");
        QCOMPARE(adlar(), QStringList{"Ali Yılmaz"});
        QList<qint64> secilen;
        connect(&secici, &KisiSecici::kisiSecildi, this, [&](qint64 id) { secilen << id; });
        // Return takes the match that is left, person 6. The field is then cleared, or "beck"
        // would be added to the old text and find nobody.
        QTest::keyClick(arama, Qt::Key_Return);
        arama->clear();
        QTest::keyClicks(arama, "beck");
        secici.findChild<ListeGorunumu*>("kisiSecimListesi")->satiraBas(0);
        QCOMPARE(secilen, (QList<qint64>{6, 8}));
        bool otomatik = false;
        // The automatic choice has a signal of its own and does not come as an id through
        // `kisiSecildi`.
        connect(&secici, &KisiSecici::otomatikSecildi, this, [&] { otomatik = true; });
        QTest::mouseClick(secici.findChild<QPushButton*>("otomatik"), Qt::LeftButton);
        QVERIFY(otomatik);
    }

    // The field names the chosen person, trimmed; the one chosen goes with the order. The own
    // person 9 is not in the tree: "Otomatik seç" shows, yet the id is still sent.
    void kisiSecimi() {
        o->veriYanitla(R"({"ok":true,"ben_kisi_id":9,"kisiler":[{"id":4,"ad":"Zeki","soyad":"Ak"},)"
                       R"({"id":8,"soyad":"Becker"}],"aileler":[],"cocuklar":[]})");
        // The tree is loaded before the screen opens, so the screen starts from these people and
        // this own person.
        o->yukle();
        QVERIFY(ac());
        auto* alan = bul<QPushButton>("kisiSec");
        QCOMPARE(alan->text(), QString("Otomatik seç"));
        QCOMPARE(ekran->secim().kok, std::optional<qint64>(9));
        yap(QStringLiteral("kisi:8"));
        QCOMPARE(alan->text(), QString("Becker"));
        QCOMPARE(ekran->secim().kok, std::optional<qint64>(8));
        // A sheet closed without a choice changes nothing.
        tikla("kisiSec");
        // No answer was queued this time, so the sheet comes back without a choice.
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"altPanel: kisiSecici"});
        o->sunum.gosterilenler.clear();
        QCOMPARE(ekran->secim().kok, std::optional<qint64>(8));
        urlYanitla(o->servis.koken() + QStringLiteral("/b?t=1"));
        tikla("olustur");
        bitsin();
        QCOMPARE(o->servis.istekler("cikti_baglanti")[0].sorgu,
                 QString("action=cikti_baglanti&agac_id=5&tur=poster&kagit=A3&bicim=pdf&nesil=5&tarih_gizle=1"
                         "&kok_kisi_id=8"));
    }

    // With no people and no own person there is nothing to choose from: the field is hidden and
    // the poster is ordered without a root.
    void kisisizAgac() {
        o->veriYanitla(R"({"ok":true,"kisiler":[],"aileler":[],"cocuklar":[]})");
        o->yukle();
        QVERIFY(ac());
        QVERIFY(!bul<QWidget>("kisiKutusu")->isVisible());
        urlYanitla(o->servis.koken() + QStringLiteral("/b?t=1"));
        tikla("olustur");
        bitsin();
        QCOMPARE(
            o->servis.istekler("cikti_baglanti")[0].sorgu,
            QString("action=cikti_baglanti&agac_id=5&tur=poster&kagit=A3&bicim=pdf&nesil=5&tarih_gizle=1"));
    }

    void dahaFazladan() {
        QVERIFY(qobject_cast<YazdirEkrani*>(sayfa_oturumu::dahaFazladanAc(*o, QStringLiteral("yazdir"))));
        QCOMPARE(o->sunum.gunluk(), QStringList());
    }

    // A kind chosen by keyboard; the controls carry their labels as names.
    void klavyeVeErisim() {
        QVERIFY(ac());
        auto* yelpaze = bul<ListeSatiri>("tur_yelpaze");
        yelpaze->setFocus();
        QTest::keyClick(yelpaze, Qt::Key_Space);
        QCOMPARE(ekran->secim().tur, QString("yelpaze"));
        // The name is asked of the accessibility interface, which is where assistive tools read
        // it, and not of the widget's own text.
        QCOMPARE(QAccessible::queryAccessibleInterface(yelpaze)->text(QAccessible::Name),
                 QString("Atalar yelpazesi"));
        auto* nesil = bul<QSlider>("nesil");
        nesil->setFocus();
        // One step to the right takes the slider from its start at 5 to 6, and the accessible name
        // must follow the value.
        QTest::keyClick(nesil, Qt::Key_Right);
        QCOMPARE(ekran->secim().nesil, 6);
        QCOMPARE(nesil->accessibleName(), QString("Kuşak sayısı: 6"));
        QCOMPARE(bul<Anahtar>("tarihGizle")->accessibleName(),
                 QString("Yaşayan kişilerin tarihlerini yazma"));
        auto* a1 = bul("kagit_A1");
        a1->setFocus();
        QTest::keyClick(a1, Qt::Key_Space);
        QCOMPARE(ekran->secim().kagit, QString("A1"));
        QVERIFY(a1->isChecked());
        // The paper buttons exclude each other, so choosing A1 releases the A3 set at the start.
        QVERIFY(!bul("kagit_A3")->isChecked());
    }

    void resimler_data() { sayfa_oturumu::resimSatirlari(); }
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Language and scale are set before the screen is built. The returned suffix keeps the
        // pictures of the rows apart.
        const QString ek = sayfa_oturumu::resimHazirla(*o, dil, olcek);
        QVERIFY(ac());
        QVERIFY(!resimKaydet(o->gezgin.get(), "yazdir_poster_" + ek).isEmpty());
        yap(QStringLiteral("tur_yelpaze"));
        QVERIFY(!resimKaydet(o->gezgin.get(), "yazdir_yelpaze_" + ek).isEmpty());
        yap(QStringLiteral("tur_kitap"));
        QVERIFY(!resimKaydet(o->gezgin.get(), "yazdir_kitap_" + ek).isEmpty());
        // The button's font must be the theme's size multiplied by the row's scale, which shows
        // that the scale reaches the widgets and not just the pictures.
        QCOMPARE(bul("olustur")->font().pointSizeF(), tema::stil(tema::Rol::Vurgu).yazi.pointSizeF() * olcek);
        if (dil == u"en") QCOMPARE(bul("olustur")->text(), QString("Create and open"));
    }
};

// The macro supplies `main` with the application object. The moc output is included below because
// a class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TstYazdirEkrani)
#include "tst_yazdir_ekrani.moc"
