/*
 * Paints one row of the people list and tells the view how high that row must be. sizeHint and
 * paint measure the same title and subtitle fonts, so the height asked for follows the text drawn.
 * paint works from both edges inwards: the picture at the start, the chevron and badge at the end,
 * and the text gets the width left between them. Positions are computed left to right and mirrored
 * by one lambda just before drawing, so the arithmetic needs no second version for right-to-left.
 */
#include "ekranlar/kisiler/kisi_satiri.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "ekranlar/kisiler/kisi_listesi.h"
#include "widgets/avatar.h"

namespace kisi_satiri {
namespace {
constexpr qreal kRozetYatay = 9, kRozetDikey = 3;
constexpr qreal kOk = 24, kRozetOkArasi = 4, kMetinArasi = 2;

QFont rozetYazisi() { return tema::cizimYazisi(tema::Rol::EtiketKucuk); }
QFont baslikYazisi() { return tema::cizimYazisi(tema::Rol::VurguBuyuk); }
QFont altYazi() { return tema::cizimYazisi(tema::Rol::Govde); }
}  // namespace

QSizeF rozetBoyutu(const QString& metin) {
    const QFontMetricsF m(rozetYazisi());
    // The padding counts on both sides: a text 60 wide and 15 high gives a badge of 78 by 21.
    return {m.horizontalAdvance(metin) + 2 * kRozetYatay, m.height() + 2 * kRozetDikey};
}

void rozetCiz(QPainter& p, const QRectF& alan, const QString& metin, const QColor& zemin,
              const QColor& renk) {
    // The caller's pen, brush, font and render hints come back at restore, so a badge can be drawn
    // in the middle of other painting.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin);
    const qreal yaricap = alan.height() / 2;  // fully rounded
    p.drawRoundedRect(alan, yaricap, yaricap);
    p.setPen(renk);
    p.setFont(rozetYazisi());
    p.drawText(alan, Qt::AlignCenter, metin);
    p.restore();
}

}  // namespace kisi_satiri

using namespace kisi_satiri;

QSize KisiSatiri::sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex&) const {
    const qreal metin =
        QFontMetricsF(baslikYazisi()).height() + kMetinArasi + QFontMetricsF(altYazi()).height();
    // With a title 24 high and a subtitle 20 high the text needs 24 + 2 + 20 + 24 = 70, so the
    // minimum of 72 holds; at 30 and 25 it needs 81 and the row grows. Rounding up keeps a
    // fraction of a pixel from being cut off.
    return {secenek.rect.width(), int(std::ceil(std::max(kYukseklik, metin + 2 * 12)))};
}

void KisiSatiri::paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    const QRect satir = secenek.rect;
    const Qt::LayoutDirection yon = secenek.direction;
    // Every rectangle is laid out left to right, then mirrored for a right-to-left language.
    auto ayna = [&](const QRectF& r) { return QRectF(QStyle::visualRect(yon, satir, r.toAlignedRect())); };

    p->save();
    p->setLayoutDirection(yon);
    if (secenek.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        QColor vurgu = tema::renk::acikYesil;
        // A pressed row gets the full colour, a hovered or focused one a paler tint of it.
        vurgu.setAlphaF(secenek.state & QStyle::State_Sunken ? 1.0 : 0.6);
        p->fillRect(satir, vurgu);
    }

    const qreal orta = satir.top() + satir.height() / 2.0;
    const QRectF avatar =
        ayna(QRectF(satir.left() + kKenarBosluk, orta - kAvatarBoyut, 2 * kAvatarBoyut, 2 * kAvatarBoyut));
    avatar::ciz(*p, avatar.center(), kAvatarBoyut, i.data(KisiListesiModeli::BasHarfRol).toString(),
                i.data(KisiListesiModeli::FotoRol).value<QPixmap>());

    // Trailing: the chevron at the end, the life badge before it.
    const qreal okSol = satir.right() + 1 - kKenarBosluk - kOk;
    const QRectF ok = ayna(QRectF(okSol, orta - kOk / 2, kOk, kOk));
    const QPixmap okResmi = tema::ikonResmi(tema::glif::ileri, int(kOk), tema::renk::gri,
                                            p->device() ? p->device()->devicePixelRatioF() : 1.0);
    if (yon == Qt::RightToLeft) {  // the chevron points to the end of the line
        p->save();
        // Mirroring the rectangle moves only its place, not the picture in it, so the pixmap is
        // flipped here around its own centre.
        p->translate(ok.center());
        p->scale(-1, 1);
        p->drawPixmap(QRectF(-kOk / 2, -kOk / 2, kOk, kOk), okResmi, okResmi.rect());
        p->restore();
    } else {
        p->drawPixmap(ok, okResmi, okResmi.rect());
    }
    const bool vefat = i.data(KisiListesiModeli::VefatRol).toBool();
    const QString rozet = vefat ? dil::ce(QStringLiteral("Vefat etti")) : dil::ce(QStringLiteral("Yaşıyor"));
    const QSizeF rb = rozetBoyutu(rozet);
    const qreal rozetSol = okSol - kRozetOkArasi - rb.width();
    rozetCiz(*p, ayna(QRectF(rozetSol, orta - rb.height() / 2, rb.width(), rb.height())), rozet,
             vefat ? tema::renk::kum : tema::renk::acikYesil, vefat ? tema::renk::gri : tema::renk::yesil);

    // Title and subtitle between the picture and the badge.
    const qreal metinSol = satir.left() + kKenarBosluk + 2 * kAvatarBoyut + kKenarBosluk;
    // In that row of 400 a badge 78 wide starts at 278 and the text at 76, which leaves 278 - 16 -
    // 76 = 186. A row too narrow gives 0 rather than a negative width.
    const qreal genislik = std::max<qreal>(0, rozetSol - kKenarBosluk - metinSol);
    const QString baslik = i.data(Qt::DisplayRole).toString();
    const QString alt = i.data(KisiListesiModeli::AltBaslikRol).toString();
    const QFont by = baslikYazisi(), ay = altYazi();
    const qreal bh = QFontMetricsF(by).height(), ah = QFontMetricsF(ay).height();
    // Title and subtitle are centred as one block; without a subtitle the title is centred alone.
    const qreal ust = alt.isEmpty() ? orta - bh / 2 : orta - (bh + kMetinArasi + ah) / 2;
    // AlignLeading follows the painter's layout direction set above, so the text starts at the
    // right in a right-to-left row.
    const Qt::Alignment hiza = Qt::AlignLeading | Qt::AlignVCenter;
    p->setFont(by);
    p->setPen(tema::renk::metin);
    p->drawText(ayna(QRectF(metinSol, ust, genislik, bh)), hiza,
                QFontMetricsF(by).elidedText(baslik, Qt::ElideRight, genislik));
    if (!alt.isEmpty()) {
        p->setFont(ay);
        p->setPen(tema::renk::gri);
        p->drawText(ayna(QRectF(metinSol, ust + bh + kMetinArasi, genislik, ah)), hiza,
                    QFontMetricsF(ay).elidedText(alt, Qt::ElideRight, genislik));
    }

    if (i.row() + 1 < i.model()->rowCount()) {
        const QRectF ayrac =
            ayna(QRectF(satir.left() + kAyracGirinti, satir.bottom(), satir.width() - kAyracGirinti, 1));
        p->fillRect(ayrac, tema::renk::kenar);
    }
    p->restore();
}
