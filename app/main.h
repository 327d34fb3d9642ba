#pragma once
// Start-up of the application and its root view.

#include <functional>

#include "tarnelo_uygulama.h"

namespace uygulama {
// Builds the root view under `ebeveyn` and starts the application; `ilkKare` runs once the
// first page is ready to show.
QWidget* baslat(const TarneloBaslatma& baslatma, QWidget* ebeveyn, std::function<void()> ilkKare);
// Releases the services that live for the whole run.
void kapat();
}  // namespace uygulama
