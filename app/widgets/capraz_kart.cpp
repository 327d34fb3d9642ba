/*
 * Shows a person's name and family details in a framed box, with an optional caller's widget
 * underneath. The constructor builds all the lines once, empty; doldur then sets their text and
 * hides those without content, so refilling a card creates no widgets. satirlar_ is rebuilt on
 * each fill and holds just the visible detail lines.
 */
#include "widgets/capraz_kart.h"

#include <QFrame>
#include <QStringList>
#include <QVBoxLayout>

#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "widgets/yazi.h"

// The delegated constructor must finish first, because doldur writes into the labels it creates.
CaprazKart::CaprazKart(const Kayit& kart, QWidget* sonda, QWidget* ebeveyn) : CaprazKart(sonda, ebeveyn) {
    doldur(kart);
}

CaprazKart::CaprazKart(QWidget* sonda, QWidget* ebeveyn) : QWidget(ebeveyn), sonda_(sonda) {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, kDisBosluk, 0, kDisBosluk);
    auto* kutu = new QFrame(this);
    kutu->setObjectName(QStringLiteral("caprazKutu"));
    tema::turAta(kutu, tema::Tur::Istem);
    dis->addWidget(kutu);
    auto* d = new QVBoxLayout(kutu);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(3);

    baslik_ = new Yazi(QString(), tema::Rol::SatirBasligi, kutu);
    baslik_->setObjectName(QStringLiteral("caprazBaslik"));
    baslik_->setWordWrap(true);
    d->addWidget(baslik_);
    auto satir = [&](const QString& ad) {
        auto* y = new Yazi(QString(), tema::Rol::Aciklama, kutu);
        y->setObjectName(ad);
        y->setWordWrap(true);
        d->addWidget(y);
        return y;
    };
    baba_ = satir(QStringLiteral("caprazBaba"));
    anne_ = satir(QStringLiteral("caprazAnne"));
    cocuklar_ = satir(QStringLiteral("caprazCocuklar"));
    bilgiYok_ = satir(QStringLiteral("caprazBilgiYok"));
    // Moving it into the box makes the card its owner and places it below the detail lines.
    // Without it the extra gap is left out too.
    if (sonda_) {
        sonda_->setParent(kutu);
        d->addSpacing(6);
        d->addWidget(sonda_);
    }
}

void CaprazKart::doldur(const Kayit& kart) {
    // The name "Ali" with the years "1901-1970" gives "Ali (1901-1970)"; without years the name
    // stands alone.
    QString bas = kart.alan("ad");
    if (const QString yillar = kart.alan("yillar"); !yillar.isEmpty())
        bas += QStringLiteral(" (%1)").arg(yillar);
    baslik_->setText(bas);

    satirlar_.clear();
    // An empty text hides the line and keeps it out of satirlar_. The old text stays in the hidden
    // label, so visibility and not text tells whether a line applies.
    const auto satir = [this](Yazi* y, const QString& metin) {
        y->setVisible(!metin.isEmpty());
        if (metin.isEmpty()) return;
        y->setText(metin);
        satirlar_.append(y);
    };
    const QString baba = kart.alan("baba");
    satir(baba_, baba.isEmpty() ? QString()
                                : dil::ce(QStringLiteral("Babası: {ad}"), {{QStringLiteral("ad"), baba}}));
    const QString anne = kart.alan("anne");
    satir(anne_, anne.isEmpty() ? QString()
                                : dil::ce(QStringLiteral("Annesi: {ad}"), {{QStringLiteral("ad"), anne}}));
    QStringList cocuklar;
    for (const Kayit& c : kart["cocuklar"].ogeler()) cocuklar << c.metin();
    satir(cocuklar_, cocuklar.isEmpty()
                         ? QString()
                         : dil::ce(QStringLiteral("Çocukları: {adlar}"),
                                   {{QStringLiteral("adlar"), cocuklar.join(QStringLiteral(", "))}}));
    // Has to be the last line filled: satirlar_ is empty here just when father, mother and
    // children all gave nothing.
    satir(bilgiYok_,
          satirlar_.isEmpty() ? dil::ce(QStringLiteral("Ebeveyn ve çocuk bilgisi yok.")) : QString());
}
