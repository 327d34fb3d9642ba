#include "ekranlar/ani/ani_rotalari.h"

#include "core/cerceve/baglam.h"
#include "ekranlar/ani/album_tarayici/album_tarayici_ekrani.h"
#include "ekranlar/ani/ani_form/ani_form_ekrani.h"
#include "ekranlar/ani/anilar/anilar_ekrani.h"
#include "ekranlar/ani/anilar/etiketlerim_ekrani.h"
#include "ekranlar/ani/anilar/kisi_anilari.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "widgets/medya/medya_kucuk.h"

namespace ani_rotalari {

void kaydet(Rotalar& rotalar) {
    // The album scanner.
    rotalar.kaydet(albumTarayici,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new AlbumTarayiciEkrani(b)); });

    // The memories tab, the memories the user is tagged in and a person's memories.
    rotalar.yuvaKaydet(kabuk_rotalari::anilarSekmesi,
                       [](Baglam& b) -> QWidget* { return new AnilarEkrani(b); });
    rotalar.kaydet(etiketlerim,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new EtiketlerimEkrani(b)); });
    rotalar.yuvaKaydet(kisiAnilari,
                       [](Baglam& b, qint64 kisiId) -> QWidget* { return new KisiAnilari(b, kisiId); });

    // The memory form: a new memory or an edited one; true after a save.
    rotalar.kaydet(form, [](Baglam& b, QWidget*, AniFormIstegi istek) {
        return rota::sayfa<bool>(b, new AniFormEkrani(b, std::move(istek)));
    });

    // The media tiles.
    rotalar.yuvaKaydet(kabuk_rotalari::medyaKucuk, [](Baglam& b, const Kayit& medya) -> QWidget* {
        return new MedyaKucuk(b.gorseller, medya);
    });
}

}  // namespace ani_rotalari
