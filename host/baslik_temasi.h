#pragma once
// The light/dark variant of the title bar, which the window manager draws.

#include "sistem_temasi.h"

class QWidget;

namespace baslik_temasi {
// Asks the window manager for the given variant; true when the window system has a way to
// say it (X11), false elsewhere.
bool yaz(QWidget* pencere, SistemTemasi::Tema tema);
}  // namespace baslik_temasi
