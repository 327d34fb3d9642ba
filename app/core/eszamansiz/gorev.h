#pragma once
// Coroutines that nobody awaits: started here, they may fail without ending the program.

#include <QCoroTask>
#include <concepts>
#include <exception>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "core/istemci/api_hata.h"

namespace gorev {

// Logs what escaped a coroutine that nobody awaited: its type only, never its text, which may
// carry what the user typed or what the service sent.
void kacanHata(const std::type_info* tur);

namespace detay {
template <class T>
QCoro::Task<> sarmala(QCoro::Task<T> is) {
    try {
        co_await std::move(is);
    } catch (const IptalEdildi&) {
        // Its owner went first: ending quietly is the whole point.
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
    } catch (const IptalEdildi&) {
        // Its owner went first: ending quietly is the whole point.
    } catch (const std::exception& e) {
        kacanHata(&typeid(e));
    } catch (...) {
        kacanHata(nullptr);
    }
}
// `ilk` is a local of hepsi, whose frame outlives every one of these: it awaits them all.
template <class T>
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
QCoro::Task<std::optional<T>> yakala(QCoro::Task<T> is, std::exception_ptr& ilk) {
    try {
        co_return co_await std::move(is);
    } catch (...) {
        if (!ilk) ilk = std::current_exception();
    }
    co_return std::nullopt;
}
}  // namespace detay

// Several calls at once: all are under way before any is awaited (tasks start when made); the
// result is theirs in order, or the first error by position once every call has ended, so no
// call is left running unawaited.
template <class... T>
QCoro::Task<std::tuple<T...>> hepsi(QCoro::Task<T>... isler) {
    std::exception_ptr ilk;
    std::tuple<std::optional<T>...> sonuclar{co_await detay::yakala(std::move(isler), ilk)...};
    if (ilk) std::rethrow_exception(ilk);
    co_return std::apply([](auto&... s) { return std::tuple<T...>{std::move(*s)...}; }, sonuclar);
}

// Runs a started task to its end, catching whatever escapes it.
template <class T>
void baslat(QCoro::Task<T>&& is) {
    detay::sarmala(std::move(is));
}

// Runs `f()` (which returns a task), keeping `f` alive until it ends.
template <class F>
requires std::invocable<F&>
void baslat(F f) { detay::cagir(std::move(f)); }

}  // namespace gorev
