#include "widgets/dugme.h"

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
}

void IkonDugme::ipucuAta(const QString& ipucu) {
    kisayol::ipucuAta(this, ipucu);
    setAccessibleName(ipucu);
}

void IkonDugme::tuslarAta(const QKeySequence& tuslar) { kisayol::ipucuAta(this, accessibleName(), tuslar); }

void IkonDugme::glifAta(char32_t glif, const QColor& renk) { setIcon(tema::ikon(glif, renk)); }
