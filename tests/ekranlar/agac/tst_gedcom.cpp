// GEDCOM import and export against the local service: the file checks before any upload, the
// upload's fields, the report's count rule and tag order, the reload after a new tree, and the
// export's dialog, cleaned name, private file and share.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/canli_sunum.h"
#include "destek/cok_parcali.h"
#include "destek/dil_olcek.h"
#include "destek/dosya_modu.h"
#include "destek/gercek_pencere.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/gedcom.h"
#include "platform/ozel_dosya.h"

namespace {

// The recording presenter that also notes the texts of each dialog's content before it goes.
struct GorenSunum : KayitliSunum {
    // Entry i belongs to the dialog at index i of gosterilenler; gorulenRapor pairs the two lists
    // by that index, so they must grow and be cleared together.
    QList<QHash<QString, QString>> icerikler;
    QList<KatmanSecenek> secenekler;
    // The texts are copied into plain strings before the base class gets the content, so a test
    // can read them after the widgets are gone. A null content still adds an empty map, which
    // keeps the indexes in step. Labels without an object name are skipped, and of two labels with
    // one name a single text remains.
    QCoro::Task<QVariant> diyalog(QWidget* icerik, KatmanSecenek secenek) override {
        QHash<QString, QString> metinler;
        if (icerik)
            for (auto* l : icerik->findChildren<QLabel*>())
                if (!l->objectName().isEmpty()) metinler.insert(l->objectName(), l->text());
        icerikler << metinler;
        secenekler << secenek;
        return KayitliSunum::diyalog(icerik, secenek);
    }
};

}  // namespace

// Each test queues the service's answer and the picker's or dialog's reply first, then runs the
// import or export to its end, and only then compares the presenter's log, the requests recorded
// by the service and the shared files. The session and the presenter are new for each test and
// each data row, while the two temporary folders last for the whole run.
class TstGedcom : public QObject {
    Q_OBJECT

    QTemporaryDir onbellek_;
    // Holds the files offered to the picker. Tests reuse names such as a.ged, which works because
    // dosyaYap opens the file for writing, truncating it, and then sets its size anew.
    QTemporaryDir dosyalar_;
    // Its context holds a plain pointer to the presenter below, so the presenter has to outlive
    // the session's use of it.
    std::unique_ptr<Oturum> o;
    std::unique_ptr<GorenSunum> sunum;

    // Sets only the length and writes no content, so a file at the 20 MiB limit needs no buffer of
    // that size. Returns an empty path if the file can't be opened or resized.
    QString dosyaYap(const QString& ad, qint64 boyut) {
        const QString yol = dosyalar_.path() + u'/' + ad;
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(boyut)) return {};
        return yol;
    }
    // Picks `ad` of `boyut` bytes and runs the import with the tree name `agacAdi`.
    std::optional<qint64> iceAktar(const QString& ad, qint64 boyut, const QString& agacAdi = {}) {
        // The reply must be queued before the import starts, because the import asks the picker
        // for it while it runs.
        o->platform.dosyaSecici.cevaplar.push_back(dosyaYap(ad, boyut));
        // The asking widget lives on the stack; that holds because bekle returns only when the
        // import has finished with it.
        QWidget soran;
        return bekle(gedcom::gedcomIceAktar(o->baglam, &soran, agacAdi));
    }
    // Joins raw JSON, so a row can pass a report of any type, even a plain string. An empty
    // argument leaves its key out: a report of {} with the default id gives
    // {"ok":true,"agac_id":7,"rapor":{}}, and an empty id drops agac_id.
    void raporYanitla(const QByteArray& rapor, const QByteArray& agacId = "7") {
        QByteArray govde = "{\"ok\":true";
        if (!agacId.isEmpty()) govde += ",\"agac_id\":" + agacId;
        if (!rapor.isEmpty()) govde += ",\"rapor\":" + rapor;
        o->servis.yanitla("gedcom_ice_aktar", YerelYanit::json(govde + "}"));
    }
    // Returns the label texts of the first report dialog, keyed by object name, or an empty map if
    // none was shown. A test that imports twice must clear both lists in between, or it reads the
    // first report again.
    QHash<QString, QString> gorulenRapor() const {
        for (int i = 0; i < sunum->gosterilenler.size(); ++i)
            if (sunum->gosterilenler[i].baslik == u"gedcomRaporu") return sunum->icerikler[i];
        return {};
    }
    // One entry per upload request, with its field names joined by commas, so comparing the list
    // checks the number of uploads and their fields at once.
    QStringList yuklemeler() const {
        QStringList l;
        for (const auto& i : o->servis.istekler("gedcom_ice_aktar"))
            l << cok_parcali::alanAdlari(i.govde).join(u',');
        return l;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(onbellek_.isValid() && dosyalar_.isValid());
        // Must be set before the first session is made in init, so that the cache, and with it the
        // exported files, lands in the temporary folder and not in the user's own.
        // disaAktarmaDosyasi checks that the path starts there.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(onbellek_.path()));
        tema::uygula(*qApp);
    }
    void init() {
        o = std::make_unique<Oturum>();
        sunum = std::make_unique<GorenSunum>();
        o->baglam.sunum = sunum.get();
        o->yukle();
        // Forgets the requests made while loading the session, so the counts in the tests cover
        // only what the import or export sent.
        o->servis.kayitlariSil();
    }
    void cleanup() {
        // The session goes first because its context still points at the presenter.
        o.reset();
        sunum.reset();
    }

    // The name and size checks come before any upload; the upload has the single file field.
    void dosyaDenetimi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<qint64>("boyut");
        QTest::addColumn<QString>("hata");  // empty: uploaded
        const QString uzanti = QStringLiteral("Lütfen .ged uzantılı bir GEDCOM dosyası seçin.");
        const QString buyuk = QStringLiteral("GEDCOM dosyası en fazla 20 MB olabilir.");
        // 20 × 1024 × 1024 is 20,971,520, so this file is over by a single byte and the next row
        // sits exactly on the limit, which is still accepted.
        QTest::newRow("one byte over") << "a.ged" << qint64(20'971'521) << buyuk;
        QTest::newRow("exactly 20 MiB") << "a.ged" << qint64(20'971'520) << "";
        // The extension is compared without regard to case.
        QTest::newRow("capitals") << "AILE.GED" << qint64(10) << "";
        QTest::newRow(".gedcom") << "aile.gedcom" << qint64(10) << uzanti;
        QTest::newRow("no extension") << "aile" << qint64(10) << uzanti;
        // Only the end of the name counts; a .ged further in doesn't make it a GEDCOM file.
        QTest::newRow("ged inside the name") << "aile.ged.txt" << qint64(10) << uzanti;
    }
    void dosyaDenetimi() {
        QFETCH(QString, ad);
        QFETCH(qint64, boyut);
        QFETCH(QString, hata);
        // A good answer is queued for the refused files too, so a missing check would show up as
        // an upload and an id of 7 rather than as a service error.
        raporYanitla(R"({"kisi":1})");
        const auto id = iceAktar(ad, boyut);
        QCOMPARE(o->platform.dosyaSecici.istekler.size(), 1);
        QVERIFY(o->platform.dosyaSecici.istekler[0].filtreler.isEmpty());  // any file may be picked
        if (hata.isEmpty()) {
            QCOMPARE(yuklemeler(), QStringList{"dosya"});
            QCOMPARE(id, std::optional<qint64>(7));
            // Compares only the first two log entries; sonrasi checks the whole log, including
            // what follows the report.
            QCOMPARE(sunum->gunluk().mid(0, 2),
                     (QStringList{"diyalog: gedcomIlerleme", "diyalog: gedcomRaporu"}));
        } else {
            QVERIFY(o->servis.istekler("gedcom_ice_aktar").isEmpty());
            QCOMPARE(id, std::nullopt);
            // The whole log is the one error message, so the progress dialog never opened for a
            // refused file.
            QCOMPARE(sunum->gunluk(), QStringList{"mesaj hata: " + hata});
        }
    }

    // The progress dialog neither a click outside nor Esc closes.
    void ilerlemeKapanmaz() {
        raporYanitla(R"({})");
        iceAktar(QStringLiteral("a.ged"), 10);
        // Two dialogs open, the progress first and the report second, which is why index 0 below
        // is the progress dialog.
        QCOMPARE(sunum->secenekler.size(), 2);
        QVERIFY(!sunum->secenekler[0].disaridanKapanir);
        QVERIFY(!sunum->secenekler[0].escKapatir);
    }

    void agacAdiAlani_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("alanlar");
        // An empty value means that no name field is expected, and the test then skips the check
        // of its content.
        QTest::addColumn<QString>("gonderilenAd");
        QTest::newRow("empty") << ""
                               << "dosya"
                               << "";
        QTest::newRow("blank") << "   "
                               << "dosya"
                               << "";
        // Spaces at the ends go, the one inside stays: "  Soy Ağacı " is sent as "Soy Ağacı". A
        // name made of spaces alone counts as none, as the row above shows.
        QTest::newRow("trimmed") << "  Soy Ağacı "
                                 << "ad,dosya"
                                 << "Soy Ağacı";
    }
    void agacAdiAlani() {
        QFETCH(QString, ad);
        QFETCH(QString, alanlar);
        QFETCH(QString, gonderilenAd);
        raporYanitla(R"({})");
        iceAktar(QStringLiteral("aile.ged"), 10, ad);
        QCOMPARE(yuklemeler(), QStringList{alanlar});
        const QByteArray govde = o->servis.istekler("gedcom_ice_aktar").first().govde;
        // The upload must not name an existing tree. The file's content can't match by accident,
        // since dosyaYap writes no text into it.
        QVERIFY(!govde.contains("agac_id"));
        if (!gonderilenAd.isEmpty())
            QVERIFY(govde.contains("name=\"ad\"\r\n\r\n" + gonderilenAd.toUtf8() + "\r\n"));
    }

    // The count rule on every count, the sum of the skipped tags and their line in the answer's
    // key order (not sorted).
    void rapor_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("ozet");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("kirik");
        QTest::addColumn<QString>("atlanan");
        QTest::addColumn<QString>("satir");  // "-" for no line
        // The text "12" counts as 12, the real 3.9 is cut to 3 and the unreadable "x" becomes 0.
        // The missing kirik_baglanti is 0 as well, and the skipped tags add up as 4 + 2 = 6.
        QTest::newRow("the example answer")
            << QByteArray(R"({"kisi":"12","aile":3.9,"anlasilamayan_tarih":"x",)"
                          R"("atlanan_etiketler":{"_UID":4,"NOTE":"2"}})")
            << "12 kişi, 3 aile aktarıldı"
            << "0"
            << "0"
            << "6"
            << "_UID (4), NOTE (2)";
        // Sorted keys would start with AAA, so this row fails if the report passes through a
        // container that orders its keys.
        QTest::newRow("keys kept in the answer's order")
            << QByteArray(R"({"kisi":2,"aile":1,"atlanan_etiketler":{"ZZZ":1,"AAA":2,"_MM":3}})")
            << "2 kişi, 1 aile aktarıldı"
            << "0"
            << "0"
            << "6"
            << "ZZZ (1), AAA (2), _MM (3)";
        // -2.7 becomes -2, where rounding down would give -3.
        QTest::newRow("negative reals cut toward zero, digit texts")
            << QByteArray(R"({"kisi":-2.7,"aile":"0","anlasilamayan_tarih":"5","kirik_baglanti":2.0})")
            << "-2 kişi, 0 aile aktarıldı"
            << "5"
            << "2"
            << "0"
            << "-";
        // A text must be a whole number throughout: "12a" is not read as 12, and "3.5" gives 0
        // although the real 3.9 above gives 3. A boolean true is not 1. The tag with an unreadable
        // count stays in the line as 0, so the sum is 0 + 7 = 7.
        QTest::newRow("unreadable counts are 0, also in the tag line")
            << QByteArray(R"({"kisi":"12a","aile":true,"kirik_baglanti":"3.5",)"
                          R"("atlanan_etiketler":{"SOUR":"x","OBJE":"7"}})")
            << "0 kişi, 0 aile aktarıldı"
            << "0"
            << "0"
            << "7"
            << "SOUR (0), OBJE (7)";
        QTest::newRow("empty tag map")
            << QByteArray(R"({"kisi":1,"aile":1,"atlanan_etiketler":{}})") << "1 kişi, 1 aile aktarıldı"
            << "0"
            << "0"
            << "0"
            << "-";
        // A list in place of the map counts as no tags at all: the sum is 0 and the line is left
        // out.
        QTest::newRow("tags not a map")
            << QByteArray(R"({"atlanan_etiketler":["NOTE"]})") << "0 kişi, 0 aile aktarıldı"
            << "0"
            << "0"
            << "0"
            << "-";
        // The answer's rapor is a JSON string here; the report dialog still opens, with zeros.
        QTest::newRow("report not a map") << QByteArray(R"("rapor")") << "0 kişi, 0 aile aktarıldı"
                                          << "0"
                                          << "0"
                                          << "0"
                                          << "-";
        // The empty array makes raporYanitla leave the rapor key out altogether.
        QTest::newRow("no report") << QByteArray() << "0 kişi, 0 aile aktarıldı"
                                   << "0"
                                   << "0"
                                   << "0"
                                   << "-";
    }
    void rapor() {
        QFETCH(QByteArray, json);
        QFETCH(QString, ozet);
        QFETCH(QString, tarih);
        QFETCH(QString, kirik);
        QFETCH(QString, atlanan);
        QFETCH(QString, satir);
        raporYanitla(json);
        iceAktar(QStringLiteral("a.ged"), 10);
        const auto r = gorulenRapor();
        // The summary is expected in each row, so this comparison also proves that a report was
        // shown; without one the map is empty and the text would not match.
        QCOMPARE(r.value(QStringLiteral("raporOzeti")), ozet);
        QCOMPARE(r.value(QStringLiteral("anlasilamayanTarih")), tarih);
        QCOMPARE(r.value(QStringLiteral("kirikBaglanti")), kirik);
        QCOMPARE(r.value(QStringLiteral("atlananEtiketler")), atlanan);
        // The default "-" tells a label that was not made from one with an empty text.
        QCOMPARE(r.value(QStringLiteral("etiketSatiri"), QStringLiteral("-")), satir);
    }

    void raporDosyaVeUyarilar() {
        raporYanitla(R"({"dosya":"aile.ged","uyarilar":["Bir","İki"]})");
        iceAktar(QStringLiteral("a.ged"), 10);
        QCOMPARE(gorulenRapor().value(QStringLiteral("raporDosyasi")), QStringLiteral("aile.ged"));
        QVERIFY(gorulenRapor().contains(QStringLiteral("uyarilarBasligi")));
        // Both lists are emptied together, so that gorulenRapor finds the second report and its
        // index still fits.
        sunum->gosterilenler.clear();
        sunum->icerikler.clear();
        raporYanitla(R"({"dosya":"","uyarilar":[]})");
        iceAktar(QStringLiteral("a.ged"), 10);
        QVERIFY(!gorulenRapor().contains(QStringLiteral("raporDosyasi")));
        QVERIFY(!gorulenRapor().contains(QStringLiteral("uyarilarBasligi")));
    }

    // With a tree id the state reloads and selects it; without one nothing reloads; a reload
    // failure shows after the report and the id still comes back.
    void sonrasi_data() {
        QTest::addColumn<QByteArray>("agacId");
        QTest::addColumn<bool>("meHatali");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<qint64>("sonuc");  // 0: none
        // The session starts on tree 5, so 5 here means that the selection didn't change.
        QTest::addColumn<qint64>("secili");
        const QStringList temel{"diyalog: gedcomIlerleme", "diyalog: gedcomRaporu"};
        QTest::newRow("new tree selected") << QByteArray("7") << false << temel << qint64(7) << qint64(7);
        QTest::newRow("no agac_id: no reload") << QByteArray() << false << temel << qint64(0) << qint64(5);
        // The import itself succeeded, so 7 still comes back although the failed reload leaves
        // tree 5 selected.
        QTest::newRow("reload fails after the report")
            << QByteArray("7") << true << (QStringList(temel) << "mesaj hata: Yüklenemedi.") << qint64(7)
            << qint64(5);
    }
    void sonrasi() {
        QFETCH(QByteArray, agacId);
        QFETCH(bool, meHatali);
        QFETCH(QStringList, gunluk);
        QFETCH(qint64, sonuc);
        QFETCH(qint64, secili);
        raporYanitla(R"({"kisi":1})", agacId);
        if (meHatali)
            o->servis.yanitla("me", YerelYanit::json(R"({"ok":false,"error":"x","message":"Yüklenemedi."})"));
        const auto id = iceAktar(QStringLiteral("a.ged"), 10);
        QCOMPARE(id, sonuc ? std::optional<qint64>(sonuc) : std::nullopt);
        QCOMPARE(sunum->gunluk(), gunluk);
        // Exactly one reload when there is an id, also in the row where it fails: the request is
        // not repeated.
        QCOMPARE(o->servis.istekler("me").size(), agacId.isEmpty() ? 0 : 1);
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(secili));
    }

    void yuklemeHatasi() {
        o->servis.yanitla("gedcom_ice_aktar",
                          YerelYanit::json(R"({"ok":false,"error":"gedcom","message":"Dosya okunamadı."})"));
        // The service's own message is shown after the progress dialog, no report follows and no
        // id comes back.
        QCOMPARE(iceAktar(QStringLiteral("a.ged"), 10), std::nullopt);
        QCOMPARE(sunum->gunluk(), (QStringList{"diyalog: gedcomIlerleme", "mesaj hata: Dosya okunamadı."}));
    }

    // The service starts its answer and stalls halfway: once the read deadline passes without a
    // byte, long before the upload's own deadline, the error is shown and the progress dialog,
    // which neither Esc nor a click closes, goes.
    void durakalanYanit() {
        // This presenter opens its dialogs in the session's navigator, so the test can watch the
        // progress dialog appear and go, and it keeps a log as well.
        CanliSunum canli(o->gezgin.get());
        o->baglam.sunum = &canli;
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        // The upload's 30 seconds and the 60 seconds set next lie far beyond the 300 ms read
        // deadline, so the time check further down shows which of them ended the wait.
        o->api->yuklemeSureleri.dosya = std::chrono::seconds(30);
        o->api->sureleriAyarla(std::chrono::seconds(60), std::chrono::milliseconds(300));
        // Complete, this answer would be a success with id 7, so the empty result below can come
        // only from the stall.
        YerelYanit yarim = YerelYanit::json(R"({"ok":true,"agac_id":7,"rapor":{"kisi":1,"aile":0}})");
        yarim.yarida = true;
        o->servis.yanitla("gedcom_ice_aktar", yarim);
        o->platform.dosyaSecici.cevaplar.push_back(dosyaYap(QStringLiteral("a.ged"), 10));
        QWidget soran;
        QElapsedTimer sure;
        sure.start();
        // The task is kept and not awaited yet, because the test first has to see the progress
        // dialog open; bekle then takes the task over and waits for its result.
        auto gorev = gedcom::gedcomIceAktar(o->baglam, &soran, {});
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("gedcomIlerleme")));
        QCOMPARE(bekle(std::move(gorev)), std::nullopt);
        QVERIFY2(sure.elapsed() < 10000, qPrintable(QString::number(sure.elapsed())));
        QTRY_VERIFY(!acikIcerik(o->gezgin.get(), QStringLiteral("gedcomIlerleme")));
        QCOMPARE(canli.gunluk(),
                 (QStringList{"diyalog: gedcomIlerleme", "mesaj hata: Dosya yüklenemedi: bağlantı sorunu."}));
        // A stalled upload is not sent a second time.
        QCOMPARE(o->servis.istekler("gedcom_ice_aktar").size(), 1);
    }

    void secimIptal() {
        // No reply is queued for the picker, which stands for a cancelled choice: no id, no
        // message and no request to any endpoint.
        QWidget soran;
        QCOMPARE(bekle(gedcom::gedcomIceAktar(o->baglam, &soran, {})), std::nullopt);
        QVERIFY(sunum->gunluk().isEmpty());
        QVERIFY(o->servis.istekler().isEmpty());
    }

    // The dialog only from level 4; the switch decides `yasayanlar`; below 4 on a tree
    // scheduled for deletion it starts at once.
    void disaAktarSoru_data() {
        QTest::addColumn<QByteArray>("agac");
        // 1 is the dialog's reply with the switch off and 2 with it on; an invalid value means
        // that the dialog was dismissed.
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<QString>("yasayanlar");  // "-": no request; "": left out
        const QString hazir = QStringLiteral("mesaj: GEDCOM dosyası hazırlanıyor…");
        QTest::newRow("level 4, switch off")
            << QByteArray(R"({"id":5,"ad":"Yılmaz","rol_seviye":4})") << QVariant(1)
            << QStringList{"diyalog: gedcomDisaAktarma", hazir} << "";
        QTest::newRow("level 4, switch on")
            << QByteArray(R"({"id":5,"ad":"Yılmaz","rol_seviye":4})") << QVariant(2)
            << QStringList{"diyalog: gedcomDisaAktarma", hazir} << "dahil";
        QTest::newRow("level 4, dismissed") << QByteArray(R"({"id":5,"ad":"Yılmaz","rol_seviye":4})")
                                            << QVariant() << QStringList{"diyalog: gedcomDisaAktarma"} << "-";
        // The reply 2 is offered on purpose: no dialog asks for it, so the request must go out
        // without yasayanlar.
        QTest::newRow("level 3, scheduled for deletion")
            << QByteArray(R"({"id":5,"ad":"Yılmaz","rol_seviye":3,"silme_planlanan":"2027-01-01"})")
            << QVariant(2) << QStringList{hazir} << "";
    }
    void disaAktarSoru() {
        QFETCH(QByteArray, agac);
        QFETCH(QVariant, cevap);
        QFETCH(QStringList, gunluk);
        QFETCH(QString, yasayanlar);
        o->agacYanitla(agac);
        // The tree's answer takes effect only once the state has reloaded, and that reload's own
        // requests are then cleared from the record.
        bekle(o->durum->yenile());
        o->servis.kayitlariSil();
        YerelYanit dosya;
        dosya.govde = "0 HEAD\n0 TRLR\n";
        dosya.basliklar = {{"Content-Type", "text/plain"}};
        o->servis.yanitla("gedcom_disa_aktar", dosya);
        if (cevap.isValid()) sunum->cevaplar << cevap;
        QWidget soran;
        // Goes through the route and so covers its wiring too, whereas disaAktarmaDosyasi calls
        // the export function directly.
        bekle(rota::ac(o->baglam, agac_rotalari::gedcomDisaAktar, &soran));
        QCOMPARE(sunum->gunluk(), gunluk);
        const auto istekler = o->servis.istekler("gedcom_disa_aktar");
        if (yasayanlar == u"-") {
            QVERIFY(istekler.isEmpty());
            QVERIFY(o->platform.paylasim.paylasimlar.isEmpty());
            return;
        }
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        // An absent parameter and an empty one differ here: with the switch off yasayanlar must be
        // missing from the query, not sent without a value.
        QCOMPARE(istekler[0].sorguDegeri(QStringLiteral("yasayanlar")),
                 yasayanlar.isEmpty() ? std::nullopt : std::optional<QString>(yasayanlar));
        QCOMPARE(o->platform.paylasim.paylasimlar.size(), 1);
    }

    // The name cleaned as the rule says, written owner-only into the private folder and shared
    // as text.
    void disaAktarmaDosyasi_data() {
        QTest::addColumn<QByteArray>("agac");
        QTest::addColumn<QString>("dosyaAdi");
        // Forbidden characters are removed and not replaced, so "Dağ/Ova" closes up to "DağOva",
        // while the space before "Soy" stays. Level 3 in these rows keeps the question dialog
        // away.
        QTest::newRow("separators and marks")
            << QByteArray(R"({"id":5,"ad":"Dağ/Ova: Soy?","rol_seviye":3})") << "DağOva Soy.ged";
        // After the removal only the two outer spaces are left; trimmed, the name is empty and
        // falls back to "aile".
        QTest::newRow("every forbidden character")
            << QByteArray("{\"id\":5,\"ad\":\" \\\\/:*?\\\"<>|\\u0001\\t\\u001f \",\"rol_seviye\":3}")
            << "aile.ged";
        QTest::newRow("empty name") << QByteArray(R"({"id":5,"ad":"","rol_seviye":3})") << "aile.ged";
        QTest::newRow("no name") << QByteArray(R"({"id":5,"rol_seviye":3})") << "aile.ged";
        // Cut to 255 bytes with its extension, so the file system takes it.
        QTest::newRow("long in bytes")
            << QByteArray(R"({"id":5,"rol_seviye":3,"ad":")" + QString(110, QChar(0x6F22)).toUtf8() + R"("})")
            << QString(QString(83, QChar(0x6F22)) + ".ged");
        // The raw string passes \n to the JSON parser, which turns it into a real line break; it
        // is dropped without leaving a space.
        QTest::newRow("control characters inside")
            << QByteArray(R"({"id":5,"ad":"Kaya\nAilesi","rol_seviye":3})") << "KayaAilesi.ged";
    }
    void disaAktarmaDosyasi() {
        QFETCH(QByteArray, agac);
        QFETCH(QString, dosyaAdi);
        o->agacYanitla(agac);
        bekle(o->durum->yenile());
        YerelYanit dosya;
        dosya.govde = "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n";
        dosya.basliklar = {{"Content-Type", "text/plain"}};
        o->servis.yanitla("gedcom_disa_aktar", dosya);
        QWidget soran;
        bekle(gedcom::gedcomDisaAktar(o->baglam, &soran));
        const QString beklenenYol = ozel_dosya::klasor(QStringLiteral("gedcom")) + u'/' + dosyaAdi;
        QCOMPARE(o->platform.paylasim.paylasimlar.size(), 1);
        const PaylasimIcerigi& p = o->platform.paylasim.paylasimlar.first();
        QCOMPARE(p.dosyalar, QStringList{beklenenYol});
        QCOMPARE(p.tur, QStringLiteral("text/plain"));
        QCOMPARE(p.konu, dosyaAdi);
        // The expected path comes from the same folder function as the export's, so this line
        // checks independently that it lies in the test's cache.
        QVERIFY(beklenenYol.startsWith(onbellek_.path()));
        QFile f(beklenenYol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), dosya.govde);
        // 0600 lets only the owner read and write the file; 0700 below lets only the owner list or
        // enter the folder.
        QCOMPARE(dosyaModu(beklenenYol), 0600);
        QCOMPARE(dosyaModu(ozel_dosya::klasor(QStringLiteral("gedcom"))), 0700);
    }

    void indirmeHatasi() {
        // The refusal has a JSON body in place of a GEDCOM file; its message is shown and the body
        // is not shared as if it were the export.
        o->servis.yanitla("gedcom_disa_aktar",
                          YerelYanit::json(R"({"ok":false,"error":"yetki","message":"Yetkiniz yok."})", 403));
        QWidget soran;
        bekle(gedcom::gedcomDisaAktar(o->baglam, &soran));
        QCOMPARE(sunum->gunluk(),
                 (QStringList{"mesaj: GEDCOM dosyası hazırlanıyor…", "mesaj hata: Yetkiniz yok."}));
        QVERIFY(o->platform.paylasim.paylasimlar.isEmpty());
    }

    // The two dialogs drawn for a look, in both languages and both scales.
    void gorunum_data() { dilOlcekSatirlari(); }
    void gorunum() {
        dilOlcekUygula(o->dil);
        // This window has its own navigator and presenter, separate from the session's, which come
        // into play further down.
        GercekPencere p(QSize(420, 760));
        const Kayit r = *Kayit::ayristir(
            R"({"kisi":"12","aile":3,"dosya":"aile.ged","anlasilamayan_tarih":2,"kirik_baglanti":1,)"
            R"("atlanan_etiketler":{"_UID":4,"NOTE":"2"},"uyarilar":["Satır 12: tanınmayan tarih","Satır 40: eksik aile"]})");
        // Started without waiting, since the dialog's task ends only when the dialog closes and
        // the test has to draw it while it is open.
        gorev::baslat(p.sunum.diyalog(gedcom::raporIcerigi(r)));
        QTRY_COMPARE(p.gezgin.katmanlar().size(), 1);
        QWidget* icerik = p.gezgin.katmanlar().first()->icerik();
        QVERIFY(icerik->findChild<QPushButton*>(QStringLiteral("tamam")));
        // An empty result means that no picture was saved. The row's tag in the name keeps the
        // languages and scales from overwriting each other.
        QVERIFY(!resimKaydet(&p.gezgin, QStringLiteral("gedcom_rapor_") + QTest::currentDataTag()).isEmpty());
        // Keyboard: the default button closes it.
        QTest::keyClick(icerik->findChild<QPushButton*>(QStringLiteral("tamam")), Qt::Key_Space);
        QTRY_COMPARE(p.gezgin.katmanlar().size(), 0);
        // A report from an empty object, to draw the dialog without a file name, warnings or tag
        // line.
        gorev::baslat(p.sunum.diyalog(gedcom::raporIcerigi(Kayit::nesne())));
        QTRY_COMPARE(p.gezgin.katmanlar().size(), 1);
        QVERIFY(
            !resimKaydet(&p.gezgin, QStringLiteral("gedcom_rapor_bos_") + QTest::currentDataTag()).isEmpty());
        p.gezgin.katmanlar().first()->kapat();

        // The export's question and the import's progress, over the session's own navigator.
        GercekSunum gercek(o->gezgin.get());
        o->baglam.sunum = &gercek;
        o->gezgin->show();
        // Level 4 is needed for the export to ask its question at all.
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz","rol_seviye":4})");
        bekle(o->durum->yenile());
        QWidget* soran = o->gezgin->kokIcerik();
        gorev::baslat(gedcom::gedcomDisaAktar(o->baglam, soran));
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 1);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("gedcom_disa_aktar_") + QTest::currentDataTag())
                     .isEmpty());
        QTest::mouseClick(
            o->gezgin->katmanlar().first()->icerik()->findChild<QPushButton*>(QStringLiteral("vazgec")),
            Qt::LeftButton);
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 0);
        YerelYanit yavas = YerelYanit::json(R"({"ok":true,"rapor":{}})");
        // The delay holds the progress dialog open long enough to be drawn and to receive the Esc
        // key. The answer has no agac_id, so no reload follows the report.
        yavas.gecikmeMs = 400;
        o->servis.yanitla("gedcom_ice_aktar", yavas);
        o->platform.dosyaSecici.cevaplar.push_back(dosyaYap(QStringLiteral("a.ged"), 10));
        gorev::baslat(gedcom::gedcomIceAktar(o->baglam, soran, {}));
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 1);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("gedcom_ilerleme_") + QTest::currentDataTag())
                     .isEmpty());
        // Neither Esc nor a click outside closes it; the report follows the answer.
        QTest::keyClick(o->gezgin->katmanlar().first(), Qt::Key_Escape);
        // Checked at once and not retried, while the answer is still delayed, so a dialog closed
        // by Esc could not go unnoticed.
        QCOMPARE(o->gezgin->katmanlar().first()->icerik()->objectName(), QStringLiteral("gedcomIlerleme"));
        // The layer list may be empty for a moment between the progress dialog and the report, so
        // it is tested before first() is called.
        QTRY_VERIFY(!o->gezgin->katmanlar().isEmpty() &&
                    o->gezgin->katmanlar().first()->icerik()->objectName() == u"gedcomRaporu");
        o->gezgin->katmanlar().first()->kapat();
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 0);
        // The presenter made above is local to this test, so the context must point back to the
        // member before that one is destroyed.
        o->baglam.sunum = sunum.get();
        // The text scale is set outside the session object and a new session may not reset it, so
        // it is put back by hand for whatever runs next.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstGedcom)
#include "tst_gedcom.moc"
