#include "widgets/capraz_kart.h"

#include <QFrame>
#include <QStringList>
#include <QVBoxLayout>

#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "widgets/yazi.h"

CaprazKart::CaprazKart(const Kayit& kart, QWidget* sonda, QWidget* ebeveyn)
    : QWidget(ebeveyn), sonda_(sonda) {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, kDisBosluk, 0, kDisBosluk);
    auto* kutu = new QFrame(this);
    kutu->setObjectName(QStringLiteral("caprazKutu"));
    tema::turAta(kutu, tema::Tur::Istem);
    dis->addWidget(kutu);
    auto* d = new QVBoxLayout(kutu);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(3);

    QString bas = kart.alan("ad");
    if (const QString yillar = kart.alan("yillar"); !yillar.isEmpty())
        bas += QStringLiteral(" (%1)").arg(yillar);
    baslik_ = new Yazi(bas, tema::Rol::SatirBasligi, kutu);
    baslik_->setObjectName(QStringLiteral("caprazBaslik"));
    baslik_->setWordWrap(true);
    d->addWidget(baslik_);

    auto satir = [&](const QString& metin, const QString& ad) {
        auto* y = new Yazi(metin, tema::Rol::Aciklama, kutu);
        y->setObjectName(ad);
        y->setWordWrap(true);
        d->addWidget(y);
        satirlar_.append(y);
    };
    if (const QString baba = kart.alan("baba"); !baba.isEmpty())
        satir(dil::ce(QStringLiteral("Babası: {ad}"), {{QStringLiteral("ad"), baba}}),
              QStringLiteral("caprazBaba"));
    if (const QString anne = kart.alan("anne"); !anne.isEmpty())
        satir(dil::ce(QStringLiteral("Annesi: {ad}"), {{QStringLiteral("ad"), anne}}),
              QStringLiteral("caprazAnne"));
    QStringList cocuklar;
    for (const Kayit& c : kart["cocuklar"].ogeler()) cocuklar << c.metin();
    if (!cocuklar.isEmpty())
        satir(dil::ce(QStringLiteral("Çocukları: {adlar}"),
                      {{QStringLiteral("adlar"), cocuklar.join(QStringLiteral(", "))}}),
              QStringLiteral("caprazCocuklar"));
    if (satirlar_.isEmpty())
        satir(dil::ce(QStringLiteral("Ebeveyn ve çocuk bilgisi yok.")), QStringLiteral("caprazBilgiYok"));
    if (sonda_) {
        sonda_->setParent(kutu);
        d->addSpacing(6);
        d->addWidget(sonda_);
    }
}
