#pragma once
// Work longer than a frame, run on the thread pool while the window goes on. The awaiting
// coroutine resumes on its own thread with the result, or with what the work threw.
//
// The work must own what it reads (copies, shared pointers): its caller may be gone by the
// time it ends, and then only the result is dropped.
//
// The work runs on a pool of our own, not Qt's global one: Qt's painting and image code waits
// on the global pool, and a frame must never queue behind a parse.

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace arka_plan {

// The pool that work sent here runs on.
QThreadPool* havuz();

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
    Cikti c = co_await gelecek;
    if (c.hata) std::rethrow_exception(c.hata);
    co_return std::move(*c.deger);
}

}  // namespace arka_plan
