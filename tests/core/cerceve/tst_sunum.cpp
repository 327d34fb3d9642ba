// The presenter: confirmations, notes and message bars drawn over the navigator, and the
// recording fake that screens' tests use in its place.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/mesaj_cubugu.h"
#include "core/cerceve/tema.h"
#include "destek/kayitli_sunum.h"
#include "destek/resim.h"
#include "destek/toplayici.h"

namespace {

// A small flow in the way screens will use the presenter: ask, then act and report. The
// presenter is the test's own and outlives the flow, which the test waits out.
QCoro::Task<bool> silAkisi(Sunum& sunum, QString ad) {
    const bool evet = co_await sunum.onaySor(
        QStringLiteral("Kişiyi sil"), ad + QStringLiteral(" silinsin mi?"), QStringLiteral("Sil"), true);
    if (!evet) co_return false;
    const QVariant neden = co_await sunum.altPanel(new QLabel(QStringLiteral("neden")));
    // A sheet closed without an answer gives an invalid QVariant, whose text is empty, so a
    // dismissal and a blank reason are treated alike.
    if (neden.toString().isEmpty()) {
        sunum.mesaj(QStringLiteral("Bir hata oluştu."), true);
        co_return false;
    }
    sunum.mesaj(QStringLiteral("Silindi."));
    co_return true;
}

}  // namespace

// The presenter lives for the whole run while the navigator is made anew for each test, so init
// points the one at the other every time. Most tests then call the presenter and look at what
// appears in the navigator; the last uses the recording fake instead and checks that the navigator
// stayed empty.
class TstSunum : public QObject {
    Q_OBJECT

    std::unique_ptr<Gezgin> g_;
    GercekSunum s_;

    // Searches the topmost layer alone and gives null when there is none. That lets the tests poll
    // with "found and visible" while the dialog is still on its way.
    QPushButton* dugme(const char* ad) {
        auto ks = g_->katmanlar();
        return ks.isEmpty() ? nullptr : ks.last()->findChild<QPushButton*>(QLatin1String(ad));
    }

private slots:
    // The buttons take their look from the application's theme, as in the program.
    void initTestCase() { tema::uygula(*qApp); }
    // Both settings are static and outlast a test. The message time is set again each time because
    // mesajCubugu shortens it.
    void init() {
        Katman::yukselmeSuresiMs = 0;
        Gezgin::mesajSuresiMs = 4000;
        g_ = std::make_unique<Gezgin>();
        g_->resize(640, 480);
        g_->show();
        QVERIFY(QTest::qWaitForWindowExposed(g_.get()));
        s_.gezginAyarla(g_.get());
    }
    void cleanup() {
        // The presenter isn't told that its navigator went; it has none to use until the next
        // init.
        g_.reset();
        // Openers of what was still open resume on the next turn of the loop.
        QCoreApplication::processEvents();
    }

    // Only the confirm button and Enter mean yes. Every way of dismissing the dialog counts as no,
    // so a caller needs no third case.
    void onay_data() {
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("onayla") << "onayla" << true;
        QTest::newRow("vazgeç") << "vazgec" << false;
        QTest::newRow("dışarı tık") << "disari" << false;
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("Enter") << "enter" << true;
    }
    void onay() {
        QFETCH(QString, nasil);
        QFETCH(bool, beklenen);
        auto sonuc = topla(s_.onaySor(QStringLiteral("Başlık"), QStringLiteral("Metin")));
        // Besides giving the mouse its target, this wait is needed for the keyboard rows, which
        // send their key to whatever has the focus: the dialog must have taken it first.
        QTRY_VERIFY(dugme("onayla") && dugme("onayla")->isVisible());
        Katman* k = g_->katmanlar().last();
        if (nasil == "onayla")
            QTest::mouseClick(dugme("onayla"), Qt::LeftButton);
        else if (nasil == "vazgec")
            QTest::mouseClick(dugme("vazgec"), Qt::LeftButton);
        else if (nasil == "disari")
            QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(3, 3));
        else if (nasil == "esc")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (nasil == "enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(sonuc->geldi());
        QCOMPARE(sonuc->deger, beklenen);
        QVERIFY(g_->katmanlar().isEmpty());
    }

    // The dangerous row must differ in the colour of its confirm button as well as in its text;
    // the two colours are those the message bar uses for errors and for notes.
    void onayDugmeleri_data() {
        QTest::addColumn<QString>("evet");
        QTest::addColumn<bool>("tehlike");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QColor>("renk");
        QTest::newRow("varsayılan") << "" << false << "Tamam" << MesajCubugu::kNotRengi;
        QTest::newRow("tehlikeli") << "Sil" << true << "Sil" << MesajCubugu::kHataRengi;
    }
    void onayDugmeleri() {
        QFETCH(QString, evet);
        QFETCH(bool, tehlike);
        QFETCH(QString, yazi);
        QFETCH(QColor, renk);
        (void)topla(
            s_.onaySor(QStringLiteral("Üyeyi çıkar"), QStringLiteral("Emin misiniz?"), evet, tehlike));
        QTRY_VERIFY(dugme("onayla") && dugme("onayla")->isVisible());
        // The confirm text varies by row, while the other button reads the same in both.
        QCOMPARE(dugme("onayla")->text(), yazi);
        QCOMPARE(dugme("vazgec")->text(), QStringLiteral("Vazgeç"));
        auto* k = g_->katmanlar().last();
        QCOMPARE(k->findChild<QLabel*>("diyalogBasligi")->text(), QStringLiteral("Üyeyi çıkar"));
        // The colour as drawn, taken from the middle of the button's left padding.
        const QImage resim = dugme("onayla")->grab().toImage();
        QCOMPARE(QColor(resim.pixel(4, resim.height() / 2)), renk);
        if (tehlike) QVERIFY(!resimKaydet(g_.get(), QStringLiteral("onay_tehlike")).isEmpty());
    }

    // At a larger text scale the dialog's texts and buttons grow by exactly that much, once.
    void yaziOlcegiBirKez() {
        // Set before the dialog is made, so its fonts are built at the larger scale.
        gorunum_ayar::yaziOlcekAyarla(1.3);
        // The scale is global to the program. A failed comparison returns from the test early, so
        // the guard puts it back on that path too and later tests keep their sizes.
        auto geri = qScopeGuard([] { gorunum_ayar::yaziOlcekAyarla(1.0); });
        (void)topla(s_.onaySor(QStringLiteral("Üyeyi çıkar"), QStringLiteral("Emin misiniz?")));
        QTRY_VERIFY(dugme("onayla") && dugme("onayla")->isVisible());
        auto* k = g_->katmanlar().last();
        // The expected size is the theme's own times 1.3. A 10 point style must give 13; scaled
        // twice, by the dialog and again by a parent, it would be 16.9.
        const auto boyut = [](tema::Rol rol) { return tema::stil(rol).yazi.pointSizeF() * 1.3; };
        QCOMPARE(k->findChild<QLabel*>("diyalogBasligi")->font().pointSizeF(), boyut(tema::Rol::KartBasligi));
        QCOMPARE(k->findChild<QLabel*>("diyalogBasligi")->font().family(), tema::serifAile());
        QCOMPARE(dugme("onayla")->font().pointSizeF(), boyut(tema::Rol::Vurgu));
        QCOMPARE(dugme("vazgec")->font().pointSizeF(), boyut(tema::Rol::Vurgu));
    }

    // A notice has a single button, and its opener resumes once that is pressed.
    void bilgi() {
        auto sonuc =
            topla(s_.bilgi(QStringLiteral("İçe aktarma tamamlandı"), QStringLiteral("12 kişi aktarıldı")));
        QTRY_VERIFY(dugme("tamam") && dugme("tamam")->isVisible());
        QCOMPARE(dugme("tamam")->text(), QStringLiteral("Tamam"));
        QTest::mouseClick(dugme("tamam"), Qt::LeftButton);
        QTRY_VERIFY(sonuc->geldi());
    }

    // The bar is looked up straight after each call, so showing it must not wait for the event
    // loop. The short display time keeps the last wait brief.
    void mesajCubugu() {
        Gezgin::mesajSuresiMs = 150;
        s_.mesaj(QStringLiteral("Kaydedilemedi."), true);
        QPointer<MesajCubugu> ilk = g_->mesajCubugu();
        QVERIFY(ilk);
        QVERIFY(ilk->hata());
        QCOMPARE(ilk->zemin(), MesajCubugu::kHataRengi);
        const QImage resim = g_->grab().toImage();
        const QPoint orta = ilk->geometry().center();
        // Read 4 pixels in from the bar's left edge at half its height, in a picture of the whole
        // navigator. This proves that the colour reaches the screen, where zemin() just reports
        // it.
        QCOMPARE(QColor(resim.pixel(ilk->geometry().left() + 4, orta.y())), MesajCubugu::kHataRengi);
        QVERIFY(!resimKaydet(g_.get(), QStringLiteral("mesaj_hata")).isEmpty());

        // A new one replaces the one shown at once.
        s_.mesaj(QStringLiteral("Kaydedildi."));
        // No loop turn is awaited, so the old bar must be destroyed within the call. A deferred
        // deletion would leave the pointer set and two bars in the count below.
        QVERIFY(!ilk);
        QCOMPARE(g_->findChildren<MesajCubugu*>().size(), 1);
        QCOMPARE(g_->mesajCubugu()->metin(), QStringLiteral("Kaydedildi."));
        QCOMPARE(g_->mesajCubugu()->zemin(), MesajCubugu::kNotRengi);
        // Service texts are plain text.
        s_.mesaj(QStringLiteral("<b>x</b>"), true);
        // Markup in a message must appear as the characters it is made of: "<b>x</b>" is shown
        // whole and not as a bold x.
        QCOMPARE(g_->mesajCubugu()->findChild<QLabel*>()->textFormat(), Qt::PlainText);
        // It goes by itself.
        QTRY_VERIFY(!g_->mesajCubugu());
    }

    // With the navigator gone, a message is dropped quietly and a question is answered with false.
    // A flow still waiting on the presenter thus ends as if refused, and doesn't hang.
    void gezginYokken() {
        g_.reset();
        s_.mesaj(QStringLiteral("x"));
        auto sonuc = topla(s_.onaySor(QStringLiteral("a"), QStringLiteral("b")));
        QTRY_VERIFY(sonuc->geldi());
        QCOMPARE(sonuc->deger, false);
    }

    // The fake hands out the answers in order. With true and a reason, the flow logs question,
    // sheet and "Silindi."; with true alone, the sheet finds no answer left, comes back empty and
    // the error message follows. No answers at all act like a refusal, so just the question is
    // logged.
    void sahteSiraylaKaydeder_data() {
        QTest::addColumn<QVariantList>("cevaplar");
        QTest::addColumn<bool>("beklenen");
        QTest::addColumn<QStringList>("gunluk");
        QTest::newRow("vazgeçti") << QVariantList{false} << false
                                  << QStringList{"onaySor tehlike: Kişiyi sil / Sil"};
        QTest::newRow("cevapsız") << QVariantList{} << false
                                  << QStringList{"onaySor tehlike: Kişiyi sil / Sil"};
        QTest::newRow("sildi") << QVariantList{true, QStringLiteral("yanlış kayıt")} << true
                               << QStringList{"onaySor tehlike: Kişiyi sil / Sil",
                                              "altPanel: ", "mesaj: Silindi."};
        QTest::newRow("panel kapandı")
            << QVariantList{true} << false
            << QStringList{"onaySor tehlike: Kişiyi sil / Sil", "altPanel: ", "mesaj hata: Bir hata oluştu."};
    }
    void sahteSiraylaKaydeder() {
        QFETCH(QVariantList, cevaplar);
        QFETCH(bool, beklenen);
        QFETCH(QStringList, gunluk);
        // Declared ahead of the flow that refers to it, so it is still there for as long as the
        // flow is awaited.
        KayitliSunum sahte;
        sahte.cevaplar = cevaplar;
        auto sonuc = topla(silAkisi(sahte, QStringLiteral("Ali")));
        QTRY_VERIFY(sonuc->geldi());
        QCOMPARE(sonuc->deger, beklenen);
        QCOMPARE(sahte.gunluk(), gunluk);
        // The log line holds the title and the button text but not the question itself, so the
        // question is checked on the recorded entry. It also shows that the name reached the text.
        QCOMPARE(sahte.gosterilenler.first().metin, QStringLiteral("Ali silinsin mi?"));
        QVERIFY(g_->katmanlar().isEmpty());  // nothing real was shown
    }
};

QTEST_MAIN(TstSunum)
#include "tst_sunum.moc"
