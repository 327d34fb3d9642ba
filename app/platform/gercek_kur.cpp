/*
 * Creates the platform services under one common owner and returns them as a bundle of pointers.
 * The sharing service works with the same file picker, clipboard and file opener that the bundle
 * hands out, so those are made before it.
 */
#include "platform/anahtarlik_depo.h"
#include "platform/paylasim_penceresi.h"
#include "platform/pencere_durumu.h"
#include "platform/platform.h"
#include "platform/qt_dosya_secici.h"
#include "platform/qt_pano.h"
#include "platform/sistem_dosya_acici.h"
#include "platform/sistem_url_acici.h"
#include "platform/sqlite_tercihler.h"
#include "platform/tek_kopya_baglantilar.h"

namespace platform {

Eklentiler gercekKur(QObject* sahip, const MetinKaynagi& metinler) {
    Eklentiler e;
    e.guvenliDepo = new AnahtarlikDepo(sahip);
    e.tercihler = new SqliteTercihler({}, sahip);
    // Kept in locals, as PaylasimPenceresi below needs these objects as well as e.
    auto* secici = new QtDosyaSecici(metinler, sahip);
    auto* pano = new QtPano(sahip);
    auto* dosyaAcici = new SistemDosyaAcici(sahip);
    e.dosyaSecici = secici;
    e.pano = pano;
    e.dosyaAcici = dosyaAcici;
    e.urlAcici = new SistemUrlAcici(sahip);
    e.paylasim = new PaylasimPenceresi(secici, pano, dosyaAcici, metinler, sahip);
    // Listens only once the start-up code calls TekKopyaBaglantilar::baslat with the arguments.
    e.baglantilar = new TekKopyaBaglantilar(sahip);
    e.uygulamaDurumu = new PencereDurumu(sahip);
    return e;
}

}  // namespace platform
