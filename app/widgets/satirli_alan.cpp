#include "widgets/satirli_alan.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

SatirliAlan::SatirliAlan(int satir, int enFazla, QWidget* ebeveyn, int enCokSatir)
    : QPlainTextEdit(ebeveyn), satir_(satir), enCokSatir_(std::max(satir, enCokSatir)) {
    setTabChangesFocus(true);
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
    // The plain text layout counts its document's height in laid-out lines.
    const int satirlar = int(std::ceil(document()->documentLayout()->documentSize().height()));
    return std::clamp(satirlar, satir_, enCokSatir_);
}

void SatirliAlan::boyAyarla() {
    // The frame and the theme's padding: what the field has beyond its text area once laid out.
    const int ek = viewport()->height() > 0 ? height() - viewport()->height() : 2 * frameWidth();
    const int boy =
        QFontMetrics(font()).lineSpacing() * gorunenSatir() + int(2 * document()->documentMargin()) + ek;
    if (boy != height()) setFixedHeight(boy);
}
