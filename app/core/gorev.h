#pragma once
// Coroutines that nobody awaits: started here, they may fail without ending the program.

#include <QCoroTask>
#include <concepts>
#include <exception>
#include <typeinfo>
#include <utility>

namespace gorev {

// Logs what escaped a coroutine that nobody awaited: its type only, never its text, which may
// carry what the user typed or what the service sent.
void kacanHata(const std::type_info* tur);

namespace detay {
template <class T>
QCoro::Task<> sarmala(QCoro::Task<T> is) {
    try {
        co_await std::move(is);
    } catch (const std::exception& e) {
        kacanHata(&typeid(e));
    } catch (...) {
        kacanHata(nullptr);
    }
}

// The callable is copied into this frame, so a lambda's captures live as long as its coroutine.
template <class F>
QCoro::Task<> cagir(F f) {
    try {
        co_await f();
    } catch (const std::exception& e) {
        kacanHata(&typeid(e));
    } catch (...) {
        kacanHata(nullptr);
    }
}
}  // namespace detay

// Runs a started task to its end, catching whatever escapes it.
template <class T>
void baslat(QCoro::Task<T>&& is) {
    detay::sarmala(std::move(is));
}

// Runs `f()` (which returns a task), keeping `f` alive until it ends.
template <class F>
    requires std::invocable<F&>
void baslat(F f) {
    detay::cagir(std::move(f));
}

}  // namespace gorev
