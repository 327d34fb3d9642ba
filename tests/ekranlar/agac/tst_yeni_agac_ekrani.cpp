// The new-tree screen against the local service: the opening read and the name it fills, the
// search and its refusals, the candidates' states and join requests, creating a tree (asked
// first with candidates, made only once), and the first-tree form in the shell's place.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/dil_olcek.h"
#include "destek/ipucu.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/yeni_agac_ekrani.h"
#include "ekranlar/kabuk/kabuk.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "widgets/satir_listesi.h"
#include "widgets/tn_girdi.h"
#include "widgets/ust_bar.h"

namespace {

// Two candidates without a `durum`, so both cards offer the join button. The first has a number as
// its id and fills each line of the card; the second has a text id and only years. `hesap_adi`
// fills the search field, so tests using this answer can search without typing.
const QByteArray kIkiAday =
    R"({"ok":true,"hesap_adi":"Ali Yılmaz","adaylar":[)"
    R"({"aday":101,"ad":"Ali Yılmaz","yillar":"1950–","baba":"Veli Yılmaz","anne":"Ayşe Yılmaz","cocuklar":["Can","Ece"]},)"
    R"({"aday":"k-7","ad":"Ali Yılmaz","yillar":"1948–2001"}]})";

// Reads a recorded request's body back as a record. The result is optional, so a caller checks it
// before reading keys.
std::optional<Kayit> govdesi(const YerelIstek& i) { return Kayit::ayristir(i.govde); }

}  // namespace

// Runs the new-tree screen in both its forms against a local service with scripted answers. `ac`
// opens a form and waits for its first read; a test then types, presses, and waits for the next
// `islemBitti`, counted by `bitti`, before it checks requests, messages and widgets. The opening
// counts as 1, so the first action after it ends at 2. Answers for the service, the dialogs and
// the file chooser must be queued before the press that uses them.
class TstYeniAgacEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // A guarded pointer, because the ordinary form is closed and destroyed after a successful
    // create; tests read its null as "closed".
    QPointer<YeniAgacEkrani> ekran;
    // Tied to the screen opened last and replaced by each `ac`, so its count starts again with
    // each screen.
    std::unique_ptr<QSignalSpy> bitti;

    // Opens the screen (the first-tree form as the root, the ordinary one by its route) with
    // `adaylar` as the opening read's answer, and waits for that read.
    void ac(bool ilk, const QByteArray& adaylar = R"({"ok":true,"adaylar":[]})", int gecikme = 0) {
        YerelYanit y = YerelYanit::json(adaylar);
        y.gecikmeMs = gecikme;
        // Queued before the screen is made, since the screen asks for the candidates as it opens.
        o->servis.yanitla("katilma_adaylar", y);
        if (ilk) {
            ekran = new YeniAgacEkrani(o->baglam, true);
            // The first-tree form becomes the navigator's root, at depth 1. The ordinary form goes
            // on top of the root by its route, at depth 2, and the depth checks below rest on
            // this.
            o->gezgin->kokIcerikAyarla(ekran);
        } else {
            rota::git(o->baglam, agac_rotalari::yeniAgac, nullptr);
            ekran = qobject_cast<YeniAgacEkrani*>(o->gezgin->ust());
        }
        QVERIFY(ekran);
        // The spy can be attached after the screen is made because the answer arrives later,
        // through the event loop.
        bitti = std::make_unique<QSignalSpy>(ekran.data(), &YeniAgacEkrani::islemBitti);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        // With a delay the function returns while the read is still under way, so the test can act
        // before the answer and must wait for it itself.
        if (gecikme == 0) QTRY_COMPARE(bitti->size(), 1);
    }
    template <class T = QWidget>
    T* bul(const QString& ad) const {
        // Gives null once the screen is gone, so a closed form reads as "no such widget".
        return ekran ? ekran->findChild<T*>(ad) : nullptr;
    }
    bool gorunur(const QString& ad) const {
        QWidget* w = bul(ad);
        // Visibility is asked relative to the screen: a widget inside a hidden section counts as
        // hidden, while the state of the window around the screen does not matter.
        return w && w->isVisibleTo(ekran);
    }
    void tikla(const QString& ad) {
        auto* d = bul<QAbstractButton>(ad);
        // A disabled button would swallow the click and the test would fail later at some wait;
        // here the failure names the button.
        QVERIFY2(d && d->isEnabled(), qPrintable(ad));
        QTest::mouseClick(d, Qt::LeftButton);
    }
    void yaz(const QString& ad, const QString& metin) {
        auto* g = bul<QLineEdit>(ad);
        QVERIFY(g);
        g->clear();
        // The text goes in as key presses, so the field's own limits apply as they do for a user;
        // `yilAlani` depends on it.
        QTest::keyClicks(g, metin);
    }
    // The join buttons of the candidates' cards, in order.
    QList<QWidget*> katilDugmeleri() const {
        QList<QWidget*> l;
        for (auto* k : ekran->findChildren<QWidget*>(QStringLiteral("adayKarti")))
            if (k->isVisibleTo(ekran)) l << k->findChild<QWidget*>(QStringLiteral("katil"));
        return l;
    }
    // Sums up each visible card in one text: its status line if that shows, "button" if the join
    // row shows, and "?" if neither does, so that a card with no trailing part fails the
    // comparison.
    QStringList kartDurumlari() const {
        QStringList l;
        for (auto* k : ekran->findChildren<QWidget*>(QStringLiteral("adayKarti"))) {
            if (!k->isVisibleTo(ekran)) continue;
            auto* durum = k->findChild<QLabel*>(QStringLiteral("adayDurumu"));
            auto* katil = k->findChild<QWidget*>(QStringLiteral("katil"));
            l << (durum->isVisibleTo(k)   ? durum->text()
                  : katil->isVisibleTo(k) ? QStringLiteral("button")
                                          : "?");
        }
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        o->yukle();
        // Loading the session makes requests of its own. They are dropped so that the tests can
        // compare exact counts.
        o->servis.kayitlariSil();
    }
    void cleanup() {
        // The spy goes before the session that holds the screen it watches. The font scale is
        // global, so it is put back for the tests that follow.
        bitti.reset();
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The two forms: logo and heading without a bar, or the bar titled "Yeni aile ağacı".
    void bicimler() {
        ac(true);
        QVERIFY(gorunur(QStringLiteral("ilkBaslik")));
        QVERIFY(!ekran->findChild<UstBar*>());
        QVERIFY(ekran->ilk());
        // A plain widget takes the first form's place, so the ordinary form opens over a neutral
        // root.
        o->gezgin->kokIcerikAyarla(new QWidget);
        ac(false);
        QVERIFY(!bul(QStringLiteral("ilkBaslik")));
        auto* bar = ekran->findChild<UstBar*>();
        QVERIFY(bar);
        QCOMPARE(bar->baslik()->text(), QStringLiteral("Yeni aile ağacı"));
        QCOMPARE(o->servis.istekler("katilma_adaylar").size(), 2);
        // The opening read sends no name and no year, which leaves the choice of candidates to the
        // service.
        QVERIFY(o->servis.istekler("katilma_adaylar").first().sorguOgeleri.size() == 1);  // the action alone
    }

    // `hesap_adi` fills the search name only while the field is empty.
    void hesapAdi_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("empty field filled") << ""
                                            << "Ali Yılmaz";
        QTest::newRow("typed name kept") << "Veli Can"
                                         << "Veli Can";
    }
    void hesapAdi() {
        QFETCH(QString, yazilan);
        QFETCH(QString, sonuc);
        // The 300 ms delay leaves time to type before the answer with the account's name arrives.
        ac(false, kIkiAday, 300);
        if (!yazilan.isEmpty()) yaz(QStringLiteral("aramaAdi"), yazilan);
        QTRY_COMPARE(bitti->size(), 1);
        QCOMPARE(bul<QLineEdit>(QStringLiteral("aramaAdi"))->text(), sonuc);
        // The candidates are taken in both rows; a typed name holds back the filling of the field
        // and nothing else.
        QCOMPARE(ekran->adaylar().size(), size_t(2));
    }

    // A failed opening read is passed over without a message, since the user asked for nothing
    // yet. It shows no candidates and does not claim that nobody was found.
    void acilisHatasiSessiz() {
        ac(false, R"({"ok":false,"error":"x","message":"Olmadı."})");
        QVERIFY(o->sunum.gosterilenler.isEmpty());
        QVERIFY(!gorunur(QStringLiteral("adayBolumu")));
        QVERIFY(!gorunur(QStringLiteral("bulunamadi")));
    }

    // A name without a blank is refused; the year goes only when not empty.
    void arama_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("yil");
        QTest::addColumn<QStringList>("sorgu");  // "-": nothing sent
        // The year does not make up for the missing surname; nothing is sent.
        QTest::newRow("one word") << "Ali"
                                  << "1950" << QStringList{"-"};
        // Blanks at the ends are cut before the check, so they do not count as the blank between
        // two words.
        QTest::newRow("one word with blanks around") << "  Ali  "
                                                     << "" << QStringList{"-"};
        QTest::newRow("empty year left out") << " Ali Veli "
                                             << "" << QStringList{"action", "ad_soyad"};
        // One letter is enough for each word: the rule asks for a blank inside the name and sets
        // no length.
        QTest::newRow("two one-letter words") << "A B"
                                              << "1950" << QStringList{"action", "ad_soyad", "yil"};
    }
    void arama() {
        QFETCH(QString, ad);
        QFETCH(QString, yil);
        QFETCH(QStringList, sorgu);
        ac(false);
        // The opening read used the same action, so its record has to go before the search is
        // counted.
        o->servis.kayitlariSil();
        o->sunum.gosterilenler.clear();
        yaz(QStringLiteral("aramaAdi"), ad);
        yaz(QStringLiteral("dogumYili"), yil);
        tikla(QStringLiteral("agacimiBul"));
        // A refused search signals its end too, so the wait is the same for rows that send and
        // rows that do not.
        QTRY_COMPARE(bitti->size(), 2);
        const auto istekler = o->servis.istekler("katilma_adaylar");
        if (sorgu == QStringList{"-"}) {
            QVERIFY(istekler.isEmpty());
            QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Adınızı ve soyadınızı birlikte yazın."});
            return;
        }
        QCOMPARE(istekler.size(), 1);
        QStringList anahtarlar;
        for (const auto& [k, v] : istekler[0].sorguOgeleri) anahtarlar << k;
        // The keys are compared as a list, which checks both that an empty `yil` is absent and the
        // order in which the items are sent.
        QCOMPARE(anahtarlar, sorgu);
        QCOMPARE(istekler[0].deger(QStringLiteral("ad_soyad")), ad.trimmed());
        if (!yil.isEmpty()) QCOMPARE(istekler[0].deger(QStringLiteral("yil")), yil);
    }

    // The field drops the letter and stops after four digits: "19a5067" leaves 195067, of which
    // 1950 stays.
    void yilAlani() {
        ac(false);
        yaz(QStringLiteral("dogumYili"), QStringLiteral("19a5067"));
        QCOMPARE(bul<QLineEdit>(QStringLiteral("dogumYili"))->text(), QStringLiteral("1950"));
    }

    // The not-found note only after an answered search that found nobody.
    void bulunamadi() {
        ac(false);
        // The opening read also came back empty, but it was not a search the user made, so the
        // note stays hidden.
        QVERIFY(!gorunur(QStringLiteral("bulunamadi")));
        YerelYanit yavas = YerelYanit::json(R"({"ok":true,"adaylar":[]})");
        // The delay keeps the search running while the busy state is checked.
        yavas.gecikmeMs = 300;
        o->servis.yanitla("katilma_adaylar", yavas);
        yaz(QStringLiteral("aramaAdi"), QStringLiteral("Ali Veli"));
        tikla(QStringLiteral("agacimiBul"));
        // Busy: the button is disabled and shows the spinner.
        QVERIFY(!bul<QAbstractButton>(QStringLiteral("agacimiBul"))->isEnabled());
        QVERIFY(ekran->findChild<DonenHalka*>()->isVisibleTo(ekran));
        QTRY_COMPARE(bitti->size(), 2);
        QVERIFY(gorunur(QStringLiteral("bulunamadi")));
        QVERIFY(!gorunur(QStringLiteral("adayBolumu")));
        QVERIFY(bul<QAbstractButton>(QStringLiteral("agacimiBul"))->isEnabled());
        o->servis.yanitla("katilma_adaylar", YerelYanit::json(kIkiAday));
        // The name is still in the field, so pressing again repeats the search, this time with two
        // candidates in the answer.
        tikla(QStringLiteral("agacimiBul"));
        QTRY_COMPARE(bitti->size(), 3);
        QVERIFY(!gorunur(QStringLiteral("bulunamadi")));
        QVERIFY(gorunur(QStringLiteral("adayBolumu")));
        QCOMPARE(katilDugmeleri().size(), 2);
    }

    // Each candidate's trailing part by its `durum`.
    void adayDurumlari_data() {
        // The column holds raw JSON and not a plain text, so a row can also give `durum` as a
        // number.
        QTest::addColumn<QByteArray>("durum");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("pending") << QByteArray(R"("bekliyor")")
                                 << "Katılma isteği gönderildi; yanıt bekleniyor.";
        QTest::newRow("refused") << QByteArray(R"("reddedildi")")
                                 << "Ağacın yöneticisi isteğinizi kabul etmedi.";
        QTest::newRow("none") << QByteArray() << "button";
        // A status the screen has no text for falls back to the join button, as does one of the
        // wrong kind in the next row.
        QTest::newRow("anything else") << QByteArray(R"("onaylandi")") << "button";
        QTest::newRow("not a text") << QByteArray("1") << "button";
    }
    void adayDurumlari() {
        QFETCH(QByteArray, durum);
        QFETCH(QString, gorunen);
        QByteArray aday = R"({"aday":5,"ad":"Ali Kaya")";
        // The row without a status leaves the key out altogether. For the last row the finished
        // candidate is {"aday":5,"ad":"Ali Kaya","durum":1}.
        if (!durum.isEmpty()) aday += R"(,"durum":)" + durum;
        ac(false, R"({"ok":true,"adaylar":[)" + aday + "}]}");
        QCOMPARE(kartDurumlari(), QStringList{gorunen});
        // The card: name, and the note that it names no parents or children.
        auto* kart = ekran->findChild<QWidget*>(QStringLiteral("adayKarti"));
        QStringList metinler;
        for (auto* l : kart->findChildren<QLabel*>())
            if (l->isVisibleTo(kart)) metinler << l->text();
        QVERIFY(metinler.contains(QStringLiteral("Ali Kaya")));
        QVERIFY(metinler.contains(QStringLiteral("Ebeveyn ve çocuk bilgisi yok.")));
    }

    void kartSatirlari() {
        ac(false, kIkiAday);
        // findChild gives the first card, the one with all its lines filled.
        auto* kart = ekran->findChild<QWidget*>(QStringLiteral("adayKarti"));
        QStringList metinler;
        for (auto* l : kart->findChildren<QLabel*>())
            if (l->isVisibleTo(kart) && !l->text().isEmpty()) metinler << l->text();
        // The exact list fixes the order of the lines, the years in brackets after the name, and
        // the children joined by commas.
        QCOMPARE(metinler, (QStringList{"Ali Yılmaz (1950–)", "Babası: Veli Yılmaz", "Annesi: Ayşe Yılmaz",
                                        "Çocukları: Can, Ece", "Bu benim — ağaca katılmak istiyorum"}));
        // The join row is pressed by keyboard and named by its words.
        QWidget* katil = katilDugmeleri()[0];
        QCOMPARE(katil->accessibleName(), QStringLiteral("Bu benim — ağaca katılmak istiyorum"));
        QCOMPARE(katil->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        katil->setFocus();
        QTest::keyClick(katil, Qt::Key_Return);
        // No answer was queued for the dialog, so it ends as dismissed and the action finishes
        // without a request.
        QTRY_COMPARE(bitti->size(), 2);
        QCOMPARE(o->sunum.gunluk(), QStringList{"diyalog: katilmaIstegi"});
    }

    // A confirmed request: only that card's button waits, then its card shows the pending text
    // without a reload; `aday` goes back as its text, the note trimmed.
    void katilma() {
        ac(false, kIkiAday);
        o->servis.kayitlariSil();
        YerelYanit yavas;
        // The delay holds the request open while the two buttons are compared.
        yavas.gecikmeMs = 300;
        o->servis.yanitla("katilma_iste", yavas);
        // The dialog's answer is the note itself; the blanks around it show that the screen trims
        // it before sending.
        o->sunum.cevaplar << QStringLiteral("  Annem Ayşe  ");
        QTest::mouseClick(katilDugmeleri()[0], Qt::LeftButton);
        // Waits until the service has the request. By then the dialog is answered and the card
        // must be in its waiting state.
        QTRY_COMPARE(o->servis.istekler("katilma_iste").size(), 1);
        QVERIFY(!katilDugmeleri()[0]->isEnabled());
        QVERIFY(katilDugmeleri()[1]->isEnabled());
        QTRY_COMPARE(bitti->size(), 2);
        QCOMPARE(kartDurumlari(), (QStringList{"Katılma isteği gönderildi; yanıt bekleniyor.", "button"}));
        QCOMPARE(o->sunum.gunluk(),
                 (QStringList{"diyalog: katilmaIstegi",
                              "mesaj: Katılma isteğiniz gönderildi. Kabul edilince bildirim alacaksınız."}));
        const auto g = govdesi(o->servis.istekler("katilma_iste")[0]);
        QVERIFY(g);
        QVERIFY(g->icerir("aday") && (*g)["aday"].metinMi());
        // The service gave the id as the number 101, but it goes back as the text "101". Ids such
        // as "k-7" are texts already, so one form serves both.
        QCOMPARE((*g)["aday"].metin(), QStringLiteral("101"));
        QCOMPARE((*g)["not"].metin(), QStringLiteral("Annem Ayşe"));
        QCOMPARE(o->servis.istekler("katilma_adaylar").size(), 0);  // no reload
        // A language change builds the page again: what was typed and the candidates' states stay.
        yaz(QStringLiteral("agacAdi"), QStringLiteral("Kaya"));
        // The count shows that the page really was built once more; without it the checks below
        // could pass on the old widgets.
        const int kurulum = ekran->kurulumSayisi();
        Ekran::hepsiniYenidenKur();
        QCOMPARE(ekran->kurulumSayisi(), kurulum + 1);
        // Views added to a page on show appear with the next turn of the event loop.
        QTRY_COMPARE(kartDurumlari(),
                     (QStringList{"Katılma isteği gönderildi; yanıt bekleniyor.", "button"}));
        QCOMPARE(bul<QLineEdit>(QStringLiteral("agacAdi"))->text(), QStringLiteral("Kaya"));
        // This name was filled in from the opening answer and not typed, and it is kept just as
        // the typed tree name is.
        QCOMPARE(bul<QLineEdit>(QStringLiteral("aramaAdi"))->text(), QStringLiteral("Ali Yılmaz"));
    }

    void katilmaVazgecildi_data() {
        QTest::addColumn<QVariant>("cevap");
        // The dialog can be left in two ways, by its button, which answers false, or by dismissing
        // it, which gives no answer. Neither may send a request.
        QTest::newRow("Vazgeç") << QVariant(false);
        QTest::newRow("dismissed") << QVariant();
    }
    void katilmaVazgecildi() {
        QFETCH(QVariant, cevap);
        ac(false, kIkiAday);
        // An invalid value stands for "no answer", so nothing is queued for it.
        if (cevap.isValid()) o->sunum.cevaplar << cevap;
        QTest::mouseClick(katilDugmeleri()[1], Qt::LeftButton);
        QTRY_COMPARE(bitti->size(), 2);
        QVERIFY(o->servis.istekler("katilma_iste").isEmpty());
        QCOMPARE(kartDurumlari(), (QStringList{"button", "button"}));
    }

    void katilmaHatasi() {
        ac(false, kIkiAday);
        o->servis.yanitla("katilma_iste",
                          YerelYanit::json(R"({"ok":false,"error":"x","message":"İstek gönderilemedi."})"));
        // An empty text is still a confirmed answer, a request without a note; it must not be
        // taken for the cancelled cases above.
        o->sunum.cevaplar << QString();
        QTest::mouseClick(katilDugmeleri()[0], Qt::LeftButton);
        QTRY_COMPARE(bitti->size(), 2);
        // The dialog is logged before the error, so the last entry is the one to compare.
        QCOMPARE(o->sunum.gunluk().last(), QStringLiteral("mesaj hata: İstek gönderilemedi."));
        // A failed request does not mark the card as pending; the button is free for another try.
        QCOMPARE(kartDurumlari(), (QStringList{"button", "button"}));
        QVERIFY(katilDugmeleri()[0]->isEnabled());
    }

    // "Ağacı oluştur" asks whatever the candidates' states; "Önce kontrol et" sends nothing.
    void olusturSorusu_data() {
        QTest::addColumn<QByteArray>("adaylar");
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<bool>("soruldu");
        QTest::addColumn<bool>("gonderildi");
        // With nobody to join there is nothing to ask, and the tree is created at once.
        QTest::newRow("no candidates: no question") << QByteArray(R"([])") << QVariant() << false << true;
        QTest::newRow("one candidate, Önce kontrol et")
            << QByteArray(R"([{"aday":1,"ad":"A B"}])") << QVariant(false) << true << false;
        QTest::newRow("one candidate, dismissed")
            << QByteArray(R"([{"aday":1,"ad":"A B"}])") << QVariant() << true << false;
        // Neither of these candidates offers a join button, yet the question comes: it depends on
        // there being candidates and not on their states.
        QTest::newRow("all pending or refused, still asked")
            << QByteArray(R"([{"aday":1,"durum":"bekliyor"},{"aday":2,"durum":"reddedildi"}])")
            << QVariant(true) << true << true;
    }
    void olusturSorusu() {
        QFETCH(QByteArray, adaylar);
        QFETCH(QVariant, cevap);
        QFETCH(bool, soruldu);
        QFETCH(bool, gonderildi);
        ac(false, R"({"ok":true,"adaylar":)" + adaylar + "}");
        o->servis.yanitla("agac_olustur", YerelYanit::json(R"({"ok":true,"agac_id":7})"));
        if (cevap.isValid()) o->sunum.cevaplar << cevap;
        yaz(QStringLiteral("agacAdi"), QStringLiteral("Kaya Ailesi"));
        tikla(QStringLiteral("agaciOlustur"));
        QTRY_COMPARE(bitti->size(), 2);
        // The log is searched and not compared whole, because a create that went through may add
        // its own message.
        QCOMPARE(o->sunum.gunluk().contains(QStringLiteral("diyalog: yineDeOlustur")), soruldu);
        QCOMPARE(o->servis.istekler("agac_olustur").size(), gonderildi ? 1 : 0);
    }

    void olusturGovdesi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("cinsiyet");  // the chip pressed; "" for the default
        // The expected bodies are exact bytes, so the order of the keys and the presence of an
        // empty `aciklama` are fixed as well.
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("defaults") << " Kaya Ailesi "
                                  << ""
                                  << "" << QByteArray(R"({"ad":"Kaya Ailesi","aciklama":"","cinsiyet":"B"})");
        QTest::newRow("woman, described")
            << "Kaya"
            << "  Ege ve Deniz "
            << "K" << QByteArray(R"({"ad":"Kaya","aciklama":"Ege ve Deniz","cinsiyet":"K"})");
        QTest::newRow("man") << "Kaya"
                             << ""
                             << "E" << QByteArray(R"({"ad":"Kaya","aciklama":"","cinsiyet":"E"})");
    }
    void olusturGovdesi() {
        QFETCH(QString, ad);
        QFETCH(QString, aciklama);
        QFETCH(QString, cinsiyet);
        QFETCH(QByteArray, govde);
        ac(false);
        o->servis.yanitla("agac_olustur", YerelYanit::json(R"({"ok":true,"agac_id":7})"));
        yaz(QStringLiteral("agacAdi"), ad);
        yaz(QStringLiteral("aciklama"), aciklama);
        // The chips are named by their code, so "K" presses `cinsiyet_K`. Without a press the
        // value stays "B".
        if (!cinsiyet.isEmpty()) tikla(QStringLiteral("cinsiyet_") + cinsiyet);
        QCOMPARE(ekran->cinsiyet(), cinsiyet.isEmpty() ? QStringLiteral("B") : cinsiyet);
        tikla(QStringLiteral("agaciOlustur"));
        // Waits for the request itself, which is what this test looks at; the ordinary form closes
        // once the create has gone through.
        QTRY_COMPARE(o->servis.istekler("agac_olustur").size(), 1);
        QCOMPARE(o->servis.istekler("agac_olustur")[0].govde, govde);
        // A new tree belongs to no other, so the request must not carry the id of the tree now
        // selected.
        QVERIFY(!o->servis.istekler("agac_olustur")[0].sorguDegeri(QStringLiteral("agac_id")));
    }

    // Three blanks trim to nothing, so the name counts as missing and is refused before a request
    // is made.
    void bosAd() {
        ac(false);
        yaz(QStringLiteral("agacAdi"), QStringLiteral("   "));
        tikla(QStringLiteral("agaciOlustur"));
        QTRY_COMPARE(bitti->size(), 2);
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Ağaca bir ad verin."});
        QVERIFY(o->servis.istekler("agac_olustur").isEmpty());
    }

    // The ordinary form closes after the create and the new tree is selected; the first-tree
    // form shows the note and stays.
    void olusturulunca_data() {
        QTest::addColumn<bool>("ilk");
        QTest::newRow("ordinary") << false;
        QTest::newRow("first tree") << true;
    }
    void olusturulunca() {
        QFETCH(bool, ilk);
        ac(ilk);
        o->servis.yanitla("agac_olustur", YerelYanit::json(R"({"ok":true,"agac_id":7})"));
        yaz(QStringLiteral("agacAdi"), QStringLiteral("Kaya"));
        tikla(QStringLiteral("agaciOlustur"));
        QTRY_COMPARE(o->durum->agacId(), std::optional<qint64>(7));
        // The ordinary form goes from depth 2 back to 1. The first-tree form is the root and
        // stands at 1 from the start.
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj: Ağaç oluşturuldu. Şimdi ailenizi ekleyin."});
        // The guarded pointer is null once the ordinary form is destroyed, so it must be set
        // exactly when the first-tree form was opened.
        QCOMPARE(bool(ekran), ilk);
        // The form that stays keeps its button disabled, or another press would make a second
        // tree.
        if (ilk) QVERIFY(!bul<QAbstractButton>(QStringLiteral("agaciOlustur"))->isEnabled());
    }

    // Once the service made the tree, a failed reload leaves "Ağacı oluştur" disabled (no
    // second tree), shows its own error with a retry, and the retry finishes the work.
    void yenilemeHatasi_data() {
        QTest::addColumn<bool>("ilk");
        QTest::newRow("ordinary") << false;
        QTest::newRow("first tree") << true;
    }
    void yenilemeHatasi() {
        QFETCH(bool, ilk);
        ac(ilk);
        o->servis.yanitla("agac_olustur", YerelYanit::json(R"({"ok":true,"agac_id":7})"));
        // The create succeeds and the reload after it fails, which is the case where the service
        // has a tree the program has not loaded yet.
        o->servis.yanitla("me", YerelYanit::json(R"({"ok":false,"error":"x","message":"Yüklenemedi."})"));
        yaz(QStringLiteral("agacAdi"), QStringLiteral("Kaya"));
        tikla(QStringLiteral("agaciOlustur"));
        // Creating and the reload after it end with a single signal, so the count goes from 1 to 2
        // although two steps ran.
        QTRY_COMPARE(bitti->size(), 2);
        // The note waits for a reload that worked.
        QVERIFY(o->sunum.gunluk().isEmpty());
        QVERIFY(!bul<QAbstractButton>(QStringLiteral("agaciOlustur"))->isEnabled());
        QVERIFY(gorunur(QStringLiteral("yuklemeHatasi")));
        QCOMPARE(bul(QStringLiteral("yuklemeHatasi"))->findChild<QLabel*>()->text(),
                 QStringLiteral("Yüklenemedi."));
        // A second press does nothing; Enter in the name field neither.
        QTest::mouseClick(bul<QAbstractButton>(QStringLiteral("agaciOlustur")), Qt::LeftButton);
        // Gives a wrongly sent request time to reach the service; counting at once could miss it.
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("agac_olustur").size(), 1);
        // The ordinary form stays open, since closing it would take the retry away.
        QCOMPARE(o->gezgin->derinlik(), ilk ? 1 : 2);

        o->servis.yanitla("me", YerelYanit::json(R"({"ok":true,"kullanici":{"id":4,"ad":"Ali"}})"));
        tikla(QStringLiteral("tekrarDene"));
        QTRY_COMPARE(o->durum->agacId(), std::optional<qint64>(7));
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        // The retry repeats the reload alone: the number of create requests is still one.
        QCOMPARE(o->servis.istekler("agac_olustur").size(), 1);
        QTRY_COMPARE(bitti->size(), 3);
        // The success note appears now, once, after the reload that worked.
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Ağaç oluşturuldu. Şimdi ailenizi ekleyin."});
        if (ilk) QVERIFY(!gorunur(QStringLiteral("yuklemeHatasi")));
    }

    // A search that still lists a candidate keeps its card (the same widget, the focus on its
    // join row) and fills it anew; a search without it removes it.
    void kartKalir() {
        ac(false, kIkiAday);
        // Guarded, so the test can tell a card that was kept from one that was destroyed and made
        // again.
        QPointer<QWidget> kart = ekran->findChild<QWidget*>(QStringLiteral("adayKarti"));
        QVERIFY(kart);
        QWidget* katil = katilDugmeleri()[0];
        katil->setFocus();
        QTRY_VERIFY(katil->hasFocus());
        // Candidate 101 returns in second place with another year and without parents, and a new
        // one stands before it. The card has to follow the `aday` and not its position in the
        // list.
        o->servis.yanitla("katilma_adaylar",
                          YerelYanit::json(R"({"ok":true,"adaylar":[{"aday":"k-9","ad":"Ali Kaya"},)"
                                           R"({"aday":101,"ad":"Ali Yılmaz","yillar":"1951–"}]})"));
        // The account's name filled the search field; pressed without taking the focus.
        bul<QAbstractButton>(QStringLiteral("agacimiBul"))->click();
        QTRY_COMPARE(bitti->size(), 2);
        QVERIFY(kart);
        QVERIFY(katil->hasFocus());
        QCOMPARE(kart->findChild<QLabel*>(QStringLiteral("caprazBaslik"))->text(),
                 QStringLiteral("Ali Yılmaz (1951–)"));
        // Lines filled by the earlier answer are hidden when the new one lacks them, and the note
        // about missing details shows in their place.
        QVERIFY(!kart->findChild<QWidget*>(QStringLiteral("caprazBaba"))->isVisibleTo(kart));
        QVERIFY(kart->findChild<QWidget*>(QStringLiteral("caprazBilgiYok"))->isVisibleTo(kart));
        // Second now, the same card; "k-7" went.
        auto* liste = bul<SatirListesi>(QStringLiteral("adayKartlari"));
        QCOMPARE(liste->sayi(), 2);
        QCOMPARE(liste->satir(1), kart.data());
        // The layout moves the cards in a later turn of the event loop, so their places on screen
        // are waited for, while the list's own order is checked at once.
        QTRY_VERIFY(kart->y() > liste->satir(0)->y());

        o->servis.yanitla("katilma_adaylar",
                          YerelYanit::json(R"({"ok":true,"adaylar":[{"aday":"k-9","ad":"Ali Kaya"}]})"));
        bul<QAbstractButton>(QStringLiteral("agacimiBul"))->click();
        QTRY_COMPARE(bitti->size(), 3);
        // The guarded pointer becomes null when the card is destroyed, which may come some turns
        // after the search has ended.
        QTRY_VERIFY(!kart);
        QCOMPARE(kartDurumlari(), QStringList{"button"});
    }

    // The first-tree form's way out is the shell's sign-out, asked first; the ordinary form has none.
    void ilkFormdanCikis_data() {
        QTest::addColumn<bool>("ilk");
        QTest::newRow("ordinary") << false;
        QTest::newRow("first tree") << true;
    }
    void ilkFormdanCikis() {
        QFETCH(bool, ilk);
        int yetkisiz = 0;
        // The sign-out is noticed through this callback of the Api; the counter lets the test wait
        // for exactly one call.
        o->api->onYetkisiz = [&] { ++yetkisiz; };
        ac(ilk);
        if (!ilk) {
            QVERIFY(!bul(QStringLiteral("cikisYap")));
            return;
        }
        auto* cikis = bul<QAbstractButton>(QStringLiteral("cikisYap"));
        QVERIFY(cikis && gorunur(QStringLiteral("cikisYap")));
        QCOMPARE(cikis->text(), QStringLiteral("Çıkış yap"));
        // Queues the yes for the confirmation that the sign-out asks for.
        o->sunum.cevaplar << true;
        cikis->setFocus();
        QTest::keyClick(cikis, Qt::Key_Space);
        QTRY_COMPARE(yetkisiz, 1);
        QCOMPARE(o->sunum.gunluk().first(), QStringLiteral("onaySor: Çıkış yap / Çıkış"));
        // After signing out both the token and the loaded user are gone, so nothing of the account
        // stays in the session.
        QVERIFY(!o->api->tokenVar());
        QVERIFY(o->durum->kullanici().yok());
    }

    // Ok without an integer id: shown as a failure, yet the button stays off and the state is
    // read again, since the tree may exist.
    void kimliksizCevap() {
        ac(false);
        // The id comes as the text "7" and not as a number. It is not converted, so the screen
        // cannot tell which tree to select.
        o->servis.yanitla("agac_olustur", YerelYanit::json(R"({"ok":true,"agac_id":"7"})"));
        // Cleared once the form is open, so the single `me` counted below belongs to the reload
        // after the create.
        o->servis.kayitlariSil();
        yaz(QStringLiteral("agacAdi"), QStringLiteral("Kaya"));
        tikla(QStringLiteral("agaciOlustur"));
        QTRY_COMPARE(bitti->size(), 2);
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Bir hata oluştu."});
        QVERIFY(!bul<QAbstractButton>(QStringLiteral("agaciOlustur"))->isEnabled());
        QCOMPARE(o->servis.istekler("me").size(), 1);
        QCOMPARE(o->gezgin->derinlik(), 2);
    }

    // Here the service made no tree, so unlike the answer without an id the button is free again
    // and the form stays for another name.
    void olusturmaHatasi() {
        ac(false);
        o->servis.yanitla("agac_olustur",
                          YerelYanit::json(R"({"ok":false,"error":"x","message":"Ad çok uzun."})"));
        yaz(QStringLiteral("agacAdi"), QStringLiteral("Kaya"));
        tikla(QStringLiteral("agaciOlustur"));
        QTRY_COMPARE(bitti->size(), 2);
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Ad çok uzun."});
        QVERIFY(bul<QAbstractButton>(QStringLiteral("agaciOlustur"))->isEnabled());
        QCOMPARE(o->gezgin->derinlik(), 2);
    }

    // The import: busy while it runs, the ordinary form closes once a tree came.
    void gedcom() {
        // The folder and the file in it are deleted when the test ends.
        QTemporaryDir klasor;
        const QString yol = klasor.path() + QStringLiteral("/aile.ged");
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One header line is enough, because the import's answer is scripted and does not depend
        // on the content.
        f.write("0 HEAD\n");
        f.close();
        ac(false);
        // The chooser's answer is queued before the press, as no real file dialog may open in a
        // test.
        o->platform.dosyaSecici.cevaplar.push_back(yol);
        o->servis.yanitla("gedcom_ice_aktar",
                          YerelYanit::json(R"({"ok":true,"agac_id":7,"rapor":{"kisi":3}})"));
        yaz(QStringLiteral("agacAdi"), QStringLiteral("Kaya"));
        tikla(QStringLiteral("gedcomAktar"));
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(7));
        const QByteArray govde = o->servis.istekler("gedcom_ice_aktar")[0].govde;
        // The body is a multipart form: the tree's name is a part called "ad", with the blank line
        // that divides a part's headers from its value.
        QVERIFY(govde.contains("name=\"ad\"\r\n\r\nKaya\r\n"));
    }

    // A user without trees sees the first-tree form in place of the tabs, and the shell's tabs
    // once the tree is made.
    void kabuktaIlkAgac() {
        // `init` loaded the session in its usual state. The empty list and the second load come
        // before the shell is made, so that it starts without a tree.
        o->servis.yanitla("agac_listesi", YerelYanit::json(R"({"ok":true,"agaclar":[]})"));
        o->servis.yanitla("katilma_adaylar", YerelYanit::json(R"({"ok":true,"adaylar":[]})"));
        o->yukle();
        auto* kabuk = new Kabuk(o->baglam);
        o->gezgin->kokIcerikAyarla(kabuk);
        o->gezgin->show();
        QCOMPARE(kabuk->kapi(), Kabuk::Kapi::IlkAgac);
        // The shell makes the form itself, so `ac` is not used here and `bitti` stays null; the
        // waits below go by requests and by the shell's gate.
        ekran = kabuk->findChild<YeniAgacEkrani*>();
        QVERIFY(ekran && ekran->isVisibleTo(kabuk) && ekran->ilk());
        QVERIFY(!kabuk->findChild<QWidget*>(QStringLiteral("kapi_sekmeler")));
        QTRY_VERIFY(!o->servis.istekler("katilma_adaylar").isEmpty());
        // Leaves time for the answer to be shown before the picture is taken.
        QTest::qWait(100);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("yeni_agac_kabukta")).isEmpty());

        o->servis.yanitla("agac_olustur", YerelYanit::json(R"({"ok":true,"agac_id":9})"));
        // After the create the state is read again, so the list and the tree itself must be ready
        // with the new id before the button is pressed.
        o->servis.yanitla("agac_listesi",
                          YerelYanit::json(R"({"ok":true,"agaclar":[{"id":9,"ad":"Kaya"}]})"));
        o->agacYanitla(R"({"id":9,"ad":"Kaya","rol":"sahip","rol_seviye":5})");
        yaz(QStringLiteral("agacAdi"), QStringLiteral("Kaya"));
        // By keyboard: the button takes Space.
        auto* olustur = bul<QAbstractButton>(QStringLiteral("agaciOlustur"));
        olustur->setFocus();
        QTest::keyClick(olustur, Qt::Key_Space);
        // Nothing is pressed for the change: the shell leaves the form for the tabs on its own
        // once the new state holds a tree.
        QTRY_COMPARE(kabuk->kapi(), Kabuk::Kapi::Sekmeler);
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(9));
        QVERIFY(!ekran->isVisibleTo(kabuk));
    }

    // Drawn for a look: both forms, with candidates, in both languages and both scales.
    // A language pack comes from the service: markup in its words shows as written, on the
    // button and in the tooltip that holds the words when the button is cut.
    void paketMetniIpucu_data() { ipucu::dusmanMetinler(); }
    void paketMetniIpucu() {
        QFETCH(QString, metin);
        Kayit paket = Kayit::nesne();
        // A pack's keys are computed from the Turkish source words, so this entry replaces the
        // text of the import button.
        paket.ata(Dil::anahtarHesapla(QStringLiteral("GEDCOM dosyasından içe aktar")).toStdString(), metin);
        // The pack is stored before the language is connected and chosen, so it is there when the
        // words are looked up.
        o->tercihler.metinYaz(Dil::kPaketOnek + QStringLiteral("en"), QString::fromUtf8(paket.yaz()));
        o->dil.baglan(o->servis.koken(), nullptr, &o->tercihler);
        bekle(o->dil.sec(QStringLiteral("en")));
        ac(true);
        auto* d = bul<QPushButton>(QStringLiteral("gedcomAktar"));
        QVERIFY(d);
        QCOMPARE(d->text(), metin);
        // The button's text and its tooltip are checked apart, because Qt would by default draw a
        // tooltip that looks like markup as rich text.
        QCOMPARE(ipucu::gorunen(d), metin);
    }

    void gorunum_data() { dilOlcekSatirlari(); }
    void gorunum() {
        // Language and scale are applied before the screens open, so both forms are built with
        // them.
        dilOlcekUygula(o->dil);
        const QString ek = QTest::currentDataTag();
        ac(true);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("yeni_agac_ilk_") + ek).isEmpty());
        o->gezgin->kokIcerikAyarla(new QWidget);
        // Three candidates put the three card states on one page: one to join, one pending and one
        // refused.
        ac(false,
           R"({"ok":true,"hesap_adi":"Ali Yılmaz","adaylar":[)"
           R"({"aday":101,"ad":"Ali Yılmaz","yillar":"1950–","baba":"Veli Yılmaz","cocuklar":["Can"]},)"
           R"({"aday":102,"ad":"Ali Yılmaz","durum":"bekliyor"},{"aday":103,"ad":"Ali Yılmaz","durum":"reddedildi"}]})");
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("yeni_agac_adaylar_") + ek).isEmpty());
        // The two dialogs, drawn by the real presenter and answered by their buttons.
        GercekSunum gercek(o->gezgin.get());
        // The screen reaches its presenter through this pointer, so the real dialogs open as
        // layers on the navigator from here on.
        o->baglam.sunum = &gercek;
        QTest::mouseClick(katilDugmeleri()[0], Qt::LeftButton);
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 1);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("yeni_agac_katilma_") + ek).isEmpty());
        // The layer is closed by its own button, so the waiting action gets its answer and ends
        // before the next dialog is opened.
        QTest::mouseClick(
            o->gezgin->katmanlar().first()->icerik()->findChild<QPushButton*>(QStringLiteral("vazgec")),
            Qt::LeftButton);
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 0);
        yaz(QStringLiteral("agacAdi"), QStringLiteral("Kaya"));
        tikla(QStringLiteral("agaciOlustur"));
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 1);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("yeni_agac_yine_de_") + ek).isEmpty());
        QTest::mouseClick(
            o->gezgin->katmanlar().first()->icerik()->findChild<QPushButton*>(QStringLiteral("onceKontrol")),
            Qt::LeftButton);
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 0);
        // "Önce kontrol et" was pressed in the second dialog, so no tree may have been asked for.
        QVERIFY(o->servis.istekler("agac_olustur").isEmpty());
        // The presenter is put back because the real one is local to this function and ends with
        // it.
        o->baglam.sunum = &o->sunum;
        // The window is made tall so that much more of the page fits into one picture.
        o->gezgin->resize(420, 1900);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("yeni_agac_tam_") + ek).isEmpty());
    }
};

QTEST_MAIN(TstYeniAgacEkrani)
#include "tst_yeni_agac_ekrani.moc"
