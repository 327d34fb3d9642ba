// Cross-tree projects over the local service: the search and what it sends, the list's cards,
// the page's buttons by membership, its entries' lines and which open, closing a project, the
// forum address, adding a person, and the look.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kesfet/kesfet.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kesfet/projeler_ekrani.h"
#include "widgets/arama_girdisi.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/yazi.h"

namespace {

// Quoted, outside a raw string: moc would read its "//" as a comment there.
const char* const kForum = "\"https://tarnelo.example/forum/9\"";

// `bayraklar` is spliced in as bare JSON members, without braces or a trailing comma, for example
// "uye":true. `kisiler` must be a whole array. kForum brings its own quotes.
QByteArray proje(const QByteArray& bayraklar, const QByteArray& kisiler = "[]") {
    return R"({"ok":true,"proje":{"ad":"1924 Selanik mübadilleri","aciklama":"Selanikten gelen aileler.",)"
           R"("kisi_sayisi":3,"uye_sayisi":2,"olusturan":"Ayşe","forum":)" +
           QByteArray(kForum) + "," + bayraklar + R"(,"kisiler":)" + kisiler + "}}";
}

// The second project has no `uye` key, which must read as not being a member.
const QByteArray kListe =
    R"({"ok":true,"projeler":[{"id":9,"ad":"1924 Selanik mübadilleri","kisi_sayisi":3,"uye_sayisi":2,"uye":true},)"
    R"({"id":10,"ad":"Çanakkale şehitleri","kisi_sayisi":12,"uye_sayisi":5}]})";

}  // namespace

// Every test gets its own session and scripted service. Screens are opened through the real
// navigator, so a test can also check which screen ends up on top and what was requested on the
// way.
class TstProjelerEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    // Opens a route and returns its screen once loaded, or null when that takes longer than
    // qWaitFor allows. E has to be named by the caller, since only A and S can be deduced from the
    // route.
    template <class E, class A, class S>
    E* ac(const Rota<A, S>& r, A arg = {}) {
        o->gezgin->show();
        rota::git(o->baglam, r, nullptr, arg);
        // The top of the stack may still be another screen, or one that is loading. The cast and
        // the loading flag are therefore both checked on each poll.
        if (!QTest::qWaitFor([&] {
                auto* e = qobject_cast<E*>(o->gezgin->ust());
                return e && !e->yukluyor();
            }))
            return nullptr;
        return qobject_cast<E*>(o->gezgin->ust());
    }
    // Lists the texts of the buttons a user would see, leaving out hidden ones. The order is that
    // of the child widgets, and dugmeler() compares it as well.
    static QStringList gorunenDugmeler(QWidget* e) {
        QStringList l;
        auto* kutu = e->findChild<QWidget*>(QStringLiteral("projeDugmeleri"));
        for (auto* d : kutu->findChildren<Dugme*>())
            if (d->isVisibleTo(e)) l << d->text();
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // Runs before each data row, so the request counts and the presentation log start empty.
    void init() {
        o = std::make_unique<Oturum>();
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
        // The list answer is set for every test, because some reach the list without scripting it,
        // such as the empty row of projeyeEkle().
        o->servis.yanitla("proje_liste", YerelYanit::json(kListe));
    }
    // The text scale lives outside the session, so it is set back by hand after the session is
    // gone.
    void cleanup() {
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // Only a submit loads, with the text trimmed, and a blank one sends no `q`.
    void arama_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("gonder");
        QTest::addColumn<QString>("q");    // decoded; "-" for none
        QTest::addColumn<QString>("tel");  // the query as sent
        // The spaces are cut and the letter ö goes out as its two UTF-8 bytes, C3 B6,
        // percent-encoded.
        QTest::newRow("trimmed") << "  köy  " << true << "köy"
                                 << "q=k%C3%B6y";
        QTest::newRow("blank") << "   " << true << "-"
                               << "";
        // Without a submit the test ends after counting the requests, so the last two columns are
        // unused here.
        QTest::newRow("typed only") << "köy" << false << ""
                                    << "";
    }
    void arama() {
        QFETCH(QString, metin);
        QFETCH(bool, gonder);
        QFETCH(QString, q);
        QFETCH(QString, tel);
        auto* e = ac<ProjelerEkrani>(kesfet_rotalari::projeler);
        QVERIFY(e);
        // Opening the screen loads the whole list once, without a `q`. This is request 0, so a
        // submitted search is request 1.
        QCOMPARE(o->servis.istekler("proje_liste").size(), 1);
        QVERIFY(!o->servis.istekler("proje_liste")[0].sorguDegeri("q"));
        auto* alan = e->findChild<AramaGirdisi*>(QStringLiteral("projeAra"));
        alan->setFocus();
        // As typed (the key simulator has no non-ASCII keys).
        alan->insert(metin);
        if (gonder) QTest::keyClick(alan, Qt::Key_Return);
        // Gives a load started by mere typing time to appear. The next line then lets a running
        // load finish before the requests are counted.
        QTest::qWait(50);
        QTRY_VERIFY(!e->yukluyor());
        const auto istekler = o->servis.istekler("proje_liste");
        QCOMPARE(istekler.size(), gonder ? 2 : 1);
        if (!gonder) return;
        // An absent `q` becomes "-", which keeps it apart from a `q` that was sent empty.
        QCOMPARE(istekler[1].sorguDegeri("q").value_or(QStringLiteral("-")), q);
        // The decoded value alone would not show how the text was encoded, so the raw query is
        // searched too.
        if (!tel.isEmpty()) QVERIFY2(istekler[1].sorgu.contains(tel), qPrintable(istekler[1].sorgu));
    }

    void kartlar() {
        auto* e = ac<ProjelerEkrani>(kesfet_rotalari::projeler);
        QVERIFY(e);
        QStringList satirlar;
        for (auto* k : e->findChildren<Dokunulur*>(QStringLiteral("projeKarti")))
            satirlar << k->findChild<Yazi*>(QStringLiteral("kartAciklamasi"))->text();
        // The membership note appears only on the card whose project has the flag; the other line
        // ends after the member count.
        QCOMPARE(satirlar, (QStringList{"3 kişi · 2 üye · Üyesiniz", "12 kişi · 5 üye"}));
        // The text for an empty list must stay hidden while there are cards.
        QVERIFY(!e->findChild<Yazi*>(QStringLiteral("bosMetni"))->isVisibleTo(e));
    }

    // The buttons follow the two flags; a forum address that is not http(s) opens nothing.
    void dugmeler_data() {
        QTest::addColumn<QByteArray>("bayraklar");
        QTest::addColumn<QStringList>("dugmeler");
        // Joining is offered to whoever is not a member, closing to a manager, and leaving only to
        // a member who is not the manager. The forum button is there in all four rows. A flag that
        // is missing counts as false.
        QTest::newRow("neither") << QByteArray(R"("uye":false)")
                                 << QStringList{"Projeye katıl", "Forumda konuş"};
        QTest::newRow("member") << QByteArray(R"("uye":true)")
                                << QStringList{"Projeden ayrıl", "Forumda konuş"};
        QTest::newRow("both") << QByteArray(R"("uye":true,"yonetici":true)")
                              << QStringList{"Forumda konuş", "Projeyi kapat"};
        QTest::newRow("manager only") << QByteArray(R"("yonetici":true)")
                                      << QStringList{"Projeye katıl", "Forumda konuş", "Projeyi kapat"};
    }
    void dugmeler() {
        QFETCH(QByteArray, bayraklar);
        QFETCH(QStringList, dugmeler);
        o->servis.yanitla("proje_getir", YerelYanit::json(proje(bayraklar)));
        // The cast is needed: the argument's type is deduced from both the route and the value,
        // and a plain int would clash with the route's qint64.
        auto* e = ac<ProjeEkrani>(kesfet_rotalari::proje, qint64(9));
        QVERIFY(e);
        QCOMPARE(o->servis.istekler("proje_getir")[0].deger("proje_id"), QStringLiteral("9"));
        QCOMPARE(gorunenDugmeler(e), dugmeler);
        e->findChild<Dugme*>(QStringLiteral("forum"))->click();
        // The valid address is opened once. That count is the base for the second half of the
        // test.
        QCOMPARE(o->platform.urlAcici.istekler.size(), 1);
        // An answer whose forum is a script launches nothing.
        QByteArray kotu = proje(bayraklar);
        // The search text must match the address inside kForum exactly. If that constant changes
        // and this does not, nothing is replaced.
        kotu.replace("https://tarnelo.example/forum/9", "javascript:alert(1)");
        o->servis.yanitla("proje_getir", YerelYanit::json(kotu));
        // The page still holds the first answer, so it has to load again before the new address
        // counts.
        e->yenidenYukle();
        QTRY_VERIFY(!e->yukluyor());
        e->findChild<Dugme*>(QStringLiteral("forum"))->click();
        // Still one: the click after the reload added no request to the address opener.
        QCOMPARE(o->platform.urlAcici.istekler.size(), 1);
    }

    void girdi_data() {
        QTest::addColumn<QByteArray>("girdi");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QStringList>("alt");
        // With only a death year the dash comes first, which tells it from a lone birth year,
        // shown without a dash.
        QTest::newRow("death only") << QByteArray(R"({"ad":"Ali","vefat_yil":1950,"ekleyen":"X"})")
                                    << "Ali  –1950" << QStringList{"Ekleyen: X"};
        // `yer` and `not` are present but empty and must not leave blank lines behind.
        QTest::newRow("birth only") << QByteArray(
                                           R"({"ad":"Ali","dogum_yil":1900,"ekleyen":"X","yer":"","not":""})")
                                    << "Ali  1900" << QStringList{"Ekleyen: X"};
        // The birth year is a text here and the death year a number; both forms must give the same
        // title. The tree's name joins the last line after the name of the one who added the
        // entry.
        QTest::newRow("both years, all lines")
            << QByteArray(
                   R"({"ad":"Ali","dogum_yil":"1900","vefat_yil":1950,"yer":"Selanik","not":"Tütüncü",)"
                   R"("ekleyen":"X","agac_ad":"Kaya"})")
            << "Ali  1900–1950" << QStringList{"Selanik", "Tütüncü", "Ekleyen: X · Kaya"};
    }
    void girdi() {
        QFETCH(QByteArray, girdi);
        QFETCH(QString, baslik);
        QFETCH(QStringList, alt);
        // The parse result is used unchecked, so each row has to be a valid JSON object.
        const Kayit g = *Kayit::ayristir(girdi);
        QCOMPARE(ProjeEkrani::girdiBasligi(g), baslik);
        QCOMPARE(ProjeEkrani::girdiAltSatirlari(g), alt);
    }

    // An entry opens only when it may and is of the selected tree; removal follows its flag.
    void girdiler() {
        // The selected tree is 5. Entry 1 has both the flag and the tree, entry 2 has the flag but
        // belongs to tree 7, and entry 3 is of tree 5 without the flag. Only the first may open.
        const QByteArray kisiler =
            R"([{"id":1,"kisi_id":2,"agac_id":5,"ad":"A","acabilir":true,"cikarabilir":true},)"
            R"({"id":2,"kisi_id":3,"agac_id":7,"ad":"B","acabilir":true},)"
            R"({"id":3,"kisi_id":4,"agac_id":5,"ad":"C"}])";
        o->servis.yanitla("proje_getir", YerelYanit::json(proje(R"("uye":true)", kisiler)));
        auto* e = ac<ProjeEkrani>(kesfet_rotalari::proje, qint64(9));
        QVERIFY(e);
        auto satirlar = e->findChildren<ListeSatiri*>(QStringLiteral("projeKisisi"));
        // findChildren gives the order of the widget tree, so the rows are sorted by their
        // position from top to bottom.
        std::sort(satirlar.begin(), satirlar.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        QCOMPARE(satirlar.size(), 3);
        for (auto* s : satirlar) QTRY_VERIFY(s->isVisibleTo(e) && s->height() > 0);
        // Without years the title is the name followed by the two separating spaces.
        QCOMPARE(satirlar[0]->findChild<QLabel*>(QStringLiteral("satirBaslik"))->text(),
                 QStringLiteral("A  "));
        QCOMPARE(satirlar[0]->basilabilir(), true);
        QCOMPARE(satirlar[1]->basilabilir(), false);
        QCOMPARE(satirlar[2]->basilabilir(), false);
        QVERIFY(satirlar[0]->findChild<QWidget*>(QStringLiteral("cikar"))->isVisibleTo(e));
        QVERIFY(!satirlar[1]->findChild<QWidget*>(QStringLiteral("cikar"))->isVisibleTo(e));
        // The spy is created before the click, so that it is listening when the removal finishes.
        QSignalSpy bitti(e, &ProjeEkrani::islemBitti);
        satirlar[0]->findChild<QToolButton*>(QStringLiteral("cikar"))->click();
        QVERIFY(bitti.wait());
        // The body names the project and the entry's own `id`, which is 1, and not its `kisi_id`,
        // which is 2.
        QCOMPARE(o->servis.istekler("proje_kisi_cikar")[0].govde, QByteArray(R"({"proje_id":9,"id":1})"));
        // A finished removal makes the page read the project again.
        QTRY_COMPARE(o->servis.istekler("proje_getir").size(), 2);
    }

    // Closing asks first; "Kapat" posts, the page closes and the list behind it reloads.
    void kapat() {
        o->servis.yanitla("proje_getir", YerelYanit::json(proje(R"("uye":true,"yonetici":true)")));
        auto* liste = ac<ProjelerEkrani>(kesfet_rotalari::projeler);
        QVERIFY(liste);
        // The page is opened from its card, so the list lies below it in the stack and can come
        // back when the page closes.
        liste->findChildren<Dokunulur*>(QStringLiteral("projeKarti"))[0]->bas();
        QTRY_VERIFY(qobject_cast<ProjeEkrani*>(o->gezgin->ust()));
        auto* e = qobject_cast<ProjeEkrani*>(o->gezgin->ust());
        QTRY_VERIFY(!e->yukluyor());
        // Answers for the two confirmations, used in order: the first refuses, the second agrees.
        o->sunum.cevaplar << false << true;
        e->findChild<Dugme*>(QStringLiteral("kapat"))->click();
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"onaySor tehlike: Projeyi kapat / Kapat"});
        // After the refusal nothing has been posted and the page is still there for the second
        // click.
        QCOMPARE(o->servis.istekler("proje_guncelle").size(), 0);
        e->findChild<Dugme*>(QStringLiteral("kapat"))->click();
        // The same list object must be on top again. From here on `e` may already be destroyed and
        // is not used.
        QTRY_COMPARE(o->gezgin->ust(), liste);
        // The project id is sent as a number, but `kapat` as the text "1".
        QCOMPARE(o->servis.istekler("proje_guncelle")[0].govde, QByteArray(R"({"proje_id":9,"kapat":"1"})"));
        // One read from opening the list and one after the closing. The project itself is not read
        // again.
        QTRY_COMPARE(o->servis.istekler("proje_liste").size(), 2);
        QCOMPARE(o->servis.istekler("proje_getir").size(), 1);
    }

    // Adding a person: no project of one's own sends to the list; otherwise the chosen project
    // and the trimmed note.
    void projeyeEkle_data() {
        QTest::addColumn<QByteArray>("projelerim");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<QByteArray>("govde");  // "" nothing posted
        // Without a project there is nothing to choose, so only the message appears and no dialog.
        QTest::newRow("none") << QByteArray("[]") << QStringList{"mesaj: Henüz bir projeye üye değilsiniz."}
                              << QByteArray();
        QTest::newRow("two") << QByteArray(R"([{"id":11,"ad":"A"},{"id":12,"ad":"B"}])")
                             << QStringList{"diyalog: projeyeEkle", "mesaj: Projeye eklendi."}
                             << QByteArray(R"({"agac_id":5,"kisi_id":2,"proje_id":11,"not":"Selanikten"})");
    }
    void projeyeEkle() {
        QFETCH(QByteArray, projelerim);
        QFETCH(QStringList, gunluk);
        QFETCH(QByteArray, govde);
        o->servis.yanitla("proje_kisi_projeleri",
                          YerelYanit::json(R"({"ok":true,"projelerim":)" + projelerim + "}"));
        // The dialog's answer is a list of the chosen project id and the note. The spaces round
        // the note are there to be trimmed. In the row without projects no dialog asks for it.
        o->sunum.cevaplar.append(QVariant(QVariantList{qint64(11), QStringLiteral("  Selanikten ")}));
        QWidget soran;
        // Waits for the whole operation before the log is checked. `soran` is a local widget and
        // must outlive the call it is passed to.
        bekle(kesfet::projeyeEkle(o->baglam, &soran, 2));
        QCOMPARE(o->sunum.gunluk(), gunluk);
        const auto sorgu = o->servis.istekler("proje_kisi_projeleri");
        QCOMPARE(sorgu.size(), 1);
        QCOMPARE(sorgu[0].deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(sorgu[0].deger("kisi_id"), QStringLiteral("2"));
        const auto yazmalar = o->servis.istekler("proje_kisi_ekle");
        // The size is checked for both rows, so the one without projects also proves that nothing
        // was written.
        QCOMPARE(yazmalar.size(), govde.isEmpty() ? 0 : 1);
        if (!govde.isEmpty()) QCOMPARE(yazmalar[0].govde, govde);
        // Only the row without projects is taken to the project list.
        if (govde.isEmpty()) QTRY_VERIFY(qobject_cast<ProjelerEkrani*>(o->gezgin->ust()));
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        // One entry has every field and both flags, the other very few, so the picture shows a
        // tall and a short row together.
        const QByteArray kisiler =
            R"([{"id":1,"kisi_id":2,"agac_id":5,"ad":"Hasan Efendi","dogum_yil":1880,"vefat_yil":1951,)"
            R"("yer":"Selanik","not":"Tütün tüccarı","ekleyen":"Ayşe","agac_ad":"Yılmaz","acabilir":true,"cikarabilir":true},)"
            R"({"id":2,"kisi_id":3,"agac_id":7,"ad":"Fatma Hanım","vefat_yil":1960,"ekleyen":"Mert"}])";
        o->servis.yanitla("proje_getir", YerelYanit::json(proje(R"("uye":true)", kisiler)));
        auto* e = ac<ProjeEkrani>(kesfet_rotalari::proje, qint64(9));
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        // The rows made by the answer are laid out before the picture is taken.
        QTRY_VERIFY([e] {
            QList<int> yler;
            for (auto* s : e->findChildren<ListeSatiri*>(QStringLiteral("projeKisisi"))) {
                if (s->height() < s->minimumSizeHint().height() || yler.contains(s->y()) ||
                    s->parentWidget()->height() < s->y() + s->height())
                    return false;
                yler << s->y();
            }
            // Exactly two rows are required, so an empty page cannot pass as laid out.
            return yler.size() == 2;
        }());
        QVERIFY(
            !resimKaydet(o->gezgin.get(), QStringLiteral("proje_%1").arg(QTest::currentDataTag())).isEmpty());
    }
};

// Supplies main(). The .moc include below is needed because the Q_OBJECT class is defined in this
// .cpp.
QTEST_MAIN(TstProjelerEkrani)
#include "tst_projeler_ekrani.moc"
