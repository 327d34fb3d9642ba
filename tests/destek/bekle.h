#pragma once
// Runs an awaited call to its end inside a test, rethrowing what it threw. Unlike
// QCoro::waitFor, a throwing call does not leave the test hanging, and a call that never ends
// fails after `sureMs`.

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <optional>
#include <stdexcept>

namespace bekle_ic {
template <typename T>
QCoro::Task<void> kos(QCoro::Task<T>& gorev, std::optional<T>& sonuc, std::exception_ptr& hata,
                      bool& bitti, QEventLoop& dongu) {
    try {
        sonuc.emplace(co_await gorev);
    } catch (...) {
        hata = std::current_exception();
    }
    bitti = true;
    dongu.quit();
}

inline QCoro::Task<void> kos(QCoro::Task<void>& gorev, std::exception_ptr& hata, bool& bitti,
                             QEventLoop& dongu) {
    try {
        co_await gorev;
    } catch (...) {
        hata = std::current_exception();
    }
    bitti = true;
    dongu.quit();
}
}  // namespace bekle_ic

template <typename T>
T bekle(QCoro::Task<T> gorev, int sureMs = 20000) {
    QEventLoop dongu;
    std::exception_ptr hata;
    bool bitti = false;
    std::optional<T> sonuc;
    QTimer::singleShot(sureMs, &dongu, &QEventLoop::quit);
    auto kosu = bekle_ic::kos(gorev, sonuc, hata, bitti, dongu);
    if (!bitti) dongu.exec();
    if (!bitti) throw std::runtime_error("bekle: the call did not end in time");
    if (hata) std::rethrow_exception(hata);
    return std::move(*sonuc);
}

inline void bekle(QCoro::Task<void> gorev, int sureMs = 20000) {
    QEventLoop dongu;
    std::exception_ptr hata;
    bool bitti = false;
    QTimer::singleShot(sureMs, &dongu, &QEventLoop::quit);
    auto kosu = bekle_ic::kos(gorev, hata, bitti, dongu);
    if (!bitti) dongu.exec();
    if (!bitti) throw std::runtime_error("bekle: the call did not end in time");
    if (hata) std::rethrow_exception(hata);
}
