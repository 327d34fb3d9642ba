// The new-question form over the local service: the people's order, the request's keys, the
// photo's upload with the send button off meanwhile, a failed upload, and the text's limit.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/tema.h"
#include "destek/oturum.h"
#include "ekranlar/sosyal/sorular/soru_formu.h"

// The slots press and fill the form's real widgets against a local service and judge the outcome
// by the recorded request bodies, the message log and the widgets' state. Data flows from canned
// answers, through kur, which loads the session and shows a new form, to the request that the send
// button posts. Answers that the form reads while it is built must be set before kur; those for an
// upload must be set before the click that starts it. The sort order is checked without a form, by
// calling its function directly.
class TstSoruFormu : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Replaced in init rather than reset in cleanup, so the folder and its picture are still there
    // while the session is torn down.
    std::unique_ptr<QTemporaryDir> dizin;
    // Borrowed: kur hands the form to the window and this class does not delete it.
    SoruFormu* form = nullptr;

    void kur() {
        o->yukle();
        // Drops whatever the load recorded, so the counts in the tests start from the form's own
        // requests.
        o->servis.kayitlariSil();
        form = new SoruFormu(o->baglam);
        o->gezgin->kokIcerikAyarla(form);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    // The name must exist on the form: findChild gives null otherwise, and the callers use the
    // result unchecked.
    QPushButton* dugme(const QString& ad) const { return form->findChild<QPushButton*>(ad); }
    // Replaces the whole text in one step rather than key by key, which is also how the limit test
    // overfills the field.
    void yaz(const QString& metin) {
        form->findChild<QPlainTextEdit*>(QStringLiteral("soruMetni"))->setPlainText(metin);
    }
    // A real 40 by 30 picture instead of loose bytes; save picks the PNG format from the path's
    // suffix.
    QString resim() {
        const QString yol = dizin->filePath(QStringLiteral("eski.png"));
        QImage r(40, 30, QImage::Format_RGB32);
        r.fill(Qt::darkYellow);
        r.save(yol);
        return yol;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // Runs before each data row, not just each test, so held answers and recorded requests do not
    // leak from one row to the next.
    void init() {
        o = std::make_unique<Oturum>();
        dizin = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        // Dropped before the session goes, so no stale address is left behind for the next row.
        form = nullptr;
        o.reset();
    }

    // By the birth-date text, an undated person as "9999", equal texts in the tree's order.
    void sira_data() {
        QTest::addColumn<QByteArray>("kisiler");
        // Positions in the kisiler array, not ids.
        QTest::addColumn<QList<quint32>>("sira");
        // "1890-12-31" < "1950-02-01" < "9999" gives positions 2, 0, 1.
        QTest::newRow("dated then undated")
            << QByteArray(
                   R"([{"dogum_tarih":"1950-02-01"},{"dogum_tarih":null},{"dogum_tarih":"1890-12-31"}])")
            << QList<quint32>{2, 0, 1};
        // The empty record at 0 sorts as "9999", behind "1999-05" and "2001".
        QTest::newRow("missing key counts as undated")
            << QByteArray(R"([{},{"dogum_tarih":"2001"},{"dogum_tarih":"1999-05"}])")
            << QList<quint32>{2, 1, 0};
        // Positions 0 and 2 both hold "1900" and must stay in that order, so the sort has to be
        // stable.
        QTest::newRow("equal texts keep order")
            << QByteArray(R"([{"dogum_tarih":"1900"},{"dogum_tarih":"1800"},{"dogum_tarih":"1900"},{}])")
            << QList<quint32>{1, 0, 2, 3};
        // "1890" comes before "19. yy" because '8' is less than '9' at the second character; no
        // year is read out of the text.
        QTest::newRow("code-unit order, not a date's")
            << QByteArray(R"([{"dogum_tarih":"19. yy"},{"dogum_tarih":"1890"},{"dogum_tarih":"99999"}])")
            << QList<quint32>{1, 0, 2};
    }
    void sira() {
        QFETCH(QByteArray, kisiler);
        QFETCH(QList<quint32>, sira);
        const std::vector<quint32> gelen = soru_formu::kisiSirasi(Kayit::ayristir(kisiler)->ogeler());
        QCOMPARE(QList<quint32>(gelen.begin(), gelen.end()), sira);
    }

    // The choice lists "—" first, then the people by name; it carries their ids.
    void secenekler() {
        // Set before kur, whose load brings the people in. They arrive as ids 1, 2, 3 and are
        // listed as 3 (1890), 1 (1950), 2 (no date).
        o->veriYanitla(R"({"ok":true,"kisiler":[{"id":1,"ad":"Ali","soyad":"Yılmaz","dogum_tarih":"1950"},)"
                       R"({"id":2,"ad":"Ayşe","soyad":"Yılmaz"},{"id":3,"ad":"Can","soyad":"Yılmaz",)"
                       R"("dogum_tarih":"1890"}],"aileler":[],"cocuklar":[]})");
        kur();
        auto* kutu = form->findChild<QComboBox*>(QStringLiteral("ilgiliKisi"));
        QStringList adlar;
        for (int i = 0; i < kutu->count(); ++i) adlar << kutu->itemText(i);
        QCOMPARE(adlar, (QStringList{QStringLiteral("—"), QStringLiteral("Can Yılmaz"),
                                     QStringLiteral("Ali Yılmaz"), QStringLiteral("Ayşe Yılmaz")}));
        QCOMPARE(form->ilgiliKisi(), std::nullopt);
        // Row 1 is Can with id 3, so a form that returned the row number would fail here.
        kutu->setCurrentIndex(1);
        QCOMPARE(form->ilgiliKisi(), std::optional<qint64>(3));
    }

    // The list opens on the choice; Enter takes the row under the cursor, Esc leaves the choice.
    void liste_data() {
        QTest::addColumn<QList<int>>("tuslar");
        QTest::addColumn<std::optional<qint64>>("secilen");
        // The list opens on row 0, so one Down reaches row 1, the person with id 1 in the
        // session's default people.
        QTest::newRow("down and enter")
            << QList<int>{Qt::Key_Down, Qt::Key_Return} << std::optional<qint64>(1);
        // Down has moved the cursor by then, yet the choice stays on "—", which reads as no value.
        QTest::newRow("escape") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << std::optional<qint64>();
    }
    void liste() {
        QFETCH(QList<int>, tuslar);
        QFETCH(std::optional<qint64>, secilen);
        kur();
        auto* kutu = form->findChild<IlgiliKisiKutusu*>(QStringLiteral("ilgiliKisi"));
        kutu->showPopup();
        QTRY_VERIFY(kutu->acilir()->isVisible());
        auto* liste = kutu->acilir()->findChild<QListView*>();
        // The keys go to the view inside the popup, since that is what holds the cursor while the
        // list is open.
        for (int t : tuslar) QTest::keyClick(liste, Qt::Key(t));
        QTRY_VERIFY(!kutu->acilir()->isVisible());
        QCOMPARE(form->ilgiliKisi(), secilen);
    }

    // The request holds only what was given; blank text sends nothing.
    void istek_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<int>>("secimler");  // the choice's rows in turn
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("text only") << "  Kim bu?  " << QList<int>{} << R"({"agac_id":5,"metin":"Kim bu?"})";
        QTest::newRow("with a person")
            << "Kim?" << QList<int>{2} << R"({"agac_id":5,"metin":"Kim?","ilgili_kisi_id":2})";
        // Going back to row 0 removes the key altogether; it is not sent as null or 0.
        QTest::newRow("person then none") << "Kim?" << QList<int>{2, 0} << R"({"agac_id":5,"metin":"Kim?"})";
        // An empty expected text marks the row in which no request may go out.
        QTest::newRow("only spaces") << "   \n " << QList<int>{} << QString();
    }
    void istek() {
        QFETCH(QString, metin);
        QFETCH(QList<int>, secimler);
        QFETCH(QString, beklenen);
        kur();
        yaz(metin);
        auto* kutu = form->findChild<QComboBox*>(QStringLiteral("ilgiliKisi"));
        for (int s : secimler) kutu->setCurrentIndex(s);
        QTest::mouseClick(dugme(QStringLiteral("gonder")), Qt::LeftButton);
        if (beklenen.isEmpty()) {
            // With no request to wait for, the pause gives a wrongly sent one time to arrive
            // before the count.
            QTest::qWait(50);
            QCOMPARE(o->servis.istekler("soru_ekle").size(), 0);
            QCOMPARE(o->sunum.gunluk(), QStringList{});
            return;
        }
        QTRY_COMPARE(o->servis.istekler("soru_ekle").size(), 1);
        // The raw body is compared, so the order of the keys and the absence of unused ones count
        // too.
        QCOMPARE(QString::fromUtf8(o->servis.istekler("soru_ekle").first().govde), beklenen);
        QTRY_VERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Sorunuz aileye iletildi.")));
    }

    // The photo is uploaded at pick; the send button is off until the upload ends, either way.
    void foto_data() {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("uploaded") << true;
        QTest::newRow("failed") << false;
    }
    void foto() {
        QFETCH(bool, basarili);
        kur();
        // The part size is far above the small picture's, so the upload takes a single chunk
        // request.
        o->servis.yanitla("yukleme_basla",
                          YerelYanit::json(R"({"ok":true,"id":"y1","parca_boyut":1000000})"));
        // Both rows run alike up to this last step, so the failed one also passes through the busy
        // state.
        o->servis.yanitla("yukleme_bitir",
                          basarili ? YerelYanit::json(R"({"ok":true,"medya":{"id":41,"tur":"foto"}})")
                                   : YerelYanit::json(R"({"ok":false,"message":"Yükleme reddedildi."})"));
        o->platform.dosyaSecici.cevaplar.push_back(resim());
        // Held before the click; otherwise the chunk could be answered before the checks on the
        // busy state run.
        o->servis.tut(QStringLiteral("yukleme_parca"));
        QSignalSpy bitti(form, &SoruFormu::yuklemeSondu);
        QTest::mouseClick(dugme(QStringLiteral("fotoSec")), Qt::LeftButton);
        QTRY_COMPARE(o->servis.istekler("yukleme_parca").size(), 1);
        QVERIFY(!dugme(QStringLiteral("gonder"))->isEnabled());
        QVERIFY(dugme(QStringLiteral("fotoSec"))->isHidden());
        QVERIFY(!form->findChild<QProgressBar*>(QStringLiteral("yukleme"))->isHidden());
        o->servis.birak(QStringLiteral("yukleme_parca"));
        QTRY_COMPARE(bitti.size(), 1);
        QVERIFY(dugme(QStringLiteral("gonder"))->isEnabled());
        QVERIFY(form->findChild<QProgressBar*>(QStringLiteral("yukleme"))->isHidden());
        // After a success the preview takes the pick button's place; after a failure the button
        // returns so another photo can be picked.
        QCOMPARE(dugme(QStringLiteral("fotoSec"))->isHidden(), basarili);
        QCOMPARE(form->findChild<QWidget*>(QStringLiteral("onizleme")) != nullptr, basarili);
        if (!basarili) {
            QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Yükleme reddedildi.")));
            return;
        }
        yaz(QStringLiteral("Bu kim?"));
        QTest::mouseClick(dugme(QStringLiteral("gonder")), Qt::LeftButton);
        QTRY_COMPARE(o->servis.istekler("soru_ekle").size(), 1);
        // The 41 is the media id from the finishing answer, not the upload's own id "y1".
        QCOMPARE(QString::fromUtf8(o->servis.istekler("soru_ekle").first().govde),
                 QStringLiteral(R"({"agac_id":5,"metin":"Bu kim?","medya_id":41})"));
    }

    // Exactly 1000 characters are taken, and no more.
    void sinir() {
        kur();
        // Five over the limit in one go: the surplus is cut, and the text as a whole is not
        // refused.
        yaz(QString(SoruFormu::kEnFazla + 5, QLatin1Char('a')));
        QCOMPARE(form->findChild<QPlainTextEdit*>(QStringLiteral("soruMetni"))->toPlainText().size(),
                 SoruFormu::kEnFazla);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(TstSoruFormu)
#include "tst_soru_formu.moc"
