// The person profile over the local service: the header's years and badges, the kinship line,
// "Temel bilgiler", the mask notices and the extras section, the newborn card, the update in
// place, the error that stays, the stored profile offline, and the tree tab's way in.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/bicim.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/bagli_agaclar.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/bilgi_kutusu.h"
#include "widgets/bolum.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/rozet.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// A profile answer: the person's keys after its id, and further keys of the answer.
QByteArray cevap(const QByteArray& kisi, const QByteArray& ek = {}) {
    // The id is fixed at 1, and a comma goes in only before a non-empty part, so both `cevap("")`
    // and `cevap("\"ad\":\"Ali\"")` give valid JSON. Some tests patch the result by replacing
    // `"id":1` or the whole `"olusturan"` pair as text, so the spelling and spacing here must stay
    // in step with them.
    return R"({"ok":true,"kisi":{"id":1)" + (kisi.isEmpty() ? QByteArray() : "," + kisi) +
           R"(},"yetki":{},"olusturan":"Ayşe Yılmaz")" + (ek.isEmpty() ? QByteArray() : "," + ek) + "}";
}

// The value goes in unescaped, which is enough for the plain words used here; a quote or backslash
// would break the JSON.
QByteArray maskeAlani(const QString& maske) { return "\"maske\":\"" + maske.toUtf8() + "\""; }

// A fragment for `cevap()`, without a leading or trailing comma. yerindeGuncelleme() swaps
// "Öğretmen" for "Doktor" in it; the replacement is case-sensitive, so the "öğretmenlik" of the
// biography stays as it is.
const QByteArray kTamKisi =
    R"("ad":"Ali","ikinci_ad":"Rıza","soyad":"Yılmaz","cinsiyet":"E","dogum_tarih":"1950-03-12",)"
    R"("dogum_yeri":"Trabzon","vefat_durum":"yasiyor","meslek":"Öğretmen","maske":"","bagli":true,)"
    R"("onay_durum":"onaylandi",)"
    R"("biyografi":"Köy okulunda kırk yıl öğretmenlik yaptı.")";

}  // namespace

// Qt Test runs init() and cleanup() around each data row, so no session, screen or prepared answer
// passes from one row to the next. The usual course of a test is to prepare answers, open a screen
// with ac(), wait for hazir() and then read the widgets through the static helpers.
class TstKisiProfil : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Filled by the recorder that init() puts on the greeting route, as entries like "tebrik 1";
    // it must outlive the session that writes to it.
    QStringList acilanlar;

    // The answer is prepared before the screen exists, so the first load finds it. The screen goes
    // to the navigator and the tests never delete the returned pointer. Loading may still be under
    // way on return, so callers wait for hazir() before they read the content.
    KisiProfilEkrani* ac(const QByteArray& yanit, qint64 kisiId = 1) {
        o->servis.yanitla("kisi_getir", YerelYanit::json(yanit));
        auto* e = new KisiProfilEkrani(o->baglam, kisiId);
        o->gezgin->kokIcerikAyarla(e);
        o->gezgin->show();
        return e;
    }
    // Both halves are needed: during a reload the old content stays on show, so the state alone
    // would report ready before the new answer has landed.
    static bool hazir(KisiProfilEkrani* e) { return e->hal() == Ekran::Hal::Icerik && !e->yukluyor(); }
    // Activating a layout can post further layout events to nested widgets, so a few rounds let
    // positions and scroll ranges settle before they are measured. A widget without a layout still
    // gets its events processed.
    static void diz(QWidget* w) {
        for (int i = 0; i < 3; ++i) {
            if (w->layout()) w->layout()->activate();
            QApplication::processEvents();
        }
    }
    // The badges of the header as shown, in reading order.
    static QStringList rozetler(KisiProfilEkrani* e) {
        auto* baslik = e->findChild<QWidget*>(QStringLiteral("profilBasligi"));
        QList<Rozet*> liste;
        for (auto* r : baslik->findChildren<Rozet*>())
            if (r->isVisibleTo(baslik)) liste << r;
        // findChildren() follows the object tree, not the screen, so the badges are sorted by
        // their x within the header. Mapping to the header makes badges under different parents
        // comparable. The positions mean something only after diz().
        std::sort(liste.begin(), liste.end(), [baslik](Rozet* a, Rozet* b) {
            return a->mapTo(baslik, QPoint()).x() < b->mapTo(baslik, QPoint()).x();
        });
        QStringList metinler;
        for (auto* r : liste) metinler << r->metin();
        return metinler;
    }
    // The rows of "Temel bilgiler" on show, as "label: value".
    static QStringList temelBilgiler(KisiProfilEkrani* e) {
        auto* bolum = e->findChild<Bolum*>(QStringLiteral("temelBilgiler"));
        QStringList satirlar;
        // The label is read from the value's accessible description, so these comparisons also
        // check that a screen reader can tell which field a value belongs to. A row is hidden
        // through its parent widget, which is why the parent's visibility decides.
        for (auto* deger : bolum->findChildren<Yazi*>(QStringLiteral("deger")))
            if (deger->parentWidget()->isVisibleTo(bolum))
                satirlar << deger->accessibleDescription() + QStringLiteral(": ") + deger->text();
        return satirlar;
    }
    // The bar over the content (each state page has its own).
    static UstBar* bar(KisiProfilEkrani* e) {
        for (auto* b : e->findChildren<UstBar*>())
            if (b->isVisibleTo(e)) return b;
        // Callers use the result without a null check, so they ask for the bar only once a page is
        // on show.
        return nullptr;
    }
    // Runs `bas`, which opens the bar's menu, and gives the menu's entries, closing it.
    static QStringList acilanMenu(const std::function<void()>& bas) {
        QStringList girisler;
        // Opening a menu may block in the menu's own event loop, so code after `bas()` might not
        // run until the menu closes. A timer still fires inside that loop, and can read and close
        // the menu from there.
        QTimer bakici;
        bakici.setInterval(10);
        QObject::connect(&bakici, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // No popup yet: the timer keeps running and looks again 10 ms later.
            if (!menu) return;
            // The texts are copied before close(), since a menu may be destroyed once it closes.
            for (QAction* a : menu->actions()) girisler << a->text();
            menu->close();
            bakici.stop();
        });
        // Must start before `bas()`; if the press blocks, a later start would never be reached.
        bakici.start();
        bas();
        // Covers a press that returns at once with the menu still to come. After two seconds the
        // marker entry makes the caller's comparison fail with a readable reason.
        if (!QTest::qWaitFor([&] { return !bakici.isActive(); }, 2000))
            girisler << QStringLiteral("(no menu)");
        return girisler;
    }
    // A missing, a hidden and an empty text all give an empty string, so an expected empty value
    // in the tables means that nothing is shown, whichever way the screen does it.
    static QString yazi(KisiProfilEkrani* e, const char* ad) {
        auto* y = e->findChild<Yazi*>(QString::fromLatin1(ad));
        return y && y->isVisibleTo(e) ? y->text() : QString();
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        acilanlar.clear();
        o = std::make_unique<Oturum>();
        // Ages depend on today, so the clock stands at 11 March 2026: someone born on 12 March
        // 1950 is still 75, someone born on 11 March 1950 is already 76.
        o->baglam.saat = Saat([] { return QDateTime(QDate(2026, 3, 11), QTime(12, 0)); });
        // The default is no linked trees; cevrimdisi() replaces this answer before it opens a
        // screen.
        o->servis.yanitla("bagli_agaclar", YerelYanit::json(R"({"ok":true,"baglantilar":[]})"));
        rotaKaydet(o->rotalar, sosyal_rotalari::tebrik, acilanlar);
        // Comes last, so that the clock, the answer and the recorded route are in place when the
        // session loads.
        o->yukle();
    }
    void cleanup() {
        o.reset();
        // The text scale is set outside the session, so destroying `o` does not bring it back;
        // without this line a scaled row could change the layout of the tests after it.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    void takvimli_data() {
        QTest::addColumn<QString>("tarih");
        // The trailing underscore is needed because `not` is an operator keyword in C++.
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QString>("metin");
        QTest::newRow("no note") << "12 Mart 1950" << QString() << "12 Mart 1950";
        QTest::newRow("blank note") << "12 Mart 1950"
                                    << "  "
                                    << "12 Mart 1950";
        // The note is trimmed before it goes into the brackets: "1950" and " Rumi 1365 " give
        // "1950 (Rumi 1365)". By the same trimming the blank note above counts as none.
        QTest::newRow("date and note") << "1950"
                                       << " Rumi 1365 "
                                       << "1950 (Rumi 1365)";
        // Without a date there is no leading space before the bracket.
        QTest::newRow("note alone") << QString() << "Rumi"
                                    << "(Rumi)";
        QTest::newRow("neither") << QString() << QString() << QString();
    }
    void takvimli() {
        QFETCH(QString, tarih);
        QFETCH(QString, not_);
        QFETCH(QString, metin);
        QCOMPARE(kisi_profil_ekrani::takvimli(tarih, not_), metin);
    }

    // Own profile over kinship, kinship "yok", no kinship, the approval badge and "Vefat etti"
    // in their order, and the years with or without an age.
    void baslik_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QStringList>("rozet");
        QTest::addColumn<QString>("sizeGore");
        QTest::addColumn<QString>("yillar");
        const QByteArray dede = R"("akrabalik":{"tur":"kan","ad":"Dedeniz","aciklama":"babanızın babası"})";
        // The answer carries a kinship, yet the own flag wins: the badge reads "Siz" and the "Size
        // göre" line is gone. The birthday is one day away, hence 75. For a living person nothing
        // stands between the dash and the age separator.
        QTest::newRow("own profile") << cevap(R"("ad":"Ali","kendisi":true,"dogum_tarih":"1950-03-12")", dede)
                                     << QStringList{"Siz"} << QString()
                                     << QString::fromUtf8("1950 –  ·  75 yaş");
        // Born on the clock's own day and month, so the birthday itself already counts: 76.
        QTest::newRow("kinship") << cevap(R"("ad":"Ali","dogum_tarih":"1950-03-11")", dede)
                                 << QStringList{"Dedeniz"} << QString::fromUtf8("Size göre: babanızın babası")
                                 << QString::fromUtf8("1950 –  ·  76 yaş");
        // The text "true" is not the boolean, so the person is not taken for the user and the
        // kinship stays. Without a birth date the years line is empty.
        QTest::newRow("own flag as text")
            << cevap(R"("ad":"Ali","kendisi":"true")", dede) << QStringList{"Dedeniz"}
            << QString::fromUtf8("Size göre: babanızın babası") << QString();
        // The type "yok" suppresses the badge even though the answer supplies a name for it.
        QTest::newRow("kinship yok") << cevap(R"("ad":"Ali")",
                                              R"("akrabalik":{"tur":"yok","ad":"Bilinmiyor","aciklama":""})")
                                     << QStringList{} << QString() << QString();
        QTest::newRow("no kinship") << cevap(R"("ad":"Ali","kendisi":false)") << QStringList{} << QString()
                                    << QString();
        // The status alone makes the person deceased: a question mark stands for the unknown year,
        // and no age is given because its end is unknown.
        QTest::newRow("deceased without a death date")
            << cevap(
                   R"("ad":"Ali","vefat_durum":"vefat","dogum_tarih":"1932-03-12","cinsiyet":"B","meslek":null)")
            << QStringList{"Vefat etti"} << QString() << QString::fromUtf8("1932 – ?");
        // The age runs to the death date and not to the clock: January 1920 to June 1990 is 70
        // years. The badge order is kinship, approval, death.
        QTest::newRow("all three in order")
            << cevap(
                   R"("ad":"Ali","vefat_durum":"vefat","dogum_tarih":"1920-01-01","vefat_tarih":"1990-06-01",)"
                   R"("bagli":false,"onay_durum":"onay_bekliyor")",
                   dede)
            << QStringList{"Dedeniz", "Onay bekleniyor", "Vefat etti"}
            << QString::fromUtf8("Size göre: babanızın babası")
            << QString::fromUtf8("1920 – 1990  ·  70 yaş");
        QTest::newRow("linked, own, approved")
            << cevap(R"("ad":"Ali","kendisi":true,"bagli":true,"onay_durum":"onaylandi")")
            << QStringList{"Siz", QString::fromUtf8("Kişi tarafından onaylandı")} << QString() << QString();
    }
    void baslik() {
        QFETCH(QByteArray, yanit);
        QFETCH(QStringList, rozet);
        QFETCH(QString, sizeGore);
        QFETCH(QString, yillar);
        auto* e = ac(yanit);
        QTRY_VERIFY(hazir(e));
        // rozetler() sorts by position, so the header has to be laid out first.
        diz(e);
        QCOMPARE(rozetler(e), rozet);
        QCOMPARE(yazi(e, "sizeGore"), sizeGore);
        QCOMPARE(yazi(e, "yillar"), yillar);
        QCOMPARE(bar(e)->baslik()->text(), QStringLiteral("Ali"));
        // The screen is given just the context and a person id, so the tree id in the request must
        // have come through the context.
        const auto istek = o->servis.istekler("kisi_getir").front();
        QCOMPARE(istek.deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        QCOMPARE(istek.deger(QStringLiteral("kisi_id")), QStringLiteral("1"));
    }

    void temelBilgiler_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("olusturan");
        QTest::addColumn<QStringList>("satirlar");
        // A death date is present but the status says living, so no death rows appear: the status
        // decides, not the date.
        QTest::newRow("full, living")
            << QByteArray(
                   R"("ad":"Ali","ikinci_ad":"Rıza","soyad":"Yılmaz","kizlik_soyadi":"Kaya","lakap":"Hoca",)"
                   R"("cinsiyet":"E","dogum_tarih":"1950-03-12","dogum_takvim_notu":"Rumi 1365",)"
                   R"("dogum_yeri":"Trabzon","vefat_durum":"yasiyor","vefat_tarih":"2000-01-01",)"
                   R"("meslek":"Öğretmen")")
            << QString::fromUtf8("Ayşe Yılmaz")
            << QStringList{QString::fromUtf8("Tam adı: Ali Rıza Yılmaz"),
                           QString::fromUtf8("Kızlık soyadı: Kaya"),
                           "Lakap: Hoca",
                           "Cinsiyet: Erkek",
                           QString::fromUtf8("Doğum tarihi: 12 Mart 1950 (Rumi 1365)"),
                           QString::fromUtf8("Doğum yeri: Trabzon"),
                           QString::fromUtf8("Mesleği: Öğretmen"),
                           QString::fromUtf8("Ekleyen: Ayşe Yılmaz")};
        // Death rows appear with the status, and a dash fills the unknown date. The precision
        // "yil" cuts 1932-03-12 down to 1932. Empty fields differ: birthplace, occupation and
        // creator keep their row with a dash, while maiden name and nickname lose theirs.
        QTest::newRow("deceased without a death date")
            << QByteArray(R"("ad":"Ali","vefat_durum":"vefat","dogum_tarih":"1932-03-12","cinsiyet":"B",)"
                          R"("meslek":null,"vefat_yeri":"Rize","dogum_hassasiyet":"yil")")
            << QString()
            << QStringList{
                   QString::fromUtf8("Tam adı: Ali"),       QString::fromUtf8("Cinsiyet: Belirtilmemiş"),
                   QString::fromUtf8("Doğum tarihi: 1932"), QString::fromUtf8("Doğum yeri: —"),
                   QString::fromUtf8("Vefat tarihi: —"),    "Vefat yeri: Rize",
                   QString::fromUtf8("Mesleği: —"),         QString::fromUtf8("Ekleyen: —")};
        // An empty nickname is treated like a missing one. With an empty first name and a null
        // surname the full name becomes a dash, and the calendar note stands alone in brackets, as
        // in takvimli().
        QTest::newRow("note without a date, no names")
            << QByteArray(R"("ad":"","soyad":null,"cinsiyet":"K","dogum_takvim_notu":"Hicri","lakap":"")")
            << QString()
            << QStringList{QString::fromUtf8("Tam adı: —"),
                           QString::fromUtf8("Cinsiyet: Kadın"),
                           QString::fromUtf8("Doğum tarihi: (Hicri)"),
                           QString::fromUtf8("Doğum yeri: —"),
                           QString::fromUtf8("Mesleği: —"),
                           QString::fromUtf8("Ekleyen: —")};
    }
    void temelBilgiler() {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, olusturan);
        QFETCH(QStringList, satirlar);
        // "Tam adı" keeps the record's order; only the bar follows the user's name order.
        o->bicim->uygula(*Kayit::ayristir(R"({"ad_sirasi":"soyad_ad"})"));
        QByteArray yanit = cevap(kisi);
        // Relies on the exact text that cevap() writes; if the two drift apart nothing is
        // replaced, and the rows expecting "Ekleyen: —" fail.
        yanit.replace("\"olusturan\":\"Ayşe Yılmaz\"", "\"olusturan\":\"" + olusturan.toUtf8() + "\"");
        auto* e = ac(yanit);
        QTRY_VERIFY(hazir(e));
        QCOMPARE(temelBilgiler(e), satirlar);
        // None of the rows has a biography, so the section must be hidden; it is still built,
        // since it is looked up without a null check.
        QCOMPARE(e->findChild<Bolum*>(QStringLiteral("biyografi"))->isVisibleTo(e), false);
        // Applies to the full row only. The bar leaves out the middle name and puts the surname
        // first, while "Tam adı" in the same row stays "Ali Rıza Yılmaz".
        if (kisi.contains("Yılmaz")) QCOMPARE(bar(e)->baslik()->text(), QString::fromUtf8("Yılmaz Ali"));
    }

    // The notice of each mask, and the extras section (a fresh one for each person) only
    // where the profile is not hidden.
    void maske_data() {
        QTest::addColumn<QString>("maske");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<bool>("ekBolum");
        QTest::newRow("none") << QString() << QString() << true;
        QTest::newRow("gizli") << "gizli"
                               << QString::fromUtf8(
                                      "Bu profilin ayrıntıları gizli; yalnız adı ve aile bağları görünür.")
                               << false;
        QTest::newRow("kismi") << "kismi"
                               << QString::fromUtf8(
                                      "Yaşayan kişiyi korumak için bazı bilgiler (tam doğum tarihi, "
                                      "doğum yeri, biyografi) gizlendi.")
                               << true;
    }
    void maske() {
        QFETCH(QString, maske);
        QFETCH(QString, not_);
        QFETCH(bool, ekBolum);
        QStringList ekler;
        // Replaced before the screen is opened, so that its first build already uses this builder.
        o->rotalar.yuvaDegistir(kesfet_rotalari::kisiEkBolumu,
                                [&ekler](Baglam&, const Kayit& kisi) -> QWidget* {
                                    // One entry per call, so the list tells both how often a
                                    // section was built and for whom.
                                    ekler << QStringLiteral("ek-%1").arg(kisi.kimlik("id"));
                                    auto* w = new QWidget;
                                    w->setObjectName(QStringLiteral("ekBolum"));
                                    return w;
                                });
        // The birth date lies 69 days before the clock's day, recent enough for the greeting card
        // in the unmasked row. In the masked rows the mask is therefore the one thing that can
        // keep the card away.
        auto* e = ac(cevap(R"("ad":"Ali","dogum_tarih":"2026-01-01",)" + maskeAlani(maske)));
        QTRY_VERIFY(hazir(e));
        auto* kutu = e->findChild<BilgiKutusu*>(QStringLiteral("maskeNotu"));
        // A missing notice box compares as empty text, which is what the "none" row expects.
        QCOMPARE(kutu ? kutu->metin()->text() : QString(), not_);
        QCOMPARE(e->findChild<QWidget*>(QStringLiteral("ekBolum")) != nullptr, ekBolum);
        // A masked newborn gets no greeting card.
        QCOMPARE(e->findChild<QWidget*>(QStringLiteral("bebekKarti")) != nullptr, maske.isEmpty());
        if (!ekBolum) return;
        // The same person again keeps the section; another person's answer makes a fresh one.
        auto* ilk = e->findChild<QWidget*>(QStringLiteral("ekBolum"));
        // Applied directly, without a request. The surname differs but the id is still 1, and
        // comparing pointers then shows that the widget was kept and not replaced by an equal one.
        e->cevapUygula(*Kayit::ayristir(cevap(R"("ad":"Ali","soyad":"Kaya",)" + maskeAlani(maske))));
        QCOMPARE(e->findChild<QWidget*>(QStringLiteral("ekBolum")), ilk);
        QByteArray baska = cevap(R"("ad":"Veli")");
        baska.replace("\"id\":1", "\"id\":2");
        e->cevapUygula(*Kayit::ayristir(baska));
        // Exactly two entries: the repeated answer for person 1 did not call the builder again.
        QCOMPARE(ekler, (QStringList{"ek-1", "ek-2"}));
    }

    void tebrikKarti() {
        auto* e = ac(cevap(R"("ad":"Bebek","dogum_tarih":"2026-02-01","maske":"")"));
        QTRY_VERIFY(hazir(e));
        auto* dugme = e->findChild<QPushButton*>(QStringLiteral("tebrikEt"));
        QVERIFY(dugme);
        QCOMPARE(dugme->text(), QString::fromUtf8("💐 Tebrik et"));
        dugme->click();
        // The recorded entry holds the route's name and the person's id, so this also checks that
        // the right person is passed on.
        QTRY_COMPARE(acilanlar, QStringList{"tebrik 1"});
    }

    // A new answer fills what is on show: no build again, the tab and the scroll stay.
    void yerindeGuncelleme() {
        // A low window makes the content taller than the view; without a scroll range the position
        // check below would prove nothing.
        o->gezgin->resize(420, 500);
        auto* e = ac(cevap(kTamKisi));
        QTRY_VERIFY(hazir(e));
        const int kurulum = e->kurulumSayisi();
        auto* kaydirma = e->bilgiler()->verticalScrollBar();
        diz(e);
        QVERIFY(kaydirma->maximum() > 0);
        // The middle is used because a jump to the top or to the end would both be noticed there.
        kaydirma->setValue(kaydirma->maximum() / 2);
        const int konum = kaydirma->value();
        // Kept to compare the pointer after the reload: the same badge object must still be there,
        // not a new one with the same text.
        auto* rozetOnce = e->findChild<Rozet*>();
        QVERIFY(rozetOnce);

        QByteArray yeni = cevap(QByteArray(kTamKisi).replace("Öğretmen", "Doktor"));
        o->servis.yanitla("kisi_getir", YerelYanit::json(yeni));
        e->yenidenYukle();
        // The old answer stays on show while the new one is on its way.
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        // The state never leaves the content page here, so the loading flag is what tells that the
        // answer has landed.
        QTRY_VERIFY(!e->yukluyor());
        QVERIFY(temelBilgiler(e).contains(QString::fromUtf8("Mesleği: Doktor")));
        QCOMPARE(e->kurulumSayisi(), kurulum);
        QCOMPARE(kaydirma->value(), konum);
        QCOMPARE(e->findChild<Rozet*>(), rozetOnce);

        // The second reload runs with another tab in front, so a fall back to the first tab would
        // show.
        e->sekmeler()->setCurrentIndex(KisiProfilEkrani::AileSekmesi);
        e->yenidenYukle();
        QTRY_VERIFY(!e->yukluyor());
        QCOMPARE(e->sekmeler()->currentIndex(), int(KisiProfilEkrani::AileSekmesi));
        QCOMPARE(e->kurulumSayisi(), kurulum);

        // A build for another language or scale keeps the tab and fills the new widgets.
        e->yenidenKur();
        // Widgets given to deleteLater() would still be found by findChild() and counted below.
        // Deferred deletes need a running event loop or this explicit call, so the old widgets are
        // removed before the new ones are examined.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(e->kurulumSayisi(), kurulum + 1);
        QCOMPARE(e->sekmeler()->currentIndex(), int(KisiProfilEkrani::AileSekmesi));
        QVERIFY(temelBilgiler(e).contains(QString::fromUtf8("Mesleği: Doktor")));
        QCOMPARE(e->findChildren<Rozet*>().size(), 1);
    }

    // After a write the reload fails: the error view stays for good, without a retry, even
    // when a later load succeeds.
    void hataKalir() {
        auto* e = ac(cevap(kTamKisi));
        QTRY_VERIFY(hazir(e));
        // Changed only after the first load, so that there is content on show for the failure to
        // replace.
        o->servis.yanitla("kisi_getir",
                          YerelYanit::json(R"({"ok":false,"error":"yok","message":"Kişi bulunamadı."})"));
        // The task does nothing; what matters is what follows a successful one: the message is
        // shown, "veri" is requested and the profile is loaded again, this time with the error.
        gorev::baslat(e->is([]() -> QCoro::Task<void> { co_return; }, QStringLiteral("Silindi.")));
        QTRY_COMPARE(e->hal(), Ekran::Hal::Hata);
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Silindi.")));
        QVERIFY(!o->servis.istekler("veri").isEmpty());
        QTRY_VERIFY(!e->yukluyor());
        QCOMPARE(e->halMetni(), QString::fromUtf8("Kişi bulunamadı."));
        // The button may be absent or merely hidden; both count as no retry.
        auto tekrar = e->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
        QVERIFY(!tekrar || !tekrar->isVisibleTo(e));

        o->servis.yanitla("kisi_getir", YerelYanit::json(cevap(kTamKisi)));
        // Counted before the reload, so that the wait below sees the new request really go out.
        // Without it the state check could pass on the old error before anything was loaded.
        const auto istekler = o->servis.istekler("kisi_getir").size();
        e->yenidenYukle();
        QTRY_COMPARE(o->servis.istekler("kisi_getir").size(), istekler + 1);
        QTRY_VERIFY(!e->yukluyor());
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), QString::fromUtf8("Kişi bulunamadı."));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("kisi_profil_hata")).isEmpty());
    }

    // Once visited, the person opens again without the service from the stored answer, the
    // application marked offline; the linked-trees card, never stored, takes no space.
    void cevrimdisi() {
        // Replaces the empty default of init(): the card has to be visible on the first visit, or
        // its absence offline would mean nothing.
        o->servis.yanitla("bagli_agaclar",
                          YerelYanit::json(R"({"ok":true,"baglantilar":[{"kisi_ad":"Ali","agac_ad":"Kaya",)"
                                           R"("eslesme_id":41}]})"));
        auto* e = ac(cevap(kTamKisi));
        QTRY_VERIFY(hazir(e));
        // The card has its own request and may appear after the profile is ready, hence the wait.
        QTRY_VERIFY(e->findChild<BagliAgaclarKarti*>() && e->findChild<BagliAgaclarKarti*>()->isVisibleTo(e));
        o->servis.durdur();
        // A second screen for the same person, so nothing can come from the widgets of the first;
        // with the service stopped, the stored answer is what fills it.
        auto* ikinci = new KisiProfilEkrani(o->baglam, 1);
        o->gezgin->kokIcerikAyarla(ikinci);
        QTRY_VERIFY(hazir(ikinci));
        QVERIFY(o->api->cevrimdisi());
        QVERIFY(temelBilgiler(ikinci).contains(QString::fromUtf8("Mesleği: Öğretmen")));
        // Gives the card's own request time to fail, so that the check below does not pass merely
        // because it came early.
        QTest::qWait(50);
        auto* kart = ikinci->findChild<BagliAgaclarKarti*>();
        QVERIFY(kart);
        QVERIFY(!kart->isVisibleTo(ikinci));
    }

    // The tree tab's summary sheet opens the profile through its route.
    void agactanAcilir() {
        auto* agac = new AgacEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(agac);
        o->gezgin->show();
        o->servis.yanitla("kisi_getir", YerelYanit::json(cevap(kTamKisi)));
        // The scripted choice for the summary sheet; it must be in place before the sheet is asked
        // for.
        o->sunum.cevaplar = {QStringLiteral("profil")};
        agac->ozetGoster(1);
        QTRY_VERIFY(qobject_cast<KisiProfilEkrani*>(o->gezgin->ust()));
        auto* e = qobject_cast<KisiProfilEkrani*>(o->gezgin->ust());
        QCOMPARE(e->kisiId(), qint64(1));
        QTRY_VERIFY(hazir(e));
        // Here no name order is set, so the first name leads, unlike in temelBilgiler().
        QCOMPARE(bar(e)->baslik()->text(), QStringLiteral("Ali Yılmaz"));

        // Another person of the tree takes the profile's place in the stack.
        const int derinlik = o->gezgin->derinlik();
        e->kisiyeGit(2);
        // From here on `e` is compared as an address and never used, since the replaced screen may
        // already be destroyed.
        QTRY_VERIFY(o->gezgin->ust() != e);
        auto* yeni = qobject_cast<KisiProfilEkrani*>(o->gezgin->ust());
        QVERIFY(yeni);
        QCOMPARE(yeni->kisiId(), qint64(2));
        // An equal depth shows a replacement; opening the person on top would have added a level.
        QCOMPARE(o->gezgin->derinlik(), derinlik);
    }

    void menuVeSekmeler() {
        auto* e = ac(cevap(kTamKisi));
        QTRY_VERIFY(hazir(e));
        // The menu is always there; its entries and the family tab land later; the memories
        // tab is the memories family's.
        auto* menu = e->findChild<QAbstractButton*>(QStringLiteral("eylemMenusu"));
        QVERIFY(menu && menu->isVisibleTo(e));
        // This linked, approved person gets both entries; the newborn in klavye(), whose answer
        // has neither key, gets the correction entry alone.
        QCOMPARE(acilanMenu([menu] { menu->click(); }), (QStringList{"Düzeltme iste", "Mesaj gönder"}));
        QCOMPARE(e->sekmeler()->count(), 3);
        QCOMPARE(e->sekmeler()->tabText(KisiProfilEkrani::AnilarSekmesi), QString::fromUtf8("Anılar"));
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("anilarSekmesi")));
        QCOMPARE(e->sekmeler()->widget(KisiProfilEkrani::AnilarSekmesi)->objectName(),
                 QStringLiteral("kisiAnilari"));
    }

    // By keyboard and assistive tools: the tabs turn with the arrow keys, the greeting and the
    // menu press through their accessible actions.
    void klavye() {
        auto* e = ac(cevap(R"("ad":"Bebek","dogum_tarih":"2026-02-01","maske":"")"));
        QTRY_VERIFY(hazir(e));
        auto* sekmeCubugu = e->sekmeler()->tabBar();
        sekmeCubugu->setFocus();
        QTest::keyClick(sekmeCubugu, Qt::Key_Right);
        QCOMPARE(e->sekmeler()->currentIndex(), int(KisiProfilEkrani::AileSekmesi));
        QTest::keyClick(sekmeCubugu, Qt::Key_Left);
        QCOMPARE(e->sekmeler()->currentIndex(), int(KisiProfilEkrani::BilgilerSekmesi));

        // QVERIFY returns from the enclosing function, so inside this lambda a failure is recorded
        // and ends the lambda, not the test around it. The name check matters for a button that
        // shows no text of its own.
        auto basilir = [](QWidget* w) {
            auto* erisim = QAccessible::queryAccessibleInterface(w);
            QVERIFY(erisim && erisim->actionInterface());
            QVERIFY(!erisim->text(QAccessible::Name).isEmpty());
            erisim->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        basilir(e->findChild<QPushButton*>(QStringLiteral("tebrikEt")));
        QTRY_COMPARE(acilanlar, QStringList{"tebrik 1"});
        // The press goes through acilanMenu() because opening the menu by its accessible action
        // can block just as a click can.
        QCOMPARE(acilanMenu([&] { basilir(e->findChild<QAbstractButton*>(QStringLiteral("eylemMenusu"))); }),
                 QStringList{"Düzeltme iste"});
    }

    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        // Applied before the screen is created, so that its widgets are built in the row's
        // language and scale from the start.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        o->gezgin->resize(420, 900);
        auto* e =
            ac(cevap(R"("ad":"Ali","ikinci_ad":"Rıza","soyad":"Yılmaz","cinsiyet":"E",)"
                     R"("dogum_tarih":"1932-03-12","vefat_durum":"vefat","vefat_tarih":"2001-07-04",)"
                     R"("dogum_yeri":"Trabzon","meslek":"Öğretmen","maske":"kismi","bagli":true,)"
                     R"("onay_durum":"onaylandi","biyografi":"Köy okulunda kırk yıl öğretmenlik yaptı.")",
                     R"("akrabalik":{"tur":"kan","ad":"Dedeniz","aciklama":"babanızın babası"})"));
        QTRY_VERIFY(hazir(e));
        diz(e);
        // Kinship, approval and death together give the fullest header, where a long translation
        // or the larger scale has the least room.
        QCOMPARE(rozetler(e).size(), 3);
        // Any scale other than 1.0 gets the suffix "1_3", so a third scale in the shared rows
        // would need its own suffix to keep the pictures apart.
        QVERIFY(!resimKaydet(o->gezgin.get(),
                             QStringLiteral("kisi_profil_%1_%2")
                                 .arg(dil, olcek == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_3")))
                     .isEmpty());
    }
};

// Creates the application object before the tests run, which initTestCase() needs for `qApp`. The
// moc include after it is required because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TstKisiProfil)
#include "tst_kisi_profil.moc"
