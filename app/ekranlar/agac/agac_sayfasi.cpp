/*
 * Builds the pieces the tree pages share: a bar over a free or scrolling body, bare columns, a
 * ring inside a button and a tick box on a row. Each widget is made under the parent it is given,
 * which owns it, and what the caller goes on with is handed back. No state is kept between calls.
 */
#include "ekranlar/agac/agac_sayfasi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/tema.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace agac_sayfasi {

QVBoxLayout* barli(QWidget* sayfa, const QString& baslik, UstBar** bar) {
    auto* d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    auto* b = new UstBar(baslik, true, sayfa);
    d->addWidget(b);
    if (bar) *bar = b;
    return d;
}

KaydirmaSayfasi* kur(QWidget* sayfa, const QString& baslik, const QString& ad) {
    UstBar* bar = nullptr;
    QVBoxLayout* d = barli(sayfa, baslik, &bar);
    bar->baslik()->kisaltAta();
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(ad);
    d->addWidget(kaydirma, 1);
    return kaydirma;
}

QWidget* kolon(QWidget* ebeveyn, const QString& ad, int aralik) {
    auto* w = new QWidget(ebeveyn);
    w->setObjectName(ad);
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(aralik);
    return w;
}

// The cast is unchecked: pass only a widget whose layout is a QVBoxLayout, as kolon() makes it.
QVBoxLayout* duzen(QWidget* kolon) { return static_cast<QVBoxLayout*>(kolon->layout()); }

DonenHalka* halkaKoy(QPushButton* dugme) {
    dugme->setIconSize(QSize(20, 20));
    auto* d = new QHBoxLayout(dugme);
    d->setContentsMargins(tema::aralik::bol, 0, tema::aralik::bol, 0);
    auto* halka = new DonenHalka(18, tema::renk::beyaz, dugme);
    halka->hide();
    d->addWidget(halka, 0, Qt::AlignLeading | Qt::AlignVCenter);
    d->addStretch();
    return halka;
}

QCheckBox* kutuKoy(ListeSatiri* satir, const QString& ad, bool sonda) {
    auto* kutu = new QCheckBox(satir);
    kutu->setObjectName(ad);
    // The texts are copied here, so the row must have its title and line before the call; later
    // changes to them do not reach the box.
    kutu->setAccessibleName(satir->baslik()->text());
    kutu->setAccessibleDescription(satir->altBaslik()->text());
    if (sonda)
        satir->sondaAta(kutu);
    else
        satir->ondeAta(kutu);
    return kutu;
}

}  // namespace agac_sayfasi
