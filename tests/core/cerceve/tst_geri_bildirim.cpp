// The feedback helpers: what each error shows, the phone prompt, the re-verification dialog
// against the local service, and the real message bar's timing.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/mesaj_cubugu.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "destek/bekle.h"
#include "destek/gercek_pencere.h"
#include "destek/istemci_duzeni.h"
#include "destek/kayitli_sunum.h"
#include "destek/yerel_servis.h"
#include "ekranlar/hesap/hesap_rotalari.h"

// Checks what the error and re-verification helpers put on screen, and what they send to the
// service. init() gives each test, and each data row, a new IstemciDuzeni with its own client and
// local service, and baglam() then ties the shared context to that client and to the Sunum under
// test. Where the log matters, a KayitliSunum records what is shown and hands back queued answers;
// where closing, clicks or timing matter, a GercekPencere supplies a real navigator. Answers are
// scripted on the service before the click that asks for them, and the results are polled because
// they arrive through the event loop.
class YardimciGeriTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;
    // Raised by the route handler set up in initTestCase() and zeroed in init(), so a test reads
    // only its own openings.
    int telefonAcildi = 0;
    Rotalar rotalar;
    // Outlives the client it points to: cleanup() destroys that client, so a test has to call
    // baglam() before it uses b.
    Baglam b;

    // The context over the test's client and `sunum`.
    Baglam& baglam(Sunum* sunum) {
        // The client is read again on each call because init() replaces it. The same object is
        // returned every time, so a second call also redirects whoever still holds the earlier
        // reference.
        b.api = o->api.get();
        b.sunum = sunum;
        b.rotalar = &rotalar;
        return b;
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        // Registered once, since rotalar lives as long as the test object. The handler only counts
        // and finishes at once, so no real phone page is needed to see that the route was taken.
        rotalar.kaydet(hesap_rotalari::telefonDogrula,
                       Rotalar::Acici<Yok, Yok>([this](Baglam&, QWidget*, Yok) -> QCoro::Task<Yok> {
                           ++telefonAcildi;
                           co_return Yok{};
                       }));
    }

    void init() {
        o = std::make_unique<IstemciDuzeni>();
        telefonAcildi = 0;
    }
    void cleanup() { o.reset(); }

    void hataGosterir_data() {
        QTest::addColumn<int>("tur");  // 0 ApiHata, 1 std::runtime_error, 2 an int
        QTest::addColumn<QString>("kod");
        // An invalid QVariant means that no answer is queued for the row.
        QTest::addColumn<QVariant>("cevap");  // the fake's answer to the first dialog
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<int>("telefon");
        QTest::newRow("service message")
            << 0 << "yetki" << QVariant() << QStringList{"mesaj hata: Yetkiniz yok."} << 0;
        QTest::newRow("not an ApiHata")
            << 1 << "" << QVariant() << QStringList{"mesaj hata: Bir hata oluştu."} << 0;
        QTest::newRow("not even an exception")
            << 2 << "" << QVariant() << QStringList{"mesaj hata: Bir hata oluştu."} << 0;
        // This row and the next log the same prompt; only the telefon count, 0 against 1, tells
        // declining from accepting.
        QTest::newRow("phone, Vazgeç")
            << 0 << "telefon_onayi_gerekli" << QVariant(false)
            << QStringList{"onaySor: Cep telefonu doğrulaması gerekli / Telefonumu doğrula"} << 0;
        QTest::newRow("phone, verify")
            << 0 << "telefon_onayi_gerekli" << QVariant(true)
            << QStringList{"onaySor: Cep telefonu doğrulaması gerekli / Telefonumu doğrula"} << 1;
        QTest::newRow("re-verification")
            << 0 << "yeniden_dogrulama" << QVariant() << QStringList{"diyalog: yenidenDogrula"} << 0;
        // Differs from the row above only in the queued true, which adds the success note after
        // the dialog.
        QTest::newRow("re-verified") << 0 << "yeniden_dogrulama" << QVariant(true)
                                     << QStringList{"diyalog: yenidenDogrula",
                                                    "mesaj: Doğrulandı. İşlemi yeniden deneyin."}
                                     << 0;
    }
    void hataGosterir() {
        QFETCH(int, tur);
        QFETCH(QString, kod);
        QFETCH(QVariant, cevap);
        QFETCH(QStringList, gunluk);
        QFETCH(int, telefon);
        KayitliSunum sahte;
        baglam(&sahte);
        if (cevap.isValid()) sahte.cevaplar << cevap;
        QWidget ekran;
        // The error is really thrown, because std::current_exception() yields it only while a
        // handler is active. catch (...) also takes the int of tur 2, which has no message to read
        // and so ends in the general text.
        try {
            if (tur == 0) throw ApiHata(kod, QStringLiteral("Yetkiniz yok."));
            if (tur == 1) throw std::runtime_error("tip");
            throw 5;
        } catch (...) {
            geri_bildirim::hataGoster(b, &ekran, std::current_exception());
        }
        QTRY_COMPARE(sahte.gunluk(), gunluk);
        QTRY_COMPARE(telefonAcildi, telefon);
        // Gives a late second message or dialog time to reach the log before it is compared again.
        QTest::qWait(20);
        QCOMPARE(sahte.gunluk(), gunluk);  // nothing more follows
    }

    void yenidenDogrulamaAdimlari() {
        KayitliSunum sahte;
        YenidenDogrulaIcerigi d(baglam(&sahte));
        // isVisible() is false for children of a window that was not shown, so the state checks
        // below depend on this.
        d.show();
        QVERIFY(d.kodGonder()->isVisible());
        QVERIFY(!d.kod()->isVisible() && !d.dogrula()->isVisible());

        // A refused request shows only its message, even a special code, and keeps state 1.
        o->servis.birKezYanitla(
            "hassas_kod_iste",
            YerelYanit::json(R"({"ok":false,"error":"yeniden_dogrulama","message":"Çok sık."})"));
        QTest::mouseClick(d.kodGonder(), Qt::LeftButton);
        // Checked without waiting: the click marks the content busy before it returns, while the
        // answer still needs the event loop. Both buttons must be locked in that gap.
        QVERIFY(d.mesgul());
        QVERIFY(!d.vazgec()->isEnabled() && !d.kodGonder()->isEnabled());
        QTRY_VERIFY(!d.mesgul());
        QCOMPARE(sahte.gunluk(), QStringList{"mesaj hata: Çok sık."});
        QVERIFY(!d.maske());

        // An answer without a mask still moves on, with an empty number.
        o->servis.birKezYanitla("hassas_kod_iste", YerelYanit::json(R"({"ok":true})"));
        QTest::mouseClick(d.kodGonder(), Qt::LeftButton);
        // The second state hangs on maske holding a value, not on its text. Here it holds an empty
        // string, which leaves the two spaces in the sentence expected next.
        QTRY_VERIFY(d.maske().has_value());
        QCOMPARE(d.gonderildi()->text(), QStringLiteral("Kod  numarasına gönderildi."));
        QVERIFY(d.kod()->isVisible() && d.dogrula()->isVisible() && d.yenidenGonder()->isVisible());
        QVERIFY(!d.kodGonder()->isVisible());
        QCOMPARE(d.kod()->maxLength(), 8);

        // "Yeniden gönder" asks again but keeps the number shown.
        o->servis.birKezYanitla("hassas_kod_iste", YerelYanit::json(R"({"ok":true,"maske":"+90 *** 12"})"));
        QTest::mouseClick(d.yenidenGonder(), Qt::LeftButton);
        QTRY_VERIFY(!d.mesgul());
        // Three requests so far: the refused one, the one answered without a mask, and this
        // repeat.
        QCOMPARE(o->servis.istekler("hassas_kod_iste").size(), 3);
        QCOMPARE(d.gonderildi()->text(), QStringLiteral("Kod  numarasına gönderildi."));

        // A blank code sends nothing.
        QTest::keyClicks(d.kod(), QStringLiteral("   "));
        QTest::mouseClick(d.dogrula(), Qt::LeftButton);
        // A request that must not come cannot be polled for, so a fixed wait is used.
        QTest::qWait(50);
        QVERIFY(o->servis.istekler("hassas_dogrula").isEmpty());
        QVERIFY(!d.mesgul());

        // Letters cannot be typed; the code goes trimmed.
        d.kod()->clear();
        // Spaces and digits pass and the letters are dropped: " 12ab34 " becomes " 1234 ".
        // Trimming happens only on sending, so the body carries "1234" while the field keeps its
        // spaces.
        QTest::keyClicks(d.kod(), QStringLiteral(" 12ab34 "));
        QCOMPARE(d.kod()->text(), QStringLiteral(" 1234 "));
        o->servis.birKezYanitla("hassas_dogrula",
                                YerelYanit::json(R"({"ok":false,"error":"kod","message":"Kod yanlış."})"));
        QTest::mouseClick(d.dogrula(), Qt::LeftButton);
        // The request must have reached the service before its first entry is read below.
        QTRY_VERIFY(!o->servis.istekler("hassas_dogrula").isEmpty());
        QTRY_VERIFY(!d.mesgul());
        QCOMPARE(Kayit::ayristir(o->servis.istekler("hassas_dogrula")[0].govde)->alan("kod"),
                 QStringLiteral("1234"));
        QCOMPARE(sahte.gunluk().last(), QStringLiteral("mesaj hata: Kod yanlış."));
        QCOMPARE(d.kod()->text(), QStringLiteral(" 1234 "));  // the typed code stays
    }

    void yenidenDogrulamaDiyalogda() {
        // Over the real navigator: the dialog closes with true on success, then the note.
        GercekPencere gp({600, 500});
        Gezgin& gezgin = gp.gezgin;
        auto* ekran = new QWidget;
        gezgin.kokIcerikAyarla(ekran);
        baglam(&gp.sunum);
        o->servis.yanitla("hassas_kod_iste", YerelYanit::json(R"({"ok":true,"maske":"+90 *** 12"})"));
        o->servis.yanitla("hassas_dogrula", YerelYanit::json(R"({"ok":true})"));
        bool bitti = false, sonuc = false;
        // Kept in a named variable because the coroutine reaches its captures through the lambda
        // object, which must still exist when it resumes.
        auto calis = [&]() -> QCoro::Task<> {
            sonuc = co_await geri_bildirim::yenidenDogrula(b, ekran);
            bitti = true;
        };
        auto g = calis();
        YenidenDogrulaIcerigi* d = nullptr;
        // Assigns inside the polled condition, so d is set as soon as the dialog content exists.
        QTRY_VERIFY((d = gezgin.findChild<YenidenDogrulaIcerigi*>()));
        QCOMPARE(gezgin.katmanlar().size(), 1);
        // Neither a click outside nor Esc closes it.
        QTest::mouseClick(gezgin.katmanlar().first(), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::keyClick(gezgin.katmanlar().first(), Qt::Key_Escape);
        // Esc is also sent to a button inside, since a key press there starts at the child and not
        // at the layer.
        QTest::keyClick(d->kodGonder(), Qt::Key_Escape);
        QTest::qWait(20);
        QVERIFY(!bitti);
        QCOMPARE(gezgin.katmanlar().size(), 1);
        QTest::mouseClick(d->kodGonder(), Qt::LeftButton);
        QTRY_COMPARE(d->gonderildi()->text(), QStringLiteral("Kod +90 *** 12 numarasına gönderildi."));
        gezgin.grab().save(qEnvironmentVariable("TARNELO_BUILD", ".") +
                           QStringLiteral("/gorseller/yeniden_dogrula.png"));
        QTest::keyClicks(d->kod(), QStringLiteral("123456"));
        QTest::mouseClick(d->dogrula(), Qt::LeftButton);
        // sonuc is written just before bitti, so it is meaningful only from here on.
        QTRY_VERIFY(bitti);
        QVERIFY(sonuc);
        QVERIFY(gezgin.mesajCubugu());
        QCOMPARE(gezgin.mesajCubugu()->metin(), QStringLiteral("Doğrulandı. İşlemi yeniden deneyin."));
        QVERIFY(!gezgin.mesajCubugu()->hata());
    }

    // A question whose screen goes while it is open counts as unanswered: the phone prompt
    // answered "Telefonumu doğrula" after its screen went opens nothing; a call whose owner
    // went shows nothing at all.
    void soranGidinceHicbirSeyIzlemez() {
        GercekPencere gp({600, 500});
        Gezgin& gezgin = gp.gezgin;
        baglam(&gp.sunum);
        auto* ekran = new QWidget;
        bool bitti = false;
        gorev::baslat([&]() -> QCoro::Task<> {
            co_await geri_bildirim::telefonGerekli(b, ekran);
            bitti = true;
        });
        QPushButton* onayla = nullptr;
        QTRY_VERIFY((onayla = gezgin.findChild<QPushButton*>(QStringLiteral("onayla"))));
        // The prompt lives under the navigator and ekran was never placed there, so deleting ekran
        // leaves the button clickable. The coroutine must still run to its end, which bitti shows.
        delete ekran;
        QTest::mouseClick(onayla, Qt::LeftButton);
        QTRY_VERIFY(bitti);
        QCOMPARE(telefonAcildi, 0);

        // b now points at the recording fake, so its empty list shows that the cancelled call
        // displayed nothing.
        KayitliSunum sahte;
        baglam(&sahte);
        QWidget diger;
        geri_bildirim::hataGoster(b, &diger, IptalEdildi());
        QVERIFY(sahte.gosterilenler.isEmpty());
    }

    void mesajCubuguSuresi() {
        const int eski = Gezgin::mesajSuresiMs;
        // Short enough for the bar to expire well within the default QTRY timeout. The value is
        // static and shared by each navigator, hence the copy kept in eski.
        Gezgin::mesajSuresiMs = 300;
        GercekPencere gp({400, 300});
        Gezgin& gezgin = gp.gezgin;
        QWidget* ekran = new QWidget;
        gezgin.kokIcerikAyarla(ekran);
        baglam(&gp.sunum);
        geri_bildirim::hataGoster(b, ekran, std::make_exception_ptr(std::runtime_error("x")));
        // A QPointer turns null when its object is destroyed. The unpolled check after the second
        // message therefore requires the first bar to be deleted at once, not later by the event
        // loop.
        QPointer<MesajCubugu> ilk = gezgin.mesajCubugu();
        QVERIFY(ilk);
        QCOMPARE(ilk->metin(), QStringLiteral("Bir hata oluştu."));
        QCOMPARE(ilk->zemin(), QColor(0xB4, 0x23, 0x18));
        // A second message replaces the first at once.
        geri_bildirim::mesaj(b, QStringLiteral("Kaydedildi."));
        QVERIFY(!ilk);
        QCOMPARE(gezgin.mesajCubugu()->metin(), QStringLiteral("Kaydedildi."));
        QCOMPARE(gezgin.mesajCubugu()->zemin(), QColor(0x2F, 0x4A, 0x35));
        // No further message or click comes, so the bar has to go by its own timer.
        QTRY_VERIFY(!gezgin.mesajCubugu());
        Gezgin::mesajSuresiMs = eski;
    }
};

QTEST_MAIN(YardimciGeriTesti)
#include "tst_geri_bildirim.moc"
