// Pushed screens keep their bar while their first read is pending: the local service holds
// every answer, and the page shows the bar with its title and the way back, never a bare page.

#include <QTest>
#include <QToolButton>

#include "core/cerceve/ekran.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/oturum.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {
using Ac = std::function<void(Baglam&)>;
}  // namespace
Q_DECLARE_METATYPE(Ac)

class TstBekleyenBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }

    void barGorunur_data() {
        QTest::addColumn<Ac>("ac");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("eylem");  // the read held back, empty for a screen that reads none
        QTest::newRow("members") << Ac([](Baglam& b) { rota::git(b, agac_rotalari::uyeler, nullptr); })
                                 << "Üyeler ve davetler"
                                 << "uyeler";
        QTest::newRow("family journey")
            << Ac([](Baglam& b) { rota::git(b, agac_rotalari::aileYolculugu, nullptr); })
            << "Ailenin yolculuğu"
            << "goc_haritasi";
        QTest::newRow("printing") << Ac([](Baglam& b) { rota::git(b, agac_rotalari::yazdir, nullptr); })
                                  << "Yazdır"
                                  << "";
        QTest::newRow("lineage PDF") << Ac([](Baglam& b) { rota::git(b, agac_rotalari::soyPdf, nullptr); })
                                     << "e-Devlet soy belgesinden ağaç kur"
                                     << "";
    }
    void barGorunur() {
        QFETCH(Ac, ac);
        QFETCH(QString, baslik);
        QFETCH(QString, eylem);
        Dil::i()->sifirla();
        Oturum o;
        o.yukle();
        YerelYanit asili;
        asili.cevapsiz = true;
        o.servis.varsayilanYanit(asili);
        if (!eylem.isEmpty()) o.servis.yanitla(eylem, asili);
        o.gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.gezgin.get()));
        ac(o.baglam);
        auto* ekran = qobject_cast<Ekran*>(o.gezgin->ust());
        QVERIFY(ekran);
        if (!eylem.isEmpty()) {
            QTRY_COMPARE(o.servis.istekler(eylem).size(), 1);
            QCOMPARE(ekran->hal(), Ekran::Hal::Yukleniyor);
        }
        UstBar* bar = nullptr;
        QTRY_VERIFY([&] {
            for (auto* b : ekran->findChildren<UstBar*>())
                if (b->isVisible()) bar = b;
            return bar != nullptr;
        }());
        QCOMPARE(bar->baslik()->text(), baslik);
        auto* geri = bar->findChild<QToolButton*>(QStringLiteral("geriDugmesi"));
        QVERIFY(geri && geri->isVisible());
        QVERIFY(bar->height() > 0);
        if (!eylem.isEmpty()) {
            QVERIFY(o.servis.istekler(eylem).size() == 1);
            QCOMPARE(ekran->hal(), Ekran::Hal::Yukleniyor);
        }
    }
};

QTEST_MAIN(TstBekleyenBar)
#include "tst_bekleyen_bar.moc"
