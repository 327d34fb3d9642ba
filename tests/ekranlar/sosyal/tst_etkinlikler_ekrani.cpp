// The events list: what it asks for, the cards (time line, place, badges), the add button, the
// period choice with its late answers, the reloads after the detail and the form, failures,
// and the screen in both languages and text scales.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimeZone>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/model/bicim.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/gorunen.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/sosyal/etkinlikler/etkinlikler_ekrani.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/etkinlik_karti.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace {

// Wraps comma-separated event objects into a full answer. The extra part must begin with its own
// comma. Passing one replaces the default, so the right to add is lost unless it is given again.
QByteArray cevap(const QByteArray& etkinlikler, const QByteArray& ek = R"(,"yazabilir":true)") {
    return R"({"ok":true,"etkinlikler":[)" + etkinlikler + "]" + ek + "}";
}

// One event at 12:00 UTC on 1 March 2026, which a +3 device shows as 15:00. The extra part starts
// with a comma here too, and the title is inserted unescaped, so it must not contain quotes or
// backslashes.
QByteArray etkinlik(int id, const QByteArray& baslik, const QByteArray& ek = {}) {
    return R"({"id":)" + QByteArray::number(id) + R"(,"baslik":")" + baslik +
           R"(","baslangic_utc":"2026-03-01T12:00:00Z","saat_dilimi":"Europe/Berlin")" + ek + "}";
}

// The titles in row order, so one comparison covers both the number of cards and their order. The
// cast is unchecked: every row has to be an EtkinlikKarti.
QStringList basliklar(EtkinliklerEkrani* e) {
    QStringList l;
    for (int i = 0; i < e->kartlar()->sayi(); ++i)
        l << static_cast<EtkinlikKarti*>(e->kartlar()->satir(i))->baslik()->text();
    return l;
}

// Page 0 of the body stack is the spinner. If the stack is missing this returns false, so the
// positive checks on it also prove that it was found.
bool donuyor(EtkinliklerEkrani* e) {
    auto* govde = e->findChild<QStackedWidget*>(QStringLiteral("govde"));
    return govde && govde->currentIndex() == 0;
}
}  // namespace

class TstEtkinliklerEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Ids the detail route was opened with, in order.
    QList<qint64> detaylar;
    // Counts only openings without a record, that is for a new event.
    int formlar = 0;
    // What the replaced form route returns: true stands for a saved form. Set it before the add
    // button is clicked.
    bool formSonucu = false;

    EtkinliklerEkrani* ac() { return ekranAc<EtkinliklerEkrani>(*o, sosyal_rotalari::etkinlikler); }
    EtkinlikKarti* kart(EtkinliklerEkrani* e, int sira) {
        return static_cast<EtkinlikKarti*>(e->kartlar()->satir(sira));
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        // One object serves all tests and rows, so the recorded state has to be reset by hand.
        detaylar.clear();
        formlar = 0;
        formSonucu = false;
        o = std::make_unique<Oturum>();
        // A device at UTC+3 whose user writes dates as 01.03.2026.
        o->baglam.saat = Saat({}, QTimeZone(3 * 3600));
        // Finishes immediately, so the list continues as if the user had opened the detail and
        // come straight back.
        o->rotalar.degistir(sosyal_rotalari::etkinlikDetay,
                            [this](Baglam&, QWidget*, qint64 id) -> QCoro::Task<Yok> {
                                detaylar << id;
                                co_return Yok{};
                            });
        o->rotalar.degistir(sosyal_rotalari::etkinlikForm,
                            [this](Baglam&, QWidget*, Kayit k) -> QCoro::Task<bool> {
                                if (k.yok()) ++formlar;
                                co_return formSonucu;
                            });
        o->yukle();
        o->bicim->uygula(*Kayit::ayristir(R"({"tarih_bicimi":"gg.aa.yyyy"})"));
        // After the load, so the counts in the tests start with the list's own first request.
        o->servis.kayitlariSil();
    }
    void cleanup() {
        o.reset();
        // The scale set by the picture test is application-wide and would carry over into the next
        // test.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The first load asks for the selected tree's upcoming events and shows one card each, in
    // the answer's order, with the time line in the device's zone.
    void yukleme() {
        // The ids go 4 then 2, so a list sorted by id would fail the order check below.
        o->servis.yanitla("etkinlikler",
                          YerelYanit::json(cevap(etkinlik(4, "Piknik", R"(,"yer":"Belgrad Ormanı")") + "," +
                                                 etkinlik(2, "Düğün"))));
        auto* e = ac();
        QVERIFY(e);
        const auto istekler = o->servis.istekler("etkinlikler");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.front().deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(istekler.front().deger("donem"), QStringLiteral("gelecek"));
        QCOMPARE(basliklar(e), (QStringList{"Piknik", QString::fromUtf8("Düğün")}));
        // 12:00 UTC is shown as 15:00 at +3, and the event's differing zone is named after it.
        QCOMPARE(
            kart(e, 0)->zaman()->text(),
            QString::fromUtf8("01.03.2026 · 15:00 (sizin saatiniz) · etkinlik saat dilimi: Europe/Berlin"));
        QCOMPARE(kart(e, 0)->yer()->text(), QString::fromUtf8("Belgrad Ormanı"));
        QVERIFY(kart(e, 0)->yer()->isVisible());
        // The second event has no place, so its label is hidden and leaves no empty line.
        QVERIFY(!kart(e, 1)->yer()->isVisible());
        QVERIFY(e->ekleDugmesi()->isVisible());
        QVERIFY(!donuyor(e));
        QVERIFY(gorunen<QPushButton>(e, QStringLiteral("donem_gelecek"))->isChecked());
        QVERIFY(!gorunen<QPushButton>(e, QStringLiteral("donem_gecmis"))->isChecked());
    }

    // The badges: those coming always, those who may only when some may, the user's own reply
    // by its label or as sent.
    void rozetler_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<QString>("geliyor");
        QTest::addColumn<QString>("belki");  // empty: hidden
        QTest::addColumn<QString>("yanit");  // empty: hidden
        // Without tallies the coming badge still appears and says 0, while the maybe badge stays
        // hidden.
        QTest::newRow("no tallies") << QByteArray() << "0 geliyor"
                                    << ""
                                    << "";
        QTest::newRow("nobody maybe") << QByteArray(R"(,"katilim":{"geliyor":3,"belki":0})") << "3 geliyor"
                                      << ""
                                      << "";
        // The head count of 7 must not affect either badge, which show 3 and 2.
        QTest::newRow("some maybe") << QByteArray(R"(,"katilim":{"geliyor":3,"belki":2,"kisi":7})")
                                    << "3 geliyor"
                                    << "2 belki"
                                    << "";
        // The user's own reply is not added to the tallies: the maybe badge stays hidden although
        // the reply is maybe.
        QTest::newRow("replied maybe") << QByteArray(R"(,"benim_yanit":{"yanit":"belki"})") << "0 geliyor"
                                       << ""
                                       << "Belki";
        QTest::newRow("replied not coming")
            << QByteArray(R"(,"benim_yanit":{"yanit":"gelmiyor","kisi_sayisi":1})") << "0 geliyor"
            << ""
            << "Gelemiyorum";
        // An unknown reply is shown as it was sent, so a new kind on the server still gives a
        // readable badge.
        QTest::newRow("a reply of no known kind")
            << QByteArray(R"(,"benim_yanit":{"yanit":"sonra"})") << "0 geliyor"
            << ""
            << "sonra";
        // An explicit null must act like a missing reply.
        QTest::newRow("not replied") << QByteArray(R"(,"benim_yanit":null)") << "0 geliyor"
                                     << ""
                                     << "";
    }
    void rozetler() {
        QFETCH(QByteArray, ek);
        QFETCH(QString, geliyor);
        QFETCH(QString, belki);
        QFETCH(QString, yanit);
        o->servis.yanitla("etkinlikler", YerelYanit::json(cevap(etkinlik(1, "Piknik", ek))));
        auto* e = ac();
        QVERIFY(e);
        EtkinlikKarti* k = kart(e, 0);
        QCOMPARE(k->geliyor()->metin(), geliyor);
        QVERIFY(k->geliyor()->isVisible());
        // An empty column means hidden; the text is compared only when the badge should be seen.
        QCOMPARE(k->belki()->isVisible(), !belki.isEmpty());
        if (!belki.isEmpty()) QCOMPARE(k->belki()->metin(), belki);
        QCOMPARE(k->yanit()->isVisible(), !yanit.isEmpty());
        if (!yanit.isEmpty()) QCOMPARE(k->yanit()->metin(), yanit);
    }

    // An answer without its list is an empty list; the add button only for a JSON true.
    void bosVeYazma_data() {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("bos");
        QTest::addColumn<bool>("ekle");
        QTest::newRow("no list, no flag") << QByteArray(R"({"ok":true})") << true << false;
        QTest::newRow("no list, may add") << QByteArray(R"({"ok":true,"yazabilir":true})") << true << true;
        // The text "true" and the number 1 in the next row do not count as permission. Both rows
        // have one event, so the empty notice must be hidden as well.
        QTest::newRow("flag as text") << cevap(etkinlik(1, "A"), R"(,"yazabilir":"true")") << false << false;
        QTest::newRow("flag as one") << cevap(etkinlik(1, "A"), R"(,"yazabilir":1)") << false << false;
    }
    void bosVeYazma() {
        QFETCH(QByteArray, govde);
        QFETCH(bool, bos);
        QFETCH(bool, ekle);
        o->servis.yanitla("etkinlikler", YerelYanit::json(govde));
        auto* e = ac();
        QVERIFY(e);
        auto* bosDurum = e->findChild<QWidget*>(QStringLiteral("bos"));
        QVERIFY(bosDurum);
        // Visibility is asked relative to the screen, so the result does not depend on whether its
        // window is shown.
        QCOMPARE(bosDurum->isVisibleTo(e), bos);
        QCOMPARE(e->kartlar()->sayi(), bos ? 0 : 1);
        QCOMPARE(e->ekleDugmesi()->isVisible(), ekle);
        if (bos) QCOMPARE(bosDurum->findChild<Yazi*>()->text(), QStringLiteral("Etkinlik yok."));
    }

    // "Geçmiş" chosen while the upcoming load is still out: the spinner stays, the late upcoming
    // answer changes nothing, the past one is shown when it comes; and the other way round.
    void gecAnswer_data() {
        QTest::addColumn<bool>("geriDon");  // back to "Yaklaşan" while the past is out
        QTest::newRow("to the past") << false;
        QTest::newRow("back to upcoming") << true;
    }
    void gecAnswer() {
        QFETCH(bool, geriDon);
        o->servis.yanitla("etkinlikler", YerelYanit::json(cevap(etkinlik(1, "Eski"))));
        auto* e = ac();
        QVERIFY(e);
        // The first load has to be over before the delayed handler goes in, so that only the two
        // loads below are delayed.
        QCOMPARE(basliklar(e), QStringList{"Eski"});
        // The period not chosen last answers first, the chosen one a good while after.
        const QString son = geriDon ? QStringLiteral("gelecek") : QStringLiteral("gecmis");
        // Answers by period: the one chosen last gives "Son" after 900 ms, the other "Gec" after
        // 100 ms. The period is captured by value because the handler stays in the service after
        // this function returns.
        o->servis.isleyiciKoy([son](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"etkinlikler") return std::nullopt;
            const bool sonIstenen = i.deger("donem") == son;
            YerelYanit y = YerelYanit::json(cevap(etkinlik(sonIstenen ? 3 : 2, sonIstenen ? "Son" : "Gec")));
            y.gecikmeMs = sonIstenen ? 900 : 100;
            return y;
        });
        o->servis.kayitlariSil();
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        // Both branches start two loads, the wanted one second. Going back asks for the past and
        // then the upcoming events; the other way a plain reload asks for the upcoming ones before
        // the past is chosen.
        if (geriDon) {
            gorunen<QPushButton>(e, QStringLiteral("donem_gecmis"))->click();
            gorunen<QPushButton>(e, QStringLiteral("donem_gelecek"))->click();
        } else {
            e->yenile();  // an upcoming load under way
            gorunen<QPushButton>(e, QStringLiteral("donem_gecmis"))->click();
        }
        QCOMPARE(e->donem(), son);
        QVERIFY(donuyor(e));
        // Both requests must have gone out: the second choice does not wait for the first answer.
        QTRY_COMPARE(o->servis.istekler("etkinlikler").size(), 2);
        // Past the first answer's arrival, well before the second's.
        QTest::qWait(400);
        // At about 400 ms the 100 ms answer is in and the 900 ms one is not. The outdated answer
        // must neither hide the spinner nor report the load as finished.
        QVERIFY(donuyor(e));
        QCOMPARE(bitti.size(), 0);
        QVERIFY(bitti.wait(3000));
        QVERIFY(!donuyor(e));
        QCOMPARE(basliklar(e), QStringList{"Son"});
        QCOMPARE(e->findChild<QPushButton*>(QStringLiteral("donem_") + son)->isChecked(), true);
        // Nothing that arrives afterwards may replace the cards.
        QTest::qWait(50);
        QCOMPARE(basliklar(e), QStringList{"Son"});
    }

    // A failed reload tells its error and keeps the cards and the add button; the spinner goes.
    void hata() {
        o->servis.yanitla("etkinlikler", YerelYanit::json(cevap(etkinlik(1, "Piknik"))));
        auto* e = ac();
        QVERIFY(e);
        // Set only after the first load has succeeded, so there are cards to keep.
        o->servis.yanitla("etkinlikler", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        gorunen<QPushButton>(e, QStringLiteral("donem_gecmis"))->click();
        QVERIFY(bitti.wait());
        QCOMPARE(o->sunum.gunluk(), QStringList{QString::fromUtf8("mesaj hata: Olmadı.")});
        QVERIFY(!donuyor(e));
        // The card comes from the upcoming period although the past was chosen: a failure does not
        // empty the list.
        QCOMPARE(basliklar(e), QStringList{"Piknik"});
        QVERIFY(e->ekleDugmesi()->isVisible());
    }

    // A card opens its detail by id and the list loads again after it; the add button opens the
    // form for a new event and loads again only when it saved.
    void acilislar_data() {
        QTest::addColumn<bool>("kaydedildi");
        QTest::newRow("form saved") << true;
        QTest::newRow("form left") << false;
    }
    void acilislar() {
        QFETCH(bool, kaydedildi);
        formSonucu = kaydedildi;
        o->servis.yanitla("etkinlikler",
                          YerelYanit::json(cevap(etkinlik(4, "Piknik") + "," + etkinlik(9, "Dugun"))));
        auto* e = ac();
        QVERIFY(e);
        // The second card has id 9, so passing on the row number or the first event's id would be
        // noticed.
        kart(e, 1)->bas();
        QTRY_COMPARE(detaylar, QList<qint64>{9});
        // One request from opening the screen and one after the detail.
        QTRY_COMPARE(o->servis.istekler("etkinlikler").size(), 2);
        // Let the reload end before the form opens, so that it cannot be mistaken for one caused
        // by the form.
        QTRY_VERIFY(!e->yukluyor());
        e->ekleDugmesi()->click();
        QTRY_COMPARE(formlar, 1);
        // Only a saved form brings a third request, so only then is there something to wait for.
        if (kaydedildi) QTRY_COMPARE(o->servis.istekler("etkinlikler").size(), 3);
        // Leaves time for an unwanted reload to show up; without it the count of 2 would pass too
        // early in the row where the form was left.
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("etkinlikler").size(), kaydedildi ? 3 : 2);
    }

    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        // Applied before the screen opens, so its texts and sizes are built with the row's
        // settings.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek =
            dil + QLatin1Char('_') + (olcek == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_3"));
        // Three different cards: one with place, tallies and reply, one with a long title and no
        // place, and one with neither zone nor reply.
        o->servis.yanitla(
            "etkinlikler",
            YerelYanit::json(cevap(
                etkinlik(
                    1, "Yaz pikniği",
                    R"(,"yer":"Belgrad Ormanı, İstanbul","katilim":{"geliyor":12,"belki":3},"benim_yanit":{"yanit":"geliyor"})") +
                "," +
                etkinlik(
                    2, "Büyükannemizin 90. yaş günü",
                    R"(,"saat_dilimi":"Europe/Istanbul","katilim":{"geliyor":4},"benim_yanit":{"yanit":"belki"})") +
                "," +
                R"({"id":3,"baslik":"Toplantı","baslangic_utc":"2026-06-10T17:30:00Z","katilim":{"geliyor":0}})")));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->kartlar()->sayi(), 3);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("etkinlikler_") + ek).isEmpty());
        // An answer without a list gives the empty state for the second picture. Changing the
        // period triggers the load.
        o->servis.yanitla("etkinlikler", YerelYanit::json(R"({"ok":true})"));
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        gorunen<QPushButton>(e, QStringLiteral("donem_gecmis"))->click();
        // The picture is taken only after the load has ended, so it shows the empty notice and not
        // the spinner.
        QVERIFY(bitti.wait());
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("etkinlikler_bos_") + ek).isEmpty());
    }
};

QTEST_MAIN(TstEtkinliklerEkrani)
#include "tst_etkinlikler_ekrani.moc"
