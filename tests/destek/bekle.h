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

namespace destek_detay {
// What a run leaves for bekle. Shared with the run, and the call moved into it: a call that
// overran its time is left running and may still end after bekle has returned.
struct KosuSonu {
    std::exception_ptr hata;
    bool bitti = false;
    QPointer<QEventLoop> dongu;
    void bit() {
        bitti = true;
        if (dongu) dongu->quit();
    }
};
template <typename T>
struct DegerliKosuSonu : KosuSonu {
    std::optional<T> sonuc;
};

template <typename T>
QCoro::Task<void> kos(QCoro::Task<T> gorev, std::shared_ptr<DegerliKosuSonu<T>> son) {
    try {
        son->sonuc.emplace(co_await gorev);
    } catch (...) {
        son->hata = std::current_exception();
    }
    son->bit();
}

inline QCoro::Task<void> kos(QCoro::Task<void> gorev, std::shared_ptr<KosuSonu> son) {
    try {
        co_await gorev;
    } catch (...) {
        son->hata = std::current_exception();
    }
    son->bit();
}
}  // namespace destek_detay

template <typename T>
T bekle(QCoro::Task<T> gorev, int sureMs = 20000) {
    QEventLoop dongu;
    auto son = std::make_shared<destek_detay::DegerliKosuSonu<T>>();
    son->dongu = &dongu;
    QTimer::singleShot(sureMs, &dongu, &QEventLoop::quit);
    auto kosu = destek_detay::kos(std::move(gorev), son);
    if (!son->bitti) dongu.exec();
    if (!son->bitti) throw std::runtime_error("bekle: the call did not end in time");
    if (son->hata) std::rethrow_exception(son->hata);
    return std::move(*son->sonuc);
}

inline void bekle(QCoro::Task<void> gorev, int sureMs = 20000) {
    QEventLoop dongu;
    auto son = std::make_shared<destek_detay::KosuSonu>();
    son->dongu = &dongu;
    QTimer::singleShot(sureMs, &dongu, &QEventLoop::quit);
    auto kosu = destek_detay::kos(std::move(gorev), son);
    if (!son->bitti) dongu.exec();
    if (!son->bitti) throw std::runtime_error("bekle: the call did not end in time");
    if (son->hata) std::rethrow_exception(son->hata);
}
