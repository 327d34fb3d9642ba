// The device's own clock and zone, run under TZ=Etc/GMT-3 (whose POSIX sign is inverted: three
// hours east of UTC): its offset, an instant as its wall clock, and an event's time line.
#include <QTest>

#include "core/istemci/kayit.h"
#include "core/model/bicim.h"
#include "core/model/etkinlikler.h"
#include "platform/saat.h"

class TstSaat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(qgetenv("TZ"), QByteArray("Etc/GMT-3")); }

    void cihaz() {
        const Saat saat;
        QCOMPARE(saat.farkSaniye(), 3 * 3600);
        const QDateTime yerel = saat.yerel(QDateTime(QDate(2026, 3, 1), QTime(22, 30), Qt::UTC));
        QCOMPARE(yerel.date(), QDate(2026, 3, 2));
        QCOMPARE(yerel.time(), QTime(1, 30));
        QCOMPARE(etkinlikler::cihazSaatDilimi(saat), QStringLiteral("Europe/Istanbul"));

        Bicim bicim;
        bicim.uygula(*Kayit::ayristir(R"({"tarih_bicimi":"gg.aa.yyyy"})"));
        const Kayit etkinlik =
            *Kayit::ayristir(R"({"saat_dilimi":"Europe/Berlin","baslangic_utc":"2026-03-01T12:00:00Z"})");
        QCOMPARE(
            etkinlikler::etkinlikZamanSatiri(bicim, saat, etkinlik),
            QString::fromUtf8("01.03.2026 · 15:00 (sizin saatiniz) · etkinlik saat dilimi: Europe/Berlin"));
    }
};

QTEST_GUILESS_MAIN(TstSaat)
#include "tst_saat.moc"
