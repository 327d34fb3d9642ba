/*
 * Supplies notification records to a list and paints each as a row with an icon, a one-line title
 * and a wrapped subtitle. BildirimModeli turns a record into role values, working out the subtitle
 * against the current time at each request. BildirimSatiri reads the record through those roles,
 * in sizeHint for the height and in paint for the drawing. Both must break the subtitle with the
 * same font and text width, through satirlara and metinGenisligi, or the lines would not fit the
 * height reserved for them.
 */
#include "ekranlar/sosyal/bildirimler/bildirim_listesi.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

#include "core/cerceve/tema.h"
#include "ekranlar/sosyal/bildirimler/bildirimler.h"
#include "platform/saat.h"

BildirimModeli::BildirimModeli(const Bicim& bicim, const Saat& saat, QObject* ebeveyn)
    : KayitModeli(ebeveyn), bicim_(bicim), saat_(saat) {}

QVariant BildirimModeli::data(const QModelIndex& i, int rol) const {
    // Keeps kayit from being asked for a row outside the list, which an index kept from before a
    // change may name.
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const Kayit& b = kayit(i.row());
    switch (rol) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return b.alan("baslik");
        case Qt::AccessibleDescriptionRole:
        case AltYaziRol:
            return bildirimler::altYazi(bicim_, b, saat_.simdi());
        case KimlikRol:
            return b.kimlik("id");
        case IkonRol:
            return uint(bildirimler::ikon(b));
        case OkunduRol:
            return b["okundu"].dogru();
        default:
            return {};
    }
}

namespace {

constexpr qreal kKenar = 16, kDikey = 12, kIkon = 24, kIkonArasi = 16, kMetinArasi = 2;

QFont baslikYazisi(bool okundu) {
    return tema::cizimYazisi(okundu ? tema::Rol::OrtaAgirlik : tema::Rol::Kalin);
}
QFont altYazi() { return tema::cizimYazisi(tema::Rol::Aciklama); }

// The text in lines of `genislik` (its own line breaks kept), at most kEnFazlaSatir, the last
// cut with an ellipsis when more would follow.
QStringList satirlara(const QString& metin, const QFont& yazi, qreal genislik) {
    QStringList satirlar;
    const QStringList paragraflar = metin.split(u'\n');
    for (const QString& paragraf : paragraflar) {
        // An empty paragraph skips the layout and adds a blank line by hand; an empty subtitle
        // therefore still counts as one line.
        if (paragraf.isEmpty()) {
            satirlar << QString();
            continue;
        }
        QTextLayout dizgi(paragraf, yazi);
        dizgi.beginLayout();
        for (QTextLine satir = dizgi.createLine(); satir.isValid(); satir = dizgi.createLine()) {
            satir.setLineWidth(genislik);
            satirlar << paragraf.mid(satir.textStart(), satir.textLength()).trimmed();
        }
        dizgi.endLayout();
    }
    constexpr int n = BildirimSatiri::kEnFazlaSatir;
    if (satirlar.size() <= n) return satirlar;
    // With a limit of 3 and five lines, the first two stay, and lines three to five are joined
    // with spaces and shortened to fit one line.
    const QString son = satirlar.mid(n - 1).join(QLatin1Char(' '));
    satirlar = satirlar.mid(0, n - 1);
    satirlar << QFontMetricsF(yazi).elidedText(son, Qt::ElideRight, genislik);
    return satirlar;
}

qreal metinGenisligi(const QRect& satir) {
    // A row 400 wide leaves 400 - 32 - 24 - 16 = 328 for the text; a very narrow one gives 0
    // instead of a negative width.
    return std::max<qreal>(0, satir.width() - 2 * kKenar - kIkon - kIkonArasi);
}

}  // namespace

// Adds up the title line, the gap and the subtitle lines, takes at least the icon's height, and
// adds 12 above and below: text 50 high gives 74, while text 20 high gives 48 because the icon's
// 24 wins. Without a width in the option, 400 is assumed.
QSize BildirimSatiri::sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    const bool okundu = i.data(BildirimModeli::OkunduRol).toBool();
    const int genislik = secenek.rect.width() > 0 ? secenek.rect.width() : 400;
    const qreal en = metinGenisligi(QRect(0, 0, genislik, 1));
    const int alt = int(satirlara(i.data(BildirimModeli::AltYaziRol).toString(), altYazi(), en).size());
    const qreal yukseklik = QFontMetricsF(baslikYazisi(okundu)).height() + kMetinArasi +
                            alt * QFontMetricsF(altYazi()).lineSpacing();
    return {genislik, int(std::ceil(std::max(kIkon, yukseklik) + 2 * kDikey))};
}

void BildirimSatiri::paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    const QRect satir = secenek.rect;
    const Qt::LayoutDirection yon = secenek.direction;
    // Positions are worked out from left to right and mirrored within the row here, so
    // right-to-left layouts need no arithmetic of their own.
    auto ayna = [&](const QRectF& r) { return QRectF(QStyle::visualRect(yon, satir, r.toAlignedRect())); };
    const bool okundu = i.data(BildirimModeli::OkunduRol).toBool();

    p->save();
    p->setLayoutDirection(yon);
    p->setRenderHint(QPainter::Antialiasing);
    if (!okundu) p->fillRect(satir, tema::renk::acikYesil);
    if (secenek.state & (QStyle::State_MouseOver | QStyle::State_Selected)) {
        QColor vurgu = tema::renk::kenar;
        // Translucent, so the unread row's background still shows through; a pressed row is tinted
        // more strongly than a hovered or selected one.
        vurgu.setAlphaF(secenek.state & QStyle::State_Sunken ? 0.8 : 0.4);
        p->fillRect(satir, vurgu);
    }

    const QFont by = baslikYazisi(okundu), ay = altYazi();
    const QFontMetricsF bm(by), am(ay);
    const qreal metinSol = satir.left() + kKenar + kIkon + kIkonArasi;
    const qreal en = metinGenisligi(satir);
    const QStringList altlar = satirlara(i.data(BildirimModeli::AltYaziRol).toString(), ay, en);
    const qreal ust = satir.top() + kDikey;

    p->drawPixmap(
        ayna(QRectF(satir.left() + kKenar, satir.top() + (satir.height() - kIkon) / 2, kIkon, kIkon))
            .topLeft(),
        tema::ikonResmi(char32_t(i.data(BildirimModeli::IkonRol).toUInt()), int(kIkon), tema::renk::yesil,
                        p->device()->devicePixelRatioF()));
    const int hiza = Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine;
    p->setFont(by);
    p->setPen(tema::renk::metin);
    p->drawText(ayna(QRectF(metinSol, ust, en, bm.height())), hiza,
                bm.elidedText(i.data().toString(), Qt::ElideRight, en));
    p->setFont(ay);
    p->setPen(tema::renk::gri);
    qreal y = ust + bm.height() + kMetinArasi;
    for (const QString& s : altlar) {
        p->drawText(ayna(QRectF(metinSol, y, en, am.height())), hiza, s);
        y += am.lineSpacing();
    }

    // A dividing line goes under each row except the last.
    if (i.row() + 1 < i.model()->rowCount())
        p->fillRect(QRectF(satir.left(), satir.bottom(), satir.width(), 1), tema::renk::kenar);
    p->restore();
}
