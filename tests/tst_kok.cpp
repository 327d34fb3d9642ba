// The root view: the sign-in gate, incoming links, the follow-up after sign-in, the 401 road.
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/istemci/api.h"
#include "core/istemci/baglanti_kurallari.h"
#include "core/istemci/push.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"
#include "destek/kayitli_sunum.h"
#include "destek/ornek_hesap.h"
#include "destek/oturum.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "main.h"

using uygulama::TarneloUygulama;

namespace {
// Two well-formed invitation tokens of 48 lowercase hex digits each. They differ in every digit so
// that a test can tell which query parameter was taken.
const QString hex48a = QString(48, u'a');
const QString hex48b = QString(47, u'b') + u'c';
}  // namespace

// Each test builds a root with kokKur(), drives it through baglantiIsle(), girisYapildiBildir(),
// the Api or push.onTap, and reads the outcome from the recorded lists, the log of sunucu and the
// root's content. rotalar, push and b live as long as the class, while o and sunucu are made anew
// for each test. b therefore holds pointers that only kokKur() brings up to date.
class TstKok : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;
    std::unique_ptr<KayitliSunum> sunucu;
    Rotalar rotalar;
    Push push;
    Baglam b;
    // Tokens in the order in which the invitation route was opened, so both a missing opening and
    // a repeated one can be seen.
    QStringList acilanDavetler;
    // What had happened by the time the invitation opened: the requests sent, and whether the
    // load had ended with the tree's data in place.
    QStringList davetOncesiIstekler;
    bool davetteYukluydu = false;
    QList<qint64> acilanKisiler;

    // The token has to be in the store before yukle() runs, because the root picks its first
    // content by the session it finds when it is built. Calling this twice in one test is
    // possible: the second call loads the same api again from the changed store.
    std::unique_ptr<TarneloUygulama> kokKur(bool tokenli) {
        if (tokenli) o->depo.degerler.insert(Api::kTokenAnahtari, QStringLiteral("gizli-token"));
        bekle(o->api->yukle());
        // init() has replaced these objects since the last test, so the pointers are set again
        // before b is handed to a root.
        b.api = o->api.get();
        b.durum = o->durum.get();
        b.bicim = o->bicim.get();
        b.sunum = sunucu.get();
        b.rotalar = &rotalar;
        b.dil = &o->dil;
        b.push = &push;
        auto kok = std::make_unique<TarneloUygulama>(b);
        kok->resize(800, 600);
        kok->show();
        return kok;
    }
    // Works only with roots built over this fixture's rotalar, whose two labels carry the names
    // "giris" and "kabuk". The program's real screens are told apart by class name instead.
    static QString kokAdi(TarneloUygulama& kok) { return kok.gezgin()->kokIcerik()->objectName(); }

private Q_SLOTS:
    void initTestCase() {
        // The routes are registered once for all tests. The openers that need the current test's
        // objects capture this and look at o when they are called, so they see the service of the
        // running test.
        rotalar.yuvaKaydet(hesap_rotalari::girisEkrani,
                           std::function<QWidget*(Baglam&, std::function<void()>, bool)>(
                               [](Baglam&, std::function<void()>, bool davetBekliyor) {
                                   // The text is fixed when the label is made, so reading "davet
                                   // bekliyor" later proves that the gate built its screen again
                                   // after the invitation had arrived.
                                   auto* s = new QLabel(davetBekliyor ? "davet bekliyor" : "");
                                   s->setObjectName("giris");
                                   return s;
                               }));
        rotalar.yuvaKaydet(kabuk_rotalari::kabuk, std::function<QWidget*(Baglam&)>([](Baglam&) {
                               auto* s = new QLabel;
                               s->setObjectName("kabuk");
                               return s;
                           }));
        rotalar.kaydet(
            agac_rotalari::davet,
            Rotalar::Acici<QString, Yok>([this](Baglam&, QWidget*, QString token) -> QCoro::Task<Yok> {
                acilanDavetler << token;
                // Each opening replaces the snapshot, so after several openings it describes the
                // last one.
                davetOncesiIstekler.clear();
                for (const auto& i : o->servis.istekler()) davetOncesiIstekler << i.eylem();
                davetteYukluydu = !o->durum->yukleniyor() && o->durum->veri() != nullptr;
                co_return Yok{};
            }));
        rotalar.kaydet(kisi_rotalari::profil,
                       Rotalar::Acici<qint64, Yok>([this](Baglam&, QWidget*, qint64 id) -> QCoro::Task<Yok> {
                           acilanKisiler << id;
                           co_return Yok{};
                       }));
    }
    // The snapshot of requests and davetteYukluydu are not cleared here. They mean something only
    // once acilanDavetler shows that an invitation was opened in this test.
    void init() {
        o = std::make_unique<IstemciDuzeni>();
        ornekHesapYanitla(o->servis);
        sunucu = std::make_unique<KayitliSunum>();
        acilanDavetler.clear();
        acilanKisiler.clear();
    }
    // The roots are locals of the test functions, so they are gone before the objects that b
    // points to are released here.
    void cleanup() {
        o.reset();
        sunucu.reset();
    }

    // Stored settings that had to be reset at this start: the user is told once, in red.
    void ayarlarSifirlandiysaSoylenir_data() {
        QTest::addColumn<bool>("sifirlandi");
        QTest::newRow("reset") << true;
        QTest::newRow("kept") << false;
    }
    void ayarlarSifirlandiysaSoylenir() {
        QFETCH(bool, sifirlandi);
        o->tercihler.sifirlandiDeger = sifirlandi;
        // kokKur() leaves b.platform alone, so the preferences are put in before the root is
        // built. They belong to o, which ends with this test, while b goes on to the next, hence
        // the null at the end.
        b.platform.tercihler = &o->tercihler;
        auto kok = kokKur(false);
        // kokKur() does not call this, so the other tests run without the start-up notice in their
        // log.
        kok->calistir();
        const QStringList beklenen =
            sifirlandi ? QStringList{"mesaj hata: Kayıtlı ayarlar okunamadı ve sıfırlandı."} : QStringList{};
        QCOMPARE(sunucu->gunluk(), beklenen);
        b.platform.tercihler = nullptr;
    }

    // A token is exactly 48 lowercase hex digits. davet is preferred by being present, not by
    // being valid: with a 47-digit davet and a valid t the result is no token at all.
    void davetTokeni_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("token");
        QTest::newRow("davet wins over t") << "x://y?davet=" + hex48a + "&t=" + hex48b << hex48a;
        QTest::newRow("t alone") << "tarnelo://davet?t=" + hex48b << hex48b;
        QTest::newRow("47 digits") << "x://y?davet=" + hex48a.left(47) << "";
        // Decoded, 47 digits and the line feed make 48 characters, so a check of the length alone
        // would accept them. The next row sends the same value through t.
        QTest::newRow("47 digits and an encoded line feed") << "x://y?davet=" + hex48a.left(47) + "%0A"
                                                            << "";
        QTest::newRow("47 digits and an encoded line feed in t") << "x://y?t=" + hex48a.left(47) + "%0A"
                                                                 << "";
        QTest::newRow("49 digits") << "x://y?davet=" + hex48a + "0"
                                   << "";
        QTest::newRow("malformed davet is not replaced by t")
            << "x://y?davet=" + hex48a.left(47) + "&t=" + hex48b << "";
        QTest::newRow("upper case") << "x://y?davet=" + hex48a.toUpper() << "";
        QTest::newRow("none") << "x://y?a=1"
                              << "";
    }
    void davetTokeni() {
        QFETCH(QString, adres);
        QFETCH(QString, token);
        // The table writes "no token" as an empty string, so the empty optional is turned into one
        // here.
        QCOMPARE(baglanti_kurallari::davetTokeni(QUrl(adres)).value_or(QString()), token);
    }

    // The platform locale and Qt's own texts (the pickers' buttons) follow the language where
    // Qt has its texts, English otherwise.
    void platformYereli_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ay");
        QTest::addColumn<QString>("ac");
        QTest::newRow("tr") << "tr"
                            << "Ocak"
                            << "&Aç";
        QTest::newRow("de") << "de"
                            << "Januar"
                            << "&Öffnen";
        QTest::newRow("pt-br") << "pt-br"
                               << "janeiro"
                               << "&Abrir";
        // Both columns are English here: the month shows the fallback of the locale, the button
        // that of the translation.
        QTest::newRow("no Qt translation") << "yo"
                                           << "January"
                                           << "&Open";
    }
    void platformYereli() {
        QFETCH(QString, kod);
        QFETCH(QString, ay);
        QFETCH(QString, ac);
        // The root exists before the language is chosen, so the language changes under a running
        // root.
        auto kok = kokKur(false);
        bekle(o->dil.sec(kod));
        // A default-constructed QLocale takes the application's default locale, so this shows that
        // the default itself was changed.
        QCOMPARE(QLocale().monthName(1), ay);
        // translate() gives back the source text when no installed translator knows it, which is
        // what the row without a Qt translation expects.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), ac);
    }

    // The program's own registration fills both places of the gate: the sign-in screen and the
    // shell, each made over the session's context.
    void kapininYerleriDolu() {
        // The fixture's rotalar holds labels in both places, so this test needs a session of its
        // own with the program's registrations.
        Oturum oturum;
        QVERIFY(oturum.rotalar.yuva(hesap_rotalari::girisEkrani));
        QVERIFY(oturum.rotalar.yuva(kabuk_rotalari::kabuk));
        auto kok = std::make_unique<TarneloUygulama>(oturum.baglam);
        QCOMPARE(kok->gezgin()->kokIcerik()->metaObject()->className(), "GirisEkrani");
        bekle(oturum.api->tokenAyarla(QStringLiteral("T")));
        kok->girisYapildiBildir();
        QCOMPARE(kok->gezgin()->kokIcerik()->metaObject()->className(), "Kabuk");
        // Lets the load end while the session still exists. Both are locals, and kok, declared
        // later, is destroyed before oturum.
        QVERIFY(QTest::qWaitFor([&] { return !oturum.durum->yukleniyor(); }));
    }

    void tokenKapiyiSecer() {
        auto cikis = kokKur(false);
        QCOMPARE(kokAdi(*cikis), QStringLiteral("giris"));
        // The first root goes before the second is built, since both would share b and the tap
        // handler in push.
        cikis.reset();
        auto giris = kokKur(true);
        QCOMPARE(kokAdi(*giris), QStringLiteral("kabuk"));
    }

    // The rows miss a code of 64 lowercase digits in three ways: one digit too few, one too many,
    // and the right length in the wrong case.
    void googleKodu_data() {
        QTest::addColumn<QString>("kod");
        QTest::newRow("63") << QString(63, u'a');
        QTest::newRow("65") << QString(65, u'a');
        QTest::newRow("upper case") << QString(64, u'A');
    }
    void googleKodu() {
        QFETCH(QString, kod);
        auto kok = kokKur(false);
        kok->baglantiIsle(QUrl("tarnelo://giris?kod=" + kod));
        // One message and no request: the malformed code is turned down on the device, before
        // anything reaches the service.
        QCOMPARE(sunucu->gunluk().size(), 1);
        QVERIFY(sunucu->gosterilenler.front().metin.startsWith("Google girişi tamamlanamadı"));
        QVERIFY(o->servis.istekler().isEmpty());
    }
    void googleKoduGirisliykenYokSayilir() {
        auto kok = kokKur(true);
        // The same 63-digit code that brings an error when signed out. With a session it is
        // ignored, without even a message.
        kok->baglantiIsle(QUrl("tarnelo://giris?kod=" + QString(63, u'a')));
        QVERIFY(sunucu->gosterilenler.isEmpty());
    }

    // An invitation that arrives signed out opens once, after the sign-in's full load.
    void davetGiristenSonraBirKez() {
        auto kok = kokKur(false);
        kok->baglantiIsle(QUrl("x://y?davet=" + hex48a + "&t=" + hex48b));
        // Both parameters are valid here, so this also shows that davet is the one that is kept.
        QCOMPARE(kok->bekleyenDavet(), std::optional<QString>(hex48a));
        QCOMPARE(qobject_cast<QLabel*>(kok->gezgin()->kokIcerik())->text(), QStringLiteral("davet bekliyor"));
        QVERIFY(acilanDavetler.isEmpty());
        // The spy is connected before the sign-in is reported, so the end of the follow-up cannot
        // be missed.
        QSignalSpy bitti(kok.get(), &TarneloUygulama::girisSonrasiBitti);
        kok->girisYapildiBildir();
        QVERIFY(bitti.wait());
        QCOMPARE(acilanDavetler, QStringList{hex48a});
        // Only after the full load: the user, the list, the tree and its data had all answered.
        QCOMPARE(davetOncesiIstekler.mid(0, 2), (QStringList{"me", "agac_listesi"}));
        // Only the presence of these two is checked, not their order, whereas the user and the
        // list must come first and in that order.
        QVERIFY(davetOncesiIstekler.contains("agac_getir") && davetOncesiIstekler.contains("veri"));
        QVERIFY(davetteYukluydu);
        // A second load does not open it again.
        kok->girisYapildiBildir();
        // wait() returns only for a new emission, so the signal of the first load cannot satisfy
        // it.
        QVERIFY(bitti.wait());
        QCOMPARE(acilanDavetler.size(), 1);
    }
    // Invitations that keep coming while signed out: the last one waits, the sign-in screen is
    // told once and stays as it is, and only that one opens after the sign-in.
    void oturumsuzDavetlerdenSonuncusu() {
        auto kok = kokKur(false);
        kok->baglantiIsle(QUrl("x://y?davet=" + hex48a));
        // Taken after the first invitation, because that one does replace the sign-in screen with
        // one that announces it. From here on the screen has to stay.
        const QPointer<QWidget> giris = kok->gezgin()->kokIcerik();
        // Ten valid tokens of 47 zeros and a last digit from 0 to 9, so the one that has to remain
        // ends in 9.
        for (int i = 0; i < 10; ++i)
            kok->baglantiIsle(QUrl("x://y?davet=" + QString(47, u'0') + QString::number(i)));
        QCOMPARE(kok->bekleyenDavet(), std::optional<QString>(QString(47, u'0') + u'9'));
        // A QPointer turns null when its widget is destroyed, so this shows that the screen is
        // still alive. The comparison after it shows that it is also still the root's content.
        QVERIFY(giris);
        QCOMPARE(kok->gezgin()->kokIcerik(), giris.data());
        QSignalSpy bitti(kok.get(), &TarneloUygulama::girisSonrasiBitti);
        kok->girisYapildiBildir();
        QVERIFY(bitti.wait());
        QCOMPARE(acilanDavetler, QStringList{QString(47, u'0') + u'9'});
    }
    void gecersizDavetHicbirSeyYapmaz() {
        auto kok = kokKur(true);
        // The valid t must not step in for the malformed davet. The next call sends the same t
        // alone, and that one opens.
        kok->baglantiIsle(QUrl("x://y?davet=" + hex48a.left(47) + "&t=" + hex48b));
        QVERIFY(acilanDavetler.isEmpty());
        kok->baglantiIsle(QUrl("x://y?t=" + hex48b));
        QCOMPARE(acilanDavetler, QStringList{hex48b});  // signed in: opens at once
    }

    // Signed out, a 401 (a refused SMS sign-in) leaves the sign-in screen as it is, with what
    // was typed and the panel's pending second factor.
    void oturumsuzYetkisizGirisiBozmaz() {
        auto kok = kokKur(false);
        // The login is accepted but still asks for a second factor, and its answer sets a session
        // cookie. That cookie is the pending state which the later 401 must not wipe out.
        o->servis.yanitla(
            "login",
            [] {
                YerelYanit y = YerelYanit::json(R"({"ok":true,"needs_mfa":true})");
                y.basliklar = {{"Set-Cookie", "PHPSESSID=c-1"}};
                return y;
            }(),
            Api::kPanelYol);
        bekle(o->api->girisYap("a@b.c", "s"));
        QVERIFY(o->api->panelCereziVar());
        QPointer<QWidget> giris = kok->gezgin()->kokIcerik();
        o->servis.yanitla("telefon_giris", YerelYanit::json(R"({"ok":false,"error":"kod"})", 401));
        QVERIFY_THROWS_EXCEPTION(ApiHata, bekle(o->api->telefonGiris("+905551112233", "1234")));
        // Runs the events already queued, so that a replacement of the screen put off to the event
        // loop would show in the checks below.
        QTest::qWait(0);
        QVERIFY(giris);
        QCOMPARE(kok->gezgin()->kokIcerik(), giris.data());
        QVERIFY(o->api->panelCereziVar());
        QVERIFY(!kok->girisYapildi());
    }

    // A tapped push message opens its target through the notification routing; once the root
    // is gone, a tap does nothing.
    void bildirimDokunusu() {
        auto kok = kokKur(true);
        // The root installs the handler while it is built. push outlives the root, which is why
        // the handler has to be empty again after kok.reset().
        QVERIFY(push.onTap);
        push.onTap(QStringLiteral("kisi/12"));
        QTRY_COMPARE(acilanKisiler, QList<qint64>{12});
        // A target that the routing does not know opens nothing, so the list keeps its single
        // entry.
        push.onTap(QStringLiteral("bilinmeyen/3"));
        QTest::qWait(0);
        QCOMPARE(acilanKisiler.size(), 1);
        kok.reset();
        QVERIFY(!push.onTap);
    }

    // A 401 to a read of a pushed screen: that screen stays, the root turns to sign-in.
    void yetkisizYolu() {
        auto kok = kokKur(true);
        QCOMPARE(kokAdi(*kok), QStringLiteral("kabuk"));
        auto* sayfa = new QLabel("ustteki");
        // The task is kept but not awaited, so the test goes on while the page is still on the
        // stack.
        auto acilis = kok->gezgin()->push(sayfa);
        o->servis.yanitla("kisi_getir", YerelYanit::json(R"({"ok":false,"error":"oturum"})", 401));
        QVERIFY_THROWS_EXCEPTION(ApiHata, bekle(o->api->get("kisi_getir", {{"kisi_id", 3}})));
        QCOMPARE(kok->gezgin()->ust(), sayfa);
        QCOMPARE(kokAdi(*kok), QStringLiteral("giris"));
        // The token's removal from the store may end after the root has turned, so it is waited
        // for.
        QTRY_VERIFY(!o->depo.degerler.contains(Api::kTokenAnahtari));
        QVERIFY(!o->durum->kullanici().nesneMi());
        // Taking the pushed page away uncovers the sign-in screen, so the root was exchanged
        // underneath it without touching the stack above.
        kok->gezgin()->pop();
        QCOMPARE(kok->gezgin()->ust(), kok->gezgin()->kokIcerik());
    }
};

// Makes a QApplication, which the widgets of these tests need.
QTEST_MAIN(TstKok)
#include "tst_kok.moc"
