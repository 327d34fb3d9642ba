// "Resumed" means active again after having been away, never the first activation.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "platform/pencere_durumu.h"

// Drives a PencereDurumu through lists of application states and counts the devamEtti signals that
// come out. The data rows call durumDegisti directly, while the last test sends the states through
// the application's own signal, which shows that the object is connected to it.
Q_DECLARE_METATYPE(QList<Qt::ApplicationState>)

class TstPencereDurumu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void devam_data() {
        using D = QList<Qt::ApplicationState>;
        QTest::addColumn<D>("durumlar");
        QTest::addColumn<int>("devam");
        const auto E = Qt::ApplicationActive, P = Qt::ApplicationInactive, G = Qt::ApplicationHidden;
        QTest::newRow("first activation") << D{E} << 0;
        QTest::newRow("inactive before any activation") << D{P, E} << 0;
        QTest::newRow("away and back") << D{E, P, E} << 1;
        QTest::newRow("hidden and back") << D{E, G, E} << 1;
        // P, E makes the first return and P, G, E the second: two away states in a row still count
        // as one absence.
        QTest::newRow("twice") << D{E, P, E, P, G, E} << 2;
        QTest::newRow("active repeated") << D{E, E, E} << 0;
    }
    void devam() {
        QFETCH(QList<Qt::ApplicationState>, durumlar);
        QFETCH(int, devam);
        // The counts assume that no activation came before the row's first state.
        if (qGuiApp->applicationState() == Qt::ApplicationActive) QSKIP("the application started active");
        PencereDurumu d;
        QSignalSpy spy(&d, &UygulamaDurumu::devamEtti);
        for (auto durum : durumlar) d.durumDegisti(durum);
        QCOMPARE(spy.size(), devam);
    }

    // It follows the application itself.
    void uygulamaSinyali() {
        PencereDurumu d;
        QSignalSpy spy(&d, &UygulamaDurumu::devamEtti);
        // Emitted by hand, so applicationState() itself keeps its value.
        for (auto durum : {Qt::ApplicationActive, Qt::ApplicationInactive, Qt::ApplicationActive})
            Q_EMIT qGuiApp->applicationStateChanged(durum);
        QCOMPARE(spy.size(), 1);
    }
};

QTEST_MAIN(TstPencereDurumu)
#include "tst_pencere_durumu.moc"
