/*
 * Makes a counter label for three kinds of text field. Each yap overload supplies the limit, the
 * change signal and a way to measure the text, and the shared kur wires them together. The counter
 * only reports: it does not stop the text from growing past the limit.
 */
#include "widgets/karakter_sayaci.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/cerceve/tema.h"
#include "widgets/yazi.h"

namespace karakter_sayaci {

namespace {

// The label, written once now and again on each `degisti` of the field.
template <class Alan, class Sinyal, class Uzunluk>
Yazi* kur(Alan* alan, int enFazla, QWidget* ebeveyn, Sinyal degisti, Uzunluk uzunluk) {
    auto* sayac = new Yazi(QString(), tema::Rol::Dipnot, ebeveyn);
    sayac->setObjectName(QStringLiteral("sayac"));
    sayac->renkAta(tema::renk::gri);
    sayac->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    auto yaz = [sayac, alan, enFazla, uzunluk] {
        // Lengths are QString sizes, in UTF-16 units, so an emoji may count as two or more.
        sayac->setText(QStringLiteral("%1/%2").arg(uzunluk(alan)).arg(enFazla));
    };
    yaz();
    // With the label as context, the connection ends when either side is destroyed, so the lambda
    // never runs on a deleted label.
    QObject::connect(alan, degisti, sayac, yaz);
    return sayac;
}

}  // namespace

Yazi* yap(QLineEdit* alan, QWidget* ebeveyn) {
    // The limit is read once here; a later setMaxLength does not reach the counter.
    return kur(alan, alan->maxLength(), ebeveyn, &QLineEdit::textChanged,
               [](const QLineEdit* a) { return a->text().size(); });
}

Yazi* yap(QPlainTextEdit* alan, int enFazla, QWidget* ebeveyn) {
    return kur(alan, enFazla, ebeveyn, &QPlainTextEdit::textChanged,
               [](const QPlainTextEdit* a) { return a->toPlainText().size(); });
}

Yazi* yap(QTextEdit* alan, int enFazla, QWidget* ebeveyn) {
    return kur(alan, enFazla, ebeveyn, &QTextEdit::textChanged,
               [](const QTextEdit* a) { return a->toPlainText().size(); });
}

}  // namespace karakter_sayaci
