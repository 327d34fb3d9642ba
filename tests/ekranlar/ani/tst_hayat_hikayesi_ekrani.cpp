// The life-story draft over the local service: the jobs taken up at opening, asking for a draft
// and following it, the save that appends or replaces with exactly three keys, a draft of
// blanks, a refused save, the route's result, the keyboard and the look.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "destek/bozuk_cevap.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/yz/grad_buton.h"
#include "ekranlar/ani/yz/hayat_hikayesi_ekrani.h"
#include "ekranlar/ani/yz/yz_takip.h"
#include "widgets/yazi.h"

using namespace std::chrono_literals;

namespace {

// The parse result is dereferenced without a check, so the text passed in must be valid JSON; the
// two person records below are.
Kayit kisi(const char* json) { return *Kayit::ayristir(json); }

// The blanks around "Eski" matter: the append row of kaydet expects "Eski\n\nYeni", which comes
// out only if the stored biography is trimmed as well as the draft.
const char* const kBiyografili =
    R"({"id":3,"ad":"Can","soyad":"Yılmaz","biyografi":"  Eski  ","cinsiyet":"e"})";
// The null biography leads to the single save button. The blank before "Can" and the one after
// "Yılmaz" let baslik check that both names are trimmed before they are joined.
const char* const kBiyografisiz = R"({"id":3,"ad":" Can","soyad":"Yılmaz ","biyografi":null})";

// Wraps job objects, already separated by commas, into an answer to yz_islerim. Their order is
// kept, and the rows of devralim depend on it: among ready jobs the first in the list counts as
// the newest.
QByteArray isler(const QByteArray& ogeler) { return R"({"ok":true,"isler":[)" + ogeler + "]}"; }

}  // namespace

// Each test runs on a session of its own: init() builds it, ac() opens the screen through its
// route and returns once the open jobs are taken up, and cleanup() tears it down. Fixed answers
// are set with yanitla, while the polls of a job draw from yoklamaYanitlari. A test sets its
// answers before the click that needs them and creates its signal spy before that click too, then
// compares the request log, the message log and the widgets.
class TstHayatHikayesiEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Not owned: the page belongs to the session's navigator. ac() points it at the page just
    // opened, and once that page is popped it must not be used until the next ac().
    HayatHikayesiEkrani* ekran = nullptr;
    // Empty while the route is still open, so kaydet can tell a screen that stayed from one that
    // closed with false.
    std::optional<bool> verilen;
    QList<QByteArray> yoklamaYanitlari;  // the answers of yz_is in turn, the last one for ever

    // Awaits the route to its end, which may be long after ac() has returned. The record is taken
    // by value so that it lives in the coroutine frame; a reference to the caller's temporary
    // would dangle after the first suspension.
    static QCoro::Task<void> acIc(TstHayatHikayesiEkrani* t, Kayit k) {
        Oturum* o = t->o.get();
        const bool s = co_await rota::ac(o->baglam, ani_rotalari::hayatHikayesi, nullptr, k);
        // The session seen at the start is compared with the present one. A route that ends while
        // cleanup() destroys its session, or later, finds another pointer or null here and leaves
        // the result of the next test alone.
        if (t->o.get() == o) t->verilen = s;
    }
    // Opens the screen for `k` with `islerim` as the open jobs and waits for their take-up.
    void ac(const char* k, const QByteArray& islerim = isler("")) {
        // Must be set before the route opens, since the screen reads its open jobs as part of
        // opening.
        o->servis.yanitla("yz_islerim", YerelYanit::json(islerim));
        o->gezgin->show();
        gorev::baslat(acIc(this, kisi(k)));
        // The top page is taken with no turn of the event loop in between, so this relies on the
        // route having pushed its page by the time baslat returns.
        ekran = qobject_cast<HayatHikayesiEkrani*>(o->gezgin->ust());
        QVERIFY(ekran);
        // The spy is created before control goes back to the event loop, so a take-up that ends
        // there cannot slip past it. Without this wait the tests would look at the screen before
        // the list of jobs had any effect.
        QSignalSpy devralindi(ekran, &HayatHikayesiEkrani::devralindi);
        QVERIFY(devralindi.wait());
    }
    GradButon* isteDugmesi() const { return ekran->findChild<GradButon*>(QStringLiteral("iste")); }
    QPlainTextEdit* taslak() const { return ekran->findChild<QPlainTextEdit*>(QStringLiteral("taslak")); }
    // isVisibleTo asks whether the area would show if the screen did, so the result depends on the
    // area's own state and not on whether the window is really on display.
    bool taslakGorunur() const {
        return ekran->findChild<QWidget*>(QStringLiteral("taslakAlani"))->isVisibleTo(ekran);
    }
    // A hidden status line reads as an empty string even if its label still holds text, so one
    // comparison checks both the words and the visibility.
    QString durum() const {
        auto* y = ekran->findChild<Yazi*>(QStringLiteral("durum"));
        return y->isVisibleTo(ekran) ? y->text() : QString();
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        // init() runs again for each data row, so the row's language and scale can be applied
        // here, before yukle() and before a page exists. The view makes this a comparison of text;
        // two plain char pointers would compare addresses.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
        verilen.reset();
        yoklamaYanitlari.clear();
        // Whatever delay the tracker asks for becomes 20 ms, so a few polls fit well inside the
        // time limits of the waits. The hook is static and outlives the session, hence its reset
        // in cleanup().
        YzTakip::testGecikmesi = [](std::chrono::milliseconds) -> std::chrono::milliseconds { return 20ms; };
        // Answers the polls from yoklamaYanitlari and returns nullopt for other actions, which
        // then get the answers set with yanitla. The list is read at the time of the request, so a
        // test can swap it while the screen is open.
        o->servis.isleyiciKoy([this](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"yz_is" || yoklamaYanitlari.isEmpty()) return std::nullopt;
            // The last entry is kept, not taken: with {A, B} the first poll gets A, and the second
            // and all later ones get B. A test thus needs no exact idea of how many polls will
            // come.
            const QByteArray is =
                yoklamaYanitlari.size() > 1 ? yoklamaYanitlari.takeFirst() : yoklamaYanitlari.first();
            return YerelYanit::json(R"({"ok":true,"is":)" + is + "}");
        });
        // Requests made while the session loaded are dropped, so the counts in the tests start
        // from the opening of the screen; devralim expects exactly one read of the jobs.
        o->servis.kayitlariSil();
    }
    // The page goes with the session, so its pointer is cleared first. The delay hook and the text
    // scale are global state and would otherwise carry over into the next test, the scale after a
    // picture row in particular.
    void cleanup() {
        ekran = nullptr;
        o.reset();
        YzTakip::testGecikmesi = {};
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The opening: a running job is followed (its status on show, the button off, no draft,
    // an older ready draft not taken); without one the newest ready draft is shown at once;
    // a failed read is silent. The read names the tree, the kind and the person.
    void devralim_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("durumMetni");
        QTest::addColumn<bool>("dugme");
        QTest::addColumn<QString>("taslak");  // "-" none shown
        QTest::addColumn<QString>("etiket");
        const QString isleniyor = QStringLiteral(
            "✨ Yapay zekâ çalışıyor; bu 1–3 dakika sürebilir. Sayfadan ayrılabilirsiniz, hazır olunca "
            "bildirim gelir.");
        QTest::newRow("running, then ready")
            << isler(
                   R"({"id":7,"durum":"isleniyor"},{"id":6,"durum":"hazir","sonuc":{"metin":"Eski taslak"}})")
            << isleniyor << false << "-"
            << "✨ Taslak hazırla";
        // The ready job 8 stands before the queued job 7, yet the queued one is followed: an open
        // job wins over a ready one wherever it stands in the list. The 2 in the status is its
        // "sira".
        QTest::newRow("queued first")
            << isler(R"({"id":8,"durum":"hazir","sonuc":{"metin":"X"}},{"id":7,"durum":"kuyruk","sira":2})")
            << "⏳ Sırada: 2 istek önünüzde" << false << "-"
            << "✨ Taslak hazırla";
        // The failed job 6 is passed over and the first ready one, 5, supplies the text; job 4,
        // also ready, is not looked at.
        QTest::newRow("ready")
            << isler(
                   R"({"id":6,"durum":"hata"},{"id":5,"durum":"hazir","sonuc":{"metin":"Can 1950'de doğdu."}},{"id":4,"durum":"hazir","sonuc":{"metin":"Eski"}})")
            << "" << true << "Can 1950'de doğdu."
            << "✨ Yeniden hazırla";
        // An empty result map still counts as a draft: the area opens with an empty field and the
        // button offers to prepare it again.
        QTest::newRow("ready, no text") << isler(R"({"id":5,"durum":"hazir","sonuc":{}})") << "" << true << ""
                                        << "✨ Yeniden hazırla";
        // Here the result is a string instead of a map. No draft is shown, and the search does not
        // fall back to job 4, although that one is well formed.
        QTest::newRow("ready, result no map")
            << isler(
                   R"({"id":5,"durum":"hazir","sonuc":"metin"},{"id":4,"durum":"hazir","sonuc":{"metin":"Eski"}})")
            << "" << true << "-"
            << "✨ Taslak hazırla";
        QTest::newRow("none") << isler("") << "" << true << "-"
                              << "✨ Taslak hazırla";
        // The refusal has a message, but this read was not asked for by the user, so the message
        // log must stay empty and the button must stay usable.
        QTest::newRow("failed read") << QByteArray(R"({"ok":false,"error":"x","message":"Olmadı"})") << ""
                                     << true << "-"
                                     << "✨ Taslak hazırla";
    }
    void devralim() {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, durumMetni);
        QFETCH(bool, dugme);
        QFETCH(QString, taslak);
        QFETCH(QString, etiket);
        // Keeps a followed job running for good. The checks after ac() do not turn the event loop,
        // so the queued row still sees the place from the list and not the state this poll would
        // bring.
        yoklamaYanitlari = {R"({"id":7,"durum":"isleniyor"})"};
        ac(kBiyografili, cevap);
        const auto okumalar = o->servis.istekler("yz_islerim");
        QCOMPARE(okumalar.size(), 1);
        // The person record has no tree id, so the 5 comes from the session; the 3 is the person's
        // own id.
        QCOMPARE(okumalar[0].deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        QCOMPARE(okumalar[0].deger(QStringLiteral("tur")), QStringLiteral("hikaye"));
        QCOMPARE(okumalar[0].deger(QStringLiteral("hedef_id")), QStringLiteral("3"));
        QCOMPARE(durum(), durumMetni);
        QCOMPARE(isteDugmesi()->isEnabled(), dugme);
        QCOMPARE(isteDugmesi()->text(), etiket);
        // "-" stands for a hidden area and an empty string for an open area with no text, so the
        // field is compared in the second case alone.
        QCOMPARE(taslakGorunur(), taslak != u"-");
        if (taslak != u"-") QCOMPARE(this->taslak()->toPlainText(), taslak);
        QVERIFY(o->sunum.gunluk().isEmpty());
    }

    // A job taken up at opening: its ready draft opens the draft area when it comes.
    void devralinanHazir() {
        // The first poll still finds the job running and the second finds it ready, which leaves
        // time to check that the older draft of job 6 was not put on show in between.
        yoklamaYanitlari = {R"({"id":7,"durum":"isleniyor"})",
                            R"({"id":7,"durum":"hazir","sonuc":{"metin":"Yeni taslak"}})"};
        ac(kBiyografili,
           isler(R"({"id":7,"durum":"isleniyor"},{"id":6,"durum":"hazir","sonuc":{"metin":"Eski taslak"}})"));
        QVERIFY(!taslakGorunur());
        QTRY_VERIFY(taslakGorunur());
        QCOMPARE(taslak()->toPlainText(), QStringLiteral("Yeni taslak"));
        QCOMPARE(durum(), QString());
        QVERIFY(isteDugmesi()->isEnabled());
        QCOMPARE(isteDugmesi()->text(), QStringLiteral("✨ Yeniden hazırla"));
        for (const auto& i : o->servis.istekler("yz_is")) {
            QCOMPARE(i.deger(QStringLiteral("id")), QStringLiteral("7"));
            QCOMPARE(i.deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        }
    }

    // Asking: the start names the tree and the person, its queue place shows with the button
    // off; a failed job shows its text in red and frees the button, the draft area staying as it
    // was; a ready one replaces the field, edits included.
    void iste() {
        // A ready draft opens the area from the start, so the test can edit it and then see
        // whether a failed job leaves the edit in place.
        ac(kBiyografili, isler(R"({"id":5,"durum":"hazir","sonuc":{"metin":"Eski taslak"}})"));
        o->servis.yanitla("yz_hikaye_iste", YerelYanit::json(R"({"ok":true,"id":9,"sira":2})"));
        // Polls are held back until birak, so the queue place from the start's answer can be
        // checked before the failed job overwrites it.
        o->servis.tut("yz_is");
        yoklamaYanitlari = {R"({"id":9,"durum":"hata","hata":"Kişi bilgisi yetersiz."})"};
        taslak()->setPlainText(QStringLiteral("Benim düzeltmem"));
        QSignalSpy bitti(ekran, &HayatHikayesiEkrani::islemBitti);
        QTest::mouseClick(isteDugmesi(), Qt::LeftButton);
        // The signal marks the end of the start request, not of the job: at this point the job is
        // queued and the button is still off.
        QVERIFY(bitti.wait());
        QCOMPARE(o->servis.istekler("yz_hikaye_iste").value(0).govde,
                 QByteArray(R"({"agac_id":5,"kisi_id":3})"));
        QCOMPARE(durum(), QStringLiteral("⏳ Sırada: 2 istek önünüzde"));
        QVERIFY(!isteDugmesi()->isEnabled());
        // The poll must have reached the service before it is released; an earlier birak would
        // find nothing to let go and would not return 1.
        QTRY_COMPARE(o->servis.istekler("yz_is").size(), 1);
        QCOMPARE(o->servis.birak("yz_is"), 1);
        QTRY_COMPARE(durum(), QStringLiteral("Kişi bilgisi yetersiz."));
        QCOMPARE(ekran->findChild<Yazi*>(QStringLiteral("durum"))->renk(), tema::renk::kirmizi);
        QVERIFY(isteDugmesi()->isEnabled());
        QVERIFY(taslakGorunur());
        QCOMPARE(taslak()->toPlainText(), QStringLiteral("Benim düzeltmem"));

        // Again: the field keeps the edited text until the new draft replaces it.
        o->servis.yanitla("yz_hikaye_iste", YerelYanit::json(R"({"ok":true,"id":10,"sira":0})"));
        yoklamaYanitlari = {R"({"id":10,"durum":"isleniyor"})",
                            R"({"id":10,"durum":"hazir","sonuc":{"metin":"İkinci taslak"}})"};
        QTest::mouseClick(isteDugmesi(), Qt::LeftButton);
        QVERIFY(bitti.wait());
        // A "sira" of 0 has no number to show, so the text says the job is queued; the first
        // start, with 2, named the requests ahead.
        QCOMPARE(durum(), QStringLiteral("⏳ Sıraya alındı…"));
        QCOMPARE(taslak()->toPlainText(), QStringLiteral("Benim düzeltmem"));
        QTRY_COMPARE(taslak()->toPlainText(), QStringLiteral("İkinci taslak"));
        QVERIFY(isteDugmesi()->isEnabled());
        QVERIFY(o->sunum.gunluk().isEmpty());
    }

    // A refused start is shown and follows nothing.
    void isteHatasi() {
        ac(kBiyografisiz);
        // The refusal carries both "ok":false and status 429, and its own message is the one the
        // user must see.
        o->servis.yanitla("yz_hikaye_iste",
                          YerelYanit::json(R"({"ok":false,"error":"x","message":"Sıra dolu."})", 429));
        QSignalSpy bitti(ekran, &HayatHikayesiEkrani::islemBitti);
        QTest::mouseClick(isteDugmesi(), Qt::LeftButton);
        QVERIFY(bitti.wait());
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Sıra dolu."});
        QCOMPARE(durum(), QString());
        QVERIFY(isteDugmesi()->isEnabled());
        // 100 ms is five times the shortened delay of 20 ms, long enough for a tracker started by
        // mistake to have sent a poll.
        QTest::qWait(100);
        QVERIFY(o->servis.istekler("yz_is").isEmpty());
    }

    // Saving: after the biography, a blank line between, or in its place, both trimmed, with
    // exactly the tree, the person and the biography; a person without one has the one button.
    // A draft of blanks sends nothing; a refusal, the service's demand for a reason included, is
    // shown like any failure and the screen stays.
    void kaydet_data() {
        QTest::addColumn<QString>("kisi");
        QTest::addColumn<QString>("taslak");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QStringList>("dugmeler");  // the save buttons' words
        QTest::addColumn<QByteArray>("govde");      // "" nothing sent
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("gunluk");
        const QStringList iki{"Biyografinin sonuna ekle", "Biyografinin yerine koy"};
        const QByteArray tamam = R"({"ok":true})";
        const QStringList kaydedildi{"mesaj: Biyografi kaydedildi."};
        // "  Eski  " and " Yeni " are trimmed to "Eski" and "Yeni" and joined by two line breaks.
        // The body is compared byte for byte, so an extra key or another key order fails the row.
        QTest::newRow("append") << kBiyografili << " Yeni "
                                << "sonunaEkle" << iki
                                << QByteArray(R"({"agac_id":5,"kisi_id":3,"biyografi":"Eski\n\nYeni"})")
                                << tamam << kaydedildi;
        QTest::newRow("replace") << kBiyografili << " Yeni "
                                 << "yerineKoy" << iki
                                 << QByteArray(R"({"agac_id":5,"kisi_id":3,"biyografi":"Yeni"})") << tamam
                                 << kaydedildi;
        // With nothing to append to, the append button is hidden and the replace button stays
        // under its object name "yerineKoy" with other words on it.
        QTest::newRow("no biography")
            << kBiyografisiz << "\n Yeni\n"
            << "yerineKoy" << QStringList{"Biyografiye kaydet"}
            << QByteArray(R"({"agac_id":5,"kisi_id":3,"biyografi":"Yeni"})") << tamam << kaydedildi;
        QTest::newRow("blanks") << kBiyografili << "  \n "
                                << "sonunaEkle" << iki << QByteArray() << tamam << QStringList{};
        QTest::newRow("reason asked")
            << kBiyografili << "Yeni"
            << "yerineKoy" << iki << QByteArray(R"({"agac_id":5,"kisi_id":3,"biyografi":"Yeni"})")
            << QByteArray(
                   R"({"ok":false,"error":"gerekce_gerekli","message":"Bu değişiklik için gerekçe gerekli."})")
            << QStringList{"mesaj hata: Bu değişiklik için gerekçe gerekli."};
    }
    void kaydet() {
        QFETCH(QString, kisi);
        QFETCH(QString, taslak);
        QFETCH(QString, dugme);
        QFETCH(QStringList, dugmeler);
        QFETCH(QByteArray, govde);
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, gunluk);
        // The draft given here just opens the area with its save buttons; the row's own text
        // replaces it below. The temporary from toUtf8() lives until the end of this statement,
        // which covers the parsing inside ac().
        ac(kisi.toUtf8().constData(), isler(R"({"id":5,"durum":"hazir","sonuc":{"metin":"taslak"}})"));
        const bool basarili = cevap.contains("\"ok\":true");
        o->servis.yanitla("kisi_guncelle", YerelYanit::json(cevap, basarili ? 200 : 400));
        // Gathers the words of the visible save buttons, append before replace. A missing button
        // and a hidden one count alike as not offered.
        QStringList gorulen;
        for (const char* ad : {"sonunaEkle", "yerineKoy"})
            if (auto* d = ekran->findChild<QPushButton*>(QLatin1String(ad)); d && d->isVisibleTo(ekran))
                gorulen << d->text();
        QCOMPARE(gorulen, dugmeler);
        this->taslak()->setPlainText(taslak);
        QSignalSpy bitti(ekran, &HayatHikayesiEkrani::islemBitti);
        QTest::mouseClick(ekran->findChild<QPushButton*>(dugme), Qt::LeftButton);
        // A draft of blanks starts no request, so its row waits for no signal; the short pause
        // after this gives an unwanted request time to appear in the log.
        if (!govde.isEmpty()) QVERIFY(bitti.wait());
        QTest::qWait(50);
        const auto yazmalar = o->servis.istekler("kisi_guncelle");
        QCOMPARE(yazmalar.size(), govde.isEmpty() ? 0 : 1);
        if (!govde.isEmpty()) QCOMPARE(yazmalar[0].govde, govde);
        QCOMPARE(o->sunum.gunluk(), gunluk);
        // A successful save closes the page, so this branch reads the route's result and the depth
        // and no longer touches ekran. The blanks row goes to the other branch although its
        // prepared answer is a success, because that answer was not asked for.
        if (basarili && !govde.isEmpty()) {
            QTRY_COMPARE(verilen, std::optional<bool>(true));
            QCOMPARE(o->gezgin->derinlik(), 1);
        } else {
            QCOMPARE(o->gezgin->ust(), ekran);
            QCOMPARE(this->taslak()->toPlainText(), taslak);
            QVERIFY(!verilen);
        }
    }

    // The header: the given name then the surname, trimmed, in large bold type; the notice.
    void baslik() {
        // The session is set to put the surname first, and the setting is checked before the
        // screen opens. The header must still read "Can Yılmaz", so it does not follow that
        // setting.
        o->bicim->uygula(*Kayit::ayristir(R"({"ad_sirasi":"soyad_ad"})"));
        QCOMPARE(o->bicim->adSirasi(), QStringLiteral("soyad_ad"));
        ac(kBiyografisiz);
        auto* ad = ekran->findChild<Yazi*>(QStringLiteral("ad"));
        QCOMPARE(ad->text(), QStringLiteral("Can Yılmaz"));
        QCOMPARE(ad->rol(), tema::Rol::VurguBuyuk);
        QVERIFY(ekran->findChild<Yazi*>(QStringLiteral("yzNot"))->text().startsWith(u"Kendi sunucumuzdaki"));
    }

    // Keyboard: Tab reaches the ask button and Space presses it.
    void klavye() {
        ac(kBiyografisiz);
        o->servis.yanitla("yz_hikaye_iste", YerelYanit::json(R"({"ok":true,"id":9,"sira":1})"));
        yoklamaYanitlari = {R"({"id":9,"durum":"kuyruk","sira":1})"};
        // At most four Tabs are sent, each to the widget that has the focus at that moment, or to
        // the page when none has. A button out of reach fails the comparison below instead of
        // looping for ever.
        for (int i = 0; i < 4 && QApplication::focusWidget() != isteDugmesi(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ekran, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), isteDugmesi());
        QSignalSpy bitti(ekran, &HayatHikayesiEkrani::islemBitti);
        QTest::keyClick(isteDugmesi(), Qt::Key_Space);
        QVERIFY(bitti.wait());
        QCOMPARE(o->servis.istekler("yz_hikaye_iste").size(), 1);
    }

    // Hostile opening answers: the screen takes up what it can read and can still ask.
    void bozukCevaplar_data() {
        bozuk_cevap::satirlar(
            {{QStringLiteral("yz_islerim"),
              isler(
                  R"({"id":7,"durum":"kuyruk","sira":1},{"id":6,"durum":"hazir","sonuc":{"metin":"T"}})")}});
    }
    void bozukCevaplar() {
        QFETCH(QByteArray, govde);
        // If job 7 can be read from the damaged answer, its first poll ends it; if it cannot,
        // nothing is followed. The ask button comes on either way, so one condition serves all the
        // rows.
        yoklamaYanitlari = {R"({"id":7,"durum":"hazir","sonuc":{"metin":"Hazır"}})"};
        ac(kBiyografisiz, govde);
        QTRY_VERIFY(isteDugmesi()->isEnabled());
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        // The job stays running, so the waiting state cannot turn into a draft while its picture
        // is taken.
        yoklamaYanitlari = {R"({"id":9,"durum":"isleniyor"})"};
        ac(kBiyografisiz, isler(R"({"id":9,"durum":"isleniyor"})"));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("hayat_hikayesi_bekliyor_") + ek).isEmpty());
        // The first page has to be gone before the second opening, since ac() takes whatever page
        // is on top as its screen.
        o->gezgin->pop();
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        ac(kBiyografili,
           isler(
               R"({"id":5,"durum":"hazir","sonuc":{"metin":"Can Yılmaz 1950'de İzmir'de doğdu. Gençliğinde )"
               R"(babasıyla birlikte tütün tarlalarında çalıştı; 1972'de Ayşe Hanım'la evlendi.\n\nİki çocuğu )"
               R"(oldu ve ömrünün çoğunu Bornova'da geçirdi."}})"));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("hayat_hikayesi_taslak_") + ek).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here; without it the meta-object code would be missing at link time.
QTEST_MAIN(TstHayatHikayesiEkrani)
#include "tst_hayat_hikayesi_ekrani.moc"
