/*
 * Counts the heap held through the replaced operator new and reads the process's resident set from
 * /proc/self. ayir() stores each block's size in front of it and birak() reads it back, so the
 * live figure needs no size from the caller. The counters are shared by all threads. A measurement
 * calls tepeSifirla() first and reads the peaks afterwards.
 */
#include "ortak/bellek.h"

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>

// Every operator new of the process comes here, with a header that remembers its size, so
// that the layout's working memory and its peak are measured exactly.
namespace {
std::atomic<size_t> canli{0}, tepe{0}, sayi{0};
// A whole alignment unit, though the size needs less, so that the address handed out stays aligned
// for ordinary types.
constexpr size_t baslik = alignof(std::max_align_t);

void* ayir(size_t n) {
    auto* p = static_cast<unsigned char*>(std::malloc(n + baslik));
    if (!p) throw std::bad_alloc();
    std::memcpy(p, &n, sizeof n);
    const size_t simdi = canli.fetch_add(n, std::memory_order_relaxed) + n;
    size_t t = tepe.load(std::memory_order_relaxed);
    // A failed exchange reloads t, so the loop ends once this thread's figure is stored or
    // another's is at least as high. With a peak of 1000, going from 900 to 1100 live bytes stores
    // 1100.
    while (simdi > t && !tepe.compare_exchange_weak(t, simdi, std::memory_order_relaxed)) {
    }
    sayi.fetch_add(1, std::memory_order_relaxed);
    return p + baslik;
}

void birak(void* p) noexcept {
    if (!p) return;
    auto* b = static_cast<unsigned char*>(p) - baslik;
    size_t n;
    std::memcpy(&n, b, sizeof n);
    canli.fetch_sub(n, std::memory_order_relaxed);
    std::free(b);
}

size_t durumSatiri(const char* anahtar) {
    std::ifstream f("/proc/self/status");
    std::string satir;
    const size_t uzunluk = std::strlen(anahtar);
    // "VmRSS:  1234 kB" gives 1234 * 1024 = 1,263,616 bytes; a missing line gives 0.
    while (std::getline(f, satir))
        if (satir.compare(0, uzunluk, anahtar) == 0)
            return size_t(std::strtoull(satir.c_str() + uzunluk, nullptr, 10)) * 1024;
    return 0;
}
}  // namespace

void* operator new(size_t n) { return ayir(n); }
void* operator new[](size_t n) { return ayir(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    try {
        return ayir(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    try {
        return ayir(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { birak(p); }
void operator delete[](void* p) noexcept { birak(p); }
// The size passed is ignored; the header's is used.
void operator delete(void* p, size_t) noexcept { birak(p); }
void operator delete[](void* p, size_t) noexcept { birak(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { birak(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { birak(p); }

namespace bellek {

size_t yeniCanli() { return canli.load(); }
size_t yeniTepe() { return tepe.load(); }
size_t yeniSayisi() { return sayi.load(); }

void tepeSifirla() {
    tepe.store(canli.load());
    // Writing 5 resets the kernel's peak resident set of this process.
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

size_t yiginCanli() {
    const struct mallinfo2 m = mallinfo2();
    // Blocks within malloc's arenas plus those it mapped separately.
    return m.uordblks + m.hblkhd;
}
size_t rss() { return durumSatiri("VmRSS:"); }
size_t rssTepe() { return durumSatiri("VmHWM:"); }

}  // namespace bellek
