#include "ekranlar/sosyal/mesajlar/sohbet_balonu.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "ekranlar/sosyal/mesajlar/sohbet_modeli.h"

namespace {

// Painted sizes, logical pixels.
constexpr qreal kKenar = 12;       // a bubble and the row's side
constexpr qreal kDikey = 3;        // between bubbles
constexpr qreal kIcYatay = 12;     // a bubble's text and its side
constexpr qreal kIcDikey = 8;      // a bubble's text and its top and bottom
constexpr qreal kYaricap = 16;     // a bubble's corners
constexpr qreal kAlintiIc = 6;     // a quote's text and its box
constexpr qreal kAlintiArasi = 6;  // the quote and the text
constexpr qreal kSaatArasi = 2;    // the text and the time under it
constexpr qreal kCipYatay = 10;
constexpr qreal kCipDikey = 3;
constexpr qreal kCipPayi = 6;  // above and below a day's chip

// A message reads in its own direction (a Turkish line in a right-to-left page stays left to
// right), from that direction's leading edge.
QTextOption secenekler(const QString& metin, bool sar) {
    QTextOption s;
    s.setWrapMode(sar ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    s.setTextDirection(metin.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    s.setAlignment(Qt::AlignLeading);
    return s;
}

bool tekSatirMi(const QString& metin, const QFontMetricsF& fm, qreal genislik) {
    return !metin.contains(QChar(u'\n')) && !metin.contains(QChar(0x2028)) &&
           std::ceil(fm.horizontalAdvance(metin)) <= genislik;
}

// Lays `metin` out in lines of at most `genislik`; gives the size it takes.
QSizeF duzenle(QTextLayout& duzen, qreal genislik) {
    qreal y = 0, enGenis = 0;
    duzen.beginLayout();
    for (QTextLine satir = duzen.createLine(); satir.isValid(); satir = duzen.createLine()) {
        satir.setLineWidth(genislik);
        satir.setPosition(QPointF(0, y));
        y += satir.height();
        enGenis = std::max(enGenis, satir.naturalTextWidth());
    }
    duzen.endLayout();
    return {std::ceil(enGenis), y};
}

// The size of `metin` wrapped at `genislik`. A line that fits is measured without a layout:
// most messages are one, and a long chat measures thousands at once.
// About the size of `metin` wrapped at `genislik`: its lines by their length in average
// characters.
QSizeF tahminEt(const QString& metin, qreal ortalama, qreal yukseklik, qreal genislik) {
    qreal satir = 0, enGenis = 0;
    for (const QStringView parca : QStringView(metin).split(u'\n')) {
        const qreal g = qreal(parca.size()) * ortalama;
        satir += std::max<qreal>(1, std::ceil(g / genislik));
        enGenis = std::max(enGenis, std::min(g, genislik));
    }
    return {std::ceil(enGenis), satir * yukseklik};
}

QSizeF boyut(const QString& metin, const QFont& yazi, qreal genislik) {
    const QFontMetricsF fm(yazi);
    if (tekSatirMi(metin, fm, genislik)) return {std::ceil(fm.horizontalAdvance(metin)), fm.height()};
    QTextLayout duzen(metin, yazi);
    duzen.setTextOption(secenekler(metin, true));
    return duzenle(duzen, genislik);
}

// Draws `metin` in `alan`, wrapped as it was measured: at `sarma`, the width it was measured
// in (laid out again at its own narrower width, a layout's fractions could wrap a word more).
void yaz(QPainter& p, const QString& metin, const QFont& yazi, const QRectF& alan, qreal sarma) {
    const bool tek = tekSatirMi(metin, QFontMetricsF(yazi), alan.width());
    QTextLayout duzen(metin, yazi);
    duzen.setTextOption(secenekler(metin, !tek));
    const qreal en = tek ? alan.width() : std::max(sarma, alan.width());
    duzenle(duzen, en);
    // A right-to-left text keeps its lines' leading edge at the area's right.
    duzen.draw(&p, QPointF(metin.isRightToLeft() ? alan.right() - en : alan.left(), alan.top()));
}

QString alintiMetni(const QString& durum) {
    return dil::ce(QStringLiteral("Duruma yanıt")) + QStringLiteral(": ") + durum;
}

}  // namespace

struct SohbetBalonu::Yerlesim {
    bool cip = false;
    QRectF cipAlani;
    QRectF balon;
    QRectF alinti;  // empty without a quote
    QRectF metin;
    qreal sarma = 0;  // the width the text and the quote were wrapped in
    QRectF saat;
    QRectF goruldu;  // empty without the note
    qreal yukseklik = 0;
};

SohbetBalonu::SohbetBalonu(const Bicim* bicim, QObject* ebeveyn)
    : QStyledItemDelegate(ebeveyn), bicim_(bicim) {}

QString SohbetBalonu::gunMetni(const QModelIndex& i) const {
    const QString gun = i.data(SohbetModeli::GunRol).toString();
    return bicim_ ? yardimci::tarihYaz(*bicim_, gun, QStringLiteral("tam")) : gun;
}

const SohbetBalonu::Yazilar& SohbetBalonu::yazilar() const {
    const double olcek = gorunum_ayar::yaziOlcek();
    if (yazilar_.olcek != olcek) {
        const auto yazi = [](tema::Rol rol) {
            YaziOlcusu y;
            y.yazi = tema::cizimYazisi(rol);
            const QFontMetricsF fm(y.yazi);
            y.yukseklik = fm.height();
            y.ortalama = fm.averageCharWidth();
            return y;
        };
        yazilar_.olcek = olcek;
        yazilar_.metin = yazi(tema::Rol::Govde);
        yazilar_.silindi = yazi(tema::Rol::EgikKucuk);
        yazilar_.alinti = yazi(tema::Rol::Aciklama);
        yazilar_.saat = yazi(tema::Rol::Dipnot);
        yazilar_.cip = yazi(tema::Rol::EtiketKucuk);
    }
    return yazilar_;
}

SohbetBalonu::Yerlesim SohbetBalonu::yerlestir(const QStyleOptionViewItem& secenek, const QModelIndex& i,
                                               bool tahmini) const {
    const Yazilar& y = yazilar();
    const qreal genislik = secenek.rect.width();
    const bool ben = i.data(SohbetModeli::BenRol).toBool();
    const bool silindi = i.data(SohbetModeli::SilindiRol).toBool();
    Yerlesim s;
    qreal ust = 0;
    // A text's size, measured or, for a row out of view, guessed from its length.
    const auto boy = [&](const QString& metin, const YaziOlcusu& yazi, qreal en) {
        return tahmini ? tahminEt(metin, yazi.ortalama, yazi.yukseklik, en) : boyut(metin, yazi.yazi, en);
    };
    if (i.data(SohbetModeli::GunCipiRol).toBool()) {
        const qreal g = tahmini ? 0 : std::ceil(QFontMetricsF(y.cip.yazi).horizontalAdvance(gunMetni(i)));
        const QSizeF c(g + 2 * kCipYatay, y.cip.yukseklik + 2 * kCipDikey);
        ust += kCipPayi;
        s.cip = true;
        s.cipAlani = QRectF((genislik - c.width()) / 2, ust, c.width(), c.height());
        ust += c.height() + kCipPayi;
    }
    ust += kDikey;
    const qreal icGenislik = std::max<qreal>(1, genislik * kEnFazlaGenislik - 2 * kIcYatay);
    s.sarma = icGenislik;

    QSizeF alinti;
    const QVariant durum = i.data(SohbetModeli::DurumRol);
    if (!silindi && !durum.isNull()) {
        alinti = boy(alintiMetni(durum.toString()), y.alinti, icGenislik - 2 * kAlintiIc);
        alinti += QSizeF(2 * kAlintiIc, 2 * kAlintiIc);
    }
    const QSizeF metin = silindi ? boy(dil::ce(QStringLiteral("Bu mesaj geri alındı")), y.silindi, icGenislik)
                                 : boy(i.data().toString(), y.metin, icGenislik);
    const qreal saatGenislik =
        tahmini ? 0
                : std::ceil(
                      QFontMetricsF(y.saat.yazi).horizontalAdvance(i.data(SohbetModeli::SaatRol).toString()));
    const QSizeF saat(saatGenislik, y.saat.yukseklik);
    const qreal ic = std::min(icGenislik, std::max({alinti.width(), metin.width(), saat.width()}));
    const qreal icYukseklik =
        (alinti.isEmpty() ? 0 : alinti.height() + kAlintiArasi) + metin.height() + kSaatArasi + saat.height();
    const qreal balonGenislik = ic + 2 * kIcYatay;
    const qreal sol = ben ? genislik - kKenar - balonGenislik : kKenar;
    s.balon = QRectF(sol, ust, balonGenislik, icYukseklik + 2 * kIcDikey);
    qreal icUst = ust + kIcDikey;
    if (!alinti.isEmpty()) {
        s.alinti = QRectF(sol + kIcYatay, icUst, std::min(ic, alinti.width()), alinti.height());
        icUst += alinti.height() + kAlintiArasi;
    }
    s.metin = QRectF(sol + kIcYatay, icUst, ic, metin.height());
    icUst += metin.height() + kSaatArasi;
    s.saat = QRectF(sol + kIcYatay + ic - saat.width(), icUst, saat.width(), saat.height());
    ust = s.balon.bottom() + kDikey;
    if (i.data(SohbetModeli::GorulduRol).toBool()) {
        const qreal g =
            tahmini
                ? 0
                : std::ceil(QFontMetricsF(y.saat.yazi).horizontalAdvance(dil::ce(QStringLiteral("Görüldü"))));
        s.goruldu = QRectF(genislik - kKenar - g, ust, g, y.saat.yukseklik);
        ust += y.saat.yukseklik + kDikey;
    }
    s.yukseklik = std::ceil(ust);
    return s;
}

QSize SohbetBalonu::sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    return {secenek.rect.width(), int(yerlestir(secenek, i).yukseklik)};
}

QSize SohbetBalonu::tahminiBoyut(const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    return {secenek.rect.width(), int(yerlestir(secenek, i, true).yukseklik)};
}

QRectF SohbetBalonu::balonAlani(const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    const QRectF b = yerlestir(secenek, i).balon.translated(secenek.rect.topLeft());
    return QStyle::visualRect(secenek.direction, secenek.rect, b.toAlignedRect());
}

void SohbetBalonu::paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    const Yazilar& y = yazilar();
    const Yerlesim s = yerlestir(secenek, i);
    const QRect satir = secenek.rect;
    const Qt::LayoutDirection yon = secenek.direction;
    // Laid out left to right in the row, then mirrored for a right-to-left language.
    auto ayna = [&](const QRectF& r) {
        return QRectF(QStyle::visualRect(yon, satir, r.translated(satir.topLeft()).toAlignedRect()));
    };
    const bool ben = i.data(SohbetModeli::BenRol).toBool();
    const bool silindi = i.data(SohbetModeli::SilindiRol).toBool();

    p->save();
    p->setLayoutDirection(yon);
    p->setRenderHint(QPainter::Antialiasing);
    if (s.cip) {
        const QRectF c = ayna(s.cipAlani);
        p->setPen(Qt::NoPen);
        p->setBrush(tema::renk::kum);
        p->drawRoundedRect(c, c.height() / 2, c.height() / 2);
        p->setPen(tema::renk::gri);
        const QRectF cipMetni = c.adjusted(kCipYatay, kCipDikey, -kCipYatay, -kCipDikey);
        yaz(*p, gunMetni(i), y.cip.yazi, cipMetni, cipMetni.width());
    }

    const QRectF balon = ayna(s.balon);
    const QRectF cizgi = balon.adjusted(0.5, 0.5, -0.5, -0.5);
    if (silindi) {
        p->setPen(QPen(tema::renk::kenar, 1));
        p->setBrush(Qt::NoBrush);
    } else if (ben) {
        QLinearGradient g(balon.topLeft(), balon.bottomRight());
        g.setColorAt(0, tema::renk::yesil);
        g.setColorAt(1, tema::renk::cimen);
        p->setPen(Qt::NoPen);
        p->setBrush(g);
    } else {
        p->setPen(QPen(tema::renk::kenar, 1));
        p->setBrush(tema::renk::beyaz);
    }
    p->drawRoundedRect(cizgi, kYaricap, kYaricap);
    // The current row, while the list has the keyboard: the theme's focus ring around its bubble.
    if (secenek.state & QStyle::State_HasFocus) {
        p->setPen(QPen(tema::renk::ada, tema::olcu::odakKalinlik));
        p->setBrush(Qt::NoBrush);
        const qreal d = tema::olcu::odakKalinlik;
        p->drawRoundedRect(balon.adjusted(-d, -d, d, d), kYaricap + d, kYaricap + d);
    }

    QColor yazi = silindi ? tema::renk::gri : (ben ? tema::renk::beyaz : tema::renk::metin);
    if (!s.alinti.isEmpty()) {
        const QRectF a = ayna(s.alinti);
        QColor zemin = ben ? tema::renk::beyaz : tema::renk::parsomen;
        if (ben) zemin.setAlphaF(0.16);
        p->setPen(Qt::NoPen);
        p->setBrush(zemin);
        p->drawRoundedRect(a, kAlintiIc + 2, kAlintiIc + 2);
        QColor alintiRengi = ben ? tema::renk::beyaz : tema::renk::gri;
        if (ben) alintiRengi.setAlphaF(0.85);
        p->setPen(alintiRengi);
        yaz(*p, alintiMetni(i.data(SohbetModeli::DurumRol).toString()), y.alinti.yazi,
            a.adjusted(kAlintiIc, kAlintiIc, -kAlintiIc, -kAlintiIc), s.sarma - 2 * kAlintiIc);
    }
    p->setPen(yazi);
    if (silindi)
        yaz(*p, dil::ce(QStringLiteral("Bu mesaj geri alındı")), y.silindi.yazi, ayna(s.metin), s.sarma);
    else
        yaz(*p, i.data().toString(), y.metin.yazi, ayna(s.metin), s.sarma);

    QColor saatRengi = ben && !silindi ? tema::renk::beyaz : tema::renk::gri;
    if (ben && !silindi) saatRengi.setAlphaF(0.7);
    p->setPen(saatRengi);
    p->setFont(y.saat.yazi);
    p->drawText(ayna(s.saat), Qt::AlignTrailing | Qt::AlignVCenter, i.data(SohbetModeli::SaatRol).toString());
    if (!s.goruldu.isEmpty()) {
        p->setPen(tema::renk::gri);
        p->drawText(ayna(s.goruldu), Qt::AlignTrailing | Qt::AlignVCenter,
                    dil::ce(QStringLiteral("Görüldü")));
    }
    p->restore();
}
