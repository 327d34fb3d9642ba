#include "ekranlar/kabuk/kabuk_rotalari.h"

namespace kabuk_rotalari {

void kaydet(Rotalar&) {}

}  // namespace kabuk_rotalari
