#include "ekranlar/ani/ani_rotalari.h"

#include "ekranlar/ani/album_tarayici/album_tarayici_ekrani.h"

namespace ani_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(albumTarayici,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new AlbumTarayiciEkrani(b)); });
}

}  // namespace ani_rotalari
