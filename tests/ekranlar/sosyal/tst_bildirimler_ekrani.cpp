// The notifications: what a row shows, what opening one sends and opens (the tree switch
// included), marking all read, the place a long list keeps across an opened target, and the
// screen in both languages and text scales.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/bicim.h"
#include "core/model/durum.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/gorunen.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/bildirimler/bildirim_listesi.h"
#include "ekranlar/sosyal/bildirimler/bildirimler.h"
#include "ekranlar/sosyal/bildirimler/bildirimler_ekrani.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/liste_gorunumu.h"

namespace {

// Fixed "now" of the run: init() puts it into the session's clock and altYazi() passes it
// directly. The creation times in the rows are written against it, so "2026-12-26 09:55:00" reads
// as five minutes ago on whatever day the tests run.
const QDateTime kSimdi(QDate(2026, 12, 26), QTime(10, 0));

// Takes the items already joined by commas, without the outer brackets. The unread count in the
// reply stays 1 however many rows are passed and whatever their state, so a test must not derive
// the badge's number from its rows.
QByteArray liste(const QByteArray& bildirimler) {
    return R"({"ok":true,"okunmamis":1,"bildirimler":[)" + bildirimler + "]}";
}

// `kac` unread notifications of tree 5, each pointing to a person.
QByteArray uzunListe(int kac, bool okundu = false) {
    // Ids start at 1 while rows start at 0, so row 600 carries id 601; binSatir() relies on this
    // shift.
    QByteArray s;
    for (int i = 1; i <= kac; ++i) {
        // A comma goes before each item but the first, which keeps the array valid JSON and leaves
        // it empty for `kac` 0.
        if (!s.isEmpty()) s += ',';
        s +=
            R"({"id":)" + QByteArray::number(i) + R"(,"tur":"profil","baslik":"Bildirim )" +
            QByteArray::number(i) +
            R"(","govde":"Bir değişiklik","agac_id":5,"agac_ad":"Yılmaz","hedef":"kisi/2","olusturma":"2026-12-26 09:00:00","okundu":)" +
            (okundu ? "true" : "false") + "}";
    }
    return liste(s);
}
}  // namespace

class TstBildirimlerEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    QStringList gunluk;    // the requests that count and the screens opened, in order
    bool sayfaAc = false;  // the stand-ins push a page, for the way back

    // The reply for "bildirimler" has to be set before this call, since the tests read the model
    // and the state right after it without waiting. They check the result for null before using
    // it.
    BildirimlerEkrani* ac() { return ekranAc<BildirimlerEkrani>(*o, sosyal_rotalari::bildirimler); }
    template <class A>
    void yerine(const Rota<A, Yok>& r, const QString& ad) {
        // Replaces the route's opener with one that writes a line instead of building the real
        // screen. "profil 5 @7 veri 1" means argument 5, tree 7 selected at that moment and one
        // "veri" request so far, which shows that the new tree's data had been asked for before
        // the target opened.
        o->rotalar.degistir(r, [this, ad](Baglam& b, QWidget*, A arguman) -> QCoro::Task<Yok> {
            QString satir = ad;
            // Only a qint64 argument is printed; for another argument type the branch is dropped
            // at compile time, so the line holds the name alone.
            if constexpr (std::is_same_v<A, qint64>) satir += QLatin1Char(' ') + QString::number(arguman);
            gunluk << satir + QStringLiteral(" @%1 veri %2")
                                  .arg(b.durum->agacId().value_or(0))
                                  .arg(o->servis.istekler("veri").size());
            if (sayfaAc) co_await rota::sayfa<Yok>(b, new QWidget);
            co_return Yok{};
        });
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        gunluk.clear();
        sayfaAc = false;
        o = std::make_unique<Oturum>();
        o->baglam.saat = Saat([] { return kSimdi; });
        yerine(kisi_rotalari::profil, QStringLiteral("profil"));
        yerine(kisi_rotalari::eslesmeler, QStringLiteral("eslesmeler"));
        yerine(hesap_rotalari::guvenlik, QStringLiteral("guvenlik"));
        o->yukle();
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(5));
        o->servis.kayitlariSil();
        // Reads the newest record, so it depends on the service storing a request before it
        // signals it. Just two actions are logged; list reloads and "veri" requests are left out
        // so that the expected lists can be compared exactly. The connection ends with the service
        // when cleanup() drops the session.
        connect(&o->servis, &YerelServis::istekGeldi, this, [this] {
            const YerelIstek& i = o->servis.istekler().back();
            if (i.eylem() == u"bildirim_okundu")
                gunluk << QStringLiteral("okundu ") + QString::fromUtf8(i.govde);
            if (i.eylem() == u"agac_getir") gunluk << QStringLiteral("agac_getir ") + i.deger("agac_id");
        });
    }
    // The text scale is set outside the session, so dropping the session does not undo it. Without
    // the reset, the larger scale of a resimler() row would carry over into the next test.
    void cleanup() {
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // By kind first, then by the target's kind, else the bell.
    void ikon_data() {
        QTest::addColumn<QByteArray>("bildirim");
        QTest::addColumn<uint>("glif");
        // Kind and target disagree here: the target alone would give the question mark, yet the
        // kind wins.
        QTest::newRow("comment, whatever its target")
            << QByteArray(R"({"tur":"yorum","hedef":"soru/3"})") << uint(tema::glif::yorumBalonu);
        // The target has no "/id" part, so its kind must be read from the whole string.
        QTest::newRow("unknown kind, question target")
            << QByteArray(R"({"tur":"x","hedef":"soru"})") << uint(tema::glif::soruIsareti);
        // A person target has no glyph of its own, so this falls through both steps to the bell,
        // the same result as the empty record at the end.
        QTest::newRow("unknown kind, person target")
            << QByteArray(R"({"tur":"x","hedef":"kisi/3"})") << uint(tema::glif::bildirimCizgi);
        QTest::newRow("tag by target")
            << QByteArray(R"({"hedef":"etiket/4"})") << uint(tema::glif::fiyatEtiketi);
        QTest::newRow("invitation") << QByteArray(R"({"tur":"davet"})") << uint(tema::glif::kisiOnay);
        QTest::newRow("joining") << QByteArray(R"({"tur":"katilma","hedef":"uyeler"})")
                                 << uint(tema::glif::kisiOnay);
        QTest::newRow("security") << QByteArray(R"({"tur":"guvenlik"})") << uint(tema::glif::kalkanDuz);
        QTest::newRow("answer") << QByteArray(R"({"tur":"cevap","hedef":"soru/1"})")
                                << uint(tema::glif::soru);
        QTest::newRow("newborn") << QByteArray(R"({"tur":"bebek","hedef":"tebrik/2"})")
                                 << uint(tema::glif::kutlama);
        QTest::newRow("person added")
            << QByteArray(R"({"tur":"kisi_ekle"})") << uint(tema::glif::kisiEkleAlt);
        QTest::newRow("nothing") << QByteArray(R"({})") << uint(tema::glif::bildirimCizgi);
    }
    void ikon() {
        QFETCH(QByteArray, bildirim);
        QFETCH(uint, glif);
        // The parse result is dereferenced unchecked, so each row of the table has to be a valid
        // JSON object.
        QCOMPARE(uint(bildirimler::ikon(*Kayit::ayristir(bildirim))), glif);
    }

    // The lines under the title, five minutes after the notification.
    void altYazi_data() {
        // The expected text is the body, a line break, then origin and age joined by " · ". A
        // missing part takes the dot with it, while the line break stays even when both lines are
        // empty, as the last row shows.
        QTest::addColumn<QByteArray>("bildirim");
        QTest::addColumn<QString>("beklenen");
        const QByteArray once = R"("olusturma":"2026-12-26 09:55:00")";
        QTest::newRow("account level") << QByteArray(R"({"govde":"Yeni giriş",)" + once + "}")
                                       << QString::fromUtf8("Yeni giriş\nHesap güvenliği · 5 dk önce");
        // Tree id 0 counts the same as no tree id: the origin is the account.
        QTest::newRow("account level, tree 0") << QByteArray(R"({"govde":"G","agac_id":0,)" + once + "}")
                                               << QString::fromUtf8("G\nHesap güvenliği · 5 dk önce");
        QTest::newRow("named tree") << QByteArray(R"({"govde":"G","agac_id":5,"agac_ad":"Yılmaz",)" + once +
                                                  "}")
                                    << QString::fromUtf8("G\nYılmaz · 5 dk önce");
        // Without a tree id this would read as account level, but the surname kind suppresses that
        // origin and leaves the age alone.
        QTest::newRow("surname notice")
            << QByteArray(R"({"govde":"G","tur":"soyad",)" + once + "}") << QString::fromUtf8("G\n5 dk önce");
        // A tree is given, so the account label would be wrong, and there is no name to show in
        // its place: the origin is dropped.
        QTest::newRow("tree without a name")
            << QByteArray(R"({"govde":"G","agac_id":7,)" + once + "}") << QString::fromUtf8("G\n5 dk önce");
        // 7.4 must still count as a tree. Were it treated as absent or zero, the account label
        // would appear.
        QTest::newRow("tree id with a fraction")
            << QByteArray(R"({"govde":"G","agac_id":7.4,)" + once + "}") << QString::fromUtf8("G\n5 dk önce");
        QTest::newRow("no age") << QByteArray(R"({"govde":"G"})") << QString::fromUtf8("G\nHesap güvenliği");
        QTest::newRow("nothing") << QByteArray(R"({"tur":"soyad"})") << QStringLiteral("\n");
    }
    void altYazi() {
        QFETCH(QByteArray, bildirim);
        QFETCH(QString, beklenen);
        QCOMPARE(bildirimler::altYazi(*o->bicim, *Kayit::ayristir(bildirim), kSimdi), beklenen);
    }

    // Opening a row: the read mark (none for a read row), the tree switch only to another of the
    // user's trees and never for a security target, then the target; account-level rows open
    // the security screen, except the matches. Failures of the mark and of the switch are silent.
    void acilis_data() {
        // Tree 5 is selected at the start of each row. The expected lines are compared whole, so
        // an extra request or screen fails the row just as a missing one does.
        QTest::addColumn<QByteArray>("bildirim");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<qint64>("agac");  // the selected tree afterwards
        QTest::addColumn<bool>("okundu");  // the row afterwards
        // The full path: id 31 is marked, tree 7 differs from the selected 5 and is fetched, its
        // data is requested, and then person 5 opens with 7 selected.
        QTest::newRow("another tree of the user")
            << QByteArray(R"({"id":31,"agac_id":7,"hedef":"kisi/5"})")
            << QStringList{R"(okundu {"id":31})", "agac_getir 7", "profil 5 @7 veri 1"} << qint64(7) << true;
        // The person target is ignored, because with tree 0 there is no tree to look the person up
        // in.
        QTest::newRow("account level")
            << QByteArray(R"({"id":32,"agac_id":0,"hedef":"kisi/5"})")
            << QStringList{R"(okundu {"id":32})", "guvenlik @5 veri 0"} << qint64(5) << true;
        QTest::newRow("read row") << QByteArray(R"({"id":33,"agac_id":5,"hedef":"kisi/5","okundu":true})")
                                  << QStringList{"profil 5 @5 veri 0"} << qint64(5) << true;
        QTest::newRow("selected tree")
            << QByteArray(R"({"id":34,"agac_id":5,"hedef":"kisi/2"})")
            << QStringList{R"(okundu {"id":34})", "profil 2 @5 veri 0"} << qint64(5) << true;
        // Tree 7 is not selected, yet there is no "agac_getir" line: the security target is
        // recognised before the switch, and what follows the slash does not matter.
        QTest::newRow("security target of a tree")
            << QByteArray(R"({"id":35,"agac_id":7,"hedef":"guvenlik/oturumlar"})")
            << QStringList{R"(okundu {"id":35})", "guvenlik @5 veri 0"} << qint64(5) << true;
        // Tree 99 is not among the user's trees, so the switch is skipped and the target opens in
        // tree 5.
        QTest::newRow("a tree not the user's")
            << QByteArray(R"({"id":36,"agac_id":99,"hedef":"kisi/5"})")
            << QStringList{R"(okundu {"id":36})", "profil 5 @5 veri 0"} << qint64(5) << true;
        QTest::newRow("matches of the account")
            << QByteArray(R"({"id":37,"hedef":"eslesmeler"})")
            << QStringList{R"(okundu {"id":37})", "eslesmeler @5 veri 0"} << qint64(5) << true;
        // The switch does not depend on the target being known: tree 7 stays selected although no
        // screen opens.
        QTest::newRow("unknown target kind")
            << QByteArray(R"({"id":38,"agac_id":7,"hedef":"bilinmez/3"})")
            << QStringList{R"(okundu {"id":38})", "agac_getir 7"} << qint64(7) << true;
        QTest::newRow("no target") << QByteArray(R"({"id":39,"agac_id":5})")
                                   << QStringList{R"(okundu {"id":39})"} << qint64(5) << true;
    }
    void acilis() {
        QFETCH(QByteArray, bildirim);
        QFETCH(QStringList, beklenen);
        QFETCH(qint64, agac);
        QFETCH(bool, okundu);
        o->servis.yanitla("bildirimler", YerelYanit::json(liste(bildirim)));
        auto* e = ac();
        QVERIFY(e);
        // Opening the screen has already requested the list, so the recount is measured against
        // this number and not against zero.
        const auto sayimlar = o->servis.istekler("bildirimler").size();
        gorev::baslat(e->ac(0));
        QTRY_COMPARE(gunluk, beklenen);
        QTRY_COMPARE(o->durum->agacId(), std::optional<qint64>(agac));
        // The selected id can change before the tree's data is requested, hence a separate wait.
        // It applies to the rows that end in a tree other than 5.
        if (agac != 5) QTRY_COMPARE(o->servis.istekler("veri").size(), 1);
        QTRY_COMPARE(e->model()->index(0).data(BildirimModeli::OkunduRol).toBool(), okundu);
        // A change of a read state recounts the badge; a read row changes nothing.
        if (beklenen.front().startsWith(u"okundu"))
            QTRY_COMPARE(o->servis.istekler("bildirimler").size(), sayimlar + 1);
        // QTRY_COMPARE passes at the first match, so a late extra request or screen would slip by.
        // The pause gives it time to arrive before the log is compared again.
        QTest::qWait(50);
        QCOMPARE(gunluk, beklenen);
        QCOMPARE(o->sunum.gunluk(), QStringList{});
    }

    // A failed mark leaves the row unread and opens the target; a failed switch opens it in the
    // tree now selected. Neither is told.
    void sessizHatalar_data() {
        // `okundu` differs because a failed switch comes after a successful mark. The tree
        // afterwards is 7 in both rows: the selection is not taken back when its fetch fails.
        QTest::addColumn<QString>("bozuk");
        QTest::addColumn<bool>("okundu");
        QTest::newRow("mark fails") << "bildirim_okundu" << false;
        QTest::newRow("switch fails") << "agac_getir" << true;
    }
    void sessizHatalar() {
        QFETCH(QString, bozuk);
        QFETCH(bool, okundu);
        o->servis.yanitla("bildirimler", YerelYanit::json(liste(R"({"id":3,"agac_id":7,"hedef":"kisi/5"})")));
        o->servis.yanitla(bozuk, YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        auto* e = ac();
        QVERIFY(e);
        gorev::baslat(e->ac(0));
        // Compares the start of the line only, which leaves the number of "veri" requests open.
        QTRY_VERIFY(!gunluk.isEmpty() && gunluk.back().startsWith(u"profil 5"));
        QCOMPARE(gunluk.front(), QStringLiteral(R"(okundu {"id":3})"));
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(7));
        QCOMPARE(e->model()->index(0).data(BildirimModeli::OkunduRol).toBool(), okundu);
        QCOMPARE(o->sunum.gunluk(), QStringList{});
    }

    // Closed while the tree switches: the switch goes on to its end, the target stays shut.
    void kapanirkenGecis() {
        o->servis.yanitla("bildirimler", YerelYanit::json(liste(R"({"id":3,"agac_id":7,"hedef":"kisi/5"})")));
        // Going back deletes the screen, and a QPointer turns null then; a plain pointer would
        // dangle and could not show it.
        QPointer<BildirimlerEkrani> e = ac();
        QVERIFY(e);
        // Holds back the reply, so the request is logged while the coroutine of ac(0) stays
        // suspended in the switch. That is the moment at which the screen is closed.
        o->servis.tut("agac_getir");
        gorev::baslat(e->ac(0));
        QTRY_COMPARE(gunluk, (QStringList{R"(okundu {"id":3})", "agac_getir 7"}));
        o->gezgin->geriGit();
        QTRY_VERIFY(!e);
        // Set up after the screen is gone and before the reply is released, so the one signal
        // counted comes from the end of the switch.
        QSignalSpy agacGeldi(o->durum.get(), &Durum::agacDegisti);
        QCOMPARE(o->servis.birak("agac_getir"), 1);
        QTRY_COMPARE(agacGeldi.size(), 1);
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(7));
        // Leaves time for a third log line: a coroutine resuming after its screen was deleted
        // would open the profile here.
        QTest::qWait(50);
        QCOMPARE(gunluk, (QStringList{R"(okundu {"id":3})", "agac_getir 7"}));
    }

    // The matches button opens them and marks nothing.
    void eslesmeIstekleri() {
        // Both rows are unread, so a mark sent by mistake would show in the request count below.
        o->servis.yanitla("bildirimler", YerelYanit::json(uzunListe(2)));
        auto* e = ac();
        QVERIFY(e);
        auto* d = gorunen<QToolButton>(e, QStringLiteral("eslesmeIstekleri"));
        QVERIFY(d);
        QCOMPARE(d->accessibleName(), QString::fromUtf8("Eşleşme istekleri"));
        d->click();
        QTRY_COMPARE(gunluk, QStringList{"eslesmeler @5 veri 0"});
        QCOMPARE(o->servis.istekler("bildirim_okundu").size(), 0);
    }

    // "Tümü okundu": one post, the badge recounted and the list loaded again, every row untinted,
    // the place kept; a failure is told and changes nothing.
    void tumuOkundu_data() {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("marked") << true;
        QTest::newRow("fails") << false;
    }
    void tumuOkundu() {
        QFETCH(bool, basarili);
        // The small window makes 40 rows overflow. If they all fitted, the scroll bar would have
        // no range and the check for a positive offset would fail.
        o->gezgin->resize(420, 600);
        o->servis.yanitla("bildirimler", YerelYanit::json(uzunListe(40)));
        auto* e = ac();
        QVERIFY(e);
        auto* liste = e->liste();
        // The current row is set first because doing so may scroll the view to it; the offset set
        // next is then the one that has to survive.
        liste->setCurrentIndex(e->model()->index(25));
        liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum() / 2);
        const int kayma = liste->verticalScrollBar()->value();
        QVERIFY(kayma > 0);
        // Drops the requests made by opening, so the counts below start at the click and front()
        // is the first request it sent.
        o->servis.kayitlariSil();
        // The reply must be in place before the click: on success the reload has to find the rows
        // already read, on failure the list reply stays as it was.
        if (basarili)
            o->servis.yanitla("bildirimler", YerelYanit::json(uzunListe(40, true)));
        else
            o->servis.yanitla("bildirim_okundu", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        gorunen<QPushButton>(e, QStringLiteral("tumuOkundu"))->click();
        if (basarili) {
            QVERIFY(bitti.wait());
            QTRY_COMPARE(o->servis.istekler("bildirimler").size(), 2);  // the reload and the recount
            QCOMPARE(o->servis.istekler().front().eylem(), QStringLiteral("bildirim_okundu"));
            // Marking all sends this flag in one request instead of an id for each row.
            QCOMPARE(o->servis.istekler().front().govde, QByteArray(R"({"hepsi":1})"));
        } else {
            QTRY_COMPARE(o->sunum.gunluk(), QStringList{QString::fromUtf8("mesaj hata: Olmadı.")});
            QCOMPARE(o->servis.istekler("bildirimler").size(), 0);
        }
        // One expectation serves both cases: after success each row is read, after a failure each
        // is still unread.
        for (int i = 0; i < 40; ++i)
            QCOMPARE(e->model()->index(i).data(BildirimModeli::OkunduRol).toBool(), basarili);
        QCOMPARE(liste->verticalScrollBar()->value(), kayma);
        QCOMPARE(liste->currentIndex().row(), 25);
    }

    // A thousand rows: row 600's target opened and left again; that row alone changed, it is
    // painted without the tint, and the list stands where it stood.
    void binSatir() {
        // With a real page on top the list is covered and shown again, as on a user's way back.
        sayfaAc = true;
        o->servis.yanitla("bildirimler", YerelYanit::json(uzunListe(1000)));
        QPointer<BildirimlerEkrani> e = ac();
        QVERIFY(e);
        QCOMPARE(e->model()->rowCount(), 1000);
        auto* liste = e->liste();
        liste->setCurrentIndex(e->model()->index(600));
        // Centring keeps both row 600 and row 601 inside the viewport, which the pixel checks at
        // the end need.
        liste->scrollTo(e->model()->index(600), QAbstractItemView::PositionAtCenter);
        const int kayma = liste->verticalScrollBar()->value();
        QVERIFY(kayma > 0);
        QSignalSpy degisen(e->model(), &QAbstractItemModel::dataChanged);
        liste->satiraBas(600);
        QTRY_VERIFY(o->gezgin->ust() != e.data());
        QCOMPARE(gunluk, (QStringList{R"(okundu {"id":601})", "profil 2 @5 veri 0"}));
        o->gezgin->pop();
        QTRY_COMPARE(o->gezgin->ust(), e.data());
        QTRY_COMPARE(e->model()->index(600).data(BildirimModeli::OkunduRol).toBool(), true);
        // One signal spanning a single row shows that the list was neither reloaded nor marked as
        // a whole; the next two lines pin both ends of its range to row 600.
        QCOMPARE(degisen.size(), 1);
        QCOMPARE(degisen.front().at(0).value<QModelIndex>().row(), 600);
        QCOMPARE(degisen.front().at(1).value<QModelIndex>().row(), 600);
        QCOMPARE(liste->verticalScrollBar()->value(), kayma);
        QCOMPARE(liste->currentIndex().row(), 600);
        // Selection and current row are painted over the background, so both are cleared before
        // the tint is sampled.
        liste->clearSelection();
        liste->setCurrentIndex({});
        liste->viewport()->repaint();
        const QImage resim = liste->viewport()->grab().toImage();
        const QRect acilan = liste->visualRect(e->model()->index(600));
        const QRect sonraki = liste->visualRect(e->model()->index(601));
        // The sampled point lies 3 pixels inside the row's top left corner. It must be within the
        // image, as a pixel read outside it gives no valid colour.
        QVERIFY(resim.rect().contains(acilan.topLeft() + QPoint(3, 3)));
        QVERIFY(resim.rect().contains(sonraki.topLeft() + QPoint(3, 3)));
        // Row 600 is read and must differ from the tint by more than the tolerance of 4; its
        // unread neighbour 601 must match it. The second check proves that the sampling can see
        // the tint at all.
        QVERIFY(!renkYakin(resim.pixelColor(acilan.topLeft() + QPoint(3, 3)), tema::renk::acikYesil, 4));
        QVERIFY(renkYakin(resim.pixelColor(sonraki.topLeft() + QPoint(3, 3)), tema::renk::acikYesil, 4));
    }

    // No notification: the empty state with its text; the bar's buttons stay.
    void bos() {
        // The reply lacks the list key altogether, which must count as an empty list and not as a
        // failed load.
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":0})"));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Bos);
        QCOMPARE(e->halMetni(), QStringLiteral("Bildirim yok."));
        QVERIFY(gorunen<QPushButton>(e, QStringLiteral("tumuOkundu")));
    }

    // A failed first load is the error page with its retry; once rows are shown, a failed reload
    // is told as a note and keeps them.
    void hatalar() {
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), QStringLiteral("Olmadı."));
        auto* tekrar = gorunen<QPushButton>(e, QStringLiteral("tekrarDene"));
        QVERIFY(tekrar);
        o->servis.yanitla("bildirimler", YerelYanit::json(uzunListe(3)));
        // One spy serves both loads, since wait() waits for the next emission. The signal also
        // comes after a load that failed, which the second wait depends on.
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        tekrar->click();
        QVERIFY(bitti.wait());
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(e->model()->rowCount(), 3);
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":false,"message":"Yine olmadı."})"));
        gorunen<QToolButton>(e, QStringLiteral("yenile"))->click();
        QVERIFY(bitti.wait());
        QCOMPARE(o->sunum.gunluk(), QStringList{QString::fromUtf8("mesaj hata: Yine olmadı.")});
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(e->model()->rowCount(), 3);
    }

    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        // Language and scale are applied before the screen is opened, so it is built with them.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Keeps the dot out of the file name. A scale other than 1.0 is named 1_3, so a further
        // scale in the shared table would overwrite those images.
        const QString ek =
            dil + QLatin1Char('_') + (olcek == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_3"));
        // The four rows mix read and unread, tree, account and surname origins, a long body and an
        // empty one, and ages from 5 minutes to 86 days.
        o->servis.yanitla(
            "bildirimler",
            YerelYanit::json(liste(
                R"({"id":1,"tur":"yorum","baslik":"Ayşe bir anınıza yorum yaptı","govde":"“Ne güzel bir gün!”","agac_id":5,"agac_ad":"Yılmaz ailesi","hedef":"ani/4","olusturma":"2026-12-26 09:55:00"},)"
                R"({"id":2,"tur":"guvenlik","baslik":"Yeni bir cihazdan giriş yapıldı","govde":"Ankara, Firefox. Siz değilseniz şifrenizi değiştirin ve tüm oturumları kapatın; hesabınızı korumak için iki adımlı doğrulamayı açın.","hedef":"guvenlik","olusturma":"2026-12-26 07:00:00"},)"
                R"({"id":3,"tur":"bebek","baslik":"Aileye yeni katıldı: Deniz","govde":"Tebrik edin","agac_id":7,"agac_ad":"Kaya","hedef":"tebrik/9","olusturma":"2026-12-20 10:00:00","okundu":true},)"
                R"({"id":4,"tur":"soyad","baslik":"Soyadınız 12 ağaçta geçiyor","govde":"","hedef":"","olusturma":"2026-10-01 10:00:00","okundu":true})")));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->model()->rowCount(), 4);
        // The test checks that an image was saved, not how it looks; judging the picture is left
        // to a person.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("bildirimler_") + ek).isEmpty());
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":0})"));
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        // Reloads the same screen, so the second picture shows the empty state reached from a
        // filled list.
        e->yenidenYukle();
        QVERIFY(bitti.wait());
        QCOMPARE(e->hal(), Ekran::Hal::Bos);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("bildirimler_bos_") + ek).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TstBildirimlerEkrani)
#include "tst_bildirimler_ekrani.moc"
