// The family calendar over the local service: month stepping and the month it asks for, the
// rows, their order, headers and today's band built from an answer, what a row opens, quick
// month changes whose earlier answers come late, a failed month change, the route and the look.
#include <QApplication>
#include <QTest>
#include <QTimeZone>

#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "ekranlar/sosyal/takvim_ekrani.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/yazi.h"

namespace {

namespace te = takvim_ekrani;

std::vector<Kayit> ogeler(const char* json) { return Kayit::ayristir(json)->ogeler(); }

// Each day as "tarih[*]: title / subtitle | ...", * for today's band.
QStringList ozet(const std::vector<Kayit>& gunler) {
    QStringList l;
    for (const Kayit& g : gunler) {
        QStringList satirlar;
        for (const Kayit& s : g["satirlar"].ogeler())
            satirlar << s.alan("baslik") + QStringLiteral(" / ") + s.alan("alt");
        l << g.alan("tarih") + (g["bugun"].dogru() ? QStringLiteral("*") : QString()) + QStringLiteral(": ") +
                 satirlar.join(QStringLiteral(" | "));
    }
    return l;
}

const QByteArray kMart =
    R"({"ok":true,"gunler":[{"tur":"dogum_gunu","gun":5,"ad":"A","yil":3,"kisi_id":12},)"
    R"({"tur":"anma","gun":10,"ad":"B","yil":10,"kisi_id":"13"}],)"
    R"("etkinlikler":[{"id":1,"baslangic_utc":"2026-03-05T07:00:00Z","baslik":"E","yer":"Bahçe"}]})";

}  // namespace

class TstTakvimEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    TakvimEkrani* ekran = nullptr;

    void kur(QDate bugun, const QByteArray& cevap = kMart) {
        o->yukle();
        o->baglam.saat = Saat([bugun] { return QDateTime(bugun, QTime(12, 0)); });
        o->servis.yanitla(QStringLiteral("takvim"), YerelYanit::json(cevap));
        o->servis.kayitlariSil();
        ekran = new TakvimEkrani(o->baglam);
        ekran->bolgeAta(QTimeZone(3 * 3600));
        o->gezgin->kokIcerikAyarla(ekran);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        QTRY_COMPARE(ekran->hal(), Ekran::Hal::Icerik);
        // Clicks go by position: let the rows take their places first.
        QTest::qWait(20);
        QTRY_VERIFY(!ekran->yukluyor());
    }
    QStringList aylar() const {
        QStringList l;
        for (const auto& i : o->servis.istekler(QStringLiteral("takvim")))
            l << i.deger(QStringLiteral("agac_id")) + u'/' + i.deger(QStringLiteral("ay"));
        return l;
    }
    QString baslik() const { return ekran->findChild<QLabel*>(QStringLiteral("ayBasligi"))->text(); }
    QList<ListeSatiri*> satirlar() const {
        QList<ListeSatiri*> l;
        for (auto* s : ekran->findChildren<ListeSatiri*>(QStringLiteral("takvimSatiri")))
            if (s->isVisibleTo(ekran)) l << s;
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
    }
    void cleanup() {
        ekran = nullptr;
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    void kaydir_data() {
        QTest::addColumn<QDate>("ay");
        QTest::addColumn<int>("adim");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("december forward") << QDate(2025, 12, 1) << 1 << QStringLiteral("2026-01");
        QTest::newRow("january back") << QDate(2026, 1, 1) << -1 << QStringLiteral("2025-12");
        QTest::newRow("mid month to its first") << QDate(2026, 3, 10) << 0 << QStringLiteral("2026-03");
    }
    void kaydir() {
        QFETCH(QDate, ay);
        QFETCH(int, adim);
        QFETCH(QString, sonuc);
        QCOMPARE(te::ayMetni(te::kaydir(ay, adim)), sonuc);
        QCOMPARE(te::kaydir(ay, adim).day(), 1);
    }

    // Rows sorted by day, day entries before events; a missing day sorts first under a day-1
    // header of its own; events are placed by their local start, those in another local month
    // left out; today's band only in the current month.
    void gunler_data() {
        QTest::addColumn<QDate>("ay");
        QTest::addColumn<QByteArray>("gunKayitlari");
        QTest::addColumn<QByteArray>("etkinlikler");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("fixture") << QDate(2026, 3, 1)
                                 << QByteArray(R"([{"tur":"dogum_gunu","gun":5,"ad":"A","yil":3},)"
                                               R"({"tur":"anma","gun":5,"ad":"B","yil":10},{"ad":"C"}])")
                                 << QByteArray(
                                        R"([{"id":1,"baslangic_utc":"2026-03-05T07:00:00Z","baslik":"E"},)"
                                        R"({"id":2,"baslangic_utc":"2026-03-31T22:30:00Z"}])")
                                 << QStringList{
                                        QStringLiteral("2026-03-01: C / Anma · vefatının . yılı"),
                                        QStringLiteral("2026-03-05: A / Doğum günü · 3 yaşına giriyor | "
                                                       "B / Anma · vefatının 10. yılı | E / 10:00")};
        QTest::newRow("day 1 after a missing day")
            << QDate(2026, 3, 1) << QByteArray(R"([{"gun":1,"ad":"D","yil":2},{"ad":"C","yil":1}])")
            << QByteArray("[]")
            << QStringList{QStringLiteral("2026-03-01: C / Anma · vefatının 1. yılı"),
                           QStringLiteral("2026-03-01: D / Anma · vefatının 2. yılı")};
        QTest::newRow("today") << QDate(2026, 3, 1) << QByteArray(R"([{"gun":10,"ad":"T","yil":1}])")
                               << QByteArray("[]")
                               << QStringList{QStringLiteral("2026-03-10*: T / Anma · vefatının 1. yılı")};
        QTest::newRow("same day next month")
            << QDate(2026, 4, 1) << QByteArray(R"([{"gun":10,"ad":"T","yil":1}])") << QByteArray("[]")
            << QStringList{QStringLiteral("2026-04-10: T / Anma · vefatının 1. yılı")};
        QTest::newRow("events: place, no zone, unreadable, day held to 31")
            << QDate(2026, 3, 1) << QByteArray(R"([{"gun":40,"ad":"X","tur":"dogum_gunu","yil":7}])")
            << QByteArray(R"([{"id":3,"baslangic_utc":"2026-03-20 09:05:00","baslik":"Yerel","yer":"Ev"},)"
                          R"({"id":4,"baslangic_utc":"bozuk","baslik":"Bozuk"},{"id":5,"baslik":"Yok"},)"
                          R"({"id":6,"baslangic_utc":"2026-02-28T22:00:00+00:00","baslik":"Sinir"}])")
            << QStringList{QStringLiteral("2026-03-01: Sinir / 01:00"),
                           QStringLiteral("2026-03-20: Yerel / 09:05 · Ev"),
                           QStringLiteral("2026-03-31: X / Doğum günü · 7 yaşına giriyor")};
    }
    void gunler() {
        QFETCH(QDate, ay);
        QFETCH(QByteArray, gunKayitlari);
        QFETCH(QByteArray, etkinlikler);
        QFETCH(QStringList, beklenen);
        const auto sonuc = te::gunler(ogeler(gunKayitlari.constData()), ogeler(etkinlikler.constData()), ay,
                                      QDate(2026, 3, 10), QTimeZone(3 * 3600));
        QCOMPARE(ozet(sonuc), beklenen);
    }

    // The screen opens on the clock's month; "Sonraki ay" asks for the next, across the year.
    void ayAdimi() {
        kur(QDate(2025, 12, 15));
        QCOMPARE(baslik(), QStringLiteral("Aralık 2025"));
        QTest::mouseClick(ekran->findChild<IkonDugme*>(QStringLiteral("sonrakiAy")), Qt::LeftButton);
        QCOMPARE(baslik(), QStringLiteral("Ocak 2026"));
        QTRY_VERIFY(!ekran->yukluyor());
        QTest::mouseClick(ekran->findChild<IkonDugme*>(QStringLiteral("oncekiAy")), Qt::LeftButton);
        QTRY_VERIFY(!ekran->yukluyor());
        QCOMPARE(aylar(), (QStringList{QStringLiteral("5/2025-12"), QStringLiteral("5/2026-01"),
                                       QStringLiteral("5/2025-12")}));
    }

    // F5 loads the shown month again, as the refresh button does.
    void f5() {
        kur(QDate(2026, 3, 10));
        auto* sonraki = ekran->findChild<IkonDugme*>(QStringLiteral("sonrakiAy"));
        sonraki->setFocus();
        QTest::keyClick(sonraki, Qt::Key_F5);
        QTRY_VERIFY(!ekran->yukluyor());
        QTest::mouseClick(ekran->findChild<QToolButton*>(QStringLiteral("yenile")), Qt::LeftButton);
        QTRY_VERIFY(!ekran->yukluyor());
        QCOMPARE(aylar(), (QStringList{QStringLiteral("5/2026-03"), QStringLiteral("5/2026-03"),
                                       QStringLiteral("5/2026-03")}));
        QCOMPARE(satirlar().size(), 3);
    }

    // Five quick steps while the earlier months answer last: the spinner stays until the shown
    // month's own answer, and only its rows show under its title.
    void hizliAdimlar() {
        kur(QDate(2026, 3, 10));
        o->servis.isleyiciKoy([](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"takvim") return std::nullopt;
            const QString ay = i.deger(QStringLiteral("ay"));
            YerelYanit y =
                YerelYanit::json(R"({"ok":true,"gunler":[{"gun":2,"ad":")" + ay.toUtf8() + R"(","yil":1}]})");
            // April answers last, August first.
            y.gecikmeMs = (9 - ay.right(2).toInt()) * 120;
            return y;
        });
        auto* sonraki = ekran->findChild<IkonDugme*>(QStringLiteral("sonrakiAy"));
        for (int i = 0; i < 5; ++i) {
            QVERIFY(sonraki->isEnabled());
            QTest::mouseClick(sonraki, Qt::LeftButton);
        }
        QCOMPARE(baslik(), QStringLiteral("Ağustos 2026"));
        QTRY_COMPARE(aylar(), (QStringList{QStringLiteral("5/2026-03"), QStringLiteral("5/2026-04"),
                                           QStringLiteral("5/2026-05"), QStringLiteral("5/2026-06"),
                                           QStringLiteral("5/2026-07"), QStringLiteral("5/2026-08")}));
        QTRY_VERIFY(!ekran->yukluyor());
        QCOMPARE(satirlar().size(), 1);
        QCOMPARE(satirlar()[0]->baslik()->text(), QStringLiteral("2026-08"));
        // The late answers of the other months change nothing.
        QTest::qWait(600);
        QCOMPARE(baslik(), QStringLiteral("Ağustos 2026"));
        QCOMPARE(satirlar().size(), 1);
        QCOMPARE(satirlar()[0]->baslik()->text(), QStringLiteral("2026-08"));
    }

    // A failed load after a month change shows the empty view, not the month before.
    void hataliAdim() {
        kur(QDate(2026, 3, 10));
        QCOMPARE(satirlar().size(), 3);
        o->servis.yanitla(QStringLiteral("takvim"),
                          YerelYanit::json(R"({"ok":false,"hata":"Sunucu hatası"})", 500));
        QTest::mouseClick(ekran->findChild<IkonDugme*>(QStringLiteral("sonrakiAy")), Qt::LeftButton);
        QTRY_VERIFY(!ekran->yukluyor());
        QCOMPARE(baslik(), QStringLiteral("Nisan 2026"));
        QVERIFY(satirlar().isEmpty());
        const auto etiketler = ekran->findChildren<QLabel*>();
        QVERIFY(std::any_of(etiketler.begin(), etiketler.end(), [this](QLabel* l) {
            return l->isVisibleTo(ekran) && l->text() == u"Bu ay için kayıt yok.";
        }));
    }

    // A birthday opens the person when its id is a number; an anniversary with a text id does
    // not react; an event opens its detail and the month is loaded again when it closes.
    void acilanlar() {
        QStringList acilan;
        kur(QDate(2026, 3, 10));
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilan);
        rotaKaydet(o->rotalar, sosyal_rotalari::etkinlikDetay, acilan);
        const auto s = satirlar();
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[2]->baslik()->text(), QStringLiteral("B"));
        QVERIFY(!s[2]->basilabilir());
        QTest::mouseClick(s[2], Qt::LeftButton);
        QTest::mouseClick(s[0], Qt::LeftButton);
        QTRY_COMPARE(acilan.size(), 1);
        o->servis.kayitlariSil();
        QTest::mouseClick(s[1], Qt::LeftButton);
        QTRY_COMPARE(acilan.size(), 2);
        QCOMPARE(acilan, (QStringList{QStringLiteral("kisi_profil 12"), QStringLiteral("etkinlik_detay 1")}));
        QTRY_COMPARE(aylar(), QStringList{QStringLiteral("5/2026-03")});
    }

    // Today's band is light green in the current month only; the other days' bands are sand.
    void bantlar() {
        kur(QDate(2026, 3, 10), R"({"ok":true,"gunler":[{"gun":5,"ad":"A"},{"gun":10,"ad":"B"}]})");
        auto renkler = [this] {
            QList<QColor> l;
            for (auto* b : ekran->findChildren<QFrame*>(QStringLiteral("bant")))
                if (b->isVisibleTo(ekran)) l << b->palette().color(QPalette::Window);
            return l;
        };
        QCOMPARE(renkler(), (QList<QColor>{tema::renk::kum, tema::renk::acikYesil}));
        QTest::mouseClick(ekran->findChild<IkonDugme*>(QStringLiteral("sonrakiAy")), Qt::LeftButton);
        QTRY_VERIFY(!ekran->yukluyor());
        QCOMPARE(baslik(), QStringLiteral("Nisan 2026"));
        QCOMPARE(renkler(), (QList<QColor>{tema::renk::kum, tema::renk::kum}));
    }

    // The More tab's entry opens the screen by its route.
    void rota() {
        o->yukle();
        o->gezgin->show();
        rota::git(o->baglam, sosyal_rotalari::takvim, o->gezgin.get());
        QTRY_COMPARE(o->gezgin->derinlik(), 2);
        QVERIFY(qobject_cast<TakvimEkrani*>(o->gezgin->ust()));
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        kur(QDate(2026, 3, 10));
        o->gezgin->resize(420, 720);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("takvim_") + ek).isEmpty());
    }
};

QTEST_MAIN(TstTakvimEkrani)
#include "tst_takvim_ekrani.moc"
