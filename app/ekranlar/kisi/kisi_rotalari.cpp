#include "ekranlar/kisi/kisi_rotalari.h"

#include "ekranlar/kisi/kisi_form/kisi_form_ekrani.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"

namespace kisi_rotalari {

void kaydet(Rotalar& rotalar) {
    kisi_profil_ekrani::kaydet(rotalar);
    // The person form.
    {
        rotalar.kaydet(form, [](Baglam& b, QWidget*, KisiFormIstegi istek) {
            return rota::sayfa<bool>(b, new KisiFormEkrani(b, std::move(istek)));
        });
    }
}

}  // namespace kisi_rotalari
