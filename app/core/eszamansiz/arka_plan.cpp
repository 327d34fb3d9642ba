#include "core/eszamansiz/arka_plan.h"

#include <QGlobalStatic>
#include <QThread>
#include <algorithm>

namespace {
// Torn down at exit after waiting for what still runs, so no task outlives what it reads.
struct Havuz : QThreadPool {
    Havuz() {
        setObjectName(QStringLiteral("arka_plan"));
        // One thread per core but one, so the window's thread keeps a core of its own.
        setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    }
};
Q_GLOBAL_STATIC(Havuz, havuzNesnesi)
}  // namespace

namespace arka_plan {

QThreadPool* havuz() { return havuzNesnesi(); }

}  // namespace arka_plan
