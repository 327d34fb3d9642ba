#include "ekranlar/ani/ani_rotalari.h"

#include "core/cerceve/baglam.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "widgets/medya/medya_kucuk.h"

namespace ani_rotalari {

void kaydet(Rotalar& rotalar) {
    // The media tiles.
    rotalar.yuvaKaydet(kabuk_rotalari::medyaKucuk, [](Baglam& b, const Kayit& medya) -> QWidget* {
        return new MedyaKucuk(b.gorseller, medya);
    });
}

}  // namespace ani_rotalari
