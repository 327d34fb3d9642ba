/*
 * Turns the type of an exception that escaped an unawaited coroutine into a readable name and logs
 * it as a warning.
 */
#include "core/eszamansiz/gorev.h"

#include <cxxabi.h>

#include <QDebug>
#include <cstdlib>
#include <memory>

namespace gorev {

void kacanHata(const std::type_info* tur) {
    if (!tur) {
        qWarning("Beklenmeyen hata (türü bilinmiyor) bir arka plan işinden kaçtı");
        return;
    }
    int durum = 0;
    // The demangled name is allocated with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> ad(abi::__cxa_demangle(tur->name(), nullptr, nullptr, &durum),
                                              std::free);
    qWarning("Beklenmeyen hata (%s) bir arka plan işinden kaçtı", durum == 0 && ad ? ad.get() : tur->name());
}

}  // namespace gorev
