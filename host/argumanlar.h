#pragma once
// The command line as the application receives it.

#include <QByteArray>
#include <QList>

namespace host {
// argv[1..argc-1] as UTF-8, in order, the program path left out. Call it before QApplication
// exists: Qt takes its own options out of argv. An argument that is not valid UTF-8 becomes
// empty in its place; a longer one is cut to 32,767 UTF-16 units, and empty when that cut
// would split a surrogate pair.
QList<QByteArray> argumanlar(int argc, const char* const* argv);
}  // namespace host
