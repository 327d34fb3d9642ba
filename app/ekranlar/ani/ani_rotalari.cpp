#include "ekranlar/ani/ani_rotalari.h"

#include "core/cerceve/baglam.h"
#include "ekranlar/ani/album_tarayici/album_tarayici_ekrani.h"
#include "ekranlar/ani/ani_detay/ani_detay_ekrani.h"
#include "ekranlar/ani/ani_detay/galeri_sayfasi.h"
#include "ekranlar/ani/ani_form/ani_form_ekrani.h"
#include "ekranlar/ani/anilar/anilar_ekrani.h"
#include "ekranlar/ani/anilar/etiketlerim_ekrani.h"
#include "ekranlar/ani/anilar/kisi_anilari.h"
#include "ekranlar/ani/foto_iyilestir/foto_iyilestir_ekrani.h"
#include "ekranlar/ani/okuma/okuma_ekrani.h"
#include "ekranlar/ani/okuma/okuma_panosu_ekrani.h"
#include "ekranlar/ani/yz/aileye_sor_ekrani.h"
#include "ekranlar/ani/yz/hayat_hikayesi_ekrani.h"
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

    // The memory detail and the media gallery.
    rotalar.kaydet(detay, [](Baglam& b, QWidget*, qint64 aniId) {
        return rota::sayfa<bool>(b, new AniDetayEkrani(b, aniId));
    });
    rotalar.kaydet(galeri, [](Baglam& b, QWidget*, GaleriIstegi istek) {
        return rota::sayfa<bool>(b, new GaleriSayfasi(b, std::move(istek)));
    });

    // The media tiles.
    rotalar.yuvaKaydet(kabuk_rotalari::medyaKucuk, [](Baglam& b, const Kayit& medya) -> QWidget* {
        return new MedyaKucuk(b.gorseller, medya);
    });

    // The volunteer readers' board.
    rotalar.kaydet(okumaPanosu,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new OkumaPanosuEkrani(b)); });

    // The AI's life-story draft of a person and the chat about the family.
    rotalar.kaydet(hayatHikayesi, [](Baglam& b, QWidget*, Kayit kisi) {
        return rota::sayfa<bool>(b, new HayatHikayesiEkrani(b, std::move(kisi)));
    });
    rotalar.kaydet(aileyeSor,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new AileyeSorEkrani(b)); });
    // Photo enhancement and the reading of a photo or a document, both opened from the gallery.
    rotalar.kaydet(fotoIyilestir, [](Baglam& b, QWidget*, const IyilestirIstegi& istek) {
        return rota::sayfa<bool>(b, new FotoIyilestirEkrani(b, istek.medya, istek.aniId));
    });
    rotalar.kaydet(okuma, [](Baglam& b, QWidget*, const Kayit& medya) {
        return rota::sayfa<Yok>(b, new OkumaEkrani(b, medya));
    });
}

}  // namespace ani_rotalari
