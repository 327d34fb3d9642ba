#include "ekranlar/hesap/hesap_rotalari.h"

namespace hesap_rotalari {

void kaydet(Rotalar&) {}

}  // namespace hesap_rotalari
