// The chat: the first load and its final failure, polls that append, withdraw and move the read
// mark without touching the input or the list's place, sends deduplicated against polls in
// either order, the day chips and "Görüldü", the menus, and the poller under covers and after
// the close.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/yoklayici.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/sosyal/mesajlar/sohbet_ekrani.h"
#include "ekranlar/sosyal/mesajlar/sohbet_gorunumu.h"
#include "ekranlar/sosyal/mesajlar/sohbet_modeli.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/liste_satiri.h"
#include "widgets/satirli_alan.h"
#include "widgets/ust_bar.h"

namespace {

// `ek` is spliced in just before the closing brace, so it must start with its own comma: mesaj(40,
// false, "Bak", R"(,"durum":"Tatilde")") gives
// {"id":40,"metin":"Bak","ben":false,"durum":"Tatilde"}. `metin` goes in raw, so a quote or a line
// break in it would break the JSON.
QByteArray mesaj(qint64 id, bool ben, const QByteArray& metin = "Merhaba", const QByteArray& ek = {}) {
    return R"({"id":)" + QByteArray::number(id) + R"(,"metin":")" + metin + R"(","ben":)" +
           (ben ? "true" : "false") + ek + "}";
}
// Here `ek` stands between two commas already written, so it takes none at its ends and must not
// be empty. It replaces the default instead of adding to it: a caller passing its own fields has
// to repeat "yazabilir" if it wants it. An empty `mesajlar` gives an empty array.
QByteArray cevap(const QByteArray& mesajlar, const QByteArray& ek = R"("yazabilir":true)") {
    return R"({"ok":true,)" + ek + R"(,"mesajlar":[)" + mesajlar + "]}";
}
// For the `ek` of cevap. The tree id 5 is what the report tests expect back, as in "uye 9 5";
// answers without this block have no tree, and the report entry goes with it.
const QByteArray kKisi = R"("kisi":{"ad":"Ayşe Yılmaz","agac_id":5},"yazabilir":true)";

// A right click at `yer` of `w`, or the context-menu key.
void menuIste(QWidget* w, QContextMenuEvent::Reason neden, QPoint yer = {}) {
    // Sent and not posted, so the handler has run by the time the call returns and a caller can
    // check at once that nothing happened.
    QContextMenuEvent olay(neden, yer, w->mapToGlobal(yer));
    QApplication::sendEvent(w, &olay);
}

// Ids in row order, so one comparison catches a duplicate, a loss and a wrong order alike.
QList<qint64> kimlikler(const SohbetModeli* m) {
    QList<qint64> l;
    for (int i = 0; i < m->rowCount(); ++i) l << m->mesaj(i).id;
    return l;
}

}  // namespace

// Each data row runs between its own init and cleanup, so every row has a fresh session and
// request log. A test sets the service's answer, opens the chat with `ac`, drives it with `yokla`
// and `gonder`, then checks the model, the widgets, the requests sent and the log of notices and
// questions.
class TstSohbetEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // One "type id tree" line for each report, written by the route that init puts in place; a
    // report without a tree shows 0.
    QStringList sikayetler;

    // Opens the chat with user 9 over the first load `ilk` and waits for it; the poller stays
    // stopped unless asked, so a test polls by hand.
    SohbetEkrani* ac(const QByteArray& ilk, bool yoklasin = false,
                     const QString& ad = QStringLiteral("Ayşe")) {
        // The answer is set before the route opens, because opening the page starts the load that
        // asks for it.
        o->servis.yanitla("mesajlar", YerelYanit::json(ilk));
        o->gezgin->show();
        rota::git(o->baglam, sosyal_rotalari::sohbet, nullptr, SohbetIstegi{9, ad});
        auto* e = qobject_cast<SohbetEkrani*>(o->gezgin->ust());
        // QVERIFY would leave just this helper and let the test run on, so failures come back as
        // null and each caller verifies the pointer.
        if (!e) return nullptr;
        // Stopped before the wait below: the wait runs the event loop, and a tick in it would add
        // a poll that the test did not ask for.
        if (!yoklasin) e->yoklayici()->durdur();
        // If the load is already over its signal has gone by, and waiting for it would run into
        // the timeout. Nothing runs the event loop between this check and the spy, so the signal
        // cannot slip through in between.
        if (e->yukluyor()) {
            QSignalSpy bitti(e, &Ekran::yuklemeBitti);
            if (!bitti.wait()) return nullptr;
        }
        return e;
    }
    // The first load and the polls use the same action; what tells them apart is that a poll
    // carries sonra_id. The list is in the order sent, which tekrarsiz relies on.
    QList<YerelIstek> yoklamalar() const {
        QList<YerelIstek> l;
        for (const auto& i : o->servis.istekler("mesajlar"))
            if (i.sorguDegeri(QStringLiteral("sonra_id"))) l << i;
        return l;
    }
    // Waits for the poll to finish, so the caller can check the model and the widgets directly
    // afterwards. The answer set here replaces the one left from the first load.
    void yokla(SohbetEkrani* e, const QByteArray& yanit) {
        o->servis.yanitla("mesajlar", YerelYanit::json(yanit));
        bekle(e->yokla());
    }
    // The text goes through the input because the page's own send takes no argument and reads it
    // from there. Whatever was typed before is replaced.
    void gonder(SohbetEkrani* e, const QString& metin, const QByteArray& yanit) {
        o->servis.yanitla("mesaj_gonder", YerelYanit::json(yanit));
        e->girdi()->setPlainText(metin);
        bekle(e->gonder());
    }

private Q_SLOTS:
    // Once for the process, before any window is built.
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        sikayetler.clear();
        // The interval is static and outlives a test, so it is reset on both sides of each one; a
        // test that wants its own sets it before calling `ac`.
        Yoklayici::testAraligi = 0;
        o = std::make_unique<Oturum>();
        // Stands in for the report page: it notes what it was asked to report and answers true at
        // once, so no page opens over the chat.
        o->rotalar.degistir(
            hesap_rotalari::sikayetEt, [this](Baglam&, QWidget*, SikayetIstegi s) -> QCoro::Task<bool> {
                sikayetler
                    << QStringLiteral("%1 %2 %3").arg(s.hedefTur).arg(s.hedefId).arg(s.agacId.value_or(0));
                co_return true;
            });
        o->yukle();
        // Forgets the requests made while the session loaded, so that the counts in the tests
        // start from zero.
        o->servis.kayitlariSil();
    }
    void cleanup() {
        // The session goes first, with its pages and their pollers; the process-wide settings are
        // put back once nothing is using them.
        o.reset();
        Yoklayici::testAraligi = 0;
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // Sends and polls in either order keep every message once, in arrival order; the poll's
    // cursor is the highest id a load or poll gave, never the send's.
    void tekrarsiz_data() {
        // "gonder:<answer id>" or "yokla:<ids>", an id ending in "b" being one's own
        QTest::addColumn<QStringList>("adimlar");
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::addColumn<QStringList>("sonraIdleri");  // sonra_id of each poll
        // The poll still asks after 40, as the send did not move the cursor, so 41 comes a second
        // time and is dropped by its id.
        QTest::newRow("poll brings what the send gave")
            << QStringList{"gonder:41", "yokla:41b"} << QList<qint64>{40, 41} << QStringList{"40"};
        QTest::newRow("send answers what a poll brought")
            << QStringList{"yokla:41b", "gonder:41"} << QList<qint64>{40, 41} << QStringList{"40"};
        // The send appends 42 while the cursor stays at 40. The first poll asks after 40 and gets
        // 41 and 42: 41 goes to the end, 42 is held already, hence the order 40, 42, 41. The next
        // poll asks after 42. Had the send moved the cursor to 42, message 41 would have been
        // skipped for good.
        QTest::newRow("the other side stored one just before the send")
            << QStringList{"gonder:42", "yokla:41,42b", "yokla:"} << QList<qint64>{40, 42, 41}
            << QStringList{"40", "42"};
    }
    void tekrarsiz() {
        QFETCH(QStringList, adimlar);
        QFETCH(QList<qint64>, beklenen);
        QFETCH(QStringList, sonraIdleri);
        auto* e = ac(cevap(mesaj(40, false)));
        QVERIFY(e);
        for (const QString& adim : adimlar) {
            // "yokla:41,42b" splits into "yokla" and "41,42b". For "yokla:" the value is empty,
            // and skipping empty parts makes it a poll that brings no messages.
            const QString tur = adim.section(u':', 0, 0), deger = adim.section(u':', 1);
            if (tur == u"gonder") {
                gonder(e, QStringLiteral("Selam"),
                       R"({"ok":true,"mesaj":)" + mesaj(deger.toLongLong(), true, "Selam") + "}");
            } else {
                QByteArray liste;
                for (const QString& id : deger.split(u',', Qt::SkipEmptyParts)) {
                    if (!liste.isEmpty()) liste += ',';
                    // The "b" is removed before the number is read, since toLongLong gives 0 for
                    // text it cannot parse whole.
                    liste += mesaj(QString(id).remove(u'b').toLongLong(), id.endsWith(u'b'));
                }
                yokla(e, cevap(liste));
            }
        }
        QCOMPARE(kimlikler(e->model()), beklenen);
        QStringList gonderilen;
        for (const auto& y : yoklamalar()) gonderilen << y.deger(QStringLiteral("sonra_id"));
        QCOMPARE(gonderilen, sonraIdleri);
        // A duplicate is dropped silently: no notice and no question came up along the way.
        QCOMPARE(o->sunum.gunluk(), QStringList{});
    }

    // What is sent: the text trimmed, nothing for blank text; the input empties only on success.
    void gonderim_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gonderilen");  // empty: no request
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("trimmed") << " \n Merhaba\nnasılsın \t\n"
                                 << "Merhaba\nnasılsın" << true << "";
        // Blank text is left exactly as typed, since the input is emptied by a successful send and
        // none takes place.
        QTest::newRow("blank") << "  \n\t \n"
                               << "" << true << "  \n\t \n";
        QTest::newRow("failure keeps the text") << "Selam"
                                                << "Selam" << false << "Selam";
    }
    void gonderim() {
        QFETCH(QString, yazilan);
        QFETCH(QString, gonderilen);
        QFETCH(bool, basarili);
        QFETCH(QString, kalan);
        auto* e = ac(cevap({}));
        QVERIFY(e);
        // For blank text this answer is set but not fetched. The request count below proves that,
        // and the model stays empty although the answer holds a message.
        gonder(e, yazilan,
               basarili ? R"({"ok":true,"mesaj":)" + mesaj(50, true, "x") + "}"
                        : QByteArray(R"({"ok":false,"message":"Gönderilemedi."})"));
        const auto istekler = o->servis.istekler("mesaj_gonder");
        QCOMPARE(istekler.size(), gonderilen.isEmpty() ? 0 : 1);
        if (!gonderilen.isEmpty()) {
            // The body is parsed instead of compared as text, so the order of its fields does not
            // matter. The line break inside the message has to survive; just the ends are trimmed.
            const Kayit govde = *Kayit::ayristir(istekler.front().govde);
            QCOMPARE(govde.alan("metin"), gonderilen);
            QCOMPARE(govde["kullanici_id"].kimlik(), qint64(9));
            // A chat is addressed by the user alone; the tree id must not leak into the request.
            QVERIFY(!govde.icerir("agac_id"));
        }
        QCOMPARE(e->girdi()->toPlainText(), kalan);
        QCOMPARE(e->model()->rowCount(), basarili && !gonderilen.isEmpty() ? 1 : 0);
        // The failure text from the server is shown as an error notice. On success, and for blank
        // text, nothing is shown.
        QCOMPARE(o->sunum.gunluk(),
                 basarili ? QStringList{} : QStringList{QString::fromUtf8("mesaj hata: Gönderilemedi.")});
        // The button comes back after a failure too, otherwise the kept text could not be sent
        // again.
        QVERIFY(e->findChild<QToolButton*>(QStringLiteral("gonderDugmesi"))->isEnabled());
    }

    // While a send is under way the button is off and a second press sends nothing.
    void gonderirken() {
        auto* e = ac(cevap({}));
        QVERIFY(e);
        auto* dugme = e->findChild<QToolButton*>(QStringLiteral("gonderDugmesi"));
        o->servis.yanitla("mesaj_gonder",
                          YerelYanit::json(R"({"ok":true,"mesaj":)" + mesaj(50, true, "Selam") + "}"));
        // Holding the answer back keeps the first send under way for as long as the test needs to
        // look at the button and try again.
        o->servis.tut(QStringLiteral("mesaj_gonder"));
        e->girdi()->setPlainText(QStringLiteral("Selam"));
        dugme->click();
        QTRY_COMPARE(o->servis.istekler("mesaj_gonder").size(), 1);
        QVERIFY(!dugme->isEnabled());
        // The second send has to return by itself while the first is still held. If it queued
        // behind the first one, this wait could not end, as the answer is released on the next
        // line.
        bekle(e->gonder());
        // One held request is released, which shows that the second attempt did not reach the
        // service.
        QCOMPARE(o->servis.birak(QStringLiteral("mesaj_gonder")), 1);
        QTRY_VERIFY(dugme->isEnabled());
        QCOMPARE(o->servis.istekler("mesaj_gonder").size(), 1);
        QCOMPARE(kimlikler(e->model()), QList<qint64>{50});
        QCOMPARE(e->girdi()->toPlainText(), QString());
    }

    // The input is one line high and grows with its lines up to five, then scrolls.
    void girdiBuyur_data() {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("yukseklik");  // in lines
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("five") << 5 << 5;
        QTest::newRow("eight") << 8 << 5;
    }
    void girdiBuyur() {
        QFETCH(int, satir);
        QFETCH(int, yukseklik);
        auto* e = ac(cevap({}));
        QVERIFY(e);
        auto* girdi = e->girdi();
        QTRY_VERIFY(girdi->isVisible());
        // The empty height is one line plus the frame and margins. Measuring from it keeps those
        // out of the sum: eight lines give `bos` + 4 line heights, the same as five.
        const int bos = girdi->height();
        const int satirBoyu = QFontMetrics(girdi->font()).lineSpacing();
        QStringList satirlar;
        for (int i = 0; i < satir; ++i) satirlar << QStringLiteral("satır");
        girdi->setPlainText(satirlar.join(u'\n'));
        QTRY_COMPARE(girdi->height(), bos + (yukseklik - 1) * satirBoyu);
        // Growth has to be undone as well, or the input would stay tall after a long message is
        // sent.
        girdi->clear();
        QTRY_COMPARE(girdi->height(), bos);
    }

    // A poll's withdrawals: a held id turns into the withdrawn bubble (no text, no quote), only
    // that row changes; an id not held changes nothing.
    void geriAlinan_data() {
        QTest::addColumn<QByteArray>("silinen");
        QTest::addColumn<QList<bool>>("silindi");
        QTest::addColumn<int>("degisen");
        QTest::newRow("held") << QByteArray("[40]") << QList<bool>{true, false} << 1;
        // 99 is not held and comes first in the list, so it must not stop 41 from being handled.
        // One change signal is expected, for row 1.
        QTest::newRow("held and not held") << QByteArray("[99,41]") << QList<bool>{false, true} << 1;
        QTest::newRow("not held") << QByteArray("[99]") << QList<bool>{false, false} << 0;
        // A null list counts as no withdrawals.
        QTest::newRow("none") << QByteArray("null") << QList<bool>{false, false} << 0;
    }
    void geriAlinan() {
        QFETCH(QByteArray, silinen);
        QFETCH(QList<bool>, silindi);
        QFETCH(int, degisen);
        // Message 40 carries a quoted status, so the test can see that a withdrawal takes the
        // quote away along with the text.
        auto* e = ac(cevap(mesaj(40, false, "Bak", R"(,"durum":"Tatilde")") + "," + mesaj(41, false)));
        QVERIFY(e);
        QCOMPARE(e->model()->index(0).data(SohbetModeli::DurumRol).toString(), QStringLiteral("Tatilde"));
        // Attached after the load, so it counts changes from the poll and nothing earlier.
        QSignalSpy degisenler(e->model(), &QAbstractItemModel::dataChanged);
        yokla(e, cevap({}, R"("yazabilir":true,"silinen":)" + silinen));
        QCOMPARE(degisenler.size(), degisen);
        for (int i = 0; i < 2; ++i) {
            const QModelIndex r = e->model()->index(i);
            QCOMPARE(r.data(SohbetModeli::SilindiRol).toBool(), silindi[i]);
            if (silindi[i]) {
                QCOMPARE(r.data().toString(), QString());
                QVERIFY(r.data(SohbetModeli::DurumRol).isNull());
            }
        }
        // A withdrawn bubble has no menu: neither a right click nor the menu key opens one.
        QSignalSpy istenen(e->liste(), &SohbetGorunumu::menuIstendi);
        // The menu key's event goes to the list itself and acts on the current row, whereas the
        // right clicks in mesajMenusu go to the viewport and act on a position.
        for (int i = 0; i < 2; ++i) {
            e->liste()->setCurrentIndex(e->model()->index(i));
            menuIste(e->liste(), QContextMenuEvent::Keyboard);
        }
        // The list asks for a menu on both rows; the page is what turns down the withdrawn one. So
        // the spy sees two requests, while the log holds one line for each row not withdrawn: 1
        // for "[40]", 2 for "[99]".
        QCOMPARE(istenen.size(), 2);
        QCOMPARE(o->sunum.gunluk().size(), silindi.count(false));
    }

    // "Görüldü" stands under one's own last message only while it is the last one and the read
    // mark reaches it.
    void goruldu_data() {
        QTest::addColumn<QByteArray>("mesajlar");
        QTest::addColumn<QByteArray>("okunan");
        QTest::addColumn<int>("satir");  // -1: nowhere
        QTest::newRow("read up to it") << mesaj(40, false) + "," + mesaj(41, true) << QByteArray("41") << 1;
        // The mark may lie past the last id and need not be a whole number: 45.9 still covers 41.
        QTest::newRow("read beyond it")
            << mesaj(40, false) + "," + mesaj(41, true) << QByteArray("45.9") << 1;
        QTest::newRow("read below it") << mesaj(40, false) + "," + mesaj(41, true) << QByteArray("40") << -1;
        QTest::newRow("no read mark") << mesaj(41, true) << QByteArray() << -1;
        // The mark covers both messages, yet neither row has the note: a withdrawn message does
        // not take it, and it does not fall back to the message before.
        QTest::newRow("a later withdrawn own message")
            << mesaj(41, true) + "," + mesaj(42, true, "", R"(,"silindi":true)") << QByteArray("42") << -1;
        QTest::newRow("a later message of theirs")
            << mesaj(41, true) + "," + mesaj(42, false) << QByteArray("42") << -1;
        QTest::newRow("theirs last") << mesaj(41, false) << QByteArray("41") << -1;
    }
    void goruldu() {
        QFETCH(QByteArray, mesajlar);
        QFETCH(QByteArray, okunan);
        QFETCH(int, satir);
        // Without a mark the field is left out of the answer altogether, not sent as null or 0.
        const QByteArray ek = okunan.isEmpty() ? QByteArray(R"("yazabilir":true)")
                                               : R"("yazabilir":true,"karsi_okunan":)" + okunan;
        auto* e = ac(cevap(mesajlar, ek));
        QVERIFY(e);
        // Every row is checked, so the note must be on the expected row and on no other. -1
        // matches no row, which makes all of them expect false.
        for (int i = 0; i < e->model()->rowCount(); ++i)
            QCOMPARE(e->model()->index(i).data(SohbetModeli::GorulduRol).toBool(), i == satir);
    }

    // A read mark moving in a poll changes the last row alone; a message appended lays out the
    // new row and the one before it (whose "Görüldü" may go), not the others.
    void okunanVeEklenen() {
        QByteArray ilk;
        // Even ids are one's own, so the last message, id 30 in row 29, can take the note.
        for (int i = 1; i <= 30; ++i) ilk += (i > 1 ? "," : "") + mesaj(i, i % 2 == 0);
        auto* e = ac(cevap(ilk));
        QVERIFY(e);
        QSignalSpy degisen(e->model(), &QAbstractItemModel::dataChanged);
        yokla(e, cevap({}, R"("yazabilir":true,"karsi_okunan":30)"));
        QCOMPARE(degisen.size(), 1);
        // The first argument of dataChanged is the top left index of the changed range.
        QCOMPARE(degisen.front().front().value<QModelIndex>().row(), 29);
        QVERIFY(e->model()->index(29).data(SohbetModeli::GorulduRol).toBool());
        // Taken after the read mark has moved, so the difference below counts the append alone.
        const int olculen = e->liste()->olcumSayisi();
        QSignalSpy sifirlanan(e->model(), &QAbstractItemModel::modelReset);
        // The mark stays at 30, so when row 29 loses its note the cause can only be that it is no
        // longer last.
        yokla(e, cevap(mesaj(31, false), R"("yazabilir":true,"karsi_okunan":30)"));
        // Row 30 is new, and row 29 is measured again because its note has gone and its height
        // with it. A reset would pass through every row and lose the list's place.
        QCOMPARE(e->liste()->olcumSayisi() - olculen, 2);
        QCOMPARE(sifirlanan.size(), 0);
        QVERIFY(!e->model()->index(29).data(SohbetModeli::GorulduRol).toBool());
    }

    // A long conversation shapes only the rows it shows: the rest hold a guess until they come
    // into view, and then have the height their bubble needs.
    void gorunenlerOlculur() {
        // Narrow enough for the long text to wrap, so the bubbles differ in height and a guessed
        // height shows up as wrong.
        o->gezgin->resize(420, 600);
        QByteArray ilk;
        for (int i = 1; i <= 300; ++i)
            ilk += (i > 1 ? "," : "") +
                   mesaj(i, i % 2 == 0,
                         i % 3 ? QByteArray("Kısa")
                               : QByteArray("Uzun bir mesaj, birkaç satıra sarılacak kadar uzun "
                                            "ve biraz daha uzun bir metin burada"));
        auto* e = ac(cevap(ilk));
        QVERIFY(e);
        auto* liste = e->liste();
        // While the list has no range, value and maximum are both 0 and the next check would pass
        // before any layout; this one waits for a real range first.
        QTRY_VERIFY(liste->verticalScrollBar()->value() > 0);
        QTRY_COMPARE(liste->verticalScrollBar()->value(), liste->verticalScrollBar()->maximum());
        // With 300 rows, fewer than 60 measurements leave room for the rows in view and some
        // repeats, but not for measuring the whole conversation.
        QVERIFY2(liste->olcumSayisi() < 60, qPrintable(QString::number(liste->olcumSayisi())));
        // Compares the height each visible row has in the list with what the delegate works out
        // for the viewport's width and the list's font. The rows are found by intersection, so
        // partly visible ones count too. A failing check leaves the lambda alone, but the test is
        // still marked as failed.
        const auto olculmusMu = [&] {
            QStyleOptionViewItem s;
            s.rect = QRect(0, 0, liste->viewport()->width(), 0);
            s.font = liste->font();
            int gorunen = 0;
            for (int i = 0; i < e->model()->rowCount(); ++i) {
                const QRect r = liste->visualRect(e->model()->index(i));
                if (!r.intersects(liste->viewport()->rect())) continue;
                ++gorunen;
                QCOMPARE(r.height(), liste->itemDelegate()->sizeHint(s, e->model()->index(i)).height());
            }
            // Guards against passing with nothing compared, as would happen if no row met the
            // viewport.
            QVERIFY(gorunen > 3);
        };
        olculmusMu();
        // The list opened at its end, so these top rows have held a guess so far. The jump to the
        // middle below does the same for rows passed over.
        liste->verticalScrollBar()->setValue(0);
        olculmusMu();
        liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum() / 2);
        olculmusMu();
    }

    // Each message's day and time come from the session's clock less its age; a new day opens
    // with a chip.
    void gunler_data() {
        QTest::addColumn<QDateTime>("simdi");
        QTest::addColumn<QList<bool>>("cipler");
        QTest::addColumn<QStringList>("saatler");
        // 12:00:30 less 150 s is 11:58:00, and less 10 s is 12:00:20. With the fraction kept, the
        // first would be 11:57:59.1 and show as 11:57. The first message opens its day, so it has
        // a chip in both cases.
        QTest::newRow("one day") << QDateTime(QDate(2026, 3, 10), QTime(12, 0, 30))
                                 << QList<bool>{true, false} << QStringList{"11:58", "12:00"};
        // 00:00:30 less 150 s is 23:58:00 of the day before, so the second message begins a new
        // day and gets a chip of its own.
        QTest::newRow("across midnight") << QDateTime(QDate(2026, 3, 10), QTime(0, 0, 30))
                                         << QList<bool>{true, true} << QStringList{"23:58", "00:00"};
    }
    void gunler() {
        QFETCH(QDateTime, simdi);
        QFETCH(QList<bool>, cipler);
        QFETCH(QStringList, saatler);
        // Replaced before the chat opens, because the ages are turned into times against this
        // clock. The fixed moment keeps the result independent of when the test runs.
        o->baglam.saat = Saat([simdi] { return simdi; });
        // Ages of 150.9 s (whole seconds count) and 10 s.
        auto* e = ac(cevap(mesaj(1, false, "a", R"(,"once_sn":150.9)") + "," +
                           mesaj(2, true, "b", R"(,"once_sn":10)")));
        QVERIFY(e);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(e->model()->index(i).data(SohbetModeli::GunCipiRol).toBool(), cipler[i]);
            QCOMPARE(e->model()->index(i).data(SohbetModeli::SaatRol).toString(), saatler[i]);
        }
        // A message without an age is taken as sent now.
        QCOMPARE(sohbet_modeli::zamanla(*Kayit::ayristir(R"({"id":1})"), simdi), simdi);
        QCOMPARE(sohbet_modeli::iki(7), QStringLiteral("07"));
    }

    // Typed text with the cursor mid-text and a selection, the input focused: polls that add,
    // withdraw and take the right to write away and back leave all of it as it was; one that adds
    // nothing leaves the list where the user put it.
    void girdiKorunur() {
        o->gezgin->resize(420, 600);
        QByteArray ilk;
        for (int i = 1; i <= 40; ++i)
            ilk += (i > 1 ? "," : "") + mesaj(i, i % 3 == 0, "Uzunca bir mesaj metni");
        auto* e = ac(cevap(ilk));
        QVERIFY(e);
        // Qt gives the keyboard focus to a widget in the active window, so the focus checks below
        // depend on this.
        QApplication::setActiveWindow(o->gezgin.get());
        auto* girdi = e->girdi();
        girdi->setFocus();
        QTRY_VERIFY(girdi->hasFocus());
        QTest::keyClicks(girdi, QStringLiteral("Aksam geliyor musunuz"));
        QTextCursor imlec = girdi->textCursor();
        // Selects "geliyor": "Aksam " takes positions 0 to 5, the anchor stands at 6 and the
        // cursor at 13. Setting the text again would reset both, even with identical text.
        imlec.setPosition(6);
        imlec.setPosition(13, QTextCursor::KeepAnchor);
        girdi->setTextCursor(imlec);
        auto* kaydirma = e->liste()->verticalScrollBar();
        QTRY_VERIFY(kaydirma->maximum() > 0);
        QTRY_COMPARE(kaydirma->value(), kaydirma->maximum());
        // Halfway, so that a jump to either end would show.
        kaydirma->setValue(kaydirma->maximum() / 2);
        const int yer = kaydirma->value();

        const auto ayniMi = [&] {
            QCOMPARE(girdi->toPlainText(), QStringLiteral("Aksam geliyor musunuz"));
            QCOMPARE(girdi->textCursor().anchor(), 6);
            QCOMPARE(girdi->textCursor().position(), 13);
            QVERIFY(girdi->hasFocus());
        };
        yokla(e, cevap({}, R"("yazabilir":true,"silinen":[3])"));
        ayniMi();
        QCOMPARE(kaydirma->value(), yer);
        yokla(e, cevap({}, R"("yazabilir":false)"));
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("yazmaCubugu"))->isVisible());
        QVERIFY(e->findChild<QWidget*>(QStringLiteral("yazamazNotu"))->isVisible());
        // Just the text is compared here, not the whole state: a hidden input cannot hold the
        // focus. Once the bar is back, the full check demands the focus, the anchor and the cursor
        // again.
        QCOMPARE(girdi->toPlainText(), QStringLiteral("Aksam geliyor musunuz"));
        yokla(e, cevap({}, R"("yazabilir":true)"));
        QVERIFY(e->findChild<QWidget*>(QStringLiteral("yazmaCubugu"))->isVisible());
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("yazamazNotu"))->isVisible());
        ayniMi();
        QCOMPARE(kaydirma->value(), yer);
        // A message added: the list goes to the end over 220 ms; the input stays as it was.
        yokla(e, cevap(mesaj(41, false)));
        // The running animation shows that the list glides to the end instead of jumping there.
        QTRY_COMPARE(e->liste()->kaydirma()->state(), QAbstractAnimation::Running);
        QCOMPARE(e->liste()->kaydirma()->duration(), 220);
        QTRY_COMPARE(kaydirma->value(), kaydirma->maximum());
        ayniMi();
        QCOMPARE(e->model()->rowCount(), 41);
    }

    // The poller: three ticks give three polls with sonra_id, also under a sheet or a pushed page
    // and while earlier polls still wait; the application coming back polls at once; after the
    // close nothing more is asked.
    void yoklama_data() {
        QTest::addColumn<QString>("ortu");
        QTest::addColumn<bool>("bekletilir");
        QTest::newRow("open") << "" << false;
        QTest::newRow("under a sheet") << "altPanel" << false;
        QTest::newRow("under a page") << "sayfa" << false;
        QTest::newRow("answers held") << "" << true;
    }
    void yoklama() {
        QFETCH(QString, ortu);
        QFETCH(bool, bekletilir);
        // Set before the page is opened, since its poller is made with it. The clock at the end of
        // the test uses the same 60 ms.
        Yoklayici::testAraligi = 60;
        // A guarded pointer, because the page is destroyed during the test and its turning null is
        // how the close is noticed.
        QPointer<SohbetEkrani> e = ac(cevap(mesaj(40, false)), true);
        QVERIFY(e);
        QPointer<QWidget> ortusu = new QWidget;
        // Both calls last as long as the cover is open, so they run as tasks of their own and the
        // test goes on. The lambdas take the pointers as parameters, which are copied into the
        // coroutine; captures would die with the temporary lambda.
        if (ortu == u"altPanel")
            gorev::baslat([](Gezgin* g, QWidget* w) -> QCoro::Task<void> { co_await g->altPanel(w); }(
                                                        o->gezgin.get(), ortusu));
        else if (ortu == u"sayfa")
            gorev::baslat([](Gezgin* g, QWidget* w) -> QCoro::Task<void> { co_await g->push(w); }(
                                                        o->gezgin.get(), ortusu));
        else
            delete ortusu;
        if (ortu == u"sayfa") QTRY_VERIFY(!e->isVisible());
        // Held after the first load is through, so it is the polls that go unanswered. Reaching
        // three of them shows that a tick does not wait for the poll before it.
        if (bekletilir) o->servis.tut(QStringLiteral("mesajlar"));
        QTRY_VERIFY(yoklamalar().size() >= 3);
        for (const auto& y : yoklamalar()) {
            QCOMPARE(y.deger(QStringLiteral("sonra_id")), QStringLiteral("40"));
            QCOMPARE(y.deger(QStringLiteral("kullanici_id")), QStringLiteral("9"));
            QVERIFY(!y.sorguDegeri(QStringLiteral("agac_id")));
        }
        if (bekletilir) o->servis.birak(QStringLiteral("mesajlar"));

        // With the ticks off, the one further poll can be put down to the application coming back.
        e->yoklayici()->durdur();
        const auto once = yoklamalar().size();
        o->platform.uygulamaDurumu.devamEttir();
        QTRY_COMPARE(yoklamalar().size(), once + 1);

        // Running again, so that afterwards it is the close that ends the polling and not the stop
        // above.
        e->yoklayici()->baslat();
        // Null when there was no cover, as it was deleted above. The cover has to go first, or the
        // step back would close it instead of the chat.
        if (ortusu) Gezgin::kapat(ortusu);
        QTRY_COMPARE(o->gezgin->ust(), e.data());
        o->gezgin->geriGit();
        QTRY_VERIFY(!e);
        // A clock of the same interval. A poll sent just before the close may still reach the
        // service, so count after three ticks; the next three pass with no further poll.
        QWidget saatSahibi;
        saatSahibi.show();
        // Declared after its owner widget and so destroyed before it. Its task does nothing; what
        // matters is its tick count, which measures time in poll intervals without a fixed sleep.
        Yoklayici saat(&saatSahibi, std::chrono::milliseconds(60), []() -> QCoro::Task<void> { co_return; });
        saat.baslat();
        QTRY_VERIFY(saat.yoklamaSayisi() >= 3);
        // Counts every request to the action, first loads included, so a reload after the close
        // would show too.
        const auto kapaninca = o->servis.istekler("mesajlar").size();
        QTRY_VERIFY(saat.yoklamaSayisi() >= 6);
        QCOMPARE(o->servis.istekler("mesajlar").size(), kapaninca);
    }

    // A failed first load is final: its text in the body with the chat icon, no retry, no input,
    // and the poller asks nothing.
    void ilkHata() {
        Yoklayici::testAraligi = 30;
        // The poller is left running. A failed load ends with the same signal as a good one,
        // otherwise `ac` would return null here.
        auto* e = ac(R"({"ok":false,"message":"Sohbet açılamadı."})", true);
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), QString::fromUtf8("Sohbet açılamadı."));
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("tekrarDene")));
        QVERIFY(!e->girdi()->isVisible());
        // The ticks do go on, so the single request below, the first load, means that they ask
        // nothing and not that the poller is dead.
        QTRY_VERIFY(e->yoklayici()->yoklamaSayisi() >= 3);
        QCOMPARE(o->servis.istekler("mesajlar").size(), 1);
        // The failure is told in the body and not in a notice as well.
        QCOMPARE(o->sunum.gunluk(), QStringList{});
    }

    // The title: the other side's name, else the name given; with neither, empty with "?".
    void baslik_data() {
        QTest::addColumn<QString>("verilen");
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("harfler");
        // The name in the answer wins over the one passed to the route, and the initials follow
        // it: "Ayşe Yılmaz" gives "AY".
        QTest::newRow("their name") << "Ayşe" << kKisi << QString::fromUtf8("Ayşe Yılmaz") << "AY";
        QTest::newRow("the name given") << "Can Kaya" << QByteArray(R"("yazabilir":true)") << "Can Kaya"
                                        << "CK";
        QTest::newRow("neither") << "" << QByteArray(R"("yazabilir":true)") << ""
                                 << "?";
    }
    void baslik() {
        QFETCH(QString, verilen);
        QFETCH(QByteArray, ek);
        QFETCH(QString, baslik);
        QFETCH(QString, harfler);
        auto* e = ac(cevap({}, ek), false, verilen);
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QWidget* bar = nullptr;
        // The page may hold more than one bar, so the one in view is looked at.
        for (auto* b : e->findChildren<UstBar*>())
            if (b->isVisible()) bar = b;
        QVERIFY(bar);
        QCOMPARE(bar->findChild<Yazi*>(QStringLiteral("baslik"))->text(), baslik);
        QCOMPARE(bar->findChild<YuvarlakAv*>(QStringLiteral("sohbetAvatari"))->basHarfler(), harfler);
        QVERIFY(e->findChild<QWidget*>(QStringLiteral("bosNotu"))->isVisible());
        QVERIFY(!e->liste()->isVisible());
        // An empty conversation becomes a list once a message comes; with none held the poll
        // asks after 0.
        yokla(e, cevap(mesaj(1, false)));
        QCOMPARE(yoklamalar().size(), 1);
        QCOMPARE(yoklamalar().front().deger(QStringLiteral("sonra_id")), QStringLiteral("0"));
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("bosNotu"))->isVisible());
        QVERIFY(e->liste()->isVisible());
    }

    // The conversation menu: its entries in order, reports only with the other side's tree;
    // what each does and whether the chat stays open.
    void ustMenu_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<QString>("secim");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<QStringList>("girdiler");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<QString>("istek");  // action, tur
        QTest::addColumn<bool>("kapanir");
        // Entries are named by object name, so the test does not depend on the language. The
        // shorter list is for answers without the other side's tree.
        const QStringList dort{"gizle", "sessiz", "engel", "sikayet"}, uc{"gizle", "sessiz", "engel"};
        // Muting asks no question: the answer prepared here is false, and the request is still
        // sent.
        QTest::newRow("mute") << kKisi << "sessiz" << false << dort
                              << QStringList{QString::fromUtf8(
                                     "mesaj: Ayşe Yılmaz sessize alındı; bildirimlerini almayacaksınız.")}
                              << "engelle sessiz" << false;
        QTest::newRow("block") << kKisi << "engel" << true << dort
                               << QStringList{QString::fromUtf8(
                                                  "onaySor tehlike: Ayşe Yılmaz kişisini engelle / Engelle"),
                                              QString::fromUtf8("mesaj: Engellendi.")}
                               << "engelle engel" << true;
        QTest::newRow("block cancelled")
            << kKisi << "engel" << false << dort
            << QStringList{QString::fromUtf8("onaySor tehlike: Ayşe Yılmaz kişisini engelle / Engelle")} << ""
            << false;
        // The action and its tur are split at the first space. With "sohbet_sil " the second part
        // is empty, which expects a body with no tur.
        QTest::newRow("hide") << QByteArray(R"("yazabilir":true)") << "gizle" << true << uc
                              << QStringList{QString::fromUtf8("onaySor tehlike: Sohbeti sil / Sil")}
                              << "sohbet_sil " << true;
        QTest::newRow("hide cancelled")
            << QByteArray(R"("yazabilir":true)") << "gizle" << false << uc
            << QStringList{QString::fromUtf8("onaySor tehlike: Sohbeti sil / Sil")} << "" << false;
        QTest::newRow("report") << kKisi << "sikayet" << false << dort << QStringList{} << "" << false;
    }
    void ustMenu() {
        QFETCH(QByteArray, ek);
        QFETCH(QString, secim);
        QFETCH(bool, onay);
        QFETCH(QStringList, girdiler);
        QFETCH(QStringList, gunluk);
        QFETCH(QString, istek);
        QFETCH(bool, kapanir);
        QPointer<SohbetEkrani> e = ac(cevap({}, ek));
        QVERIFY(e);
        QMenu* menu = nullptr;
        // The menu itself has not been opened and is not visible, so the visible one of its
        // parents tells which menu belongs to the bar on screen.
        for (auto* m : e->findChildren<QMenu*>(QStringLiteral("sohbetSecenekleri")))
            if (m->parentWidget()->isVisible()) menu = m;
        QVERIFY(menu);
        QStringList adlar;
        QAction* hedef = nullptr;
        for (QAction* a : menu->actions()) {
            adlar << a->objectName();
            if (a->objectName() == secim) hedef = a;
        }
        QCOMPARE(adlar, girdiler);
        QVERIFY(hedef);
        // Prepared before the trigger, since the question may be asked while the trigger is still
        // running.
        o->sunum.cevaplar << onay;
        // Triggered directly, without popping up the menu, which would need an event loop of its
        // own.
        hedef->trigger();
        if (secim == u"sikayet") {
            QTRY_COMPARE(sikayetler, QStringList{"uye 9 5"});
        } else {
            QTRY_COMPARE(o->sunum.gunluk(), gunluk);
        }
        if (!istek.isEmpty()) {
            QTRY_COMPARE(o->servis.istekler(istek.section(u' ', 0, 0)).size(), 1);
            const Kayit govde = *Kayit::ayristir(o->servis.istekler(istek.section(u' ', 0, 0)).front().govde);
            QCOMPARE(govde["kullanici_id"].kimlik(), qint64(9));
            QCOMPARE(govde.alan("tur"), istek.section(u' ', 1));
            QVERIFY(!govde.icerir("agac_id"));
        } else {
            // A cancelled question and a report must reach neither of the two actions.
            QCOMPARE(o->servis.istekler("engelle").size() + o->servis.istekler("sohbet_sil").size(), 0);
        }
        // The page closes after the answer has arrived, so its end is waited for. Otherwise the
        // same page must still be on top.
        if (kapanir)
            QTRY_VERIFY(!e);
        else
            QCOMPARE(o->gezgin->ust(), e.data());
    }

    // A message's sheet: withdrawing one's own after the question; reporting theirs with the
    // tree of the other side; theirs without a tree opens an empty sheet.
    void mesajMenusu_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<bool>("ben");
        QTest::addColumn<QStringList>("girdiler");
        QTest::addColumn<QStringList>("gunluk");
        QTest::newRow("own") << kKisi << true << QStringList{"geriAl"}
                             << QStringList{QStringLiteral("altPanel: mesajMenusu"),
                                            QString::fromUtf8("onaySor tehlike: Mesajı geri al / Geri al")};
        QTest::newRow("theirs") << kKisi << false << QStringList{"sikayet"}
                                << QStringList{"altPanel: mesajMenusu"};
        QTest::newRow("theirs, no tree") << QByteArray(R"("yazabilir":true)") << false << QStringList{}
                                         << QStringList{"altPanel: mesajMenusu"};
    }
    void mesajMenusu() {
        QFETCH(QByteArray, ek);
        QFETCH(bool, ben);
        QFETCH(QStringList, girdiler);
        QFETCH(QStringList, gunluk);
        const bool agacli = ek.contains("agac_id");
        // The sheet's rows are checked on a panel built directly, because in the run below the
        // sheet is answered by the recorder and its content is not looked at.
        std::unique_ptr<QWidget> panel(sohbet_ekrani::mesajSecenekleri(ben, agacli));
        QStringList adlar;
        for (auto* s : panel->findChildren<ListeSatiri*>()) adlar << s->objectName();
        QCOMPARE(adlar, girdiler);

        auto* e = ac(cevap(mesaj(40, ben, "Bak", R"(,"durum":"Tatilde")"), ek));
        QVERIFY(e);
        // A fixed size and a round of events give the bubble a settled place before its area is
        // read.
        e->liste()->resize(400, 300);
        QApplication::processEvents();
        const QRect balon = e->liste()->balonAlani(0);
        QVERIFY(!balon.isEmpty());
        // Answers in the order they are asked for: the row picked in the sheet, then the yes to
        // the withdrawal question. A null answer means the sheet was closed without a choice.
        o->sunum.cevaplar << (girdiler.isEmpty() ? QVariant() : QVariant(girdiler.front())) << true;
        // A right click beside the bubble does nothing; on it, the sheet opens.
        menuIste(e->liste()->viewport(), QContextMenuEvent::Mouse,
                 ben ? QPoint(2, balon.center().y()) : QPoint(balon.right() + 4, balon.center().y()));
        // The click before this landed beside the bubble. One's own bubble stands at the right, so
        // x = 2 is free; theirs stands at the left, so the point 4 pixels past its right edge is.
        QCOMPARE(o->sunum.gunluk(), QStringList{});
        menuIste(e->liste()->viewport(), QContextMenuEvent::Mouse, balon.center());
        // Just the leading entries are compared, so a notice that follows the action does not
        // disturb the check.
        QTRY_COMPARE(o->sunum.gunluk().mid(0, gunluk.size()), gunluk);
        if (ben) {
            QTRY_COMPARE(o->servis.istekler("mesaj_sil").size(), 1);
            const Kayit govde = *Kayit::ayristir(o->servis.istekler("mesaj_sil").front().govde);
            QCOMPARE(govde["mesaj_id"].kimlik(), qint64(40));
            QVERIFY(!govde.icerir("agac_id"));
            // The bubble turns withdrawn in place after the request, without waiting for a poll to
            // report it, and its quote goes too.
            QTRY_VERIFY(e->model()->mesaj(0).silindi);
            QVERIFY(!e->model()->mesaj(0).durum);
        } else if (agacli) {
            QTRY_COMPARE(sikayetler, QStringList{"mesaj 40 5"});
        } else {
            QCOMPARE(sikayetler, QStringList{});
        }
        // Guards the other cases: reporting, or closing the empty sheet, must not withdraw
        // anything.
        QCOMPARE(o->servis.istekler("mesaj_sil").size(), ben ? 1 : 0);
    }

    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        // Applied before the page is opened, so that its texts and sizes are built in the row's
        // language and scale.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek =
            dil + QLatin1Char('_') + (olcek == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_3"));
        // With the time fixed, the pictures do not change from run to run. From 09:15, ages of
        // 40000, 39000 and 36000 s fall on the evening before, at 22:08, 22:25 and 23:15, while
        // 600 and 120 s give 09:05 and 09:13. So a second day chip stands above the fourth
        // message.
        o->baglam.saat = Saat([] { return QDateTime(QDate(2026, 3, 10), QTime(9, 15)); });
        o->gezgin->resize(420, 760);
        auto* e = ac(cevap(
            mesaj(38, false, "Akşam yemeğine geliyor musunuz?", R"(,"once_sn":40000)") + "," +
                mesaj(39, true, "Evet, yedide oradayız. Tatlıyı biz getiriyoruz.", R"(,"once_sn":39000)") +
                "," + mesaj(40, false, "", R"(,"silindi":true,"once_sn":36000)") + "," +
                mesaj(41, false, "Çok güzel olmuş!", R"(,"durum":"Bahçede ilk çiçekler","once_sn":600)") +
                "," + mesaj(42, true, "Teşekkürler 😊", R"(,"once_sn":120)"),
            QByteArray(kKisi) + R"(,"karsi_okunan":42)"));
        QVERIFY(e);
        e->girdi()->setPlainText(QString::fromUtf8("Yarın görüşürüz"));
        // The picture is taken once the list has settled at its end; earlier it could catch the
        // layout half done.
        QTRY_COMPARE(e->liste()->verticalScrollBar()->value(), e->liste()->verticalScrollBar()->maximum());
        QCOMPARE(e->model()->index(4).data(SohbetModeli::GorulduRol).toBool(), true);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("sohbet_") + ek).isEmpty());
        // The same page is mirrored in place and drawn again, which shows whether the bubbles, the
        // bar and the input follow the direction. It is set back afterwards.
        o->gezgin->setLayoutDirection(Qt::RightToLeft);
        QApplication::processEvents();
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("sohbet_rtl_") + ek).isEmpty());
        o->gezgin->setLayoutDirection(Qt::LeftToRight);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class.
QTEST_MAIN(TstSohbetEkrani)
#include "tst_sohbet_ekrani.moc"
