// The memory form against the local service: the save's body and its checks in order, the
// start values of an edited memory, the visibility and its members, the country order, the
// person picker, and the files: uploads one at a time with their rows, progress and failures,
// duplicates, detaching, and a closed form whose uploads still reach the service.

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/canli_sunum.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/sayfa_oturumu.h"
#include "ekranlar/ani/ani_form/ani_form_ekrani.h"
#include "ekranlar/ani/ani_form/ani_kisi_secici.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "widgets/anahtar.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/tn_girdi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// Ali (1), Ayşe (2), İlker (3), Zeynep (4) and Çağla (5); the branches 20 "Yılmazlar" and
// 21 "Kayalar".
const QByteArray kVeri =
    R"({"ok":true,"ben_kisi_id":1,"kisiler":[)"
    R"({"id":1,"ad":"Ali","soyad":"Yılmaz","dogum_tarih":"1950-01-01"},{"id":2,"ad":"Ayşe","soyad":"Yılmaz"},)"
    R"({"id":3,"ad":"İlker","soyad":"Ak"},{"id":4,"ad":"Zeynep","soyad":"Kaya"},{"id":5,"ad":"Çağla","soyad":"Ak"}],)"
    R"("kollar":[{"id":20,"ad":"Yılmazlar"},{"id":21,"ad":"Kayalar"}],"aileler":[],"cocuklar":[]})";

// Dereferences the parse result without a check, so the text passed in must be a valid JSON
// record. The tests use it both for literals and for a sent body, which therefore has to exist
// before it is read back.
Kayit kayit(const QByteArray& json) { return *Kayit::ayristir(json); }

}  // namespace

// Each test row gets its own session from init() and gives it back in cleanup(). A row usually
// sets the service's answers, opens the form with ac(), works its widgets by object name, and then
// compares the requests the local service recorded and the messages the session's presentation
// logged. Members keep their values between rows unless init() or cleanup() replaces them, because
// one object runs the whole suite.
class TstAniFormEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Holds the files a row uploads. init() replaces it, which deletes the former row's folder, so
    // the files are still on disk while uploads of the current row read them.
    std::unique_ptr<QTemporaryDir> dizin;
    // The route's pending answer: true after a save, false when the form is popped. It is optional
    // because it exists only once ac() has opened something. A test that needs the answer moves
    // the task out and waits for it.
    std::optional<QCoro::Task<bool>> sonuc_;
    // Numbers the uploads of one row from 1. The number goes into the upload id and from there
    // into the media id, so the expected ids in the tests depend on the order in which uploads
    // start.
    int baslaSayisi = 0;

    // Opens the form through its real route and returns it, or null when another page is on top,
    // so callers check the pointer first. A second call in the same test would replace the first
    // form's pending answer.
    AniFormEkrani* ac(ani_rotalari::AniFormIstegi istek = {}) {
        // A QCoro task starts running as soon as it is called and goes on to its first suspension.
        // That is why the form can already be looked up on the next line, without waiting for the
        // route to finish.
        sonuc_.emplace(rota::ac(o->baglam, ani_rotalari::form, nullptr, std::move(istek)));
        auto* f = qobject_cast<AniFormEkrani*>(o->gezgin->ust());
        // One turn of the event loop lets queued events, such as layout and show events, run
        // before a test looks at visibility.
        if (f) QTest::qWait(0);
        return f;
    }
    // A request that carries a memory opens the form as an edit: its save goes to "ani_guncelle"
    // with the memory's id, where a request without one goes to "ani_ekle".
    static ani_rotalari::AniFormIstegi duzenle(const QByteArray& ani) {
        ani_rotalari::AniFormIstegi i;
        i.ani = kayit(ani);
        return i;
    }
    template <class T = QWidget>
    static T* bul(QWidget* f, const QString& ad) {
        // Searches the whole subtree and gives null when nothing has that name and type. Several
        // tests use that null to prove that a chip or a section is absent; elsewhere the name must
        // exist, because the result is used directly.
        return f->findChild<T*>(ad);
    }
    // Presses save; true once the press ended or the form closed.
    static bool kaydet(AniFormEkrani* f) {
        // The spy stands before the click, because a press refused by the form's own checks may
        // end inside the click itself and its signal would be missed.
        QSignalSpy bitti(f, &AniFormEkrani::kayitBitti);
        // A successful save closes the form and may delete it while the wait below still runs. The
        // guarded pointer turns null then, which counts as an end too.
        QPointer<AniFormEkrani> g(f);
        bul<QPushButton>(f, QStringLiteral("kaydet"))->click();
        // True says that the press ended, not that the memory was saved: a refusal gives true as
        // well. Callers tell the two apart by the request's body or the logged message.
        return QTest::qWaitFor([&] { return !bitti.isEmpty() || !g; });
    }
    // The body of the newest request for the action. With no such request it is empty, so a
    // comparison fails with readable output instead of reading the last element of an empty list.
    QByteArray govde(const QString& eylem) const {
        const auto istekler = o->servis.istekler(eylem);
        return istekler.isEmpty() ? QByteArray() : istekler.last().govde;
    }
    QString dosya(const QString& ad, qsizetype boyut) {
        const QString yol = dizin->filePath(ad);
        QFile f(yol);
        // A size of 0 is allowed and leaves an empty file. The helper returns a value, so it can't
        // use QVERIFY, and a failed write stops the run. The file is closed on return, before an
        // upload can read it.
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(boyut, 'x')) != boyut) qFatal("cannot write");
        return yol;
    }
    // Picks `yollar` through the gallery button.
    void galeridenSec(AniFormEkrani* f, const QStringList& yollar) {
        // The answer has to be queued before the click, so that it is there when the form asks the
        // chooser for files.
        o->platform.dosyaSecici.cokluCevaplar.push_back(yollar);
        bul<QPushButton>(f, QStringLiteral("galeri"))->click();
    }
    static SatirListesi* yuklemeler(AniFormEkrani* f) {
        return bul<SatirListesi>(f, QStringLiteral("yuklemeler"));
    }
    static SatirListesi* ekliler(AniFormEkrani* f) { return bul<SatirListesi>(f, QStringLiteral("ekliler")); }
    QStringList eylemler() const {
        // Lists the upload requests in order of arrival as the action, a space and the id. Only
        // the chunk requests carry an id where deger() finds it; the finishing request has it in
        // its body, so the start and finish entries end in a bare space, as in "yukleme_bitir ".
        QStringList l;
        for (const YerelIstek& i : o->servis.istekler())
            if (i.eylem().startsWith(u"yukleme")) l << i.eylem() + u' ' + i.deger("id");
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = sayfa_oturumu::ac();
        QVERIFY(o);
        // The tree's answer is set before the refresh asks for it, and the refresh is awaited, so
        // the persons and branches are loaded before a form opens.
        o->veriYanitla(kVeri);
        bekle(o->durum->yenile());
        // A short retry delay keeps a retried upload well inside the tests' waiting times.
        o->api->yuklemeSureleri.yenidenDeneme = std::chrono::milliseconds(20);
        dizin = std::make_unique<QTemporaryDir>();
        // Without this reset, the ids of a row would depend on how many uploads the rows before it
        // had started.
        baslaSayisi = 0;
        // Each upload's id is "u" and its number; chunks of 4 MiB unless the file is "kucuk…"
        // (4 bytes); a file named "red…" has its chunk refused; the end names media item
        // 50 + the number, or 55 for a file named "ayni…", marked as already archived.
        o->servis.isleyiciKoy([this](const YerelIstek& i) -> std::optional<YerelYanit> {
            // A chunk's body is file content and need not parse, so the result may be empty. It is
            // dereferenced only for the start and finish actions, whose bodies are JSON.
            const auto g = Kayit::ayristir(i.govde);
            if (i.eylem() == u"yukleme_basla") {
                const QString ad = g->alan("ad");
                const int no = ++baslaSayisi;
                // The part of the name before the first dot stays in the id, so later requests can
                // be told apart by it: "red.jpg" started second becomes "red-2". The number is
                // read back after the hyphen, so test file names must not contain one.
                const QByteArray id = ad.section(u'.', 0, 0).toUtf8() + '-' + QByteArray::number(no);
                const QByteArray parca = ad.startsWith(u"kucuk") ? "4" : "4194304";
                return YerelYanit::json(R"({"ok":true,"id":")" + id + R"(","parca_boyut":)" + parca + "}");
            }
            if (i.eylem() == u"yukleme_parca" && i.deger("id").startsWith(u"red"))
                return YerelYanit::json(R"({"ok":false,"error":"boyut","message":"Dosya çok büyük."})");
            // For "a-1" the item's id is 51, while "ayni1-1" and "ayni2-3" both get 55. A fifth
            // upload in one row would also be given 55, so a test with that many files needs other
            // numbers.
            if (i.eylem() == u"yukleme_bitir") {
                const QString id = g->alan("id");
                const bool ayni = id.startsWith(u"ayni");
                const int no = id.section(u'-', 1).toInt();
                return YerelYanit::json(
                    QStringLiteral(R"({"ok":true,"medya":{"id":%1,"tur":"foto","ad":"%2"%3}})")
                        .arg(ayni ? 55 : 50 + no)
                        .arg(id)
                        .arg(ayni ? QStringLiteral(R"(,"yinelenen":true)") : QString())
                        .toUtf8());
            }
            // Other actions get no answer here, which leaves them to the answers a test sets with
            // yanitla() or birKezYanitla().
            return std::nullopt;
        });
    }
    void cleanup() {
        // The task goes first, because it was started with the session's context and must not
        // outlive it.
        sonuc_.reset();
        sayfa_oturumu::kapat(o);
    }

    // A new memory posts exactly these keys in this order; what the opener preset comes in;
    // the form closes with true and says so.
    void yeniAni_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QList<qint64>>("kisiler");
        QTest::addColumn<qint64>("etkinlik");  // 0: none
        QTest::addColumn<QByteArray>("beklenen");
        // The title's outer spaces are cut, so " X " is sent as "X". The rest are the form's start
        // values: precision "tam", visibility "aile", branch 0 and empty lists. The event key is
        // missing altogether rather than sent as 0.
        QTest::newRow("title only")
            << QStringLiteral(" X ") << QList<qint64>() << qint64(0)
            << QByteArray(R"({"agac_id":5,"baslik":"X","tarih":"","tarih_hassasiyet":"tam",)"
                          R"("yer":"","metin":"","medya_ids":[],"kisi_ids":[],"kaynak_ulke":"",)"
                          R"("kaynak_dil":"","gorunurluk":"aile","gorunurluk_kol_id":0,"izinliler":[]})");
        // Person 99 isn't in the tree of five, yet the id is sent beside 2, so saving doesn't drop
        // a tag the form can't show. The event's key is added at the very end of the body.
        QTest::newRow("tagged persons and an event")
            << QStringLiteral("Bayram") << QList<qint64>{2, 99} << qint64(8)
            << QByteArray(
                   R"({"agac_id":5,"baslik":"Bayram","tarih":"","tarih_hassasiyet":"tam",)"
                   R"("yer":"","metin":"","medya_ids":[31],"kisi_ids":[2,99],"kaynak_ulke":"",)"
                   R"("kaynak_dil":"","gorunurluk":"aile","gorunurluk_kol_id":0,"izinliler":[],"etkinlik_id":8})");
    }
    void yeniAni() {
        QFETCH(QString, baslik);
        QFETCH(QList<qint64>, kisiler);
        QFETCH(qint64, etkinlik);
        QFETCH(QByteArray, beklenen);
        ani_rotalari::AniFormIstegi istek;
        istek.kisiler = kisiler;
        // 0 stands for no event in the table, and the request's field is then left untouched,
        // which is what keeps the key out of the first row's body.
        if (etkinlik) {
            istek.etkinlikId = etkinlik;
            istek.medyalar = {kayit(R"({"id":31,"tur":"foto"})")};
        }
        auto* f = ac(istek);
        QVERIFY(f);
        QCOMPARE(f->findChild<UstBar*>()->baslik()->text(), QStringLiteral("Yeni anı"));
        bul<TnGirdi>(f, QStringLiteral("baslik"))->setText(baslik);
        // A person the tree does not know (99) has no chip but stays tagged.
        QCOMPARE(bool(bul(f, QStringLiteral("kisiCipi_2"))), kisiler.contains(2));
        QVERIFY(!bul(f, QStringLiteral("kisiCipi_99")));
        QVERIFY(kaydet(f));
        // The bodies are compared as bytes, so a changed key order fails here just as a changed
        // value does.
        QCOMPARE(govde("ani_ekle"), beklenen);
        QVERIFY(bekle(std::move(*sonuc_)));
        // The whole log is compared, so a second message or an error shown along the way would
        // fail the test too.
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Anı eklendi."});
    }

    // The save's checks in their order; each shows its text in red and sends nothing.
    void kontroller_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("gorunurluk");
        QTest::addColumn<bool>("yukluyor");
        QTest::addColumn<QString>("metin");
        // This row breaks three rules at once: a blank title, an upload still running and no
        // branch chosen. Only the title's message is expected, which proves that this check comes
        // first. The next row fixes the title and leaves the other two, and so on down the table.
        QTest::newRow("title of spaces first") << QStringLiteral("   ") << QStringLiteral("kol") << true
                                               << QStringLiteral("Anıya bir başlık verin.");
        QTest::newRow("an upload running before a branch")
            << QStringLiteral("A") << QStringLiteral("kol") << true
            << QStringLiteral("Dosyalar yükleniyor, bitince tekrar deneyin.");
        QTest::newRow("no branch chosen") << QStringLiteral("A") << QStringLiteral("kol") << false
                                          << QStringLiteral("Bir aile kolu seçin.");
        // The service does have a member to choose here, Ece with id 9, but nobody is ticked, so
        // the list of allowed ids is still empty.
        QTest::newRow("no one allowed") << QStringLiteral("A") << QStringLiteral("kisiler") << false
                                        << QStringLiteral("Anıyı görebilecek en az bir kişi seçin.");
    }
    void kontroller() {
        QFETCH(QString, baslik);
        QFETCH(QString, gorunurluk);
        QFETCH(bool, yukluyor);
        QFETCH(QString, metin);
        o->servis.yanitla("uyeler",
                          YerelYanit::json(R"({"ok":true,"uyeler":[{"kullanici_id":9,"ad":"Ece"}]})"));
        auto* f = ac();
        QVERIFY(f);
        bul<TnGirdi>(f, QStringLiteral("baslik"))->setText(baslik);
        bul<QPushButton>(f, QStringLiteral("gorunurluk_") + gorunurluk)->click();
        if (yukluyor) {
            // Holding the chunk's answer keeps the upload unfinished for as long as the test needs
            // it.
            o->servis.tut(QStringLiteral("yukleme_parca"));
            galeridenSec(f, {dosya(QStringLiteral("a.jpg"), 10)});
            // Once the chunk has reached the service the upload is certainly under way, so the
            // press below can't come too early.
            QVERIFY(QTest::qWaitFor([&] { return !o->servis.istekler("yukleme_parca").isEmpty(); }));
        }
        QVERIFY(kaydet(f));
        QCOMPARE(o->sunum.gunluk().last(), QStringLiteral("mesaj hata: ") + metin);
        QVERIFY(o->servis.istekler("ani_ekle").isEmpty());
        QVERIFY(f->isVisible());
        // The held answer is released before cleanup() closes the session. In the rows without an
        // upload nothing is held.
        o->servis.birak(QStringLiteral("yukleme_parca"));
    }

    // An edited memory's values as the form shows and sends them: the date as stored at its
    // precision, a precision outside the three as "tam", the country upper-cased when the
    // table has it.
    void duzenlemeBaslangici_data() {
        QTest::addColumn<QByteArray>("tarih");
        QTest::addColumn<QByteArray>("hassasiyet");
        QTest::addColumn<QByteArray>("ulke");
        QTest::addColumn<QString>("gosterilen");
        QTest::addColumn<QString>("gidenHassasiyet");
        QTest::addColumn<QString>("gidenUlke");
        QTest::newRow("exact") << QByteArray("2024-04-10") << QByteArray("tam") << QByteArray("tr")
                               << QStringLiteral("10.04.2024") << QStringLiteral("tam")
                               << QStringLiteral("TR");
        // "XX" isn't in the country table, so the box falls back to its entry without a code and
        // an empty country is sent.
        QTest::newRow("approximate") << QByteArray("2024-04-10") << QByteArray("yaklasik") << QByteArray("XX")
                                     << QStringLiteral("2024") << QStringLiteral("yaklasik") << QString();
        // The stored precision still decides how the date is shown, so 1975-06-01 reads "06.1975".
        // The precision box has no entry for "ay" and stands at "tam", and that is what the save
        // sends.
        QTest::newRow("month becomes exact")
            << QByteArray("1975-06-01") << QByteArray("ay") << QByteArray("de") << QStringLiteral("06.1975")
            << QStringLiteral("tam") << QStringLiteral("DE");
        // An empty date doesn't reset the precision: "sonra" is one of the three known values and
        // comes back unchanged.
        QTest::newRow("no date") << QByteArray("") << QByteArray("sonra") << QByteArray("") << QString()
                                 << QStringLiteral("sonra") << QString();
    }
    void duzenlemeBaslangici() {
        QFETCH(QByteArray, tarih);
        QFETCH(QByteArray, hassasiyet);
        QFETCH(QByteArray, ulke);
        QFETCH(QString, gosterilen);
        QFETCH(QString, gidenHassasiyet);
        QFETCH(QString, gidenUlke);
        auto* f = ac(duzenle(R"({"id":40,"baslik":"Düğün","tarih":")" + tarih + R"(","tarih_hassasiyet":")" +
                             hassasiyet + R"(","yer":"Siverek","metin":"Uzun","kaynak_ulke":")" + ulke +
                             R"(","kaynak_dil":"ar","medya":[],"etiketler":[{"kisi_id":4}],"yetki":{}})"));
        QVERIFY(f);
        QCOMPARE(f->findChild<UstBar*>()->baslik()->text(), QStringLiteral("Anıyı düzenle"));
        QCOMPARE(bul<TnGirdi>(f, QStringLiteral("tarih"))->text(), gosterilen);
        // The box's data is the code that goes to the service; its visible text is a label and
        // isn't compared.
        QCOMPARE(bul<QComboBox>(f, QStringLiteral("tarih_hassasiyet"))->currentData().toString(),
                 gidenHassasiyet);
        QCOMPARE(bul<QComboBox>(f, QStringLiteral("kaynak_ulke"))->currentData().toString(), gidenUlke);
        QVERIFY(kaydet(f));
        const Kayit g = kayit(govde("ani_guncelle"));
        // The save sends the text as it stands in the field, such as "10.04.2024", and not the
        // stored form "2024-04-10".
        QCOMPARE(g.alan("tarih"), tarih.isEmpty() ? QString() : gosterilen);
        QCOMPARE(g.alan("tarih_hassasiyet"), gidenHassasiyet);
        QCOMPARE(g.alan("kaynak_ulke"), gidenUlke);
        // The memory names its persons in "etiketler" as records, and the form turns them into
        // plain ids, here the single 4.
        QCOMPARE(g["kisi_ids"].yaz(), QByteArray("[4]"));
        QVERIFY(bekle(std::move(*sonuc_)));
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Anı güncellendi."});
    }

    // An edit sends the visibility only with the right to change it, never the event, always
    // its id; the allowed users load from numbers, texts and maps; a branch the tree lost is
    // cleared, so saving asks for one.
    void duzenlemeGorunurlugu_data() {
        QTest::addColumn<QByteArray>("ani");
        QTest::addColumn<bool>("bolum");
        QTest::addColumn<QByteArray>("sonu");  // the body's end after "kaynak_dil"; empty: refused
        // The end of the body runs straight from "kaynak_dil" to "ani_id", so the three visibility
        // keys are left out and not sent with their old or empty values.
        QTest::newRow("without the right")
            << QByteArray(R"("gorunurluk":"kisiler","izinliler":[7],"yetki":{"gorunurluk":false})") << false
            << QByteArray(R"("kaynak_dil":"","ani_id":40})");
        // The text "9" and the map's 11 become plain ids in their original order, "x" is dropped,
        // and 7.9 adds no entry of its own, which leaves [7,9,11].
        QTest::newRow("allowed users of three kinds")
            << QByteArray(
                   R"("gorunurluk":"kisiler","izinliler":[7,"9",{"kullanici_id":11},"x",7.9],"yetki":{"gorunurluk":true})")
            << true
            << QByteArray(
                   R"("kaynak_dil":"","gorunurluk":"kisiler","gorunurluk_kol_id":0,"izinliler":[7,9,11],"ani_id":40})");
        // A branch id written as 21.0 is still the whole number 21; it matches the branch
        // "Kayalar" and is sent without a fraction.
        QTest::newRow("a branch the tree kept")
            << QByteArray(R"("gorunurluk":"kol","gorunurluk_kol_id":21.0,"yetki":{"gorunurluk":true})")
            << true
            << QByteArray(
                   R"("kaynak_dil":"","gorunurluk":"kol","gorunurluk_kol_id":21,"izinliler":[],"ani_id":40})");
        // The tree has only branches 20 and 21, so 66 can't be kept. The empty expected end makes
        // the test look for a refused save.
        QTest::newRow("a branch the tree lost")
            << QByteArray(R"("gorunurluk":"kol","gorunurluk_kol_id":66,"yetki":{"gorunurluk":true})") << true
            << QByteArray();
        QTest::newRow("an unknown visibility is the family's")
            << QByteArray(R"("gorunurluk":"herkes","izinliler":null,"yetki":{"gorunurluk":true})") << true
            << QByteArray(
                   R"("kaynak_dil":"","gorunurluk":"aile","gorunurluk_kol_id":0,"izinliler":[],"ani_id":40})");
    }
    void duzenlemeGorunurlugu() {
        QFETCH(QByteArray, ani);
        QFETCH(bool, bolum);
        QFETCH(QByteArray, sonu);
        // The members are answered with an empty list, yet the second row still sends 7, 9 and 11.
        // The stored ids must not be cut down to the members the form knows.
        o->servis.yanitla("uyeler", YerelYanit::json(R"({"ok":true,"uyeler":[]})"));
        auto istek = duzenle(R"({"id":40,"baslik":"Düğün","medya":[],"etiketler":[],)" + ani + "}");
        // The event is given on purpose, so that its absence from the body shows that an edit
        // leaves it out.
        istek.etkinlikId = 8;
        auto* f = ac(istek);
        QVERIFY(f);
        QCOMPARE(bool(bul(f, QStringLiteral("gorunurlukBolumu"))), bolum);
        QVERIFY(kaydet(f));
        if (sonu.isEmpty()) {
            QCOMPARE(o->sunum.gunluk().last(), QStringLiteral("mesaj hata: Bir aile kolu seçin."));
            QVERIFY(o->servis.istekler("ani_guncelle").isEmpty());
            return;
        }
        const QByteArray g = govde("ani_guncelle");
        // Comparing the end of the body fixes the key order from "kaynak_dil" on and also that
        // "ani_id" is the last key. On failure the whole body is printed.
        QVERIFY2(g.endsWith(sonu), g.constData());
        QVERIFY(!g.contains("etkinlik_id"));
    }

    // Switching the visibility sends the current choice's values only; the members come once,
    // without the user and those without an account, and ticking them fills the allowed ids.
    void gorunurlukGecisleri() {
        // Two of the four entries may be offered: Ali is the user and "Hesapsız" has no user id,
        // which leaves Ece with 9 and Mert with 12.
        o->servis.yanitla("uyeler",
                          YerelYanit::json(R"({"ok":true,"uyeler":[{"kullanici_id":4,"ad":"Ali","ben":true},)"
                                           R"({"ad":"Hesapsız"},{"kullanici_id":9,"ad":"Ece"},)"
                                           R"({"kullanici_id":12,"ad":"Mert"}]})"));
        auto* f = ac();
        QVERIFY(f);
        bul<TnGirdi>(f, QStringLiteral("baslik"))->setText(QStringLiteral("A"));
        auto* kol = bul<QPushButton>(f, QStringLiteral("gorunurluk_kol"));
        QVERIFY(kol->isVisible());
        kol->click();
        auto* kollar = bul<QComboBox>(f, QStringLiteral("kolSecici"));
        QVERIFY(kollar->isVisible());
        // The two branches follow an entry for no choice, so index 2 is the second branch, 21.
        QCOMPARE(kollar->count(), 3);
        kollar->setCurrentIndex(2);
        // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the test has
        // to emit it for the form to take the branch over.
        Q_EMIT kollar->activated(2);
        QCOMPARE(f->kolId(), std::optional<qint64>(21));
        bul<QPushButton>(f, QStringLiteral("gorunurluk_aile"))->click();
        QVERIFY(!kollar->isVisible());
        // The branch 21 was chosen a moment ago, but under "aile" the body has to carry 0. This is
        // the form's own govde(), which builds the body without sending it.
        QVERIFY(f->govde().yaz().endsWith(R"("gorunurluk":"aile","gorunurluk_kol_id":0,"izinliler":[]})"));

        QSignalSpy geldi(f, &AniFormEkrani::uyelerBitti);
        bul<QPushButton>(f, QStringLiteral("gorunurluk_kisiler"))->click();
        QVERIFY(geldi.wait());
        const auto uyeler = o->servis.istekler("uyeler");
        QCOMPARE(uyeler.size(), 1);
        QCOMPARE(uyeler[0].sorgu, QStringLiteral("action=uyeler&agac_id=5"));
        auto* liste = bul<SatirListesi>(f, QStringLiteral("uyeListesi"));
        QCOMPARE(liste->sayi(), 2);
        // Mert is ticked before Ece, and the body below lists [12,9], so the ids keep the order of
        // ticking and not that of the list.
        bul<Anahtar>(f, QStringLiteral("uye_12"))->click();
        bul<Anahtar>(f, QStringLiteral("uye_9"))->click();
        // Tapped again, the chip loads nothing twice.
        bul<QPushButton>(f, QStringLiteral("gorunurluk_kisiler"))->click();
        // A wrong second load would need time to reach the service, so the count is read after a
        // pause and not right after the click.
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("uyeler").size(), 1);
        QVERIFY(kaydet(f));
        QVERIFY(govde("ani_ekle")
                    .endsWith(R"("gorunurluk":"kisiler","gorunurluk_kol_id":0,"izinliler":[12,9]})"));
    }

    // The members: only the user's own entry leaves nothing to tick, and saving is refused; a
    // failed load says so, without the spinner, until the chip is tapped again.
    void uyeler() {
        // The first load gets this failure once; the later ones get the lasting answer set below
        // it. The tests for failed loads need both.
        o->servis.birKezYanitla("uyeler", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        o->servis.yanitla(
            "uyeler", YerelYanit::json(R"({"ok":true,"uyeler":[{"kullanici_id":4,"ad":"Ali","ben":true}]})"));
        auto* f = ac();
        QVERIFY(f);
        bul<TnGirdi>(f, QStringLiteral("baslik"))->setText(QStringLiteral("A"));
        // The signal comes after a failed load as well as after a good one, and wait() waits for a
        // new emission each time, so one spy serves both loads.
        QSignalSpy bitti(f, &AniFormEkrani::uyelerBitti);
        bul<QPushButton>(f, QStringLiteral("gorunurluk_kisiler"))->click();
        QVERIFY(bitti.wait());
        QCOMPARE(o->sunum.gunluk().last(), QStringLiteral("mesaj hata: Olmadı."));
        QVERIFY(bul(f, QStringLiteral("uyeHatasi"))->isVisible());
        QVERIFY(!bul(f, QStringLiteral("uyeHalkasi"))->isVisible());
        // The load isn't marked as done after a failure, and this is what lets the next tap on the
        // chip ask again. After a success a tap sends nothing.
        QVERIFY(!f->uyelerYuklu());
        bul<QPushButton>(f, QStringLiteral("gorunurluk_kisiler"))->click();
        QVERIFY(bitti.wait());
        QVERIFY(!bul(f, QStringLiteral("uyeHalkasi"))->isVisible());
        QVERIFY(!bul(f, QStringLiteral("uyeHatasi"))->isVisible());
        QVERIFY(bul(f, QStringLiteral("uyeYok"))->isVisible());
        QVERIFY(kaydet(f));
        QCOMPARE(o->sunum.gunluk().last(),
                 QStringLiteral("mesaj hata: Anıyı görebilecek en az bir kişi seçin."));
    }

    // A failed members' load is never an empty picker: its words and a retry stand in the list's
    // place; the retry shows the spinner again, then the members.
    void uyeHatasiTekrar() {
        o->servis.birKezYanitla("uyeler", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        o->servis.yanitla("uyeler",
                          YerelYanit::json(R"({"ok":true,"uyeler":[{"kullanici_id":9,"ad":"Ece"}]})"));
        auto* f = ac();
        QVERIFY(f);
        QSignalSpy bitti(f, &AniFormEkrani::uyelerBitti);
        bul<QPushButton>(f, QStringLiteral("gorunurluk_kisiler"))->click();
        QVERIFY(bitti.wait());
        auto* hata = bul(f, QStringLiteral("uyeHatasi"));
        auto* liste = bul<SatirListesi>(f, QStringLiteral("uyeListesi"));
        QVERIFY(hata->isVisible());
        QCOMPARE(bul<Yazi>(f, QStringLiteral("uyeHataMetni"))->text(), QStringLiteral("Olmadı."));
        QVERIFY(!bul(f, QStringLiteral("uyeYok"))->isVisible());
        QVERIFY(!bul(f, QStringLiteral("uyeHalkasi"))->isVisible());
        QCOMPARE(liste->sayi(), 0);
        QTest::qWait(50);
        // A non-empty result from the helper is taken as proof that the picture was written.
        QVERIFY(!resimKaydet(f, QStringLiteral("ani_formu_uye_hatasi")).isEmpty());

        bul<QPushButton>(f, QStringLiteral("uyeleriYenidenYukle"))->click();
        // Checked straight after the click, before the event loop has run, so the second answer
        // can't have arrived yet and the spinner must still be there.
        QVERIFY(bul(f, QStringLiteral("uyeHalkasi"))->isVisible());
        QVERIFY(!hata->isVisible());
        QVERIFY(bitti.wait());
        // One failed request and one from the retry. A third would mean that the form had asked
        // again by itself.
        QCOMPARE(o->servis.istekler("uyeler").size(), 2);
        QVERIFY(!hata->isVisible());
        QVERIFY(!bul(f, QStringLiteral("uyeHalkasi"))->isVisible());
        QCOMPARE(liste->sayi(), 1);
        QVERIFY(bul<Anahtar>(f, QStringLiteral("uye_9"))->isVisible());
    }

    // "Belirtilmemiş", then the 244 countries by English name in code-unit order: Åland after
    // every plain-letter name.
    void ulkeler() {
        auto* f = ac();
        QVERIFY(f);
        auto* ulkeler = bul<QComboBox>(f, QStringLiteral("kaynak_ulke"));
        QCOMPARE(ulkeler->count(), 245);
        QCOMPARE(ulkeler->itemText(0), QStringLiteral("Belirtilmemiş"));
        QCOMPARE(ulkeler->itemData(0).toString(), QString());
        // Starts at 2, so the first pair is entries 1 and 2, and "Belirtilmemiş" at 0 stays out of
        // the order. QString compares code units, and the strict sign also rules out two equal
        // names. "Å" is U+00C5, above "z" at U+007A, so it ends up last.
        for (int i = 2; i < ulkeler->count(); ++i) QVERIFY(ulkeler->itemText(i - 1) < ulkeler->itemText(i));
        QCOMPARE(ulkeler->itemText(ulkeler->count() - 1), QStringLiteral("Åland Islands"));
        QCOMPARE(ulkeler->itemData(ulkeler->count() - 1).toString(), QStringLiteral("AX"));
    }

    // The picker: by name in code-unit order, searched in lower case ("ilker" finds "İlker"),
    // its ticks kept however it closes.
    void kisiSecici_data() {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("adlar");
        // "Ç" is U+00C7 and "İ" is U+0130, both above the plain letters, so Çağla and İlker come
        // after Zeynep. A Turkish collation would give another order.
        QTest::newRow("everyone") << QString()
                                  << QStringList{"Ali Yılmaz", "Ayşe Yılmaz", "Zeynep Kaya", "Çağla Ak",
                                                 "İlker Ak"};
        // The full Unicode lower case of "İ" is "i" with a combining dot, which a plain search for
        // "ilker" would not match. This row holds the picker to finding the name all the same.
        QTest::newRow("dotted capital I") << QStringLiteral("ilker") << QStringList{"İlker Ak"};
        QTest::newRow("upper-case search") << QStringLiteral("AYŞE") << QStringList{"Ayşe Yılmaz"};
        QTest::newRow("a part of the surname") << QStringLiteral("ak") << QStringList{"Çağla Ak", "İlker Ak"};
    }
    void kisiSecici() {
        QFETCH(QString, arama);
        QFETCH(QStringList, adlar);
        // The picker works on a list it shares with its opener, which is how its ticks can survive
        // any way of closing. Person 4 is ticked here, and this must not change which names are
        // listed or their order.
        auto calisma = std::make_shared<QList<qint64>>(QList<qint64>{4});
        AniKisiSecici secici(o->baglam, calisma);
        auto* kutu = bul<QLineEdit>(&secici, QStringLiteral("kisiArama"));
        kutu->setText(arama);
        AniKisiModeli* m = secici.model();
        QStringList gorunen;
        // The rows are read right after the search text is set, so the model has to filter at once
        // and not after a delay.
        for (int i = 0; i < m->rowCount(); ++i) gorunen << m->index(i).data().toString();
        QCOMPARE(gorunen, adlar);
    }
    void kisiSeciciKapaninca() {
        CanliSunum canli(o->gezgin.get());
        // The session's usual presentation only logs, while this test needs the picker really
        // opened over the form. The live one is a local object, so the context's pointer has to be
        // put back before the function ends.
        o->baglam.sunum = &canli;
        auto* f = ac(ani_rotalari::AniFormIstegi{{}, {4}, {}, {}});
        QVERIFY(f);
        bul<QPushButton>(f, QStringLiteral("kisiSec"))->click();
        QWidget* secici = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (secici = acikIcerik(o->gezgin.get(), QStringLiteral("aniKisiSecici"))); }));
        auto* tamam = bul<QPushButton>(secici, QStringLiteral("tamam"));
        // The count on the button includes the person the form passed in, number 4, before
        // anything is tapped.
        QCOMPARE(tamam->text(), QStringLiteral("Tamam (1)"));
        auto* m = static_cast<AniKisiSecici*>(secici)->model();
        // Ticking Çağla (row 3) adds her at the end; unticking Zeynep (row 2) takes her out.
        m->degistir(3);
        // The shared list goes from [4] to [4,5] with Çağla, to [4,5,1] with Ali, and to [5,1]
        // once Zeynep is taken out. It keeps the order of ticking, not the order of the names.
        m->degistir(0);
        m->degistir(2);
        // Dismissed with Esc, not with "Tamam".
        QTest::keyClick(secici, Qt::Key_Escape);
        // The form takes the list over after the picker has closed, which needs the event loop, so
        // the result is waited for.
        QVERIFY(QTest::qWaitFor([&] { return f->kisiler() == QList<qint64>{5, 1}; }));
        QVERIFY(bul(f, QStringLiteral("kisiCipi_5")));
        QVERIFY(!bul(f, QStringLiteral("kisiCipi_4")));
        // A chip's delete mark takes its person out.
        bul<QPushButton>(f, QStringLiteral("kisiCipi_5"))->click();
        QCOMPARE(f->kisiler(), QList<qint64>{1});
        o->baglam.sunum = &o->sunum;
    }

    // Three files picked at once give three rows; each starts after the one before ended; a
    // refused one turns red with its message and a "Kaldır", and the next still goes up; a
    // finished one leaves its row for the attached list, once per media id.
    void ucDosya() {
        auto* f = ac();
        QVERIFY(f);
        // With the first upload's finish held, nothing behind it may begin, and that makes the
        // one-at-a-time rule visible.
        o->servis.tut(QStringLiteral("yukleme_bitir"));
        galeridenSec(f, {dosya(QStringLiteral("ayni1.jpg"), 3), dosya(QStringLiteral("red.jpg"), 3),
                         dosya(QStringLiteral("ayni2.jpg"), 3)});
        QVERIFY(QTest::qWaitFor([&] { return yuklemeler(f)->sayi() == 3; }));
        QVERIFY(QTest::qWaitFor([&] { return !o->servis.istekler("yukleme_bitir").isEmpty(); }));
        // If uploads ran side by side, the second one's start would show up during this pause and
        // break the comparison below.
        QTest::qWait(50);
        QCOMPARE(eylemler(), (QStringList{"yukleme_basla ", "yukleme_parca ayni1-1", "yukleme_bitir "}));
        o->servis.birak(QStringLiteral("yukleme_bitir"));
        // The spy may be set up after the release, because the answers are handled once the event
        // loop runs again. The signal counts the refused file too, hence 3.
        QSignalSpy bitti(f, &AniFormEkrani::dosyaBitti);
        QVERIFY(QTest::qWaitFor([&] { return bitti.size() == 3; }));
        // The refused upload stops after its one chunk: it isn't sent again and no finish follows
        // for "red-2". The third file then starts as if nothing had happened.
        QCOMPARE(eylemler(), (QStringList{"yukleme_basla ", "yukleme_parca ayni1-1", "yukleme_bitir ",
                                          "yukleme_basla ", "yukleme_parca red-2", "yukleme_basla ",
                                          "yukleme_parca ayni2-3", "yukleme_bitir "}));
        QCOMPARE(yuklemeler(f)->sayi(), 1);
        QWidget* kirmizi = yuklemeler(f)->satir(0);
        QCOMPARE(bul<Yazi>(kirmizi, QStringLiteral("ad"))->text(), QStringLiteral("red.jpg"));
        QCOMPARE(bul<Yazi>(kirmizi, QStringLiteral("hata"))->text(), QStringLiteral("Dosya çok büyük."));
        QVERIFY(bul<Yazi>(kirmizi, QStringLiteral("hata"))->isVisible());
        QVERIFY(!bul(kirmizi, QStringLiteral("ilerleme"))->isVisible());
        QVERIFY(bul(kirmizi, QStringLiteral("kaldir"))->isVisible());
        // Two files were finished but both came back as media item 55, so the second adds no row
        // and no second entry in medyalar().
        QCOMPARE(ekliler(f)->sayi(), 1);
        QCOMPARE(f->medyalar().size(), 1);
        QCOMPARE(static_cast<ListeSatiri*>(ekliler(f)->satir(0))->altBaslik()->text(),
                 QStringLiteral("zaten arşivde"));
        // A failed row blocks nothing; "Kaldır" takes it away.
        bul<QToolButton>(kirmizi, QStringLiteral("kaldir"))->click();
        QCOMPARE(yuklemeler(f)->sayi(), 0);
        bul<TnGirdi>(f, QStringLiteral("baslik"))->setText(QStringLiteral("A"));
        QVERIFY(kaydet(f));
        QVERIFY(govde("ani_ekle").contains(R"("medya_ids":[55])"));
    }

    // The bar runs without a value until the first chunk's share, then shows each one; an
    // empty file sends no chunk and its bar runs without a value until the item comes.
    void ilerleme_data() {
        QTest::addColumn<qsizetype>("boyut");
        QTest::addColumn<QList<int>>("degerler");  // the bar's value after each chunk, of 1000
        // The chunks are 4, 4 and 2 MiB, so the bar stands at 4/10, 8/10 and 10/10 of its 1000
        // steps.
        QTest::newRow("10 MiB in 4 MiB chunks") << qsizetype(10 * 1024 * 1024) << QList<int>{400, 800, 1000};
        QTest::newRow("empty file") << qsizetype(0) << QList<int>{};
    }
    void ilerleme() {
        QFETCH(qsizetype, boyut);
        QFETCH(QList<int>, degerler);
        auto* f = ac();
        QVERIFY(f);
        o->servis.tut(QStringLiteral("yukleme_parca"));
        // With the finish held as well, the row stays in the list after its last chunk, so the
        // value 1000 can still be read. For the empty file the same hold keeps the valueless bar
        // in view.
        o->servis.tut(QStringLiteral("yukleme_bitir"));
        galeridenSec(f, {dosya(QStringLiteral("video.mp4"), boyut)});
        QVERIFY(QTest::qWaitFor([&] { return yuklemeler(f)->sayi() == 1; }));
        auto* cubuk = bul<QProgressBar>(yuklemeler(f), QStringLiteral("ilerleme"));
        QVERIFY(cubuk);
        // A QProgressBar whose minimum and maximum are both 0 shows a running bar without a value,
        // so the maximum tells the two states apart.
        QCOMPARE(cubuk->maximum(), 0);  // no value
        for (int i = 0; i < degerler.size(); ++i) {
            QVERIFY(QTest::qWaitFor([&] { return o->servis.istekler("yukleme_parca").size() == i + 1; }));
            // Exactly one answer was waiting, so the chunks of a file go up one after another and
            // never two at once.
            QCOMPARE(o->servis.birak(QStringLiteral("yukleme_parca")), 1);
            // The hold is renewed before the event loop runs, so the next chunk is caught too and
            // the bar can be read between the steps.
            o->servis.tut(QStringLiteral("yukleme_parca"));
            QVERIFY(QTest::qWaitFor([&] { return cubuk->maximum() > 0 && cubuk->value() == degerler[i]; }));
        }
        QVERIFY(QTest::qWaitFor([&] { return !o->servis.istekler("yukleme_bitir").isEmpty(); }));
        QCOMPARE(o->servis.istekler("yukleme_parca").size(), degerler.size());
        if (degerler.isEmpty()) QCOMPARE(cubuk->maximum(), 0);
        o->servis.birak(QStringLiteral("yukleme_bitir"));
        QVERIFY(QTest::qWaitFor([&] { return yuklemeler(f)->sayi() == 0; }));
        QCOMPARE(ekliler(f)->sayi(), 1);
    }

    // Detaching an item of an edited memory leaves its id out of the save.
    void ayirma() {
        auto* f = ac(duzenle(
            R"({"id":40,"baslik":"Düğün","medya":[{"id":61,"tur":"ses"},{"id":62,"tur":"belge","ad":"Tapu"}],)"
            R"("etiketler":[],"yetki":{}})"));
        QVERIFY(f);
        QCOMPARE(ekliler(f)->sayi(), 2);
        auto* ilk = static_cast<ListeSatiri*>(ekliler(f)->satir(0));
        // An attached item without a name shows its kind instead, here "ses"; the second one shows
        // its name "Tapu".
        QCOMPARE(ilk->baslik()->text(), QStringLiteral("ses"));
        QCOMPARE(static_cast<ListeSatiri*>(ekliler(f)->satir(1))->baslik()->text(), QStringLiteral("Tapu"));
        bul<QToolButton>(ilk, QStringLiteral("kaldir"))->click();
        QCOMPARE(ekliler(f)->sayi(), 1);
        QVERIFY(kaydet(f));
        QVERIFY(govde("ani_guncelle").contains(R"("medya_ids":[62])"));
    }

    // Closed with two uploads queued, the form shows nothing more, and both still reach the
    // service to their end.
    void kapaninca() {
        auto* f = ac();
        QVERIFY(f);
        // Keeps the first upload in the middle of its chunk and the second in the queue at the
        // moment the form closes.
        o->servis.tut(QStringLiteral("yukleme_parca"));
        galeridenSec(f, {dosya(QStringLiteral("a.jpg"), 3), dosya(QStringLiteral("b.jpg"), 3)});
        QVERIFY(QTest::qWaitFor([&] { return !o->servis.istekler("yukleme_parca").isEmpty(); }));
        o->gezgin->pop();
        // Leaving the form without a save answers the route with false. The form must not be
        // touched after this point.
        QVERIFY(!bekle(std::move(*sonuc_)));
        o->servis.birak(QStringLiteral("yukleme_parca"));
        // The queue belongs to the session's context and not to the form, so the second file
        // starts after the first although no page is waiting for it.
        QVERIFY(QTest::qWaitFor([&] { return o->servis.istekler("yukleme_bitir").size() == 2; }));
        QCOMPARE(eylemler(), (QStringList{"yukleme_basla ", "yukleme_parca a-1", "yukleme_bitir ",
                                          "yukleme_basla ", "yukleme_parca b-2", "yukleme_bitir "}));
        QTest::qWait(50);
        QCOMPARE(o->baglam.yuklemeler->bekleyen(), 0);
        // An empty log shows that neither the closing nor the two finished uploads put up a
        // message.
        QVERIFY(o->sunum.gunluk().isEmpty());
    }

    // Looked at by eye: a new memory with a tagged person, an attached item, a failed and a
    // running upload, and the visibility's members.
    void resim_data() { sayfa_oturumu::resimSatirlari(); }
    void resim() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Prepares the session for the row's language and scale and returns the ending that keeps
        // the pictures of different rows apart by name.
        const QString ek = sayfa_oturumu::resimHazirla(*o, dil, olcek);
        o->servis.yanitla("uyeler",
                          YerelYanit::json(R"({"ok":true,"uyeler":[{"kullanici_id":9,"ad":"Ece Yılmaz"}]})"));
        ani_rotalari::AniFormIstegi istek;
        istek.kisiler = {2, 5};
        istek.medyalar = {kayit(R"({"id":31,"tur":"foto","ad":"bayram.jpg","yinelenen":true})")};
        auto* f = ac(istek);
        QVERIFY(f);
        bul<TnGirdi>(f, QStringLiteral("baslik"))->setText(QStringLiteral("Bayram buluşması"));
        bul<QPlainTextEdit>(f, QStringLiteral("metin"))
            ->setPlainText(QStringLiteral("Bütün aile dedemin evinde."));
        o->servis.tut(QStringLiteral("yukleme_parca"));
        // The first file is there to fail. The second has 12 bytes in chunks of 4, so it needs
        // three chunks and can be stopped partway.
        galeridenSec(f, {dosya(QStringLiteral("red.jpg"), 3), dosya(QStringLiteral("kucuk.mp4"), 12)});
        QSignalSpy bitti(f, &AniFormEkrani::dosyaBitti);
        QVERIFY(QTest::qWaitFor([&] { return o->servis.istekler("yukleme_parca").size() == 1; }));
        o->servis.birak(QStringLiteral("yukleme_parca"));
        // Holding again at once catches the second file's first chunk, while the refusal just
        // released turns the first row red.
        o->servis.tut(QStringLiteral("yukleme_parca"));
        QVERIFY(bitti.wait());
        QVERIFY(QTest::qWaitFor([&] { return o->servis.istekler("yukleme_parca").size() == 2; }));
        o->servis.birak(QStringLiteral("yukleme_parca"));
        o->servis.tut(QStringLiteral("yukleme_parca"));
        // The third request is the second chunk of "kucuk.mp4". It stays held, so the pictures
        // show a bar at one third, with 4 of 12 bytes sent.
        QVERIFY(QTest::qWaitFor([&] { return o->servis.istekler("yukleme_parca").size() == 3; }));
        QSignalSpy uyeler(f, &AniFormEkrani::uyelerBitti);
        bul<QPushButton>(f, QStringLiteral("gorunurluk_kisiler"))->click();
        QVERIFY(uyeler.wait());
        QTest::qWait(50);
        QVERIFY(!resimKaydet(f, QStringLiteral("ani_formu_") + ek).isEmpty());
        auto* kaydirma = bul<QScrollArea>(f, QStringLiteral("aniFormSayfasi"))->verticalScrollBar();
        // The form is taller than its view, so a second picture is taken from the bottom, where
        // the first one doesn't reach.
        kaydirma->setValue(kaydirma->maximum());
        QVERIFY(!resimKaydet(f, QStringLiteral("ani_formu_alt_") + ek).isEmpty());

        CanliSunum canli(o->gezgin.get());
        o->baglam.sunum = &canli;
        bul<QPushButton>(f, QStringLiteral("kisiSec"))->click();
        QVERIFY(
            QTest::qWaitFor([&] { return acikIcerik(o->gezgin.get(), QStringLiteral("aniKisiSecici")); }));
        QTest::qWait(50);
        // This picture is taken of the navigator and not of the form, because the picker lies in a
        // layer above the form's page.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("ani_formu_secici_") + ek).isEmpty());
        // The picker is closed while the live presentation that opened it still exists, and only
        // then does the context go back to the logging one.
        o->gezgin->katmanlar().last()->kapat();
        o->baglam.sunum = &o->sunum;
        o->servis.birak(QStringLiteral("yukleme_parca"));
    }
};

// The macro supplies main() with a QApplication, which the widgets need. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstAniFormEkrani)
#include "tst_ani_form_ekrani.moc"
