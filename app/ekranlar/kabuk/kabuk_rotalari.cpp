/*
 * Registers the factory that makes a new Kabuk for the shell's slot.
 */
#include "ekranlar/kabuk/kabuk_rotalari.h"

#include "ekranlar/kabuk/kabuk.h"

namespace kabuk_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.yuvaKaydet(kabuk, [](Baglam& b) -> QWidget* { return new Kabuk(b); });
}

}  // namespace kabuk_rotalari
