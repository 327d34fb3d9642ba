#pragma once
// The frame of the family-tree screens' own dialogs: a title, a text under it, the dialog's
// own controls, and a row of buttons at the end, each closing the dialog with its answer.

#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "widgets/dugme.h"

class QVBoxLayout;
class QWidget;

namespace diyalog_govdesi {

// Lays out `icerik` (named `ad`) with the title and, when not empty, the text; the layout is
// handed back for what follows.
QVBoxLayout* kur(QWidget* icerik, const QString& ad, const QString& baslik, const QString& metin = {});
// A button that closes its dialog with what `sonuc` gives at the press.
Dugme* dugme(const char* ad, const QString& yazi, DugmeTuru tur, QWidget* icerik,
             std::function<QVariant()> sonuc);
// The buttons at the trailing end of one row, in order; `altAlta` puts each on a line of its
// own, for words too long to stand side by side in a narrow window.
void dugmeSirasi(QVBoxLayout* duzen, std::initializer_list<QPushButton*> dugmeler, bool altAlta = false);

}  // namespace diyalog_govdesi
