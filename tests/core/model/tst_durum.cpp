// The shared state against the local service: load order, tree choice, counts, scale, and
// answers that arrive for a tree the user has already left.
#include <QSignalSpy>
#include <QTest>

#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/bicim.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"
#include "destek/ornek_hesap.h"

class TstDurum : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;

private Q_SLOTS:
    void init() {
        o = std::make_unique<IstemciDuzeni>();
        ornekHesapYanitla(o->servis);
    }
    void cleanup() { o.reset(); }

    // A stored tree the user no longer has gives way to the first one, for this run only.
    void tamYuklemeSirasi() {
        o->tercihler.tamsayiYaz("agac_id", 99);
        bekle(o->durum->baslat());
        QSignalSpy degisti(o->durum.get(), &Durum::degisti);
        bekle(o->durum->hepsiniYukle());
        QTRY_COMPARE(o->durum->bildirimSayisi(), 2);

        QStringList eylemler;
        for (const auto& i : o->servis.istekler()) eylemler << i.eylem();
        QCOMPARE(eylemler.mid(0, 2), (QStringList{"me", "agac_listesi"}));
        QCOMPARE(QSet<QString>(eylemler.begin() + 2, eylemler.begin() + 4),
                 (QSet<QString>{"agac_getir", "veri"}));
        QCOMPARE(QSet<QString>(eylemler.begin() + 4, eylemler.end()),
                 (QSet<QString>{"bildirimler", "mesaj_sayac"}));
        QCOMPARE(o->servis.istekler("veri").front().deger("agac_id"), QStringLiteral("5"));

        QCOMPARE(o->durum->agacId(), std::optional<qint64>(5));
        QCOMPARE(o->tercihler.tamsayi("agac_id"), std::optional<qint64>(99));
        QCOMPARE(o->durum->rolSv(), 3);
        QVERIFY(o->durum->telefonOnayli());
        QVERIFY(o->durum->veri() && o->durum->veri()->kisiVar(1));
        QVERIFY(!o->durum->yukleniyor());
        QVERIFY(!o->durum->hata());
        QCOMPARE(o->bicim->tarihBicimi(), QStringLiteral("yyyy-aa-gg"));
        QCOMPARE(o->bicim->adSirasi(), QStringLiteral("soyad_ad"));
        // start, tree loaded, end, then the notification count (the message count is unchanged)
        QCOMPARE(degisti.count(), 4);
    }

    void hizmetHatasiMesajaGider() {
        o->servis.yanitla("agac_listesi", YerelYanit::json(R"({"ok":false,"error":"x","message":"Olmadı"})"));
        bekle(o->durum->hepsiniYukle());
        QCOMPARE(o->durum->hata(), std::optional<QString>("Olmadı"));
        QVERIFY(!o->durum->yukleniyor());
        QVERIFY(o->durum->kullanici().nesneMi());  // what was already replaced stays
    }

    void bozukVeriOncekiAgaciKorur() {
        bekle(o->durum->hepsiniYukle());
        auto onceki = o->durum->veri();
        o->servis.yanitla(
            "veri", YerelYanit::json(R"({"ok":true,"kisiler":[{"id":"12"}],"aileler":[],"cocuklar":[]})"));
        bool atildi = false;
        try {
            bekle(o->durum->yenile());
        } catch (const ApiHata&) {
            QFAIL("a malformed tree is no service error");
        } catch (const std::exception&) {
            atildi = true;
        }
        QVERIFY(atildi);
        QCOMPARE(o->durum->veri(), onceki);
    }

    // A malformed answer anywhere in the full load ends it like a failed load: an error to
    // show with a retry, never a load that stays on for ever.
    void bozukCevapYuklemeHatasi_data() {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("veri ids are text")
            << "veri" << QByteArray(R"({"ok":true,"kisiler":[{"id":"12"}],"aileler":[],"cocuklar":[]})");
        QTest::newRow("veri without kisiler") << "veri" << QByteArray(R"({"ok":true,"aileler":[]})");
        QTest::newRow("rol_seviye is text")
            << "agac_getir" << QByteArray(R"({"ok":true,"agac":{"id":5,"rol_seviye":"3"}})");
        QTest::newRow("tree ids are text")
            << "agac_listesi" << QByteArray(R"({"ok":true,"agaclar":[{"id":"5","ad":"A5"}]})");
    }
    void bozukCevapYuklemeHatasi() {
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        o->servis.yanitla(eylem, YerelYanit::json(govde));
        QSignalSpy yukleme(o->durum.get(), &Durum::yuklemeDegisti);
        bekle(o->durum->hepsiniYukle());
        QVERIFY(!o->durum->yukleniyor());
        QCOMPARE(o->durum->hata(), std::optional<QString>("Sunucudan geçersiz yanıt."));
        QVERIFY(!o->durum->veri());
        QCOMPARE(yukleme.count(), 2);
    }

    // The offline copy is replaced only by an answer that could be read.
    void bozukCevapSaklanmaz() {
        bekle(o->durum->hepsiniYukle());
        const QString anahtar = "c:action=veri&agac_id=5";
        const auto iyi = o->tercihler.metin(anahtar);
        QCOMPARE(iyi, std::optional<QString>(QString::fromUtf8(ornekVeri(1))));
        o->servis.yanitla("veri", YerelYanit::json(R"({"ok":true,"kisiler":[{"id":"12"}]})"));
        o->servis.yanitla("agac_getir", YerelYanit::json(R"({"ok":true,"agac":{"id":5,"rol_seviye":"x"}})"));
        QVERIFY_THROWS_EXCEPTION(std::exception, bekle(o->durum->agacYukle()));
        QCOMPARE(o->tercihler.metin(anahtar), iyi);
        QCOMPARE(o->tercihler.metin("c:action=agac_getir&agac_id=5"),
                 std::optional<QString>(R"({"ok":true,"agac":{"id":5,"rol_seviye":3}})"));
    }

    // Leaving tree 5 while its load is still failing: its error is not the user's any more.
    void birakilanAgacinHatasiGosterilmez() {
        bekle(o->durum->hepsiniYukle());
        o->servis.isleyiciKoy([](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != "veri" || i.deger("agac_id") != "5") return std::nullopt;
            YerelYanit y = YerelYanit::json(R"({"ok":false,"error":"x","message":"Olmadı"})");
            y.gecikmeMs = 300;
            return y;
        });
        auto eski = o->durum->agacSec(5);
        bekle(o->durum->agacSec(7));
        bekle(std::move(eski));  // would rethrow "Olmadı"
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(7));
    }

    // Counts are 64-bit on the wire; cutting them to 32 bits shows nonsense.
    void buyukSayaclar() {
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":4294967301})"));
        o->servis.yanitla("mesaj_sayac", YerelYanit::json(R"({"ok":true,"okunmamis":4294967302})"));
        bekle(o->durum->bildirimSay());
        bekle(o->durum->mesajSay());
        QCOMPARE(o->durum->bildirimSayisi(), qint64(4294967301));
        QCOMPARE(o->durum->mesajSayisi(), qint64(4294967302));
    }

    void agaciOlmayanKullanici() {
        o->servis.yanitla("agac_listesi", YerelYanit::json(R"({"ok":true,"agaclar":[]})"));
        bekle(o->durum->hepsiniYukle());
        QVERIFY(!o->durum->agacId());
        QVERIFY(!o->durum->veri());
        QVERIFY(o->servis.istekler("veri").isEmpty());
    }

    // Switching from tree 5 to 7 while 5's answer is still on its way: 5 never shows.
    void gecGelenBaskaAgacCevabi() {
        bekle(o->durum->hepsiniYukle());
        o->servis.yanitla("veri", YerelYanit());
        o->servis.isleyiciKoy([](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != "veri" && i.eylem() != "agac_getir") return std::nullopt;
            const bool yedi = i.deger("agac_id") == "7";
            YerelYanit y = YerelYanit::json(i.eylem() == "veri" ? ornekVeri(yedi ? 70 : 50)
                                                                : QByteArray(R"({"ok":true,"agac":{"id":)") +
                                                                      (yedi ? "7" : "5") + "}}");
            y.gecikmeMs = yedi ? 0 : 300;
            return y;
        });
        auto eski = o->durum->agacSec(5);
        bekle(o->durum->agacSec(7));
        bekle(std::move(eski));
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(7));
        QCOMPARE(o->durum->agac().kimlik("id"), qint64(7));
        QVERIFY(o->durum->veri()->kisiVar(70));
        QVERIFY(!o->durum->veri()->kisiVar(50));
        QCOMPARE(o->tercihler.tamsayi("agac_id"), std::optional<qint64>(7));
    }

    // The counts a full load starts may answer after the state is gone: nothing is touched.
    void durumGittiktenSonraGelenSayac() {
        YerelYanit yavas = YerelYanit::json(R"({"ok":true,"okunmamis":9})");
        yavas.gecikmeMs = 200;
        o->servis.yanitla("bildirimler", yavas);
        o->servis.yanitla("mesaj_sayac", yavas);
        bekle(o->durum->hepsiniYukle());
        o->durum.reset();
        QTest::qWait(400);
        QCOMPARE(o->servis.istekler("bildirimler").size(), 1);
    }

    void sayaclar() {
        QSignalSpy degisti(o->durum.get(), &Durum::degisti);
        bekle(o->durum->mesajSay());
        QCOMPARE(degisti.count(), 0);  // unchanged count: no notification
        bekle(o->durum->bildirimSay());
        bekle(o->durum->bildirimSay());
        QCOMPARE(degisti.count(), 2);  // always notifies
        o->servis.yanitla("mesaj_sayac", YerelYanit::json(R"({"ok":true,"okunmamis":3})"));
        bekle(o->durum->mesajSay());
        QCOMPARE(o->durum->mesajSayisi(), 3);
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":false})"));
        bekle(o->durum->bildirimSay());  // failures are silent and keep the count
        QCOMPARE(o->durum->bildirimSayisi(), 2);
    }

    void yaziOlcekYuvarla_data() {
        QTest::addColumn<double>("girdi");
        QTest::addColumn<double>("sonuc");
        QTest::newRow("1.2") << 1.2 << 1.15;
        QTest::newRow("tie goes to the smaller") << 1.075 << 1.0;
        QTest::newRow("1.225") << 1.225 << 1.3;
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
        o->tercihler.ondalikYaz("yazi_olcek", 1.2);
        bekle(o->durum->baslat());
        QCOMPARE(o->durum->yaziOlcek(), 1.15);
        QSignalSpy olcek(o->durum.get(), &Durum::yaziOlcekDegisti);
        bekle(o->durum->yaziOlcekAyarla(2.0));
        QCOMPARE(olcek.count(), 1);
        QCOMPARE(o->tercihler.ondalik("yazi_olcek"), std::optional<double>(1.3));
    }

    // The guest's state holds a tree of its own: refreshing it asks nobody and keeps it.
    void servissizDurumYuklenmez() {
        Durum yerel(nullptr, nullptr, nullptr);
        auto veri = std::make_shared<const AgacVeri>(*Kayit::ayristir(ornekVeri(3)));
        yerel.yerelAgacKur(*Kayit::ayristir(R"({"id":0})"), veri);
        bekle(yerel.yenile());
        bekle(yerel.hepsiniYukle());
        bekle(yerel.bildirimSay());
        QCOMPARE(yerel.veri(), veri);
        QVERIFY(o->servis.istekler().isEmpty());
    }

    void kullaniciAlanlari() {
        o->durum->telefonGuncelle(*Kayit::ayristir(R"({"onayli":true})"));
        QCOMPARE(o->durum->kullanici().boyut(), 1);  // no user yet: a map holding only the phone
        QVERIFY(o->durum->telefonOnayli());
        bekle(o->durum->hepsiniYukle());
        const Kayit eski = o->durum->kullanici();
        o->durum->ayarlarGuncelle(*Kayit::ayristir(R"({"tarih_bicimi":"gg/aa/yyyy"})"));
        QCOMPARE(o->bicim->tarihBicimi(), QStringLiteral("gg/aa/yyyy"));
        QCOMPARE(o->durum->kullanici().alan("ad"), QStringLiteral("Ali"));
        QCOMPARE(eski["ayarlar"].alan("tarih_bicimi"), QStringLiteral("yyyy-aa-gg"));  // holders keep theirs
        o->durum->temizle();
        QVERIFY(o->durum->kullanici().yok());
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(5));  // the choice survives sign-out
    }
};

QTEST_GUILESS_MAIN(TstDurum)
#include "tst_durum.moc"
