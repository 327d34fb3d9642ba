#pragma once
// The update hook: scheduled once per run, 3 s after start; the desktop build's job is empty.

#include <chrono>

namespace qz_auto_update {
// Schedules the job on the first call of the run; later calls do nothing. Returns whether
// this call scheduled it.
bool runOnLaunch(std::chrono::milliseconds gecikme = std::chrono::seconds(3));
}  // namespace qz_auto_update
