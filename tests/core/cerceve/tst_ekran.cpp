// The screen frame: one build from state, rebuilds of every live screen, inputs across
// rebuilds, the explicit states, the load road, text direction and text scale of every page.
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
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "destek/oturum.h"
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

// A screen with a bar that reads its list through the load road.
class YukleyenEkran : public Ekran {
public:
    YukleyenEkran(Baglam& b, const YuklemeAyari& ayar) : b_(b) {
        barAta([](QWidget* e) {
            auto* bar = new QLabel(QStringLiteral("Öğeler"), e);
            bar->setObjectName(QStringLiteral("bar"));
            return bar;
        });
        yukle(
            b_, [this] { return b_.api->get(QStringLiteral("liste"), {}, this); },
            [this](const Kayit& c) {
                adlar.clear();
                for (const Kayit& o : c["ogeler"].ogeler()) adlar << o.alan("ad");
                guncelle();
                return !adlar.isEmpty();
            },
            ayar);
    }
    QStringList adlar;
    QString gosterilen() const { return liste_ ? liste_->text() : QString(); }

protected:
    void kur(QWidget* sayfa) override {
        auto* d = new QVBoxLayout(sayfa);
        d->addWidget(liste_ = new QLabel(sayfa));
        liste_->setObjectName(QStringLiteral("liste"));
    }
    void guncelle() override {
        if (liste_) liste_->setText(adlar.join(u','));
    }

private:
    Baglam& b_;
    QLabel* liste_ = nullptr;
};

// A screen whose read fails without the service: 0 an ApiHata, 1 a std::runtime_error, 2 an int.
class DusenEkran : public Ekran {
public:
    DusenEkran(Baglam& b, int tur, const YuklemeAyari& ayar) {
        yukle(
            b,
            [tur]() -> QCoro::Task<Kayit> {
                if (tur == 0) throw ApiHata(QStringLiteral("yetki"), QStringLiteral("Yetkiniz yok."));
                if (tur == 1) throw std::runtime_error("disk dolu");
                throw 7;
                co_return Kayit::nesne();
            },
            [](const Kayit&) { return true; }, ayar);
    }

protected:
    void kur(QWidget* sayfa) override { new QVBoxLayout(sayfa); }
};

YerelYanit ogeler(const QByteArray& adlar, int gecikme = 0) {
    QByteArray json = R"({"ok":true,"ogeler":[)";
    for (const QByteArray& ad : adlar.split(','))
        if (!ad.isEmpty()) json += R"({"id":1,"ad":")" + ad + R"("},)";
    if (json.endsWith(',')) json.chop(1);
    YerelYanit y = YerelYanit::json(json + "]}");
    y.gecikmeMs = gecikme;
    return y;
}
YerelYanit reddi(const QByteArray& kod = "yetki", int gecikme = 0) {
    YerelYanit y =
        YerelYanit::json(R"({"ok":false,"error":")" + kod + R"(","message":"Yetkiniz yok."})", 403);
    y.gecikmeMs = gecikme;
    return y;
}

QLabel* etiket(QWidget* w, const char* ad) { return w->findChild<QLabel*>(QLatin1String(ad)); }
double punto(QWidget* w) { return w->font().pointSizeF(); }

}  // namespace

Q_DECLARE_METATYPE(Ekran::Hal)
Q_DECLARE_METATYPE(YerelYanit)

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

    // Each outcome of a load against what the retry does: the page shown, the bar over it, and
    // the requests sent.
    void yuklemeYolu_data() {
        QTest::addColumn<YerelYanit>("ilk");
        QTest::addColumn<bool>("tekrarBas");
        QTest::addColumn<Ekran::Hal>("hal");
        QTest::addColumn<QString>("metin");  // the page's text, or the content shown
        QTest::addColumn<int>("istek");
        const auto hata = Ekran::Hal::Hata;
        const auto bos = Ekran::Hal::Bos;
        const auto icerik = Ekran::Hal::Icerik;
        QTest::newRow("fails") << reddi() << false << hata << "Yetkiniz yok." << 1;
        QTest::newRow("fails, retry") << reddi() << true << icerik << "Ali,Ayşe" << 2;
        QTest::newRow("empty") << ogeler("") << false << bos << "Henüz öğe yok." << 1;
        QTest::newRow("empty, no retry to press") << ogeler("") << true << bos << "Henüz öğe yok." << 1;
        QTest::newRow("answers") << ogeler("Can") << false << icerik << "Can" << 1;
        QTest::newRow("answers, no retry to press") << ogeler("Can") << true << icerik << "Can" << 1;
    }
    void yuklemeYolu() {
        QFETCH(YerelYanit, ilk);
        QFETCH(bool, tekrarBas);
        QFETCH(Ekran::Hal, hal);
        QFETCH(QString, metin);
        QFETCH(int, istek);
        Oturum o;
        ilk.gecikmeMs = 150;
        o.servis.birKezYanitla("liste", ilk);
        o.servis.yanitla("liste", ogeler("Ali,Ayşe"));
        auto* e = new YukleyenEkran(o.baglam, Ekran::YuklemeAyari().bos(QStringLiteral("Henüz öğe yok.")));
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        (void)topla(g_->push(e));
        // Each page has a bar of its own: one of them is on show.
        const auto gorunur = [e](const char* ad) {
            const auto ler = e->findChildren<QWidget*>(QLatin1String(ad));
            return std::any_of(ler.begin(), ler.end(), [e](QWidget* w) { return w->isVisibleTo(e); });
        };
        // The spinner under the bar while the answer is on its way.
        QCOMPARE(e->hal(), Ekran::Hal::Yukleniyor);
        QTRY_VERIFY(gorunur("yukleniyor"));
        QVERIFY(gorunur("bar"));
        QVERIFY(e->yukluyor());

        QTRY_COMPARE(bitti.size(), 1);
        if (tekrarBas) {
            auto* tekrar = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
            if (ilk.durum == 200) {
                QVERIFY(!gorunur("tekrarDene"));  // nothing failed: nothing to retry
            } else {
                QVERIFY(tekrar && gorunur("tekrarDene"));
                QCOMPARE(tekrar->text(), QStringLiteral("Tekrar dene"));
                QTest::mouseClick(tekrar, Qt::LeftButton);
                QCOMPARE(e->hal(), Ekran::Hal::Yukleniyor);
                QTRY_COMPARE(bitti.size(), 2);
            }
        }
        QCOMPARE(e->hal(), hal);
        QVERIFY(gorunur("bar"));
        QVERIFY(!e->yukluyor());
        if (hal == Ekran::Hal::Icerik) {
            QCOMPARE(e->gosterilen(), metin);
        } else {
            QCOMPARE(etiket(e, hal == Ekran::Hal::Hata ? "hataMetni" : "bosMetni")->text(), metin);
            QVERIFY(!gorunur("liste"));
        }
        QCOMPARE(gorunur("tekrarDene"), hal == Ekran::Hal::Hata);
        QCOMPARE(o.servis.istekler("liste").size(), istek);
        QVERIFY(o.sunum.gunluk().isEmpty());  // the page says it all
    }

    // What a failed refresh of content on show does, by the screen's choice, and that a
    // refresh keeps the content on show while it runs.
    void yenileme_data() {
        QTest::addColumn<bool>("eskisiKalir");
        QTest::addColumn<bool>("tekrarDene");
        QTest::addColumn<YerelYanit>("ikinci");
        QTest::addColumn<Ekran::Hal>("hal");
        QTest::addColumn<QStringList>("gunluk");
        QTest::newRow("answers") << false << true << ogeler("Ayşe", 150) << Ekran::Hal::Icerik
                                 << QStringList{};
        QTest::newRow("fails: the error page")
            << false << true << reddi("yetki", 150) << Ekran::Hal::Hata << QStringList{};
        QTest::newRow("fails, no retry kept")
            << false << false << reddi("yetki", 150) << Ekran::Hal::Hata << QStringList{};
        QTest::newRow("fails, old content kept") << true << true << reddi("yetki", 150) << Ekran::Hal::Icerik
                                                 << QStringList{"mesaj hata: Yetkiniz yok."};
    }
    void yenileme() {
        QFETCH(bool, eskisiKalir);
        QFETCH(bool, tekrarDene);
        QFETCH(YerelYanit, ikinci);
        QFETCH(Ekran::Hal, hal);
        QFETCH(QStringList, gunluk);
        Oturum o;
        Ekran::YuklemeAyari ayar;
        ayar.tekrarDene = tekrarDene;
        ayar.eskisiKalir = eskisiKalir;
        o.servis.birKezYanitla("liste", ogeler("Ali"));
        o.servis.birKezYanitla("liste", ikinci);
        auto* e = new YukleyenEkran(o.baglam, ayar);
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        (void)topla(g_->push(e));
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(e->gosterilen(), QStringLiteral("Ali"));
        const int kurulum = e->kurulumSayisi();

        e->yenidenYukle();
        QVERIFY(e->yukluyor());
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);  // no flash to the spinner
        QTest::qWait(50);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QTRY_COMPARE(bitti.size(), 2);
        QCOMPARE(e->hal(), hal);
        QCOMPARE(o.sunum.gunluk(), gunluk);
        QCOMPARE(e->kurulumSayisi(), kurulum);
        if (hal == Ekran::Hal::Icerik)
            QCOMPARE(e->gosterilen(), ikinci.durum == 200 ? QStringLiteral("Ayşe") : QStringLiteral("Ali"));
        auto* tekrar = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
        QCOMPARE(tekrar && tekrar->isVisibleTo(e), hal == Ekran::Hal::Hata && tekrarDene);

        // The first load of such a screen still shows the error page.
        if (eskisiKalir) {
            o.servis.birKezYanitla("liste", reddi());
            auto* ilk = new YukleyenEkran(o.baglam, Ekran::YuklemeAyari().eskisiKalsin());
            QSignalSpy ilkBitti(ilk, &Ekran::yuklemeBitti);
            (void)topla(g_->push(ilk));
            QTRY_COMPARE(ilkBitti.size(), 1);
            QCOMPARE(ilk->hal(), Ekran::Hal::Hata);
            QCOMPARE(o.sunum.gunluk(), gunluk);
        }
    }

    // A screen whose failure stands: after it, a later answer is neither applied nor shown,
    // and a reload shows no spinner over the error.
    void hataKalir() {
        Oturum o;
        o.servis.birKezYanitla("liste", reddi());
        o.servis.yanitla("liste", ogeler("Ali"));
        auto* e = new YukleyenEkran(o.baglam, Ekran::YuklemeAyari().tekrarsiz().hataKalsin());
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        (void)topla(g_->push(e));
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        const QString metin = e->halMetni();
        e->yenidenYukle();
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QTRY_COMPARE(bitti.size(), 2);
        QCOMPARE(o.servis.istekler("liste").size(), 2);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), metin);
        QVERIFY(e->adlar.isEmpty());
    }

    // Only the newest load is applied: an older answer that comes last is dropped, and the load
    // it replaced does not count as ended.
    void enYeniCevap() {
        Oturum o;
        o.servis.birKezYanitla("liste", ogeler("Eski", 300));
        o.servis.birKezYanitla("liste", ogeler("Yeni"));
        auto* e = new YukleyenEkran(o.baglam, {});
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        (void)topla(g_->push(e));
        QTRY_COMPARE(o.servis.istekler("liste").size(), 1);
        e->yenidenYukle();
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(e->gosterilen(), QStringLiteral("Yeni"));
        QTest::qWait(450);
        QCOMPARE(e->gosterilen(), QStringLiteral("Yeni"));
        QCOMPARE(e->adlar, QStringList{QStringLiteral("Yeni")});
        QCOMPARE(bitti.size(), 1);
    }

    // A load bound to the tree drops its answer once another tree is selected; one that is not
    // bound shows it.
    void agacDegisince_data() {
        QTest::addColumn<bool>("agacaBagli");
        QTest::newRow("per tree") << true;
        QTest::newRow("not per tree") << false;
    }
    void agacDegisince() {
        QFETCH(bool, agacaBagli);
        Oturum o;
        o.yukle();
        QCOMPARE(o.durum->agacId(), std::optional<qint64>(5));
        o.servis.birKezYanitla("liste", ogeler("Ali", 300));
        Ekran::YuklemeAyari ayar;
        ayar.agacaBagli = agacaBagli;
        auto* e = new YukleyenEkran(o.baglam, ayar);
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        (void)topla(g_->push(e));
        bekle(o.durum->agacSec(7));
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(e->adlar.isEmpty(), agacaBagli);
        QCOMPARE(e->hal(), agacaBagli ? Ekran::Hal::Yukleniyor : Ekran::Hal::Icerik);
    }

    // A screen closed while its load runs ends it quietly: the request is dropped, nothing is
    // shown, no signal comes.
    void ekranGidince() {
        Oturum o;
        YerelYanit asili;
        asili.cevapsiz = true;
        o.servis.yanitla("liste", asili);
        QPointer<YukleyenEkran> e = new YukleyenEkran(o.baglam, {});
        QSignalSpy bitti(e.data(), &Ekran::yuklemeBitti);
        QTRY_COMPARE(o.servis.istekler("liste").size(), 1);
        delete e.data();
        QTRY_COMPARE(o.servis.yanitlanmadanKapanan(), 1);
        QTest::qWait(20);
        QCOMPARE(bitti.size(), 0);
        QVERIFY(o.sunum.gunluk().isEmpty());
    }

    // The service's phone-verification code opens its dialog over the error page.
    void ozelHata() {
        Oturum o;
        o.servis.yanitla("liste", reddi("telefon_onayi_gerekli"));
        auto* e = new YukleyenEkran(o.baglam, {});
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        (void)topla(g_->push(e));
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QTRY_COMPARE(o.sunum.gunluk(),
                     QStringList{"onaySor: Cep telefonu doğrulaması gerekli / Telefonumu doğrula"});
    }

    // The error page's text: the service's message, else the general text, unless the screen
    // asks for a failure's own text form.
    void hataMetni_data() {
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("kendiMetni");
        QTest::addColumn<QString>("metin");
        QTest::newRow("service error") << 0 << false << "Yetkiniz yok.";
        QTest::newRow("other error") << 1 << false << "Bir hata oluştu.";
        QTest::newRow("service error, own text") << 0 << true << "Yetkiniz yok.";
        QTest::newRow("other error, own text") << 1 << true << "disk dolu";
        QTest::newRow("not an exception, own text") << 2 << true << "Bir hata oluştu.";
    }
    void hataMetni() {
        QFETCH(int, tur);
        QFETCH(bool, kendiMetni);
        QFETCH(QString, metin);
        Oturum o;
        Ekran::YuklemeAyari ayar;
        if (kendiMetni) ayar.kendiMetniyle();
        auto* e = new DusenEkran(o.baglam, tur, ayar);
        (void)topla(g_->push(e));
        QTRY_COMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(etiket(e, "hataMetni")->text(), metin);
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
