#pragma once
// How long the window's thread is held while work runs beside it: the event loop run until a
// condition holds, timing the longest stretch between two passes (a 0 ms timer ticks on each).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace dongu {

// Runs the event loop until `bitti`; the longest stretch (ms) it spent away from its timers.
inline double enUzun(const std::function<bool()>& bitti) {
    QElapsedTimer saat;
    saat.start();
    qint64 son = 0, en = 0;
    QTimer tik;
    tik.setInterval(0);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        en = std::max(en, simdi - son);
        son = simdi;
    });
    tik.start();
    while (!bitti()) QCoreApplication::processEvents();
    en = std::max(en, saat.nsecsElapsed() - son);
    return double(en) / 1e6;
}

// The time (ms) of a step run straight on this thread.
inline double sure(const std::function<void()>& is) {
    QElapsedTimer saat;
    saat.start();
    is();
    return double(saat.nsecsElapsed()) / 1e6;
}

}  // namespace dongu
