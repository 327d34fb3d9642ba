#pragma once
// Collects the result of a task that a test does not await, so it can check when (and how
// many times) the result came, without blocking on a task that might never end.

#include <QCoroTask>
#include <memory>
#include <type_traits>

template <class T>
struct Toplanan {
    int kez = 0;  // how many times the task ended
    T deger{};
    bool geldi() const { return kez > 0; }
};

template <>
struct Toplanan<void> {
    int kez = 0;
    bool geldi() const { return kez > 0; }
};

namespace destek_detay {
template <class T>
QCoro::Task<> toplaIc(QCoro::Task<T> is, std::shared_ptr<Toplanan<T>> hedef) {
    if constexpr (std::is_void_v<T>)
        co_await std::move(is);
    else
        hedef->deger = co_await std::move(is);
    ++hedef->kez;
}
}  // namespace destek_detay

template <class T>
std::shared_ptr<Toplanan<T>> topla(QCoro::Task<T>&& is) {
    auto hedef = std::make_shared<Toplanan<T>>();
    destek_detay::toplaIc(std::move(is), hedef);
    return hedef;
}
