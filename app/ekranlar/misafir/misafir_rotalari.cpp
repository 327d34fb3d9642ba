#include "ekranlar/misafir/misafir_rotalari.h"

namespace misafir_rotalari {

void kaydet(Rotalar&) {}

}  // namespace misafir_rotalari
