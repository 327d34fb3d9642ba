// Runs the real program from folders laid out as shipped (see tests/CMakeLists.txt): "ornek"
// holds a stand-in application that logs what it sees and closes the window once shown,
// "bos" has an empty data folder.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString ornek = QStringLiteral(DENEME_ORNEK);
const QString bos = QStringLiteral(DENEME_BOS);
const QString hataSatiri = QStringLiteral("Failed to create view controller.");

struct Sonuc {
    int cikis = -1;
    QStringList satirlar;  // standard output
    QString hata;          // standard error
};

Sonuc calistir(const QString& klasor, const QStringList& argumanlar, const QString& calismaKlasoru,
               const QList<std::pair<QString, QString>>& ortam = {}) {
    QProcess surec;
    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    o.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    o.remove(QStringLiteral("TARNELO_DENEME"));
    o.remove(QStringLiteral("QT_SCALE_FACTOR"));
    for (const auto& [ad, deger] : ortam) o.insert(ad, deger);
    surec.setProcessEnvironment(o);
    surec.setWorkingDirectory(calismaKlasoru);
    surec.start(klasor + QStringLiteral("/tarnelo"), argumanlar);
    Sonuc s;
    if (!surec.waitForFinished(60000)) {
        surec.kill();
        surec.waitForFinished();
        return s;
    }
    if (surec.exitStatus() == QProcess::NormalExit) s.cikis = surec.exitCode();
    s.satirlar = QString::fromUtf8(surec.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    s.hata = QString::fromUtf8(surec.readAllStandardError());
    return s;
}

QString baslayan(const QStringList& satirlar, const QString& onek) {
    for (const QString& s : satirlar)
        if (s.startsWith(onek)) return s;
    return {};
}

}  // namespace

class TstProgram : public QObject {
    Q_OBJECT

private:
    QTemporaryDir baskaKlasor;  // a working directory with no data folder in it

private slots:
    void kapanincaSifir_data() {
        QTest::addColumn<QStringList>("argumanlar");
        QTest::addColumn<QString>("beklenen");  // the count and the hex of each argument

        QTest::newRow("tirnakli ve duz") << QStringList{"x y", "z"} << "2 [782079,7a]";
        QTest::newRow("hic yok") << QStringList{} << "0 []";
        QTest::newRow("ascii disi") << QStringList{QStringLiteral("ağaç")} << "1 [61c49f61c3a7]";
        // Qt's own options reach the application too: argv is copied before Qt reads it.
        QTest::newRow("qt secenegi") << QStringList{"-platform", "offscreen"}
                                     << "2 [2d706c6174666f726d,6f666673637265656e]";
    }
    void kapanincaSifir() {
        QFETCH(QStringList, argumanlar);
        QFETCH(QString, beklenen);
        const Sonuc s = calistir(ornek, argumanlar, baskaKlasor.path());
        QVERIFY2(s.cikis == 0, qPrintable(s.hata));
        QVERIFY2(!s.hata.contains(hataSatiri), qPrintable(s.hata));
        QCOMPARE(baslayan(s.satirlar, "argumanlar "), "argumanlar " + beklenen);
        // Data is found beside the program, not in the working directory.
        QCOMPARE(baslayan(s.satirlar, "baslatma "),
                 QStringLiteral("baslatma %1/data/assets %1/data/app.so").arg(ornek));
        QCOMPARE(baslayan(s.satirlar, "bilgi "),
                 QStringLiteral("bilgi tarnelo Tarnelo 1.0.20+21 tarnelo simge=16,24,32,48,64,128,256 "
                                "yuvarlama=%1")
                     .arg(int(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough)));

        // Hidden until the first frame; shown after it; on close the view goes, then the app.
        QStringList olaylar;
        for (const QString& satir : s.satirlar)
            if (!satir.startsWith("argumanlar ") && !satir.startsWith("baslatma ") &&
                !satir.startsWith("bilgi "))
                olaylar << satir.section(' ', 0, satir.startsWith("gorunur") ? 1 : 0);
        QCOMPARE(olaylar, (QStringList{"gorunur 0", "gorunur 0", "ilkKare", "gosterildi", "gorunum-silindi",
                                       "kapat"}));
        QVERIFY2(baslayan(s.satirlar, "gosterildi ").contains(" baslik=Tarnelo "),
                 qPrintable(baslayan(s.satirlar, "gosterildi ")));
    }

    void uygulamaYoksaBir() {
        // Started inside a folder whose data/ does hold an application: it must not be taken.
        const Sonuc s = calistir(bos, {}, ornek);
        QCOMPARE(s.cikis, 1);
        QVERIFY2(s.hata.contains(hataSatiri), qPrintable(s.hata));
        QVERIFY2(s.satirlar.isEmpty(), qPrintable(s.satirlar.join('\n')));
    }

    void gorunumYoksaBir() {
        const Sonuc s = calistir(ornek, {}, baskaKlasor.path(), {{"TARNELO_DENEME", "bos"}});
        QCOMPARE(s.cikis, 1);
        QVERIFY2(s.hata.contains(hataSatiri), qPrintable(s.hata));
        QVERIFY(baslayan(s.satirlar, "gosterildi").isEmpty());
        QVERIFY(baslayan(s.satirlar, "argumanlar ").startsWith("argumanlar 0"));
    }

    void olcek_data() {
        QTest::addColumn<QString>("carpan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("1") << "1"
                           << "dpr=1 mantiksal=1280x820 fiziksel=1280x820 konum=10,10";
        QTest::newRow("1.25") << "1.25"
                              << "dpr=1.25 mantiksal=1280x820 fiziksel=1600x1025 konum=10,10";
        QTest::newRow("1.5") << "1.5"
                             << "dpr=1.5 mantiksal=1280x820 fiziksel=1920x1230 konum=10,10";
    }
    void olcek() {
        QFETCH(QString, carpan);
        QFETCH(QString, beklenen);
        const Sonuc s = calistir(ornek, {}, baskaKlasor.path(), {{"QT_SCALE_FACTOR", carpan}});
        QVERIFY2(s.cikis == 0, qPrintable(s.hata));
        const QString satir = baslayan(s.satirlar, "gosterildi ");
        QVERIFY2(satir.endsWith(" " + beklenen), qPrintable(satir));
    }
};

QTEST_GUILESS_MAIN(TstProgram)
#include "tst_program.moc"
