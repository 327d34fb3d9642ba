#pragma once
// Work longer than a frame, run on the thread pool while the window goes on. The awaiting
// coroutine resumes on its own thread with the result, or with what the work threw, always from
// the event loop: never inside the call that started the work, however fast the pool is.
//
// The work must own what it reads (copies, shared pointers): its caller may be gone by the
// time it ends, and then only the result is dropped.
//
// The work runs on a pool of our own, not Qt's global one: Qt's painting and image code waits
// on the global pool, and a frame must never queue behind a parse.

#include <QCoroFuture>
#include <QCoroSignal>
#include <QCoroTask>
#include <QFuture>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace arka_plan {

// The pool that work sent here runs on.
QThreadPool* havuz();

// Waits for `gelecek` and gives its result, resuming from the event loop even when it has ended
// already. Awaiting a finished future directly goes on at once, inside the caller's own call: then
// whether a result lands before the caller's next line depends on the pool's speed.
template <class T>
QCoro::Task<T> bekle(QFuture<T> gelecek) {
    QFutureWatcher<T> izleyici;
    // The watcher reports through its thread's event queue, also for a future that has ended.
    izleyici.setFuture(gelecek);
    auto bitti = qCoro(&izleyici, &QFutureWatcher<T>::finished);
    co_await std::move(bitti);
    co_return gelecek.result();
}

template <class F>
QCoro::Task<std::invoke_result_t<F&>> calistir(F is) {
    using Sonuc = std::invoke_result_t<F&>;
    // A future hands its result out by copy: a shared pointer keeps that a pointer's copy.
    struct Cikti {
        std::shared_ptr<Sonuc> deger;
        std::exception_ptr hata;
    };
    QFuture<Cikti> gelecek = QtConcurrent::run(havuz(), [is = std::move(is)]() mutable {
        Cikti c;
        try {
            c.deger = std::make_shared<Sonuc>(is());
        } catch (...) {
            c.hata = std::current_exception();
        }
        return c;
    });
    auto bekleyen = bekle(std::move(gelecek));
    Cikti c = co_await std::move(bekleyen);
    if (c.hata) std::rethrow_exception(c.hata);
    co_return std::move(*c.deger);
}

}  // namespace arka_plan
