// The service client against the local service, through the real network stack.

#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "destek/api_hatasi.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"
#include "destek/yerel_servis.h"

// Runs the service client over real HTTP against a local service and checks what goes out, what is
// stored and how failures come back. A test first gives the service its canned answers, then calls
// get or post and drives the returned task with bekle, or with hatasi when a failure is expected.
// It then compares the requests the service received, the stored preferences and the client's own
// state. Offline copies live in the preferences under keys that start with "c:", so many tests end
// by listing that prefix.
Q_DECLARE_METATYPE(Sorgu)

namespace {
// A failed read and a failed write share the code "baglanti"; only these texts tell them apart, so
// the tests compare the message as well as the code.
const QString kOkumaHatasi = QStringLiteral("İnternet bağlantısı yok ve bu sayfa daha önce açılmamış.");
const QString kYazmaHatasi = QStringLiteral("İnternet bağlantısı yok. Değişiklik kaydedilemedi.");
}  // namespace

class ApiTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;

private Q_SLOTS:
    // Qt Test calls this before each data row, not once per function. Checks such as "one request
    // in total" or "no stored copies" count on that empty start.
    void init() { o = std::make_unique<IstemciDuzeni>(); }
    void cleanup() { o.reset(); }

    // Empty text and an invalid value are dropped, while 0 and false stay: the filter looks at the
    // value's text, not at whether it is falsy. The action comes first in the expected string.
    void sorguVeOnbellekAnahtari_data() {
        QTest::addColumn<Sorgu>("sorgu");
        QTest::addColumn<QString>("giden");
        QTest::newRow("none and empty left out, 0 and false kept")
            << Sorgu{{"agac_id", 12}, {"q", ""}, {"x", QVariant()}, {"n", 0}, {"b", false}}
            << "action=veri&agac_id=12&n=0&b=false";
        // A bare + would be read as a space and a bare & or # would cut the value short, so they
        // must be escaped. The space becomes %20, and ğ becomes its two UTF-8 bytes, %C4%9F.
        QTest::newRow("delimiters encoded")
            << Sorgu{{"q", "a+b&c=d#e/f ğ"}} << "action=veri&q=a%2Bb%26c%3Dd%23e%2Ff%20%C4%9F";
        // The order matters beyond the wire: the sent string is also the storage key, so the same
        // parameters in another order make a separate copy.
        QTest::newRow("given order kept") << Sorgu{{"z", 1}, {"a", true}} << "action=veri&z=1&a=true";
    }
    void sorguVeOnbellekAnahtari() {
        QFETCH(Sorgu, sorgu);
        QFETCH(QString, giden);
        o->servis.yanitla("veri", YerelYanit::json(R"({"ok":true,"kisiler":[]})"));
        const Kayit cevap = bekle(o->api->get("veri", sorgu));
        QVERIFY(cevap.bayrak("ok"));
        QCOMPARE(o->servis.istekler().size(), 1);
        QCOMPARE(o->servis.istekler()[0].yontem, QByteArray("GET"));
        QCOMPARE(o->servis.istekler()[0].yol, Api::kYol);
        QCOMPARE(o->servis.istekler()[0].sorgu, giden);
        // Reads the values back as the service decodes them, so escaping has to survive the round
        // trip. Empty and invalid values are skipped because they were never sent.
        for (const auto& [ad, deger] : sorgu) {
            if (!deger.toString().isEmpty()) {
                QCOMPARE(o->servis.istekler()[0].deger(ad), deger.typeId() == QMetaType::Bool
                                                                ? QString(deger.toBool() ? "true" : "false")
                                                                : deger.toString());
            }
        }
        // One entry exists, keyed by "c:" plus the query exactly as sent, and it holds the body's
        // text unchanged.
        QCOMPARE(o->tercihler.anahtarlar("c:"), QStringList{"c:" + giden});
        QCOMPARE(o->tercihler.metin("c:" + giden), QString(R"({"ok":true,"kisiler":[]})"));
    }

    // One client goes from online to offline and back. The steps depend on each other: the copy
    // stored by the first read answers the offline one, and the mark it sets is what the later
    // steps keep or clear.
    void cevrimdisiOkumaVeDonus() {
        QSignalSpy degisim(o->api.get(), &Api::cevrimdisiDegisti);
        o->servis.yanitla("veri", YerelYanit::json(R"({"ok":true,"surum":1})"));
        o->servis.yanitla("mesajlar", YerelYanit::json(R"({"ok":true,"mesajlar":[]})"));
        bekle(o->api->get("veri", {{"agac_id", 12}}));
        bekle(o->api->get("mesajlar", {{"agac_id", 12}}));
        // Both reads succeeded but only "veri" left a copy, which is why "mesajlar" has nothing to
        // fall back on once the service stops.
        QCOMPARE(o->tercihler.anahtarlar("c:"), QStringList{"c:action=veri&agac_id=12"});

        o->servis.durdur();
        auto hata = hatasi(o->api->get("mesajlar", {{"agac_id", 12}}));
        QVERIFY(hata);
        QCOMPARE(hata->kod, QString("baglanti"));
        QCOMPARE(hata->mesaj, kOkumaHatasi);
        // A lost connection alone does not set the offline mark; it is set when a stored copy is
        // given in place of a fresh answer, as in the next read.
        QVERIFY(!o->api->cevrimdisi());

        const Kayit eski = bekle(o->api->get("veri", {{"agac_id", 12}}));
        QCOMPARE(eski.kimlik("surum"), 1);
        QVERIFY(o->api->cevrimdisi());
        QCOMPARE(degisim.size(), 1);
        QCOMPARE(degisim[0][0].toBool(), true);

        // A write has no stored copy to fall back on, so it fails with its own message and leaves
        // the mark as it was.
        hata = hatasi(o->api->post("kisi_guncelle"));
        QVERIFY(hata);
        QCOMPARE(hata->kod, QString("baglanti"));
        QCOMPARE(hata->mesaj, kYazmaHatasi);
        QVERIFY(o->api->cevrimdisi());

        // Back online: a refused read keeps the old copy and the offline mark.
        QVERIFY(o->servis.baslat());
        o->servis.yanitla("veri", YerelYanit::json(R"({"ok":false,"error":"yok","message":"Yok."})"));
        hata = hatasi(o->api->get("veri", {{"agac_id", 12}}));
        QVERIFY(hata);
        QCOMPARE(hata->kod, QString("yok"));
        QVERIFY(o->api->cevrimdisi());
        QCOMPARE(o->tercihler.metin("c:action=veri&agac_id=12"), QString(R"({"ok":true,"surum":1})"));

        // Any answer to a write clears it, even a 401.
        o->servis.yanitla("kisi_guncelle", YerelYanit::json(R"({"ok":false})", 401));
        hata = hatasi(o->api->post("kisi_guncelle"));
        QVERIFY(hata);
        QVERIFY(!o->api->cevrimdisi());
        // Two signals over the whole walk: one when the stored copy was served, one here. The
        // failed write and the refused read in between changed nothing and emitted nothing.
        QCOMPARE(degisim.size(), 2);
    }

    // Failing to store a copy must not cost the caller the fresh answer, nor keep the client
    // marked offline.
    void onbellekYazilamazsaTazeYanit() {
        o->servis.yanitla("veri", YerelYanit::json(R"({"ok":true,"surum":1})"));
        bekle(o->api->get("veri", {{"agac_id", 12}}));
        o->servis.durdur();
        bekle(o->api->get("veri", {{"agac_id", 12}}));
        QVERIFY(o->api->cevrimdisi());

        QVERIFY(o->servis.baslat());
        o->servis.yanitla("veri", YerelYanit::json(R"({"ok":true,"surum":2})"));
        // Set only now: the first read had to store its copy, or the offline read above would have
        // failed and there would be no mark to clear.
        o->tercihler.yazmaBozukOnek = QStringLiteral("c:");
        const Kayit taze = bekle(o->api->get("veri", {{"agac_id", 12}}));
        QCOMPARE(taze.kimlik("surum"), 2);
        QVERIFY(!o->api->cevrimdisi());
        QVERIFY(o->tercihler.yazilanlar.contains("c:action=veri&agac_id=12"));
    }

    // Five answers, each tried as a read and as a write, give ten rows. The body decides the
    // outcome rather than the HTTP status: {"ok":true} under status 500 is a success.
    void zarf_data() {
        QTest::addColumn<bool>("yazma");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("kod");  // empty: success
        QTest::addColumn<QString>("mesaj");
        for (const bool yazma : {false, true}) {
            const char* y = yazma ? "post: " : "get: ";
            QTest::addRow("%s500 with ok true", y) << yazma << 500 << QByteArray(R"({"ok":true})") << ""
                                                   << "";
            QTest::addRow("%snot an object", y) << yazma << 200 << QByteArray("[1]") << "hata"
                                                << "Beklenmeyen yanıt.";
            QTest::addRow("%snot JSON", y) << yazma << 200 << QByteArray("<html>") << "hata"
                                           << "Sunucudan geçersiz yanıt.";
            // Only a boolean true counts. The text "true" is a refusal, and as the body brings
            // neither code nor message, the client's defaults are used.
            QTest::addRow("%sok as text", y) << yazma << 200 << QByteArray(R"({"ok":"true"})") << "hata"
                                             << "İşlem başarısız.";
            QTest::addRow("%srefused with code", y)
                << yazma << 200 << QByteArray(R"({"ok":false,"error":"yetki_yok","message":"Yetkiniz yok."})")
                << "yetki_yok"
                << "Yetkiniz yok.";
        }
    }
    void zarf() {
        QFETCH(bool, yazma);
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, kod);
        QFETCH(QString, mesaj);
        o->servis.yanitla("agac_getir", YerelYanit::json(govde, durum));
        auto hata = yazma ? hatasi(o->api->post("agac_getir")) : hatasi(o->api->get("agac_getir"));
        if (kod.isEmpty()) {
            QVERIFY(!hata);
            // An accepted read leaves a copy even when it came with status 500. For a write this
            // line holds whatever is stored.
            QVERIFY(o->tercihler.metin("c:action=agac_getir") || yazma);
            return;
        }
        QVERIFY(hata);
        QCOMPARE(hata->kod, kod);
        QCOMPARE(hata->mesaj, mesaj);
        QCOMPARE(QString::fromUtf8(hata->what()), mesaj);
        // The failure carries the service's body. A code the service sent is found there, as
        // "yetki_yok" is; "hata" is the client's own, so the body has no "error" and the fallback
        // "-" comes back.
        QCOMPARE(hata->veri.metin("error", "-"), kod == u"hata" ? QString("-") : kod);
        QVERIFY(o->tercihler.anahtarlar("c:").isEmpty());
    }

    // The 302 points at the same origin, so even a redirect within the service is not followed:
    // one request arrives, and the empty body of the 302 is reported as an invalid answer.
    void yonlendirmeIzlenmez() {
        o->servis.yanitla("me", [this] {
            YerelYanit y = YerelYanit::json("", 302);
            y.basliklar = {{"Location", (o->servis.koken() + "/baska?action=baska").toUtf8()}};
            return y;
        }());
        bekle(o->api->tokenAyarla(QStringLiteral("gizli")));
        auto hata = hatasi(o->api->get("me"));
        QVERIFY(hata);
        QCOMPARE(hata->mesaj, QString("Sunucudan geçersiz yanıt."));
        QCOMPARE(o->servis.istekler().size(), 1);
    }

    // A 401 ends the session: the token goes from memory and from the token store, and the stored
    // copies go too. The language key lacks the "c:" prefix and must survive.
    void yetkisizYolu() {
        bekle(o->api->tokenAyarla(QStringLiteral("A")));
        o->tercihler.metinYaz("c:action=me", R"({"ok":true})");
        o->tercihler.metinYaz("tn_dil", "en");
        o->servis.yanitla(
            "me", YerelYanit::json(R"({"ok":false,"error":"oturum","message":"Oturum kapandı."})", 401));
        int cagri = 0;
        // Starts as true so that a handler that never ran cannot pass for one that found the token
        // gone.
        bool tokenVardi = true;
        o->api->onYetkisiz = [&] {
            ++cagri;
            // Asked inside the handler because the order is under test: the token must already be
            // cleared when the handler is told.
            tokenVardi = o->api->tokenVar();
        };
        auto hata = hatasi(o->api->get("me"));
        QVERIFY(hata);
        QCOMPARE(hata->kod, QString("oturum"));
        QCOMPARE(cagri, 1);
        QVERIFY(!tokenVardi);
        QVERIFY(!o->api->tokenVar());
        QVERIFY(!o->depo.degerler.contains(Api::kTokenAnahtari));
        QVERIFY(o->tercihler.anahtarlar("c:").isEmpty());
        QCOMPARE(o->tercihler.metin("tn_dil"), QString("en"));
    }

    void paralelYetkisizlerIkiKez() {
        bekle(o->api->tokenAyarla(QStringLiteral("A")));
        YerelYanit y = YerelYanit::json(R"({"ok":false})", 401);
        // The delay keeps both requests under way when the first 401 arrives; without it the first
        // could be finished before the second was sent.
        y.gecikmeMs = 100;
        o->servis.yanitla("me", y);
        o->servis.yanitla("ozet", y);
        int cagri = 0;
        o->api->onYetkisiz = [&] { ++cagri; };
        // A request starts when get is called, not when its task is awaited, so both are pending
        // from here.
        auto birinci = o->api->get("me");
        auto ikinci = o->api->get("ozet");
        QVERIFY(hatasi(std::move(birinci)));
        // The first 401 ended the session and with it the other request, which ends quietly.
        QVERIFY_THROWS_EXCEPTION(IptalEdildi, bekle(std::move(ikinci)));
        // Two requests ended but the session ended once, so the handler runs once.
        QCOMPARE(cagri, 1);
    }

    // A read sent under a session that has ended since is neither kept nor answered: a later
    // account's offline reads must never be answered with it.
    void bitenOturumunCevabiSaklanmaz_data() {
        QTest::addColumn<bool>("yetkisizle");
        QTest::newRow("sign-out") << false;
        QTest::newRow("401 of another request") << true;
    }
    void bitenOturumunCevabiSaklanmaz() {
        QFETCH(bool, yetkisizle);
        bekle(o->api->tokenAyarla(QStringLiteral("A")));
        YerelYanit yavas = YerelYanit::json(R"({"ok":true,"kisiler":[{"id":1,"ad":"Gizli"}]})");
        // Long enough for the session to end while the read is still pending, and shorter than the
        // 400 ms waited at the end, so the late answer's moment falls inside the test.
        yavas.gecikmeMs = 300;
        o->servis.yanitla("veri", yavas);
        o->servis.yanitla("me", YerelYanit::json(R"({"ok":false})", 401));
        auto okuma = o->api->get("veri", {{"agac_id", 12}});
        // The request must have reached the service first; ending the session earlier would test a
        // read that never went out.
        QTRY_COMPARE(o->servis.istekler("veri").size(), 1);
        if (yetkisizle)
            QVERIFY(hatasi(o->api->get("me")));
        else
            bekle(o->api->cikis());
        QVERIFY_THROWS_EXCEPTION(IptalEdildi, bekle(std::move(okuma)));
        QTest::qWait(400);  // past the moment the service answers
        QCOMPARE(o->tercihler.anahtarlar("c:"), QStringList());
        // A read cut short by the session's end is not a lost connection, so it must not set the
        // offline mark.
        QVERIFY(!o->api->cevrimdisi());
    }

    // The client's end ends every request still pending, so no awaiting coroutine is left
    // behind (under the sanitizer build, a leaked frame).
    void istemciGidinceBekleyenlerBiter() {
        YerelYanit asili;
        asili.cevapsiz = true;
        o->servis.yanitla("veri", asili);
        o->servis.yanitla("ani_ekle", asili);
        auto okuma = o->api->get("veri", {{"agac_id", 12}});
        auto yazma = o->api->post("ani_ekle");
        // Both requests must be waiting at the service before the client goes, or the test would
        // not cover requests under way.
        QTRY_COMPARE(o->servis.istekler().size(), 2);
        o->api.reset();
        // Checked with no event loop in between: the tasks have to be finished by the time the
        // client's destructor returns, not at some later turn.
        QVERIFY(okuma.isReady());
        QVERIFY(yazma.isReady());
        QVERIFY_THROWS_EXCEPTION(IptalEdildi, bekle(std::move(okuma)));
        QVERIFY_THROWS_EXCEPTION(IptalEdildi, bekle(std::move(yazma)));
    }

    // Bodies past the limit are refused once the limit is passed, and never stored.
    void govdeSiniri_data() {
        // The limit depends on the action: 17 MiB is too much for "me" but fine for "veri". The
        // last row is accepted yet too large to keep, so reading and storing have separate limits.
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<qint64>("boyut");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("me above 16 MB") << "me" << qint64(17) * 1024 * 1024 << false;
        QTest::newRow("veri above 16 MB, below 256 MB") << "veri" << qint64(17) * 1024 * 1024 << true;
        QTest::newRow("veri above the storing limit") << "veri" << qint64(50) * 1024 * 1024 << true;
    }
    void govdeSiniri() {
        QFETCH(QString, eylem);
        QFETCH(qint64, boyut);
        QFETCH(bool, kabul);
        // The wrapping adds 18 bytes to the filler: 17 MiB, or 17825792 bytes of 'a', makes a body
        // of 17825810.
        QByteArray govde = "{\"ok\":true,\"x\":\"";
        govde.append(QByteArray(boyut, 'a'));
        govde.append("\"}");
        o->servis.yanitla(eylem, YerelYanit::json(govde));
        if (kabul) {
            const Kayit cevap = bekle(o->api->get(eylem));
            QVERIFY(cevap.bayrak("ok"));
            // Measured on the whole body, and a body exactly at the limit is still stored. Using
            // the client's constant keeps the expectation right if the limit changes.
            const bool saklanmali = govde.size() <= Api::kSaklamaSiniri;
            QCOMPARE(o->tercihler.anahtarlar("c:").size(), saklanmali ? 1 : 0);
        } else {
            auto hata = hatasi(o->api->get(eylem));
            QVERIFY(hata);
            QCOMPARE(hata->mesaj, QString("Sunucudan geçersiz yanıt."));
            QVERIFY(o->tercihler.anahtarlar("c:").isEmpty());
        }
    }

    // A 401 counts only against the token its request was sent with. Here it answers token A after
    // B has taken over, so the caller gets the failure but B, the stored copies and the handler
    // are left alone.
    void eskiTokenaYetkisizYeniOturumuSilmez() {
        bekle(o->api->tokenAyarla(QStringLiteral("A")));
        o->tercihler.metinYaz("c:action=me", R"({"ok":true})");
        YerelYanit y = YerelYanit::json(R"({"ok":false,"error":"oturum"})", 401);
        y.gecikmeMs = 200;
        // Answers once only, so that the second "ozet" at the end is not met with the same 401.
        o->servis.birKezYanitla("ozet", y);
        int cagri = 0;
        o->api->onYetkisiz = [&] { ++cagri; };
        auto eski = o->api->get("ozet");
        // Waits until the request has left with token A; otherwise it might be signed with B and
        // the 401 would be a genuine one.
        QTRY_COMPARE(o->servis.istekler().size(), 1);
        bekle(o->api->tokenAyarla(QStringLiteral("B")));
        // Replacing the token does not cancel what is pending, unlike a sign-out: the old request
        // ends with the service's own code, not with IptalEdildi.
        auto hata = hatasi(std::move(eski));
        QVERIFY(hata);
        QCOMPARE(hata->kod, QString("oturum"));
        QCOMPARE(cagri, 0);
        QVERIFY(o->api->tokenVar());
        QCOMPARE(o->depo.degerler.value(Api::kTokenAnahtari), QString("B"));
        QCOMPARE(o->tercihler.anahtarlar("c:"), QStringList{"c:action=me"});
        bekle(o->api->get("ozet"));
        QCOMPARE(o->servis.istekler().last().baslik("Authorization"), QByteArray("Bearer B"));
    }

    // Silence and a cut connection give the same code, with the message chosen by read or write.
    // Only a read with a stored copy turns silence into a success.
    void sureler_data() {
        QTest::addColumn<bool>("yazma");
        QTest::addColumn<bool>("saklananVar");
        QTest::addColumn<QString>("davranis");
        QTest::addColumn<QString>("kod");  // empty: success
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("read never answered") << false << false << "cevapsiz"
                                             << "baglanti" << kOkumaHatasi;
        QTest::newRow("write never answered") << true << false << "cevapsiz"
                                              << "baglanti" << kYazmaHatasi;
        QTest::newRow("read cut off") << false << false << "kopar"
                                      << "baglanti" << kOkumaHatasi;
        QTest::newRow("write cut off") << true << false << "kopar"
                                       << "baglanti" << kYazmaHatasi;
        QTest::newRow("read late, cached copy") << false << true << "cevapsiz"
                                                << ""
                                                << "";
        QTest::newRow("slow write within deadline") << true << false << "yavas"
                                                    << ""
                                                    << "";
    }
    void sureler() {
        QFETCH(bool, yazma);
        QFETCH(bool, saklananVar);
        QFETCH(QString, davranis);
        QFETCH(QString, kod);
        QFETCH(QString, mesaj);
        // Shortened so that the unanswered rows end quickly. The slow row answers after 150 ms,
        // within both the 300 and the 400.
        o->api->sureleriAyarla(std::chrono::milliseconds(yazma ? 400 : 300),
                               std::chrono::milliseconds(yazma ? 300 : 400));
        // The "eski" field marks this copy, so the answer shows whether it came from storage.
        if (saklananVar) o->tercihler.metinYaz("c:action=ozet", R"({"ok":true,"eski":true})");
        YerelYanit y;
        y.cevapsiz = davranis == u"cevapsiz";
        y.kopar = davranis == u"kopar";
        y.gecikmeMs = davranis == u"yavas" ? 150 : 0;
        o->servis.yanitla("ozet", y);
        std::optional<ApiHata> hata;
        if (yazma) {
            hata = hatasi(o->api->post("ozet"));
        } else {
            // Reads are not passed to hatasi because a successful answer has to be inspected as
            // well: it must carry "eski", and the offline mark must be set, exactly when a copy
            // was planted.
            try {
                const Kayit cevap = bekle(o->api->get("ozet"));
                QCOMPARE(cevap.bayrak("eski"), saklananVar);
                QCOMPARE(o->api->cevrimdisi(), saklananVar);
            } catch (const ApiHata& h) {
                hata = h;
            }
        }
        if (kod.isEmpty()) {
            QVERIFY(!hata);
            return;
        }
        QVERIFY(hata);
        QCOMPARE(hata->kod, kod);
        QCOMPARE(hata->mesaj, mesaj);
        // No body arrived, so the failure's data is an empty object rather than null, and callers
        // can look up fields in it without a special case.
        QVERIFY(hata->veri.nesneMi() && hata->veri.boyut() == 0);
    }

    // The counter moves only when a memory action is accepted: a refused "ani_sil" adds nothing,
    // and neither does an accepted "kisi_guncelle".
    void aniSayaci_data() {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<int>("artis");
        QTest::newRow("refused ani_sil") << "ani_sil" << false << 0;
        QTest::newRow("begen") << "begen" << true << 1;
        QTest::newRow("yorum_ekle") << "yorum_ekle" << true << 1;
        QTest::newRow("not a memory action") << "kisi_guncelle" << true << 0;
    }
    void aniSayaci() {
        QFETCH(QString, eylem);
        QFETCH(bool, basarili);
        QFETCH(int, artis);
        QSignalSpy bildirim(o->api.get(), &Api::aniDegisti);
        o->servis.yanitla(eylem, YerelYanit::json(basarili ? R"({"ok":true})" : R"({"ok":false})"));
        QCOMPARE(bool(hatasi(o->api->post(eylem))), !basarili);
        QCOMPARE(o->api->aniSayac(), artis);
        // The signal goes with the counter, one for each step, so a refused or unrelated write
        // must stay silent.
        QCOMPARE(bildirim.size(), artis);
    }

    // Four requests on one client, with the token and the language changed in between, show that
    // headers follow the state at the time of sending.
    void istekBasliklari() {
        YerelYanit cerezli;
        // Planted in the first answer so that the later requests would carry it if the client kept
        // cookies.
        cerezli.basliklar.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "oturum=1; Path=/"));
        o->servis.yanitla("me", cerezli);

        bekle(o->api->get("me"));
        bekle(o->api->tokenAyarla(QStringLiteral("T1")));
        Kayit govde = Kayit::nesne();
        govde.ata("z", 1).ata("a", "ğ");
        bekle(o->api->post("kisi_guncelle", govde));
        bekle(o->dil.sec("en"));
        bekle(o->api->get("me"));
        bekle(o->api->tokenAyarla(std::nullopt));
        bekle(o->api->get("me"));

        const auto& r = o->servis.istekler();
        // Setting the token and choosing the language send nothing themselves, so the indices
        // below match the four calls in order.
        QCOMPARE(r.size(), 4);
        for (const auto& istek : r) {
            QCOMPARE(istek.baslik("Accept"), QByteArray("application/json"));
            QVERIFY(!istek.baslikVar("Cookie"));
        }
        QVERIFY(!r[0].baslikVar("Authorization"));
        QCOMPARE(r[0].baslik("X-TN-Dil"), QByteArray("tr"));
        QVERIFY(!r[0].baslikVar("Content-Type"));
        QCOMPARE(r[1].yontem, QByteArray("POST"));
        QCOMPARE(r[1].sorgu, QString("action=kisi_guncelle"));
        QCOMPARE(r[1].baslik("Authorization"), QByteArray("Bearer T1"));
        QCOMPARE(r[1].baslik("Content-Type"), QByteArray("application/json"));
        // Fields go out in the order they were set, z before a, and ğ as plain UTF-8 rather than
        // as an escape.
        QCOMPARE(r[1].govde, QByteArray(R"({"z":1,"a":"ğ"})"));
        QCOMPARE(r[2].baslik("X-TN-Dil"), QByteArray("en"));
        QCOMPARE(r[2].baslik("Authorization"), QByteArray("Bearer T1"));
        QVERIFY(!r[3].baslikVar("Authorization"));
        // Clearing the token with nullopt also removes the stored one, so a later start would not
        // bring it back.
        QVERIFY(!o->depo.degerler.contains(Api::kTokenAnahtari));
    }

    // The address must match the client's origin, port included: 8443 differs from the implied
    // 443. Plain http is refused even for the client's own origin, except on loopback.
    void tokenYalnizGuvenliKokene_data() {
        QTest::addColumn<QString>("koken");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("gider");
        QTest::newRow("https origin") << "https://tarnelo.example"
                                      << "https://tarnelo.example/api/x" << true;
        QTest::newRow("other host") << "https://tarnelo.example"
                                    << "https://baska.example/api/x" << false;
        QTest::newRow("other port") << "https://tarnelo.example"
                                    << "https://tarnelo.example:8443/x" << false;
        QTest::newRow("plain http elsewhere") << "http://tarnelo.example"
                                              << "http://tarnelo.example/x" << false;
        QTest::newRow("loopback http") << "http://127.0.0.1:9"
                                       << "http://127.0.0.1:9/x" << true;
    }
    void tokenYalnizGuvenliKokene() {
        QFETCH(QString, koken);
        QFETCH(QString, adres);
        QFETCH(bool, gider);
        Api baska(koken, &o->ag, &o->depo, &o->tercihler);
        bekle(baska.tokenAyarla(QStringLiteral("T")));
        QNetworkRequest istek{QUrl(adres)};
        // The request is only prepared, never sent, so the example hosts need not exist. The
        // returned value and the header must agree: either both are there or neither is.
        QCOMPARE(baska.baslikIc(istek).has_value(), gider);
        QCOMPARE(istek.hasRawHeader("Authorization"), gider);
    }

    void yukle_data() {
        QTest::addColumn<bool>("saklanan");
        QTest::addColumn<bool>("bozuk");
        QTest::addColumn<bool>("girisli");
        QTest::newRow("stored") << true << false << true;
        QTest::newRow("none stored") << false << false << false;
        QTest::newRow("store fails") << true << true << false;
    }
    // A token store that cannot be read must not stop the start: yukle still completes and the
    // client is signed out, although a token is stored.
    void yukle() {
        QFETCH(bool, saklanan);
        QFETCH(bool, bozuk);
        QFETCH(bool, girisli);
        // Put in directly rather than through tokenAyarla, so that the store's record below holds
        // only what yukle did.
        if (saklanan) o->depo.degerler.insert(Api::kTokenAnahtari, "T");
        o->depo.okumaBozuk = bozuk;
        bekle(o->api->yukle());
        QCOMPARE(o->api->tokenVar(), girisli);
        // One read and nothing else in all three rows; in particular, a failed read does not lead
        // to the stored token being deleted.
        QCOMPARE(o->depo.kayit, QStringList{"oku:tn_mobil_token"});
    }
};

// The network stack needs an application object and its event loop but no display, so the GUI-less
// main is enough.
QTEST_GUILESS_MAIN(ApiTesti)
#include "tst_api.moc"
