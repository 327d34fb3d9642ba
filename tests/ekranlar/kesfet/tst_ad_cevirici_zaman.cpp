// The name transliterator and the life timeline over the local service: what a conversion
// sends, how an answer reads, a failed one keeping the last; the timeline's title, marks, date
// lines and which events open a profile, its failure in the body, and its line joining from
// row to row at a large text scale, left to right and mirrored.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kesfet/ad_cevirici_ekrani.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kesfet/zaman_cizelgesi_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/dokunulur.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// A well-formed answer that refuses: the JSON parses, but ok is false, so the screens must take
// the failure from the body. Both screens are expected to show its message text, "Olmadı.", word
// for word.
QByteArray hata() { return R"({"ok":false,"error":"x","message":"Olmadı."})"; }

// The first spelling repeats latin, so a correct list of other spellings holds just Vasiya and
// Vasja. There is no alfabe_ad here, which makes the screen fall back to the code Cyrl.
const QByteArray kVasya =
    R"({"ok":true,"alfabe":"Cyrl","latin":"Vasya","varyantlar":["Vasya","Vasiya","Vasja"],"yaklasik":true})";

// Tests address these events by position, so their order matters. Between them they cover a person
// id of 0, a missing one, 2 and -1; an age of 0 and a null age; an unknown kind; and, at index 1,
// a text long enough to wrap.
const QByteArray kCizelge =
    R"({"ok":true,"kisi":{"ad":"Hasan Yılmaz"},"eksik_dogum":false,"olaylar":[)"
    R"({"tur":"dogum","tarih":"1920","yas":0,"metin":"Doğdu","kisi_id":0},)"
    R"({"tur":"tarih","tarih":"1923","yas":3,"metin":"Cumhuriyet ilan edildi. Ülke yeni bir döneme girdi; )"
    R"(bu satır birkaç satıra sarılacak kadar uzun tutuldu."},)"
    R"({"tur":"evlilik","tarih":"1945","yas":25,"metin":"Ayşe ile evlendi","kisi_id":2},)"
    R"({"tur":"xyz","tarih":"1950","yas":null,"metin":"Başka bir olay"},)"
    R"({"tur":"vefat","tarih":"1990","yas":70,"metin":"Vefat etti","kisi_id":-1}]})";

}  // namespace

// Runs both screens against a fresh session for each data row. init loads the session and
// registers a good answer for each service; a test that needs another answer registers it before
// the request goes out, then opens the screen through its route and reads the widgets by object
// name.
class TstAdCeviriciZaman : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Filled by the profile route that cizelge replaces. The test object outlives a single test,
    // so that test clears the list before it counts.
    QList<qint64> acilan_;  // the profiles opened

    AdCeviriciEkrani* cevirici() { return ekranAc<AdCeviriciEkrani>(*o, kesfet_rotalari::adCevirici); }
    // Returns the texts in the fixed order of the names below, not in layout order, leaving out
    // hidden labels. All four labels must exist even when hidden, because the pointer is used
    // directly.
    static QStringList gorunen(QWidget* e) {
        QStringList l;
        for (const char* ad : {"zatenLatin", "latin", "alfabe", "digerYazimlar"})
            if (auto* y = e->findChild<Yazi*>(QString::fromLatin1(ad)); y->isVisibleTo(e)) l << y->text();
        return l;
    }
    // The title of the bar on show.
    static QString baslik(QWidget* e) {
        // A screen may hold more than one bar, so the first one visible within it decides. With
        // none visible the title is empty, which fails a comparison with a real title.
        for (auto* b : e->findChildren<UstBar*>())
            if (b->isVisibleTo(e)) return b->baslik()->text();
        return {};
    }
    // The callers treat index i as the i-th event, so this relies on the rows being created in
    // event order, the order in which findChildren walks siblings.
    static QList<ZamanSatiri*> satirlar(QWidget* e) { return e->findChildren<ZamanSatiri*>(); }
    // The rows stand one under another, touching, each as tall as its text at its width.
    static bool yerlesti(const QList<ZamanSatiri*>& s) {
        for (int i = 0; i < s.size(); ++i) {
            // The height must match what the text needs at the row's present width. A row not laid
            // out yet has a stale height and fails here, which lets callers poll until the layout
            // settles.
            if (s[i]->height() <= 0 || s[i]->height() != s[i]->heightForWidth(s[i]->width())) return false;
            // QRect::bottom() is y + height - 1, hence the + 1: a row at y 0 with height 40 has
            // bottom 39, and the next must start at 40.
            if (i + 1 < s.size() && s[i]->geometry().bottom() + 1 != s[i + 1]->y()) return false;
        }
        // An empty list counts as not laid out, so a check on a page without rows cannot pass by
        // default.
        return !s.isEmpty();
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        // Only the tests whose names begin with "gorsel" take a language and text scale from their
        // data row. This comes before the load and before any screen is built.
        if (QByteArrayView(QTest::currentTestFunction()).startsWith("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
        o->servis.yanitla("harf_cevir", YerelYanit::json(kVasya));
        o->servis.yanitla("zaman_cizelgesi", YerelYanit::json(kCizelge));
    }
    void cleanup() {
        // The session and its widgets go first, then the scale and direction. Those two are set
        // through free functions and not through the session, so without the reset a mirrored or
        // enlarged row would leak into the next test.
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
        gorunum_ayar::yonAyarla(Qt::LeftToRight);
    }

    // Enter and the button send the text trimmed, with no tree; a blank one sends nothing.
    void gonderim_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("dugmeyle");
        QTest::addColumn<QString>("q");  // "" for no request
        QTest::newRow("trimmed, by Enter") << " Вася " << false << "Вася";
        QTest::newRow("by the button") << "محمد" << true << "محمد";
        QTest::newRow("blank") << "   " << false << "";
        QTest::newRow("blank, by the button") << "   " << true << "";
    }
    void gonderim() {
        QFETCH(QString, metin);
        QFETCH(bool, dugmeyle);
        QFETCH(QString, q);
        auto* e = cevirici();
        QVERIFY(e);
        auto* alan = e->findChild<QLineEdit*>(QStringLiteral("ad"));
        alan->setText(metin);
        // The counter follows the raw field, not the trimmed text: " Вася " gives 6/200 although
        // four letters are sent, and three blanks give 3/200.
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("sayac"))->text(),
                 QStringLiteral("%1/200").arg(metin.size()));
        if (dugmeyle)
            e->findChild<QPushButton*>(QStringLiteral("cevir"))->click();
        else
            QTest::keyClick(alan, Qt::Key_Return);
        if (q.isEmpty()) {
            // A request that must not happen gives no signal to wait for, so the test allows a
            // fixed time for a stray one to arrive.
            QTest::qWait(100);
            QCOMPARE(o->servis.istekler("harf_cevir").size(), 0);
            return;
        }
        QTRY_COMPARE(o->servis.istekler("harf_cevir").size(), 1);
        const YerelIstek i = o->servis.istekler("harf_cevir")[0];
        QCOMPARE(i.deger("q"), q);
        QVERIFY(!i.sorguDegeri("agac_id"));
    }

    void cevap_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("satirlar");
        // Being already Latin wins over everything else in the answer: latin and two spellings are
        // present, yet the note is the sole line shown.
        QTest::newRow("already Latin")
            << QByteArray(R"({"ok":true,"alfabe":"Latn","latin":"X","varyantlar":["X","Y"]})")
            << QStringList{"Bu ad zaten Latin harfli."};
        // Three spellings come in and two are listed, since Vasya is already the main result. The
        // approximate flag adds its words after the script code.
        QTest::newRow("approximate, three spellings")
            << kVasya << QStringList{"Vasya", "Cyrl · yaklaşık okunuş", "Diğer yazımlar: Vasiya, Vasja"};
        // The script's name, when sent, replaces its code, so "Arap" shows and not "Arab". The one
        // spelling equals the result, so the line of other spellings stays hidden.
        QTest::newRow("script name, one spelling")
            << QByteArray(
                   R"({"ok":true,"alfabe":"Arab","alfabe_ad":"Arap","latin":"Mehmet","varyantlar":["Mehmet"],)"
                   R"("yaklasik":false})")
            << QStringList{"Mehmet", "Arap"};
    }
    void cevap() {
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, satirlar);
        o->servis.yanitla("harf_cevir", YerelYanit::json(cevap));
        auto* e = cevirici();
        QVERIFY(e);
        // Before the first conversion the whole result area is hidden, so what is read afterwards
        // comes from this answer.
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("sonuc"))->isVisibleTo(e));
        e->findChild<QLineEdit*>(QStringLiteral("ad"))->setText(QStringLiteral("ad"));
        // The spy is attached before the conversion starts. wait() needs the signal to arrive
        // while it runs, which holds because the answer comes through the event loop.
        QSignalSpy bitti(e, &AdCeviriciEkrani::ceviriBitti);
        e->cevir();
        QVERIFY(bitti.wait());
        QCOMPARE(gorunen(e), satirlar);
    }

    // While busy the button is off; a failure shows the message and keeps the last answer and
    // the field's text.
    void basarisiz() {
        auto* e = cevirici();
        QVERIFY(e);
        auto* alan = e->findChild<QLineEdit*>(QStringLiteral("ad"));
        auto* dugme = e->findChild<QPushButton*>(QStringLiteral("cevir"));
        alan->setText(QStringLiteral("Вася"));
        QSignalSpy bitti(e, &AdCeviriciEkrani::ceviriBitti);
        e->cevir();
        // The first conversion succeeds and leaves "Vasya" on screen, the answer the later failure
        // must not wipe out.
        QVERIFY(bitti.wait());
        o->servis.yanitla("harf_cevir", YerelYanit::json(hata()));
        // Holding the reply keeps the screen busy for as long as the test needs, so the disabled
        // button can be checked without a race. The reply is let go by birak below.
        o->servis.tut("harf_cevir");
        alan->setText(QStringLiteral("Γιώργος"));
        dugme->click();
        QTRY_COMPARE(o->servis.istekler("harf_cevir").size(), 2);
        QVERIFY(!dugme->isEnabled());
        dugme->click();  // ignored while busy
        o->servis.birak("harf_cevir");
        QVERIFY(bitti.wait());
        // Still two: one for the successful conversion and one for the held one. Had the click
        // while busy gone through, there would be three.
        QCOMPARE(o->servis.istekler("harf_cevir").size(), 2);
        QVERIFY(dugme->isEnabled());
        // value(0) gives an empty string if no label is visible, so a lost answer fails the
        // comparison instead of an index assertion.
        QCOMPARE(gorunen(e).value(0), QStringLiteral("Vasya"));
        QCOMPARE(alan->text(), QStringLiteral("Γιώργος"));
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Olmadı.")));
    }

    void isaretler_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("isaret");
        // The last two pairs cover the fallback: an unknown kind and an empty one both get the
        // bullet.
        const char* const tablo[][2] = {{"dogum", "👶"}, {"vefat", "🕊"}, {"evlilik", "💍"},  {"cocuk", "🍼"},
                                        {"torun", "🌱"}, {"kardes", "👧"},   {"kayip", "🖤"}, {"tarih", "📜"},
                                        {"xyz", "•"},   {"", "•"}};
        // An empty kind would make an empty row name, so that row is called "none"; the kind
        // passed to the test stays empty.
        for (const auto& [tur, isaret] : tablo)
            QTest::addRow("%s", *tur ? tur : "none") << QString::fromUtf8(tur) << QString::fromUtf8(isaret);
    }
    void isaretler() {
        QFETCH(QString, tur);
        QFETCH(QString, isaret);
        QCOMPARE(ZamanSatiri::isaret(tur), isaret);
    }

    // The rows in order: the mark, the plain disc of a historical event only, the date with
    // the age when known, and only a positive person id opening the profile.
    void cizelge() {
        acilan_.clear();
        // The real profile route is swapped for one that records the id, so a press can be checked
        // without opening another screen. It is in place before the timeline opens.
        o->rotalar.degistir(kisi_rotalari::profil, [this](Baglam&, QWidget*, qint64 id) -> QCoro::Task<Yok> {
            acilan_ << id;
            co_return Yok{};
        });
        auto* e = ekranAc<ZamanCizelgesiEkrani>(*o, kesfet_rotalari::zamanCizelgesi, qint64(9));
        QVERIFY(e);
        const YerelIstek istek = o->servis.istekler("zaman_cizelgesi")[0];
        // Only the person id, 9, is passed to the route; the tree id comes from the session.
        QCOMPARE(istek.deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(istek.deger("kisi_id"), QStringLiteral("9"));
        QCOMPARE(baslik(e), QStringLiteral("Hasan Yılmaz"));
        QVERIFY(!e->findChild<Yazi*>(QStringLiteral("eksikDogum"))->isVisibleTo(e));
        const auto s = satirlar(e);
        QCOMPARE(s.size(), 5);
        QTRY_VERIFY(yerlesti(s));
        QStringList isaretler, tarihler, basilir;
        for (auto* r : s) {
            // The suffix puts the mark and the plain disc in one string, so the comparison below
            // also proves that no other row has a plain disc.
            isaretler << r->isaret() + (r->tarihMi() ? QStringLiteral("/düz") : QString());
            tarihler << r->findChild<Yazi*>(QStringLiteral("tarih"))->text();
            basilir << (r->metinler()->basilabilir() ? QStringLiteral("+") : QStringLiteral("-"));
        }
        QCOMPARE(isaretler, (QStringList{"👶", "📜/düz", "💍", "•", "🕊"}));
        // An age of 0 is a known age and is written out; the null age of the 1950 event leaves the
        // bare year.
        QCOMPARE(tarihler, (QStringList{"1920 · 0 yaşında", "1923 · 3 yaşında", "1945 · 25 yaşında", "1950",
                                        "1990 · 70 yaşında"}));
        // The ids are 0, missing, 2, missing and -1, so the third row alone can be pressed.
        QCOMPARE(basilir, (QStringList{"-", "-", "+", "-", "-"}));
        QCOMPARE(s[1]->findChild<Yazi*>(QStringLiteral("metin"))->rol(), tema::Rol::EgikKucuk);
        QCOMPARE(s[2]->findChild<Yazi*>(QStringLiteral("metin"))->rol(), tema::Rol::Kalin);
        // Real clicks back up the flag: rows with id 0, no id and -1 must open nothing.
        for (int i : {0, 3, 4}) {
            QTest::mouseClick(s[i]->metinler(), Qt::LeftButton);
            QVERIFY(acilan_.isEmpty());
        }
        QTest::mouseClick(s[2]->metinler(), Qt::LeftButton);
        QCOMPARE(acilan_, QList<qint64>{2});
    }

    void cizelgeDurumlari_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("hataMi");
        QTest::newRow("no birth year")
            << QByteArray(R"({"ok":true,"kisi":{"ad":"Can"},"eksik_dogum":true,"olaylar":[]})") << false;
        QTest::newRow("failure") << hata() << true;
    }
    void cizelgeDurumlari() {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, hataMi);
        o->servis.yanitla("zaman_cizelgesi", YerelYanit::json(cevap));
        auto* e = ekranAc<ZamanCizelgesiEkrani>(*o, kesfet_rotalari::zamanCizelgesi, qint64(9));
        QVERIFY(e);
        if (hataMi) {
            // The failure takes over the body with the server's message and offers no visible
            // retry button. No person's name arrived, so the bar keeps the screen's general title.
            QCOMPARE(e->hal(), Ekran::Hal::Hata);
            QCOMPARE(e->halMetni(), QStringLiteral("Olmadı."));
            auto* tekrar = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
            QVERIFY(!tekrar || !tekrar->isVisibleTo(e));
            QCOMPARE(baslik(e), QStringLiteral("Hayat zaman çizelgesi"));
            return;
        }
        QVERIFY(e->findChild<Yazi*>(QStringLiteral("eksikDogum"))->isVisibleTo(e));
        QCOMPARE(baslik(e), QStringLiteral("Can"));
    }

    // Each row is as tall as its wrapped text, the rows touch, and each row's line runs from
    // its disc to its bottom at the same place, so one line runs down the page; mirrored, at
    // the other edge; every text follows the text scale.
    void gorselCizgi_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::addColumn<bool>("sagdan");
        QTest::newRow("ltr_1_3") << "tr" << 1.3 << false;
        QTest::newRow("rtl_1_3") << "tr" << 1.3 << true;
    }
    void gorselCizgi() {
        QFETCH(bool, sagdan);
        // The direction is set before the screen is built, so the rows are laid out mirrored from
        // the start; cleanup turns it back.
        if (sagdan) gorunum_ayar::yonAyarla(Qt::RightToLeft);
        auto* e = ekranAc<ZamanCizelgesiEkrani>(*o, kesfet_rotalari::zamanCizelgesi, qint64(9));
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        const auto s = satirlar(e);
        QCOMPARE(s.size(), 5);
        QTRY_VERIFY(yerlesti(s));
        for (auto* r : s) {
            QCOMPARE(r->height(), r->heightForWidth(r->width()));
            const QRectF d = r->disk(), c = r->cizgi();
            // The line starts exactly where the disc ends and runs to the row's bottom. As the
            // rows touch and the centres share one x, the pieces join without a gap.
            QCOMPARE(c.top(), d.bottom());
            QCOMPARE(c.bottom(), qreal(r->height()));
            QCOMPARE(c.center().x(), s[0]->cizgi().center().x());
            // These are QRectF edges, where right() is x + width, so a disc flush with the
            // mirrored edge equals the row's width exactly, with no - 1 as for a QRect.
            QVERIFY(sagdan ? d.right() == r->width() : d.left() == 0);
            // The texts sit beside the disc, never under it.
            const QRect m = r->metinler()->geometry();
            QVERIFY(sagdan ? m.right() < d.left() : m.left() > d.right());
            // Each text at the page's text scale, whatever its kind.
            for (const char* ad : {"tarih", "metin"}) {
                auto* y = r->findChild<Yazi*>(QLatin1String(ad));
                // A fresh label with the same role, scaled by the same function, serves as the
                // reference, so no font size is written into the test.
                Yazi ornek(QString(), y->rol());
                gorunum_ayar::olcekUygula(&ornek);
                // Both sizes are compared because a QFont reports -1 for the unit it was not set
                // in; checking one alone could compare -1 with -1.
                QCOMPARE(y->font().pointSizeF(), ornek.font().pointSizeF());
                QCOMPARE(y->font().pixelSize(), ornek.font().pixelSize());
            }
        }
        // The long historical text wraps onto more lines than the others.
        QVERIFY(s[1]->height() > s[0]->height());
        // The data tag in the name keeps the left-to-right and mirrored pictures apart.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("zaman_cizgi_%1").arg(QTest::currentDataTag()))
                     .isEmpty());
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        auto* c = cevirici();
        QVERIFY(c);
        c->findChild<QLineEdit*>(QStringLiteral("ad"))->setText(QStringLiteral("Вася"));
        QSignalSpy bitti(c, &AdCeviriciEkrani::ceviriBitti);
        c->cevir();
        QVERIFY(bitti.wait());
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        // The signal tells that the conversion ended, not that the result is painted; the short
        // wait lets layout and drawing catch up before the picture is taken.
        QTest::qWait(100);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("ad_cevirici_%1").arg(QTest::currentDataTag()))
                     .isEmpty());
        // Opened in the same session, so both pictures of a row share its language and text scale.
        auto* z = ekranAc<ZamanCizelgesiEkrani>(*o, kesfet_rotalari::zamanCizelgesi, qint64(9));
        QVERIFY(z);
        QTest::qWait(100);
        QVERIFY(
            !resimKaydet(o->gezgin.get(), QStringLiteral("zaman_cizelgesi_%1").arg(QTest::currentDataTag()))
                 .isEmpty());
    }
};

// The macro creates the QApplication before the tests run, which initTestCase needs for qApp.
QTEST_MAIN(TstAdCeviriciZaman)
#include "tst_ad_cevirici_zaman.moc"
