/*
 * Paints a black rounded box and lays the zoom view inside it with a small margin, so the photo
 * stays clear of the box's edge.
 */
#include "widgets/medya/karanlik_kutu.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/cerceve/tema.h"
#include "widgets/medya/medya_goruntuleyici.h"

KaranlikKutu::KaranlikKutu(GorselDeposu* gorseller, const QString& yol, int yukseklik, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      duzen_(new QGridLayout(this)),
      gorunum_(new YakinlastirmaGorunumu(gorseller, yol, this)) {
    setFixedHeight(yukseklik);
    duzen_->setContentsMargins(tema::pay::esit(tema::aralik::kucuk));
    duzen_->addWidget(gorunum_, 0, 0);
}

// Shares the photo's grid cell, so it lies over the photo and takes no room from it. Trailing
// means the left corner in a right-to-left layout.
void KaranlikKutu::koseyeKoy(QWidget* w) {
    w->setParent(this);
    duzen_->addWidget(w, 0, 0, Qt::AlignTop | Qt::AlignTrailing);
}

void KaranlikKutu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    yol.addRoundedRect(QRectF(rect()), tema::aralik::olagan, tema::aralik::olagan);
    p.fillPath(yol, tema::renk::siyah);
}
