#include "widgets/ust_bar.h"

#include <QHBoxLayout>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

UstBar::UstBar(const QString& baslik, bool geri, QWidget* ebeveyn)
    : QFrame(ebeveyn),
      duzen_(new QHBoxLayout(this)),
      baslik_(new Yazi(baslik, tema::Rol::SayfaBasligi, this)) {
    setObjectName(QStringLiteral("ustBar"));
    setAttribute(Qt::WA_StyledBackground);
    tema::turAta(this, tema::Tur::UstBar);
    duzen_->setContentsMargins(geri ? 4 : 16, 8, 8, 8);
    duzen_->setSpacing(4);
    if (geri) {
        duzen_->addWidget(Gezgin::geriDugmesi(this));
        // The focus ring stands outside the button, over the layout's spacing; the title keeps
        // clear of it.
        duzen_->addSpacing(kGeriPayi);
    }
    baslik_->setObjectName(QStringLiteral("ustBaslik"));
    tema::turAta(baslik_, tema::Tur::UstBaslik);
    duzen_->addWidget(baslik_, 1);
}

IkonDugme* UstBar::dugmeEkle(const QString& ad, char32_t ikon, const QString& ipucu) {
    auto* d = new IkonDugme(ikon, ipucu, this);
    d->setObjectName(ad);
    duzen_->addWidget(d);
    return d;
}

void UstBar::ekle(QWidget* w) { duzen_->addWidget(w); }
