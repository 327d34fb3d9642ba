// Work sent to the pool hands its result back from the event loop, never inside the call that
// started it: a caller's next lines always run first, however fast the pool is.
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

#include "core/eszamansiz/arka_plan.h"
#include "core/eszamansiz/gorev.h"

class TstArkaPlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A future that has ended already (the pool was quicker than the caller) and one still
    // running: either way the result arrives only once the event loop turns.
    void sonucDonguden_data() {
        QTest::addColumn<bool>("bitmis");
        QTest::newRow("ended already") << true;
        QTest::newRow("still running") << false;
    }
    void sonucDonguden() {
        QFETCH(bool, bitmis);
        QFuture<int> gelecek = QtConcurrent::run(arka_plan::havuz(), [] { return 42; });
        if (bitmis) gelecek.waitForFinished();
        int sonuc = 0;
        gorev::baslat([](QFuture<int> g, int* s) -> QCoro::Task<void> {
            auto bekleyen = arka_plan::bekle(std::move(g));
            *s = co_await std::move(bekleyen);
        }(gelecek, &sonuc));
        QCOMPARE(sonuc, 0);
        QTRY_COMPARE(sonuc, 42);
    }

    // The work's result and what it threw reach the awaiting coroutine on its own thread.
    void sonucVeHata() {
        QThread* bu = QThread::currentThread();
        QThread* donulen = nullptr;
        int sonuc = 0;
        QString hata;
        gorev::baslat([](QThread** d, int* s, QString* h) -> QCoro::Task<void> {
            *s = co_await arka_plan::calistir([] { return 7; });
            *d = QThread::currentThread();
            try {
                co_await arka_plan::calistir([]() -> int { throw std::runtime_error("bozuk"); });
            } catch (const std::runtime_error& e) {
                *h = QString::fromLatin1(e.what());
            }
        }(&donulen, &sonuc, &hata));
        QTRY_COMPARE(hata, QStringLiteral("bozuk"));
        QCOMPARE(sonuc, 7);
        QCOMPARE(donulen, bu);
    }
};

QTEST_GUILESS_MAIN(TstArkaPlan)
#include "tst_arka_plan.moc"
