// The session's upload queue against the local service: uploads run one at a time in the
// order they were queued, a failure does not stop the next one, the session's end stops
// what waits, and a large video goes up chunk by chunk, a dropped chunk sent again.

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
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

// The process's resident memory, in bytes, as the kernel reports it.
qint64 yerlesikBellek() {
    QFile durum(QStringLiteral("/proc/self/status"));
    if (!durum.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& satir : durum.readAll().split('\n'))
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
    QStringList gunluk;  // "basla a.jpg", "parca a.jpg 0", "bitir a.jpg" as they reach the service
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
                return YerelYanit::json(QStringLiteral(R"({"ok":true,"medya":{"id":%1}})")
                                            .arg(ad.at(0).unicode())
                                            .toUtf8());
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
        if (orta == u"b.jpg") beklenen << "basla b.jpg" << "parca b.jpg 0" << "bitir b.jpg";
        if (orta == u"red.jpg") beklenen << "basla red.jpg" << "parca red.jpg 0";
        beklenen << "basla c.jpg" << "parca c.jpg 0" << "bitir c.jpg";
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

    // A 100 MiB video in 4 MiB chunks, the connection dropped once during chunk 12: that chunk
    // is sent again after the real 2 s pause, the service's copy equals the file byte for byte,
    // and the process holds less than two chunks more than before at any time.
    void buyukVideo() {
        constexpr qint64 kParca = 4 * 1024 * 1024;
        constexpr qint64 kBoyut = 100 * 1024 * 1024;
        o->api->yuklemeSureleri.yenidenDeneme = std::chrono::milliseconds(2000);
        const QString kaynak = dizin->filePath(QStringLiteral("video.mp4"));
        QCryptographicHash kaynakOzeti(QCryptographicHash::Sha256);
        {
            QFile f(kaynak);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray blok(1024 * 1024, Qt::Uninitialized);
            QRandomGenerator uretec(44);
            for (qint64 yazilan = 0; yazilan < kBoyut; yazilan += blok.size()) {
                uretec.fillRange(reinterpret_cast<quint32*>(blok.data()), blok.size() / 4);
                kaynakOzeti.addData(blok);
                QCOMPARE(f.write(blok), qint64(blok.size()));
            }
        }
        // The service puts each chunk in its place in a file of its own and keeps no body.
        o->servis.govdeSiniriAta(1024);
        QFile kopya(dizin->filePath(QStringLiteral("servisteki.mp4")));
        QVERIFY(kopya.open(QIODevice::ReadWrite));
        QList<int> siralar;
        QList<qint64> on_ikiZamanlari;
        QElapsedTimer saat;
        saat.start();
        bool koptu = false;
        qint64 enCok = 0;
        o->servis.isleyiciKoy([&](const YerelIstek& i) -> std::optional<YerelYanit> {
            enCok = std::max(enCok, yerlesikBellek());
            if (i.eylem() == u"yukleme_basla")
                return YerelYanit::json(R"({"ok":true,"id":"v1","parca_boyut":)" + QByteArray::number(kParca) + "}");
            if (i.eylem() == u"yukleme_bitir")
                return YerelYanit::json(R"({"ok":true,"medya":{"id":77,"tur":"video"}})");
            if (i.eylem() != u"yukleme_parca") return std::nullopt;
            const int sira = i.deger("sira").toInt();
            siralar << sira;
            kopya.seek(sira * kParca);
            kopya.write(i.govde);
            if (sira == 12) on_ikiZamanlari << saat.elapsed();
            if (sira == 12 && !koptu) {
                koptu = true;
                YerelYanit y;
                y.kopar = true;
                return y;
            }
            return std::nullopt;
        });
        QList<double> ilerlemeler;
        const qint64 once = yerlesikBellek();
        QVERIFY(once > 0);
        auto sonuc = std::make_shared<Sonuc>();
        izle(kuyruk->ekle(1, kaynak,
                          [&](double pay) {
                              ilerlemeler << pay;
                              enCok = std::max(enCok, yerlesikBellek());
                          }),
             sonuc);
        QVERIFY(QTest::qWaitFor([&] { return sonuc->bitti; }, 50000));
        QCOMPARE(sonuc->hata, QString());
        QCOMPARE(sonuc->medya, qint64(77));
        QList<int> beklenen;
        for (int s = 0; s < 25; ++s) {
            beklenen << s;
            if (s == 12) beklenen << 12;
        }
        QCOMPARE(siralar, beklenen);
        QCOMPARE(on_ikiZamanlari.size(), 2);
        const qint64 ara = on_ikiZamanlari[1] - on_ikiZamanlari[0];
        QVERIFY2(ara >= 2000 && ara < 3500, qPrintable(QString::number(ara)));
        QCOMPARE(ilerlemeler.size(), 25);
        QCOMPARE(ilerlemeler.last(), 1.0);
        const qint64 artis = enCok - once;
        QVERIFY2(artis < 2 * kParca, qPrintable(QStringLiteral("grew by %1 bytes").arg(artis)));
        QCOMPARE(kopya.size(), kBoyut);
        QVERIFY(kopya.seek(0));
        QCryptographicHash kopyaOzeti(QCryptographicHash::Sha256);
        QVERIFY(kopyaOzeti.addData(&kopya));
        QCOMPARE(kopyaOzeti.result(), kaynakOzeti.result());
    }
};

QTEST_MAIN(TstYuklemeKuyrugu)
#include "tst_yukleme_kuyrugu.moc"
