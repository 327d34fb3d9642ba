#pragma once
// "n/enFazla" under a text field, at its trailing side in grey caption text, following every
// change of the text; named "sayac" (a caller may rename or recolour it). It goes with the
// build that made it, the field may stay.

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;
class Yazi;

namespace karakter_sayaci {

// The field's own maxLength() is the limit.
Yazi* yap(QLineEdit* alan, QWidget* ebeveyn);
Yazi* yap(QPlainTextEdit* alan, int enFazla, QWidget* ebeveyn);
Yazi* yap(QTextEdit* alan, int enFazla, QWidget* ebeveyn);

}  // namespace karakter_sayaci
