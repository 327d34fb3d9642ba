/*
 * Passes the registration on to the people screen's own kaydet.
 */
#include "ekranlar/kisiler/kisiler_rotalari.h"

#include "ekranlar/kisiler/kisiler_ekrani.h"

namespace kisiler_rotalari {

void kaydet(Rotalar& rotalar) { kisiler_ekrani::kaydet(rotalar); }

}  // namespace kisiler_rotalari
