/*
 * Starts a single-shot timer with an empty callback; the flag makes later calls in the process
 * return false.
 */
#include "qz_auto_update.h"

#include <QCoreApplication>
#include <QTimer>

namespace qz_auto_update {
namespace {
bool planlandi = false;
}

bool runOnLaunch(std::chrono::milliseconds gecikme) {
    if (planlandi) return false;
    planlandi = true;
    QTimer::singleShot(gecikme, QCoreApplication::instance(), [] {});
    return true;
}
}  // namespace qz_auto_update
