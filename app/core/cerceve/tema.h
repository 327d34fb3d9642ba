#pragma once
// The one look of the application: a light scheme of dark green, copper and cream on
// parchment, serif titles, flat bordered cards and rounded controls. There is no dark
// variant; tema::uygula forces the palette and the Fusion style so a dark desktop setting
// cannot leak in.
//
// Views take their look in three ways:
//   - the application style sheet, by widget class and by the "tnTur" property
//     (tema::turAta(w, tema::Tur::Kart));
//   - the named colours and text styles below, for what they paint themselves;
//   - tema::ikon for the Material Design icon glyphs, tema::svgIkon for our own outlines.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QPalette>
#include <QPixmap>
#include <QString>

class QApplication;
class QWidget;

namespace tema {

// Named colours. Each exactly as the look defines it, with its alpha where it has one.
namespace renk {
inline const QColor yesil = QColor::fromRgba(0xFF2F4A35);       // primary, display texts
inline const QColor bakir = QColor::fromRgba(0xFFB5651D);       // secondary, selected tab
inline const QColor krem = QColor::fromRgba(0xFFFFFDF8);        // surface: cards, bars
inline const QColor kirmizi = QColor::fromRgba(0xFFB42318);     // error
inline const QColor parsomen = QColor::fromRgba(0xFFF6F1E7);    // window background
inline const QColor metin = QColor::fromRgba(0xFF1F2A22);       // body text
inline const QColor kenar = QColor::fromRgba(0xFFE3DCCB);       // card, field and divider lines
inline const QColor ada = QColor::fromRgba(0xFF7C9A80);         // sage: focus ring, empty-state icons
inline const QColor gri = QColor::fromRgba(0xFF6B7268);         // secondary text, empty states
inline const QColor kum = QColor::fromRgba(0xFFEFE7D6);         // behind loading or missing pictures
inline const QColor acikYesil = QColor::fromRgba(0xFFE6EDE3);   // approvals, positive prompts, tab marker
inline const QColor beyaz = QColor::fromRgba(0xFFFFFFFF);       // filled input fields, text on green
inline const QColor pembe = QColor::fromRgba(0xFFEC4899);       // the discover entry
inline const QColor altinZemin = QColor::fromRgba(0xFFF7ECCB);  // gold badge
inline const QColor altin = QColor::fromRgba(0xFF7A5B00);
inline const QColor kirmiziZemin = QColor::fromRgba(0xFFFBE4E1);  // red badge
inline const QColor golge = QColor::fromRgba(0x14000000);         // the soft shadow of pictures
inline const QColor amber = QColor::fromRgba(0xFF6B5200);         // warnings: strips, prompts
inline const QColor solukSari = QColor::fromRgba(0xFFFDF6E3);     // behind warnings
inline const QColor cimen = QColor::fromRgba(0xFF3F6147);         // relation lines, kinship
inline const QColor mor = QColor::fromRgba(0xFF6B4E9B);           // a grave among a person's places
}  // namespace renk

// Sizes of the themed controls, in logical pixels, for views that paint them.
namespace olcu {
inline constexpr qreal kartYaricap = 14;
inline constexpr qreal dugmeYaricap = 12;
inline constexpr qreal alanYaricap = 10;
inline constexpr qreal cipYaricap = 99;  // fully rounded
inline constexpr qreal odakKalinlik = 1.6;
inline constexpr qreal ustBarBaslik = 21;
inline constexpr qreal sekmeEtiket = 11.5;
}  // namespace olcu

// Spacings between the views of a layout and margins around its content, in logical pixels.
// Each stands exactly as the look gives it; a value the look names that is missing here is
// added, never rounded to a neighbour.
namespace aralik {
inline constexpr int kil = 2;             // a title and the line under it
inline constexpr int ince = 3;            // a chip's words and its edge
inline constexpr int dar = 4;             // a dense row's top and bottom, an icon and its words
inline constexpr int az = 6;              // a heading and what it heads
inline constexpr int kucuk = 8;           // buttons side by side, the rows of a card
inline constexpr int orta = 10;           // a section's parts
inline constexpr int olagan = 12;         // the parts of a form, a card's rows
inline constexpr int rahat = 14;          // a card's inner edge, a row's leading view and its texts
inline constexpr int genis = 16;          // a page's sides, a row's sides
inline constexpr int bol = 18;            // the tree pages' sides
inline constexpr int ferah = 20;          // a form's sides
inline constexpr int buyuk = 24;          // below a page's last card, a sign-in form's sides
inline constexpr int iri = 28;            // below a form's last control
inline constexpr int dev = 32;            // around a page of its own in a wide window
inline constexpr int kutuGirintisi = 26;  // a line under a check box, in line with its words
inline constexpr int formUstu = 56;       // above a sign-in form's first view
inline constexpr int bosUstu = 60;        // above an empty list's state
inline constexpr int aramaBosUstu = 80;   // above an empty search's state
inline constexpr int listeSonu = 80;      // below a memory list's last card
}  // namespace aralik

// Margins the pages and cards share (left, top, right, bottom).
namespace pay {
constexpr QMargins esit(int pay) { return {pay, pay, pay, pay}; }
constexpr QMargins simetrik(int yatay, int dikey) { return {yatay, dikey, yatay, dikey}; }
inline constexpr QMargins sayfa{aralik::genis, aralik::genis, aralik::genis,
                                aralik::buyuk};  // a page's column
inline constexpr QMargins kart{aralik::rahat, aralik::rahat, aralik::rahat,
                               aralik::rahat};  // a card's content
inline constexpr QMargins satir{aralik::rahat, aralik::olagan, aralik::rahat,
                                aralik::olagan};  // a row in a card
}  // namespace pay

// Font families; the emoji family is a fallback of every font made here.
QString serifAile();  // "DejaVu Serif"
QString sansAile();   // "DejaVu Sans"
QString emojiAile();  // "Noto Color Emoji"

// A font of the family at a size in logical pixels (fractions allowed) and a CSS weight
// (400 regular, 500 medium, 600 semi-bold, 700 bold).
QFont serif(qreal piksel, int agirlik = 400);
QFont sans(qreal piksel, int agirlik = 400);

// Text roles: every text of a screen takes its font and colour from one of these, so sizes
// live here and nowhere else. The comment gives size (logical pixels), weight and colour.
enum class Rol {
    Marka,         // serif 32 bold green: the brand on the sign-in screen
    Gosterim,      // serif 28 bold green: the name on the start-up page
    SayfaBasligi,  // serif 22 bold green: a page's title inside its body, a sheet's title
    KartBasligi,   // serif 20 bold body colour: a person on a sheet, a tile's value, a dialog's title
    BolumBasligi,  // serif 17 bold green: a section's title
    SatirBasligi,  // serif 15 bold body colour: a name in a list
    Alinti,        // serif 15 italic body colour: a quotation
    GovdeBuyuk,    // sans 15: an empty state's text, a lone line
    Govde,         // sans 14: the application font
    GovdeKucuk,    // sans 13.5
    Aciklama,      // sans 12.5: secondary lines under a title
    Dipnot,        // sans 12: captions, field labels
    VurguBuyuk,    // sans 17 bold: the account's name
    Vurgu,         // sans 14 semi-bold: a row's title, a call to action
    VurguKucuk,    // sans 13 semi-bold: a strip's text, a card's title
    Etiket,        // sans 12.5 semi-bold: a pill, a small count
    EtiketKucuk,   // sans 11.5 semi-bold: badges, headings of details
    Sayac,         // sans 10.5 bold: the number on a count badge
    Sekme,         // sans 11.5 medium: the tab bar

    // Of what the tree canvas and the map paint, at the canvas's own zoom.
    AgacAdi,     // serif 13 bold: the name on a person's card
    AgacAlt,     // sans 11: the card's line of years
    AgacEtiket,  // sans 10.5 semi-bold: the card's relation label
    HapBaslik,   // serif 12.5 bold: a family pill's title
    HapAd,       // sans 9.5: the names on a family pill
    AgacCip,     // sans 11 medium: a chip on the canvas
    Kunye,       // sans 8: the map's credit line

    // Exact styles of the family tree's and the account's detail screens.
    AraBaslik,    // serif 16 bold green: a group's heading inside a section
    BuyukBaslik,  // serif 24 bold body colour: the subject of a statistics page
    BuyukSayi,    // sans 26 bold body colour: the number on a count card
    Bayrak,       // sans 26: a flag standing as a card's picture
    Kalin,        // sans 14 bold body colour: a bold line at the body size
    KalinYesil,   // sans 14 bold green: a card's leading line in the accent green
    YilSutunu,    // serif 14 bold copper: a timeline's column of years
    GovdeOrta,    // sans 13: an explanation above an action
    EgikKucuk,    // sans 13.5 italic body colour: a line saying what a record lacks

    // The status compose page, white on the status's colour or on the photo.
    DurumMetni,    // serif 26 semi-bold white: a text status as it is typed
    DurumAltYazi,  // sans 16 semi-bold white: a photo's caption

    // The media tiles.
    ArtiSayi,  // sans 20 bold white: the count of a mosaic's further items

    NotSatiri,  // sans 12.5 italic: a record's own note under its lines

    // Gradient titles (RenkliBaslik), sans weight 800 painted with the title gradient.
    RenkliKart,   // 16: a discover card's title, a section's heading
    RenkliListe,  // 17: a title in a list of made things
    Renkli,       // 18: a page's heading
    RenkliAd,     // 20: a project's name
    RenkliSkor,   // 26: a score
    KesfetIkon,   // sans 30: the emoji at the head of a discover hub card
    // The media gallery's bar.
    GaleriBasligi,  // sans 16 medium white: "2 / 5" over the dark page
    OrtaAgirlik,    // sans 14 medium body colour: a read notification's title

    // The family quiz.
    OyunSoru,     // sans 21 bold: the question
    OyunSecenek,  // sans 16: an option's words on its button
    OyunMadalya,  // sans 64: the medal of the end view
    KalinBuyuk,   // sans 16 bold: the verdict under the options, the leaderboard's heading
    EnKoyu,       // sans 14 weight 800: the user's own row on a leaderboard
    // The name transliterator: the name as typed and its reading.
    CeviriAlani,   // sans 20 body colour
    CeviriSonucu,  // sans 26 weight 800 body colour
};
struct YaziStili {
    QFont yazi;
    QColor renk;
};
YaziStili stil(Rol rol);
// The role's font for a view that paints its own text, which the text scale of the widgets does
// not reach: at the live text scale, or at `olcek` for a device of `dpi` logical dots per inch
// (a painter's device: a fractional pixel size stays exact on any screen).
QFont cizimYazisi(Rol rol);
QFont cizimYazisi(Rol rol, double olcek, qreal dpi = 96);

// Kinds of themed widgets, set as the "tnTur" property that the style sheet selects on.
enum class Tur {
    Kart,          // a QFrame: cream, 1-unit beige border inside, radius 14, no shadow
    DoluDugme,     // a QPushButton: green, white text, 18 × 14 inner space, radius 12
    TehlikeDugme,  // a filled QPushButton in red, for confirming a removal
    CizgiliDugme,  // a QPushButton: green text, beige border, 16 × 12 inner space, radius 12
    MetinDugme,    // a QPushButton drawn as plain green text
    Cip,           // a QPushButton or QLabel, fully rounded
    UstBar,        // the top bar: cream, green foreground, flat
    UstBaslik,     // the top bar's title QLabel: serif 21 bold green, at the start
    Ayrac,         // a QFrame line in the divider colour
    IkincilMetin,  // a QLabel in grey
    Yuzen,         // the floating action button: copper, white glyph and text, radius 16
    Sayfa,         // a scroll page: no frame, the window's background shows through
    Serit,         // a sideways strip of chips with a thin scroll bar

    // The outlined button of leaving something.
    TehlikeCizgili,  // a QPushButton: red words and red border, 16 × 12 inner space, radius 12

    // The shell's and the home tab's own surfaces.
    Istem,        // a pressable prompt (a QFrame): pale green, radius 12, no border
    UyariIstem,   // the same on pale yellow, for what waits on the user
    UyariSeridi,  // a strip across the page (a QFrame): pale yellow, flat
    HataSeridi,   // the same on pale red
    ResimYeri,    // a QLabel standing for a missing picture: sand, radius 10
    AltBar,       // the bottom navigation bar: cream, a divider line above
    SayiRozeti,   // a QLabel: the small red pill of an unread count, white text

    // Of the sign-in screen and the sheets.
    Tutamak,     // a QFrame: the grip atop a sheet, a 40 × 4 beige bar, rounded
    Secici,      // a QFrame holding chips (Dugme Cip) as the segments of one choice: a bordered
                 // cream box, its segments borderless, grey, the chosen one light green
    OlumluKutu,  // a QFrame: a positive note, light green with a sage border, radius 12
    AltinKutu,   // a QFrame: a recorded disagreement, pale gold with a gold border, radius 12

    // The tree and people tabs.
    YuzenYesil,  // a floating action button in green instead of copper: the tree tab's add
    FerahMenu,   // a QMenu whose entries stand 48 high: a short list of choices

    // The shared account screens, which keep a look of their own (violet, white card).
    QzKart,       // a QFrame: white, borderless, radius 24
    QzGirdi,      // a QLineEdit: pale lilac, a violet border when focused
    QzGirdiHata,  // the same with a red border: its check failed
    QzCizgili,    // a QPushButton: violet words and border
    QzMetin,      // a QPushButton drawn as violet words
    QzGeri,       // the back QToolButton on the gradient: bare, a translucent white when hovered

    // A window of its own that stands beside the in-window dialogs (the desktop share chooser),
    // set by the platform layer by name.
    Pencere,         // a QDialog: parchment, its buttons as the outlined kind of the dialogs
    PencereBasligi,  // its title QLabel: serif 22 bold green, as a dialog's title

    // The status compose page, over a colour or a photo.
    BeyazDugme,    // a QPushButton: white, dark green words, radius 12
    SeffafMetin,   // a QPushButton drawn as white words with a white icon
    DurumGirdisi,  // a QTextEdit: no frame, transparent, white words, translucent white hint
    DurumYaniti,   // a QLineEdit on a playing status: transparent, white words, a translucent white rim

    // A filled QPushButton on the green-to-copper gradient, white text, as the filled kind.
    GradyanDugme,
    // A small round QToolButton on the body colour: the cross that removes a thumbnail.
    KaldirDugmesi,
    // A QFrame of the discover look: the card gradient left to right, a 1-unit lilac border,
    // radius 16. The AI screens frame their cards with it too.
    KesfetKart,
    // What two merged trees disagree on: a QFrame on pale red with a red border, radius 12, and
    // the white QFrame of one difference inside it, radius 10.
    HataKutu,
    BeyazKutu,
    // A QToolButton on a dark page (the media gallery): bare, a translucent white when hovered
    // or focused.
    KoyuIkon,
    // The family quiz's option buttons (QPushButton): lilac before a choice; after one, the
    // right option green and a wrong choice red, white words on both. Its progress bar in pink.
    OyunSecenek,
    OyunDogru,
    OyunYanlis,
    OyunIlerleme,
    // A QPushButton on a pill of the discover title gradient, radius 24, white words, flat.
    KesfetHap,
};
inline constexpr char turOzelligi[] = "tnTur";
QString turAdi(Tur tur);
void turAta(QWidget* w, Tur tur);

// The theme description handed to the application root.
struct Tema {
    QPalette palet;
    QFont yazi;    // the application font
    QString stil;  // the application style sheet
};
Tema tnTema();

// Applies the theme to the whole application: Fusion style, the palette, the font and
// the style sheet, so every window and dialog, those opened later included, looks alike.
void uygula(QApplication& uygulama, const Tema& t = tnTema());

// Icons. The Material Design icon font is loaded once, on first use.
QString ikonAilesi();  // the family name of the loaded icon font; empty when it is missing
// The glyph `kod` at `boyut` logical pixels in `renk`, at the screen's pixel ratio.
QPixmap ikonResmi(char32_t kod, int boyut, const QColor& renk, qreal oran = 0);
// An icon that draws the glyph at whatever size it is asked for (greyed when disabled).
QIcon ikon(char32_t kod, const QColor& renk = renk::yesil);
// One of our own single-colour SVG shapes (":/assets/ikon/…svg"), recoloured.
QPixmap svgResmi(const QString& yol, int boyut, const QColor& renk, qreal oran = 0);
QIcon svgIkon(const QString& yol, const QColor& renk = renk::yesil);

// Code points of the glyphs in use (the font's own names in the comments).
namespace glif {
inline constexpr char32_t dogrulandi = 0xef76;    // verified
inline constexpr char32_t saat = 0xe8b5;          // schedule
inline constexpr char32_t kirikResim = 0xe3ad;    // broken_image
inline constexpr char32_t bebekArabasi = 0xeb42;  // child_friendly
inline constexpr char32_t ucakKalkis = 0xe905;    // flight_takeoff
inline constexpr char32_t sutunluBina = 0xe84f;   // account_balance
inline constexpr char32_t agac = 0xea63;          // park
inline constexpr char32_t ev = 0xe88a;            // home
inline constexpr char32_t konum = 0xe55f;         // place
inline constexpr char32_t konumEkle = 0xe567;     // add_location
inline constexpr char32_t kitap = 0xea19;         // menu_book
inline constexpr char32_t kisi = 0xe7fd;          // person
inline constexpr char32_t kisiler = 0xe7fb;       // people
inline constexpr char32_t kisiEkle = 0xe7fe;      // person_add
inline constexpr char32_t kisiAra = 0xf106;       // person_search
inline constexpr char32_t sirala = 0xe164;        // sort
inline constexpr char32_t soyAgaci = 0xe97a;      // account_tree
inline constexpr char32_t hata = 0xe001;          // error_outline
inline constexpr char32_t tamam = 0xe86c;         // check_circle
inline constexpr char32_t ara = 0xe8b6;           // search
inline constexpr char32_t ekle = 0xe145;          // add
inline constexpr char32_t geri = 0xe5c4;          // arrow_back
inline constexpr char32_t kapat = 0xe5cd;         // close
inline constexpr char32_t eposta = 0xe0be;        // email
inline constexpr char32_t gizle = 0xe8f5;         // visibility_off
inline constexpr char32_t cepTelefonu = 0xe324;   // phone_android
inline constexpr char32_t yenile = 0xe5d5;        // refresh
inline constexpr char32_t duzenle = 0xe3c9;       // edit
inline constexpr char32_t sil = 0xe872;           // delete
inline constexpr char32_t bilgi = 0xe88e;         // info
inline constexpr char32_t bildirim = 0xe7f4;      // notifications
inline constexpr char32_t sohbet = 0xe0b7;        // chat
inline constexpr char32_t fotograflar = 0xe413;   // photo_library
inline constexpr char32_t dahaFazla = 0xe5d3;     // more_horiz
inline constexpr char32_t kilit = 0xe897;         // lock
inline constexpr char32_t kilitAcik = 0xe898;     // lock_open
inline constexpr char32_t goz = 0xe8f4;           // visibility
inline constexpr char32_t isilti = 0xe65f;        // auto_awesome
inline constexpr char32_t cikis = 0xe9ba;         // logout
inline constexpr char32_t ileri = 0xe5cc;         // chevron_right
inline constexpr char32_t sohbetler = 0xe0bf;     // forum
inline constexpr char32_t grupEkle = 0xe7f0;      // group_add
inline constexpr char32_t etkinlik = 0xe878;      // event
inline constexpr char32_t dunya = 0xe80b;         // public
inline constexpr char32_t pasta = 0xe7e9;         // cake
inline constexpr char32_t cicek = 0xe545;         // local_florist
inline constexpr char32_t is = 0xe8f9;            // work
inline constexpr char32_t hikaye = 0xe666;        // auto_stories
inline constexpr char32_t fotografEkle = 0xe439;  // add_a_photo
inline constexpr char32_t gonder = 0xe163;        // send
inline constexpr char32_t paylas = 0xe80d;        // share
inline constexpr char32_t notEkle = 0xe89c;       // note_add
inline constexpr char32_t yaprak = 0xea35;        // eco
inline constexpr char32_t yukariOk = 0xe5d8;      // arrow_upward
inline constexpr char32_t katmanlar = 0xe53b;     // layers
inline constexpr char32_t sigdir = 0xea10;        // fit_screen
inline constexpr char32_t konumum = 0xe55c;       // my_location
inline constexpr char32_t baglanti = 0xe157;      // link
inline constexpr char32_t bayrak = 0xe153;        // flag
inline constexpr char32_t pusula = 0xe87a;        // explore
inline constexpr char32_t akis = 0xea14;          // dynamic_feed
inline constexpr char32_t oylama = 0xe801;        // poll
inline constexpr char32_t takvim = 0xe935;        // calendar_today
inline constexpr char32_t denetim = 0xf0c5;       // fact_check
inline constexpr char32_t devret = 0xe8d4;        // swap_horiz
inline constexpr char32_t indir = 0xe2c4;         // file_download
inline constexpr char32_t pdf = 0xe415;           // picture_as_pdf
inline constexpr char32_t eslesme = 0xe915;       // compare_arrows
inline constexpr char32_t sorun = 0xe8b2;         // report_problem
inline constexpr char32_t genislet = 0xe5cf;      // expand_more
inline constexpr char32_t daralt = 0xe5ce;        // expand_less
inline constexpr char32_t yazdir = 0xe8ad;        // print
inline constexpr char32_t etiket = 0xe892;        // label
inline constexpr char32_t soru = 0xe8af;          // question_answer
inline constexpr char32_t soruIsareti = 0xe8fd;   // help_outline
inline constexpr char32_t isaret = 0xe54e;        // local_offer
inline constexpr char32_t harita = 0xe55b;        // map
inline constexpr char32_t ceviri = 0xe8e2;        // translate
inline constexpr char32_t kalkan = 0xe8e8;        // verified_user
inline constexpr char32_t telefonKilit = 0xe0dc;  // phonelink_lock
inline constexpr char32_t yaziBoyutu = 0xe245;    // format_size
inline constexpr char32_t gizlilik = 0xf0dc;      // privacy_tip
inline constexpr char32_t yonetici = 0xef3d;      // admin_panel_settings
inline constexpr char32_t secili = 0xe837;        // radio_button_checked
inline constexpr char32_t secilmemis = 0xe836;    // radio_button_unchecked
inline constexpr char32_t bulutYok = 0xe2c1;      // cloud_off
}  // namespace glif

// Outlined shapes the filled font lacks.
namespace svg {
inline const QString kirikResimCizgi = QStringLiteral(":/assets/ikon/kirik_resim.svg");
// The style sheet's drop-down arrow, drawn in the theme's grey (the sheet cannot recolour it).
inline const QString acilirOk = QStringLiteral(":/assets/ikon/acilir_ok.svg");
}  // namespace svg

}  // namespace tema

// ---- The guest screens' colours and glyph ----
namespace tema {
namespace renk {
inline const QColor bakirZemin = QColor::fromRgba(0xFFFBE9DA);  // behind copper: the sample badge, tour signs
inline const QColor altinKenar = QColor::fromRgba(0xFFC9A227);  // the line around the user's own person
}  // namespace renk
namespace glif {
inline constexpr char32_t ileriTers = 0xe5cb;  // chevron_left: ileri in a right-to-left line
}  // namespace glif
}  // namespace tema

// ---- The data export's, leaving's and complaint queue's glyphs ----
namespace tema {
namespace glif {
inline constexpr char32_t kaliciSil = 0xe92b;  // delete_forever
inline constexpr char32_t kalkanDuz = 0xe9e0;  // shield
}  // namespace glif
}  // namespace tema

// ---- The navigator's back arrow and the tab bar's outlined forms ----
namespace tema {
namespace glif {
inline constexpr char32_t geriTers = 0xe5c8;      // arrow_forward: geri in a right-to-left page
inline constexpr char32_t kisilerCizgi = 0xe7fc;  // people_outline
}  // namespace glif
namespace svg {
inline const QString evCizgi = QStringLiteral(":/assets/ikon/ev_cizgi.svg");
inline const QString soyAgaciCizgi = QStringLiteral(":/assets/ikon/soy_agaci_cizgi.svg");
inline const QString fotograflarCizgi = QStringLiteral(":/assets/ikon/fotograflar_cizgi.svg");
}  // namespace svg
// The outlined form of the filled glyph `kod` (an unselected tab): the font's own outline, one
// of our shapes where the font has none, the glyph itself where there is no other form.
QPixmap cizgiResmi(char32_t kod, int boyut, const QColor& renk, qreal oran = 0);
}  // namespace tema

// ---- The shared account screens' colours and glyphs ----
namespace tema {
namespace renk {
inline const QColor qzMor = QColor::fromRgba(0xFF7C3AED);          // the gradient's start, focus
inline const QColor qzTuruncu = QColor::fromRgba(0xFFF97316);      // the gradient's end, tips
inline const QColor qzTuruncuKoyu = QColor::fromRgba(0xFFC2410C);  // a tip's words
inline const QColor qzKirmizi = QColor::fromRgba(0xFFE11D48);      // failures
inline const QColor qzYesil = QColor::fromRgba(0xFF059669);        // notes and success
inline const QColor qzLila = QColor::fromRgba(0xFFF5F3FF);         // the fields' fill
inline const QColor qzLilaKenar = QColor::fromRgba(0xFFE4DCFB);    // an unfocused field's line
inline const QColor qzRozet = QColor::fromRgba(0x33FFFFFF);        // the translucent badge
}  // namespace renk
namespace glif {
inline constexpr char32_t anahtar = 0xe0da;         // vpn_key
inline constexpr char32_t okunmusPosta = 0xf18c;    // mark_email_read
inline constexpr char32_t okunmamisPosta = 0xf18a;  // mark_email_unread
inline constexpr char32_t gelenKutusu = 0xe168;     // move_to_inbox
inline constexpr char32_t et = 0xe0e6;              // alternate_email
inline constexpr char32_t girisYap = 0xea77;        // login
inline constexpr char32_t kimlikKarti = 0xea67;     // badge
inline constexpr char32_t kilitSifirla = 0xeade;    // lock_reset
inline constexpr char32_t roket = 0xeb9b;           // rocket_launch
inline constexpr char32_t ampul = 0xe0f0;           // lightbulb
}  // namespace glif
}  // namespace tema
// ---- The new-tree screen's glyph ----
namespace tema::glif {
inline constexpr char32_t yukle = 0xe2c6;  // file_upload
}  // namespace tema::glif
// ---- The report sheet's and the security screen's glyphs ----
namespace tema {
namespace glif {
inline constexpr char32_t tokmak = 0xe90e;    // gavel
inline constexpr char32_t geriAl = 0xe166;    // undo
inline constexpr char32_t engel = 0xe14b;     // block
inline constexpr char32_t sessiz = 0xe7f6;    // notifications_off
inline constexpr char32_t cihazlar = 0xe1b1;  // devices
inline constexpr char32_t kaydet = 0xe161;    // save
}  // namespace glif
}  // namespace tema
// ---- The invitation screen's glyph ----
namespace tema::glif {
inline constexpr char32_t baglantiKirik = 0xe16f;  // link_off
}  // namespace tema::glif

// ---- Surname pages, the lineage PDF and printing ----
namespace tema::glif {
inline constexpr char32_t metinSimgesi = 0xe262;  // text_fields
inline constexpr char32_t disaAc = 0xe89e;        // open_in_new
}  // namespace tema::glif

// ---- The linked trees' glyphs ----
namespace tema::glif {
inline constexpr char32_t birlestir = 0xe0b3;  // call_merge
}  // namespace tema::glif

// ---- The album scanner ----
namespace tema::glif {
inline constexpr char32_t kamera = 0xe412;  // photo_camera
inline constexpr char32_t dondur = 0xe41a;  // rotate_right
inline constexpr char32_t kirp = 0xe3be;    // crop
}  // namespace tema::glif
namespace tema::renk {
inline const QColor karartma = QColor::fromRgba(0x73000000);  // black at 45 %: outside the marked page
}  // namespace tema::renk

// ---- The discover look ----
namespace tema::renk {
// The card gradient, left to right, and its border.
inline const QColor kesfetKart[] = {QColor::fromRgba(0xFFF5F3FF), QColor::fromRgba(0xFFFDF2F8),
                                    QColor::fromRgba(0xFFFFF7ED)};
inline const QColor kesfetKenar = QColor::fromRgba(0xFFF5D0FE);
// The title gradient (also the discover avatar's disc), left to right.
inline const QColor kesfetBaslik[] = {QColor::fromRgba(0xFF7C3AED), QColor::fromRgba(0xFFEC4899),
                                      QColor::fromRgba(0xFFF97316)};
}  // namespace tema::renk
// The life timeline's historical events: their plain disc and their muted text.
namespace tema::renk {
inline const QColor tarihDisk = QColor::fromRgba(0xFFF1F5F9);
inline const QColor tarihMetin = QColor::fromRgba(0xFF475569);
}  // namespace tema::renk
namespace tema::glif {
inline constexpr char32_t yolTarifi = 0xe52e;  // directions
}  // namespace tema::glif

// ---- Media and memories ----
namespace tema::renk {
inline const QColor solukMavi = QColor::fromRgba(0xFFE3EDF7);      // behind a recording without a picture
inline const QColor solukLila = QColor::fromRgba(0xFFEEE8F6);      // behind other media without a picture
inline const QColor ekKarartma = QColor::fromRgba(0x8C000000);     // over a tile that stands for more
inline const QColor solukBej = QColor::fromRgba(0xFFF3ECDD);       // a confirmed tag's chip
inline const QColor begeniKirmizi = QColor::fromRgba(0xFFE0245E);  // a liked memory's heart
// The year badges of a list's cards, by position.
inline const QColor yilTonlari[] = {QColor::fromRgba(0xFFE6EDE3), QColor::fromRgba(0xFFF7ECCB),
                                    QColor::fromRgba(0xFFE3EDF7), QColor::fromRgba(0xFFF6E1D3),
                                    QColor::fromRgba(0xFFEEE8F6)};
}  // namespace tema::renk
namespace tema::glif {
inline constexpr char32_t oynatDaire = 0xe038;   // play_circle_filled
inline constexpr char32_t foto = 0xe410;         // photo
inline constexpr char32_t videoKamera = 0xe04b;  // videocam
inline constexpr char32_t mikrofon = 0xe029;     // mic
inline constexpr char32_t dosyaGenel = 0xe24d;   // insert_drive_file
inline constexpr char32_t kalp = 0xe87d;         // favorite
inline constexpr char32_t kalpCizgi = 0xe87e;    // favorite_border
inline constexpr char32_t yorumBalonu = 0xe0cb;  // chat_bubble_outline
inline constexpr char32_t album = 0xe411;        // photo_album
inline constexpr char32_t sesDalgasi = 0xe1b8;   // graphic_eq
}  // namespace tema::glif
namespace tema::glif {
inline constexpr char32_t onayIsareti = 0xe5ca;  // check
inline constexpr char32_t iptal = 0xe5c9;        // cancel
inline constexpr char32_t inceleme = 0xe560;     // rate_review
inline constexpr char32_t kisiYok = 0xe510;      // person_off
}  // namespace tema::glif
// The memory form's upload rows.
namespace tema::glif {
inline constexpr char32_t bulutYukle = 0xe2c3;  // cloud_upload
}  // namespace tema::glif

// ---- Fonts sized for a view, a fit or a scale ----
namespace tema {

// How a pixel-sized font's scaled size is made whole: the nearest (a text scale), or the one
// below and at least 1 (a shrink that must fit). A point size is scaled exactly.
enum class Yuvarlama { EnYakin, Asagi };
// `yazi` at `olcek` times its size, in the unit it was given in (points or pixels).
QFont olcekli(QFont yazi, qreal olcek, Yuvarlama yuvarlama = Yuvarlama::EnYakin);
// `yazi` in the size of `taban`, in `taban`'s unit; unchanged when `taban` has no size.
QFont boyuyla(QFont yazi, const QFont& taban);
// `yazi` stepped down until `metin` fits in `genislik` (it stays as it is when it fits).
QFont sigan(QFont yazi, const QString& metin, qreal genislik);
// `yazi` at `piksel` logical pixels for a painter's device of `dpi` logical dots per inch.
QFont cizimYazisi(QFont yazi, qreal piksel, qreal dpi = 96);
// The icon font at a whole number of pixels, for a glyph painted in a box.
QFont ikonYazisi(int piksel);

// A country's flag, in the emoji font in place of `yazi`'s family: on the phone field's button,
// and on a row of the country list.
enum class Bayrak { Dugme, Satir };
QFont bayrakYazisi(QFont yazi, Bayrak yer);

}  // namespace tema

// ---- The status strip's and compose page's colours ----
namespace tema::renk {
inline const QColor durumGoruldu = QColor::fromRgba(0xFFCFC8B8);  // the band of a ring seen whole
// The band of a ring with statuses not yet seen: a sweep through these, back to the first.
inline const QColor durumTuruncu = QColor::fromRgba(0xFFE0682B);
inline const QColor durumPembe = QColor::fromRgba(0xFFD63B7A);
inline const QColor durumSari = QColor::fromRgba(0xFFF2B134);
inline const QColor durumYesil = QColor::fromRgba(0xFF3FA66B);
inline const QColor yariBeyaz = QColor::fromRgba(0x99FFFFFF);  // a hint and a count on a status
inline const QColor koyuPerde = QColor::fromRgba(0x8A000000);  // the bar under a status being written
inline const QColor siyah = QColor::fromRgba(0xFF000000);      // behind a photo status
}  // namespace tema::renk

// ---- The media gallery's actions ----
namespace tema::renk {
inline const QColor beyazPerde = QColor::fromRgba(0x33FFFFFF);  // under a hovered button on a dark page
}  // namespace tema::renk
namespace tema::glif {
inline constexpr char32_t sihirliDegnek = 0xe663;  // auto_fix_high
inline constexpr char32_t elYazmasi = 0xea3e;      // history_edu
}  // namespace tema::glif

// ---- The notifications' and events' glyphs ----
namespace tema::glif {
inline constexpr char32_t kisiOnay = 0xe174;       // how_to_reg
inline constexpr char32_t kisiCizgi = 0xe7ff;      // person_outline
inline constexpr char32_t fiyatEtiketi = 0xf05b;   // sell
inline constexpr char32_t kutlama = 0xea65;        // celebration
inline constexpr char32_t kisiEkleAlt = 0xea4d;    // person_add_alt
inline constexpr char32_t bildirimCizgi = 0xe7f5;  // notifications_none
inline constexpr char32_t grup = 0xe7ef;           // group
}  // namespace tema::glif

// ---- Announcements, polls and the event detail ----
namespace tema::glif {
inline constexpr char32_t duyuru = 0xef49;      // campaign
inline constexpr char32_t raptiye = 0xf10d;     // push_pin
inline constexpr char32_t kutuSecili = 0xe834;  // check_box
inline constexpr char32_t kutuBos = 0xe835;     // check_box_outline_blank
inline constexpr char32_t eksi = 0xe15b;        // remove
}  // namespace tema::glif
namespace tema::renk {
inline const QColor albumTonu = QColor::fromRgba(0xFFC9DFB6);  // an event album's memory cards, as the feed's
}  // namespace tema::renk

// ---- The family quiz ----
namespace tema::renk {
inline const QColor oyunSecenek = QColor::fromRgba(0xFFF5F3FF);      // an option not chosen
inline const QColor oyunSecenekYazi = QColor::fromRgba(0xFF4C1D95);  // its words
inline const QColor oyunDogru = QColor::fromRgba(0xFF16A34A);        // the right option after a choice
inline const QColor oyunYanlis = QColor::fromRgba(0xFFDC2626);       // a wrong choice
}  // namespace tema::renk
namespace tema::glif {
inline constexpr char32_t kopyala = 0xe14d;  // content_copy
}  // namespace tema::glif

// ---- Slide videos ----
namespace tema::glif {
inline constexpr char32_t film = 0xe02c;        // movie
inline constexpr char32_t sesDosyasi = 0xeb82;  // audio_file
}  // namespace tema::glif
