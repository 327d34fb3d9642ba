#pragma once
// A control under its label, for the drop-downs and fields of a form that carry no label of
// their own.

class QString;
class QWidget;

namespace etiketli {

// A column of the grey caption `etiket` (the control's buddy) above `kontrol`, which it takes
// as its child.
QWidget* sutun(const QString& etiket, QWidget* kontrol, QWidget* ebeveyn);

}  // namespace etiketli
