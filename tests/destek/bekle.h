#pragma once
// Runs an awaited call to its end inside a test, rethrowing what it threw. Unlike
// QCoro::waitFor, a throwing call does not leave the test hanging, and a call that never ends
// fails after `sureMs`.

#include <QCoroTask>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace bekle_ic {
// What a run leaves for bekle. Shared with the run, and the call moved into it: a call that
// overran its time is left running and may still end after bekle has returned.
struct Durum {
    std::exception_ptr hata;
    bool bitti = false;
    QPointer<QEventLoop> dongu;
    void bit() {
        bitti = true;
        if (dongu) dongu->quit();
    }
};
template <typename T>
struct DegerliDurum : Durum {
    std::optional<T> sonuc;
};

template <typename T>
QCoro::Task<void> kos(QCoro::Task<T> gorev, std::shared_ptr<DegerliDurum<T>> d) {
    try {
        d->sonuc.emplace(co_await gorev);
    } catch (...) {
        d->hata = std::current_exception();
    }
    d->bit();
}

inline QCoro::Task<void> kos(QCoro::Task<void> gorev, std::shared_ptr<Durum> d) {
    try {
        co_await gorev;
    } catch (...) {
        d->hata = std::current_exception();
    }
    d->bit();
}
}  // namespace bekle_ic

template <typename T>
T bekle(QCoro::Task<T> gorev, int sureMs = 20000) {
    QEventLoop dongu;
    auto d = std::make_shared<bekle_ic::DegerliDurum<T>>();
    d->dongu = &dongu;
    QTimer::singleShot(sureMs, &dongu, &QEventLoop::quit);
    auto kosu = bekle_ic::kos(std::move(gorev), d);
    if (!d->bitti) dongu.exec();
    if (!d->bitti) throw std::runtime_error("bekle: the call did not end in time");
    if (d->hata) std::rethrow_exception(d->hata);
    return std::move(*d->sonuc);
}

inline void bekle(QCoro::Task<void> gorev, int sureMs = 20000) {
    QEventLoop dongu;
    auto d = std::make_shared<bekle_ic::Durum>();
    d->dongu = &dongu;
    QTimer::singleShot(sureMs, &dongu, &QEventLoop::quit);
    auto kosu = bekle_ic::kos(std::move(gorev), d);
    if (!d->bitti) dongu.exec();
    if (!d->bitti) throw std::runtime_error("bekle: the call did not end in time");
    if (d->hata) std::rethrow_exception(d->hata);
}
