/*
 * Paints a pill sized from its own text and icon: sizeHint adds up the parts, the fixed size
 * policy holds the widget to that sum, and paintEvent steps through the same paddings from the
 * leading edge. Both take their font from yazi(), so measured and drawn text agree. onayRozet
 * picks a named variant from the state in a person's record.
 */
#include "widgets/rozet.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "core/istemci/kayit.h"
#include "core/model/dil.h"

Rozet::Rozet(QString metin, QColor zemin, QColor renk, char32_t ikon, QWidget* ebeveyn)
    : QWidget(ebeveyn), metin_(std::move(metin)), zemin_(zemin), renk_(renk), ikon_(ikon) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(metin_);
    setObjectName(QStringLiteral("rozet"));
}

Rozet* Rozet::yesil(const QString& metin, char32_t ikon, QWidget* ebeveyn) {
    return new Rozet(metin, tema::renk::acikYesil, tema::renk::yesil, ikon, ebeveyn);
}

Rozet* Rozet::altin(const QString& metin, char32_t ikon, QWidget* ebeveyn) {
    return new Rozet(metin, tema::renk::altinZemin, tema::renk::altin, ikon, ebeveyn);
}

Rozet* Rozet::kirmizi(const QString& metin, QWidget* ebeveyn) {
    return new Rozet(metin, tema::renk::kirmiziZemin, tema::renk::kirmizi, 0, ebeveyn);
}

// The fixed size follows sizeHint, so new words need updateGeometry to make the layout ask again,
// besides the repaint. Equal text costs neither.
void Rozet::metinAta(const QString& metin) {
    if (metin == metin_) return;
    metin_ = metin;
    setAccessibleName(metin_);
    updateGeometry();
    update();
}

QFont Rozet::yazi() { return tema::stil(tema::Rol::EtiketKucuk).yazi; }

QSize Rozet::sizeHint() const {
    const QFontMetricsF fm(yazi());
    // With an icon and text 40.4 wide: 18 + 40.4 + 17 = 75.4, rounded to 75, and the added pixel
    // makes 76.
    qreal en = 2 * kYatayBosluk + fm.horizontalAdvance(metin_);
    if (ikon_) en += kIkonBoyut + kIkonAralik;
    const qreal boy = 2 * kDikeyBosluk + qMax<qreal>(fm.height(), ikon_ ? kIkonBoyut : 0);
    return QSizeF(en, boy).toSize() + QSize(1, 0);  // round the text's fraction up, never clip it
}

void Rozet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF alan = rect();
    // A radius larger than half the height draws the pill: the same as clamping it.
    const qreal r = qMin(kYaricap, alan.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin_);
    p.drawRoundedRect(alan, r, r);

    const bool sagdan = layoutDirection() == Qt::RightToLeft;
    // x is the edge where the next part begins. Right to left at width 80 with an icon, x starts
    // at 71, the icon takes 58 to 71, x becomes 54 and the text gets 8 to 54.
    qreal x = sagdan ? alan.right() - kYatayBosluk : kYatayBosluk;
    if (ikon_) {
        const QPixmap px = tema::ikonResmi(ikon_, kIkonBoyut, renk_, devicePixelRatioF());
        const qreal y = (alan.height() - kIkonBoyut) / 2;
        p.drawPixmap(QPointF(sagdan ? x - kIkonBoyut : x, y), px);
        x += sagdan ? -(kIkonBoyut + kIkonAralik) : kIkonBoyut + kIkonAralik;
    }
    p.setFont(yazi());
    p.setPen(renk_);
    const qreal kalan = sagdan ? x - kYatayBosluk + 1 : alan.width() - x;
    const QRectF metinAlani =
        sagdan ? QRectF(x - kalan, 0, kalan, alan.height()) : QRectF(x, 0, kalan, alan.height());
    p.drawText(metinAlani, Qt::AlignVCenter | (sagdan ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextSingleLine,
               metin_);
}

namespace yardimci {

// A linked person always gets a badge: a state other than the two named, an empty one included,
// reads as waiting. An unlinked person gets one for two states only and null otherwise, even for
// duzeltme_istendi, so callers must check.
Rozet* onayRozet(const Kayit& kisi, QWidget* ebeveyn) {
    const QString durum = kisi["onay_durum"].metin();
    if (kisi.bayrak("bagli")) {
        if (durum == u"onaylandi")
            return Rozet::yesil(dil::ce(QStringLiteral("Kişi tarafından onaylandı")), tema::glif::dogrulandi,
                                ebeveyn);
        if (durum == u"duzeltme_istendi")
            return Rozet::kirmizi(dil::ce(QStringLiteral("Düzeltme istendi")), ebeveyn);
        return Rozet::altin(dil::ce(QStringLiteral("Kişi onayı bekliyor")), tema::glif::saat, ebeveyn);
    }
    if (durum == u"onaylandi")
        return Rozet::yesil(dil::ce(QStringLiteral("Kendisi onayladı")), tema::glif::dogrulandi, ebeveyn);
    if (durum == u"onay_bekliyor")
        return Rozet::altin(dil::ce(QStringLiteral("Onay bekleniyor")), tema::glif::saat, ebeveyn);
    return nullptr;
}

}  // namespace yardimci
