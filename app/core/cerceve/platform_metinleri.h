#pragma once
// The words of the platform layer's dialogs in the user's language, for platform::gercekKur.

#include "platform/platform.h"

namespace platform_metinleri {
// Read at each dialog, so that they follow a change of language.
PlatformMetinleri simdiki();
}  // namespace platform_metinleri
