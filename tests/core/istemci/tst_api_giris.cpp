// The sign-in roads of the service client against the local service: the account panel with
// its cookie and second factor, the exchange for the application's session, the SMS and
// registration calls, the Google completion and sign-out. No secret may reach a log.

#include <QDir>
#include <QFile>
#include <QNetworkCookieJar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "destek/api_hatasi.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"
#include "destek/yerel_servis.h"
#include "platform/ozel_dosya.h"

// Drives one client object through sign-in, registration and sign-out against a scripted local
// server, then checks what was sent, what was stored and what was logged. A test first queues
// answers with yanitla, then runs a client call to completion with bekle, or with hatasi when it
// wants the error, and finally reads the recorded requests and the fake stores. A panel sign-in
// passes through up to four requests: login, mfa_verify, the exchange mobil_oturum_ac, and a
// logout that nobody waits for. Answers must be queued before the call that uses them, and checks
// on that logout have to poll. Captured log lines are shared by all tests and searched for secrets
// after each one.
Q_DECLARE_METATYPE(YerelYanit)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The yanitla calls that script the panel pass this path. Those that leave it out script service
// actions such as mobil_oturum_ac, which arrives on Api::kYol.
const QString kPanel = Api::kPanelYol;

// Every secret the tests hand over or the service gives back.
const QStringList kSirlar = {"gizli-sifre-9", "482913",        "panel-tok-7", "oturum-tok-7",
                             "cerez-deger-7", "dogrulayici-7", "sms-kod-55"};

// A function-local static, so the list exists from the first message on, whenever that comes. init
// empties it and cleanup searches it, so it holds the messages of one test row at a time.
QStringList& gunluk() {
    static QStringList satirlar;
    return satirlar;
}
// Whatever handler was active before kaydet took over; null means there was none to pass messages
// on to.
QtMessageHandler oncekiIsleyici = nullptr;
// Records the raw message text before passing it on, so the test's normal output still appears and
// a line is kept even if the earlier handler does not return.
void kaydet(QtMsgType tur, const QMessageLogContext& yer, const QString& metin) {
    gunluk() << metin;
    if (oncekiIsleyici) oncekiIsleyici(tur, yer, metin);
}

// Appends to the headers the JSON answer already has instead of replacing them. A list is taken
// because one answer may carry several Set-Cookie headers.
YerelYanit cerezli(QByteArray govde, BaslikListesi cerezler, int durum = 200) {
    YerelYanit y = YerelYanit::json(std::move(govde), durum);
    y.basliklar += cerezler;
    return y;
}

}  // namespace

// Qt Test runs init and cleanup around each data row, so client, server and stores are new every
// time. The two temporary folders and the message handler last for the whole run, which means
// files left in the private folder by one row would still be there for the next.
class ApiGirisTesti : public QObject {
    Q_OBJECT

    QTemporaryDir onbellek_;  // the private folder lives under it
    QTemporaryDir disari_;    // a file outside that a link inside the folder points to
    // Built in init and destroyed in cleanup; it owns the server, the client and the fake stores
    // that the tests reach through it.
    std::unique_ptr<IstemciDuzeni> o;
    // How often the client has called onYetkisiz since the current row began.
    int yetkisiz = 0;

    // istekler(eylem) selects by action alone, so the path is compared here to keep requests sent
    // to the service endpoint out of the result. It returns copies, which stay valid while further
    // requests are recorded.
    QList<YerelIstek> panelIstekleri(const QString& eylem) const {
        QList<YerelIstek> sonuc;
        for (const auto& i : o->servis.istekler(eylem))
            if (i.yol == kPanel) sonuc << i;
        return sonuc;
    }
    // The panel answers login with a finished sign-in; the exchange gives our session.
    void basariliGiris() {
        o->servis.yanitla("login", YerelYanit::json(R"({"ok":true,"token":"panel-tok-7"})"), kPanel);
        o->servis.yanitla("mobil_oturum_ac", YerelYanit::json(R"({"ok":true,"token":"oturum-tok-7"})"));
    }

private Q_SLOTS:
    // Runs once before any init. The handler goes in first so that no client is ever built without
    // its messages being recorded, and the cache variable is set before a test asks for the
    // private folder, which keeps the files out of the user's real cache.
    void initTestCase() {
        oncekiIsleyici = qInstallMessageHandler(kaydet);
        QVERIFY(onbellek_.isValid() && disari_.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(onbellek_.path()));
    }

    // The log is cleared before the client is built, so messages from its construction count as
    // this row's and are searched too.
    void init() {
        gunluk().clear();
        o = std::make_unique<IstemciDuzeni>();
        yetkisiz = 0;
        o->api->onYetkisiz = [this] { ++yetkisiz; };
    }
    void cleanup() {
        QTest::qWait(20);  // the panel logout is not awaited; let it finish and log what it may
        // The client is destroyed before the search, so anything it logs while being torn down is
        // covered as well.
        o.reset();
        for (const QString& satir : std::as_const(gunluk()))
            for (const QString& sir : kSirlar) QVERIFY2(!satir.contains(sir), qPrintable("logged: " + satir));
    }

    void panelYanitlari_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("kod");    // "" when a prompt is returned
        QTest::addColumn<QString>("metin");  // the error's message, or the prompt
        QTest::newRow("401 without message") << 401 << QByteArray(R"({"ok":false})") << "giris"
                                             << "E-posta ya da şifre hatalı.";
        // This text is treated as if no message had come: with a 401 it gives way to the clearer
        // wording about e-mail and password. The last row shows the same text used as the fallback
        // when a 200 brings neither token nor prompt.
        QTest::newRow("401 with the default text")
            << 401 << QByteArray(R"({"ok":false,"message":"Giriş başarısız."})") << "giris"
            << "E-posta ya da şifre hatalı.";
        QTest::newRow("401 with own text")
            << 401 << QByteArray(R"({"ok":false,"message":"Hesap askıda."})") << "giris"
            << "Hesap askıda.";
        QTest::newRow("429 without message") << 429 << QByteArray(R"({"ok":false})") << "cok_fazla"
                                             << "Çok fazla deneme.";
        // The status outranks the body here: ok and needs_mfa would otherwise make this a prompt,
        // and the user would be asked for a code while being throttled.
        QTest::newRow("429 with mfa flag still throttled")
            << 429 << QByteArray(R"({"ok":true,"needs_mfa":true,"message":"Bekleyin."})") << "cok_fazla"
            << "Bekleyin.";
        QTest::newRow("500 not JSON") << 500 << QByteArray("<html>") << "giris"
                                      << "Sunucudan geçersiz yanıt.";
        // The opposite case: with a 403 the body decides, so ok together with needs_mfa returns a
        // prompt and not an error.
        QTest::newRow("403 asking a code") << 403 << QByteArray(R"({"ok":true,"needs_mfa":true})") << ""
                                           << "Size gönderilen kodu girin.";
        QTest::newRow("200 prompt as sent")
            << 200 << QByteArray(R"({"ok":true,"needs_mfa":true,"message":"Kod yollandı"})") << ""
            << "Kod yollandı";
        // needs_mfa with ok false means a second factor is wanted but no code is on its way. It
        // gets its own error code, mfa, so that no prompt is shown for a code that will not
        // arrive.
        QTest::newRow("code could not be sent")
            << 200 << QByteArray(R"({"ok":false,"needs_mfa":true})") << "mfa"
            << "Doğrulama kodu gönderilemedi.";
        QTest::newRow("200 refused") << 200 << QByteArray(R"({"ok":false,"message":"Hesap kilitli."})")
                                     << "giris"
                                     << "Hesap kilitli.";
        QTest::newRow("200 without a token") << 200 << QByteArray(R"({"ok":true})") << "giris"
                                             << "Giriş başarısız.";
    }
    void panelYanitlari() {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, kod);
        QFETCH(QString, metin);
        // A session held from before: no panel answer may touch it.
        bekle(o->api->tokenAyarla(QStringLiteral("eski")));
        o->servis.yanitla("login", YerelYanit::json(govde, durum), kPanel);

        std::optional<QString> istem;
        // hatasi reports only the error, so the prompt is carried out through istem. The coroutine
        // uses the lambda's captures after it suspends, and the lambda is a temporary that lives
        // until the end of this full expression; storing the task and waiting for it in a later
        // statement would leave those captures dangling.
        auto hata = hatasi([&]() -> QCoro::Task<void> {
            istem =
                co_await o->api->girisYap(QStringLiteral("ayse@ornek.org"), QStringLiteral("gizli-sifre-9"));
        }());
        if (kod.isEmpty()) {
            QVERIFY(!hata);
            QCOMPARE(istem, std::optional<QString>(metin));
        } else {
            QVERIFY(hata);
            QCOMPARE(hata->kod, kod);
            QCOMPARE(hata->mesaj, metin);
        }

        // None of the rows yields a panel token, so the login must be the only request. A finished
        // sign-in would add mobil_oturum_ac and a logout.
        QCOMPARE(o->servis.istekler().size(), 1);  // no exchange
        const YerelIstek& giden = o->servis.istekler()[0];
        QCOMPARE(giden.yol, kPanel);
        QCOMPARE(giden.yontem, QByteArray("POST"));
        // Compared byte for byte, so the order of the keys is fixed as well as their values.
        QCOMPARE(giden.govde,
                 QByteArray(R"({"action":"login","mail":"ayse@ornek.org","password":"gizli-sifre-9"})"));
        QCOMPARE(giden.baslik("Content-Type"), QByteArray("application/json"));
        QCOMPARE(giden.baslik("Accept"), QByteArray("application/json"));
        // A session token is held at this point, yet the panel must not receive it, nor the
        // language header that belongs to the service calls.
        QVERIFY(!giden.baslikVar("Authorization"));
        QVERIFY(!giden.baslikVar("X-TN-Dil"));
        QVERIFY(!giden.baslikVar("Cookie"));
        // A 401 from the panel means wrong credentials, not an ended session, so the callback
        // stays silent and the old token survives in both the store and the client.
        QCOMPARE(yetkisiz, 0);
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("eski"));
        QVERIFY(o->api->tokenVar());
        QVERIFY(!o->api->cevrimdisi());
    }

    void panelUlasilamaz_data() {
        QTest::addColumn<bool>("kapali");
        QTest::newRow("service down") << true;
        QTest::newRow("no answer in time") << false;
    }
    void panelUlasilamaz() {
        QFETCH(bool, kapali);
        // Shortened so that the row without an answer ends after 200 ms; the other row fails as
        // soon as the connection does. Both must end in the same error.
        o->api->panelSuresiAyarla(std::chrono::milliseconds(200));
        if (kapali) {
            o->servis.durdur();
        } else {
            YerelYanit y;
            y.cevapsiz = true;
            o->servis.yanitla("login", y, kPanel);
        }
        auto hata = hatasi(o->api->girisYap("a@b.c", "gizli-sifre-9"));
        QVERIFY(hata);
        QCOMPARE(hata->kod, QString("baglanti"));
        QCOMPARE(hata->mesaj, QString("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edin."));
        // Failing to reach the panel does not switch the client to its offline state.
        QVERIFY(!o->api->cevrimdisi());
    }

    // Each row: the Set-Cookie headers of the login answer, and the Cookie the next panel
    // request carries ("" for none).
    void panelCerezi_data() {
        QTest::addColumn<QList<QByteArray>>("cerezler");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("name containing SESS")
            << QList<QByteArray>{"ABCSESSX=cerez-deger-7; Path=/"} << QByteArray("ABCSESSX=cerez-deger-7");
        QTest::newRow("other names are not kept") << QList<QByteArray>{"sid=1"} << QByteArray();
        QTest::newRow("first matching line wins")
            << QList<QByteArray>{"sid=1; Path=/", "PHPSESSID=cerez-deger-7; HttpOnly", "XSESS=b"}
            << QByteArray("PHPSESSID=cerez-deger-7");
        QTest::newRow("case matters") << QList<QByteArray>{"phpsessid=a"} << QByteArray();
        // The search is not tied to the start of the cookie: it finds a run of name characters
        // containing SESS and followed by an equals sign, wherever that stands. From sid=xSESSy=2
        // it therefore takes xSESSy=2 and drops the sid= before it.
        QTest::newRow("name within a value")
            << QList<QByteArray>{"sid=xSESSy=2; Path=/"} << QByteArray("xSESSy=2");
        // ASESS has nothing between its equals sign and the semicolon, so the search goes on in
        // the same line and takes BSESS=3.
        QTest::newRow("empty value skipped") << QList<QByteArray>{"ASESS=; BSESS=3"} << QByteArray("BSESS=3");
        // The 40,000 characters before the first equals sign contain many an S but no SESS, so
        // they must be passed over without giving up on the rest of the line.
        QTest::newRow("long hostile line, then the cookie")
            << QList<QByteArray>{QByteArray(20000, 'S') + QByteArray(20000, '_') + "=; PHPSESSID=v"}
            << QByteArray("PHPSESSID=v");
        QTest::newRow("none") << QList<QByteArray>{} << QByteArray();
    }
    // A header far past what the network path carries, read the same way.
    void panelCereziUzunSatir() {
        // Calls the parser directly with a line of about a million bytes. Neither long run
        // contains SESS, so only the pair at the very end may match; the second check has no
        // equals sign at all and must give nothing.
        const QByteArray satir = QByteArray(500000, 'S') + "=x;" + QByteArray(500000, 'a') + "; PHPSESSID=v";
        QCOMPARE(api_giris::panelCerezi(satir), std::optional<QString>("PHPSESSID=v"));
        QCOMPARE(api_giris::panelCerezi(QByteArray(1000000, '_')), std::nullopt);
    }
    void panelCerezi() {
        QFETCH(QList<QByteArray>, cerezler);
        QFETCH(QByteArray, beklenen);
        BaslikListesi basliklar;
        for (const auto& c : cerezler) basliklar.append({"Set-Cookie", c});
        // Login answers with a prompt, which leaves the sign-in half done. The cookie kept from
        // this answer then has to turn up on the mfa_verify request that follows.
        o->servis.yanitla("login", cerezli(R"({"ok":true,"needs_mfa":true})", basliklar, 403), kPanel);
        o->servis.yanitla("mfa_verify", YerelYanit::json(R"({"ok":true,"token":"panel-tok-7"})"), kPanel);
        o->servis.yanitla("mobil_oturum_ac", YerelYanit::json(R"({"ok":true,"token":"oturum-tok-7"})"));

        QVERIFY(bekle(o->api->girisYap("a@b.c", "gizli-sifre-9")));
        QCOMPARE(o->api->panelCereziVar(), !beklenen.isEmpty());
        bekle(o->api->mfaDogrula("482913"));
        // mfaDogrula returns without waiting for the logout. Polling until it arrives makes sure
        // the loop over the requests below sees the complete set.
        QTRY_COMPARE(panelIstekleri("logout").size(), 1);

        const auto mfa = panelIstekleri("mfa_verify");
        QCOMPARE(mfa.size(), 1);
        QCOMPARE(mfa[0].baslik("Cookie"), beklenen);
        // The service endpoint never sees the panel's cookie, nor does Qt's own cookie store.
        for (const auto& i : o->servis.istekler())
            if (i.yol != kPanel) QVERIFY2(!i.baslikVar("Cookie"), qPrintable(i.eylem()));
        // A QNetworkAccessManager stores cookies and sends them back by itself unless told not to.
        // A cookie in its jar would bypass the client's own choice of which one to keep and where
        // to send it.
        QVERIFY(o->ag.cookieJar()->cookiesForUrl(QUrl(o->servis.koken() + kPanel)).isEmpty());
    }

    void ikinciFaktorVeDegisim() {
        o->servis.yanitla("login",
                          cerezli(R"({"ok":true,"needs_mfa":true,"message":"Kod yollandı"})",
                                  {{"Set-Cookie", "PHPSESSID=cerez-deger-7; path=/"}}),
                          kPanel);
        o->servis.yanitla("mfa_verify", YerelYanit::json(R"({"ok":true,"token":"panel-tok-7"})"), kPanel);
        o->servis.yanitla("mobil_oturum_ac", YerelYanit::json(R"({"ok":true,"token":"oturum-tok-7"})"));

        QCOMPARE(bekle(o->api->girisYap("a@b.c", "gizli-sifre-9")), std::optional<QString>("Kod yollandı"));
        // A prompt is only half a sign-in, so no session may exist until the code has been
        // accepted and the exchange is done.
        QVERIFY(!o->api->tokenVar());
        bekle(o->api->mfaDogrula("482913"));

        const auto mfa = panelIstekleri("mfa_verify");
        QCOMPARE(mfa.size(), 1);
        QCOMPARE(mfa[0].govde, QByteArray(R"({"action":"mfa_verify","code":"482913"})"));

        const auto degisim = o->servis.istekler("mobil_oturum_ac");
        QCOMPARE(degisim.size(), 1);
        QCOMPARE(degisim[0].yol, Api::kYol);
        // The exchange is authorised by the panel's token and brings back a different one. From
        // here on panel-tok-7 is used just once more, to close the panel session, while
        // oturum-tok-7 is stored and sent with service calls.
        QCOMPARE(degisim[0].baslik("Authorization"), QByteArray("Bearer panel-tok-7"));
        QCOMPARE(degisim[0].govde, QByteArray(R"({"cihaz":"windows"})"));
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("oturum-tok-7"));

        QTRY_COMPARE(panelIstekleri("logout").size(), 1);
        const YerelIstek cikis = panelIstekleri("logout")[0];
        QCOMPARE(cikis.baslik("Authorization"), QByteArray("Bearer panel-tok-7"));
        QCOMPARE(cikis.govde, QByteArray(R"({"action":"logout"})"));

        // Clearing the records makes the next request index 0, so the check below cannot pick up
        // one from the sign-in.
        o->servis.kayitlariSil();
        bekle(o->api->post("me"));
        QCOMPARE(o->servis.istekler()[0].baslik("Authorization"), QByteArray("Bearer oturum-tok-7"));
        QVERIFY(!o->servis.istekler()[0].baslikVar("Cookie"));
    }

    // A refused or malformed exchange: the error reaches the caller, the panel's token is not
    // left acting as the session, nothing is stored, and the panel session is closed anyway.
    void reddedilenDegisim_data() {
        QTest::addColumn<YerelYanit>("cevap");
        QTest::addColumn<QString>("kod");  // "" for an error that is not the service's refusal
        QTest::newRow("refused") << YerelYanit::json(
                                        R"({"ok":false,"error":"kapali","message":"Hesap kapalı."})")
                                 << "kapali";
        QTest::newRow("401") << YerelYanit::json(R"({"ok":false,"error":"oturum"})", 401) << "oturum";
        QTest::newRow("token not a text") << YerelYanit::json(R"({"ok":true,"token":5})") << "";
    }
    void reddedilenDegisim() {
        QFETCH(YerelYanit, cevap);
        QFETCH(QString, kod);
        o->servis.yanitla("login", YerelYanit::json(R"({"ok":true,"token":"panel-tok-7"})"), kPanel);
        o->servis.yanitla("mobil_oturum_ac", cevap);
        bool baskaHata = false;
        std::optional<ApiHata> hata;
        // Caught by hand because two kinds of failure must be told apart. The ApiHata handler
        // comes first, so baskaHata is set only by some other exception, as when the token is the
        // number 5 instead of text.
        try {
            bekle(o->api->girisYap("a@b.c", "gizli-sifre-9"));
        } catch (const ApiHata& h) {
            hata = h;
        } catch (const std::exception&) {
            baskaHata = true;
        }
        if (kod.isEmpty()) {
            QVERIFY(baskaHata);
        } else {
            QVERIFY(hata);
            QCOMPARE(hata->kod, kod);
        }
        QVERIFY(!o->api->tokenVar());
        QVERIFY(!o->depo.degerler.contains(Api::kTokenAnahtari));
        QTRY_COMPARE(panelIstekleri("logout").size(), 1);
        QCOMPARE(panelIstekleri("logout")[0].baslik("Authorization"), QByteArray("Bearer panel-tok-7"));

        // No answer is queued for this call and its result is ignored; only the outgoing header
        // matters. It would reveal a panel token still held in memory even though the store is
        // empty.
        o->servis.kayitlariSil();
        (void)hatasi(o->api->post("me"));
        QVERIFY(!o->servis.istekler()[0].baslikVar("Authorization"));
    }

    // A session that ends on a 401 drops the panel's cookie with it; signed out (the panel's
    // exchange included) a 401 is a refused sign-in and the pending second factor stays. The
    // root is told either way; it decides what a signed-out 401 means to it.
    void yetkisizYoluCerez_data() {
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<bool>("cerezGider");
        QTest::newRow("signed in") << "oturumlu" << true;
        QTest::newRow("signed out") << "oturumsuz" << false;
        QTest::newRow("exchange refused") << "degisim" << false;
    }
    void yetkisizYoluCerez() {
        QFETCH(QString, nasil);
        QFETCH(bool, cerezGider);
        o->servis.yanitla(
            "login", cerezli(R"({"ok":true,"needs_mfa":true})", {{"Set-Cookie", "PHPSESSID=cerez-deger-7"}}),
            kPanel);
        bekle(o->api->girisYap("a@b.c", "gizli-sifre-9"));
        QVERIFY(o->api->panelCereziVar());
        // Set after the login, so the client holds a session and a panel cookie together. That is
        // the one case of the three in which the cookie has to go.
        if (nasil == u"oturumlu") bekle(o->api->tokenAyarla(QStringLiteral("oturum-tok-7")));
        // The code is accepted but the exchange is answered with 401. While the exchange runs the
        // panel's token is in use, and this must not be mistaken for a session that ended.
        if (nasil == u"degisim") {
            o->servis.yanitla("mfa_verify", YerelYanit::json(R"({"ok":true,"token":"panel-tok-7"})"), kPanel);
            o->servis.yanitla("mobil_oturum_ac", YerelYanit::json(R"({"ok":false,"error":"oturum"})", 401));
            QVERIFY(hatasi(o->api->mfaDogrula("482913")));
        } else {
            o->servis.yanitla("me", YerelYanit::json(R"({"ok":false})", 401));
            QVERIFY(hatasi(o->api->post("me")));
        }
        // One call in each of the three cases: the callback does not depend on whether a session
        // was held.
        QCOMPARE(yetkisiz, 1);
        QCOMPARE(o->api->panelCereziVar(), !cerezGider);
        QVERIFY(!o->api->tokenVar());
    }

    // Whatever ends the session here empties the private folder: an export, a share, a file of
    // another sub-folder, and a link, which goes without the file it points to.
    void ozelKlasorBosalir_data() {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("sign-out") << "cikis";
        QTest::newRow("sign-out, service down") << "kapali";
        QTest::newRow("401") << "yetkisiz";
    }
    void ozelKlasorBosalir() {
        QFETCH(QString, nasil);
        bekle(o->api->tokenAyarla(QStringLiteral("oturum-tok-7")));
        QVERIFY(ozel_dosya::kaydet("Yılmaz.ged", "0 HEAD\n", "gedcom"));
        QVERIFY(ozel_dosya::yerineKaydet("paylas.png", "PNG", "paylas"));
        QVERIFY(ozel_dosya::kaydet("veriler.json", "{}"));
        const QString disaridaki = disari_.filePath("kalir.txt");
        QFile dis(disaridaki);
        QVERIFY(dis.open(QIODevice::WriteOnly) && dis.write("x") == 1);
        dis.close();
        QVERIFY(QFile::link(disaridaki, ozel_dosya::klasor("gedcom") + "/bag.ged"));
        // Hidden and System are included so that dot files and broken links would show up as
        // leftovers too.
        const auto girdiler = [] {
            return QDir(ozel_dosya::klasor())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        // Counts the top level only: the folders gedcom and paylas, and veriler.json. The link
        // sits inside gedcom and adds nothing to the count.
        QCOMPARE(girdiler().size(), 3);

        if (nasil == u"yetkisiz") {
            o->servis.yanitla("me", YerelYanit::json(R"({"ok":false})", 401));
            QVERIFY(hatasi(o->api->post("me")));
        } else {
            // The folder must be emptied even if the service cannot be told about the sign-out.
            if (nasil == u"kapali") o->servis.durdur();
            bekle(o->api->cikis());
        }
        QVERIFY(!o->api->tokenVar());
        QCOMPARE(girdiler(), QStringList());
        QVERIFY(QFile::exists(disaridaki));
    }

    void telefonKodu_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("maske");
        QTest::newRow("masked") << QByteArray(R"({"ok":true,"maske":"+90 5** *** **67"})")
                                << "+90 5** *** **67";
        QTest::newRow("none named") << QByteArray(R"({"ok":true})") << "";
    }
    void telefonKodu() {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, maske);
        o->servis.yanitla("telefon_giris_kod", YerelYanit::json(cevap));
        // An answer that names no mask gives an empty string, not an error. Asking for a code does
        // not sign anyone in, as the last check confirms.
        QCOMPARE(bekle(o->api->telefonKodIste("+905321234567")), maske);
        QCOMPARE(o->servis.istekler("telefon_giris_kod")[0].govde,
                 QByteArray(R"({"telefon":"+905321234567"})"));
        QVERIFY(!o->api->tokenVar());
    }

    void telefonGirisi() {
        o->servis.yanitla("telefon_giris", YerelYanit::json(R"({"ok":true,"token":"oturum-tok-7"})"));
        bekle(o->api->telefonGiris("+905321234567", "sms-kod-55"));
        QCOMPARE(o->servis.istekler("telefon_giris")[0].govde,
                 QByteArray(R"({"telefon":"+905321234567","kod":"sms-kod-55","cihaz":"windows"})"));
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("oturum-tok-7"));

        // Replaces the answer for the same action, now with a refusal. The session from the first
        // call must outlive this failed second attempt.
        o->servis.yanitla("telefon_giris",
                          YerelYanit::json(R"({"ok":false,"error":"kod","message":"Kod yanlış."})"));
        auto hata = hatasi(o->api->telefonGiris("+905321234567", "1"));
        QVERIFY(hata);
        QCOMPARE(hata->mesaj, QString("Kod yanlış."));
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("oturum-tok-7"));
    }

    void kayitKodu_data() {
        QTest::addColumn<QString>("kanal");
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("messenger") << "kalvix"
                                   << QByteArray(R"({"telefon":"+905321234567","kanal":"kalvix"})");
        // Only the messenger channel is named in the request. SMS is what the service gets when
        // kanal is left out, so "sms" and an empty channel produce the same body.
        QTest::newRow("sms") << "sms" << QByteArray(R"({"telefon":"+905321234567"})");
        QTest::newRow("none") << "" << QByteArray(R"({"telefon":"+905321234567"})");
    }
    void kayitKodu() {
        QFETCH(QString, kanal);
        QFETCH(QByteArray, govde);
        o->servis.yanitla("telefon_kayit_kod", YerelYanit::json(R"({"ok":true,"kanal":"sms"})"));
        const Kayit cevap = bekle(o->api->kayitKodIste("+905321234567", kanal));
        // The channel reported back is the one in the answer and may differ from the one asked
        // for: the first row asks for kalvix and is told sms.
        QCOMPARE(cevap.alan("kanal"), QString("sms"));
        QCOMPARE(o->servis.istekler("telefon_kayit_kod")[0].govde, govde);
    }

    void kayitOl_data() {
        QTest::addColumn<QString>("eposta");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("aktivasyon");
        // Empty e-mail and password are left out of the body instead of being sent as empty texts,
        // and an answer without eposta_aktivasyon counts as false.
        QTest::newRow("phone only")
            << ""
            << "" << QByteArray(R"({"ok":true,"token":"oturum-tok-7"})")
            << QByteArray(R"({"telefon":"+905321234567","kod":"482913","ad_soyad":"Ad","cihaz":"windows"})")
            << false;
        QTest::newRow("with e-mail and password")
            << "a@b.c"
            << "gizli-sifre-9" << QByteArray(R"({"ok":true,"token":"oturum-tok-7","eposta_aktivasyon":true})")
            << QByteArray(R"({"telefon":"+905321234567","kod":"482913","ad_soyad":"Ad","eposta":"a@b.c",)"
                          R"("sifre":"gizli-sifre-9","cihaz":"windows"})")
            << true;
    }
    void kayitOl() {
        QFETCH(QString, eposta);
        QFETCH(QString, sifre);
        QFETCH(QByteArray, cevap);
        QFETCH(QByteArray, govde);
        QFETCH(bool, aktivasyon);
        o->servis.yanitla("telefon_kayit", YerelYanit::json(cevap));
        // All five arguments are strings, so swapping two of them would still compile. The exact
        // body comparison below is what catches it.
        QCOMPARE(bekle(o->api->kayitOl("Ad", eposta, "482913", sifre, "+905321234567")), aktivasyon);
        QCOMPARE(o->servis.istekler("telefon_kayit")[0].govde, govde);
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("oturum-tok-7"));
    }

    void googleTamamla() {
        o->depo.degerler.insert(Api::kGoogleDogrulayiciAnahtari, "dogrulayici-7");
        o->servis.yanitla("google_mobil_tamamla",
                          YerelYanit::json(R"({"ok":false,"message":"Süresi geçti."})"));
        auto hata = hatasi(o->api->googleTamamla("ab12"));
        QVERIFY(hata);
        QCOMPARE(hata->mesaj, QString("Süresi geçti."));
        QCOMPARE(o->servis.istekler("google_mobil_tamamla")[0].govde,
                 QByteArray(R"({"kod":"ab12","verifier":"dogrulayici-7","cihaz":"windows"})"));
        // The verifier is deleted although the service refused, so it serves for a single attempt
        // whatever the outcome. depo.kayit lists the operations on the store, which proves a real
        // deletion took place.
        QVERIFY(o->depo.kayit.contains("sil:" + Api::kGoogleDogrulayiciAnahtari));

        // Used up: the same link cannot complete again, and nothing is sent.
        o->servis.kayitlariSil();
        hata = hatasi(o->api->googleTamamla("ab12"));
        QVERIFY(hata);
        QCOMPARE(hata->kod, QString("google"));
        QCOMPARE(hata->mesaj, QString("Google girişi tamamlanamadı. Lütfen yeniden deneyin."));
        QVERIFY(o->servis.istekler().isEmpty());

        // Put back by hand, since the first attempt used it up; the success path needs one to
        // send.
        o->depo.degerler.insert(Api::kGoogleDogrulayiciAnahtari, "dogrulayici-7");
        o->servis.yanitla("google_mobil_tamamla", YerelYanit::json(R"({"ok":true,"token":"oturum-tok-7"})"));
        bekle(o->api->googleTamamla("ab12"));
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("oturum-tok-7"));
        QVERIFY(!o->depo.degerler.contains(Api::kGoogleDogrulayiciAnahtari));
    }

    // A store that cannot delete the cached reads: the sign-out leaves a mark, and the next
    // start deletes them before anything is read.
    void silinemeyenOnbellekSonrakiAcilista() {
        bekle(o->api->tokenAyarla(QStringLiteral("oturum-tok-7")));
        o->tercihler.metinYaz("c:action=me", "{}");
        // Makes deletion by prefix fail, so the cached entry outlasts the sign-out. The session
        // must end all the same, and onbellekSilinemedi() must report what was left behind.
        o->tercihler.onekSilBozuk = true;
        bekle(o->api->cikis());
        QVERIFY(o->api->onbellekSilinemedi());
        QVERIFY(!o->api->tokenVar());
        QCOMPARE(o->tercihler.anahtarlar("c:"), QStringList{"c:action=me"});

        o->tercihler.onekSilBozuk = false;
        // A second client on the same stores stands for the next start of the application. yukle
        // must delete the leftovers and then clear the mark, or each later start would wipe the
        // cache again.
        Api sonraki(o->servis.koken(), &o->ag, &o->depo, &o->tercihler);
        bekle(sonraki.yukle());
        QVERIFY(o->tercihler.anahtarlar("c:").isEmpty());
        QVERIFY(!o->tercihler.tamsayi(Api::kOnbellekSilinecek));
    }

    void cikis_data() {
        QTest::addColumn<std::optional<QString>>("push");
        QTest::addColumn<bool>("kapali");
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("no push token") << std::optional<QString>() << false << QByteArray("{}");
        QTest::newRow("push token") << std::optional<QString>("p-1") << false
                                    << QByteArray(R"({"push_token":"p-1"})");
        QTest::newRow("service down") << std::optional<QString>() << true << QByteArray();
        // This row and the next have the same values as the first; the test tells them apart by
        // name. Renaming one here without changing the comparison there would quietly turn it into
        // a plain sign-out.
        QTest::newRow("refused with 401") << std::optional<QString>() << false << QByteArray("{}");
        // Never answering: the sign-out here must not wait for it.
        QTest::newRow("service hangs") << std::optional<QString>() << false << QByteArray("{}");
    }
    void cikis() {
        QFETCH(std::optional<QString>, push);
        QFETCH(bool, kapali);
        QFETCH(QByteArray, govde);
        o->servis.yanitla(
            "login", cerezli(R"({"ok":true,"needs_mfa":true})", {{"Set-Cookie", "PHPSESSID=cerez-deger-7"}}),
            kPanel);
        bekle(o->api->girisYap("a@b.c", "gizli-sifre-9"));
        bekle(o->api->tokenAyarla(QStringLiteral("oturum-tok-7")));
        // Keys starting with c: are cached reads and must go. The three settings written after
        // them, the chosen agac_id included, have to survive.
        for (const char* k : {"c:action=me", "c:action=veri&agac_id=3"}) o->tercihler.metinYaz(k, "{}");
        o->tercihler.tamsayiYaz("agac_id", 3);
        o->tercihler.metinYaz("tn_dil", "en");
        o->tercihler.ondalikYaz("yazi_olcek", 1.2);
        if (QByteArray(QTest::currentDataTag()) == "refused with 401")
            o->servis.yanitla("mobil_cikis", YerelYanit::json(R"({"ok":false})", 401));
        const bool asili = QByteArray(QTest::currentDataTag()) == "service hangs";
        if (asili) {
            YerelYanit y;
            y.cevapsiz = true;
            o->servis.yanitla("mobil_cikis", y);
            // With ten-minute limits a timeout cannot rescue the test: if cikis waited for the
            // answer, the row would hang instead of passing slowly.
            o->api->sureleriAyarla(std::chrono::minutes(10), std::chrono::minutes(10));
        }
        int kapanan = 0;
        connect(o->api.get(), &Api::oturumKapandi, this, [&] { ++kapanan; });
        // Drops the login request from the records before the sign-out starts, so what is recorded
        // afterwards comes from cikis.
        o->servis.kayitlariSil();
        if (kapali) o->servis.durdur();

        bekle(o->api->cikis(push));

        // Exactly once in each row, including the one where the service answers the sign-out
        // itself with a 401, which elsewhere ends a session on its own.
        QCOMPARE(kapanan, 1);
        if (!kapali) {
            // Polled, because cikis may return before the server has recorded the request. The
            // header check shows that the old token was still attached although it is erased
            // locally.
            QTRY_COMPARE(o->servis.istekler("mobil_cikis").size(), 1);
            QCOMPARE(o->servis.istekler("mobil_cikis")[0].govde, govde);
            QCOMPARE(o->servis.istekler("mobil_cikis")[0].baslik("Authorization"),
                     QByteArray("Bearer oturum-tok-7"));
        }
        QVERIFY(!o->api->tokenVar());
        QVERIFY(!o->depo.degerler.contains(Api::kTokenAnahtari));
        QVERIFY(!o->api->panelCereziVar());
        QCOMPARE(o->tercihler.anahtarlar("c:"), QStringList());
        // Compares the full list of keys, so it would also expose a leftover mark for an
        // unfinished cache deletion.
        QCOMPARE(o->tercihler.anahtarlar(), (QStringList{"agac_id", "tn_dil", "yazi_olcek"}));
    }
};

// Supplies main and runs the private slots in the order they are declared. The moc output is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ApiGirisTesti)
#include "tst_api_giris.moc"
