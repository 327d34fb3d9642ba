// Whether a person counts as a newborn: the two fixed bounds around now, the mask, death, and
// birth dates that do not read as a date.
#include <QTest>

#include "ekranlar/sosyal/tebrik/tebrik.h"

// Feeds tebrik::bebekMi one small JSON person per row and compares its answer with the row's flag.
// The reference time is a fixed noon passed in as an argument, so the machine's clock plays no
// part. The rows pin a window open at its early end and closed at its late end: 120 days back is
// out, 24 hours ahead is in.
class TstTebrik : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bebekMi_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<bool>("bebek");
        // Now is 2026-06-10 12:00 local time.
        QTest::newRow("100 days old") << QByteArray(R"({"dogum_tarih":"2026-03-02","maske":""})") << true;
        QTest::newRow("no mask key") << QByteArray(R"({"dogum_tarih":"2026-03-02"})") << true;
        QTest::newRow("masked kismi")
            << QByteArray(R"({"dogum_tarih":"2026-03-02","maske":"kismi"})") << false;
        QTest::newRow("masked gizli")
            << QByteArray(R"({"dogum_tarih":"2026-03-02","maske":"gizli"})") << false;
        QTest::newRow("deceased") << QByteArray(R"({"dogum_tarih":"2026-03-02","vefat_durum":"vefat"})")
                                  << false;
        QTest::newRow("121 days old") << QByteArray(R"({"dogum_tarih":"2026-02-09"})") << false;
        QTest::newRow("2 days ahead") << QByteArray(R"({"dogum_tarih":"2026-06-12"})") << false;
        QTest::newRow("today") << QByteArray(R"({"dogum_tarih":"2026-06-10"})") << true;
        QTest::newRow("119 days earlier") << QByteArray(R"({"dogum_tarih":"2026-02-11"})") << true;
        // A bare date counts from midnight: at noon on 10 June this one is 120 and a half days
        // back, while 11 February above is 119 and a half and still inside.
        QTest::newRow("120 days earlier") << QByteArray(R"({"dogum_tarih":"2026-02-10"})") << false;
        QTest::newRow("tomorrow at midnight") << QByteArray(R"({"dogum_tarih":"2026-06-11"})") << true;
        // 120 × 24 hours before now, to the second: not included.
        QTest::newRow("exactly 120 days") << QByteArray(R"({"dogum_tarih":"2026-02-10T12:00:00"})") << false;
        QTest::newRow("a second inside") << QByteArray(R"({"dogum_tarih":"2026-02-10T12:00:01"})") << true;
        QTest::newRow("24 hours ahead") << QByteArray(R"({"dogum_tarih":"2026-06-11T12:00:00"})") << true;
        QTest::newRow("a second beyond") << QByteArray(R"({"dogum_tarih":"2026-06-11T12:00:01"})") << false;
        QTest::newRow("no date") << QByteArray(R"({"dogum_tarih":null})") << false;
        QTest::newRow("unreadable") << QByteArray(R"({"dogum_tarih":"2026-13-40"})") << false;
        QTest::newRow("year only") << QByteArray(R"({"dogum_tarih":"2026"})") << false;
    }
    void bebekMi() {
        QFETCH(QByteArray, kisi);
        QFETCH(bool, bebek);
        const QDateTime simdi(QDate(2026, 6, 10), QTime(12, 0));
        // The parse result is dereferenced directly, so each row must be valid JSON; bad values
        // belong inside the birth date field.
        QCOMPARE(tebrik::bebekMi(*Kayit::ayristir(kisi), simdi), bebek);
    }
};

// A core application is enough, since no widget is created here.
QTEST_GUILESS_MAIN(TstTebrik)
#include "tst_tebrik.moc"
