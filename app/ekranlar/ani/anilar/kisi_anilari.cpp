/*
 * Shows one person's memories through an AniListesi filtered by kisi_id, with a widget above it
 * that holds either an add button or a plain gap. The button opens the memory form with this
 * person already chosen. yetkiOku decides between button and gap, once at construction and again
 * on each show.
 */
#include "ekranlar/ani/anilar/kisi_anilari.h"

#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/anilar/ani_listesi.h"
#include "widgets/dugme.h"

KisiAnilari::KisiAnilari(Baglam& b, qint64 kisiId, QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), kisiId_(kisiId) {
    setObjectName(QStringLiteral("kisiAnilari"));
    auto* ust = new QWidget;
    auto* ud = new QVBoxLayout(ust);
    ud->setContentsMargins({});
    ud->setSpacing(0);
    bosluk_ = new QWidget(ust);
    bosluk_->setFixedHeight(tema::aralik::olagan);
    ud->addWidget(bosluk_);
    ekleAlani_ = new QWidget(ust);
    auto* ed = new QVBoxLayout(ekleAlani_);
    ed->setContentsMargins(tema::pay::esit(tema::aralik::rahat));
    ekle_ = new Dugme(dil::ce(QStringLiteral("Bu kişiyle anı ekle")), DugmeTuru::Cizgili, ekleAlani_);
    ekle_->setObjectName(QStringLiteral("kisiyleAniEkle"));
    ekle_->setIcon(tema::ikon(tema::glif::fotografEkle));
    // The list reloads by itself after a save: the memory counter moves.
    connect(ekle_, &QPushButton::clicked, this, [this] {
        ani_rotalari::AniFormIstegi istek;
        istek.kisiler = {kisiId_};
        rota::git(b_, ani_rotalari::form, this, std::move(istek));
    });
    ed->addWidget(ekle_);
    ud->addWidget(ekleAlani_);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins({});
    liste_ =
        new AniListesi(b, {{QStringLiteral("kisi_id"), kisiId}}, QStringLiteral("ani_listesi"), ust, this);
    duzen->addWidget(liste_);
    // Last in the constructor, since yetkiOku calls into liste_.
    yetkiOku();
}

void KisiAnilari::yetkiOku() {
    // A missing durum counts as a member who may not add.
    const bool ekleyebilir = b_.durum && b_.durum->rolSv() >= 2;
    // ekleyebilir_ starts empty and so differs from both true and false: the first call sets the
    // visibility, later ones do so on a change.
    if (ekleyebilir_ == ekleyebilir) return;
    ekleyebilir_ = ekleyebilir;
    ekleAlani_->setVisible(ekleyebilir);
    bosluk_->setVisible(!ekleyebilir);
    // The button area and the gap have just changed places, so the list is told about its upper
    // part.
    liste_->ustKisimDegisti();
}

void KisiAnilari::showEvent(QShowEvent* olay) {
    yetkiOku();
    QWidget::showEvent(olay);
}
