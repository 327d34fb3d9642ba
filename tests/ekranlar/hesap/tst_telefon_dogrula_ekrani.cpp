// Verifying a signed-in user's phone offscreen over the local service: the introduction from
// the shared state, both channels, the number a code went to against the number in the field,
// the messenger question, the verification's answers, the busy rules, the ways in (the shell's
// strip, the phone-required dialog), keyboard and assistive use, and pictures in both languages
// and scales.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "core/cerceve/geri_bildirim.h"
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
#include "ekranlar/hesap/telefon_dogrula_ekrani.h"
#include "ekranlar/hesap/telefon_kodu.h"
#include "ekranlar/kabuk/kabuk.h"
#include "ekranlar/kabuk/kabuk_seritleri.h"
#include "widgets/liste_satiri.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

using kod_ekrani::anahtarlar;
using kod_ekrani::deger;
using kod_ekrani::MetinliSunum;
using kod_ekrani::yavas;

namespace {

// The form in which the requests are expected to carry the number. The tests type it as 0555 111
// 22 33, 555 111 22 33 or 5551112233, and kodIste looks for exactly this text: spaces and leading
// zero gone, +90 in front.
const QString kA = QStringLiteral("+905551112233");
// The second number, typed in gidenNumara as 532 444 55 66. It differs from kA so that a request
// shows whether it took the number the code went to or the number in the field.
const QString kB = QStringLiteral("+905324445566");
// Expected by three rows of tanitim: a phone not verified, a flag that is text instead of a
// boolean, and no phone record at all.
const QString kEpostaMetni = QStringLiteral(
    "E-posta ile giriş yaptınız. Değişiklik yapabilmek için cep telefonunuzu SMS ya da Kalvix ile "
    "doğrulayın. "
    "Tüm ülkelerin numaraları desteklenir.");

// The phone is raw JSON pasted into the answer, not a text to be quoted: {"onayli":false} gives
// {"ok":true,"kullanici":{"id":4,"ad":"Ali","telefon":{"onayli":false}}}. An empty value leaves
// the key out, which differs from sending null.
QByteArray kullanici(const QByteArray& telefon) {
    return R"({"ok":true,"kullanici":{"id":4,"ad":"Ali")" +
           (telefon.isEmpty() ? QByteArray() : ",\"telefon\":" + telefon) + "}}";
}

}  // namespace

// Each test gets a fresh session and root from init(), opens the screen with ac() and then acts
// through the helpers, which work on the current ekran. A typical test sets the service's answer,
// types, presses, waits with bitsin() and compares three records: the requests the service got,
// what sunum was asked to show, and the addresses opened. The answer has to be set before the
// press that asks for it.
class TstTelefonDogrulaEkrani : public QObject, kod_ekrani::EkranEli<TelefonDogrulaEkrani> {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Receives the messages and questions in place of real dialogs. A test puts the replies into
    // cevaplar before the question comes up, and reads back what was shown from gunluk(),
    // diyalogMetinleri or gosterilenler.
    MetinliSunum sunum;
    // True once the route opened by ac() has returned, that is, once the screen has left the
    // navigator. kabuktan opens the screen through the strip instead, so it watches the
    // navigator's depth and not this flag.
    bool kapandi = false;

    // Suspended for as long as the screen is open, so it can resume while cleanup() takes the
    // session down. unique_ptr::reset() clears the pointer before it deletes the object, so the
    // comparison then fails and a test that is over does not set the flag.
    static QCoro::Task<void> acIc(TstTelefonDogrulaEkrani* t) {
        Oturum* o = t->o.get();
        co_await rota::ac(o->baglam, hesap_rotalari::telefonDogrula, o->gezgin->kokIcerik());
        if (t->o.get() == o) t->kapandi = true;
    }
    // The answer to "me" is set before yukle(), because the screen takes its introduction from the
    // state loaded there. The route runs up to its first suspension inside baslat(), so the new
    // screen is already on top when ust() is read. The cast gives null if something else is on
    // top, which is why callers wrap the call in QVERIFY.
    TelefonDogrulaEkrani* ac(const QByteArray& telefon = R"({"onayli":false})") {
        o->servis.yanitla("me", YerelYanit::json(kullanici(telefon)));
        o->yukle();
        kapandi = false;
        gorev::baslat(acIc(this));
        ekran = qobject_cast<TelefonDogrulaEkrani*>(o->gezgin->ust());
        QCoreApplication::processEvents();
        return ekran;
    }
    // Clears first, so that the field ends up with this number alone even when an earlier step
    // left another one there, as in gidenNumara.
    void numaraYaz(const QString& numara) {
        bul<QLineEdit>("numaraAlani")->clear();
        yaz("numaraAlani", numara);
    }
    // A screen that is gone counts as finished, since a successful verification closes it. A
    // failed check in a helper returns from the helper only: QTest records the failure and the
    // calling test runs on.
    void bitsin() { QTRY_VERIFY(!ekran || !ekran->mesgul()); }
    // Brings an open screen to its second phase, with kA as the number the code went to. The
    // answer set here stays in force, so a later resend succeeds without setting it again;
    // gidenNumara relies on that.
    void kodGonderildi(const char* dugme = "smsGonder",
                       const QByteArray& cevap = R"({"ok":true,"maske":"+90 5** ** 33"})") {
        o->servis.yanitla("telefon_dogrula_kod", YerelYanit::json(cevap));
        numaraYaz("0555 111 22 33");
        tikla(dugme);
        bitsin();
        QVERIFY(ekran->kodGiden());
    }
    // Counts since the test's session began or its records were cleared. The cast makes it an int,
    // because QCOMPARE wants both sides of the same type.
    int sayi(const QString& eylem) const { return int(o->servis.istekler(eylem).size()); }

private Q_SLOTS:
    // Both settings belong to the process and not to a session, so making them once covers the
    // whole run.
    void initTestCase() {
        tema::uygula(*qApp);
        Gezgin::mesajSuresiMs = 60000;
    }
    // The window must really be shown: isVisible() is true only when the ancestors are visible
    // too, and the keyboard test needs a window that can hold the focus. The new sunum empties the
    // log and the queued replies of the test before.
    void init() {
        o = std::make_unique<Oturum>();
        sunum = MetinliSunum();
        o->baglam.sunum = &sunum;
        auto* kok = new QWidget;
        kok->setObjectName(QStringLiteral("kok"));
        o->gezgin->kokIcerikAyarla(kok);
        o->gezgin->resize(480, 900);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    // The text scale outlives the session, so the value resimler sets would otherwise reach the
    // next test. Events still posted when the session goes are run here and not in the middle of
    // that test.
    void cleanup() {
        gorunum_ayar::yaziOlcekAyarla(1.0);
        o.reset();
        QCoreApplication::processEvents();
    }

    // Only the JSON value true counts as verified.
    void tanitim_data() {
        QTest::addColumn<QByteArray>("telefon");
        QTest::addColumn<QString>("metin");
        QTest::newRow("verified") << QByteArray(R"({"onayli":true,"maske":"+90 5** ** 33"})")
                                  << "Telefonunuz doğrulandı: +90 5** ** 33 İsterseniz farklı bir numarayı "
                                     "doğrulayabilirsiniz.";
        QTest::newRow("verified, number without its mask")
            << QByteArray(R"({"onayli":true,"numara":"+905321112233"})")
            << "Telefonunuz doğrulandı: +905321112233 İsterseniz farklı bir numarayı doğrulayabilirsiniz.";
        QTest::newRow("verified, the mask before the number")
            << QByteArray(R"({"onayli":true,"maske":"+90 5** ** 33","telefon":"+905321112233"})")
            << "Telefonunuz doğrulandı: +90 5** ** 33 İsterseniz farklı bir numarayı doğrulayabilirsiniz.";
        // The mask must be ignored without the flag: the plain introduction is expected, with no
        // trace of the x.
        QTest::newRow("not verified") << QByteArray(R"({"onayli":false,"maske":"x"})") << kEpostaMetni;
        QTest::newRow("true as text") << QByteArray(R"({"onayli":"true"})") << kEpostaMetni;
        // The empty value makes kullanici() leave the telefon key out, so the user has no record
        // to read a flag from.
        QTest::newRow("no phone record") << QByteArray() << kEpostaMetni;
    }
    // The first phase is expected in each row, the verified ones included: a user with a verified
    // phone still starts by giving a number.
    void tanitim() {
        QFETCH(QByteArray, telefon);
        QFETCH(QString, metin);
        QVERIFY(ac(telefon));
        QCOMPARE(bul<QLabel>("tanitim")->text(), metin);
        QVERIFY(bul<QLabel>("tanitim")->isVisible());
        QVERIFY(bul<QWidget>("birinciAsama")->isVisible());
        QVERIFY(!bul<QWidget>("ikinciAsama")->isVisible());
    }

    void kodIste_data() {
        // Declares the columns as well as the shared rows, so it has to run before the row below
        // is added. That row must keep the column order: button, answer, request keys, field
        // label, log, messenger box text, addresses opened.
        kod_ekrani::kodIsteSatirlari();
        // Enter in the number field asks by SMS.
        QTest::newRow("Enter in the number")
            << "enter" << QByteArray(R"({"ok":true,"maske":"+90 5** ** 33"})") << QStringList{"telefon"}
            << "SMS ile gelen kod" << QStringList{"mesaj: Kod gönderildi: +90 5** ** 33"} << "" << 0;
    }
    void kodIste() {
        QFETCH(QString, dugme);
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, govde);
        QFETCH(QString, etiket);
        QFETCH(QStringList, gunluk);
        QFETCH(QString, kutu);
        QFETCH(int, acilan);
        QVERIFY(ac());
        o->servis.yanitla("telefon_dogrula_kod", YerelYanit::json(cevap));
        numaraYaz("0555 111 22 33");
        // "enter" is a marker and not an object name: that row presses Return in the number field,
        // the others click the button they name.
        if (dugme == u"enter")
            QTest::keyClick(bul<QLineEdit>("numaraAlani"), Qt::Key_Return);
        else
            tikla(qPrintable(dugme));
        bitsin();
        const auto istekler = o->servis.istekler("telefon_dogrula_kod");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(anahtarlar(istekler[0]), govde);
        QCOMPARE(deger(istekler[0], "telefon"), kA);
        // The channel is sent for the messenger only; an SMS request is recognised by the key
        // being absent.
        if (govde.contains("kanal")) QCOMPARE(deger(istekler[0], "kanal"), QString("kalvix"));
        QCOMPARE(*ekran->kodGiden(), kA);
        QCOMPARE(sunum.gunluk(), gunluk);
        QCOMPARE(bul<TnGirdi>("kod")->etiket(), etiket);
        QVERIFY(bul<QWidget>("ikinciAsama")->isVisible());
        QVERIFY(!bul<QWidget>("birinciAsama")->isVisible());
        QVERIFY(bul<QLineEdit>("numaraAlani")->isVisible());  // still there, still editable
        QVERIFY(!bul<QLineEdit>("numaraAlani")->isReadOnly());
        // An empty text in the row means that the messenger box must stay hidden. Its label is
        // compared only when the box is expected.
        QCOMPARE(bul<QWidget>("kalvixKutusu")->isVisible(), !kutu.isEmpty());
        if (!kutu.isEmpty()) QCOMPARE(bul<QLabel>("kalvixMetni")->text(), kutu);
        QCOMPARE(int(o->platform.urlAcici.istekler.size()), acilan);
    }

    // Two ways to ask, the button and Return, so the same error is expected twice. The count of
    // zero shows that the empty number was stopped before any request.
    void numarasiz() {
        QVERIFY(ac());
        tikla("smsGonder");
        QTest::keyClick(bul<QLineEdit>("numaraAlani"), Qt::Key_Return);
        QCOMPARE(sunum.gunluk(), QStringList(2, "mesaj hata: Telefon numaranızı yazın."));
        QCOMPARE(sayi("telefon_dogrula_kod"), 0);
    }

    // After a code to A the field says B: "Doğrula" verifies A, a resend goes to B by the last
    // channel, and from then on B is the number verified.
    void gidenNumara_data() {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QStringList>("yeniden");
        QTest::newRow("sms") << "smsGonder" << QStringList{"telefon"};
        QTest::newRow("messenger") << "kalvixDogrula" << QStringList{"telefon", "kanal"};
    }
    // The number a code went to and the number in the field are kept apart. With a code sent to kA
    // and kB typed over it, the check still carries kA; if it took the field, the code would be
    // tested against a number that did not receive it. The resend reads the field, and its success
    // moves kodGiden() to kB.
    void gidenNumara() {
        QFETCH(QString, dugme);
        QFETCH(QStringList, yeniden);
        QVERIFY(ac());
        kodGonderildi(qPrintable(dugme));
        o->servis.yanitla("telefon_dogrula", YerelYanit::json(R"({"ok":false,"message":"Kod yanlış."})"));
        numaraYaz("532 444 55 66");
        // The spaces must be trimmed: " 99 " is expected in the request as 99.
        yaz("kod", " 99 ");
        tikla("dogrula");
        bitsin();
        auto dogrulama = o->servis.istekler("telefon_dogrula");
        QCOMPARE(dogrulama.size(), 1);
        QCOMPARE(anahtarlar(dogrulama[0]), (QStringList{"telefon", "kod"}));
        QCOMPARE(deger(dogrulama[0], "telefon"), kA);
        QCOMPARE(deger(dogrulama[0], "kod"), QString("99"));
        QVERIFY(ekran);  // a refusal keeps it open

        tikla("yenidenGonder");
        bitsin();
        const auto kodlar = o->servis.istekler("telefon_dogrula_kod");
        QCOMPARE(kodlar.size(), 2);
        QCOMPARE(anahtarlar(kodlar[1]), yeniden);
        QCOMPARE(deger(kodlar[1], "telefon"), kB);
        QCOMPARE(*ekran->kodGiden(), kB);
        // The code typed earlier is still in the field, and that matters: a blank code sends
        // nothing, as bosKod shows, and last() would then still be the check for kA.
        tikla("dogrula");
        bitsin();
        dogrulama = o->servis.istekler("telefon_dogrula");
        QCOMPARE(deger(dogrulama.last(), "telefon"), kB);
        // The phase never goes back.
        QVERIFY(!bul<QWidget>("birinciAsama")->isVisible());
    }

    // The number has no messenger account: the service's words, then what the user chose.
    void kalvixKayitsiz_data() {
        // The reply given to the messenger question; an empty QVariant stands for closing it
        // without a choice. Two code requests are expected for SMS, the refused messenger one and
        // the one that replaces it, and a single one otherwise.
        QTest::addColumn<QVariant>("secim");
        QTest::addColumn<int>("kodIstegi");
        QTest::addColumn<bool>("gonderildi");
        QTest::addColumn<int>("magaza");
        QTest::newRow("sms") << QVariant(telefon_kodu::kSms) << 2 << true << 0;
        QTest::newRow("store") << QVariant(telefon_kodu::kIndir) << 1 << false << 1;
        QTest::newRow("dismissed") << QVariant() << 1 << false << 0;
    }
    void kalvixKayitsiz() {
        QFETCH(QVariant, secim);
        QFETCH(int, kodIstegi);
        QFETCH(bool, gonderildi);
        QFETCH(int, magaza);
        QVERIFY(ac());
        // The one-time answer is used up by the messenger request, and the standing answer set
        // after it serves the SMS request that may follow.
        o->servis.birKezYanitla(
            "telefon_dogrula_kod",
            YerelYanit::json(R"({"ok":false,"error":"kalvix_kayitsiz","message":"Kalvix hesabı yok."})"));
        o->servis.yanitla("telefon_dogrula_kod", YerelYanit::json(R"({"ok":true,"maske":"m"})"));
        sunum.cevaplar = {secim};
        numaraYaz("5551112233");
        tikla("kalvixDogrula");
        // The second request starts only after the question is answered, so the count is awaited
        // before the busy state; the screen then has both requests behind it.
        QTRY_COMPARE(sayi("telefon_dogrula_kod"), kodIstegi);
        bitsin();
        QCOMPARE(sunum.diyalogMetinleri, QStringList{"Kalvix hesabı yok."});
        QCOMPARE(ekran->kodGiden().has_value(), gonderildi);
        if (gonderildi) {
            // Index 1 is the request that followed the question. It must lack the channel key, and
            // kanal() must have changed as well, since a later resend uses the last channel.
            QCOMPARE(anahtarlar(o->servis.istekler("telefon_dogrula_kod")[1]), QStringList{"telefon"});
            QCOMPARE(ekran->kanal(), telefon_kodu::kSms);
            QCOMPARE(sunum.gunluk().last(), QString("mesaj: Kod gönderildi: m"));
        }
        QCOMPARE(int(o->platform.urlAcici.istekler.size()), magaza);
        if (magaza) QCOMPARE(o->platform.urlAcici.istekler[0].adres, kalvix::magazaSayfasi());
    }

    // The verification's answers: only a phone record is a success.
    void dogrula_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<bool>("basarili");
        QTest::newRow("verified")
            << QByteArray(R"({"ok":true,"telefon":{"onayli":true,"maske":"+90 5** ** 33"}})")
            << QStringList{"mesaj: Telefonunuz doğrulandı. Artık değişiklik yapabilirsiniz."} << true;
        // "ok" alone must not count as success: without a phone record there is nothing to put
        // into the shared state.
        QTest::newRow("no phone record")
            << QByteArray(R"({"ok":true})") << QStringList{"mesaj hata: Bir hata oluştu."} << false;
        QTest::newRow("phone not a map") << QByteArray(R"({"ok":true,"telefon":"+905551112233"})")
                                         << QStringList{"mesaj hata: Bir hata oluştu."} << false;
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"error":"kod","message":"Kod yanlış."})")
                                 << QStringList{"mesaj hata: Kod yanlış."} << false;
    }
    // Hostile answers to the code request and to the check, each key removed or of another
    // kind: the press ends with the next step or its error, the form free again; no crash.
    void bozukCevaplar_data() {
        bozuk_cevap::satirlar(
            {{QStringLiteral("telefon_dogrula_kod"), R"({"ok":true,"maske":"+90 5** ** 33"})"},
             {QStringLiteral("telefon_dogrula"),
              R"({"ok":true,"telefon":{"onayli":true,"maske":"+90 5** ** 33"}})"}});
    }
    // The check can only be reached after a code was sent, so that branch first runs a good code
    // request. The log is then cleared, or its "Kod gönderildi" message would pass for the outcome
    // of the broken answer.
    void bozukCevaplar() {
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        QVERIFY(ac());
        if (eylem == u"telefon_dogrula") {
            kodGonderildi();
            sunum.gosterilenler.clear();
            o->servis.yanitla(eylem, YerelYanit::json(govde));
            yaz("kod", "1234");
            tikla("dogrula");
        } else {
            o->servis.yanitla(eylem, YerelYanit::json(govde));
            numaraYaz("0555 111 22 33");
            tikla("smsGonder");
        }
        QTRY_COMPARE(sayi(eylem), 1);
        QVERIFY(bozuk_cevap::sustu(o->gezgin.get(), [this] { return ekran && ekran->mesgul(); }));
        // Three ends are accepted: the screen closed, a code counted as sent, or something was
        // shown. The second holds for the code request only, because before a check kodGiden() is
        // already set and would prove nothing.
        QVERIFY(kapandi || (ekran && ekran->kodGiden() && eylem != u"telefon_dogrula") ||
                !sunum.gosterilenler.isEmpty());
    }

    void dogrula() {
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, gunluk);
        QFETCH(bool, basarili);
        QVERIFY(ac());
        kodGonderildi();
        sunum.gosterilenler.clear();
        o->servis.yanitla("telefon_dogrula", YerelYanit::json(cevap));
        // Counted before the check, so that the comparisons below see only what the verification
        // causes: one more "veri" on success, and no new "me" in either case, as the new phone
        // record comes from the answer itself.
        const int meSayisi = sayi("me");
        const int veriSayisi = sayi("veri");
        yaz("kod", "1234");
        QTest::keyClick(bul<QLineEdit>("kod"), Qt::Key_Return);
        if (basarili) {
            QTRY_VERIFY(kapandi);
            QVERIFY(o->durum->telefonOnayli());
            QCOMPARE(o->durum->kullanici()["telefon"].alan("maske"), QString("+90 5** ** 33"));
            QCOMPARE(sayi("veri"), veriSayisi + 1);  // the shared state was refreshed
        } else {
            bitsin();
            QVERIFY(ekran && !kapandi);
            QVERIFY(!o->durum->telefonOnayli());
            // A failed check must leave the user's record as it was loaded, down to its bytes.
            QCOMPARE(o->durum->kullanici()["telefon"].yaz(), QByteArray(R"({"onayli":false})"));
            QVERIFY(bul("dogrula")->isEnabled());
        }
        QCOMPARE(sayi("me"), meSayisi);
        QCOMPARE(sunum.gunluk(), gunluk);
    }

    // Tries both an empty field and one holding only spaces, by button and by Return. The short
    // wait gives a wrongly sent request time to reach the service before it is counted as zero.
    void bosKod() {
        QVERIFY(ac());
        kodGonderildi();
        tikla("dogrula");
        yaz("kod", "   ");
        QTest::keyClick(bul<QLineEdit>("kod"), Qt::Key_Return);
        QTest::qWait(30);
        QCOMPARE(sayi("telefon_dogrula"), 0);
        QVERIFY(!ekran->mesgul());
    }

    // Busy: the request buttons, "Doğrula" and the resend wait; "Kalvix'i aç" does not.
    void mesgulKurallari() {
        // The slow answers keep each request open while the buttons are checked, so these checks
        // must directly follow the press, before bitsin().
        QVERIFY(ac());
        o->servis.yanitla("telefon_dogrula_kod", yavas(R"({"ok":true,"maske":"m"})"));
        numaraYaz("5551112233");
        tikla("kalvixDogrula");
        QVERIFY(ekran->mesgul());
        QVERIFY(!bul("smsGonder")->isEnabled());
        QVERIFY(!bul("kalvixDogrula")->isEnabled());
        bitsin();
        o->servis.yanitla("telefon_dogrula", yavas(R"({"ok":false,"message":"x"})"));
        yaz("kod", "1234");
        tikla("dogrula");
        QVERIFY(ekran->mesgul());
        QVERIFY(!bul("dogrula")->isEnabled());
        QVERIFY(!bul("yenidenGonder")->isEnabled());
        QVERIFY(bul("kalvixAc")->isEnabled());
        // Taken as a base, because asking for the code by messenger may already have opened an
        // address; only the one added by this press is judged.
        const int acilan = int(o->platform.urlAcici.istekler.size());
        tikla("kalvixAc");
        QCOMPARE(int(o->platform.urlAcici.istekler.size()), acilan + 1);
        bitsin();
        QVERIFY(bul("dogrula")->isEnabled());
        QVERIFY(bul("yenidenGonder")->isEnabled());
    }

    // Closed while the code request runs: nothing more happens.
    void kapaninca() {
        // kapandi turns true when the route returns, while the request may still be running. The
        // further 600 ms let the late answer arrive, and it must then show nothing.
        QVERIFY(ac());
        o->servis.yanitla("telefon_dogrula_kod", yavas(R"({"ok":true,"maske":"m"})"));
        numaraYaz("5551112233");
        tikla("smsGonder");
        o->gezgin->pop();
        QTRY_VERIFY(kapandi);
        QTest::qWait(600);
        QVERIFY(sunum.gosterilenler.isEmpty());
    }

    // From the shell's strip through verification: the More tab's phone line and the strip
    // follow the new record at once, without a reload.
    void kabuktan() {
        // The answer must be in place before yukle(), because the shell chooses its gate and its
        // strip from the loaded user. ac() is not used here, so the test has to set ekran itself
        // before calling the helpers.
        o->servis.yanitla("me", YerelYanit::json(kullanici(R"({"onayli":false})")));
        auto* kabuk = new Kabuk(o->baglam);
        o->gezgin->kokIcerikAyarla(kabuk);
        o->yukle();
        QTRY_COMPARE(kabuk->kapi(), Kabuk::Kapi::Sekmeler);
        kabuk->findChild<QToolButton*>(QStringLiteral("sekme_daha"))->click();
        auto* seritler = kabuk->findChild<KabukSeritleri*>();
        QWidget* serit = nullptr;
        // If the strip container is missing, the loop does not run and serit stays null, so the
        // check below fails instead of crashing.
        for (int i = 0; seritler && i < seritler->layout()->count(); ++i)
            if (QWidget* w = seritler->layout()->itemAt(i)->widget(); w->objectName() == u"serit_telefon")
                serit = w;
        QVERIFY(serit && serit->isVisible());
        QTest::mouseClick(serit, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<TelefonDogrulaEkrani*>(o->gezgin->ust()));
        ekran = qobject_cast<TelefonDogrulaEkrani*>(o->gezgin->ust());
        kodGonderildi();
        o->servis.yanitla(
            "telefon_dogrula",
            YerelYanit::json(R"({"ok":true,"telefon":{"onayli":true,"maske":"+90 5** ** 33"}})"));
        const int meSayisi = sayi("me");
        yaz("kod", "1234");
        tikla("dogrula");
        // Depth 1 means that only the shell is left, the screen having closed by itself. The strip
        // and the phone line are then read without another load, which the unchanged "me" count
        // confirms.
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        QVERIFY(!seritler->isVisible());
        auto* satir = kabuk->findChild<ListeSatiri*>(QStringLiteral("telefon"));
        QVERIFY(satir);
        QCOMPARE(qobject_cast<Simge*>(satir->onde())->glif(), tema::glif::kalkan);
        QCOMPARE(satir->altBaslik()->text(), QString("+90 5** ** 33"));
        QCOMPARE(sayi("me"), meSayisi);
    }

    // The phone-required dialog leads here once its question is answered yes.
    void telefonGerekli() {
        // The reply is queued before the question is asked. The log then holds only the question's
        // title and its accepting button, so going on to the screen shows no further message.
        o->servis.yanitla("me", YerelYanit::json(kullanici(R"({"onayli":false})")));
        o->yukle();
        sunum.cevaplar = {true};
        QWidget* soran = o->gezgin->kokIcerik();
        gorev::baslat(geri_bildirim::telefonGerekli(o->baglam, soran));
        QTRY_VERIFY(qobject_cast<TelefonDogrulaEkrani*>(o->gezgin->ust()));
        QCOMPARE(sunum.gunluk(),
                 QStringList{"onaySor: Cep telefonu doğrulaması gerekli / Telefonumu doğrula"});
    }

    // Reached by keyboard, and pressed through the assistive press action.
    void klavyeVeErisim() {
        QVERIFY(ac());
        o->servis.yanitla("telefon_dogrula_kod", YerelYanit::json(R"({"ok":true,"maske":"m"})"));
        auto* numara = bul<QLineEdit>("numaraAlani");
        numara->setFocus();
        QTest::keyClicks(numara, "5551112233");
        QTest::keyClick(numara, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bul("smsGonder"));
        // The key is sent to the number field again, but Qt moves on from the window's current
        // focus widget, so the focus goes from the SMS button to the messenger one.
        QTest::keyClick(numara, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bul("kalvixDogrula"));
        auto* kalvixDugmesi = QAccessible::queryAccessibleInterface(bul("kalvixDogrula"));
        QCOMPARE(kalvixDugmesi->text(QAccessible::Name), QString("Kalvix ile doğrula"));
        kalvixDugmesi->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(ekran->kodGiden());  // the press action clicks a moment later
        bitsin();
        QCOMPARE(ekran->kanal(), telefon_kodu::kKalvix);
        // Once the code is sent the focus must have moved to the code field by itself, so that a
        // keyboard user can type straight on.
        QCOMPARE(QApplication::focusWidget(), bul<QWidget>("kod"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bul("dogrula"));
        auto* ac = QAccessible::queryAccessibleInterface(bul("kalvixAc"));
        QCOMPARE(ac->text(QAccessible::Name), QString("Kalvix'i aç"));
    }

    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::newRow("tr 1.0") << "tr" << 1.0;
        QTest::newRow("tr 1.3") << "tr" << 1.3;
        QTest::newRow("en 1.0") << "en" << 1.0;
        QTest::newRow("en 1.3") << "en" << 1.3;
    }
    // Language and scale are set before ac(), so that the screen is built with them. The file
    // suffix comes from QString::number, which drops a trailing zero: 1.0 gives tr_1 and 1.3 gives
    // tr_1.3.
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        if (dil != u"tr") bekle(o->dil.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        QVERIFY(ac(R"({"onayli":true,"maske":"+90 5** *** ** 12"})"));
        const QString ek = dil + u'_' + QString::number(olcek);
        numaraYaz("555 111 22 33");
        QVERIFY(!resimKaydet(o->gezgin.get(), "telefon_dogrula_numara_" + ek).isEmpty());
        kodGonderildi("kalvixDogrula");
        yaz("kod", "1234");
        QVERIFY(!resimKaydet(o->gezgin.get(), "telefon_dogrula_kod_" + ek).isEmpty());
        // The size in the style table is unscaled, so the button must show it multiplied: 10
        // points at 1.3 would have to be 13.
        QCOMPARE(bul("dogrula")->font().pointSizeF(), tema::stil(tema::Rol::Vurgu).yazi.pointSizeF() * olcek);
        if (dil == u"en") QCOMPARE(bul("yenidenGonder")->text(), QString("Send the code again"));
    }
};

// The class has Q_OBJECT and lives in a .cpp file, so its generated meta-object code has to be
// included below it; without that the program does not link.
QTEST_MAIN(TstTelefonDogrulaEkrani)
#include "tst_telefon_dogrula_ekrani.moc"
