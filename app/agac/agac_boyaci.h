#pragma once
// How the tree looks: the connector lines, the marriage rings, the person card, the round
// show-parents button, the generation pills and the hidden-children chips, each drawn with
// a QPainter in canvas coordinates (logical pixels, before the view's zoom).
//
// boya() paints a whole scene, or the part of it that meets a rectangle, into any painter:
// the tree tab's canvas and the tree picture use the same routine.

#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <limits>
#include <vector>

#include "agac/agac_duzen.h"

class AgacSahnesi;
class Kayit;
class QPainter;

namespace agac_boyaci {

// ---- Lines and rings ------------------------------------------------------------------------

inline constexpr double cizgiKalinlik = 1.6;
inline constexpr double halkaYaricap = 10;
inline constexpr double kucukHalkaYaricap = 4.5;
inline constexpr double kucukHalkaKayma = 2.5;

// A dash pattern; `acik` 0 is a solid line.
struct Desen {
    double acik = 0;
    double kapali = 0;
    bool duz() const { return acik <= 0; }
};
Desen desen(agac_duzen::CizgiTur tur);
QColor cizgiRengi(agac_duzen::CizgiTur tur);

// The dashes of one straight segment from a to b: [s, min(s + acik, L)] for s = 0,
// acik + kapali, … while s < L. The pattern starts at a, whatever came before; nothing for a
// segment of length 0. Only the dashes that reach into [bas, son] (distances from a) are
// given: a long bus is dashed only where it is shown.
std::vector<QLineF> kesikParcalar(QPointF a, QPointF b, double acik, double kapali, double bas = 0,
                                  double son = std::numeric_limits<double>::infinity());

// One line (every segment on its own), shifted by `kaydirma`; only what meets `kirp` is drawn.
void cizgiCiz(QPainter& p, const agac_duzen::Cizgi& cizgi, QPointF kaydirma, const QRectF& kirp);
void halkaCiz(QPainter& p, QPointF merkez, bool bitti);

// ---- The person card ------------------------------------------------------------------------

inline constexpr double kartYaricap = 13;
inline constexpr double avatarCap = 42;
inline constexpr double icBosluk = 8;
inline constexpr double ikonSutunu = 14;
// The text column: what the avatar, the gaps and the icon column leave of the card.
inline constexpr double metinGenislik =
    agac_duzen::kartGenislik - 2 * icBosluk - avatarCap - icBosluk - ikonSutunu;

// What a card's look depends on.
struct KartBayrak {
    bool secili = false;
    bool fark = false;     // `fark` true
    bool kendisi = false;  // `kendisi` true
    bool vefat = false;    // `vefat_durum` "vefat"
    bool onayli = false;   // `onay_durum` "onaylandi"
    bool bagli = false;    // `bagli` true
};
KartBayrak bayraklar(const Kayit& kisi, bool secili);

enum class Rozet { yok, muhur, saat };

struct KartStili {
    QColor yuz;
    QColor kenar;
    double kenarKalinlik = 1.2;
    QColor adRengi;
    bool yaprak = false;  // the leaf at the top of the icon column
    QColor yaprakRengi;
    Rozet rozet = Rozet::yok;
    QColor rozetRengi;
};
KartStili kartStili(const KartBayrak& b);

// `metin` cut to `genislik` in the font of `olcu`, ending with an ellipsis where it was
// cut; a number in it is never cut away: the words beside it give way ("Generati… 1").
QString sayiKoruyarakKes(const QFontMetricsF& olcu, const QString& metin, double genislik);

// The texts of one card, already cut to the card's width.
struct KartMetni {
    QString ad;
    QString ikinci;  // the life span, or the reference note
    QString etiket;  // the kinship label; empty on a reference card
    QString basHarf;
    QString ipucu;  // the whole of each text that was cut, one a line; empty when none was
};
// Cuts the texts to the card (the fonts' metrics, never scaled above 1.0).
KartMetni kartMetni(const QString& ad, const QString& ikinci, const QString& etiket, const QString& basHarf);

// The card with its top-left corner at `sol`, its shadow included. `sagdanSola` mirrors its
// content (avatar at the trailing side), never its place. `foto` is the person's ready photo
// (AvatarResimleri); without one the avatar shows the initials.
void kartCiz(QPainter& p, QPointF sol, const KartMetni& metin, const KartStili& stil, bool sagdanSola = false,
             const QPixmap& foto = {});

// ---- Buttons, pills and chips ----------------------------------------------------------------

inline constexpr double dugmeCap = 26;
void yuvarlakDugmeCiz(QPainter& p, QPointF sol, bool uzerinde = false);

inline constexpr double hapGenislik = 106;
// A generation pill's texts, "{n}. Kuşak" and, when known, the name of the generation, cut to
// the pill (the number always kept).
struct HapMetni {
    QString baslik;
    QString ad;
    QString ipucu;  // the whole of each text that was cut, one a line; empty when none was
};
HapMetni kusakHapiMetni(const QString& baslik, const QString& ad);
void kusakHapiCiz(QPainter& p, QPointF sol, const HapMetni& metin);
double kusakHapiYukseklik(bool adVar);

// "+{n} çocuk" under a card; the chip's size does not depend on where it stands.
QSizeF gizliCipBoyutu(const QString& metin);
void gizliCipCiz(QPainter& p, QPointF sol, const QString& metin);

// ---- A whole scene ---------------------------------------------------------------------------

// Paints the background, the lines, the rings, the pills, the cards, the buttons and the
// chips of `sahne` that meet `alan` (canvas coordinates), in that order, into `p` with the
// painter's own transformation. Cards show the photos the scene's pictures already hold; it
// asks for none.
void boya(QPainter& p, const AgacSahnesi& sahne, const QRectF& alan);

}  // namespace agac_boyaci
