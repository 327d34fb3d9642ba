// The profile's actions over the local service: the menu's entries and the tab's buttons for
// each set of rights, the own-profile box, the approval request, the correction requests and
// their decisions, the invitation, the photo change, unlinking and deleting, what a cancel
// leaves unsent, what reaches the log, and pictures in both languages.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/bicim.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kisi/kisi_profil/kisi_eylemleri.h"
#include "ekranlar/kisi/kisi_profil/kisi_onay.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/dokunulur.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// A profile answer of person 1 (Ali Kaya) with these rights, person keys and further keys.
QByteArray cevap(const QByteArray& yetki, const QByteArray& kisi = {}, const QByteArray& ek = {}) {
    // The arguments are spliced in as text, so each one is the inside of a JSON object: keys
    // without outer braces or a leading comma. The comma is added here and only for a part that is
    // not empty. cevap(R"("sil":true)") gives
    // {"ok":true,"kisi":{"id":1,"ad":"Ali","soyad":"Kaya"},"yetki":{"sil":true}}, and an empty
    // `yetki` still leaves "yetki":{}.
    return R"({"ok":true,"kisi":{"id":1,"ad":"Ali","soyad":"Kaya")" +
           (kisi.isEmpty() ? QByteArray() : "," + kisi) + R"(},"yetki":{)" + yetki + "}" +
           (ek.isEmpty() ? QByteArray() : "," + ek) + "}";
}

// The parse result is dereferenced at once, so the text must be JSON that parses; the callers pass
// literals.
Kayit kayit(const QByteArray& json) { return *Kayit::ayristir(json); }

// The message handler is a plain function without captures, so its lines need a place it can reach
// from anywhere. The static is built on first use and outlives the single tests, which is why
// gunluk() clears it before it starts to look.
QStringList& gunlukSatirlari() {
    static QStringList satirlar;
    return satirlar;
}
// What qInstallMessageHandler() returned in initTestCase(); the null check in gunlugeYaz() covers
// a run without an earlier handler.
QtMessageHandler oncekiIsleyici = nullptr;
// Records every message with its category in front, so that gunluk() can sort lines by their
// prefix; a null category becomes an empty one.
void gunlugeYaz(QtMsgType tur, const QMessageLogContext& yer, const QString& metin) {
    gunlukSatirlari() << QString::fromLatin1(yer.category ? yer.category : "") + u' ' + metin;
    // Debug and info lines are recorded but not passed on, otherwise the "*.debug=true" rule of
    // gunluk() would flood the test's output. Warnings and worse still reach the earlier handler.
    if (oncekiIsleyici && tur != QtDebugMsg && tur != QtInfoMsg) oncekiIsleyici(tur, yer, metin);
}

}  // namespace

class TstKisiEylemleri : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Filled by the recorders that init() registers for the form and the report: the route's name
    // in `ad`, its argument as a std::any in `arguman`.
    QList<AcilanRota> acilanlar;
    QStringList acilanAdlar() const {
        QStringList a;
        for (const auto& r : acilanlar) a << r.ad;
        return a;
    }

    // The profile pushed over an empty root, loaded.
    KisiProfilEkrani* ac(const QByteArray& yanit) {
        // The answer is set before the screen exists, so the first load finds it whenever it
        // starts.
        o->servis.yanitla("kisi_getir", YerelYanit::json(yanit));
        auto* e = new KisiProfilEkrani(o->baglam, 1);
        gorev::baslat(o->gezgin->push(e));
        // Both conditions are needed: content on show while a load is still running would let a
        // late kisi_getir slip into the counts the tests take next. A timeout gives nullptr, so
        // callers check the result before they use it.
        if (!QTest::qWaitFor([e] { return e->hal() == Ekran::Hal::Icerik && !e->yukluyor(); }))
            return nullptr;
        return e;
    }
    // Counts since the session began, the load of ac() included. Tests therefore take the number
    // before an action and compare the difference.
    int yuklemeler() const { return int(o->servis.istekler(QStringLiteral("kisi_getir")).size()); }
    // The raw bodies in the order they arrived. Comparing them as text fixes the keys' order and
    // the numbers' form as well as the values: "kisi_id":1 would not match "kisi_id":"1".
    QStringList govdeler(const char* eylem) const {
        QStringList g;
        for (const auto& i : o->servis.istekler(QString::fromLatin1(eylem))) g << QString::fromUtf8(i.govde);
        return g;
    }
    // The default type keeps button presses short, as in bul(e, "onayIste")->click(). The search
    // goes through all descendants and gives null when the name is absent or belongs to another
    // type.
    template <class T = QPushButton>
    static T* bul(QWidget* e, const char* ad) {
        return e->findChild<T*>(QLatin1String(ad));
    }
    // The tab's buttons on show, by their words.
    static QStringList dugmeler(KisiProfilEkrani* e) {
        QStringList d;
        auto* eylemler = bul<QWidget>(e, "kisiEylemleri");
        // isVisibleTo() asks whether the button would show if the section did, so buttons that
        // were built but hidden by the rights are left out, whatever the window's own state. The
        // words come in the child tree's order, so the expected lists fix that order too.
        for (auto* x : eylemler->findChildren<QPushButton*>())
            if (x->isVisibleTo(eylemler)) d << x->text();
        return d;
    }
    // Fills a menu that is never shown and reads the entries' object names, which do not change
    // with the language. The same names are what kisi_eylemleri::sec() takes, for example "davet"
    // and "sil".
    static QStringList menu(Oturum& o, KisiProfilEkrani* e) {
        QMenu m;
        kisi_eylemleri::menuDoldur(o.baglam, *e, m);
        QStringList g;
        for (QAction* a : m.actions()) g << a->objectName();
        return g;
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        // Stays installed for the whole run; the returned handler is kept so that warnings can
        // still be passed on.
        oncekiIsleyici = qInstallMessageHandler(gunlugeYaz);
    }
    void init() {
        acilanlar.clear();
        // A new session for every data row, so the recorded requests, the queued dialog answers
        // and the presentation log start empty.
        o = std::make_unique<Oturum>();
        o->servis.yanitla("bagli_agaclar", YerelYanit::json(R"({"ok":true,"baglantilar":[]})"));
        // The form and the report are replaced by recorders: the tests see which route was opened
        // and with what argument, without building the real screens.
        rotaKaydet(o->rotalar, kisi_rotalari::form, acilanlar);
        rotaKaydet(o->rotalar, hesap_rotalari::sikayetEt, acilanlar);
        o->yukle();
        // The empty root gives the profile a page to be pushed over, so that deleting the person
        // has something to return to.
        o->gezgin->kokIcerikAyarla(new QWidget);
        o->gezgin->resize(420, 860);
        o->gezgin->show();
    }
    void cleanup() {
        o.reset();
        // gunluk() restores the rules itself, but a failed check leaves the function early and
        // would skip that. Doing it here keeps the debug rule from reaching the next test.
        QLoggingCategory::setFilterRules(QString());
    }

    // The menu's entries and the tab's buttons follow the rights; the edit button takes one
    // of three forms and "Düzeltme iste" stands only where neither edit right is given.
    void yetkiler_data() {
        // The first two columns go into cevap() as they are. `girisler` holds the menu's object
        // names and `dugmeler` the buttons' words, both in order.
        QTest::addColumn<QByteArray>("yetki");
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QStringList>("girisler");
        QTest::addColumn<QStringList>("dugmeler");
        QTest::addColumn<bool>("resim");  // the header picture changes the photo
        // The right to suggest wins over the right to edit for the button's form and for the
        // header picture, which is not pressable here although the menu still offers "foto".
        QTest::newRow("edit and suggest")
            << QByteArray(R"("duzenle":true,"duzenle_oneri":true)")
            << QByteArray(R"("bagli":true,"kendisi":true)") << QStringList{"foto", "capraz"}
            << QStringList{"Değişiklik öner"} << false;
        // The answer has no "vefat_durum" and no "bagli" key; their absence counts as alive and
        // unlinked, so "Onay iste" appears.
        QTest::newRow("edit, unlinked, alive")
            << QByteArray(R"("duzenle":true)") << QByteArray() << QStringList{"foto", "capraz"}
            << QStringList{"Bilgileri düzenle", "Onay iste"} << true;
        QTest::newRow("suggest only") << QByteArray(R"("duzenle_oneri":true)") << QByteArray()
                                      << QStringList{} << QStringList{"Değişiklik öner"} << false;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QStringList{"duzeltme"}
                                 << QStringList{"Düzeltme iste"} << false;
        // The invitation, "capraz" and "sil" stand in the menu alone and have no button in the
        // tab. "Onay iste" is missing because the person is linked.
        QTest::newRow("all, linked member")
            << QByteArray(R"("duzenle":true,"davet":true,"bag_kaldir":true,"sikayet":true,"sil":true)")
            << QByteArray(R"("bagli":true,"maske":"")")
            << QStringList{"foto", "davet", "capraz", "bag_kaldir", "mesaj", "sikayet", "sil"}
            << QStringList{"Bilgileri düzenle", "Mesaj gönder", "Bu profil ben değilim", "Şikâyet et"}
            << true;
        // This row and the next two mark the bounds of the message entry, all for a linked person:
        // "kendisi" removes it, the mask "gizli" removes it, the mask "kismi" keeps it.
        QTest::newRow("own profile: no message")
            << QByteArray(R"("sikayet":true)") << QByteArray(R"("bagli":true,"kendisi":true)")
            << QStringList{"duzeltme", "sikayet"} << QStringList{"Düzeltme iste", "Şikâyet et"} << false;
        QTest::newRow("hidden: no message")
            << QByteArray() << QByteArray(R"("bagli":true,"maske":"gizli")") << QStringList{"duzeltme"}
            << QStringList{"Düzeltme iste"} << false;
        QTest::newRow("masked in part: message")
            << QByteArray() << QByteArray(R"("bagli":true,"maske":"kismi")")
            << QStringList{"duzeltme", "mesaj"} << QStringList{"Düzeltme iste", "Mesaj gönder"} << false;
    }
    void yetkiler() {
        QFETCH(QByteArray, yetki);
        QFETCH(QByteArray, kisi);
        QFETCH(QStringList, girisler);
        QFETCH(QStringList, dugmeler);
        QFETCH(bool, resim);
        auto* e = ac(cevap(yetki, kisi));
        QVERIFY(e);
        QCOMPARE(menu(*o, e), girisler);
        // The fetched column has the same name as the helper and hides it, hence `this->`.
        QCOMPARE(this->dugmeler(e), dugmeler);
        // Checked apart from the menu, because "foto" can be offered there while the picture
        // itself does not react.
        QCOMPARE(bul<Dokunulur>(e, "profilResmi")->basilabilir(), resim);
    }

    // "Onay iste" only for someone who may edit a living, unlinked person not yet approved.
    void onayIstenebilir_data() {
        QTest::addColumn<bool>("duzenle");
        QTest::addColumn<bool>("bagli");
        QTest::addColumn<QString>("vefat");
        QTest::addColumn<QString>("onay");
        QTest::addColumn<bool>("var");
        QTest::newRow("offered") << true << false << "yasiyor"
                                 << "" << true;
        // A request that is still waiting does not block another one; of the two approval states
        // tried here, "onaylandi" alone does.
        QTest::newRow("waiting still offered") << true << false << "yasiyor"
                                               << "onay_bekliyor" << true;
        // From here on each row differs from "offered" in a single value, so a failing row names
        // the condition that broke.
        QTest::newRow("no edit right") << false << false << "yasiyor"
                                       << "" << false;
        QTest::newRow("linked") << true << true << "yasiyor"
                                << "" << false;
        QTest::newRow("deceased") << true << false << "vefat"
                                  << "" << false;
        QTest::newRow("approved") << true << false << "yasiyor"
                                  << "onaylandi" << false;
    }
    void onayIstenebilir() {
        QFETCH(bool, duzenle);
        QFETCH(bool, bagli);
        QFETCH(QString, vefat);
        QFETCH(QString, onay);
        QFETCH(bool, var);
        // The two records are built by hand with just the keys the rule reads, so the rule is
        // tested without a screen or a service.
        Kayit kisi = Kayit::nesne();
        kisi.ata("bagli", bagli);
        kisi.ata("vefat_durum", vefat);
        kisi.ata("onay_durum", onay);
        Kayit yetki = Kayit::nesne();
        yetki.ata("duzenle", duzenle);
        QCOMPARE(kisi_onay::onayIstenebilir(kisi, yetki), var);
    }

    // The phone as typed, trimmed; the answer's masked number or the red note; a reload only
    // after a sent request; nothing sent for an empty text or "Vazgeç".
    void onayIste_data() {
        // A null QVariant is a dialog closed without an answer, a string is what the dialog
        // returned. An empty `yanit` means that no answer is set up, because no request may come.
        QTest::addColumn<QVariant>("telefon");
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QStringList>("govde");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<int>("yeniden");
        const QString diyalog = QStringLiteral("diyalog: onayIste");
        // "  0555 1 " goes out as "0555 1": the blanks at the ends go, the inner one stays. The
        // note shows the answer's "hedef_maske", not the number that was typed.
        QTest::newRow("sent") << QVariant(QStringLiteral("  0555 1 "))
                              << QByteArray(R"({"ok":true,"gonderildi":true,"hedef_maske":"05**1"})")
                              << QStringList{R"({"agac_id":5,"kisi_id":1,"hedef":"0555 1"})"}
                              << QStringList{diyalog, "mesaj: Onay isteği Kalvix üzerinden gönderildi: 05**1"}
                              << 1;
        // "ok" is true here, yet "gonderildi" is false: that counts as a failure, shown in a fixed
        // text since the answer brings no message, and nothing is reloaded.
        QTest::newRow("declined") << QVariant(QStringLiteral("0555"))
                                  << QByteArray(R"({"ok":true,"gonderildi":false})")
                                  << QStringList{R"({"agac_id":5,"kisi_id":1,"hedef":"0555"})"}
                                  << QStringList{diyalog,
                                                 "mesaj hata: Onay isteği gönderilemedi; bilgileri kontrol "
                                                 "edip tekrar deneyin."}
                                  << 0;
        QTest::newRow("failed") << QVariant(QStringLiteral("0555"))
                                << QByteArray(R"({"ok":false,"message":"Numara geçersiz"})")
                                << QStringList{R"({"agac_id":5,"kisi_id":1,"hedef":"0555"})"}
                                << QStringList{diyalog, "mesaj hata: Numara geçersiz"} << 0;
        QTest::newRow("blank") << QVariant(QStringLiteral("   ")) << QByteArray() << QStringList{}
                               << QStringList{diyalog} << 0;
        QTest::newRow("cancelled") << QVariant() << QByteArray() << QStringList{} << QStringList{diyalog}
                                   << 0;
    }
    void onayIste() {
        QFETCH(QVariant, telefon);
        QFETCH(QByteArray, yanit);
        QFETCH(QStringList, govde);
        QFETCH(QStringList, gunluk);
        QFETCH(int, yeniden);
        auto* e = ac(cevap(R"("duzenle":true)"));
        QVERIFY(e);
        if (!yanit.isEmpty()) o->servis.yanitla("onay_istek_gonder", YerelYanit::json(yanit));
        // The presentation double takes its next queued answer when the dialog would open, so the
        // answer has to be queued before the click.
        o->sunum.cevaplar << telefon;
        const int once = yuklemeler();
        bul(e, "onayIste")->click();
        // With no request expected this comparison would hold at once and prove nothing, so that
        // case is left to the check after the wait.
        if (!govde.isEmpty()) QTRY_COMPARE(govdeler("onay_istek_gonder"), govde);
        QTRY_COMPARE(o->sunum.gunluk(), gunluk);
        QTRY_COMPARE(yuklemeler() - once, yeniden);
        // QTRY_COMPARE stops as soon as the values match and would miss a second request or a late
        // reload. The pause gives one the time to arrive, and the plain comparisons below would
        // then fail.
        QTest::qWait(30);
        QCOMPARE(govdeler("onay_istek_gonder"), govde);
        QCOMPARE(yuklemeler() - once, yeniden);
    }

    // The dialog gives the field's text trimmed; its field has the focus.
    void onayIsteDiyalogu() {
        // Focus needs a window on show, so the bare content is put into one. The parent also owns
        // it and deletes it at the end of the function.
        QWidget kap;
        auto* d = kisi_onay::onayIsteIcerigi();
        d->setParent(&kap);
        kap.show();
        auto* alan = d->findChild<QLineEdit*>(QStringLiteral("telefon"));
        // The window system may activate the window a little later, so the focus is waited for.
        QTRY_VERIFY(alan->hasFocus());
        QCOMPARE(alan->inputMethodHints(), Qt::ImhDialableCharactersOnly);
        QVERIFY(d->findChild<QPushButton*>(QStringLiteral("gonder")));
        QVERIFY(d->findChild<QPushButton*>(QStringLiteral("vazgec")));
    }

    // A correction's lines: raw keys, "—" for null, nothing after ": " for a non-list value,
    // the note in typographic quotes.
    void duzeltmeSatirlari_data() {
        QTest::addColumn<QByteArray>("talep");
        QTest::addColumn<QString>("metin");
        // "lakap" holds a plain string instead of an old and new pair, so its line ends after
        // "lakap: ", blank included, while the pair before it reads "— → 1931-01-01".
        QTest::newRow("null and not a list")
            << QByteArray(R"({"alanlar":{"dogum_tarih":[null,"1931-01-01"],"lakap":"x"}})")
            << "dogum_tarih: — → 1931-01-01\nlakap: ";
        QTest::newRow("with a note") << QByteArray(
                                            R"({"alanlar":{"ad":["Ali","Veli"]},"aciklama":"Nüfusta böyle"})")
                                     << "ad: Ali → Veli\n“Nüfusta böyle”";
        // An empty "aciklama" adds no line, so there is no trailing newline and no empty pair of
        // quotes.
        QTest::newRow("new value null")
            << QByteArray(R"({"alanlar":{"meslek":["Öğretmen",null]},"aciklama":""})")
            << "meslek: Öğretmen → —";
        // Without "alanlar" the note is the first line, with no newline before it.
        QTest::newRow("note alone") << QByteArray(R"({"aciklama":"Yanlış kişi"})") << "“Yanlış kişi”";
    }
    void duzeltmeSatirlari() {
        QFETCH(QByteArray, talep);
        QFETCH(QString, metin);
        QCOMPARE(kisi_onay::duzeltmeSatirlari(kayit(talep)), metin);
    }

    // The section lists the requests in order, with decision buttons only where the user may
    // decide; each decision is posted, confirmed and followed by a reload; none: no section.
    void duzeltmeKarari_data() {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("karar");
        // The trailing underscore is needed because `not` is an operator word in C++.
        QTest::addColumn<QString>("not_");
        QTest::newRow("accept") << "kabul"
                                << "kabul"
                                << "Uygulandı.";
        QTest::newRow("reject") << "red"
                                << "red"
                                << "Reddedildi.";
    }
    void duzeltmeKarari() {
        QFETCH(QString, dugme);
        QFETCH(QString, karar);
        QFETCH(QString, not_);
        // Two requests that differ in "karar_verebilir", so one load shows a row with buttons and
        // a row without.
        auto* e = ac(cevap(
            {}, {},
            R"("duzeltmeler":[{"id":31,"talep_eden":"Ayşe","alanlar":{"lakap":["—","Koca"]},)"
            R"("karar_verebilir":true},{"id":32,"talep_eden":"Can","alanlar":{},"karar_verebilir":false}])"));
        QVERIFY(e);
        auto* bolum = bul<QWidget>(e, "duzeltmeTalepleri");
        QVERIFY(bolum->isVisibleTo(e));
        auto* liste = bolum->findChild<SatirListesi*>();
        QCOMPARE(liste->sayi(), 2);
        // The cast is unchecked and holds as long as this section fills its list with ListeSatiri
        // rows.
        auto* ilk = static_cast<ListeSatiri*>(liste->satir(0));
        auto* ikinci = static_cast<ListeSatiri*>(liste->satir(1));
        QCOMPARE(ilk->baslik()->text(), QStringLiteral("Ayşe"));
        QVERIFY(ilk->sonda()->isVisibleTo(e));
        QVERIFY(!ikinci->sonda()->isVisibleTo(e));
        const int once = yuklemeler();
        // Set before the click, since the decision triggers the reload. The new answer has no
        // "duzeltmeler", which is what makes the section disappear at the end.
        o->servis.yanitla("kisi_getir", YerelYanit::json(cevap({})));
        // Searched inside the first row, so the decision is about request 31. No answer is set for
        // duzeltme_karar; the expected note relies on the service's default reply counting as
        // success.
        ilk->findChild<QToolButton*>(dugme)->click();
        QTRY_COMPARE(yuklemeler(), once + 1);
        QCOMPARE(govdeler("duzeltme_karar"),
                 QStringList{QStringLiteral(R"({"agac_id":5,"id":31,"karar":"%1"})").arg(karar)});
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: " + not_});
        // The pointer taken before the reload is used again: the section is hidden in place, not
        // rebuilt.
        QTRY_VERIFY(!bolum->isVisibleTo(e));
    }

    // The own-profile box: while the answer lets the user confirm; "✔ Bilgilerim doğru" posts,
    // thanks and reloads, and the box goes with the right; "Düzelt" opens the form to edit.
    void onayKutusu() {
        auto* e = ac(cevap(R"("onayla":true,"duzenle":true)"));
        QVERIFY(e);
        auto* kutu = bul<QWidget>(e, "onayKutusu");
        QVERIFY(kutu->isVisibleTo(e));
        bul(e, "duzelt")->click();
        QTRY_COMPARE(acilanAdlar(), QStringList{QStringLiteral("kisi_form")});
        // std::any_cast throws unless the argument is exactly a KisiFormIstegi, so the line also
        // checks the route's argument type.
        const auto istek = std::any_cast<KisiFormIstegi>(acilanlar[0].arguman);
        QVERIFY(!istek.duzeltme && !istek.oneri);
        QCOMPARE(istek.kisi.alan("ad"), QStringLiteral("Ali"));
        // Nothing between the check of the opened route and this line runs the event loop, so the
        // reload that follows the form's close is not in the count yet.
        const int once = yuklemeler();
        QTRY_COMPARE(yuklemeler(), once + 1);  // after the form closed
        // This answer no longer grants "onayla", so the reload after the confirmation has to take
        // the box away.
        o->servis.yanitla("kisi_getir", YerelYanit::json(cevap(R"("duzenle":true)")));
        bul(e, "bilgilerimDogru")->click();
        QTRY_COMPARE(yuklemeler(), once + 2);
        QCOMPARE(govdeler("onayla"), QStringList{R"({"agac_id":5,"kisi_id":1})"});
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Bilgileriniz onaylandı. Teşekkürler!")));
        QTRY_VERIFY(!kutu->isVisibleTo(e));
    }

    // The roles offered by the tree's role; the title in the user's name order.
    void davetIcerigi_data() {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QStringList>("roller");
        QTest::newRow("editor") << "editor" << QStringList{"Katkıcı", "Editör", "İzleyici"};
        QTest::newRow("owner") << "sahip" << QStringList{"Katkıcı", "Editör", "İzleyici", "Yönetici"};
    }
    void davetIcerigi() {
        QFETCH(QString, rol);
        QFETCH(QStringList, roller);
        // With this order the title reads "Kaya Ali"; the default order could not show that the
        // setting is followed.
        o->bicim->uygula(kayit(R"({"ad_sirasi":"soyad_ad"})"));
        // The content has no parent here, so the test owns it.
        std::unique_ptr<QWidget> d(
            kisi_eylemleri::davetIcerigi(*o->bicim, kayit(R"({"ad":"Ali","soyad":"Kaya"})"), rol));
        QCOMPARE(d->findChild<Yazi*>(QStringLiteral("diyalogBasligi"))->text(),
                 QStringLiteral("Kaya Ali kişisini davet et"));
        auto* secim = d->findChild<QComboBox*>(QStringLiteral("rol"));
        QStringList verilen;
        for (int i = 0; i < secim->count(); ++i) verilen << secim->itemText(i);
        QCOMPARE(verilen, roller);
        // The shown word is "Katkıcı", the item's data the code "katkici". Such codes are what
        // davet() posts as "rol".
        QCOMPARE(secim->currentData().toString(), QStringLiteral("katkici"));
    }

    // The link asked with the chosen role, shared greeting the person by the first name alone.
    void davet() {
        // The surname comes first in this setting, yet the greeting below must say "Ali": it uses
        // the name field, not the formatted name.
        o->bicim->uygula(kayit(R"({"ad_sirasi":"soyad_ad"})"));
        auto* e = ac(cevap(R"("davet":true)"));
        QVERIFY(e);
        o->servis.yanitla("davet_olustur",
                          YerelYanit::json("{\"ok\":true,\"url\":\"https://t.invalid/d/k7\"}"));
        o->sunum.cevaplar << QVariant(QStringLiteral("editor"));
        gorev::baslat(kisi_eylemleri::sec(o->baglam, *e, QStringLiteral("davet")));
        QTRY_COMPARE(o->platform.paylasim.paylasimlar.size(), 1);
        QCOMPARE(govdeler("davet_olustur"),
                 QStringList{R"({"agac_id":5,"kisi_id":1,"rol":"editor","kanal":"link"})"});
        // The platform double records the share instead of opening the system's sheet.
        const PaylasimIcerigi p = o->platform.paylasim.paylasimlar[0];
        QCOMPARE(p.metin,
                 QStringLiteral("Merhaba Ali, Tarnelo'ndeki aile ağacımıza davetlisin. Bilgilerini kontrol "
                                "edip onaylar mısın? https://t.invalid/d/k7"));
        QCOMPARE(p.konu, QStringLiteral("Tarnelo daveti"));
        // The dialog is the log's one entry: a successful share shows no note of its own.
        QCOMPARE(o->sunum.gunluk(), QStringList{"diyalog: davet"});
    }

    // Cancelling a confirmation, the source sheet, the picker or the invitation sends nothing.
    void vazgecilen_data() {
        QTest::addColumn<QString>("giris");
        // Confirmations are declined with false; the sheet and the dialog are closed with a null
        // value.
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<bool>("secilen");  // the picker gives a file
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("delete") << "sil" << QVariant(false) << false << "onaySor tehlike: Kişiyi sil / Sil";
        QTest::newRow("unlink") << "bag_kaldir" << QVariant(false) << false
                                << "onaySor tehlike: Bu profil ben değilim / Bağı kaldır";
        // The picker has a file ready in this row, so it is the sheet's null answer alone that
        // must stop the upload. The next row turns this round: a source is chosen, but the picker
        // gives nothing.
        QTest::newRow("source sheet") << "foto" << QVariant() << true << "altPanel: fotoKaynagi";
        QTest::newRow("picker") << "foto" << QVariant(QStringLiteral("galeri")) << false
                                << "altPanel: fotoKaynagi";
        QTest::newRow("invitation") << "davet" << QVariant() << false << "diyalog: davet";
    }
    void vazgecilen() {
        QFETCH(QString, giris);
        QFETCH(QVariant, cevap);
        QFETCH(bool, secilen);
        QFETCH(QString, gosterilen);
        // The fetched column `cevap` hides the function of that name, so the global one is named
        // with `::`.
        auto* e = ac(::cevap(R"("duzenle":true,"davet":true,"bag_kaldir":true,"sil":true)"));
        QVERIFY(e);
        o->sunum.cevaplar << cevap;
        if (secilen) o->platform.dosyaSecici.cevaplar = {QStringLiteral("/tmp/yok.jpg")};
        // Waits for the whole action to end, so the checks do not run ahead of it; the short pause
        // after it catches anything the action left running.
        bekle(kisi_eylemleri::sec(o->baglam, *e, giris));
        QTest::qWait(30);
        QCOMPARE(o->sunum.gunluk(), QStringList{gosterilen});
        for (const char* eylem : {"kisi_sil", "profil_bagini_kaldir", "foto_yukle", "davet_olustur"})
            QVERIFY2(o->servis.istekler(QLatin1String(eylem)).isEmpty(), eylem);
        QCOMPARE(o->gezgin->ust(), e);
    }

    // Pressing the header picture: a picked photo goes up at most 2000 wide, then the profile
    // reloads.
    void foto() {
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("genis.png"));
        // The width of 2400 is over the limit of 2000 and so must shrink. The file is a PNG, while
        // the body is searched for a JPEG below, so the picture has to be encoded anew before it
        // goes up.
        QImage(2400, 30, QImage::Format_RGB32).save(yol);
        auto* e = ac(cevap(R"("duzenle":true)"));
        QVERIFY(e);
        o->sunum.cevaplar << QVariant(QStringLiteral("galeri"));
        o->platform.dosyaSecici.cevaplar = {yol};
        const int once = yuklemeler();
        bul<Dokunulur>(e, "profilResmi")->bas();
        QTRY_COMPARE(yuklemeler(), once + 1);
        const auto yukleme = o->servis.istekler(QStringLiteral("foto_yukle"));
        QCOMPARE(yukleme.size(), 1);
        const QByteArray govde = yukleme[0].govde;
        // The upload is a multipart body: the JPEG starts at its FF D8 FF marker and ends before
        // the last "\r\n--", the closing boundary. A start above 0 means that the marker was found
        // and that part headers stand before it.
        const qsizetype bas = govde.indexOf("\xff\xd8\xff");
        QVERIFY(bas > 0);
        const QImage giden = QImage::fromData(govde.mid(bas, govde.lastIndexOf("\r\n--") - bas), "JPEG");
        QCOMPARE(giden.width(), 2000);
        QCOMPARE(o->sunum.gunluk(), (QStringList{"altPanel: fotoKaynagi", "mesaj: Fotoğraf güncellendi."}));
    }

    // Deleting: the request, the shared state again, then the profile closes; a refusal keeps it.
    void sil_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<bool>("kapandi");
        QTest::newRow("deleted") << QByteArray(R"({"ok":true})") << true;
        QTest::newRow("refused") << QByteArray(R"({"ok":false,"message":"Silinemez"})") << false;
    }
    void sil() {
        QFETCH(QByteArray, yanit);
        QFETCH(bool, kapandi);
        auto* e = ac(cevap(R"("sil":true)"));
        QVERIFY(e);
        // A successful delete may destroy the screen; the QPointer then turns null, where `e`
        // would dangle.
        QPointer<KisiProfilEkrani> g(e);
        o->servis.yanitla("kisi_sil", YerelYanit::json(yanit));
        o->sunum.cevaplar << QVariant(true);
        // The shared state is loaded by the "veri" request, so its count before the delete shows
        // whether it is fetched again.
        const int veri = int(o->servis.istekler(QStringLiteral("veri")).size());
        gorev::baslat(kisi_eylemleri::sec(o->baglam, *e, QStringLiteral("sil")));
        QTRY_COMPARE(govdeler("kisi_sil"), QStringList{R"({"agac_id":5,"kisi_id":1})"});
        if (kapandi) {
            // Either sign will do: the screen is already destroyed, or it is no longer the top
            // page.
            QTRY_VERIFY(!g || o->gezgin->ust() != g);
            QCOMPARE(int(o->servis.istekler(QStringLiteral("veri")).size()), veri + 1);
        } else {
            QTRY_VERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Silinemez")));
            QCOMPARE(o->gezgin->ust(), e);
        }
    }

    // Unlinking confirmed: posted through the profile's write, confirmed, reloaded.
    void bagKaldir() {
        auto* e = ac(cevap(R"("bag_kaldir":true)"));
        QVERIFY(e);
        o->sunum.cevaplar << QVariant(true);
        const int once = yuklemeler();
        // Goes through the tab's button; vazgecilen() reaches the same action by its menu name.
        bul(e, "bagKaldir")->click();
        QTRY_COMPARE(yuklemeler(), once + 1);
        QCOMPARE(govdeler("profil_bagini_kaldir"), QStringList{R"({"agac_id":5,"kisi_id":1})"});
        QCOMPARE(o->sunum.gunluk(), (QStringList{"onaySor tehlike: Bu profil ben değilim / Bağı kaldır",
                                                 "mesaj: Profil bağı kaldırıldı."}));
    }

    // The edit button and the correction request open the form in their modes, and the
    // report its sheet; the form's close reloads the profile.
    void formVeSikayet_data() {
        QTest::addColumn<QByteArray>("yetki");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("acilan");
        QTest::addColumn<int>("yeniden");
        QTest::addColumn<QString>("kip");  // the form's flags: duzeltme, oneri, ozelSecebilir
        QTest::newRow("suggest") << QByteArray(R"("duzenle":true,"duzenle_oneri":true)") << "oneri"
                                 << "kisi_form" << 1 << "oneri";
        QTest::newRow("edit, private allowed")
            << QByteArray(R"("duzenle":true,"ozel_secebilir":true)") << "duzenle"
            << "kisi_form" << 1 << "ozelSecebilir";
        // "ozel_secebilir" is granted here but does not appear in `kip`: a correction opens the
        // form without passing that permission on.
        QTest::newRow("correction") << QByteArray(R"("sikayet":true,"ozel_secebilir":true)") << "duzeltme"
                                    << "kisi_form" << 1 << "duzeltme";
        QTest::newRow("report") << QByteArray(R"("sikayet":true)") << "sikayet"
                                << "sikayet_et" << 0 << "";
    }
    void formVeSikayet() {
        QFETCH(QByteArray, yetki);
        QFETCH(QString, dugme);
        QFETCH(QString, acilan);
        QFETCH(int, yeniden);
        QFETCH(QString, kip);
        auto* e = ac(cevap(yetki));
        QVERIFY(e);
        const int once = yuklemeler();
        e->findChild<QPushButton*>(dugme)->click();
        QTRY_COMPARE(acilanAdlar(), QStringList{acilan});
        if (acilan == u"kisi_form") {
            const auto istek = std::any_cast<KisiFormIstegi>(acilanlar[0].arguman);
            QStringList bayraklar;
            if (istek.duzeltme) bayraklar << QStringLiteral("duzeltme");
            if (istek.oneri) bayraklar << QStringLiteral("oneri");
            if (istek.ozelSecebilir) bayraklar << QStringLiteral("ozelSecebilir");
            // The flags are joined into one text, so a flag set by mistake fails the row just as a
            // missing one does.
            QCOMPARE(bayraklar.join(u','), kip);
            QCOMPARE(istek.kisi.kimlik("id"), 1);
        } else {
            const auto istek = std::any_cast<SikayetIstegi>(acilanlar[0].arguman);
            QCOMPARE(istek.hedefTur, QStringLiteral("kisi"));
            QCOMPARE(istek.hedefId, 1);
        }
        QTRY_COMPARE(yuklemeler() - once, yeniden);
        // For the report the expected difference is 0, which the line above accepts at once; only
        // the second look after the pause can show that no reload came.
        QTest::qWait(30);
        QCOMPARE(yuklemeler() - once, yeniden);
    }

    // With every category at debug level, an invitation and an approval request log neither
    // the link, nor the phone number, nor the session token.
    void gunluk() {
        // Set before the profile loads, so the requests of this test carry the token.
        bekle(o->api->tokenAyarla(QStringLiteral("oturum-sir-77")));
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        gunlukSatirlari().clear();
        auto* e = ac(cevap(R"("duzenle":true,"davet":true)"));
        QVERIFY(e);
        o->servis.yanitla("davet_olustur",
                          YerelYanit::json("{\"ok\":true,\"url\":\"https://t.invalid/d/gizli-k9\"}"));
        o->servis.yanitla("onay_istek_gonder",
                          YerelYanit::json(R"({"ok":true,"gonderildi":true,"hedef_maske":"05**77"})"));
        // Two dialogs follow one another and take these in order: the role for the invitation,
        // then the phone number.
        o->sunum.cevaplar << QVariant(QStringLiteral("katkici")) << QVariant(QStringLiteral("05559998877"));
        bekle(kisi_eylemleri::davet(o->baglam, *e));
        bekle(kisi_onay::onayIste(o->baglam, *e));
        QTest::qWait(50);
        QCOMPARE(o->platform.paylasim.paylasimlar.size(), 1);
        // Proof that the token really travelled, as the share count above proves it for the link.
        // Without this, a log free of them would say nothing.
        QVERIFY(o->servis.istekler(QStringLiteral("onay_istek_gonder"))[0]
                    .baslik("Authorization")
                    .contains("oturum-sir-77"));
        QLoggingCategory::setFilterRules(QString());
        // The local service's own lines (qt.httpserver) are the far side's, not the client's.
        for (const QString& satir : std::as_const(gunlukSatirlari()))
            if (!satir.startsWith(u"qt.httpserver"))
                for (const char* sir : {"gizli-k9", "05559998877", "oturum-sir-77"})
                    QVERIFY2(!satir.contains(QLatin1String(sir)),
                             qPrintable(QStringLiteral("logged: ") + satir));
    }

    // The profile with its box, a correction request and its buttons, and the two dialogs, by
    // eye in both languages.
    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
    }
    void resimler() {
        QFETCH(QString, dil);
        // Changed before the profile is built, so its texts are made in the chosen language.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        auto* e = ac(cevap(
            R"("onayla":true,"duzenle":true,"bag_kaldir":true,"sikayet":true)", {},
            R"("duzeltmeler":[{"id":31,"talep_eden":"Ayşe Yılmaz","alanlar":)"
            R"({"dogum_tarih":[null,"1931-01-01"]},"aciklama":"Nüfusta böyle","karar_verebilir":true}])"));
        QVERIFY(e);
        auto* ic = e->bilgiler();
        QVERIFY(ic);
        QTest::qWait(50);
        resimKaydet(o->gezgin.get(), QStringLiteral("kisi_eylemleri_ust_") + dil);
        auto* eylemler = bul<QWidget>(e, "kisiEylemleri");
        auto* bolum = bul<QWidget>(e, "duzeltmeTalepleri");
        QWidget* kok = bolum->parentWidget();
        // The section's container is stretched to its full wanted height, so the pictures below
        // are not cut at the window's edge.
        kok->resize(kok->width(), kok->sizeHint().height());
        resimKaydet(bolum, QStringLiteral("kisi_duzeltmeler_") + dil);
        resimKaydet(eylemler, QStringLiteral("kisi_eylem_dugmeleri_") + dil);
        for (QWidget* d : {kisi_onay::onayIsteIcerigi(),
                           kisi_eylemleri::davetIcerigi(*o->bicim, e->kisi(), QStringLiteral("sahip"))}) {
            // Takes over the parentless dialog for this turn of the loop and deletes it once its
            // picture is saved.
            std::unique_ptr<QWidget> sahip(d);
            d->resize(360, d->sizeHint().height());
            d->setAutoFillBackground(true);
            // The object name becomes part of the picture's name, so the two dialogs need
            // different ones to keep both pictures.
            resimKaydet(d, d->objectName() + u'_' + dil);
        }
        const QString beklenen = dil == u"tr"
                                     ? QStringLiteral("Bu sizin profiliniz. Bilgileriniz doğru mu?")
                                     : QStringLiteral("This is your profile. Is your information correct?");
        // Collects every Yazi in the box and expects exactly one, so this fixes the question's
        // wording and also that no second text stands beside it.
        QStringList yazilar;
        for (auto* y : bul<QWidget>(e, "onayKutusu")->findChildren<Yazi*>()) yazilar << y->text();
        QCOMPARE(yazilar, QStringList{beklenen});
    }
};

QTEST_MAIN(TstKisiEylemleri)
#include "tst_kisi_eylemleri.moc"
