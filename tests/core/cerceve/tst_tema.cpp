// The look and the logo, checked by pixel and saved as pictures for a reviewer's eye.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "widgets/dugme.h"
#include "widgets/tn_girdi.h"
#include "widgets/tn_logo.h"

namespace {
// Returns the path of a picture named ad in the gorseller folder, under the TARNELO_BUILD
// directory or, when that variable is not set, under the current directory. The folder is made on
// each call because QImage::save does not create directories; mkpath has no effect on one that
// exists.
QString gorselYolu(const QString& ad) {
    const QString kok = qEnvironmentVariable("TARNELO_BUILD", QDir::currentPath());
    QDir().mkpath(kok + QStringLiteral("/gorseller"));
    return kok + QStringLiteral("/gorseller/") + ad;
}

// Counts the pixels that are more than half opaque and within 39 of renk on red, green and blue: a
// target red of 100 accepts 61 to 139. The tolerance admits edge pixels slightly blended with
// their background, so callers compare the count with a low threshold or with zero, not with an
// exact area.
int boyaliSay(const QImage& r, const QColor& renk) {
    int n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const QColor c = r.pixelColor(x, y);
            if (c.alpha() > 128 && qAbs(c.red() - renk.red()) < 40 && qAbs(c.green() - renk.green()) < 40 &&
                qAbs(c.blue() - renk.blue()) < 40)
                ++n;
        }
    return n;
}
}  // namespace

// QTest runs initTestCase once and then the other slots in declaration order, calling a slot once
// for each row of its _data partner. All of them share one QApplication and so its palette, style
// sheet, font and text scale. A test that changes any of these puts it back before it ends,
// because the later ones read the themed state.
class TstTema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Start from a dark desktop palette: the theme must replace all of it.
        QPalette koyu;
        // Window, WindowText and Base are the roles that koyuMasaustuSizmaz later compares with
        // the theme's colours, so a leak from this palette would show there.
        koyu.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        koyu.setColor(QPalette::WindowText, Qt::white);
        koyu.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
        // This has to come before the theme is applied; set afterwards, the dark palette would
        // replace the theme's own.
        qApp->setPalette(koyu);
        tema::uygula(*qApp);
    }

    // The text scale reaches texts that inherit their font, under the theme's style sheet too.
    void yaziOlcegiStilAltinda() {
        QWidget sayfa;
        auto* duzen = new QVBoxLayout(&sayfa);
        auto* miras = new QLabel(QStringLiteral("miras"));
        duzen->addWidget(miras);
        // The font is read only after show, once the style sheet has been applied to the label; a
        // size read earlier might not be the one the scale acts on.
        sayfa.show();
        const qreal once = miras->font().pointSizeF();
        gorunum_ayar::yaziOlcekAyarla(1.3);
        QCOMPARE(miras->font().pointSizeF(), once * 1.3);
        // Going back to 1.0 must give the first size again, which shows that the scale is applied
        // to the base size and not to the last result: multiplying 1.3 by 1.0 would leave the text
        // enlarged. It also restores the shared scale for the tests that follow.
        gorunum_ayar::yaziOlcekAyarla(1.0);
        QCOMPARE(miras->font().pointSizeF(), once);
    }

    void logoOlcusu() {
        // ARGB32 stores plain 8-bit channels that are not multiplied by alpha, so pixelColor gives
        // back exactly the colour painted and can be compared for equality.
        const QImage r = LogoBoyaci(tema::renk::yesil).resim(80).convertToFormat(QImage::Format_ARGB32);
        r.save(gorselYolu(QStringLiteral("logo_80.png")));
        QCOMPARE(r.pixelColor(40, 60), tema::renk::yesil);  // the trunk
        QCOMPARE(r.pixelColor(40, 22).alpha(), 255);        // the crown's centre circle
        QCOMPARE(r.pixelColor(2, 2).alpha(), 0);
        // At 80 the trunk is 4 thick, from x 38 to 42 (below the lowest branch).
        for (int x = 38; x < 42; ++x) QCOMPARE(r.pixelColor(x, 68).alpha(), 255);
        // The trunk fills columns 38 to 41. Columns 36 and 43 each leave one column free beside
        // it, so a faint edge pixel at 37 or 42 does not fail the test.
        QCOMPARE(r.pixelColor(36, 68).alpha(), 0);
        QCOMPARE(r.pixelColor(43, 68).alpha(), 0);
        QCOMPARE(r.pixelColor(40, 73).alpha(), 255);  // the foot, rounded past 74 by the cap
        QCOMPARE(r.pixelColor(40, 78).alpha(), 0);
        // The roots end at (24, 78) and (56, 78); nothing below them.
        QVERIFY(r.pixelColor(25, 77).alpha() > 0);
        QVERIFY(r.pixelColor(55, 77).alpha() > 0);
        QCOMPARE(r.pixelColor(40, 79).alpha(), 0);
    }

    void logoHerBoyuttaAyniOran() {
        const QImage k = LogoBoyaci().resim(40).convertToFormat(QImage::Format_ARGB32);
        const QImage b = LogoBoyaci().resim(160).convertToFormat(QImage::Format_ARGB32);
        // Sample the big one at the centres of the small one's pixels: coverage must agree.
        int farkli = 0;
        // Each small pixel covers 4 by 4 pixels of the big picture, since 160 / 40 = 4. Its centre
        // is at 4x + 2, so column 0 reads 2 and column 39 reads 158, still inside the picture.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // Alpha from 50 to 200 counts as neither full nor empty. Those are edge pixels,
                // where antialiasing may differ between sizes, and they are left out of the
                // comparison.
                const bool kDolu = k.pixelColor(x, y).alpha() > 200, kBos = k.pixelColor(x, y).alpha() < 50;
                const int bA = b.pixelColor(x * 4 + 2, y * 4 + 2).alpha();
                // A small pixel with alpha 230 needs at least 128 in the big picture, one with
                // alpha 10 needs at most 128, and one with alpha 120 is never counted.
                if ((kDolu && bA < 128) || (kBos && bA > 128)) ++farkli;
            }
        QCOMPARE(farkli, 0);
    }

    void logoRengi() {
        const QColor bakir = tema::renk::bakir;
        const QImage r = LogoBoyaci(bakir).resim(64).convertToFormat(QImage::Format_ARGB32);
        // The point lies on the trunk: scaled to the 80 drawing, (32, 44) becomes (40, 55). The
        // trunk is 3.2 thick here, from 30.4 to 33.6, so column 32 is fully covered and has the
        // pure colour.
        QCOMPARE(r.pixelColor(32, 44), bakir);
        // Two painters of one colour need no repaint, while a different colour must ask for one;
        // otherwise a recoloured logo would keep its old picture.
        QVERIFY(!LogoBoyaci(bakir).yenidenBoyanmali(LogoBoyaci(bakir)));
        QVERIFY(LogoBoyaci(bakir).yenidenBoyanmali(LogoBoyaci(tema::renk::yesil)));

        TnLogo logo(56);
        QCOMPARE(logo.size(), QSize(56, 56));
        QCOMPARE(logo.renk(), tema::renk::yesil);
        logo.renkAta(bakir);
        // Grabbing the widget paints it, so this shows that the colour set after construction
        // reaches the drawing and not just the getter. At 56 the trunk runs from 26.6 to 29.4,
        // which covers column 28 completely.
        QCOMPARE(logo.grab().toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(28, 40), bakir);
    }

    void koyuMasaustuSizmaz() {
        QWidget w;
        QCOMPARE(w.palette().color(QPalette::Window), tema::renk::parsomen);
        QCOMPARE(w.palette().color(QPalette::WindowText), tema::renk::metin);
        QCOMPARE(w.palette().color(QPalette::Base), tema::renk::krem);
        // The base style under the style sheet is Fusion.
        tema::Tema yalin = tema::tnTema();
        // While an application style sheet is set, Qt wraps the base style in one of its own and
        // qApp->style() returns the wrapper. Clearing the sheet uncovers the base style so that
        // its name can be read.
        yalin.stil.clear();
        tema::uygula(*qApp, yalin);
        QCOMPARE(qApp->style()->name(), QStringLiteral("fusion"));
        // Applies the full theme again, both for the grab below and for the tests that follow,
        // which depend on the style sheet.
        tema::uygula(*qApp);
        w.resize(40, 40);
        // With this set, the widget fills itself with its palette's Window colour, so the grab
        // checks the painted result as well as the palette entry.
        w.setAutoFillBackground(true);
        QCOMPARE(w.grab().toImage().pixelColor(20, 20), tema::renk::parsomen);
    }

    void yaziAileleri() {
        // QFontInfo reports the font that was really matched, so these checks fail if the DejaVu
        // families are not available. The families() checks further down read only what was asked
        // for.
        QCOMPARE(QFontInfo(tema::serif(17, 700)).family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(QFontInfo(tema::sans(14)).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontInfo(qApp->font()).family(), QStringLiteral("DejaVu Sans"));
        const tema::YaziStili baslik = tema::stil(tema::Rol::SayfaBasligi);
        QCOMPARE(baslik.yazi.families().first(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(baslik.yazi.weight(), QFont::Bold);
        QCOMPARE(baslik.renk, tema::renk::yesil);
        QCOMPARE(tema::stil(tema::Rol::BolumBasligi).yazi.families().first(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(tema::stil(tema::Rol::Govde).renk, tema::renk::metin);
        QCOMPARE(tema::stil(tema::Rol::Gosterim).renk, tema::renk::yesil);
        // The emoji family is every font's fallback.
        QVERIFY(tema::sans(14).families().contains(tema::emojiAile()));
    }

    void ikonGlifleri_data() {
        QTest::addColumn<uint>("kod");
        using namespace tema::glif;
        // The rows are listed by hand, so a glyph added to the theme is tested only once it has a
        // row here. The code travels as uint and the test casts it back to char32_t.
        for (auto [ad, kod] :
             std::initializer_list<std::pair<const char*, char32_t>>{{"dogrulandi", dogrulandi},
                                                                     {"saat", saat},
                                                                     {"kirikResim", kirikResim},
                                                                     {"bebekArabasi", bebekArabasi},
                                                                     {"ucakKalkis", ucakKalkis},
                                                                     {"sutunluBina", sutunluBina},
                                                                     {"agac", agac},
                                                                     {"ev", ev},
                                                                     {"konum", konum},
                                                                     {"kitap", kitap},
                                                                     {"kisi", kisi},
                                                                     {"kisiler", kisiler},
                                                                     {"soyAgaci", soyAgaci},
                                                                     {"hata", hata},
                                                                     {"tamam", tamam},
                                                                     {"ara", ara},
                                                                     {"ekle", ekle},
                                                                     {"geri", geri},
                                                                     {"kapat", kapat},
                                                                     {"yenile", yenile},
                                                                     {"duzenle", duzenle},
                                                                     {"sil", sil},
                                                                     {"bilgi", bilgi},
                                                                     {"bildirim", bildirim},
                                                                     {"sohbet", sohbet},
                                                                     {"fotograflar", fotograflar},
                                                                     {"dahaFazla", dahaFazla}})
            QTest::newRow(ad) << uint(kod);
    }
    void ikonGlifleri() {
        QFETCH(uint, kod);
        QVERIFY(!tema::ikonAilesi().isEmpty());
        QFont f(tema::ikonAilesi());
        // QRawFont stands for one physical font and does no fallback. A glyph missing from the
        // icon font therefore fails here, where ordinary text drawing could quietly take it from
        // another font.
        QVERIFY(QRawFont::fromFont(f).supportsCharacter(char32_t(kod)));
        const QImage r = tema::ikonResmi(char32_t(kod), 48, tema::renk::kirmizi, 1).toImage();
        QCOMPARE(r.size(), QSize(48, 48));
        // The threshold is low against the 2304 pixels of the square because some icons are only a
        // few dots or thin strokes; it still rejects an empty picture.
        QVERIFY(boyaliSay(r, tema::renk::kirmizi) > 30);
        // Drawn within its square: the glyph's outer margin stays clear.
        QCOMPARE(r.pixelColor(0, 0).alpha(), 0);
    }

    void ikonBoyutlari() {
        const QIcon i = tema::ikon(tema::glif::ev, tema::renk::bakir);
        // The size is in logical pixels and the second argument is the device pixel ratio, so a 32
        // icon at 2.0 must hold 64 by 64 real pixels, not a 32 picture stretched.
        const QPixmap p = i.pixmap(QSize(32, 32), 2.0);
        QCOMPARE(p.size(), QSize(64, 64));
        QCOMPARE(p.devicePixelRatio(), 2.0);
        QVERIFY(boyaliSay(p.toImage(), tema::renk::bakir) > 100);
        // Disabled icons are faded, not another colour.
        const QImage kapali = i.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
        // The strongest alpha in the picture decides: above 0 something was drawn, below 128 all
        // of it is faded. boyaliSay cannot be used here, since it skips pixels with alpha of 128
        // or less.
        int enKoyu = 0;
        for (int y = 0; y < kapali.height(); ++y)
            for (int x = 0; x < kapali.width(); ++x) enKoyu = qMax(enKoyu, kapali.pixelColor(x, y).alpha());
        QVERIFY(enKoyu > 0 && enKoyu < 128);

        const QImage svg = tema::svgResmi(tema::svg::kirikResimCizgi, 48, tema::renk::gri, 1).toImage();
        svg.save(gorselYolu(QStringLiteral("kirik_resim.png")));
        QVERIFY(boyaliSay(svg, tema::renk::gri) > 30);
        QCOMPARE(svg.pixelColor(12, 16).alpha(), 0);  // an outline: the frame stays open inside
    }

    // Every scroll bar, a list's as much as a page's, is the theme's thin beige handle on
    // nothing: no platform bar, no arrows.
    void kaydirmaCubuklari_data() {
        QTest::addColumn<bool>("liste");
        QTest::newRow("list view") << true;
        QTest::newRow("scroll area") << false;
    }
    void kaydirmaCubuklari() {
        QFETCH(bool, liste);
        QWidget sayfa;
        sayfa.resize(240, 200);
        auto* duzen = new QVBoxLayout(&sayfa);
        QAbstractScrollArea* alan = nullptr;
        if (liste) {
            auto* l = new QListWidget;
            // Sixty rows, like the 2000 pixel widget in the other case, are far taller than the
            // 200 pixel page, so a vertical bar is needed.
            for (int i = 0; i < 60; ++i) l->addItem(QStringLiteral("Kişi %1").arg(i));
            alan = l;
        } else {
            auto* a = new QScrollArea;
            auto* uzun = new QWidget;
            uzun->setMinimumSize(200, 2000);
            a->setWidget(uzun);
            alan = a;
        }
        duzen->addWidget(alan);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QScrollBar* cubuk = alan->verticalScrollBar();
        // The bar appears only after the layout has worked out the scroll range, which may take
        // further turns of the event loop; hence the retrying check.
        QTRY_VERIFY(cubuk->isVisible());
        QCOMPARE(cubuk->width(), 10);
        const QImage r = cubuk->grab().toImage();
        // The grabbed image is measured in device pixels and the widget in logical ones, so each
        // point is multiplied by this ratio before it is read. Nothing scrolls the view, which
        // keeps the handle at the top.
        const qreal oran = r.devicePixelRatio();
        // The handle sits at the top, beige; below it the solid parchment groove.
        QCOMPARE(r.pixelColor(QPoint(cubuk->width() / 2, 12) * oran).rgb(), tema::renk::kenar.rgb());
        const QColor oluk = r.pixelColor(QPoint(cubuk->width() / 2, cubuk->height() - 3) * oran);
        QCOMPARE(oluk.alpha(), 255);
        QCOMPARE(oluk.rgb(), tema::renk::parsomen.rgb());
        QCOMPARE(r.pixelColor(QPoint(0, cubuk->height() / 2) * oran).rgb(), tema::renk::parsomen.rgb());
        sayfa.grab().save(
            gorselYolu(liste ? QStringLiteral("kaydirma_liste.png") : QStringLiteral("kaydirma_alan.png")));
    }

    // The unselected tabs' outlined forms: thinner than the filled glyph, and present for each
    // tab icon that has one (more_horiz has no other form).
    void cizgiBicimleri_data() {
        QTest::addColumn<uint>("kod");
        QTest::addColumn<bool>("ayri");
        QTest::newRow("ev") << uint(tema::glif::ev) << true;
        QTest::newRow("soyAgaci") << uint(tema::glif::soyAgaci) << true;
        QTest::newRow("kisiler") << uint(tema::glif::kisiler) << true;
        QTest::newRow("fotograflar") << uint(tema::glif::fotograflar) << true;
        QTest::newRow("dahaFazla") << uint(tema::glif::dahaFazla) << false;
    }
    void cizgiBicimleri() {
        QFETCH(uint, kod);
        QFETCH(bool, ayri);
        const QImage dolu = tema::ikonResmi(char32_t(kod), 48, tema::renk::gri, 1).toImage();
        const QImage cizgi = tema::cizgiResmi(char32_t(kod), 48, tema::renk::gri, 1).toImage();
        QCOMPARE(cizgi.size(), QSize(48, 48));
        const int doluSay = boyaliSay(dolu, tema::renk::gri);
        const int cizgiSay = boyaliSay(cizgi, tema::renk::gri);
        QVERIFY(cizgiSay > 30);
        if (ayri)
            QVERIFY2(cizgiSay < doluSay * 0.85,
                     qPrintable(QStringLiteral("%1 / %2").arg(cizgiSay).arg(doluSay)));
        else
            QCOMPARE(cizgi, dolu);
        cizgi.save(gorselYolu(QStringLiteral("cizgi_%1.png").arg(QTest::currentDataTag())));
    }

    // A drop-down field shows its arrow, grey, at the trailing end, and its words stop before it.
    void acilirOk_data() {
        QTest::addColumn<bool>("sagdanSola");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void acilirOk() {
        QFETCH(bool, sagdanSola);
        QWidget sayfa;
        // The direction is set on the page and the combo box inherits it, as it would in an
        // application running right to left.
        sayfa.setLayoutDirection(sagdanSola ? Qt::RightToLeft : Qt::LeftToRight);
        auto* duzen = new QVBoxLayout(&sayfa);
        auto* kutu = new QComboBox;
        kutu->addItems({QStringLiteral("Dilime göre"), QStringLiteral("gg.aa.yyyy")});
        // Keeps the box from taking focus when the page is shown, so the picture has its resting
        // look.
        kutu->setFocusPolicy(Qt::NoFocus);
        duzen->addWidget(kutu);
        sayfa.resize(320, 100);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        sayfa.grab().save(gorselYolu(QStringLiteral("acilir_ok_%1.png").arg(sagdanSola ? "rtl" : "ltr")));
        const QImage r = kutu->grab().toImage();
        const qreal oran = r.devicePixelRatio();
        // Inside the field's border: the grey strokes of the arrow, lighter where antialiased.
        const auto koyuSay = [&](int x) {
            int n = 0;
            for (int y = 4; y < kutu->height() - 4; ++y)
                for (int i = 0; i < 32; ++i) {
                    const QColor c = r.pixelColor(QPoint(x + i, y) * oran);
                    if (c.red() < 0xB0 && c.green() < 0xB0 && c.blue() < 0xB0) ++n;
                }
            return n;
        };
        // The two strips mirror each other, 4 pixels in from the edge. In a box 300 wide, left to
        // right reads columns 264 to 295 and right to left reads 4 to 35.
        const int sonda = sagdanSola ? 4 : kutu->width() - 36;
        QVERIFY2(koyuSay(sonda) > 10, qPrintable(QString::number(koyuSay(sonda))));
        // The words stop before it.
        QStyleOptionComboBox secenek;
        // initFrom copies the box's rectangle, state and layout direction into the option. The
        // style needs the direction to put the text area on the correct side.
        secenek.initFrom(kutu);
        const QRect metin =
            kutu->style()->subControlRect(QStyle::CC_ComboBox, &secenek, QStyle::SC_ComboBoxEditField, kutu);
        // The text area may not touch the strip counted above: in a box 300 wide its last column
        // is at most 263 left to right, and its first is at least 36 right to left.
        if (sagdanSola)
            QVERIFY2(metin.left() >= 36, qPrintable(QString::number(metin.left())));
        else
            QVERIFY2(metin.right() < kutu->width() - 36, qPrintable(QString::number(metin.right())));
    }

    // An icon button that opens a menu looks as one that does not: no drop-down mark.
    void menuIsaretiYok() {
        QWidget sayfa;
        auto* duzen = new QHBoxLayout(&sayfa);
        auto* duz = new IkonDugme(tema::glif::dahaFazla, QStringLiteral("Seçenekler"));
        auto* menulu = new IkonDugme(tema::glif::dahaFazla, QStringLiteral("Seçenekler"));
        // setMenu does not take ownership, so the button is made the menu's parent and deletes it.
        auto* menu = new QMenu(menulu);
        menu->addAction(QStringLiteral("Çıkar"));
        menulu->setMenu(menu);
        menulu->setPopupMode(QToolButton::InstantPopup);
        duzen->addWidget(duz);
        duzen->addWidget(menulu);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        // Size is compared first because a drop-down mark could widen the button; the picture
        // comparison then covers marks drawn within the same size.
        QCOMPARE(menulu->size(), duz->size());
        QCOMPARE(menulu->grab().toImage(), duz->grab().toImage());
    }

    // Builds one page with samples of the theme's colours, text roles, buttons, fields, tabs and
    // icons, saves it as tema.png, and then reads single pixels and small areas of that same
    // picture. The widgets examined later are kept in variables; the rest are there only to be
    // seen.
    void ornekSayfa() {
        QWidget sayfa;
        sayfa.setAutoFillBackground(true);
        auto* d = new QVBoxLayout(&sayfa);
        d->setContentsMargins(16, 16, 16, 16);
        d->setSpacing(12);

        auto* ustBar = new QWidget;
        tema::turAta(ustBar, tema::Tur::UstBar);
        auto* ustDuzen = new QHBoxLayout(ustBar);
        ustDuzen->addWidget(new TnLogo(30));
        auto* baslik = new QLabel(QStringLiteral("Tarnelo Aile Ağacı"));
        tema::turAta(baslik, tema::Tur::UstBaslik);
        ustDuzen->addWidget(baslik, 1);
        d->addWidget(ustBar);

        auto* logolar = new QHBoxLayout;
        for (qreal b : {30, 44, 56, 64, 72, 80}) logolar->addWidget(new TnLogo(b));
        logolar->addStretch();
        d->addLayout(logolar);

        auto* renkler = new QHBoxLayout;
        for (const QColor& c : {tema::renk::yesil, tema::renk::bakir, tema::renk::krem, tema::renk::kirmizi,
                                tema::renk::parsomen, tema::renk::metin, tema::renk::kenar, tema::renk::ada,
                                tema::renk::gri, tema::renk::kum, tema::renk::acikYesil, tema::renk::pembe}) {
            auto* k = new QLabel;
            k->setFixedSize(36, 24);
            // The widget's own style sheet takes precedence over the application's for the
            // properties it sets. The border keeps the swatch in the page's own colour visible.
            k->setStyleSheet(QStringLiteral("background:%1; border:1px solid #E3DCCB;").arg(c.name()));
            renkler->addWidget(k);
        }
        renkler->addStretch();
        d->addLayout(renkler);

        auto* kart = new QFrame;
        kart->setObjectName(QStringLiteral("kart"));
        tema::turAta(kart, tema::Tur::Kart);
        auto* kd = new QVBoxLayout(kart);
        kd->setContentsMargins(16, 16, 16, 16);
        for (auto rol : {tema::Rol::BolumBasligi, tema::Rol::SayfaBasligi, tema::Rol::GovdeBuyuk,
                         tema::Rol::Govde, tema::Rol::EtiketKucuk}) {
            const tema::YaziStili s = tema::stil(rol);
            // The sample mixes Turkish letters, a middle dot and an emoji, so a role whose font or
            // fallback lacks one of them shows it in the picture.
            auto* l = new QLabel(QStringLiteral("Dede Hüseyin Demir · Ağaç İçin Şık Ğ 🌳"));
            l->setFont(s.yazi);
            l->setStyleSheet(QStringLiteral("color:%1;").arg(s.renk.name()));
            kd->addWidget(l);
        }
        auto* ayrac = new QFrame;
        tema::turAta(ayrac, tema::Tur::Ayrac);
        kd->addWidget(ayrac);
        auto* ikincil = new QLabel(QStringLiteral("İkincil metin, gri"));
        tema::turAta(ikincil, tema::Tur::IkincilMetin);
        kd->addWidget(ikincil);
        d->addWidget(kart);

        auto* dugmeler = new QHBoxLayout;
        const std::pair<tema::Tur, const char*> turler[] = {{tema::Tur::DoluDugme, "Kaydet"},
                                                            {tema::Tur::CizgiliDugme, "Vazgeç"},
                                                            {tema::Tur::TehlikeDugme, "Sil"},
                                                            {tema::Tur::MetinDugme, "Tümünü gör"},
                                                            {tema::Tur::Cip, "Anılar"}};
        for (const auto& [tur, metin] : turler) {
            auto* b = new QPushButton(QString::fromUtf8(metin));
            tema::turAta(b, tur);
            dugmeler->addWidget(b);
        }
        auto* ikonlu =
            new QPushButton(tema::ikon(tema::glif::ekle, tema::renk::beyaz), QStringLiteral("Kişi ekle"));
        tema::turAta(ikonlu, tema::Tur::DoluDugme);
        dugmeler->addWidget(ikonlu);
        dugmeler->addStretch();
        d->addLayout(dugmeler);

        auto* alanlar = new QHBoxLayout;
        // The three fields cover the label's states: bos is empty, dolu has text and later gets
        // the focus, and yaziliOdaksiz has text without focus.
        auto* bos = new TnGirdi(QStringLiteral("Ad"));
        auto* dolu = new TnGirdi(QStringLiteral("Ad soyad"));
        dolu->setText(QStringLiteral("Ayşe Kaya"));
        auto* yaziliOdaksiz = new TnGirdi(QStringLiteral("Doğum yeri"));
        yaziliOdaksiz->setText(QStringLiteral("Trabzon"));
        dolu->setObjectName(QStringLiteral("odakli"));
        alanlar->addWidget(bos);
        alanlar->addWidget(dolu);
        alanlar->addWidget(yaziliOdaksiz);
        d->addLayout(alanlar);

        auto* sekmeler = new QTabBar;
        for (const char* s : {"Ağaç", "Anılar", "Ana sayfa", "Aile", "Daha fazla"})
            sekmeler->addTab(QString::fromUtf8(s));
        sekmeler->setCurrentIndex(0);
        d->addWidget(sekmeler);

        auto* ikonlar = new QHBoxLayout;
        for (char32_t k :
             {tema::glif::dogrulandi, tema::glif::saat, tema::glif::kirikResim, tema::glif::bebekArabasi,
              tema::glif::ucakKalkis, tema::glif::sutunluBina, tema::glif::agac, tema::glif::ev,
              tema::glif::konum, tema::glif::kitap, tema::glif::soyAgaci}) {
            auto* l = new QLabel;
            l->setPixmap(tema::ikonResmi(k, 28, tema::renk::yesil));
            ikonlar->addWidget(l);
        }
        auto* svg = new QLabel;
        svg->setPixmap(tema::svgResmi(tema::svg::kirikResimCizgi, 28, tema::renk::gri));
        ikonlar->addWidget(svg);
        ikonlar->addStretch();
        d->addLayout(ikonlar);
        // The stretch takes the height left over, so the rows above are not pulled apart.
        d->addStretch();

        sayfa.resize(720, 620);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        // Focus is set once the window is exposed, because a widget gains it only in an active
        // window. The grab must wait for it: the ring and the green label checked below appear
        // only on a focused field.
        dolu->setFocus();
        QTRY_VERIFY(dolu->hasFocus());
        // All checks below read this one picture. Card, fields and tab bar are laid out directly
        // in the page, so their geometry() is already in its coordinates; moved into a container,
        // they would need mapping first. The coordinates are used unscaled, one picture pixel to
        // each logical pixel.
        const QImage r = sayfa.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(r.save(gorselYolu(QStringLiteral("tema.png"))));

        // Cards: the thin beige border, cream inside, and no shadow around them.
        const QRect k = kart->geometry();
        // Forty pixels in from the left is clear of the card's corners. QRect::bottom() is the
        // last row inside the card, so bottom() + 2 is the second row outside it, within the 12
        // pixel gap before the buttons.
        QCOMPARE(r.pixelColor(k.left() + 40, k.top()), tema::renk::kenar);
        QCOMPARE(r.pixelColor(k.left() + 40, k.top() + 3), tema::renk::krem);
        QCOMPARE(r.pixelColor(k.left() + 40, k.bottom() + 2), tema::renk::parsomen);
        QCOMPARE(r.pixelColor(k.right() + 2, k.center().y()), tema::renk::parsomen);
        // Fields: white inside, the sage ring when focused.
        const QRect a = dolu->geometry();
        QCOMPARE(r.pixelColor(a.center().x(), a.top() + 4), tema::renk::beyaz);
        QCOMPARE(r.pixelColor(a.center().x(), a.top()), tema::renk::ada);
        // Read at the same place on an unfocused field, which shows that the sage ring comes from
        // focus and is not the usual border.
        QCOMPARE(r.pixelColor(bos->geometry().center().x(), bos->geometry().top()), tema::renk::kenar);
        // The label: in the text's place while empty, floating above the text otherwise.
        QCOMPARE(bos->accessibleName(), QStringLiteral("Ad"));
        QVERIFY(!bos->etiketYukarida());
        QVERIFY(dolu->etiketYukarida() && yaziliOdaksiz->etiketYukarida());
        const QRect b = bos->geometry(), y = yaziliOdaksiz->geometry();
        // Cuts out a strip 80 wide and 10 high near the top left of a field, where the label
        // stands once it floats. An empty field must have no grey there, an unfocused one with
        // text has a grey label, and the focused one a green label.
        const auto ustBant = [&](const QRect& g) { return r.copy(g.left() + 8, g.top() + 6, 80, 10); };
        QCOMPARE(boyaliSay(ustBant(b), tema::renk::gri), 0);
        QVERIFY(boyaliSay(ustBant(y), tema::renk::gri) > 3);
        QVERIFY(boyaliSay(ustBant(a), tema::renk::yesil) > 3);
        // The selected tab carries the pale green marker; its label is copper, the others grey.
        const QRect secili = sekmeler->tabRect(0).translated(sekmeler->pos());
        const QRect diger = sekmeler->tabRect(1).translated(sekmeler->pos());
        QCOMPARE(r.pixelColor(secili.left() + 8, secili.center().y()), tema::renk::acikYesil);
        QVERIFY(boyaliSay(r.copy(secili), tema::renk::bakir) > 5);
        // The zero counts hold only while grey and copper differ by 40 or more in some channel;
        // closer theme colours would make boyaliSay count one as the other.
        QCOMPARE(boyaliSay(r.copy(secili), tema::renk::gri), 0);
        QVERIFY(boyaliSay(r.copy(diger), tema::renk::gri) > 5);
        QCOMPARE(boyaliSay(r.copy(diger), tema::renk::bakir), 0);
    }
};

// Creates the QApplication that widgets and qApp need, then runs the slots and returns the number
// of failures as the exit code.
QTEST_MAIN(TstTema)
#include "tst_tema.moc"
