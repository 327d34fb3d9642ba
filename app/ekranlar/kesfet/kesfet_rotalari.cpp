#include "ekranlar/kesfet/kesfet_rotalari.h"

namespace kesfet_rotalari {

void kaydet(Rotalar&) {}

}  // namespace kesfet_rotalari
