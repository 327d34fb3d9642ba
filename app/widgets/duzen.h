#pragma once
// Refilling a part of a page that is already on show.

class QLayout;
class QWidget;

namespace duzen {

// Drops `w` at once from the lookups of its screen (out of its parent), and later for good: the
// drop may run from a signal of that very widget.
void birak(QWidget* w);
// Empties `duzen` before its items are laid out again, dropping the widgets it held.
void bosalt(QLayout* duzen);

}  // namespace duzen
