/*
 * Puts one AniListesi on the page and a short note in the widget handed to that list. The
 * constructor makes both, and kur places the list and gives the note its text.
 */
#include "ekranlar/ani/anilar/etiketlerim_ekrani.h"

#include <QVBoxLayout>

#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "ekranlar/ani/anilar/ani_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

EtiketlerimEkrani::EtiketlerimEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn) {
    setObjectName(QStringLiteral("etiketlerimEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Etiketlendiğim anılar")), true, e); });
    auto* ust = new QWidget;
    auto* ud = new QVBoxLayout(ust);
    ud->setContentsMargins(tema::pay::esit(tema::aralik::rahat));
    not_ = Yazi::ikincil({}, tema::Rol::GovdeKucuk, ust);
    not_->setObjectName(QStringLiteral("etiketNotu"));
    ud->addWidget(not_);
    // The note sits inside ust, which goes to the list here, so kur adds just the list to the page
    // layout.
    liste_ = kalici(new AniListesi(b, {}, QStringLiteral("etiketlerim"), ust));
}

void EtiketlerimEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins({});
    not_->setText(
        dil::ce(QStringLiteral("Bir anıyı açıp etiketi \"Onayla\" ya da \"Ben değilim\" diyerek kaldırın.")));
    duzen->addWidget(liste_);
}
