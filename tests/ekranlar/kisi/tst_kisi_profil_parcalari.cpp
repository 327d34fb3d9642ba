// The profile's sections of places, other names and sources, and its family tab, over the local
// service: who may add, deleting after a confirmation and what follows it, the saves of the
// sheets, labels arriving over raw codes, the sources' lines, the families' sections and badges,
// the tree's record behind a row, adding relatives; pictures in both languages.
#include <QApplication>
#include <QLayout>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/kisi/kisi_profil/aile_sekmesi.h"
#include "ekranlar/kisi/kisi_profil/kisi_bolumleri.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/bolum.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// Both kisi and ek are raw member lists without a leading comma: the comma is put in here, and an
// empty argument adds nothing, so the JSON stays valid either way. The members of kisi land inside
// the person, those of ek at the top level beside "yetki", which needs a complete object. With
// kisi as "kendisi":true and the rest left out, the result ends in
// "soyad":"Yılmaz","kendisi":true},"yetki":{}}.
QByteArray cevap(const QByteArray& kisi, const QByteArray& yetki = "{}", const QByteArray& ek = {}) {
    return R"({"ok":true,"kisi":{"id":1,"ad":"Ali","soyad":"Yılmaz")" +
           (kisi.isEmpty() ? QByteArray() : "," + kisi) + R"(},"yetki":)" + yetki +
           (ek.isEmpty() ? QByteArray() : "," + ek) + "}";
}

// The labels that init() registers for uluslar_secenekler. The code dogum stands in two maps with
// different labels, "Doğum adı" for a kind of name and "Doğum" for a source's field, so
// etiketler() fails if the screen looks a code up in the wrong map.
const QByteArray kSecenekler =
    R"({"ok":true,"ad_turleri":{"dogum":"Doğum adı"},"alfabeler":{"arap":"Arap"},)"
    R"("kaynak_turleri":{"nufus":"Nüfus kaydı","gorus_ayriligi":"Görüş ayrılığı"},"kaynak_alanlari":{"dogum":"Doğum"}})";
// A grave with all its lines filled and the right to delete it. silme() expects the id 7 in the
// body of the delete, and yer() expects "Zincirlikuyu · Ada 4" from the two cemetery members.
const QByteArray kYer = R"({"id":7,"tur":"mezar","sehir":"Şişli","ulke":"TR","mezarlik":"Zincirlikuyu",)"
                        R"("mezar_bolum":"Ada 4","not":"Aile kabri","sil":true})";
// A name whose three codes make the line "arap · ar · dogum" while no labels are there. Its id, 8,
// differs from the place's 7 and the source's 9, so a delete sent with the id of another list
// shows up in silme().
const QByteArray kAd =
    R"({"id":8,"ad":"علي","soyad":"","alfabe":"arap","dil":"ar","tur":"dogum","sil":true})";

// Hidden texts are left out, so a row that keeps an unused line hidden reads the same as a row
// without that line. Visibility is asked relative to kok, because isVisible() would be false for
// everything on a tab that is not the current one.
QStringList gorunenMetinler(QWidget* kok, const QString& ad) {
    QStringList m;
    for (auto* y : kok->findChildren<Yazi*>(ad))
        if (y->isVisibleTo(kok)) m << y->text();
    return m;
}

}  // namespace

// The tests share one pattern: answers are registered on the session first, ac() opens the
// profile, and the requests and messages recorded by the session are compared. Registering an
// answer after ac() is too late for whatever the screen reads while it opens.
class TstKisiProfilParcalari : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Openings of the recorded profile route as text, the route's name and the person's id, such
    // as "kisi_profil 2".
    QStringList acilanlar;
    // Openings of the relative form with the argument they were given, which akrabaEkle() unpacks.
    QList<AcilanRota> formlar;

    // Opens person 1 with yanit as the profile's answer and the user at level rolSv in tree 5, and
    // comes back once the content shows and no load is running. The tree's answer has to be in
    // place before yukle(), and the profile's before the screen is made. The screen is handed to
    // the navigator, and the tests do not delete it.
    KisiProfilEkrani* ac(const QByteArray& yanit, int rolSv = 3) {
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"uye","rol_seviye":)" +
                       QByteArray::number(rolSv) + "}");
        o->yukle();
        o->servis.yanitla("kisi_getir", YerelYanit::json(yanit));
        auto* e = new KisiProfilEkrani(o->baglam, 1);
        o->gezgin->kokIcerikAyarla(e);
        o->gezgin->show();
        // QTRY_VERIFY leaves its function with a plain return when it fails, which would not
        // compile in a function that returns a pointer, so it sits in a lambda. A timeout marks
        // the test as failed, but ac() still returns the screen and the caller runs on.
        [&] { QTRY_VERIFY(e->hal() == Ekran::Hal::Icerik && !e->yukluyor()); }();
        return e;
    }
    static KisiBolumleri* bolumler(KisiProfilEkrani* e) { return e->findChild<KisiBolumleri*>(); }
    static AileSekmesi* aile(KisiProfilEkrani* e) { return e->findChild<AileSekmesi*>(); }
    // A missing widget counts as not visible, so a false result does not tell absent from hidden.
    // A test that cares about the difference has to check the pointer as well, as
    // akrabaEkleHaksiz() does.
    static bool gorunur(QWidget* w, QWidget* e) { return w && w->isVisibleTo(e); }
    static bool dugmeGorunur(KisiProfilEkrani* e, const char* ad) {
        return gorunur(e->findChild<Dugme*>(QLatin1String(ad)), e);
    }
    // The writes and the reloads of the tree and of the profile, in order (the shared state's two
    // reads, which go together, sorted); the cards' own reads left out.
    QStringList eylemler() const {
        // Only actions named here reach the comparisons. A test that expects another write must
        // add it to this list, or the write goes unnoticed.
        static const QStringList izlenen{"kisi_yer_sil", "kisi_ad_sil", "kaynak_sil",
                                         "agac_getir",   "veri",        "kisi_getir"};
        QStringList a;
        for (const auto& i : o->servis.istekler())
            if (izlenen.contains(i.eylem())) a << i.eylem();
        // indexOf() gives the first position or -1, and the swap is made only when both reads are
        // there and stand the wrong way round: kisi_yer_sil, veri, agac_getir, kisi_getir becomes
        // kisi_yer_sil, agac_getir, veri, kisi_getir. Only the first pair is put in order, so the
        // requests of an earlier load have to be cleared beforehand.
        const qsizetype agac = a.indexOf(u"agac_getir"), veri = a.indexOf(u"veri");
        if (agac >= 0 && veri >= 0 && veri < agac) a.swapItemsAt(agac, veri);
        return a;
    }
    // Settles the layout before a picture is taken. Handling events can make a layout invalid
    // again, for instance when a text gets its final height, so activating and handling events is
    // repeated three times.
    static void diz(QWidget* w) {
        for (int i = 0; i < 3; ++i) {
            if (w->layout()) w->layout()->activate();
            QApplication::processEvents();
        }
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // Qt Test calls this before each data row and not just before each test function, so every row
    // starts with a new session and with no recorded openings.
    void init() {
        acilanlar.clear();
        formlar.clear();
        o = std::make_unique<Oturum>();
        // The clock stands still at noon on 11 March 2026, because relative times are compared as
        // text: a source made on 8 March at 10:00 is three days and two hours old and must read "3
        // gün önce".
        o->baglam.saat = Saat([] { return QDateTime(QDate(2026, 3, 11), QTime(12, 0)); });
        // These three reads come with the profile and are not among the actions that eylemler()
        // follows. They get plain good answers here so that a test only has to register what it is
        // about.
        o->servis.yanitla("bagli_agaclar", YerelYanit::json(R"({"ok":true,"baglantilar":[]})"));
        o->servis.yanitla("uluslar_secenekler", YerelYanit::json(kSecenekler));
        o->servis.yanitla("kaynak_belgeler", YerelYanit::json(R"({"ok":true,"belgeler":[]})"));
        // The form's route is recorded, so pressing a relative button leaves the request in
        // formlar for akrabaEkle() to look at.
        rotaKaydet(o->rotalar, kisi_rotalari::form, formlar, false);
    }
    void cleanup() {
        o.reset();
        // The text scale is set through a free function and not on the session, so it is put back
        // separately from the reset of o.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // Places and names: own profile, or direct editing; sources: level 2, or own profile. A
    // section with nothing to list that the user may not add to is not there.
    void eklemeHaklari_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QByteArray>("yetki");
        QTest::addColumn<int>("rolSv");
        QTest::addColumn<QString>("gorunen");  // sections y(er) a(d) k(aynak), upper case with the add button
        QTest::addColumn<bool>("yerBasilir");
        // One place and one name but no source, so in the rows using it the source section can
        // only appear through the right to add.
        const QByteArray kayitli = R"("yerler":[)" + kYer + R"(],"adlar":[)" + kAd + "]";
        // The two filled sections show without their add buttons, which gives "ya". The source
        // section is empty and level 1 may not add to it, so its letter is missing altogether.
        QTest::newRow("suggestions only")
            << kayitli << QByteArray(R"({"duzenle":true,"duzenle_oneri":true})") << 1 << "ya" << false;
        // duzenle without duzenle_oneri is direct editing and opens places and names for adding;
        // level 2 opens the sources. All three letters are therefore upper case, and the place row
        // can be pressed.
        QTest::newRow("direct editing, level 2")
            << kayitli << QByteArray(R"({"duzenle":true})") << 2 << "YAK" << true;
        QTest::newRow("someone else at level 1") << QByteArray() << QByteArray("{}") << 1 << "" << false;
        // Level 2 brings the source section although it lists nothing, while the empty places and
        // names stay away: "K".
        QTest::newRow("someone else at level 2") << QByteArray() << QByteArray("{}") << 2 << "K" << false;
        // Being the person oneself is enough for all three sections, even at level 1 and with no
        // rights in "yetki".
        QTest::newRow("own profile at level 1")
            << QByteArray(R"("kendisi":true)") << QByteArray("{}") << 1 << "YAK" << true;
    }
    void eklemeHaklari() {
        QFETCH(QByteArray, kisi);
        QFETCH(QByteArray, yetki);
        QFETCH(int, rolSv);
        QFETCH(QString, gorunen);
        QFETCH(bool, yerBasilir);
        auto* e = ac(cevap(kisi, yetki), rolSv);
        KisiBolumleri* b = bolumler(e);
        QVERIFY(b);
        QString g;
        // The letters are collected in this fixed order, so the expected text does not depend on
        // how the sections are laid out. A hidden section adds no letter, a visible one adds its
        // letter, and a visible add button turns it into upper case.
        const std::tuple<Bolum*, const char*, QChar> bolumlerVe[] = {{b->yerBolumu(), "yerEkle", u'y'},
                                                                     {b->adBolumu(), "adEkle", u'a'},
                                                                     {b->kaynakBolumu(), "kaynakEkle", u'k'}};
        for (const auto& [bolum, dugme, harf] : bolumlerVe)
            if (gorunur(bolum, e)) g += dugmeGorunur(e, dugme) ? harf.toUpper() : harf;
        QCOMPARE(g, gorunen);
        // Only the first two rows have records; in the other three satir(0) would have no row to
        // give, so the checks on rows are skipped there.
        if (b->yerListesi()->sayi()) {
            // The cast is not checked at run time: it relies on the place list holding ListeSatiri
            // rows.
            auto* satir = static_cast<ListeSatiri*>(b->yerListesi()->satir(0));
            QCOMPARE(satir->basilabilir(), yerBasilir);
            // The delete button follows the record alone.
            QVERIFY(gorunur(satir->sonda(), e));
            QVERIFY(gorunur(b->adListesi()->satir(0)->findChild<QWidget*>(QStringLiteral("sil")), e));
        }
    }

    // A deletion asks first; declined, nothing goes. Confirmed: the delete, the shared state
    // again, then the profile.
    void silme_data() {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QStringList>("giden");
        // What follows a successful delete, with the shared state's two reads in the order that
        // eylemler() gives them.
        const QStringList sonra{"agac_getir", "veri", "kisi_getir"};
        QTest::newRow("a place, confirmed") << "yer" << true << QStringList{"kisi_yer_sil"} + sonra;
        QTest::newRow("a name, confirmed") << "ad" << true << QStringList{"kisi_ad_sil"} + sonra;
        QTest::newRow("a source, confirmed") << "kaynak" << true << QStringList{"kaynak_sil"} + sonra;
        QTest::newRow("a place, declined") << "yer" << false << QStringList();
    }
    void silme() {
        QFETCH(QString, liste);
        QFETCH(bool, evet);
        QFETCH(QStringList, giden);
        // "yetki" is left empty on purpose: the delete buttons looked for below have to come from
        // "sil":true in the records themselves.
        auto* e = ac(cevap(R"("yerler":[)" + kYer + R"(],"adlar":[)" + kAd +
                           R"(],"kaynaklar":[{"id":9,"tur":"nufus","sil":true}])"));
        // All three deletes would succeed, so a button wired to the wrong action does not end in
        // an error message. It is caught by the comparison of the actions instead.
        for (const char* eylem : {"kisi_yer_sil", "kisi_ad_sil", "kaynak_sil"})
            o->servis.yanitla(QString::fromLatin1(eylem), YerelYanit::json(R"({"ok":true})"));
        // The answer that the recorded question will get, set before the click because the
        // question is asked during it.
        o->sunum.cevaplar = {evet};
        KisiBolumleri* b = bolumler(e);
        SatirListesi* l = liste == u"yer"  ? b->yerListesi()
                          : liste == u"ad" ? b->adListesi()
                                           : b->kaynakListesi();
        // Drops the requests of the opening. Otherwise the list would begin with the reads of the
        // tree and the profile and not with the delete.
        o->servis.kayitlariSil();
        auto* sil = l->satir(0)->findChild<QAbstractButton*>(QStringLiteral("sil"));
        QVERIFY(sil);
        QCOMPARE(sil->toolTip(), QStringLiteral("Sil"));
        sil->click();
        // A confirmed delete shows two things, the question and then the note "Silindi.", while a
        // declined one shows the question alone.
        QTRY_COMPARE(o->sunum.gosterilenler.size(), evet ? 2 : 1);
        const auto soru = o->sunum.gosterilenler.front();
        QCOMPARE(soru.tur, QStringLiteral("onaySor"));
        QCOMPARE(soru.baslik, QStringLiteral("Kaydı sil"));
        QCOMPARE(soru.metin, QStringLiteral("Bu kayıt silinecek."));
        QCOMPARE(soru.evet, QStringLiteral("Sil"));
        QVERIFY(soru.tehlike);
        if (evet) {
            // The requests follow one another over the local service, so the full list is waited
            // for; a wrong order or an extra followed action keeps it from matching.
            QTRY_COMPARE(eylemler(), giden);
            // The body is compared byte by byte, with tree 5 from ac() and the id of the record:
            // deleting the place must send {"agac_id":5,"id":7}.
            QCOMPARE(o->servis.istekler(giden.front()).front().govde, QByteArray(R"({"agac_id":5,"id":)") +
                                                                          (liste == u"yer"  ? "7"
                                                                           : liste == u"ad" ? "8"
                                                                                            : "9") +
                                                                          "}");
            QCOMPARE(o->sunum.gosterilenler.at(1).metin, QStringLiteral("Silindi."));
        } else {
            // A request that must not go out cannot be waited for, so it gets 100 ms to appear
            // before the list is checked to be empty.
            QTest::qWait(100);
            QCOMPARE(eylemler(), giden);
        }
    }

    // A sheet that saved: its note, then the profile alone again (not the shared state).
    void sayfaKaydi_data() {
        QTest::addColumn<QString>("dugme");
        // The trailing underscore is needed because "not" alone is an operator in C++ and cannot
        // be a name.
        QTest::addColumn<QString>("not_");
        QTest::newRow("place") << "yerEkle"
                               << "Kaydedildi.";
        QTest::newRow("name") << "adEkle"
                              << "Ad eklendi.";
        QTest::newRow("source") << "kaynakEkle"
                                << "Kaynak eklendi.";
    }
    void sayfaKaydi() {
        QFETCH(QString, dugme);
        QFETCH(QString, not_);
        // The person's own profile has all three add buttons, so one answer serves the three rows.
        auto* e = ac(cevap(R"("kendisi":true)"));
        // The labels are waited for first, so their arrival cannot fall between the click and the
        // checks.
        QTRY_VERIFY(o->uluslar.kopya());
        // The sheet's result is scripted: true tells the screen that the sheet saved, without
        // filling anything in.
        o->sunum.cevaplar = {true};
        o->servis.kayitlariSil();
        e->findChild<Dugme*>(dugme)->click();
        QTRY_VERIFY(eylemler().contains(u"kisi_getir"));
        // The profile's reload has been seen by now. The extra 50 ms let a wrongly started reload
        // of the shared state show up before its absence is checked.
        QTest::qWait(50);
        QVERIFY(!eylemler().contains(u"agac_getir"));
        QVERIFY(!eylemler().contains(u"veri"));
        const QStringList gunluk = o->sunum.gunluk();
        // Exactly two entries, the sheet and then its note. Only the start of the first is
        // compared, so the rest of what the record says about the sheet may change freely.
        QCOMPARE(gunluk.size(), 2);
        QVERIFY(gunluk[0].startsWith(u"altPanel"));
        QCOMPARE(gunluk[1], QStringLiteral("mesaj: ") + not_);
    }

    // Codes until the labels come, then the labels in the kept rows.
    void etiketler() {
        // The answer is held back before the screen opens, since the screen asks for the labels on
        // its own. That ac() still comes back shows that the profile does not wait for them.
        o->servis.tut(QStringLiteral("uluslar_secenekler"));
        auto* e =
            ac(cevap(R"("adlar":[)" + kAd + R"(],"kaynaklar":[{"id":9,"tur":"nufus","alan":"dogum"}])"));
        KisiBolumleri* b = bolumler(e);
        // Both rows are kept as pointers from before the labels arrive. The arrival has to change
        // their texts in place: rebuilding the rows would lose the user's position and leave these
        // pointers invalid.
        auto* satir = static_cast<ListeSatiri*>(b->adListesi()->satir(0));
        QWidget* kutu = b->kaynakListesi()->satir(0);
        QCOMPARE(satir->altBaslik()->text(), QStringLiteral("arap · ar · dogum"));
        QCOMPARE(kutu->findChild<Rozet*>(QStringLiteral("turRozeti"))->metin(), QStringLiteral("nufus"));
        // The spy is connected before the answer is let go, so the signal cannot be missed.
        QSignalSpy geldi(b, &KisiBolumleri::etiketlerGeldi);
        // The request must have reached the service before it can be released; birak() then
        // reports that one held answer went out.
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("uluslar_secenekler")).size(), 1);
        QCOMPARE(o->servis.birak(QStringLiteral("uluslar_secenekler")), 1);
        QTRY_COMPARE(geldi.size(), 1);
        QCOMPARE(b->adListesi()->satir(0), satir);
        // Two codes turn into labels and "ar" stays as it was, since the options answer holds
        // nothing for languages.
        QCOMPARE(satir->altBaslik()->text(), QStringLiteral("Arap · ar · Doğum adı"));
        QCOMPARE(kutu->findChild<Rozet*>(QStringLiteral("turRozeti"))->metin(),
                 QStringLiteral("Nüfus kaydı"));
        QCOMPARE(kutu->findChild<Rozet*>(QStringLiteral("alanRozeti"))->metin(), QStringLiteral("Doğum"));
    }

    // A source's lines: title and page, the document, the adder; a disagreement stands apart.
    void kaynak_data() {
        QTest::addColumn<QByteArray>("kaynak");
        QTest::addColumn<QStringList>("satirlar");  // title, description, document, adder
        QTest::addColumn<bool>("altin");
        // An empty title leaves the page alone in the title line, without brackets: "12". With a
        // title the page goes into brackets, as in "Nüfus (12)" below.
        QTest::newRow("page alone") << QByteArray(R"({"id":1,"tur":"nufus","baslik":"","sayfa":"12"})")
                                    << QStringList{"12"} << false;
        QTest::newRow("title and page")
            << QByteArray(R"({"id":1,"tur":"nufus","baslik":"Nüfus","sayfa":"12"})")
            << QStringList{"Nüfus (12)"} << false;
        // Neither title nor page, description, document or adder: no line may be visible, not even
        // an empty one.
        QTest::newRow("neither") << QByteArray(R"({"id":1,"tur":"nufus"})") << QStringList() << false;
        QTest::newRow("a disagreement with all its lines")
            << QByteArray(
                   R"({"id":1,"tur":"gorus_ayriligi","baslik":"Defter","aciklama":"Amcam 1951 der",)"
                   R"("belge":{"ad":"defter.pdf"},"ekleyen":"Ayşe","olusturma":"2026-03-08 10:00:00"})")
            << QStringList{"Defter", "Amcam 1951 der", "📎 defter.pdf", "Ayşe · 3 gün önce"} << true;
    }
    void kaynak() {
        QFETCH(QByteArray, kaynak);
        QFETCH(QStringList, satirlar);
        QFETCH(bool, altin);
        auto* e = ac(cevap(R"("kaynaklar":[)" + kaynak + "]"));
        QWidget* kutu = bolumler(e)->kaynakListesi()->satir(0);
        QStringList gorulen;
        // The lines are read by name in a fixed order and hidden ones add nothing, so the expected
        // list holds just the lines that a reader would see.
        for (const char* ad : {"baslik", "aciklama", "belge", "ekleyen"})
            gorulen << gorunenMetinler(kutu, QLatin1String(ad));
        QCOMPARE(gorulen, satirlar);
        // The theme picks the look of the box from this property, so comparing the property is
        // enough to know which look was chosen.
        QCOMPARE(kutu->property(tema::turOzelligi).toString(),
                 altin ? QStringLiteral("altinKutu") : QStringLiteral("kart"));
        auto* rozet = kutu->findChild<Rozet*>(QStringLiteral("turRozeti"));
        // A new green badge supplies the expected background, so the colour is not written down a
        // second time here. It has no parent widget and is owned by the unique_ptr.
        const std::unique_ptr<Rozet> yesil(Rozet::yesil(QString()));
        QCOMPARE(rozet->zemin(), altin ? tema::renk::altinZemin : yesil->zemin());
        // The value 0 means a badge without an icon.
        QCOMPARE(rozet->ikon(), altin ? tema::glif::sohbetler : char32_t(0));
        // None of these records carries "sil", so no delete button may show even though the user
        // is at level 3.
        QVERIFY(!gorunur(kutu->findChild<QWidget*>(QStringLiteral("sil")), e));
    }

    // A place's lines: the kind, the cemetery and the note; a grave's icon in purple.
    void yer() {
        // The second place has a kind but no city, country, cemetery or note, which tests what a
        // nearly empty record leaves behind.
        auto* e = ac(cevap(R"("yerler":[)" + kYer + R"(,{"id":4,"tur":"yasadi"}])"));
        SatirListesi* l = bolumler(e)->yerListesi();
        auto* mezar = static_cast<ListeSatiri*>(l->satir(0));
        // Only the city and the comma are compared; the country's name made from TR is left open.
        QVERIFY(mezar->baslik()->text().startsWith(u"Şişli, "));
        QCOMPARE(mezar->altBaslik()->text(), QStringLiteral("Mezar yeri"));
        QCOMPARE(gorunenMetinler(mezar, QStringLiteral("mezar")), QStringList{"Zincirlikuyu · Ada 4"});
        QCOMPARE(gorunenMetinler(mezar, QStringLiteral("not")), QStringList{"Aile kabri"});
        QCOMPARE(static_cast<Simge*>(mezar->onde())->renk(), tema::renk::mor);
        auto* bos = static_cast<ListeSatiri*>(l->satir(1));
        // Without city and country the title is a dash, so the row does not collapse into an empty
        // line.
        QCOMPARE(bos->baslik()->text(), QStringLiteral("—"));
        QCOMPARE(static_cast<Simge*>(bos->onde())->renk(), tema::renk::yesil);
        QVERIFY(gorunenMetinler(bos, QStringLiteral("not")).isEmpty());
    }

    // The families: a single parent's record with its badge and child, unions' end badges, parents
    // unknown, the parents' links.
    void aileler_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QStringList>("rozetler");
        QTest::addColumn<QStringList>("satirlar");  // title | line under it
        QTest::addColumn<bool>("bilinmiyor");
        // A missing partner gives the heading for a single parent. The precision "yil" cuts
        // 1955-06-01 down to 1955, the empty end reason adds no badge, and the child without a
        // birth date has nothing after the bar.
        QTest::newRow("single parent's record")
            << QByteArray(
                   R"("es_aileleri":[{"es":null,"tur":"dini_nikah","baslangic_tarih":"1955-06-01",)"
                   R"("baslangic_hassasiyet":"yil","bitis_neden":"","cocuklar":[{"id":40,"ad":"Zeynep"}]}])")
            << QStringList{"Tek ebeveyn kaydı"} << QStringList{"Dini nikâh · 1955"} << QStringList{"Zeynep|"}
            << false;
        // Without a start the badge is the kind alone, and the death adds a second badge. A birth
        // date with no death reads "1931 –", with the dash left open.
        QTest::newRow("ended by death, no start")
            << QByteArray(R"("es_aileleri":[{"es":{"id":41,"ad":"Fatma","dogum_tarih":"1931-02-02"},)"
                          R"("tur":"resmi_nikah","bitis_neden":"vefat","cocuklar":[]}])")
            << QStringList{"Eşi"} << QStringList{"Resmi nikâh", "Eşin vefatıyla"}
            << QStringList{"Fatma|1931 –"} << false;
        // A kind with no label leaves its part of the badge empty but keeps the year, hence the
        // text starting with a space: " · 1955". An end reason of null counts as none, like the
        // empty one above.
        QTest::newRow("an unknown kind with a start")
            << QByteArray(
                   R"("es_aileleri":[{"es":{"id":41,"ad":"Fatma"},"tur":"nisan",)"
                   R"("baslangic_tarih":"1955-06-01","baslangic_hassasiyet":"yil","bitis_neden":null,"cocuklar":[]}])")
            << QStringList{"Eşi"} << QStringList{" · 1955"} << QStringList{"Fatma|"} << false;
        // The family is there but both parents are null, so the heading stays and the line for
        // unknown parents takes the place of the rows.
        QTest::newRow("parents unknown")
            << QByteArray(R"("ebeveyn_aileleri":[{"es1":null,"es2":null}])") << QStringList{"Ebeveynleri"}
            << QStringList() << QStringList() << true;
        // Two families of parents give two headings. In the second one parent is missing, which is
        // not yet "unknown", and the link "yok" leaves the line under Veli empty.
        QTest::newRow("parents and their links")
            << QByteArray(
                   R"("ebeveyn_aileleri":[{"es1":{"id":50,"ad":"Hasan"},"es2":{"id":51,"ad":"Elif"},)"
                   R"("bag1":"biyolojik","bag2":"uvey"},{"es1":{"id":52,"ad":"Veli"},"es2":null,"bag1":"yok"}])")
            << QStringList{"Ebeveynleri", "Ebeveynleri"} << QStringList()
            << QStringList{"Hasan|Biyolojik", "Elif|Üvey", "Veli|"} << false;
    }
    void aileler() {
        QFETCH(QByteArray, ek);
        QFETCH(QStringList, basliklar);
        QFETCH(QStringList, rozetler);
        QFETCH(QStringList, satirlar);
        QFETCH(bool, bilinmiyor);
        // The families belong beside "kisi" in the answer and not inside it, so they go into the
        // third argument.
        auto* e = ac(cevap({}, "{}", ek));
        AileSekmesi* a = aile(e);
        QVERIFY(a);
        QStringList b, r, s;
        for (auto* bolum : a->findChildren<Bolum*>())
            if (bolum->isVisibleTo(a)) b << bolum->baslik()->text();
        for (auto* rozet : a->findChildren<Rozet*>())
            if (rozet->isVisibleTo(a)) r << rozet->metin();
        // Rows for partners, parents and children share this object name, so one search collects
        // them all in the order of the widgets. A hidden second line counts as empty, which gives
        // "Veli|".
        for (auto* satir : a->findChildren<ListeSatiri*>(QStringLiteral("kisiSatiri")))
            if (satir->isVisibleTo(a))
                s << satir->baslik()->text() + u'|' +
                         (satir->altBaslik()->isVisibleTo(satir) ? satir->altBaslik()->text() : QString());
        QCOMPARE(b, basliklar);
        QCOMPARE(r, rozetler);
        QCOMPARE(s, satirlar);
        QCOMPARE(gorunur(a->findChild<Yazi*>(QStringLiteral("ebeveynlerBilinmiyor")), a), bilinmiyor);
        // Zeynep is the only child in the data, so her name in the JSON decides whether the
        // heading for children is expected. A new data row with another child needs a change here
        // too.
        QCOMPARE(gorunur(a->findChild<Yazi*>(QStringLiteral("cocukBasligi")), a), ek.contains("Zeynep"));
        QVERIFY(!gorunur(a->findChild<Yazi*>(QStringLiteral("aileBagiYok")), a));
    }

    // The tree's own record gives the picture and years; the answer its name.
    void agactakiKayit() {
        // Must come before ac(), which loads the shared state. The tree and the profile's answer
        // disagree on name, birth year and picture for person 2, so each expected value tells
        // which of the two was read.
        o->veriYanitla(
            R"({"ok":true,"kisiler":[{"id":1,"ad":"Ali","soyad":"Yılmaz"},)"
            R"({"id":2,"ad":"Ayşe","soyad":"Yılmaz","dogum_tarih":"1980-04-01","foto":"/m/2.jpg"}],)"
            R"("aileler":[],"cocuklar":[]})");
        auto* e =
            ac(cevap({}, "{}",
                     R"("es_aileleri":[{"es":null,"tur":"resmi_nikah","cocuklar":[{"id":2,"ad":"Ayşecik",)"
                     R"("dogum_tarih":"1900-01-01","foto":"/m/eski.jpg"}]}])"));
        // The row is looked up by the name from the profile's answer, so it stays null if the row
        // shows the tree's "Ayşe" instead.
        ListeSatiri* cocuk = nullptr;
        for (auto* s : aile(e)->findChildren<ListeSatiri*>(QStringLiteral("kisiSatiri")))
            if (s->isVisibleTo(aile(e)) && s->baslik()->text() == u"Ayşecik") cocuk = s;
        QVERIFY(cocuk);
        // 1980 comes from the tree; the 1900 in the profile's answer must lose.
        QCOMPARE(cocuk->altBaslik()->text(), QStringLiteral("1980 –"));
        auto* avatar = qobject_cast<Avatar*>(cocuk->onde());
        QVERIFY(avatar);
        QCOMPARE(avatar->yol(), QStringLiteral("/m/2.jpg"));
        // The row opens that person's profile.
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
        cocuk->bas();
        QTRY_COMPARE(acilanlar, QStringList{"kisi_profil 2"});
    }

    // No families: the line saying so and never the note; with one, the note from level 3 on.
    void bosVeNot_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<int>("rolSv");
        QTest::addColumn<bool>("bos");
        QTest::addColumn<bool>("not_");
        const QByteArray aileli = R"("ebeveyn_aileleri":[{"es1":{"id":50,"ad":"Hasan"},"es2":null}])";
        QTest::newRow("none at level 3") << QByteArray() << 3 << true << false;
        // Lists that are present but empty have to count the same as lists that are missing.
        QTest::newRow("empty lists at level 4")
            << QByteArray(R"("ebeveyn_aileleri":[],"es_aileleri":[])") << 4 << true << false;
        QTest::newRow("a family at level 3") << aileli << 3 << false << true;
        // A family hides the line about having none, and level 2 is one short of the note, so
        // neither shows.
        QTest::newRow("a family at level 2") << aileli << 2 << false << false;
    }
    void bosVeNot() {
        QFETCH(QByteArray, ek);
        QFETCH(int, rolSv);
        QFETCH(bool, bos);
        QFETCH(bool, not_);
        auto* e = ac(cevap({}, "{}", ek), rolSv);
        QCOMPARE(gorunur(aile(e)->findChild<Yazi*>(QStringLiteral("aileBagiYok")), aile(e)), bos);
        QCOMPARE(gorunur(aile(e)->findChild<Yazi*>(QStringLiteral("webNotu")), aile(e)), not_);
    }

    // One button per relation for whoever may add relatives; the form opens for it, and whatever
    // it gives the shared state and the profile load again.
    void akrabaEkle_data() {
        QTest::addColumn<QString>("iliski");
        QTest::addColumn<QString>("metin");
        QTest::newRow("father") << "baba"
                                << "+ Baba";
        QTest::newRow("mother") << "anne"
                                << "+ Anne";
        QTest::newRow("partner") << "es"
                                 << "+ Eş";
        QTest::newRow("child") << "cocuk"
                               << "+ Çocuk";
        QTest::newRow("sibling") << "kardes"
                                 << "+ Kardeş";
    }
    void akrabaEkle() {
        QFETCH(QString, iliski);
        QFETCH(QString, metin);
        auto* e = ac(cevap({}, R"({"iliski":true})"));
        // The relation's code serves twice: as the end of the button's object name here and as the
        // value that the form must receive below.
        auto* dugme = aile(e)->findChild<Dugme*>(QStringLiteral("ekle_") + iliski);
        QVERIFY(gorunur(dugme, aile(e)));
        QCOMPARE(dugme->text(), metin);
        o->servis.kayitlariSil();
        dugme->click();
        // The reload starts although the recorded form saves nothing, and the shared state has to
        // come before the profile.
        QTRY_COMPARE(eylemler(), (QStringList{"agac_getir", "veri", "kisi_getir"}));
        QCOMPARE(formlar.size(), 1);
        // any_cast throws if the route was opened with an argument of another type, so this line
        // also checks what the form is given.
        const auto istek = std::any_cast<KisiFormIstegi>(formlar[0].arguman);
        // The target is the person whose profile is open, id 1.
        QCOMPARE(istek.hedef, std::optional<qint64>(1));
        QCOMPARE(istek.iliski, iliski);
    }
    // Without the right the box of buttons is still made but stays hidden. Its existence is
    // checked first, since gorunur() would be false for a misspelt name as well.
    void akrabaEkleHaksiz() {
        auto* e = ac(cevap({}));
        QVERIFY(aile(e)->findChild<QWidget*>(QStringLiteral("akrabaEkle")));
        QVERIFY(!gorunur(aile(e)->findChild<QWidget*>(QStringLiteral("akrabaEkle")), aile(e)));
        QVERIFY(!gorunur(aile(e)->findChild<Dugme*>(QStringLiteral("ekle_baba")), aile(e)));
    }

    void resim_data() {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
    }
    void resim() {
        QFETCH(QString, dil);
        // The language is changed, and waited for, before the screen is built, so the screen's
        // texts are made in it from the start.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        o->gezgin->resize(420, 1400);
        // One answer fills all the sections at once: an ordinary source and a disagreement, two
        // parents with links, and an ended union with a child.
        auto* e = ac(cevap(
            R"("kendisi":true,"yerler":[)" + kYer + R"(],"adlar":[)" + kAd +
                R"(],"kaynaklar":[{"id":9,"tur":"nufus","alan":"dogum","baslik":"Nüfus","sayfa":"12",)"
                R"("ekleyen":"Ayşe","olusturma":"2026-03-08 10:00:00","sil":true},)"
                R"({"id":10,"tur":"gorus_ayriligi","aciklama":"Amcam 1951 der","belge":{"ad":"defter.pdf"}}])",
            R"({"iliski":true,"duzenle":true})",
            R"("ebeveyn_aileleri":[{"es1":{"id":50,"ad":"Hasan Yılmaz"},"es2":{"id":51,"ad":"Elif Yılmaz"},)"
            R"("bag1":"biyolojik","bag2":"uvey"}],"es_aileleri":[{"es":{"id":41,"ad":"Fatma Kaya",)"
            R"("dogum_tarih":"1931-02-02"},"tur":"resmi_nikah","baslangic_tarih":"1955-06-01",)"
            R"("baslangic_hassasiyet":"yil","bitis_neden":"vefat","cocuklar":[{"id":2,"ad":"Ayşe"}]}])"));
        // The labels have to be loaded and also shown before the picture, or it would hold raw
        // codes. The second wait looks for the label of the first alphabet at the start of the
        // name's second line.
        QTRY_VERIFY(o->uluslar.kopya());
        QTRY_VERIFY(static_cast<ListeSatiri*>(bolumler(e)->adListesi()->satir(0))
                        ->altBaslik()
                        ->text()
                        .startsWith(o->uluslar.kopya()->alfabeler.front().second));
        diz(e);
        KisiBolumleri* b = bolumler(e);
        QVERIFY(!resimKaydet(b, QStringLiteral("kisi_bolumleri_") + dil).isEmpty());
        // One text per picture is compared in English, so an untranslated screen fails here and
        // not only to someone looking at the picture.
        if (dil == u"en")
            QCOMPARE(b->kaynakBolumu()->baslik()->text(), QStringLiteral("Sources of information"));
        // The family tab must be the current one before the window is drawn, and its layout is
        // settled again after the change.
        e->sekmeler()->setCurrentIndex(KisiProfilEkrani::AileSekmesi);
        diz(e);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("aile_sekmesi_") + dil).isEmpty());
        if (dil == u"en")
            QCOMPARE(aile(e)->findChild<Dugme*>(QStringLiteral("ekle_baba"))->text(),
                     QStringLiteral("+ Father"));
    }
};

// Makes a main() with a QApplication, which widgets need. The .moc include after it is required
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TstKisiProfilParcalari)
#include "tst_kisi_profil_parcalari.moc"
