#include "core/cerceve/mesaj_cubugu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

MesajCubugu::MesajCubugu(const QString& metin, bool hata, QWidget* ebeveyn)
    : QWidget(ebeveyn), _etiket(new QLabel(metin, this)), _hata(hata) {
    setObjectName(QStringLiteral("mesajCubugu"));
    // It floats over whatever is beneath and must never catch a click meant for it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _etiket->setTextFormat(Qt::PlainText);
    _etiket->setWordWrap(true);
    QPalette renkler = _etiket->palette();
    renkler.setColor(QPalette::WindowText, Qt::white);
    _etiket->setPalette(renkler);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(16, 12, 16, 12);
    duzen->addWidget(_etiket);
    setAccessibleName(metin);
}

QString MesajCubugu::metin() const { return _etiket->text(); }

void MesajCubugu::paintEvent(QPaintEvent*) {
    QPainter boyaci(this);
    boyaci.setRenderHint(QPainter::Antialiasing);
    boyaci.setPen(Qt::NoPen);
    boyaci.setBrush(zemin());
    boyaci.drawRoundedRect(rect(), 8, 8);
}
