/*
 * Builds a titled card from top to bottom: a row with the title and an optional button, a fixed
 * gap, then the content.
 */
#include "widgets/bolum.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/cerceve/tema.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

Bolum::Bolum(const QString& baslik, QWidget* icerik, QPushButton* eylem, QWidget* ebeveyn)
    : QFrame(ebeveyn), baslik_(new Yazi(baslik, tema::Rol::BolumBasligi)), icerik_(icerik), eylem_(eylem) {
    tema::turAta(this, tema::Tur::Kart);
    setObjectName(QStringLiteral("bolum"));

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(kIcBosluk, kIcBosluk, kIcBosluk, kIcBosluk);
    duzen->setSpacing(0);

    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(0, 0, 0, 0);
    baslik_->setObjectName(QStringLiteral("bolumBaslik"));
    // Wrapping and the stretch let a long title grow downwards while the button keeps its own
    // width.
    baslik_->setWordWrap(true);
    baslik_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    satir->addWidget(baslik_, 1);
    if (eylem_) {
        // A Dugme carries its own kind, while a plain QPushButton gets the same look through the
        // theme.
        if (auto* d = qobject_cast<Dugme*>(eylem_))
            d->turAta(DugmeTuru::Metin);
        else
            tema::turAta(eylem_, tema::Tur::MetinDugme);
        satir->addWidget(eylem_, 0, Qt::AlignVCenter);
    }
    duzen->addLayout(satir);
    duzen->addSpacing(kAralik);
    // Without content the card ends after the gap.
    if (icerik_) duzen->addWidget(icerik_);
}
