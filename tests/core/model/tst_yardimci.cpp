// Display formats and label maps: every screen writes dates, ages and names through these.
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "destek/bekle.h"
#include "destek/kurulu_dil.h"

namespace {
// Reads a fixture written in a row. Malformed JSON aborts the whole run instead of passing for an
// empty person; "null" is valid and gives a null record.
Kayit json(const char* metin) {
    auto k = Kayit::ayristir(metin);
    if (!k) qFatal("bad fixture: %s", metin);
    return *k;
}

// The formats the formatters are handed, as a session's context would hand them.
Bicim& formatlar() {
    // One object for the whole run, so a format set by one row would still be there for the next.
    // cleanup() is what keeps the rows apart.
    static Bicim b;
    return b;
}

void bicimKur(const QString& tarih, const QString& sira = {}) {
    // Builds the settings as a record and applies them as one. An empty text stands for no choice,
    // which the rows labelled as default rely on.
    auto ayar = Kayit::nesne();
    ayar.ata("tarih_bicimi", tarih);
    ayar.ata("ad_sirasi", sira);
    formatlar().uygula(ayar);
}
}  // namespace

// Most slots take a row, hand its settings to bicimKur() and compare one formatted text. The
// formats and the default locale outlive a single row, and the language is switched in bas()
// alone.
class TstYardimci : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        // Runs after each row, not just after each slot. An empty record takes the place of the
        // row's settings, and zamanOnceOzel() counts on that, as it sets no formats itself.
        formatlar().uygula(Kayit());
        QLocale::setDefault(QLocale::c());
    }

    void tarihYaz_data() {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("hassasiyet");
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<QString>("beklenen");
        // Day 5 and month 3 are both valid as a month, so a swapped day and month shows up only in
        // the text: "03/05/1950" against "05/03/1950".
        const QString d = QStringLiteral("1950-03-05");
        // Without a chosen format the month is written as a word and the day loses its leading
        // zero. The chosen formats keep both at two digits.
        QTest::newRow("exact, default") << d << "tam"
                                        << ""
                                        << "5 Mart 1950";
        QTest::newRow("no precision is exact") << d << QString() << ""
                                               << "5 Mart 1950";
        // A precision nobody knows must not hide the date; it is shown in full.
        QTest::newRow("unknown word is exact") << d << "kesin"
                                               << ""
                                               << "5 Mart 1950";
        QTest::newRow("aa/gg/yyyy") << d << "tam"
                                    << "aa/gg/yyyy"
                                    << "03/05/1950";
        QTest::newRow("gg.aa.yyyy") << d << "tam"
                                    << "gg.aa.yyyy"
                                    << "05.03.1950";
        QTest::newRow("gg/aa/yyyy") << d << "tam"
                                    << "gg/aa/yyyy"
                                    << "05/03/1950";
        QTest::newRow("yyyy-aa-gg") << d << "tam"
                                    << "yyyy-aa-gg"
                                    << "1950-03-05";
        // The chosen format is for full dates only. With month precision the day is dropped and
        // the month is a word, whatever the format says.
        QTest::newRow("month") << d << "ay"
                               << "gg.aa.yyyy"
                               << "Mart 1950";
        // The stored month and day are still there, but with this precision only the year may be
        // shown, after the word for "about".
        QTest::newRow("about") << d << "yaklasik"
                               << "gg.aa.yyyy"
                               << "yaklaşık 1950";
        QTest::newRow("before") << d << "once"
                                << ""
                                << "1950 öncesi";
        QTest::newRow("after") << d << "sonra"
                               << ""
                               << "1950 sonrası";
        QTest::newRow("year") << d << "yil"
                              << "aa/gg/yyyy"
                              << "1950";
        // The last month. Together with January below it marks both ends of the twelve month
        // names.
        QTest::newRow("december") << "1950-12-31"
                                  << "tam"
                                  << ""
                                  << "31 Aralık 1950";
        QTest::newRow("january by month") << "2001-01-09"
                                          << "ay"
                                          << ""
                                          << "Ocak 2001";
        // A year alone is not a full stored date and gives an empty text, even in the next row,
        // where the year is all that is asked for.
        QTest::newRow("bare year") << "1950"
                                   << "tam"
                                   << ""
                                   << "";
        QTest::newRow("bare year, year only") << "1950"
                                              << "yil"
                                              << ""
                                              << "";
        QTest::newRow("none") << QString() << "tam"
                              << "gg.aa.yyyy"
                              << "";
        // The year is kept, and the parts that are not numbers each become 1, hence the first of
        // January. A month of 00 is a number and is handled differently below.
        QTest::newRow("not numbers read as 1") << "1950-xx-yy"
                                               << "tam"
                                               << ""
                                               << "1 Ocak 1950";
        // Months the calendar lacks never crash: the year, or the numbers as stored.
        QTest::newRow("month 00, year") << "1950-00-00"
                                        << "yil"
                                        << ""
                                        << "1950";
        // A chosen format needs no month name, so the stored digits are put straight into their
        // places.
        QTest::newRow("month 00, format") << "1950-00-00"
                                          << "tam"
                                          << "gg.aa.yyyy"
                                          << "00.00.1950";
        // The default format needs a name and month 0 has none, so the date falls back to day,
        // month and year in digits.
        QTest::newRow("month 00, default") << "1950-00-00"
                                           << "tam"
                                           << ""
                                           << "00.00.1950";
        // With month precision the fallback is shorter: without a month name only the year
        // remains.
        QTest::newRow("month 00, by month") << "1950-00-00"
                                            << "ay"
                                            << ""
                                            << "1950";
        // One past December is treated like month 00, so the lookup of the name has to be bounded
        // on both sides.
        QTest::newRow("month 13, default") << "1950-13-05"
                                           << "tam"
                                           << ""
                                           << "05.13.1950";
        QTest::newRow("month 13, by month") << "1950-13-05"
                                            << "ay"
                                            << ""
                                            << "1950";
    }
    void tarihYaz() {
        QFETCH(QString, tarih);
        QFETCH(QString, hassasiyet);
        QFETCH(QString, bicim);
        QFETCH(QString, beklenen);
        // Must come before the call, since tarihYaz() gets the format through the shared object
        // and not as an argument.
        bicimKur(bicim);
        QCOMPARE(yardimci::tarihYaz(formatlar(), tarih, hassasiyet), beklenen);
    }

    void tarihGirdi_data() {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("hassasiyet");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("exact") << "1950-03-05"
                               << "tam"
                               << "05.03.1950";
        QTest::newRow("no precision is exact") << "1950-03-05" << QString() << "05.03.1950";
        // The input form has digits where tarihYaz() writes a word: "03.1950" here, "Mart 1950"
        // there.
        QTest::newRow("month") << "1950-03-05"
                               << "ay"
                               << "03.1950";
        // The year stands without the word for "about"; an approximate date and a year alone look
        // the same in the input form.
        QTest::newRow("about") << "1950-03-05"
                               << "yaklasik"
                               << "1950";
        QTest::newRow("year") << "1950-03-05"
                              << "yil"
                              << "1950";
        // No month name is needed in this form, so a month of 00 comes back as it was stored.
        QTest::newRow("month 00 as stored") << "1950-00-00"
                                            << "tam"
                                            << "00.00.1950";
        QTest::newRow("bare year") << "1950"
                                   << "tam"
                                   << "";
        QTest::newRow("none") << QString() << "ay"
                              << "";
    }
    void tarihGirdi() {
        QFETCH(QString, tarih);
        QFETCH(QString, hassasiyet);
        QFETCH(QString, beklenen);
        // With this format in force, a result that followed it would be "03/05/1950" instead of
        // "05.03.1950".
        bicimKur(QStringLiteral("aa/gg/yyyy"));  // the input form ignores the user's format
        QCOMPARE(yardimci::tarihGirdi(tarih, hassasiyet), beklenen);
    }

    void zamanOnce_data() {
        QTest::addColumn<qint64>("saniyeOnce");
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<QString>("beklenen");
        const qint64 gun = 86400;
        // The rows come in pairs around each change of unit. 59 seconds is still "just now", and
        // 60 is the first full minute.
        QTest::newRow("59 s") << qint64(59) << ""
                              << "az önce";
        QTest::newRow("60 s") << qint64(60) << ""
                              << "1 dk önce";
        // Units are cut down, not rounded: 3599 seconds are 59 minutes and 59 seconds and read as
        // 59 minutes.
        QTest::newRow("59 min 59 s") << qint64(3599) << ""
                                     << "59 dk önce";
        QTest::newRow("1 h") << qint64(3600) << ""
                             << "1 saat önce";
        QTest::newRow("23 h 59 min") << qint64(gun - 1) << ""
                                     << "23 saat önce";
        QTest::newRow("1 day") << gun << ""
                               << "1 gün önce";
        // One hour short of 30 days still counts in days, and the date format set in this row has
        // no effect yet.
        QTest::newRow("29 d 23 h") << 29 * gun + 23 * 3600 << "gg.aa.yyyy"
                                   << "29 gün önce";
        // From 30 days on the date itself is shown, without the time. 30 days before 15 June 2024
        // is 16 May.
        QTest::newRow("30 days") << 30 * gun << ""
                                 << "16 Mayıs 2024";
        QTest::newRow("30 days, format") << 30 * gun << "gg.aa.yyyy"
                                         << "16.05.2024";
        // A negative number puts the moment after now. It reads as "just now" however far ahead it
        // lies, as the next row shows with 400 days.
        QTest::newRow("future") << qint64(-10) << ""
                                << "az önce";
        QTest::newRow("far future") << qint64(-400 * gun) << ""
                                    << "az önce";
    }
    void zamanOnce() {
        QFETCH(qint64, saniyeOnce);
        QFETCH(QString, bicim);
        QFETCH(QString, beklenen);
        bicimKur(bicim);
        // The present is passed in as a fixed local time, so the results do not depend on the day
        // the test is run.
        const QDateTime simdi(QDate(2024, 6, 15), QTime(12, 0, 0));
        const QDateTime an = simdi.addSecs(-saniyeOnce);
        // The moment is written without a zone and has to be read as local time, like simdi. A
        // space and a "T" between date and time must give the same answer.
        QCOMPARE(yardimci::zamanOnce(formatlar(), an.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), simdi),
                 beklenen);
        QCOMPARE(yardimci::zamanOnce(formatlar(), an.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), simdi),
                 beklenen);
    }

    void zamanOnceOzel() {
        const QDateTime simdi(QDate(2024, 6, 15), QTime(12, 0, 0));
        // A zone suffix is honoured whatever the local zone is.
        const QString utc = simdi.toUTC().addSecs(-125).toString(Qt::ISODate);
        // Makes sure that the fixture really carries the zone suffix; without it the next check
        // would only repeat the local case.
        QVERIFY(utc.endsWith(u'Z'));
        // 125 seconds are two full minutes and five seconds.
        QCOMPARE(yardimci::zamanOnce(formatlar(), utc, simdi), QStringLiteral("2 dk önce"));
        // What cannot be read as a time is handed back unchanged, so the screen shows the stored
        // text. The next check does the same for digits in the right places that make no real
        // date.
        QCOMPARE(yardimci::zamanOnce(formatlar(), QStringLiteral("abc"), simdi), QStringLiteral("abc"));
        QCOMPARE(yardimci::zamanOnce(formatlar(), QStringLiteral("2024-13-40 10:00:00"), simdi),
                 QStringLiteral("2024-13-40 10:00:00"));
        QCOMPARE(yardimci::zamanOnce(formatlar(), QString(), simdi), QString());
    }

    void yas_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<int>("beklenen");  // -1: none
        const QByteArray subat29 = R"({"dogum_tarih":"2000-02-29"})";
        // A birthday on 29 February has not come yet on 28 February of a common year. It counts
        // from 1 March, as the next row shows.
        QTest::newRow("29 Feb, day before") << subat29 << QDate(2001, 2, 28) << 0;
        QTest::newRow("29 Feb, 1 March") << subat29 << QDate(2001, 3, 1) << 1;
        QTest::newRow("29 Feb, leap year") << subat29 << QDate(2004, 2, 29) << 4;
        QTest::newRow("birthday today")
            << QByteArray(R"({"dogum_tarih":"1950-06-15"})") << QDate(2024, 6, 15) << 74;
        // One day before the birthday, so 73 and not 74. An approximate birth date is counted as
        // if it were exact.
        QTest::newRow("precision ignored")
            << QByteArray(R"({"dogum_tarih":"1950-06-16","dogum_hassasiyet":"yaklasik"})")
            << QDate(2024, 6, 15) << 73;
        // The age stops at death: from March 1928 to November 2004 is 76, while counting on to the
        // given day would make it 96.
        QTest::newRow("deceased")
            << QByteArray(R"({"dogum_tarih":"1928-03-12","vefat_durum":"vefat","vefat_tarih":"2004-11-02"})")
            << QDate(2024, 6, 15) << 76;
        // Known to be dead but not when: there is no age, and the given day must not be used in
        // its place.
        QTest::newRow("deceased, no death date")
            << QByteArray(R"({"dogum_tarih":"1928-03-12","vefat_durum":"vefat","vefat_tarih":null})")
            << QDate(2024, 6, 15) << -1;
        // The state decides, not the date. A death date on a person marked as living is ignored,
        // and the age runs on to 96.
        QTest::newRow("living with a death date")
            << QByteArray(
                   R"({"dogum_tarih":"1928-03-12","vefat_durum":"yasiyor","vefat_tarih":"2004-11-02"})")
            << QDate(2024, 6, 15) << 96;
        QTest::newRow("no birth date") << QByteArray(R"({"ad":"Ali"})") << QDate(2024, 6, 15) << -1;
        QTest::newRow("unreadable birth")
            << QByteArray(R"({"dogum_tarih":"abc"})") << QDate(2024, 6, 15) << -1;
        // Unlike tarihYaz(), which still finds a year in such a date, the age needs a real
        // calendar day.
        QTest::newRow("no such day") << QByteArray(R"({"dogum_tarih":"1950-00-00"})") << QDate(2024, 6, 15)
                                     << -1;
        // A birth after the given day gives no age rather than a negative one; the next row
        // expects the same of a death before the birth.
        QTest::newRow("born later") << QByteArray(R"({"dogum_tarih":"2030-01-01"})") << QDate(2024, 6, 15)
                                    << -1;
        QTest::newRow("died before birth")
            << QByteArray(R"({"dogum_tarih":"1950-01-01","vefat_durum":"vefat","vefat_tarih":"1949-01-01"})")
            << QDate(2024, 6, 15) << -1;
    }
    void yas() {
        QFETCH(QByteArray, kisi);
        QFETCH(QDate, bugun);
        QFETCH(int, beklenen);
        const auto sonuc = yardimci::yas(json(kisi.constData()), bugun);
        // -1 can stand for "no age" because no row expects a negative age.
        QCOMPARE(sonuc.value_or(-1), beklenen);
    }

    void yillar_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("beklenen");
        // The open dash at the end says that the person is living.
        QTest::newRow("living") << QByteArray(R"({"dogum_tarih":"1950-03-05"})") << "1950 \u2013";
        QTest::newRow("living, about")
            << QByteArray(R"({"dogum_tarih":"1950-03-05","dogum_hassasiyet":"yaklasik"})") << "~1950 \u2013";
        // A living person without a birth date gets no text at all, not a lone dash.
        QTest::newRow("living, no date") << QByteArray(R"({"ad":"Ali"})") << "";
        QTest::newRow("deceased")
            << QByteArray(R"({"dogum_tarih":"1920-01-01","vefat_durum":"vefat","vefat_tarih":"1995-02-02"})")
            << "1920 \u2013 1995";
        // The mark for "about" belongs to the birth year, and the unknown year of death is a
        // question mark.
        QTest::newRow("deceased, about, no death date")
            << QByteArray(
                   R"({"dogum_tarih":"1920-01-01","dogum_hassasiyet":"yaklasik","vefat_durum":"vefat"})")
            << "~1920 \u2013 ?";
        QTest::newRow("deceased, no birth")
            << QByteArray(R"({"vefat_durum":"vefat","vefat_tarih":"1995-02-02"})") << "? \u2013 1995";
        // For the deceased both places are always filled, so two unknown dates still give "? – ?"
        // where a living person would have an empty text.
        QTest::newRow("deceased, no dates")
            << QByteArray(R"({"vefat_durum":"vefat","dogum_tarih":null})") << "? \u2013 ?";
        // Only "yaklasik" puts the mark before the year; "once" leaves it bare.
        QTest::newRow("other precision shows no mark")
            << QByteArray(R"({"dogum_tarih":"1950-03-05","dogum_hassasiyet":"once"})") << "1950 \u2013";
    }
    void yillar() {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, beklenen);
        QCOMPARE(yardimci::yillar(json(kisi.constData())), beklenen);
    }

    void adSoyad_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("sira");
        QTest::addColumn<QString>("beklenen");
        const QByteArray tam = R"({"ad":"Ayşe","soyad":"Kaya"})";
        QTest::newRow("default") << tam << ""
                                 << "Ayşe Kaya";
        QTest::newRow("ad_soyad") << tam << "ad_soyad"
                                  << "Ayşe Kaya";
        QTest::newRow("soyad_ad") << tam << "soyad_ad"
                                  << "Kaya Ayşe";
        // An order that is not known falls back to name first.
        QTest::newRow("unknown order is default") << tam << "ters"
                                                  << "Ayşe Kaya";
        QTest::newRow("surname only") << QByteArray(R"({"soyad":"Kaya"})") << ""
                                      << "Kaya";
        // The missing part takes its space with it: the result is "Kaya", without a blank before
        // or after, in either order.
        QTest::newRow("surname only, surname first")
            << QByteArray(R"({"ad":null,"soyad":"Kaya"})") << "soyad_ad"
            << "Kaya";
        QTest::newRow("name only, surname first") << QByteArray(R"({"ad":"Ayşe"})") << "soyad_ad"
                                                  << "Ayşe";
        QTest::newRow("none") << QByteArray("null") << "soyad_ad"
                              << "";
    }
    void adSoyad() {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, sira);
        QFETCH(QString, beklenen);
        // Only the order of the names matters here; the date format is left empty.
        bicimKur({}, sira);
        QCOMPARE(yardimci::adSoyad(formatlar(), json(kisi.constData())), beklenen);
    }

    // Capitals by the interface language's rules, whatever the system's locale is.
    void bas_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("none") << "tr" << QByteArray("null") << "?";
        // A missing first name holds its place with a question mark, so the surname's letter does
        // not pass for the first one. A missing surname adds nothing, as "ismail" alone gives a
        // single letter.
        QTest::newRow("empty name") << "tr" << QByteArray(R"({"ad":"","soyad":"yılmaz"})") << "?Y";
        QTest::newRow("missing name") << "tr" << QByteArray(R"({"soyad":"kaya"})") << "?K";
        QTest::newRow("Turkish: dotted i alone") << "tr" << QByteArray(R"({"ad":"ismail"})") << "İ";
        QTest::newRow("Turkish: dotless and dotted")
            << "tr" << QByteArray(R"({"ad":"ılgaz","soyad":"işık"})") << "Iİ";
        QTest::newRow("English: dotted i alone") << "en" << QByteArray(R"({"ad":"ismail"})") << "I";
        QTest::newRow("English: dotless and dotted")
            << "en" << QByteArray(R"({"ad":"ılgaz","soyad":"işık"})") << "II";
        // "İ" is a capital already and must not lose its dot under English rules.
        QTest::newRow("capital dotted I stays")
            << "en" << QByteArray(R"({"ad":"İpek","soyad":"şen"})") << "İŞ";
        QTest::newRow("Turkish letters") << "tr" << QByteArray(R"({"ad":"çağla","soyad":"öz"})") << "ÇÖ";
        // The first letter lies outside the basic plane and takes two QChars; cutting after one
        // would leave half a character.
        QTest::newRow("surrogate pair kept whole")
            << "tr" << QByteArray(R"({"ad":"𝒜li","soyad":"x"})") << "𝒜X";
    }
    void bas() {
        QFETCH(QString, dil);
        QFETCH(QByteArray, kisi);
        QFETCH(QString, beklenen);
        // The system's locale is the other one, so that only the interface language can decide.
        QLocale::setDefault(dil == u"tr" ? QLocale(QLocale::English)
                                         : QLocale(QLocale::Turkish, QLocale::Turkey));
        // Runs also when a check below fails and returns early. cleanup() comes after it and sets
        // the C locale.
        auto geriAl = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        KuruluDil kurulu;
        // Turkish is what the language object starts with, so only another one has to be chosen.
        // The choice has to be finished before the initials are asked for.
        if (dil != u"tr") bekle(kurulu.sec(dil));
        // Confirms the language first, so that a wrong letter below points to the casing and not
        // to the setup.
        QCOMPARE(kurulu.kod(), dil);
        QCOMPARE(yardimci::bas(json(kisi.constData())), beklenen);
    }

    void birlestir_data() {
        QTest::addColumn<QStringList>("parcalar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("both") << QStringList{"Garner ailesi", "Sahip"} << "Garner ailesi · Sahip";
        QTest::newRow("last empty") << QStringList{"Garner ailesi", ""} << "Garner ailesi";
        QTest::newRow("first empty") << QStringList{"", "1 Ocak 2020"} << "1 Ocak 2020";
        // Empty parts are dropped before joining, so two separators never meet and none is left at
        // either end.
        QTest::newRow("middle empty") << QStringList{"a", "", "b"} << "a · b";
        QTest::newRow("none") << QStringList{"", ""} << "";
    }
    void birlestir() {
        QFETCH(QStringList, parcalar);
        QFETCH(QString, beklenen);
        QCOMPARE(yardimci::birlestir(parcalar), beklenen);
    }

    void etiketHaritalari() {
        using E = yardimci::Etiketler;
        // The literals are UTF-8; this keeps letters such as "â" and "ş" intact in the expected
        // maps.
        auto s = [](const char* a) { return QString::fromUtf8(a); };
        // The labels are compared together with their codes and their order.
        QCOMPARE(yardimci::aileTurEtiket(), (E{{s("resmi_nikah"), s("Resmi nikâh")},
                                               {s("dini_nikah"), s("Dini nikâh")},
                                               {s("birliktelik"), s("Birliktelik")},
                                               {s("bilinmiyor"), s("Bilinmiyor")}}));
        // The empty key is a real entry: it is what a union without an end reason looks up, and
        // the check below goes that way from a null field.
        QCOMPARE(yardimci::bitisEtiket(), (E{{s(""), s("Devam ediyor")},
                                             {s("bosanma"), s("Boşandı")},
                                             {s("vefat"), s("Eşin vefatıyla")},
                                             {s("ayrilik"), s("Ayrıldı")}}));
        QCOMPARE(yardimci::bagEtiket(), (E{{s("biyolojik"), s("Biyolojik")},
                                           {s("evlatlik"), s("Evlatlık")},
                                           {s("uvey"), s("Üvey")},
                                           {s("koruyucu"), s("Koruyucu aile")},
                                           {s("bilinmiyor"), s("Bilinmiyor")}}));
        // A union whose end reason is none reads as not ended.
        QCOMPARE(
            yardimci::etiket(yardimci::bitisEtiket(), json(R"({"bitis_neden":null})").alan("bitis_neden")),
            s("Devam ediyor"));
        // A code that is not in the map gives the text passed as the third argument.
        QCOMPARE(yardimci::etiket(yardimci::bagEtiket(), s("baska"), s("-")), s("-"));
        const QStringList aylar = yardimci::aylar();
        // The list starts at 0, so month m is at m - 1: February, month 2, is at(1).
        QCOMPARE(aylar.size(), 12);
        QCOMPARE(aylar.first(), s("Ocak"));
        QCOMPARE(aylar.at(1), s("Şubat"));
        QCOMPARE(aylar.last(), s("Aralık"));
    }
};

QTEST_GUILESS_MAIN(TstYardimci)
#include "tst_yardimci.moc"
