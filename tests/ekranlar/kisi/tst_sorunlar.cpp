// The consistency problems over the local service: the screen's sections and buttons, ignoring
// and restoring, its failures, and the profile's band with the reads it makes.
#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/cerceve/ekran.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/kisi/sorunlar/sorunlar_ekrani.h"
#include "ekranlar/kisi/sorunlar/tutarlilik_bandi.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// {"tur","ad","mesaj","kisi_id","anahtar","yoksayildi"} of one problem.
QByteArray sorun(const char* anahtar, const char* tur, bool yoksayildi, int kisiId = 2) {
    // The JSON is joined as plain text with nothing escaped, so a key or type must hold no quote
    // or backslash. The message is derived from the key: sorun("a", "hata", true) carries "Mesaj
    // a", which is the text the tests look for in the rows.
    return QByteArray(R"({"tur":")") + tur + R"(","ad":"Ayşe Yılmaz","mesaj":"Mesaj )" + anahtar +
           R"(","kisi_id":)" + QByteArray::number(kisiId) + R"(,"anahtar":")" + anahtar +
           R"(","yoksayildi":)" + (yoksayildi ? "true" : "false") + "}";
}

// The counts stay 1 and 2 whatever the list holds, so a screen that counted the rows itself would
// fail the comparisons. An empty `ek` drops its comma too, which keeps the JSON valid.
QByteArray cevap(const QList<QByteArray>& sorunlar, const QByteArray& ek = R"("yoksayabilir":true)") {
    return R"({"ok":true,"hata":1,"uyari":2,"sorunlar":[)" + sorunlar.join(',') + "]" +
           (ek.isEmpty() ? QByteArray() : "," + ek) + "}";
}

// The id 2 is also the default person of sorun() and the one the tests pass to KisiProfilEkrani;
// the three have to stay in step.
const QByteArray kProfil = R"({"ok":true,"kisi":{"id":2,"ad":"Ayşe","soyad":"Yılmaz"},"yetki":{}})";

}  // namespace

// Each test sets the service's answers first, then builds a screen over them and waits for it, and
// finally reads both the widgets and the requests the service has recorded. The session is new for
// every test and every data row, so the request counts are absolute: a count of 2 means two
// requests since init().
class TstSorunlar : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Filled by the profile route that init() registers, as the route's name and its argument, for
    // example "kisi_profil 3".
    QStringList acilanlar;

    // The answer is set before the screen exists, so that its first load already finds it. A
    // one-time answer set earlier by the caller is still served first; yuklemeHatalari() builds on
    // that. The load is still running when this returns, so callers wait before they look at
    // widgets.
    SorunlarEkrani* ac(const QByteArray& yanit) {
        o->servis.yanitla("tutarlilik", YerelYanit::json(yanit));
        auto* e = new SorunlarEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(e);
        o->gezgin->show();
        return e;
    }
    // Both halves are needed: a screen that reloads keeps its content state while it loads. After
    // a failed first load this stays false, so a test of the error page has to wait on yukluyor()
    // alone.
    static bool hazir(Ekran* e) { return e->hal() == Ekran::Hal::Icerik && !e->yukluyor(); }
    // Settles the geometry before clicks and pictures. Activating an outer layout can post layout
    // events for the widgets inside it, and these are handled in processEvents(), so a few rounds
    // let nested sizes come to rest.
    static void diz(QWidget* w) {
        for (int i = 0; i < 3; ++i) {
            if (w->layout()) w->layout()->activate();
            QApplication::processEvents();
        }
    }
    // Gives null for an unknown name, and the callers use the result unchecked: a renamed list
    // crashes the test instead of failing a comparison.
    static SatirListesi* liste(QWidget* e, const char* ad) {
        return e->findChild<SatirListesi*>(QString::fromLatin1(ad));
    }
    // The rows of a list on show as "name: message [button]".
    static QStringList satirlar(SatirListesi* l) {
        QStringList s;
        // A closed section and an empty list both give no rows here. Visibility is asked relative
        // to the window, so a hidden parent between the two counts as hidden as well.
        if (!l->isVisibleTo(l->window())) return s;
        for (int i = 0; i < l->sayi(); ++i) {
            // The cast is unchecked and holds for the lists of SorunlarEkrani. The band's list has
            // Yazi rows and must not be passed to this helper.
            auto* satir = static_cast<ListeSatiri*>(l->satir(i));
            // Null when the row ends in nothing or in something other than a Dugme; the text then
            // has no bracketed part, which is how the tests see that a button is absent.
            auto* dugme = qobject_cast<Dugme*>(satir->sonda());
            s << satir->baslik()->text() + QStringLiteral(": ") + satir->altBaslik()->text() +
                     (dugme ? QStringLiteral(" [") + dugme->text() + u']' : QString());
        }
        return s;
    }
    // A missing label and a hidden one both give an empty text, so an expected empty string means
    // "not on show".
    static QString gorunenYazi(QWidget* e, const char* ad) {
        auto* y = e->findChild<Yazi*>(QString::fromLatin1(ad));
        return y && y->isVisibleTo(e) ? y->text() : QString();
    }
    QStringList hataMesajlari() const {
        QStringList l;
        // Keeps the messages flagged as errors, in the order shown. Other notices are skipped
        // here, which is why degistir() also checks the size of the whole list.
        for (const auto& g : o->sunum.gosterilenler)
            if (g.tur == u"mesaj" && g.hata) l << g.metin;
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        acilanlar.clear();
        o = std::make_unique<Oturum>();
        o->servis.yanitla("bagli_agaclar", YerelYanit::json(R"({"ok":true,"baglantilar":[]})"));
        // Has to be in place before a row is clicked: satirProfiliAcar() learns from this record
        // which person was opened, without a profile screen being needed.
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
        o->yukle();
    }
    // The assignment in init() would build the new session before it destroys the old one.
    // Dropping the old one here keeps two sessions from being alive together.
    void cleanup() { o.reset(); }

    // The counts as sent, the line for no open problem, the open rows, the ignored section's
    // title and its rows once opened, and the buttons only when the service allows them.
    void bolumler_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QString>("sayilar");
        QTest::addColumn<bool>("sorunYok");
        QTest::addColumn<QStringList>("acik");
        QTest::addColumn<QString>("yoksayilanBasligi");
        QTest::addColumn<QStringList>("yoksayilan");
        const QString ad = QString::fromUtf8("Ayşe Yılmaz: Mesaj ");
        const QString yoksay = QString::fromUtf8(" [Doğru, yok say]");
        // The sent counts say 1 and 2, yet the line for no problem is expected: it depends on the
        // open rows, not on the counts.
        QTest::newRow("only ignored") << cevap({sorun("a", "hata", true), sorun("b", "uyari", true)})
                                      << QString::fromUtf8("1 hata, 2 uyarı") << true << QStringList{}
                                      << QString::fromUtf8("Yok sayılanlar (2)")
                                      << QStringList{ad + "a [Geri getir]", ad + "b [Geri getir]"};
        // The ignored problem stands between the two open ones, so the expected c, b shows that
        // splitting keeps the order. The unknown type "tuhaf" must still give a row, and the title
        // counts the single ignored one.
        QTest::newRow("open and ignored, in the answer's order")
            << cevap({sorun("c", "uyari", false), sorun("a", "hata", true), sorun("b", "tuhaf", false)})
            << QString::fromUtf8("1 hata, 2 uyarı") << false
            << QStringList{ad + "c" + yoksay, ad + "b" + yoksay} << QString::fromUtf8("Yok sayılanlar (1)")
            << QStringList{ad + "a [Geri getir]"};
        // With the field left out, the buttons are gone from both sections while the rows and the
        // ignored section's title remain.
        QTest::newRow("no right to ignore")
            << cevap({sorun("c", "hata", false), sorun("a", "hata", true)}, "")
            << QString::fromUtf8("1 hata, 2 uyarı") << false << QStringList{ad + "c"}
            << QString::fromUtf8("Yok sayılanlar (1)") << QStringList{ad + "a"};
        // The right must be a JSON boolean; the text "true" gives no button. With nothing ignored,
        // the section's title is expected to be hidden.
        QTest::newRow("right as text counts not")
            << cevap({sorun("c", "hata", false)}, R"("yoksayabilir":"true")")
            << QString::fromUtf8("1 hata, 2 uyarı") << false << QStringList{ad + "c"} << QString()
            << QStringList{};
        // Counts are read more leniently than the right: "7" sent as text shows as 7.
        QTest::newRow("nothing, counts as sent")
            << QByteArray(R"({"ok":true,"hata":"7","uyari":0})") << QString::fromUtf8("7 hata, 0 uyarı")
            << true << QStringList{} << QString() << QStringList{};
    }
    void bolumler() {
        QFETCH(QByteArray, yanit);
        QFETCH(QString, sayilar);
        QFETCH(bool, sorunYok);
        QFETCH(QStringList, acik);
        QFETCH(QString, yoksayilanBasligi);
        QFETCH(QStringList, yoksayilan);
        auto* e = ac(yanit);
        QTRY_VERIFY(hazir(e));
        diz(e);
        QCOMPARE(gorunenYazi(e, "sayilar"), sayilar);
        QCOMPARE(gorunenYazi(e, "sorunYok"),
                 sorunYok ? QString::fromUtf8("Tutarlılık sorunu bulunmadı.") : QString());
        QCOMPARE(satirlar(liste(e, "acikSorunlar")), acik);
        auto* baslik = e->findChild<ListeSatiri*>(QStringLiteral("yoksayilanBasligi"));
        // A hidden title is turned into an empty string, so the data rows can state "no ignored
        // section" without a column of its own.
        QCOMPARE(baslik->isVisibleTo(e) ? baslik->baslik()->text() : QString(), yoksayilanBasligi);
        // Closed at first; opened by a press.
        QCOMPARE(satirlar(liste(e, "yoksayilanSorunlar")), QStringList{});
        // Without ignored problems there is no title to press, and the list is then expected to
        // stay empty.
        if (baslik->isVisibleTo(e)) QTest::mouseClick(baslik, Qt::LeftButton);
        QCOMPARE(satirlar(liste(e, "yoksayilanSorunlar")), yoksayilan);
        QCOMPARE(o->servis.istekler("tutarlilik").front().deger(QStringLiteral("agac_id")),
                 QStringLiteral("5"));
        // The screen asks for the whole tree, so the person must be absent from the query; the
        // band is the one that narrows the read with kisi_id.
        QVERIFY(!o->servis.istekler("tutarlilik").front().sorguDegeri(QStringLiteral("kisi_id")));
    }

    // A row opens the profile of its person, with or without a button.
    void satirProfiliAcar_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::newRow("with buttons") << QByteArray(R"("yoksayabilir":true)");
        QTest::newRow("without") << QByteArray();
    }
    void satirProfiliAcar() {
        QFETCH(QByteArray, ek);
        // Person 3 differs from the default 2 and from the profile's id, so the number recorded by
        // the route can have come from this row alone.
        auto* e = ac(cevap({sorun("a", "hata", false, 3)}, ek));
        QTRY_VERIFY(hazir(e));
        diz(e);
        // The click lands in the middle of the row, away from the button at its end. It needs the
        // sizes that diz() has just settled.
        QTest::mouseClick(liste(e, "acikSorunlar")->satir(0), Qt::LeftButton);
        QCOMPARE(acilanlar, QStringList{"kisi_profil 3"});
    }

    // Ignoring posts the tree and the key, in this order, then reloads and shows the problem among
    // the ignored; restoring does the reverse. A failure shows its error and reloads nothing.
    void degistir_data() {
        QTest::addColumn<bool>("yoksayildi");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QString>("sonra");
        // `hedef` is the list the row must end up in, and `sonra` its text there, with the button
        // for the way back.
        QTest::newRow("ignore") << false << "tutarlilik_yoksay"
                                << "yoksayilanSorunlar"
                                << QString::fromUtf8("Ayşe Yılmaz: Mesaj a [Geri getir]");
        QTest::newRow("restore") << true << "tutarlilik_geri"
                                 << "acikSorunlar"
                                 << QString::fromUtf8("Ayşe Yılmaz: Mesaj a [Doğru, yok say]");
    }
    void degistir() {
        QFETCH(bool, yoksayildi);
        QFETCH(QString, eylem);
        QFETCH(QString, hedef);
        QFETCH(QString, sonra);
        auto* e = ac(cevap({sorun("a", "hata", yoksayildi)}));
        QTRY_VERIFY(hazir(e));
        diz(e);
        // The ignored section starts closed, so its button can't be pressed until the title has
        // been clicked.
        if (yoksayildi)
            QTest::mouseClick(e->findChild<ListeSatiri*>(QStringLiteral("yoksayilanBasligi")),
                              Qt::LeftButton);
        // The list the row starts in, the opposite of `hedef`: for "ignore" the target is
        // yoksayilanSorunlar, so the button is taken from acikSorunlar.
        auto* once = hedef == u"acikSorunlar" ? liste(e, "yoksayilanSorunlar") : liste(e, "acikSorunlar");
        // The same button is pressed again after the refusal. That works because a refused change
        // leaves the rows as they are; a reload could have replaced them and left this pointer
        // dangling.
        auto* dugme = qobject_cast<Dugme*>(static_cast<ListeSatiri*>(once->satir(0))->sonda());
        QVERIFY(dugme);

        // A refused change: the error, no reload.
        o->servis.birKezYanitla(eylem, YerelYanit::json(R"({"ok":false,"message":"Olmadı"})"));
        // degisimBitti comes after a refusal as well as after a success, so one spy times both
        // presses: 1 after the first, 2 after the second.
        QSignalSpy bitti(e, &SorunlarEkrani::degisimBitti);
        QTest::mouseClick(dugme, Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(hataMesajlari(), QStringList{"Olmadı"});
        // The one request is the screen's first load.
        QCOMPARE(o->servis.istekler("tutarlilik").size(), 1);

        // Set before the second press, since the reload that follows the change reads it. The flag
        // is flipped, as the service would report it after the change.
        o->servis.yanitla("tutarlilik", YerelYanit::json(cevap({sorun("a", "hata", !yoksayildi)})));
        QTest::mouseClick(dugme, Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 2);
        // The refused request is counted too, so the accepted one is the last. Its body is
        // compared byte for byte, which fixes the order of the fields and the compact form.
        const auto istekler = o->servis.istekler(eylem);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.back().yontem, QByteArray("POST"));
        QCOMPARE(istekler.back().govde, QByteArray(R"({"agac_id":5,"anahtar":"a"})"));
        // The first load and one reload. The rows are read below without waiting, so degisimBitti
        // must come after the reload has been shown.
        QCOMPARE(o->servis.istekler("tutarlilik").size(), 2);
        // After ignoring, the row is in the section that is still closed. After restoring, it is
        // in the open list and no click is needed.
        if (!yoksayildi)
            QTest::mouseClick(e->findChild<ListeSatiri*>(QStringLiteral("yoksayilanBasligi")),
                              Qt::LeftButton);
        QCOMPARE(satirlar(liste(e, hedef.toLatin1().constData())), QStringList{sonra});
        QCOMPARE(o->sunum.gosterilenler.size(), 1);  // no note of success
    }

    // A failed first load is the error page with its retry, never a spinner that claims work
    // still going on; the retry shows the list. Once a list is shown, F5 reloads and a failed
    // reload keeps the list.
    void yuklemeHatalari() {
        // The one-time refusal goes to the first load; the lasting answer that ac() sets then
        // waits for the retry.
        o->servis.birKezYanitla("tutarlilik", YerelYanit::json(R"({"ok":false,"message":"Yok"})"));
        auto* e = ac(cevap({sorun("a", "hata", false)}));
        QTRY_VERIFY(!e->yukluyor());
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), QStringLiteral("Yok"));
        auto* tekrar = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
        QVERIFY(tekrar && tekrar->isVisibleTo(e));
        // Made after the failed load has ended, so it counts the retry alone.
        QSignalSpy ilk(e, &Ekran::yuklemeBitti);
        tekrar->click();
        QTRY_COMPARE(ilk.size(), 1);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QCOMPARE(liste(e, "acikSorunlar")->sayi(), 1);
        QCOMPARE(o->servis.istekler("tutarlilik").size(), 2);

        // Another opening shows the list; its F5 reloads, and a failed reload keeps it.
        auto* e2 = ac(cevap({sorun("a", "hata", false)}));
        QTRY_VERIFY(hazir(e2));
        diz(e2);
        // Set after the second screen has loaded, otherwise its first load would take the refusal
        // and there would be no list to keep.
        o->servis.birKezYanitla("tutarlilik", YerelYanit::json(R"({"ok":false,"message":"Yine yok"})"));
        QSignalSpy bitti(e2, &Ekran::yuklemeBitti);
        // The key goes to the focused widget, so the focus must be inside the screen for F5 to
        // reach it.
        e2->findChild<SatirListesi*>(QStringLiteral("acikSorunlar"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QTRY_COMPARE(bitti.size(), 1);
        // The failed load, its retry, the second screen's load and the F5 reload.
        QCOMPARE(o->servis.istekler("tutarlilik").size(), 4);
        QCOMPARE(hataMesajlari(), QStringList{"Yine yok"});
        QCOMPARE(e2->hal(), Ekran::Hal::Icerik);
        QCOMPARE(liste(e2, "acikSorunlar")->sayi(), 1);
    }

    // The band: the open problems' count and lines; nothing for none open or a failed read.
    void bant_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("satirlar");
        // Problem x is ignored and c has an empty type: a, b and c make 3, so the type plays no
        // part in the count.
        QTest::newRow("one error, two warnings, one ignored")
            << cevap({sorun("a", "hata", false), sorun("b", "uyari", false), sorun("x", "hata", true),
                      sorun("c", "", false)})
            << QString::fromUtf8("⚠ 3 tutarlılık uyarısı")
            << QStringList{QString::fromUtf8("• Mesaj a"), QString::fromUtf8("• Mesaj b"),
                           QString::fromUtf8("• Mesaj c")};
        // The answer still carries the counts 1 and 2; the band must hide all the same, because it
        // goes by the open problems.
        QTest::newRow("all ignored") << cevap({sorun("a", "hata", true)}) << QString() << QStringList{};
        QTest::newRow("failed read") << QByteArray(R"({"ok":false})") << QString() << QStringList{};
        QTest::newRow("not json") << QByteArray("<html>") << QString() << QStringList{};
    }
    void bant() {
        QFETCH(QByteArray, yanit);
        QFETCH(QString, baslik);
        QFETCH(QStringList, satirlar);
        // First a band with a line, so that an answer that shows nothing has something to hide.
        o->servis.yanitla("tutarlilik", YerelYanit::json(cevap({sorun("z", "hata", false)})));
        o->servis.yanitla("kisi_getir", YerelYanit::json(kProfil));
        auto* p = new KisiProfilEkrani(o->baglam, 2);
        o->gezgin->kokIcerikAyarla(p);
        o->gezgin->show();
        // This covers the profile alone. The band has a read of its own that can end later, hence
        // the separate wait for its visibility.
        QTRY_VERIFY(hazir(p));
        auto* bant = p->findChild<TutarlilikBandi*>();
        QVERIFY(bant);
        QTRY_VERIFY(bant->isVisibleTo(p));
        o->servis.yanitla("tutarlilik", YerelYanit::json(yanit));
        // okundu must also come for a failed or unreadable answer, or the wait below would time
        // out for those rows.
        QSignalSpy okundu(bant, &TutarlilikBandi::okundu);
        p->yenidenYukle();
        QTRY_COMPARE(okundu.size(), 1);
        diz(p);
        QCOMPARE(o->servis.istekler("tutarlilik").size(), 2);
        QCOMPARE(bant->isVisibleTo(p), !baslik.isEmpty());
        // A hidden band has been checked in full at this point; its title and lines have no
        // expected values.
        if (baslik.isEmpty()) return;
        QCOMPARE(bant->findChild<Yazi*>(QStringLiteral("bantBasligi"))->text(), baslik);
        QStringList gorunen;
        auto* l = bant->findChild<SatirListesi*>();
        // These rows are plain Yazi labels, so they are read directly. The fetched `satirlar` also
        // hides the helper of that name inside this function.
        for (int i = 0; i < l->sayi(); ++i) gorunen << static_cast<Yazi*>(l->satir(i))->text();
        QCOMPARE(gorunen, satirlar);
        const auto istek = o->servis.istekler("tutarlilik").front();
        QCOMPARE(istek.deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        QCOMPARE(istek.deger(QStringLiteral("kisi_id")), QStringLiteral("2"));
    }

    // The band reads once per build of the profile: when first shown, after each new profile
    // answer and on a rebuild for the language; a paint reads nothing. The old answer stays
    // until the new one arrives.
    void bantOkumalari() {
        o->servis.yanitla("tutarlilik", YerelYanit::json(cevap({sorun("a", "hata", false)})));
        o->servis.yanitla("kisi_getir", YerelYanit::json(kProfil));
        auto* p = new KisiProfilEkrani(o->baglam, 2);
        o->gezgin->kokIcerikAyarla(p);
        o->gezgin->show();
        QTRY_VERIFY(hazir(p));
        QTRY_VERIFY(p->findChild<TutarlilikBandi*>()->isVisibleTo(p));
        // repaint() paints at once, and the event round after it gives a request started by
        // painting the chance to be recorded.
        for (int i = 0; i < 3; ++i) p->repaint();
        QApplication::processEvents();
        QCOMPARE(o->servis.istekler("tutarlilik").size(), 1);

        auto* bant = p->findChild<TutarlilikBandi*>();
        o->servis.yanitla("tutarlilik",
                          YerelYanit::json(cevap({sorun("a", "hata", false), sorun("b", "uyari", false)})));
        // The service records the request but holds its answer until birak(), which makes the
        // moment between the two observable.
        o->servis.tut(QStringLiteral("tutarlilik"));
        QSignalSpy yuklendi(p, &Ekran::yuklemeBitti);
        p->yenidenYukle();
        // The profile finishes loading although the band's answer is held, so the band doesn't
        // delay it. The band's request may follow a little later and is waited for separately.
        QTRY_COMPARE(yuklendi.size(), 1);
        QTRY_COMPARE(o->servis.istekler("tutarlilik").size(), 2);
        QVERIFY(bant->isVisibleTo(p));  // the old answer while the new one is on its way
        QCOMPARE(bant->acikSorunlar().size(), size_t(1));
        // Made while the answer is still held, so the single signal it counts belongs to the
        // released answer.
        QSignalSpy okundu(bant, &TutarlilikBandi::okundu);
        o->servis.birak(QStringLiteral("tutarlilik"));
        QTRY_COMPARE(okundu.size(), 1);
        QCOMPARE(bant->acikSorunlar().size(), size_t(2));

        // The band found earlier isn't used past this point, since a rebuild may replace it; the
        // requests are counted instead.
        Ekran::hepsiniYenidenKur();
        QTRY_COMPARE(o->servis.istekler("tutarlilik").size(), 3);
        // QTRY_COMPARE stops at the first match, so a surplus fourth read could come just after
        // it. The pause gives it time to show up.
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("tutarlilik").size(), 3);
    }

    // The route that the "more" tab opens.
    void rotadanAcilir() {
        o->servis.yanitla("tutarlilik", YerelYanit::json(cevap({})));
        rota::git(o->baglam, kisi_rotalari::sorunlar, o->gezgin.get());
        // The cast gives null as long as another screen is on top, so this waits for the route and
        // checks the type in one step.
        QTRY_VERIFY(qobject_cast<SorunlarEkrani*>(o->gezgin->ust()));
        QTRY_COMPARE(o->servis.istekler("tutarlilik").size(), 1);
    }

    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
    }
    void resimler() {
        QFETCH(QString, dil);
        // The language is changed and awaited before the screen is built, so the picture shows
        // texts made in that language from the start.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        auto* e =
            ac(cevap({sorun("a", "hata", false), sorun("b", "uyari", false), sorun("c", "hata", true)}));
        QTRY_VERIFY(hazir(e));
        QTest::mouseClick(e->findChild<ListeSatiri*>(QStringLiteral("yoksayilanBasligi")), Qt::LeftButton);
        diz(e);
        // An empty result means that no picture was saved. The image itself isn't compared; the
        // name ends in the language, as in "sorunlar_en", so the two rows don't overwrite each
        // other.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("sorunlar_") + dil).isEmpty());

        o->servis.yanitla("kisi_getir", YerelYanit::json(kProfil));
        auto* p = new KisiProfilEkrani(o->baglam, 2);
        // The answer set by ac() is still in force and now serves the band: a and b are open and c
        // is ignored, so it has two lines to draw.
        o->gezgin->kokIcerikAyarla(p);
        QTRY_VERIFY(hazir(p));
        QTRY_VERIFY(p->findChild<TutarlilikBandi*>()->isVisibleTo(p));
        diz(p);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("tutarlilik_bandi_") + dil).isEmpty());
    }
};

QTEST_MAIN(TstSorunlar)
#include "tst_sorunlar.moc"
