#pragma once
// For tests of pushed pages: a loaded session whose navigator is on screen over an empty root,
// and the rows of the pictures every page is looked at in (both languages, both scales).

#include <QTest>
#include <memory>

#include "core/cerceve/gorunum_ayar.h"
#include "core/model/dil.h"
#include "destek/oturum.h"
#include "ekranlar/hesap/daha_fazla_ekrani.h"

namespace sayfa_oturumu {

// Turkish, the loaded session shown at 480 × 900.
inline std::unique_ptr<Oturum> ac() {
    auto o = std::make_unique<Oturum>();
    o->yukle();
    o->gezgin->kokIcerikAyarla(new QWidget);
    o->gezgin->resize(480, 900);
    o->gezgin->show();
    if (!QTest::qWaitForWindowExposed(o->gezgin.get())) return nullptr;
    return o;
}

// Drops the session and puts the text scale back.
inline void kapat(std::unique_ptr<Oturum>& o) {
    gorunum_ayar::yaziOlcekAyarla(1.0);
    o.reset();
    QCoreApplication::processEvents();
}

// Runs the "more" tab's entry `anahtar` and gives the page it pushed (null when none came).
inline QWidget* dahaFazladanAc(Oturum& o, const QString& anahtar) {
    QWidget* once = o.gezgin->ust();
    DahaFazlaEkrani dahaFazla(o.baglam);
    dahaFazla.calistir(anahtar);
    return QTest::qWaitFor([&] { return o.gezgin->ust() != once; }) ? o.gezgin->ust() : nullptr;
}

// Columns "dil" and "olcek".
inline void resimSatirlari() {
    QTest::addColumn<QString>("dil");
    QTest::addColumn<double>("olcek");
    QTest::newRow("tr 1.0") << QStringLiteral("tr") << 1.0;
    QTest::newRow("tr 1.3") << QStringLiteral("tr") << 1.3;
    QTest::newRow("en 1.0") << QStringLiteral("en") << 1.0;
    QTest::newRow("en 1.3") << QStringLiteral("en") << 1.3;
}

// The language (of `o`'s service) and scale of a row, set; the suffix of its pictures' names.
inline QString resimHazirla(Oturum& o, const QString& dil, double olcek) {
    if (dil != u"tr") bekle(o.dil.sec(dil));
    gorunum_ayar::yaziOlcekAyarla(olcek);
    return dil + u'_' + QString::number(olcek);
}

}  // namespace sayfa_oturumu
