// The keyed row list: a reload keeps the row of every key still present, in the new order,
// makes rows only for new keys and drops those of keys that went; focus, an open menu and the
// accessible object of a kept row survive it.

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/satir_listesi.h"

namespace {

std::vector<Kayit> kayitlar(const QList<int>& idler) {
    std::vector<Kayit> l;
    for (int id : idler) {
        Kayit k = Kayit::nesne();
        k.ata("id", id);
        k.ata("ad", QStringLiteral("kişi %1").arg(id));
        l.push_back(k);
    }
    return l;
}

// A row: a button with a menu, named after its record.
class Satir : public QWidget {
public:
    explicit Satir(QWidget* ebeveyn) : QWidget(ebeveyn), dugme(new QToolButton(this)) {
        auto* d = new QVBoxLayout(this);
        d->addWidget(dugme);
        dugme->setMenu(new QMenu(dugme));
        dugme->menu()->addAction(QStringLiteral("Sil"));
    }
    QToolButton* dugme;
};

}  // namespace

class TstSatirListesi : public QObject {
    Q_OBJECT

    int yapilan_ = 0;

    void kur(SatirListesi& liste) {
        liste.kur(
            [this](QWidget* e) {
                ++yapilan_;
                return new Satir(e);
            },
            [](Satir* s, const Kayit& k) { s->dugme->setText(k.alan("ad")); });
    }
    static QList<int> sira(const SatirListesi& liste) {
        QList<int> l;
        auto* d = liste.layout();
        for (int i = 0; i < d->count(); ++i) l << int(liste.kayit(d->itemAt(i)->widget()).kimlik("id"));
        return l;
    }

private Q_SLOTS:
    void init() { yapilan_ = 0; }

    // Each case in a column and in a wrap of chips (SarmaDuzeni).
    void yenidenDoldurma_data() {
        QTest::addColumn<bool>("sarma");
        QTest::addColumn<QList<int>>("once");
        QTest::addColumn<QList<int>>("sonra");
        const std::pair<const char*, std::pair<QList<int>, QList<int>>> durumlar[] = {
            {"same", {{1, 2, 3}, {1, 2, 3}}},
            {"added between", {{1, 2}, {1, 3, 2}}},
            {"dropped", {{1, 2, 3}, {1, 3}}},
            {"reordered", {{1, 2, 3}, {3, 1, 2}}},
            {"focused row dropped", {{1, 2}, {2, 4}}},
            {"all new", {{1, 2}, {4, 5}}},
            {"emptied", {{1, 2}, {}}},
        };
        for (bool sarma : {false, true})
            for (const auto& [ad, d] : durumlar)
                QTest::addRow("%s%s", ad, sarma ? ", wrap" : "") << sarma << d.first << d.second;
    }
    void yenidenDoldurma() {
        QFETCH(bool, sarma);
        QFETCH(QList<int>, once);
        QFETCH(QList<int>, sonra);
        QWidget pencere;
        pencere.resize(900, 300);
        auto* d = new QVBoxLayout(&pencere);
        auto* liste = sarma ? new SatirListesi(4, 4, &pencere) : new SatirListesi(&pencere);
        d->addWidget(liste);
        kur(*liste);
        liste->doldur(kayitlar(once));
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));

        QHash<int, QPointer<Satir>> eskiler;
        for (int i = 0; i < liste->sayi(); ++i) eskiler.insert(once[i], static_cast<Satir*>(liste->satir(i)));
        QPointer<Satir> birinci = eskiler.value(1);
        QAccessibleInterface* erisim = QAccessible::queryAccessibleInterface(birinci->dugme);
        birinci->dugme->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), birinci->dugme);
        QPointer<QMenu> menu = birinci->dugme->menu();
        QPointer<QAction> eylem = menu->actions().constFirst();
        menu->popup(birinci->dugme->mapToGlobal(QPoint(0, birinci->dugme->height())));
        QTRY_VERIFY(menu->isVisible());

        yapilan_ = 0;
        liste->doldur(kayitlar(sonra));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(liste->sayi(), sonra.size());
        QCOMPARE(sira(*liste), sonra);
        int yeni = 0;
        for (int i = 0; i < sonra.size(); ++i) {
            auto* s = static_cast<Satir*>(liste->satir(i));
            QCOMPARE(s->dugme->text(), QStringLiteral("kişi %1").arg(sonra[i]));
            QCOMPARE(liste->satirBul(QString::number(sonra[i])), s);
            QCOMPARE(liste->kayit(s->dugme).kimlik("id"), qint64(sonra[i]));
            if (once.contains(sonra[i]))
                QCOMPARE(s, eskiler.value(sonra[i]).data());  // the same widget, refilled
            else
                ++yeni;
        }
        QCOMPARE(yapilan_, yeni);
        // Placed in the new order: along the run in a wrap, down the column otherwise.
        liste->layout()->activate();
        for (int i = 1; i < liste->sayi(); ++i) {
            const QPoint onceki = liste->satir(i - 1)->pos(), bu = liste->satir(i)->pos();
            QVERIFY(sarma ? bu.x() > onceki.x() : bu.y() > onceki.y());
        }
        for (int id : once)
            if (!sonra.contains(id)) QVERIFY2(eskiler.value(id).isNull(), "a dropped row goes");

        if (sonra.contains(1)) {
            QCOMPARE(QApplication::focusWidget(), birinci->dugme);
            QVERIFY(menu && menu->isVisible());
            QVERIFY(eylem);
            QCOMPARE(QAccessible::queryAccessibleInterface(birinci->dugme), erisim);
        } else {
            QVERIFY(birinci.isNull());
            QVERIFY(menu.isNull());
        }
    }

    // A key given twice keeps a row for each; another list's widget has no record here.
    void ikiKezVerilenAnahtar() {
        SatirListesi liste;
        kur(liste);
        liste.doldur(kayitlar({1, 1, 2}));
        QCOMPARE(liste.sayi(), 3);
        QVERIFY(liste.satir(0) != liste.satir(1));
        QWidget* ilk = liste.satir(0);
        QWidget* ikinci = liste.satir(1);
        liste.doldur(kayitlar({2, 1, 1}));
        QCOMPARE(yapilan_, 3);
        QCOMPARE(liste.satir(1), ilk);
        QCOMPARE(liste.satir(2), ikinci);
        QWidget baska;
        QVERIFY(liste.kayit(&baska).yok());
    }

    // A key of the caller's choosing.
    void kendiAnahtari() {
        SatirListesi liste;
        kur(liste);
        liste.anahtarAta([](const Kayit& k) { return k.alan("ad"); });
        liste.doldur(kayitlar({1, 2}));
        QWidget* iki = liste.satir(1);
        auto yeni = kayitlar({2});
        yeni[0].ata("id", 9);  // another id, the same name: the same row
        liste.doldur(yeni);
        QCOMPARE(liste.satir(0), iki);
        QCOMPARE(liste.kayit(iki).kimlik("id"), qint64(9));
    }
};

QTEST_MAIN(TstSatirListesi)
#include "tst_satir_listesi.moc"
