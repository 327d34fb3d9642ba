// The times of events as the device shows them, the device's zone guess from its offset, the
// zone list, the reply labels and the body an event is written with.
#include <QTest>
#include <QTimeZone>

#include "core/istemci/kayit.h"
#include "core/model/bicim.h"
#include "core/model/etkinlikler.h"
#include "platform/saat.h"

namespace {

// Checks the event helpers with a clock that stands still, so no result depends on the machine's
// own time or zone. JSON fixtures go through kayit, which dereferences the parse result at once
// and so needs valid JSON; saatIn pairs a fixed instant with a zone, and the helpers read the
// device's time from that clock. The table-driven slots cover the zone guess, the time line and
// the request body, while the zone list and the reply labels are compared with fixed values. The
// zone list is also checked against the guess, because the two have to agree.
Kayit kayit(const char* json) { return *Kayit::ayristir(json); }

// A clock stopped at `an`, read in `dilim`.
Saat saatIn(const QTimeZone& dilim,
            const QDateTime& an = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)) {
    // The lambda holds its own copy of the instant. A reference would dangle, since the default
    // argument is a temporary that is gone once the call's full expression ends.
    return Saat([an] { return an; }, dilim);
}

// Noon keeps the instant well away from midnight, so the calendar day stays the same in the zones
// used here.
QDateTime utc(int yil, int ay, int gun) { return QDateTime(QDate(yil, ay, gun), QTime(12, 0), Qt::UTC); }

}  // namespace

class TstEtkinlikler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Named zones on a winter and a summer day, and bare offsets (a fraction of a minute is
    // dropped toward zero, so -5:00:45 is still New York's -300).
    void cihazSaatDilimi_data() {
        QTest::addColumn<QTimeZone>("dilim");
        QTest::addColumn<QDateTime>("an");
        QTest::addColumn<QString>("beklenen");
        const QDateTime kis = utc(2026, 1, 15), yaz = utc(2026, 7, 15);
        // Builds a zone from its IANA name, which brings its summer time rules; the bare offsets
        // further down have none.
        auto ad = [](const char* a) { return QTimeZone(QByteArray(a)); };
        QTest::newRow("Istanbul") << ad("Europe/Istanbul") << kis << "Europe/Istanbul";
        QTest::newRow("Berlin in winter") << ad("Europe/Berlin") << kis << "Europe/Berlin";
        // Only the offset at the given instant counts, not the zone's name: London in July is at
        // +60 minutes, the same as Berlin in January, so the guess is Berlin.
        QTest::newRow("London in summer") << ad("Europe/London") << yaz << "Europe/Berlin";
        QTest::newRow("London in winter") << ad("Europe/London") << kis << "Europe/London";
        // An offset that matches no known zone falls back to Istanbul, as +345 does here and -210
        // and -150 do below.
        QTest::newRow("Kathmandu +345") << ad("Asia/Kathmandu") << kis << "Europe/Istanbul";
        QTest::newRow("St John's in winter -210") << ad("America/St_Johns") << kis << "Europe/Istanbul";
        QTest::newRow("St John's in summer -150") << ad("America/St_Johns") << yaz << "Europe/Istanbul";
        QTest::newRow("New York in winter") << ad("America/New_York") << kis << "America/New_York";
        QTest::newRow("New York in summer") << ad("America/New_York") << yaz << "America/New_York";
        QTest::newRow("Kolkata +330") << ad("Asia/Kolkata") << kis << "Asia/Kolkata";
        // QTimeZone takes seconds east of UTC, hence the factor of 60 on each offset in minutes.
        QTest::newRow("offset 330") << QTimeZone(330 * 60) << kis << "Asia/Kolkata";
        QTest::newRow("offset 345") << QTimeZone(345 * 60) << kis << "Europe/Istanbul";
        QTest::newRow("offset -210") << QTimeZone(-210 * 60) << kis << "Europe/Istanbul";
        QTest::newRow("offset -300") << QTimeZone(-300 * 60) << kis << "America/New_York";
        QTest::newRow("offset -240") << QTimeZone(-240 * 60) << kis << "America/New_York";
        QTest::newRow("offset 60") << QTimeZone(60 * 60) << kis << "Europe/Berlin";
        // -18045 seconds are -300.75 minutes. Cutting toward zero gives -300 and New York;
        // rounding down would give -301, which is no zone's offset.
        QTest::newRow("offset -300 and 45 s") << QTimeZone(-(300 * 60 + 45)) << kis << "America/New_York";
        QTest::newRow("offset 180 and 30 s") << QTimeZone(180 * 60 + 30) << kis << "Europe/Istanbul";
        QTest::newRow("offset -480") << QTimeZone(-480 * 60) << kis << "America/Los_Angeles";
        QTest::newRow("offset 600") << QTimeZone(600 * 60) << kis << "Australia/Sydney";
    }
    void cihazSaatDilimi() {
        QFETCH(QTimeZone, dilim);
        QFETCH(QDateTime, an);
        QFETCH(QString, beklenen);
        // A name that the system's zone database lacks gives an invalid zone. Stopping here shows
        // that cause instead of a puzzling wrong guess.
        QVERIFY(dilim.isValid());
        QCOMPARE(etkinlikler::cihazSaatDilimi(saatIn(dilim, an)), beklenen);
    }

    // The card's time line on a device at UTC+3, in the user's date format or the default.
    void zamanSatiri_data() {
        QTest::addColumn<QByteArray>("etkinlik");
        QTest::addColumn<QString>("tarihBicimi");
        QTest::addColumn<QString>("beklenen");
        const QString gg = QStringLiteral("gg.aa.yyyy");
        QTest::newRow("Berlin event at 12:00 UTC")
            << QByteArray(R"({"saat_dilimi":"Europe/Berlin","baslangic_utc":"2026-03-01T12:00:00Z"})") << gg
            << QString::fromUtf8("01.03.2026 · 15:00 (sizin saatiniz) · etkinlik saat dilimi: Europe/Berlin");
        QTest::newRow("no zone") << QByteArray(R"({"baslangic_utc":"2026-03-01T12:00:00Z"})") << gg
                                 << QString::fromUtf8("01.03.2026 · 15:00");
        // A start that cannot be read leaves the date and time out, but the zone part still
        // follows, with its leading space.
        QTest::newRow("invalid start with zone")
            << QByteArray(R"({"saat_dilimi":"Europe/Berlin","baslangic_utc":"yarın"})") << gg
            << QString::fromUtf8(" (sizin saatiniz) · etkinlik saat dilimi: Europe/Berlin");
        QTest::newRow("no start, no zone") << QByteArray(R"({"baslik":"x"})") << gg << QString();
        // 23:30 at -02:00 is 01:30 UTC on the next day, and three hours more give 04:30 on 2
        // March: the date must be taken after the conversion, not before it.
        QTest::newRow("an offset, across midnight")
            << QByteArray(R"({"baslangic_utc":"2026-03-01T23:30:00-02:00"})") << gg
            << QString::fromUtf8("02.03.2026 · 04:30");
        QTest::newRow("milliseconds") << QByteArray(R"({"baslangic_utc":"2026-03-01T12:00:00.250Z"})") << gg
                                      << QString::fromUtf8("01.03.2026 · 15:00");
        // Without Z or an offset the time is taken as the device's own, so 12:05 stays 12:05
        // instead of becoming 15:05.
        QTest::newRow("no designator is local already")
            << QByteArray(R"({"baslangic_utc":"2026-03-01T12:05:00"})") << gg
            << QString::fromUtf8("01.03.2026 · 12:05");
        QTest::newRow("default format") << QByteArray(R"({"baslangic_utc":"2026-05-05T06:07:00Z"})")
                                        << QString() << QString::fromUtf8("5 Mayıs 2026 · 09:07");
        QTest::newRow("year-first format")
            << QByteArray(R"({"baslangic_utc":"2026-05-05T06:07:00Z"})") << QStringLiteral("yyyy-aa-gg")
            << QString::fromUtf8("2026-05-05 · 09:07");
    }
    void zamanSatiri() {
        QFETCH(QByteArray, etkinlik);
        QFETCH(QString, tarihBicimi);
        QFETCH(QString, beklenen);
        Bicim bicim;
        // The format reaches Bicim through a settings record, the way a user's choice does. The
        // default format row stores an empty text there, which must count as no choice.
        Kayit ayar = Kayit::nesne();
        ayar.ata("tarih_bicimi", tarihBicimi);
        bicim.uygula(ayar);
        // A fixed offset of 10800 seconds has no summer time, so the March and the May rows both
        // move by three hours.
        QCOMPARE(
            etkinlikler::etkinlikZamanSatiri(bicim, saatIn(QTimeZone(3 * 3600)), kayit(etkinlik.constData())),
            beklenen);
    }

    // 35 zones, Istanbul first and UTC last, each readable from the zone database (Kiev by its
    // backward link), every guess
    // among them.
    void saatDilimleri() {
        const QStringList& dilimler = etkinlikler::saatDilimleri();
        QCOMPARE(dilimler.size(), 35);
        QCOMPARE(dilimler.front(), QStringLiteral("Europe/Istanbul"));
        QCOMPARE(dilimler.back(), QStringLiteral("UTC"));
        // Positions count from 0. These two pin the order inside the list, which the size and the
        // two ends alone would not.
        QCOMPARE(dilimler.at(11), QStringLiteral("Europe/Kiev"));
        QCOMPARE(dilimler.at(28), QStringLiteral("America/New_York"));
        // A set drops duplicates, so 35 members left from 35 entries prove that no zone is listed
        // twice.
        QCOMPARE(QSet<QString>(dilimler.begin(), dilimler.end()).size(), 35);
        for (const QString& d : dilimler) QVERIFY2(QTimeZone(d.toUtf8()).isValid(), qPrintable(d));
        // Offsets with a zone of their own are mixed with others, so the fallback is checked too.
        // A new zone in the guess needs its offset here and its name in the list.
        for (const int dakika :
             {0, 60, 120, 180, 210, 240, 300, 330, 480, 540, 600, -180, -240, -300, -360, -420, -480}) {
            const QString tahmin = etkinlikler::cihazSaatDilimi(saatIn(QTimeZone(dakika * 60)));
            QVERIFY2(dilimler.contains(tahmin), qPrintable(tahmin));
        }
    }

    void yanitEtiket() {
        // The code sent and the label shown are separate texts, and one cannot be derived from the
        // other: gelmiyor is shown as Gelemiyorum.
        const yardimci::Etiketler beklenen{{QStringLiteral("geliyor"), QStringLiteral("Geliyorum")},
                                           {QStringLiteral("belki"), QStringLiteral("Belki")},
                                           {QStringLiteral("gelmiyor"), QStringLiteral("Gelemiyorum")}};
        QCOMPARE(etkinlikler::yanitEtiket(), beklenen);
    }

    // The form's body: keys in the service's order, `id` only for an update, an empty end, and
    // no branch unless the event is for one.
    void govde_data() {
        QTest::addColumn<bool>("guncelleme");
        QTest::addColumn<QString>("gorunurluk");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("new, for the family")
            << false << "aile"
            << QByteArray(
                   R"({"agac_id":5,"baslik":"Piknik","aciklama":"","baslangic":"2026-03-09T14:05",)"
                   R"("bitis":"","saat_dilimi":"Europe/Berlin","yer":"Park","gorunurluk":"aile","gorunurluk_kol_id":0})");
        QTest::newRow("update, for a branch")
            << true << "kol"
            << QByteArray(
                   R"({"agac_id":5,"id":12,"baslik":"Piknik","aciklama":"","baslangic":"2026-03-09T14:05",)"
                   R"("bitis":"","saat_dilimi":"Europe/Berlin","yer":"Park","gorunurluk":"kol","gorunurluk_kol_id":3})");
    }
    void govde() {
        QFETCH(bool, guncelleme);
        QFETCH(QString, gorunurluk);
        QFETCH(QByteArray, beklenen);
        etkinlikler::Yazim y;
        y.agacId = 5;
        // The id is taken out of a parsed record, so it stays a JSON number and is written as 12
        // without quotes. Left unset, the key is missing from the body altogether.
        if (guncelleme) y.id = kayit(R"({"id":12})")["id"];
        // The spaces around the title, the description and the place must be gone from the body; a
        // description of nothing but white space becomes an empty text.
        y.baslik = QStringLiteral("  Piknik ");
        y.aciklama = QStringLiteral(" \n");
        // Seconds are cut, not rounded: 14:05:59 is written as 14:05. The text carries no offset,
        // as the zone travels in its own key.
        y.baslangic = etkinlikler::duvarSaati(QDate(2026, 3, 9), QTime(14, 5, 59));
        y.saatDilimi = QStringLiteral("Europe/Berlin");
        y.yer = QStringLiteral("Park ");
        y.gorunurluk = gorunurluk;
        // Set in both rows on purpose: the body for the family must still write 0 as its branch,
        // and only the one for a branch writes 3.
        y.kolId = 3;
        // The written bytes are compared, not the parsed values, so a change in the order of the
        // keys fails as well.
        QCOMPARE(etkinlikler::govde(y).yaz(), beklenen);
        // The year is written without padding to four digits, while the month, the day and the
        // hour keep two.
        QCOMPARE(etkinlikler::duvarSaati(QDate(987, 1, 2), QTime(7, 0)), QStringLiteral("987-01-02T07:00"));
    }
};

QTEST_GUILESS_MAIN(TstEtkinlikler)
#include "tst_etkinlikler.moc"
