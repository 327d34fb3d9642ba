// A large tree is parsed, indexed and laid out on the thread pool: what arrives there must be
// exactly what the direct calls give, and only the latest layout asked for may land.
#include <QAccessible>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <cstdio>
#include <memory>

#include "agac/agac_duzen.h"
#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/arka_plan.h"
#include "core/istemci/api.h"
#include "core/model/agac_veri.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/agac/agac_ekrani.h"

using namespace agac_duzen;

namespace {

// Couples with `dal` children each over `kusak` generations, every child married to an
// outside spouse; adoptive and step links, a second union now and then, birth dates with
// ties and gaps. The user stands in the deepest generation but one.
QByteArray dalliAgac(int dal, int kusak) {
    QByteArray kisiler, aileler, cocuklar;
    qint64 sonKisi = 0, sonAile = 0;
    char t[256];
    auto ekle = [](QByteArray& liste, const char* oge) {
        if (!liste.isEmpty()) liste += ',';
        liste += oge;
    };
    auto kisi = [&](char cinsiyet, int yil) {
        const qint64 id = ++sonKisi;
        if (id % 10)
            std::snprintf(t, sizeof t,
                          "{\"id\":%lld,\"ad\":\"Kişi %lld\",\"soyad\":\"Dallı\",\"cinsiyet\":\"%c\","
                          "\"dogum_tarih\":\"%d-0%lld-01\"}",
                          id, id, cinsiyet, yil, 1 + id % 3);
        else
            std::snprintf(t, sizeof t,
                          "{\"id\":%lld,\"ad\":\"Kişi %lld\",\"soyad\":\"Dallı\",\"cinsiyet\":\"%c\"}", id,
                          id, cinsiyet);
        ekle(kisiler, t);
        return id;
    };
    auto aile = [&](qint64 es1, qint64 es2, int sira, const char* bitis) {
        const qint64 id = 1000000 + ++sonAile;
        std::snprintf(t, sizeof t,
                      "{\"id\":%lld,\"es1\":%lld,\"es2\":%lld,\"sira\":%d,\"bitis_neden\":%s%s%s}", id, es1,
                      es2, sira, bitis ? "\"" : "", bitis ? bitis : "null", bitis ? "\"" : "");
        ekle(aileler, t);
        return id;
    };
    auto bag = [&](qint64 a, qint64 k) {
        const char* bag1 = k % 17 == 0 ? "evlatlik" : "biyolojik";
        const char* bag2 = k % 23 == 0 ? "uvey" : k % 29 == 0 ? "koruyucu" : "biyolojik";
        std::snprintf(t, sizeof t, "{\"aile\":%lld,\"kisi\":%lld,\"bag1\":\"%s\",\"bag2\":\"%s\"}", a, k,
                      bag1, bag2);
        ekle(cocuklar, t);
    };
    std::vector<qint64> aileler0{aile(kisi('E', 1800), kisi('K', 1802), 1, nullptr)};
    qint64 ben = 0;
    for (int g = 1; g < kusak; ++g) {
        std::vector<qint64> yeni;
        for (const qint64 a : aileler0) {
            for (int c = 0; c < dal; ++c) {
                const char cinsiyet = (sonKisi + c) % 2 ? 'E' : 'K';
                const qint64 cocuk = kisi(cinsiyet, 1800 + 25 * g + c % 2);
                bag(a, cocuk);
                if (g == kusak - 2 && !ben) ben = cocuk;
                if (g + 1 == kusak) continue;
                const qint64 es = kisi(cinsiyet == 'E' ? 'K' : 'E', 1800 + 25 * g);
                const bool bitti = cocuk % 11 == 0;
                const qint64 birinci = cinsiyet == 'E' ? aile(cocuk, es, 1, bitti ? "bosanma" : nullptr)
                                                       : aile(es, cocuk, 1, bitti ? "vefat" : nullptr);
                yeni.push_back(birinci);
                if (bitti) yeni.push_back(aile(cocuk, kisi('K', 1800 + 25 * g), 2, nullptr));
            }
        }
        aileler0 = std::move(yeni);
    }
    std::snprintf(t, sizeof t, "],\"akrabalik\":{},\"kollar\":[],\"ben_kisi_id\":%lld}", ben);
    return "{\"ok\":true,\"kisiler\":[" + kisiler + "],\"aileler\":[" + aileler + "],\"cocuklar\":[" +
           cocuklar + t;
}

// Every record and range of the compact index, and the handles' maps.
void ayniVeri(const AgacVeri& a, const AgacVeri& b) {
    QCOMPARE(a.kisiler().size(), b.kisiler().size());
    QCOMPARE(a.aileler().size(), b.aileler().size());
    QCOMPARE(a.cocuklar().size(), b.cocuklar().size());
    QCOMPARE(a.benKisiId(), b.benKisiId());
    QCOMPARE(a.kisiOzetleri().size(), b.kisiOzetleri().size());
    for (size_t i = 0; i < a.kisiOzetleri().size(); ++i) {
        const auto &x = a.kisiOzetleri()[i], &y = b.kisiOzetleri()[i];
        QCOMPARE(x.id, y.id);
        QCOMPARE(x.kayit, y.kayit);
        QCOMPARE(x.cinsiyet, y.cinsiyet);
        QVERIFY(std::ranges::equal(a.esAileleri(x), b.esAileleri(y)));
        QVERIFY(std::ranges::equal(a.ustBaglari(x), b.ustBaglari(y)));
        QVERIFY(a.kisiler()[x.kayit] == b.kisiler()[y.kayit]);
    }
    QCOMPARE(a.aileOzetleri().size(), b.aileOzetleri().size());
    for (size_t i = 0; i < a.aileOzetleri().size(); ++i) {
        const auto &x = a.aileOzetleri()[i], &y = b.aileOzetleri()[i];
        QCOMPARE(x.id, y.id);
        QCOMPARE(x.es1Kisi, y.es1Kisi);
        QCOMPARE(x.es2Kisi, y.es2Kisi);
        QCOMPARE(x.bitis, y.bitis);
        QVERIFY(std::ranges::equal(a.cocukBaglari(x), b.cocukBaglari(y)));
    }
    QCOMPARE(a.bagOzetleri().size(), b.bagOzetleri().size());
    for (size_t i = 0; i < a.bagOzetleri().size(); ++i) {
        QCOMPARE(a.bagOzetleri()[i].aile, b.bagOzetleri()[i].aile);
        QCOMPARE(a.bagOzetleri()[i].kisi, b.bagOzetleri()[i].kisi);
        QCOMPARE(a.bagOzetleri()[i].bag1, b.bagOzetleri()[i].bag1);
        QCOMPARE(a.bagOzetleri()[i].bag2, b.bagOzetleri()[i].bag2);
    }
}

// Every card, line and ring in order, the lookup, the depth and the bounds.
void ayniDuzen(const Duzen& a, const Duzen& b) {
    QCOMPARE(a.kartlar.size(), b.kartlar.size());
    for (size_t i = 0; i < a.kartlar.size(); ++i) {
        const DugumKonum &x = a.kartlar[i], &y = b.kartlar[i];
        QCOMPARE(x.kisiId, y.kisiId);
        QCOMPARE(x.x, y.x);
        QCOMPARE(x.y, y.y);
        QCOMPARE(x.gizli, y.gizli);
        QCOMPARE(x.ref, y.ref);
        QCOMPARE(x.ust, y.ust);
    }
    QCOMPARE(a.cizgiler.size(), b.cizgiler.size());
    for (size_t i = 0; i < a.cizgiler.size(); ++i) {
        QCOMPARE(a.cizgiler[i].cizgiTuru, b.cizgiler[i].cizgiTuru);
        QVERIFY(std::ranges::equal(a.cizgiler[i].noktaDizisi(), b.cizgiler[i].noktaDizisi()));
    }
    QCOMPARE(a.halkalar.size(), b.halkalar.size());
    for (size_t i = 0; i < a.halkalar.size(); ++i) {
        QCOMPARE(a.halkalar[i].merkez, b.halkalar[i].merkez);
        QCOMPARE(a.halkalar[i].bitti, b.halkalar[i].bitti);
    }
    QCOMPARE(a.konumlar, b.konumlar);
    QCOMPARE(a.enDerinKusak, b.enDerinKusak);
    QCOMPARE(a.sinir, b.sinir);
}

// Holds the thread pool for its lifetime: one thread, busy until the holder goes, so the
// work sent meanwhile waits in the queue and its order and fate can be checked.
class HavuzTutucu {
public:
    HavuzTutucu() : eski_(arka_plan::havuz()->maxThreadCount()) {
        arka_plan::havuz()->waitForDone();
        arka_plan::havuz()->setMaxThreadCount(1);
        // The task owns its semaphores with us: it may still be leaving acquire() when we
        // are gone.
        arka_plan::havuz()->start([s = s_] {
            s->basladi.release();
            s->birak.acquire();
        });
        s_->basladi.acquire();
    }
    ~HavuzTutucu() {
        s_->birak.release();
        arka_plan::havuz()->setMaxThreadCount(eski_);
    }
    HavuzTutucu(const HavuzTutucu&) = delete;
    HavuzTutucu& operator=(const HavuzTutucu&) = delete;

private:
    struct Semaforlar {
        QSemaphore basladi, birak;
    };
    int eski_;
    std::shared_ptr<Semaforlar> s_ = std::make_shared<Semaforlar>();
};

Kayit agacKaydi() {
    Kayit k = Kayit::nesne();
    k.ata("id", 5);
    k.ata("ad", "Dallı ailesi");
    k.ata("rol_seviye", 3);
    return k;
}

}  // namespace

class TstAgacArkaPlan : public QObject {
    Q_OBJECT

    QByteArray metin_;
    std::shared_ptr<const AgacVeri> dogrudan_;  // parsed and indexed on this thread
    std::unique_ptr<Oturum> o;
    std::unique_ptr<AgacEkrani> ekran;

    void ac() {
        o->durum->yerelAgacKur(agacKaydi(), dogrudan_);
        ekran = std::make_unique<AgacEkrani>(o->baglam);
        ekran->resize(1280, 820);
        ekran->show();
        QVERIFY(QTest::qWaitForWindowExposed(ekran.get()));
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        metin_ = dalliAgac(3, 9);
        dogrudan_ = std::make_shared<const AgacVeri>(*Kayit::ayristir(metin_));
        // Large enough for every path under test to leave the window's thread.
        QVERIFY(qsizetype(dogrudan_->kisiler().size()) >= AgacVeri::arkaPlanKisi);
        QVERIFY(metin_.size() >= Api::arkaPlanGovde);
    }
    void init() { o = std::make_unique<Oturum>(); }
    void cleanup() {
        ekran.reset();
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The whole load through the service: the answer parsed and the tree indexed on the pool.
    void yuklemeArkaPlanda() {
        o->veriYanitla(metin_);
        o->yukle();
        const auto veri = o->durum->veri();
        QVERIFY(veri);
        QVERIFY(veri != dogrudan_);
        ayniVeri(*veri, *dogrudan_);
        if (QTest::currentTestFailed()) return;
        ayniDuzen(duzenHesapla(*veri, *veri->benKisiId(), 8),
                  duzenHesapla(*dogrudan_, *veri->benKisiId(), 8));
    }

    // A malformed large tree, found so by its reader on the pool: the load fails as for a
    // small one, the tree and the offline copy stay. Offline, the large copy is read on the
    // pool again and gives the same tree.
    void bozukBuyukCevap() {
        o->veriYanitla(metin_);
        o->yukle();
        const auto onceki = o->durum->veri();
        const QString anahtar = QStringLiteral("c:action=veri&agac_id=5");
        QCOMPARE(o->tercihler.metin(anahtar), std::optional<QString>(QString::fromUtf8(metin_)));
        QByteArray bozuk = metin_;
        bozuk.replace("{\"id\":1,", "{\"id\":\"bir\",");
        QVERIFY(bozuk != metin_ && bozuk.size() >= Api::arkaPlanGovde);
        o->veriYanitla(bozuk);
        QVERIFY_THROWS_EXCEPTION(AgacVeriHatasi, bekle(o->durum->yenile()));
        QCOMPARE(o->durum->veri(), onceki);
        QCOMPARE(o->tercihler.metin(anahtar), std::optional<QString>(QString::fromUtf8(metin_)));

        o->servis.durdur();
        bekle(o->durum->yenile());
        QVERIFY(o->durum->veri() != onceki);
        ayniVeri(*o->durum->veri(), *dogrudan_);
    }

    // The answer's map itself, and an index built on the pool from a map parsed here.
    void cevapVeDizinArkaPlanda() {
        o->veriYanitla(metin_);
        const Kayit cevap = bekle(o->api->get(QStringLiteral("veri"), {}));
        QVERIFY(cevap == *Kayit::ayristir(metin_));
        const Kayit yerel = *Kayit::ayristir(metin_);
        auto is = arka_plan::calistir([yerel] { return std::make_shared<const AgacVeri>(yerel); });
        ayniVeri(*bekle(std::move(is)), *dogrudan_);
    }

    void duzenArkaPlanda_data() {
        QTest::addColumn<QString>("secim");
        QTest::addColumn<int>("kusak");
        QTest::newRow("the user, 4 generations") << QStringLiteral("ben") << 4;
        QTest::newRow("six generations up, 8 generations") << QStringLiteral("baba") << 8;
        QTest::newRow("the mother's side, 6 generations") << QStringLiteral("anne") << 6;
        QTest::newRow("the founder, 8 generations") << QStringLiteral("kisi:1") << 8;
    }
    void duzenArkaPlanda() {
        QFETCH(QString, secim);
        QFETCH(int, kusak);
        ac();
        QTRY_VERIFY(!ekran->duzenBekleniyor());
        // The first layout, from the default root: the user's grandfather, 4 generations.
        const auto ilkKok = AgacEkrani::kokBul(*dogrudan_, agacKaydi(), QStringLiteral("baba"), 4);
        QVERIFY(ilkKok && ekran->sonDuzen());
        ayniDuzen(*ekran->sonDuzen(), duzenHesapla(*dogrudan_, *ilkKok, 4));
        if (QTest::currentTestFailed()) return;
        auto* halka = ekran->findChild<QWidget*>(QStringLiteral("duzenHalkasi"));
        QVERIFY(halka);
        {
            // The pool held: nothing is laid out on the window's thread, the spinner turns.
            HavuzTutucu havuz;
            ekran->kokSecimiAyarla(secim);
            ekran->kusakSayisiAyarla(kusak);
            QVERIFY(ekran->duzenBekleniyor());
            QVERIFY(halka->isVisible());
        }
        QTRY_VERIFY(!ekran->duzenBekleniyor());
        QVERIFY(!halka->isVisible());
        const auto kok = AgacEkrani::kokBul(*dogrudan_, agacKaydi(), secim, kusak);
        QVERIFY(kok);
        const Duzen beklenen = duzenHesapla(*dogrudan_, *kok, kusak);
        QVERIFY(ekran->sonDuzen());
        ayniDuzen(*ekran->sonDuzen(), beklenen);
        if (QTest::currentTestFailed()) return;
        // What the canvas shows is that layout, fitted to the view.
        QCOMPARE(ekran->tuval()->sahne()->duzenPaylasimi(), ekran->sonDuzen());
        QTRY_VERIFY(ekran->tuval()->donusum() != QTransform());
    }

    // While a layout waits the tree shown so far stays, the spinner turns over it and says
    // what goes on; drawn for a look in both languages and text scales.
    void bekleyenResim_data() { dilOlcekSatirlari(); }
    void bekleyenResim() {
        dilOlcekUygula(o->dil);
        ac();
        QTRY_VERIFY(!ekran->duzenBekleniyor());
        const auto onceki = ekran->sonDuzen();
        HavuzTutucu havuz;
        ekran->kusakSayisiAyarla(8);
        QVERIFY(ekran->duzenBekleniyor());
        QCOMPARE(ekran->sonDuzen(), onceki);
        auto* halka = ekran->findChild<QWidget*>(QStringLiteral("duzenHalkasi"));
        QVERIFY(halka && halka->isVisible());
        QAccessibleInterface* erisim = QAccessible::queryAccessibleInterface(halka);
        QVERIFY(erisim);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        QCOMPARE(erisim->text(QAccessible::Name),
                 dil == u"en" ? QStringLiteral("Preparing the tree…") : QStringLiteral("Ağaç hazırlanıyor…"));
        QVERIFY(
            !resimKaydet(ekran.get(), QStringLiteral("agac_bekliyor_%1_%2").arg(dil).arg(olcek)).isEmpty());
    }

    // Asked again before the pool is done: the overtaken layouts finish but never land.
    void sonIstekKonar() {
        ac();
        QTRY_VERIFY(!ekran->duzenBekleniyor());
        const int once = ekran->duzenSayisi();
        {
            HavuzTutucu havuz;
            ekran->kusakSayisiAyarla(8);
            ekran->kusakSayisiAyarla(6);
            ekran->kokSecimiAyarla(QStringLiteral("kisi:1"));
            QVERIFY(ekran->duzenBekleniyor());
        }
        QTRY_VERIFY(!ekran->duzenBekleniyor());
        QTest::qWait(50);  // every queued layout has finished by now
        QCOMPARE(ekran->duzenSayisi(), once + 1);
        ayniDuzen(*ekran->sonDuzen(), duzenHesapla(*dogrudan_, 1, 6));
        if (QTest::currentTestFailed()) return;
        // Back to what is shown while a layout is on its way: the request is dropped.
        {
            HavuzTutucu havuz;
            ekran->kusakSayisiAyarla(8);
            QVERIFY(ekran->duzenBekleniyor());
            ekran->kusakSayisiAyarla(6);
            QVERIFY(!ekran->duzenBekleniyor());
        }
        QTest::qWait(50);
        QCOMPARE(ekran->duzenSayisi(), once + 1);
        ayniDuzen(*ekran->sonDuzen(), duzenHesapla(*dogrudan_, 1, 6));
    }
};

QTEST_MAIN(TstAgacArkaPlan)
#include "tst_agac_arka_plan.moc"
