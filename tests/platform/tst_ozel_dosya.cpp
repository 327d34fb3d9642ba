// The private folder for the user's files: cleaned names, owner-only modes, files written in pieces.
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "destek/dosya_modu.h"
#include "platform/ozel_dosya.h"

// Checks the functions that keep the user's files in a private cache folder: how a name is
// cleaned, which modes folder and file get, and what is left when a write succeeds, is dropped or
// cannot begin. The tests share one temporary cache folder, named in XDG_CACHE_HOME before the
// first of them runs. The last test points the variable elsewhere and sets it back. Names are
// tested by a table, the rest by looking at the disk after each call.
class TstOzelDosya : public QObject {
    Q_OBJECT
    QTemporaryDir onbellek_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(onbellek_.isValid());
        // Set before the first call for a folder, so the tests write here and not in the user's
        // own cache.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(onbellek_.path()));
    }

    void temizAd_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("temiz");
        QTest::newRow("plain") << "aile-agaci.png"
                               << "aile-agaci.png";
        QTest::newRow("turkish kept") << "Ağaç Şeması İğü.ged"
                                      << "Ağaç Şeması İğü.ged";
        // Slashes become "_", giving ".._.._etc_passwd"; runs of dots shrink to one,
        // "._._etc_passwd"; the leading dot goes, leaving "_._etc_passwd".
        QTest::newRow("path up") << "../../etc/passwd"
                                 << "_._etc_passwd";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "_etc_passwd";
        QTest::newRow("backslash") << "..\\..\\x.txt"
                                   << "_._x.txt";
        QTest::newRow("dot runs") << "a...b..txt"
                                  << "a.b.txt";
        QTest::newRow("hidden") << ".bashrc"
                                << "bashrc";
        // A name with nothing usable left gets a fixed one, so the result is never empty here or
        // in the next two rows.
        QTest::newRow("only dots") << ".."
                                   << "dosya";
        QTest::newRow("empty") << ""
                               << "dosya";
        QTest::newRow("spaces") << "   "
                                << "dosya";
        // The zero character is joined on separately because a plain literal would end at it.
        // U+202E reverses the direction in which text is shown, so it could disguise an extension.
        QTest::newRow("control characters")
            << QString("a\nb\tc") + QChar(0) + QString("d\u202e.txt") << "abcd.txt";
        QTest::newRow("reserved characters") << "a:b*c?d\"e<f>g|h.txt"
                                             << "a_b_c_d_e_f_g_h.txt";
        QTest::newRow("trailing dot and space") << "rapor. "
                                                << "rapor";
        // 115 letters and the five characters of ".json" make 120, the same length as in the next
        // row, so the stem is cut and not the extension.
        QTest::newRow("long keeps extension") << QString(300, u'a') + ".json" << QString(115, u'a') + ".json";
        QTest::newRow("long without extension") << QString(300, u'b') << QString(120, u'b');
        // A cut at 120 would split the first emoji, which takes two UTF-16 units, so it falls back
        // to 119.
        QTest::newRow("long cut before a surrogate pair")
            << QString(119, u'c') + QString::fromUtf8("😀😀") << QString(119, u'c');
        // 110 characters of three bytes each: short enough in characters, too long in bytes.
        QTest::newRow("long in bytes keeps extension")
            << QString(110, QChar(0x6F22)) + ".ged" << QString(83, QChar(0x6F22)) + ".ged";
        // 85 characters of three bytes make 255 bytes. In the row above, 83 of them and ".ged"
        // make 253, and one more would make 256.
        QTest::newRow("long in bytes without extension")
            << QString(100, QChar(0x6F22)) << QString(85, QChar(0x6F22));
        // 240 bytes and three emoji of four bytes make 252; a fourth would make 256. The 90 UTF-16
        // units are within the limit on length.
        QTest::newRow("long in bytes cut before a surrogate pair")
            << QString(80, QChar(0x6F22)) + QString::fromUtf8("😀😀😀😀😀")
            << QString(80, QChar(0x6F22)) + QString::fromUtf8("😀😀😀");
    }
    void temizAd() {
        QFETCH(QString, ad);
        QFETCH(QString, temiz);
        QCOMPARE(ozel_dosya::temizAd(ad), temiz);
    }

    void kaydet() {
        const QString klasor = ozel_dosya::klasor();
        QVERIFY(!klasor.isEmpty());
        QVERIFY(klasor.startsWith(onbellek_.path()));
        QCOMPARE(dosyaModu(klasor), 0700);

        const auto yol = ozel_dosya::kaydet("../disari.txt", "merhaba", "paylas");
        QVERIFY(yol);
        // The name is cleaned on the way: "../disari.txt" becomes "_disari.txt" and stays inside
        // the subfolder.
        QCOMPARE(*yol, klasor + "/paylas/_disari.txt");
        QCOMPARE(dosyaModu(klasor + "/paylas"), 0700);
        QCOMPARE(dosyaModu(*yol), 0600);
        QFile dosya(*yol);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.readAll(), QByteArray("merhaba"));

        // The same name again replaces the file, and a folder widened by someone is narrowed.
        QVERIFY(::chmod(QFile::encodeName(klasor).constData(), 0755) == 0);
        QCOMPARE(ozel_dosya::kaydet("../disari.txt", "ikinci", "paylas"), yol);
        // The write went to the subfolder, yet the folder above it is narrowed too.
        QCOMPARE(dosyaModu(klasor), 0700);
        dosya.seek(0);
        dosya.close();
        // Opened again by name, since an open handle can go on showing the file that was replaced.
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.readAll(), QByteArray("ikinci"));
    }

    // A file written in pieces: nothing under its name until it is put in place, owner-only,
    // and only then the folder's earlier file gone; dropped halfway, it leaves the folder as it
    // was, so a failed download keeps the file the last share handed on.
    void akisDosyasi_data() {
        QTest::addColumn<bool>("bitir");
        QTest::newRow("finished") << true;
        QTest::newRow("dropped") << false;
    }
    void akisDosyasi() {
        QFETCH(bool, bitir);
        QVERIFY(ozel_dosya::yerineKaydet("onceki.mp4", "eski", "akis"));
        const QString klasor = ozel_dosya::klasor("akis");
        // Reads the folder anew at each call. Hidden files are included so that a leftover piece
        // under a dotted name would be seen.
        const auto dosyalar = [&] { return QDir(klasor).entryList(QDir::Files | QDir::Hidden); };
        std::optional<QString> yol;
        {
            ozel_dosya::AkisDosyasi dosya("../video 1.mp4", "akis");
            QVERIFY(dosya.saglam());
            QVERIFY(dosya.yaz("bir "));
            QVERIFY(dosya.yaz(QByteArray(300000, 'x')));
            QVERIFY(dosyalar().contains("onceki.mp4"));
            QVERIFY(!dosyalar().contains("_video 1.mp4"));
            // In the dropped row nothing is called; the destructor at the end of the block has to
            // clear up.
            if (bitir) yol = dosya.bitir();
        }
        if (!bitir) {
            // The exact list shows both that the earlier file stayed and that no half-written one
            // did.
            QCOMPARE(dosyalar(), QStringList{"onceki.mp4"});
            return;
        }
        QCOMPARE(yol, klasor + "/_video 1.mp4");
        QCOMPARE(dosyalar(), QStringList{"_video 1.mp4"});
        QCOMPARE(dosyaModu(*yol), 0600);
        QFile f(*yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), "bir " + QByteArray(300000, 'x'));
    }

    void yazilamazsa() {
        // The cache folder's place is taken by a file.
        QTemporaryDir baska;
        // A folder cannot be made under a plain file, whatever rights the user has.
        QFile engel(baska.path() + "/engel");
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(engel.fileName()));
        QVERIFY(ozel_dosya::klasor().isEmpty());
        QVERIFY(!ozel_dosya::kaydet("a.txt", "x"));
        // The constructor does not report the failure itself; saglam() tells it, and writing and
        // finishing fail as well.
        ozel_dosya::AkisDosyasi akis("a.txt", {});
        QVERIFY(!akis.saglam());
        QVERIFY(!akis.yaz("x"));
        QVERIFY(!akis.bitir());
        // The environment belongs to the whole process, so the shared folder is put back.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(onbellek_.path()));
    }
};

QTEST_GUILESS_MAIN(TstOzelDosya)
#include "tst_ozel_dosya.moc"
