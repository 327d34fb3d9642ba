#include "widgets/sayi_rozeti.h"

#include <QEvent>

#include "core/cerceve/tema.h"

SayiRozeti::SayiRozeti(QWidget* dugme, Yer yer) : QLabel(dugme), yer_(yer) {
    setObjectName(QStringLiteral("sayiRozeti"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(tema::sans(10.5, 700));
    // Its own sheet, not one picked by its name: an owner may name it as it likes.
    setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px;"
                                 " padding: 0px 4px; min-width: 8px; min-height: 16px; max-height: 16px;")
                      .arg(tema::renk::kirmizi.name()));
    dugme->installEventFilter(this);
    hide();
}

void SayiRozeti::sayiAta(int sayi) {
    sayi_ = sayi;
    setText(QString::number(sayi));
    setAccessibleName(text());
    yerlestir();
    setVisible(sayi > 0);
}

bool SayiRozeti::eventFilter(QObject* o, QEvent* olay) {
    if (o == parent() && (olay->type() == QEvent::Resize || olay->type() == QEvent::LayoutDirectionChange))
        yerlestir();
    return false;
}

void SayiRozeti::yerlestir() {
    const QWidget* dugme = parentWidget();
    if (!dugme) return;
    adjustSize();
    const bool rtl = dugme->layoutDirection() == Qt::RightToLeft;
    int x = 0;
    if (yer_ == Yer::Simge) {
        const int orta = dugme->width() / 2;
        x = rtl ? orta - 6 - width() : orta + 6;
    } else {
        x = rtl ? 1 : dugme->width() - width() - 1;
    }
    move(x, 2);
    raise();
}
