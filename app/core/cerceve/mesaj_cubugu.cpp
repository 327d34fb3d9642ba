/*
 * A wrapped white label lies on a rounded bar that paints its own background, in the colour
 * zemin() picks from the error flag given at construction.
 */
#include "core/cerceve/mesaj_cubugu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

MesajCubugu::MesajCubugu(const QString& metin, bool hata, QWidget* ebeveyn)
    : QWidget(ebeveyn), etiket_(new QLabel(metin, this)), hata_(hata) {
    setObjectName(QStringLiteral("mesajCubugu"));
    // It floats over whatever is beneath and must never catch a click meant for it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Markup in the message is shown letter for letter instead of being interpreted.
    etiket_->setTextFormat(Qt::PlainText);
    etiket_->setWordWrap(true);
    // Changes a copy of the label's palette, so its other colours stay as they were.
    QPalette renkler = etiket_->palette();
    renkler.setColor(QPalette::WindowText, Qt::white);
    etiket_->setPalette(renkler);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->addWidget(etiket_);
    setAccessibleName(metin);
}

QString MesajCubugu::metin() const { return etiket_->text(); }

void MesajCubugu::paintEvent(QPaintEvent*) {
    QPainter boyaci(this);
    boyaci.setRenderHint(QPainter::Antialiasing);
    boyaci.setPen(Qt::NoPen);
    boyaci.setBrush(zemin());
    boyaci.drawRoundedRect(rect(), 8, 8);
}
