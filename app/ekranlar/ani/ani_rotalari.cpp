#include "ekranlar/ani/ani_rotalari.h"

#include "core/cerceve/baglam.h"
#include "ekranlar/ani/album_tarayici/album_tarayici_ekrani.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "widgets/medya/medya_kucuk.h"

namespace ani_rotalari {

void kaydet(Rotalar& rotalar) {
    // The album scanner.
    rotalar.kaydet(albumTarayici,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new AlbumTarayiciEkrani(b)); });

    // The media tiles.
    rotalar.yuvaKaydet(kabuk_rotalari::medyaKucuk, [](Baglam& b, const Kayit& medya) -> QWidget* {
        return new MedyaKucuk(b.gorseller, medya);
    });
}

}  // namespace ani_rotalari
