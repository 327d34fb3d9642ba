// The preferences store: typed values, prefix listing and removal, large values, modes.
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "destek/dosya_modu.h"
#include "platform/sqlite_tercihler.h"

// Exercises SqliteTercihler against real database files in one temporary folder. Each test opens a
// store on the same path, and many close it and open a second one to see what really reached the
// disk. The opened files are also looked at from outside: their modes, deliberate damage to their
// bytes, and a path where no database can be made.
class TstSqliteTercihler : public QObject {
    Q_OBJECT
    QTemporaryDir klasor_;
    // The tests never create the alt folder, so the store has to make it when it first opens.
    QString yol() const { return klasor_.path() + "/alt/tercihler.sqlite"; }

private Q_SLOTS:
    // All tests share one path, so the database goes after each of them. The -wal and -shm files
    // go with it, since they belong to the old database and must not lie beside a new one.
    void cleanup() {
        QFile::remove(yol());
        QFile::remove(yol() + "-wal");
        QFile::remove(yol() + "-shm");
    }

    void turler() {
        SqliteTercihler t(yol());
        QVERIFY(t.acik());
        QVERIFY(t.metinYaz("dil", "tr"));
        QVERIFY(t.metinYaz("bos", ""));
        // This is 2^53 + 1, the first whole number a double cannot hold: a detour through floating
        // point would give back 9007199254740992.
        QVERIFY(t.tamsayiYaz("agac", 9007199254740993LL));
        QVERIFY(t.ondalikYaz("olcek", 1.25));
        QVERIFY(t.tamsayiYaz("tam", 3));

        QCOMPARE(t.metin("dil"), std::optional<QString>("tr"));
        // An empty text is a stored value, unlike the missing key "yok" below, which gives none.
        QCOMPARE(t.metin("bos"), std::optional<QString>(""));
        QCOMPARE(t.tamsayi("agac"), std::optional<qint64>(9007199254740993LL));
        QCOMPARE(t.ondalik("olcek"), std::optional<double>(1.25));
        QCOMPARE(t.ondalik("tam"), std::optional<double>(3.0));  // an integer reads as a number
        // A value read as another type is none, not a conversion.
        QVERIFY(!t.tamsayi("dil"));
        QVERIFY(!t.metin("agac"));
        // 1.25 is not cut down to 1.
        QVERIFY(!t.tamsayi("olcek"));
        QVERIFY(!t.metin("yok"));
        // Writing a key again replaces its value and its type.
        QVERIFY(t.tamsayiYaz("dil", 7));
        QVERIFY(!t.metin("dil"));
        QCOMPARE(t.tamsayi("dil"), std::optional<qint64>(7));
    }

    void onekler_data() {
        QTest::addColumn<QString>("onek");
        QTest::addColumn<QStringList>("bulunan");
        // The expected order is that of the character codes, not of writing: % comes before X, X
        // before _, _ before b, and ğ after all the ASCII keys.
        QTest::newRow("all") << QString() << QStringList{"a%b", "a%b_c",      "aXb",        "a_b", "a_bc",
                                                         "ab",  "tn_cache:1", "tn_cache:2", "ğ"};
        // As a LIKE pattern, "a%" would also bring aXb, a_b and ab.
        QTest::newRow("percent is no wildcard") << "a%" << QStringList{"a%b", "a%b_c"};
        // As a wildcard the underscore would stand for any one character and let aXb and a%b in.
        QTest::newRow("underscore is no wildcard") << "a_" << QStringList{"a_b", "a_bc"};
        QTest::newRow("exact prefix") << "a_b" << QStringList{"a_b", "a_bc"};
        // A quote pasted into the SQL text would end the string early; here it is an ordinary
        // character that no key contains.
        QTest::newRow("quote") << "a'" << QStringList{};
        QTest::newRow("prefix of keys") << "tn_cache:" << QStringList{"tn_cache:1", "tn_cache:2"};
        QTest::newRow("non-ascii") << "ğ" << QStringList{"ğ"};
        QTest::newRow("none") << "zz" << QStringList{};
    }
    void onekler() {
        QFETCH(QString, onek);
        QFETCH(QStringList, bulunan);
        SqliteTercihler t(yol());
        const QStringList hepsi{"ab", "a_b", "a_bc", "aXb", "a%b", "a%b_c", "tn_cache:1", "tn_cache:2", "ğ"};
        for (const QString& a : hepsi) QVERIFY(t.metinYaz(a, "x"));
        QCOMPARE(t.anahtarlar(onek), bulunan);

        // Removal has to hit exactly the keys the listing found. The empty prefix matches
        // everything and so empties the store.
        QVERIFY(t.onekSil(onek));
        QStringList kalan = hepsi;
        for (const QString& a : bulunan) kalan.removeAll(a);
        // Both sides are sorted because only the set of remaining keys matters here.
        kalan.sort();
        QStringList simdi = t.anahtarlar();
        simdi.sort();
        QCOMPARE(simdi, kalan);
    }

    void silme() {
        SqliteTercihler t(yol());
        QVERIFY(t.metinYaz("a", "1"));
        QVERIFY(t.metinYaz("a%", "2"));
        // The key is taken whole and literally: "a%" goes and "a" stays.
        QVERIFY(t.sil("a%"));
        QCOMPARE(t.anahtarlar(), QStringList{"a"});
        // Removing a key that is not there counts as success.
        QVERIFY(t.sil("yok"));
    }

    void buyukDeger() {
        QString buyuk;
        // 30 << 20 is 31,457,280 characters, reserved at once to avoid regrowing the string over
        // and over. The ş takes two bytes in UTF-8, so the stored text is longer in bytes than in
        // characters.
        buyuk.reserve(30 << 20);
        while (buyuk.size() < (30 << 20)) buyuk += QStringLiteral("{\"ad\":\"Ayşe\",\"id\":12},");
        {
            SqliteTercihler t(yol());
            QVERIFY(t.metinYaz("tn_cache:buyuk", buyuk));
            QCOMPARE(t.metin("tn_cache:buyuk"), std::optional<QString>(buyuk));
        }
        // The first store is closed by now, so this value comes from the file.
        SqliteTercihler yeniden(yol());
        QCOMPARE(yeniden.metin("tn_cache:buyuk")->size(), buyuk.size());
    }

    // A write asked for later lands in order, and whatever is asked after it sees it: a read,
    // a removal, the next start.
    void sonraYazilan() {
        {
            SqliteTercihler t(yol());
            t.metinYazSonra("c:1", "bir");
            t.metinYazSonra("c:1", "iki");
            t.metinYazSonra("c:2", "");
            // Two writes to one key were queued; the read must see the later one.
            QCOMPARE(t.metin("c:1"), std::optional<QString>("iki"));
            QCOMPARE(t.metin("c:2"), std::optional<QString>(""));
            t.metinYazSonra("c:3", "uc");
            // c:3 may still be queued at this point. The removal has to cover it too, or it would
            // turn up again after the prefix was cleared.
            QVERIFY(t.onekSil("c:"));
            QVERIFY(t.anahtarlar("c:").isEmpty());
            t.metinYazSonra("c:4", "dort");
            // A direct write after a queued one: the listing must hold both.
            QVERIFY(t.tamsayiYaz("agac", 5));
            QCOMPARE(t.anahtarlar(), (QStringList{"agac", "c:4"}));
            t.metinYazSonra("c:5", "bes");  // still queued when the store goes
        }
        // Finding c:5 here shows that the closing store wrote out its queue first.
        SqliteTercihler yeniden(yol());
        QCOMPARE(yeniden.metin("c:5"), std::optional<QString>("bes"));
    }

    void modlarVeKalicilik() {
        {
            SqliteTercihler t(yol());
            QVERIFY(t.metinYaz("dil", "en"));
            QCOMPARE(dosyaModu(QFileInfo(yol()).absolutePath()), 0700);
            QCOMPARE(dosyaModu(yol()), 0600);
            // Checked while the store is open, since SQLite normally deletes the -wal and -shm
            // files when the last connection closes.
            QCOMPARE(dosyaModu(yol() + "-wal"), 0600);
            QCOMPARE(dosyaModu(yol() + "-shm"), 0600);
        }
        // A file left wider by something else is narrowed on open.
        QVERIFY(::chmod(QFile::encodeName(yol()).constData(), 0644) == 0);
        SqliteTercihler yeniden(yol());
        QCOMPARE(dosyaModu(yol()), 0600);
        QCOMPARE(yeniden.metin("dil"), std::optional<QString>("en"));
    }

    // A damaged database is put aside and a new one made, once; the user is then told.
    void bozukVeritabani_data() {
        QTest::addColumn<bool>("basiBozuk");
        QTest::newRow("not a database at all") << true;
        QTest::newRow("pages damaged after the header") << false;
    }
    void bozukVeritabani() {
        QFETCH(bool, basiBozuk);
        {
            SqliteTercihler t(yol());
            // About 100,000 characters in all, enough for the file to reach well past the damaged
            // range. The scope closes the store first, so that the data is in the main file and
            // not just in the log.
            for (int i = 0; i < 200; ++i) QVERIFY(t.metinYaz(QString("k%1").arg(i), QString(500, u'x')));
        }
        QFile f(yol());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 8192);
        // SQLite's header sits at the very start of the file. Skipping 4096 bytes keeps it
        // readable, so the damage, from byte 4096 up to 12288, shows only when later pages are
        // read.
        if (!basiBozuk) f.seek(4096);
        f.write(QByteArray(basiBozuk ? 4096 : 8192, '\x5a'));
        f.close();
        {
            SqliteTercihler t(yol());
            QVERIFY(t.acik());
            // The flag belongs to the opening that replaced the file; the next opening, below,
            // must report false and still find the new value.
            QVERIFY(t.sifirlandi());
            QVERIFY(t.anahtarlar().isEmpty());
            QVERIFY(t.metinYaz("dil", "en"));
            QCOMPARE(dosyaModu(yol()), 0600);
        }
        QStringList kenarda = QDir(QFileInfo(yol()).absolutePath()).entryList({"tercihler.sqlite.bozuk-*"});
        QVERIFY(!kenarda.isEmpty());
        SqliteTercihler sonra(yol());
        QVERIFY(!sonra.sifirlandi());
        QCOMPARE(sonra.metin("dil"), std::optional<QString>("en"));
        // cleanup() does not know these names. Left in place, they would let the next row find a
        // file that this row had set aside.
        for (const QString& ad : kenarda) QFile::remove(QFileInfo(yol()).absolutePath() + "/" + ad);
    }

    void acilamazsa() {
        // The folder's place is a file: nothing opens, nothing throws, every call fails.
        QFile engel(klasor_.path() + "/engel");
        // A path below a plain file can never be opened, whatever rights the test runs with.
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        SqliteTercihler t(engel.fileName() + "/tercihler.sqlite");
        QVERIFY(!t.acik());
        QVERIFY(!t.metinYaz("a", "b"));
        QVERIFY(!t.metin("a"));
        // An empty list is all a failed listing can show; the calls that return a bool report the
        // failure themselves.
        QVERIFY(t.anahtarlar().isEmpty());
        QVERIFY(!t.onekSil(""));
    }
};

QTEST_GUILESS_MAIN(TstSqliteTercihler)
#include "tst_sqlite_tercihler.moc"
