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

}  // namespace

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

    // The poller: runs at its interval, never twice at once, pauses while its screen is hidden
    // and refreshes at once when it shows again, and stops with its screen.
    void yoklayici() {
        auto* ekran = new QWidget;
        o->gezgin->kokIcerikAyarla(ekran);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        int basladi = 0, suren = 0, enCokSuren = 0;
        Yoklayici::Secenek secenek;
        secenek.pasifkenDur = false;  // offscreen windows are never active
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
