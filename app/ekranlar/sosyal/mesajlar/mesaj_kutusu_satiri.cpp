/*
 * Paints one row and gives its height. paint() measures the trailing column first and leaves the
 * rest of the width to the name and the preview. Its content comes through the model's roles
 * alone, so any model that answers those roles can use it. Positions are worked out left to right
 * and pass through ayna just before drawing.
 */
#include "ekranlar/sosyal/mesajlar/mesaj_kutusu_satiri.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "ekranlar/kisiler/kisi_satiri.h"
#include "ekranlar/sosyal/mesajlar/mesaj_kutusu.h"
#include "widgets/avatar.h"

namespace {
constexpr qreal kKenar = 16, kDikey = 10, kMetinArasi = 3, kSonArasi = 8;

QFont baslikYazisi(bool okunmamis) {
    return tema::cizimYazisi(okunmamis ? tema::Rol::Kalin : tema::Rol::Vurgu);
}
QFont altYazi(bool okunmamis) {
    return tema::cizimYazisi(okunmamis ? tema::Rol::Etiket : tema::Rol::Aciklama);
}
QFont sonYazi() { return tema::cizimYazisi(tema::Rol::Dipnot); }
}  // namespace

MesajKutusuSatiri::MesajKutusuSatiri(qreal yaricap, bool ayrac, QObject* ebeveyn)
    : QStyledItemDelegate(ebeveyn), yaricap_(yaricap), ayrac_(ayrac) {}

// Measures with the fonts of an unread row and with both text lines, so a row keeps its height
// when its messages are read. For radius 25 and 40 of text the height is 50 + 2 * 10 = 70.
QSize MesajKutusuSatiri::sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex&) const {
    const qreal metin =
        QFontMetricsF(baslikYazisi(true)).height() + kMetinArasi + QFontMetricsF(altYazi(true)).height();
    return {secenek.rect.width(), int(std::ceil(std::max(2 * yaricap_, metin) + 2 * kDikey))};
}

void MesajKutusuSatiri::paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    const QRect satir = secenek.rect;
    const Qt::LayoutDirection yon = secenek.direction;
    // Laid out left to right, then mirrored for a right-to-left language.
    auto ayna = [&](const QRectF& r) { return QRectF(QStyle::visualRect(yon, satir, r.toAlignedRect())); };

    // The painter is shared with the other rows; a return before restore() would leak this row's
    // font, pen and direction into them.
    p->save();
    // Leading and trailing alignment follow the painter's direction; ayna mirrors only the
    // rectangles, not the text within them.
    p->setLayoutDirection(yon);
    p->setRenderHint(QPainter::Antialiasing);
    if (secenek.state & (QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Selected)) {
        QColor vurgu = tema::renk::acikYesil;
        // Stronger while pressed; hover, focus and selection share the weaker tint.
        vurgu.setAlphaF(secenek.state & QStyle::State_Sunken ? 1.0 : 0.6);
        p->fillRect(satir, vurgu);
    }

    const qreal orta = satir.top() + satir.height() / 2.0;
    avatar::yuvarlakCiz(*p, ayna(QRectF(satir.left() + kKenar, orta - yaricap_, 2 * yaricap_, 2 * yaricap_)),
                        i.data(MesajKutusuModeli::BasHarfRol).toString(),
                        i.data(MesajKutusuModeli::FotoRol).value<QPixmap>());

    // The trailing column: the age on top, the badge or "Görüldü" under it.
    const qint64 okunmamis = i.data(MesajKutusuModeli::OkunmamisRol).toLongLong();
    const QString sure = i.data(MesajKutusuModeli::SureRol).toString();
    const QString gorulduMetni =
        i.data(MesajKutusuModeli::GorulduRol).toBool() ? dil::ce(QStringLiteral("Görüldü")) : QString();
    const QString rozet = okunmamis > 0 ? QString::number(okunmamis) : QString();
    const QFont sy = sonYazi();
    const QFontMetricsF sm(sy);
    const QSizeF rb = rozet.isEmpty() ? QSizeF() : kisi_satiri::rozetBoyutu(rozet);
    // The widest of the three sets the column. Empty texts measure 0 and a default QSizeF is -1
    // wide, so the width is 0 when there is nothing to show.
    const qreal sonGenislik =
        std::max({sm.horizontalAdvance(sure), sm.horizontalAdvance(gorulduMetni), rb.width()});
    // QRect::right() is one less than the edge: a row from 0 and 400 wide gives 399 + 1 - 16 =
    // 384.
    const qreal sonSag = satir.right() + 1 - kKenar;
    const qreal sonSol = sonSag - sonGenislik;
    const qreal altYuk = rozet.isEmpty() ? (gorulduMetni.isEmpty() ? 0 : sm.height()) : rb.height();
    // Centres the column as one block. An age line of 14 over a badge of 18 starts (14 + 3 + 18) /
    // 2 = 17.5 above the middle; the age line alone starts 7 above it.
    const qreal sonUst = orta - (sm.height() + (altYuk > 0 ? kMetinArasi + altYuk : 0)) / 2;
    const Qt::Alignment sonHiza = Qt::AlignTrailing | Qt::AlignVCenter;
    p->setFont(sy);
    p->setPen(tema::renk::gri);
    if (!sure.isEmpty()) p->drawText(ayna(QRectF(sonSol, sonUst, sonGenislik, sm.height())), sonHiza, sure);
    const qreal altUst = sonUst + sm.height() + kMetinArasi;
    // The badge goes before "Görüldü" and keeps its own width at the outer edge, even when the age
    // makes the column wider.
    if (!rozet.isEmpty())
        kisi_satiri::rozetCiz(*p, ayna(QRectF(sonSag - rb.width(), altUst, rb.width(), rb.height())), rozet,
                              tema::renk::bakir, tema::renk::beyaz);
    else if (!gorulduMetni.isEmpty())
        p->drawText(ayna(QRectF(sonSol, altUst, sonGenislik, sm.height())), sonHiza, gorulduMetni);

    // The name and the preview between the avatar and the trailing column.
    const qreal metinSol = satir.left() + kKenar + 2 * yaricap_ + kKenar;
    // The gap is left out when there is no trailing column, and the text then runs up to the
    // margin.
    const qreal metinSag = sonGenislik > 0 ? sonSol - kSonArasi : sonSag;
    // In a very narrow row the difference turns negative, so it is held at 0.
    const qreal genislik = std::max<qreal>(0, metinSag - metinSol);
    const QString baslik = i.data(Qt::DisplayRole).toString();
    const QString alt = i.data(MesajKutusuModeli::OnizlemeRol).toString();
    const QFont by = baslikYazisi(okunmamis > 0), ay = altYazi(okunmamis > 0);
    const qreal bh = QFontMetricsF(by).height(), ah = QFontMetricsF(ay).height();
    const bool altVar = ayrac_;  // the inbox keeps its subtitle line even when it is empty
    // Without the second line the name alone is centred on the avatar.
    const qreal ust = altVar ? orta - (bh + kMetinArasi + ah) / 2 : orta - bh / 2;
    const Qt::Alignment hiza = Qt::AlignLeading | Qt::AlignVCenter;
    p->setFont(by);
    p->setPen(tema::renk::metin);
    p->drawText(ayna(QRectF(metinSol, ust, genislik, bh)), hiza,
                QFontMetricsF(by).elidedText(baslik, Qt::ElideRight, genislik));
    if (altVar && !alt.isEmpty()) {
        p->setFont(ay);
        p->setPen(okunmamis > 0 ? tema::renk::metin : tema::renk::gri);
        p->drawText(ayna(QRectF(metinSol, ust + bh + kMetinArasi, genislik, ah)), hiza,
                    QFontMetricsF(ay).elidedText(alt, Qt::ElideRight, genislik));
    }

    // The last row gets no divider. The line lies on the row's own bottom pixel, so the next row
    // does not paint over it.
    if (ayrac_ && i.row() + 1 < i.model()->rowCount()) {
        // The divider starts where the text does: 16 + 50 + 16 = 82 for radius 25.
        const qreal girinti = kKenar + 2 * yaricap_ + kKenar;
        p->fillRect(ayna(QRectF(satir.left() + girinti, satir.bottom(), satir.width() - girinti, 1)),
                    tema::renk::kenar);
    }
    p->restore();
}
