/*
 * Fills one structure with the translated words, looking each up again at every call and keeping
 * no copy between calls.
 */
#include "core/cerceve/platform_metinleri.h"

#include "core/model/dil.h"

namespace platform_metinleri {

PlatformMetinleri simdiki() {
    // Designated initializers must follow the order in which the members are declared. The
    // extension's placeholder is replaced by a literal %1, so the text still has a slot to be
    // filled for each file type.
    return {
        .dosyaSec = dil::ce(QStringLiteral("Dosya seç")),
        .resimSec = dil::ce(QStringLiteral("Resim seç")),
        .resimler = dil::ce(QStringLiteral("Resimler")),
        .kaydet = dil::ce(QStringLiteral("Kaydet")),
        .klasor = dil::ce(QStringLiteral("Klasör")),
        .kisayol = dil::ce(QStringLiteral("Kısayol")),
        .dosya = dil::ce(QStringLiteral("Dosya")),
        .uzantiliDosya =
            dil::ce(QStringLiteral("{uzanti} dosyası"), {{QStringLiteral("uzanti"), QStringLiteral("%1")}}),
        .paylas = dil::ce(QStringLiteral("Paylaş")),
        .farkliKaydet = dil::ce(QStringLiteral("Farklı kaydet…")),
        .varsayilanlaAc = dil::ce(QStringLiteral("Varsayılan programla aç")),
        .panoyaKopyala = dil::ce(QStringLiteral("Panoya kopyala")),
        .kapat = dil::ce(QStringLiteral("Kapat")),
        .kaydedilemedi = dil::ce(QStringLiteral("Kaydedilemedi.")),
        .acilamadi = dil::ce(QStringLiteral("Açılamadı.")),
    };
}

}  // namespace platform_metinleri
