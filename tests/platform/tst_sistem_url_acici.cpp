// Which addresses reach the system launcher.
#include <QTest>

#include "platform/sistem_url_acici.h"

// Checks which addresses SistemUrlAcici passes on, with two callbacks in place of the system: one
// acts as the launcher, the other as the registry of scheme handlers. Nothing is really opened;
// the tests record what reaches the callbacks and compare that with the returned answer. The
// tables cover the yes-or-no answer of ac, the three-way answer of dene, and the scheme query
// isleyiciVar.
class TstSistemUrlAcici : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kurallar_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QStringList>("izinli");
        QTest::addColumn<QStringList>("isleyiciler");
        QTest::addColumn<bool>("acildi");
        const QStringList yok;
        // Gives even file and javascript a handler, so a refusal in those rows comes from the
        // scheme not being named and not from a missing handler.
        const QStringList hepsi{"webcal", "market", "file", "javascript", "tarnelo"};
        // Web addresses pass with no scheme named and no handler known.
        QTest::newRow("https") << "https://tarnelo.invalid/Privacy-Policy" << yok << yok << true;
        QTest::newRow("http") << "http://example.org/a?b=c" << yok << yok << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << yok << yok << true;
        // Three slashes leave the host empty and make /yol the path; a web address without a host
        // is refused.
        QTest::newRow("https without host") << "https:///yol" << yok << yok << false;
        QTest::newRow("unnamed scheme with handler") << "webcal://x.org/t.ics" << yok << hepsi << false;
        QTest::newRow("named scheme with handler")
            << "webcal://x.org/t.ics" << QStringList{"webcal"} << hepsi << true;
        // QUrl lowers the scheme to webcal while the caller's list says WEBCAL, so the two must be
        // matched without regard to case.
        QTest::newRow("named scheme, case differs")
            << "WebCal://x.org/t.ics" << QStringList{"WEBCAL"} << hepsi << true;
        QTest::newRow("named scheme without handler")
            << "market://launch?id=x" << QStringList{"market"} << yok << false;
        QTest::newRow("another scheme named")
            << "file:///etc/passwd" << QStringList{"webcal"} << hepsi << false;
        QTest::newRow("javascript unnamed") << "javascript:alert(1)" << yok << hepsi << false;
        QTest::newRow("no scheme") << "example.org/yol" << yok << hepsi << false;
        // The space in the host makes QUrl reject the whole address in strict mode.
        QTest::newRow("invalid") << "http://exa mple.org" << yok << hepsi << false;
    }
    void kurallar() {
        QFETCH(QString, adres);
        QFETCH(QStringList, izinli);
        QFETCH(QStringList, isleyiciler);
        QFETCH(bool, acildi);
        QList<QUrl> acilan;
        QStringList sorulan;
        SistemUrlAcici acici(
            nullptr,
            [&](const QUrl& u) {
                acilan << u;
                return true;
            },
            [&](const QString& sema) {
                sorulan << sema;
                return isleyiciler.contains(sema);
            });
        QCOMPARE(acici.ac(QUrl(adres, QUrl::StrictMode), izinli), acildi);
        // A refusal must come before the launcher is called; the false result alone could also
        // mean that the launcher had failed.
        QCOMPARE(acilan.size(), acildi ? 1 : 0);
        if (acildi) QCOMPARE(acilan.first(), QUrl(adres, QUrl::StrictMode));
    }

    // The launcher's own failure is reported as such.
    void acamadi() {
        SistemUrlAcici acici(
            nullptr, [](const QUrl&) { return false; }, [](const QString&) { return true; });
        // No list of schemes is passed: https needs none.
        QVERIFY(!acici.ac(QUrl("https://example.org/")));
    }

    // The three-way result tells an address that could not be handed over from one the
    // launcher took without opening; the yes-or-no road agrees with it.
    void sonuc_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("isleyici");
        QTest::addColumn<bool>("acici");  // what the launcher reports
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<int>("cagri");  // launcher calls
        const int acildi = int(UrlAcici::Sonuc::Acildi);
        const int acilmadi = int(UrlAcici::Sonuc::Acilmadi);
        const int hata = int(UrlAcici::Sonuc::Hata);
        QTest::newRow("https opened") << "https://example.org/" << false << true << acildi << 1;
        QTest::newRow("https not opened") << "https://example.org/" << false << false << acilmadi << 1;
        // The launcher would report success here, but it is never reached: hata goes with zero
        // calls, acilmadi with one.
        QTest::newRow("https without host") << "https:///yol" << false << true << hata << 0;
        QTest::newRow("webcal with handler") << "webcal://x.org/t.ics" << true << true << acildi << 1;
        QTest::newRow("webcal handler declines") << "webcal://x.org/t.ics" << true << false << acilmadi << 1;
        QTest::newRow("webcal without handler") << "webcal://x.org/t.ics" << false << true << hata << 0;
        // A handler exists, but the test names only webcal, so market is turned down.
        QTest::newRow("scheme not named") << "market://x" << true << true << hata << 0;
        QTest::newRow("invalid") << "http://exa mple.org" << true << true << hata << 0;
    }
    void sonuc() {
        QFETCH(QString, adres);
        QFETCH(bool, isleyici);
        QFETCH(bool, acici);
        QFETCH(int, sonuc);
        QFETCH(int, cagri);
        int cagrilar = 0;
        SistemUrlAcici a(
            nullptr,
            [&](const QUrl&) {
                // The count tells a refused address from one the launcher declined.
                ++cagrilar;
                return acici;
            },
            [&](const QString&) { return isleyici; });
        const QUrl u(adres, QUrl::StrictMode);
        QCOMPARE(int(a.dene(u, {"webcal"})), sonuc);
        // Compared before ac runs, because ac may call the launcher again and raise the count.
        QCOMPARE(cagrilar, cagri);
        QCOMPARE(a.ac(u, {"webcal"}), sonuc == int(UrlAcici::Sonuc::Acildi));
    }

    // Only a well-formed scheme is ever put to the handler registry.
    void semaSorgusu_data() {
        QTest::addColumn<QString>("sema");
        QTest::addColumn<bool>("soruldu");
        QTest::newRow("plain") << "webcal" << true;
        // Plus, dot and minus are allowed in a scheme after the first letter.
        QTest::newRow("with plus and dot") << "git+ssh.x" << true;
        // The slashes and dots would make a path out of a name that is meant to be one word.
        QTest::newRow("slash") << "x-scheme-handler/../../x" << false;
        QTest::newRow("space and option") << "a --help" << false;
        QTest::newRow("empty") << "" << false;
        // Digits are allowed in a scheme, but not as its first character.
        QTest::newRow("leading digit") << "1abc" << false;
    }
    void semaSorgusu() {
        QFETCH(QString, sema);
        QFETCH(bool, soruldu);
        QStringList sorulan;
        SistemUrlAcici acici(
            nullptr, [](const QUrl&) { return true; },
            [&](const QString& s) {
                sorulan << s;
                return true;
            });
        // The registry callback says yes to everything, so a false answer can come only from the
        // check of the name itself. The empty list then confirms that the registry was not asked.
        QCOMPARE(acici.isleyiciVar(sema), soruldu);
        QCOMPARE(sorulan.size(), soruldu ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TstSistemUrlAcici)
#include "tst_sistem_url_acici.moc"
