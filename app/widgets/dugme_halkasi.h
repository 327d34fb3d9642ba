#pragma once
// The spinner a button shows at its leading edge, in place of its icon, while what it started
// runs (a form's save).

class DonenHalka;
class QColor;
class QPushButton;

namespace dugme_halkasi {

// Puts a spinner of side `kenar` and colour `renk` inside `dugme` at its leading edge; hidden
// until the caller shows it.
DonenHalka* ekle(QPushButton* dugme, int kenar, const QColor& renk);

}  // namespace dugme_halkasi
