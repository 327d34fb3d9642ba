// The shared state against the local service: load order, tree choice, counts, scale, and
// answers that arrive for a tree the user has already left.
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include "core/api.h"
#include "core/api_hata.h"
#include "core/bicim.h"
#include "core/durum.h"
#include "destek/bekle.h"
#include "destek/bellek_depolar.h"
#include "destek/ornek_hesap.h"


// Each test drives a real Durum, whose Api sends requests to a local YerelServis. A test sets the
// service's answers, awaits a call with bekle, then checks both the state and the requests the
// service recorded.
class TstDurum : public QObject {
    Q_OBJECT

    QNetworkAccessManager ag;
    // Declared in order of dependence: members are destroyed in reverse, so the state goes before
    // the Api and stores it points to.
    std::unique_ptr<YerelServis> servis;
    std::unique_ptr<BellekGuvenliDepo> depo;
    std::unique_ptr<BellekTercihler> tercihler;
    std::unique_ptr<Api> api;
    std::unique_ptr<Bicim> bicim;
    std::unique_ptr<Durum> durum;

private Q_SLOTS:
    // Runs before every test function and every data row, so no answer, preference or recorded
    // request carries over. The service comes first because the Api needs its address.
    void init() {
        servis = std::make_unique<YerelServis>();
        depo = std::make_unique<BellekGuvenliDepo>();
        tercihler = std::make_unique<BellekTercihler>();
        api = std::make_unique<Api>(servis->koken(), &ag, depo.get(), tercihler.get());
        bicim = std::make_unique<Bicim>();
        durum = std::make_unique<Durum>(api.get(), tercihler.get(), bicim.get());
        // The sample account's answers are the starting point; a test then replaces just the ones
        // it cares about.
        ornekHesapYanitla(*servis);
    }
    void cleanup() {
        // Users go before what they use: Durum holds a raw pointer to the Api, and the Api talks
        // to the service. The stores and Bicim stay until the next init() replaces them, when
        // nothing points to them any more.
        durum.reset();
        api.reset();
        servis.reset();
    }

    // A stored tree the user no longer has gives way to the first one, for this run only.
    void tamYuklemeSirasi() {
        tercihler->tamsayiYaz("agac_id", 99);
        bekle(durum->baslat());
        // Attached after baslat(), so that the count below covers the load alone.
        QSignalSpy degisti(durum.get(), &Durum::degisti);
        bekle(durum->hepsiniYukle());
        // hepsiniYukle() returns without waiting for the counts, so this keeps the event loop
        // running until the notification count arrives.
        QTRY_COMPARE(durum->bildirimSayisi(), 2);

        QStringList eylemler;
        for (const auto& i : servis->istekler()) eylemler << i.eylem();
        // The user and the tree list have a fixed order, since the tree to ask for is known only
        // from the list. The later requests go out in pairs whose order is free, hence the sets.
        QCOMPARE(eylemler.mid(0, 2), (QStringList{"me", "agac_listesi"}));
        QCOMPARE(QSet<QString>(eylemler.begin() + 2, eylemler.begin() + 4), (QSet<QString>{"agac_getir", "veri"}));
        QCOMPARE(QSet<QString>(eylemler.begin() + 4, eylemler.end()), (QSet<QString>{"bildirimler", "mesaj_sayac"}));
        QCOMPARE(servis->istekler("veri").front().deger("agac_id"), QStringLiteral("5"));

        QCOMPARE(durum->agacId(), std::optional<qint64>(5));
        // The fallback to tree 5 is not written back, so the stored 99 survives.
        QCOMPARE(tercihler->tamsayi("agac_id"), std::optional<qint64>(99));
        QCOMPARE(durum->rolSv(), 3);
        QVERIFY(durum->telefonOnayli());
        QVERIFY(durum->veri() && durum->veri()->kisiVar(1));
        QVERIFY(!durum->yukleniyor());
        QVERIFY(!durum->hata());
        QCOMPARE(bicim->tarihBicimi(), QStringLiteral("yyyy-aa-gg"));
        QCOMPARE(bicim->adSirasi(), QStringLiteral("soyad_ad"));
        // start, tree loaded, end, then the notification count (the message count is unchanged)
        QCOMPARE(degisti.count(), 4);
    }

    void hizmetHatasiMesajaGider() {
        servis->yanitla("agac_listesi", YerelYanit::json(R"({"ok":false,"error":"x","message":"Olmadı"})"));
        // An answer with ok false does not throw from hepsiniYukle(): its message ends up in
        // hata(), and the loading flag is cleared.
        bekle(durum->hepsiniYukle());
        QCOMPARE(durum->hata(), std::optional<QString>("Olmadı"));
        QVERIFY(!durum->yukleniyor());
        QVERIFY(durum->kullanici().nesneMi());  // what was already replaced stays
    }

    void bozukVeriOncekiAgaciKorur() {
        bekle(durum->hepsiniYukle());
        auto onceki = durum->veri();
        servis->yanitla("veri", YerelYanit::json(R"({"ok":true,"kisiler":[{"id":"12"}],"aileler":[],"cocuklar":[]})"));
        bool atildi = false;
        // ApiHata is caught first, because the general handler would take it too if it derives
        // from std::exception. A malformed tree must leave yenile() as some other exception, not
        // as a service error.
        try {
            bekle(durum->yenile());
        } catch (const ApiHata&) {
            QFAIL("a malformed tree is no service error");
        } catch (const std::exception&) {
            atildi = true;
        }
        QVERIFY(atildi);
        // Compares pointers, so the very same tree object must still be in place, not an equal
        // copy.
        QCOMPARE(durum->veri(), onceki);
    }

    void agaciOlmayanKullanici() {
        servis->yanitla("agac_listesi", YerelYanit::json(R"({"ok":true,"agaclar":[]})"));
        bekle(durum->hepsiniYukle());
        QVERIFY(!durum->agacId());
        QVERIFY(!durum->veri());
        QVERIFY(servis->istekler("veri").isEmpty());
    }

    // Switching from tree 5 to 7 while 5's answer is still on its way: 5 never shows.
    void gecGelenBaskaAgacCevabi() {
        bekle(durum->hepsiniYukle());
        servis->yanitla("veri", YerelYanit());
        servis->isleyiciKoy([](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != "veri" && i.eylem() != "agac_getir") return std::nullopt;
            // Tree 7 carries person 70 and tree 5 person 50, so the checks below can tell whose
            // answer is shown.
            const bool yedi = i.deger("agac_id") == "7";
            YerelYanit y = YerelYanit::json(i.eylem() == "veri"
                                                ? ornekVeri(yedi ? 70 : 50)
                                                : QByteArray(R"({"ok":true,"agac":{"id":)") + (yedi ? "7" : "5") + "}}");
            y.gecikmeMs = yedi ? 0 : 300;
            return y;
        });
        // Kept without waiting, so that the request for 5, delayed by 300 ms, is still open when 7
        // is chosen and answered at once.
        auto eski = durum->agacSec(5);
        bekle(durum->agacSec(7));
        // Waits for the late answer too; without this the checks could run before 5 had its chance
        // to overwrite 7.
        bekle(std::move(eski));
        QCOMPARE(durum->agacId(), std::optional<qint64>(7));
        QCOMPARE(durum->agac().kimlik("id"), qint64(7));
        QVERIFY(durum->veri()->kisiVar(70));
        QVERIFY(!durum->veri()->kisiVar(50));
        QCOMPARE(tercihler->tamsayi("agac_id"), std::optional<qint64>(7));
    }

    // The counts a full load starts may answer after the state is gone: nothing is touched.
    void durumGittiktenSonraGelenSayac() {
        YerelYanit yavas = YerelYanit::json(R"({"ok":true,"okunmamis":9})");
        yavas.gecikmeMs = 200;
        servis->yanitla("bildirimler", yavas);
        servis->yanitla("mesaj_sayac", yavas);
        bekle(durum->hepsiniYukle());
        durum.reset();
        // The answers come after 200 ms, so 400 ms lets them arrive with the state already
        // destroyed while the Api and service still live. Touching the dead state would show up as
        // a crash, not as a failed comparison.
        QTest::qWait(400);
        QCOMPARE(servis->istekler("bildirimler").size(), 1);
    }

    void sayaclar() {
        QSignalSpy degisti(durum.get(), &Durum::degisti);
        bekle(durum->mesajSay());
        QCOMPARE(degisti.count(), 0);  // unchanged count: no notification
        bekle(durum->bildirimSay());
        // Brings the same number again, yet still counts as a second notification, unlike the
        // message count above.
        bekle(durum->bildirimSay());
        QCOMPARE(degisti.count(), 2);  // always notifies
        servis->yanitla("mesaj_sayac", YerelYanit::json(R"({"ok":true,"okunmamis":3})"));
        bekle(durum->mesajSay());
        QCOMPARE(durum->mesajSayisi(), 3);
        servis->yanitla("bildirimler", YerelYanit::json(R"({"ok":false})"));
        bekle(durum->bildirimSay());  // failures are silent and keep the count
        QCOMPARE(durum->bildirimSayisi(), 2);
    }

    void yaziOlcekYuvarla_data() {
        QTest::addColumn<double>("girdi");
        QTest::addColumn<double>("sonuc");
        QTest::newRow("1.2") << 1.2 << 1.15;
        // The results are the steps 1.0, 1.15 and 1.3. As doubles, 1.075 is equally far from 1.0
        // and 1.15, so the smaller wins.
        QTest::newRow("tie goes to the smaller") << 1.075 << 1.0;
        // Halfway between 1.15 and 1.3 on paper, but as doubles it lies slightly nearer 1.3, so
        // the tie rule does not apply.
        QTest::newRow("1.225") << 1.225 << 1.3;
        // Values beyond either end settle on the nearest step: 2.0 gives 1.3 and 0 gives 1.0.
        QTest::newRow("2.0") << 2.0 << 1.3;
        QTest::newRow("0") << 0.0 << 1.0;
        QTest::newRow("1.3") << 1.3 << 1.3;
    }
    void yaziOlcekYuvarla() {
        QFETCH(double, girdi);
        QFETCH(double, sonuc);
        QCOMPARE(Durum::yaziOlcekYuvarla(girdi), sonuc);
    }

    void yaziOlcekSaklanir() {
        tercihler->ondalikYaz("yazi_olcek", 1.2);
        bekle(durum->baslat());
        // A stored value is rounded on reading as well: 1.2 is 0.05 from 1.15 and 0.1 from 1.3.
        QCOMPARE(durum->yaziOlcek(), 1.15);
        QSignalSpy olcek(durum.get(), &Durum::yaziOlcekDegisti);
        bekle(durum->yaziOlcekAyarla(2.0));
        QCOMPARE(olcek.count(), 1);
        // The rounded step is stored, not the 2.0 that was asked for.
        QCOMPARE(tercihler->ondalik("yazi_olcek"), std::optional<double>(1.3));
    }

    // The guest's state holds a tree of its own: refreshing it asks nobody and keeps it.
    void servissizDurumYuklenmez() {
        // With no Api, preferences or Bicim, each call below must finish without using them.
        Durum yerel(nullptr, nullptr, nullptr);
        auto veri = std::make_shared<const AgacVeri>(*Kayit::ayristir(ornekVeri(3)));
        yerel.yerelAgacKur(*Kayit::ayristir(R"({"id":0})"), veri);
        bekle(yerel.yenile());
        bekle(yerel.hepsiniYukle());
        bekle(yerel.bildirimSay());
        QCOMPARE(yerel.veri(), veri);
        QVERIFY(servis->istekler().isEmpty());
    }

    void kullaniciAlanlari() {
        durum->telefonGuncelle(*Kayit::ayristir(R"({"onayli":true})"));
        QCOMPARE(durum->kullanici().boyut(), 1);  // no user yet: a map holding only the phone
        QVERIFY(durum->telefonOnayli());
        bekle(durum->hepsiniYukle());
        // A copy taken before the settings change, to show that an update builds a new record and
        // does not write into one others hold.
        const Kayit eski = durum->kullanici();
        durum->ayarlarGuncelle(*Kayit::ayristir(R"({"tarih_bicimi":"gg/aa/yyyy"})"));
        // New settings reach Bicim at once, without another load, and the user's other fields
        // stay.
        QCOMPARE(bicim->tarihBicimi(), QStringLiteral("gg/aa/yyyy"));
        QCOMPARE(durum->kullanici().alan("ad"), QStringLiteral("Ali"));
        QCOMPARE(eski["ayarlar"].alan("tarih_bicimi"), QStringLiteral("yyyy-aa-gg"));  // holders keep theirs
        durum->temizle();
        QVERIFY(durum->kullanici().yok());
        QCOMPARE(durum->agacId(), std::optional<qint64>(5));  // the choice survives sign-out
    }
};

QTEST_GUILESS_MAIN(TstDurum)
#include "tst_durum.moc"
