// The screen frame: one build from state, rebuilds of every live screen, inputs across
// rebuilds, the explicit states, text direction and text scale of every page.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/ekran.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "destek/resim.h"
#include "destek/toplayici.h"

namespace {

// A stand-in for the chosen language: the demo screen reads its texts through it.
QString gDil = QStringLiteral("tr");
QString ceviri(const QString& tr) { return gDil == QLatin1String("en") ? QStringLiteral("EN ") + tr : tr; }

class OrnekEkrani : public Ekran {
public:
    explicit OrnekEkrani(const QString& ad) { setObjectName(ad); }

    QLineEdit* adGirdi = kalici(new QLineEdit);
    bool geriIle = false;  // a back arrow above the form, as a pushed page's bar has
    int denemeler = 0;
    QStringList kisiler;

protected:
    void kur(QWidget* sayfa) override {
        auto* duzen = new QVBoxLayout(sayfa);
        if (geriIle) duzen->addWidget(Gezgin::geriDugmesi(sayfa));
        auto* baslik = new QLabel(ceviri(QStringLiteral("Kişiler")), sayfa);
        baslik->setObjectName(QStringLiteral("baslik"));
        QFont buyuk = baslik->font();
        buyuk.setPointSizeF(20);
        buyuk.setBold(true);
        baslik->setFont(buyuk);
        duzen->addWidget(baslik);
        auto* etiket = new QLabel(ceviri(QStringLiteral("Ad")), sayfa);
        etiket->setObjectName(QStringLiteral("adEtiketi"));
        duzen->addWidget(etiket);
        adGirdi->setPlaceholderText(ceviri(QStringLiteral("Adınızı yazın")));
        duzen->addWidget(adGirdi);
        for (const auto& k : kisiler) duzen->addWidget(new QLabel(k, sayfa));
        auto* sekmeler = new QWidget(sayfa);
        sekmeler->setObjectName(QStringLiteral("sekmeler"));
        auto* sd = new QHBoxLayout(sekmeler);
        auto* sekme = new QLabel(ceviri(QStringLiteral("Ağaç")), sekmeler);
        sekme->setObjectName(QStringLiteral("sekme"));
        sd->addWidget(sekme);
        gorunum_ayar::olcekSiniri(sekmeler, 1.0);
        duzen->addStretch();
        duzen->addWidget(sekmeler);
    }
    void yenidenDene() override {
        ++denemeler;
        icerikGoster();
    }
};

QLabel* etiket(QWidget* w, const char* ad) { return w->findChild<QLabel*>(QLatin1String(ad)); }
double punto(QWidget* w) { return w->font().pointSizeF(); }

}  // namespace

class TstEkran : public QObject {
    Q_OBJECT

    std::unique_ptr<Gezgin> g_;
    double taban_ = 0;

private slots:
    // Under the real theme: its style sheet re-polishes widgets and hands fonts around.
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        Katman::yukselmeSuresiMs = 0;
        gDil = QStringLiteral("tr");
        taban_ = QApplication::font().pointSizeF();
        g_ = std::make_unique<Gezgin>();
        g_->resize(640, 480);
        g_->show();
        QVERIFY(QTest::qWaitForWindowExposed(g_.get()));
    }
    void cleanup() {
        g_.reset();
        QCoreApplication::processEvents();
        gorunum_ayar::yaziOlcekAyarla(1.0);
        gorunum_ayar::yonAyarla(Qt::LeftToRight);
    }

    void hepsiYenidenKurulur() {
        auto* alt = new OrnekEkrani("alt");
        auto* ust = new OrnekEkrani("ust");
        (void)topla(g_->push(alt));
        (void)topla(g_->push(ust));
        QTRY_VERIFY(etiket(ust, "baslik"));
        QVERIFY(etiket(alt, "baslik"));  // built even though it was never shown on top
        const int altOnce = alt->kurulumSayisi();

        gDil = QStringLiteral("en");
        Ekran::hepsiniYenidenKur();
        QCOMPARE(alt->kurulumSayisi(), altOnce + 1);
        QCOMPARE(etiket(alt, "baslik")->text(), QStringLiteral("EN Kişiler"));
        QCOMPARE(etiket(ust, "baslik")->text(), QStringLiteral("EN Kişiler"));
        // The old page goes: one title per screen, not one per build.
        QTRY_COMPARE(alt->findChildren<QLabel*>(QStringLiteral("baslik")).size(), 1);

        // Uncovered, the screen beneath shows the new language without another build.
        g_->pop();
        QTRY_VERIFY(alt->isVisible());
        QCOMPARE(etiket(alt, "adEtiketi")->text(), QStringLiteral("EN Ad"));
        QCOMPARE(alt->kurulumSayisi(), altOnce + 1);
        QTRY_VERIFY(!Ekran::acikEkranlar().contains(ust));
    }

    // A form opened over another page is ready to type, though a button comes before its field,
    // and also when its content comes after a loading state.
    void ilkGirdiOdakta_data() {
        QTest::addColumn<bool>("yukleyerek");
        QTest::newRow("at once") << false;
        QTest::newRow("after loading") << true;
    }
    void ilkGirdiOdakta() {
        QFETCH(bool, yukleyerek);
        auto* e = new OrnekEkrani("e");
        e->geriIle = true;
        if (yukleyerek) e->yukleniyorGoster();
        (void)topla(g_->push(e));
        QTRY_VERIFY(e->isVisible());
        if (yukleyerek) {
            QTest::qWait(20);
            e->icerikGoster();
        }
        QTRY_COMPARE(QApplication::focusWidget(), e->adGirdi);
    }

    void girdiMetniniKorur() {
        auto* e = new OrnekEkrani("e");
        (void)topla(g_->push(e));
        QTRY_VERIFY(e->adGirdi->isVisible());
        QTest::keyClicks(e->adGirdi, QStringLiteral("Ayla"));
        e->adGirdi->setCursorPosition(2);
        QCOMPARE(QApplication::focusWidget(), e->adGirdi);

        e->kisiler = {QStringLiteral("Ali"), QStringLiteral("Veli")};
        e->yenidenKur();
        Ekran::hepsiniYenidenKur();
        QCOMPARE(e->adGirdi->text(), QStringLiteral("Ayla"));
        QCOMPARE(e->adGirdi->cursorPosition(), 2);
        QCOMPARE(QApplication::focusWidget(), e->adGirdi);
        QTRY_VERIFY(e->adGirdi->isVisible());
        QTest::keyClicks(e->adGirdi, QStringLiteral("-"));
        QCOMPARE(e->adGirdi->text(), QStringLiteral("Ay-la"));
    }

    // Each state shows its own page, built once: switching states never builds the content
    // again, and the content comes back as it was.
    void haller() {
        auto* e = new OrnekEkrani("e");
        (void)topla(g_->push(e));
        const auto gorunur = [e](const char* ad) {
            auto* w = e->findChild<QWidget*>(QLatin1String(ad));
            return w && w->isVisibleTo(e);
        };
        e->yukleniyorGoster();
        QCOMPARE(e->hal(), Ekran::Hal::Yukleniyor);
        QVERIFY(gorunur("yukleniyor"));
        QVERIFY(!gorunur("baslik"));
        const int kurulum = e->kurulumSayisi();

        e->bosGoster(QStringLiteral("Henüz kimse yok"));
        QVERIFY(!gorunur("yukleniyor"));
        QVERIFY(gorunur("bosMetni"));
        QCOMPARE(etiket(e, "bosMetni")->text(), QStringLiteral("Henüz kimse yok"));

        e->hataGoster(QStringLiteral("Sunucuya ulaşılamadı."));
        QVERIFY(!gorunur("bosMetni"));
        QCOMPARE(etiket(e, "hataMetni")->text(), QStringLiteral("Sunucuya ulaşılamadı."));
        auto* tekrar = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
        QVERIFY(tekrar);
        QCOMPARE(tekrar->text(), QStringLiteral("Tekrar dene"));
        QTRY_VERIFY(tekrar->isVisible());
        // The retry shows the content from inside the button's own click.
        QTest::mouseClick(tekrar, Qt::LeftButton);
        QCOMPARE(e->denemeler, 1);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QVERIFY(gorunur("baslik"));
        QVERIFY(!gorunur("tekrarDene"));
        QVERIFY(e->kurulumSayisi() <= kurulum + 1);

        // A second round through the states builds nothing more; a new error text is shown.
        const int sonra = e->kurulumSayisi();
        e->hataGoster(QStringLiteral("Yine olmadı."));
        QCOMPARE(etiket(e, "hataMetni")->text(), QStringLiteral("Yine olmadı."));
        e->yukleniyorGoster();
        e->icerikGoster();
        QCOMPARE(e->kurulumSayisi(), sonra);
        QVERIFY(gorunur("baslik"));
    }

    void sagdanSolaHerSayfada() {
        auto* e = new OrnekEkrani("e");
        (void)topla(g_->push(e));
        (void)topla(g_->altPanel(new QLabel("panel")));
        gorunum_ayar::yonAyarla(Qt::RightToLeft);
        QList<QWidget*> sayfalar{g_->kokIcerik(), e, e->adGirdi, g_->katmanlar().first()};
        auto* sonraki = new OrnekEkrani("sonra");
        (void)topla(g_->push(sonraki));
        sayfalar << sonraki;
        for (auto* w : sayfalar) QCOMPARE(w->layoutDirection(), Qt::RightToLeft);
        gorunum_ayar::yonAyarla(Qt::LeftToRight);
        for (auto* w : sayfalar) QCOMPARE(w->layoutDirection(), Qt::LeftToRight);
    }

    void yaziOlcegi() {
        auto* e = new OrnekEkrani("e");
        (void)topla(g_->push(e));
        QTRY_VERIFY(etiket(e, "baslik"));
        QCOMPARE(punto(etiket(e, "adEtiketi")), taban_);

        gorunum_ayar::yaziOlcekAyarla(1.3);
        QCOMPARE(punto(etiket(e, "adEtiketi")), taban_ * 1.3);  // inherited size
        QCOMPARE(punto(etiket(e, "baslik")), 20 * 1.3);         // size set by the build
        QVERIFY(etiket(e, "baslik")->font().bold());
        QCOMPARE(punto(e->adGirdi), taban_ * 1.3);
        QCOMPARE(punto(etiket(e, "sekme")), taban_);  // the exempt tab bar

        // Rebuilding, or applying again, never scales twice, nor loses the scale.
        Ekran::hepsiniYenidenKur();
        gorunum_ayar::olcekUygula(g_.get());
        QCOMPARE(punto(etiket(e, "baslik")), 20 * 1.3);
        QCOMPARE(punto(etiket(e, "adEtiketi")), taban_ * 1.3);
        QCOMPARE(punto(e->adGirdi), taban_ * 1.3);
        QCOMPARE(punto(etiket(e, "sekme")), taban_);
        QTRY_VERIFY(etiket(e, "adEtiketi")->isVisible());
        QCOMPARE(punto(etiket(e, "adEtiketi")), taban_ * 1.3);
        QCOMPARE(punto(etiket(e, "baslik")), 20 * 1.3);

        // A widget an update adds to the built page follows too, its own size included.
        auto* eklenen =
            new QLabel(QStringLiteral("yeni satır"), e->findChild<QWidget*>(QStringLiteral("ekranSayfasi")));
        QFont kendi = eklenen->font();
        kendi.setPointSizeF(13);
        eklenen->setFont(kendi);
        eklenen->show();
        QCOMPARE(punto(eklenen), 13 * 1.3);
        auto* miras =
            new QLabel(QStringLiteral("miras"), e->findChild<QWidget*>(QStringLiteral("ekranSayfasi")));
        miras->show();
        QCOMPARE(punto(miras), taban_ * 1.3);

        // Pages and layers opened later follow the live value.
        auto* sonraki = new OrnekEkrani("sonra");
        (void)topla(g_->push(sonraki));
        auto* panelYazi = new QLabel("panel");
        (void)topla(g_->altPanel(panelYazi));
        QCOMPARE(punto(etiket(sonraki, "baslik")), 20 * 1.3);
        QCOMPARE(punto(panelYazi), taban_ * 1.3);

        QTRY_VERIFY(etiket(sonraki, "adEtiketi")->isVisible());
        QCOMPARE(punto(etiket(sonraki, "adEtiketi")), taban_ * 1.3);
        QCOMPARE(punto(sonraki->adGirdi), taban_ * 1.3);

        gorunum_ayar::yaziOlcekAyarla(1.15);
        QCOMPARE(punto(etiket(e, "baslik")), 20 * 1.15);
        QCOMPARE(punto(etiket(e, "sekme")), taban_);
        gorunum_ayar::yaziOlcekAyarla(1.0);
        QCOMPARE(punto(etiket(e, "baslik")), 20.0);
        QCOMPARE(punto(etiket(e, "adEtiketi")), taban_);
        QCOMPARE(punto(panelYazi), taban_);
        // Back at 1.0, a rebuild leaves the kept field at the plain size too.
        Ekran::hepsiniYenidenKur();
        QCOMPARE(punto(e->adGirdi), taban_);
        QCOMPARE(punto(etiket(e, "adEtiketi")), taban_);
        QTRY_VERIFY(e->adGirdi->isVisible() || sonraki->adGirdi->isVisible());
        QCOMPARE(punto(e->adGirdi), taban_);
    }

    // A stored scale is set before any window exists: the window made afterwards, a page in it
    // and what the page inherits all take it, and keep it through a rebuild.
    void sonraAcilanPencere() {
        g_.reset();
        QCoreApplication::processEvents();
        gorunum_ayar::yaziOlcekAyarla(1.3);
        g_ = std::make_unique<Gezgin>();
        g_->resize(640, 480);
        auto* e = new OrnekEkrani("e");
        (void)topla(g_->push(e));
        g_->show();
        QVERIFY(QTest::qWaitForWindowExposed(g_.get()));
        QTRY_VERIFY(etiket(e, "adEtiketi") && etiket(e, "adEtiketi")->isVisible());
        QCOMPARE(punto(etiket(e, "adEtiketi")), taban_ * 1.3);
        QCOMPARE(punto(etiket(e, "baslik")), 20 * 1.3);
        QCOMPARE(punto(e->adGirdi), taban_ * 1.3);
        QCOMPARE(punto(etiket(e, "sekme")), taban_);
        Ekran::hepsiniYenidenKur();
        QTRY_VERIFY(etiket(e, "adEtiketi")->isVisible());
        QCOMPARE(punto(etiket(e, "adEtiketi")), taban_ * 1.3);
        QCOMPARE(punto(e->adGirdi), taban_ * 1.3);
        // A window of its own, made later still (a dialog), follows as well.
        QWidget pencere;
        auto* yazi = new QLabel(QStringLiteral("pencere"), &pencere);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(punto(yazi), taban_ * 1.3);
    }

    void resimler() {
        auto* e = new OrnekEkrani("e");
        e->kisiler = {QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Mehmet Yılmaz")};
        (void)topla(g_->push(e));
        QTRY_VERIFY(e->adGirdi->isVisible());
        e->adGirdi->setText(QStringLiteral("Zeynep"));
        QTRY_VERIFY(etiket(e, "baslik")->height() > 0);
        QVERIFY(!resimKaydet(g_.get(), QStringLiteral("ornek_ekran")).isEmpty());

        auto* panel = new QWidget;
        auto* pd = new QVBoxLayout(panel);
        pd->addWidget(new QLabel(QStringLiteral("Ayşe Yılmaz"), panel));
        pd->addWidget(new QPushButton(QStringLiteral("Profili aç"), panel));
        (void)topla(g_->altPanel(panel));
        g_->mesajGoster(QStringLiteral("Kaydedildi."));
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(!resimKaydet(g_.get(), QStringLiteral("alt_panel_ve_mesaj")).isEmpty());
    }
};

QTEST_MAIN(TstEkran)
#include "tst_ekran.moc"
