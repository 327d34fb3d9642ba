#include "core/eszamansiz/soz.h"

#include <QCoreApplication>
#include <QCoroFuture>

namespace soz {

namespace {

// Waits still suspended. A future's end reaches its waiter as a posted event; at the
// application's end the event loop runs no more, so those events are delivered then, or the
// waiters would never end.
int bekleyen = 0;
bool sonKayitli = false;

void sondaSurdur() {
    sonKayitli = false;
    // Round by round: a waiter resumed here may give another result, or leave a page open.
    for (int once = -1; bekleyen > 0 && bekleyen != once;) {
        once = bekleyen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::FutureCallOut);
    }
}

void sonaKaydet() {
    if (sonKayitli || !QCoreApplication::instance()) return;
    qAddPostRoutine(sondaSurdur);
    sonKayitli = true;
}

}  // namespace

QPromise<QVariant> yeni() {
    QPromise<QVariant> sozu;
    sozu.start();
    return sozu;
}

bool ver(QPromise<QVariant>& sozu, const QVariant& sonuc) {
    if (sozu.future().isFinished()) return false;
    sozu.addResult(sonuc);
    sozu.finish();
    return true;
}

QCoro::Task<QVariant> bekle(QFuture<QVariant> gelecek) {
    co_await bekle(QFuture<void>(gelecek));
    co_return gelecek.resultCount() > 0 ? gelecek.result() : QVariant();
}

QCoro::Task<> bekle(QFuture<void> gelecek) {
    if (gelecek.isFinished()) co_return;
    sonaKaydet();
    ++bekleyen;
    co_await gelecek;
    --bekleyen;
}

}  // namespace soz
