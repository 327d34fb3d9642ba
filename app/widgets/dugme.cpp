#include "widgets/dugme.h"

#include <QApplication>
#include <QEvent>

#include "core/cerceve/kisayol.h"
#include "widgets/erisim.h"

namespace {
tema::Tur temaTuru(DugmeTuru tur) {
    switch (tur) {
        case DugmeTuru::Dolu:
            return tema::Tur::DoluDugme;
        case DugmeTuru::Tehlike:
            return tema::Tur::TehlikeDugme;
        case DugmeTuru::Cizgili:
            return tema::Tur::CizgiliDugme;
        case DugmeTuru::TehlikeCizgili:
            return tema::Tur::TehlikeCizgili;
        case DugmeTuru::Metin:
            return tema::Tur::MetinDugme;
        case DugmeTuru::Cip:
            return tema::Tur::Cip;
        case DugmeTuru::Gradyan:
            return tema::Tur::GradyanDugme;
    }
    return tema::Tur::DoluDugme;
}
}  // namespace

Dugme::Dugme(const QString& yazi, DugmeTuru tur, QWidget* ebeveyn) : QPushButton(ebeveyn), tur_(tur) {
    erisim::dugmeleriKur();
    // The words only now: set in the base's constructor they would have made Qt settle on its
    // own interface for a plain QPushButton before this one is a Dugme.
    setText(yazi);
    setCursor(Qt::PointingHandCursor);
    // Its own font, not one inherited through the style sheet's weight, so the text scale
    // reaches it once.
    setFont(tema::stil(tema::Rol::Vurgu).yazi);
    turAta(tur);
}

void Dugme::turAta(DugmeTuru tur) {
    tur_ = tur;
    setCheckable(tur == DugmeTuru::Cip);
    tema::turAta(this, temaTuru(tur));
}

void Dugme::kisaltAta() {
    tamMetin_ = text();
    setAccessibleName(tamMetin_);
    kisaltmayiGuncelle();
}

QSize Dugme::sizeHint() const {
    const QSize s = QPushButton::sizeHint();
    if (tamMetin_.isEmpty()) return s;
    // As wide as the whole words ask, whatever is shown now.
    const QFontMetrics m = fontMetrics();
    return {s.width() + m.horizontalAdvance(tamMetin_) - m.horizontalAdvance(text()), s.height()};
}

QSize Dugme::minimumSizeHint() const {
    if (tamMetin_.isEmpty()) return QPushButton::minimumSizeHint();
    const QSize s = QPushButton::sizeHint();
    return {s.width() - fontMetrics().horizontalAdvance(text()), s.height()};
}

void Dugme::resizeEvent(QResizeEvent* olay) {
    QPushButton::resizeEvent(olay);
    kisaltmayiGuncelle();
}

void Dugme::kisaltmayiGuncelle() {
    if (tamMetin_.isEmpty()) return;
    const QFontMetrics m = fontMetrics();
    const int fazla = sizeHint().width() - width();
    const QString gorunen =
        fazla > 0 ? m.elidedText(tamMetin_, Qt::ElideRight, m.horizontalAdvance(tamMetin_) - fazla)
                  : tamMetin_;
    if (gorunen == text()) return;
    setText(gorunen);
    kisayol::ipucuAta(this, gorunen == tamMetin_ ? QString() : tamMetin_);
}

IkonDugme::IkonDugme(char32_t glif, const QString& ipucu, QWidget* ebeveyn, const QColor& renk)
    : QToolButton(ebeveyn) {
    erisim::dugmeleriKur();
    glifAta(glif, renk);
    setIconSize(QSize(kIkon, kIkon));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    ipucuAta(ipucu);
    zeminiDuzTut();
}

void IkonDugme::changeEvent(QEvent* olay) {
    QToolButton::changeEvent(olay);
    if (olay->type() == QEvent::PaletteChange) zeminiDuzTut();
}

// A card whose style sheet paints a gradient (the discover card) hands that gradient down in its
// palette, and the style paints a hovered or pressed auto-raised button from the one colour of
// the button and window brushes, which a gradient lacks: it came out black. The button keeps the
// application's plain brushes there, so it hovers on a card as it does anywhere else.
void IkonDugme::zeminiDuzTut() {
    QPalette p = palette();
    const QPalette duz = QApplication::palette(this);
    bool degisti = false;
    for (const auto grup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto rol : {QPalette::Button, QPalette::Window})
            if (p.brush(grup, rol).gradient()) {
                p.setBrush(grup, rol, duz.brush(grup, rol));
                degisti = true;
            }
    if (degisti) setPalette(p);
}

void IkonDugme::ipucuAta(const QString& ipucu) {
    kisayol::ipucuAta(this, ipucu);
    setAccessibleName(ipucu);
}

void IkonDugme::tuslarAta(const QKeySequence& tuslar) { kisayol::ipucuAta(this, accessibleName(), tuslar); }

void IkonDugme::glifAta(char32_t glif, const QColor& renk) { setIcon(tema::ikon(glif, renk)); }
