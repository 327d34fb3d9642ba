// The secure store against a real Secret Service, and without one.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <cstdio>

#include "platform/anahtarlik_depo.h"

namespace {

// Runs AnahtarlikDepo through writing, reading and deleting against the session bus's Secret
// Service, and skips those tests where there is none. For the opposite case the program starts
// itself again as a child, with its own folders and either a bare bus or a dead address. The child
// reports only whether writing and reading worked; the parent then looks for the secret in its
// output and files. Entries go under this service name, which keeps them apart from those of other
// services.
const QString testServisi = QStringLiteral("tarnelo-test");

bool secretServiceVar() {
    auto* arayuz = QDBusConnection::sessionBus().interface();
    // There is no interface object when the session bus is not connected.
    if (!arayuz) return false;
    const QString ad = QStringLiteral("org.freedesktop.secrets");
    // A service that is not running yet but can be activated counts too, since the first call to
    // it starts it.
    return arayuz->isServiceRegistered(ad).value() || arayuz->activatableServiceNames().value().contains(ad);
}

// Child mode: writes and reads one secret with whatever session bus the environment names,
// and prints only the outcome.
int cocuk(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    // Fires from the event loop that waitFor runs. 60 seconds is below the parent's 90, so a hung
    // child shows up as exit code 3 rather than as a timeout.
    QTimer::singleShot(60000, [] { std::_Exit(3); });
    AnahtarlikDepo depo(nullptr, testServisi);
    // main enters this mode only when argc is above 2, so argv[2] is there.
    const QString sir = QString::fromUtf8(argv[2]);
    const bool yazildi = QCoro::waitFor(depo.yaz(QStringLiteral("cocuk"), sir));
    const auto okunan = QCoro::waitFor(depo.oku(QStringLiteral("cocuk")));
    // The parent compares this line exactly; both failing gives "yaz=0 oku=yok".
    std::printf("yaz=%d oku=%s\n", int(yazildi), okunan ? "var" : "yok");
    return 0;
}

}  // namespace

// The random key is made once per run and shared by the tests, so runs do not meet in the same
// keyring. gidisDonus expects the key to be absent at its start, which holds because cleanup
// deletes it.
class TstAnahtarlikDepo : public QObject {
    Q_OBJECT
    QString anahtar_ = QStringLiteral("tst-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

private Q_SLOTS:
    // QtTest calls this after each test function and data row, failed ones too, so a test that
    // stops halfway leaves no entry for the next.
    void cleanup() {
        if (secretServiceVar()) {
            AnahtarlikDepo depo(nullptr, testServisi);
            QCoro::waitFor(depo.sil(anahtar_));
        }
    }

    void gidisDonus_data() {
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("ikinci");
        QTest::newRow("token") << QStringLiteral("a1b2c3") << QStringLiteral("d4e5f6");
        QTest::newRow("unicode and long") << QStringLiteral("ağaç şifresi İĞÜ ✓") << QString(5000, u'x');
    }
    void gidisDonus() {
        if (!secretServiceVar()) QSKIP("no Secret Service on this session bus; scripts/test provides one");
        QFETCH(QString, ilk);
        QFETCH(QString, ikinci);
        AnahtarlikDepo depo(nullptr, testServisi);
        QVERIFY(!QCoro::waitFor(depo.oku(anahtar_)).has_value());
        QVERIFY(QCoro::waitFor(depo.yaz(anahtar_, ilk)));
        QCOMPARE(QCoro::waitFor(depo.oku(anahtar_)), std::optional<QString>(ilk));
        // Writing to a key that exists must replace its value, which the next read proves.
        QVERIFY(QCoro::waitFor(depo.yaz(anahtar_, ikinci)));
        QCOMPARE(QCoro::waitFor(depo.oku(anahtar_)), std::optional<QString>(ikinci));
        QVERIFY(QCoro::waitFor(depo.sil(anahtar_)));
        QVERIFY(!QCoro::waitFor(depo.oku(anahtar_)).has_value());
        QVERIFY(QCoro::waitFor(depo.sil(anahtar_)));  // already gone is still done
        // A second store object (a later run) sees what the first wrote.
        QVERIFY(QCoro::waitFor(depo.yaz(anahtar_, ilk)));
        AnahtarlikDepo sonraki(nullptr, testServisi);
        QCOMPARE(QCoro::waitFor(sonraki.oku(anahtar_)), std::optional<QString>(ilk));
    }

    // Calls started together run one after another in call order.
    void sirayla() {
        if (!secretServiceVar()) QSKIP("no Secret Service on this session bus; scripts/test provides one");
        AnahtarlikDepo depo(nullptr, testServisi);
        // The five calls are started without waiting for one of them. Only the last is waited for,
        // so the order has to come from the store itself.
        auto y1 = depo.yaz(anahtar_, QStringLiteral("bir"));
        auto s = depo.sil(anahtar_);
        auto o1 = depo.oku(anahtar_);
        auto y2 = depo.yaz(anahtar_, QStringLiteral("iki"));
        auto o2 = depo.oku(anahtar_);
        QCOMPARE(QCoro::waitFor(o2), std::optional<QString>(QStringLiteral("iki")));
        // If the calls ran in order, the end of o2 means the four before it have ended as well.
        QVERIFY(y1.isReady() && s.isReady() && o1.isReady() && y2.isReady());
        QVERIFY(QCoro::waitFor(y1));
        QVERIFY(QCoro::waitFor(s));
        // o1 stands between the deletion and the second write, so it must find neither "bir" nor
        // "iki".
        QVERIFY(!QCoro::waitFor(o1).has_value());
    }

    void secretServiceYok_data() {
        QTest::addColumn<bool>("ozelVeriYolu");
        QTest::newRow("bus without a keyring") << true;
        QTest::newRow("no bus at all") << false;
    }
    void secretServiceYok() {
        QFETCH(bool, ozelVeriYolu);
        QTemporaryDir kok;
        QVERIFY(kok.isValid());
        const QString k = kok.path();
        for (const char* alt : {"ev", "veri", "ayar", "onbellek", "gecici", "calisma"})
            QVERIFY(QDir(k).mkdir(QString::fromLatin1(alt)));
        // mkdir follows the umask, while a runtime folder is expected to be open to its owner
        // only.
        QFile::setPermissions(k + "/calisma",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QProcess veriYolu;
        // The folder "yok" is never made, so connecting to this address fails. The row with a bus
        // of its own replaces it below.
        QString adres = QStringLiteral("unix:path=") + k + "/yok/bus";
        if (ozelVeriYolu) {
            // A bus of our own with no service files: nothing can be started on it.
            QFile ayar(k + "/bus.conf");
            QVERIFY(ayar.open(QIODevice::WriteOnly));
            ayar.write(
                QStringLiteral(
                    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                    "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:path=%1/bus</listen>"
                    "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                    "eavesdrop=\"true\"/>"
                    "<allow eavesdrop=\"true\"/>"
                    "<allow own=\"*\"/></policy></busconfig>\n")
                    .arg(k)
                    .toUtf8());
            ayar.close();
            // --nofork keeps the daemon as this QProcess's own child, so kill() reaches it;
            // --print-address writes the address to the output read below.
            veriYolu.start(QStringLiteral("dbus-daemon"),
                           {QStringLiteral("--config-file=") + ayar.fileName(), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address")});
            if (!veriYolu.waitForStarted(5000)) QSKIP("dbus-daemon is not installed");
            // The child must not start before the address is known, so the printed line is waited
            // for.
            QVERIFY(veriYolu.waitForReadyRead(5000));
            adres = QString::fromUtf8(veriYolu.readLine()).trimmed();
            QVERIFY(!adres.isEmpty());
        }

        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        // These could lead the child to the running desktop or its keyring.
        for (const char* ad : {"DISPLAY", "WAYLAND_DISPLAY", "GNOME_KEYRING_CONTROL", "XDG_CURRENT_DESKTOP",
                               "KDE_SESSION_VERSION", "DESKTOP_SESSION"})
            ortam.remove(QString::fromLatin1(ad));
        ortam.insert("DBUS_SESSION_BUS_ADDRESS", adres);
        ortam.insert("HOME", k + "/ev");
        ortam.insert("XDG_DATA_HOME", k + "/veri");
        ortam.insert("XDG_CONFIG_HOME", k + "/ayar");
        ortam.insert("XDG_CACHE_HOME", k + "/onbellek");
        ortam.insert("XDG_RUNTIME_DIR", k + "/calisma");
        // Temporary files also land under k, where the search at the end sees them.
        ortam.insert("TMPDIR", k + "/gecici");

        // Being random, it can turn up in the output or in a file only if the child put it there.
        // It is plain ASCII, so the bytes searched for are the bytes passed on.
        const QByteArray sir = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        QProcess cocukSurec;
        cocukSurec.setProcessEnvironment(ortam);
        cocukSurec.setWorkingDirectory(k + "/ev");
        // The same program again; main sees --cocuk and runs the child instead of the tests.
        cocukSurec.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--cocuk"), QString::fromLatin1(sir)});
        QVERIFY(cocukSurec.waitForFinished(90000));
        const QByteArray cikti = cocukSurec.readAllStandardOutput();
        const QByteArray hata = cocukSurec.readAllStandardError();
        // Stopped before the comparisons, as each of them can end the test. In the row without a
        // bus nothing was started and this does nothing.
        veriYolu.kill();
        veriYolu.waitForFinished();
        QCOMPARE(cocukSurec.exitCode(), 0);
        QCOMPARE(cikti.trimmed(), QByteArray("yaz=0 oku=yok"));
        QVERIFY2(!hata.contains(sir) && !cikti.contains(sir), "the secret was printed");

        int bakilan = 0;
        // Hidden and System bring in dot files and sockets. A socket cannot be opened as a file,
        // so it is passed over and not counted.
        QDirIterator gez(k, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (gez.hasNext()) {
            QFile dosya(gez.next());
            if (!dosya.open(QIODevice::ReadOnly)) continue;
            ++bakilan;
            QVERIFY2(!dosya.readAll().contains(sir), qPrintable("secret found in " + dosya.fileName()));
        }
        // With a bus, bus.conf alone makes the count at least 1, so 0 would mean the search saw
        // nothing. Without one, the child may leave no file.
        QVERIFY(bakilan > 0 || !ozelVeriYolu);
    }
};

int main(int argc, char** argv) {
    // Decided before QtTest sees the arguments, which is why main is written by hand; QtTest does
    // not know --cocuk.
    if (argc > 2 && qstrcmp(argv[1], "--cocuk") == 0) return cocuk(argc, argv);
    QCoreApplication uygulama(argc, argv);
    TstAnahtarlikDepo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_anahtarlik_depo.moc"
