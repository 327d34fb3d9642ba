#include "ekranlar/agac/agac_rotalari.h"

namespace agac_rotalari {

void kaydet(Rotalar&) {}

}  // namespace agac_rotalari
