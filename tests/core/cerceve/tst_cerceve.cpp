// The screen framework's async parts: calls owned by their screen, several calls at once,
// typed routes with results, and the poller.
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/ekran.h"
#include "core/cerceve/rota.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/yoklayici.h"
#include "core/istemci/api.h"
#include "destek/bekle.h"
#include "destek/oturum.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"

namespace {

// A pushed screen that reads one summary as soon as it is made, as later screens will.
class OkuyanEkran : public Ekran {
public:
    OkuyanEkran(Baglam& b, bool* bitti) : b_(b), bitti_(bitti) { gorev::baslat(oku()); }
    QLabel* sonuc = nullptr;

protected:
    void kur(QWidget* sayfa) override {
        auto* duzen = new QVBoxLayout(sayfa);
        duzen->addWidget(sonuc = new QLabel(sayfa));
    }

private:
    QCoro::Task<void> oku() {
        auto self = Bekci(this);
        // Marks the end of the call whichever way it ends, the quiet cancellation included.
        struct Son {
            bool* bitti;
            ~Son() { *bitti = true; }
        } son{bitti_};
        Sorgu sorgu;
        sorgu.append({QStringLiteral("agac_id"), 5});
        const Kayit c = co_await b_.api->get(QStringLiteral("ozet"), sorgu, this);
        if (!self) co_return;
        const std::string_view ad = "ad";
        ad_ = c.alan(ad);
        if (kuruldu()) guncelle();
    }
    void guncelle() override { sonuc->setText(ad_); }

    QString ad_;

    Baglam& b_;
    bool* bitti_;
};

struct Duzenleyici {
    static inline constexpr Rota<int, bool> rota{"deneme_duzenle"};
};
struct Secici {
    static inline constexpr Rota<Yok, QString> rota{"deneme_sec"};
};
// Another route under the editor's name: of other types, and of the same ones.
inline constexpr Rota<QString, int> baskaTurde{"deneme_duzenle"};
inline constexpr Rota<int, bool> ayniTurde{"deneme_duzenle"};
inline constexpr Yuva<QWidget*(Baglam&)> seritYuvasi{"deneme_serit"};

// An opener that answers at once: `n > esik`.
template <int esik>
QCoro::Task<bool> esikli(Baglam&, QWidget*, int n) {
    co_return n > esik;
}

enum class Ikinci { AyniRota, BaskaTurde, AyniTurde, BaskaAd, Degistir, AyniYuva };

}  // namespace

Q_DECLARE_METATYPE(Ikinci)

class TstCerceve : public QObject {
    Q_OBJECT
    std::unique_ptr<Oturum> o;

private Q_SLOTS:
    void init() { o = std::make_unique<Oturum>(); }
    void cleanup() { o.reset(); }

    // Closing the screen while its read is in flight aborts it: the service sees the connection
    // go before it answers, the call ends quietly, and nothing reaches the offline cache.
    void kapananEkraninOkumasiIptal_data() {
        QTest::addColumn<bool>("cevapsiz");
        QTest::newRow("no answer yet") << true;
        QTest::newRow("answer later") << false;
    }
    void kapananEkraninOkumasiIptal() {
        QFETCH(bool, cevapsiz);
        YerelYanit y = YerelYanit::json(R"({"ok":true,"ad":"özet"})");
        y.cevapsiz = cevapsiz;
        y.gecikmeMs = cevapsiz ? 0 : 300;
        o->servis.yanitla("ozet", y);
        bool bitti = false;
        auto* ekran = new OkuyanEkran(o->baglam, &bitti);
        (void)o->gezgin->push(ekran);
        QTRY_COMPARE(o->servis.istekler("ozet").size(), 1);
        o->gezgin->pop();
        QTRY_VERIFY(bitti);
        QTRY_COMPARE(o->servis.yanitlanmadanKapanan(), 1);
        QTest::qWait(cevapsiz ? 20 : 400);
        QVERIFY(o->tercihler.anahtarlar(Api::kOnbellekOnek).isEmpty());
        QVERIFY(!o->api->cevrimdisi());
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // The same read with its screen still open is answered and kept for offline use.
    void acikEkraninOkumasiSaklanir() {
        o->servis.yanitla("ozet", YerelYanit::json(R"({"ok":true,"ad":"özet"})"));
        bool bitti = false;
        auto* ekran = new OkuyanEkran(o->baglam, &bitti);
        (void)o->gezgin->push(ekran);
        o->gezgin->show();
        QTRY_VERIFY(bitti);
        QVERIFY(ekran->sonuc);
        QCOMPARE(ekran->sonuc->text(), QStringLiteral("özet"));
        QCOMPARE(o->tercihler.anahtarlar(Api::kOnbellekOnek).size(), 1);
    }

    // A write owned by a screen that goes is aborted too; one without an owner runs on.
    void sahipliYazmaIptalSahipsizSurer() {
        YerelYanit y = YerelYanit::json(R"({"ok":true})");
        y.gecikmeMs = 200;
        o->servis.yanitla("kaydet", y);
        auto* sahip = new QObject;
        bool iptal = false, sahipsizBitti = false;
        gorev::baslat([&]() -> QCoro::Task<void> {
            try {
                co_await o->api->post(QStringLiteral("kaydet"), Kayit::nesne(), sahip);
            } catch (const IptalEdildi&) {
                iptal = true;
            }
        });
        gorev::baslat([&]() -> QCoro::Task<void> {
            co_await o->api->post(QStringLiteral("kaydet"));
            sahipsizBitti = true;
        });
        QTRY_COMPARE(o->servis.istekler("kaydet").size(), 2);
        delete sahip;
        QTRY_VERIFY(iptal);
        QTRY_VERIFY(sahipsizBitti);
    }

    // The results come in order, and the first failure by position wins once both have ended
    // (the slow first one failing wins over the quick second one).
    void hepsi_data() {
        QTest::addColumn<QByteArray>("birinci");
        QTest::addColumn<QByteArray>("ikinci");
        QTest::addColumn<QString>("hata");  // "" for none
        QTest::newRow("both answer") << QByteArray(R"({"ok":true,"n":1})")
                                     << QByteArray(R"({"ok":true,"n":2})") << "";
        QTest::newRow("second fails")
            << QByteArray(R"({"ok":true,"n":1})") << QByteArray(R"({"ok":false,"message":"iki"})") << "iki";
        QTest::newRow("both fail: the first wins") << QByteArray(R"({"ok":false,"message":"bir"})")
                                                   << QByteArray(R"({"ok":false,"message":"iki"})") << "bir";
    }
    void hepsi() {
        QFETCH(QByteArray, birinci);
        QFETCH(QByteArray, ikinci);
        QFETCH(QString, hata);
        YerelYanit yavas = YerelYanit::json(birinci);
        yavas.gecikmeMs = 150;
        o->servis.yanitla("bir", yavas);
        o->servis.yanitla("iki", YerelYanit::json(ikinci));
        try {
            auto [a, b] =
                bekle(gorev::hepsi(o->api->get(QStringLiteral("bir")), o->api->get(QStringLiteral("iki"))));
            QVERIFY(hata.isEmpty());
            QCOMPARE(a.kimlik("n"), 1);
            QCOMPARE(b.kimlik("n"), 2);
        } catch (const ApiHata& e) {
            QCOMPARE(e.mesaj, hata);
        }
        QCOMPARE(o->servis.istekler().size(), 2);
    }

    // A route gives its page's result to whoever opened it, typed; dismissed, or not in this
    // build, the empty result (and the user is told when it is not in this build).
    void rotaSonucu() {
        o->rotalar.kaydet(Duzenleyici::rota, Rotalar::Acici<int, bool>([](Baglam& b, QWidget*, int n) {
                              auto* sayfa = new QLabel(QString::number(n));
                              sayfa->setObjectName(QStringLiteral("duzenleyici"));
                              return rota::sayfa<bool>(b, sayfa);
                          }));
        QWidget kimden;
        auto kaydedildi = rota::ac(o->baglam, Duzenleyici::rota, &kimden, 7);
        QTRY_VERIFY(o->gezgin->ust()->objectName() == u"duzenleyici");
        QCOMPARE(qobject_cast<QLabel*>(o->gezgin->ust())->text(), QStringLiteral("7"));
        Gezgin::kapat(o->gezgin->ust(), true);
        QCOMPARE(bekle(std::move(kaydedildi)), true);

        auto vazgecildi = rota::ac(o->baglam, Duzenleyici::rota, &kimden, 1);
        QTRY_COMPARE(o->gezgin->derinlik(), 2);
        o->gezgin->pop();  // back without saving
        QCOMPARE(bekle(std::move(vazgecildi)), false);
        QVERIFY(o->sunum.gosterilenler.isEmpty());

        QCOMPARE(bekle(rota::ac(o->baglam, Secici::rota, &kimden)), QString());
        QCOMPARE(o->sunum.gunluk(), QStringList{QStringLiteral("mesaj: Bu bölüm bu sürümde henüz yok.")});
        QCOMPARE(o->gezgin->derinlik(), 1);
    }

    // A route's key is its object: a second registration of it, or of another route of its
    // name (of any types), throws and leaves the first in place; a copy opens what its original
    // registered; only a deliberate replacement swaps the opener.
    void rotaCakismasi_data() {
        QTest::addColumn<Ikinci>("ikinci");
        QTest::addColumn<bool>("atar");
        QTest::addColumn<bool>("yeniAcici");
        QTest::newRow("aynı rota iki kez") << Ikinci::AyniRota << true << false;
        QTest::newRow("aynı ad, başka türler") << Ikinci::BaskaTurde << true << false;
        QTest::newRow("aynı ad, aynı türler") << Ikinci::AyniTurde << true << false;
        QTest::newRow("başka ad") << Ikinci::BaskaAd << false << false;
        QTest::newRow("yerine koyma") << Ikinci::Degistir << false << true;
        QTest::newRow("aynı yuva iki kez") << Ikinci::AyniYuva << true << false;
    }
    void rotaCakismasi() {
        QFETCH(Ikinci, ikinci);
        QFETCH(bool, atar);
        QFETCH(bool, yeniAcici);
        Rotalar& r = o->rotalar;
        r.kaydet(Duzenleyici::rota, &esikli<5>);
        r.yuvaKaydet(seritYuvasi, [](Baglam&) { return new QWidget; });
        auto kaydet = [&] {
            switch (ikinci) {
                case Ikinci::AyniRota:
                    r.kaydet(Duzenleyici::rota, &esikli<0>);
                    break;
                case Ikinci::BaskaTurde:
                    r.kaydet(baskaTurde, [](Baglam&, QWidget*, QString) -> QCoro::Task<int> { co_return 1; });
                    break;
                case Ikinci::AyniTurde:
                    r.kaydet(ayniTurde, &esikli<0>);
                    break;
                case Ikinci::BaskaAd:
                    r.kaydet(Secici::rota,
                             [](Baglam&, QWidget*, Yok) -> QCoro::Task<QString> { co_return {}; });
                    break;
                case Ikinci::Degistir:
                    r.degistir(Duzenleyici::rota, &esikli<0>);
                    break;
                case Ikinci::AyniYuva:
                    r.yuvaKaydet(seritYuvasi, [](Baglam&) { return new QWidget; });
                    break;
            }
        };
        if (atar)
            QVERIFY_THROWS_EXCEPTION(RotaCakismasi, kaydet());
        else
            kaydet();
        QWidget kimden;
        // 3 is above the replacement's threshold only.
        QCOMPARE(bekle(rota::ac(o->baglam, Duzenleyici::rota, &kimden, 3)), yeniAcici);
        const Rota<int, bool> kopya = Duzenleyici::rota;
        QCOMPARE(bekle(rota::ac(o->baglam, kopya, &kimden, 3)), yeniAcici);
        QCOMPARE(bekle(rota::ac(o->baglam, kopya, &kimden, 9)), true);
        // The other route of the name is not the editor's, whatever its types.
        QVERIFY(!r.var(ayniTurde));
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // Every family registers each of its routes once (the session's registry holds them all):
    // running a family's registration again throws, which the start-up makes a fatal error.
    void ailelerIkiKezKaydedilemez() {
        QVERIFY(o->rotalar.var(hesap_rotalari::guvenlik));
        QVERIFY_THROWS_EXCEPTION(RotaCakismasi, hesap_rotalari::kaydet(o->rotalar));
        QVERIFY_THROWS_EXCEPTION(RotaCakismasi, agac_rotalari::kaydet(o->rotalar));
    }

    // The poller: runs at its interval, never twice at once (unless let to overlap, when each
    // tick starts its refresh while earlier ones still wait), pauses while its screen is hidden
    // and refreshes at once when it shows again, and stops with its screen.
    void yoklayici_data() {
        QTest::addColumn<bool>("cakisabilir");
        QTest::newRow("one at a time") << false;
        QTest::newRow("overlapping") << true;
    }
    void yoklayici() {
        QFETCH(bool, cakisabilir);
        auto* ekran = new QWidget;
        o->gezgin->kokIcerikAyarla(ekran);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        int basladi = 0, suren = 0, enCokSuren = 0;
        Yoklayici::Secenek secenek;
        secenek.pasifkenDur = false;  // offscreen windows are never active
        secenek.cakisabilir = cakisabilir;
        auto* y = new Yoklayici(
            ekran, std::chrono::milliseconds(20),
            [&]() -> QCoro::Task<void> {
                ++basladi;
                enCokSuren = std::max(enCokSuren, ++suren);
                co_await o->api->get(QStringLiteral("yavas"));
                --suren;
            },
            secenek);
        YerelYanit yavas;
        yavas.gecikmeMs = 60;
        o->servis.yanitla("yavas", yavas);
        QPointer<Yoklayici> izle(y);
        y->baslat();
        QTRY_VERIFY(basladi >= 3);
        if (cakisabilir)
            QTRY_VERIFY(enCokSuren >= 2);
        else
            QCOMPARE(enCokSuren, 1);

        ekran->hide();
        QTRY_VERIFY(!y->etkin());
        QTRY_COMPARE(suren, 0);
        const int gizliyken = basladi;
        QTest::qWait(120);
        QCOMPARE(basladi, gizliyken);
        ekran->show();
        QTRY_COMPARE(basladi, gizliyken + 1);  // at once on coming back
        QVERIFY(y->etkin());

        o->gezgin->kokIcerikAyarla(new QWidget);  // the screen goes
        QTRY_VERIFY(!izle);
        QTRY_COMPARE(suren, 0);
        const int sonra = basladi;
        QTest::qWait(80);
        QCOMPARE(basladi, sonra);
    }
};

QTEST_MAIN(TstCerceve)
#include "tst_cerceve.moc"
