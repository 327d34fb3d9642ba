/*
 * Lays out an icon and a wrapping text in a row and paints a rounded ground behind them; all of it
 * is set up in the constructor, and paintEvent depends only on the current size.
 */
#include "widgets/bilgi_kutusu.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/cerceve/tema.h"
#include "widgets/yazi.h"

BilgiKutusu::BilgiKutusu(const QString& metin, char32_t ikon, QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(QStringLiteral("bilgiKutusu"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* d = new QHBoxLayout(this);
    d->setContentsMargins(kIcBosluk, kIcBosluk, kIcBosluk, kIcBosluk);
    d->setSpacing(kAralik);
    ikon_ = new Simge(ikon, kIkonBoyut, tema::renk::amber, this);
    // The icon keeps to the top beside the first line when the text wraps, while the text's
    // stretch of 1 gives it the remaining width.
    d->addWidget(ikon_, 0, Qt::AlignTop);
    metin_ = new Yazi(metin, tema::Rol::GovdeKucuk, this);
    metin_->renkAta(tema::renk::amber);
    metin_->setWordWrap(true);
    d->addWidget(metin_, 1);
    setAccessibleName(metin);
}

void BilgiKutusu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    yol.addRoundedRect(QRectF(rect()), kYaricap, kYaricap);
    p.fillPath(yol, tema::renk::solukSari);
}
