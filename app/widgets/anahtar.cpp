#include "widgets/anahtar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <cmath>

#include "core/cerceve/tema.h"
#include "widgets/erisim.h"
#include "widgets/yazi.h"

namespace {
// The track's height to a line of the words, its length to its height, and the knob's inset
// from the track's edge: the shape stays the same at every text scale.
constexpr qreal kIzOrani = 1.25;
constexpr qreal kUzunluk = 1.75;
constexpr qreal kIcPay = 3;
constexpr qreal kKapaliKucuk = 2;  // the off knob is this much smaller on each side
constexpr qreal kCizgi = 1.5;
}  // namespace

Anahtar::Anahtar(const QString& baslik, const QString& altBaslik, QWidget* ebeveyn)
    : QAbstractButton(ebeveyn),
      baslik_(Yazi::paragraf(baslik, tema::Rol::GovdeBuyuk, this)),
      altBaslik_(Yazi::ikincil(altBaslik, tema::Rol::Aciklama, this)),
      iz_(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed)) {
    erisim::dugmeleriKur();
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // A button's role would hand its words the button text's green: they are read as words.
    setBackgroundRole(QPalette::Window);
    // Its own font, the words' own, so the text scale sizes the track as it sizes them.
    setFont(tema::stil(tema::Rol::GovdeBuyuk).yazi);
    setAccessibleName(baslik);
    setAccessibleDescription(altBaslik);

    baslik_->setObjectName(QStringLiteral("anahtarBaslik"));
    altBaslik_->setObjectName(QStringLiteral("anahtarAltBaslik"));
    altBaslik_->setVisible(!altBaslik.isEmpty());
    // The words are part of the switch: a press on them is a press on it.
    for (Yazi* y : {baslik_, altBaslik_}) y->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, tema::aralik::dar, 0, tema::aralik::dar);
    duzen->setSpacing(0);
    duzen->addItem(iz_);
    auto* metinler = new QVBoxLayout;
    metinler->setContentsMargins(0, 0, 0, 0);
    metinler->setSpacing(tema::aralik::kil);
    metinler->addWidget(baslik_);
    metinler->addWidget(altBaslik_);
    duzen->addLayout(metinler, 1);
    izBoyutla();
}

QRect Anahtar::izAlani() const {
    // The layout gives the track its place along the line; upright it stands in line with the
    // title's first line, whatever the lines under it.
    const QRect yer = iz_->geometry();
    const int genislik = yer.width() - tema::aralik::olagan;
    const int yukseklik = iz_->sizeHint().height();
    const int satir = baslik_->fontMetrics().height();
    const int ust = baslik_->geometry().top() + (satir - yukseklik) / 2;
    const int x = layoutDirection() == Qt::RightToLeft ? yer.right() + 1 - genislik : yer.left();
    return {x, std::max(0, ust), genislik, yukseklik};
}

void Anahtar::izBoyutla() {
    const int yukseklik = int(std::lround(fontMetrics().height() * kIzOrani));
    // A box layout puts no spacing beside a spacer: the gap to the words is the spacer's own.
    iz_->changeSize(int(std::lround(yukseklik * kUzunluk)) + tema::aralik::olagan, yukseklik,
                    QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (layout()) layout()->invalidate();
    updateGeometry();
}

void Anahtar::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::FontChange) izBoyutla();
    QAbstractButton::changeEvent(olay);
}

bool Anahtar::hitButton(const QPoint& yer) const {
    // The track and the words as far as they run, not the empty rest of a wide row.
    QRect alan = izAlani();
    for (const Yazi* y : {baslik_, altBaslik_}) {
        if (y->isHidden()) continue;
        QRect kutu = y->geometry();
        const int uzunluk = std::min(kutu.width(), y->fontMetrics().horizontalAdvance(y->text()));
        if (layoutDirection() == Qt::RightToLeft)
            kutu.setLeft(kutu.right() + 1 - uzunluk);
        else
            kutu.setWidth(uzunluk);
        alan |= kutu;
    }
    return alan.adjusted(0, -tema::aralik::dar, 0, tema::aralik::dar).contains(yer);
}

void Anahtar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);
    const QRectF iz = QRectF(izAlani()).adjusted(kCizgi / 2, kCizgi / 2, -kCizgi / 2, -kCizgi / 2);
    const qreal yaricap = iz.height() / 2;
    const bool acik = isChecked();
    p.setPen(acik ? QPen(Qt::NoPen) : QPen(tema::renk::gri, kCizgi));
    p.setBrush(acik ? tema::renk::yesil : tema::renk::kum);
    p.drawRoundedRect(iz, yaricap, yaricap);

    // The knob at the trailing end while on, at the leading end while off.
    const qreal cap = iz.height() - 2 * kIcPay - (acik ? 0 : 2 * kKapaliKucuk);
    const bool sagda = acik != (layoutDirection() == Qt::RightToLeft);
    const qreal bosluk = (iz.height() - cap) / 2;
    const qreal x = sagda ? iz.right() - bosluk - cap : iz.left() + bosluk;
    p.setPen(Qt::NoPen);
    p.setBrush(acik ? tema::renk::beyaz : tema::renk::gri);
    p.drawEllipse(QRectF(x, iz.top() + bosluk, cap, cap));
}
