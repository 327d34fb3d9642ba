// The shared views, drawn offscreen and saved as pictures for a reviewer's eye; the network
// images against the local service.

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkDiskCache>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"
#include "destek/yerel_servis.h"
#include "widgets/ag_gorsel.h"
#include "widgets/avatar.h"
#include "widgets/bolum.h"
#include "widgets/bos_durum.h"
#include "widgets/capraz_kart.h"
#include "widgets/rozet.h"
#include "widgets/yazi.h"

namespace {
// Pictures land in a "gorseller" folder under TARNELO_BUILD, or under the current directory when
// that variable is unset. mkpath makes missing parents and is content with a folder that is
// already there, so callers can save to the path at once.
QString gorselYolu(const QString& ad) {
    const QString kok = qEnvironmentVariable("TARNELO_BUILD", QDir::currentPath());
    QDir().mkpath(kok + QStringLiteral("/gorseller"));
    return kok + QStringLiteral("/gorseller/") + ad;
}

// A square of one flat colour, encoded in memory. PNG is lossless, so the tests can compare a
// decoded pixel with the exact colour given here.
QByteArray pngOf(const QColor& renk, int kenar = 40) {
    QImage r(kenar, kenar, QImage::Format_ARGB32);
    r.fill(renk);
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, "PNG");
    return b;
}

// Sets only the body and the content type; whatever else the reply has stays at its defaults.
YerelYanit resimYaniti(const QColor& renk) {
    YerelYanit y;
    y.govde = pngOf(renk);
    y.basliklar = {{"Content-Type", "image/png"}};
    return y;
}

// The parse result is dereferenced unchecked, so pass only literals that are valid JSON.
Kayit kisi(const char* json) { return *Kayit::ayristir(json); }

// ARGB32 keeps the alpha channel and is not premultiplied, so the pixel checks can read both the
// exact colour and a transparent corner. Only the widget itself and its children are drawn, not
// what lies behind it.
QImage cek(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
}  // namespace

// QtTest runs init and cleanup around each test function and each data row, so every row starts
// with new servers, no counted requests and an empty image folder. Request counts in the tests are
// therefore absolute, not differences.
class OrtakGorunumTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;
    std::unique_ptr<YerelServis> baska;  // another origin
    // Not reset in cleanup: the next init replaces it, which deletes the old folder. By then the
    // store that used the folder is already gone.
    std::unique_ptr<QTemporaryDir> dizin;
    // Works with the client owned by `o` through a raw pointer, so it must not outlive `o`.
    std::unique_ptr<GorselDeposu> gorseller;

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }

    // The token is in place before any image is asked for, as the header test expects it on
    // requests to the own service. The store is built last because it needs both the folder and
    // the client.
    void init() {
        o = std::make_unique<IstemciDuzeni>();
        baska = std::make_unique<YerelServis>();
        bekle(o->api->tokenAyarla(QStringLiteral("gizli")));
        dizin = std::make_unique<QTemporaryDir>();
        gorseller = std::make_unique<GorselDeposu>(dizin->path());
        gorseller->apiAyarla(o->api.get());
    }
    // The store goes first, while the client it was pointed at still exists.
    void cleanup() {
        gorseller.reset();
        o.reset();
        baska.reset();
    }

    // The rows show that `bagli` picks the wording and `onay_durum` the kind of badge. A linked
    // person always gets one here, with a missing status read as waiting; an unlinked person
    // without a status gets none.
    void onayRozeti_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("metin");  // empty: no badge
        QTest::addColumn<QColor>("zemin");
        QTest::addColumn<QColor>("renk");
        // An icon of 0 stands for a badge without an icon.
        QTest::addColumn<uint>("ikon");
        using namespace tema;
        // QtTest stores a bare literal as a QString, and a value's type must match its column
        // exactly. That is why the JSON is wrapped in QByteArray while the texts are not.
        QTest::newRow("linked, approved")
            << QByteArray(R"({"bagli":true,"onay_durum":"onaylandi"})") << "Kişi tarafından onaylandı"
            << renk::acikYesil << renk::yesil << uint(glif::dogrulandi);
        QTest::newRow("linked, correction")
            << QByteArray(R"({"bagli":true,"onay_durum":"duzeltme_istendi"})") << "Düzeltme istendi"
            << renk::kirmiziZemin << renk::kirmizi << 0u;
        QTest::newRow("linked, other")
            << QByteArray(R"({"bagli":true,"onay_durum":"onay_bekliyor"})") << "Kişi onayı bekliyor"
            << renk::altinZemin << renk::altin << uint(glif::saat);
        QTest::newRow("linked, none") << QByteArray(R"({"bagli":true})") << "Kişi onayı bekliyor"
                                      << renk::altinZemin << renk::altin << uint(glif::saat);
        QTest::newRow("not linked, approved")
            << QByteArray(R"({"bagli":false,"onay_durum":"onaylandi"})") << "Kendisi onayladı"
            << renk::acikYesil << renk::yesil << uint(glif::dogrulandi);
        QTest::newRow("not linked, waiting")
            << QByteArray(R"({"onay_durum":"onay_bekliyor"})") << "Onay bekleniyor" << renk::altinZemin
            << renk::altin << uint(glif::saat);
        // Only a JSON true counts as linked. With the number 1 the person is treated as unlinked,
        // and for an unlinked person a requested correction gives no badge, so the row expects
        // nothing.
        QTest::newRow("bagli 1 is not true") << QByteArray(R"({"bagli":1,"onay_durum":"duzeltme_istendi"})")
                                             << "" << QColor() << QColor() << 0u;
        QTest::newRow("not linked, none") << QByteArray(R"({})") << "" << QColor() << QColor() << 0u;
    }
    void onayRozeti() {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, metin);
        QFETCH(QColor, zemin);
        QFETCH(QColor, renk);
        QFETCH(uint, ikon);
        // The badge has no parent, so the smart pointer owns it; a null result is the valid answer
        // for "no badge".
        std::unique_ptr<Rozet> r(yardimci::onayRozet(*Kayit::ayristir(kayit)));
        if (metin.isEmpty()) {
            QVERIFY(!r);
            return;
        }
        QVERIFY(r);
        QCOMPARE(r->metin(), metin);
        QCOMPARE(r->zemin(), zemin);
        QCOMPARE(r->renk(), renk);
        QCOMPARE(uint(r->ikon()), ikon);
        // No layout sizes this badge, so it is given its own preferred size before it is drawn.
        r->resize(r->sizeHint());
        QImage resim(r->size(), QImage::Format_ARGB32);
        resim.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background that render paints by default. With
        // the default flags the corners would be filled and the transparency check below would
        // fail.
        r->render(&resim, QPoint(), QRegion(), QWidget::DrawChildren);
        // The row's tag becomes the file name with spaces as underscores and commas dropped:
        // "linked, approved" gives rozet_linked_approved.png.
        resim.save(
            gorselYolu(QStringLiteral("rozet_%1.png")
                           .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(','))));
        // The pill: its background in the middle of the left edge area, transparent corners.
        QCOMPARE(resim.pixelColor(4, resim.height() / 2), zemin);
        QCOMPARE(resim.pixelColor(0, 0).alpha(), 0);
    }

    // Two badges with the same text differ only in the icon, so the difference of their widths is
    // exactly what the icon costs: 13 + 4 = 17, whatever the font makes of the text.
    void rozetOlcusu() {
        std::unique_ptr<Rozet> yalin(Rozet::yesil(QStringLiteral("Onay")));
        std::unique_ptr<Rozet> ikonlu(Rozet::yesil(QStringLiteral("Onay"), tema::glif::dogrulandi));
        // Only as wide as the content: the icon adds its 13 and the 4 after it.
        QCOMPARE(ikonlu->sizeHint().width() - yalin->sizeHint().width(), 17);
        QVERIFY(yalin->sizeHint().height() >= 3 + 13 + 3);
        // A fixed policy keeps a layout from stretching the badge beyond its content.
        QCOMPARE(yalin->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }

    // Geometry is only meaningful once the layout has run, so the panel is shown and waited for
    // before anything is measured. The picture is saved ahead of the checks and so exists even
    // when one of them fails.
    void bolumVeBosDurum() {
        QWidget pano;
        pano.setAutoFillBackground(true);
        auto* duzen = new QVBoxLayout(&pano);
        auto* eylemsiz =
            new Bolum(QStringLiteral("Aile bilgileri"), new QLabel(QStringLiteral("İçerik satırı")));
        auto* eylemli = new Bolum(QStringLiteral("Anılar"), new QLabel(QStringLiteral("Üç anı")),
                                  new QPushButton(QStringLiteral("Tümü")));
        auto* bos = new BosDurum(tema::glif::kitap, QStringLiteral("Henüz anı yok."),
                                 new QPushButton(QStringLiteral("Anı ekle")));
        duzen->addWidget(eylemsiz);
        duzen->addWidget(eylemli);
        duzen->addWidget(bos);
        pano.resize(360, 520);
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        cek(&pano).save(gorselYolu(QStringLiteral("bolum_bos_durum.png")));

        // Without an action the title takes the whole inner width.
        QCOMPARE(eylemsiz->baslik()->width(), eylemsiz->contentsRect().width() - 2 * Bolum::kIcBosluk);
        // The + 1 turns "less than" into "at most": with 300 of inner width and a button of 60,
        // the title may take up to 240.
        QVERIFY(eylemli->baslik()->width() <
                eylemli->contentsRect().width() - 2 * Bolum::kIcBosluk - eylemli->eylem()->width() + 1);
        // The button was handed over as a plain QPushButton, so this property can only have been
        // set by the section, which makes it a text button. The empty state below makes its own
        // button a filled one.
        QCOMPARE(eylemli->eylem()->property(tema::turOzelligi).toString(),
                 tema::turAdi(tema::Tur::MetinDugme));
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. A title at y 10
        // with height 20 has its bottom at 29; content at y 42 then leaves a gap of 42 - 29 - 1 =
        // 12.
        QCOMPARE(eylemli->icerik()->y() - eylemli->baslik()->geometry().bottom() - 1, Bolum::kAralik);
        QCOMPARE(eylemsiz->baslik()->font().weight(), QFont::Bold);
        QCOMPARE(eylemsiz->baslik()->font().family(), tema::serifAile());
        QCOMPARE(bos->eylem()->property(tema::turOzelligi).toString(), tema::turAdi(tema::Tur::DoluDugme));
        // Plain text format means markup in the message is shown as typed, not interpreted.
        QCOMPARE(bos->metinEtiketi()->textFormat(), Qt::PlainText);
        // The icon is drawn in sage.
        const QImage ikon = bos->ikonEtiketi()->pixmap().toImage();
        // Edge pixels are blended by antialiasing, so only a fully opaque pixel can match the
        // colour exactly. One is enough, and both loops stop at it.
        bool ada = false;
        for (int y = 0; y < ikon.height() && !ada; ++y)
            for (int x = 0; x < ikon.width() && !ada; ++x)
                ada = ikon.pixelColor(x, y).alpha() == 255 &&
                      ikon.pixelColor(x, y).rgb() == tema::renk::ada.rgb();
        QVERIFY(ada);
    }

    // Rows cover which lines appear, in what order, and in which language and scale. A null, empty
    // or absent field gives no line.
    void caprazKart_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::addColumn<QByteArray>("kart");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("satirlar");
        // The number 7 among the children is deliberate input: a child that is not a string is
        // still listed, as "7".
        const QByteArray hepsi(R"({"ad":"Ahmet Demir","yillar":"1931–2004","baba":"Hüseyin",)"
                               R"("anne":"Fatma","cocuklar":["Ali","Veli",7]})");
        QTest::newRow("everything") << "tr" << 1.0 << hepsi << "Ahmet Demir (1931–2004)"
                                    << QStringList{"Babası: Hüseyin", "Annesi: Fatma",
                                                   "Çocukları: Ali, Veli, 7"};
        QTest::newRow("everything 1.3")
            << "tr" << 1.3 << hepsi << "Ahmet Demir (1931–2004)"
            << QStringList{"Babası: Hüseyin", "Annesi: Fatma", "Çocukları: Ali, Veli, 7"};
        // An empty `yillar` must also drop the brackets, leaving just "Ahmet"; the null father and
        // the absent mother give no lines.
        QTest::newRow("children only, no years")
            << "tr" << 1.0 << QByteArray(R"({"ad":"Ahmet","yillar":"","baba":null,"cocuklar":["Ali"]})")
            << "Ahmet" << QStringList{"Çocukları: Ali"};
        // An empty string and an empty list count as no information, so the one fallback line
        // stands in for all of them.
        QTest::newRow("nothing to decide by")
            << "tr" << 1.0 << QByteArray(R"({"ad":"Ahmet","anne":"","cocuklar":[]})") << "Ahmet"
            << QStringList{"Ebeveyn ve çocuk bilgisi yok."};
        QTest::newRow("english") << "en" << 1.0
                                 << QByteArray(R"({"ad":"Ahmet","yillar":"1931","anne":"Fatma"})")
                                 << "Ahmet (1931)" << QStringList{"Mother: Fatma"};
        QTest::newRow("english, nothing 1.3") << "en" << 1.3 << QByteArray(R"({"ad":"Ahmet"})") << "Ahmet"
                                              << QStringList{"No parent or child details."};
    }
    // A person of another tree: the name with its years, the lines there are, the screen's own
    // view under them, all inside the tinted box.
    void caprazKart() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        QFETCH(QByteArray, kart);
        QFETCH(QString, baslik);
        QFETCH(QStringList, satirlar);
        // Language and scale are set before the card is built, so that its texts and fonts are
        // made under them.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        // A failing QCOMPARE returns from the function at once. The guard puts the scale back on
        // that path too; otherwise later tests would run at 1.3.
        auto geri = qScopeGuard([] { gorunum_ayar::yaziOlcekAyarla(1.0); });
        // Created without a parent and handed to the card, which places it inside its box; the
        // ancestor check below relies on that.
        auto* karar = new QPushButton(QStringLiteral("Evet, aynı kişi"));
        QWidget pano;
        pano.setAutoFillBackground(true);
        auto* duzen = new QVBoxLayout(&pano);
        auto* k = new CaprazKart(*Kayit::ayristir(kart), karar);
        duzen->addWidget(k);
        duzen->addStretch();
        pano.resize(360, 260);
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        cek(&pano).save(
            gorselYolu(QStringLiteral("capraz_kart_%1.png")
                           .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(','))));

        QCOMPARE(k->baslik()->text(), baslik);
        QCOMPARE(k->baslik()->textFormat(), Qt::PlainText);
        QStringList verilen;
        for (Yazi* y : k->satirlar()) verilen << y->text();
        // Comparing whole lists checks the order and also that no extra line slipped in.
        QCOMPARE(verilen, satirlar);
        // Under the lines, inside the box.
        auto* kutu = k->findChild<QFrame*>(QStringLiteral("caprazKutu"));
        QVERIFY(kutu);
        QCOMPARE(k->sonda(), karar);
        QVERIFY(kutu->isAncestorOf(karar));
        QVERIFY(karar->isVisible());
        QVERIFY(karar->y() > k->satirlar().last()->geometry().bottom());
        QCOMPARE(kutu->property(tema::turOzelligi).toString(), tema::turAdi(tema::Tur::Istem));
        // The sampled point is centred across the box and about 3 pixels above its bottom edge,
        // below the button, where only the tint shows. For a box at y 10 with height 100 it is 59
        // + 50 - 3 = 106, with the last row at 109.
        QCOMPARE(cek(&pano).pixelColor(
                     k->mapTo(&pano, kutu->geometry().center() + QPoint(0, kutu->height() / 2 - 3))),
                 tema::renk::acikYesil);
        // A gap above and below the box; words at the role's size times the scale.
        QCOMPARE(kutu->y(), CaprazKart::kDisBosluk);
        // The role's own size is multiplied by the scale once: a role of 12 points would be 15.6
        // at 1.3.
        QCOMPARE(k->baslik()->font().pointSizeF(),
                 tema::stil(tema::Rol::SatirBasligi).yazi.pointSizeF() * olcek);
    }

    // The switch to the large photo comes just above 40. A large avatar falls back to the small
    // photo when there is no large one, but a small avatar does not fall back the other way and
    // gets an empty path.
    void avatarFotoYolu_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<double>("boyut");
        QTest::addColumn<QString>("yol");
        const QByteArray ikisi = R"({"foto":"/k.jpg","foto_buyuk":"/b.jpg"})";
        QTest::newRow("40 takes the small one") << ikisi << 40.0 << "/k.jpg";
        QTest::newRow("41 takes the large one") << ikisi << 41.0 << "/b.jpg";
        QTest::newRow("41 without a large one")
            << QByteArray(R"({"foto":"/k.jpg","foto_buyuk":null})") << 41.0 << "/k.jpg";
        QTest::newRow("20 without a small one") << QByteArray(R"({"foto_buyuk":"/b.jpg"})") << 20.0 << "";
        // A JSON null parses to a record without fields, which must yield an empty path and not
        // fail.
        QTest::newRow("no person") << QByteArray("null") << 60.0 << "";
    }
    void avatarFotoYolu() {
        QFETCH(QByteArray, kayit);
        QFETCH(double, boyut);
        QFETCH(QString, yol);
        QCOMPARE(Avatar::fotoYolu(*Kayit::ayristir(kayit), boyut), yol);
    }

    // Checks the conversion on raw pixels, without any widget. The first pixel uses the colour of
    // the photo served in avatarHalleri, so the same 140, 120, 100 is expected there.
    void sepyaMatrisi() {
        QImage r(2, 1, QImage::Format_ARGB32);
        r.setPixel(0, 0, qRgba(200, 100, 0, 255));
        // White is the case that would go past 255, and the half alpha shows that the channel is
        // carried over. ARGB32 holds unpremultiplied values, so it reads back without rounding.
        r.setPixel(1, 0, qRgba(255, 255, 255, 128));
        const QImage s = Avatar::sepya(r);
        QCOMPARE(s.pixel(0, 0), qRgba(140, 120, 100, 255));
        QCOMPARE(s.pixel(1, 0), qRgba(255, 255, 255, 128));  // alpha unchanged, clamped
    }

    // Five states side by side: a living person's photo, the same photo for a deceased one,
    // initials, no person at all, and a photo that fails to load. The first three are circles, the
    // last two rounded squares.
    void avatarHalleri() {
        // Only this path is given a picture; /f/yok.png is left without one so that its avatar
        // ends in the error state.
        o->servis.yanitla("", resimYaniti(QColor(200, 100, 0)), QStringLiteral("/f/a.png"));
        QWidget pano;
        pano.setAutoFillBackground(true);
        auto* duzen = new QHBoxLayout(&pano);
        auto* canli = new Avatar(*o->bicim, gorseller.get(), kisi(R"({"ad":"Ayşe","foto":"/f/a.png"})"), 30);
        auto* vefat = new Avatar(*o->bicim, gorseller.get(),
                                 kisi(R"({"ad":"Ali","foto":"/f/a.png","vefat_durum":"vefat"})"), 30);
        auto* bas = new Avatar(*o->bicim, gorseller.get(),
                               kisi(R"({"ad":"ismail","soyad":"yılmaz","vefat_durum":"vefat"})"), 30);
        auto* kimse = new Avatar(*o->bicim, gorseller.get(), Kayit(), 30, true);
        auto* kirik =
            new Avatar(*o->bicim, gorseller.get(), kisi(R"({"ad":"Can","foto":"/f/yok.png"})"), 30, true);
        for (auto* a : {canli, vefat, bas, kimse, kirik}) duzen->addWidget(a);
        pano.resize(400, 100);
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        // Images arrive through the event loop, so these checks keep it running until each avatar
        // settles. The picture and the pixel checks must come after them.
        QTRY_COMPARE(canli->hal(), ag_gorsel::Hal::Hazir);
        QTRY_COMPARE(vefat->hal(), ag_gorsel::Hal::Hazir);
        QTRY_COMPARE(kirik->hal(), ag_gorsel::Hal::Hata);
        cek(&pano).save(gorselYolu(QStringLiteral("avatar_halleri.png")));

        // The 30 passed to the constructor is a radius, so the widget measures 60 each way and its
        // centre is at (30, 30).
        QCOMPARE(canli->size(), QSize(60, 60));
        // One request for the photo shown twice.
        QCOMPARE(o->servis.istekler().size(), 2);
        const QImage c = cek(canli), v = cek(vefat), b = cek(bas), k = cek(kimse);
        // The living person's photo keeps its colour, while the deceased person's goes through the
        // sepia conversion.
        QCOMPARE(c.pixelColor(30, 30), QColor(200, 100, 0));
        QCOMPARE(v.pixelColor(30, 30), QColor(140, 120, 100));
        QCOMPARE(c.pixelColor(30, 1), QColor(Qt::white));   // the border
        QCOMPARE(c.pixelColor(4, 4).alpha(), 0);            // outside the circle
        QCOMPARE(k.pixelColor(4, 4).alpha(), 255);          // inside the rounded square's corner
        QCOMPARE(bas->basHarfler(), QStringLiteral("İY"));  // capitals of the Turkish interface
        QCOMPARE(kimse->basHarfler(), QStringLiteral("?"));
        // The initials of the deceased stay green on sand.
        bool yesil = false;
        // Looks for one pixel of the exact green, since the letters' edges are blended with the
        // sand behind them.
        for (int y = 0; y < b.height() && !yesil; ++y)
            for (int x = 0; x < b.width() && !yesil; ++x) yesil = b.pixelColor(x, y) == tema::renk::yesil;
        QVERIFY(yesil);
        QCOMPARE(b.pixelColor(30, 8), tema::renk::kum);
        // A failed photo shows the broken-image outline in grey on sand.
        const QImage ki = cek(kirik);
        bool gri = false;
        // The search is limited to the middle 30 by 30 pixels, where the outline is drawn, so a
        // grey pixel near the border cannot satisfy it.
        for (int y = 15; y < 45 && !gri; ++y)
            for (int x = 15; x < 45 && !gri; ++x) gri = ki.pixelColor(x, y) == tema::renk::gri;
        QVERIFY(gri);
    }

    // Two views of one path with different fits share a single request, and the session token goes
    // to the own service but not to another origin. A fourth view is kept loading to show the
    // placeholder.
    void agGorselBirIstekVeBaslik() {
        o->servis.yanitla("", resimYaniti(Qt::blue), QStringLiteral("/m/a.png"));
        baska->yanitla("", resimYaniti(Qt::red), QStringLiteral("/x.png"));
        // A full address with the second server's origin, unlike the bare paths that the store
        // resolves against the client's own service.
        const QString disari = baska->koken() + QStringLiteral("/x.png");
        QWidget pano;
        auto* duzen = new QHBoxLayout(&pano);
        auto* a1 =
            new AgGorsel(gorseller.get(), QStringLiteral("/m/a.png"), Qt::KeepAspectRatioByExpanding, 80, 60);
        auto* a2 = new AgGorsel(gorseller.get(), QStringLiteral("/m/a.png"), Qt::KeepAspectRatio, 80, 60);
        auto* d = new AgGorsel(gorseller.get(), disari, Qt::KeepAspectRatioByExpanding, 80, 60);
        auto* yukleniyor = new AgGorsel(gorseller.get(), QStringLiteral("/m/yavas.png"),
                                        Qt::KeepAspectRatioByExpanding, 80, 60);
        // A reply that never comes holds this view in its loading state for the whole test. It is
        // registered before the test first waits on the event loop.
        YerelYanit yavas;
        yavas.cevapsiz = true;
        o->servis.yanitla("", yavas, QStringLiteral("/m/yavas.png"));
        for (auto* g : {a1, a2, d, yukleniyor}) duzen->addWidget(g);
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        QTRY_COMPARE(a1->hal(), ag_gorsel::Hal::Hazir);
        QTRY_COMPARE(a2->hal(), ag_gorsel::Hal::Hazir);
        QTRY_COMPARE(d->hal(), ag_gorsel::Hal::Hazir);
        cek(&pano).save(gorselYolu(QStringLiteral("ag_gorsel.png")));

        const auto bizden = o->servis.istekler(QString());
        // Three distinct images: /m/a.png once for both views, /x.png from the other origin, and
        // the one still pending.
        QCOMPARE(gorseller->istekSayisi(), 3);
        int aSayisi = 0;
        for (const YerelIstek& i : o->servis.istekler())
            if (i.yol == u"/m/a.png") {
                ++aSayisi;
                QCOMPARE(i.baslik("Authorization"), QByteArray("Bearer gizli"));
            }
        QCOMPARE(aSayisi, 1);
        QCOMPARE(baska->istekler().size(), 1);
        // Sending the header here would hand the user's session to a foreign server.
        QVERIFY(!baska->istekler()[0].baslikVar("Authorization"));
        // While loading, the view is filled with sand; its centre is compared with that of a
        // loaded view.
        QCOMPARE(cek(yukleniyor).pixelColor(40, 30), tema::renk::kum);
        QCOMPARE(cek(a1).pixelColor(40, 30), QColor(Qt::blue));

        // Later views are served from the disk cache, keyed by the path as sent.
        gorseller->bellegiBosalt();
        AgGorsel sonra(gorseller.get(), QStringLiteral("/m/a.png"));
        // Checked without running the event loop: a cached image must be ready as soon as the view
        // is constructed. The request count staying at 3 confirms that the network was not used.
        QCOMPARE(sonra.hal(), ag_gorsel::Hal::Hazir);
        QCOMPARE(gorseller->istekSayisi(), 3);
        // The key is the path with its slashes percent-encoded, under a scheme of its own:
        // /m/a.png becomes %2Fm%2Fa.png.
        QVERIFY(gorseller->disk()->metaData(QUrl(QStringLiteral("tn-gorsel:%2Fm%2Fa.png"))).isValid());
    }

    // The account's photos are its own: a folder for the user alone, gone at sign-out.
    void gorselOnbellegiOturumla() {
        // Neither this folder nor its parent exists yet, so the store has to create both.
        const QString yer = dizin->path() + QStringLiteral("/yeni/gorseller");
        GorselDeposu depo(yer);
        depo.apiAyarla(o->api.get());
        const auto sahibeOzel = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        // Qt may report the current user's rights as separate flags beside the owner's, so those
        // are masked out first. What remains must equal the owner's three exactly; any right for
        // group or others fails the check.
        QCOMPARE(QFileInfo(yer).permissions() &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 sahibeOzel);
        o->servis.yanitla("", resimYaniti(Qt::blue), QStringLiteral("/m/a.png"));
        bool geldi = false;
        // The callback writes to a local by reference, so the wait below must see it run before
        // the function ends. A null image would mean failure and leaves the flag false.
        depo.iste(QStringLiteral("/m/a.png"), this, [&](const QImage& r) { geldi = !r.isNull(); });
        QTRY_VERIFY(geldi);
        // Emptying the memory first makes the next check prove that the image is on disk, so that
        // its absence after sign-out means the disk copy was removed too.
        depo.bellegiBosalt();
        QVERIFY(depo.hazir(QStringLiteral("/m/a.png")));
        bekle(o->api->cikis());
        QVERIFY(!depo.hazir(QStringLiteral("/m/a.png")));
        // The folder must still be there after the clearing, and with the same narrow rights.
        QCOMPARE(QFileInfo(yer).permissions() &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 sahibeOzel);
    }

    // A status of 0 marks a path that must be refused before any request is made: "m/goreli.png"
    // lacks the leading slash. The 200 row covers a successful reply whose body cannot be decoded
    // as an image.
    void agGorselHatasi_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("durum");
        QTest::newRow("404") << "/m/yok.png" << 404;
        QTest::newRow("not an image") << "/m/metin.png" << 200;
        QTest::newRow("not a media path") << "m/goreli.png" << 0;
    }
    void agGorselHatasi() {
        QFETCH(QString, yol);
        QFETCH(int, durum);
        // No reply is registered for the refused path, and the counts below expect 0 requests for
        // it, against 1 and then 2 for the others.
        if (durum) {
            YerelYanit y;
            y.durum = durum;
            y.govde = "<html>yok</html>";
            y.basliklar = {{"Content-Type", "text/html"}};
            o->servis.yanitla("", y, yol);
        }
        AgGorsel g(gorseller.get(), yol, Qt::KeepAspectRatioByExpanding, 60, 60);
        QTRY_COMPARE(g.hal(), ag_gorsel::Hal::Hata);
        QCOMPARE(o->servis.istekler().size(), durum ? 1 : 0);
        // A failure is not remembered: the next view asks again.
        AgGorsel ikinci(gorseller.get(), yol, Qt::KeepAspectRatioByExpanding, 60, 60);
        QTRY_COMPARE(ikinci.hal(), ag_gorsel::Hal::Hata);
        // The total is counted from the start of the row, so 2 means one request per view.
        QCOMPARE(o->servis.istekler().size(), durum ? 2 : 0);
    }

    // Clearing the token that init set leaves the client signed out. A picture must still load
    // then, only without the Authorization header.
    void oturumsuzBasliksiz() {
        bekle(o->api->tokenAyarla(std::nullopt));
        o->servis.yanitla("", resimYaniti(Qt::green), QStringLiteral("/m/b.png"));
        AgGorsel g(gorseller.get(), QStringLiteral("/m/b.png"));
        QTRY_COMPARE(g.hal(), ag_gorsel::Hal::Hazir);
        // The service is new for this test and setting a token sends nothing, so the first
        // recorded request is the image's.
        QVERIFY(!o->servis.istekler()[0].baslikVar("Authorization"));
    }
};

// Creates the QApplication that initTestCase themes and runs the private slots. The .moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(OrtakGorunumTesti)
#include "tst_ortak_gorunumler.moc"
