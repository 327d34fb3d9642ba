// The tree picture: its ratio and frame sizes, the framed PNG of a known tree handed to the
// share chooser, one picture for a double press, and a canvas too large to picture.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "agac/agac_duzen.h"
#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/cerceve/tema.h"
#include "core/model/durum.h"
#include "destek/agac_ornekleri.h"
#include "destek/bekle.h"
#include "destek/oturum.h"
#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/agac/agac_resmi.h"

namespace {

// Builds the tree record that ac() installs; the name becomes the heading of the picture and may
// be empty, as in ikiBasisTekResim.
Kayit agacKaydi(const char* ad) {
    Kayit k = Kayit::nesne();
    k.ata("id", 7);
    k.ata("ad", ad);
    k.ata("rol_seviye", 3);
    return k;
}

// One couple with `n` children: a tree as wide as a very large family.
std::shared_ptr<const AgacVeri> genisAile(int n) {
    QByteArray kisiler =
        R"({"id":1,"ad":"A","cinsiyet":"E","kendisi":true},{"id":2,"ad":"B","cinsiyet":"K"})";
    QByteArray cocuklar;
    // Child ids start at 100, clear of the parents' 1 and 2. The people list already holds two
    // entries, so a comma precedes each child there, while the child links need one only from the
    // second on.
    for (int i = 0; i < n; ++i) {
        const QByteArray id = QByteArray::number(100 + i);
        kisiler += R"(,{"id":)" + id + R"(,"ad":"C","cinsiyet":"E"})";
        cocuklar += QByteArray(i ? "," : "") + R"({"aile":10,"kisi":)" + id + "}";
    }
    const QByteArray metin = R"({"ok":true,"kisiler":[)" + kisiler +
                             R"(],"aileler":[{"id":10,"es1":1,"es2":2,"sira":1}],)" + R"("cocuklar":[)" +
                             cocuklar + R"(],"akrabalik":{},"kollar":[],"ben_kisi_id":1})";
    // The parsed result is dereferenced unchecked, so the text put together above has to stay
    // valid JSON.
    return std::make_shared<const AgacVeri>(*Kayit::ayristir(metin));
}

}  // namespace

class TstAgacResmi : public QObject {
    Q_OBJECT

    QTemporaryDir onbellek_;
    std::unique_ptr<Oturum> o;
    std::unique_ptr<AgacEkrani> ekran;

    // Installs the tree in the state first, then builds the screen from the same context, and
    // returns once the canvas has its scene, which the tests read straight away. A failed check
    // leaves only this helper; the calling test runs on, already marked as failed.
    void ac(std::shared_ptr<const AgacVeri> veri, const Kayit& agac) {
        o->durum->yerelAgacKur(agac, std::move(veri));
        ekran = std::make_unique<AgacEkrani>(o->baglam);
        ekran->resize(800, 800);
        ekran->show();
        QVERIFY(QTest::qWaitForWindowExposed(ekran.get()));
        QTRY_VERIFY(ekran->tuval()->sahne());
    }
    QToolButton* paylasDugmesi() const {
        return ekran->findChild<QToolButton*>(QStringLiteral("paylasDugmesi"));
    }
    // The ring is looked up inside the share button, so the button must exist; the result is null
    // while no ring is there.
    QWidget* halka() const { return paylasDugmesi()->findChild<QWidget*>(QStringLiteral("paylasHalkasi")); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(onbellek_.isValid());
        // Moves the cache folder into the temporary directory before a screen exists, so shared
        // pictures do not land in the user's own cache.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(onbellek_.path()));
        tema::uygula(*qApp);
        // The pause is a global shared by all tests here. Zero keeps them quick; ekranKapandi
        // raises it and has to put it back.
        agac_resmi::duraklamaMs = 0;
    }
    void init() { o = std::make_unique<Oturum>(); }
    // The screen goes first because it was built on the session's context.
    void cleanup() {
        ekran.reset();
        o.reset();
    }

    void oran_data() {
        QTest::addColumn<QSizeF>("tuval");
        QTest::addColumn<double>("oran");
        QTest::addColumn<QSize>("yakalanan");
        // The rows fit 4000 divided by the width, held between 0.4 and 2.5: 6000 wide gives 0.667,
        // 1000 would give 4 and is held at 2.5, 20000 would give 0.2 and is raised to 0.4, which
        // is why that picture is 8000 wide.
        QTest::newRow("6000x1200") << QSizeF(6000, 1200) << 4000.0 / 6000 << QSize(4000, 800);
        QTest::newRow("1000x600") << QSizeF(1000, 600) << 2.5 << QSize(2500, 1500);
        QTest::newRow("20000x500") << QSizeF(20000, 500) << 0.4 << QSize(8000, 200);
        QTest::newRow("fixture A") << QSizeF(736, 332) << 2.5 << QSize(1840, 830);
    }
    void oran() {
        QFETCH(QSizeF, tuval);
        QFETCH(double, oran);
        QFETCH(QSize, yakalanan);
        QVERIFY(qFuzzyCompare(agac_resmi::oran(tuval), oran));
        const double r = agac_resmi::oran(tuval);
        QCOMPARE(QSize(qRound(tuval.width() * r), qRound(tuval.height() * r)), yakalanan);
    }

    void cerceveBoyu() {
        // The values fit 4.5 % of the width for the header and 2.8 % for the footer, with floors
        // of 70 and 44: at 1000 wide the shares would be only 45 and 28.
        QCOMPARE(agac_resmi::baslikYuksekligi(4000), 180.0);
        QCOMPARE(agac_resmi::altYuksekligi(4000), 112.0);
        QCOMPARE(agac_resmi::baslikYuksekligi(1000), 70.0);
        QCOMPARE(agac_resmi::altYuksekligi(1000), 44.0);
        // At ratio 2.5 the canvas becomes 1840 × 830; header and footer add 82.8 + 51.5, about
        // 134, which makes 964.
        QCOMPARE(agac_resmi::resimBoyutu(QSizeF(736, 332)), std::optional<QSize>(QSize(1840, 964)));
        // Even at the smallest ratio, 0.4, this would be 1,200,000 pixels wide, so there is no
        // size at all.
        QCOMPARE(agac_resmi::resimBoyutu(QSizeF(3'000'000, 400)), std::nullopt);
    }

    // Fixture A: a 1840 × 964 PNG headed by the tree's name, the share text with the
    // translated title, and no card left selected.
    void ornekAPaylasilir() {
        ac(ornekA(), agacKaydi("Ak ailesi"));
        QCOMPARE(ekran->tuval()->sahne()->boyut(), QSizeF(736, 332));
        // A card is selected beforehand so that the check for no selection further down proves
        // that sharing cleared it.
        ekran->seciliAyarla(3);
        // The chooser's answer is queued before the press, as nobody is there to pick one when it
        // opens.
        o->sunum.cevaplar << QStringLiteral("kalvix");
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        // Checked without waiting: the button has to be off as soon as the press returns, which is
        // what stops a second press.
        QVERIFY(!paylasDugmesi()->isEnabled());
        // The ring turns in the button in place of its icon while the picture is made.
        QVERIFY(halka() && halka()->isVisible());
        QVERIFY(paylasDugmesi()->icon().isNull());
        QTRY_COMPARE(o->platform.paylasim.paylasimlar.size(), 1);
        QVERIFY(!halka()->isVisible());
        QVERIFY(!paylasDugmesi()->icon().isNull());
        const PaylasimIcerigi p = o->platform.paylasim.paylasimlar.first();
        // The text carries the translated title and not the tree's own name, "Ak ailesi".
        QCOMPARE(p.metin, QStringLiteral("Aile Ağacım — Tarnelo"));
        QCOMPARE(p.dosyalar.size(), 1);
        QVERIFY(p.dosyalar.first().endsWith(QStringLiteral("/paylas/aile-agaci.png")));
        const QImage resim(p.dosyalar.first(), "PNG");
        QCOMPARE(resim.size(), QSize(1840, 964));
        QCOMPARE(resim.pixel(4, 4), tema::renk::yesil.rgb());          // the header band
        // The header takes 82 whole pixels at this width, so row 86 lies just inside the canvas.
        QCOMPARE(resim.pixel(4, 82 + 4), tema::renk::parsomen.rgb());  // the canvas, at its corner
        QCOMPARE(resim.pixel(4, 963), tema::renk::parsomen.rgb());     // the footer line's ground
        QCOMPARE(ekran->secili(), std::nullopt);
        QTRY_VERIFY(paylasDugmesi()->isEnabled());
        // Keeps a copy to look at, under TARNELO_BUILD or, when that is unset, the current
        // directory.
        const QString klasor =
            qEnvironmentVariable("TARNELO_BUILD", QDir::currentPath()) + QStringLiteral("/png");
        QVERIFY(QDir().mkpath(klasor));
        QVERIFY(resim.save(klasor + QStringLiteral("/agac_resmi.png")));
    }

    void ikiBasisTekResim() {
        ac(ornekA(), agacKaydi(""));
        o->sunum.cevaplar << QStringLiteral("diger");
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        // This press meets the button already disabled by the first one.
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        QTRY_COMPARE(o->platform.paylasim.paylasimlar.size(), 1);
        // The wait gives a second share time to turn up; without it the next check would pass too
        // early.
        QTest::qWait(50);
        QCOMPARE(o->platform.paylasim.paylasimlar.size(), 1);
        // The log is compared whole, so a chooser opened twice would fail here even if only one
        // picture was shared.
        QCOMPARE(o->sunum.gunluk(), QStringList{"altPanel: paylasSecici"});
    }

    // A tree too wide to picture says so; nothing is allocated for it.
    void cokBuyukAgac() {
        ac(genisAile(20000), agacKaydi("Geniş"));
        const QSizeF boyut = ekran->tuval()->sahne()->boyut();
        QVERIFY2(!agac_resmi::resimBoyutu(boyut), qPrintable(QString::number(boyut.width())));
        QVERIFY(agac_resmi::yakala(*ekran->tuval()->sahne(), agac_resmi::oran(boyut)).isNull());
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        // The error is the only entry in the log: the chooser was not opened for a tree without a
        // picture.
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Ağaç resmi hazırlanamadı."});
        QVERIFY(o->platform.paylasim.paylasimlar.isEmpty());
        QTRY_VERIFY(paylasDugmesi()->isEnabled());
    }

    // An encoder that gives nothing: no PNG, the message in the error style, nothing shared
    // and the button back.
    void kodlayiciBosVerirse() {
        QCOMPARE(agac_resmi::cerceveli(QImage(), QStringLiteral("x"), Qt::LeftToRight), std::nullopt);
        QImage kucuk(100, 50, QImage::Format_ARGB32_Premultiplied);
        kucuk.fill(Qt::white);
        // A title of 300 letters is far wider than the 100 pixel picture; it must not widen the
        // result, which gets only the least header and footer: 50 + 70 + 44 = 164 high.
        const auto png = agac_resmi::cerceveli(kucuk, QString(300, u'W'), Qt::RightToLeft);
        QVERIFY(png);
        QCOMPARE(QImage::fromData(*png, "PNG").size(), QSize(100, 50 + 70 + 44));

        const auto gercek = agac_resmi::kodlayici;
        agac_resmi::kodlayici = [](const QImage&) { return QByteArray(); };
        // The encoder is a global, so the guard puts the real one back even when a check below
        // returns early.
        const auto geriAl = qScopeGuard([gercek] { agac_resmi::kodlayici = gercek; });
        QCOMPARE(agac_resmi::cerceveli(kucuk, QStringLiteral("x"), Qt::LeftToRight), std::nullopt);
        ac(ornekA(), agacKaydi("Ak"));
        o->sunum.cevaplar << QStringLiteral("kalvix");
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        // The queued answer stays unused, since encoding fails before the chooser would open.
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Ağaç resmi hazırlanamadı."});
        QVERIFY(o->platform.paylasim.paylasimlar.isEmpty());
        QVERIFY(paylasDugmesi()->isEnabled());
        QVERIFY(!halka()->isVisible());
    }

    // The screen closed while the picture waited: nothing shown, nothing shared.
    void ekranKapandi() {
        ac(ornekA(), agacKaydi("Ak"));
        // A pause of 30 ms leaves time to destroy the screen between the press and the making of
        // the picture.
        agac_resmi::duraklamaMs = 30;
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        ekran.reset();
        // Waits well past the 30 ms, so that a step still pending for the closed screen would have
        // run by now.
        QTest::qWait(80);
        agac_resmi::duraklamaMs = 0;
        QVERIFY(o->sunum.gunluk().isEmpty());
        QVERIFY(o->platform.paylasim.paylasimlar.isEmpty());
    }
};

QTEST_MAIN(TstAgacResmi)
#include "tst_agac_resmi.moc"
