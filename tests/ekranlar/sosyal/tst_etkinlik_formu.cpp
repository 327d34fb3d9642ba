// The event form: how an edited record fills it (the wall-clock times kept, or the instants in
// the zone it will send), the zone list, the checks before a save, what a save sends, the busy
// button, the date and time pickers by keyboard, and the screen in both languages and scales.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>
#include <QToolButton>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/model/bicim.h"
#include "destek/canli_sunum.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/gorunen.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/sosyal/etkinlikler/etkinlik_form_ekrani.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/liste_satiri.h"
#include "widgets/tn_girdi.h"

namespace {
// Gives a clock that stands still, by default at noon UTC on 1 August 2026, so "today" and the
// device's offset never depend on the machine running the tests. At +3 that instant is 15:00,
// still 1 August.
Saat saatIn(const QTimeZone& dilim,
            const QDateTime& an = QDateTime(QDate(2026, 8, 1), QTime(12, 0), QTimeZone::utc())) {
    // Captured by value: the parameter is a reference, often to the temporary made for the default
    // argument, which is gone before the clock is first asked.
    return Saat([an] { return an; }, dilim);
}
}  // namespace

// Each test opens the real form through ac() in a fresh Oturum whose service gives canned answers.
// What the form did is then read from three places: its tiles, the bodies recorded by the service,
// and the message log of canli.
class TstEtkinlikFormu : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // The session's context holds a bare pointer to this object, so it has to outlive the session;
    // cleanup() resets the two in that order.
    std::unique_ptr<CanliSunum> canli;

    // An empty record opens the form for a new event. Any other must be valid JSON, as the parse
    // result is dereferenced unchecked. Callers test the returned pointer with QVERIFY before
    // using it.
    EtkinlikFormEkrani* ac(const QByteArray& kayit = {}) {
        Kayit k = kayit.isEmpty() ? Kayit() : *Kayit::ayristir(kayit);
        return ekranAc<EtkinlikFormEkrani>(*o, sosyal_rotalari::etkinlikForm, k);
    }
    // Clicks the visible save button and returns the body of the single request sent for this
    // action. A save that never ends, no request and two requests all give an empty array, so a
    // comparison with an expected body fails in each case. Requests recorded earlier would count
    // too, hence the clearing in init().
    QByteArray kaydetVeGovde(EtkinlikFormEkrani* e, const QString& eylem) {
        QSignalSpy bitti(e, &EtkinlikFormEkrani::kaydetBitti);
        gorunen<QPushButton>(e, QStringLiteral("kaydet"))->click();
        // wait() sees only signals emitted after it starts, so this relies on the save finishing
        // from the event loop and not inside click().
        if (!bitti.wait()) return {};
        const auto istekler = o->servis.istekler(eylem);
        return istekler.size() == 1 ? istekler.front().govde : QByteArray();
    }
    // Reads the tile's value through its accessible description, so the tests check what a screen
    // reader is given too. The tile is looked up whether visible or not, but it must exist.
    QString altBaslik(EtkinlikFormEkrani* e, const char* ad) {
        return e->findChild<ListeSatiri*>(QLatin1String(ad))->accessibleDescription();
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        canli = std::make_unique<CanliSunum>(o->gezgin.get());
        // The presenter and the clock go into the context before the load and before any form
        // opens, so nothing runs with the defaults.
        o->baglam.sunum = canli.get();
        o->baglam.saat = saatIn(QTimeZone(3 * 3600));
        o->yukle();
        // Fixes the date format after the load, so the tiles can be compared as text such as
        // 01.08.2026.
        o->bicim->uygula(*Kayit::ayristir(R"({"tarih_bicimi":"gg.aa.yyyy"})"));
        // Both save actions succeed unless a test replaces the answer, as mesgul() does.
        o->servis.yanitla("etkinlik_ekle", YerelYanit::json(R"({"ok":true})"));
        o->servis.yanitla("etkinlik_guncelle", YerelYanit::json(R"({"ok":true})"));
        // Last, so that requests made while loading are not counted as saves.
        o->servis.kayitlariSil();
    }
    void cleanup() {
        o.reset();
        canli.reset();
        // The text scale is application-wide and would otherwise leak from one picture test into
        // the next.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // An untouched save sends the wall-clock times and zone it was opened with, whatever the
    // device's zone; without them, the instants as the wall clock of the device's guessed zone.
    void dokunulmadanKayit_data() {
        QTest::addColumn<QByteArray>("dilim");  // the device's
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("baslangic");  // the start tile
        QTest::addColumn<QByteArray>("govde");
        // The local time and the instant agree here: 18:00 in Tokyo (+9) is 09:00 UTC. A form that
        // wrongly used the instant would show 12:00 in Istanbul or 05:00 in New York, so the two
        // rows tell the cases apart.
        const QByteArray tokyo =
            R"({"id":5,"baslik":"Bayram","saat_dilimi":"Asia/Tokyo","baslangic_yerel":"2026-08-01T18:00:00",)"
            R"("baslangic_utc":"2026-08-01T09:00:00Z"})";
        // Bodies are compared byte for byte, key order included. The seconds are dropped from the
        // start, and a missing end goes out as an empty string, not as an absent key.
        const QByteArray tokyoGovde =
            R"({"agac_id":5,"id":5,"baslik":"Bayram","aciklama":"","baslangic":"2026-08-01T18:00","bitis":"",)"
            R"("saat_dilimi":"Asia/Tokyo","yer":"","gorunurluk":"aile","gorunurluk_kol_id":0})";
        QTest::newRow("Tokyo from Istanbul")
            << QByteArray("Europe/Istanbul") << tokyo << "01.08.2026 · 18:00" << tokyoGovde;
        QTest::newRow("Tokyo from New York")
            << QByteArray("America/New_York") << tokyo << "01.08.2026 · 18:00" << tokyoGovde;
        // Has a local time but no zone to read it in, so the instants must be used. Taking the
        // local time anyway would show 09:00.
        const QByteArray utc =
            R"({"id":5,"baslik":"B","baslangic_utc":"2026-08-01T09:00:00Z",)"
            R"("bitis_utc":"2026-08-01T10:30:00Z","baslangic_yerel":"2026-08-01T09:00:00"})";
        // London in August is at +1, an offset the guess turns into Europe/Berlin. Berlin itself
        // is then at +2, so 09:00 UTC becomes 11:00 and 10:30 becomes 12:30. The times must follow
        // the zone that is sent, not the device's own clock, which would say 10:00.
        QTest::newRow("London in summer, no zone")
            << QByteArray("Europe/London") << utc << "01.08.2026 · 11:00"
            << QByteArray(
                   R"({"agac_id":5,"id":5,"baslik":"B","aciklama":"","baslangic":"2026-08-01T11:00",)"
                   R"("bitis":"2026-08-01T12:30","saat_dilimi":"Europe/Berlin","yer":"","gorunurluk":"aile",)"
                   R"("gorunurluk_kol_id":0})");
        // The record names Tokyo but gives no local time, so its zone is dropped as well. The
        // device's +5:45 matches no guess and falls back to Europe/Istanbul, where 09:00 UTC is
        // 12:00.
        QTest::newRow("Kathmandu, no local time")
            << QByteArray("Asia/Kathmandu")
            << QByteArray(
                   R"({"id":5,"baslik":"B","saat_dilimi":"Asia/Tokyo","baslangic_utc":"2026-08-01T09:00:00Z"})")
            << "01.08.2026 · 12:00"
            << QByteArray(
                   R"({"agac_id":5,"id":5,"baslik":"B","aciklama":"","baslangic":"2026-08-01T12:00",)"
                   R"("bitis":"","saat_dilimi":"Europe/Istanbul","yer":"","gorunurluk":"aile","gorunurluk_kol_id":0})");
    }
    void dokunulmadanKayit() {
        QFETCH(QByteArray, dilim);
        QFETCH(QByteArray, kayit);
        // Replaces the clock set by init() before the form opens, because the form guesses its
        // zone from it. A named zone is used here so that summer time applies.
        o->baglam.saat = saatIn(QTimeZone(dilim));
        auto* e = ac(kayit);
        QVERIFY(e);
        QTEST(altBaslik(e, "baslangic"), "baslangic");
        QCOMPARE(e->dilimler()->currentText(), e->dilim());
        QTEST(kaydetVeGovde(e, QStringLiteral("etkinlik_guncelle")), "govde");
        QCOMPARE(canli->gunluk().last(), QString::fromUtf8("mesaj: Etkinlik kaydedildi."));
        // A successful save closes the form. Only the pointer is compared, since the form may
        // already be deleted.
        QVERIFY(o->gezgin->ust() != e);
    }

    // A new event starts in the device's guessed zone; a zone not among the offered ones is
    // listed first and selected.
    void dilimler_data() {
        QTest::addColumn<int>("fark");  // the device's offset in minutes
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("secili");
        QTest::addColumn<int>("sayi");
        // 35 is the size of the offered list; a guessed zone comes from that list and adds no
        // entry.
        QTest::newRow("new at +3") << 180 << QByteArray() << "Europe/Istanbul" << 35;
        QTest::newRow("new at +1") << 60 << QByteArray() << "Europe/Berlin" << 35;
        // No offered zone is guessed for this offset, so the result is the same fallback as in the
        // Kathmandu row above.
        QTest::newRow("new at +5:45") << 345 << QByteArray() << "Europe/Istanbul" << 35;
        // The event's own zone is not offered, so it becomes a 36th entry; the device's +3 plays
        // no part.
        QTest::newRow("Auckland")
            << 180
            << QByteArray(
                   R"({"id":5,"baslik":"B","saat_dilimi":"Pacific/Auckland","baslangic_yerel":"2026-08-01T18:00:00"})")
            << "Pacific/Auckland" << 36;
    }
    void dilimler() {
        QFETCH(int, fark);
        QFETCH(QByteArray, kayit);
        QFETCH(QString, secili);
        // Minutes to seconds: 345 becomes 20700. A zone built from an offset carries no region
        // name, so the guess has only the offset to go by.
        o->baglam.saat = saatIn(QTimeZone(fark * 60));
        auto* e = ac(kayit);
        QVERIFY(e);
        QTEST(e->dilimler()->count(), "sayi");
        QCOMPARE(e->dilimler()->currentText(), secili);
        if (e->dilimler()->count() == 36) QCOMPARE(e->dilimler()->itemText(0), secili);
        // UTC stays last in either case, which shows that an extra zone is put in front and not
        // appended.
        QCOMPARE(e->dilimler()->itemText(e->dilimler()->count() - 1), QStringLiteral("UTC"));
        // Read as a property, so the test need not know the heading's widget class.
        QCOMPARE(gorunen<QWidget>(e, QStringLiteral("baslik"))->property("text").toString(),
                 kayit.isEmpty() ? QStringLiteral("Yeni etkinlik") : QString::fromUtf8("Etkinliği düzenle"));
    }

    // The checks, in order; each stops the save with its message in red.
    void denetimler_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<bool>("kol");  // "Bir aile kolu" chosen
        QTest::addColumn<QString>("mesaj");
        // Two spaces count as blank. This record has no start either, yet only the title message
        // is expected, which fixes the order of the checks. Each later row passes the checks
        // before its own.
        QTest::newRow("blank title") << QByteArray(R"({"id":5,"baslik":"  "})") << false
                                     << QString::fromUtf8("Etkinliğe bir ad verin.");
        QTest::newRow("no start") << QByteArray(R"({"id":5,"baslik":"B"})") << false
                                  << QString::fromUtf8("Etkinliğin tarih ve saatini girin.");
        QTest::newRow("branch not chosen")
            << QByteArray(R"({"id":5,"baslik":"B","baslangic_utc":"2026-08-01T09:00:00Z"})") << true
            << QString::fromUtf8("Bir aile kolu seçin.");
        // The event still holds branch 99, but the loaded tree has no branches. The stale id must
        // be refused like no choice at all.
        QTest::newRow("branch no longer in the tree")
            << QByteArray(R"({"id":5,"baslik":"B","baslangic_utc":"2026-08-01T09:00:00Z","gorunurluk":"kol",)"
                          R"("gorunurluk_kol_id":99})")
            << false << QString::fromUtf8("Bir aile kolu seçin.");
    }
    void denetimler() {
        QFETCH(QByteArray, kayit);
        QFETCH(bool, kol);
        auto* e = ac(kayit);
        QVERIFY(e);
        // A tree without branches offers "Bir aile kolu" only to an event that has it already.
        QCOMPARE(gorunen<QPushButton>(e, QStringLiteral("gorunurluk_kol")) != nullptr,
                 e->gorunurluk() == u"kol");
        if (kol) {
            // The button is hidden in a tree without branches, so gorunen would not find it;
            // click() works on a hidden button all the same.
            e->findChild<QPushButton*>(QStringLiteral("gorunurluk_kol"))->click();
            QCOMPARE(e->gorunurluk(), QStringLiteral("kol"));
        }
        gorunen<QPushButton>(e, QStringLiteral("kaydet"))->click();
        // Gives a request or a second message sent by mistake time to show up before the checks
        // below.
        QTest::qWait(50);
        QFETCH(QString, mesaj);
        // The whole log is compared, so exactly one message may appear.
        QCOMPARE(canli->gunluk(), QStringList{QStringLiteral("mesaj hata: ") + mesaj});
        QVERIFY(o->servis.istekler("etkinlik_guncelle").isEmpty());
        QCOMPARE(o->gezgin->ust(), e);
    }

    // A new event posts etkinlik_ekle without id; the branch goes only with "kol", and 0 after
    // switching back to the whole family.
    void yeniEtkinlik_data() {
        QTest::addColumn<bool>("kolKalsin");
        QTest::addColumn<QByteArray>("gorunurluk");
        // Both rows pick branch 12 first; the flag only decides whether the test then switches
        // back to the family.
        QTest::newRow("branch") << true << QByteArray(R"("gorunurluk":"kol","gorunurluk_kol_id":12)");
        QTest::newRow("back to the family")
            << false << QByteArray(R"("gorunurluk":"aile","gorunurluk_kol_id":0)");
    }
    void yeniEtkinlik() {
        QFETCH(bool, kolKalsin);
        // Two branches make the branch button visible. They reach the form only through a second
        // load, after which the date format is set and the recorded requests are cleared again.
        o->veriYanitla(
            R"({"ok":true,"ben_kisi_id":1,"kisiler":[{"id":1,"ad":"Ali","soyad":"Yılmaz"}],)"
            R"("aileler":[],"cocuklar":[],"kollar":[{"id":11,"ad":"Anne tarafı"},{"id":12,"ad":"Baba tarafı"}]})");
        o->yukle();
        o->bicim->uygula(*Kayit::ayristir(R"({"tarih_bicimi":"gg.aa.yyyy"})"));
        o->servis.kayitlariSil();
        auto* e = ac();
        QVERIFY(e);
        // The spaces around the title must be gone from the sent body.
        e->baslikAlani()->setText(QStringLiteral(" Piknik "));
        canli->cevaplar.clear();
        // The pickers by keyboard: the start tile, the day by Enter, the hour typed, Enter.
        auto* baslangic = gorunen<ListeSatiri>(e, QStringLiteral("baslangic"));
        baslangic->setFocus();
        QTest::keyClick(baslangic, Qt::Key_Return);
        // The picker opens from the event loop, so its content is polled for; the time picker
        // below is awaited in the same way.
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("tarihSec")));
        auto* takvim = acikIcerik(o->gezgin.get(), QStringLiteral("tarihSec"))->findChild<QCalendarWidget*>();
        QCOMPARE(takvim->selectedDate(), QDate(2026, 8, 1));  // today at first
        // The range runs from 1 January five years back to 1 January five years ahead of the
        // clock's 2026.
        QCOMPARE(takvim->minimumDate(), QDate(2021, 1, 1));
        QCOMPARE(takvim->maximumDate(), QDate(2031, 1, 1));
        // The keys go to the calendar's inner table, which is what handles them: Right moves from
        // 1 to 2 August, and Return accepts the day.
        auto* gunler = takvim->findChild<QAbstractItemView*>();
        QTest::keyClick(gunler, Qt::Key_Right);
        QTest::keyClick(gunler, Qt::Key_Return);
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("saatSec")));
        auto* saat = acikIcerik(o->gezgin.get(), QStringLiteral("saatSec"))->findChild<QTimeEdit*>();
        QCOMPARE(saat->time(), QTime(14, 0));  // 14:00 at first
        saat->setFocus();
        // A single-digit hour and minute also check the zero padding, in the tile and in the body.
        saat->setTime(QTime(9, 5));
        QTest::keyClick(saat, Qt::Key_Return);
        // The start is set only once both pickers are accepted, so wait for it before
        // dereferencing.
        QTRY_VERIFY(e->baslangic().has_value());
        QCOMPARE(e->baslangic()->date(), QDate(2026, 8, 2));
        QCOMPARE(e->baslangic()->time(), QTime(9, 5));
        QCOMPARE(altBaslik(e, "baslangic"), QStringLiteral("02.08.2026 · 09:05"));

        gorunen<QPushButton>(e, QStringLiteral("gorunurluk_kol"))->click();
        auto* kol = gorunen<QComboBox>(e, QStringLiteral("kol"));
        // The placeholder and the two branches; index 2 is therefore "Baba tarafı" with id 12.
        QCOMPARE(kol->count(), 3);
        QCOMPARE(kol->itemText(0), QString::fromUtf8("Seçiniz"));
        kol->setCurrentIndex(2);
        // Setting the index in code does not emit activated(), which Qt keeps for a choice by the
        // user, so it is sent by hand.
        Q_EMIT kol->activated(2);
        if (!kolKalsin) gorunen<QPushButton>(e, QStringLiteral("gorunurluk_aile"))->click();
        QFETCH(QByteArray, gorunurluk);
        // No id in the body, and the zone is the one guessed from the device's +3.
        QCOMPARE(kaydetVeGovde(e, QStringLiteral("etkinlik_ekle")),
                 R"({"agac_id":5,"baslik":"Piknik","aciklama":"","baslangic":"2026-08-02T09:05","bitis":"",)"
                 R"("saat_dilimi":"Europe/Istanbul","yer":"",)" +
                     gorunurluk + "}");
    }

    // The end tile starts from the start without an end, and its remove button clears it.
    void bitis() {
        auto* e =
            ac(R"({"id":5,"baslik":"B","saat_dilimi":"Asia/Tokyo","baslangic_yerel":"2026-08-01T18:30:00",)"
               R"("bitis_yerel":"2026-08-01T20:00:00"})");
        QVERIFY(e);
        QCOMPARE(altBaslik(e, "bitis"), QStringLiteral("01.08.2026 · 20:00"));
        gorunen<QToolButton>(e, QStringLiteral("kaldir"))->click();
        QCOMPARE(altBaslik(e, "bitis"), QString::fromUtf8("Seçin"));
        // findChild is needed here, because gorunen would not return the hidden button.
        QVERIFY(!e->findChild<QToolButton*>(QStringLiteral("kaldir"))->isVisible());
        gorunen<ListeSatiri>(e, QStringLiteral("bitis"))->bas();
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("tarihSec")));
        auto* tarih = acikIcerik(o->gezgin.get(), QStringLiteral("tarihSec"));
        // With no end set, the picker proposes the start's day, and below the start's 18:30
        // instead of the 14:00 a new start gets.
        QCOMPARE(tarih->findChild<QCalendarWidget*>()->selectedDate(), QDate(2026, 8, 1));
        tarih->findChild<QPushButton*>(QStringLiteral("tamam"))->click();
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("saatSec")));
        auto* saat = acikIcerik(o->gezgin.get(), QStringLiteral("saatSec"));
        QCOMPARE(saat->findChild<QTimeEdit*>()->time(), QTime(18, 30));
        // Cancelling the second picker must also discard the day accepted in the first, so no
        // half-set end remains.
        saat->findChild<QPushButton*>(QStringLiteral("vazgec"))->click();
        QTest::qWait(50);
        QVERIFY(!e->bitis().has_value());
        // The key is still sent, but empty; the record's old 20:00 must not come back.
        QVERIFY(kaydetVeGovde(e, QStringLiteral("etkinlik_guncelle")).contains(R"("bitis":"")"));
    }

    // An event eight years ahead opens the picker inside its range, and a day there is picked.
    void uzakTarih() {
        // With the clock in 2026 a new event's picker ends on 1 January 2031, so this start lies
        // beyond that limit.
        auto* e =
            ac(R"({"id":5,"baslik":"B","saat_dilimi":"Asia/Tokyo","baslangic_yerel":"2034-08-01T18:00:00"})");
        QVERIFY(e);
        gorunen<ListeSatiri>(e, QStringLiteral("baslangic"))->bas();
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("tarihSec")));
        auto* takvim = acikIcerik(o->gezgin.get(), QStringLiteral("tarihSec"))->findChild<QCalendarWidget*>();
        QVERIFY(takvim->selectedDate() >= takvim->minimumDate() &&
                takvim->selectedDate() <= takvim->maximumDate());
        takvim->setSelectedDate(QDate(2030, 5, 4));
        // Selecting a date in code does not emit activated(), so the acceptance is sent by hand.
        Q_EMIT takvim->activated(takvim->selectedDate());
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("saatSec")));
        acikIcerik(o->gezgin.get(), QStringLiteral("saatSec"))
            ->findChild<QPushButton*>(QStringLiteral("tamam"))
            ->click();
        // The start already has a value from the record, so the test polls for the new day and not
        // for has_value(). The time must stay the event's 18:00.
        QTRY_COMPARE(e->baslangic()->date(), QDate(2030, 5, 4));
        QCOMPARE(e->baslangic()->time(), QTime(18, 0));
    }

    // While the save runs "Kaydet" is disabled; a failure leaves the form open to save again.
    void mesgul() {
        o->servis.yanitla("etkinlik_guncelle", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        // Holds the answer back, so the busy state lasts until birak() lets it go and can be
        // checked without racing the service.
        o->servis.tut("etkinlik_guncelle");
        auto* e =
            ac(R"({"id":5,"baslik":"B","saat_dilimi":"Asia/Tokyo","baslangic_yerel":"2026-08-01T18:00:00"})");
        QVERIFY(e);
        auto* kaydet = gorunen<QPushButton>(e, QStringLiteral("kaydet"));
        QSignalSpy bitti(e, &EtkinlikFormEkrani::kaydetBitti);
        kaydet->click();
        // Waits until the request has arrived; only then is one sure to be held.
        QTRY_COMPARE(o->servis.istekler("etkinlik_guncelle").size(), 1);
        QVERIFY(!kaydet->isEnabled());
        QCOMPARE(o->servis.birak("etkinlik_guncelle"), 1);
        QVERIFY(bitti.wait());
        QVERIFY(kaydet->isEnabled());
        QCOMPARE(canli->gunluk().last(), QStringLiteral("mesaj hata: Olmadı."));
        QCOMPARE(o->gezgin->ust(), e);
    }

    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        // Language and text scale are applied before the form is built.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // The record's branch 12 has to be in the tree for the form to show its name.
        o->veriYanitla(
            R"({"ok":true,"ben_kisi_id":1,"kisiler":[{"id":1,"ad":"Ali","soyad":"Yılmaz"}],)"
            R"("aileler":[],"cocuklar":[],"kollar":[{"id":11,"ad":"Anne tarafı"},{"id":12,"ad":"Baba tarafı"}]})");
        o->yukle();
        auto* e = ac(
            R"({"id":5,"baslik":"Bayram buluşması","saat_dilimi":"Europe/Istanbul",)"
            R"("baslangic_yerel":"2026-08-01T18:00:00","yer":"Dedemin köy evi","aciklama":"Hep birlikte kahvaltı.",)"
            R"("gorunurluk":"kol","gorunurluk_kol_id":12})");
        QVERIFY(e);
        QCOMPARE(e->gorunurluk(), QStringLiteral("kol"));
        QCOMPARE(gorunen<QComboBox>(e, QStringLiteral("kol"))->currentText(),
                 QString::fromUtf8("Baba tarafı"));
        // Scale 1.0 gives the ending 1_0 and any other value 1_3, so a further scale in the shared
        // rows would need its own ending here.
        const QString ek =
            dil + QLatin1Char('_') + (olcek == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_3"));
        // Checks only that a picture was produced; nothing is compared with a stored one.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("etkinlik_formu_kol_") + ek).isEmpty());
    }
};

// Creates the QApplication that the widgets and qApp need. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstEtkinlikFormu)
#include "tst_etkinlik_formu.moc"
