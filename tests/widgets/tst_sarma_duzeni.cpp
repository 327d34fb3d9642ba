// The wrapping layout: items keep their order along the reading direction, a run wraps when
// the next item would pass the edge, and the height it asks for follows the width.

#include <QTest>
#include <QWidget>

#include "widgets/sarma_duzeni.h"

namespace {

class Kutu : public QWidget {
public:
    Kutu(int w, int h, QWidget* ebeveyn) : QWidget(ebeveyn), boyut_(w, h) {}
    QSize sizeHint() const override { return boyut_; }
    QSize minimumSizeHint() const override { return boyut_; }

private:
    QSize boyut_;
};

}  // namespace

class TstSarmaDuzeni : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Three items 40, 50 and 30 wide and 20 high, 6 apart sideways and 4 between runs.
    void dizilis_data() {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("sagdanSola");
        QTest::addColumn<QList<QPoint>>("konumlar");
        QTest::addColumn<int>("yukseklik");
        QTest::newRow("one run") << 200 << false << QList<QPoint>{{0, 0}, {46, 0}, {102, 0}} << 20;
        QTest::newRow("exactly full") << 132 << false << QList<QPoint>{{0, 0}, {46, 0}, {102, 0}} << 20;
        QTest::newRow("third wraps") << 131 << false << QList<QPoint>{{0, 0}, {46, 0}, {0, 24}} << 44;
        QTest::newRow("each alone") << 50 << false << QList<QPoint>{{0, 0}, {0, 24}, {0, 48}} << 68;
        QTest::newRow("right to left") << 131 << true << QList<QPoint>{{91, 0}, {35, 0}, {101, 24}} << 44;
    }
    void dizilis() {
        QFETCH(int, genislik);
        QFETCH(bool, sagdanSola);
        QFETCH(QList<QPoint>, konumlar);
        QFETCH(int, yukseklik);
        QWidget kap;
        kap.setLayoutDirection(sagdanSola ? Qt::RightToLeft : Qt::LeftToRight);
        auto* d = new SarmaDuzeni(&kap, 6, 4);
        QList<Kutu*> kutular{new Kutu(40, 20, &kap), new Kutu(50, 20, &kap), new Kutu(30, 20, &kap)};
        for (Kutu* k : kutular) d->addWidget(k);
        QCOMPARE(d->heightForWidth(genislik), yukseklik);
        d->setGeometry(QRect(0, 0, genislik, yukseklik));
        for (int i = 0; i < kutular.size(); ++i) QCOMPARE(kutular[i]->geometry().topLeft(), konumlar[i]);
    }

    // A hidden item takes no room.
    void gizliOge() {
        QWidget kap;
        auto* d = new SarmaDuzeni(&kap, 6, 4);
        auto* a = new Kutu(40, 20, &kap);
        auto* b = new Kutu(50, 20, &kap);
        auto* c = new Kutu(30, 20, &kap);
        d->addWidget(a);
        d->addWidget(b);
        d->addWidget(c);
        b->hide();
        d->setGeometry(QRect(0, 0, 80, 100));
        QCOMPARE(c->geometry().topLeft(), QPoint(46, 0));
        QCOMPARE(d->heightForWidth(80), 20);
    }
};

QTEST_MAIN(TstSarmaDuzeni)
#include "tst_sarma_duzeni.moc"
