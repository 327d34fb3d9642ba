// The AI jobs: the tracker's polls on a virtual clock (the spacing each answer asks for, the
// 21-minute bound after a successful poll, failures retried without it, a stop while a poll is
// on its way, the owner's going), how a job record reads, the jobs a screen takes up, the
// date card and the gradient button.
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "core/cerceve/baglam.h"
#include "destek/istemci_duzeni.h"
#include "destek/resim.h"
#include "ekranlar/ani/yz/grad_buton.h"
#include "ekranlar/ani/yz/yz.h"
#include "ekranlar/ani/yz/yz_takip.h"
#include "widgets/yazi.h"

using namespace std::chrono_literals;

namespace {

// The parsed result is dereferenced without a check, so only well-formed JSON may be given.
Kayit kayit(const char* json) { return *Kayit::ayristir(json); }

// Poll times in seconds from `bas` to `son`, `adim` apart.
QList<qint64> adimlar(qint64 bas, qint64 adim, qint64 son) {
    QList<qint64> v;
    // The end is included when a step lands on it: `adimlar(0, 6, 1260)` gives 211 values, the
    // last 1260.
    for (qint64 t = bas; t <= son; t += adim) v << t;
    return v;
}

}  // namespace

// No test waits in real time for a poll to fall due. The tracker hands each delay to
// `testGecikmesi`, which moves `sanalMs` on and returns a zero wait; `b.saat` reads the same
// counter, and the service handler notes that time for each poll. Times and bounds can thus be
// compared exactly.
class TstYz : public QObject {
    Q_OBJECT
    std::unique_ptr<IstemciDuzeni> d;
    // Stands for the screen a tracker belongs to; it is a separate object so that a test can
    // destroy it while the tracker lives on.
    std::unique_ptr<QWidget> sahip;
    Baglam b;
    qint64 sanalMs = 0;        // the virtual clock, moved by each delay the tracker asks for
    qint64 durakMs = 0;        // past this the clock stands: a delay asked for then never ends
    QList<qint64> yoklamalar;  // the virtual second of each poll the service saw
    QList<Kayit> gelenler;     // what the callback was given

    // Answers the n-th poll with the n-th of `durumlar` (the last one for ever): a state, "-"
    // for an answer without `is`, "kopar" for a dropped connection, "firlat" for a queued record
    // the callback throws on.
    void yanitla(const QStringList& durumlar) {
        // The list is captured by value because the handler stays with the service after this call
        // returns.
        d->servis.isleyiciKoy([this, durumlar](const YerelIstek& istek) -> std::optional<YerelYanit> {
            if (istek.eylem() != u"yz_is") return std::nullopt;
            // The network stack sends a read again once when its connection drops unanswered:
            // that is the same poll, at the same moment (polls are at least 4 s apart).
            if (yoklamalar.isEmpty() || yoklamalar.last() != sanalMs / 1000) yoklamalar << sanalMs / 1000;
            // The current poll is already in the list, so its index is size - 1. With three states
            // the fourth poll gives min(3, 2) = 2, the last one again. A read sent again adds no
            // entry and so gets the same state.
            const QString durum =
                durumlar.at(std::min<qsizetype>(qsizetype(yoklamalar.size()) - 1, durumlar.size() - 1));
            if (durum == u"kopar") {
                YerelYanit y;
                y.kopar = true;
                return y;
            }
            if (durum == u"-") return YerelYanit::json(R"({"ok":true})");
            // Its state alone would ask for 6 s; the row that uses it expects 10, so the delay can
            // only come from the throw.
            if (durum == u"firlat")
                return YerelYanit::json(R"({"ok":true,"is":{"durum":"kuyruk","firlat":true}})");
            return YerelYanit::json(R"({"ok":true,"is":{"id":9,"durum":")" + durum.toUtf8() + R"("}})");
        });
    }
    // A tracker for tree 5 and job 9. The record is stored before the throw, so a callback that
    // fails still counts in `gelenler`.
    std::unique_ptr<YzTakip> takipEt() {
        return std::make_unique<YzTakip>(b, sahip.get(), 5, 9, [this](const Kayit& is) {
            gelenler << is;
            if (is.bayrak("firlat")) throw std::runtime_error("callback");
        });
    }

private Q_SLOTS:
    void init() {
        d = std::make_unique<IstemciDuzeni>();
        sahip = std::make_unique<QWidget>();
        sanalMs = 0;
        // The largest value means that no delay reaches it and the clock never stands.
        durakMs = std::numeric_limits<qint64>::max();
        yoklamalar.clear();
        gelenler.clear();
        b = Baglam{};
        b.api = d->api.get();
        const QDateTime bas(QDate(2026, 1, 1), QTime(12, 0));
        // The lambda reads `sanalMs` at each call, so the tracker sees the clock move without
        // being given a new one.
        b.saat = Saat([this, bas] { return bas.addMSecs(sanalMs); });
        // Gets the delay the tracker asks for and returns the one it really waits. The clock moves
        // before the return, so the next poll already sees the new time.
        YzTakip::testGecikmesi = [this](std::chrono::milliseconds g) -> std::chrono::milliseconds {
            // A delay that ends exactly at `durakMs` still runs: with 12000 the polls at 0, 6 and
            // 12 s happen, and the next, due at 18 s, gets a real hour, longer than a test lasts.
            if (sanalMs + g.count() > durakMs) return 1h;
            sanalMs += g.count();
            return 0ms;
        };
    }
    void cleanup() {
        // The hook is static and captures this object, so it is taken away first; then the owner
        // goes, and last the client that `b` points to.
        YzTakip::testGecikmesi = {};
        sahip.reset();
        d.reset();
    }

    void yoklamaZamanlari_data() {
        QTest::addColumn<QStringList>("durumlar");
        QTest::addColumn<qint64>("durakSn");  // 0: the clock never stands
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::addColumn<bool>("durmali");

        // The poll that ends at 21:00 is the last; one at 20:54 still asks again.
        QTest::newRow("kuyruk: every 6 s until 21 min")
            << QStringList{"kuyruk"} << qint64(0) << adimlar(0, 6, 1260) << true;
        // 1260 is a multiple of 4, so the last poll falls exactly on the bound: 316 polls in all.
        QTest::newRow("isleniyor: every 4 s")
            << QStringList{"isleniyor"} << qint64(0) << adimlar(0, 4, 1260) << true;
        // An answer without a record is a successful poll, not a failure: 6 s and not 10.
        QTest::newRow("no record: every 6 s")
            << QStringList{"-", "-", "hazir"} << qint64(0) << QList<qint64>{0, 6, 12} << true;
        QTest::newRow("unknown state: every 6 s")
            << QStringList{"beklemede", "beklemede", "hazir"} << qint64(0) << QList<qint64>{0, 6, 12} << true;
        // Each delay comes from the answer just received: 0 + 6 = 6, then 6 + 4 = 10, then 10 + 6
        // = 16, where `hazir` ends it.
        QTest::newRow("each answer sets the next delay")
            << QStringList{"kuyruk", "isleniyor", "kuyruk", "hazir"} << qint64(0)
            << QList<qint64>{0, 6, 10, 16} << true;
        QTest::newRow("hata ends it")
            << QStringList{"isleniyor", "hata"} << qint64(0) << QList<qint64>{0, 4} << true;
        // 0 + 10 after the drop, 10 + 6 for `kuyruk`, 16 + 10 after the second drop, 26 + 4 for
        // `isleniyor`: the last poll comes at 30.
        QTest::newRow("a failed poll: 10 s") << QStringList{"kopar", "kuyruk", "kopar", "isleniyor", "hazir"}
                                             << qint64(0) << QList<qint64>{0, 10, 16, 26, 30} << true;
        // The throw is treated like a failed poll: it does not end the tracker, which asks again
        // after 10 s.
        QTest::newRow("a callback that throws: 10 s")
            << QStringList{"firlat", "kuyruk", "hazir"} << qint64(0) << QList<qint64>{0, 10, 16} << true;
        // Failures are not bound by the 21 minutes: still asked at 30 minutes.
        QTest::newRow("failures go on past 21 min")
            << QStringList{"kopar"} << qint64(1800) << adimlar(0, 10, 1800) << false;
        // A failure near the end: the bound is checked only after a successful poll.
        QTest::newRow("a failure at 21 min, then the bound")
            << QStringList(210, "kuyruk") + QStringList{"kopar", "kuyruk"} << qint64(0) <<
            [] {
                // The 210 queued answers fall at 0 to 209 * 6 = 1254. The poll at 1260 drops and
                // is not held to the bound, so one more comes at 1270; that one succeeds past 1260
                // and is the last.
                auto v = adimlar(0, 6, 1254);
                return v << 1260 << 1270;
            }()
            << true;
    }
    void yoklamaZamanlari() {
        QFETCH(QStringList, durumlar);
        QFETCH(qint64, durakSn);
        QFETCH(QList<qint64>, beklenen);
        QFETCH(bool, durmali);
        // With 0 the limit from `init` stays and the tracker has to stop by itself.
        if (durakSn > 0) durakMs = durakSn * 1000;
        yanitla(durumlar);
        auto takip = takipEt();
        // The delays are virtual but each poll is a real request to the local service, and the
        // longest row makes 316 of them, hence the wide limit.
        QTRY_VERIFY_WITH_TIMEOUT(yoklamalar.size() >= beklenen.size(), 30000);
        // The last poll is noted when it arrives, before its answer is handled, so the stop may
        // come a little later. Where the clock stands there is no stop to wait for.
        QTRY_COMPARE(takip->durdu() || durakSn > 0, true);
        QTest::qWait(50);  // nothing more comes
        QCOMPARE(yoklamalar, beklenen);
        QCOMPARE(takip->durdu(), durmali);
        // Every successful poll called back; a failed one did not.
        qsizetype basarili = 0;
        // Uses the same clamp as `yanitla` to find what each poll was answered. "firlat" counts as
        // successful here, since the callback did get its record.
        for (qsizetype i = 0; i < yoklamalar.size(); ++i)
            if (durumlar.at(std::min(i, durumlar.size() - 1)) != u"kopar") ++basarili;
        QCOMPARE(gelenler.size(), basarili);
        // An answer without `is` reaches the callback as an empty object and not as a null record.
        if (durumlar.first() == u"-") QVERIFY(gelenler.first().nesneMi() && gelenler.first().boyut() == 0);
        // What was asked: the selected tree and the job.
        const auto istek = d->servis.istekler(QStringLiteral("yz_is")).first();
        QCOMPARE(istek.deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(istek.deger("id"), QStringLiteral("9"));
    }

    // Stopped while a poll is on its way: its answer calls nothing and nothing follows.
    void iptalYoldakiYoklama() {
        yanitla({"kuyruk"});
        d->servis.tut(QStringLiteral("yz_is"));
        auto takip = takipEt();
        // The handler notes the poll while its answer is held, so from here on the request is
        // surely on its way.
        QTRY_COMPARE(yoklamalar.size(), qsizetype(1));
        takip->iptal();
        // The 1 shows that the answer was still held when the stop came and is let go only after
        // it.
        QCOMPARE(d->servis.birak(QStringLiteral("yz_is")), 1);
        QTest::qWait(100);
        QVERIFY(gelenler.isEmpty());
        QCOMPARE(yoklamalar.size(), qsizetype(1));
        QVERIFY(takip->durdu());
    }

    // The screen's going aborts the poll on its way; the tracker it leaves calls nothing.
    void sahipGidince() {
        yanitla({"kuyruk"});
        d->servis.tut(QStringLiteral("yz_is"));
        auto takip = takipEt();
        QTRY_COMPARE(yoklamalar.size(), qsizetype(1));
        sahip.reset();
        // The service sees the connection close without an answer, which is how the abort shows
        // from outside.
        QTRY_COMPARE(d->servis.yanitlanmadanKapanan(), 1);
        d->servis.birak(QStringLiteral("yz_is"));
        QTest::qWait(100);
        QVERIFY(gelenler.isEmpty());
        QCOMPARE(yoklamalar.size(), qsizetype(1));
        // Dropped after its owner is gone, so its end may not touch the widget.
        takip.reset();
    }

    // A tracker dropped for a new one stops: only the new one polls on.
    void yenisiEskisiniDurdurur() {
        yanitla({"kuyruk"});
        // Lets the polls at 0, 6 and 12 s through; the delay after the third becomes the real
        // hour.
        durakMs = 12000;
        auto takip = takipEt();
        QTRY_COMPARE(yoklamalar.size(), qsizetype(3));
        takip.reset();
        QTest::qWait(50);
        QCOMPARE(yoklamalar.size(), qsizetype(3));
    }

    void durumMetni_data() {
        QTest::addColumn<QString>("is");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("calisiyor");
        QTest::addColumn<bool>("hatali");
        // A null string stands for no record at all, and "{}" for a record without fields; both
        // read as no text, not running and not failed.
        QTest::newRow("none") << QString() << QString() << false << false;
        QTest::newRow("empty") << "{}" << QString() << false << false;
        QTest::newRow("sira 0") << R"({"durum":"kuyruk","sira":0})"
                                << "⏳ Sıraya alındı…" << true << false;
        QTest::newRow("sira -1") << R"({"durum":"kuyruk","sira":-1})"
                                 << "⏳ Sıraya alındı…" << true << false;
        QTest::newRow("sira absent") << R"({"durum":"kuyruk"})"
                                     << "⏳ Sıraya alındı…" << true << false;
        // The place is cut to a whole number before it is tested: 0.6 becomes 0 and reads as no
        // place, and 2.7 below becomes 2.
        QTest::newRow("sira 0.6") << R"({"durum":"kuyruk","sira":0.6})"
                                  << "⏳ Sıraya alındı…" << true << false;
        QTest::newRow("sira 3") << R"({"durum":"kuyruk","sira":3})"
                                << "⏳ Sırada: 3 istek önünüzde" << true << false;
        QTest::newRow("sira 2.7") << R"({"durum":"kuyruk","sira":2.7})"
                                  << "⏳ Sırada: 2 istek önünüzde" << true << false;
        QTest::newRow("isleniyor") << R"({"durum":"isleniyor"})"
                                   << "✨ Yapay zekâ çalışıyor; bu 1–3 dakika sürebilir. Sayfadan "
                                      "ayrılabilirsiniz, hazır olunca bildirim gelir."
                                   << true << false;
        QTest::newRow("hata as sent") << R"({"durum":"hata","hata":"Görüntü okunamadı"})"
                                      << "Görüntü okunamadı" << false << true;
        QTest::newRow("hata absent") << R"({"durum":"hata"})"
                                     << "Yapay zekâ yanıt veremedi." << false << true;
        QTest::newRow("hazir") << R"({"durum":"hazir","sonuc":{}})" << QString() << false << false;
        // A state that is not known shows no text and does not count as running, although the
        // tracker goes on polling it every 6 s.
        QTest::newRow("other state") << R"({"durum":"beklemede"})" << QString() << false << false;
    }
    void durumMetni() {
        QFETCH(QString, is);
        QFETCH(QString, metin);
        QFETCH(bool, calisiyor);
        QFETCH(bool, hatali);
        // Only a null string gives the null record; "{}" is parsed.
        const Kayit k = is.isNull() ? Kayit() : kayit(is.toUtf8().constData());
        QCOMPARE(yz::yzDurumMetni(k), metin);
        QCOMPARE(yz::yzCalisiyor(k), calisiyor);
        QCOMPARE(yz::yzHatali(k), hatali);
    }

    void baslangic() {
        QCOMPARE(yz::isKimligi(kayit(R"({"id":12,"sira":3})")), qint64(12));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, yz::isKimligi(kayit(R"({"id":"12"})")));
        // The number must be written as an integer: 12.0 is refused although its value is whole,
        // like the string "12" and an absent id.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, yz::isKimligi(kayit(R"({"id":12.0})")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, yz::isKimligi(kayit(R"({"sira":1})")));
        // The first record shown before any poll: queued, with the place from the start answer and
        // the given kind. The id is not carried over.
        QCOMPARE(yz::baslangicKaydi(kayit(R"({"id":12,"sira":3})"), QStringLiteral("tarih")).yaz(),
                 QByteArray(R"({"durum":"kuyruk","sira":3,"tur":"tarih"})"));
        // An absent place or kind is left out of the record and not written as null.
        QCOMPARE(yz::baslangicKaydi(kayit(R"({"id":12})")).yaz(), QByteArray(R"({"durum":"kuyruk"})"));
    }

    // The ids of the job taken up and of the ready ones shown, from a list newest first.
    void devralim_data() {
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<QString>("isler");
        QTest::addColumn<qint64>("izlenecek");
        QTest::addColumn<QList<qint64>>("hazirlar");
        // For the reading screen, job 1 is running but of another kind and is passed over; job 3,
        // queued, counts as running and is taken before job 5. Job 2 is the first ready date, so
        // job 4 is not shown.
        const QString karisik = QStringLiteral(
            R"([{"id":1,"tur":"hikaye","durum":"isleniyor"},{"id":2,"tur":"tarih","durum":"hazir","sonuc":{"baslangic":"1950"}},)"
            R"({"id":3,"tur":"okuma","durum":"kuyruk"},{"id":4,"tur":"tarih","durum":"hazir","sonuc":{}},)"
            R"({"id":5,"tur":"tarih","durum":"isleniyor"}])");
        QTest::newRow("reading: first running reading or date, first ready date")
            << "okuma" << karisik << qint64(3) << QList<qint64>{2};
        // The first ready date alone decides: its result is a string, so nothing is shown, and job
        // 4 is not tried in its place although it has a map.
        QTest::newRow("reading: a first ready date without a map shows none")
            << "okuma"
            << R"([{"id":2,"tur":"tarih","durum":"hazir","sonuc":"x"},{"id":4,"tur":"tarih","durum":"hazir","sonuc":{}}])"
            << qint64(0) << QList<qint64>{};
        QTest::newRow("reading: failed jobs are not taken up")
            << "okuma"
            << R"([{"id":2,"tur":"okuma","durum":"hata"}])" << qint64(0) << QList<qint64>{};
        // Job 1 is ready and newer, yet it is not shown while job 2 is queued.
        QTest::newRow("life story: a running job wins over a ready one")
            << "hikaye"
            << R"([{"id":1,"durum":"hazir","sonuc":{"metin":"a"}},{"id":2,"durum":"kuyruk"}])" << qint64(2)
            << QList<qint64>{};
        QTest::newRow("life story: the first ready one")
            << "hikaye"
            << R"([{"id":1,"durum":"hata"},{"id":2,"durum":"hazir","sonuc":{"metin":"a"}},{"id":3,"durum":"hazir","sonuc":{}}])"
            << qint64(0) << QList<qint64>{2};
        QTest::newRow("life story: the first ready one without a map shows none")
            << "hikaye"
            << R"([{"id":2,"durum":"hazir"},{"id":3,"durum":"hazir","sonuc":{}}])" << qint64(0)
            << QList<qint64>{};
        // The first three are jobs 1 to 3, so ready job 4 is left out; 1 and 3 are turned round to
        // 3, 1. Of the running jobs 2 and 5 the first is taken.
        QTest::newRow("chat: ready ones of the first three, oldest first, and the first running one")
            << "sohbet"
            << R"([{"id":1,"durum":"hazir","sonuc":{}},{"id":2,"durum":"isleniyor"},{"id":3,"durum":"hazir","sonuc":{}},)"
               R"({"id":4,"durum":"hazir","sonuc":{}},{"id":5,"durum":"kuyruk"}])"
            << qint64(2) << QList<qint64>{3, 1};
        // The limit of three applies to ready jobs only: job 4 is still taken up. Job 1 lies
        // within it but has a list for a result, so only job 3 is shown.
        QTest::newRow("chat: a running one past the first three")
            << "sohbet"
            << R"([{"id":1,"durum":"hazir","sonuc":[]},{"id":2,"durum":"hata"},{"id":3,"durum":"hazir","sonuc":{}},)"
               R"({"id":4,"durum":"kuyruk"}])"
            << qint64(4) << QList<qint64>{3};
        QTest::newRow("no list") << "sohbet" << QString() << qint64(0) << QList<qint64>{};
    }
    void devralim() {
        QFETCH(QString, ekran);
        QFETCH(QString, isler);
        QFETCH(qint64, izlenecek);
        QFETCH(QList<qint64>, hazirlar);
        const Kayit liste = isler.isNull() ? Kayit() : kayit(isler.toUtf8().constData());
        const yz::Devralim d = ekran == u"okuma"    ? yz::okumaDevral(liste)
                               : ekran == u"hikaye" ? yz::hikayeDevral(liste)
                                                    : yz::sohbetDevral(liste);
        // A record that was not filled gives the id 0, which is how the rows write "nothing to
        // follow".
        QCOMPARE(d.izlenecek.kimlik("id"), izlenecek);
        QList<qint64> gorulen;
        for (const Kayit& k : d.hazirlar) gorulen << k.kimlik("id");
        QCOMPARE(gorulen, hazirlar);
    }

    void tarihKarti_data() {
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("guven");     // null: not shown
        QTest::addColumn<QString>("aciklama");  // null: not shown
        // Equal start and end are shown as one year; differing ones are joined with a dash, as in
        // the next row.
        QTest::newRow("one value") << R"({"baslangic":"1950","bitis":"1950","guven":"orta"})"
                                   << "📅 1950"
                                   << "  (güven: orta)" << QString();
        QTest::newRow("a period")
            << R"({"baslangic":"1950","bitis":"1955","guven":"yüksek","metin":"Giysiler."})"
            << "📅 1950–1955"
            << "  (güven: yüksek)"
            << "Giysiler.";
        QTest::newRow("numbers as sent") << R"({"baslangic":1948,"bitis":1952,"guven":"düşük"})"
                                         << "📅 1948–1952"
                                         << "  (güven: düşük)" << QString();
        QTest::newRow("an unknown confidence as sent")
            << R"({"baslangic":"1960","bitis":"1960","guven":"belirsiz"})"
            << "📅 1960"
            << "  (güven: belirsiz)" << QString();
        // Without a start the confidence is hidden although "orta" was sent, and an empty text
        // hides its line.
        QTest::newRow("no estimate") << R"({"baslangic":null,"bitis":null,"guven":"orta","metin":""})"
                                     << "📅 Tahmin edilemedi" << QString() << QString();
        QTest::newRow("start absent") << R"({"metin":"Yüz seçilemedi."})"
                                      << "📅 Tahmin edilemedi" << QString() << "Yüz seçilemedi.";
    }
    void tarihKarti() {
        QFETCH(QString, sonuc);
        QFETCH(QString, donem);
        QFETCH(QString, guven);
        QFETCH(QString, aciklama);
        // Filled over an earlier estimate, as the reading screen does when a new one arrives.
        std::unique_ptr<TarihKarti> kart(
            yz::yzTarihKarti(kayit(R"({"baslangic":"1900","bitis":"1910","guven":"orta","metin":"Eski."})")));
        // The earlier estimate had both a confidence and a text, so the rows with null also check
        // that these are hidden again.
        kart->doldur(kayit(sonuc.toUtf8().constData()));
        kart->resize(360, kart->sizeHint().height());
        // `isVisible` is true only when the parents are shown too, so without this the visibility
        // checks below would fail.
        kart->show();
        QCOMPARE(kart->donem()->text(), donem);
        QCOMPARE(kart->guven()->isVisible(), !guven.isNull());
        if (!guven.isNull()) QCOMPARE(kart->guven()->text(), guven);
        QCOMPARE(kart->aciklama()->isVisible(), !aciklama.isNull());
        if (!aciklama.isNull()) QCOMPARE(kart->aciklama()->text(), aciklama);
        QCOMPARE(kart->property(tema::turOzelligi).toString(), tema::turAdi(tema::Tur::KesfetKart));
        if (QTest::currentDataTag() == QByteArray("a period"))
            QVERIFY(!resimKaydet(kart.get(), "yz_tarih_karti").isEmpty());
    }

    void gradButon() {
        int basildi = 0;
        // Made with an empty action, which leaves the button disabled until `eylemAta` gives it
        // one.
        GradButon dugme(QStringLiteral("✨ Taslak hazırla"), {});
        dugme.resize(dugme.sizeHint());
        QVERIFY(!dugme.isEnabled());
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QCOMPARE(basildi, 0);
        dugme.eylemAta([&] { ++basildi; });
        QVERIFY(dugme.isEnabled());
        QTest::mouseClick(&dugme, Qt::LeftButton);
        dugme.setFocus();
        QTest::keyClick(&dugme, Qt::Key_Space);
        // One press by mouse and one by Space; the click on the disabled button left nothing
        // behind.
        QCOMPARE(basildi, 2);
        // Where no accessible name was set the button's text is compared instead, as Qt falls back
        // to it for screen readers.
        QCOMPARE(dugme.accessibleName().isEmpty() ? dugme.text() : dugme.accessibleName(),
                 QStringLiteral("✨ Taslak hazırla"));
        // Drawn on the gradient, white words; half strength without an action.
        const QImage dolu = dugme.grab().toImage();
        // Taking the action away turns the button back to its inactive look, so the two pictures
        // differ only in that state.
        dugme.eylemAta({});
        const QImage soluk = dugme.grab().toImage();
        // One point for both pictures: half the height in from the left and six pixels above the
        // middle. It must be opaque with an action and have another colour without one.
        const QPoint kenar(dugme.height() / 2, dugme.height() / 2 - 6);
        QVERIFY(dolu.pixelColor(kenar).alpha() == 255);
        QVERIFY(dolu.pixelColor(kenar) != soluk.pixelColor(kenar));
    }
};

QTEST_MAIN(TstYz)
#include "tst_yz.moc"
