#include "widgets/satirli_alan.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QTextCursor>
#include <algorithm>

SatirliAlan::SatirliAlan(int satir, int enFazla, QWidget* ebeveyn)
    : SatirliAlan(satir, satir, enFazla, ebeveyn) {}

SatirliAlan::SatirliAlan(int enAzSatir, int enCokSatir, int enFazla, QWidget* ebeveyn)
    : QPlainTextEdit(ebeveyn), satir_(enAzSatir), enCokSatir_(std::max(enAzSatir, enCokSatir)) {
    setTabChangesFocus(true);
    if (enCokSatir_ > satir_)
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { boyAyarla(); });
    connect(this, &QPlainTextEdit::textChanged, this, [this, enFazla] {
        const QString metin = toPlainText();
        if (metin.size() <= enFazla) return;
        // A paste past the limit keeps its start, and the caret stays at the end.
        setPlainText(metin.left(enFazla));
        moveCursor(QTextCursor::End);
    });
    if (enCokSatir_ > satir_)
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { boyAyarla(); });
    boyAyarla();
}

void SatirliAlan::changeEvent(QEvent* olay) {
    QPlainTextEdit::changeEvent(olay);
    if (olay->type() == QEvent::FontChange || olay->type() == QEvent::StyleChange) boyAyarla();
}

void SatirliAlan::resizeEvent(QResizeEvent* olay) {
    QPlainTextEdit::resizeEvent(olay);
    boyAyarla();
}

int SatirliAlan::gorunenSatir() const {
    if (enCokSatir_ == satir_) return satir_;
    // The plain text layout counts the laid-out lines, wrapped ones included.
    const int satirlar = int(document()->documentLayout()->documentSize().height());
    return std::clamp(satirlar, satir_, enCokSatir_);
}

void SatirliAlan::boyAyarla() {
    // The frame and the theme's padding: what the field has beyond its text area once laid out.
    // (Before the first layout the viewport may stand taller than the field: the frame alone.)
    const int ek = viewport()->height() > 0 && height() >= viewport()->height()
                       ? height() - viewport()->height()
                       : 2 * frameWidth();
    const int satir = gorunenSatir();
    const int boy = QFontMetrics(font()).lineSpacing() * satir + int(2 * document()->documentMargin()) + ek;
    // A growing field scrolls only once it stands at its most lines.
    if (enCokSatir_ > satir_)
        setVerticalScrollBarPolicy(satir < enCokSatir_ ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (boy != height()) setFixedHeight(boy);
}
