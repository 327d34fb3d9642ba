// The message inbox: what a row shows, the reload on the poller and what it keeps, the first
// failure's note, the member picker's search and the chat opened from it.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/yoklayici.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/sosyal/mesajlar/mesaj_kisi_secici.h"
#include "ekranlar/sosyal/mesajlar/mesaj_kutusu.h"
#include "ekranlar/sosyal/mesajlar/mesajlar_ekrani.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/ag_gorsel.h"
#include "widgets/liste_gorunumu.h"
#include "widgets/yuzen_dugme.h"

namespace {

// Takes the text as it is: boost::json::parse throws on invalid JSON, so a typing mistake in a
// test's record ends in an exception rather than an empty record.
Kayit kayit(const QByteArray& json) {
    return Kayit::deger(boost::json::parse(std::string_view(json.constData(), size_t(json.size()))));
}

// `sohbetler` is the inside of the array: objects joined by commas, without the brackets. An empty
// value gives a valid answer with no conversations.
QByteArray kutu(const QByteArray& sohbetler) { return R"({"ok":true,"sohbetler":[)" + sohbetler + "]}"; }

// Many conversations, so the list scrolls; row `degisen` says `metin`.
QByteArray uzunKutu(int degisen = -1, const QByteArray& metin = "eski") {
    // Ids run from 1 to 30 in row order, so the id is the row plus one: `degisen` 22 changes row
    // 21. The default -1 matches no id and leaves each preview at "eski".
    QByteArray s;
    for (int i = 1; i <= 30; ++i) {
        if (!s.isEmpty()) s += ',';
        s += R"({"kullanici_id":)" + QByteArray::number(i) + R"(,"ad":"Üye )" + QByteArray::number(i) +
             R"(","son":{"metin":")" + (i == degisen ? metin : QByteArray("eski")) + R"(","once_sn":60}})";
    }
    return kutu(s);
}

// A plain red picture served at `yol` of the local service.
void fotoSun(YerelServis& servis, const QString& yol) {
    QImage r(60, 80, QImage::Format_ARGB32);  // not square: the avatar crops to cover
    r.fill(QColor(200, 40, 20));
    QByteArray png;
    // QBuffer writes into `png` itself, and QImage::save needs the device open for writing.
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, "PNG");
    YerelYanit y;
    y.govde = png;
    y.basliklar = {{"Content-Type", "image/png"}};
    servis.yanitla("", y, yol);
}

}  // namespace

// The tests that open the inbox set the answer to mesaj_kutusu before they call ac(), because the
// first load is over by the time ac() returns. A later answer is seen only by a reload, which
// comes from the poller or after a chat. init() gives each test a new session, so requests and log
// lines do not carry over.
class TstMesajlarEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // One "id name" line for each chat asked for, written by the recorder set in init().
    QStringList sohbetler;
    // Lives as long as the test object, so the tests with photos share one folder; Qt removes it
    // at the end.
    QTemporaryDir gorselKlasoru;
    // The session's baglam holds only a raw pointer to this store, so it has to outlive the
    // session; cleanup() keeps that order.
    std::unique_ptr<GorselDeposu> gorseller;

    // Gives the session an image store over the local service, with Ayşe's photo on it.
    void fotolu() {
        // The store needs the session's api, so this can run only after init(). Both callers use
        // it before ac(), so the store is in place when the screen is built.
        gorseller = std::make_unique<GorselDeposu>(gorselKlasoru.path());
        gorseller->apiAyarla(o->api.get());
        o->baglam.gorseller = gorseller.get();
        fotoSun(o->servis, QStringLiteral("/f/ayse.png"));
    }

    // Opens the inbox by its route and returns it with the first load over, whether that load
    // succeeded or failed. Null means that another view is on top or that the load did not end
    // within the spy's default wait, so callers check the result before using it.
    MesajlarEkrani* ac() {
        o->gezgin->show();
        rota::git(o->baglam, sosyal_rotalari::mesajlar, nullptr);
        auto* e = qobject_cast<MesajlarEkrani*>(o->gezgin->ust());
        if (!e) return nullptr;
        // The signal is waited for only while the load runs; a spy made after the end would miss
        // it and time out.
        if (e->yukluyor()) {
            QSignalSpy bitti(e, &Ekran::yuklemeBitti);
            if (!bitti.wait()) return nullptr;
        }
        return e;
    }
    // Keeps the order in which the service recorded the requests, so a test can check that a
    // recount follows its load and not just how many of each there were.
    QStringList eylemler(const QStringList& hangileri) const {
        QStringList sira;
        for (const auto& istek : o->servis.istekler())
            if (hangileri.contains(istek.eylem())) sira << istek.eylem();
        return sira;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        sohbetler.clear();
        // A static, shared by all tests of this program. It is reset here and in cleanup() so that
        // the 60 set by yoklama does not reach another test.
        Yoklayici::testAraligi = 0;
        o = std::make_unique<Oturum>();
        // A recorder in place of the chat screen; it ends at once, so the inbox goes on as if the
        // chat had been closed.
        o->rotalar.degistir(sosyal_rotalari::sohbet,
                            [this](Baglam&, QWidget*, SohbetIstegi s) -> QCoro::Task<Yok> {
                                sohbetler << QStringLiteral("%1 %2").arg(s.kullaniciId).arg(s.ad);
                                co_return Yok{};
                            });
        o->yukle();
        // The load sends one recount on its own. It is waited for and then dropped from the
        // records, so that yoklama can expect exactly one mesaj_sayac after the first inbox load.
        QTRY_COMPARE(o->servis.istekler("mesaj_sayac").size(), 1);
        o->servis.kayitlariSil();
    }
    void cleanup() {
        // The session goes first, and its screens with it, since they can still reach the image
        // store through baglam.
        o.reset();
        gorseller.reset();
        Yoklayici::testAraligi = 0;
        // The text scale is global; a scaled row of resimler would otherwise change the sizes in
        // the next test.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The first column holds only the members that vary, without braces; satir() puts the id and
    // name before them and closes the object.
    void satir_data() {
        QTest::addColumn<QByteArray>("sohbet");
        QTest::addColumn<QString>("onizleme");
        QTest::addColumn<QString>("sure");
        QTest::addColumn<qint64>("rozet");
        QTest::addColumn<bool>("goruldu");
        // 120 seconds are shown as 2 minutes. The unread count of 3 wins over "goruldu", so the
        // seen mark stays off although the service sent true.
        QTest::newRow("unread")
            << QByteArray(R"("okunmamis":3,"goruldu":true,"son":{"metin":"Selam","ben":false,"once_sn":120})")
            << "Selam"
            << "2 dk" << qint64(3) << false;
        // Under a minute the age is the word for now, and an own message gets the "Siz: " prefix.
        // Own, seen and nothing unread together turn the mark on.
        QTest::newRow("seen")
            << QByteArray(R"("okunmamis":0,"goruldu":true,"son":{"metin":"Tamam","ben":true,"once_sn":30})")
            << "Siz: Tamam" << QString::fromUtf8("şimdi") << qint64(0) << true;
        // The same flag on a message from the other side gives no mark. Without "once_sn" the age
        // reads as now.
        QTest::newRow("seen, theirs") << QByteArray(R"("goruldu":true,"son":{"metin":"Tamam","ben":false})")
                                      << "Tamam" << QString::fromUtf8("şimdi") << qint64(0) << false;
        // A fractional count is cut, not rounded: 2.7 gives 2. It still counts as unread, so the
        // mark is off even for an own message.
        QTest::newRow("unread over seen")
            << QByteArray(R"("okunmamis":2.7,"goruldu":true,"son":{"metin":"A","ben":true})") << "Siz: A"
            << QString::fromUtf8("şimdi") << qint64(2) << false;
        // A negative count is shown as 0, not as a badge with a minus.
        QTest::newRow("no unread below one") << QByteArray(R"("okunmamis":-4,"son":{"metin":"A"})") << "A"
                                             << QString::fromUtf8("şimdi") << qint64(0) << false;
        // The withdrawn note replaces the text, so "x" must not appear, but the own prefix stays.
        // 7200 seconds are 2 hours.
        QTest::newRow("own withdrawn")
            << QByteArray(R"("son":{"metin":"x","silindi":true,"ben":true,"once_sn":7200})")
            << QString::fromUtf8("Siz: Mesaj geri alındı") << "2 sa" << qint64(0) << false;
        // The raw string leaves the escapes to the JSON parser. A line feed and a carriage return
        // with line feed each become a single space, so the preview stays on one line.
        QTest::newRow("lines") << QByteArray(R"("son":{"metin":"bir\nilki\r\nüç","once_sn":0})")
                               << QString::fromUtf8("bir ilki üç") << QString::fromUtf8("şimdi") << qint64(0)
                               << false;
        // Without "son" the preview and the age are both empty, rather than an age of now, and
        // "goruldu" alone gives no mark.
        QTest::newRow("no last message") << QByteArray(R"("okunmamis":0,"goruldu":true)") << ""
                                         << "" << qint64(0) << false;
    }
    void satir() {
        QFETCH(QByteArray, sohbet);
        QFETCH(QString, onizleme);
        QFETCH(QString, sure);
        QFETCH(qint64, rozet);
        QFETCH(bool, goruldu);
        o->servis.yanitla("mesaj_kutusu",
                          YerelYanit::json(kutu(R"({"kullanici_id":9,"ad":"Ayşe",)" + sohbet + "}")));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(e->model()->rowCount(), 1);
        const QModelIndex i = e->model()->index(0);
        QCOMPARE(i.data().toString(), QString::fromUtf8("Ayşe"));
        QCOMPARE(i.data(MesajKutusuModeli::OnizlemeRol).toString(), onizleme);
        QCOMPARE(i.data(MesajKutusuModeli::SureRol).toString(), sure);
        QCOMPARE(i.data(MesajKutusuModeli::OkunmamisRol).toLongLong(), rozet);
        QCOMPARE(i.data(MesajKutusuModeli::GorulduRol).toBool(), goruldu);
    }

    // The first load and three ticks: four loads, each followed by one recount; a later
    // failure tells nothing and keeps the rows; after the close nothing more is asked.
    void yoklama_data() {
        QTest::addColumn<bool>("sonrakilerHatali");
        QTest::addColumn<bool>("ortulu");  // a page pushed over the inbox, as a chat is
        QTest::newRow("answered") << false << false;
        QTest::newRow("later loads fail") << true << false;
        QTest::newRow("under a page") << false << true;
    }
    void yoklama() {
        QFETCH(bool, sonrakilerHatali);
        QFETCH(bool, ortulu);
        // Set before ac(), so that the poller of the screen opened there already ticks every 60
        // ms.
        Yoklayici::testAraligi = 60;
        o->servis.yanitla("mesaj_kutusu", YerelYanit::json(kutu(R"({"kullanici_id":9,"ad":"Ayşe"})")));
        // Closing the inbox deletes it; the QPointer turns null then, which is what the test waits
        // for near its end.
        QPointer<MesajlarEkrani> e = ac();
        QVERIFY(e);
        // The recount of the first load has to be in before the answer is swapped, since the
        // failing row expects exactly this one.
        QTRY_COMPARE(o->servis.istekler("mesaj_sayac").size(), 1);
        if (ortulu) {
            // The push ends only when the page is popped, so it runs as a task of its own instead
            // of being awaited here. The lambda takes the Gezgin as a parameter and captures
            // nothing: parameters are copied into the coroutine, while captures would go with the
            // temporary lambda.
            gorev::baslat(
                [](Gezgin* g) -> QCoro::Task<void> { co_await g->push(new QWidget); }(o->gezgin.get()));
            QTRY_VERIFY(o->gezgin->ust() != e);
            // Checks that the inbox really is hidden, so that the loads counted below come from a
            // covered screen.
            QVERIFY(!e->isVisible());
        }
        if (sonrakilerHatali)
            o->servis.yanitla("mesaj_kutusu", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        // Polling goes on while the test looks, so the count may already be past four and is
        // compared with >=.
        QTRY_VERIFY(o->servis.istekler("mesaj_kutusu").size() >= 4);
        if (!sonrakilerHatali) QTRY_VERIFY(o->servis.istekler("mesaj_sayac").size() >= 4);
        // With good answers this is load, recount, four times over: 8 entries. With failures only
        // the first load is followed by a recount: load, recount, load, load, load, 5 entries.
        // Later requests are cut off by mid().
        QStringList beklenen;
        for (int n = 0; n < 4; ++n) {
            beklenen << QStringLiteral("mesaj_kutusu");
            if (!sonrakilerHatali || n == 0) beklenen << QStringLiteral("mesaj_sayac");
        }
        QCOMPARE(
            eylemler({QStringLiteral("mesaj_kutusu"), QStringLiteral("mesaj_sayac")}).mid(0, beklenen.size()),
            beklenen);
        // The prefix above could miss a late recount after a failed load; the total must still be
        // the one from the first load.
        if (sonrakilerHatali) QCOMPARE(o->servis.istekler("mesaj_sayac").size(), 1);
        QCOMPARE(o->sunum.gunluk(), QStringList{});
        QCOMPARE(e->model()->rowCount(), 1);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);

        // The page over the inbox goes first. Only when the inbox is on top again does geriGit()
        // close the inbox and not the page.
        if (ortulu) o->gezgin->pop();
        QTRY_COMPARE(o->gezgin->ust(), e.data());
        o->gezgin->geriGit();
        QTRY_VERIFY(!e);
        // A clock of the same interval. A load sent just before the close may still reach the
        // service, so count after three ticks; the next three pass with no further load.
        QWidget saatSahibi;
        saatSahibi.show();
        Yoklayici saat(&saatSahibi, std::chrono::milliseconds(60), []() -> QCoro::Task<void> { co_return; });
        saat.baslat();
        QTRY_VERIFY(saat.yoklamaSayisi() >= 3);
        const auto kapaninca = o->servis.istekler("mesaj_kutusu").size();
        QTRY_VERIFY(saat.yoklamaSayisi() >= 6);
        QCOMPARE(o->servis.istekler("mesaj_kutusu").size(), kapaninca);
    }

    // A failed first load: the red note and the empty state; a later tick fills the list.
    void ilkHata() {
        o->servis.yanitla("mesaj_kutusu", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Bos);
        QCOMPARE(o->sunum.gunluk(), QStringList{QString::fromUtf8("mesaj hata: Olmadı.")});
        QVERIFY(e->findChild<QPushButton*>(QStringLiteral("mesajGonder")));
        QVERIFY(e->findChild<YuzenDugme*>(QStringLiteral("yeniMesaj"))->isVisible());
        // An empty result from resimKaydet counts as a failure here and in resimler().
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("mesajlar_bos")).isEmpty());
        o->servis.yanitla("mesaj_kutusu", YerelYanit::json(kutu(R"({"kullanici_id":9,"ad":"Ayşe"})")));
        // The interval is shortened only after the failed state was checked, so that no tick can
        // fill the list earlier.
        e->yoklayici()->aralikAyarla(std::chrono::milliseconds(20));
        QTRY_COMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(e->model()->rowCount(), 1);
        // Still the one note of the first failure: the recovery adds nothing to the log.
        QCOMPARE(o->sunum.gunluk().size(), 1);
    }

    // Scrolled down with a row current, a reload that changes one preview changes that row
    // alone and keeps the offset, the current row and the focus.
    void yerKorunur() {
        // A window this small cannot show 30 rows, which gives the scroll bar a range to keep an
        // offset in.
        o->gezgin->resize(420, 500);
        o->servis.yanitla("mesaj_kutusu", YerelYanit::json(uzunKutu()));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->model()->rowCount(), 30);
        auto* liste = e->liste();
        // A widget gets keyboard focus only in the active window.
        QApplication::setActiveWindow(o->gezgin.get());
        liste->setFocus();
        QTRY_VERIFY(liste->hasFocus());
        liste->setCurrentIndex(e->model()->index(20));
        // Set after the current index, because making a row current may itself scroll the list.
        // The value lies away from both ends, where a reload that jumps to the top or bottom would
        // show.
        liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum() / 2 + 7);
        const int kayma = liste->verticalScrollBar()->value();
        QVERIFY(kayma > 0);

        // Made after the first load, so the spies count only what the reload does to the model.
        QSignalSpy degisen(e->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy sifirlanan(e->model(), &QAbstractItemModel::modelReset);
        QSignalSpy eklenen(e->model(), &QAbstractItemModel::rowsInserted);
        // Id 22 is row 21, next to the current row 20, so the changed row and the current one are
        // not the same.
        o->servis.yanitla("mesaj_kutusu", YerelYanit::json(uzunKutu(22, "yeni")));
        // Made before the interval is shortened, so that the end of the quick reload cannot be
        // missed.
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        e->yoklayici()->aralikAyarla(std::chrono::milliseconds(10));
        QVERIFY(bitti.wait());
        // No further reload should run between the checks below.
        e->yoklayici()->durdur();
        QCOMPARE(e->model()->index(21).data(MesajKutusuModeli::OnizlemeRol).toString(),
                 QStringLiteral("yeni"));
        QCOMPARE(degisen.size(), 1);
        // The first argument of dataChanged is the top left index, here the row that changed.
        QCOMPARE(degisen.front().front().value<QModelIndex>().row(), 21);
        QCOMPARE(sifirlanan.size(), 0);
        QCOMPARE(eklenen.size(), 0);
        QCOMPARE(liste->verticalScrollBar()->value(), kayma);
        QCOMPARE(liste->currentIndex().row(), 20);
        QVERIFY(liste->hasFocus());
    }

    // A row's photo is painted once it came, in the avatar's circle; a row without one keeps
    // its initials.
    void foto() {
        fotolu();
        o->servis.yanitla("mesaj_kutusu",
                          YerelYanit::json(kutu(R"({"kullanici_id":9,"ad":"Ayşe","foto":"/f/ayse.png"},)"
                                                R"({"kullanici_id":8,"ad":"Can"})")));
        auto* e = ac();
        QVERIFY(e);
        const QModelIndex ayse = e->model()->index(0);
        // The rows are there before the picture: the role gives a null pixmap until the store has
        // fetched it.
        QTRY_VERIFY(!ayse.data(MesajKutusuModeli::FotoRol).value<QPixmap>().isNull());
        QVERIFY(e->model()->index(1).data(MesajKutusuModeli::FotoRol).value<QPixmap>().isNull());
        e->liste()->viewport()->repaint();
        const QImage resim = e->liste()->viewport()->grab().toImage();
        // With the row's left edge at 0 the pixel read is at x = 41, halfway down the row. The
        // same spot is read in the second row, where it must not be red.
        const QRect satir = e->liste()->visualRect(ayse);
        // The avatar's centre: 16 in from the leading edge, 25 across.
        const QColor orta = resim.pixelColor(satir.left() + 16 + 25, satir.center().y());
        // Compared with some tolerance, as the picture is scaled before it is painted.
        QVERIFY2(renkYakin(orta, QColor(200, 40, 20)), qPrintable(orta.name()));
        const QRect canSatiri = e->liste()->visualRect(e->model()->index(1));
        QVERIFY(!renkYakin(resim.pixelColor(canSatiri.left() + 16 + 25, canSatiri.center().y()),
                           QColor(200, 40, 20)));
    }

    // Reloads that add, drop and reorder rows move only those rows, keyed by the account.
    void anahtarli() {
        // The model on its own, without a screen or a session, so only ayarla() can cause the
        // signals counted here.
        MesajKutusuModeli m(nullptr, 25);
        const auto satirlar = [](std::initializer_list<qint64> kimlikler) {
            std::vector<Kayit> v;
            // The name is the id again, so a row that stays has exactly the same content and has
            // no reason to report a change.
            for (const qint64 k : kimlikler)
                v.push_back(kayit(QStringLiteral(R"({"kullanici_id":%1,"ad":"%1"})").arg(k).toUtf8()));
            return v;
        };
        const auto kimlikler = [&m] {
            QList<qint64> l;
            for (int i = 0; i < m.rowCount(); ++i)
                l << m.index(i).data(MesajKutusuModeli::KimlikRol).toLongLong();
            return l;
        };
        m.ayarla(satirlar({1, 2, 3}));
        QSignalSpy sifirlanan(&m, &QAbstractItemModel::modelReset);
        QSignalSpy degisen(&m, &QAbstractItemModel::dataChanged);
        // From 1, 2, 3 to 3, 1, 4, 4: row 2 is dropped, 3 moves ahead of 1, and 4 is added once,
        // because the second 4 repeats a key already taken.
        m.ayarla(satirlar({3, 1, 4, 4}));
        QCOMPARE(kimlikler(), (QList<qint64>{3, 1, 4}));
        // Emptying the list must go by removing rows as well; a reset would make a view lose its
        // place.
        m.ayarla(satirlar({}));
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(sifirlanan.size(), 0);
        QCOMPARE(degisen.size(), 0);
    }

    // The picker's search lower-cases by the rule of no language.
    void secici_data() {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("adlar");
        // An empty search shows everyone, in the order the members were given.
        QTest::newRow("all") << "" << QStringList{"Ayşe Yılmaz", "Can", "İsmail", "ismet"};
        QTest::newRow("capitals") << "CAN" << QStringList{"Can"};
        QTest::newRow("capital Turkish letters") << QString::fromUtf8("AYŞE") << QStringList{"Ayşe Yılmaz"};
        // "I" becomes "i", as in no particular language; by Turkish rules it would be "ı" and
        // would find "Yılmaz" instead.
        QTest::newRow("capital I is not dotless") << "I" << QStringList{"İsmail", "ismet"};
        // The dotted capital becomes an i with a combining dot, then s. "İsmail" turns into the
        // same letters, while "ismet" has a plain i without that dot and is not found.
        QTest::newRow("dotted capital I") << QString::fromUtf8("İS") << QStringList{"İsmail"};
        QTest::newRow("none") << "xyz" << QStringList{};
    }
    void secici() {
        QFETCH(QString, arama);
        QFETCH(QStringList, adlar);
        std::vector<Kayit> kisiler;
        // The members share id 1 on purpose of the shown result alone: four rows must still
        // appear, so the picker does not merge by account.
        for (const char* ad : {"Ayşe Yılmaz", "Can", "İsmail", "ismet"})
            kisiler.push_back(kayit(QByteArray(R"({"kullanici_id":1,"ad":")") + ad + "\"}"));
        MesajKisiSecici s(kisiler);
        // The filter works as soon as the text is set; the rows are read right after it, without
        // waiting.
        s.findChild<QLineEdit*>(QStringLiteral("kisiArama"))->setText(arama);
        QStringList bulunan;
        for (int i = 0; i < s.model()->rowCount(); ++i) bulunan << s.model()->index(i).data().toString();
        QCOMPARE(bulunan, adlar);
        // The empty note belongs to a picker without members, as yeniMesaj() checks; a search that
        // finds nothing does not bring it up.
        QVERIFY(!s.findChild<QWidget*>(QStringLiteral("bosMetin")));
    }

    // The new message: the picker on the members, the chat with the one chosen, and the inbox
    // loaded again after it; no member to write to says so in the picker.
    void yeniMesaj() {
        o->servis.yanitla("mesaj_kutusu", YerelYanit::json(kutu({})));
        o->servis.yanitla("mesaj_kisiler",
                          YerelYanit::json(R"({"ok":true,"kisiler":[{"kullanici_id":8,"ad":"Can"},)"
                                           R"({"kullanici_id":9,"ad":"Ayşe"}]})"));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Bos);
        // Taken before the click, so that the one load after the chat can be told from the first.
        const auto yuklemeler = o->servis.istekler("mesaj_kutusu").size();
        // The picker's answer, queued before the click: 1 is the second member, so the chat must
        // open with Ayşe, id 9, and not with Can.
        o->sunum.cevaplar << QVariant(1);
        e->findChild<QPushButton*>(QStringLiteral("mesajGonder"))->click();
        QTRY_COMPARE(sohbetler, QStringList{QString::fromUtf8("9 Ayşe")});
        QTRY_COMPARE(o->servis.istekler("mesaj_kutusu").size(), yuklemeler + 1);
        QCOMPARE(o->sunum.gunluk(), QStringList{"altPanel: mesajKisiSecici"});

        MesajKisiSecici bos({});
        QVERIFY(bos.findChild<QWidget*>(QStringLiteral("bosMetin")));
    }

    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        // The language and scale are applied before the screen is built, so its texts and sizes
        // already follow them.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        fotolu();
        // The file name's ending: a `dil` of "tr" at 1.0 gives "tr_1_0", and any other scale ends
        // in "1_3".
        const QString ek =
            dil + QLatin1Char('_') + (olcek == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_3"));
        // One row for each look: unread with a photo, own and seen, own and withdrawn, and one
        // without a last message.
        o->servis.yanitla(
            "mesaj_kutusu",
            YerelYanit::json(kutu(
                R"({"kullanici_id":9,"ad":"Ayşe Yılmaz","foto":"/f/ayse.png","okunmamis":3,"son":{"metin":"Akşam yemeğine geliyor musunuz?","once_sn":300}},)"
                R"({"kullanici_id":8,"ad":"Can Yılmaz","goruldu":true,"son":{"metin":"Tamam, görüşürüz","ben":true,"once_sn":7200}},)"
                R"({"kullanici_id":7,"ad":"Mehmet Kaya","son":{"metin":"x","silindi":true,"ben":true,"once_sn":90000}},)"
                R"({"kullanici_id":6,"ad":"Zeynep"})")));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->model()->rowCount(), 4);
        // Without this wait the picture could be taken while the first row still shows initials.
        QTRY_VERIFY(!e->model()->index(0).data(MesajKutusuModeli::FotoRol).value<QPixmap>().isNull());
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("mesajlar_") + ek).isEmpty());

        std::vector<Kayit> kisiler;
        for (const char* ad : {"Ayşe Yılmaz", "Can Yılmaz", "Mehmet Kaya"})
            kisiler.push_back(kayit(QByteArray(R"({"kullanici_id":1,"ad":")") + ad + "\"}"));
        MesajKisiSecici s(kisiler);
        s.resize(420, 600);
        s.show();
        QVERIFY(!resimKaydet(&s, QStringLiteral("mesaj_kisi_secici_") + ek).isEmpty());
    }
};

QTEST_MAIN(TstMesajlarEkrani)
#include "tst_mesajlar_ekrani.moc"
