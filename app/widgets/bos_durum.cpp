/*
 * Builds a centred placeholder of icon, text and optional button, and can set one up as the sole
 * content of a page.
 */
#include "widgets/bos_durum.h"

#include <QVBoxLayout>

#include "core/cerceve/tema.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

BosDurum::BosDurum(char32_t ikon, const QString& metin, QPushButton* eylem, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      ikon_(new Simge(ikon, kIkonBoyut, tema::renk::ada)),
      metin_(new Yazi(metin, tema::Rol::GovdeBuyuk)),
      eylem_(eylem) {
    setObjectName(QStringLiteral("bosDurum"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(kDisBosluk, kDisBosluk, kDisBosluk, kDisBosluk);
    duzen->setSpacing(0);
    // Pairs with the equal stretch at the end, so spare height is split evenly and the group stays
    // in the middle.
    duzen->addStretch(1);

    ikon_->setObjectName(QStringLiteral("bosDurumIkon"));
    duzen->addWidget(ikon_, 0, Qt::AlignHCenter);
    duzen->addSpacing(12);

    metin_->setObjectName(QStringLiteral("bosDurumMetin"));
    metin_->setWordWrap(true);
    metin_->setAlignment(Qt::AlignCenter);
    metin_->renkAta(tema::renk::gri);
    duzen->addWidget(metin_);

    if (eylem_) {
        if (auto* d = qobject_cast<Dugme*>(eylem_))
            d->turAta(DugmeTuru::Dolu);
        else
            tema::turAta(eylem_, tema::Tur::DoluDugme);
        duzen->addSpacing(16);
        duzen->addWidget(eylem_, 0, Qt::AlignHCenter);
    }
    duzen->addStretch(1);
}

// Gives the page its layout, so the page must not have one yet. The text starts empty for the
// caller to fill through the returned widget, which the page owns; etiketAdi names the label so it
// can be found.
BosDurum* BosDurum::halSayfasi(QWidget* sayfa, char32_t ikon, const QString& etiketAdi) {
    auto* d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    auto* bos = new BosDurum(ikon, QString(), nullptr, sayfa);
    bos->metinEtiketi()->setObjectName(etiketAdi);
    d->addWidget(bos, 1);
    return bos;
}
