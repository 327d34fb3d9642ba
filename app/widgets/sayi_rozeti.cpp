/*
 * Lays a count over a button and keeps it in place: a new count, or a resize or direction change
 * of the button seen through an event filter, leads to the same placement step.
 */
#include "widgets/sayi_rozeti.h"

#include <QEvent>

SayiRozeti::SayiRozeti(QWidget* dugme, Yer yer) : Yazi({}, tema::Rol::Sayac, dugme), yer_(yer) {
    setObjectName(QStringLiteral("sayiRozeti"));
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    renkAta(tema::renk::beyaz);
    tema::turAta(this, tema::Tur::SayiRozeti);
    dugme->installEventFilter(this);
    hide();
}

void SayiRozeti::sayiAta(qint64 sayi) {
    sayi_ = sayi;
    setText(QString::number(sayi));
    setAccessibleName(text());
    // Placed before it is shown, as the pill's width follows its digits.
    yerlestir();
    setVisible(sayi > 0);
}

bool SayiRozeti::eventFilter(QObject* o, QEvent* olay) {
    if (o == parent() && (olay->type() == QEvent::Resize || olay->type() == QEvent::LayoutDirectionChange))
        yerlestir();
    return Yazi::eventFilter(o, olay);
}

void SayiRozeti::yerlestir() {
    const QWidget* dugme = parentWidget();
    if (!dugme) return;
    adjustSize();
    const bool rtl = dugme->layoutDirection() == Qt::RightToLeft;
    int x = 0;
    if (yer_ == Yer::Simge) {
        const int orta = dugme->width() / 2;
        // On a button 48 wide the centre is 24: x is 30, or 2 for a 16-wide pill mirrored.
        x = rtl ? orta - 6 - width() : orta + 6;
    } else {
        x = rtl ? 1 : dugme->width() - width() - 1;
    }
    move(x, 2);
    raise();
}
