// The file pickers as a Turkish user meets them: where choosing a file starts, Qt's own words
// in the chosen language (installed when it is chosen, gone again for English), the kinds of
// the entries in Turkish, and a date column that is not cut.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/cerceve/platform_metinleri.h"
#include "core/model/dil.h"
#include "destek/toplayici.h"
#include "platform/qt_ceviri.h"
#include "platform/qt_dosya_secici.h"

namespace {

// A home folder of its own, with the user's folders named as a Turkish desktop names them.
struct EvKlasoru {
    // Must stay the first member: ev is built from its path, and members are initialised in order
    // of declaration. The folder and its contents are removed after the destructor body has put
    // the environment back.
    QTemporaryDir kok;
    QString ev = kok.path() + QStringLiteral("/ev");
    // Read before the constructor body replaces both variables. A null eskiAyar records that the
    // variable was not set at all.
    QByteArray eskiEv = qgetenv("HOME"), eskiAyar = qgetenv("XDG_CONFIG_HOME");

    // Makes just the folders named in klasorler, writes the user-dirs.dirs file, and then points
    // HOME and XDG_CONFIG_HOME at the new tree. An object must therefore exist before anything
    // looks up the user's folders.
    explicit EvKlasoru(const QStringList& klasorler) {
        QDir().mkpath(ev + QStringLiteral("/.config"));
        for (const QString& k : klasorler) QDir().mkpath(ev + u'/' + k);
        QFile ayar(ev + QStringLiteral("/.config/user-dirs.dirs"));
        // Both folders are configured whether or not they were created, so a test can have a
        // downloads folder that is named here but missing on disk.
        if (ayar.open(QIODevice::WriteOnly))
            ayar.write("XDG_DOWNLOAD_DIR=\"$HOME/İndirilenler\"\nXDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\n");
        qputenv("HOME", ev.toUtf8());
        qputenv("XDG_CONFIG_HOME", (ev + QStringLiteral("/.config")).toUtf8());
    }
    ~EvKlasoru() {
        qputenv("HOME", eskiEv);
        // Unset and empty are different states: a variable that was absent is removed again, not
        // left behind as an empty string.
        if (eskiAyar.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", eskiAyar);
    }
};

// Finds the picker by its object name among the top-level windows. It gives null until the dialog
// is shown, so callers poll it with QTRY_VERIFY, and the visibility check passes over a closed
// dialog that has not been deleted yet.
QFileDialog* acikPencere() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"dosyaSecici" && w->isVisible()) return qobject_cast<QFileDialog*>(w);
    return nullptr;
}

}  // namespace

// The tests cover the translation layer alone first, then the picker on top of it. Those that open
// a picker share one path: make the home folder, ask for a file, wait for the window, look at it,
// reject it and wait for the result.
class TstQtDosyaSecici : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test and each data row, even when a check failed halfway, so
    // Turkish texts installed by one test cannot reach the next.
    void cleanup() { qt_ceviri::kur(QStringLiteral("en")); }

    void ceviriAdi_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::newRow("pt-br") << "pt-br"
                               << "pt_BR";
        QTest::newRow("zh") << "zh"
                            << "zh_CN";
        // The script subtag has to be turned into a region: zh-hant gives zh_TW, while plain zh
        // gives zh_CN.
        QTest::newRow("zh-hant") << "zh-hant"
                                 << "zh_TW";
        // The list below has no de_AT, so the region is dropped and the language alone is used.
        QTest::newRow("de-at") << "de-at"
                               << "de";
        QTest::newRow("unsupported") << "yo"
                                     << "en";
    }
    void ceviriAdi() {
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        // Stands in for the translations Qt has, so the result does not depend on what is
        // installed on the machine. "en" is not in it: English is the answer when nothing matches,
        // as for "yo".
        const QStringList qtVar{"pt_BR", "zh_CN", "zh_TW", "de"};
        QCOMPARE(qt_ceviri::ad(kod, [&](const QString& a) { return qtVar.contains(a); }), ad);
    }

    // Turkish installs Qt's Turkish texts, a change replaces them, English removes them.
    void ceviriKurulur() {
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
        QCOMPARE(qt_ceviri::kur(QStringLiteral("tr")), QStringLiteral("tr"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Aç"));
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Date Modified"),
                 QStringLiteral("Değiştirilme Tarihi"));
        // Goes from Turkish to German with no English in between, so the German text shows that
        // the earlier translation no longer answers.
        QCOMPARE(qt_ceviri::kur(QStringLiteral("de")), QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Öffnen"));
        QCOMPARE(qt_ceviri::kur(QStringLiteral("en")), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
        QCOMPARE(qt_ceviri::kur(QStringLiteral("yo")), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
    }

    // Choosing a file starts in the downloads folder, the home folder when there is none (not
    // the file-system root).
    void acmaKlasoru_data() {
        QTest::addColumn<QStringList>("klasorler");  // those that exist
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<bool>("resim");
        QTest::newRow("downloads") << QStringList{"İndirilenler", "Belgeler"} << "İndirilenler" << false;
        QTest::newRow("downloads, a picture") << QStringList{"İndirilenler"} << "İndirilenler" << true;
        // An empty beklenen stands for the home folder itself; the test turns it into ev.ev.
        QTest::newRow("no downloads folder") << QStringList{"Belgeler"} << "" << false;
    }
    void acmaKlasoru() {
        QFETCH(QStringList, klasorler);
        QFETCH(QString, beklenen);
        QFETCH(bool, resim);
        EvKlasoru ev(klasorler);
        const QString hedef = beklenen.isEmpty() ? ev.ev : ev.ev + u'/' + beklenen;
        QCOMPARE(QtDosyaSecici::acmaKlasoru(), hedef);

        QtDosyaSecici secici(&platform_metinleri::simdiki);
        // Pictures and documents are asked for through different methods, yet both must start in
        // the same folder. The result is collected in sonuc, since it arrives only after the
        // dialog closes.
        auto sonuc = resim ? topla(secici.resimSec()) : topla(secici.dosyaSec({{"PDF", {"pdf"}}}));
        QFileDialog* pencere = nullptr;
        QTRY_VERIFY((pencere = acikPencere()));
        // Both sides go through QDir so that differences in how the path is written do not matter.
        QCOMPARE(QDir(pencere->directory()).absolutePath(), QDir(hedef).absolutePath());
        // Rejecting is what a user's cancel does: the result must still arrive, but without a
        // value.
        pencere->reject();
        QTRY_VERIFY(sonuc->geldi());
        QVERIFY(!sonuc->deger.has_value());
    }

    // In Turkish the picker's own words, the entries' kinds and the date are all there in full.
    void turkcePencere() {
        EvKlasoru ev({"İndirilenler"});
        const QString klasor = ev.ev + QStringLiteral("/İndirilenler");
        // One folder and one file, giving the two rows and the two kinds that are checked below.
        QDir().mkpath(klasor + QStringLiteral("/Belgeler ve fotoğraflar"));
        QFile dosya(klasor + QStringLiteral("/soy.pdf"));
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.close();
        // Set before the picker is created, so that its texts are looked up in Turkish from the
        // start.
        qt_ceviri::kur(QStringLiteral("tr"));

        QtDosyaSecici secici(&platform_metinleri::simdiki);
        auto sonuc = topla(secici.dosyaSec({}));
        QFileDialog* pencere = nullptr;
        QTRY_VERIFY((pencere = acikPencere()));
        // A fixed, modest size, so the column checks do not depend on the size the dialog would
        // open with.
        pencere->resize(640, 420);
        // lookInLabel and treeView are object names inside Qt's own widget dialog; a native
        // platform dialog would not offer them.
        auto* bak = pencere->findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(bak);
        QCOMPARE(bak->text(), QStringLiteral("Arama konumu:"));
        auto* gorunum = pencere->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(gorunum && gorunum->isVisible());
        QAbstractItemModel* model = gorunum->model();
        // The file system model reads a folder in the background, so the rows appear some time
        // after the window does.
        QTRY_COMPARE(model->rowCount(gorunum->rootIndex()), 2);
        QStringList turler;
        // Column 2 holds the kind and column 3 the date. The kinds are sorted before comparing, so
        // the order of the entries in the view does not matter.
        for (int i = 0; i < 2; ++i) turler << model->index(i, 2, gorunum->rootIndex()).data().toString();
        turler.sort();
        QCOMPARE(turler, (QStringList{"Klasör", "pdf dosyası"}));
        QHeaderView* baslik = gorunum->header();
        // sizeHintForColumn is public in QAbstractItemView but protected in QTreeView, so it is
        // called through a base pointer.
        QAbstractItemView* v = gorunum;  // what each column's cells need
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Değiştirilme Tarihi"));
        // Retried because the widths may settle only after the rows have loaded. The column has to
        // fit its cells and, on the next line, its header text too.
        QTRY_VERIFY(baslik->sectionSize(3) >= v->sizeHintForColumn(3));
        QVERIFY(baslik->sectionSize(3) >= baslik->sectionSizeHint(3));
        QVERIFY(baslik->sectionSize(2) >= v->sizeHintForColumn(2));
        pencere->reject();
        QTRY_VERIFY(sonuc->geldi());
    }
};

QTEST_MAIN(TstQtDosyaSecici)
#include "tst_qt_dosya_secici.moc"
