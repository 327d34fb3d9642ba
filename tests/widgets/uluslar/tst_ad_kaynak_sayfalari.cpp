// The other-name and source sheets over the local service: what each sends (keys in order,
// trimmed, defaults), the local checks that send nothing, the archive's dropdown, labels that
// cannot be had; pictures of both in both languages.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>
#include <optional>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "destek/canli_sunum.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "widgets/dugme.h"
#include "widgets/uluslar/uluslar.h"
#include "widgets/yazi.h"

namespace {
// "dogum" comes first in both `ad_turleri` and `kaynak_alanlari`, with "genel" second among the
// facts. A source sheet that simply took the first fact would therefore send "dogum" and fail the
// row that expects "genel".
const QByteArray kSecenekler =
    R"({"ok":true,"ad_turleri":{"dogum":"Doğum adı","evlilik":"Evlilik öncesi"},)"
    R"("alfabeler":{"arap":"Arap","kiril":"Kiril"},"kaynak_turleri":{"nufus":"Nüfus kaydı","anlati":"Anlatı"},)"
    R"("kaynak_alanlari":{"dogum":"Doğum","genel":"Genel"}})";
// One "foto" and one "pdf", because belgeAlani expects a different icon before each name.
const QByteArray kBelgeler =
    R"({"ok":true,"belgeler":[{"id":31,"tur":"foto","ad":"dugun.jpg"},{"id":32,"tur":"pdf","ad":"nufus.pdf"}]})";
}  // namespace

// Each test sets the service's answers, opens a sheet through ac(), fills it by object name and
// reads the outcome from `donen`, the recorded requests or the log of `sunum`. The members are
// shared by every test, so only one sheet may be open at a time. Functions ending in `_data`
// supply the rows; init() and cleanup() run around each row, not once per function.
class TstAdKaynakSayfalari : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // `o->baglam.sunum` points here without owning it, and this object is itself built on o's
    // gezgin. That fixes the order: made after `o`, and released after it in cleanup().
    std::unique_ptr<CanliSunum> sunum;
    QWidget* acan = nullptr;
    std::optional<bool> donen;  // what the opener got, once the sheet has closed

    // A static function with plain parameters, so everything it needs is copied into the coroutine
    // frame and outlives the call in ac(). The 5 and 11 come back as `agac_id` and `kisi_id` in
    // the expected bodies.
    static QCoro::Task<void> acIc(TstAdKaynakSayfalari* t, bool kaynak) {
        Oturum* o = t->o.get();
        bool s = false;
        if (kaynak)
            s = co_await uluslar::kaynakEkleSayfasi(o->baglam, t->acan, 5, 11);
        else
            s = co_await uluslar::adEkleSayfasi(o->baglam, t->acan, 5, 11);
        // The wait may end after cleanup() has dropped the Oturum it began with. `t->o` is then
        // null or another session, and a late result must not land in the next row's `donen`.
        if (t->o.get() == o) t->donen = s;
    }
    UluslarSayfasi* ac(bool kaynak) {
        // Empty means "still running", which differs from false. A value left by an earlier
        // opening, as in the loop of resim(), would end the wait below at once.
        donen.reset();
        gorev::baslat(acIc(this, kaynak));
        // QTRY_VERIFY leaves the function with a bare return, which cannot compile where a pointer
        // is returned, so the void lambda takes it. A timeout is recorded but does not stop this
        // function; callers stop on the null sheet instead. `donen` is part of the condition
        // because a sheet that refuses to open gives only a result.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(sayfa() || donen.has_value(), 5000); }();
        return sayfa();
    }
    // Null when no sheet is open, which ac() uses as its polling condition.
    UluslarSayfasi* sayfa() const {
        return qobject_cast<UluslarSayfasi*>(acikIcerik(o->gezgin.get(), QStringLiteral("uluslarSayfasi")));
    }
    // Tries both widget types, so a caller need not know whether a field has one line or several.
    // A name that matches neither is passed over without a failure.
    static void yaz(UluslarSayfasi* s, const char* ad, const QString& metin) {
        if (auto* g = s->findChild<QLineEdit*>(QLatin1String(ad))) g->setText(metin);
        if (auto* g = s->findChild<QPlainTextEdit*>(QLatin1String(ad))) g->setPlainText(metin);
    }
    // `anahtar` is the item's data, such as "arap", not its label "Arap". A QVERIFY here returns
    // only from this helper: the failure is recorded, but the calling test goes on.
    static void sec(UluslarSayfasi* s, const char* kutu, const QString& anahtar) {
        auto* k = s->findChild<QComboBox*>(QLatin1String(kutu));
        QVERIFY(k);
        // The "no document" entry is known by its place, not its data. With kBelgeler, "—" gives
        // 0, "31" gives 1 and "32" gives 2.
        const int sira = anahtar == u"—" ? 0 : k->findData(anahtar);
        QVERIFY(sira >= 0);
        k->setCurrentIndex(sira);
    }
    // Presses "Kaydet" and gives the body that went, or the message shown in the sheet.
    QByteArray kaydet(UluslarSayfasi* s, const QString& eylem) {
        // The spy must exist before the click, since a local refusal may signal while the click is
        // still being handled.
        QSignalSpy bitti(s, &UluslarSayfasi::kayitBitti);
        QTest::mouseClick(s->kaydetDugmesi(), Qt::LeftButton);
        // A save ends in one of two ways: the sheet closes and `donen` is set, or it stays open
        // and `kayitBitti` fires. Waiting for just one would time out on the other.
        [&] { QTRY_VERIFY(donen.has_value() || bitti.size() == 1); }();
        const auto istekler = o->servis.istekler(eylem);
        // The refusal is looked at first, so one byte array can stand for either outcome and be
        // compared with a single `sonuc` column. An empty log gives an empty array, which fails
        // the caller's comparison instead of calling last() on an empty list.
        if (bitti.size() == 1)
            return sunum->gunluk().isEmpty() ? QByteArray() : sunum->gunluk().last().toUtf8();
        return istekler.isEmpty() ? QByteArray() : istekler.last().govde;
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        // A static member, so setting it once covers every test in this program. A minute is far
        // longer than any wait here.
        Gezgin::mesajSuresiMs = 60000;
    }
    // The order matters: `sunum` needs o's gezgin, `baglam` needs `sunum`, and the window must be
    // exposed before mouse clicks and pictures can work.
    void init() {
        o = std::make_unique<Oturum>();
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        acan = new QWidget;
        o->gezgin->kokIcerikAyarla(acan);
        o->gezgin->resize(480, 900);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        // Default answers for every row. A test that needs another one calls yanitla again with
        // the same name before opening the sheet.
        o->servis.yanitla("uluslar_secenekler", YerelYanit::json(kSecenekler));
        o->servis.yanitla("kaynak_belgeler", YerelYanit::json(kBelgeler));
        o->servis.yanitla("kisi_ad_ekle", YerelYanit::json(R"({"ok":true})"));
        o->servis.yanitla("kaynak_ekle", YerelYanit::json(R"({"ok":true})"));
    }
    void cleanup() {
        gorunum_ayar::yaziOlcekAyarla(1.0);
        o.reset();
        sunum.reset();
        // Lets events left from the teardown run now, while `o` is null, so they are not mixed
        // into the next row. A coroutine resuming here fails the check in acIc and writes nothing.
        QCoreApplication::processEvents();
    }

    // The fields trimmed, the first name kind unless chosen, "Belirtilmemiş" sent as "";
    // blank names are refused in the sheet and nothing goes.
    void adGonderilen_data() {
        QTest::addColumn<QByteArray>("secenekler");
        QTest::addColumn<QStringList>("alanlar");  // ad, soyad, dil, not
        // The key to choose; empty leaves the dropdown as it opened.
        QTest::addColumn<QString>("alfabe");
        // The exact body, so key order counts, or the log line when the sheet refuses.
        QTest::addColumn<QByteArray>("sonuc");
        QTest::newRow("only the surname") << kSecenekler << QStringList{"", " Kaya ", "", ""} << QString()
                                          << QByteArray(R"({"agac_id":5,"kisi_id":11,"ad":"","soyad":"Kaya",)"
                                                        R"("tur":"dogum","alfabe":"","dil":"","not":""})");
        QTest::newRow("all of it")
            << kSecenekler << QStringList{"علي", "قايا", " ar ", " dedemin defteri "} << "arap"
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"ad":"علي","soyad":"قايا",)"
                          R"("tur":"dogum","alfabe":"arap","dil":"ar","not":"dedemin defteri"})");
        // The kinds come as an empty array instead of an object, and `alfabeler` is absent. The
        // sheet must still open, and `tur` goes as "" rather than being left out.
        QTest::newRow("no name kinds")
            << QByteArray(R"({"ok":true,"ad_turleri":[]})") << QStringList{"Ali", "", "", ""} << QString()
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"ad":"Ali","soyad":"",)"
                          R"("tur":"","alfabe":"","dil":"","not":""})");
        // The tab shows that blank means any whitespace, not just spaces. The filled language and
        // note do not make up for the missing names.
        QTest::newRow("blank names") << kSecenekler << QStringList{"  ", " \t", "ar", "not"} << QString()
                                     << QByteArray("mesaj hata: Ad ya da soyad yazın.");
    }
    void adGonderilen() {
        QFETCH(QByteArray, secenekler);
        QFETCH(QStringList, alanlar);
        QFETCH(QString, alfabe);
        QFETCH(QByteArray, sonuc);
        // Must come before ac(), because the labels are read while the sheet opens.
        o->servis.yanitla("uluslar_secenekler", YerelYanit::json(secenekler));
        UluslarSayfasi* s = ac(false);
        QVERIFY(s);
        QCOMPARE(s->baslik()->text(), QStringLiteral("Ad ekle"));
        auto* alfabeKutusu = s->findChild<QComboBox*>(QStringLiteral("alfabe"));
        QCOMPARE(alfabeKutusu->itemText(0), QStringLiteral("Belirtilmemiş"));
        QCOMPARE(alfabeKutusu->currentIndex(), 0);
        QCOMPARE(s->findChild<QLineEdit*>(QStringLiteral("ad"))->maxLength(), 120);
        QCOMPARE(s->findChild<QLineEdit*>(QStringLiteral("soyad"))->maxLength(), 120);
        QCOMPARE(s->findChild<QLineEdit*>(QStringLiteral("dil"))->maxLength(), 10);
        QCOMPARE(s->findChild<QLineEdit*>(QStringLiteral("not"))->maxLength(), 160);
        // The name sheet has no character counter, unlike the source sheet.
        QVERIFY(!s->findChild<Yazi*>(QStringLiteral("sayac")));
        const char* adlar[] = {"ad", "soyad", "dil", "not"};
        for (int i = 0; i < 4; ++i) yaz(s, adlar[i], alanlar[i]);
        if (!alfabe.isEmpty()) sec(s, "alfabe", alfabe);
        QCOMPARE(kaydet(s, QStringLiteral("kisi_ad_ekle")), sonuc);
        if (sonuc.startsWith("mesaj")) {
            // kaydet() returned the message, which alone does not prove that no request went out
            // as well.
            QVERIFY(o->servis.istekler(QStringLiteral("kisi_ad_ekle")).isEmpty());
            // The same sheet is still open, so the user can correct the names.
            QCOMPARE(sayfa(), s);
        } else {
            QCOMPARE(donen.value_or(false), true);
        }
    }

    // The fact starts at "genel", else the first, else none (sent as "genel"); the kind must be
    // chosen; `medya_id` only while a document is chosen.
    void kaynakGonderilen_data() {
        QTest::addColumn<QByteArray>("secenekler");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QStringList>("belgeler");  // chosen in turn
        QTest::addColumn<QByteArray>("sonuc");
        // "olum" stands before "dogum" in the reply though it sorts after it, so this row also
        // shows that the reply's order is kept.
        const QByteArray ilkAlan =
            R"({"ok":true,"kaynak_turleri":{"nufus":"Nüfus"},"kaynak_alanlari":{"olum":"Ölüm","dogum":"Doğum"}})";
        const QByteArray alansiz = R"({"ok":true,"kaynak_turleri":{"nufus":"Nüfus"},"kaynak_alanlari":{}})";
        QTest::newRow("genel, no document")
            << kSecenekler << QString() << "nufus" << QStringList()
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"alan":"genel","tur":"nufus",)"
                          R"("aciklama":"Cilt 3","baslik":"Nüfus","sayfa":"12"})");
        QTest::newRow("the first fact without genel")
            << ilkAlan << QString() << "nufus" << QStringList()
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"alan":"olum","tur":"nufus",)"
                          R"("aciklama":"Cilt 3","baslik":"Nüfus","sayfa":"12"})");
        QTest::newRow("no facts sends genel")
            << alansiz << QString() << "nufus" << QStringList()
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"alan":"genel","tur":"nufus",)"
                          R"("aciklama":"Cilt 3","baslik":"Nüfus","sayfa":"12"})");
        // The document is chosen by the text "32" but goes as the number 32, after all the other
        // keys.
        QTest::newRow("a document")
            << kSecenekler << "dogum"
            << "anlati" << QStringList{"32"}
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"alan":"dogum","tur":"anlati",)"
                          R"("aciklama":"Cilt 3","baslik":"Nüfus","sayfa":"12","medya_id":32})");
        // Going back to "—" must remove the key altogether, not send it as null or 0.
        QTest::newRow("a document, then none again")
            << kSecenekler << QString() << "nufus" << QStringList{"31", "—"}
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"alan":"genel","tur":"nufus",)"
                          R"("aciklama":"Cilt 3","baslik":"Nüfus","sayfa":"12"})");
        QTest::newRow("no kind chosen") << kSecenekler << QString() << QString() << QStringList()
                                        << QByteArray("mesaj hata: Kaynak türünü seçin.");
        // Neither map is in the reply. The sheet still opens, and saving meets the same refusal as
        // an unchosen kind.
        QTest::newRow("no kinds at all") << QByteArray(R"({"ok":true})") << QString() << QString()
                                         << QStringList() << QByteArray("mesaj hata: Kaynak türünü seçin.");
    }
    void kaynakGonderilen() {
        QFETCH(QByteArray, secenekler);
        QFETCH(QString, alan);
        QFETCH(QString, tur);
        QFETCH(QStringList, belgeler);
        QFETCH(QByteArray, sonuc);
        o->servis.yanitla("uluslar_secenekler", YerelYanit::json(secenekler));
        UluslarSayfasi* s = ac(true);
        QVERIFY(s);
        QCOMPARE(s->baslik()->text(), QStringLiteral("Kaynak ekle"));
        // No kind is preselected, unlike the fact, so the user has to decide.
        QCOMPARE(s->findChild<QComboBox*>(QStringLiteral("tur"))->currentIndex(), -1);
        QCOMPARE(s->findChild<QLineEdit*>(QStringLiteral("baslik"))->maxLength(), 200);
        QCOMPARE(s->findChild<QLineEdit*>(QStringLiteral("sayfa"))->maxLength(), 100);
        yaz(s, "aciklama", QStringLiteral(" Cilt 3 "));
        yaz(s, "baslik", QStringLiteral("Nüfus "));
        yaz(s, "sayfa", QStringLiteral(" 12"));
        QStringList sayaclar;
        for (auto* y : s->findChildren<Yazi*>(QStringLiteral("sayac"))) sayaclar << y->text();
        // The counters measure the raw text, not what is sent: " Cilt 3 " counts 8 though 6
        // characters go, "Nüfus " 6 for 5, and " 12" 3 for 2. The comparison also fixes the order
        // in which findChildren gives them.
        QCOMPARE(sayaclar, (QStringList{"8/500", "6/200", "3/100"}));
        if (!alan.isEmpty()) sec(s, "alan", alan);
        if (!tur.isEmpty()) sec(s, "tur", tur);
        for (const QString& b : belgeler) sec(s, "belge", b);
        QCOMPARE(kaydet(s, QStringLiteral("kaynak_ekle")), sonuc);
        if (sonuc.startsWith("mesaj")) QVERIFY(o->servis.istekler(QStringLiteral("kaynak_ekle")).isEmpty());
    }

    // The archive's dropdown only for a list that is there and not empty; its read carries the
    // tree alone.
    void belgeAlani_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<int>("durum");
        // An empty list means that no dropdown is expected.
        QTest::addColumn<QStringList>("ogeler");
        QTest::newRow("two items") << kBelgeler << 200 << QStringList{"—", "🖼 dugun.jpg", "📄 nufus.pdf"};
        QTest::newRow("an empty list") << QByteArray(R"({"ok":true,"belgeler":[]})") << 200 << QStringList();
        QTest::newRow("no list") << QByteArray(R"({"ok":true})") << 200 << QStringList();
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"error":"yetki"})") << 200 << QStringList();
        QTest::newRow("a server failure") << QByteArray("bozuk") << 500 << QStringList();
    }
    void belgeAlani() {
        QFETCH(QByteArray, yanit);
        QFETCH(int, durum);
        QFETCH(QStringList, ogeler);
        o->servis.yanitla("kaynak_belgeler", YerelYanit::json(yanit, durum));
        UluslarSayfasi* s = ac(true);
        QVERIFY(s);
        auto* kutu = s->findChild<QComboBox*>(QStringLiteral("belge"));
        QStringList gorulen;
        // A missing dropdown leaves `gorulen` empty, so the rows without documents need no
        // separate branch.
        for (int i = 0; kutu && i < kutu->count(); ++i) gorulen << kutu->itemText(i);
        QCOMPARE(gorulen, ogeler);
        const auto okumalar = o->servis.istekler(QStringLiteral("kaynak_belgeler"));
        QCOMPARE(okumalar.size(), 1);
        QCOMPARE(okumalar[0].sorguOgeleri.size(), 2);
        // The person's id is not sent, although the sheet was opened for person 11.
        QCOMPARE(okumalar[0].sorguOgeleri[1], (std::pair<QString, QString>{"agac_id", "5"}));
        // Failing to read the archive is not reported to the user; the sheet opens without the
        // dropdown.
        QVERIFY(sunum->gunluk().filter(QStringLiteral("mesaj")).isEmpty());
    }

    // Without labels neither sheet opens: the error shows over the opener and the result is false.
    void etiketlerGelmezse_data() {
        QTest::addColumn<bool>("kaynak");
        QTest::newRow("name") << false;
        QTest::newRow("source") << true;
    }
    void etiketlerGelmezse() {
        QFETCH(bool, kaynak);
        o->servis.yanitla("uluslar_secenekler",
                          YerelYanit::json(R"({"ok":false,"error":"bakim","message":"Bakımdayız."})"));
        // ac() gives null here because the result arrives without a sheet.
        QVERIFY(!ac(kaynak));
        QTRY_VERIFY(donen.has_value());
        QCOMPARE(*donen, false);
        // The whole log is compared, so the server's own text must appear once and nothing beside
        // it.
        QCOMPARE(sunum->gunluk(), QStringList{"mesaj hata: Bakımdayız."});
        // The archive is not asked for when the labels have failed.
        QVERIFY(o->servis.istekler(QStringLiteral("kaynak_belgeler")).isEmpty());
    }

    // The opener gone while the labels come: nothing opens, nothing is shown.
    void acanGiderse() {
        o->servis.tut(QStringLiteral("uluslar_secenekler"));
        // Started directly, since ac() would wait for a sheet or a result, and neither can come
        // while the answer is held.
        gorev::baslat(acIc(this, false));
        // The opener may be replaced only once the request is out; otherwise the test would not
        // catch the sheet in the middle of its wait.
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("uluslar_secenekler")).size(), 1);
        o->gezgin->kokIcerikAyarla(new QWidget);
        QCoreApplication::processEvents();
        o->servis.birak(QStringLiteral("uluslar_secenekler"));
        QTRY_VERIFY(donen.has_value());
        QCOMPARE(*donen, false);
        QVERIFY(!sayfa());
        QVERIFY(sunum->gunluk().filter(QStringLiteral("mesaj")).isEmpty());
    }

    void resim_data() {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
    }
    void resim() {
        QFETCH(QString, dil);
        // Each row has a fresh Oturum that starts in Turkish, so only the other language needs
        // choosing.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        for (const bool kaynak : {false, true}) {
            UluslarSayfasi* s = ac(kaynak);
            QVERIFY(s);
            if (dil == u"en")
                QCOMPARE(s->baslik()->text(),
                         kaynak ? QStringLiteral("Add source") : QStringLiteral("Add name"));
            QTest::qWait(50);
            const QString ad =
                kaynak ? QStringLiteral("kaynak_ekle_sayfasi_") : QStringLiteral("ad_ekle_sayfasi_");
            // Gives names such as "ad_ekle_sayfasi_tr" and "kaynak_ekle_sayfasi_en"; an empty
            // result counts as a failed save.
            QVERIFY(!resimKaydet(o->gezgin.get(), ad + dil).isEmpty());
            QTest::keyClick(s, Qt::Key_Escape);
            // Besides checking that Escape gives false, this makes sure the first sheet has ended
            // before the loop opens the second. Otherwise ac() could return the old one.
            QTRY_VERIFY(donen.has_value());
            QCOMPARE(*donen, false);
        }
    }
};

QTEST_MAIN(TstAdKaynakSayfalari)
#include "tst_ad_kaynak_sayfalari.moc"
