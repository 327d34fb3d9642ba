// The share dialog's buttons do what they say, in the theme's look; its save picker starts in
// the user's pictures or documents folder with the file's name filled in.
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/platform_metinleri.h"
#include "core/cerceve/tema.h"
#include "destek/resim.h"
#include "destek/sahte_platform.h"
#include "destek/toplayici.h"
#include "platform/paylasim_penceresi.h"
#include "platform/qt_dosya_secici.h"
#include "platform/qt_pano.h"

namespace {

QDialog* acikPencere() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"paylasimPenceresi" && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

// Null both when no dialog is open and when it has no such button, so it also serves to check that
// a button is absent. Wait for it to be non-null before clicking.
QPushButton* dugme(const char* ad) {
    auto* p = acikPencere();
    return p ? p->findChild<QPushButton*>(QString::fromLatin1(ad)) : nullptr;
}

}  // namespace

class TstPaylasimPenceresi : public QObject {
    Q_OBJECT
    QTemporaryDir klasor_;
    // These are handed to each dialog by address, so a test changes their contents, even while a
    // dialog is open.
    SahteDosyaSecici secici_;
    SahtePano pano_;
    SahteDosyaAcici acici_;

    // The file closes as f goes out of scope, so the bytes are written by the time the caller has
    // the path.
    QString dosya(const QString& ad, const QByteArray& veri) {
        QFile f(klasor_.path() + u'/' + ad);
        f.open(QIODevice::WriteOnly);
        f.write(veri);
        return f.fileName();
    }

private Q_SLOTS:
    // Once for the whole application and before the first window; temali compares colours and
    // fonts with it.
    void initTestCase() { tema::uygula(*qApp); }
    // Runs before each test and data row, so recorded requests and prepared answers do not carry
    // over.
    void init() {
        secici_ = {};
        pano_ = {};
        acici_ = {};
    }

    void farkliKaydet() {
        // 3 << 20 is 3,145,728 bytes; the copy is compared whole, so one cut short would fail.
        const QString kaynak = dosya("aile agacı.ged", QByteArray(3 << 20, 'g'));
        const QString hedef = klasor_.path() + "/kayit/secilen.ged";
        QDir().mkpath(klasor_.path() + "/kayit");
        // Used up in order: the first click is answered as cancelled, the second with a path.
        secici_.cevaplar = {std::nullopt, hedef};
        PaylasimPenceresi pay(&secici_, &pano_, &acici_, &platform_metinleri::simdiki);
        auto gorev = pay.paylas({{kaynak}, {}, {}});
        QTRY_VERIFY(dugme("farkliKaydet"));

        // Cancelled in the picker: nothing written, the dialog stays.
        dugme("farkliKaydet")->click();
        QTRY_COMPARE(secici_.istekler.size(), 1);
        QCOMPARE(secici_.istekler[0].tur, "kayitYeri");
        QCOMPARE(secici_.istekler[0].onerilenAd, "aile agacı.ged");
        // Gives a wrongly closing dialog or a stray write time to show before the checks.
        QTest::qWait(20);
        QVERIFY(acikPencere());
        QVERIFY(!QFile::exists(hedef));

        dugme("farkliKaydet")->click();
        QTRY_VERIFY(gorev.isReady());
        QFile kopya(hedef);
        QVERIFY(kopya.open(QIODevice::ReadOnly));
        QCOMPARE(kopya.readAll(), QByteArray(3 << 20, 'g'));
        // The word struct is needed because the function stat has the same name. The mask 0777
        // drops the file type and leaves the permission bits.
        struct stat bilgi {};
        QVERIFY(::stat(QFile::encodeName(hedef).constData(), &bilgi) == 0);
        QCOMPARE(int(bilgi.st_mode & 0777), 0600);
        QVERIFY(!acikPencere());
    }

    void kaydedilemezse() {
        const QString kaynak = dosya("a.txt", "x");
        // The folders on this path do not exist, so the picker succeeds and the write fails.
        secici_.cevaplar = {klasor_.path() + "/yok/olmayan/a.txt"};
        PaylasimPenceresi pay(&secici_, &pano_, &acici_, &platform_metinleri::simdiki);
        auto gorev = pay.paylas({{kaynak}, {}, {}});
        QTRY_VERIFY(dugme("farkliKaydet"));
        dugme("farkliKaydet")->click();
        auto* durum = acikPencere()->findChild<QLabel*>("durum");
        QTRY_COMPARE(durum->text(), QStringLiteral("Kaydedilemedi."));
        // A failed save keeps the task waiting, so the user can try another place; closing the
        // dialog ends it.
        QVERIFY(!gorev.isReady());
        dugme("kapat")->click();
        QTRY_VERIFY(gorev.isReady());
    }

    // Text goes to the real clipboard; there is nothing to save or open.
    void metinKopyala() {
        // Takes the place of pano_ for this test, so the text can be read back from the
        // application's clipboard.
        QtPano pano;
        PaylasimPenceresi pay(&secici_, &pano, &acici_, &platform_metinleri::simdiki);
        auto gorev = pay.paylas({{}, QStringLiteral("Yılmaz ailesi — Tarnelo"), {}});
        QTRY_VERIFY(dugme("panoyaKopyala"));
        QVERIFY(!dugme("farkliKaydet"));
        QVERIFY(!dugme("varsayilanlaAc"));
        dugme("panoyaKopyala")->click();
        QTRY_VERIFY(gorev.isReady());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Yılmaz ailesi — Tarnelo"));
    }

    void dosyaKopyala() {
        // A picture that can really be decoded, because the clipboard is to receive the image and
        // not the file's path.
        QImage resim(8, 4, QImage::Format_RGB32);
        resim.fill(Qt::red);
        const QString png = klasor_.path() + "/aile-agaci.png";
        QVERIFY(resim.save(png));
        const QString ged = dosya("b.ged", "0 HEAD");
        PaylasimPenceresi pay(&secici_, &pano_, &acici_, &platform_metinleri::simdiki);

        auto tek = pay.paylas({{png}, QStringLiteral("başlık"), {}});
        QTRY_VERIFY(dugme("panoyaKopyala"));
        dugme("panoyaKopyala")->click();
        QTRY_VERIFY(tek.isReady());
        QCOMPARE(pano_.resimler.size(), 1);
        // The size proves that the picture was read from the file.
        QCOMPARE(pano_.resimler[0].size(), QSize(8, 4));

        // Two files go as a list, although one of them is a picture.
        auto iki = pay.paylas({{png, ged}, {}, {}});
        QTRY_VERIFY(dugme("panoyaKopyala"));
        dugme("panoyaKopyala")->click();
        QTRY_VERIFY(iki.isReady());
        // init does not run between the two shares, so exactly one list also shows that the single
        // picture added none.
        QCOMPARE(pano_.dosyaListeleri, (QList<QStringList>{QStringList{png, ged}}));
        // The first share carried a title, which must not reach the clipboard in place of the
        // picture.
        QVERIFY(pano_.konulanMetinler.isEmpty());
    }

    void varsayilanlaAc() {
        const QString a = dosya("a.pdf", "%PDF");
        PaylasimPenceresi pay(&secici_, &pano_, &acici_, &platform_metinleri::simdiki);
        acici_.cevap = false;
        auto gorev = pay.paylas({{a}, {}, {}});
        QTRY_VERIFY(dugme("varsayilanlaAc"));
        dugme("varsayilanlaAc")->click();
        // Checked without waiting: click() runs the handler before it returns, and the opener is
        // called within it.
        QCOMPARE(acici_.acilanlar, QStringList{a});
        QCOMPARE(acikPencere()->findChild<QLabel*>("durum")->text(), QStringLiteral("Açılamadı."));
        acici_.cevap = true;
        dugme("varsayilanlaAc")->click();
        QTRY_VERIFY(gorev.isReady());
        // Both attempts are recorded, the refused one and the one that ended the share.
        QCOMPARE(acici_.acilanlar, (QStringList{a, a}));
    }

    // The window takes the theme: the parchment behind, outlined green buttons, not the
    // platform's grey ones.
    void temali() {
        PaylasimPenceresi pay(&secici_, &pano_, &acici_, &platform_metinleri::simdiki);
        auto gorev = pay.paylas({{dosya("a.png", "x")}, QStringLiteral("Yılmaz ailesi — Tarnelo"), {}});
        QTRY_VERIFY(dugme("kapat"));
        QDialog* p = acikPencere();
        // A failed check returns from the test at once; the guard then still closes the dialog.
        auto kapatir = qScopeGuard([&] { dugme("kapat")->click(); });
        // The window must be laid out and shown before its picture and positions mean anything.
        QVERIFY(QTest::qWaitForWindowExposed(p));
        const QImage r = p->grab().toImage();
        // The picture is in device pixels, the positions in logical ones. At a ratio of 2 the
        // point (2, 2) is pixel (4, 4).
        const qreal oran = r.devicePixelRatio();
        QCOMPARE(r.pixelColor(QPoint(2, 2) * oran).rgb(), tema::renk::parsomen.rgb());
        QPushButton* kapat = dugme("kapat");
        // The middle of the button's upper edge, in the dialog's coordinates and away from the
        // rounded corners.
        const QPoint ust = kapat->mapTo(p, QPoint(kapat->width() / 2, 0));
        // Inside the rounded line what is behind shows through; the line itself is beige.
        QCOMPARE(r.pixelColor((ust + QPoint(0, 3)) * oran).rgb(), tema::renk::parsomen.rgb());
        QCOMPARE(r.pixelColor(ust * oran).rgb(), tema::renk::kenar.rgb());
        QCOMPARE(kapat->palette().color(QPalette::ButtonText).rgb(), tema::renk::yesil.rgb());
        // Laid out as the application's dialogs are: their width, their inner margin, the title
        // in a dialog title's face, the ways to share one under the other, "Kapat" at the foot.
        QVERIFY2(p->width() >= 360 && p->width() <= 560, qPrintable(QString::number(p->width())));
        auto* baslik = p->findChild<QLabel*>(QStringLiteral("baslik"));
        QVERIFY(baslik);
        QVERIFY(baslik->x() >= 20 && baslik->y() >= 20);
        QCOMPARE(baslik->font().family(), tema::serifAile());
        QCOMPARE(baslik->font().weight(), QFont::Bold);
        QCOMPARE(baslik->font().pointSizeF(), tema::stil(tema::Rol::SayfaBasligi).yazi.pointSizeF());
        QCOMPARE(baslik->palette().color(QPalette::WindowText).rgb(), tema::renk::yesil.rgb());
        QPushButton* kaydet = dugme("farkliKaydet");
        QPushButton* kopya = dugme("panoyaKopyala");
        // The same left edge and a greater y below mean one under the other, not side by side.
        QCOMPARE(kaydet->x(), kopya->x());
        QVERIFY(kopya->y() > kaydet->y());
        QVERIFY(kapat->y() > kopya->y());
        QCOMPARE(kapat->geometry().right(), kopya->geometry().right());
        resimKaydet(p, QStringLiteral("paylasim_penceresi"));
        // The button is clicked by hand next, so the guard must not look for it again once the
        // dialog is gone.
        kapatir.dismiss();
        dugme("kapat")->click();
        QTRY_VERIFY(gorev.isReady());
    }

    // "Farklı kaydet…" opens where such a file belongs, the name already typed.
    void kayitKlasoru_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("klasorler");  // those that exist
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("picture") << "aile-agaci.png" << QStringList{"Resimler", "Belgeler"} << "Resimler";
        QTest::newRow("document") << "aile.ged" << QStringList{"Resimler", "Belgeler"} << "Belgeler";
        // The settings written below name both folders in each row, so it is the missing folder
        // that moves the picture to the documents.
        QTest::newRow("no pictures folder") << "aile-agaci.png" << QStringList{"Belgeler"} << "Belgeler";
        // With neither folder there, the home folder itself is left.
        QTest::newRow("neither") << "aile.ged" << QStringList{} << "ev";
    }
    void kayitKlasoru() {
        QFETCH(QString, ad);
        QFETCH(QStringList, klasorler);
        QFETCH(QString, beklenen);
        QTemporaryDir kok;
        const QString ev = kok.path() + QStringLiteral("/ev");
        QDir().mkpath(ev + QStringLiteral("/.config"));
        for (const QString& k : klasorler) QDir().mkpath(ev + u'/' + k);
        QFile ayar(ev + QStringLiteral("/.config/user-dirs.dirs"));
        QVERIFY(ayar.open(QIODevice::WriteOnly));
        // Qt finds the user's folders through this file, with $HOME standing for the home set
        // below.
        ayar.write("XDG_PICTURES_DIR=\"$HOME/Resimler\"\nXDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\n");
        ayar.close();
        const QByteArray eskiEv = qgetenv("HOME");
        const QByteArray eskiAyar = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", ev.toUtf8());
        qputenv("XDG_CONFIG_HOME", (ev + QStringLiteral("/.config")).toUtf8());
        // Restores the environment however the test ends. An XDG_CONFIG_HOME that was unset is
        // unset again rather than left empty, which isNull() tells apart.
        auto geriAl = qScopeGuard([&] {
            qputenv("HOME", eskiEv);
            if (eskiAyar.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", eskiAyar);
        });
        const QString hedef = beklenen == u"ev" ? ev : ev + u'/' + beklenen;
        // The choice of folder is checked by itself first, then as the open picker shows it.
        QCOMPARE(QtDosyaSecici::kayitKlasoru(ad), hedef);

        QtDosyaSecici secici(&platform_metinleri::simdiki);
        // The task is only started here; its result is gathered in sonuc while the test works the
        // picker.
        auto sonuc = topla(secici.kayitYeri(ad));
        QFileDialog* pencere = nullptr;
        // The lambda runs again at each retry and sets pencere once the picker is visible.
        QTRY_VERIFY([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == u"dosyaSecici" && w->isVisible())
                    pencere = qobject_cast<QFileDialog*>(w);
            return pencere != nullptr;
        }());
        QCOMPARE(QDir(pencere->directory()).absolutePath(), QDir(hedef).absolutePath());
        // This is the object name in Qt's own file dialog; a native one would have no such child.
        auto* alan = pencere->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(alan);
        QTRY_COMPARE(alan->text(), ad);
        if (QByteArray(QTest::currentDataTag()) == "picture")
            resimKaydet(pencere, QStringLiteral("kayit_yeri"));
        pencere->reject();
        QTRY_VERIFY(sonuc->geldi());
        // A rejected picker gives no path, the same answer that farkliKaydet prepares for a
        // cancelled one.
        QVERIFY(!sonuc->deger.has_value());
    }

    void bosIcerik() {
        PaylasimPenceresi pay(&secici_, &pano_, &acici_, &platform_metinleri::simdiki);
        auto gorev = pay.paylas({});
        // Ready as soon as the call returns, without the event loop having run.
        QVERIFY(gorev.isReady());
        QVERIFY(!acikPencere());
    }

    // The window under the dialog closing ends the share instead of leaving it waiting.
    void pencereKapanirsa() {
        // On the heap because the test itself deletes it while the dialog is open.
        auto* ana = new QWidget;
        ana->show();
        // Made active before the share starts, so that the dialog opens over it.
        QApplication::setActiveWindow(ana);
        PaylasimPenceresi pay(&secici_, &pano_, &acici_, &platform_metinleri::simdiki);
        auto gorev = pay.paylas({{}, QStringLiteral("x"), {}});
        QTRY_VERIFY(dugme("panoyaKopyala"));
        // No button is clicked, so only this deletion can end the task.
        delete ana;
        QTRY_VERIFY(gorev.isReady());
    }
};

QTEST_MAIN(TstPaylasimPenceresi)
#include "tst_paylasim_penceresi.moc"
