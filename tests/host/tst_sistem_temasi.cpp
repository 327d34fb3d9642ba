// The desktop theme follower against a settings portal of our own on the session bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include "ana_pencere.h"
#include "sahte_uygulama.h"
#include "sistem_temasi.h"

// Checks that SistemTemasi turns a settings portal's colour scheme into a theme, and that
// AnaPencere's title bar follows it. SahtePortal stands on its own bus connection, while the
// follower calls it through sessionBus(), so requests, answers and signals cross the bus. The test
// sets the portal's value, lets the event loop run, then looks at the window or a signal spy and
// at the portal's log of requests. The one portal object is shared by the tests, so what an
// earlier test left in it must be set again.
Q_DECLARE_METATYPE(SistemTemasi::Tema)

class SahtePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Handed out as it is, type included, so a test can also offer a value of the wrong type.
    QVariant deger;          // invalid: the key is not there
    bool readOneVar = true;  // false: a portal from before ReadOne
    // Method names in order of arrival, refused calls included; okuma compares this whole list.
    QStringList istekler;

public slots:
    QDBusVariant Read(const QString& alan, const QString& anahtar) {
        // The portal's Read wraps the value in a second variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(cevap(QStringLiteral("Read"), alan, anahtar))));
    }
    QDBusVariant ReadOne(const QString& alan, const QString& anahtar) {
        // The refused call is logged first, so the log shows that ReadOne was tried before Read.
        if (!readOneVar) {
            istekler << QStringLiteral("ReadOne");
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method"));
            return {};
        }
        return QDBusVariant(cevap(QStringLiteral("ReadOne"), alan, anahtar));
    }

signals:
    void SettingChanged(const QString& alan, const QString& anahtar, const QDBusVariant& deger);

private:
    QVariant cevap(const QString& yontem, const QString& alan, const QString& anahtar) {
        istekler << yontem;
        // Both namespace and key must match. After sendErrorReply QtDBus sends no normal reply, so
        // the 0 returned here never reaches the caller.
        if (alan != QLatin1String("org.freedesktop.appearance") || anahtar != QLatin1String("color-scheme") ||
            !deger.isValid()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return 0;
        }
        return deger;
    }
};

class TstSistemTemasi : public QObject {
    Q_OBJECT

private:
    // The portal answers on a connection of its own, as a separate process would.
    QDBusConnection portalBaglantisi{QStringLiteral("")};
    SahtePortal portal;
    // The process id keeps runs side by side from claiming the same name. The "p" is needed
    // because a part of a bus name may not begin with a digit.
    const QString servis =
        QStringLiteral("org.tarnelo.DenemePortal.p%1").arg(QCoreApplication::applicationPid());

private slots:
    void initTestCase() {
        qRegisterMetaType<SistemTemasi::Tema>();
        // A skip in initTestCase skips the whole test object.
        if (!QDBusConnection::sessionBus().isConnected()) QSKIP("no D-Bus session bus");
        portalBaglantisi =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sahte-portal"));
        // The object goes up before the name is claimed, so whoever finds the name also finds the
        // object.
        QVERIFY(portalBaglantisi.registerObject(
            QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(portalBaglantisi.registerService(servis));
    }

    // First, while QtDBus has demarshalled nothing yet in this process: following changes
    // must work from the very start of a run.
    void pencereBaslikTemasiniIzler() {
        portal.deger = 1u;
        portal.readOneVar = true;
        SahteUygulama uyg;
        AnaPencere p({}, &uyg, new SistemTemasi(QDBusConnection::sessionBus(), servis));
        QVERIFY(p.olustur());
        QTRY_COMPARE(p.baslikTemasi(), std::optional(SistemTemasi::Tema::Koyu));

        // Changes of other settings leave it; a change of ours is applied as it comes.
        auto degisti = [this](const QString& alan, const QString& anahtar, uint deger) {
            // Sent on the portal's connection, so the sender is the owner of servis. A QVERIFY
            // that fails in here leaves only the lambda.
            QDBusMessage sinyal = QDBusMessage::createSignal(
                QStringLiteral("/org/freedesktop/portal/desktop"),
                QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
            sinyal << alan << anahtar << QVariant::fromValue(QDBusVariant(deger));
            QVERIFY(portalBaglantisi.send(sinyal));
        };
        // Each of these two signals matches only half of the key: right namespace, then right
        // name. Their value 0 would mean Acik, so taking either by mistake would show.
        degisti(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 0);
        degisti(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"), 0);
        QTest::qWait(100);
        QCOMPARE(p.baslikTemasi(), std::optional(SistemTemasi::Tema::Koyu));
        // portal.deger is still 1, so Acik can only come from the value the signal carries, not
        // from a new read.
        degisti(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2);
        QTRY_COMPARE(p.baslikTemasi(), std::optional(SistemTemasi::Tema::Acik));
    }

    void okuma_data() {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<bool>("readOneVar");
        QTest::addColumn<int>("beklenen");  // -1: nothing is reported
        QTest::addColumn<QStringList>("istekler");

        // A call that succeeds ends the reading; an error to ReadOne brings a second try with
        // Read.
        const QStringList yeni{"ReadOne"}, eski{"ReadOne", "Read"};
        QTest::newRow("1 koyu") << QVariant(1u) << true << int(SistemTemasi::Tema::Koyu) << yeni;
        QTest::newRow("0 tercih yok") << QVariant(0u) << true << int(SistemTemasi::Tema::Acik) << yeni;
        QTest::newRow("2 acik") << QVariant(2u) << true << int(SistemTemasi::Tema::Acik) << yeni;
        QTest::newRow("eski portal Read ile")
            << QVariant(1u) << false << int(SistemTemasi::Tema::Koyu) << eski;
        // With no valid value both methods answer NotFound, hence two requests and no report.
        QTest::newRow("anahtar yok") << QVariant() << true << -1 << eski;
        // ReadOne succeeds here, so Read is not tried; the string is simply not reported.
        QTest::newRow("baska turde deger") << QVariant(QStringLiteral("dark")) << true << -1 << yeni;
    }
    void okuma() {
        QFETCH(QVariant, deger);
        QFETCH(bool, readOneVar);
        QFETCH(int, beklenen);
        QFETCH(QStringList, istekler);
        portal.deger = deger;
        portal.readOneVar = readOneVar;
        // The window test and earlier rows leave their requests in the shared log.
        portal.istekler.clear();

        SistemTemasi tema(QDBusConnection::sessionBus(), servis);
        QSignalSpy okunan(&tema, &SistemTemasi::okundu);
        tema.oku();
        // The log fills when the portal is asked, before the follower has the answer, so the
        // signal count needs a wait of its own below.
        QTRY_COMPARE(portal.istekler, istekler);
        if (beklenen < 0) {
            QTest::qWait(100);
            QCOMPARE(okunan.count(), 0);
        } else {
            QTRY_COMPARE(okunan.count(), 1);
            QCOMPARE(int(okunan.at(0).at(0).value<SistemTemasi::Tema>()), beklenen);
        }
    }

    void portalYoksaHicbirSeyOlmaz() {
        // Nobody owns this name, so the call can only end in an error, which must not become a
        // signal.
        SistemTemasi tema(QDBusConnection::sessionBus(), QStringLiteral("org.tarnelo.Yok"));
        QSignalSpy okunan(&tema, &SistemTemasi::okundu);
        tema.oku();
        QTest::qWait(200);
        QCOMPARE(okunan.count(), 0);
    }

    void portalsizPencereTemasizKalir() {
        SahteUygulama uyg;
        AnaPencere p({}, &uyg,
                     new SistemTemasi(QDBusConnection::sessionBus(), QStringLiteral("org.tarnelo.Yok")));
        QVERIFY(p.olustur());
        uyg.ilkKare();
        QTRY_VERIFY(p.isVisible());
        // Gives a late answer time to arrive; without it the empty theme would prove little.
        QTest::qWait(100);
        QCOMPARE(p.baslikTemasi(), std::nullopt);
    }
};

QTEST_MAIN(TstSistemTemasi)
#include "tst_sistem_temasi.moc"
