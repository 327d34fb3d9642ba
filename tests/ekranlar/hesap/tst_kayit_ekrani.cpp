// The phone-first registration offscreen over the local service: the checks before a code is
// asked for, both channels, the messenger question, an existing account, the account request
// with and without the e-mail and password, the number a code went to, the busy rules, the
// sign-in screen around it (the guest mode's way in included), keyboard and assistive use, and
// pictures in both languages and scales.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "destek/bozuk_cevap.h"
#include "destek/kod_ekrani.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/kalvix.h"
#include "ekranlar/hesap/kayit_ekrani.h"
#include "ekranlar/hesap/telefon_kodu.h"
#include "ekranlar/misafir/misafir_ekrani.h"
#include "widgets/anahtar.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

using kod_ekrani::anahtarlar;
using kod_ekrani::deger;
using kod_ekrani::MetinliSunum;
using kod_ekrani::yavas;

namespace {

// The form in which a number is sent. The tests type it as 0555 111 22 33, 555 111 22 33 or
// 5551112233, and each must become this one string.
const QString kA = QStringLiteral("+905551112233");

}  // namespace

// Each test opens the registration over a fresh session with a local service, works it through the
// inherited helpers (bul, yaz, tikla), which act on ekran, and then checks three records: the
// requests the service got, the presenter's log and the value the route gave. ac() opens the
// screen, kodGonderildi() takes it to the second stage and bitsin() waits for a request to end.
// Answers must be set on the service before the press that asks for them.
class TstKayitEkrani : public QObject, kod_ekrani::EkranEli<KayitEkrani> {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // The default presenter: it logs what it is asked to show and gives the answers queued in
    // cevaplar, so no dialog has to be pressed.
    MetinliSunum sunum;
    // Draws into the window. Used by the tests that press a dialog's buttons, read the message bar
    // or go through the guest mode.
    GercekSunum gercekSunum;
    // Empty while the route is open, so waiting for it to be set waits for the close, and only
    // then does its value tell true from false.
    std::optional<bool> verilen;  // what the route gave
    // How often the sign-in screen called back to say that the user is signed in.
    int girisSayisi = 0;

    // Static and given the object as a parameter, so the pointer lives in the coroutine's own
    // frame across the wait.
    static QCoro::Task<void> acIc(TstKayitEkrani* t) {
        Oturum* o = t->o.get();
        const bool s = co_await rota::ac(o->baglam, hesap_rotalari::kayit, o->gezgin->kokIcerik());
        // The wait may end after cleanup() has dropped this session or init() has made another.
        // The comparison keeps a late result out of the next test.
        if (t->o.get() == o) t->verilen = s;
    }
    // Starting the task runs it up to its first wait, by which time the screen is on top of the
    // navigator. Another screen there makes the cast give null, which is why callers wrap this in
    // QVERIFY.
    KayitEkrani* ac() {
        verilen.reset();
        gorev::baslat(acIc(this));
        ekran = qobject_cast<KayitEkrani*>(o->gezgin->ust());
        QCoreApplication::processEvents();
        return ekran;
    }
    // A closed screen counts as finished too, because a request that succeeds may close it while
    // this waits.
    void bitsin() { QTRY_VERIFY(!ekran || !ekran->mesgul()); }
    // Name and number typed, an SMS code asked for and sent to kA.
    void kodGonderildi(const QByteArray& cevap = R"({"ok":true,"maske":"+90 5** ** 33"})",
                       const char* dugme = "smsGonder") {
        o->servis.yanitla("telefon_kayit_kod", YerelYanit::json(cevap));
        // The name is typed only into an empty field and the number field is cleared first, so a
        // test that has already filled them in, such as resimler(), can use this helper too.
        if (bul<QLineEdit>("adSoyad")->text().isEmpty()) yaz("adSoyad", "Ayşe Yılmaz");
        bul<QLineEdit>("numaraAlani")->clear();
        yaz("numaraAlani", "0555 111 22 33");
        tikla(dugme);
        bitsin();
        // A failed check marks the test as failed but returns only from this helper; the calling
        // test goes on.
        QVERIFY(ekran->kodGiden());
    }
    // Counts the requests that reached the service for one action, not the presses made on the
    // screen.
    int sayi(const QString& eylem) const { return int(o->servis.istekler(eylem).size()); }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        // One minute, so that a message bar is still up when a slow run gets to the check for it.
        Gezgin::mesajSuresiMs = 60000;
    }
    void init() {
        o = std::make_unique<Oturum>();
        // Drops the log and the queued answers of the test before.
        sunum = MetinliSunum();
        o->baglam.sunum = &sunum;
        // The navigator is new for each test, so the real presenter has to be pointed at it again
        // even if the test will not use it.
        gercekSunum.gezginAyarla(o->gezgin.get());
        girisSayisi = 0;
        // A plain page under the registration: depth 1 then means the registration has closed, and
        // its message has a screen to stay over.
        auto* kok = new QWidget;
        kok->setObjectName(QStringLiteral("girisEkrani"));
        o->gezgin->kokIcerikAyarla(kok);
        o->gezgin->resize(480, 940);
        o->gezgin->show();
        // The focus and visibility checks need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    void cleanup() {
        // The text scale is global. Resetting it here and not at the end of resimler() covers a
        // row that fails halfway.
        gorunum_ayar::yaziOlcekAyarla(1.0);
        o.reset();
        // Lets work queued by the closing session run out before the next test builds its own.
        QCoreApplication::processEvents();
    }

    // Hostile answers to the code request and to the sign-up, each key removed or of another
    // kind: the press ends with the next step or its error, the form free again; no crash.
    void bozukCevaplar_data() {
        // Each pair is an action and a sound answer to it. The helper turns them into rows of
        // broken answers, with the columns eylem and govde.
        bozuk_cevap::satirlar(
            {{QStringLiteral("telefon_kayit_kod"), R"({"ok":true,"maske":"+90 5** ** 33"})"},
             {QStringLiteral("telefon_kayit"), R"({"ok":true,"token":"T","eposta_aktivasyon":true})"}});
    }
    void bozukCevaplar() {
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        QVERIFY(ac());
        if (eylem == u"telefon_kayit") {
            kodGonderildi();
            // The first stage has just logged its "code sent" message, which would otherwise
            // satisfy the last check whatever the sign-up did.
            sunum.gosterilenler.clear();
            o->servis.yanitla(eylem, YerelYanit::json(govde));
            yaz("kod", "1234");
            tikla("hesabiOlustur");
        } else {
            o->servis.yanitla(eylem, YerelYanit::json(govde));
            yaz("adSoyad", "Ayşe Yılmaz");
            yaz("numaraAlani", "0555 111 22 33");
            tikla("smsGonder");
        }
        // The request must have arrived before the wait below, or a form that had not started yet
        // would pass for one that has settled.
        QTRY_COMPARE(sayi(eylem), 1);
        // The screen may close during the wait, so its pointer is tested before it is asked
        // whether it is busy.
        QVERIFY(bozuk_cevap::sustu(o->gezgin.get(), [this] { return ekran && ekran->mesgul(); }));
        // Signed up, or the code went out, or the form said why not.
        QVERIFY(verilen || (ekran && ekran->kodGiden() && eylem != u"telefon_kayit") ||
                !sunum.gosterilenler.isEmpty());
    }

    // The name is checked before the number; neither check sends anything.
    void kodIsteKontrolleri_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("numara");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("mesaj");
        const QString adYok = QStringLiteral("mesaj hata: Adınızı ve soyadınızı yazın.");
        const QString telYok = QStringLiteral("mesaj hata: Telefon numaranızı yazın.");
        // Both fields are wrong here and only the name's message is expected, which fixes the
        // order of the checks. " A " is one letter once trimmed, and that is too short.
        QTest::newRow("one letter, no number") << " A "
                                               << ""
                                               << "smsGonder" << adYok;
        QTest::newRow("one letter, a number") << " A "
                                              << "555 111 22 33"
                                              << "kalvixDogrula" << adYok;
        QTest::newRow("blank name") << "   "
                                    << "555 111 22 33"
                                    << "smsGonder" << adYok;
        // Two letters are enough for a name, so this row gets as far as the number check.
        QTest::newRow("no number") << "Al"
                                   << ""
                                   << "smsGonder" << telYok;
        // Text without a digit counts as no number at all and gets the same message as an empty
        // field.
        QTest::newRow("letters only") << "Ali Veli"
                                      << "abc -"
                                      << "kalvixDogrula" << telYok;
    }
    void kodIsteKontrolleri() {
        QFETCH(QString, ad);
        QFETCH(QString, numara);
        QFETCH(QString, dugme);
        QFETCH(QString, mesaj);
        QVERIFY(ac());
        yaz("adSoyad", ad);
        if (!numara.isEmpty()) yaz("numaraAlani", numara);
        tikla(qPrintable(dugme));
        QCOMPARE(sunum.gunluk(), QStringList{mesaj});
        // Counts the requests for all actions, so nothing at all may have gone out.
        QCOMPARE(o->servis.istekler().size(), 0);
        QVERIFY(!ekran->kodGiden());
        QVERIFY(!ekran->mesgul());
    }

    // The rows come from the shared code screen helper, so a change there changes this test as
    // well.
    void kodIste_data() { kod_ekrani::kodIsteSatirlari(); }
    // govde lists the keys the request must carry and gunluk the expected log. kutu is the text of
    // the messenger box, empty when the box must stay hidden, and acilan is how many addresses
    // were opened.
    void kodIste() {
        QFETCH(QString, dugme);
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, govde);
        QFETCH(QString, etiket);
        QFETCH(QStringList, gunluk);
        QFETCH(QString, kutu);
        QFETCH(int, acilan);
        QVERIFY(ac());
        kodGonderildi(cevap, qPrintable(dugme));
        const auto istekler = o->servis.istekler("telefon_kayit_kod");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(anahtarlar(istekler[0]), govde);
        QCOMPARE(deger(istekler[0], "telefon"), kA);  // the trunk zero and blanks dropped
        // The channel is named only for the messenger; a request without kanal means SMS.
        if (govde.contains("kanal")) QCOMPARE(deger(istekler[0], "kanal"), QString("kalvix"));
        QCOMPARE(*ekran->kodGiden(), kA);
        QCOMPARE(sunum.gunluk(), gunluk);
        QCOMPARE(bul<TnGirdi>("kod")->etiket(), etiket);
        QVERIFY(bul<TnGirdi>("kod")->isVisible());
        // The first stage is hidden but still found by its name, while the phone field inside it
        // is removed altogether, so looking it up gives null.
        QVERIFY(!bul<QWidget>("birinciAsama")->isVisible());
        QVERIFY(!bul<QWidget>("telefonAlani"));  // the phone field is gone with its stage
        QVERIFY(bul<QLineEdit>("adSoyad")->isReadOnly());
        QCOMPARE(bul<QWidget>("kalvixKutusu")->isVisible(), !kutu.isEmpty());
        if (!kutu.isEmpty()) QCOMPARE(bul<QLabel>("kalvixMetni")->text(), kutu);
        QCOMPARE(int(o->platform.urlAcici.istekler.size()), acilan);
    }

    // The number has no messenger account: the service's words, then what the user chose.
    void kalvixKayitsiz_data() {
        // kodIstegi counts all the code requests, the refused one included, and magaza the
        // openings of the store page.
        QTest::addColumn<QVariant>("secim");
        QTest::addColumn<int>("kodIstegi");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<bool>("gonderildi");
        QTest::addColumn<int>("magaza");
        // Choosing SMS sends a second request by itself, hence 2, and the code then goes out
        // without another press.
        QTest::newRow("sms") << QVariant(telefon_kodu::kSms) << 2
                             << QStringList{"diyalog: kalvixYok", "mesaj: Kod gönderildi: +90 5** ** 33"}
                             << true << 0;
        QTest::newRow("store") << QVariant(telefon_kodu::kIndir) << 1 << QStringList{"diyalog: kalvixYok"}
                               << false << 1;
        // Closing the dialog without a choice ends the matter: no second request, no store page,
        // and the form stays at its first stage.
        QTest::newRow("dismissed") << QVariant() << 1 << QStringList{"diyalog: kalvixYok"} << false << 0;
    }
    void kalvixKayitsiz() {
        QFETCH(QVariant, secim);
        QFETCH(int, kodIstegi);
        QFETCH(QStringList, gunluk);
        QFETCH(bool, gonderildi);
        QFETCH(int, magaza);
        QVERIFY(ac());
        // This refusal is used once. The second request then falls through to the slow, good
        // answer set below.
        o->servis.birKezYanitla("telefon_kayit_kod",
                                YerelYanit::json(R"({"ok":false,"error":"kalvix_kayitsiz","message":"M"})"));
        o->servis.yanitla("telefon_kayit_kod", yavas(R"({"ok":true,"maske":"+90 5** ** 33"})"));
        // The answer waits until the second request is on its way: busy stays on meanwhile.
        bool araMesgul = true;
        connect(&o->servis, &YerelServis::istekGeldi, ekran, [&] {
            if (o->servis.istekler("telefon_kayit_kod").size() == 2) araMesgul = ekran->mesgul();
        });
        sunum.cevaplar = {secim};
        yaz("adSoyad", "Ayşe Yılmaz");
        yaz("numaraAlani", "5551112233");
        tikla("kalvixDogrula");
        bitsin();
        // The first wait may end before the second request has been counted, so the count is
        // awaited and then the end of that request as well.
        QTRY_COMPARE(sayi("telefon_kayit_kod"), kodIstegi);
        bitsin();
        QVERIFY(araMesgul);
        QCOMPARE(sunum.diyalogMetinleri, QStringList{"M"});
        QCOMPARE(sunum.gunluk(), gunluk);
        const auto istekler = o->servis.istekler("telefon_kayit_kod");
        QCOMPARE(anahtarlar(istekler[0]), (QStringList{"telefon", "kanal"}));
        if (kodIstegi == 2) {
            QCOMPARE(anahtarlar(istekler[1]), QStringList{"telefon"});  // no kanal
            QCOMPARE(deger(istekler[1], "telefon"), kA);
            QCOMPARE(bul<TnGirdi>("kod")->etiket(), QString("SMS ile gelen kod"));
            // The channel chosen at the start was the messenger. After the fallback the screen
            // must remember SMS, or the code field would carry the wrong label.
            QCOMPARE(ekran->kanal(), telefon_kodu::kSms);
        }
        QCOMPARE(ekran->kodGiden().has_value(), gonderildi);
        QCOMPARE(bul<QWidget>("birinciAsama")->isVisible(), !gonderildi);
        QCOMPARE(int(o->platform.urlAcici.istekler.size()), magaza);
        if (magaza) QCOMPARE(o->platform.urlAcici.istekler[0].adres, kalvix::magazaSayfasi());
        // When no code went out, the buttons must work again so that the user can try once more.
        QVERIFY(bul("smsGonder")->isEnabled() || gonderildi);
    }

    // The dialog itself: its title, the words it is given, and what its buttons give.
    void kalvixYokIcerigi() {
        // Built without a window, so the test owns the widget and must delete it itself.
        std::unique_ptr<QWidget> icerik(telefon_kodu::kalvixYokIcerigi(QStringLiteral("<b>M</b>")));
        QCOMPARE(icerik->findChild<QLabel*>("diyalogBasligi")->text(), QString("Kalvix ile doğrula"));
        auto* metin = icerik->findChild<QLabel*>("diyalogMetni");
        QCOMPARE(metin->text(), QString("<b>M</b>"));
        // The words come from the service, so they are shown as plain text: the tags in "<b>M</b>"
        // stay visible and are not turned into bold type.
        QCOMPARE(metin->textFormat(), Qt::PlainText);
        QCOMPARE(icerik->findChild<QPushButton*>("smsIle")->text(), QString("SMS ile kod gönder"));
        QCOMPARE(icerik->findChild<QPushButton*>("kalvixIndir")->text(), QString("Kalvix'i indir"));

        // Drawn for real: each button closes it with its word.
        o->baglam.sunum = &gercekSunum;
        for (const char* ad : {"smsIle", "kalvixIndir"}) {
            std::optional<QString> secim;
            // The lambda captures nothing and gets its values as parameters. It is a temporary,
            // and captures would be gone once the coroutine resumes after its first wait.
            gorev::baslat([](Baglam& b, std::optional<QString>& s) -> QCoro::Task<void> {
                s = co_await telefon_kodu::kalvixYokSor(b, QStringLiteral("M"));
            }(o->baglam, secim));
            QTRY_VERIFY(!o->gezgin->katmanlar().isEmpty());
            auto* d = o->gezgin->katmanlar().last()->findChild<QPushButton*>(QLatin1String(ad));
            QVERIFY(d);
            QTest::mouseClick(d, Qt::LeftButton);
            QTRY_VERIFY(secim);
            // Comparing through QByteArray compares the letters; two plain char pointers would be
            // compared as addresses.
            QCOMPARE(*secim, ad == QByteArray("smsIle") ? telefon_kodu::kSms : telefon_kodu::kIndir);
        }
    }

    // An account exists for the number: the service's words in the window's red bar, which
    // stays over the screen beneath once the registration closed with false.
    void hesapVar() {
        // The message bar belongs to the window, so the recording presenter would have nothing to
        // show here.
        o->baglam.sunum = &gercekSunum;
        QVERIFY(ac());
        o->servis.yanitla(
            "telefon_kayit_kod",
            YerelYanit::json(R"({"ok":false,"error":"hesap_var","message":"Bu numara kayıtlı."})"));
        yaz("adSoyad", "Ayşe Yılmaz");
        yaz("numaraAlani", "5551112233");
        tikla("smsGonder");
        QTRY_VERIFY(verilen);
        // False, not true: no session was stored, and the caller must not treat the user as signed
        // in.
        QCOMPARE(*verilen, false);
        QCOMPARE(o->gezgin->derinlik(), 1);
        QCoreApplication::processEvents();
        auto* bar = o->gezgin->mesajCubugu();
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->metin(), QString("Bu numara kayıtlı."));
        QVERIFY(bar->hata());
    }

    // Other refusals and no network: shown, the stage kept, busy cleared.
    void digerHatalar_data() {
        // ikinci picks the request that fails and agYok how it fails: the service stopped, or an
        // answer that refuses.
        QTest::addColumn<bool>("ikinci");  // on the account request, not the code request
        QTest::addColumn<bool>("agYok");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("code refused") << false << false << "mesaj hata: Çok sık denediniz.";
        QTest::newRow("code, no network")
            << false << true << "mesaj hata: İnternet bağlantısı yok. Değişiklik kaydedilemedi.";
        QTest::newRow("account refused") << true << false << "mesaj hata: Çok sık denediniz.";
        QTest::newRow("account, no network")
            << true << true << "mesaj hata: İnternet bağlantısı yok. Değişiklik kaydedilemedi.";
    }
    void digerHatalar() {
        QFETCH(bool, ikinci);
        QFETCH(bool, agYok);
        QFETCH(QString, mesaj);
        QVERIFY(ac());
        // One body for both actions. Its error word has no special handling on the form, so the
        // service's message is shown as it is.
        const auto red = YerelYanit::json(R"({"ok":false,"error":"sik","message":"Çok sık denediniz."})");
        if (ikinci) {
            kodGonderildi();
            sunum.gosterilenler.clear();
            // The service is stopped or told to refuse only after the first stage has passed,
            // since that stage needs its good answer.
            yaz("kod", "1234");
            if (agYok)
                o->servis.durdur();
            else
                o->servis.yanitla("telefon_kayit", red);
            tikla("hesabiOlustur");
        } else {
            if (agYok)
                o->servis.durdur();
            else
                o->servis.yanitla("telefon_kayit_kod", red);
            yaz("adSoyad", "Ayşe Yılmaz");
            yaz("numaraAlani", "5551112233");
            tikla("smsGonder");
        }
        bitsin();
        QCOMPARE(sunum.gunluk(), QStringList{mesaj});
        // A failure keeps the stage it happened in: a refused account request leaves the number
        // and its code in place, a refused code request leaves no number.
        QCOMPARE(ekran->kodGiden().has_value(), ikinci);
        QVERIFY(!verilen);
        QVERIFY(!o->api->tokenVar());
        QVERIFY(bul(ikinci ? "hesabiOlustur" : "smsGonder")->isEnabled());
    }

    // aktivasyon is raw JSON put into the answer as it stands, so the rows can send true, false,
    // the number 1 or null.
    void kayitOl_data() {
        QTest::addColumn<bool>("anahtar");
        QTest::addColumn<QString>("eposta");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("sonraKapat");  // the switch turned off again after typing
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QByteArray>("aktivasyon");
        QTest::addColumn<QStringList>("govde");
        QTest::addColumn<QString>("mesaj");
        const QString aktif = QStringLiteral(
            "mesaj: Hesabınız açıldı. E-postayla girişi etkinleştirmek için gelen kutunuzdaki bağlantıyı "
            "açın.");
        const QString hosgeldin = QStringLiteral("mesaj: Hesabınız açıldı. Hoş geldiniz!");
        const QStringList yalin{"telefon", "kod", "ad_soyad", "cihaz"};
        // Empty fields are left out of the request even with the switch on. The message follows
        // the service's answer and not what was sent, so true gives the activation text here too.
        QTest::newRow("switch on, fields empty")
            << true << ""
            << "" << false << "1234" << QByteArray("true") << yalin << aktif;
        // Blanks are cut from the e-mail and the code, so " 99 " goes out as "99". The password
        // keeps its blanks, and its length is left to the service to judge.
        QTest::newRow("e-mail and short password")
            << true << " ayse@ornek.org "
            << " kisa " << false << " 99 " << QByteArray("false")
            << QStringList{"telefon", "kod", "ad_soyad", "eposta", "sifre", "cihaz"} << hosgeldin;
        // Turning the switch off keeps both values out of the request. The number 1 is not the
        // boolean true, so the plain welcome is shown.
        QTest::newRow("switch off after typing")
            << true << "ayse@ornek.org"
            << "uzun bir sifre" << true << "1234" << QByteArray("1") << yalin << hosgeldin;
        QTest::newRow("switch never on") << false << ""
                                         << "" << false << "1234" << QByteArray("null") << yalin << hosgeldin;
    }
    void kayitOl() {
        QFETCH(bool, anahtar);
        QFETCH(QString, eposta);
        QFETCH(QString, sifre);
        QFETCH(bool, sonraKapat);
        QFETCH(QString, kod);
        QFETCH(QByteArray, aktivasyon);
        QFETCH(QStringList, govde);
        QFETCH(QString, mesaj);
        QVERIFY(ac());
        kodGonderildi();
        sunum.gosterilenler.clear();
        o->servis.yanitla("telefon_kayit", YerelYanit::json(R"({"ok":true,"token":"T","eposta_aktivasyon":)" +
                                                            aktivasyon + "}"));
        QVERIFY(!bul<QWidget>("epostaKutusu")->isVisible());
        if (anahtar) {
            bul<Anahtar>("epostaEkle")->click();
            QVERIFY(bul<QWidget>("epostaKutusu")->isVisible());
            if (!eposta.isEmpty()) yaz("eposta", eposta);
            if (!sifre.isEmpty()) yaz("sifre", sifre);
            if (sonraKapat) {
                bul<Anahtar>("epostaEkle")->click();
                QVERIFY(!bul<QWidget>("epostaKutusu")->isVisible());
                QCOMPARE(bul<QLineEdit>("eposta")->text(), eposta);  // kept, not sent
            }
        }
        yaz("kod", kod);
        tikla("hesabiOlustur");
        QTRY_VERIFY(verilen);
        QCOMPARE(*verilen, true);
        const auto istekler = o->servis.istekler("telefon_kayit");
        QCOMPARE(istekler.size(), 1);
        // The lists are compared in order, so a new key in the request has to be added to the rows
        // at its place.
        QCOMPARE(anahtarlar(istekler[0]), govde);
        QCOMPARE(deger(istekler[0], "telefon"), kA);
        QCOMPARE(deger(istekler[0], "kod"), kod.trimmed());
        QCOMPARE(deger(istekler[0], "ad_soyad"), QString("Ayşe Yılmaz"));
        QCOMPARE(deger(istekler[0], "cihaz"), QString("windows"));
        if (govde.contains("eposta")) {
            QCOMPARE(deger(istekler[0], "eposta"), eposta.trimmed());
            QCOMPARE(deger(istekler[0], "sifre"), sifre);  // as typed, unchecked
        }
        QCOMPARE(sunum.gunluk(), QStringList{mesaj});
        // The token must be in the store by the time the route has closed, because the caller
        // takes true to mean a stored session.
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("T"));
        QCOMPARE(o->gezgin->derinlik(), 1);
    }

    // No code, or a blank one: nothing at all.
    void bosKod() {
        QVERIFY(ac());
        kodGonderildi();
        sunum.gosterilenler.clear();
        // The first press meets an empty field and the second one of blanks only; both must be
        // ignored without a word.
        tikla("hesabiOlustur");
        yaz("kod", "   ");
        tikla("hesabiOlustur");
        // Gives a request sent by mistake the time to arrive; without the wait the count of 0
        // would prove little.
        QTest::qWait(50);
        QCOMPARE(sayi("telefon_kayit"), 0);
        QVERIFY(sunum.gosterilenler.isEmpty());
        QVERIFY(!ekran->mesgul());
    }

    // The number a code went to is the one sent: neither an edit while the request ran nor an
    // old field's number after "Numarayı değiştir" takes its place.
    void gidenNumara() {
        QVERIFY(ac());
        // The slow answer leaves time to edit the field while the request is still running.
        o->servis.yanitla("telefon_kayit_kod", yavas(R"({"ok":true,"maske":"m"})"));
        o->servis.yanitla("telefon_kayit", YerelYanit::json(R"({"ok":true,"token":"T"})"));
        yaz("adSoyad", "Ayşe Yılmaz");
        yaz("numaraAlani", "5551112233");
        tikla("smsGonder");
        QVERIFY(ekran->mesgul());
        yaz("numaraAlani", "9");  // while the request runs
        bitsin();
        // The field now holds one more digit, but the number remembered is the one that was sent,
        // because that is where the code went.
        QCOMPARE(*ekran->kodGiden(), kA);

        // Back to the first stage: a fresh, empty field that holds no number of the old one.
        tikla("numarayiDegistir");
        QVERIFY(!ekran->kodGiden());
        QVERIFY(!bul<QLineEdit>("adSoyad")->isReadOnly());
        QCOMPARE(bul<QLineEdit>("numaraAlani")->text(), QString());
        QVERIFY(bul<QLineEdit>("numaraAlani")->hasFocus());
        sunum.gosterilenler.clear();
        // Pressed with the fresh, empty field: the old number must not be sent silently, so the
        // press ends in the number message and the count stays at 1.
        tikla("smsGonder");
        QCOMPARE(sunum.gunluk(), QStringList{"mesaj hata: Telefon numaranızı yazın."});
        QCOMPARE(sayi("telefon_kayit_kod"), 1);

        yaz("numaraAlani", "5324445566");
        tikla("smsGonder");
        bitsin();
        QCOMPARE(deger(o->servis.istekler("telefon_kayit_kod").last(), "telefon"), QString("+905324445566"));
        QCOMPARE(*ekran->kodGiden(), QString("+905324445566"));
        yaz("kod", "1234");
        tikla("hesabiOlustur");
        QTRY_VERIFY(verilen);
        // The account request carries the second number, which proves that nothing of the first
        // one is left after the change.
        QCOMPARE(deger(o->servis.istekler("telefon_kayit")[0], "telefon"), QString("+905324445566"));
    }

    // Busy: the four request buttons wait; the switch, the eye and "Kalvix'i aç" do not.
    void mesgulKurallari() {
        QVERIFY(ac());
        o->servis.yanitla("telefon_kayit_kod", yavas(R"({"ok":true,"maske":"m"})"));
        yaz("adSoyad", "Ayşe Yılmaz");
        yaz("numaraAlani", "5551112233");
        // The messenger channel is used so that "Kalvix'i aç" is there in the second stage.
        tikla("kalvixDogrula");
        QVERIFY(ekran->mesgul());
        QVERIFY(!bul("smsGonder")->isEnabled());
        QVERIFY(!bul("kalvixDogrula")->isEnabled());
        bitsin();
        QVERIFY(bul("kalvixAc")->isVisible());

        // A refusal and not a success, because a success would close the screen and leave no
        // button to check at the end.
        o->servis.yanitla("telefon_kayit", yavas(R"({"ok":false,"message":"x"})"));
        bul<Anahtar>("epostaEkle")->click();
        yaz("kod", "1234");
        tikla("hesabiOlustur");
        QVERIFY(ekran->mesgul());
        QVERIFY(!bul("hesabiOlustur")->isEnabled());
        QVERIFY(!bul("numarayiDegistir")->isEnabled());
        QVERIFY(bul<Anahtar>("epostaEkle")->isEnabled());
        // Switched off and on again while busy. It ends switched on, so that the password field is
        // in view for the eye below.
        bul<Anahtar>("epostaEkle")->click();
        QVERIFY(!bul<QWidget>("epostaKutusu")->isVisible());
        bul<Anahtar>("epostaEkle")->click();
        QVERIFY(bul("kalvixAc")->isEnabled());
        // Sending the code may already have opened an address, so only the difference is checked.
        const int acilan = int(o->platform.urlAcici.istekler.size());
        tikla("kalvixAc");
        QCOMPARE(int(o->platform.urlAcici.istekler.size()), acilan + 1);
        auto* goz = bul<QLineEdit>("sifre")->findChild<QAction*>("sifreGoz");
        QCOMPARE(bul<QLineEdit>("sifre")->echoMode(), QLineEdit::Password);
        goz->trigger();
        QCOMPARE(bul<QLineEdit>("sifre")->echoMode(), QLineEdit::Normal);
        // The action's text names what the next press will do, so it changes along with the echo
        // mode.
        QCOMPARE(goz->text(), QString("Şifreyi gizle"));
        bitsin();
        QVERIFY(bul("hesabiOlustur")->isEnabled());
    }

    // A language change builds the page again: the stage, the channel, the switch and every
    // typed text stay; the number field of the first stage keeps its number.
    void yenidenKurulum() {
        QVERIFY(ac());
        yaz("adSoyad", "Ali Veli");
        yaz("numaraAlani", "5551112233");
        // The count is compared after the language change and shows that the page was built
        // exactly once more, not that only its texts were swapped.
        const int kurulum = ekran->kurulumSayisi();
        bekle(o->dil.sec(QStringLiteral("en")));
        Ekran::hepsiniYenidenKur();
        QCOMPARE(ekran->kurulumSayisi(), kurulum + 1);
        // The widgets are looked up again after each rebuild; a pointer taken before it would
        // belong to the old page.
        QCOMPARE(bul<QLineEdit>("numaraAlani")->text(), QString("5551112233"));
        QCOMPARE(bul("smsGonder")->text(), QString("Send code by SMS"));
        o->servis.yanitla("telefon_kayit_kod", YerelYanit::json(R"({"ok":true,"maske":"m"})"));
        tikla("kalvixDogrula");
        bitsin();
        // The number typed before the rebuild is sent in full, so the field kept its value and not
        // just its look.
        QCOMPARE(deger(o->servis.istekler("telefon_kayit_kod")[0], "telefon"), kA);
        bul<Anahtar>("epostaEkle")->click();
        yaz("kod", "12");
        yaz("eposta", "a@b.c");
        // The second change happens in the later stage, so the number sent to, the open box and
        // the half-typed code must all be carried over.
        bekle(o->dil.sec(QStringLiteral("tr")));
        Ekran::hepsiniYenidenKur();
        QCOMPARE(*ekran->kodGiden(), kA);
        QVERIFY(bul<QWidget>("kalvixKutusu")->isVisible());
        QVERIFY(bul<Anahtar>("epostaEkle")->isChecked());
        QVERIFY(bul<QWidget>("epostaKutusu")->isVisible());
        QCOMPARE(bul<QLineEdit>("kod")->text(), QString("12"));
        QCOMPARE(bul<QLineEdit>("eposta")->text(), QString("a@b.c"));
        QCOMPARE(bul<QLineEdit>("adSoyad")->text(), QString("Ali Veli"));
        QVERIFY(bul<QLineEdit>("adSoyad")->isReadOnly());
        // The label names the messenger, so the channel outlived the rebuild too; a page that lost
        // it would speak of SMS.
        QCOMPARE(bul<TnGirdi>("kod")->etiket(), QString("Kalvix ile gelen kod"));
    }

    // The name is at most 50 characters.
    void adSiniri() {
        QVERIFY(ac());
        // 60 letters go in and 50 stay: the field cuts the text itself, so no message is needed.
        yaz("adSoyad", QString(60, u'a'));
        QCOMPARE(bul<QLineEdit>("adSoyad")->text().size(), 50);
    }

    // Reached by keyboard, and pressed through the assistive press action.
    void klavyeVeErisim() {
        QVERIFY(ac());
        o->servis.yanitla("telefon_kayit_kod", YerelYanit::json(R"({"ok":true,"maske":"m"})"));
        o->servis.yanitla("telefon_kayit", YerelYanit::json(R"({"ok":true,"token":"T"})"));
        bul<QLineEdit>("adSoyad")->setFocus();
        bul<QLineEdit>("adSoyad")->insert(QStringLiteral("Ayşe Yılmaz"));
        // Tab moves on to the country, then the number.
        QWidget* numara = bul<QLineEdit>("numaraAlani");
        // At most four Tabs. The limit makes a broken focus order fail the check below instead of
        // looping for ever.
        for (int i = 0; i < 4 && QApplication::focusWidget() != numara; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), numara);
        QTest::keyClicks(numara, "5551112233");
        QTest::keyClick(numara, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bul("smsGonder"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        bitsin();
        QVERIFY(ekran->kodGiden());
        // Nothing is clicked here: once the code has gone out, the screen moves the focus to the
        // code field itself.
        QCOMPARE(QApplication::focusWidget(), bul<QWidget>("kod"));
        QTest::keyClicks(QApplication::focusWidget(), "1234");

        // The switch is a widget of our own, so its name and description for a screen reader have
        // to be provided and are checked here.
        auto* anahtar = QAccessible::queryAccessibleInterface(bul<Anahtar>("epostaEkle"));
        QVERIFY(anahtar);
        QCOMPARE(anahtar->text(QAccessible::Name), QString("E-posta ve şifre de ekle (isteğe bağlı)"));
        QCOMPARE(anahtar->text(QAccessible::Description),
                 QString("Web'de e-postayla da giriş yapabilmek için."));
        auto* olustur = QAccessible::queryAccessibleInterface(bul("hesabiOlustur"));
        QVERIFY(olustur && olustur->actionInterface());
        QCOMPARE(olustur->text(QAccessible::Name), QString("Hesabı oluştur"));
        // Presses the button the way a screen reader does, without mouse or keyboard; the account
        // must be created all the same.
        olustur->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(verilen);
        QCOMPARE(*verilen, true);
    }

    // Opened from the sign-in screen: a registration that stored its session signs the user in,
    // even when the user went back while the account request was on its way.
    void girisEkranindan_data() {
        QTest::addColumn<bool>("geriDon");
        QTest::newRow("closes with true") << false;
        QTest::newRow("back while the request runs") << true;
    }
    void girisEkranindan() {
        QFETCH(bool, geriDon);
        auto yap = rota::yuva(o->baglam, hesap_rotalari::girisEkrani);
        QVERIFY(yap);
        // The lambda is what the sign-in screen calls once the user is signed in. The test counts
        // those calls.
        QWidget* giris = yap(
            o->baglam, [this] { ++girisSayisi; }, false);
        o->gezgin->kokIcerikAyarla(giris);
        QTest::mouseClick(giris->findChild<QPushButton*>("hesapOlustur"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<KayitEkrani*>(o->gezgin->ust()));
        // This registration was opened by the sign-in screen and not by ac(), so ekran is set by
        // hand for the helpers to work on.
        ekran = qobject_cast<KayitEkrani*>(o->gezgin->ust());
        kodGonderildi();
        // Slow, so that the second row can go back while the request is still running.
        o->servis.yanitla("telefon_kayit", yavas(R"({"ok":true,"token":"T","eposta_aktivasyon":true})"));
        bul<Anahtar>("epostaEkle")->click();
        yaz("kod", "1234");
        tikla("hesabiOlustur");
        if (geriDon) {
            QVERIFY(ekran->mesgul());
            // Leaving the screen must not drop the request: the account may already exist, and its
            // session still has to be stored.
            o->gezgin->pop();
            QCOMPARE(o->gezgin->derinlik(), 1);
            QTest::qWait(50);
            QCOMPARE(girisSayisi, 0);  // not before the session is stored
        }
        // Exactly one call: the close of the route and the end of the request must not both sign
        // the user in.
        QTRY_COMPARE(girisSayisi, 1);
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("T"));
        QCOMPARE(anahtarlar(o->servis.istekler("telefon_kayit")[0]),
                 (QStringList{"telefon", "kod", "ad_soyad", "cihaz"}));
        QCOMPARE(o->gezgin->derinlik(), 1);
        QCOMPARE(o->gezgin->kokIcerik(), giris);
    }

    // Gone back without a request: the sign-in screen stays as it was.
    void girisEkranindanGeri() {
        auto yap = rota::yuva(o->baglam, hesap_rotalari::girisEkrani);
        QWidget* giris = yap(
            o->baglam, [this] { ++girisSayisi; }, false);
        o->gezgin->kokIcerikAyarla(giris);
        QTest::mouseClick(giris->findChild<QPushButton*>("hesapOlustur"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<KayitEkrani*>(o->gezgin->ust()));
        o->gezgin->pop();
        // Leaves time for a late callback, which would sign in a user who never registered.
        QTest::qWait(20);
        QCOMPARE(girisSayisi, 0);
        QCOMPARE(o->gezgin->derinlik(), 1);
    }

    // The guest mode's "Ücretsiz kaydol" closes it and opens this registration over the
    // sign-in screen.
    void misafirdenKayit() {
        // The guest screen is worked by real clicks here, so the presenter has to be one that
        // draws.
        o->baglam.sunum = &gercekSunum;
        auto yap = rota::yuva(o->baglam, hesap_rotalari::girisEkrani);
        QWidget* giris = yap(
            o->baglam, [this] { ++girisSayisi; }, false);
        o->gezgin->kokIcerikAyarla(giris);
        QTest::mouseClick(giris->findChild<QPushButton*>("misafirDugmesi"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<MisafirEkrani*>(o->gezgin->ust()));
        auto* misafir = o->gezgin->ust();
        // The feature tour's header card, on the third tab.
        QTest::mouseClick(misafir->findChild<QToolButton*>("sekme2"), Qt::LeftButton);
        QPushButton* kaydol = nullptr;
        // The lookup is repeated on every try, because the button may not exist or be visible
        // right after the change of tab.
        QTRY_VERIFY((kaydol = misafir->findChild<QPushButton*>("kesfetKaydol")) && kaydol->isVisible());
        QCOMPARE(kaydol->text(), QString("Ücretsiz kaydol"));
        QTest::mouseClick(kaydol, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<KayitEkrani*>(o->gezgin->ust()));
        // Two levels, the sign-in screen and the registration: the guest screen must have closed
        // and not stayed underneath.
        QCOMPARE(o->gezgin->derinlik(), 2);
        QCOMPARE(o->gezgin->kokIcerik(), giris);
        // The whole way through the guest mode to the open registration needs no request at all.
        QCOMPARE(o->servis.istekler().size(), 0);
    }

    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::addColumn<int>("genislik");
        QTest::newRow("tr 1.0") << "tr" << 1.0 << 480;
        QTest::newRow("tr 1.3") << "tr" << 1.3 << 480;
        QTest::newRow("en 1.0") << "en" << 1.0 << 480;
        QTest::newRow("en 1.3") << "en" << 1.3 << 480;
        QTest::newRow("tr 1.0, 1920 wide") << "tr" << 1.0 << 1920;
        QTest::newRow("tr 1.3, 1920 wide") << "tr" << 1.3 << 1920;
    }
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        QFETCH(int, genislik);
        // Turkish is the language a fresh session starts in, so only the other one has to be
        // chosen.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        // Set before the screen is opened, so that the page is built at this scale from the start.
        gorunum_ayar::yaziOlcekAyarla(olcek);
        o->gezgin->resize(genislik, 940);
        QVERIFY(ac());
        // Keeps the pictures of the rows apart: scale 1.0 is written as "1", which gives "tr_1",
        // and the wide row at 1.3 becomes "tr_1.3_1920".
        QString ek = dil + u'_' + QString::number(olcek);
        if (genislik != 480) ek += u'_' + QString::number(genislik);
        yaz("adSoyad", "Ayşe Yılmaz");
        yaz("numaraAlani", "555 111 22 33");
        QVERIFY(!resimKaydet(o->gezgin.get(), "kayit_numara_" + ek).isEmpty());
        // Takes the messenger channel, so the second picture also shows the box that SMS leaves
        // out.
        kodGonderildi(R"({"ok":true,"maske":"+90 5** ** 33"})", "kalvixDogrula");
        bul<Anahtar>("epostaEkle")->click();
        yaz("kod", "1234");
        yaz("eposta", "ayse@ornek.org");
        QVERIFY(!resimKaydet(o->gezgin.get(), "kayit_kod_" + ek).isEmpty());
        // The switch beside its words, whatever the window's width.
        auto* anahtar = bul<Anahtar>("epostaEkle");
        // QRect::right() is the last pixel inside the track and not the one after it, hence the
        // extra 1: a track ending at 39 and a title starting at 52 are 52 - 39 - 1 = 12 apart.
        QCOMPARE(anahtar->baslik()->geometry().left() - anahtar->izAlani().right() - 1, tema::aralik::olagan);
        // The button's font must be the theme's size times the scale, so 1.3 has to give 1.3 times
        // the points and not just a larger button.
        QCOMPARE(bul("hesabiOlustur")->font().pointSizeF(),
                 tema::stil(tema::Rol::Vurgu).yazi.pointSizeF() * olcek);
        if (dil == u"en") QCOMPARE(bul("hesabiOlustur")->text(), QString("Create account"));
    }
};

QTEST_MAIN(TstKayitEkrani)
#include "tst_kayit_ekrani.moc"
