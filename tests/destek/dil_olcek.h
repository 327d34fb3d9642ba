#pragma once
// The languages and text scales a screen is drawn in for a look by eye: a `_data` table of
// them, and the setting of the current row in a language service. Tests reset the scale in
// their cleanup; the language goes with the service.

#include <QString>
#include <QTest>

#include "core/cerceve/gorunum_ayar.h"
#include "core/model/dil.h"
#include "destek/bekle.h"

inline void dilOlcekSatirlari() {
    QTest::addColumn<QString>("dil");
    QTest::addColumn<double>("olcek");
    for (const char* dil : {"tr", "en"})
        for (const double olcek : {1.0, 1.3})
            QTest::addRow("%s_%s", dil, olcek == 1.0 ? "1_0" : "1_3") << QString::fromLatin1(dil) << olcek;
}

inline void dilOlcekUygula(Dil& hizmet) {
    QFETCH(QString, dil);
    QFETCH(double, olcek);
    if (dil != u"tr") bekle(hizmet.sec(dil));
    gorunum_ayar::yaziOlcekAyarla(olcek);
}
