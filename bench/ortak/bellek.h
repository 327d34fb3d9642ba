#pragma once
// Memory figures for the benchmarks: the heap held through operator new (counted here,
// with its peak), the whole malloc heap, and the process's resident set and its peak.

#include <cstddef>

namespace bellek {

size_t yeniCanli();   // bytes now held through operator new
size_t yeniTepe();    // the most held since the last tepeSifirla()
size_t yeniSayisi();  // calls of operator new so far
void tepeSifirla();   // peak of operator new to the current figure, and the process's peak RSS

size_t yiginCanli();  // bytes now held by malloc, whoever asked (Qt texts included)
size_t rss();         // resident set now
size_t rssTepe();     // peak resident set since the last tepeSifirla()

}  // namespace bellek
