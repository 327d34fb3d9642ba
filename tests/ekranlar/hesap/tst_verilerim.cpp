// The account's data and its way out, over the local service: the export's bytes and name, the
// private file shared and removed, the fallback dialog with its copy, the export running once,
// leaving the service down to the sign-in screen, and the deletion request or its cancellation.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "destek/canli_sunum.h"
#include "destek/dil_olcek.h"
#include "destek/dosya_modu.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/yazi_stili.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/verilerim.h"
#include "platform/ozel_dosya.h"
#include "widgets/dugme.h"

namespace {

// The share dialog of the desktop, as a test sees it: what it was handed, and the bytes and
// mode of each file while the dialog was open; it fails when told to.
class BakanPaylasim : public Paylasim {
public:
    QList<PaylasimIcerigi> paylasimlar;
    QList<QByteArray> icerikler;
    QList<int> modlar;
    bool basarisiz = false;
    // Files are read during the call, because a later export replaces them. A file that cannot be
    // opened is noted with a marker text, so it is not confused with an empty one. The records are
    // made before the throw, so a failed share is logged too, and the exception reaches whoever
    // awaits the task.
    QCoro::Task<void> paylas(PaylasimIcerigi icerik) override {
        paylasimlar << icerik;
        for (const QString& yol : icerik.dosyalar) {
            QFile f(yol);
            icerikler << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
            modlar << dosyaModu(yol);
        }
        if (basarisiz) throw std::runtime_error("the share dialog failed");
        co_return;
    }
};

// Has "z" before "a" to show that the keys are not sorted, a nested map, letters outside ASCII and
// an empty list. kapanis also uses it as a deletion status with nothing pending.
const QByteArray kOrnek = R"({"ok":true,"z":1,"a":{"ç":"ş"},"m":[]})";
// What kOrnek must become, compared byte for byte: no "ok", two spaces per level, the letters
// unescaped, the empty list on one line and no newline at the end.
const QByteArray kOrnekMetin = "{\n  \"z\": 1,\n  \"a\": {\n    \"ç\": \"ş\"\n  },\n  \"m\": []\n}";

// Keeps the pushed page's task alive until the page is popped; its parameters are copied into the
// coroutine, so the caller may return at once.
QCoro::Task<void> it(Gezgin* g, QWidget* sayfa) { co_await g->push(sayfa); }

}  // namespace

// init() builds a session with its clock, messages and share dialog replaced, and kur() pushes a
// page with the section over an empty root, so depth 2 means that the user is still on the page.
// Tests set the service's answer, create a spy on islemBitti, press with bas() and wait for the
// signal. The spy has to exist before the press, or a signal sent early would be missed.
class TstVerilerim : public QObject {
    Q_OBJECT

    QTemporaryDir onbellek_;
    std::unique_ptr<Oturum> o;
    std::unique_ptr<CanliSunum> sunum;
    std::unique_ptr<BakanPaylasim> paylasim;
    QWidget* sayfa = nullptr;  // a page pushed over the root, holding the sections
    VerilerimBolumu* bolum = nullptr;
    // The session's clock reads this on each call, so a test moves to another day by assigning to
    // it; cleanup() sets it back.
    QDate gun{2025, 3, 1};  // the session's clock

    // The context is completed before the section is built from it: messages need the navigator,
    // and the export needs the share dialog. The records are cleared last, so that the tests count
    // only the requests they cause and not those of loading and opening.
    void kur() {
        o->yukle();
        sunum->gezginAyarla(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        o->baglam.platform.paylasim = paylasim.get();
        o->gezgin->kokIcerikAyarla(new QWidget);
        sayfa = new QWidget;
        auto* d = new QVBoxLayout(sayfa);
        bolum = new VerilerimBolumu(o->baglam, sayfa);
        d->addWidget(bolum);
        d->addStretch();
        gorev::baslat(it(o->gezgin.get(), sayfa));
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        o->servis.kayitlariSil();
    }
    // Searches inside the section only, because the leaving dialog has a button called "ayril" as
    // well. It insists on an enabled button, so a press that must be ignored has to be made
    // another way, as in tekDisaAktarim.
    void bas(const char* ad) {
        auto* d = bolum->findChild<QPushButton*>(QLatin1String(ad));
        QVERIFY(d && d->isEnabled());
        QTest::mouseClick(d, Qt::LeftButton);
    }
    // The default day is the one each test starts with; after changing gun the new day has to be
    // passed in.
    QString ozelDosyaYolu(const QDate& g = QDate(2025, 3, 1)) const {
        return ozel_dosya::klasor(verilerim::kKlasor) + u'/' + verilerim::dosyaAdi(g);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(onbellek_.isValid());
        // Set before the first session exists, so that the private folder falls inside the
        // temporary directory and not in the real cache of whoever runs the tests. disaAktarim
        // checks that the path starts there.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(onbellek_.path()));
        tema::uygula(*qApp);
    }
    // The clock is set before kur() builds the section. The time of day stays at 9:30; only the
    // date varies.
    void init() {
        o = std::make_unique<Oturum>();
        o->baglam.saat = Saat([this] { return QDateTime(gun, QTime(9, 30)); });
        // The pictures are drawn in their language and scale from the start.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        sunum = std::make_unique<CanliSunum>();
        paylasim = std::make_unique<BakanPaylasim>();
        kur();
    }
    // The session goes first, because its context holds plain pointers to sunum and paylasim. The
    // export's place can be a folder or, after a row of yedekDiyalog, a plain file: one call
    // removes the file, the other the folder, and the one that does not fit changes nothing. A
    // leftover would spoil the next test's check that no file exists.
    void cleanup() {
        bolum = nullptr;
        sayfa = nullptr;
        o.reset();
        sunum.reset();
        paylasim.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
        const QString yer = ozel_dosya::klasor() + u'/' + verilerim::kKlasor;
        QFile::remove(yer);
        QDir(yer).removeRecursively();
        gun = QDate(2025, 3, 1);
    }

    // The answer without `ok`, in the service's order, two spaces per level.
    void disaAktarimMetni_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("nested, non-ASCII, empty list") << kOrnek << kOrnekMetin;
        QTest::newRow("order kept, not sorted") << QByteArray(R"({"b":true,"ok":true,"a":null})")
                                                << QByteArray("{\n  \"b\": true,\n  \"a\": null\n}");
        // A real keeps its fraction, so 2.0 must not become 2; an empty map inside a list stays {}
        // on its line; and the quote and newline in the text are written back as escapes.
        QTest::newRow("list of maps, empty map, reals")
            << QByteArray("{\"l\":[{\"x\":1.5},{}],\"r\":2.0,\"s\":\"a\\\"b\\n\"}")
            << QByteArray(
                   "{\n  \"l\": [\n    {\n      \"x\": 1.5\n    },\n    {}\n  ],\n  \"r\": 2.0,\n"
                   "  \"s\": \"a\\\"b\\n\"\n}");
        QTest::newRow("only ok") << QByteArray(R"({"ok":true})") << QByteArray("{}");
    }
    // The last check shows that the record passed in is left unchanged: "ok" is dropped from the
    // text only. One row has no "ok" at all, so the expectation is taken from the input.
    void disaAktarimMetni() {
        QFETCH(QByteArray, cevap);
        QFETCH(QByteArray, metin);
        const auto k = Kayit::ayristir(cevap);
        QVERIFY(k);
        QCOMPARE(verilerim::disaAktarimMetni(*k), metin);
        // The answer itself keeps its `ok`.
        QCOMPARE(k->icerir("ok"), cevap.contains("\"ok\""));
    }

    void dosyaAdi_data() {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("ad");
        QTest::newRow("first of March") << QDate(2025, 3, 1) << "tarnelo-verilerim-20250301.json";
        QTest::newRow("year end") << QDate(2025, 12, 31) << "tarnelo-verilerim-20251231.json";
        // The year is written without leading zeros: 987, month 1, day 5 gives 9870105, seven
        // digits instead of eight. Month and day are padded.
        QTest::newRow("short year unpadded") << QDate(987, 1, 5) << "tarnelo-verilerim-9870105.json";
    }
    void dosyaAdi() {
        QFETCH(QDate, gun);
        QFETCH(QString, ad);
        QCOMPARE(verilerim::dosyaAdi(gun), ad);
    }

    // The file shared is the export's bytes, owner-only in the private folder, named by the
    // day; it stays there after the share dialog returned (to be opened or its path copied)
    // until the next export, which replaces it.
    void disaAktarim() {
        // Runs two exports on one section, so the second also shows that the first left it ready
        // for use. The spy serves both: wait() returns on the next signal.
        o->servis.yanitla("verilerimi_indir", YerelYanit::json(kOrnek));
        QSignalSpy bitti(bolum, &VerilerimBolumu::islemBitti);
        bas("verilerimiIndir");
        QVERIFY(bitti.wait());
        QCOMPARE(o->servis.istekler("verilerimi_indir").size(), 1);
        QCOMPARE(paylasim->paylasimlar.size(), 1);
        const PaylasimIcerigi& p = paylasim->paylasimlar.first();
        QCOMPARE(p.dosyalar, QStringList{ozelDosyaYolu()});
        QVERIFY(p.dosyalar.first().startsWith(onbellek_.path() + u'/'));
        QCOMPARE(p.konu, QStringLiteral("Tarnelo verilerim"));
        QCOMPARE(p.tur, QStringLiteral("application/json"));
        // These bytes and the mode were taken while the share dialog had the file, so they show
        // what was really handed over. 0600 is octal: read and write for the owner, nothing for
        // others.
        QCOMPARE(paylasim->icerikler, QList<QByteArray>{kOrnekMetin});
        QCOMPARE(paylasim->modlar, QList<int>{0600});
        QVERIFY(QFile::exists(ozelDosyaYolu()));
        QVERIFY(sunum->gosterilenler.isEmpty());
        QVERIFY(!bolum->disaAktariliyor());

        // The next export, on another day and with other bytes, leaves only its own file.
        gun = QDate(2025, 3, 2);
        o->servis.yanitla("verilerimi_indir", YerelYanit::json(R"({"ok":true,"y":2})"));
        bas("verilerimiIndir");
        QVERIFY(bitti.wait());
        QCOMPARE(paylasim->paylasimlar.size(), 2);
        QCOMPARE(paylasim->paylasimlar.last().dosyalar, QStringList{ozelDosyaYolu(gun)});
        // The name holds the day, so the second export does not overwrite the first file; the old
        // one has to be deleted separately. The folder listing below confirms that just one file
        // is left.
        QVERIFY(!QFile::exists(ozelDosyaYolu()));
        QFile yeni(ozelDosyaYolu(gun));
        QVERIFY(yeni.open(QIODevice::ReadOnly));
        QCOMPARE(yeni.readAll(), QByteArray("{\n  \"y\": 2\n}"));
        QCOMPARE(QDir(ozel_dosya::klasor(verilerim::kKlasor)).entryList(QDir::Files),
                 QStringList{verilerim::dosyaAdi(gun)});
    }

    // When the file cannot be written or the share fails, the same JSON shows in the dialog;
    // "Kopyala" copies it and leaves the dialog open; "Kapat" closes it.
    void yedekDiyalog_data() {
        QTest::addColumn<QString>("ariza");
        QTest::newRow("folder cannot be made") << "klasor";
        QTest::newRow("share fails") << "paylasim";
        QTest::newRow("no share road") << "yok";
    }
    // The three faults strike at different points, writing, sharing and having no share dialog at
    // all, and must end in the same dialog with the same text.
    void yedekDiyalog() {
        QFETCH(QString, ariza);
        if (ariza == u"klasor") {
            // A plain file where the export's folder should be.
            const QString yer = ozel_dosya::klasor() + u'/' + verilerim::kKlasor;
            // A folder cannot be made where a plain file has its name. The folder is removed
            // first, or opening the file for writing would fail.
            QVERIFY(QDir(yer).removeRecursively());
            QFile engel(yer);
            QVERIFY(engel.open(QIODevice::WriteOnly));
        } else if (ariza == u"paylasim") {
            paylasim->basarisiz = true;
        } else {
            o->baglam.platform.paylasim = nullptr;
        }
        o->servis.yanitla("verilerimi_indir", YerelYanit::json(kOrnek));
        QSignalSpy bitti(bolum, &VerilerimBolumu::islemBitti);
        bas("verilerimiIndir");
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("verilerimDiyalogu")));
        QWidget* icerik = acikIcerik(o->gezgin.get(), QStringLiteral("verilerimDiyalogu"));
        QCOMPARE(icerik->findChild<QPlainTextEdit*>(QStringLiteral("json"))->toPlainText(),
                 QString::fromUtf8(kOrnekMetin));
        // The export counts as running for as long as the dialog is open, so the button stays off
        // and no second dialog can be stacked on this one.
        QVERIFY(bolum->disaAktariliyor());
        QVERIFY(!bolum->indirDugmesi()->isEnabled());
        // Holds in all three rows: where the file was written before the share failed, it must be
        // gone by now, since the dialog has taken its place.
        QVERIFY(!QFile::exists(ozelDosyaYolu()));

        QTest::mouseClick(icerik->findChild<QPushButton*>(QStringLiteral("kopyala")), Qt::LeftButton);
        QCOMPARE(o->platform.pano.icerik, QString::fromUtf8(kOrnekMetin));
        QCOMPARE(sunum->gunluk().last(), QStringLiteral("mesaj: Kopyalandı."));
        // Gives a dialog that wrongly closed on copying the time to do so. The spy is still empty,
        // because islemBitti waits for "Kapat".
        QTest::qWait(20);
        QVERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("verilerimDiyalogu")));
        QCOMPARE(bitti.size(), 0);

        QTest::mouseClick(icerik->findChild<QPushButton*>(QStringLiteral("kapat")), Qt::LeftButton);
        QVERIFY(bitti.wait());
        QVERIFY(o->gezgin->katmanlar().isEmpty());
        QVERIFY(!bolum->disaAktariliyor());
        QVERIFY(bolum->indirDugmesi()->isEnabled());
    }

    // A refused read is shown as an error: no file, no share, no dialog.
    void okumaHatasi() {
        // The service's own message is expected in the log, and it is the only thing shown;
        // islemBitti comes after a failure too, so the wait ends.
        o->servis.yanitla(
            "verilerimi_indir",
            YerelYanit::json(R"({"ok":false,"error":"olmadi","message":"Şu an olmuyor."})", 400));
        QSignalSpy bitti(bolum, &VerilerimBolumu::islemBitti);
        bas("verilerimiIndir");
        QVERIFY(bitti.wait());
        QCOMPARE(sunum->gunluk(), QStringList{"mesaj hata: Şu an olmuyor."});
        QVERIFY(paylasim->paylasimlar.isEmpty());
        QVERIFY(o->gezgin->katmanlar().isEmpty());
    }

    // While an export runs the button is off and a second press starts nothing.
    void tekDisaAktarim() {
        // The 300 ms delay keeps the read open, so the button and the progress ring can be checked
        // while it runs.
        YerelYanit y = YerelYanit::json(kOrnek);
        y.gecikmeMs = 300;
        o->servis.yanitla("verilerimi_indir", y);
        QSignalSpy bitti(bolum, &VerilerimBolumu::islemBitti);
        bas("verilerimiIndir");
        QVERIFY(bolum->disaAktariliyor());
        QVERIFY(!bolum->indirDugmesi()->isEnabled());
        QVERIFY(bolum->findChild<QWidget*>(QStringLiteral("disaAktarimHalkasi"))->isVisible());
        // bas() would reject a disabled button, so click() is called directly. Qt ignores it on a
        // disabled button, and the counts of one below show that nothing was started.
        QMetaObject::invokeMethod(bolum->indirDugmesi(), "click");
        QVERIFY(bitti.wait());
        QTest::qWait(50);
        QCOMPARE(bitti.size(), 1);
        QCOMPARE(o->servis.istekler("verilerimi_indir").size(), 1);
        QCOMPARE(paylasim->paylasimlar.size(), 1);
        QVERIFY(!bolum->findChild<QWidget*>(QStringLiteral("disaAktarimHalkasi"))->isVisible());
    }

    // The section closed while its read runs: the read is the session's and ends (its file is
    // written), but nothing is shown and nothing is shared.
    void kapanis() {
        // Two reads are left open when the page goes, the export and the deletion status. The
        // second would normally lead to a question, so an empty log covers both.
        YerelYanit y = YerelYanit::json(kOrnek);
        y.gecikmeMs = 300;
        o->servis.yanitla("verilerimi_indir", y);
        o->servis.yanitla("hesap_silme_durumu", y);
        bas("verilerimiIndir");
        bas("hesapSil");
        // Both on their way (the page's own reads may be counted beside them).
        QTRY_COMPARE(o->servis.istekler("verilerimi_indir").size(), 1);
        QTRY_COMPARE(o->servis.istekler("hesap_silme_durumu").size(), 1);
        o->gezgin->pop();
        QTRY_VERIFY(sayfa == nullptr || o->gezgin->derinlik() == 1);
        // The written file shows that the export's answer was handled after the page had gone.
        // Only then, with a little time added, does the empty log mean that nothing more was
        // shown.
        QTRY_VERIFY(QFile::exists(ozelDosyaYolu()));
        QTest::qWait(100);
        QVERIFY(sunum->gosterilenler.isEmpty());
        QVERIFY(paylasim->paylasimlar.isEmpty());
    }

    // Leaving: the choice is sent, then the session ends through the sign-out road; only the
    // sign-in screen remains. "Vazgeç" and a refused request leave the user signed in.
    void ayril_data() {
        QTest::addColumn<QString>("secim");     // "" default, "sil", "vazgec"
        QTest::addColumn<int>("durum");         // the answer's status to tarnelo_hesabimi_kapat
        QTest::addColumn<QString>("katkilar");  // sent; "-" none
        QTest::newRow("default keeps contributions") << "" << 200 << "birak";
        QTest::newRow("delete contributions too") << "sil" << 200 << "sil";
        QTest::newRow("cancelled") << "vazgec" << 200 << "-";
        QTest::newRow("refused") << "" << 400 << "birak";
    }
    // Cancelled and refused rows end in the first branch, where the section lives on and
    // islemBitti is awaited. On success the section is destroyed with its page, so the test waits
    // for the sign-out callback instead.
    void ayril() {
        QFETCH(QString, secim);
        QFETCH(int, durum);
        QFETCH(QString, katkilar);
        bekle(o->api->tokenAyarla(QStringLiteral("t0k")));
        // Makes sure that cached answers exist to begin with; otherwise finding none after leaving
        // would prove nothing. The language and tree number written next are settings that must
        // survive.
        QVERIFY(!o->tercihler.anahtarlar(Api::kOnbellekOnek).isEmpty());
        QVERIFY(o->tercihler.metinYaz(Dil::kSecilenAnahtar, QStringLiteral("tr")));
        QVERIFY(o->tercihler.tamsayiYaz(QStringLiteral("agac_id"), 5));
        o->servis.kayitlariSil();
        int yetkisiz = 0;
        // Plays the part of the app's sign-in screen: replacing the root takes the page away,
        // which is how the depth falls from 2 to 1.
        o->api->onYetkisiz = [&] {
            ++yetkisiz;
            o->gezgin->kokIcerikAyarla(new QWidget);
        };
        o->servis.yanitla(
            "tarnelo_hesabimi_kapat",
            YerelYanit::json(durum == 200
                                 ? QByteArray(R"({"ok":true})")
                                 : QByteArray(R"({"ok":false,"error":"olmadi","message":"Olmadı."})"),
                             durum));
        QSignalSpy bitti(bolum, &VerilerimBolumu::islemBitti);
        // Turns null when the section is deleted. The plain pointer bolum would still hold its old
        // address and could not show that.
        QPointer<VerilerimBolumu> izle(bolum);
        bas("ayril");
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("ayrilDiyalogu")));
        QWidget* icerik = acikIcerik(o->gezgin.get(), QStringLiteral("ayrilDiyalogu"));
        // Keeping the contributions is the choice set beforehand, so a user who only confirms
        // deletes none of them: the default row sends "birak".
        QVERIFY(icerik->findChild<QRadioButton*>(QStringLiteral("birak"))->isChecked());
        QCOMPARE(qobject_cast<Dugme*>(icerik->findChild<QPushButton*>(QStringLiteral("ayril")))->tur(),
                 DugmeTuru::Tehlike);
        if (secim == u"sil")
            QTest::mouseClick(icerik->findChild<QRadioButton*>(QStringLiteral("sil")), Qt::LeftButton);
        QTest::mouseClick(icerik->findChild<QPushButton*>(secim == u"vazgec" ? QStringLiteral("vazgec")
                                                                             : QStringLiteral("ayril")),
                          Qt::LeftButton);

        if (katkilar == u"-" || durum != 200) {
            QVERIFY(bitti.wait());
            QCOMPARE(yetkisiz, 0);
            QVERIFY(o->api->tokenVar());
            QCOMPARE(o->gezgin->derinlik(), 2);
            QVERIFY(o->servis.istekler("mobil_cikis").isEmpty());
            const auto istekler = o->servis.istekler("tarnelo_hesabimi_kapat");
            QCOMPARE(istekler.size(), katkilar == u"-" ? 0 : 1);
            // The log's first entry is left out, so only what came after it is compared: nothing
            // when cancelled, the service's message when refused.
            QCOMPARE(sunum->gunluk().mid(1),
                     durum == 200 ? QStringList() : QStringList{"mesaj hata: Olmadı."});
            return;
        }
        QTRY_COMPARE(yetkisiz, 1);
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        QVERIFY(!izle);
        // Only the POST requests are collected, in order, so reads made along the way do not
        // matter. The choice has to be sent before the sign-out, while the session is still valid.
        QStringList eylemler;
        for (const auto& i : o->servis.istekler())
            if (i.yontem == "POST") eylemler << i.eylem();
        QCOMPARE(eylemler, (QStringList{"tarnelo_hesabimi_kapat", "mobil_cikis"}));
        const auto govde = Kayit::ayristir(o->servis.istekler("tarnelo_hesabimi_kapat").first().govde);
        QVERIFY(govde);
        QCOMPARE(govde->alan("katkilar"), katkilar);
        QCOMPARE(sunum->gunluk().mid(1), QStringList{"mesaj: Tarnelo'dan ayrıldınız."});
        // Signing out removes the token from memory and from the store, and the cached answers
        // with it, so the next user on this device does not see them. The two settings written at
        // the start remain.
        QVERIFY(!o->api->tokenVar());
        QVERIFY(!bekle(o->depo.oku(Api::kTokenAnahtari)));
        QVERIFY(o->tercihler.anahtarlar(Api::kOnbellekOnek).isEmpty());
        QCOMPARE(o->tercihler.tamsayi(QStringLiteral("agac_id")), std::optional<qint64>(5));
        QCOMPARE(o->tercihler.metin(Dil::kSecilenAnahtar), std::optional<QString>(QStringLiteral("tr")));
        QVERIFY(o->durum->agaclar().empty());
        // The callback refers to a local counter, while the session lives on until cleanup(); it
        // is taken off before that counter goes out of scope.
        o->api->onYetkisiz = nullptr;
    }

    // The deletion request: a pending one offers only its cancellation; otherwise a new one is
    // sent after the danger confirmation. The user stays signed in and on the page.
    // Leaving is an outlined red button, words and border in red and nothing of the green kind;
    // the card's title is the red serif heading.
    void tehlikeliBolgeGorunumu() {
        QCOMPARE(yazi_stili::tarif(yazi_stili::metinli(bolum, QStringLiteral("Tehlikeli bölge"))),
                 QStringLiteral("serif 17 700 #b42318"));
        auto* ayril = bolum->findChild<QPushButton*>(QStringLiteral("ayril"));
        QVERIFY(ayril);
        // The button is judged by its drawn pixels, so a style rule that is overridden somewhere
        // would show. A colour counts as red or green when it is within 30 of the theme's.
        const QImage resim = ayril->grab().toImage();
        int kirmizi = 0, yesil = 0, kenarKirmizi = 0;
        for (int y = 0; y < resim.height(); ++y)
            for (int x = 0; x < resim.width(); ++x) {
                const QColor c = resim.pixelColor(x, y);
                if (renkYakin(c, tema::renk::kirmizi, 30)) {
                    ++kirmizi;
                    // Looks for the border in the middle column only, in the top three and bottom
                    // three rows: for a button 120 by 40 that is x = 60 with y from 0 to 2 and
                    // from 37 to 39. A border one pixel wide gives the two hits required below.
                    if (x == resim.width() / 2 && (y < 3 || y >= resim.height() - 3)) ++kenarKirmizi;
                }
                if (renkYakin(c, tema::renk::yesil, 30)) ++yesil;
            }
        QVERIFY(kirmizi > 0);
        QVERIFY(kenarKirmizi >= 2);  // the border, top and bottom
        QCOMPARE(yesil, 0);
    }

    void hesapSil_data() {
        QTest::addColumn<QByteArray>("durum");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<QString>("gonderilen");  // "" none
        const QByteArray bekleyen = R"({"ok":true,"bekleyen":{"olusturma":"2025-02-20 14:05:00"}})";
        const QString iptalSoru = "onaySor: Bekleyen silme talebiniz var / Talebi iptal et";
        QTest::newRow("pending, cancelled")
            << bekleyen << true << QStringList{iptalSoru, "mesaj: Silme talebiniz iptal edildi."}
            << "hesap_silme_iptal";
        // Declining leaves the pending request alone: the question is logged, no message follows
        // and nothing is sent.
        QTest::newRow("pending, declined") << bekleyen << false << QStringList{iptalSoru} << "";
        const QString silSoru = "onaySor tehlike: Dorvandi hesabımı sil / Silme talebi gönder";
        QTest::newRow("none, sent")
            << QByteArray(R"({"ok":true,"bekleyen":null})") << true
            << QStringList{silSoru, "mesaj: Silme talebiniz alındı. En geç 30 gün içinde işlenecek."}
            << "hesap_silme_talebi";
        // A missing "bekleyen" must be treated like the null of the row before: nothing is
        // pending, so a new request is offered.
        QTest::newRow("none, declined")
            << QByteArray(R"({"ok":true})") << false << QStringList{silSoru} << "";
        // A date cut short cannot be shown in the question, so the expected end is an error with
        // no question; the queued yes is not used.
        QTest::newRow("pending without a date")
            << QByteArray(R"({"ok":true,"bekleyen":{"olusturma":"2025-02"}})") << true
            << QStringList{"mesaj hata: Bir hata oluştu."} << "";
    }
    // The queued reply answers whichever question comes up. The status is read first and decides
    // between the two, so one button leads either to a cancellation or to a new request.
    void hesapSil() {
        QFETCH(QByteArray, durum);
        QFETCH(bool, onay);
        QFETCH(QStringList, gunluk);
        QFETCH(QString, gonderilen);
        bekle(o->api->tokenAyarla(QStringLiteral("t0k")));
        o->servis.yanitla("hesap_silme_durumu", YerelYanit::json(durum));
        sunum->cevaplar << onay;
        QSignalSpy bitti(bolum, &VerilerimBolumu::islemBitti);
        bas("hesapSil");
        QVERIFY(bitti.wait());
        QCOMPARE(sunum->gunluk(), gunluk);
        // Holds for the two rows that ask about a pending request. 2025-02-20 14:05:00 must appear
        // as 20 Şubat 2025, the time dropped and the month in words.
        if (gunluk.first().contains(u"Bekleyen"))
            QCOMPARE(sunum->gosterilenler.first().metin,
                     QStringLiteral("20 Şubat 2025 tarihli talebiniz işleme alınmayı bekliyor."));
        // The status read is not a POST and so stays out of this list. What remains is at most one
        // write, and none when the question was declined or failed to appear.
        QStringList yazmalar;
        for (const auto& i : o->servis.istekler())
            if (i.yontem == "POST") yazmalar << i.eylem();
        QCOMPARE(yazmalar, gonderilen.isEmpty() ? QStringList() : QStringList{gonderilen});
        QVERIFY(o->api->tokenVar());
        QCOMPARE(o->gezgin->derinlik(), 2);
    }

    // Keyboard: the three buttons take the focus in order and Space presses them.
    void klavye() {
        o->servis.yanitla("hesap_silme_durumu", YerelYanit::json(R"({"ok":true})"));
        auto* indir = bolum->findChild<QPushButton*>(QStringLiteral("verilerimiIndir"));
        indir->setFocus();
        QVERIFY(indir->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ayril"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("hesapSil"));
        QSignalSpy bitti(bolum, &VerilerimBolumu::islemBitti);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(bitti.wait());
        QCOMPARE(sunum->gunluk(),
                 QStringList{"onaySor tehlike: Dorvandi hesabımı sil / Silme talebi gönder"});
        // An assistive tool presses the same button by its name.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QVERIFY(a && a->actionInterface());
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Dorvandi hesabımı sil"));
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(bitti.wait());
        QCOMPARE(sunum->gunluk().size(), 2);
    }

    // The privacy and security page ends with these sections, working as they do here.
    void guvenlikSayfasinda() {
        // Removes the page that kur() pushed, so that depth 2 afterwards can only mean the
        // security page. bolum went with the old page and is not used from here on.
        o->gezgin->pop();
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        o->servis.yanitla("hesap_silme_durumu", YerelYanit::json(R"({"ok":true})"));
        rota::git(o->baglam, hesap_rotalari::guvenlik, o->gezgin.get());
        QTRY_COMPARE(o->gezgin->derinlik(), 2);
        VerilerimBolumu* b = nullptr;
        // The search is repeated until the section exists and is visible within the page, since
        // the page may add it only after its own reads. The pointer is assigned inside the
        // condition for that reason.
        QTRY_VERIFY((b = o->gezgin->ust()->findChild<VerilerimBolumu*>()) &&
                    b->isVisibleTo(o->gezgin->ust()));
        QSignalSpy bitti(b, &VerilerimBolumu::islemBitti);
        QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("hesapSil")), Qt::LeftButton);
        QVERIFY(bitti.wait());
        QCOMPARE(sunum->gunluk(),
                 QStringList{"onaySor tehlike: Dorvandi hesabımı sil / Silme talebi gönder"});
    }

    // For a look: the sections and both dialogs.
    void gorsel_data() { dilOlcekSatirlari(); }
    // Language and scale were already applied in init(), before the section was built. The suffix
    // is spelled out here, so 1.0 gives _1_0 and the file name holds no further dot.
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("verilerim_") + ek).isEmpty());
        // Without a share dialog the export falls back to the dialog with the JSON, which is the
        // picture wanted here.
        o->baglam.platform.paylasim = nullptr;
        o->servis.yanitla("verilerimi_indir", YerelYanit::json(kOrnek));
        bas("verilerimiIndir");
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("verilerimDiyalogu")));
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("verilerim_json_") + ek).isEmpty());
        QTest::mouseClick(acikIcerik(o->gezgin.get(), QStringLiteral("verilerimDiyalogu"))
                              ->findChild<QPushButton*>(QStringLiteral("kapat")),
                          Qt::LeftButton);
        // The next button lies under the dialog, so the layer has to be gone before it is pressed.
        QTRY_VERIFY(o->gezgin->katmanlar().isEmpty());
        bas("ayril");
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("ayrilDiyalogu")));
        QTest::mouseClick(acikIcerik(o->gezgin.get(), QStringLiteral("ayrilDiyalogu"))
                              ->findChild<QRadioButton*>(QStringLiteral("sil")),
                          Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("verilerim_ayril_") + ek).isEmpty());
    }
};

QTEST_MAIN(TstVerilerim)
#include "tst_verilerim.moc"
