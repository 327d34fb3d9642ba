// The family feed over the local service: each kind drawn by its own card, the person rows that
// open a profile only for a numeric id, the answer without items, the shortcuts that reload the
// feed when their screen closes, and the reload in place that keeps the cards and the place.
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/ani/anilar/ani_karti.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/aile_akisi_ekrani.h"
#include "ekranlar/sosyal/duyuru_karti.h"
#include "ekranlar/sosyal/duyurular_ekrani.h"
#include "ekranlar/sosyal/oylama_karti.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/etkinlik_karti.h"
#include "widgets/kart_listesi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// Three hours before the clock set in init(), which stands at noon on 10 March 2026, so the card
// says "3 saat önce".
const QByteArray kDuyuru =
    R"({"tur":"duyuru","id":1,"baslik":"Bayram buluşması","metin":"Pazar günü bahçede.","sabit":true,)"
    R"("kim":"Ayşe Yılmaz","zaman":"2026-03-10 09:00:00"})";
const QByteArray kEtkinlik =
    R"({"tur":"etkinlik","id":2,"baslik":"Piknik","baslangic_utc":"2026-03-20T09:00:00Z",)"
    R"("saat_dilimi":"Europe/Istanbul","yer":"Belgrad Ormanı"})";
// Id 12 and three voters give the key "o12-3" in oylamaAnahtari(). The empty `benim` means that
// the user has not voted yet.
const QByteArray kOylama =
    R"({"tur":"oylama","id":12,"soru":"Bayram nerede?","secenekler":["Bahçe","Köy"],"oylar":[2,1],)"
    R"("katilan":3,"acik":true,"coklu":false,"benim":[],"ekleyen":"Ayşe"})";
// The memory's own record sits one level down, under `ani`; the outer object carries just the
// kind.
const QByteArray kAni =
    R"({"tur":"ani","ani":{"id":9,"baslik":"Düğün","metin":"Köyde","tarih":"1985-06-01"}})";
// takvimdenDonus() copies this item and replaces its id by text, so `"id":4` has to stay written
// exactly like this.
const QByteArray kSoru =
    R"({"tur":"soru","id":4,"metin":"Dedemiz hangi köyde doğdu?","kim":"Can","zaman":"2026-03-10 11:00:00"})";
const QByteArray kKisi =
    R"({"tur":"kisi","kisi":{"id":3,"ad":"Can","soyad":"Yılmaz"},"kim":"Ali","zaman":"2026-03-09 12:00:00"})";

// Joins the items as they are, with a comma before each but the first, so an empty list gives
// `"ogeler":[]`. The items have to be valid JSON by themselves.
QByteArray cevap(const QList<QByteArray>& ogeler) {
    QByteArray c = R"({"ok":true,"ogeler":[)";
    for (int i = 0; i < ogeler.size(); ++i) c += (i ? "," : "") + ogeler[i];
    return c + "]}";
}

// Gives the places of the items in the order of the feed, not the cards; kart() takes the card out
// of a place. A place stays even when its kind shows nothing, so the indexes match those of the
// answer.
QList<QWidget*> kartlar(AileAkisiEkrani* e) {
    QList<QWidget*> l;
    SatirListesi* liste = e->govde()->kartlar();
    for (int i = 0; i < liste->sayi(); ++i) l << liste->satir(i);
    return l;
}

// The card inside an item's place; null for a kind that shows nothing.
QWidget* kart(QWidget* oge) {
    // Limited to direct children, so that the result is the card itself and not some widget inside
    // it.
    const auto cocuklar = oge->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return cocuklar.isEmpty() ? nullptr : cocuklar.first();
}

}  // namespace

// The local service answers `akis` with text put together by cevap(), ac() opens the feed on it,
// and kartlar() and kart() lead from the list to the single cards. Tests of reloading clear the
// recorded requests or change the answer first, then compare widgets by pointer to see which were
// kept.
class TstAileAkisiEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Filled by the routes registered through rotaKaydet(), one entry for each opening: the
    // route's name, a space and its argument.
    QStringList acilanlar;

    // The answer has to be set before the screen opens, because opening it loads the feed. The
    // result can be null, which the tests check.
    AileAkisiEkrani* ac(const QByteArray& akis) {
        o->servis.yanitla(QStringLiteral("akis"), YerelYanit::json(akis));
        auto* e = ekranAc<AileAkisiEkrani>(*o, sosyal_rotalari::aileAkisi);
        if (e) QTest::qWait(20);  // clicks go by position: let the rows take their places
        return e;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        acilanlar.clear();
        o = std::make_unique<Oturum>();
        // The relative times in the expected texts are counted from this moment.
        o->baglam.saat = Saat([] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0)); });
        // Limited to the picture test, whose data rows carry a language and a scale, and done
        // before the data is loaded.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
    }
    void cleanup() {
        o.reset();
        // The text scale is not part of Oturum, so it would stay for the next test if it were not
        // put back.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // A person opens only by a numeric id; a real one loses its fraction.
    void kisiKimligi_data() {
        QTest::addColumn<QByteArray>("oge");
        QTest::addColumn<qint64>("id");  // 0: opens nothing
        QTest::newRow("integer") << QByteArray(R"({"kisi":{"id":12}})") << qint64(12);
        QTest::newRow("whole real") << QByteArray(R"({"kisi":{"id":12.0}})") << qint64(12);
        QTest::newRow("fraction") << QByteArray(R"({"kisi":{"id":12.9}})") << qint64(12);
        QTest::newRow("text") << QByteArray(R"({"kisi":{"id":"12"}})") << qint64(0);
        QTest::newRow("missing id") << QByteArray(R"({"kisi":{}})") << qint64(0);
        QTest::newRow("missing person") << QByteArray(R"({})") << qint64(0);
        // 1e300 does not fit into 64 bits, so it has to give no id instead of a number from an
        // overflowing conversion.
        QTest::newRow("out of range") << QByteArray(R"({"kisi":{"id":1e300}})") << qint64(0);
    }
    void kisiKimligi() {
        QFETCH(QByteArray, oge);
        QFETCH(qint64, id);
        const auto k = aile_akisi_ekrani::kisiKimligi(*Kayit::ayristir(oge));
        // An absent id is turned into 0 here, which is why the data rows use 0 for "opens
        // nothing".
        QCOMPARE(k.value_or(0), id);
    }

    // Two person rows, the first opening person 12 and the second nothing; the unknown kind
    // takes a place with nothing in it.
    void kisiSatirlari() {
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
        auto* e = ac(cevap({R"({"tur":"kisi","kisi":{"id":12.0,"ad":"Deniz"}})",
                            R"({"tur":"kisi","kisi":{"id":"12","ad":"Deniz"}})", R"({"tur":"zzz","id":1})"}));
        QVERIFY(e);
        const auto k = kartlar(e);
        QCOMPARE(k.size(), 3);
        auto* ilk = qobject_cast<ListeSatiri*>(kart(k[0]));
        auto* ikinci = qobject_cast<ListeSatiri*>(kart(k[1]));
        QVERIFY(ilk && ikinci);
        QVERIFY(!kart(k[2]));
        // The unknown kind must leave no gap between its neighbours.
        QVERIFY(k[2]->sizeHint().height() <= 0);
        QVERIFY(ilk->basilabilir());
        QVERIFY(!ikinci->basilabilir());
        // The row without a usable id is clicked first, so an opening by mistake would stand in
        // the list ahead of the right one.
        QTest::mouseClick(ikinci, Qt::LeftButton);
        QTest::mouseClick(ilk, Qt::LeftButton);
        QTRY_COMPARE(acilanlar, QStringList{"kisi_profil 12"});
        // Leaves time for a second opening that comes late, before the count is checked again.
        QTest::qWait(20);
        QCOMPARE(acilanlar.size(), 1);
    }

    // Each kind by its own card: the announcement without delete, the event, the poll, the
    // memory on a copy of its record, the question and the person rows with their lines.
    void turler() {
        // Has neither `kim` nor a readable time, to show what the line under the title does
        // without them.
        const QByteArray soruEksik = R"({"tur":"soru","id":5,"metin":"Kim?","zaman":"bozuk"})";
        auto* e = ac(cevap({kDuyuru, kEtkinlik, kOylama, kAni, kSoru, kKisi, soruEksik}));
        QVERIFY(e);
        const auto k = kartlar(e);
        QCOMPARE(k.size(), 7);
        auto* duyuru = qobject_cast<DuyuruKarti*>(kart(k[0]));
        QVERIFY(duyuru);
        QVERIFY(!duyuru->findChild<QToolButton*>(QStringLiteral("sil")));
        QCOMPARE(duyuru->findChild<QLabel*>(QStringLiteral("yazar"))->text(),
                 QStringLiteral("Ayşe Yılmaz · 3 saat önce"));
        auto* etkinlik = qobject_cast<EtkinlikKarti*>(kart(k[1]));
        QVERIFY(etkinlik);
        QCOMPARE(etkinlik->kimlik(), qint64(2));
        QVERIFY(qobject_cast<OylamaKarti*>(kart(k[2])));
        auto* ani = qobject_cast<AniKarti*>(kart(k[3]));
        QVERIFY(ani);
        QCOMPARE(ani->ani().alan("baslik"), QStringLiteral("Düğün"));
        QVERIFY(!ani->ani().ayniDeger(e->ogeler()[3]["ani"]));
        auto* soru = qobject_cast<ListeSatiri*>(kart(k[4]));
        QVERIFY(soru);
        QCOMPARE(soru->baslik()->text(), QStringLiteral("Dedemiz hangi köyde doğdu?"));
        QCOMPARE(soru->altBaslik()->text(), QStringLiteral("Can sordu · 1 saat önce"));
        auto* kisi = qobject_cast<ListeSatiri*>(kart(k[5]));
        QVERIFY(kisi);
        QCOMPARE(kisi->baslik()->text(), QStringLiteral("Can Yılmaz"));
        QCOMPARE(kisi->altBaslik()->text(), QStringLiteral("Ali ağaca ekledi · 1 gün önce"));
        // Without `kim` its part is empty; an unreadable time stands as it came.
        QCOMPARE(qobject_cast<ListeSatiri*>(kart(k[6]))->altBaslik()->text(),
                 QStringLiteral(" sordu · bozuk"));
    }

    // No `ogeler`: the list's empty view under the shortcuts, no error.
    void ogelerYok() {
        auto* e = ac(R"({"ok":true})");
        QVERIFY(e);
        // An answer without the field counts as an empty feed: the screen reaches its content
        // state and not an error.
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        auto* bos = e->findChild<QWidget*>(QStringLiteral("bos"));
        QVERIFY(bos && bos->isVisibleTo(e));
        QStringList metinler;
        for (auto* l : bos->findChildren<QLabel*>()) metinler << l->text();
        QVERIFY(metinler.contains(QStringLiteral("Akışta henüz bir şey yok.")));
        QVERIFY(e->govde()->findChild<QWidget*>(QStringLiteral("kisayollar"))->isVisibleTo(e));
        QVERIFY(o->sunum.gunluk().isEmpty());
    }

    // Each shortcut opens its screen; whatever it returns, the feed loads again.
    void kisayollar_data() {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("rota");
        QTest::newRow("announcements") << "duyurular"
                                       << "duyurular";
        QTest::newRow("events") << "etkinlikler"
                                << "etkinlikler";
        QTest::newRow("polls") << "oylamalar"
                               << "oylamalar";
        QTest::newRow("calendar") << "takvim"
                                  << "takvim";
    }
    void kisayollar() {
        QFETCH(QString, dugme);
        QFETCH(QString, rota);
        // All four routes are recorded, not just the expected one, so a button that opens the
        // wrong screen shows up as a wrong name.
        for (const auto* r : {&sosyal_rotalari::duyurular, &sosyal_rotalari::etkinlikler,
                              &sosyal_rotalari::oylamalar, &sosyal_rotalari::takvim})
            rotaKaydet(o->rotalar, *r, acilanlar);
        auto* e = ac(cevap({kDuyuru}));
        QVERIFY(e);
        const QStringList sira = [e] {
            QStringList l;
            for (auto* d :
                 e->govde()->findChild<QWidget*>(QStringLiteral("kisayollar"))->findChildren<QPushButton*>())
                l << d->text();
            return l;
        }();
        QCOMPARE(sira, (QStringList{"Duyurular", "Etkinlikler", "Oylamalar", "Takvim"}));
        // Removes the request made when the feed opened, so the single one counted below is the
        // reload.
        o->servis.kayitlariSil();
        e->govde()->findChild<QPushButton*>(dugme)->click();
        // The trailing space belongs to the recorded form: the name, a space and, for these
        // routes, an empty argument.
        QTRY_COMPARE(acilanlar, QStringList{QString(rota + u' ')});
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("akis")).size(), 1);
        QCOMPARE(o->servis.istekler(QStringLiteral("akis")).at(0).deger(QStringLiteral("agac_id")),
                 QStringLiteral("5"));
    }

    // The announcements chip opens the real announcements screen.
    void duyurularEkrani() {
        // Set before the click, since the real screen asks the service as soon as it opens.
        o->servis.yanitla(QStringLiteral("duyurular"), YerelYanit::json(R"({"ok":true,"duyurular":[]})"));
        auto* e = ac(cevap({}));
        QVERIFY(e);
        e->govde()->findChild<QPushButton*>(QStringLiteral("duyurular"))->click();
        QTRY_VERIFY(qobject_cast<DuyurularEkrani*>(o->gezgin->ust()));
    }

    // 300 items read down to the 200th; back from the calendar one load, the same place and
    // the same cards.
    void takvimdenDonus() {
        o->servis.yanitla(QStringLiteral("takvim"),
                          YerelYanit::json(R"({"ok":true,"gunler":[],"etkinlikler":[]})"));
        QList<QByteArray> ogeler;
        // The ids run from 100 to 399, so no two items share one. Each pass works on its own copy
        // of the question.
        for (int i = 0; i < 300; ++i) {
            QByteArray s = kSoru;
            ogeler << s.replace(R"("id":4)", "\"id\":" + QByteArray::number(i + 100));
        }
        o->gezgin->resize(420, 700);
        auto* e = ac(cevap(ogeler));
        QVERIFY(e);
        QList<QWidget*> once = kartlar(e);
        QCOMPARE(once.size(), 300);
        QList<QWidget*> kartlarOnce;
        // The cards are remembered apart from their places, since a place could stay while the
        // card in it was replaced.
        for (QWidget* k : std::as_const(once)) kartlarOnce << kart(k);
        QScrollArea* sayfa = e->govde()->sayfa();
        QTRY_VERIFY(sayfa->verticalScrollBar()->maximum() > 0);
        sayfa->ensureWidgetVisible(once[200], 0, 0);
        const int konum = sayfa->verticalScrollBar()->value();
        QVERIFY(konum > 0);

        o->servis.kayitlariSil();
        e->govde()->findChild<QPushButton*>(QStringLiteral("takvim"))->click();
        // The root page, the feed and the calendar.
        QTRY_COMPARE(o->gezgin->derinlik(), 3);
        // The calendar must finish its own loading first, so that nothing of it is still running
        // when it is closed.
        QTRY_VERIFY(!qobject_cast<Ekran*>(o->gezgin->ust())->yukluyor());
        // The feed does not load again while the calendar is open over it; that has to wait for
        // the return.
        QCOMPARE(o->servis.istekler(QStringLiteral("akis")).size(), 0);
        // Created before the page is closed, or a quick reload could end before anyone listens.
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        o->gezgin->pop();
        QVERIFY(bitti.wait());
        QVERIFY(o->gezgin->ust() == e);
        QCOMPARE(o->servis.istekler(QStringLiteral("akis")).size(), 1);
        QTest::qWait(20);
        QCOMPARE(sayfa->verticalScrollBar()->value(), konum);
        // Compared by pointer: equal lists mean that the reload kept the very same 300 widgets in
        // the same order.
        QCOMPARE(kartlar(e), once);
        QList<QWidget*> kartlarSonra;
        for (QWidget* k : kartlar(e)) kartlarSonra << kart(k);
        QCOMPARE(kartlarSonra, kartlarOnce);
    }

    // A reload keeps the poll card, and the user's unsent choice, while its voter count stays;
    // a new count makes a fresh card that reads the answer's own choice.
    void oylamaAnahtari() {
        auto* e = ac(cevap({kOylama, kAni}));
        QVERIFY(e);
        auto* oylama = qobject_cast<OylamaKarti*>(kart(kartlar(e)[0]));
        auto* ani = kart(kartlar(e)[1]);
        QVERIFY(oylama);
        QCOMPARE(aile_akisi_ekrani::anahtar(e->ogeler()[0]), QStringLiteral("o12-3"));
        QVERIFY(oylama->secim().isEmpty());
        // value() gives null for a missing index, so a card with too few options fails the check
        // below instead of reading out of range. Index 1 is the second option, "Köy".
        auto* secenek = oylama->findChildren<QWidget*>(QStringLiteral("secenek")).value(1);
        QVERIFY(secenek);
        QTest::mouseClick(secenek, Qt::LeftButton);
        QCOMPARE(oylama->secim(), QList<int>{1});

        // The service still gives the same answer, so the key stays "o12-3" and the card with the
        // unsent choice is kept.
        e->yenidenYukle();
        QTRY_VERIFY(!e->yukluyor());
        QVERIFY(kart(kartlar(e)[0]) == oylama);
        QVERIFY(kart(kartlar(e)[1]) == ani);
        QCOMPARE(oylama->secim(), QList<int>{1});

        QByteArray yeni = kOylama;
        // Four voters turn the key into "o12-4", which no longer matches the card on screen. The
        // answer now also names option 0 as the user's own.
        yeni.replace(R"("katilan":3)", R"("katilan":4)").replace(R"("benim":[])", R"("benim":[0])");
        o->servis.yanitla(QStringLiteral("akis"), YerelYanit::json(cevap({yeni, kAni})));
        e->yenidenYukle();
        QTRY_VERIFY(!e->yukluyor());
        auto* taze = qobject_cast<OylamaKarti*>(kart(kartlar(e)[0]));
        QVERIFY(taze && taze != oylama);
        // The unsent choice of 1 went with the old card; the new one starts from `benim`.
        QCOMPARE(taze->secim(), QList<int>{0});
        // The memory's item did not change, so its card survives the reload that replaced its
        // neighbour.
        QVERIFY(kart(kartlar(e)[1]) == ani);
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Tells the pictures of the data rows apart by language and scale; a scale other than 1.0
        // is written as 1_3.
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        // Tall enough to give the six cards room in one picture.
        o->gezgin->resize(420, 1500);
        auto* e = ac(cevap({kDuyuru, kEtkinlik, kOylama, kAni, kSoru, kKisi}));
        QVERIFY(e);
        QTest::qWait(50);
        // An empty result would mean that no picture was written, so the saving itself is checked
        // here.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("aile_akisi_") + ek).isEmpty());
    }
};

// Runs the tests under a QApplication, which the widgets need. The moc include below belongs to
// the Q_OBJECT class defined in this source file.
QTEST_MAIN(TstAileAkisiEkrani)
#include "tst_aile_akisi_ekrani.moc"
