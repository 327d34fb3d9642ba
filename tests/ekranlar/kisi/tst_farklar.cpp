// What two merged trees disagree on, over the local service: the profile's box with each kind of
// difference and its buttons, settling one (what is sent, the tree's reload, the profile that
// follows, the busy row across the profile's reloads, a failure), and the list of persons with
// differences with its lines, its failures and its reload after a profile it opened.
#include <QApplication>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

#include "core/cerceve/ekran.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/durum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/kisi/eslesmeler/farklar_ekrani.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/birlesme/fark_kutusu.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// `farklar` is the inside of the array: objects joined by commas, without the brackets. When it is
// empty the key is left out altogether, so this helper can say "no list given" but not "an empty
// list".
QByteArray profil(qint64 id, const QByteArray& farklar) {
    return R"({"ok":true,"kisi":{"id":)" + QByteArray::number(id) +
           R"(,"ad":"Ali","soyad":"Yılmaz"},"yetki":{})" +
           (farklar.isEmpty() ? QByteArray() : R"(,"farklar":[)" + farklar + "]") + "}";
}

// Both values are present, so a row built from it offers "Doğrusu: 1930" and "Doğrusu: 1931". Its
// id 1 is what the tests expect as fark_id and in the box's busy set.
const QByteArray kAlan =
    R"({"id":1,"tur":"alan","etiket":"Doğum yılı","burada":"1930","diger":"1931","cozebilir":true,"kaynak_agac":"Kaya"})";
// The difference has id 2 and the other person id 3. They are kept apart so that a mix-up shows:
// joining must send fark_id 2, while opening the record must lead to profile 3.
const QByteArray kOlasi =
    R"({"id":2,"tur":"olasi","cozebilir":true,"birlestirebilir":true,"diger_kisi":{"id":3,"ad":"Ali Kaya","yil":"1930"}})";

// The order is neither by id nor by name, so a screen that sorted the answer would fail liste().
// The second person carries two kinds, which makes her line depend on which kind wins, and
// profildenDonus() counts on row 1 being person 2.
const QByteArray kListe = R"({"ok":true,"kisiler":[{"kisi_id":3,"ad":"Can Yılmaz","turler":["alan"]},)"
                          R"({"kisi_id":2,"ad":"Ayşe Yılmaz","turler":["ebeveyn","olasi"]}]})";

}  // namespace

// Each test runs on a fresh session. Answers are put on `o->servis` before the step that asks for
// them, screens live in `o->gezgin`, and the outcome is read back from the recorded requests, the
// shown notes and the widgets. The helpers stay outside the slots section, since Qt Test would run
// a private slot as a test.
class TstFarklar : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Filled by the route recorder that profildenDonus() registers, one text per opening such as
    // "kisi_profil 2", and emptied in init() so that no opening carries over.
    QStringList acilanlar;

    // The profile of `id`, pushed over the root as the tree opens it.
    KisiProfilEkrani* profilAc(qint64 id, const QByteArray& yanit) {
        // This has to be in place before the push, because the screen loads on opening. It is a
        // standing answer: later reloads of the profile in the same test get the same person and
        // the same differences.
        o->servis.yanitla("kisi_getir", YerelYanit::json(yanit));
        // A plain root under the profile makes the depth 2. That lets the tests tell a replaced
        // profile, which stays at 2, from one pushed on top, which would give 3.
        o->gezgin->kokIcerikAyarla(new QWidget);
        o->gezgin->show();
        auto* e = new KisiProfilEkrani(o->baglam, id);
        gorev::baslat(o->gezgin->push(e));
        // QTRY_VERIFY leaves its function with a bare return, which does not compile in one that
        // returns a pointer, hence the void lambda. After a timeout the failure is recorded, but
        // this helper still goes on and returns the screen.
        [&] { QTRY_VERIFY(hazir(e)); }();
        diz(e);
        return e;
    }
    // Here the list is the root itself. Unlike profilAc() this neither sets an answer nor waits,
    // so callers register fark_listesi first and then wait for hazir() themselves.
    FarklarEkrani* listeAc() {
        auto* e = new FarklarEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(e);
        o->gezgin->show();
        return e;
    }
    // This also comes true after a failed read of the list, because that screen goes to its
    // content state with no rows; hata() depends on it.
    static bool hazir(Ekran* e) { return e->hal() == Ekran::Hal::Icerik && !e->yukluyor(); }
    // Handling events can post further layout requests for nested widgets, so one pass may leave
    // old geometry behind; the rounds let it settle. Simulated clicks need this, as they aim at
    // the centre of the widget.
    static void diz(QWidget* w) {
        for (int i = 0; i < 3; ++i) {
            if (w->layout()) w->layout()->activate();
            QApplication::processEvents();
        }
    }
    // The box exists even when there is nothing to show and is merely hidden, so tests for its
    // absence ask about visibility and not for null.
    static FarkKutusu* kutu(QWidget* e) { return e->findChild<FarkKutusu*>(); }
    static QWidget* satir(QWidget* e, int sira) { return kutu(e)->satirlar()->satir(sira); }
    // A missing label, a hidden one and an empty one all give an empty string, so a table row can
    // expect "nothing shown" as QString(). Visibility is judged relative to `kok`, which means a
    // hidden `kok` itself goes unnoticed and needs its own check.
    static QString gorunen(QWidget* kok, const char* ad) {
        auto* y = kok->findChild<Yazi*>(QLatin1String(ad));
        return y && y->isVisibleTo(kok) ? y->text() : QString();
    }
    // The buttons a row shows, in their order, a disabled one in brackets.
    static QStringList dugmeler(QWidget* s) {
        QStringList l;
        // The order is that of the child objects, not of positions on screen.
        for (auto* d : s->findChildren<Dugme*>())
            if (d->isVisibleTo(s)) l << (d->isEnabled() ? d->text() : u'[' + d->text() + u']');
        return l;
    }
    // Looks up by object name, not by label, and also finds hidden or disabled buttons; the result
    // is null when the row has no such button.
    static Dugme* dugme(QWidget* s, const char* ad) { return s->findChild<Dugme*>(QLatin1String(ad)); }
    // The prefix folds the error flag into the text, so one comparison of the list covers wording,
    // kind and order of the notes. Entries of another kind are left out.
    QStringList notlar() const {
        QStringList l;
        for (const auto& g : o->sunum.gosterilenler)
            if (g.tur == u"mesaj") l << (g.hata ? QStringLiteral("hata: ") : QString()) + g.metin;
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        acilanlar.clear();
        o = std::make_unique<Oturum>();
        // Set before yukle() so that it is ready for whatever the load asks. The session's own
        // tree is the source of the agac_id 5 that coz() and liste() expect in the requests.
        o->servis.yanitla("bagli_agaclar", YerelYanit::json(R"({"ok":true,"baglantilar":[]})"));
        o->yukle();
    }
    void cleanup() {
        // The session goes first, so its screens are gone before the scale changes. The text scale
        // is not part of the session and would otherwise carry over into the next test; cleanup()
        // also runs after a failed one.
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // Each kind of difference: its title, the tree it came from, its line and its buttons; only
    // a JSON true grants a right, a missing value reads "—".
    void satirlar_data() {
        QTest::addColumn<QByteArray>("fark");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("dugmeler");
        // "burada" is absent, yet its button is still offered, with the dash as its value. The
        // line stays empty because the buttons already show both values.
        QTest::newRow("field, may settle, this tree's value missing")
            << QByteArray(
                   R"({"id":1,"tur":"alan","etiket":"Doğum yılı","diger":"1931","cozebilir":true,"kaynak_agac":"Kaya"})")
            << QString::fromUtf8("Doğum yılı") << QString::fromUtf8(" · \"Kaya\" ağacından") << QString()
            << QStringList{QString::fromUtf8("Doğrusu: —"), QString::fromUtf8("Doğrusu: 1931")};
        // The right is the string "true", which does not count. Without buttons the two values
        // move into the line instead: "Trabzon" from this tree and a dash for the absent other
        // one.
        QTest::newRow("field, may not settle")
            << QByteArray(
                   R"({"id":1,"tur":"alan","etiket":"Doğum yeri","burada":"Trabzon","cozebilir":"true"})")
            << QString::fromUtf8("Doğum yeri") << QString() << QString::fromUtf8("Trabzon / —")
            << QStringList{};
        // The text is the same with and without the right, as the next row shows; only the button
        // depends on it.
        QTest::newRow("parents, may settle")
            << QByteArray(R"({"id":1,"tur":"ebeveyn","cozebilir":true})") << QString::fromUtf8("Anne-baba")
            << QString()
            << QString::fromUtf8(
                   "Bu kişi iki ağaçta farklı anne-babaya bağlı. \"Aile\" sekmesinden yanlış olanı "
                   "çıkarın, sonra \"Düzelttim\" deyin.")
            << QStringList{QString::fromUtf8("Düzelttim")};
        QTest::newRow("parents, may not settle")
            << QByteArray(R"({"id":1,"tur":"ebeveyn"})") << QString::fromUtf8("Anne-baba") << QString()
            << QString::fromUtf8(
                   "Bu kişi iki ağaçta farklı anne-babaya bağlı. \"Aile\" sekmesinden yanlış olanı "
                   "çıkarın, sonra \"Düzelttim\" deyin.")
            << QStringList{};
        // "kopya" gets the same title and question as "olasi" below. With "birlestirebilir" absent
        // the join button is missing, while the other two remain.
        QTest::newRow("same person?, may settle but not join, record known")
            << QByteArray(
                   R"({"id":1,"tur":"kopya","cozebilir":true,"diger_kisi":{"id":3,"ad":"Ali Kaya","yil":"1930"}})")
            << QString::fromUtf8("Olası aynı kişi") << QString()
            << QString::fromUtf8("Ağaçta aynı adla bir kayıt daha var: Ali Kaya (1930). Aynı kişi mi?")
            << QStringList{QString::fromUtf8("Kaydı aç"), QString::fromUtf8("Farklı kişiler")};
        QTest::newRow("same person?, may settle and join")
            << kOlasi << QString::fromUtf8("Olası aynı kişi") << QString()
            << QString::fromUtf8("Ağaçta aynı adla bir kayıt daha var: Ali Kaya (1930). Aynı kişi mi?")
            << QStringList{QString::fromUtf8("Kaydı aç"), QString::fromUtf8("Aynı kişi — birleştir"),
                           QString::fromUtf8("Farklı kişiler")};
        // Three rules at once: without an id there is no record to open, "birlestirebilir" alone
        // does not bring the join button when "cozebilir" is absent, and without a year the
        // brackets after the name go too.
        QTest::newRow("same person?, no rights, no record id, no year")
            << QByteArray(R"({"id":1,"tur":"olasi","birlestirebilir":true,"diger_kisi":{"ad":"Ali Kaya"}})")
            << QString::fromUtf8("Olası aynı kişi") << QString()
            << QString::fromUtf8("Ağaçta aynı adla bir kayıt daha var: Ali Kaya. Aynı kişi mi?")
            << QStringList{};
    }
    void satirlar() {
        QFETCH(QByteArray, fark);
        QFETCH(QString, baslik);
        QFETCH(QString, kaynak);
        QFETCH(QString, metin);
        QFETCH(QStringList, dugmeler);
        auto* e = profilAc(2, profil(2, fark));
        QVERIFY(kutu(e)->isVisibleTo(e));
        QCOMPARE(gorunen(kutu(e), "kutuBasligi"), QString::fromUtf8("İki ağaçta farklı bilgiler"));
        QWidget* s = satir(e, 0);
        QCOMPARE(gorunen(s, "farkBasligi"), baslik);
        QCOMPARE(gorunen(s, "kaynak"), kaynak);
        QCOMPARE(gorunen(s, "farkMetni"), metin);
        // The class name is needed because the fetched local `dugmeler` hides the helper of the
        // same name.
        QCOMPARE(TstFarklar::dugmeler(s), dugmeler);
    }

    // No differences in the answer, or an empty list: no box at all.
    void kutuYok_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::newRow("absent") << profil(2, {});
        // Written out by hand because profil() drops the key when it is given nothing.
        QTest::newRow("empty") << QByteArray(
            R"({"ok":true,"kisi":{"id":2,"ad":"Ali"},"yetki":{},"farklar":[]})");
    }
    void kutuYok() {
        QFETCH(QByteArray, yanit);
        auto* e = profilAc(2, yanit);
        QVERIFY(kutu(e));
        QVERIFY(!kutu(e)->isVisibleTo(e));
    }

    // A settlement posts the tree, the difference and the choice, reloads the shared state, notes
    // it, then either puts the named person's profile in place of this one (same depth) or
    // reloads this profile.
    void coz_data() {
        // `dugmeAdi` is the object name of the button to click and `govde` the exact request body
        // it must cause.
        QTest::addColumn<QByteArray>("fark");
        QTest::addColumn<QByteArray>("dugmeAdi");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<qint64>("sonraki");  // the profile on top afterwards
        // The answer names person 9 although profile 2 is open, so the screen must move to 9
        // instead of reloading.
        QTest::newRow("this tree's value, a person named")
            << kAlan << QByteArray("burada") << QByteArray(R"({"ok":true,"kisi_id":9})")
            << QByteArray(R"({"agac_id":5,"fark_id":1,"secim":"burada"})") << qint64(9);
        QTest::newRow("the other tree's value")
            << kAlan << QByteArray("diger") << QByteArray(R"({"ok":true})")
            << QByteArray(R"({"agac_id":5,"fark_id":1,"secim":"diger"})") << qint64(2);
        // The answer names nobody, so the profile stays on person 2 even though the difference
        // mentions person 3.
        QTest::newRow("join") << kOlasi << QByteArray("birlestir") << QByteArray(R"({"ok":true})")
                              << QByteArray(R"({"agac_id":5,"fark_id":2,"secim":"birlestir"})") << qint64(2);
        // The one row where the button's name and the choice sent differ: "duzelttim" posts
        // "tamam".
        QTest::newRow("parents fixed")
            << QByteArray(R"({"id":4,"tur":"ebeveyn","cozebilir":true})") << QByteArray("duzelttim")
            << QByteArray(R"({"ok":true})") << QByteArray(R"({"agac_id":5,"fark_id":4,"secim":"tamam"})")
            << qint64(2);
    }
    void coz() {
        QFETCH(QByteArray, fark);
        QFETCH(QByteArray, dugmeAdi);
        QFETCH(QByteArray, cevap);
        QFETCH(QByteArray, govde);
        QFETCH(qint64, sonraki);
        auto* e = profilAc(2, profil(2, fark));
        QCOMPARE(o->gezgin->derinlik(), 2);
        o->servis.yanitla("fark_coz", YerelYanit::json(cevap));
        // Loading the session may already have asked for the tree, so the test counts from here
        // and expects exactly one request more.
        const qsizetype agacOnce = o->servis.istekler("agac_getir").size();
        // The spy must exist before the click, or an early signal would be missed.
        QSignalSpy bitti(kutu(e), &FarkKutusu::cozumBitti);
        QTest::mouseClick(dugme(satir(e, 0), dugmeAdi.constData()), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        // The body is compared as text, so the order of the keys and the spacing count as well.
        QCOMPARE(o->servis.istekler("fark_coz").front().govde, govde);
        // By the time cozumBitti arrives the tree has been asked for again and the note is out, so
        // these two are checked at once. What happens to the profile comes later and is waited for
        // below.
        QCOMPARE(o->servis.istekler("agac_getir").size(), agacOnce + 1);
        QCOMPARE(notlar(), QStringList{QString::fromUtf8("Kaydedildi.")});
        if (sonraki == 2) {
            // Two requests: the one from opening the profile and the one from the reload. The same
            // screen object must still be on top.
            QTRY_COMPARE(o->servis.istekler("kisi_getir").size(), 2);
            QCOMPARE(o->servis.istekler("kisi_getir").back().deger(QStringLiteral("kisi_id")),
                     QStringLiteral("2"));
            QCOMPARE(o->gezgin->ust(), e);
        } else {
            // From here `e` serves only as an address to compare with, since the replaced screen
            // may already be deleted.
            QTRY_VERIFY(qobject_cast<KisiProfilEkrani*>(o->gezgin->ust()) != e);
            QCOMPARE(qobject_cast<KisiProfilEkrani*>(o->gezgin->ust())->kisiId(), sonraki);
        }
        QCOMPARE(o->gezgin->derinlik(), 2);
    }

    // "Kaydı aç" replaces the profile by the other record's and sends nothing.
    void kaydiAc() {
        auto* e = profilAc(2, profil(2, kOlasi));
        QTest::mouseClick(dugme(satir(e, 0), "kaydiAc"), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<KisiProfilEkrani*>(o->gezgin->ust()) != e);
        // kisi_getir still answers with person 2, so the 3 can only come from the id in the
        // difference's "diger_kisi".
        QCOMPARE(qobject_cast<KisiProfilEkrani*>(o->gezgin->ust())->kisiId(), 3);
        QCOMPARE(o->gezgin->derinlik(), 2);
        QVERIFY(o->servis.istekler("fark_coz").isEmpty());
    }

    // While one difference is being settled only its row is held, also across a reload of the
    // profile that brings the same differences; a refusal shows its error, frees the row and
    // reloads nothing.
    void mesgulVeHata() {
        auto* e = profilAc(2, profil(2, kAlan + "," + kOlasi));
        // Holding the answer back keeps the settlement under way for as long as the test needs to
        // look at the busy row; birak() below lets the refusal through.
        o->servis.tut(QStringLiteral("fark_coz"));
        o->servis.birKezYanitla("fark_coz", YerelYanit::json(R"({"ok":false,"message":"Olmadı"})"));
        QTest::mouseClick(dugme(satir(e, 0), "diger"), Qt::LeftButton);
        QTRY_COMPARE(o->servis.istekler("fark_coz").size(), 1);
        // The set holds ids of differences, not row positions: row 0 is the difference with id 1.
        QCOMPARE(kutu(e)->mesgul(), QSet<qint64>{1});
        QCOMPARE(dugmeler(satir(e, 0)),
                 (QStringList{QString::fromUtf8("[Doğrusu: 1930]"), QString::fromUtf8("[Doğrusu: 1931]")}));
        QCOMPARE(dugmeler(satir(e, 1)),
                 (QStringList{QString::fromUtf8("Kaydı aç"), QString::fromUtf8("Aynı kişi — birleştir"),
                              QString::fromUtf8("Farklı kişiler")}));
        // Remembered to show that the reload keeps the very same row widget for an unchanged
        // difference instead of building a new one, with its buttons still disabled.
        QWidget* tutulan = satir(e, 0);
        QSignalSpy yuklendi(e, &Ekran::yuklemeBitti);
        e->yenidenYukle();
        QTRY_COMPARE(yuklendi.size(), 1);
        QCOMPARE(satir(e, 0), tutulan);
        QCOMPARE(dugmeler(satir(e, 0)),
                 (QStringList{QString::fromUtf8("[Doğrusu: 1930]"), QString::fromUtf8("[Doğrusu: 1931]")}));

        // Taken after the profile's reload, so that only requests caused by the refusal could
        // raise it.
        const qsizetype agacOnce = o->servis.istekler("agac_getir").size();
        QSignalSpy bitti(kutu(e), &FarkKutusu::cozumBitti);
        o->servis.birak(QStringLiteral("fark_coz"));
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(notlar(), QStringList{QStringLiteral("hata: Olmadı")});
        QVERIFY(kutu(e)->mesgul().isEmpty());
        QCOMPARE(dugmeler(satir(e, 0)),
                 (QStringList{QString::fromUtf8("Doğrusu: 1930"), QString::fromUtf8("Doğrusu: 1931")}));
        QCOMPARE(o->servis.istekler("agac_getir").size(), agacOnce);
        // The opening and the explicit reload above; the refusal adds no third.
        QCOMPARE(o->servis.istekler("kisi_getir").size(), 2);
    }

    // A failure of the shared state's reload does not stop the settlement.
    void durumHatasiDurdurmaz() {
        auto* e = profilAc(2, profil(2, kAlan));
        o->servis.yanitla("fark_coz", YerelYanit::json(R"({"ok":true})"));
        // Set after the profile is open, so the one-time failure is used up by the tree reload
        // that follows the settlement and not by the session's first load.
        o->servis.birKezYanitla("agac_getir", YerelYanit::json("bozuk", 500));
        QSignalSpy bitti(kutu(e), &FarkKutusu::cozumBitti);
        QTest::mouseClick(dugme(satir(e, 0), "burada"), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        // The full list is compared, so the failed tree reload must not add an error note of its
        // own.
        QCOMPARE(notlar(), QStringList{QString::fromUtf8("Kaydedildi.")});
        QTRY_COMPARE(o->servis.istekler("kisi_getir").size(), 2);
    }

    // A possible same person outranks differing parents, and those outrank plain data. The first
    // two rows list the winning kind last, so its place in the array cannot be what decides. A
    // null in place of the array falls back to the data line.
    void altBaslik_data() {
        QTest::addColumn<QByteArray>("turler");
        QTest::addColumn<QString>("alt");
        QTest::newRow("both: same person first")
            << QByteArray(R"(["ebeveyn","olasi"])") << QString::fromUtf8("olası aynı kişi");
        QTest::newRow("parents") << QByteArray(R"(["alan","ebeveyn"])")
                                 << QString::fromUtf8("anne-baba farklı");
        QTest::newRow("data") << QByteArray(R"(["alan"])") << QString::fromUtf8("bilgiler farklı");
        QTest::newRow("none") << QByteArray("null") << QString::fromUtf8("bilgiler farklı");
    }
    void altBaslik() {
        QFETCH(QByteArray, turler);
        QFETCH(QString, alt);
        // Calls the function directly without opening a screen. The parsed value is dereferenced
        // at once, so each data row must hold text that parses.
        QCOMPARE(farklar_ekrani::altBaslik(*Kayit::ayristir(turler)), alt);
    }

    // The rows in the answer's order with their lines, or the empty line; asked for the tree.
    void liste_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("two") << kListe
                             << QStringList{QString::fromUtf8("Can Yılmaz: bilgiler farklı"),
                                            QString::fromUtf8("Ayşe Yılmaz: olası aynı kişi")};
        // An answer without "kisiler" counts as an empty list, not as an error.
        QTest::newRow("none") << QByteArray(R"({"ok":true})") << QStringList{};
    }
    void liste() {
        QFETCH(QByteArray, yanit);
        QFETCH(QStringList, satirlar);
        o->servis.yanitla("fark_listesi", YerelYanit::json(yanit));
        auto* e = listeAc();
        QTRY_VERIFY(hazir(e));
        diz(e);
        QCOMPARE(satirMetinleri(e), satirlar);
        QCOMPARE(gorunen(e, "farkYok"),
                 satirlar.isEmpty() ? QString::fromUtf8("Çözülmemiş farklılık yok. 🎉") : QString());
        QCOMPARE(o->servis.istekler("fark_listesi").front().deger(QStringLiteral("agac_id")),
                 QStringLiteral("5"));
    }

    // A failed read, first or later, leaves an empty list and the error as a note.
    void hata() {
        // The one-time answer is used first and the standing one after it, so the first read fails
        // and the next one succeeds.
        o->servis.birKezYanitla("fark_listesi", YerelYanit::json(R"({"ok":false,"message":"Yok"})"));
        o->servis.yanitla("fark_listesi", YerelYanit::json(kListe));
        auto* e = listeAc();
        QTRY_VERIFY(hazir(e));
        diz(e);
        QCOMPARE(satirMetinleri(e), QStringList{});
        QCOMPARE(gorunen(e, "farkYok"), QString::fromUtf8("Çözülmemiş farklılık yok. 🎉"));
        QCOMPARE(notlar(), QStringList{QStringLiteral("hata: Yok")});

        // Created once the first load is over, so it counts only the reloads: 1 after the good
        // one, 2 after the failing one.
        QSignalSpy yuklendi(e, &Ekran::yuklemeBitti);
        e->yenidenYukle();
        QTRY_COMPARE(yuklendi.size(), 1);
        QCOMPARE(satirMetinleri(e).size(), 2);
        o->servis.birKezYanitla("fark_listesi", YerelYanit::json(R"({"ok":false,"message":"Yine yok"})"));
        e->yenidenYukle();
        QTRY_COMPARE(yuklendi.size(), 2);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        // The two rows from the good read are cleared rather than kept as old data.
        QCOMPARE(satirMetinleri(e), QStringList{});
        // Notes pile up within a test and "hata: Yok" is still in the list, so only the newest is
        // compared.
        QCOMPARE(notlar().last(), QStringLiteral("hata: Yine yok"));
    }

    // A row opens its person's profile; once that closes, the list is read again.
    void profildenDonus() {
        // The recorder stands in for the real profile route and must be registered before the
        // click. Nothing below closes the opened route, so the second read of the list relies on
        // the recorded one finishing by itself.
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
        o->servis.yanitla("fark_listesi", YerelYanit::json(kListe));
        auto* e = listeAc();
        QTRY_VERIFY(hazir(e));
        diz(e);
        auto* liste = e->findChild<SatirListesi*>(QStringLiteral("farkliKisiler"));
        QTest::mouseClick(liste->satir(1), Qt::LeftButton);
        // Checked without waiting: the route is opened while the click is being handled.
        QCOMPARE(acilanlar, QStringList{"kisi_profil 2"});
        QTRY_COMPARE(o->servis.istekler("fark_listesi").size(), 2);
    }

    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        // Applied before any screen is built, so the widgets are created in the row's language and
        // text scale.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // The suffix keeps the pictures of the different rows from overwriting each other. A scale
        // other than 1.0 is named "_1_3".
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        auto* p =
            profilAc(2, profil(2, kAlan + "," + kOlasi + R"(,{"id":4,"tur":"ebeveyn","cozebilir":true})"));
        QVERIFY(kutu(p)->isVisibleTo(p));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("fark_kutusu_") + ek).isEmpty());
        o->servis.yanitla("fark_listesi", YerelYanit::json(kListe));
        auto* e = listeAc();
        // listeAc() changes the root while the profile still lies on top of it; going back to the
        // root brings the list into the picture.
        o->gezgin->ilkineDon();
        QTRY_VERIFY(hazir(e));
        diz(e);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("farklar_") + ek).isEmpty());
    }

private:
    // Gives each row as "name: line" in list order. The cast is unchecked, so it holds only while
    // the rows of "farkliKisiler" are ListeSatiri widgets.
    static QStringList satirMetinleri(QWidget* e) {
        QStringList l;
        auto* liste = e->findChild<SatirListesi*>(QStringLiteral("farkliKisiler"));
        for (int i = 0; i < liste->sayi(); ++i) {
            auto* s = static_cast<ListeSatiri*>(liste->satir(i));
            l << s->baslik()->text() + QStringLiteral(": ") + s->altBaslik()->text();
        }
        return l;
    }
};

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstFarklar)
#include "tst_farklar.moc"
