#pragma once
// The program's run, from a constructed QApplication to the exit code.

#include <QByteArray>
#include <QList>

namespace host {
// Names, version, desktop entry and icon of the program; once QApplication exists.
void programBilgisiKur();
// Loads data/app.so beside the program, opens the window and runs the event loop. 0 after the
// window was closed, 1 when the application gives no view.
int calistir(QList<QByteArray> argumanlar);
}  // namespace host
