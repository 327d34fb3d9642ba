#include "widgets/satirli_alan.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QTextCursor>
#include <algorithm>

SatirliAlan::SatirliAlan(int satir, int enFazla, QWidget* ebeveyn) : QPlainTextEdit(ebeveyn), satir_(satir) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this, enFazla] {
        const QString metin = toPlainText();
        if (metin.size() <= enFazla) return;
        // A paste past the limit keeps its start, and the caret stays at the end.
        setPlainText(metin.left(enFazla));
        moveCursor(QTextCursor::End);
    });
    boyAyarla();
}

void SatirliAlan::buyumeAta(int enCokSatir) {
    enCokSatir_ = enCokSatir;
    // A plain text's layout measures the document in lines, wrapped ones included.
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

void SatirliAlan::boyAyarla() {
    // The frame and the theme's padding: what the field has beyond its text area once laid out.
    const int ek = viewport()->height() > 0 ? height() - viewport()->height() : 2 * frameWidth();
    int satir = satir_;
    if (enCokSatir_ > satir_)
        satir = std::clamp(int(document()->documentLayout()->documentSize().height()), satir_, enCokSatir_);
    const int boy = QFontMetrics(font()).lineSpacing() * satir + int(2 * document()->documentMargin()) + ek;
    if (boy != height()) setFixedHeight(boy);
}
