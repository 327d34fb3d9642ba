/*
 * Paints the tree with QPainter: boya() asks the scene which lines, rings, pills and cards meet a
 * rectangle and hands each one to its own drawing function. Card looks are settled apart from the
 * drawing, by bayraklar() and then kartStili(), and card and pill texts are cut beforehand by
 * kartMetni() and kusakHapiMetni(). Texts are cut, and pills and chips sized, at the primary
 * screen's DPI, while the drawing takes its fonts at the DPI of the painter's device. The only
 * thing kept between calls is the shadow image; the drawing functions leave pen, brush and font
 * changed, and boya() restores them once at the end.
 */
#include "agac/agac_boyaci.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "agac/agac_sahnesi.h"
#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "widgets/avatar.h"

using agac_duzen::CizgiTur;
using agac_duzen::kartGenislik;
using agac_duzen::kartYukseklik;

namespace agac_boyaci {
namespace {

QColor argb(QRgb r) { return QColor::fromRgba(r); }

// Without a primary screen 96 stands in, so measuring still has a DPI to work with.
qreal ekranDpi() {
    if (auto* e = QGuiApplication::primaryScreen()) return e->logicalDotsPerInchY();
    return 96;
}

// The cards keep their size whatever the text scale (the canvas has its own zoom); some sizes
// are fractional pixels, which a point size at the device's logical DPI keeps.
QFont yazi(tema::Rol rol, qreal dpi) { return tema::cizimYazisi(rol, 1.0, dpi); }
qreal cihazDpi(const QPainter& p) { return p.device() ? p.device()->logicalDpiY() : ekranDpi(); }

QFont adYazisi(qreal dpi) { return yazi(tema::Rol::AgacAdi, dpi); }
QFont ikinciYazi(qreal dpi) { return yazi(tema::Rol::AgacAlt, dpi); }
QFont etiketYazisi(qreal dpi) { return yazi(tema::Rol::AgacEtiket, dpi); }
QFont hapBaslikYazisi(qreal dpi) { return yazi(tema::Rol::HapBaslik, dpi); }
QFont hapAdYazisi(qreal dpi) { return yazi(tema::Rol::HapAd, dpi); }
QFont cipYazisi(qreal dpi) { return yazi(tema::Rol::AgacCip, dpi); }

// Takes a UCS-4 code because an icon above U+FFFF needs two UTF-16 units, which fromUcs4 produces.
// The icon font and pen stay set on the painter, so text drawn afterwards must set its own.
void glifCiz(QPainter& p, const QRectF& kutu, char32_t kod, int boyut, const QColor& renk) {
    p.setFont(tema::ikonYazisi(boyut));
    p.setPen(renk);
    p.drawText(kutu, Qt::AlignCenter, QString::fromUcs4(&kod, 1));
}

// The card's soft shadow, blurred once: a rounded rectangle in the shadow colour, then three
// box blurs (close to a Gaussian of the blur radius).
constexpr int golgePay = 12;
// Built on the first call and shared by every card, so it depends only on the constant card size.
// Each blur pass spreads the shape by 2 pixels, 6 after three passes, which fits inside the margin
// of 12.
const QImage& golgeResmi() {
    static const QImage resim = [] {
        QImage r(int(kartGenislik) + 2 * golgePay, int(kartYukseklik) + 2 * golgePay,
                 QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, and the blur would smear it into the shadow.
        r.fill(Qt::transparent);
        {
            // The inner block ends this painter before the blur reads and writes the pixels
            // directly.
            QPainter p(&r);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(argb(0x1A2F4A35));
            p.drawRoundedRect(QRectF(golgePay, golgePay, kartGenislik, kartYukseklik), kartYaricap,
                              kartYaricap);
        }
        const int w = r.width(), h = r.height(), yari = 2;
        // Holds the averages of one row or column, so it is sized for the longer side.
        std::vector<int> tampon(size_t(std::max(w, h)));
        // One box blur along rows or columns with a running sum, so the cost per pixel does not
        // grow with the radius. `uzun` is the length blurred along, `kisa` the number of such
        // lines.
        auto bulanik = [&](bool yatay) {
            const int uzun = yatay ? w : h, kisa = yatay ? h : w;
            for (int j = 0; j < kisa; ++j) {
                auto px = [&](int i) -> QRgb& {
                    return reinterpret_cast<QRgb*>(r.scanLine(yatay ? j : i))[yatay ? i : j];
                };
                // The four bytes of a pixel are averaged separately. This is right only for
                // premultiplied pixels: transparent ones weigh nothing in the colour, and no
                // colour byte can end up above its alpha.
                for (int kanal = 0; kanal < 4; ++kanal) {
                    const int kayma = kanal * 8;
                    int toplam = 0;
                    // The window around pixel 0 covers -2 to 2; places before the start repeat the
                    // edge pixel, which is therefore counted three times.
                    for (int i = -yari; i <= yari; ++i)
                        toplam += (px(std::clamp(i, 0, uzun - 1)) >> kayma) & 0xff;
                    for (int i = 0; i < uzun; ++i) {
                        tampon[size_t(i)] = toplam / (2 * yari + 1);
                        // Moves the window one pixel on. At i = 5 it covers 3 to 7, so pixel 8
                        // enters and pixel 3 leaves; both ends are clamped just as in the first
                        // sum.
                        toplam += (px(std::min(i + yari + 1, uzun - 1)) >> kayma) & 0xff;
                        toplam -= (px(std::max(i - yari, 0)) >> kayma) & 0xff;
                    }
                    // Written back only when the whole line is averaged, since the running sum
                    // still needs the unblurred values behind it.
                    for (int i = 0; i < uzun; ++i)
                        px(i) = (px(i) & ~(0xffu << kayma)) | (QRgb(tampon[size_t(i)]) << kayma);
                }
            }
        };
        for (int gecis = 0; gecis < 3; ++gecis) {
            bulanik(true);
            bulanik(false);
        }
        return r;
    }();
    return resim;
}

// The part [t0, t1] of segment a→b (as distances from a) that lies inside `r`; false when none.
bool kirpAralik(QPointF a, QPointF b, const QRectF& r, double& t0, double& t1) {
    const double L = std::hypot(b.x() - a.x(), b.y() - a.y());
    t0 = 0;
    t1 = L;
    // A segment without length has no direction, and the division below would be by zero.
    if (L == 0) return false;
    const double ux = (b.x() - a.x()) / L, uy = (b.y() - a.y()) / L;
    // Narrows [t0, t1] to the stretch between two parallel edges. From (0,0) to (100,0) with a
    // rectangle spanning x 20 to 50 and y -5 to 5, the x axis leaves [20, 50]; the y axis does not
    // change along the segment, so it only checks that 0 lies between the edges.
    auto eksen = [&](double p, double u, double alt, double ust) {
        if (std::abs(u) < 1e-12) return p >= alt && p <= ust;
        double s0 = (alt - p) / u, s1 = (ust - p) / u;
        // On a segment running towards smaller coordinates the far edge is met first.
        if (s0 > s1) std::swap(s0, s1);
        t0 = std::max(t0, s0);
        t1 = std::min(t1, s1);
        return t0 <= t1;
    };
    return eksen(a.x(), ux, r.left(), r.right()) && eksen(a.y(), uy, r.top(), r.bottom());
}

}  // namespace

// Blood and marriage lines fall through to the default pattern, whose `acik` of 0 means solid.
Desen desen(CizgiTur tur) {
    switch (tur) {
        case CizgiTur::evlatlik:
        case CizgiTur::uvey:
            return {6, 4};
        case CizgiTur::koruyucu:
            return {2, 4};
        case CizgiTur::esBitti:
            return {4, 4};
        case CizgiTur::kan:
        case CizgiTur::es:
            break;
    }
    return {};
}

QColor cizgiRengi(CizgiTur tur) { return argb(tur == CizgiTur::esBitti ? 0xFFC7C0AE : 0xFF7C9A80); }

std::vector<QLineF> kesikParcalar(QPointF a, QPointF b, double acik, double kapali, double bas, double son) {
    std::vector<QLineF> s;
    const double L = std::hypot(b.x() - a.x(), b.y() - a.y());
    // A dash length of 0 could leave the step at 0, and the loop below would never advance.
    if (L == 0 || acik <= 0) return s;
    const QPointF u = (b - a) / L;
    const double adim = acik + std::max(0.0, kapali);
    // Starts at a whole number of steps from a, so the dashes keep their places whichever part is
    // shown. With 6 on, 4 off and `bas` 27, t starts at 20; that dash ends at 26 and is skipped,
    // and the first one given starts at 30.
    for (double t = std::max(0.0, std::floor(bas / adim)) * adim; t < L && t <= son; t += adim)
        if (t + acik >= bas) s.emplace_back(a + u * t, a + u * std::min(t + acik, L));
    return s;
}

void cizgiCiz(QPainter& p, const agac_duzen::Cizgi& cizgi, QPointF kaydirma, const QRectF& kirp) {
    // Flat caps keep each dash at its exact length. Square caps would add 0.8 at both ends and
    // shrink a gap of 4 to 2.4.
    QPen kalem(cizgiRengi(cizgi.cizgiTuru), cizgiKalinlik, Qt::SolidLine, Qt::FlatCap);
    p.setPen(kalem);
    const Desen d = desen(cizgi.cizgiTuru);
    // Long buses are clipped to what is shown: the raster engine works in fixed point and must
    // never be handed coordinates in the millions.
    const QRectF alan = kirp.adjusted(-2, -2, 2, 2);
    for (quint8 i = 1; i < cizgi.noktaSayisi; ++i) {
        const QPointF a = cizgi.nokta[i - 1] + kaydirma, b = cizgi.nokta[i] + kaydirma;
        double t0 = 0, t1 = 0;
        // Also drops segments of length 0, so the division for the direction below is always
        // defined.
        if (!kirpAralik(a, b, alan, t0, t1)) continue;
        if (d.duz()) {
            const QPointF u = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
            p.drawLine(QLineF(a + u * t0, a + u * t1));
            continue;
        }
        // The dashes of the whole segment, from its first point, but only those in [t0, t1].
        for (const QLineF& parca : kesikParcalar(a, b, d.acik, d.kapali, t0, t1)) p.drawLine(parca);
    }
}

// The filled disc comes first to hide the marriage line running beneath it. The two small rings
// have centres 5 apart and a radius of 4.5, so they interlock and reach 7 from the centre, inside
// the outer circle of 10.
void halkaCiz(QPainter& p, QPointF c, bool bitti) {
    p.setPen(Qt::NoPen);
    p.setBrush(argb(0xFFFFFDF8));
    p.drawEllipse(c, halkaYaricap, halkaYaricap);
    p.setBrush(Qt::NoBrush);
    QPen ince(argb(bitti ? 0xFFC7C0AE : 0xFF7C9A80), 0);  // cosmetic: the thinnest line
    p.setPen(ince);
    p.drawEllipse(c, halkaYaricap, halkaYaricap);
    p.setPen(QPen(argb(bitti ? 0xFFB9B2A0 : 0xFFB5651D), cizgiKalinlik));
    p.drawEllipse(c + QPointF(-kucukHalkaKayma, 0), kucukHalkaYaricap, kucukHalkaYaricap);
    p.drawEllipse(c + QPointF(kucukHalkaKayma, 0), kucukHalkaYaricap, kucukHalkaYaricap);
}

KartBayrak bayraklar(const Kayit& kisi, bool secili) {
    KartBayrak b;
    b.secili = secili;
    b.fark = kisi.bayrak("fark");
    b.kendisi = kisi.bayrak("kendisi");
    b.vefat = kisi.alan("vefat_durum") == QLatin1String("vefat");
    b.onayli = kisi.alan("onay_durum") == QLatin1String("onaylandi");
    b.bagli = kisi.bayrak("bagli");
    return b;
}

// The border shows one state only, in the order selected, `fark`, `kendisi`, plain. Face and name
// colour are chosen independently, so a selected card with `fark` takes the selection border but
// keeps the face and name colour of `fark`.
KartStili kartStili(const KartBayrak& b) {
    KartStili s;
    s.yuz = argb(b.fark ? 0xFFFFF5F5 : b.vefat ? 0xFFF7F4EE : 0xFFFFFDF8);
    if (b.secili) {
        s.kenar = argb(0xFF2F4A35);
        s.kenarKalinlik = 2.4;
    } else if (b.fark) {
        s.kenar = argb(0xFFDC2626);
        s.kenarKalinlik = 2.2;
    } else if (b.kendisi) {
        s.kenar = argb(0xFFC9A227);
        s.kenarKalinlik = 2.0;
    } else {
        s.kenar = argb(0xFFE3DCCB);
        s.kenarKalinlik = 1.2;
    }
    s.adRengi = b.fark ? argb(0xFFDC2626) : tema::renk::metin;
    s.yaprak = !b.vefat;
    s.yaprakRengi = argb(b.onayli ? 0xFF1F4D2B : 0xFF6F9A5B);
    // An unlinked person gets no badge even when approved; approval then shows only in the leaf's
    // colour.
    if (b.bagli) {
        s.rozet = b.onayli ? Rozet::muhur : Rozet::saat;
        s.rozetRengi = argb(b.onayli ? 0xFF3F6147 : 0xFFC9A227);
    }
    return s;
}

// Splits the text into runs of digits and non-digits and shortens just one run of words.
// "Generation 1" gives "Generation " and "1"; the space is set aside with the number, the word is
// cut to the width left over, and joining yields "Generati… 1".
QString sayiKoruyarakKes(const QFontMetricsF& olcu, const QString& metin, double genislik) {
    if (olcu.horizontalAdvance(metin) <= genislik) return metin;
    // Runs of digits and the runs between them; the longest run of words gives way.
    QStringList parcalar;
    int enUzun = -1;
    bool sayiVar = false;
    for (qsizetype i = 0; i < metin.size();) {
        const bool rakam = metin[i].isDigit();
        qsizetype j = i;
        while (j < metin.size() && metin[j].isDigit() == rakam) ++j;
        // Length is counted in characters, not in width, and among equally long runs the first one
        // is chosen.
        if (rakam)
            sayiVar = true;
        else if (enUzun < 0 || j - i > parcalar[enUzun].size())
            enUzun = int(parcalar.size());
        parcalar << metin.mid(i, j - i);
        i = j;
    }
    // With only one kind of run there is nothing to trade, so the plain cut at the right applies.
    if (!sayiVar || enUzun < 0) return olcu.elidedText(metin, Qt::ElideRight, genislik);
    // The spaces and marks that join the words to a number stay with it.
    const QString& sozler = parcalar[enUzun];
    qsizetype bas = 0, son = sozler.size();
    while (bas < son && !sozler[bas].isLetter()) ++bas;
    while (son > bas && !sozler[son - 1].isLetter()) --son;
    const QString once = sozler.left(bas), sonra = sozler.mid(son);
    // The width that must stay: the joining marks around the words plus every other run.
    double diger = olcu.horizontalAdvance(once + sonra);
    for (int k = 0; k < parcalar.size(); ++k)
        if (k != enUzun) diger += olcu.horizontalAdvance(parcalar[k]);
    QString kesik = olcu.elidedText(sozler.mid(bas, son - bas), Qt::ElideRight, genislik - diger);
    // When the remaining width holds not even an ellipsis, one is put in all the same to show that
    // words are missing; the result may then be wider than `genislik`.
    if (!kesik.endsWith(QChar(0x2026))) kesik = QString(QChar(0x2026));
    parcalar[enUzun] = once + kesik + sonra;
    return parcalar.join(QString());
}

namespace {
// Cuts `metin` into `kesik` and notes its whole in `ipucu` when it did not fit.
void kes(const QFont& yazi, const QString& metin, double genislik, QString& kesik, QString& ipucu) {
    kesik = sayiKoruyarakKes(QFontMetricsF(yazi), metin, genislik);
    if (kesik != metin) ipucu += (ipucu.isEmpty() ? QString() : QStringLiteral("\n")) + metin;
}
}  // namespace

KartMetni kartMetni(const QString& ad, const QString& ikinci, const QString& etiket, const QString& basHarf) {
    const qreal dpi = ekranDpi();
    KartMetni m;
    // The three calls append to the same `ipucu`, so their order is the order of its lines.
    kes(adYazisi(dpi), ad, metinGenislik, m.ad, m.ipucu);
    kes(ikinciYazi(dpi), ikinci, metinGenislik, m.ikinci, m.ipucu);
    kes(etiketYazisi(dpi), etiket, metinGenislik, m.etiket, m.ipucu);
    m.basHarf = basHarf;
    return m;
}

void kartCiz(QPainter& p, QPointF sol, const KartMetni& metin, const KartStili& stil, bool sagdanSola,
             const QPixmap& foto) {
    const QRectF kart(sol, QSizeF(kartGenislik, kartYukseklik));
    // Shifting by the margin lays the blurred shape under the card; the extra 3 moves the shadow
    // downwards.
    p.drawImage(sol + QPointF(-golgePay, -golgePay + 3), golgeResmi());

    const double w = stil.kenarKalinlik;
    p.setPen(QPen(stil.kenar, w));
    p.setBrush(stil.yuz);
    // A pen is centred on its path, so the rectangle is inset by half its width to keep the border
    // inside the card. At width 2.4 the inset is 1.2 and the radius 11.8, which leaves the outer
    // corner at 13 for every border width.
    p.drawRoundedRect(kart.adjusted(w / 2, w / 2, -w / 2, -w / 2), kartYaricap - w / 2, kartYaricap - w / 2);

    // Places along the card, mirrored for right-to-left text.
    auto yatay = [&](double x, double genislik) {
        // x is the distance from the leading edge. The avatar, at 8 and 42 wide, starts at left +
        // 8, or at right - 50 when mirrored.
        return sagdanSola ? kart.right() - x - genislik : kart.left() + x;
    };
    const QRectF avatar(yatay(icBosluk, avatarCap), kart.top() + (kartYukseklik - avatarCap) / 2, avatarCap,
                        avatarCap);
    avatar::ciz(p, avatar.center(), avatarCap / 2, metin.basHarf, foto);
    const qreal dpi = cihazDpi(p);

    const QFont adY = adYazisi(dpi), ikinciY = ikinciYazi(dpi), etiketY = etiketYazisi(dpi);
    const double h1 = QFontMetricsF(adY).height(), h2 = QFontMetricsF(ikinciY).height();
    // An empty label takes no height, so the other two lines are centred on their own.
    const double h3 = metin.etiket.isEmpty() ? 0 : QFontMetricsF(etiketY).height();
    const double metinX = yatay(icBosluk + avatarCap + icBosluk, metinGenislik);
    double y = kart.top() + (kartYukseklik - h1 - h2 - h3) / 2;
    const Qt::Alignment hiza = (sagdanSola ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    p.setFont(adY);
    p.setPen(stil.adRengi);
    p.drawText(QRectF(metinX, y, metinGenislik, h1), hiza, metin.ad);
    y += h1;
    p.setFont(ikinciY);
    p.setPen(argb(0xFF6B7268));
    p.drawText(QRectF(metinX, y, metinGenislik, h2), hiza, metin.ikinci);
    y += h2;
    if (!metin.etiket.isEmpty()) {
        p.setFont(etiketY);
        p.setPen(argb(0xFF3F6147));
        p.drawText(QRectF(metinX, y, metinGenislik, h3), hiza, metin.etiket);
    }

    const double ikonX = yatay(kartGenislik - icBosluk - ikonSutunu, ikonSutunu);
    constexpr double dikeyPay = 6;  // keeps the icons off the rounded border
    if (stil.yaprak)
        glifCiz(p, QRectF(ikonX, kart.top() + dikeyPay, ikonSutunu, 13), tema::glif::yaprak, 13,
                stil.yaprakRengi);
    if (stil.rozet != Rozet::yok)
        glifCiz(p, QRectF(ikonX, kart.bottom() - dikeyPay - 14, ikonSutunu, 14),
                stil.rozet == Rozet::muhur ? tema::glif::dogrulandi : tema::glif::saat, 14, stil.rozetRengi);
}

void yuvarlakDugmeCiz(QPainter& p, QPointF sol, bool uzerinde) {
    const QRectF r(sol, QSizeF(dugmeCap, dugmeCap));
    p.setPen(QPen(argb(0xFF7C9A80), 1));
    p.setBrush(uzerinde ? tema::renk::acikYesil : argb(0xFFFFFDF8));
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));  // the border inside the circle
    glifCiz(p, r, tema::glif::yukariOk, int(dugmeCap), tema::renk::yesil);
}

// The 5 above and below must match the insets in kusakHapiCiz(), just as the 2 * 8 in
// kusakHapiMetni() must match its side insets; otherwise the texts no longer fit the pill.
double kusakHapiYukseklik(bool adVar) {
    const qreal dpi = ekranDpi();
    return 5 + QFontMetricsF(hapBaslikYazisi(dpi)).height() +
           (adVar ? QFontMetricsF(hapAdYazisi(dpi)).height() : 0) + 5;
}

HapMetni kusakHapiMetni(const QString& baslik, const QString& ad) {
    const qreal dpi = ekranDpi();
    const double ic = hapGenislik - 2 * 8;
    HapMetni m;
    kes(hapBaslikYazisi(dpi), baslik, ic, m.baslik, m.ipucu);
    kes(hapAdYazisi(dpi), ad, ic, m.ad, m.ipucu);
    return m;
}

void kusakHapiCiz(QPainter& p, QPointF sol, const HapMetni& metin) {
    const qreal dpi = cihazDpi(p);
    const QString& baslik = metin.baslik;
    const QString& ad = metin.ad;
    const QRectF r(sol, QSizeF(hapGenislik, kusakHapiYukseklik(!ad.isEmpty())));
    QColor zemin = argb(0xFFEFE7D6);
    zemin.setAlphaF(0.8f);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin);
    p.drawRoundedRect(r, 9, 9);
    const QFont b = hapBaslikYazisi(dpi);
    const double h1 = QFontMetricsF(b).height();
    p.setFont(b);
    p.setPen(tema::renk::yesil);
    const QRectF ic = r.adjusted(8, 5, -8, -5);
    p.drawText(QRectF(ic.left(), ic.top(), ic.width(), h1), Qt::AlignLeft | Qt::AlignVCenter, baslik);
    if (!ad.isEmpty()) {
        const QFont a = hapAdYazisi(dpi);
        p.setFont(a);
        p.setPen(tema::renk::gri);
        // The name gets all the height left under the title.
        p.drawText(QRectF(ic.left(), ic.top() + h1, ic.width(), ic.bottom() - ic.top() - h1),
                   Qt::AlignLeft | Qt::AlignVCenter, ad);
    }
}

QSizeF gizliCipBoyutu(const QString& metin) {
    const QFontMetricsF m(cipYazisi(ekranDpi()));
    // Rounded up so the text is never given less than its own width, plus 8 on each side: an
    // advance of 50.3 makes a chip 67 wide.
    return {std::ceil(m.horizontalAdvance(metin)) + 16, 24};
}

void gizliCipCiz(QPainter& p, QPointF sol, const QString& metin) {
    const QRectF r(sol, gizliCipBoyutu(metin));
    p.setPen(Qt::NoPen);
    p.setBrush(tema::renk::acikYesil);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(cipYazisi(cihazDpi(p)));
    p.setPen(tema::renk::yesil);
    p.drawText(r, Qt::AlignCenter, metin);
}

void boya(QPainter& p, const AgacSahnesi& sahne, const QRectF& alan) {
    const agac_duzen::Duzen& d = sahne.duzen();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(alan, tema::renk::parsomen);

    // Lines and rings are stored in layout coordinates and need this shift; the rectangles the
    // scene returns for pills, cards, buttons and chips are used as they are.
    const QPointF k = sahne.kaydirma();
    for (quint32 i : sahne.cizgilerIcinde(alan)) cizgiCiz(p, d.cizgiler[i], k, alan);
    for (quint32 i : sahne.halkalarIcinde(alan)) halkaCiz(p, d.halkalar[i].merkez + k, d.halkalar[i].bitti);

    for (int g = 0; g < sahne.kusakSayisi(); ++g) {
        const QRectF r = sahne.hapAlani(g);
        if (r.intersects(alan)) kusakHapiCiz(p, r.topLeft(), sahne.hapMetni(g));
    }

    // The shadow reaches a few pixels beyond a card.
    const QRectF genis = alan.adjusted(-golgePay, -golgePay, golgePay, golgePay);
    // Fetched once for the three loops below. Buttons and chips are looked for only on these
    // cards, then tested against `alan` by their own rectangles.
    const std::vector<quint32> kartlar = sahne.kartlarIcinde(genis);
    for (quint32 i : kartlar) {
        const QRectF r = sahne.kartAlani(i);
        if (r.intersects(genis))
            kartCiz(p, r.topLeft(), sahne.metin(i), sahne.stil(i), sahne.sagdanSola(), sahne.foto(i));
    }
    // Buttons and chips have loops of their own after all the cards, so that no neighbouring card
    // or shadow is painted over them.
    for (quint32 i : kartlar) {
        // The layout sets `ust` only on full cards, never on references: the root when it has a
        // parent on record, and spouses who have one.
        if (!d.kartlar[i].ust) continue;
        const QRectF r = sahne.ustDugmeAlani(i);
        if (r.intersects(alan)) yuvarlakDugmeCiz(p, r.topLeft());
    }
    for (quint32 i : kartlar) {
        // `gizli` counts the child links the depth limit left out. The layout gives spouse cards
        // 0, so the chip belongs to the card of the person whose unions were measured.
        if (d.kartlar[i].gizli <= 0) continue;
        const QRectF r = sahne.cipAlani(i);
        if (r.intersects(alan)) gizliCipCiz(p, r.topLeft(), sahne.cipMetni(i));
    }
    p.restore();
}

}  // namespace agac_boyaci
