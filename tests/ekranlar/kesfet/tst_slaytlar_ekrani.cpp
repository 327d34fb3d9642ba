// The slide video list over the local service: the card's lines and buttons, the reload while a
// video waits or renders (and its end), the kept place across reloads, the writes, playing,
// the new-video form, sharing through the private folder, and the look.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/yoklayici.h"
#include "destek/dil_olcek.h"
#include "destek/dosya_modu.h"
#include "destek/ekran_ac.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kesfet/slaytlar_ekrani.h"
#include "platform/ozel_dosya.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/renkli_baslik.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// Milliseconds between reloads in the tests that watch polling. It is short enough to wait out:
// the checks that no further request comes wait three or four intervals, 360 or 480 ms.
constexpr int kAralik = 120;

// One `slayt` record: the id, its state and whatever else the row sets.
QByteArray video(int id, const QByteArray& durum, const QByteArray& ek = {}) {
    // The object stays open after `durum`, so `ek` must be bare fields with no comma in front.
    // video(1, "hazir", "\"sure\":65") ends in "durum":"hazir","sure":65}. A field the row leaves
    // out, such as `video`, `sure` or `benim`, is missing from the record, not null.
    QByteArray v = R"({"id":)" + QByteArray::number(id) + R"(,"baslik":"Bayram )" + QByteArray::number(id) +
                   R"(","slayt_sayisi":4,"olusturan":"Ayşe","paylasim":"ozel","durum":")" + durum + "\"";
    if (!ek.isEmpty()) v += ',' + ek;
    return v + '}';
}

// The same record shared with the family.
QByteArray aileyle(QByteArray v) { return v.replace(R"("paylasim":"ozel")", R"("paylasim":"aile")"); }

// An empty list gives "videolar":[], the answer of a tree without videos.
QByteArray liste(const QList<QByteArray>& videolar) {
    return R"({"ok":true,"videolar":[)" + videolar.join(',') + "]}";
}

// A body that is not JSON, for the media address. The headers are set as a whole, so a caller that
// assigns `basliklar` afterwards drops the Content-Type, as the redirect in baskaKoken() does.
YerelYanit dosyaYaniti(QByteArray govde, int durum = 200) {
    YerelYanit y;
    y.govde = std::move(govde);
    y.durum = durum;
    y.basliklar = {{"Content-Type", "video/mp4"}};
    return y;
}

// The `video` field of a record for the path given.
QByteArray videoAlani(const QString& yol) { return "\"video\":\"" + yol.toUtf8() + "\""; }

// A path without an origin, as the records carry it. The service is told to answer on the part
// before "?", and paylas() checks that the part after it arrives unchanged.
const QString kVideoYolu = QStringLiteral("/tarnelo-medya?a=5&v=12");

}  // namespace

// Each test gets a fresh Oturum, tells its local service what to answer per action, opens the
// screen with ac() and then reads three things: the cards, the requests the service received and
// the log of what was shown. Answers and the polling interval have to be in place before ac(),
// because opening the screen sends the first `slayt_liste`. The polling interval, the text scale
// and the private video folder live outside the session, so init() and cleanup() put them back.
class TstSlaytlarEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Path of the private video folder, set anew by init(). The sharing tests look here for what a
    // download left behind.
    QString klasor;

    // Opens the screen through its route, as the app does. The callers check the result for null
    // before using it.
    SlaytlarEkrani* ac() { return ekranAc<SlaytlarEkrani>(*o, kesfet_rotalari::slaytlar); }
    // The card widgets in list order. The null test sits in the loop condition, so a screen
    // without the list gives no cards instead of a crash.
    static QList<QWidget*> kartlar(SlaytlarEkrani* e) {
        auto* l = e->findChild<SatirListesi*>(QStringLiteral("slaytKartlari"));
        QList<QWidget*> sonuc;
        for (int i = 0; l && i < l->sayi(); ++i) sonuc << l->satir(i);
        return sonuc;
    }
    // A missing label, a hidden one and an empty one all give an empty string, so a row with ""
    // means the reader sees no such line. isVisibleTo() looks at the label within its card and
    // does not depend on the window being on screen.
    static QString yazi(QWidget* kart, const char* ad) {
        auto* y = kart->findChild<Yazi*>(QLatin1String(ad));
        return y && y->isVisibleTo(kart) ? y->text() : QString();
    }
    // The visible buttons by their text, or by their accessible name when they show no text. They
    // come in the order of the child objects, and the rows compare that order too.
    static QStringList dugmeler(QWidget* kart) {
        QStringList l;
        for (auto* d :
             kart->findChild<QWidget*>(QStringLiteral("dugmeler"))->findChildren<QAbstractButton*>())
            if (d->isVisibleTo(kart)) l << (d->text().isEmpty() ? d->accessibleName() : d->text());
        return l;
    }
    // Hidden files are listed as well, so a leftover whose name starts with a dot would also fail
    // the comparisons. A folder that does not exist gives an empty list.
    QStringList dosyalar() const {
        return QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private Q_SLOTS:
    void initTestCase() {
        // Must come before the first use of a standard path: init() deletes the video folder with
        // all it holds, and test mode keeps Qt's standard locations apart from the user's own.
        QStandardPaths::setTestModeEnabled(true);
        tema::uygula(*qApp);
    }
    void init() {
        // The interval is static and outlives a session. A test that watches polling sets its own
        // value before it opens the screen.
        Yoklayici::testAraligi = 0;
        o = std::make_unique<Oturum>();
        // The other tests compare Turkish texts, so the row's language is applied for `gorsel`
        // alone. It needs the session's language object and has to come before the screen is
        // built.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        klasor = ozel_dosya::klasor(slaytlar_ekrani::kVideoKlasoru);
        // The folder is on disk and survives both a test and a run. Files from an earlier share
        // would show up in dosyalar() and break the exact comparisons.
        QDir(klasor).removeRecursively();
        klasor = ozel_dosya::klasor(slaytlar_ekrani::kVideoKlasoru);
    }
    void cleanup() {
        // The session goes first, so no screen is alive any more when the global settings below
        // change.
        o.reset();
        Yoklayici::testAraligi = 0;
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The grey line: the count, m:ss only for a length above zero, the maker, who sees it.
    void bilgiSatiri_data() {
        QTest::addColumn<QByteArray>("video");
        QTest::addColumn<QString>("satir");
        // 65 seconds are one minute and five, and the seconds are padded to two digits: 1:05.
        QTest::newRow("65 s") << video(1, "hazir", R"("sure":65)")
                              << "4 fotoğraf · 1:05 · Ayşe · Yalnız siz görüyorsunuz";
        // 600 seconds give 10:00, minutes and seconds without an hour part. The last part of the
        // line follows `paylasim`, which aileyle() turned from "ozel" to "aile".
        QTest::newRow("600 s, family") << aileyle(video(1, "hazir", R"("sure":600)"))
                                       << "4 fotoğraf · 10:00 · Ayşe · Aileyle paylaşıldı";
        // With a length of 0 the part goes together with its separator, and the line does not show
        // 0:00. The next row expects the same when the field is missing.
        QTest::newRow("0 s") << video(1, "hazir", R"("sure":0)")
                             << "4 fotoğraf · Ayşe · Yalnız siz görüyorsunuz";
        QTest::newRow("no length") << video(1, "kuyruk") << "4 fotoğraf · Ayşe · Yalnız siz görüyorsunuz";
    }
    void bilgiSatiri() {
        QFETCH(QByteArray, video);
        QFETCH(QString, satir);
        // The line is made from the record alone, so neither a screen nor a service is needed. The
        // result of the parse is dereferenced at once, so each row must be valid JSON.
        QCOMPARE(slaytlar_ekrani::bilgiSatiri(*Kayit::ayristir(video)), satir);
    }

    // The lines and buttons of a card by state, flags and the user's role level.
    void kart_data() {
        QTest::addColumn<QByteArray>("video");
        QTest::addColumn<int>("rol");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QStringList>("dugmeler");
        const QByteArray yol = R"("video":"/tarnelo-medya?v=1")";
        // This row and the next differ in the role level alone. At 3 somebody else's video cannot
        // be deleted, at 4 it can. Sharing with the family stays away in both, since the record is
        // not marked `benim`.
        QTest::newRow("another's finished, role 3")
            << video(1, "hazir", yol + R"(,"aileye_uygun":true)") << 3 << ""
            << "" << QStringList{"İzle", "Paylaş"};
        QTest::newRow("another's finished, role 4")
            << video(1, "hazir", yol + R"(,"aileye_uygun":true)") << 4 << ""
            << "" << QStringList{"İzle", "Paylaş", "Sil"};
        // The owner gets both the family button and the delete at role level 1, so `benim` is
        // enough without a high role.
        QTest::newRow("own, may be shared")
            << video(1, "hazir", yol + R"(,"benim":true,"aileye_uygun":true)") << 1 << ""
            << "" << QStringList{"İzle", "Paylaş", "Aileyle paylaş", "Sil"};
        // The same record once it is shared: the family button stays in its place and offers the
        // way back.
        QTest::newRow("own, shared") << aileyle(
                                            video(1, "hazir", yol + R"(,"benim":true,"aileye_uygun":true)"))
                                     << 1 << ""
                                     << "" << QStringList{"İzle", "Paylaş", "Paylaşımı kaldır", "Sil"};
        QTest::newRow("own, not for the family")
            << video(1, "hazir", yol + R"(,"benim":true,"aileye_uygun":false)") << 1 << ""
            << "" << QStringList{"İzle", "Paylaş", "Sil"};
        // Owner and family flags are set, yet with no file there is nothing to play, send or show
        // the family. Deleting a queued video remains possible.
        QTest::newRow("queued") << video(1, "kuyruk", R"("video":null,"benim":true,"aileye_uygun":true)") << 1
                                << "⏳ Sırada bekliyor…"
                                << "" << QStringList{"Sil"};
        // Neither a file nor ownership, so the card has no visible button at all.
        QTest::newRow("rendering") << video(1, "isleniyor") << 1 << "⏳ Hazırlanıyor…"
                                   << "" << QStringList{};
        // The earlier file can still be played and sent, but the family button is missing although
        // both flags are set: it also needs the state "hazir". The reason from `hata` is put after
        // the fixed text.
        QTest::newRow("failed with an earlier video")
            << video(1, "hata", yol + R"(,"hata":"Ses dosyası bozuk","benim":true,"aileye_uygun":true)") << 1
            << ""
            << "⚠ Hazırlanamadı: Ses dosyası bozuk" << QStringList{"İzle", "Paylaş", "Sil"};
    }
    void kart() {
        QFETCH(QByteArray, video);
        QFETCH(int, rol);
        QFETCH(QString, durum);
        QFETCH(QString, hata);
        QFETCH(QStringList, dugmeler);
        // The role level reaches the screen through the tree, so this answer must be set before
        // yukle() reads it. The id 5 is the `agac_id` expected in the list request below.
        o->agacYanitla(QByteArray(R"({"id":5,"ad":"Yılmaz ailesi","rol_seviye":)") + QByteArray::number(rol) +
                       "}");
        o->yukle();
        o->servis.yanitla("slayt_liste", YerelYanit::json(liste({video})));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(o->servis.istekler("slayt_liste")[0].deger("agac_id"), QStringLiteral("5"));
        const auto k = kartlar(e);
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0]->findChild<RenkliBaslik*>(QStringLiteral("baslik"))->text(),
                 QStringLiteral("Bayram 1"));
        QCOMPARE(yazi(k[0], "durum"), durum);
        QCOMPARE(yazi(k[0], "hata"), hata);
        // The fetched column hides the helper of the same name, hence `this->`.
        QCOMPARE(this->dugmeler(k[0]), dugmeler);
        // The empty card has to exist even when there are videos; it is hidden, not left out.
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("bosKart"))->isVisibleTo(e));
    }

    // Nothing waits or renders: no reload follows. An empty or missing list is the empty card.
    void bekleyenYok_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("bos");
        QTest::newRow("empty") << QByteArray(R"({"ok":true,"videolar":[]})") << true;
        QTest::newRow("null") << QByteArray(R"({"ok":true,"videolar":null})") << true;
        QTest::newRow("missing") << QByteArray(R"({"ok":true})") << true;
        // A failed video counts as ended, just like a finished one. If it counted as waiting, the
        // screen would go on asking for as long as it is open.
        QTest::newRow("finished and failed")
            << liste({video(1, "hazir", R"("video":"/v")"), video(2, "hata", R"("hata":"x")")}) << false;
    }
    void bekleyenYok() {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, bos);
        // Set before the screen opens, since the answer to its first load decides whether a reload
        // is armed.
        Yoklayici::testAraligi = kAralik;
        o->yukle();
        o->servis.yanitla("slayt_liste", YerelYanit::json(cevap));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->findChild<QWidget*>(QStringLiteral("bosKart"))->isVisibleTo(e), bos);
        QCOMPARE(kartlar(e).size(), bos ? 0 : 2);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        // The state of the timer is checked first, then three intervals are waited out to see that
        // no request comes by another way either.
        QVERIFY(!e->yoklayici()->calisiyor());
        QTest::qWait(3 * kAralik);
        QCOMPARE(o->servis.istekler("slayt_liste").size(), 1);
    }

    // Queued, rendering, rendering, finished: one reload an interval after each waiting answer
    // and none after the finished one; the cards are kept, with the reader's place and focus.
    void yenileme() {
        Yoklayici::testAraligi = kAralik;
        o->yukle();
        QList<QByteArray> hazirlar;
        // Twelve finished videos, ids 20 to 31, make the page long enough to scroll and give the
        // focus a card that does not change.
        for (int i = 20; i < 32; ++i) hazirlar << video(i, "hazir", R"("video":"/v")");
        const auto cevap = [&](const QByteArray& durum) {
            QList<QByteArray> l = hazirlar;
            // Video 12 goes in at index 6, in the middle of the list, so a rebuild of the cards
            // around it would be noticed. The list has 13 cards in each of the four answers.
            l.insert(6, video(12, durum));
            return YerelYanit::json(liste(l));
        };
        // The one-time answers are used up in this order, and the standing answer below takes over
        // from the fourth request on.
        for (const char* d : {"kuyruk", "isleniyor", "isleniyor"})
            o->servis.birKezYanitla("slayt_liste", cevap(d));
        o->servis.yanitla("slayt_liste", cevap("hazir"));
        QList<qint64> anlar;
        QElapsedTimer saat;
        saat.start();
        // Context object of the connection. It is declared after the values the lambda captures by
        // reference, so it is destroyed before them and takes the connection along.
        QObject dinleyici;
        // Connected before ac(), so that the first load is timed too. Four requests then give
        // three gaps to measure.
        connect(&o->servis, &YerelServis::istekGeldi, &dinleyici, [&] {
            if (o->servis.istekler().last().eylem() == u"slayt_liste") anlar << saat.elapsed();
        });
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(e->yoklayici()->calisiyor());
        // The widget pointers themselves are kept, for the comparison after the last reload.
        const auto ilkKartlar = kartlar(e);
        QWidget* bekleyen = ilkKartlar.value(6);
        QVERIFY(bekleyen);
        QCOMPARE(yazi(bekleyen, "durum"), QStringLiteral("⏳ Sırada bekliyor…"));
        QScrollBar* cubuk = e->sayfa()->verticalScrollBar();
        // The range of the scroll bar is known only after layout. Without room to scroll the place
        // would be 0 before and after, and the check at the end would prove nothing.
        QTRY_VERIFY(cubuk->maximum() > 100);
        cubuk->setValue(cubuk->maximum() / 2);
        const int yer = cubuk->value();
        // Row 8 is video 27, because the inserted card moved the finished ones from index 6 on
        // down by one. It is finished in all four answers, so its play button is there throughout.
        auto* odak = ilkKartlar[8]->findChild<QWidget*>(QStringLiteral("izle"));
        o->gezgin->activateWindow();
        // A widget gets the keyboard focus only in an active window, so hasFocus() below would
        // stay false without this wait.
        QVERIFY(QTest::qWaitForWindowActive(o->gezgin.get()));
        odak->setFocus();
        QTRY_VERIFY(odak->hasFocus());

        QTRY_COMPARE(yazi(bekleyen, "durum"), QStringLiteral("⏳ Hazırlanıyor…"));
        QTRY_COMPARE(anlar.size(), 4);
        // The fourth request has reached the service at this point, but its answer may still be on
        // the way. The card may be read only after it is applied.
        QTRY_VERIFY(!e->yukluyor());
        QCOMPARE(yazi(bekleyen, "durum"), QString());
        // The finished record carries neither a `video` nor an owner flag, so the card has lost
        // its waiting line and gained no buttons.
        QCOMPARE(dugmeler(bekleyen), QStringList{});
        QVERIFY(!e->yoklayici()->calisiyor());
        QTest::qWait(3 * kAralik);
        QCOMPARE(o->servis.istekler("slayt_liste").size(), 4);
        // Lower bound alone, as a slow machine can stretch a gap but must not shorten it. The 5 ms
        // allow for timer rounding: with 120 ms a gap of 115 passes and one of 114 fails.
        for (int i = 1; i < anlar.size(); ++i)
            QVERIFY2(anlar[i] - anlar[i - 1] >= kAralik - 5,
                     qPrintable(QString::number(anlar[i] - anlar[i - 1])));
        // Compares pointers, not contents: the same widgets must have been updated in place. New
        // cards would lose the focus checked below.
        QCOMPARE(kartlar(e), ilkKartlar);
        QCOMPARE(cubuk->value(), yer);
        QVERIFY(odak->hasFocus());
        // The reloads ran in the background, so none of them may have shown a message.
        QCOMPARE(o->sunum.gunluk(), QStringList{});
    }

    // Leaving while a video renders: no further request reaches the service.
    void kapaninca() {
        Yoklayici::testAraligi = kAralik;
        o->yukle();
        o->servis.yanitla("slayt_liste", YerelYanit::json(liste({video(12, "isleniyor")})));
        // A QPointer, because the screen is destroyed below and the test has to see it go.
        QPointer<SlaytlarEkrani> e = ac();
        QVERIFY(e);
        // The first load and one reload: this proves that polling runs before the screen is
        // closed. Otherwise the silence afterwards would mean nothing.
        QTRY_COMPARE(o->servis.istekler("slayt_liste").size(), 2);
        // With the second answer in, the next reload is only armed and not under way. That is the
        // moment at which a timer left behind would still fire.
        QTRY_VERIFY(!e->yukluyor());
        Gezgin::kapat(e);
        QTRY_VERIFY(!e);
        QTest::qWait(4 * kAralik);
        QCOMPARE(o->servis.istekler("slayt_liste").size(), 2);
    }

    // A failed first load is the frame's error page and arms nothing; a failed reload is a red
    // note and keeps the cards.
    void hata() {
        Yoklayici::testAraligi = kAralik;
        o->yukle();
        const YerelYanit red = YerelYanit::json(R"({"ok":false,"message":"Olmadı."})");
        // The refusal is the standing answer, so it meets the first load and, after the one-time
        // answer further down, the reload as well.
        o->servis.yanitla("slayt_liste", red);
        auto* e = ac();
        QVERIFY(e);
        // The first load's failure is the error page with its retry, never a list.
        QTRY_COMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), QStringLiteral("Olmadı."));
        QVERIFY(o->sunum.gunluk().isEmpty());
        QVERIFY(!e->yoklayici()->calisiyor());
        // One waiting answer: the reload it arms meets the refusal again.
        o->servis.birKezYanitla("slayt_liste", YerelYanit::json(liste({video(12, "kuyruk")})));
        e->findChild<QPushButton*>(QStringLiteral("tekrarDene"))->click();
        QTRY_COMPARE(kartlar(e).size(), 1);
        // The refused first load, the retry with one waiting video, and the reload that it armed.
        QTRY_COMPARE(o->servis.istekler("slayt_liste").size(), 3);
        QTRY_COMPARE(o->sunum.gunluk().size(), 1);
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Olmadı."});
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(kartlar(e).size(), 1);
        // The refusal also ends the polling, though the card still shows a waiting video.
        // Otherwise the same red note would come back at each interval.
        QVERIFY(!e->yoklayici()->calisiyor());
        QTest::qWait(3 * kAralik);
        QCOMPARE(o->servis.istekler("slayt_liste").size(), 3);
    }

    // The toggle and the delete post with the tree and reload; a declined question sends nothing.
    void yazma_data() {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QVariantList>("cevaplar");
        QTest::addColumn<QString>("eylem");
        // The body is compared byte for byte, so the order of the keys counts as well.
        QTest::addColumn<QByteArray>("govde");  // "" nothing sent
        QTest::addColumn<QStringList>("gunluk");
        // Sharing with the family asks no question, hence no prepared answers and an empty log.
        QTest::newRow("share") << "aileDugmesi" << QVariantList{} << "slayt_paylasim"
                               << QByteArray(R"({"agac_id":5,"id":12,"paylasim":"aile"})") << QStringList{};
        QTest::newRow("delete") << "sil" << QVariantList{true} << "slayt_sil"
                                << QByteArray(R"({"agac_id":5,"id":12})")
                                << QStringList{"onaySor: Video silinsin mi?"};
        QTest::newRow("delete declined") << "sil" << QVariantList{false} << "slayt_sil" << QByteArray()
                                         << QStringList{"onaySor: Video silinsin mi?"};
    }
    void yazma() {
        QFETCH(QString, dugme);
        QFETCH(QVariantList, cevaplar);
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        QFETCH(QStringList, gunluk);
        o->yukle();
        // Owned, finished and fit for the family: the one state in which both buttons the rows
        // press are there.
        o->servis.yanitla("slayt_liste",
                          YerelYanit::json(liste(
                              {video(12, "hazir", R"("video":"/v","benim":true,"aileye_uygun":true)")})));
        auto* e = ac();
        QVERIFY(e);
        o->sunum.cevaplar = cevaplar;
        QSignalSpy bitti(e, &SlaytlarEkrani::islemBitti);
        kartlar(e)[0]->findChild<QAbstractButton*>(dugme)->click();
        // The signal also comes when the question is declined, so one wait serves all rows.
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(o->sunum.gunluk(), gunluk);
        const auto istekler = o->servis.istekler(eylem);
        QCOMPARE(istekler.size(), govde.isEmpty() ? 0 : 1);
        // The reload may reach the service after the signal, so it is waited for. In the declined
        // row the count is 1 from the first load and has to stay there.
        QTRY_COMPARE(o->servis.istekler("slayt_liste").size(), govde.isEmpty() ? 1 : 2);
        if (!govde.isEmpty()) QCOMPARE(istekler[0].govde, govde);
    }

    // A confirmed delete is the session's: leaving the screen while it is on its way still
    // delivers it, and nothing is shown or reloaded afterwards.
    void silKapaninca() {
        o->yukle();
        o->servis.yanitla("slayt_liste",
                          YerelYanit::json(liste(
                              {video(12, "hazir", R"("video":"/v","benim":true,"aileye_uygun":true)")})));
        YerelYanit gec = YerelYanit::json(R"({"ok":true})");
        // The delay keeps the delete open while the screen is closed and destroyed.
        gec.gecikmeMs = 200;
        o->servis.yanitla("slayt_sil", gec);
        auto* e = ac();
        QVERIFY(e);
        o->sunum.cevaplar = QVariantList{true};
        kartlar(e)[0]->findChild<QAbstractButton*>(QStringLiteral("sil"))->click();
        const QPointer<SlaytlarEkrani> bekci(e);
        Gezgin::kapat(e);
        QTRY_VERIFY(!bekci);
        QTRY_COMPARE(o->servis.istekler("slayt_sil").size(), 1);
        // Longer than the delay of 200 ms, so the answer has been sent by now and anything it set
        // off would show in the checks below.
        QTest::qWait(300);
        // No connection was dropped before its answer, so closing the screen did not abort the
        // delete.
        QCOMPARE(o->servis.yanitlanmadanKapanan(), 0);
        QCOMPARE(o->servis.istekler("slayt_liste").size(), 1);
        QCOMPARE(o->sunum.gunluk(), QStringList{"onaySor: Video silinsin mi?"});
    }

    // A failed write shows its message and reloads nothing.
    void yazmaHatasi() {
        o->yukle();
        o->servis.yanitla("slayt_liste",
                          YerelYanit::json(liste(
                              {video(12, "hazir", R"("video":"/v","benim":true,"aileye_uygun":true)")})));
        o->servis.yanitla("slayt_paylasim", YerelYanit::json(R"({"ok":false,"message":"Yetkiniz yok."})"));
        auto* e = ac();
        QVERIFY(e);
        QSignalSpy bitti(e, &SlaytlarEkrani::islemBitti);
        kartlar(e)[0]->findChild<QAbstractButton*>(QStringLiteral("aileDugmesi"))->click();
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Yetkiniz yok."});
        // Gives an unwanted reload the time to reach the service before the requests are counted.
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("slayt_liste").size(), 1);
    }

    // "İzle" pushes the title over black with the media view of the video.
    void oynat() {
        o->yukle();
        o->servis.yanitla("slayt_liste",
                          YerelYanit::json(liste({video(12, "hazir", R"("video":"/v/12.mp4")")})));
        auto* e = ac();
        QVERIFY(e);
        kartlar(e)[0]->findChild<QAbstractButton*>(QStringLiteral("izle"))->click();
        // The play page is pushed on top, so the navigator's top page is no longer the list once
        // it has opened.
        QTRY_VERIFY(o->gezgin->ust() != e);
        QWidget* sayfa = o->gezgin->ust();
        QTRY_VERIFY(sayfa->findChild<MedyaGoruntuleyici*>());
        QCOMPARE(sayfa->findChild<UstBar*>()->baslik()->text(), QStringLiteral("Bayram 12"));
        auto* g = sayfa->findChild<MedyaGoruntuleyici*>();
        QVERIFY(g->oynatici());
        QVERIFY(!g->foto());
        QVERIFY(sayfa->findChild<QWidget*>(QStringLiteral("siyahZemin")));
    }

    // "Yeni video" opens the form without a person and reloads when it closes.
    void yeniVideo() {
        QList<std::optional<qint64>> acilanlar;
        // Stands in for the form and returns at once, which to the screen is a form already
        // closed. It notes the person it was given, and the list below expects exactly one opening
        // with none.
        o->rotalar.degistir(kesfet_rotalari::slaytYeni,
                            [&](Baglam&, QWidget*, std::optional<qint64> kisi) -> QCoro::Task<Yok> {
                                acilanlar << kisi;
                                co_return Yok{};
                            });
        o->yukle();
        o->servis.yanitla("slayt_liste", YerelYanit::json(liste({})));
        auto* e = ac();
        QVERIFY(e);
        e->findChild<QToolButton*>(QStringLiteral("yeniVideo"))->click();
        QTRY_COMPARE(o->servis.istekler("slayt_liste").size(), 2);
        QCOMPARE(acilanlar, (QList<std::optional<qint64>>{std::nullopt}));
    }

    // The download goes to the private folder as the video's one file (owner-only, the media
    // header sent) and on to the share sheet as video/mp4 under the title; a second share
    // replaces it. A status other than 200 is "Video indirilemedi." with no file and no sheet.
    void paylas_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("paylasildi");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("404") << 404 << false;
        // 206 is a success code by HTTP, but it stands for a part of the file. Passing it on would
        // share a cut video.
        QTest::newRow("206") << 206 << false;
    }
    void paylas() {
        QFETCH(int, durum);
        QFETCH(bool, paylasildi);
        // The token must be there before the download, since its first request is checked for the
        // header.
        bekle(o->api->tokenAyarla(QStringLiteral("t0k")));
        o->yukle();
        // What an earlier share of another video left. It shows that a success clears the folder
        // of other videos too, and that a failure leaves it alone.
        QVERIFY(ozel_dosya::kaydet(QStringLiteral("tarnelo-video-3.mp4"), "eski",
                                   slaytlar_ekrani::kVideoKlasoru));
        // 3 MiB and 17 bytes, so the body comes in many pieces and the last one is uneven.
        QByteArray veri(3 * 1024 * 1024 + 17, char(0));
        // The pattern repeats after 251 bytes, a prime, so it never lines up with blocks of a
        // power of two. A lost, doubled or swapped block of that kind changes the content and
        // fails the comparison.
        for (qsizetype i = 0; i < veri.size(); ++i) veri[i] = char(i * 7 % 251);
        o->servis.yanitla(QString(), dosyaYaniti(veri, durum), QStringLiteral("/tarnelo-medya"));
        o->servis.yanitla("slayt_liste",
                          YerelYanit::json(liste({video(12, "hazir", videoAlani(kVideoYolu))})));
        auto* e = ac();
        QVERIFY(e);
        QSignalSpy bitti(e, &SlaytlarEkrani::islemBitti);
        // The card is fetched again for each round. The second share runs in the successful row
        // only and has to replace the file of the first.
        for (int kez = 1; kez <= (paylasildi ? 2 : 1); ++kez) {
            kartlar(e)[0]->findChild<QAbstractButton*>(QStringLiteral("paylas"))->click();
            QTRY_COMPARE(bitti.size(), kez);
        }
        // The media request has no action, so it is filed under the empty one.
        const auto indirmeler = o->servis.istekler(QString());
        QVERIFY(!indirmeler.isEmpty());
        QCOMPARE(indirmeler[0].baslik("Authorization"), QByteArray("Bearer t0k"));
        QCOMPARE(indirmeler[0].sorgu, QStringLiteral("a=5&v=12"));
        if (!paylasildi) {
            QCOMPARE(o->sunum.gunluk(),
                     (QStringList{"mesaj: Video indiriliyor…", "mesaj hata: Video indirilemedi."}));
            QVERIFY(o->platform.paylasim.paylasimlar.isEmpty());
            // The file the last share handed on stays until the next share succeeds.
            QCOMPARE(dosyalar(), QStringList{QStringLiteral("tarnelo-video-3.mp4")});
            return;
        }
        // One note for each share, and no message of success: the share sheet itself is the
        // result.
        QCOMPARE(o->sunum.gunluk(), (QStringList{"mesaj: Video indiriliyor…", "mesaj: Video indiriliyor…"}));
        const QString yol = klasor + QStringLiteral("/tarnelo-video-12.mp4");
        // One file after two shares, and the one of video 3 is gone.
        QCOMPARE(dosyalar(), QStringList{"tarnelo-video-12.mp4"});
        QFile dosya(yol);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QVERIFY(dosya.readAll() == veri);
        // Octal modes: the file can be read and written by its owner alone, and the folder can be
        // entered by its owner alone.
        QCOMPARE(dosyaModu(yol), 0600);
        QCOMPARE(dosyaModu(klasor), 0700);
        const auto& p = o->platform.paylasim.paylasimlar;
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[1].dosyalar, QStringList{yol});
        QCOMPARE(p[1].tur, QStringLiteral("video/mp4"));
        QCOMPARE(p[1].konu, QStringLiteral("Bayram 12"));
    }

    // Only the service's origin: another address, and a redirect away, bring no file.
    void baskaKoken_data() {
        QTest::addColumn<bool>("yonlendirme");
        QTest::newRow("another origin") << false;
        QTest::newRow("redirected away") << true;
    }
    void baskaKoken() {
        QFETCH(bool, yonlendirme);
        bekle(o->api->tokenAyarla(QStringLiteral("t0k")));
        o->yukle();
        // A second service with an origin of its own. It would answer with a proper video, so a
        // missing file can only come from the screen's refusal, not from a failed download.
        YerelServis baska;
        QVERIFY(baska.calisiyor());
        baska.yanitla(QString(), dosyaYaniti("video"), QStringLiteral("/v.mp4"));
        const QString oteki = baska.koken() + QStringLiteral("/v.mp4");
        // Without the redirect the record itself names the foreign address. With it, the record
        // names the usual path and the session's own service answers 302 with the foreign address
        // as Location.
        QString adres = oteki;
        if (yonlendirme) {
            YerelYanit y = dosyaYaniti({}, 302);
            y.basliklar = {{"Location", oteki.toUtf8()}};
            o->servis.yanitla(QString(), y, QStringLiteral("/tarnelo-medya"));
            adres = kVideoYolu;
        }
        o->servis.yanitla("slayt_liste", YerelYanit::json(liste({video(12, "hazir", videoAlani(adres))})));
        auto* e = ac();
        QVERIFY(e);
        QSignalSpy bitti(e, &SlaytlarEkrani::islemBitti);
        kartlar(e)[0]->findChild<QAbstractButton*>(QStringLiteral("paylas"))->click();
        QTRY_COMPARE(bitti.size(), 1);
        // Not even a request may arrive, so the bearer token set above does not leave for another
        // origin.
        QCOMPARE(baska.istekler().size(), 0);
        // The second log entry, after the note that the download began. value() gives an empty
        // string when the entry is missing, so the test fails with a comparison instead of an
        // assert.
        QCOMPARE(o->sunum.gunluk().value(1), QStringLiteral("mesaj hata: Video indirilemedi."));
        QVERIFY(o->platform.paylasim.paylasimlar.isEmpty());
        QCOMPARE(dosyalar(), QStringList{});
    }

    // Leaving during the download aborts it (the service sees the connection go): no file, no
    // sheet, no further note; half a body already written leaves nothing either.
    void indirirkenKapaninca_data() {
        QTest::addColumn<bool>("yarida");
        QTest::newRow("before the answer") << false;
        QTest::newRow("half the body in") << true;
    }
    void indirirkenKapaninca() {
        QFETCH(bool, yarida);
        o->yukle();
        YerelYanit y = dosyaYaniti(QByteArray(4 * 1024 * 1024, 'v'));
        // Exactly one of the two is set: either half of the 4 MiB is sent and then nothing, or
        // there is no answer at all.
        y.yarida = yarida;
        y.cevapsiz = !yarida;
        o->servis.yanitla(QString(), y, QStringLiteral("/tarnelo-medya"));
        o->servis.yanitla("slayt_liste",
                          YerelYanit::json(liste({video(12, "hazir", videoAlani(kVideoYolu))})));
        QPointer<SlaytlarEkrani> e = ac();
        QVERIFY(e);
        kartlar(e)[0]->findChild<QAbstractButton*>(QStringLiteral("paylas"))->click();
        QTRY_COMPARE(o->servis.istekler(QString()).size(), 1);
        // Time for the first half to come in and be written, so that the screen closes with a
        // partly received file.
        QTest::qWait(200);
        Gezgin::kapat(e);
        QTRY_VERIFY(!e);
        // Checked for the row without an answer alone; in the other row the service has already
        // begun to answer.
        if (!yarida) QTRY_COMPARE(o->servis.yanitlanmadanKapanan(), 1);
        QTest::qWait(100);
        QCOMPARE(dosyalar(), QStringList{});
        QVERIFY(o->platform.paylasim.paylasimlar.isEmpty());
        // Only the note from the start. An abort by leaving must not be reported as a failed
        // download.
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Video indiriliyor…"});
    }

    // The four states side by side, in both languages and at both text scales.
    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        o->yukle();
        o->servis.yanitla(
            "slayt_liste",
            YerelYanit::json(liste(
                {video(1, "kuyruk", R"("benim":true)"), video(2, "isleniyor", R"("benim":true,"sure":0)"),
                 aileyle(video(3, "hazir", R"("video":"/v","sure":65,"benim":true,"aileye_uygun":true)")),
                 video(4, "hata", R"("hata":"Ses dosyası okunamadı","benim":true)")})));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(kartlar(e).size(), 4);
        // There are two scales, so whatever is not 1.0 is named 1_3. English at the larger scale
        // gives slaytlar_en_1_3.
        const QString ad = QStringLiteral("slaytlar_%1_%2").arg(dil, olcek == 1.0 ? "1_0" : "1_3");
        QVERIFY(!resimKaydet(o->gezgin.get(), ad).isEmpty());
        // The first card is the queued one. Its English text shows that the language from init()
        // reached the screen, and that the picture is not a Turkish one under an English name.
        if (dil == u"en") QCOMPARE(yazi(kartlar(e)[0], "durum"), QStringLiteral("⏳ Waiting in the queue…"));
    }
};

// Supplies main() with the application object that initTestCase() styles. The class has Q_OBJECT
// in a .cpp file, so its moc output must be included below, after the definition.
QTEST_MAIN(TstSlaytlarEkrani)
#include "tst_slaytlar_ekrani.moc"
