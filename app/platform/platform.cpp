/*
 * Keeps one process-wide copy of the service table, its pointers null until kur fills it.
 */
#include "platform/platform.h"

namespace platform {
namespace {
Eklentiler kurulu;
}

const Eklentiler& al() { return kurulu; }
void kur(const Eklentiler& eklentiler) { kurulu = eklentiler; }

}  // namespace platform
