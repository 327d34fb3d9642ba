// One running copy: the initial link, a second start handing its link over, and what the
// listening copy refuses.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "platform/tek_kopya_baglantilar.h"

namespace {

QByteArray cerceve(const QByteArray& govde, qint64 boy = -1) {
    QByteArray c(4, '\0');
    qToBigEndian<quint32>(quint32(boy < 0 ? govde.size() : boy), c.data());
    return c + govde;
}

}  // namespace

// The answer of baslat is the pivot of these tests: true means that this copy goes on running,
// false that its link went to a copy already listening. Several copies live side by side in one
// process and meet through a shared socket path.
class TstTekKopyaBaglantilar : public QObject {
    Q_OBJECT
    QTemporaryDir klasor_;
    int sayac_ = 0;
    // A new path on each call, so no test or data row meets a socket left by an earlier one.
    QString yeniAd() { return klasor_.path() + QStringLiteral("/soket-%1").arg(++sayac_); }

private Q_SLOTS:
    void ilkBaglanti_data() {
        QTest::addColumn<QList<QByteArray>>("argumanlar");
        QTest::addColumn<QString>("ilk");
        QTest::newRow("none") << QList<QByteArray>{} << QString();
        QTest::newRow("first tarnelo link wins")
            << QList<QByteArray>{"--x", "https://a.org", "tarnelo://giris?kod=ab12", "tarnelo://davet?t=1"}
            << "tarnelo://giris?kod=ab12";
        // QUrl writes the scheme in lower case, so the link comes back as tarnelo.
        QTest::newRow("scheme case") << QList<QByteArray>{"TARNELO://davet?t=9"} << "tarnelo://davet?t=9";
        QTest::newRow("another scheme only") << QList<QByteArray>{"https://tarnelo.invalid/"} << QString();
        // The byte ff never occurs in UTF-8. Such an argument is passed over and the search goes
        // on to the next.
        QTest::newRow("invalid utf-8 skipped")
            << QList<QByteArray>{"tarnelo://x\xff", "tarnelo://y"} << "tarnelo://y";
        QTest::newRow("empty argument") << QList<QByteArray>{""} << QString();
    }
    void ilkBaglanti() {
        QFETCH(QList<QByteArray>, argumanlar);
        QFETCH(QString, ilk);
        TekKopyaBaglantilar b(nullptr, yeniAd());
        QVERIFY(b.baslat(argumanlar));
        // An empty ilk in the table means that no link is expected at all.
        QCOMPARE(b.ilkBaglanti().has_value(), !ilk.isEmpty());
        if (!ilk.isEmpty()) QCOMPARE(b.ilkBaglanti()->toString(), ilk);
    }

    void ikinciKopyaIletir() {
        const QString ad = yeniAd();
        TekKopyaBaglantilar ilk(nullptr, ad);
        QSignalSpy gelen(&ilk, &GelenBaglantilar::baglanti);
        QVERIFY(ilk.baslat({}));

        TekKopyaBaglantilar ikinci(nullptr, ad);
        QVERIFY(!ikinci.baslat({"tarnelo://davet?davet=" + QByteArray(48, 'a')}));
        // Both copies share this thread, so the signal may come only once the event loop runs.
        QTRY_COMPARE(gelen.size(), 1);
        QCOMPARE(gelen.at(0).at(0).toUrl(), QUrl("tarnelo://davet?davet=" + QString(48, u'a')));

        // A start without a link runs on its own and brings nothing; links still go to the first.
        TekKopyaBaglantilar ucuncu(nullptr, ad);
        QVERIFY(ucuncu.baslat({"--bos"}));
        // That nothing arrives can be shown only by giving it time to arrive.
        QTest::qWait(100);
        QCOMPARE(gelen.size(), 1);
        TekKopyaBaglantilar dorduncu(nullptr, ad);
        // The third copy is running as well, but the link must still reach the first.
        QVERIFY(!dorduncu.baslat({"tarnelo://giris?kod=3"}));
        QTRY_COMPARE(gelen.size(), 2);
    }

    // A socket left by a copy that died does not keep the next one from listening.
    void eskiSoket() {
        const QString ad = yeniAd();
        // Binding creates the socket file and closing does not remove it, which leaves what a dead
        // copy leaves: a path with nobody listening.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un adres{};
        adres.sun_family = AF_UNIX;
        const QByteArray yol = QFile::encodeName(ad);
        qstrncpy(adres.sun_path, yol.constData(), sizeof adres.sun_path);
        QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0);
        ::close(fd);
        // Without the leftover file the rest of the test would prove nothing.
        QVERIFY(QFile::exists(ad));

        TekKopyaBaglantilar b(nullptr, ad);
        QSignalSpy gelen(&b, &GelenBaglantilar::baglanti);
        QVERIFY(b.baslat({}));
        // This copy is a temporary, gone at the end of the statement, so the link must be on its
        // way before baslat returns.
        QVERIFY(!TekKopyaBaglantilar(nullptr, ad).baslat({"tarnelo://giris?kod=1"}));
        QTRY_COMPARE(gelen.size(), 1);
        // Only the user may connect.
        QCOMPARE(QFileInfo(ad).permissions() &
                     (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
    }

    void bozukMesajlar_data() {
        QTest::addColumn<QByteArray>("ham");
        QTest::newRow("another scheme") << cerceve("https://evil.example/");
        QTest::newRow("no scheme") << cerceve("giris?kod=1");
        QTest::newRow("invalid utf-8") << cerceve("tarnelo://giris?kod=\xff\xfe");
        // The length is honest here, 5012 bytes; the link itself is too long.
        QTest::newRow("too long") << cerceve("tarnelo://x?" + QByteArray(5000, 'a'));
        // Announces 1,073,741,824 bytes and sends 11.
        QTest::newRow("length beyond the limit") << cerceve("tarnelo://x", 1 << 30);
        // Five bytes cover only "tarne" of the 13 in the body; the rest is surplus.
        QTest::newRow("length short of the body") << cerceve("tarnelo://xyz", 5) + "junk";
        // The first 11 bytes are a good link, yet the four after them spoil the whole message.
        QTest::newRow("trailing bytes") << cerceve("tarnelo://x") + "more";
        // With no length in front, the letters "tarn" are read as one: 1,952,543,342.
        QTest::newRow("bare text") << QByteArray("tarnelo://giris?kod=1");
    }
    void bozukMesajlar() {
        QFETCH(QByteArray, ham);
        const QString ad = yeniAd();
        TekKopyaBaglantilar b(nullptr, ad);
        QSignalSpy gelen(&b, &GelenBaglantilar::baglanti);
        QVERIFY(b.baslat({}));
        {
            QLocalSocket soket;
            soket.connectToServer(ad);
            QVERIFY(soket.waitForConnected(1000));
            soket.write(ham);
            QVERIFY(soket.waitForBytesWritten(1000));
            // Hanging up tells the server that nothing more will come.
            soket.disconnectFromServer();
        }
        QTest::qWait(150);
        QCOMPARE(gelen.size(), 0);
        // The server still takes a good link afterwards.
        QVERIFY(!TekKopyaBaglantilar(nullptr, ad).baslat({"tarnelo://giris?kod=2"}));
        // Exactly one signal in total, so the bad message was not delivered late either.
        QTRY_COMPARE(gelen.size(), 1);
        QCOMPARE(gelen.at(0).at(0).toUrl(), QUrl("tarnelo://giris?kod=2"));
    }
};

QTEST_GUILESS_MAIN(TstTekKopyaBaglantilar)
#include "tst_tek_kopya_baglantilar.moc"
