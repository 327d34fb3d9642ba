// The sign-in screen offscreen over the local service: both roads, the second factor, the
// busy rules, each failure as shown, the invitation box, and the screens it opens by name.

#include <QApplication>
#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <any>
#include <memory>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"
#include "destek/kayitli_sunum.h"
#include "destek/ornek_hesap.h"
#include "destek/resim.h"
#include "destek/yerel_servis.h"
#include "ekranlar/aileler.h"
#include "ekranlar/hesap/giris_ekrani.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/misafir/misafir_rotalari.h"
#include "main.h"
#include "widgets/tn_girdi.h"

namespace {

// Drives GirisEkrani with simulated clicks and keystrokes and judges it by its widgets, the
// requests the local service received, the messages the recording presenter logged and the token
// left in the store. Most tests script the service's answers, build a navigator with the screen as
// its root content through ekranKur, act, and then wait for the outcome. An answer has to be
// scripted before the click that asks for it. Pages opened by route are replaced by fakes that
// stay suspended until the test hands them a result. The fixture is rebuilt around each test and
// each data row, so nothing carries over but the static settings.
const QString kPanel = Api::kPanelYol;

// One scripted answer: an action of the panel or of the service endpoint.
struct Betik {
    QString eylem;
    // Picks the endpoint in betikKur: true scripts the answer at kPanel, false at Api::kYol.
    bool panel = false;
    YerelYanit yanit;
};

// The delay holds the screen in its busy state long enough to be inspected or clicked again; the
// default 300 ms is far beyond the 20 ms between clicks in birIstek.
YerelYanit yavas(QByteArray govde, int ms = 300) {
    YerelYanit y = YerelYanit::json(std::move(govde));
    y.gecikmeMs = ms;
    return y;
}

// Carries no status or body of its own, only the flag; the rows that use it expect the network
// failure texts.
YerelYanit kopuk() {
    YerelYanit y;
    y.kopar = true;
    return y;
}

// The answer a fake opener waits for: what the page it stands for gives when it closes.
class Cevap : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // The variant must hold the result type of the route being answered, since the fake opener
    // reads it with value<S>(), which gives a default S for anything it can't convert.
    void verildi(QVariant sonuc);
};

}  // namespace

// Lets the hatalar table carry a list of scripts as a column. It stands at global scope because
// the macro specialises a Qt template.
Q_DECLARE_METATYPE(QList<Betik>)

class GirisEkraniTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;
    // Logs what the screen tells the user as text lines, "mesaj: ..." for a notice and "mesaj
    // hata: ..." for an error, which the tests compare in order.
    std::unique_ptr<KayitliSunum> sunucu;
    std::unique_ptr<Gezgin> gezgin;
    // Borrowed: the screen goes away with the window that holds it, so this must be cleared when
    // the window is dropped. The lookup helpers all search below it.
    GirisEkrani* ekran = nullptr;
    // Counts calls of the callback ekranKur hands to the screen, that is, finished sign-ins. The
    // test that runs through the root doesn't use it.
    int girisSayisi = 0;
    QList<std::any> acilanlar;  // arguments the fake openers were given
    // Route names in order of opening, index for index with acilanlar.
    QStringList acilanAdlar;
    QList<QPointer<Cevap>> cevaplar;  // one per opening, answered by the test
    Rotalar rotalar;
    // Holds raw pointers into the fixture, so baglamKur has to run after the objects it points to
    // are made.
    Baglam b;

    // A fake opener of `r`: records the opening and gives what the test answers.
    template <class A, class S>
    void sahte(Rota<A, S> r) {
        // Name and argument are recorded before the first suspension, so a test can check them
        // straight after the click. Captures live in the closure and not in the coroutine frame,
        // so whatever is used after the co_await is a local.
        rotalar.kaydet(r, Rotalar::Acici<A, S>([this, r](Baglam&, QWidget*, A arguman) -> QCoro::Task<S> {
                           acilanAdlar << QLatin1String(r.ad);
                           acilanlar << std::any(arguman);
                           // Has no parent, so it outlives the screen and the navigator; that is
                           // what lets acilanEkranlar answer a page after the window is gone.
                           QPointer<Cevap> cevap = new Cevap;
                           cevaplar << cevap;
                           const QVariant sonuc = co_await qCoro(cevap.data(), &Cevap::verildi);
                           // Deletion is deferred so that the object isn't destroyed while its own
                           // signal may still be on the call stack.
                           if (cevap) cevap->deleteLater();
                           co_return sonuc.value<S>();
                       }));
    }
    // Answers the most recent opening still waiting, so several open pages are answered in reverse
    // order. The event round afterwards lets the suspended opener and the screen code behind it
    // carry on before the test checks anything.
    void cevapla(const QVariant& sonuc) {
        QVERIFY(!cevaplar.isEmpty() && cevaplar.last());
        Q_EMIT cevaplar.takeLast()->verildi(sonuc);
        QCoreApplication::processEvents();
    }
    // Starts from an empty context so that no pointer from an earlier test remains. The navigator
    // may still be null here: ikinciFaktorKoktenKabuga calls this without one, because the root
    // brings its own.
    void baglamKur() {
        b = Baglam{};
        b.api = o->api.get();
        b.durum = o->durum.get();
        b.bicim = o->bicim.get();
        b.sunum = sunucu.get();
        b.gezgin = gezgin.get();
        b.rotalar = &rotalar;
        b.qzHesap = &o->qzHesap;
    }

    // The navigator is made first because the context takes its address, and the context is filled
    // before the screen receives it. Returns null if the window never gets exposed, which is why
    // callers wrap the call in QVERIFY.
    GirisEkrani* ekranKur(bool davet = false) {
        gezgin = std::make_unique<Gezgin>();
        gezgin->resize(480, 940);
        baglamKur();
        ekran = new GirisEkrani(
            b, [this] { ++girisSayisi; }, davet);
        gezgin->kokIcerikAyarla(ekran);
        gezgin->show();
        if (!QTest::qWaitForWindowExposed(gezgin.get())) return nullptr;
        return ekran;
    }
    // Null when no descendant of the screen has both this object name and this type. The type
    // counts as well as the name: mfaKod is looked up both as QLineEdit and as TnGirdi.
    template <class T = QPushButton>
    T* bul(const char* ad) const {
        return ekran->findChild<T*>(QLatin1String(ad));
    }
    // The widget named `ad` while it shows on the screen: a step's parts are hidden, not gone.
    template <class T = QWidget>
    T* gorunen(const char* ad) const {
        T* w = bul<T>(ad);
        // isVisibleTo asks only about the widgets between this one and the screen, so the answer
        // doesn't depend on the window being shown.
        return w && w->isVisibleTo(ekran) ? w : nullptr;
    }
    // A missing button and a button without text both give an empty string, so an empty label has
    // to be checked through bul instead.
    QString metin(const char* ad) const {
        auto* d = bul<QPushButton>(ad);
        return d ? d->text() : QString();
    }
    // Sends a real mouse event, so a disabled button ignores it as it would for a user. A failed
    // check leaves only this helper; the calling test goes on with the failure recorded.
    void tikla(const char* ad) {
        auto* d = bul<QPushButton>(ad);
        QVERIFY2(d, ad);
        QTest::mouseClick(d, Qt::LeftButton);
    }
    // Types at the cursor and doesn't clear the field first, so text already there stays. The
    // field must be visible, which catches typing into a step that is hidden.
    void yaz(const char* ad, const QString& yazi) {
        auto* alan = bul<QLineEdit>(ad);
        QVERIFY2(alan && alan->isVisible(), ad);
        alan->setFocus();
        QTest::keyClicks(alan, yazi);
    }
    void betikKur(const QList<Betik>& betik) {
        // The loop variable is a script and hides the context member of the same name.
        for (const auto& b : betik) o->servis.yanitla(b.eylem, b.yanit, b.panel ? kPanel : Api::kYol);
    }
    int sayi(const QString& eylem) const { return int(o->servis.istekler(eylem).size()); }

private Q_SLOTS:
    // These settings are static, so setting them once holds for the whole run. 60000 ms is far
    // longer than the waits in these tests, and 0 leaves no time to wait for a layer to rise.
    void initTestCase() {
        tema::uygula(*qApp);
        Gezgin::mesajSuresiMs = 60000;
        Katman::yukselmeSuresiMs = 0;
    }
    // Runs before each test and each data row. The three fakes are registered on a fresh route
    // table, which also drops the openers of the previous test; hesapSayfalari swaps them for the
    // real pages.
    void init() {
        o = std::make_unique<IstemciDuzeni>();
        sunucu = std::make_unique<KayitliSunum>();
        girisSayisi = 0;
        acilanlar.clear();
        acilanAdlar.clear();
        cevaplar.clear();
        rotalar = Rotalar();
        sahte(hesap_rotalari::kayit);
        sahte(hesap_rotalari::sifremiUnuttum);
        sahte(misafir_rotalari::misafir);
    }
    // The window goes before the service fixture, because the screen works through context
    // pointers into it, and pending events run while those objects still exist. The text scale is
    // a global setting, so it is put back even when the test that changed it failed.
    void cleanup() {
        gorunum_ayar::yaziOlcekAyarla(1.0);
        gezgin.reset();
        ekran = nullptr;
        QCoreApplication::processEvents();
        acilanlar.clear();
        o.reset();
    }

    // The email road takes two requests: login at the panel gives panel-tok, then mobil_oturum_ac
    // trades it for oturum-tok, and only the second token ends up in the store.
    void epostaYolu() {
        QVERIFY(ekranKur());
        QCOMPARE(metin("gonderDugmesi"), QString("Giriş yap"));
        QVERIFY(!bul<QWidget>("davetKutusu"));
        // Delayed so that the busy checks after the click run before the answer arrives.
        o->servis.yanitla("login", yavas(R"({"ok":true,"token":"panel-tok"})"), kPanel);
        o->servis.yanitla("mobil_oturum_ac", YerelYanit::json(R"({"ok":true,"token":"oturum-tok"})"));

        auto* sifre = bul<QLineEdit>("sifre");
        QCOMPARE(sifre->echoMode(), QLineEdit::Password);
        auto* goz = sifre->findChild<QAction*>("sifreGoz");
        QCOMPARE(goz->toolTip(), QString("Şifreyi göster"));
        goz->trigger();
        QCOMPARE(sifre->echoMode(), QLineEdit::Normal);
        QCOMPARE(goz->toolTip(), QString("Şifreyi gizle"));

        yaz("eposta", "  ayse@ornek.org ");
        yaz("sifre", " p w ");
        tikla("gonderDugmesi");

        // Busy: submit, guest and registration off; the rest stays usable.
        QVERIFY(ekran->mesgul());
        QVERIFY(!bul("gonderDugmesi")->isEnabled());
        // While busy the button gives up its label for the spinner, so the empty text is expected
        // here.
        QVERIFY(bul("gonderDugmesi")->text().isEmpty());
        QVERIFY(bul<QWidget>("donenHalka"));
        QVERIFY(!bul("misafirDugmesi")->isEnabled());
        QVERIFY(!bul("hesapOlustur")->isEnabled());
        for (const char* ad : {"modEposta", "modTelefon", "sifremiUnuttum"})
            QVERIFY2(bul(ad)->isEnabled(), ad);
        goz->trigger();  // the eye too
        QCOMPARE(sifre->echoMode(), QLineEdit::Password);

        QTRY_COMPARE(girisSayisi, 1);
        // Raw bytes are compared, so the order of the keys is fixed as well as their values.
        QCOMPARE(o->servis.istekler("login")[0].govde,
                 QByteArray(R"({"action":"login","mail":"ayse@ornek.org","password":" p w "})"));
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("oturum-tok"));
        // The callback may run before the busy state ends, so this waits instead of checking at
        // once.
        QTRY_VERIFY(!ekran->mesgul());
        QVERIFY(sunucu->gunluk().isEmpty());
    }

    // Two clicks 20 ms apart and an Enter while busy send one request.
    void birIstek() {
        QVERIFY(ekranKur());
        o->servis.yanitla("login", yavas(R"({"ok":false,"message":"Hayır."})"), kPanel);
        yaz("eposta", "a@b.c");
        yaz("sifre", "x");
        tikla("gonderDugmesi");
        // The second click and the Enter both fall inside the 300 ms before the answer; without
        // the busy rule the count below would be above one.
        QTest::qWait(20);
        tikla("gonderDugmesi");
        QTest::keyClick(bul<QLineEdit>("sifre"), Qt::Key_Return);
        QTRY_VERIFY(!ekran->mesgul());
        QCOMPARE(sayi("login"), 1);
        QCOMPARE(sunucu->gunluk(), QStringList{"mesaj hata: Hayır."});
    }

    // The second factor end to end through the root: the prompt as sent survives a mode
    // switch, one request per double click, then the session is stored and the shell shown.
    void ikinciFaktorKoktenKabuga() {
        ornekHesapYanitla(o->servis);
        baglamKur();
        // The root gets its two main contents from these slots. The shell is a bare label,
        // recognised later by its object name alone.
        rotalar.yuvaKaydet(hesap_rotalari::girisEkrani,
                           [](Baglam& b, std::function<void()> sonra, bool davet) -> QWidget* {
                               return new GirisEkrani(b, std::move(sonra), davet);
                           });
        rotalar.yuvaKaydet(kabuk_rotalari::kabuk, [](Baglam&) -> QWidget* {
            auto* s = new QLabel;
            s->setObjectName("kabuk");
            return s;
        });
        auto kok = std::make_unique<uygulama::TarneloUygulama>(b);
        kok->resize(480, 940);
        kok->show();
        QVERIFY(QTest::qWaitForWindowExposed(kok.get()));
        // Points the lookup helpers at the screen the root built. Once the shell takes its place
        // this pointer is no longer used, and the later checks go through kok.
        ekran = qobject_cast<GirisEkrani*>(kok->gezgin()->kokIcerik());
        QVERIFY(ekran);

        // A 403 with ok and needs_mfa both true is a prompt and not a failure; without ok the same
        // flag counts as an error, as the "code not sent" row shows.
        YerelYanit istem = YerelYanit::json(R"({"ok":true,"needs_mfa":true,"message":"Kod yollandı"})", 403);
        // Only the name and value should come back with mfa_verify: "PHPSESSID=c123; path=/" is
        // returned as "PHPSESSID=c123".
        istem.basliklar.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "PHPSESSID=c123; path=/"));
        o->servis.yanitla("login", istem, kPanel);
        // The 200 ms delay keeps the sign-in screen in place for the second click 20 ms later,
        // since tikla searches below ekran.
        o->servis.yanitla("mfa_verify", yavas(R"({"ok":true,"token":"panel-tok"})", 200), kPanel);
        o->servis.yanitla("mobil_oturum_ac", YerelYanit::json(R"({"ok":true,"token":"oturum-tok"})"));

        yaz("eposta", "a@b.c");
        yaz("sifre", "s");
        QTest::keyClick(bul<QLineEdit>("sifre"), Qt::Key_Return);
        QTRY_VERIFY(gorunen<QLabel>("istem"));
        // The first round checks the step, then leaves for the phone road and returns; the second
        // repeats the same checks on what came back.
        for (int tur = 0; tur < 2; ++tur) {
            QCOMPARE(bul<QLabel>("istem")->text(), QString("Kod yollandı"));
            QVERIFY(bul<QLineEdit>("mfaKod")->isVisible());
            QCOMPARE(bul<TnGirdi>("mfaKod")->etiket(), QString("Doğrulama kodu"));
            QVERIFY(!gorunen<QLineEdit>("eposta") && !gorunen<QLineEdit>("sifre"));
            QCOMPARE(metin("gonderDugmesi"), QString("Doğrula"));
            if (tur == 0) {
                // A change of road shows and hides the parts made once: the prompt and the code
                // field come back as the same widgets, the code still typed.
                QPointer<QLabel> istem = bul<QLabel>("istem");
                QPointer<QLineEdit> kod = bul<QLineEdit>("mfaKod");
                kod->setText(QStringLiteral("48"));
                // An unchanged count after both switches shows that nothing was rebuilt, even if
                // the new widgets would have looked the same.
                const int kurulum = ekran->kurulumSayisi();
                tikla("modTelefon");
                QCOMPARE(ekran->mod(), GirisEkrani::kTelefon);
                QVERIFY(!gorunen<QLabel>("istem"));
                tikla("modEposta");
                QCOMPARE(bul<QLabel>("istem"), istem.data());
                QCOMPARE(bul<QLineEdit>("mfaKod"), kod.data());
                QCOMPARE(kod->text(), QStringLiteral("48"));
                QCOMPARE(ekran->kurulumSayisi(), kurulum);
                // yaz adds to what is there, so without this the "48" would end up in the code
                // that is sent.
                kod->clear();
            }
        }

        // Attached before the click so that the signal can't be missed.
        QSignalSpy yuklendi(kok.get(), &uygulama::TarneloUygulama::girisSonrasiBitti);
        yaz("mfaKod", " 482913 ");
        QVERIFY(!resimKaydet(kok.get(), "giris_ikinci_faktor").isEmpty());
        tikla("gonderDugmesi");
        QTest::qWait(20);
        tikla("gonderDugmesi");
        // The root content is fetched anew on each try, so the wait follows the swap from the
        // sign-in screen to the shell.
        QTRY_COMPARE(kok->gezgin()->kokIcerik()->objectName(), QString("kabuk"));
        QCOMPARE(sayi("mfa_verify"), 1);
        const YerelIstek mfa = o->servis.istekler("mfa_verify")[0];
        QCOMPARE(mfa.govde, QByteArray(R"({"action":"mfa_verify","code":"482913"})"));
        QCOMPARE(mfa.baslik("Cookie"), QByteArray("PHPSESSID=c123"));
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("oturum-tok"));
        QVERIFY(kok->girisYapildi());
        QTRY_COMPARE(yuklendi.size(), 1);  // the follow-up load ran, on the signed-in session
        QCOMPARE(o->servis.istekler("me")[0].baslik("Authorization"), QByteArray("Bearer oturum-tok"));
        kok.reset();
    }

    // Answers that arrive after the screen closed touch nothing; a finished sign-in still
    // reaches the root.
    void kapandiktanSonra_data() {
        QTest::addColumn<QByteArray>("cevap");
        // Expected number of callback calls; 1 also means that the session token must be in the
        // store.
        QTest::addColumn<int>("giris");
        QTest::newRow("signed in") << QByteArray(R"({"ok":true,"token":"panel-tok"})") << 1;
        QTest::newRow("prompt") << QByteArray(R"({"ok":true,"needs_mfa":true})") << 0;
        QTest::newRow("refused") << QByteArray(R"({"ok":false})") << 0;
    }
    void kapandiktanSonra() {
        QFETCH(QByteArray, cevap);
        QFETCH(int, giris);
        QVERIFY(ekranKur());
        o->servis.yanitla("login", yavas(cevap, 150), kPanel);
        o->servis.yanitla("mobil_oturum_ac", YerelYanit::json(R"({"ok":true,"token":"oturum-tok"})"));
        // Both fields are empty and the request still goes out: the email road leaves judging them
        // to the panel, unlike the phone road in telefonBos.
        tikla("gonderDugmesi");
        QVERIFY(ekran->mesgul());
        // The window is destroyed while the answer, held back for 150 ms, is still outstanding.
        gezgin.reset();
        ekran = nullptr;
        QTRY_COMPARE(sayi("login"), 1);
        if (giris) {
            QTRY_COMPARE(girisSayisi, giris);
        } else {
            // Twice the answer's delay, since something that must not happen can't be waited for
            // by condition.
            QTest::qWait(300);  // past the answer: nothing follows it
            QCOMPARE(girisSayisi, giris);
        }
        QVERIFY(sunucu->gunluk().isEmpty());
        QCOMPARE(o->depo.degerler.contains(Api::kTokenAnahtari), giris == 1);
    }

    void telefonYolu_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("bar");
        QTest::newRow("masked") << QByteArray(R"({"ok":true,"maske":"+90 5** *** **67"})")
                                << "Kod gönderildi: +90 5** *** **67";
        // The notice takes its number from the service's maske, so without one it ends after the
        // colon. The label on the screen doesn't depend on it and shows the full number.
        QTest::newRow("without mask") << QByteArray(R"({"ok":true})") << "Kod gönderildi: ";
    }
    // The phone road needs no exchange: telefon_giris returns the session token itself, and that
    // is what gets stored.
    void telefonYolu() {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, bar);
        QVERIFY(ekranKur());
        tikla("modTelefon");
        QCOMPARE(metin("gonderDugmesi"), QString("Kod gönder"));
        QVERIFY(gorunen<QLabel>("telefonNotu"));
        o->servis.yanitla("telefon_giris_kod", YerelYanit::json(cevap));
        o->servis.yanitla("telefon_giris", YerelYanit::json(R"({"ok":true,"token":"oturum-tok"})"));

        // The number is normalised before sending: spaces and the leading 0 go and +90 is put in
        // front, giving +905321234567. The bare "5321234567" typed further down ends up the same.
        yaz("numaraAlani", "0532 123 45 67");
        tikla("gonderDugmesi");
        QTRY_VERIFY(gorunen<QLabel>("kodGonderildi"));
        QCOMPARE(o->servis.istekler("telefon_giris_kod")[0].govde,
                 QByteArray(R"({"telefon":"+905321234567"})"));
        QCOMPARE(bul<QLabel>("kodGonderildi")->text(), QString("Kod gönderildi: +905321234567"));
        QCOMPARE(sunucu->gunluk(), QStringList{"mesaj: " + bar});
        QCOMPARE(metin("gonderDugmesi"), QString("Giriş yap"));
        QVERIFY(!gorunen<QWidget>("telefonAlani"));
        QVERIFY(gorunen<QLabel>("telefonNotu"));

        // Another number: the field comes back empty, the SMS code stays typed.
        yaz("smsKod", " 1234 ");
        tikla("numarayiDegistir");
        QVERIFY(bul<QLineEdit>("numaraAlani")->text().isEmpty());
        QCOMPARE(metin("gonderDugmesi"), QString("Kod gönder"));
        yaz("numaraAlani", "5321234567");
        tikla("gonderDugmesi");
        QTRY_VERIFY(gorunen<QLabel>("kodGonderildi"));
        // The field keeps the code as typed, spaces included; trimming happens only in the
        // request, which carries "1234".
        QCOMPARE(bul<QLineEdit>("smsKod")->text(), QString(" 1234 "));

        tikla("gonderDugmesi");
        QTRY_COMPARE(girisSayisi, 1);
        QCOMPARE(o->servis.istekler("telefon_giris")[0].govde,
                 QByteArray(R"({"telefon":"+905321234567","kod":"1234","cihaz":"windows"})"));
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("oturum-tok"));
    }

    void telefonBos_data() {
        QTest::addColumn<bool>("yazipGit");
        QTest::newRow("nothing typed") << false;
        QTest::newRow("typed, then away and back") << true;
    }
    void telefonBos() {
        QFETCH(bool, yazipGit);
        QVERIFY(ekranKur());
        tikla("modTelefon");
        if (yazipGit) {
            yaz("numaraAlani", "5321234567");
            tikla("modEposta");
            tikla("modTelefon");
            // Unlike the second-factor code, a typed number doesn't survive leaving the phone road
            // and coming back.
            QVERIFY(bul<QLineEdit>("numaraAlani")->text().isEmpty());
        }
        tikla("gonderDugmesi");
        QCOMPARE(sunucu->gunluk(), QStringList{"mesaj hata: Telefon numaranızı yazın."});
        // The refusal is immediate and local; the pause gives a request sent by mistake time to
        // reach the service before the list is checked.
        QTest::qWait(50);
        QVERIFY(o->servis.istekler().isEmpty());
        QVERIFY(!ekran->mesgul());
    }

    // Each failure shows its text in red and leaves the road where it was.
    void hatalar_data() {
        QTest::addColumn<QString>("yol");  // eposta, mfa (second step), telefon, sms (second step)
        QTest::addColumn<QList<Betik>>("betik");
        QTest::addColumn<QString>("mesaj");
        const QString tamam = QStringLiteral(R"({"ok":true,"token":"panel-tok"})");
        auto panel = [](const char* eylem, QByteArray govde, int durum = 200) {
            return Betik{eylem, true, YerelYanit::json(std::move(govde), durum)};
        };
        auto servisten = [](const char* eylem, QByteArray govde, int durum = 200) {
            return Betik{eylem, false, YerelYanit::json(std::move(govde), durum)};
        };
        QTest::newRow("wrong password")
            << "eposta" << QList<Betik>{panel("login", "{}", 401)} << "E-posta ya da şifre hatalı.";
        QTest::newRow("throttled") << "eposta"
                                   << QList<Betik>{panel("login", R"({"message":"Yavaşlayın."})", 429)}
                                   << "Yavaşlayın.";
        // The panel's own message wins when there is one, as in the row before; an empty body
        // falls back to the built-in text for the status.
        QTest::newRow("throttled, no text")
            << "eposta" << QList<Betik>{panel("login", "{}", 429)} << "Çok fazla deneme.";
        QTest::newRow("panel error") << "eposta" << QList<Betik>{panel("login", "{}", 500)}
                                     << "Giriş başarısız.";
        QTest::newRow("code not sent") << "eposta" << QList<Betik>{panel("login", R"({"needs_mfa":true})")}
                                       << "Doğrulama kodu gönderilemedi.";
        QTest::newRow("panel unreachable") << "eposta" << QList<Betik>{{"login", true, kopuk()}}
                                           << "Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edin.";
        QTest::newRow("exchange refused")
            << "eposta"
            << QList<Betik>{panel("login", tamam.toUtf8()),
                            servisten("mobil_oturum_ac",
                                      R"({"ok":false,"error":"x","message":"Hesap kapalı."})")}
            << "Hesap kapalı.";
        QTest::newRow("exchange refused, no text")
            << "eposta"
            << QList<Betik>{panel("login", tamam.toUtf8()), servisten("mobil_oturum_ac", R"({"ok":false})")}
            << "İşlem başarısız.";
        // Losing the connection at the exchange gives another text than losing it at login,
        // because the two requests go to different endpoints.
        QTest::newRow("exchange without network")
            << "eposta" << QList<Betik>{panel("login", tamam.toUtf8()), {"mobil_oturum_ac", false, kopuk()}}
            << "İnternet bağlantısı yok. Değişiklik kaydedilemedi.";
        // The token is a number where a string is expected, so a reply with ok true still has to
        // end as an error.
        QTest::newRow("malformed exchange")
            << "eposta"
            << QList<Betik>{panel("login", tamam.toUtf8()),
                            servisten("mobil_oturum_ac", R"({"ok":true,"token":5})")}
            << "Bir hata oluştu.";
        QTest::newRow("wrong second-factor code")
            << "mfa" << QList<Betik>{panel("mfa_verify", R"({"message":"Kod hatalı."})", 400)}
            << "Kod hatalı.";
        QTest::newRow("phone unknown")
            << "telefon"
            << QList<Betik>{servisten("telefon_giris_kod",
                                      R"({"ok":false,"error":"yok","message":"Numara kayıtlı değil."})")}
            << "Numara kayıtlı değil.";
        QTest::newRow("code request without network")
            << "telefon" << QList<Betik>{{"telefon_giris_kod", false, kopuk()}}
            << "İnternet bağlantısı yok. Değişiklik kaydedilemedi.";
        QTest::newRow("wrong SMS code")
            << "sms"
            << QList<Betik>{servisten("telefon_giris",
                                      R"({"ok":false,"error":"kod","message":"Kod yanlış."})")}
            << "Kod yanlış.";
    }
    // Brings the screen to the step the row names, then scripts the failing answer and submits
    // once. The message, the typed text, the enabled button and the absence of a token are checked
    // the same way for each road.
    void hatalar() {
        QFETCH(QString, yol);
        QFETCH(QList<Betik>, betik);
        QFETCH(QString, mesaj);
        QVERIFY(ekranKur());
        // Names the field whose text must survive the failure; it moves on with the step that is
        // reached.
        const char* alan = "eposta";
        if (yol == u"eposta" || yol == u"mfa") {
            if (yol == u"mfa") {
                o->servis.yanitla("login", YerelYanit::json(R"({"ok":true,"needs_mfa":true})", 403), kPanel);
                tikla("gonderDugmesi");
                QTRY_VERIFY(gorunen<QLabel>("istem"));
                alan = "mfaKod";
            }
            // The same text also goes into the code field on the mfa road; it only has to be still
            // there afterwards, so it needn't look like a code.
            yaz(alan, "a@b.c");
        } else {
            tikla("modTelefon");
            alan = "numaraAlani";
            yaz(alan, "5321234567");
            if (yol == u"sms") {
                o->servis.yanitla("telefon_giris_kod", YerelYanit::json(R"({"ok":true})"));
                tikla("gonderDugmesi");
                QTRY_VERIFY(gorunen<QLabel>("kodGonderildi"));
                alan = "smsKod";
                yaz(alan, "1");
            }
        }
        const QString once = bul<QLineEdit>(alan)->text();
        // Reaching the SMS step already logs the "Kod gönderildi" notice, so only messages after
        // this count are compared.
        const int oncekiMesajlar = int(sunucu->gunluk().size());
        // Scripted after the preparatory steps so that their own requests aren't answered with the
        // failure.
        betikKur(betik);
        tikla("gonderDugmesi");
        QTRY_VERIFY(!ekran->mesgul());
        QCOMPARE(sunucu->gunluk().mid(oncekiMesajlar), QStringList{"mesaj hata: " + mesaj});
        QVERIFY(bul<QLineEdit>(alan) && bul<QLineEdit>(alan)->isVisible());
        QCOMPARE(bul<QLineEdit>(alan)->text(), once);
        QVERIFY(bul("gonderDugmesi")->isEnabled());
        QCOMPARE(girisSayisi, 0);
        QVERIFY(!o->depo.degerler.contains(Api::kTokenAnahtari));
        // Checked apart from the store: a panel token followed by a refused exchange must not
        // leave the client signed in either.
        QVERIFY(!o->api->tokenVar());
    }

    void davetKutusu_data() {
        QTest::addColumn<bool>("davet");
        QTest::newRow("none") << false;
        QTest::newRow("waiting") << true;
    }
    void davetKutusu() {
        QFETCH(bool, davet);
        QVERIFY(ekranKur(davet));
        // The box belongs to the screen and not to one road, so it is checked under both.
        for (const char* mod : {"modEposta", "modTelefon"}) {
            tikla(mod);
            auto* kutu = bul<QWidget>("davetKutusu");
            QCOMPARE(kutu != nullptr, davet);
            if (!kutu) continue;
            QVERIFY(kutu->isVisible());
            QCOMPARE(
                bul<QLabel>("davetMetni")->text(),
                QString(
                    "Bir aile ağacına davet edildiniz. Daveti açmak için dorvandi hesabınızla giriş yapın."));
            // Both positions are mapped to the screen's coordinates to be comparable; the smaller
            // y means that the box stands above the mode buttons.
            QVERIFY(kutu->mapTo(ekran, QPoint()).y() < bul("modEposta")->mapTo(ekran, QPoint()).y());
        }
    }

    // Registration, guest mode and the forgotten password open through their routes.
    void acilanEkranlar() {
        const QString misafir = QLatin1String(misafir_rotalari::misafir.ad);
        const QString kayit = QLatin1String(hesap_rotalari::kayit.ad);
        QVERIFY(ekranKur());
        tikla("misafirDugmesi");
        QCOMPARE(acilanAdlar, QStringList{misafir});
        // False from the guest page means it was simply closed, so no further page opens; true
        // below leads on to registration.
        cevapla(false);
        QCOMPARE(acilanAdlar.size(), 1);
        tikla("misafirDugmesi");
        cevapla(true);  // leaving the guest mode for registration
        QCOMPARE(acilanAdlar.last(), kayit);

        // Answers the registration page opened by the guest result. Closing it without an account
        // must not count as a sign-in, whereas true below does.
        cevapla(false);
        QCOMPARE(girisSayisi, 0);
        tikla("hesapOlustur");
        QCOMPARE(acilanAdlar.last(), kayit);
        cevapla(true);
        QCOMPARE(girisSayisi, 1);

        yaz("eposta", " eski@ornek.org ");
        tikla("sifremiUnuttum");
        QCOMPARE(acilanAdlar.last(), QLatin1String(hesap_rotalari::sifremiUnuttum.ad));
        // any_cast throws if the argument has another type, so this also checks what the route was
        // given. The address is passed on trimmed while the field keeps its spaces until a result
        // replaces them.
        const auto istek = std::any_cast<SifremiUnuttumIstegi>(acilanlar.last());
        QCOMPARE(istek.eposta, QString("eski@ornek.org"));
        QCOMPARE(bul<QLineEdit>("eposta")->text(), QString(" eski@ornek.org "));
        cevapla(QString("yeni@ornek.org"));
        QCOMPARE(bul<QLineEdit>("eposta")->text(), QString("yeni@ornek.org"));
        tikla("sifremiUnuttum");
        cevapla(QString());  // nothing was sent
        QCOMPARE(bul<QLineEdit>("eposta")->text(), QString("yeni@ornek.org"));

        // Once the screen is gone, a late result does nothing.
        tikla("hesapOlustur");
        // Three pages wait at once, and cevapla answers them from the last: guest gets true,
        // forgotten password the address, registration true. On a live screen the first would open
        // registration and the last would raise girisSayisi.
        tikla("sifremiUnuttum");
        tikla("misafirDugmesi");
        const int acilis = int(acilanAdlar.size());
        gezgin.reset();
        ekran = nullptr;
        cevapla(true);
        cevapla(QString("x@y.z"));
        cevapla(true);
        QCOMPARE(girisSayisi, 1);
        QCOMPARE(int(acilanAdlar.size()), acilis);
    }

    // Both account pages open over this screen by route, and neither signs in by itself.
    void hesapSayfalari() {
        // Replaces the fakes from init with the real routes, so the pages are pushed on the
        // navigator and are recognised by their object names.
        rotalar = Rotalar();
        aileler::kaydet(rotalar);
        QVERIFY(ekranKur());
        tikla("hesapOlustur");
        QTRY_COMPARE(gezgin->ust()->objectName(), QString("kayitEkrani"));
        gezgin->pop();
        // A depth of 1 means only the sign-in screen is left, so the next click reaches it and not
        // the page above.
        QTRY_COMPARE(gezgin->derinlik(), 1);
        tikla("sifremiUnuttum");
        QTRY_COMPARE(gezgin->ust()->objectName(), QString("qzSifremiUnuttumEkrani"));
        QVERIFY(!sunucu->gunluk().contains("mesaj: Bu bölüm bu sürümde henüz yok."));
        QCOMPARE(girisSayisi, 0);
    }

    // At text scale 1.3 the words of every control grow by exactly that, once.
    void yaziOlcegi() {
        // Set before the screen is built, so the fonts are scaled from the start. The invitation
        // is asked for because davetMetni is among the texts measured.
        gorunum_ayar::yaziOlcekAyarla(1.3);
        QVERIFY(ekranKur(true));
        // The theme's size serves as the unscaled base. A font scaled twice would come out at 1.69
        // times that size and fail the comparison.
        const qreal vurgu = tema::stil(tema::Rol::Vurgu).yazi.pointSizeF();
        for (const char* ad :
             {"modEposta", "modTelefon", "gonderDugmesi", "misafirDugmesi", "hesapOlustur", "sifremiUnuttum"})
            QCOMPARE(bul(ad)->font().pointSizeF(), vurgu * 1.3);
        const struct {
            const char* ad;
            tema::Rol rol;
        } yazilar[] = {{"urunAdi", tema::Rol::Marka},
                       {"slogan", tema::Rol::Govde},
                       {"davetMetni", tema::Rol::Govde},
                       {"misafirNotu", tema::Rol::Dipnot},
                       {"altBilgi", tema::Rol::Dipnot}};
        for (const auto& y : yazilar)
            QCOMPARE(bul<QLabel>(y.ad)->font().pointSizeF(), tema::stil(y.rol).yazi.pointSizeF() * 1.3);
        tikla("modTelefon");
        QCOMPARE(bul<QLabel>("telefonNotu")->font().pointSizeF(),
                 tema::stil(tema::Rol::Dipnot).yazi.pointSizeF() * 1.3);
    }

    void resimler() {
        QVERIFY(ekranKur(true));
        yaz("eposta", "ayse@ornek.org");
        yaz("sifre", "gizli");
        QVERIFY(!resimKaydet(gezgin.get(), "giris_eposta").isEmpty());
        tikla("modTelefon");
        yaz("numaraAlani", "532 123 45 67");
        QVERIFY(!resimKaydet(gezgin.get(), "giris_telefon").isEmpty());
        // 5 s keeps the screen busy well past the 100 ms pause, so the picture shows the waiting
        // state; the test ends without waiting for the answer.
        o->servis.yanitla("telefon_giris_kod", yavas(R"({"ok":true})", 5000));
        tikla("gonderDugmesi");
        QTest::qWait(100);
        QVERIFY(!resimKaydet(gezgin.get(), "giris_mesgul").isEmpty());
    }
};

QTEST_MAIN(GirisEkraniTesti)
#include "tst_giris_ekrani.moc"
