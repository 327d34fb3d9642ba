#include "widgets/sayi_rozeti.h"

#include "core/tema.h"

SayiRozeti::SayiRozeti(QWidget* ebeveyn) : QLabel(ebeveyn) {
    setObjectName(QStringLiteral("sayiRozeti"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(tema::sans(10.5, 700));
    setStyleSheet(QStringLiteral("QLabel#sayiRozeti { background: %1; color: white; border-radius: 8px;"
                                 " padding: 0px 4px; min-width: 8px; min-height: 16px; max-height: 16px; }")
                      .arg(tema::renk::kirmizi.name()));
    hide();
}

void SayiRozeti::sayiAta(int sayi) {
    sayi_ = sayi;
    setText(QString::number(sayi));
    setAccessibleName(text());
    adjustSize();
    setVisible(sayi > 0);
}

void SayiRozeti::yerlestir(const QWidget* hedef) {
    if (!hedef) return;
    adjustSize();
    const QRect r = hedef == parentWidget() ? hedef->rect() : hedef->geometry();
    const bool rtl = hedef->layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? r.left() + 2 : r.right() - width() - 1;
    move(x, r.top() + 2);
    raise();
}
