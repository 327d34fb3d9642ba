#include "ekranlar/kabuk/kabuk_rotalari.h"

namespace kabuk_rotalari {

// The shell and its home tab are made by the start-up, not opened by a route: nothing to add.
void kaydet(Rotalar&) {}

}  // namespace kabuk_rotalari
