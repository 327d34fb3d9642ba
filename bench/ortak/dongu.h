#pragma once
// How long the window's thread is held while work runs beside it: the event loop run until a
// condition holds, timing the longest stretch between two ticks of a 1 ms timer (the loop
// sleeps between them, as the window's does, leaving its core to the pool).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace dongu {

// Runs the event loop until `bitti`; the longest stretch (ms) between two passes, less the 1 ms
// the timer waits.
inline double enUzun(const std::function<bool()>& bitti) {
    QElapsedTimer saat;
    saat.start();
    qint64 son = 0, en = 0;
    QTimer tik;
    tik.setInterval(1);
    tik.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        en = std::max(en, simdi - son);
        son = simdi;
    });
    tik.start();
    while (!bitti()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    en = std::max(en, saat.nsecsElapsed() - son);
    return std::max(0.0, double(en) / 1e6 - 1);
}

// The time (ms) of a step run straight on this thread.
inline double sure(const std::function<void()>& is) {
    QElapsedTimer saat;
    saat.start();
    is();
    return double(saat.nsecsElapsed()) / 1e6;
}

}  // namespace dongu
