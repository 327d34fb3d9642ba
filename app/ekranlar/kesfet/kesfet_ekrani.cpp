#include "ekranlar/kesfet/kesfet_ekrani.h"

#include <QVBoxLayout>

#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

KesfetEkrani::KesfetEkrani(QWidget* ebeveyn) : Ekran(ebeveyn) {
    setObjectName(QStringLiteral("kesfetEkrani"));
}

void KesfetEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    auto* bar = new UstBar(dil::ce(QStringLiteral("Keşfet")), true, sayfa);
    duzen->addWidget(bar);

    auto* not_ = new Yazi(dil::ce(QStringLiteral("Bu bölüm bu sürümde henüz yok.")), tema::Rol::Govde, sayfa);
    not_->setObjectName(QStringLiteral("bosMetni"));
    not_->setAlignment(Qt::AlignCenter);
    not_->setWordWrap(true);
    not_->renkAta(tema::renk::gri);
    duzen->addWidget(not_, 1);
}
