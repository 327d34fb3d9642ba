/*
 * Builds the stacked pages of a loading screen, with a spinner and a failure page whose text
 * starts empty and is reachable through the returned struct.
 */
#include "ekranlar/agac/govde_yigini.h"

#include <QLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/tema.h"
#include "widgets/bos_durum.h"
#include "widgets/yazi.h"

namespace govde_yigini {

Yigin kur(QWidget* ebeveyn, const QString& ad, char32_t hataIkonu) {
    Yigin y{};
    y.yigin = new QStackedWidget(ebeveyn);
    y.yigin->setObjectName(ad);
    y.bekleme = new QWidget(y.yigin);
    (new QVBoxLayout(y.bekleme))
        ->addWidget(new DonenHalka(32, tema::renk::bakir, y.bekleme), 0, Qt::AlignCenter);
    // The first page added to a QStackedWidget becomes its current one, so the spinner has to go
    // in before the failure page.
    y.yigin->addWidget(y.bekleme);
    y.hata = new BosDurum(hataIkonu, {}, nullptr, y.yigin);
    y.hataYazisi = y.hata->metinEtiketi();
    y.hataYazisi->setObjectName(QStringLiteral("hataMetni"));
    y.yigin->addWidget(y.hata);
    return y;
}

}  // namespace govde_yigini
