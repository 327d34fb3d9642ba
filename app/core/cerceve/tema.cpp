/*
 * Builds the look of a Qt application and its icons from colour constants, font roles and widget
 * kinds. tnTema gathers a palette, a base font and four style sheet texts into one Tema, and
 * uygula installs it; after that, turAta tags single widgets with a kind name so that the sheet's
 * tnTur selectors reach them. Icons come either as ready pixmaps or as QIcon engines that draw at
 * the size asked for, and both ways share the same glyph and SVG painters. Text sizes are written
 * in logical pixels but kept in fonts as points at 96 dpi. The icon font's family is looked up
 * once and shared by the glyph code.
 */
#include "core/cerceve/tema.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/odak_halkasi.h"

namespace tema {

namespace {

// Where the Debian package puts the filled icon font.
const char* const ikonDosyasi =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// An opaque colour becomes #rrggbb; a translucent one needs the rgba form, since HexRgb drops the
// alpha. The alpha is written on the 0 to 255 scale: 0x1F1F2A22 is read as alpha, red, green, blue
// and gives rgba(31,42,34,31).
QString css(const QColor& c) {
    return c.alpha() == 255
               ? c.name(QColor::HexRgb)
               : QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Style sheets take fractional sizes only in points; our sizes are logical pixels (96 dpi).
QString pt(qreal piksel) { return QString::number(piksel * 0.75, 'g', 6) + QStringLiteral("pt"); }

// Takes logical pixels and stores points, at 72 points to 96 pixels: 14 px becomes 10.5 pt. The
// emoji family stands second, so it supplies just the characters that the text family lacks. The
// weight goes in as a plain number on Qt's own scale, such as 600 or 700.
QFont yaziYap(const QString& aile, qreal piksel, int agirlik) {
    QFont f;
    f.setFamilies({aile, emojiAile()});
    f.setPointSizeF(piksel * 0.75);
    f.setWeight(QFont::Weight(agirlik));
    return f;
}

// Declared ahead because GlifMotoru calls it; the body stands in the unnamed namespace reopened
// further down, which is the same namespace within this source file. The edge is in device pixels,
// not logical ones.
QPixmap glifResmi(char32_t kod, int cihazKenar, const QColor& renk, qreal oran);

// A ratio of zero or less means "use the application's". Before the application object exists
// qGuiApp is null, and the ratio falls back to 1.0.
qreal ekranOrani(qreal oran) {
    if (oran > 0) return oran;
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// Draws one glyph of the icon font filling the square `kutu`.
void glifCiz(QPainter& p, const QRectF& kutu, char32_t kod, const QColor& renk) {
    // With no icon font found nothing is drawn. Going on with an empty family would have Qt pick
    // some text font and show a wrong sign or an empty box.
    const QString aile = ikonAilesi();
    if (aile.isEmpty()) return;
    QFont f(aile);
    // NoFontMerging keeps Qt from fetching a code missing in the icon font from another font.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    const qreal kenar = qMin(kutu.width(), kutu.height());
    // setPixelSize accepts sizes above zero only, so a box that rounds to 0 still gets 1. The
    // shorter side decides: a 40 by 24 box gets a 24 pixel glyph, centred by drawText.
    f.setPixelSize(qMax(1, qRound(kenar)));
    // The painter may belong to a widget or style, as in GlifMotoru::paint, so its font, pen and
    // hints are put back afterwards.
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(renk);
    // fromUcs4 turns the code into one or two UTF-16 units as needed; a single QChar could not
    // hold a code above U+FFFF.
    p.drawText(kutu, Qt::AlignCenter, QString::fromUcs4(&kod, 1));
    p.restore();
}

// A disabled icon keeps its hue and has its own alpha multiplied by 0.38, so an opaque colour ends
// at 0.38 and one already at 0.5 ends at 0.19. The Normal, Active and Selected modes get the
// colour unchanged.
QColor kipRengi(const QColor& renk, QIcon::Mode kip) {
    if (kip != QIcon::Disabled) return renk;
    QColor c = renk;
    c.setAlphaF(c.alphaF() * 0.38);
    return c;
}

// An icon engine that holds just a glyph code and a colour and draws afresh on each request, so it
// stays sharp at any size and can dim itself when disabled. It keeps no pictures. The on/off state
// of the icon makes no difference.
class GlifMotoru : public QIconEngine {
public:
    GlifMotoru(char32_t kod, QColor renk) : kod_(kod), renk_(renk) {}
    // Draws straight onto the given painter, with no pixmap between, so the glyph is rendered at
    // that painter's own resolution.
    void paint(QPainter* p, const QRect& kutu, QIcon::Mode kip, QIcon::State) override {
        glifCiz(*p, kutu, kod_, kipRengi(renk_, kip));
    }
    // A request without a ratio counts as ratio 1, where logical and device pixels are the same.
    QPixmap pixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State durum) override {
        return scaledPixmap(boyut, kip, durum, 1.0);
    }
    // Qt hands the size here in device pixels.
    QPixmap scaledPixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State, qreal oran) override {
        // The result is a square on the shorter side: a request for 48 by 24 yields a 24 by 24
        // picture. The size is already in device pixels, so it must not be multiplied by oran
        // again; oran just marks the finished pixmap.
        return glifResmi(kod_, qMin(boyut.width(), boyut.height()), kipRengi(renk_, kip), oran);
    }
    // QIcon calls this when a shared icon has to get an engine of its own; the new engine belongs
    // to the caller.
    QIconEngine* clone() const override { return new GlifMotoru(kod_, renk_); }

private:
    char32_t kod_;
    QColor renk_;
};

// Declared ahead for SvgMotoru in the same way as glifResmi, and likewise measured in device
// pixels.
QPixmap svgCiz(const QString& yol, int cihazKenar, const QColor& renk, qreal oran);

// The counterpart of GlifMotoru for SVG files: it keeps the path and the colour, and the file is
// read again at each drawing. Colours inside the file do not show, since svgCiz keeps the shape
// and paints it in renk_.
class SvgMotoru : public QIconEngine {
public:
    SvgMotoru(QString yol, QColor renk) : yol_(std::move(yol)), renk_(renk) {}
    void paint(QPainter* p, const QRect& kutu, QIcon::Mode kip, QIcon::State) override {
        // The box is in logical pixels, so the picture is made larger by the device's ratio and
        // then fitted back into it: a 24 pixel box at ratio 2 gets a 48 pixel picture. Without
        // this step the icon would be blurred on dense screens.
        const qreal oran = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        // drawPixmap fits the square picture to the whole of kutu, so the drawing keeps its
        // proportions when kutu is square.
        p->drawPixmap(
            kutu, svgCiz(yol_, qRound(qMin(kutu.width(), kutu.height()) * oran), kipRengi(renk_, kip), oran));
    }
    QPixmap pixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State durum) override {
        return scaledPixmap(boyut, kip, durum, 1.0);
    }
    QPixmap scaledPixmap(const QSize& boyut, QIcon::Mode kip, QIcon::State, qreal oran) override {
        return svgCiz(yol_, qMin(boyut.width(), boyut.height()), kipRengi(renk_, kip), oran);
    }
    QIconEngine* clone() const override { return new SvgMotoru(yol_, renk_); }

private:
    QString yol_;
    QColor renk_;
};

// The main sheet: a template whose @names are filled in below. Its tnTur values must match turAdi
// letter for letter. Fields have a 1px border with 12px padding, and when focused 2px with 11px;
// both add up to 13px, so the text does not shift when focus arrives. Change one of these numbers
// and its partner must follow.
QString stilMetni() {
    const QString s = QStringLiteral(R"(
QToolTip { background: @krem; color: @metin; border: 1px solid @kenar; padding: 4px; }
QMenu { background: @krem; color: @metin; border: 1px solid @kenar; padding: 4px; }
QMenu::item { padding: 6px 16px; border-radius: 6px; }
QMenu::item:selected { background: @acikYesil; color: @yesil; }

QFrame[tnTur="kart"] { background: @krem; border: 1px solid @kenar; border-radius: 14px; margin: 0px; }

QPushButton[tnTur="dolu"], QPushButton[tnTur="tehlike"] {
    background: @yesil; color: @beyaz; border: none; border-radius: 12px;
    padding: 14px 18px; font-weight: 600; }
QPushButton[tnTur="dolu"]:hover { background: @yesilAcik; }
QPushButton[tnTur="dolu"]:pressed { background: @yesilKoyu; }
QPushButton[tnTur="tehlike"] { background: @kirmizi; }
QPushButton[tnTur="tehlike"]:hover { background: @kirmiziAcik; }
QPushButton[tnTur="dolu"]:disabled, QPushButton[tnTur="tehlike"]:disabled { background: @pasifZemin; color: @pasifMetin; }
QPushButton[tnTur="gradyan"] {
    background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 @yesil, stop: 1 @bakir);
    color: @beyaz; border: none; border-radius: 12px; padding: 14px 18px; font-weight: 600; }
QPushButton[tnTur="gradyan"]:hover {
    background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 @yesilAcik, stop: 1 @bakirAcik); }
QToolButton[tnTur="kaldir"] { background: @metin; border: none; border-radius: 10px; padding: 2px; }
QToolButton[tnTur="kaldir"]:hover { background: @kirmizi; }
QPushButton[tnTur="gradyan"]:disabled { background: @pasifZemin; color: @pasifMetin; }
QPushButton[tnTur="kesfetHap"] {
    background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 @baslik0, stop: 0.5 @baslik1, stop: 1 @baslik2);
    color: @beyaz; border: none; border-radius: 24px; padding: 12px 24px; min-height: 24px; font-weight: 700; }
QPushButton[tnTur="kesfetHap"]:disabled { background: @pasifZemin; color: @pasifMetin; }

QPushButton[tnTur="cizgili"] {
    background: transparent; color: @yesil; border: 1px solid @kenar; border-radius: 12px;
    padding: 12px 16px; font-weight: 600; }
QPushButton[tnTur="cizgili"]:hover { background: @acikYesil; }
QPushButton[tnTur="cizgili"]:disabled { color: @pasifMetin; }
QPushButton[tnTur="tehlikeCizgili"] {
    background: transparent; color: @kirmizi; border: 1px solid @kirmizi; border-radius: 12px;
    padding: 12px 16px; font-weight: 600; }
QPushButton[tnTur="tehlikeCizgili"]:hover { background: @kirmiziZemin; }
QPushButton[tnTur="tehlikeCizgili"]:disabled { color: @pasifMetin; border-color: @kenar; }

QPushButton[tnTur="metin"] {
    background: transparent; color: @yesil; border: none; border-radius: 12px;
    padding: 8px 12px; font-weight: 600; }
QPushButton[tnTur="metin"]:hover { background: @acikYesil; }
QPushButton[tnTur="metin"]:disabled { color: @pasifMetin; }

/* Qt draws no rounding at all for a radius above half the height: the minimum height keeps it below. */
QPushButton[tnTur="cip"], QLabel[tnTur="cip"] {
    background: @krem; color: @metin; border: 1px solid @kenar; border-radius: 16px;
    padding: 6px 14px; min-height: 20px; }
QPushButton[tnTur="cip"]:checked { background: @yesil; color: @beyaz; border-color: @yesil; }

QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit {
    background: @beyaz; color: @metin; border: 1px solid @kenar; border-radius: 10px;
    padding: 12px; selection-background-color: @yesil; selection-color: @beyaz; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QSpinBox:focus,
QDoubleSpinBox:focus, QDateEdit:focus { border: 2px solid @ada; padding: 11px; }
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled { color: @gri; }
/* A drop-down field reads as one by its arrow, our own chevron (drawn in the theme's grey) at the
   trailing end; the words stop before it. */
QComboBox::drop-down {
    subcontrol-origin: padding; subcontrol-position: center right; border: none; width: 36px; }
QComboBox::down-arrow { image: url(@acilirOk); width: 16px; height: 16px; }
QComboBox::down-arrow:disabled { image: none; }

QWidget[tnTur="ustBar"] { background: @krem; color: @yesil; border: none; }
QLabel[tnTur="ustBaslik"] {
    color: @yesil; font-family: "@serif"; font-size: @ustBaslik; font-weight: 700; }
QFrame[tnTur="ayrac"] { background: @kenar; border: none; min-height: 1px; max-height: 1px; }
QLabel[tnTur="ikincil"] { color: @gri; }

/* A kit button that opens a menu (the "•••" of a row, a bar's layers) is an icon like the others:
   no drop-down mark beside it. */
IkonDugme::menu-indicator { image: none; width: 0px; height: 0px; }

QToolButton[tnTur="yuzen"] {
    background: @bakir; color: @beyaz; border: none; border-radius: 16px; padding: 0px 16px;
    font-weight: 600; }
QToolButton[tnTur="yuzen"]:hover { background: @bakirAcik; }

/* No background: one set here reaches the scroll bars' palette and leaves them see-through; the
   kit leaves the viewport unfilled, so what is behind shows anyway. */
QScrollArea[tnTur="sayfa"], QScrollArea[tnTur="serit"] { border: none; }
QScrollArea[tnTur="serit"] QScrollBar:horizontal { height: 4px; padding: 0px; background: transparent; }
QScrollArea[tnTur="serit"] QScrollBar::handle:horizontal { background: @kenar; border-radius: 2px; }
QScrollArea[tnTur="serit"] QScrollBar::add-line:horizontal,
QScrollArea[tnTur="serit"] QScrollBar::sub-line:horizontal { width: 0px; }

/* Every scroll bar: a thin rounded beige handle, sage under the pointer, on a solid parchment
   groove (never see-through), no arrows. Without this the platform draws its own (solid black
   over a list on some desktops). */
QScrollBar:vertical { background: @parsomen; width: 10px; padding: 2px; border: none; }
QScrollBar:horizontal { background: @parsomen; height: 10px; padding: 2px; border: none; }
QScrollBar::handle:vertical { background: @kenar; border-radius: 3px; min-height: 32px; }
QScrollBar::handle:horizontal { background: @kenar; border-radius: 3px; min-width: 32px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: @ada; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: transparent; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

QFrame[tnTur="istem"] { background: @acikYesil; border: none; border-radius: 12px; }
QFrame[tnTur="uyariIstem"] { background: @solukSari; border: none; border-radius: 12px; }
QFrame[tnTur="uyariSeridi"] { background: @solukSari; border: none; }
QFrame[tnTur="hataSeridi"] { background: @kirmiziZemin; border: none; }
QLabel[tnTur="resimYeri"] { background: @kum; border-radius: 10px; }
QFrame[tnTur="altBar"] { background: @krem; border: none; border-top: 1px solid @kenar; }
QLabel[tnTur="sayiRozeti"] {
    background: @kirmizi; color: @beyaz; border-radius: 8px; padding: 0px 4px;
    min-width: 8px; min-height: 16px; max-height: 16px; }
QToolButton[tnTur="yuzenYesil"] {
    background: @yesil; color: @beyaz; border: none; border-radius: 16px; padding: 0px 16px;
    font-weight: 600; }
QToolButton[tnTur="yuzenYesil"]:hover { background: @cimen; }
QMenu[tnTur="ferahMenu"]::item { min-height: 48px; padding: 0px 24px; }

QTabBar { background: @krem; }
QTabBar::tab {
    background: @krem; color: @gri; font-size: @sekme; font-weight: 500;
    padding: 8px 16px; border: none; border-radius: 14px; margin: 4px; }
QTabBar::tab:selected { background: @acikYesil; color: @bakir; font-weight: 700; }
QTabWidget::pane { border: none; }

/* Windows of their own (the share window, the file picker): their plain buttons as the outlined
   kind, the default one filled. The kit's buttons keep their kinds, which select more closely. */
QDialog QPushButton {
    background: transparent; color: @yesil; border: 1px solid @kenar; border-radius: 12px;
    padding: 8px 14px; font-weight: 600; }
QDialog QPushButton:hover { background: @acikYesil; }
QDialog QPushButton:default { background: @yesil; color: @beyaz; border: none; }
QDialog QPushButton:disabled { color: @pasifMetin; }
QDialog[tnTur="pencere"] { background: @parsomen; }
QDialog[tnTur="pencere"] QPushButton { padding: 12px 16px; }
QLabel[tnTur="pencereBasligi"] {
    color: @yesil; font-family: "@serif"; font-size: @pencereBasligi; font-weight: 700; }

QFrame[tnTur="tutamak"] {
    background: @kenar; border: none; border-radius: 2px;
    min-width: 40px; max-width: 40px; min-height: 4px; max-height: 4px; }
QFrame[tnTur="secici"] { background: @krem; border: 1px solid @kenar; border-radius: 12px; }
QFrame[tnTur="secici"] QPushButton[tnTur="cip"] {
    background: transparent; color: @gri; border: none; border-radius: 10px;
    padding: 9px 12px; min-height: 0px; }
QFrame[tnTur="secici"] QPushButton[tnTur="cip"]:checked { background: @acikYesil; color: @yesil; }
QFrame[tnTur="olumluKutu"] { background: @acikYesil; border: 1px solid @ada; border-radius: 12px; }
QFrame[tnTur="altinKutu"] { background: @altinZemin; border: 1px solid @altin; border-radius: 12px; }
QFrame[tnTur="hataKutu"] { background: @kirmiziZemin; border: 1px solid @kirmizi; border-radius: 12px; }
QFrame[tnTur="beyazKutu"] { background: @beyaz; border: none; border-radius: 10px; }

/* The focus: the one ring of odak_halkasi around the control, never the style's own dotted or
   dark frame inside it. */
QPushButton, QToolButton, QAbstractButton, QFrame { outline: none; }
)");
    // Order matters: a name that begins with another name must come before it. Were @yesil
    // replaced first, @yesilAcik would turn into a colour code followed by "Acik", which is no
    // colour. The same holds for @kirmiziAcik and @kirmiziZemin before @kirmizi, @altinZemin
    // before @altin, and @bakirAcik before @bakir. The last entry divides by 0.75 because pt
    // multiplies by it: the role's 22 px is stored as 16.5 pt, goes back to 22 and is written as
    // 16.5pt.
    const std::pair<const char*, QString> yerler[] = {
        {"@parsomen", css(renk::parsomen)},
        {"@krem", css(renk::krem)},
        {"@metin", css(renk::metin)},
        {"@kenar", css(renk::kenar)},
        {"@acikYesil", css(renk::acikYesil)},
        {"@yesilAcik", css(renk::yesil.lighter(125))},
        {"@yesilKoyu", css(renk::yesil.darker(125))},
        {"@yesil", css(renk::yesil)},
        {"@beyaz", css(renk::beyaz)},
        {"@kirmiziAcik", css(renk::kirmizi.lighter(120))},
        {"@kirmiziZemin", css(renk::kirmiziZemin)},
        {"@solukSari", css(renk::solukSari)},
        {"@kum", css(renk::kum)},
        {"@altinZemin", css(renk::altinZemin)},
        {"@altin", css(renk::altin)},
        {"@kirmizi", css(renk::kirmizi)},
        {"@pasifZemin", css(QColor::fromRgba(0x1F1F2A22))},
        {"@pasifMetin", css(QColor::fromRgba(0x611F2A22))},
        {"@baslik0", css(renk::kesfetBaslik[0])},
        {"@baslik1", css(renk::kesfetBaslik[1])},
        {"@baslik2", css(renk::kesfetBaslik[2])},
        {"@ada", css(renk::ada)},
        {"@gri", css(renk::gri)},
        {"@bakirAcik", css(renk::bakir.lighter(112))},
        {"@bakir", css(renk::bakir)},
        {"@serif", serifAile()},
        {"@ustBaslik", pt(olcu::ustBarBaslik)},
        {"@sekme", pt(olcu::sekmeEtiket)},
        {"@cimen", css(renk::cimen)},
        {"@acilirOk", svg::acilirOk},
        {"@pencereBasligi", pt(stil(Rol::SayfaBasligi).yazi.pointSizeF() / 0.75)},
    };
    // Each pass runs over the whole text, values put in earlier included, so a value must not
    // contain a name that is still to come. A name used in the template but absent from the table
    // stays in the sheet as it is.
    QString sonuc = s;
    for (const auto& [ad, deger] : yerler) sonuc.replace(QLatin1String(ad), deger);
    return sonuc;
}

// ---- The shared account screens' kinds ----
QString qzStilMetni() {
    // These rules add to the general ones of stilMetni: the fields set their own background and
    // border here but take their text colour, rounding and resting padding from the plain
    // QLineEdit rule. The focus rules keep the same balance of 2px border and 11px padding.
    QString s = QStringLiteral(R"(
QFrame[tnTur="qzKart"] { background: @beyaz; border: none; border-radius: 24px; }
QLineEdit[tnTur="qzGirdi"], QLineEdit[tnTur="qzGirdiHata"] {
    background: @qzLila; border: 1px solid @qzLilaKenar; selection-background-color: @qzMor; }
QLineEdit[tnTur="qzGirdi"]:focus { border: 2px solid @qzMor; padding: 11px; }
QLineEdit[tnTur="qzGirdiHata"] { border: 1px solid @qzKirmizi; }
QLineEdit[tnTur="qzGirdiHata"]:focus { border: 2px solid @qzKirmizi; padding: 11px; }
QPushButton[tnTur="qzCizgili"] {
    background: transparent; color: @qzMor; border: 1px solid @qzMor; border-radius: 12px;
    padding: 12px 16px; font-weight: 600; }
QPushButton[tnTur="qzCizgili"]:hover, QPushButton[tnTur="qzMetin"]:hover { background: @qzLila; }
QPushButton[tnTur="qzCizgili"]:disabled, QPushButton[tnTur="qzMetin"]:disabled { color: @gri; border-color: @qzLilaKenar; }
QPushButton[tnTur="qzMetin"] {
    background: transparent; color: @qzMor; border: none; border-radius: 12px;
    padding: 8px 12px; font-weight: 600; }
QToolButton[tnTur="qzGeri"] { background: transparent; border: none; border-radius: 18px; padding: 6px; }
QToolButton[tnTur="qzGeri"]:hover, QToolButton[tnTur="qzGeri"]:focus { background: @qzRozet; }
)");
    // @qzLilaKenar must stay ahead of @qzLila, which is its beginning. @beyaz and @gri are listed
    // again because this text is filled in by itself, before it is joined to the others.
    const std::pair<const char*, QString> yerler[] = {
        {"@qzRozet", css(renk::qzRozet)},
        {"@beyaz", css(renk::beyaz)},
        {"@qzLilaKenar", css(renk::qzLilaKenar)},
        {"@qzLila", css(renk::qzLila)},
        {"@qzMor", css(renk::qzMor)},
        {"@qzKirmizi", css(renk::qzKirmizi)},
        {"@gri", css(renk::gri)},
    };
    for (const auto& [ad, deger] : yerler) s.replace(QLatin1String(ad), deger);
    return s;
}

// ---- The status compose page's kinds ----
QString durumStilMetni() {
    // The two input kinds name their :focus state as well, since the general field rule would
    // otherwise give them its thick border and its padding on focus. beyazDugme repeats its normal
    // colours for :disabled, so switching it off does not change how it looks.
    QString s = QStringLiteral(R"(
QPushButton[tnTur="beyazDugme"] {
    background: @beyaz; color: @yesil; border: none; border-radius: 12px;
    padding: 8px 16px; font-weight: 600; }
QPushButton[tnTur="beyazDugme"]:disabled { background: @beyaz; color: @yesil; }
QPushButton[tnTur="seffafMetin"] {
    background: transparent; color: @beyaz; border: none; border-radius: 12px;
    padding: 8px 12px; font-weight: 600; }
QTextEdit[tnTur="durumGirdisi"], QTextEdit[tnTur="durumGirdisi"]:focus {
    background: transparent; color: @beyaz; border: none; padding: 0px; }
QLineEdit[tnTur="durumYaniti"], QLineEdit[tnTur="durumYaniti"]:focus {
    background: transparent; color: @beyaz; border: 1px solid @yariBeyaz; border-radius: 16px;
    padding: 8px 14px; }
QFrame[tnTur="kesfetKart"] {
    background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 @kesfet0, stop: 0.5 @kesfet1, stop: 1 @kesfet2);
    border: 1px solid @kesfetKenar; border-radius: 16px; margin: 0px; }
QToolButton[tnTur="koyuIkon"] { background: transparent; border: none; border-radius: 18px; padding: 6px; }
QToolButton[tnTur="koyuIkon"]:hover, QToolButton[tnTur="koyuIkon"]:focus { background: @perdeBeyaz; }
)");
    // No name here is the beginning of another, so these entries may stand in any order. @beyaz is
    // not found inside @yariBeyaz or @perdeBeyaz, because the match includes the @ sign.
    const std::pair<const char*, QString> yerler[] = {
        {"@kesfet0", css(renk::kesfetKart[0])}, {"@kesfet1", css(renk::kesfetKart[1])},
        {"@kesfet2", css(renk::kesfetKart[2])}, {"@kesfetKenar", css(renk::kesfetKenar)},
        {"@yariBeyaz", css(renk::yariBeyaz)},   {"@beyaz", css(renk::beyaz)},
        {"@yesil", css(renk::yesil)},           {"@perdeBeyaz", css(renk::beyazPerde)},
    };
    for (const auto& [ad, deger] : yerler) s.replace(QLatin1String(ad), deger);
    return s;
}

// The family quiz's option buttons and progress bar.
QString oyunStilMetni() {
    // The first rule gives the three button kinds one shape and the neutral colours; the next two
    // select just as closely and win by coming later, so they must stay below it. Moving a button
    // from one kind to another thus changes its colours but not its size.
    QString s = QStringLiteral(R"(
QPushButton[tnTur="oyunSecenek"], QPushButton[tnTur="oyunDogru"], QPushButton[tnTur="oyunYanlis"] {
    background: @oyunSecenek; color: @oyunYazi; border: none; border-radius: 12px; padding: 14px 18px; }
QPushButton[tnTur="oyunDogru"] { background: @oyunDogru; color: @beyaz; }
QPushButton[tnTur="oyunYanlis"] { background: @oyunYanlis; color: @beyaz; }
QPushButton[tnTur="oyunSecenek"]:focus, QPushButton[tnTur="oyunDogru"]:focus,
QPushButton[tnTur="oyunYanlis"]:focus { border: 2px solid @oyunYazi; }
QProgressBar[tnTur="oyunIlerleme"] { background: @oyunSecenek; border: none; border-radius: 3px; }
QProgressBar[tnTur="oyunIlerleme"]::chunk { background: @pembe; border-radius: 3px; }
)");
    // The table names and the kind names look alike, but the quoted values in the selectors have
    // no @ sign, so replacing @oyunSecenek leaves tnTur="oyunSecenek" alone.
    const std::pair<const char*, QString> yerler[] = {
        {"@oyunSecenek", css(renk::oyunSecenek)},
        {"@oyunYazi", css(renk::oyunSecenekYazi)},
        {"@oyunDogru", css(renk::oyunDogru)},
        {"@oyunYanlis", css(renk::oyunYanlis)},
        {"@pembe", css(renk::pembe)},
        {"@beyaz", css(renk::beyaz)},
    };
    for (const auto& [ad, deger] : yerler) s.replace(QLatin1String(ad), deger);
    return s;
}

// Sets the same roles for all three colour groups, so an inactive window looks like the active
// one. The disabled group differs in four places: the three text roles take a faded dark tone, and
// the highlight turns from green to the border colour.
QPalette paletYap() {
    QPalette p;
    // The first byte is the alpha: 0x99 is 153 of 255, that is 60 percent.
    const QColor pasif = QColor::fromRgba(0x991F2A22);
    for (auto grup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool kapali = grup == QPalette::Disabled;
        p.setColor(grup, QPalette::Window, renk::parsomen);
        p.setColor(grup, QPalette::WindowText, kapali ? pasif : renk::metin);
        p.setColor(grup, QPalette::Base, renk::krem);
        p.setColor(grup, QPalette::AlternateBase, renk::parsomen);
        p.setColor(grup, QPalette::Text, kapali ? pasif : renk::metin);
        p.setColor(grup, QPalette::PlaceholderText, renk::gri);
        p.setColor(grup, QPalette::Button, renk::krem);
        p.setColor(grup, QPalette::ButtonText, kapali ? pasif : renk::yesil);
        p.setColor(grup, QPalette::BrightText, renk::kirmizi);
        p.setColor(grup, QPalette::Highlight, kapali ? renk::kenar : renk::yesil);
        p.setColor(grup, QPalette::HighlightedText, renk::beyaz);
        p.setColor(grup, QPalette::Link, renk::yesil);
        p.setColor(grup, QPalette::LinkVisited, renk::bakir);
        p.setColor(grup, QPalette::ToolTipBase, renk::krem);
        p.setColor(grup, QPalette::ToolTipText, renk::metin);
        p.setColor(grup, QPalette::Light, renk::beyaz);
        p.setColor(grup, QPalette::Midlight, renk::krem);
        p.setColor(grup, QPalette::Mid, renk::kenar);
        p.setColor(grup, QPalette::Dark, renk::gri);
        // Black at alpha 0x33, 51 of 255 or 20 percent.
        p.setColor(grup, QPalette::Shadow, QColor::fromRgba(0x33000000));
    }
    return p;
}

}  // namespace

// These family names serve both the QFont objects and the sheet, where @serif is replaced by the
// first; changing a name here changes both.
QString serifAile() { return QStringLiteral("DejaVu Serif"); }
QString sansAile() { return QStringLiteral("DejaVu Sans"); }
QString emojiAile() { return QStringLiteral("Noto Color Emoji"); }

QFont serif(qreal piksel, int agirlik) { return yaziYap(serifAile(), piksel, agirlik); }
QFont sans(qreal piksel, int agirlik) { return yaziYap(sansAile(), piksel, agirlik); }

// Gives the font and colour of a role at its basic size, without the user's text scale;
// cizimYazisi applies that for painted text, and gorunum_ayar::olcekUygula is called for tagged
// widgets. The numbers are logical pixels, fractions allowed: Sayac's 10.5 becomes 7.875 pt. The
// switch has no default, so a compiler can warn about a role that was left out.
YaziStili stil(Rol rol) {
    switch (rol) {
        case Rol::Marka:
            return {serif(32, 700), renk::yesil};
        case Rol::Gosterim:
            return {serif(28, 700), renk::yesil};
        case Rol::SayfaBasligi:
            return {serif(22, 700), renk::yesil};
        case Rol::KartBasligi:
            return {serif(20, 700), renk::metin};
        case Rol::BolumBasligi:
            return {serif(17, 700), renk::yesil};
        case Rol::SatirBasligi:
            return {serif(15, 700), renk::metin};
        case Rol::Alinti: {
            // serif and sans have no argument for italics, so the font is made first and slanted
            // before it is returned.
            QFont f = serif(15);
            f.setItalic(true);
            return {f, renk::metin};
        }
        case Rol::GovdeBuyuk:
            return {sans(15), renk::metin};
        case Rol::Govde:
            return {sans(14), renk::metin};
        case Rol::GovdeKucuk:
            return {sans(13.5), renk::metin};
        case Rol::Aciklama:
            return {sans(12.5), renk::metin};
        case Rol::Dipnot:
            return {sans(12), renk::metin};
        case Rol::VurguBuyuk:
            return {sans(17, 700), renk::metin};
        case Rol::Vurgu:
            return {sans(14, 600), renk::metin};
        case Rol::VurguKucuk:
            return {sans(13, 600), renk::metin};
        case Rol::Etiket:
            return {sans(12.5, 600), renk::metin};
        case Rol::EtiketKucuk:
            return {sans(11.5, 600), renk::metin};
        case Rol::Sayac:
            return {sans(10.5, 700), renk::metin};
        case Rol::Sekme:
            // The size comes from the same constant as @sekme in the sheet, so this role and the
            // QTabBar tabs stay equal in size. The weight 500 and the grey are written in both
            // places and have to be changed together.
            return {sans(olcu::sekmeEtiket, 500), renk::gri};
        case Rol::AgacAdi:
            return {serif(13, 700), renk::metin};
        case Rol::AgacAlt:
            return {sans(11), renk::metin};
        case Rol::AgacEtiket:
            return {sans(10.5, 600), renk::metin};
        case Rol::HapBaslik:
            return {serif(12.5, 700), renk::metin};
        case Rol::HapAd:
            return {sans(9.5), renk::metin};
        case Rol::AgacCip:
            return {sans(11, 500), renk::metin};
        case Rol::Kunye:
            return {sans(8), renk::metin};
        case Rol::AraBaslik:
            return {serif(16, 700), renk::yesil};
        case Rol::BuyukBaslik:
            return {serif(24, 700), renk::metin};
        case Rol::BuyukSayi:
            return {sans(26, 700), renk::metin};
        case Rol::Bayrak:
            return {sans(26), renk::metin};
        case Rol::Kalin:
            return {sans(14, 700), renk::metin};
        case Rol::KalinYesil:
            return {sans(14, 700), renk::yesil};
        case Rol::YilSutunu:
            return {serif(14, 700), renk::bakir};
        case Rol::GovdeOrta:
            return {sans(13), renk::metin};
        case Rol::EgikKucuk: {
            QFont f = sans(13.5);
            f.setItalic(true);
            return {f, renk::metin};
        }
        case Rol::DurumMetni:
            return {serif(26, 600), renk::beyaz};
        case Rol::DurumAltYazi:
            return {sans(16, 600), renk::beyaz};
        case Rol::ArtiSayi:
            return {sans(20, 700), renk::beyaz};
        case Rol::RenkliKart:
            return {sans(16, 800), renk::beyaz};
        case Rol::RenkliListe:
            return {sans(17, 800), renk::beyaz};
        case Rol::Renkli:
            return {sans(18, 800), renk::beyaz};
        case Rol::RenkliAd:
            return {sans(20, 800), renk::beyaz};
        case Rol::RenkliSkor:
            return {sans(26, 800), renk::beyaz};
        case Rol::KesfetIkon:
            return {sans(30), renk::metin};
        case Rol::GaleriBasligi:
            return {sans(16, 500), renk::beyaz};
        case Rol::OrtaAgirlik:
            return {sans(14, 500), renk::metin};
        case Rol::OyunSoru:
            return {sans(21, 700), renk::metin};
        case Rol::OyunSecenek:
            return {sans(16), renk::metin};
        case Rol::OyunMadalya:
            return {sans(64), renk::metin};
        case Rol::KalinBuyuk:
            return {sans(16, 700), renk::metin};
        case Rol::EnKoyu:
            return {sans(14, 800), renk::metin};
        case Rol::CeviriAlani:
            return {sans(20), renk::metin};
        case Rol::CeviriSonucu:
            return {sans(26, 800), renk::metin};
        case Rol::NotSatiri: {
            QFont f = sans(12.5);
            f.setItalic(true);
            return {f, renk::metin};
        }
    }
    // Reached just for a value outside the enum; it gives the same style as Govde.
    return {sans(14), renk::metin};
}

// Uses the text scale in force at the moment of the call. The font returned does not follow later
// changes, so painting code has to ask again after one.
QFont cizimYazisi(Rol rol) { return cizimYazisi(rol, gorunum_ayar::yaziOlcek()); }

// For text drawn with a QPainter, where the device turns points into pixels by its own dpi. Govde
// is 10.5 pt; at scale 1.5 and 192 dpi it becomes 10.5 * 1.5 * 0.5 = 7.875 pt, which that device
// draws as 21 pixels, the same as 14 px times 1.5. dpi divides, so it must be above zero.
QFont cizimYazisi(Rol rol, double olcek, qreal dpi) {
    QFont f = stil(rol).yazi;
    // The role's sizes are points at 96 dpi.
    f.setPointSizeF(f.pointSizeF() * olcek * (96.0 / dpi));
    return f;
}

// The link between the enum and the sheets. Several texts are shorter than the enum names, such as
// "dolu" for DoluDugme and "ikincil" for IkincilMetin, so they cannot be derived from them. A new
// kind needs a case here and a rule with the same text in one of the sheets; without a match the
// widget keeps its general look.
QString turAdi(Tur tur) {
    switch (tur) {
        case Tur::Kart:
            return QStringLiteral("kart");
        case Tur::DoluDugme:
            return QStringLiteral("dolu");
        case Tur::TehlikeDugme:
            return QStringLiteral("tehlike");
        case Tur::TehlikeCizgili:
            return QStringLiteral("tehlikeCizgili");
        case Tur::CizgiliDugme:
            return QStringLiteral("cizgili");
        case Tur::MetinDugme:
            return QStringLiteral("metin");
        case Tur::Cip:
            return QStringLiteral("cip");
        case Tur::UstBar:
            return QStringLiteral("ustBar");
        case Tur::UstBaslik:
            return QStringLiteral("ustBaslik");
        case Tur::Ayrac:
            return QStringLiteral("ayrac");
        case Tur::IkincilMetin:
            return QStringLiteral("ikincil");
        case Tur::Yuzen:
            return QStringLiteral("yuzen");
        case Tur::Sayfa:
            return QStringLiteral("sayfa");
        case Tur::Serit:
            return QStringLiteral("serit");
        case Tur::Istem:
            return QStringLiteral("istem");
        case Tur::UyariIstem:
            return QStringLiteral("uyariIstem");
        case Tur::UyariSeridi:
            return QStringLiteral("uyariSeridi");
        case Tur::HataSeridi:
            return QStringLiteral("hataSeridi");
        case Tur::ResimYeri:
            return QStringLiteral("resimYeri");
        case Tur::AltBar:
            return QStringLiteral("altBar");
        case Tur::SayiRozeti:
            return QStringLiteral("sayiRozeti");
        case Tur::Tutamak:
            return QStringLiteral("tutamak");
        case Tur::Secici:
            return QStringLiteral("secici");
        case Tur::OlumluKutu:
            return QStringLiteral("olumluKutu");
        case Tur::AltinKutu:
            return QStringLiteral("altinKutu");
        case Tur::YuzenYesil:
            return QStringLiteral("yuzenYesil");
        case Tur::FerahMenu:
            return QStringLiteral("ferahMenu");
        case Tur::QzKart:
            return QStringLiteral("qzKart");
        case Tur::QzGirdi:
            return QStringLiteral("qzGirdi");
        case Tur::QzGirdiHata:
            return QStringLiteral("qzGirdiHata");
        case Tur::QzCizgili:
            return QStringLiteral("qzCizgili");
        case Tur::QzMetin:
            return QStringLiteral("qzMetin");
        case Tur::QzGeri:
            return QStringLiteral("qzGeri");
        case Tur::Pencere:
            return QStringLiteral("pencere");
        case Tur::PencereBasligi:
            return QStringLiteral("pencereBasligi");
        case Tur::BeyazDugme:
            return QStringLiteral("beyazDugme");
        case Tur::SeffafMetin:
            return QStringLiteral("seffafMetin");
        case Tur::DurumGirdisi:
            return QStringLiteral("durumGirdisi");
        case Tur::DurumYaniti:
            return QStringLiteral("durumYaniti");
        case Tur::GradyanDugme:
            return QStringLiteral("gradyan");
        case Tur::KaldirDugmesi:
            return QStringLiteral("kaldir");
        case Tur::KesfetKart:
            return QStringLiteral("kesfetKart");
        case Tur::HataKutu:
            return QStringLiteral("hataKutu");
        case Tur::BeyazKutu:
            return QStringLiteral("beyazKutu");
        case Tur::KoyuIkon:
            return QStringLiteral("koyuIkon");
        case Tur::OyunSecenek:
            return QStringLiteral("oyunSecenek");
        case Tur::OyunDogru:
            return QStringLiteral("oyunDogru");
        case Tur::OyunYanlis:
            return QStringLiteral("oyunYanlis");
        case Tur::OyunIlerleme:
            return QStringLiteral("oyunIlerleme");
        case Tur::KesfetHap:
            return QStringLiteral("kesfetHap");
    }
    // A value outside the enum gives a null string, which none of the kind selectors match.
    return {};
}

// May be called again on the same widget to change its kind; a null widget is ignored. The order
// counts: the property first, then the new polish that reads it, then the text scale, then the
// repaint.
void turAta(QWidget* w, Tur tur) {
    if (!w) return;
    w->setProperty(turOzelligi, turAdi(tur));
    // A plain QWidget paints a style-sheet background only when asked to.
    w->setAttribute(Qt::WA_StyledBackground, true);
    // Qt does not look at property selectors again when a property changes. Taking the style off
    // and putting it back makes it match the rules anew; without this a widget already shown would
    // keep its former look.
    w->style()->unpolish(w);
    w->style()->polish(w);
    // Polishing may hand the widget the sheet's font again, unscaled.
    gorunum_ayar::olcekUygula(w);
    // Asks for a repaint, which Qt carries out later from the event loop, so several changes in a
    // row are painted together.
    w->update();
}

// Just builds the values and leaves the application untouched until uygula. The main sheet goes
// first: among rules that select equally closely the later one wins, so the special kinds can
// override the general field and button rules.
Tema tnTema() {
    Tema t;
    t.palet = paletYap();
    t.yazi = stil(Rol::Govde).yazi;
    t.stil = stilMetni() + qzStilMetni() + durumStilMetni() + oyunStilMetni();
    return t;
}

void uygula(QApplication& uygulama, const Tema& t) {
    // Fusion draws only from the palette, so no desktop theme (dark or not) shows through.
    if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) uygulama.setStyle(s);
    uygulama.setPalette(t.palet);
    // The base font goes in at its basic size, 14 px or 10.5 pt, for widgets that no more specific
    // font rule reaches.
    uygulama.setFont(t.yazi);
    // A style sheet stops fonts from passing to children unless told otherwise, and the text
    // scale reaches most texts through their parents.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, true);
    uygulama.setStyleSheet(t.stil);
    // The sheet sets outline to none on buttons and frames, so without this call they would show
    // no keyboard focus ring.
    odak_halkasi::kur(uygulama);
}

// Returns the family name to use for glyphs, or an empty string when the font is found neither as
// a file nor in the system. The search runs on the first call and its answer is kept for the life
// of the process, a failed one included, so a font installed later is not noticed until a restart.
// The first call must come after the application object exists, because the font database needs
// it.
QString ikonAilesi() {
    static const QString aile = [] {
        // addApplicationFont gives -1 when the file is missing or unreadable. The family is then
        // read from the font itself, so it need not equal the name tried further down.
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(ikonDosyasi));
        if (id >= 0) {
            const QStringList aileler = QFontDatabase::applicationFontFamilies(id);
            if (!aileler.isEmpty()) return aileler.first();
        }
        // Not at the usual place: the font may still be known to the system.
        const QString ad = QStringLiteral("Material Icons");
        // The name is checked first because QFont accepts an unknown family and quietly
        // substitutes another font; the empty string lets glifCiz draw nothing instead.
        return QFontDatabase::families().contains(ad) ? ad : QString();
    }();
    return aile;
}

namespace {
// Paints the glyph on a transparent square of kenar device pixels; a size of zero or less gives a
// null pixmap. With no icon font the result is a fully transparent picture of the right size, so
// layouts keep their space.
QPixmap glifResmi(char32_t kod, int kenar, const QColor& renk, qreal oran) {
    if (kenar <= 0) return {};
    QImage resim(kenar, kenar, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds whatever was in memory, so it has to be cleared before painting.
    resim.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is turned into a pixmap; an image
        // should not be copied while it is still being painted on.
        QPainter p(&resim);
        glifCiz(p, QRectF(0, 0, kenar, kenar), kod, renk);
    }
    QPixmap px = QPixmap::fromImage(resim);
    // Set after painting, so the drawing above works in plain device pixels. A 48 pixel picture
    // marked with ratio 2 then takes up 24 logical pixels on screen.
    px.setDevicePixelRatio(oran);
    return px;
}

// Works like glifResmi but from an SVG file, which is opened and parsed on each call. A file that
// cannot be read gives a transparent picture of the full size, not a null pixmap.
QPixmap svgCiz(const QString& yol, int kenar, const QColor& renk, qreal oran) {
    if (kenar <= 0) return {};
    QImage resim(kenar, kenar, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    QSvgRenderer cizici(yol);
    if (cizici.isValid()) {
        QPainter p(&resim);
        // The drawing is spread over the whole square, so the source should itself be square to
        // keep its proportions.
        cizici.render(&p, QRectF(0, 0, kenar, kenar));
        // Keep the shape's coverage, take our colour.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // SourceIn multiplies the fill by the alpha already there: a half-covered edge pixel gets
        // renk at 50 percent, and with a disabled colour at 0.38 it ends at 0.19. Empty pixels
        // stay empty, so the whole rectangle can be filled without a mask.
        p.fillRect(resim.rect(), renk);
    }
    QPixmap px = QPixmap::fromImage(resim);
    px.setDevicePixelRatio(oran);
    return px;
}
}  // namespace

// boyut is in logical pixels, unlike the size glifResmi takes. At ratio 1.5 a size of 20 gives a
// picture of 30 device pixels; at 1.25 a size of 18 gives 22.5, rounded to 23. The ratio is
// settled first because it both sets the picture's size and marks it.
QPixmap ikonResmi(char32_t kod, int boyut, const QColor& renk, qreal oran) {
    oran = ekranOrani(oran);
    return glifResmi(kod, qRound(boyut * oran), renk, oran);
}

// QIcon takes ownership of the engine. Unlike the pixmap from ikonResmi, this icon needs no size
// beforehand and fades by itself when its button is disabled.
QIcon ikon(char32_t kod, const QColor& renk) { return QIcon(new GlifMotoru(kod, renk)); }

// Takes its size and ratio by the same rules as ikonResmi, so callers can swap a glyph for an SVG
// without changing their layout.
QPixmap svgResmi(const QString& yol, int boyut, const QColor& renk, qreal oran) {
    oran = ekranOrani(oran);
    return svgCiz(yol, qRound(boyut * oran), renk, oran);
}

// QIcon owns the engine here too. The path is not checked now; a bad one shows up as an empty icon
// when it is drawn.
QIcon svgIkon(const QString& yol, const QColor& renk) { return QIcon(new SvgMotoru(yol, renk)); }

}  // namespace tema

// ---- The tab bar's outlined forms ----
namespace tema {
// Picks the outlined form of a glyph: three codes have an SVG file, one has another glyph in the
// icon font, and any other code comes back in its ordinary form. Callers can therefore pass any
// code. To give another tab an outline, add a case here.
QPixmap cizgiResmi(char32_t kod, int boyut, const QColor& renk, qreal oran) {
    switch (kod) {
        case glif::ev:
            return svgResmi(svg::evCizgi, boyut, renk, oran);
        case glif::soyAgaci:
            return svgResmi(svg::soyAgaciCizgi, boyut, renk, oran);
        case glif::fotograflar:
            return svgResmi(svg::fotograflarCizgi, boyut, renk, oran);
        case glif::kisiler:
            return ikonResmi(glif::kisilerCizgi, boyut, renk, oran);
        default:
            return ikonResmi(kod, boyut, renk, oran);
    }
}
}  // namespace tema

// ---- Fonts sized for a view, a fit or a scale ----
namespace tema {

// A QFont has its size in points or in pixels, and the unit not in use reads as -1, so the font is
// scaled in the unit it came with. In pixels, 13 at 1.3 is 16.9, which becomes 16 with Asagi and
// 17 otherwise. Point sizes may be fractions and are not rounded; there Asagi just sets a floor of
// 1 pt. A font with neither size comes back unchanged.
QFont olcekli(QFont yazi, qreal olcek, Yuvarlama yuvarlama) {
    const bool asagi = yuvarlama == Yuvarlama::Asagi;
    if (yazi.pointSizeF() > 0) {
        const qreal boy = yazi.pointSizeF() * olcek;
        yazi.setPointSizeF(asagi ? std::max(1.0, boy) : boy);
    } else if (yazi.pixelSize() > 0) {
        const qreal boy = yazi.pixelSize() * olcek;
        // The pixel size has to be a whole number of at least 1, so a very small scale stops
        // there.
        yazi.setPixelSize(std::max(1, asagi ? int(std::floor(boy)) : int(std::lround(boy))));
    }
    return yazi;
}

// Gives yazi the size of taban and leaves family, weight and slant as they are. The unit is taken
// over too, since setting one clears the other in QFont. If taban has no size, yazi keeps its own.
QFont boyuyla(QFont yazi, const QFont& taban) {
    if (taban.pointSizeF() > 0)
        yazi.setPointSizeF(taban.pointSizeF());
    else if (taban.pixelSize() > 0)
        yazi.setPixelSize(taban.pixelSize());
    return yazi;
}

// Shrinks the font until the text fits the width on one line, and never enlarges it. A width of
// zero or less counts as no limit, which suits a view not yet laid out. The font must be sized in
// points: one sized in pixels reads as -1 pt, so the loop does not run and it comes back
// unchanged.
QFont sigan(QFont yazi, const QString& metin, qreal genislik) {
    const qreal dogal = QFontMetricsF(yazi).horizontalAdvance(metin);
    if (dogal <= genislik || genislik <= 0) return yazi;
    // Widths do not fall exactly with the size: start from the ratio, then step down.
    for (qreal boy = yazi.pointSizeF() * genislik / dogal; boy > 1; boy -= 0.25) {
        yazi.setPointSizeF(boy);
        if (QFontMetricsF(yazi).horizontalAdvance(metin) <= genislik) break;
    }
    return yazi;
}

// Unlike the role versions, this one takes the size outright and ignores the font's former size
// and the text scale. 16 pixels is 12 pt at 96 dpi and 3.84 pt at 300 dpi, and both come out as 16
// of the device's pixels. A dpi below 1 is treated as 1, so the division cannot fail.
QFont cizimYazisi(QFont yazi, qreal piksel, qreal dpi) {
    yazi.setPointSizeF(piksel * 72.0 / qMax<qreal>(1, dpi));
    return yazi;
}

// For callers that draw glyphs as text themselves. The size is in pixels, not points, so it does
// not change with the device's dpi; piksel must be above zero, or Qt ignores it.
QFont ikonYazisi(int piksel) {
    QFont f(ikonAilesi());
    f.setPixelSize(piksel);
    return f;
}

// The emoji family stands alone here instead of second as in yaziYap, so characters that the text
// font also has are still taken from the emoji font. The sizes 18 and 16 are points, not the
// logical pixels used by the roles, and they replace the size that yazi came with.
QFont bayrakYazisi(QFont yazi, Bayrak yer) {
    yazi.setFamilies({emojiAile()});
    yazi.setPointSizeF(yer == Bayrak::Dugme ? 18 : 16);
    return yazi;
}

}  // namespace tema
