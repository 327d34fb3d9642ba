// The session's upload queue against the local service: uploads run one at a time in the
// order they were queued, a failure does not stop the next one, the session's end stops
// what waits, and a large video goes up chunk by chunk, a dropped chunk sent again.

#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/eszamansiz/oturum_isleri.h"
#include "core/eszamansiz/yukleme_kuyrugu.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "destek/api_hatasi.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"

namespace {

constexpr qint64 kBuyukParca = 4 * 1024 * 1024;
constexpr qint64 kBuyukBoyut = 100 * 1024 * 1024;

// The process's resident memory, in bytes, as the kernel reports it.
qint64 yerlesikBellek() {
    QFile durum(QStringLiteral("/proc/self/status"));
    if (!durum.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> satirlar = durum.readAll().split('\n');
    for (const QByteArray& satir : satirlar)
        if (satir.startsWith("VmRSS:")) return satir.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// The task's outcome once it ends: the media id, or the failure's code ("iptal" for a
// cancellation).
struct Sonuc {
    bool bitti = false;
    qint64 medya = 0;
    QString hata;
};
QCoro::Task<> izle(QCoro::Task<Kayit> is, std::shared_ptr<Sonuc> sonuc) {
    try {
        sonuc->medya = (co_await std::move(is)).kimlik("id");
    } catch (const ApiHata& h) {
        sonuc->hata = h.kod;
    } catch (const IptalEdildi&) {
        sonuc->hata = QStringLiteral("iptal");
    } catch (...) {
        sonuc->hata = QStringLiteral("baska");
    }
    sonuc->bitti = true;
}

}  // namespace

class TstYuklemeKuyrugu : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;
    std::unique_ptr<OturumIsleri> isler;
    std::unique_ptr<YuklemeKuyrugu> kuyruk;
    std::unique_ptr<QTemporaryDir> dizin;
    QStringList gunluk;             // "basla a.jpg", "parca a.jpg 0", "bitir a.jpg" as they reach the service
    QHash<QString, QString> adlar;  // upload id → file name

    QString dosya(const QString& ad, qsizetype boyut) {
        const QString yol = dizin->filePath(ad);
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(boyut, 'x')) != boyut) qFatal("cannot write");
        return yol;
    }
    std::shared_ptr<Sonuc> ekle(const QString& yol) {
        auto sonuc = std::make_shared<Sonuc>();
        izle(kuyruk->ekle(1, yol), sonuc);
        return sonuc;
    }

private Q_SLOTS:
    void init() {
        o = std::make_unique<IstemciDuzeni>();
        o->api->yuklemeSureleri.yenidenDeneme = std::chrono::milliseconds(20);
        bekle(o->api->tokenAyarla(QStringLiteral("gizli")));
        isler = std::make_unique<OturumIsleri>(o->api.get());
        kuyruk = std::make_unique<YuklemeKuyrugu>(o->api.get(), isler.get());
        dizin = std::make_unique<QTemporaryDir>();
        gunluk.clear();
        adlar.clear();
        // Each upload's id is its file's name; chunks of 4 bytes; the end names a media item
        // after the file's first letter.
        o->servis.isleyiciKoy([this](const YerelIstek& i) -> std::optional<YerelYanit> {
            const auto govde = Kayit::ayristir(i.govde);
            if (i.eylem() == u"yukleme_basla") {
                const QString ad = govde->alan("ad");
                gunluk << QStringLiteral("basla ") + ad;
                return YerelYanit::json(R"({"ok":true,"id":")" + ad.toUtf8() + R"(","parca_boyut":4})");
            }
            if (i.eylem() == u"yukleme_parca") {
                const QString ad = i.deger("id");
                gunluk << QStringLiteral("parca %1 %2").arg(ad, i.deger("sira"));
                if (ad.startsWith(u"red"))
                    return YerelYanit::json(R"({"ok":false,"error":"boyut","message":"Çok büyük."})");
                return std::nullopt;
            }
            if (i.eylem() == u"yukleme_bitir") {
                const QString ad = govde->alan("id");
                gunluk << QStringLiteral("bitir ") + ad;
                return YerelYanit::json(
                    QStringLiteral(R"({"ok":true,"medya":{"id":%1}})").arg(ad.at(0).unicode()).toUtf8());
            }
            return std::nullopt;
        });
    }
    void cleanup() {
        kuyruk.reset();
        isler.reset();
        o.reset();
    }

    // Queued at once, each starts only after the one before it ended, whether that one
    // succeeded or failed; a failure reaches only its own caller.
    void sirayla_data() {
        QTest::addColumn<QString>("orta");
        QTest::addColumn<QString>("ortaHata");
        QTest::newRow("all succeed") << QStringLiteral("b.jpg") << QString();
        QTest::newRow("middle chunk refused") << QStringLiteral("red.jpg") << QStringLiteral("boyut");
        QTest::newRow("middle file unreadable") << QStringLiteral("yok.jpg") << QStringLiteral("baska");
    }
    void sirayla() {
        QFETCH(QString, orta);
        QFETCH(QString, ortaHata);
        const QString a = dosya(QStringLiteral("a.jpg"), 6);
        const QString b = orta == u"yok.jpg" ? dizin->filePath(orta) : dosya(orta, 3);
        const QString c = dosya(QStringLiteral("c.jpg"), 4);
        const auto sa = ekle(a), sb = ekle(b), sc = ekle(c);
        QCOMPARE(kuyruk->bekleyen(), 3);
        QVERIFY(QTest::qWaitFor([&] { return sa->bitti && sb->bitti && sc->bitti; }, 10000));
        QCOMPARE(kuyruk->bekleyen(), 0);
        QCOMPARE(sa->medya, qint64('a'));
        QCOMPARE(sb->hata, ortaHata);
        QCOMPARE(sc->medya, qint64('c'));
        QStringList beklenen{"basla a.jpg", "parca a.jpg 0", "parca a.jpg 1", "bitir a.jpg"};
        if (orta == u"b.jpg")
            beklenen << "basla b.jpg"
                     << "parca b.jpg 0"
                     << "bitir b.jpg";
        if (orta == u"red.jpg")
            beklenen << "basla red.jpg"
                     << "parca red.jpg 0";
        beklenen << "basla c.jpg"
                 << "parca c.jpg 0"
                 << "bitir c.jpg";
        QCOMPARE(gunluk, beklenen);
    }

    // A later pick joins the queue behind what is still running.
    void sonradanEklenen() {
        o->servis.tut(QStringLiteral("yukleme_parca"));
        const auto sa = ekle(dosya(QStringLiteral("a.jpg"), 2));
        QVERIFY(QTest::qWaitFor([&] { return gunluk.size() == 2; }));
        const auto sb = ekle(dosya(QStringLiteral("b.jpg"), 2));
        QTest::qWait(100);
        QCOMPARE(gunluk, (QStringList{"basla a.jpg", "parca a.jpg 0"}));
        o->servis.birak(QStringLiteral("yukleme_parca"));
        QVERIFY(QTest::qWaitFor([&] { return sa->bitti && sb->bitti; }));
        QCOMPARE(gunluk, (QStringList{"basla a.jpg", "parca a.jpg 0", "bitir a.jpg", "basla b.jpg",
                                      "parca b.jpg 0", "bitir b.jpg"}));
    }

    // The session's end aborts the upload under way; what waited never starts.
    void oturumBitince() {
        o->servis.tut(QStringLiteral("yukleme_parca"));
        const auto sa = ekle(dosya(QStringLiteral("a.jpg"), 2));
        const auto sb = ekle(dosya(QStringLiteral("b.jpg"), 2));
        QVERIFY(QTest::qWaitFor([&] { return gunluk.size() == 2; }));
        Q_EMIT o->api->oturumKapandi();
        QVERIFY(QTest::qWaitFor([&] { return sa->bitti && sb->bitti; }));
        QCOMPARE(sa->hata, QStringLiteral("iptal"));
        QCOMPARE(sb->hata, QStringLiteral("iptal"));
        QTest::qWait(100);
        QCOMPARE(gunluk, (QStringList{"basla a.jpg", "parca a.jpg 0"}));
        // The next session's uploads go up as before.
        o->servis.birak(QStringLiteral("yukleme_parca"));
        const auto sc = ekle(dosya(QStringLiteral("c.jpg"), 2));
        QVERIFY(QTest::qWaitFor([&] { return sc->bitti; }));
        QCOMPARE(sc->medya, qint64('c'));
    }

    // A 100 MiB video in 4 MiB chunks to a service in a process of its own, the connection
    // dropped once during chunk 12: that chunk is sent again after the real 2 s pause, the
    // service's copy equals the file byte for byte, and this process never holds two chunks
    // more than before.
    void buyukVideo() {
        const QString kaynak = dizin->filePath(QStringLiteral("video.mp4"));
        QCryptographicHash kaynakOzeti(QCryptographicHash::Sha256);
        {
            QFile f(kaynak);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray blok(1024 * 1024, Qt::Uninitialized);
            QRandomGenerator uretec(44);
            for (qint64 yazilan = 0; yazilan < kBuyukBoyut; yazilan += blok.size()) {
                uretec.fillRange(reinterpret_cast<quint32*>(blok.data()), blok.size() / 4);
                kaynakOzeti.addData(blok);
                QCOMPARE(f.write(blok), qint64(blok.size()));
            }
        }
        const QString kopya = dizin->filePath(QStringLiteral("servisteki.mp4"));
        QProcess servis;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("TARNELO_YUKLEME_SERVISI"), kopya);
        servis.setProcessEnvironment(ortam);
        servis.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        servis.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(servis.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return servis.canReadLine(); }, 10000));
        const QByteArray port = servis.readLine().trimmed();
        QVERIFY(port.toInt() > 0);

        Api api(QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port), &o->ag, &o->depo,
                &o->tercihler);
        bekle(api.tokenAyarla(QStringLiteral("gizli")));
        QCOMPARE(api.yuklemeSureleri.yenidenDeneme, std::chrono::milliseconds(2000));
        OturumIsleri uzakIsler(&api);
        YuklemeKuyrugu uzakKuyruk(&api, &uzakIsler);
        // The network stack's own start (its thread, its buffers) comes before what is measured:
        // one small request over the same connection first.
        bekle(api.post(QStringLiteral("hazirlik"), Kayit::nesne(), nullptr));
        QList<double> ilerlemeler;
        qint64 enCok = 0;
        const qint64 once = yerlesikBellek();
        QVERIFY(once > 0);
        // Waited for in an event loop of its own: a wait that sleeps between events would slow
        // the transfer.
        const Kayit medya = bekle(uzakKuyruk.ekle(1, kaynak,
                                                  [&](double pay) {
                                                      ilerlemeler << pay;
                                                      enCok = std::max(enCok, yerlesikBellek());
                                                  }),
                                  55000);
        enCok = std::max(enCok, yerlesikBellek());
        servis.closeWriteChannel();
        QVERIFY(servis.waitForFinished(10000));

        QCOMPARE(medya.kimlik("id"), qint64(77));
        // What the service received: "sira <n> <ms since its start>" per chunk, in order.
        QList<int> siralar;
        QList<qint64> onIki;
        const QList<QByteArray> satirlar = servis.readAllStandardOutput().split('\n');
        for (const QByteArray& satir : satirlar) {
            const QList<QByteArray> p = satir.split(' ');
            if (p.size() != 3 || p[0] != "sira") continue;
            siralar << p[1].toInt();
            if (p[1] == "12") onIki << p[2].toLongLong();
        }
        QList<int> beklenen;
        for (int s = 0; s < int(kBuyukBoyut / kBuyukParca); ++s) {
            beklenen << s;
            if (s == 12) beklenen << 12;
        }
        QCOMPARE(siralar, beklenen);
        QCOMPARE(onIki.size(), 2);
        const qint64 ara = onIki[1] - onIki[0];
        QVERIFY2(ara >= 2000 && ara < 3500, qPrintable(QString::number(ara)));
        QCOMPARE(ilerlemeler.size(), int(kBuyukBoyut / kBuyukParca));
        QCOMPARE(ilerlemeler.last(), 1.0);

        QFile alinan(kopya);
        QVERIFY(alinan.open(QIODevice::ReadOnly));
        QCOMPARE(alinan.size(), kBuyukBoyut);
        QCryptographicHash alinanOzeti(QCryptographicHash::Sha256);
        QVERIFY(alinanOzeti.addData(&alinan));
        QCOMPARE(alinanOzeti.result(), kaynakOzeti.result());

        const qint64 artis = enCok - once;
        qInfo("resident memory grew by %lld bytes at most (two chunks: %lld)", artis, 2 * kBuyukParca);
#ifndef __SANITIZE_ADDRESS__
        // The address checker holds freed memory back for a while, so there this says nothing.
        QVERIFY2(artis < 2 * kBuyukParca, qPrintable(QStringLiteral("grew by %1 bytes").arg(artis)));
#endif
    }
};

// The large video's service, in a process of its own so that its buffers are not counted in
// the client's memory: chunks of 4 MiB written where their number says into the file the
// environment names, a line per chunk on the standard output, the connection dropped halfway
// through the first answer to chunk 12. It ends when its standard input closes.
int buyukVideoServisi(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    QFile kopya(qEnvironmentVariable("TARNELO_YUKLEME_SERVISI"));
    if (!kopya.open(QIODevice::ReadWrite | QIODevice::Truncate)) return 2;
    YerelServis servis;
    servis.govdeSiniriAta(1024);
    QElapsedTimer saat;
    saat.start();
    bool koptu = false;
    QFile cikti;
    if (!cikti.open(stdout, QIODevice::WriteOnly)) return 2;
    servis.isleyiciKoy([&](const YerelIstek& i) -> std::optional<YerelYanit> {
        if (i.eylem() == u"yukleme_basla")
            return YerelYanit::json(R"({"ok":true,"id":"v1","parca_boyut":)" +
                                    QByteArray::number(kBuyukParca) + "}");
        if (i.eylem() == u"yukleme_bitir")
            return YerelYanit::json(R"({"ok":true,"medya":{"id":77,"tur":"video"}})");
        if (i.eylem() != u"yukleme_parca") return std::nullopt;
        const int sira = i.deger("sira").toInt();
        cikti.write("sira " + QByteArray::number(sira) + ' ' + QByteArray::number(saat.elapsed()) + '\n');
        cikti.flush();
        kopya.seek(sira * kBuyukParca);
        kopya.write(i.govde);
        kopya.flush();
        if (sira == 12 && !koptu) {
            koptu = true;
            YerelYanit y = YerelYanit::json(R"({"ok":true})");
            y.yaridaKopar = true;
            return y;
        }
        return std::nullopt;
    });
    cikti.write(QByteArray::number(servis.port()) + '\n');
    cikti.flush();
    QSocketNotifier girdi(0, QSocketNotifier::Read);
    QObject::connect(&girdi, &QSocketNotifier::activated, &uygulama, [] {
        char c;
        if (::read(0, &c, 1) <= 0) QCoreApplication::quit();
    });
    return uygulama.exec();
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("TARNELO_YUKLEME_SERVISI")) return buyukVideoServisi(argc, argv);
    QCoreApplication uygulama(argc, argv);
    TstYuklemeKuyrugu test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_yukleme_kuyrugu.moc"
