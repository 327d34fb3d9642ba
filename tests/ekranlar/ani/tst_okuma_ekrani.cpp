// The reading screen: what a photo and a document show, what the rights allow, the script code
// the list lacks, the reading sent as typed, an unsaved edit kept over a reload, the busy flag
// that spares the AI buttons, the volunteer dialog, and the AI jobs: taken up at opening,
// started, finished, failed and given up after 21 minutes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include "destek/resim.h"
#include "destek/sayfa_oturumu.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/okuma/okuma_ekrani.h"
#include "ekranlar/ani/yz/yz.h"
#include "ekranlar/ani/yz/yz_takip.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/yazi.h"

using namespace std::chrono_literals;

namespace {

// The default answer, with both rights, one suggestion and two earlier versions. Tests depend on
// its details: 31 is the id sent with a decision, "latin" is the second script in the list, and
// the reading is a single line.
const QByteArray kCevap = R"({"ok":true,"yazi_turleri":{"osmanlica":"Osmanlıca","latin":"Latin harfleri"},)"
                          R"("guncel":{"metin":"Sevgili oğlum","yazi":"osmanlica","yazan":"Ayşe"},)"
                          R"("oneriler":[{"id":31,"metin":"Sevgili oğlum,","yazan":"Gönüllü"}],)"
                          R"("gecmis":[{"metin":"Sevgili","yazan":"Ali"},{"metin":"Sev","yazan":"Can"}],)"
                          R"("topluluk_uygun":true,"yetki":{"yaz":true,"karar":true}})";

// The type is pasted into the JSON as it stands. The record names no tree, so the 5 seen in
// requests comes from the session, while 11 goes out as the media id and as the target of the
// jobs.
Kayit medya(const char* tur) {
    return *Kayit::ayristir(QByteArray(R"({"id":11,"tur":")") + tur + R"(","buyuk":"/medya/11_b.jpg"})");
}

}  // namespace

// init() gives each test a new session with a full reading and no jobs; a test that needs other
// answers sets them before ac(), which returns the screen once it has loaded. Actions run through
// bekleIs, which waits for the screen's isBitti, and their results are read from the request log,
// the message log and the widgets. Polls are held with tut and let go with birak where a state in
// between has to be seen.
class TstOkumaEkrani : public QObject {
    Q_OBJECT
    std::unique_ptr<Oturum> o;

    // Returns null when the page does not come, is of another class or does not finish loading in
    // time, so callers check the result before they go on.
    OkumaEkrani* ac(const char* tur = "foto") {
        // The page comes some time after git returns, so the old top page is remembered and the
        // wait ends when another one has taken its place.
        QWidget* once = o->gezgin->ust();
        rota::git(o->baglam, ani_rotalari::okuma, nullptr, medya(tur));
        if (!QTest::qWaitFor([&] { return o->gezgin->ust() != once; })) return nullptr;
        auto* e = qobject_cast<OkumaEkrani*>(o->gezgin->ust());
        // Loaded, and done with the jobs it takes up, so that what a test waits for next is its own.
        if (!e || !QTest::qWaitFor([&] { return !e->cevap().yok() && e->islerOkundu(); })) return nullptr;
        return e;
    }
    template <class T = QWidget>
    static T* bul(QWidget* e, const char* ad) {
        return e->findChild<T*>(QString::fromLatin1(ad));
    }
    // A widget that was not created and one that is hidden both give false. isVisible also needs
    // the window itself to be shown, unlike a check against a parent.
    static bool gorunur(QWidget* e, const char* ad) {
        auto* w = bul(e, ad);
        return w && w->isVisible();
    }
    // The spy exists before the action runs, and its count is read first, because wait() reports
    // just the emissions that come after it is called. An action that ends at once would otherwise
    // run into the ten-second limit.
    static bool bekleIs(OkumaEkrani* e, const std::function<void()>& yap) {
        QSignalSpy bitti(e, &OkumaEkrani::isBitti);
        yap();
        return bitti.count() > 0 || bitti.wait(10000);
    }
    // Counts the loads of the reading so far. Tests note it before an action and expect one more
    // when the action should cause a reload.
    int okumaSayisi() const { return int(o->servis.istekler(QStringLiteral("transkripsiyon_getir")).size()); }
    // The body of the last request of `eylem`; none when there was none.
    Kayit sonGovde(const char* eylem) const {
        const auto istekler = o->servis.istekler(QString::fromLatin1(eylem));
        // A body that does not parse gives an empty record, so a test fails on the field it
        // compares and not on a bad access.
        return istekler.isEmpty() ? Kayit() : Kayit::ayristir(istekler.last().govde).value_or(Kayit());
    }

private Q_SLOTS:
    void init() {
        o = sayfa_oturumu::ac();
        QVERIFY(o);
        // These are defaults: a later yanitla for the same action takes the place of the earlier
        // one, which is how single tests bring in their own reading or jobs.
        o->servis.yanitla("transkripsiyon_getir", YerelYanit::json(kCevap));
        o->servis.yanitla("yz_islerim", YerelYanit::json(R"({"ok":true,"isler":[]})"));
        // Polls follow one another after 20 ms whatever the tracker asks for. The hook is static,
        // so cleanup() has to clear it.
        YzTakip::testGecikmesi = [](std::chrono::milliseconds) -> std::chrono::milliseconds { return 20ms; };
    }
    void cleanup() {
        YzTakip::testGecikmesi = {};
        sayfa_oturumu::kapat(o);
    }

    // A document: no image, no AI card, no jobs read; the family's part as for a photo.
    void belge() {
        // ac() waits for islerOkundu() here too, so the screen must report its jobs as done with
        // even though a document never asks for them.
        auto* e = ac("belge");
        QVERIFY(e);
        // Leaves time for a stray read of the jobs to show up in the log before its absence is
        // checked.
        QTest::qWait(300);
        // The lookup itself must find nothing: for a document these parts are not built at all,
        // which is stricter than being hidden.
        QVERIFY(!bul(e, "okumaResmi"));
        QVERIFY(!bul(e, "yzKarti"));
        QVERIFY(o->servis.istekler(QStringLiteral("yz_islerim")).isEmpty());
        QVERIFY(gorunur(e, "ailedenYardim"));
        QVERIFY(gorunur(e, "okumaFormu"));
        // The header joins the name that "yazi_turleri" gives for the reading's script code with
        // the writer.
        QCOMPARE(bul<Yazi>(e, "guncelBaslik")->text(), QStringLiteral("Osmanlıca · Ayşe"));
        const auto istek = o->servis.istekler(QStringLiteral("transkripsiyon_getir")).first();
        QCOMPARE(istek.deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(istek.deger("medya_id"), QStringLiteral("11"));
    }

    // What the rights and the request state show.
    void yetkiler_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QStringList>("gizli");
        // Without rights the date button and the family question remain. The open request brings
        // the close button in place of the volunteer one, the suggestion is there but cannot be
        // accepted, and since there is no current reading the note about its absence shows.
        QTest::newRow("no rights, an open request")
            << QByteArray(
                   R"({"ok":true,"istek":{"id":4},"topluluk_uygun":true,"oneriler":[{"id":1,"metin":"x"}],)"
                   R"("yetki":{"yaz":false,"karar":false}})")
            << QStringList{"yzTarih", "istekKapat", "acikIstek", "ailedenYardim", "okumaYok"}
            << QStringList{"okumaFormu", "yzOkut",      "gonulluYardim",
                           "kabulEt",    "guncelOkuma", "oncekiSurumler"};
        QTest::newRow("every right, no request")
            << kCevap << QStringList{"okumaFormu", "yzOkut",      "yzTarih",       "gonulluYardim",
                                     "kabulEt",    "guncelOkuma", "oncekiSurumler"}
            << QStringList{"istekKapat", "acikIstek", "okumaYok"};
        // Both rights are granted here, so it is "topluluk_uygun" alone that hides the volunteer
        // button.
        QTest::newRow("not open to volunteers")
            << QByteArray(R"({"ok":true,"topluluk_uygun":false,"yetki":{"yaz":true,"karar":true}})")
            << QStringList{"ailedenYardim", "okumaFormu"} << QStringList{"gonulluYardim", "istekKapat"};
        // "karar" is left out instead of being false; a missing right counts as not granted.
        QTest::newRow("open to volunteers, no right to decide")
            << QByteArray(R"({"ok":true,"topluluk_uygun":true,"yetki":{"yaz":true}})")
            << QStringList{"ailedenYardim"} << QStringList{"gonulluYardim", "istekKapat"};
    }
    void yetkiler() {
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, gorunen);
        QFETCH(QStringList, gizli);
        o->servis.yanitla("transkripsiyon_getir", YerelYanit::json(cevap));
        auto* e = ac();
        QVERIFY(e);
        // The widget's name is passed as the failure message, since the row alone would not tell
        // which part of the list was wrong.
        for (const QString& ad : gorunen) QVERIFY2(gorunur(e, ad.toLatin1().constData()), qPrintable(ad));
        for (const QString& ad : gizli) QVERIFY2(!gorunur(e, ad.toLatin1().constData()), qPrintable(ad));
    }

    // A script code the list lacks: the code in the header, an empty choice, sent back as it is;
    // the reading goes as typed, its spaces intact.
    void eksikYaziKodu() {
        o->servis.yanitla(
            "transkripsiyon_getir",
            YerelYanit::json(
                R"({"ok":true,"yazi_turleri":{"osmanlica":"Osmanlıca"},)"
                R"("guncel":{"metin":"Bir","yazi":"rika","yazan":"Ayşe"},"yetki":{"yaz":true}})"));
        auto* e = ac();
        QVERIFY(e);
        // "rika" has no name in the list, so the code itself stands in the header.
        QCOMPARE(bul<Yazi>(e, "guncelBaslik")->text(), QStringLiteral("rika · Ayşe"));
        // The unknown code is neither selected nor added: the index is -1 and the list keeps its
        // one entry. The code sent with the save therefore cannot come from the box's current
        // item.
        QCOMPARE(bul<QComboBox>(e, "yaziSecimi")->currentIndex(), -1);
        QCOMPARE(bul<QComboBox>(e, "yaziSecimi")->count(), 1);
        auto* alan = bul<QPlainTextEdit>(e, "okumaAlani");
        QCOMPARE(alan->toPlainText(), QStringLiteral("Bir"));
        // The blanks at both ends and the final line break are there to show that the text is sent
        // untrimmed, unlike the note of the volunteer dialog.
        alan->setPlainText(QStringLiteral("  Bir iki  \n"));
        const int once = okumaSayisi();
        QVERIFY(bekleIs(e, [&] { bul<QAbstractButton>(e, "okumaKaydet")->click(); }));
        const Kayit govde = sonGovde("transkripsiyon_kaydet");
        QCOMPARE(govde.alan("yazi"), QStringLiteral("rika"));
        QCOMPARE(govde.alan("metin"), QStringLiteral("  Bir iki  \n"));
        QCOMPARE(govde.kimlik("agac_id"), qint64(5));
        QCOMPARE(govde.kimlik("medya_id"), qint64(11));
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Okuma kaydedildi."});
        QTRY_COMPARE(okumaSayisi(), once + 1);
        // Saved: the field takes what the service now holds.
        QTRY_COMPARE(alan->toPlainText(), QStringLiteral("Bir"));
    }

    // The reading field stands 5 lines high and grows with its text up to 14.
    void alanBoyu_data() {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("gorunen");
        QTest::newRow("one line") << 1 << 5;
        QTest::newRow("nine lines") << 9 << 9;
        QTest::newRow("thirty lines") << 30 << 14;
    }
    void alanBoyu() {
        QFETCH(int, satir);
        QFETCH(int, gorunen);
        auto* e = ac();
        QVERIFY(e);
        auto* alan = bul<SatirliAlan>(e, "okumaAlani");
        // The default reading has one line, so the height at opening is that of the five-line
        // minimum and serves as the base for the comparison below.
        const int bes = alan->height();
        QStringList satirlar;
        for (int i = 0; i < satir; ++i) satirlar << QString::number(i);
        alan->setPlainText(satirlar.join(u'\n'));
        QTRY_COMPARE(alan->gorunenSatir(), gorunen);
        // With 1 line the field shows 5, and 5 > 5 is false, so it must not be taller than at
        // opening. With 9 lines, or with 30 cut to 14, it must be.
        QTRY_COMPARE(alan->height() > bes, gorunen > 5);
    }

    // A reload follows the new reading only while the field holds what the last load put
    // there: an unsaved edit and the script picked with it stay.
    void yenidenYukleme_data() {
        QTest::addColumn<bool>("duzenle");
        QTest::newRow("untouched") << false;
        QTest::newRow("edited") << true;
    }
    void yenidenYukleme() {
        QFETCH(bool, duzenle);
        auto* e = ac();
        QVERIFY(e);
        auto* alan = bul<QPlainTextEdit>(e, "okumaAlani");
        auto* secim = bul<QComboBox>(e, "yaziSecimi");
        if (duzenle) {
            alan->setPlainText(QStringLiteral("Yazdığım"));
            secim->setCurrentIndex(secim->findData(QStringLiteral("latin")));
            // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
            // test emits it itself; otherwise the screen would not learn of the new script.
            Q_EMIT secim->activated(secim->currentIndex());
        }
        // Set after the screen has loaded, so the new reading can arrive only through the reload
        // that follows the action below.
        o->servis.yanitla(
            "transkripsiyon_getir",
            YerelYanit::json(
                R"({"ok":true,"yazi_turleri":{"osmanlica":"Osmanlıca","latin":"Latin"},)"
                R"("guncel":{"metin":"Yeni okuma","yazi":"osmanlica","yazan":"Can"},"yetki":{"yaz":true}})"));
        const int once = okumaSayisi();
        QVERIFY(bekleIs(e, [&] { bul<QAbstractButton>(e, "ailedenYardim")->click(); }));
        QTRY_COMPARE(okumaSayisi(), once + 1);
        // The displayed reading changes in both rows. This proves that the reload took effect, so
        // in the edited row the field kept its text by choice and not for lack of new data.
        QTRY_COMPARE(bul<Yazi>(e, "guncelMetin")->text(), QStringLiteral("Yeni okuma"));
        QCOMPARE(alan->toPlainText(), duzenle ? QStringLiteral("Yazdığım") : QStringLiteral("Yeni okuma"));
        QCOMPARE(e->yazi(), duzenle ? QStringLiteral("latin") : QStringLiteral("osmanlica"));
        QCOMPARE(sonGovde("soru_ekle").alan("metin"),
                 QStringLiteral(
                     "Bu belgeyi okumamıza yardım eder misiniz? Okuyabildiğiniz kadarını yazmanız yeter."));
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Soru aileye gönderildi (\"Aile büyüklerine sor\")."});
    }

    // While an action runs its six buttons wait; the AI buttons do not.
    void mesgul() {
        auto* e = ac();
        QVERIFY(e);
        // The decision is held at the service, which keeps the screen busy for as long as the
        // buttons are being checked.
        o->servis.tut(QStringLiteral("transkripsiyon_karar"));
        bul<QAbstractButton>(e, "kabulEt")->click();
        QTRY_VERIFY(e->mesgul());
        // The button that closes a request is not in this list: the default answer has no open
        // request, so it is not on show.
        for (const char* ad : {"okumaKaydet", "kabulEt", "reddet", "ailedenYardim", "gonulluYardim"})
            QVERIFY2(!bul<QAbstractButton>(e, ad)->isEnabled(), ad);
        QVERIFY(bul<QAbstractButton>(e, "yzOkut")->isEnabled());
        QVERIFY(bul<QAbstractButton>(e, "yzTarih")->isEnabled());
        // The request has to arrive before it is let go. The release then happens inside bekleIs,
        // so the spy is already listening when the action ends.
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("transkripsiyon_karar")).size(), 1);
        QVERIFY(bekleIs(e, [&] { o->servis.birak(QStringLiteral("transkripsiyon_karar")); }));
        QVERIFY(!e->mesgul());
        QVERIFY(bul<QAbstractButton>(e, "kabulEt")->isEnabled());
        const Kayit govde = sonGovde("transkripsiyon_karar");
        // 31 is the id of the suggestion whose accept button was pressed, not the id of the media.
        QCOMPARE(govde.kimlik("id"), qint64(31));
        QCOMPARE(govde.alan("karar"), QStringLiteral("kabul"));
    }

    // The volunteer dialog starts at "osmanlica" whatever the reading's script, asks only once
    // the box is ticked, and its note goes trimmed with the consent "1".
    void gonullu() {
        o->servis.yanitla(
            "transkripsiyon_getir",
            YerelYanit::json(R"({"ok":true,"yazi_turleri":{"osmanlica":"Osmanlıca","latin":"Latin"},)"
                             R"("guncel":{"metin":"A","yazi":"latin","yazan":"Can"},"topluluk_uygun":true,)"
                             R"("yetki":{"yaz":true,"karar":true}})"));
        // The dialog's content is tested on its own first, without the screen; the second half
        // gives a ready answer in place of the dialog and checks what is sent.
        GonulluIcerigi icerik(*Kayit::ayristir(R"({"osmanlica":"Osmanlıca","latin":"Latin"})"));
        QCOMPARE(icerik.yazi()->currentData().toString(), QStringLiteral("osmanlica"));
        QVERIFY(!icerik.iste()->isEnabled());
        icerik.onay()->click();
        QVERIFY(icerik.iste()->isEnabled());
        // 600 letters are put in, and the field must hold exactly kEnFazlaNot of them, so the
        // limit applies to text set in one go too.
        icerik.notAlani()->setPlainText(QString(600, u'a'));
        QCOMPARE(icerik.notAlani()->toPlainText().size(), GonulluIcerigi::kEnFazlaNot);

        auto* e = ac();
        QVERIFY(e);
        // The test presenter takes its dialog answers from this list, so the answer has to be
        // there before the click.
        o->sunum.cevaplar << QVariantMap{
            {QStringLiteral("yazi"), QStringLiteral("osmanlica")},
            {QStringLiteral("not"), QStringLiteral("  Arka yüzde de yazı var. ")}};
        QVERIFY(bekleIs(e, [&] { bul<QAbstractButton>(e, "gonulluYardim")->click(); }));
        const Kayit govde = sonGovde("okuma_yardim_iste");
        QCOMPARE(govde.alan("yazi"), QStringLiteral("osmanlica"));
        QCOMPARE(govde.alan("not"), QStringLiteral("Arka yüzde de yazı var."));
        QCOMPARE(govde["onay"].metin(), QStringLiteral("1"));
        // The type is checked as well as the value: the consent has to go out as the text "1", not
        // as a number.
        QVERIFY(govde["onay"].metinMi());
        QCOMPARE(o->sunum.gunluk(),
                 (QStringList{"diyalog: gonulluIstegi", "mesaj: Gönüllü okuyuculara açıldı."}));
    }

    // A job found open at opening is followed; the ready date shows at once, and a new one
    // replaces it without a word.
    void acilistaIsDevralinir() {
        o->servis.yanitla(
            "yz_islerim",
            YerelYanit::json(
                R"({"ok":true,"isler":[{"id":7,"tur":"tarih","durum":"kuyruk","sira":0},)"
                R"({"id":6,"tur":"tarih","durum":"hazir","sonuc":{"baslangic":"1950","bitis":"1950","guven":"orta"}}]})"));
        // With the poll held, the queued job and the older ready date can be looked at side by
        // side.
        o->servis.tut(QStringLiteral("yz_is"));
        auto* e = ac();
        QVERIFY(e);
        QTRY_VERIFY(e->takip());
        QCOMPARE(o->servis.istekler(QStringLiteral("yz_islerim")).first().deger("hedef_id"),
                 QStringLiteral("11"));
        QCOMPARE(bul<Yazi>(e, "yzDurum")->text(), QStringLiteral("⏳ Sıraya alındı…"));
        QVERIFY(!bul<QAbstractButton>(e, "yzOkut")->isEnabled());
        QVERIFY(!bul<QAbstractButton>(e, "yzTarih")->isEnabled());
        QVERIFY(gorunur(e, "tarihKarti"));
        // Start and end are both 1950, so a single year is shown; 1955 and 1960 further down give
        // a range.
        QCOMPARE(bul<Yazi>(e, "tarihDonemi")->text(), QStringLiteral("📅 1950"));
        // The answer can be changed while a poll is on hold, because a held request gets the
        // answer that is in force when it is released.
        o->servis.yanitla(
            "yz_is", YerelYanit::json(R"({"ok":true,"is":{"id":7,"tur":"tarih","durum":"hazir",)"
                                      R"("sonuc":{"baslangic":"1955","bitis":"1960","guven":"yüksek"}}})"));
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("yz_is")).size(), 1);
        o->servis.birak(QStringLiteral("yz_is"));
        QTRY_COMPARE(bul<Yazi>(e, "tarihDonemi")->text(), QStringLiteral("📅 1955–1960"));
        QVERIFY(e->takip()->durdu());
        QVERIFY(bul<QAbstractButton>(e, "yzOkut")->isEnabled());
        QVERIFY(!gorunur(e, "yzDurum"));
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // Started by the button: queued at its place, then ready (a reload and the word), or failed
    // (its text in red, the buttons back).
    void yzIsi_data() {
        QTest::addColumn<QByteArray>("son");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<int>("yenidenOkuma");
        // The finished job carries no result of its own here. Its suggestion comes with the
        // reading, hence the one reload expected in this row.
        QTest::newRow("ready") << QByteArray(R"({"ok":true,"is":{"id":8,"tur":"okuma","durum":"hazir"}})")
                               << QString() << QStringList{"mesaj: Yapay zekâ önerisi hazır."} << 1;
        // The job gives no error text, so the screen falls back to its general sentence; there is
        // no reload and no message, just the status line.
        QTest::newRow("failed") << QByteArray(R"({"ok":true,"is":{"id":8,"tur":"okuma","durum":"hata"}})")
                                << "Yapay zekâ yanıt veremedi." << QStringList{} << 0;
    }
    void yzIsi() {
        QFETCH(QByteArray, son);
        QFETCH(QString, durum);
        QFETCH(QStringList, gunluk);
        QFETCH(int, yenidenOkuma);
        auto* e = ac();
        QVERIFY(e);
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("yz_islerim")).size(), 1);
        // Index 1 is "latin" in the default list, as the request below confirms. The signal is
        // emitted by hand because setting the index does not count as a user's choice.
        bul<QComboBox>(e, "yzYaziSecimi")->setCurrentIndex(1);
        Q_EMIT bul<QComboBox>(e, "yzYaziSecimi")->activated(1);
        o->servis.yanitla("yz_okuma_iste", YerelYanit::json(R"({"ok":true,"id":8,"sira":3})"));
        o->servis.tut(QStringLiteral("yz_is"));
        QVERIFY(bekleIs(e, [&] { bul<QAbstractButton>(e, "yzOkut")->click(); }));
        QCOMPARE(sonGovde("yz_okuma_iste").alan("yazi"), QStringLiteral("latin"));
        QCOMPARE(bul<Yazi>(e, "yzDurum")->text(), QStringLiteral("⏳ Sırada: 3 istek önünüzde"));
        QCOMPARE(e->is().alan("tur"), QStringLiteral("okuma"));
        QVERIFY(!bul<QAbstractButton>(e, "yzOkut")->isEnabled());
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("yz_is")).size(), 1);
        QCOMPARE(o->servis.istekler(QStringLiteral("yz_is")).first().deger("id"), QStringLiteral("8"));
        // Noted before the poll is released, since the reload may follow the ready answer at once
        // and would then already be in the count.
        const int once = okumaSayisi();
        o->servis.yanitla("yz_is", YerelYanit::json(son));
        o->servis.birak(QStringLiteral("yz_is"));
        // The tracker has to stop in both rows; the reload and the message are checked after that,
        // when the job can bring no further change.
        QTRY_VERIFY(e->takip()->durdu());
        QTRY_COMPARE(okumaSayisi(), once + yenidenOkuma);
        QCOMPARE(o->sunum.gunluk(), gunluk);
        QCOMPARE(gorunur(e, "yzDurum"), !durum.isEmpty());
        if (!durum.isEmpty()) {
            QCOMPARE(bul<Yazi>(e, "yzDurum")->text(), durum);
            QCOMPARE(bul<Yazi>(e, "yzDurum")->renk(), tema::renk::kirmizi);
        }
        QVERIFY(bul<QAbstractButton>(e, "yzOkut")->isEnabled());
    }

    // Nothing waits for the start's answer: a second press starts a second job, and the screen
    // follows the one whose answer came last.
    void ikiKezBasilinca() {
        auto sira = std::make_shared<int>(0);  // the service outlives this function
        // Gives the starts the ids 21 and 22 in the order they arrive. Delaying the first answer
        // by 500 ms turns the order of the answers round, so 22 is followed first and 21 after it.
        o->servis.isleyiciKoy([sira](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"yz_tarih_iste") return std::nullopt;
            ++*sira;
            auto y = YerelYanit::json(QByteArray(R"({"ok":true,"sira":0,"id":)") +
                                      QByteArray::number(20 + *sira) + "}");
            // The first start answers last.
            if (*sira == 1) y.gecikmeMs = 500;
            return y;
        });
        // Polls are held so that neither job can end and release the buttons while the test
        // watches which one is followed.
        o->servis.tut(QStringLiteral("yz_is"));
        auto* e = ac();
        QVERIFY(e);
        auto* dugme = bul<QAbstractButton>(e, "yzTarih");
        dugme->click();
        // The press alone does not turn the button off; that happens when a start is answered and
        // its job is followed. This is what lets the second click through.
        QVERIFY(dugme->isEnabled());
        dugme->click();
        QTRY_VERIFY(e->takip() && e->takip()->isId() == 22);
        QVERIFY(!dugme->isEnabled());
        QTRY_VERIFY(e->takip()->isId() == 21);
        QCOMPARE(*sira, 2);
    }

    // A job still queued after 21 minutes: the tracker gives up, its text stays and the
    // buttons stay off until the screen is opened again.
    void yirmiBirDakika() {
        // The clock a tracker copies may outlive this function.
        auto sanal = std::make_shared<qint64>(0);
        // Virtual time is this fixed moment plus the milliseconds in sanal, so it moves only when
        // the delay hook adds to it.
        const QDateTime bas = QDateTime::currentDateTime();
        // Has to be in place before the screen starts a job, since the tracker works with its own
        // copy of the clock.
        o->baglam.saat = Saat([sanal, bas] { return bas.addMSecs(*sanal); });
        // Each delay the tracker asks for is added to the virtual clock and the real wait is cut
        // to nothing, so 21 minutes pass in however long the polls themselves take.
        YzTakip::testGecikmesi = [sanal](std::chrono::milliseconds g) -> std::chrono::milliseconds {
            *sanal += g.count();
            return 0ms;
        };
        o->servis.yanitla("yz_tarih_iste", YerelYanit::json(R"({"ok":true,"id":9,"sira":0})"));
        o->servis.yanitla(
            "yz_is",
            YerelYanit::json(R"({"ok":true,"is":{"id":9,"tur":"tarih","durum":"kuyruk","sira":2}})"));
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(bekleIs(e, [&] { bul<QAbstractButton>(e, "yzTarih")->click(); }));
        // The default limit of five seconds could be short for so many polls through the service,
        // so this wait has 30.
        QTRY_VERIFY_WITH_TIMEOUT(e->takip() && e->takip()->durdu(), 30000);
        // 21 * 60 * 1000 is 1,260,000 ms of virtual time: giving up any earlier fails the test.
        QVERIFY(*sanal >= 21 * 60 * 1000);
        // The place 2 comes from the polls; the start had answered 0. The last known state stays
        // on show after the tracker has stopped.
        QCOMPARE(bul<Yazi>(e, "yzDurum")->text(), QStringLiteral("⏳ Sırada: 2 istek önünüzde"));
        QVERIFY(!bul<QAbstractButton>(e, "yzTarih")->isEnabled());
        QVERIFY(!bul<QAbstractButton>(e, "yzOkut")->isEnabled());
        o->baglam.saat = Saat();
    }

    // Closing the screen stops its job: no poll after it.
    void kapatincaIzlemeDurur() {
        o->servis.yanitla("yz_tarih_iste", YerelYanit::json(R"({"ok":true,"id":9,"sira":0})"));
        o->servis.yanitla("yz_is",
                          YerelYanit::json(R"({"ok":true,"is":{"id":9,"tur":"tarih","durum":"isleniyor"}})"));
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(bekleIs(e, [&] { bul<QAbstractButton>(e, "yzTarih")->click(); }));
        // Two polls show that the job is being polled again and again; after a single one, silence
        // later on would prove nothing.
        QTRY_VERIFY(o->servis.istekler(QStringLiteral("yz_is")).size() >= 2);
        QPointer<OkumaEkrani> ekran(e);
        o->gezgin->pop();
        // The pointer turns null when the page is destroyed. The count is taken after that, and
        // the 200 ms that follow would hold about ten more polls at the shortened delay.
        QTRY_VERIFY(!ekran);
        const auto sayi = o->servis.istekler(QStringLiteral("yz_is")).size();
        QTest::qWait(200);
        QCOMPARE(o->servis.istekler(QStringLiteral("yz_is")).size(), sayi);
    }

    void resim_data() { sayfa_oturumu::resimSatirlari(); }
    void resim() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek = sayfa_oturumu::resimHazirla(*o, dil, olcek);
        // Comes after resimHazirla, so this ready date replaces the empty list of jobs and its
        // card is part of the picture.
        o->servis.yanitla(
            "yz_islerim",
            YerelYanit::json(
                R"({"ok":true,"isler":[{"id":6,"tur":"tarih","durum":"hazir",)"
                R"("sonuc":{"baslangic":"1950","bitis":"1955","guven":"orta","metin":"Giysiler ve saç biçimi."}}]})"));
        auto* e = ac();
        QVERIFY(e);
        QTRY_VERIFY(gorunur(e, "tarihKarti"));
        // Unfolds the earlier versions, so the pictures include them as well.
        bul<QAbstractButton>(e, "oncekiSurumler")->click();
        QTest::qWait(50);  // the layout settles after the parts shown and hidden
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("okuma_") + ek).isEmpty());
        // The whole column, below the window's edge too.
        QVERIFY(!resimKaydet(e->findChild<KaydirmaSayfasi*>()->icerik(), QStringLiteral("okuma_tum_") + ek)
                     .isEmpty());
    }
};

// The test class has Q_OBJECT and lives in this source file, so the moc output must be included
// right here for the build to link.
QTEST_MAIN(TstOkumaEkrani)
#include "tst_okuma_ekrani.moc"
