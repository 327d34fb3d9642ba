// The questions page over the local service: the filter's request, the card's lines, badges,
// answers and menu by rights, the reply's payloads, the state, delete and report actions, the
// recording's upload with its progress, the cards kept through a reload, and the route.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/ani/ani_detay/galeri_sayfasi.h"
#include "ekranlar/sosyal/sorular/soru_formu.h"
#include "ekranlar/sosyal/sorular/sorular_ekrani.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/medya/medya.h"
#include "widgets/rozet.h"
#include "widgets/yazi.h"

namespace {

namespace se = sorular_ekrani;

// Takes question objects already joined by commas; an empty argument gives a valid answer with no
// questions, "sorular":[].
QByteArray liste(const QByteArray& sorular) { return R"({"ok":true,"sorular":[)" + sorular + "]}"; }

// Two open questions without the outer brackets, ready for liste. Just the first carries the right
// to close, so card 1 has a menu with the state entry at 0 and "Sil" at 1.
const QByteArray kIki =
    R"({"id":1,"metin":"Bu kim?","soran":"Ayşe","durum":"acik","cevaplar":[],"yetki":{"kapat":true}},)"
    R"({"id":2,"metin":"Nerede?","soran":"Can","durum":"acik","cevaplar":[]})";

QString yazi(QWidget* kart, const QString& ad) {
    auto* y = kart->findChild<QLabel*>(ad);
    return y ? y->text() : QStringLiteral("<none>");
}

// Texts in menu order. A card without a menu gives an empty list, the same as an empty menu would;
// the menu test tells the two apart by looking for the button.
QStringList girdiler(SoruKarti* kart) {
    QStringList l;
    if (kart->menu())
        for (QAction* a : kart->menu()->actions()) l << a->text();
    return l;
}

}  // namespace

// Drives the questions page through its widgets. A test fills listeler, then calls kur, which
// installs the list handler, builds the page and waits for the first load; other actions are
// answered through yanitla, before or after kur. Cards signal islemBitti when a post or upload
// ends, on failure as well, so the tests wait on that signal and then read the request bodies, the
// message log and the number of list requests. After kur that number is 1, and a count of 2 means
// one reload.
class TstSorularEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Holds the recordings; replaced per row in init, so a file outlives the session that uploads
    // it.
    std::unique_ptr<QTemporaryDir> dizin;
    // The key is the "durum" value of the request. The handler looks it up when a request arrives,
    // and a filter without an entry gets an empty list.
    QHash<QString, QByteArray> listeler;  // per filter
    // Borrowed from the window, which is given the page in kur or builds it in rota; nulled in
    // cleanup before the session goes.
    SorularEkrani* ekran = nullptr;

    void kur() {
        o->yukle();
        // Installed before the page is built, so that its first load is already answered from
        // listeler. Capturing this is fine because the session is reset in cleanup while the test
        // object lives on.
        o->servis.isleyiciKoy([this](const YerelIstek& i) -> std::optional<YerelYanit> {
            // An empty result leaves the other actions to the answers set with yanitla, which is
            // how a test can make "soru_sil" fail after kur.
            if (i.eylem() != u"soru_listesi") return std::nullopt;
            return YerelYanit::json(listeler.value(i.deger(QStringLiteral("durum")), liste({})));
        });
        // Cleared before the page exists, so the page's first load is request number 1 in
        // listeSayisi.
        o->servis.kayitlariSil();
        ekran = new SorularEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(ekran);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        yuklenmeyiBekle();
    }
    // The short wait after the flag drops lets events queued by the answer run before a test looks
    // at the cards.
    void yuklenmeyiBekle() {
        QTRY_VERIFY(!ekran->yukluyor());
        QTest::qWait(10);
    }
    int listeSayisi() const { return int(o->servis.istekler("soru_listesi").size()); }
    // The last body sent for the action. No request gives an empty string, so a comparison fails
    // cleanly and last() is not called on an empty list.
    QString govde(const QString& eylem) const {
        const auto l = o->servis.istekler(eylem);
        return l.isEmpty() ? QString() : QString::fromUtf8(l.last().govde);
    }
    // The file name is fixed, so a second call overwrites the first recording. The file is closed
    // when f goes out of scope, so the content is on disk before the caller uses the path.
    QString sesDosyasi(const QByteArray& icerik) {
        const QString yol = dizin->filePath(QStringLiteral("kayit.m4a"));
        QFile f(yol);
        // qFatal because QVERIFY returns without a value and so cannot be used in a function that
        // returns a path.
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write test file");
        f.write(icerik);
        return yol;
    }
    // A recording of 8 bytes sent in chunks of 4, finished as media `medya`.
    void yuklemeHazirla(const QByteArray& medya) {
        // With 4 bytes a part, "abcdefgh" goes out as two "yukleme_parca" requests; the progress
        // test counts on exactly two.
        o->servis.yanitla("yukleme_basla", YerelYanit::json(R"({"ok":true,"id":"y1","parca_boyut":4})"));
        o->servis.yanitla("yukleme_bitir", YerelYanit::json(R"({"ok":true,"medya":)" + medya + "}"));
        // Queues one picker answer, enough for one click on the recording button.
        o->platform.dosyaSecici.cevaplar.push_back(sesDosyasi("abcdefgh"));
    }
    // Needs a picker answer and upload answers set beforehand, as yuklemeHazirla does. It returns
    // once the upload has ended, so the attachment can be checked straight after.
    void sesEkle(SoruKarti* kart) {
        QSignalSpy bitti(kart, &SoruKarti::islemBitti);
        QTest::mouseClick(kart->findChild<QToolButton*>(QStringLiteral("sesEkle")), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        dizin = std::make_unique<QTemporaryDir>();
        // The language and scale must be in place before the page is built. The other tests have
        // no such columns, hence the check on the name.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        // One test object serves all rows, so lists set by the previous row would still be there.
        listeler.clear();
    }
    void cleanup() {
        ekran = nullptr;
        o.reset();
        // The text scale is global and outlives the session, so it is put back here; otherwise
        // later tests would run at the scale of the last picture row.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The first load asks for the open ones; a segment sends its state unchanged, "tumu" too.
    void filtre_data() {
        QTest::addColumn<QString>("filtre");
        QTest::newRow("answered") << se::kKapali;
        QTest::newRow("all") << se::kTumu;
    }
    void filtre() {
        QFETCH(QString, filtre);
        // The open filter has no entry and so answers with an empty list. The page must first show
        // "bos", and the cards that follow can come from the clicked filter alone.
        listeler[filtre] = liste(kIki);
        kur();
        QVERIFY(ekran->findChild<QWidget*>(QStringLiteral("bos"))->isVisibleTo(ekran));
        // The button's object name is built from the state it sends, so one lookup serves both
        // rows.
        QTest::mouseClick(ekran->findChild<QPushButton*>(QStringLiteral("filtre_") + filtre), Qt::LeftButton);
        yuklenmeyiBekle();
        QStringList gelen;
        for (const auto& i : o->servis.istekler("soru_listesi"))
            gelen << i.deger(QStringLiteral("agac_id")) + u'/' + i.deger(QStringLiteral("durum"));
        // Compares the full list of requests as tree/state, so a click that loaded twice or
        // repeated the open state would fail.
        QCOMPARE(gelen, (QStringList{QStringLiteral("5/acik"), QStringLiteral("5/") + filtre}));
        QVERIFY(ekran->kart(1) && ekran->kart(2));
        QVERIFY(!ekran->findChild<QWidget*>(QStringLiteral("bos"))->isVisibleTo(ekran));
    }

    // A late answer for the filter left behind is not shown.
    void gecCevapDusurulur() {
        // Both filters left behind have two questions and kTumu has none, so a late answer taken
        // by mistake would show up as cards.
        listeler[se::kAcik] = liste(kIki);
        listeler[se::kKapali] = liste(kIki);
        kur();
        // Held after the first load, so that both picks below are waiting for their answers at the
        // same time.
        o->servis.tut(QStringLiteral("soru_listesi"));
        ekran->filtreSec(se::kKapali);
        ekran->filtreSec(se::kTumu);
        // One first load plus two picks: the second pick is sent without waiting for the first.
        QTRY_COMPARE(listeSayisi(), 3);
        // birak gives the number of answers let go; 2 proves that both were still outstanding.
        QCOMPARE(o->servis.birak(QStringLiteral("soru_listesi")), 2);
        yuklenmeyiBekle();
        // Empty is kTumu's result. Card 1, shown by the first load, must be gone as well.
        QCOMPARE(ekran->sorular().size(), size_t(0));
        QVERIFY(!ekran->kart(1));
    }

    // The second line, the photo's tile, the badges and the answers' media buttons.
    void kart_data() {
        QTest::addColumn<QByteArray>("soru");
        // The asker, then " · " and the related person when the question has one.
        QTest::addColumn<QString>("alt");
        QTest::addColumn<bool>("foto");
        QTest::addColumn<bool>("cevaplandi");
        QTest::addColumn<bool>("incelemede");
        QTest::addColumn<QStringList>("medyalar");
        QTest::newRow("plain") << QByteArray(
                                      R"({"id":1,"metin":"S","soran":"Ayşe","durum":"acik","cevaplar":[]})")
                               << "Ayşe" << false << false << false << QStringList{};
        // "incelemede" is independent of the state: an answered question can carry both badges.
        QTest::newRow("person, photo, answered, under review")
            << QByteArray(R"({"id":1,"metin":"S","soran":"Ayşe","durum":"kapali","incelemede":true,)"
                          R"("ilgili_kisi":{"ad":"Dede"},"medya":{"id":9,"tur":"foto"},"cevaplar":[]})")
            << "Ayşe · Dede" << true << true << true << QStringList{};
        // Three answers but two buttons: null media gets none, "ses" gets the listen text, and the
        // photo gets the general one.
        QTest::newRow("answers by media kind")
            << QByteArray(R"({"id":1,"metin":"S","soran":"Ayşe","durum":"acik","cevaplar":[)"
                          R"({"kullanici":"Can","metin":"Köyde","medya":null},)"
                          R"({"kullanici":"Ali","metin":"","medya":{"id":3,"tur":"ses"}},)"
                          R"({"kullanici":"Ece","metin":"","medya":{"id":4,"tur":"foto"}}]})")
            << "Ayşe" << false << false << false
            << QStringList{QStringLiteral("Sesli cevabı dinle"), QStringLiteral("Eki aç")};
    }
    void kart() {
        QFETCH(QByteArray, soru);
        QFETCH(QString, alt);
        QFETCH(bool, foto);
        QFETCH(bool, cevaplandi);
        QFETCH(bool, incelemede);
        QFETCH(QStringList, medyalar);
        listeler[se::kAcik] = liste(soru);
        kur();
        SoruKarti* k = ekran->kart(1);
        QVERIFY(k);
        QCOMPARE(yazi(k, QStringLiteral("soruAlt")), alt);
        QCOMPARE(k->findChild<QWidget*>(QStringLiteral("soruFotosu")) != nullptr, foto);
        // The badges are looked up, not tested for visibility: one that does not apply must not
        // exist on the card.
        QCOMPARE(k->findChild<Rozet*>(QStringLiteral("cevaplandi")) != nullptr, cevaplandi);
        QCOMPARE(k->findChild<Rozet*>(QStringLiteral("incelemede")) != nullptr, incelemede);
        QStringList gelen;
        // The texts are compared as a list, so an extra or swapped button fails as well as a
        // missing one.
        for (auto* d : k->findChildren<QPushButton*>(QStringLiteral("cevapMedyasi"))) gelen << d->text();
        QCOMPARE(gelen, medyalar);
    }

    // The photo's tile and an answer's media button open the gallery on that one item.
    void galeri_data() {
        // The object name of the widget to click.
        QTest::addColumn<QString>("ad");
        QTest::newRow("question photo") << "soruFotosu";
        QTest::newRow("answer media") << "cevapMedyasi";
    }
    void galeri() {
        QFETCH(QString, ad);
        // The card holds two media, photo 9 and recording 3, so a gallery given everything on the
        // card would count 2.
        listeler[se::kAcik] =
            liste(R"({"id":1,"metin":"S","soran":"A","durum":"acik","medya":{"id":9,"tur":"foto"},)"
                  R"("cevaplar":[{"kullanici":"Can","metin":"","medya":{"id":3,"tur":"ses"}}]})");
        kur();
        QWidget* hedef = ekran->kart(1)->findChild<QWidget*>(ad);
        QVERIFY(hedef);
        QTest::mouseClick(hedef, Qt::LeftButton);
        // The gallery is searched for under the window, not the page, since it opens as a page of
        // its own.
        QTRY_VERIFY(o->gezgin->findChild<GaleriSayfasi*>());
        auto* g = o->gezgin->findChild<GaleriSayfasi*>();
        QCOMPARE(g->sayi(), 1);
        QCOMPARE(g->sira(), 0);
    }

    // The menu by the rights sent with the question; none without a true flag.
    void menu_data() {
        // Spliced in after "cevaplar":[], hence the leading comma; an empty value leaves the
        // "yetki" key out.
        QTest::addColumn<QByteArray>("yetki");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QStringList>("girdiler");
        QTest::newRow("absent") << QByteArray() << se::kAcik << QStringList{};
        QTest::newRow("both false") << QByteArray(R"(,"yetki":{"kapat":false,"sikayet":false})") << se::kAcik
                                    << QStringList{};
        QTest::newRow("report only") << QByteArray(R"(,"yetki":{"sikayet":true})") << se::kAcik
                                     << QStringList{QStringLiteral("Şikâyet et")};
        // The one right "kapat" brings two entries, the state change and the deletion.
        QTest::newRow("close, open") << QByteArray(R"(,"yetki":{"kapat":true})") << se::kAcik
                                     << QStringList{QStringLiteral("Cevaplandı olarak işaretle"),
                                                    QStringLiteral("Sil")};
        // The first entry's text follows the state, and the report comes last whatever stands
        // before it.
        QTest::newRow("close, answered")
            << QByteArray(R"(,"yetki":{"kapat":true,"sikayet":true})") << se::kKapali
            << QStringList{QStringLiteral("Yeniden aç"), QStringLiteral("Sil"), QStringLiteral("Şikâyet et")};
    }
    void menu() {
        QFETCH(QByteArray, yetki);
        QFETCH(QString, durum);
        QFETCH(QStringList, girdiler);
        // The question is served under the open filter even when its own state is kKapali. The
        // first load therefore shows it, and the menu has to follow the question's state and not
        // the chosen filter.
        listeler[se::kAcik] = liste(R"({"id":1,"metin":"S","soran":"A","durum":")" + durum.toUtf8() +
                                    R"(","cevaplar":[])" + yetki + "}");
        kur();
        SoruKarti* k = ekran->kart(1);
        // Without entries the button itself must be missing, not merely disabled.
        QCOMPARE(k->findChild<QToolButton*>(QStringLiteral("soruMenusu")) != nullptr, !girdiler.isEmpty());
        // The :: is needed because the fetched column of the same name hides the helper.
        QCOMPARE(::girdiler(k), girdiler);
    }

    // The state entry flips the state, "Sil" posts at once; each success reloads the list.
    void menuIslemi_data() {
        QTest::addColumn<QString>("durum");
        // The entry's position in the menu: with "kapat" alone, 0 is the state and 1 is "Sil".
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("beklenen");
        // The body names the state to reach, not the present one: an open question sends "kapali".
        QTest::newRow("mark answered") << se::kAcik << 0 << "soru_durum"
                                       << R"({"agac_id":5,"soru_id":1,"durum":"kapali"})";
        QTest::newRow("reopen") << se::kKapali << 0 << "soru_durum"
                                << R"({"agac_id":5,"soru_id":1,"durum":"acik"})";
        QTest::newRow("delete") << se::kAcik << 1 << "soru_sil"
                                << R"({"agac_id":5,"soru_id":1})";
    }
    void menuIslemi() {
        QFETCH(QString, durum);
        QFETCH(int, sira);
        QFETCH(QString, eylem);
        QFETCH(QString, beklenen);
        listeler[se::kAcik] = liste(R"({"id":1,"metin":"S","soran":"A","durum":")" + durum.toUtf8() +
                                    R"(","cevaplar":[],"yetki":{"kapat":true}})");
        kur();
        SoruKarti* k = ekran->kart(1);
        // Made before the trigger, so a signal that comes early is not missed.
        QSignalSpy bitti(k, &SoruKarti::islemBitti);
        // Fires the entry without opening the menu, so no popup has to be shown and closed.
        k->menu()->actions().at(sira)->trigger();
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(govde(eylem), beklenen);
        // No question to confirm may appear in the log, for the deletion either.
        QCOMPARE(o->sunum.gunluk().filter(QStringLiteral("onaySor")), QStringList{});
        // The first load and one reload.
        QTRY_COMPARE(listeSayisi(), 2);
    }

    // A failed post shows its message and reloads nothing.
    void menuHatasi() {
        listeler[se::kAcik] = liste(kIki);
        kur();
        o->servis.yanitla("soru_sil", YerelYanit::json(R"({"ok":false,"message":"Yetkiniz yok."})"));
        SoruKarti* k = ekran->kart(1);
        QSignalSpy bitti(k, &SoruKarti::islemBitti);
        // Entry 1 is "Sil", the action given a refusal above.
        k->menu()->actions().at(1)->trigger();
        QTRY_COMPARE(bitti.size(), 1);
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Yetkiniz yok.")));
        // The count is already 1 here, so comparing at once would prove nothing; the pause gives a
        // wrong reload time to be sent.
        QTest::qWait(50);
        QCOMPARE(listeSayisi(), 1);
    }

    // The report sheet: closed without sending it gives false and the list stays; a filed
    // complaint (its tracking number) reloads it.
    void sikayet_data() {
        // What the sheet returns; an invalid QVariant means that nothing is queued for it.
        QTest::addColumn<QVariant>("panel");
        // The expected number of list requests, with the first load included.
        QTest::addColumn<int>("yuklemeler");
        QTest::newRow("closed") << QVariant() << 1;
        QTest::newRow("filed") << QVariant(QStringLiteral("T-1")) << 2;
    }
    void sikayet() {
        QFETCH(QVariant, panel);
        QFETCH(int, yuklemeler);
        listeler[se::kAcik] = liste(
            R"({"id":1,"metin":"S","soran":"A","durum":"acik","cevaplar":[],"yetki":{"sikayet":true}})");
        kur();
        // Queued before the entry is triggered, because the sheet takes its result from here when
        // it is shown.
        if (panel.isValid()) o->sunum.cevaplar << panel;
        SoruKarti* k = ekran->kart(1);
        QSignalSpy bitti(k, &SoruKarti::islemBitti);
        // Position 0 is the report entry here, since this question does not carry the "kapat"
        // right.
        k->menu()->actions().at(0)->trigger();
        QTRY_COMPARE(bitti.size(), 1);
        QVERIFY(!o->sunum.gosterilenler.isEmpty());
        QCOMPARE(o->sunum.gosterilenler.first().tur, QStringLiteral("altPanel"));
        // Waits for the expected count, then checks it again after a pause. In the closed row the
        // first check passes at once, and the second is the one that would catch an unwanted
        // reload.
        QTRY_COMPARE(listeSayisi(), yuklemeler);
        QTest::qWait(50);
        QCOMPARE(listeSayisi(), yuklemeler);
    }

    // The reply's payload: the trimmed text and the recording's id, 0 without one; nothing at
    // all with neither.
    void cevap_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("ses");
        QTest::addColumn<QString>("beklenen");
        // Blank text is sent as "" when there is a recording; the recording alone is enough for a
        // reply.
        QTest::newRow("recording only")
            << "   " << true << R"({"agac_id":5,"soru_id":1,"metin":"","medya_id":77})";
        QTest::newRow("text only") << "  Dedem  " << false
                                   << R"({"agac_id":5,"soru_id":1,"metin":"Dedem","medya_id":0})";
        QTest::newRow("both") << "Dedem" << true
                              << R"({"agac_id":5,"soru_id":1,"metin":"Dedem","medya_id":77})";
        // Blank text trims to nothing and no recording is attached, so the empty expected body
        // stands for no request at all.
        QTest::newRow("neither") << "   " << false << QString();
    }
    void cevap() {
        QFETCH(QString, metin);
        QFETCH(bool, ses);
        QFETCH(QString, beklenen);
        listeler[se::kAcik] = liste(kIki);
        kur();
        SoruKarti* k = ekran->kart(1);
        if (ses) {
            // The media has no "ad", so the label falls back to the general "Ses kaydı eklendi"; a
            // named one shows its name instead.
            yuklemeHazirla(R"({"id":77,"tur":"ses"})");
            sesEkle(k);
            QCOMPARE(yazi(k, QStringLiteral("ekliSes")), QStringLiteral("🎙 Ses kaydı eklendi"));
        }
        k->findChild<QLineEdit*>(QStringLiteral("cevapAlani"))->setText(metin);
        // Made after sesEkle, whose upload ends with the same signal; an earlier spy would count
        // that one as the reply's end.
        QSignalSpy bitti(k, &SoruKarti::islemBitti);
        QTest::mouseClick(k->findChild<QToolButton*>(QStringLiteral("cevapla")), Qt::LeftButton);
        if (beklenen.isEmpty()) {
            // Nothing is expected, so the pause lets a stray request arrive before the count is
            // checked.
            QTest::qWait(50);
            QCOMPARE(o->servis.istekler("soru_cevapla").size(), 0);
            QCOMPARE(o->sunum.gunluk(), QStringList{});
            return;
        }
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(govde(QStringLiteral("soru_cevapla")), beklenen);
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Cevabınız eklendi. Teşekkürler!")));
        // A sent reply leaves the field and the attachment empty, so the next reply cannot repeat
        // the text or the recording.
        QCOMPARE(k->findChild<QLineEdit*>(QStringLiteral("cevapAlani"))->text(), QString());
        QVERIFY(!k->ek());
        QTRY_COMPARE(listeSayisi(), 2);
    }

    // A reply on one card reloads the list; the other card keeps its text and its recording.
    void yenilemeKartlariKorur() {
        listeler[se::kAcik] = liste(kIki);
        kur();
        SoruKarti* a = ekran->kart(1);
        SoruKarti* b = ekran->kart(2);
        // The one upload prepared here is for card a; card b sends text alone, so its reply must
        // not touch what a holds.
        yuklemeHazirla(R"({"id":77,"tur":"ses","ad":"dede.m4a"})");
        sesEkle(a);
        a->findChild<QLineEdit*>(QStringLiteral("cevapAlani"))->setText(QStringLiteral("Yarım"));
        b->findChild<QLineEdit*>(QStringLiteral("cevapAlani"))->setText(QStringLiteral("Köyde"));
        // Watches b alone; the upload's signal came from a.
        QSignalSpy bitti(b, &SoruKarti::islemBitti);
        QTest::mouseClick(b->findChild<QToolButton*>(QStringLiteral("cevapla")), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        QTRY_COMPARE(listeSayisi(), 2);
        yuklenmeyiBekle();
        // The same object, not an equal one: the reload has to update the existing card, since a
        // rebuilt card would lose the unsent text and recording.
        QCOMPARE(ekran->kart(1), a);
        QCOMPARE(a->findChild<QLineEdit*>(QStringLiteral("cevapAlani"))->text(), QStringLiteral("Yarım"));
        QVERIFY(a->ek());
        QCOMPARE(a->ek()->kimlik("id"), 77);
        // The label uses the media's own name when the service gives one.
        QCOMPARE(yazi(a, QStringLiteral("ekliSes")), QStringLiteral("🎙 dede.m4a eklendi"));
    }

    // The bar runs without an end until the first chunk is answered, then shows the part sent;
    // both buttons stay off until the upload ends. A failed second upload keeps the first.
    void yukleme() {
        listeler[se::kAcik] = liste(kIki);
        kur();
        SoruKarti* k = ekran->kart(1);
        auto* ses = k->findChild<QToolButton*>(QStringLiteral("sesEkle"));
        auto* gonder = k->findChild<QToolButton*>(QStringLiteral("cevapla"));
        yuklemeHazirla(R"({"id":77,"tur":"ses","ad":"ilk.m4a"})");
        // Stops the upload at its first chunk, so the state before any progress can be checked
        // without a race.
        o->servis.tut(QStringLiteral("yukleme_parca"));
        QSignalSpy bitti(k, &SoruKarti::islemBitti);
        QTest::mouseClick(ses, Qt::LeftButton);
        QTRY_COMPARE(o->servis.istekler("yukleme_parca").size(), 1);
        auto* cubuk = k->findChild<QProgressBar*>(QStringLiteral("yukleme"));
        QVERIFY(cubuk);
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator without an
        // end.
        QCOMPARE(cubuk->maximum(), 0);
        QVERIFY(!ses->isEnabled() && !gonder->isEnabled());
        QCOMPARE(o->servis.birak(QStringLiteral("yukleme_parca")), 1);
        // The release ends the hold. It is set again at once, before the event loop runs, so the
        // second chunk stops too.
        o->servis.tut(QStringLiteral("yukleme_parca"));
        QTRY_COMPARE(o->servis.istekler("yukleme_parca").size(), 2);
        // 4 of the 8 bytes are answered, so the bar must stand at half.
        QTRY_COMPARE(cubuk->value(), cubuk->maximum() / 2);
        // Rules out the busy state, in which a value of 0 would also equal 0 / 2.
        QVERIFY(cubuk->maximum() > 0);
        QVERIFY(!ses->isEnabled() && !gonder->isEnabled());
        // Lets the second chunk through; the finishing request is not held, so the upload can now
        // end.
        QCOMPARE(o->servis.birak(QStringLiteral("yukleme_parca")), 1);
        QTRY_COMPARE(bitti.size(), 1);
        QVERIFY(ses->isEnabled() && gonder->isEnabled());
        // The card must have no bar left once the upload has ended; a hidden one would still be
        // found.
        QVERIFY(!k->findChild<QProgressBar*>(QStringLiteral("yukleme")));
        QCOMPARE(k->ek()->kimlik("id"), 77);

        // The second upload fails: its message shows, the first recording stays attached.
        o->servis.yanitla("yukleme_basla", YerelYanit::json(R"({"ok":false,"message":"Dosya çok büyük."})"));
        // Queued by hand, because yuklemeHazirla would set the starting answer back to success.
        o->platform.dosyaSecici.cevaplar.push_back(sesDosyasi("xy"));
        QTest::mouseClick(ses, Qt::LeftButton);
        // The same spy as before, so 2 stands for the first upload's end and this failed one's.
        QTRY_COMPARE(bitti.size(), 2);
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Dosya çok büyük.")));
        // The old attachment may be replaced after a successful upload, not when a new one starts.
        QCOMPARE(k->ek()->kimlik("id"), 77);
        QVERIFY(ses->isEnabled() && gonder->isEnabled());
        // The picker offered the audio kinds.
        QCOMPARE(o->platform.dosyaSecici.istekler.last().filtreler.value(0).uzantilar,
                 medya::sesUzantilari());
    }

    // The route opens the page; its form's true reloads the list.
    void rota() {
        // Does not use kur: here the route has to build the page, and one answer serves whatever
        // filter it asks for.
        o->yukle();
        o->servis.yanitla("soru_listesi", YerelYanit::json(liste(kIki)));
        o->gezgin->show();
        rota::git(o->baglam, sosyal_rotalari::sorular, o->gezgin.get());
        QTRY_VERIFY(o->gezgin->findChild<SorularEkrani*>());
        ekran = o->gezgin->findChild<SorularEkrani*>();
        yuklenmeyiBekle();
        // The recorded requests are not cleared in this test, so the reload is measured against
        // the count at this point.
        const int once = listeSayisi();
        QTest::mouseClick(ekran->findChild<QToolButton*>(QStringLiteral("soruEkle")), Qt::LeftButton);
        QTRY_VERIFY(o->gezgin->findChild<SoruFormu*>());
        auto* form = o->gezgin->findChild<SoruFormu*>();
        form->findChild<QPlainTextEdit*>(QStringLiteral("soruMetni"))->setPlainText(QStringLiteral("Kim?"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("gonder")), Qt::LeftButton);
        // The form closes itself once its question is accepted; that close is what hands true back
        // to the page.
        QTRY_VERIFY(!o->gezgin->findChild<SoruFormu*>());
        QTRY_COMPARE(listeSayisi(), once + 1);
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    // Saves pictures of the page, a card's menu and the form for each language and scale. It
    // checks that the pictures were saved, not what they look like, so the results have to be
    // viewed by eye.
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Keeps the rows' files apart: scale 1.0 ends in "_1_0", and any other scale in "_1_3".
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        // Between them the two questions cover a photo, a related person, a menu, the answered and
        // review badges, a text answer and a recorded one.
        listeler[se::kAcik] = liste(
            R"({"id":1,"metin":"Bu fotoğraftaki çocuk kim olabilir?","soran":"Ayşe Yılmaz",)"
            R"("olusturma":"2025-02-20 14:05:00","ilgili_kisi":{"ad":"Mehmet Yılmaz"},)"
            R"("medya":{"id":9,"tur":"foto"},"durum":"acik","cevaplar":[],"yetki":{"kapat":true,"sikayet":true}},)"
            R"({"id":2,"metin":"Dedem hangi köyde doğdu?","soran":"Can","durum":"kapali","incelemede":true,)"
            R"("cevaplar":[{"kullanici":"Ali","metin":"Karaköyde.","medya":null},)"
            R"({"kullanici":"Fatma","metin":"","medya":{"id":3,"tur":"ses"}}]})");
        kur();
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("sorular_") + ek).isEmpty());
        QMenu* m = ekran->kart(1)->menu();
        // popup returns at once, where exec would block the test until the menu was closed.
        m->popup(ekran->mapToGlobal(QPoint(ekran->width() / 2, ekran->height() / 3)));
        QTRY_VERIFY(m->isVisible());
        QVERIFY(!resimKaydet(m, QStringLiteral("sorular_menu_") + ek).isEmpty());
        // Hidden first, so the menu does not lie over the form in the last picture.
        m->hide();
        QTest::mouseClick(ekran->findChild<QToolButton*>(QStringLiteral("soruEkle")), Qt::LeftButton);
        QTRY_VERIFY(o->gezgin->findChild<SoruFormu*>());
        // Gives the form's page time to settle after it is found, before the picture is taken.
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("soru_formu_") + ek).isEmpty());
    }
};

// The moc include that follows supplies the meta-object code for the class above, which is
// declared in this .cpp.
QTEST_MAIN(TstSorularEkrani)
#include "tst_sorular_ekrani.moc"
