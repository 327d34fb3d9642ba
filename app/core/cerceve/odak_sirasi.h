#pragma once
// Where the keyboard focus goes when a page, dialog or sheet opens.

#include <QList>

class QWidget;

namespace odak_sirasi {

// Whether `w` takes typed text (a text field, an editable list box, a number field).
bool girdiMi(const QWidget* w);
// What should hold the focus when `kap` opens: its first text input in Tab order (a form opens
// ready to type), else its first Tab stop; null when it has none. Only what is shown counts.
QWidget* ilk(QWidget* kap);

// The Tab stops inside `kap` in the order the page is built: its widget tree depth first, each
// parent's children in the order its layout holds them (then any outside the layout). Built as a column, the
// page reads top to bottom this way, also when a field kept across builds was made long before its neighbours
// or chips are made again later (the bare focus chain puts those at the end).
QList<QWidget*> duraklar(QWidget* kap);
// Tab inside `kap` in that order; at either end the focus leaves `kap` for the next stop of the
// window's chain outside it (or wraps when there is none). False when the focus is not in `kap`.
bool tabla(QWidget* kap, bool ileri);

}  // namespace odak_sirasi
