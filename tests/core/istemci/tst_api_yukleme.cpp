// Uploads, the raw download and media addresses of the service client, against the local
// service through the real network stack.

#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/istemci/api.h"
#include "core/istemci/dosya_hatasi.h"
#include "core/model/dil.h"
#include "destek/api_hatasi.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"
#include "destek/yerel_servis.h"

// Runs the client's upload, raw download and media address calls and checks both ends: what the
// caller gets back and which requests the local service recorded. Before a test or data row, init
// builds a fresh client and service, signs in with a token and scripts the answer that ends a
// chunked upload. A test then scripts further answers, starts a coroutine call, and waits for its
// result with bekle or for its error with hatasi. A chunked upload is a start request, numbered
// chunks and a finish request, while dosyaGonder and fotoYukle send a single multipart request.
// The deadlines and pauses are settings on the client, so tests shorten them before they make the
// call.
Q_DECLARE_METATYPE(Sorgu)

namespace {
// Expected once a chunk has used up its attempts. The multipart calls word a dropped connection
// differently, so a mix-up of the two paths shows in the message.
const QString kKesildi = QStringLiteral("Yükleme kesildi. Bağlantınızı kontrol edip tekrar deneyin.");

// Both arguments are pasted in as raw JSON, so the caller brings the quotes of a text id and may
// write the size as it likes: `"y1"` with its quotes and 4 give
// {"ok":true,"id":"y1","parca_boyut":4}.
YerelYanit baslangic(const QByteArray& id, const QByteArray& parca) {
    return YerelYanit::json(R"({"ok":true,"id":)" + id + R"(,"parca_boyut":)" + parca + "}");
}
}  // namespace

class ApiYuklemeTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;
    // The next init replaces it, and the old directory is deleted with its files then. cleanup
    // leaves it alone, so the files are still there while the client is torn down.
    std::unique_ptr<QTemporaryDir> dizin;
    QObject sahip;  // the owner of the calls that are not about owners

    // The file is closed, and so flushed, when f goes out of scope on return; the call under test
    // can open the path at once and find the whole content.
    QString dosya(const QString& ad, const QByteArray& icerik) {
        const QString yol = dizin->filePath(ad);
        QFile f(yol);
        // write returns -1 on failure and may also return a smaller count, so comparing with the
        // full size covers both. QVERIFY cannot be used here because it returns without a value.
        if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size())
            qFatal("cannot write test file");
        return yol;
    }

    // Actions in the order the service recorded them, so one comparison checks both which requests
    // were made and their sequence.
    QStringList eylemler() const {
        QStringList l;
        for (const YerelIstek& i : o->servis.istekler()) l << i.eylem();
        return l;
    }

private Q_SLOTS:
    void init() {
        o = std::make_unique<IstemciDuzeni>();
        // The default pause is two seconds. A test that cares about the pause sets its own value
        // over this one.
        o->api->yuklemeSureleri.yenidenDeneme = std::chrono::milliseconds(50);
        dizin = std::make_unique<QTemporaryDir>();
        // Must finish before a test makes its call, because the tests expect this token in the
        // Authorization header.
        bekle(o->api->tokenAyarla(QStringLiteral("gizli-token")));
        // The finish answer is the same for the chunked tests, so they script the start request
        // and, where it matters, the chunks.
        o->servis.yanitla(
            "yukleme_bitir",
            YerelYanit::json(R"({"ok":true,"medya":{"id":7,"tur":"foto","kucuk":"/m/7k.jpg"}})"));
    }
    // Tests install handlers on the client and the service that capture their locals by reference.
    // Dropping both here ends those handlers before another test runs.
    void cleanup() { o.reset(); }

    // Every file call belongs to its owner: the owner going while the service still holds
    // the answer aborts the transfer, and the call ends quietly (IptalEdildi), not as an error.
    void sahibiGidinceKesilir_data() {
        QTest::addColumn<QString>("cagri");
        // The row's name is also its value, and the test picks the call by it.
        for (const char* c : {"dosyaGonder", "fotoYukle", "medyaYukle", "hamGet"}) QTest::newRow(c) << c;
    }
    // Uses an owner that can be deleted in the middle of the call, then checks the outcome on the
    // caller's side and on the service's side.
    void sahibiGidinceKesilir() {
        QFETCH(QString, cagri);
        YerelYanit tutulan;
        tutulan.cevapsiz = true;
        // The silence applies to whatever action arrives first. For medyaYukle that is the start
        // request, so no chunk is ever reached.
        o->servis.varsayilanYanit(tutulan);
        const QString yol = dosya("a.ged", "0 HEAD\n");
        auto* gidecek = new QObject;
        const Sorgu sorgu{{"agac_id", 9}};
        // The coroutine reads its captures through the closure, so cagir has to be a named local
        // that outlives the task; invoking a temporary lambda would leave the captures dangling
        // after the first suspension. Awaiting inside also drops the differing result types, which
        // gives one task type for the four calls.
        auto cagir = [&]() -> QCoro::Task<void> {
            if (cagri == u"dosyaGonder")
                co_await o->api->dosyaGonder("gedcom_ice_aktar", "dosya", yol, {}, gidecek);
            else if (cagri == u"fotoYukle")
                co_await o->api->fotoYukle(1, 2, yol, gidecek);
            else if (cagri == u"medyaYukle")
                co_await o->api->medyaYukle(1, yol, gidecek);
            else
                co_await o->api->hamGet(sorgu, gidecek);
        };
        // A QCoro task starts running when it is created, so the request is already on its way
        // before anything waits for it.
        auto gorev = cagir();
        // The owner may go only after the request has arrived. Deleted earlier, it could stop the
        // call before there was a transfer to abort, and the checks on the service would prove
        // nothing.
        QTRY_COMPARE(o->servis.istekler().size(), 1);
        delete gidecek;
        bool iptal = false;
        // Just the cancellation is caught. An ordinary error would escape from here and fail the
        // test, which is how the two endings are told apart.
        try {
            bekle(std::move(gorev));
        } catch (const IptalEdildi&) {
            iptal = true;
        }
        QVERIFY(iptal);
        // The service notices the closed connection some time after the client aborts, hence the
        // polling.
        QTRY_COMPARE(o->servis.yanitlanmadanKapanan(), 1);
        // Still one request: the cancelled call was neither repeated nor carried on to a next
        // step.
        QCOMPARE(o->servis.istekler().size(), 1);
    }

    void parcaSirasi_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<int>("parcaBoyut");
        QTest::addColumn<QList<QByteArray>>("parcalar");
        QTest::addColumn<QList<double>>("ilerleme");
        // Progress is the share of bytes sent after a chunk: 4 of 8 is 0.5, then 8 of 8 is 1.0. An
        // exact multiple must not be followed by an empty third chunk.
        QTest::newRow("two chunk sizes exactly")
            << QByteArray("abcdefgh") << 4 << QList<QByteArray>{"abcd", "efgh"} << QList<double>{0.5, 1.0};
        // 4 of 5 bytes gives 0.8, and the single byte left over completes it.
        QTest::newRow("one byte past a chunk")
            << QByteArray("abcde") << 4 << QList<QByteArray>{"abcd", "e"} << QList<double>{0.8, 1.0};
        QTest::newRow("smaller than a chunk")
            << QByteArray("ab") << 4 << QList<QByteArray>{"ab"} << QList<double>{1.0};
        // With nothing to send there is no progress report either, yet the upload is still started
        // and finished.
        QTest::newRow("empty file sends no chunk")
            << QByteArray() << 4 << QList<QByteArray>{} << QList<double>{};
        // Sent as 3.0, which must work like 3: chunks of three and two bytes, with 3 of 5 giving
        // 0.6.
        QTest::newRow("chunk size as a real number")
            << QByteArray("abcde") << -3 << QList<QByteArray>{"abc", "de"} << QList<double>{0.6, 1.0};
    }
    void parcaSirasi() {
        QFETCH(QByteArray, icerik);
        QFETCH(int, parcaBoyut);
        QFETCH(QList<QByteArray>, parcalar);
        QFETCH(QList<double>, ilerleme);
        // A negative row stands for the same size sent as a real number ("3.0").
        const QByteArray boyutMetni =
            parcaBoyut < 0 ? QByteArray::number(-parcaBoyut) + ".0" : QByteArray::number(parcaBoyut);
        // The id holds characters that have a meaning inside a query string, which makes missing
        // encoding visible in the chunk addresses.
        o->servis.yanitla("yukleme_basla", baslangic(R"("u+1&x=y")", boyutMetni));
        QList<double> gelen;
        const Kayit medya = bekle(
            o->api->medyaYukle(12, dosya("ses kaydı.m4a", icerik), &sahip, [&](double d) { gelen << d; }));

        // The result is the "medya" object from the finish answer, not the whole answer, so its id
        // is read directly.
        QCOMPARE(medya.kimlik("id"), 7);
        QCOMPARE(medya.alan("kucuk"), QStringLiteral("/m/7k.jpg"));
        QCOMPARE(gelen, ilerleme);

        // A file of n chunks makes n + 2 requests. For the empty file the list is just start and
        // finish.
        QStringList beklenen{"yukleme_basla"};
        for (int i = 0; i < parcalar.size(); ++i) beklenen << "yukleme_parca";
        beklenen << "yukleme_bitir";
        QCOMPARE(eylemler(), beklenen);

        const auto istekler = o->servis.istekler();
        const Kayit basla = *Kayit::ayristir(istekler[0].govde);
        QCOMPARE(basla.kimlik("agac_id"), 12);
        QCOMPARE(basla.alan("ad"), QStringLiteral("ses kaydı.m4a"));
        // The size is announced in bytes of content, before a chunk has been sent.
        QCOMPARE(basla.kimlik("boyut"), icerik.size());
        for (int i = 0; i < parcalar.size(); ++i) {
            // The start request sits at index 0, so chunk i is request 1 + i, while the sira it
            // carries counts from 0.
            const YerelIstek& p = istekler[1 + i];
            QCOMPARE(p.yontem, QByteArray("POST"));
            QCOMPARE(p.govde, parcalar[i]);
            QCOMPARE(p.baslik("Content-Type"), QByteArray("application/octet-stream"));
            QCOMPARE(p.baslik("Authorization"), QByteArray("Bearer gizli-token"));
            // The upload id travels encoded, so its "+", "&" and "=" stay inside the value.
            QCOMPARE(p.sorgu,
                     QStringLiteral("action=yukleme_parca&agac_id=12&id=u%2B1%26x%3Dy&sira=%1").arg(i));
        }
        // In the JSON body the id needs no percent encoding, so it reads back exactly as the
        // service issued it.
        const Kayit bitir = *Kayit::ayristir(istekler.last().govde);
        QCOMPARE(bitir.kimlik("agac_id"), 12);
        QCOMPARE(bitir.alan("id"), QStringLiteral("u+1&x=y"));
    }

    // The service files the upload under the caller's name, else under the path's last part.
    void yuklemeAdi_data() {
        QTest::addColumn<QString>("verilen");
        QTest::addColumn<QString>("beklenen");
        // A null name counts as not given. The file on disk has the same name in both rows, so the
        // second row shows that the caller's name wins over it.
        QTest::newRow("no name: the file's") << QString() << QStringLiteral("album-1700000000000.png");
        QTest::newRow("the caller's name") << QStringLiteral("album-2.png") << QStringLiteral("album-2.png");
    }
    void yuklemeAdi() {
        QFETCH(QString, verilen);
        QFETCH(QString, beklenen);
        o->servis.yanitla("yukleme_basla", baslangic(R"("y1")", "4"));
        // The empty progress function only fills the place before the name. Six bytes in chunks of
        // four still pass two points of progress, so the upload has to cope without a function to
        // call.
        bekle(o->api->medyaYukle(3, dosya("album-1700000000000.png", "abcdef"), &sahip, {}, verilen));
        QCOMPARE(Kayit::ayristir(o->servis.istekler()[0].govde)->alan("ad"), beklenen);
    }

    void parcaYenidenDenenir_data() {
        QTest::addColumn<int>("dusme");
        QTest::addColumn<bool>("tamamlanir");
        // The number is how many attempts at the second chunk go unanswered. A chunk gets three
        // attempts, so two failures leave one to succeed and three leave none.
        QTest::newRow("two drops are hidden") << 2 << true;
        QTest::newRow("a third drop ends it") << 3 << false;
    }
    void parcaYenidenDenenir() {
        QFETCH(int, dusme);
        QFETCH(bool, tamamlanir);
        // Differs from the 50 set in init, so a logged pause of 60 shows that the value is read
        // when the call runs.
        o->api->yuklemeSureleri.yenidenDeneme = std::chrono::milliseconds(60);
        // Limits a silent attempt to a tenth of a second. With three of them and two pauses, the
        // failing row waits about 300 + 120 ms.
        o->api->yuklemeSureleri.parca = std::chrono::milliseconds(100);
        o->servis.yanitla("yukleme_basla", baslangic(R"("y1")", "4"));
        // The chunks as they reach the service and the pauses as they are asked for, in one
        // order; the pauses are slept for real.
        QStringList gunluk;
        // The capture copies the original function before the assignment replaces it. Looking up
        // o->api->duraklat inside the lambda instead would find the lambda itself and recurse
        // without end.
        o->api->duraklat = [&gunluk, gercek = o->api->duraklat](std::chrono::milliseconds sure) {
            gunluk << QStringLiteral("duraklama %1").arg(sure.count());
            return gercek(sure);
        };
        int kalan = dusme;
        // Returning nullopt hands the request back to the scripted answers, so the handler
        // interferes only where it returns a reply.
        o->servis.isleyiciKoy([&](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"yukleme_parca") return std::nullopt;
            gunluk << QStringLiteral("parca ") + i.deger("sira");
            // The count goes down only for chunk 1, because the first test short-circuits for the
            // others. With dusme at 2 the attempts see 2, 1 and 0: two are left silent and the
            // third is answered.
            if (i.deger("sira") != u"1" || kalan-- <= 0) return std::nullopt;
            // No answer until the chunk's deadline: a failure that is not the service's.
            YerelYanit y;
            y.cevapsiz = true;
            return y;
        });
        QList<double> gelen;
        auto gorev = o->api->medyaYukle(1, dosya("v.mp4", "abcdefgh"), &sahip, [&](double d) { gelen << d; });
        // Each new attempt comes after the pause; none follows the third.
        const QStringList denemeler{"parca 0", "parca 1",      "duraklama 60",
                                    "parca 1", "duraklama 60", "parca 1"};
        // Both rows expect the same log, since the third attempt is made either way. They differ
        // in whether that attempt is answered.
        if (tamamlanir) {
            bekle(std::move(gorev));
            // Two reports in spite of four chunk requests: a failed attempt adds no progress.
            QCOMPARE(gelen, (QList<double>{0.5, 1.0}));
            QCOMPARE(gunluk, denemeler);
            QCOMPARE(eylemler().last(), QStringLiteral("yukleme_bitir"));
        } else {
            const auto h = hatasi(std::move(gorev));
            QVERIFY(h);
            QCOMPARE(h->kod, QStringLiteral("baglanti"));
            QCOMPARE(h->mesaj, kKesildi);
            QCOMPARE(gunluk, denemeler);  // sent three times, then given up
            // Only the first chunk was accepted, so progress stays at a half and the finish
            // request is not sent.
            QCOMPARE(gelen, (QList<double>{0.5}));
            QVERIFY(!eylemler().contains("yukleme_bitir"));
        }
    }

    // The real values unless a test shortens them.
    void varsayilanSureler() {
        // A new client is needed here because init has already shortened the retry pause on the
        // shared one.
        const Api api(o->servis.koken(), &o->ag, &o->depo, &o->tercihler);
        QCOMPARE(api.yuklemeSureleri.dosya, std::chrono::milliseconds(180000));
        QCOMPARE(api.yuklemeSureleri.foto, std::chrono::milliseconds(90000));
        QCOMPARE(api.yuklemeSureleri.parca, std::chrono::milliseconds(120000));
        QCOMPARE(api.yuklemeSureleri.ham, std::chrono::milliseconds(120000));
        QCOMPARE(api.yuklemeSureleri.yenidenDeneme, std::chrono::milliseconds(2000));
    }

    // An answer that says no is final, unlike silence: its own code and text reach the caller
    // instead of the text for a broken upload. Eight bytes make two chunks of four, so a count of
    // one rules out both a retry and going on to the second chunk.
    void reddedilenParcaDenenmez() {
        o->servis.yanitla("yukleme_basla", baslangic(R"("y1")", "4"));
        o->servis.yanitla("yukleme_parca",
                          YerelYanit::json(R"({"ok":false,"error":"x","message":"Dosya çok büyük."})"));
        const auto h = hatasi(o->api->medyaYukle(1, dosya("a", "abcdefgh"), &sahip));
        QVERIFY(h);
        QCOMPARE(h->kod, QStringLiteral("x"));
        QCOMPARE(h->mesaj, QStringLiteral("Dosya çok büyük."));
        QCOMPARE(o->servis.istekler("yukleme_parca").size(), 1);
        QVERIFY(o->servis.istekler("yukleme_bitir").isEmpty());
    }

    void gecersizOturum_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::newRow("chunk size 0") << QByteArray(R"({"ok":true,"id":"y","parca_boyut":0})");
        QTest::newRow("negative chunk size") << QByteArray(R"({"ok":true,"id":"y","parca_boyut":-4})");
        QTest::newRow("chunk size missing") << QByteArray(R"({"ok":true,"id":"y"})");
        // A size in quotes is refused although a real number such as 3.0 is accepted, so the JSON
        // kind decides and not whether the text could be converted.
        QTest::newRow("chunk size a text") << QByteArray(R"({"ok":true,"id":"y","parca_boyut":"4"})");
        QTest::newRow("id missing") << QByteArray(R"({"ok":true,"parca_boyut":4})");
        QTest::newRow("id a number") << QByteArray(R"({"ok":true,"id":5,"parca_boyut":4})");
    }
    // A start answer without a positive size and a text id gives no way to cut or address the
    // chunks; a size of 0, for one, would never get through the file. The call has to fail before
    // the first chunk, so only the start request is recorded.
    void gecersizOturum() {
        QFETCH(QByteArray, cevap);
        o->servis.yanitla("yukleme_basla", YerelYanit::json(cevap));
        const auto h = hatasi(o->api->medyaYukle(1, dosya("a", "abcdefgh"), &sahip));
        QVERIFY(h);
        QCOMPARE(h->kod, QStringLiteral("hata"));
        QCOMPARE(eylemler(), QStringList{"yukleme_basla"});
    }

    // A file that cannot be opened is reported by its own exception type, which carries the path,
    // and not as a service error.
    void okunamayanDosya() {
        try {
            bekle(o->api->medyaYukle(1, dizin->filePath("yok.jpg"), &sahip));
            QFAIL("no error");
        } catch (const DosyaHatasi& h) {
            QCOMPARE(h.yol, dizin->filePath("yok.jpg"));
        }
        try {
            bekle(o->api->dosyaGonder("gedcom_ice_aktar", "dosya", dizin->filePath("yok.ged"), {}, &sahip));
            QFAIL("no error");
        } catch (const DosyaHatasi&) {
        }
        // Holds for both calls: the file is opened before the first request, so a missing file
        // leaves no started upload behind on the service.
        QVERIFY(o->servis.istekler().isEmpty());
    }

    void cokParcaliGonderim() {
        o->servis.yanitla("gedcom_ice_aktar", YerelYanit::json(R"({"ok":true,"eklenen":3})"));
        // The action goes in the address and the extra fields become parts of the body. The file
        // name contains quotes to test how the part header is written.
        const Kayit cevap =
            bekle(o->api->dosyaGonder("gedcom_ice_aktar", "dosya", dosya("aile \"x\".ged", "0 HEAD\n"),
                                      {{"agac_id", "5"}, {"kip", "birlestir"}}, &sahip));
        QCOMPARE(cevap.kimlik("eklenen"), 3);
        const YerelIstek i = o->servis.istekler().first();
        QCOMPARE(i.sorgu, QStringLiteral("action=gedcom_ice_aktar"));
        QCOMPARE(i.baslik("Authorization"), QByteArray("Bearer gizli-token"));
        QVERIFY(i.baslik("Content-Type").startsWith("multipart/form-data; boundary="));
        // A blank line ends a part's headers, the value follows, and the next CRLF already belongs
        // to the boundary. Matching both sides shows that nothing was added to the value.
        QVERIFY(i.govde.contains("name=\"agac_id\"\r\n\r\n5\r\n"));
        QVERIFY(i.govde.contains("name=\"kip\"\r\n\r\nbirlestir\r\n"));
        // The quote in the file name is escaped: it cannot end the parameter early.
        QVERIFY(i.govde.contains("name=\"dosya\"; filename=\"aile \\\"x\\\".ged\""));
        // The file's own line feed is kept as it is, in front of the CRLF of the boundary.
        QVERIFY(i.govde.contains("\r\n\r\n0 HEAD\n\r\n"));
        QCOMPARE(o->api->cevrimdisi(), false);
    }

    // The file goes from disk as it is sent: a file of several read buffers arrives whole,
    // byte for byte, between its part's headers and the closing boundary.
    void buyukDosyaAkar() {
        o->servis.yanitla("soy_pdf_onizle", YerelYanit::json(R"({"ok":true})"));
        QByteArray icerik;
        icerik.reserve(3 * 1024 * 1024 + 7);
        // The letters repeat every 23 bytes, which does not divide a power of two, so a lost,
        // doubled or swapped buffer of such a size would break the pattern. The odd 7 bytes,
        // 3145735 in all, leave a short last read.
        for (int i = 0; icerik.size() < 3 * 1024 * 1024 + 7; ++i) icerik += char('a' + i % 23);
        bekle(o->api->dosyaGonder("soy_pdf_onizle", "pdf", dosya("soy.pdf", icerik), {}, &sahip));
        const QByteArray govde = o->servis.istekler().first().govde;
        const qsizetype bas = govde.indexOf("filename=\"soy.pdf\"");
        QVERIFY(bas > 0);
        // The first blank line after the file name ends that part's headers; adding 4 skips its
        // two CRLF pairs and lands on the first byte of the file.
        const qsizetype veri = govde.indexOf("\r\n\r\n", bas) + 4;
        QCOMPARE(govde.mid(veri, icerik.size()), icerik);
        // The boundary has to follow at once, which rules out extra bytes that the comparison by
        // length would miss.
        QVERIFY(govde.mid(veri + icerik.size()).startsWith("\r\n--"));
    }

    void fotoYukleme() {
        o->servis.yanitla("foto_yukle", YerelYanit::json(R"({"ok":true,"foto":"/f/1.jpg"})"));
        // The two ids differ, so passing them on in the wrong order would fail. The field name
        // "foto" comes from the call itself, while dosyaGonder takes it as an argument.
        const Kayit cevap = bekle(o->api->fotoYukle(5, 77, dosya("yuz.jpg", "JPEG"), &sahip));
        QCOMPARE(cevap.alan("foto"), QStringLiteral("/f/1.jpg"));
        const YerelIstek i = o->servis.istekler().first();
        QVERIFY(i.govde.contains("name=\"agac_id\"\r\n\r\n5\r\n"));
        QVERIFY(i.govde.contains("name=\"kisi_id\"\r\n\r\n77\r\n"));
        QVERIFY(i.govde.contains(R"(name="foto"; filename="yuz.jpg")"));
    }

    void cokParcaliHatalar_data() {
        QTest::addColumn<bool>("foto");
        QTest::addColumn<bool>("kopar");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("file, dropped") << false << true << "baglanti"
                                       << "Dosya yüklenemedi: bağlantı sorunu.";
        QTest::newRow("photo, dropped") << true << true << "baglanti"
                                        << "Fotoğraf yüklenemedi: bağlantı sorunu.";
        QTest::newRow("file, refused") << false << false << "boyut"
                                       << "Çok büyük.";
        QTest::newRow("photo, refused") << true << false << "boyut"
                                        << "Çok büyük.";
    }
    void cokParcaliHatalar() {
        QFETCH(bool, foto);
        QFETCH(bool, kopar);
        QFETCH(QString, kod);
        QFETCH(QString, mesaj);
        // One answer serves the four rows. If the connection is dropped, none of this text may
        // show and the client supplies its own message; otherwise the code and message of the body
        // reach the caller in spite of status 413.
        YerelYanit y = YerelYanit::json(R"({"ok":false,"error":"boyut","message":"Çok büyük."})", 413);
        y.kopar = kopar;
        o->servis.varsayilanYanit(y);
        const QString yol = dosya("a.jpg", "x");
        const auto h = foto ? hatasi(o->api->fotoYukle(1, 2, yol, &sahip))
                            : hatasi(o->api->dosyaGonder("soy_pdf_onizle", "pdf", yol, {}, &sahip));
        QVERIFY(h);
        QCOMPARE(h->kod, kod);
        QCOMPARE(h->mesaj, mesaj);
    }

    void yuklemeSuresiCevapBaslayincaDurur() {
        // Silence past the deadline fails; the same wait with the answer under way does not.
        o->api->yuklemeSureleri.dosya = std::chrono::milliseconds(200);
        YerelYanit yavas = YerelYanit::json(R"({"ok":true})");
        yavas.cevapsiz = true;
        o->servis.birKezYanitla("gedcom_ice_aktar", yavas);
        const auto h =
            hatasi(o->api->dosyaGonder("gedcom_ice_aktar", "dosya", dosya("a.ged", "x"), {}, &sahip));
        QVERIFY(h);
        QCOMPARE(h->kod, QStringLiteral("baglanti"));
    }

    // Once the answer has started, the read deadline runs between its bytes: an answer that
    // stalls halfway fails long before the upload's own deadline, while an answer that starts
    // late, within that deadline, still counts.
    void yanitBaslayincaOkumaSuresi_data() {
        QTest::addColumn<bool>("foto");
        QTest::addColumn<bool>("yarida");
        QTest::addColumn<QString>("hata");  // empty: the answer is read
        const QString dosyaHatasi = QStringLiteral("Dosya yüklenemedi: bağlantı sorunu.");
        const QString fotoHatasi = QStringLiteral("Fotoğraf yüklenemedi: bağlantı sorunu.");
        QTest::newRow("file, stalls halfway") << false << true << dosyaHatasi;
        QTest::newRow("photo, stalls halfway") << true << true << fotoHatasi;
        QTest::newRow("file, starts late") << false << false << "";
        QTest::newRow("photo, starts late") << true << false << "";
    }
    void yanitBaslayincaOkumaSuresi() {
        QFETCH(bool, foto);
        QFETCH(bool, yarida);
        QFETCH(QString, hata);
        // The read deadline is far shorter than the one for the whole upload, so the time a
        // failure takes tells which of them ended the call.
        constexpr std::chrono::milliseconds baslangic(3000), okuma(250);
        o->api->yuklemeSureleri.dosya = baslangic;
        o->api->yuklemeSureleri.foto = baslangic;
        // The first value lies far above both waits, so it cannot be the one that ends the call.
        o->api->sureleriAyarla(std::chrono::milliseconds(60000), okuma);
        YerelYanit y = YerelYanit::json(R"({"ok":true,"foto":"/f/1.jpg","metin":"uzun bir yanıt"})");
        y.yarida = yarida;
        // A late answer starts after 3 × 250 = 750 ms: past the read deadline but within the 3000
        // ms of the upload. It passes only if the read deadline is not yet running before the
        // first byte. A stalling answer starts at once and stops partway.
        y.gecikmeMs = yarida ? 0 : int(okuma.count()) * 3;
        o->servis.varsayilanYanit(y);
        const QString yol = dosya("a.jpg", "x");
        // Kept as a function so that the request is made after the timer has started, as a task
        // runs from the moment it is created.
        auto gonder = [&] {
            return foto ? o->api->fotoYukle(1, 2, yol, &sahip)
                        : o->api->dosyaGonder("soy_pdf_onizle", "pdf", yol, {}, &sahip);
        };
        QElapsedTimer sayac;
        sayac.start();
        if (hata.isEmpty()) {
            // The text is the last field of the body, so reading it shows that the answer arrived
            // to its end.
            QCOMPARE(bekle(gonder()).alan("metin"), QStringLiteral("uzun bir yanıt"));
            return;
        }
        const auto h = hatasi(gonder());
        QVERIFY(h);
        QCOMPARE(h->kod, QStringLiteral("baglanti"));
        QCOMPARE(h->mesaj, hata);
        // The stall should end after roughly 250 ms. Comparing with 3000 leaves room for a slow
        // machine and still rules out the upload's own deadline.
        QVERIFY2(sayac.elapsed() < baslangic.count(), qPrintable(QString::number(sayac.elapsed())));
    }

    void hamIndirme_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("tur");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("hataKodu");  // empty: the body comes back
        QTest::addColumn<QString>("hataMesaji");
        QTest::newRow("text body") << 200 << QByteArray("text/plain; charset=utf-8")
                                   << QByteArray("0 HEAD\n1 CHAR UTF-8\n") << ""
                                   << "";
        QTest::newRow("no content type") << 200 << QByteArray() << QByteArray("0 HEAD\n") << ""
                                         << "";
        // Status 200 is not enough: a JSON body that says ok false becomes an error with its own
        // code and message.
        QTest::newRow("JSON error with 200")
            << 200 << QByteArray("application/json")
            << QByteArray(R"({"ok":false,"error":"yetki","message":"Yetkiniz yok."})") << "yetki"
            << "Yetkiniz yok.";
        // A JSON body without an error is handed over as raw bytes, like other content.
        QTest::newRow("JSON ok with 200")
            << 200 << QByteArray("application/json") << QByteArray(R"({"ok":true})") << ""
            << "";
        // Here the status wins over the body's ok. The body has no code or message, so the general
        // ones are used.
        QTest::newRow("500 with ok true")
            << 500 << QByteArray("application/json") << QByteArray(R"({"ok":true})") << "hata"
            << "İşlem başarısız.";
        // An error page that is not JSON gets a different text from a JSON error without a
        // message.
        QTest::newRow("404 text") << 404 << QByteArray("text/html") << QByteArray("<h1>yok</h1>") << "hata"
                                  << "Sunucudan geçersiz yanıt.";
    }
    void hamIndirme() {
        QFETCH(int, durum);
        QFETCH(QByteArray, tur);
        QFETCH(QByteArray, govde);
        QFETCH(QString, hataKodu);
        QFETCH(QString, hataMesaji);
        YerelYanit y;
        y.durum = durum;
        y.govde = govde;
        // An empty type sends no Content-Type header at all, rather than one with an empty value.
        y.basliklar = tur.isEmpty() ? BaslikListesi{} : BaslikListesi{{"Content-Type", tur}};
        o->servis.yanitla("gedcom_disa_aktar", y);
        // The parameter with the empty value must be left out of the address. The action is not
        // passed in either: hamGet adds it, in front of the caller's parameters.
        auto gorev = o->api->hamGet({{"agac_id", 9}, {"bos", ""}}, &sahip);
        if (hataKodu.isEmpty()) {
            QCOMPARE(bekle(std::move(gorev)), govde);
        } else {
            const auto h = hatasi(std::move(gorev));
            QVERIFY(h);
            QCOMPARE(h->kod, hataKodu);
            QCOMPARE(h->mesaj, hataMesaji);
        }
        const YerelIstek i = o->servis.istekler().first();
        QCOMPARE(i.yontem, QByteArray("GET"));
        QCOMPARE(i.sorgu, QStringLiteral("action=gedcom_disa_aktar&agac_id=9"));
        QCOMPARE(i.baslik("Authorization"), QByteArray("Bearer gizli-token"));
    }

    void hamIndirmeBaglantisiz() {
        // Stopping the service first makes the connection itself fail, so there is no status or
        // body to go by.
        o->servis.durdur();
        const auto h = hatasi(o->api->hamGet({{"agac_id", 9}}, &sahip));
        QVERIFY(h);
        QCOMPARE(h->kod, QStringLiteral("baglanti"));
        QCOMPARE(h->mesaj, QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edin."));
        // A failed raw download does not switch the client to its offline state.
        QCOMPARE(o->api->cevrimdisi(), false);
    }

    // Status 401 does three things: the call fails, the onYetkisiz callback runs and the client
    // drops its token.
    void hamIndirme401() {
        bool cikti = false;
        o->api->onYetkisiz = [&] { cikti = true; };
        o->servis.yanitla("gedcom_disa_aktar", YerelYanit::json(R"({"ok":false,"error":"oturum"})", 401));
        QVERIFY(hatasi(o->api->hamGet({}, &sahip)));
        QVERIFY(cikti);
        QVERIFY(!o->api->tokenVar());
    }

    void tamAdres_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("adres");  // "@" stands for the origin
        QTest::newRow("relative") << "/m/a.jpg"
                                  << "@/m/a.jpg";
        QTest::newRow("full https") << "https://other.example/a.jpg"
                                    << "https://other.example/a.jpg";
        QTest::newRow("full http") << "http://other.example/a.jpg"
                                   << "http://other.example/a.jpg";
        // A path is resolved only if it starts with a slash or is a full http or https address.
        // For the other forms the result is empty, so they never become a request.
        QTest::newRow("no slash") << "m/a.jpg"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("other scheme") << "file:///etc/passwd"
                                      << "";
    }
    void tamAdres() {
        QFETCH(QString, yol);
        QFETCH(QString, adres);
        // The origin of the local service is known only at run time, so the rows hold a
        // placeholder that is filled in here.
        QCOMPARE(o->api->tamUrl(yol), QString(adres).replace("@", o->servis.koken()));
    }

    void medyaBasliklariKokeneGore_data() {
        QTest::addColumn<QString>("koken");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("baslikli");
        QTest::newRow("relative on https") << "https://tarnelo.example"
                                           << "/m/a.jpg" << true;
        QTest::newRow("full on the origin") << "https://tarnelo.example"
                                            << "https://tarnelo.example/m/a.jpg" << true;
        QTest::newRow("other host") << "https://tarnelo.example"
                                    << "https://other.example/a.jpg" << false;
        // An origin is scheme, host and port together, so the same host over http is already a
        // different one.
        QTest::newRow("same host, http") << "https://tarnelo.example"
                                         << "http://tarnelo.example/a.jpg" << false;
        QTest::newRow("same host, other port") << "https://tarnelo.example"
                                               << "https://tarnelo.example:8443/a.jpg" << false;
        // Comparing the addresses as text prefixes would accept this row; the host has to match as
        // a whole.
        QTest::newRow("host as a prefix") << "https://tarnelo.example"
                                          << "https://tarnelo.example.evil/a.jpg" << false;
        // Plain http is accepted for the loopback address, where the traffic stays on the machine.
        QTest::newRow("http loopback") << "http://127.0.0.1:8080"
                                       << "/m/a.jpg" << true;
        // The path belongs to the origin, but that origin is plain http on another host, so the
        // token stays back even there.
        QTest::newRow("http elsewhere") << "http://tarnelo.example"
                                        << "/m/a.jpg" << false;
    }
    void medyaBasliklariKokeneGore() {
        QFETCH(QString, koken);
        QFETCH(QString, yol);
        QFETCH(bool, baslikli);
        // The client is built on the row's origin, and the requests are only constructed and never
        // sent, so these hosts need not exist.
        Api yerel(koken, &o->ag, &o->depo, &o->tercihler);
        // It shares its storage with the signed-in client of init and yet starts without a token
        // of its own.
        QVERIFY(yerel.medyaBasliklari().isEmpty());
        QVERIFY(!yerel.medyaIstegi(yol).hasRawHeader("Authorization"));  // signed out: nothing
        bekle(yerel.tokenAyarla(QStringLiteral("t1")));
        const QNetworkRequest istek = yerel.medyaIstegi(yol);
        // Withholding the token does not change the address: the media can still be fetched
        // without it.
        QCOMPARE(istek.url().toString(), yerel.tamUrl(yol));
        QCOMPARE(istek.hasRawHeader("Authorization"), baslikli);
        if (baslikli) {
            QCOMPARE(istek.rawHeader("Authorization"), QByteArray("Bearer t1"));
            // A request with the token may follow redirects only within its origin, so a redirect
            // cannot carry the token to another host.
            QCOMPARE(istek.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
                     int(QNetworkRequest::SameOriginRedirectPolicy));
        }
        QVERIFY(!istek.hasRawHeader("Accept"));
    }

    void medyaBasliklariHttpKokende() {
        // Over plain http to another machine the token is never offered.
        Api uzak(QStringLiteral("http://tarnelo.example"), &o->ag, &o->depo, &o->tercihler);
        bekle(uzak.tokenAyarla(QStringLiteral("t1")));
        QVERIFY(uzak.medyaBasliklari().isEmpty());
        // The client of the local service does offer its token, so the empty result above comes
        // from the origin and not from a missing sign-in.
        QCOMPARE(o->api->medyaBasliklari().value("Authorization"), QByteArray("Bearer gizli-token"));
    }
};

// Provides an event loop without a display, which the network stack and the coroutines need to
// make progress.
QTEST_GUILESS_MAIN(ApiYuklemeTesti)
#include "tst_api_yukleme.moc"
