// The lineage PDF import over the local service: the date and line formats, the upload with
// the tree id, the preview's tick boxes and the order of what is skipped, the apply with its
// report and the result true, failures that keep what was on the screen, the way in from the
// "more" tab, keyboard and assistive use, and pictures in both languages and scales.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "destek/kod_ekrani.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/sayfa_oturumu.h"
#include "destek/yazi_stili.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/soy_pdf_ekrani.h"
#include "widgets/liste_satiri.h"
#include "widgets/yazi.h"

namespace {

// Four people cover the shapes a row can take: a full birth date, a matched person with year
// precision and an empty death date, a deceased one with no birth date, and a bare year. `yeni` is
// 3 because only row 1 carries `mevcut`. `onay` is an object on purpose, so that atlama() can
// check it goes back with its structure intact.
const QByteArray kOnizleme = R"({"ok":true,"yeni":3,"onay":{"k":"a1b2","n":4},"kisiler":[
  {"ad":"Ayşe","soyad":"Kaya","yakinlik":"Annesi","dogum_tarih":"1950-03-05","dogum_hassasiyet":"tam"},
  {"ad":"Mehmet","soyad":"Kaya","yakinlik":"Babası","dogum_tarih":"1948-01-01","dogum_hassasiyet":"yil",
   "vefat":true,"vefat_tarih":"","mevcut":"Mehmet Kaya"},
  {"ad":"Fatma","soyad":"Kaya","yakinlik":"Babaannesi","vefat":true,"vefat_tarih":"1990-11-30"},
  {"ad":"Ali","soyad":"Kaya","yakinlik":"Dedesi","dogum_tarih":"1920"}]})";

}  // namespace

// Each test, and each data row, runs in a session of its own. `ekran` comes from the base; ac()
// fills it, and it reads as null once the screen is destroyed, which is how the tests see that the
// screen has closed.
class TstSoyPdfEkrani : public QObject, kod_ekrani::EkranEli<SoyPdfEkrani> {
    Q_OBJECT

    QTemporaryDir klasor;
    // Path of the small file initTestCase() writes. It stays valid as long as `klasor`, which
    // removes its directory when the test object goes.
    QString pdf;
    std::unique_ptr<Oturum> o;
    // Empty while the route is still open, so a screen that never closed can be told from one that
    // closed with false. ac() empties it before each opening.
    std::optional<bool> sonuc;  // what the route gave once the screen closed

    // Waits for the route's result and can therefore outlive the test that started it. The old
    // session's address is kept only to be compared: if `t->o` has been closed or replaced by
    // then, the late result is dropped and cannot land in the next test's `sonuc`.
    static QCoro::Task<void> acIc(TstSoyPdfEkrani* t) {
        Oturum* o = t->o.get();
        const bool s = co_await rota::ac(o->baglam, agac_rotalari::soyPdf, o->gezgin->kokIcerik());
        if (t->o.get() == o) t->sonuc = s;
    }
    // Starts the route without waiting for its end, then takes the top page as the screen. This
    // relies on the coroutine having pushed the page before it first suspends. The cast gives null
    // when another page is on top, so callers wrap the call in QVERIFY.
    SoyPdfEkrani* ac() {
        sonuc.reset();
        gorev::baslat(acIc(this));
        ekran = qobject_cast<SoyPdfEkrani*>(o->gezgin->ust());
        QCoreApplication::processEvents();
        return ekran;
    }
    // A screen that is gone counts as finished, because a successful apply closes it. A timeout
    // here returns only from this helper; the calling test still runs its next lines.
    void bitsin() { QTRY_VERIFY(!ekran || !ekran->mesgul()); }
    // Opens the screen and reads the document into the preview.
    void onizle(const QByteArray& cevap = kOnizleme) {
        QVERIFY(ac());
        // The service's answer and the picked path are both queued before the press, since the
        // press sets off the whole chain: file choice, upload, preview. Without a queued path
        // nothing is uploaded, as dosyaSecilmedi() shows.
        o->servis.yanitla("soy_pdf_onizle", YerelYanit::json(cevap));
        o->platform.dosyaSecici.cevaplar.push_back(pdf);
        tikla("belgeyiOku");
        bitsin();
        QVERIFY(ekran->onizleme());
    }
    // Rows are named by their position in `kisiler`, counted from 0, and each holds its box under
    // the name "isaret". Null when there is no such row.
    QCheckBox* kutu(int sira) const {
        auto* satir = bul<QWidget>(qPrintable(QStringLiteral("kisi%1").arg(sira)));
        return satir ? satir->findChild<QCheckBox*>(QStringLiteral("isaret")) : nullptr;
    }
    // The positions in the last apply request, in the order sent. A lone -1 means that no request
    // went out, which keeps that case apart from an empty list, where nobody is skipped; an entry
    // that is no integer also reads as -1.
    QList<qint64> gidenAtla() const {
        QList<qint64> s;
        const auto istekler = o->servis.istekler("soy_pdf_uygula");
        if (istekler.isEmpty()) return {-1};
        for (const Kayit& k : Kayit::ayristir(istekler.last().govde)->operator[]("atla").ogeler())
            s << k.tamsayi().value_or(-1);
        return s;
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        Gezgin::mesajSuresiMs = 60000;
        QVERIFY(klasor.isValid());
        pdf = klasor.filePath(QStringLiteral("soy.pdf"));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // yukleme() looks for these exact bytes in the request body. The file is flushed and
        // closed when `f` leaves the scope, before a test reads it.
        f.write("%PDF-1.4 deneme");
    }
    // The assignment is itself the check: an empty pointer fails init(), and Qt Test then leaves
    // out the test function instead of running it without a session.
    void init() { QVERIFY(o = sayfa_oturumu::ac()); }
    void cleanup() { sayfa_oturumu::kapat(o); }

    // A ten-character date is turned round, "1950-03-05" giving 05, 03, 1950, unless the precision
    // is "yil", which keeps the first four characters. Anything shorter comes back unchanged
    // whatever its precision, so "195" with "yil" stays "195" and is not cut or padded.
    void tarihMetni_data() {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("hassasiyet");
        QTest::addColumn<QString>("metin");
        QTest::newRow("full date, day first") << "1950-03-05"
                                              << "tam"
                                              << "05.03.1950";
        QTest::newRow("year precision") << "1950-03-05"
                                        << "yil"
                                        << "1950";
        QTest::newRow("year alone") << "1950"
                                    << "tam"
                                    << "1950";
        QTest::newRow("no precision") << "1950-03-05"
                                      << ""
                                      << "05.03.1950";
        QTest::newRow("short, as it is") << "1950-03"
                                         << "ay"
                                         << "1950-03";
        QTest::newRow("year precision, short") << "195"
                                               << "yil"
                                               << "195";
        QTest::newRow("empty") << ""
                               << "tam"
                               << "";
    }
    void tarihMetni() {
        QFETCH(QString, tarih);
        QFETCH(QString, hassasiyet);
        QFETCH(QString, metin);
        QCOMPARE(soy_pdf_ekrani::tarihMetni(tarih, hassasiyet), metin);
    }

    // The parts are kinship, birth, death and match, joined by " · ". A part without data is left
    // out along with its separator, except the death sign, which stays even with no date.
    void altBaslik_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("metin");
        QTest::newRow("new, full birth")
            << QByteArray(R"({"yakinlik":"Annesi","dogum_tarih":"1950-03-05","dogum_hassasiyet":"tam"})")
            << "Annesi · 05.03.1950 · Yeni kişi";
        QTest::newRow("deceased without a date, matched")
            << QByteArray(R"({"yakinlik":"Babası","dogum_tarih":"1948-01-01","dogum_hassasiyet":"yil",)"
                          R"("vefat":true,"mevcut":"Mehmet Kaya"})")
            << "Babası · 1948 · †  · Mehmet Kaya ile eşleşecek";  // "† " alone, then the separator
        // The death date has a precision of its own, `vefat_hassasiyet`: with "yil", "1990-11-30"
        // shrinks to 1990.
        QTest::newRow("deceased with a year")
            << QByteArray(
                   R"({"yakinlik":"Dedesi","vefat":true,"vefat_tarih":"1990-11-30","vefat_hassasiyet":"yil"})")
            << "Dedesi · † 1990 · Yeni kişi";
        // Only the JSON value true marks a death. With the text "true" the whole part goes, the
        // date included, although `vefat_tarih` is filled.
        QTest::newRow("vefat as text is not true")
            << QByteArray(R"({"yakinlik":"Dedesi","vefat":"true","vefat_tarih":"1990-11-30"})")
            << "Dedesi · Yeni kişi";
    }
    void altBaslik() {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, metin);
        // The parse result is dereferenced unchecked, so every row above has to be valid JSON.
        QCOMPARE(soy_pdf_ekrani::altBaslik(*Kayit::ayristir(kisi)), metin);
    }

    // The upload: one PDF picked, its part under "pdf" and the tree id as text; the preview
    // replaces the introduction.
    void yukleme() {
        onizle();
        const auto istekler = o->servis.istekler("soy_pdf_onizle");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(o->platform.dosyaSecici.istekler.size(), 1);
        QCOMPARE(o->platform.dosyaSecici.istekler[0].filtreler.size(), 1);
        QCOMPARE(o->platform.dosyaSecici.istekler[0].filtreler[0].uzantilar, QStringList{"pdf"});
        const QByteArray govde = istekler[0].govde;
        QVERIFY(govde.contains("name=\"pdf\"; filename=\"soy.pdf\""));
        QVERIFY(govde.contains("%PDF-1.4 deneme"));
        // The blank line ends the part's headers, and the line break after the 5 closes its value,
        // so the match proves that the id is exactly 5 and not merely a number beginning with it.
        QVERIFY(govde.contains("name=\"agac_id\"\r\n\r\n5\r\n"));
        QVERIFY(!bul<QWidget>("giris")->isVisible());
        QVERIFY(bul<QWidget>("onizlemeSayfasi")->isVisible());
        // The 4 is the length of `kisiler`, the 3 is the service's own `yeni`; the sentence mixes
        // a count made here with one received.
        QCOMPARE(
            bul<QLabel>("ozet")->text(),
            QString(
                "4 kişi bulundu; 3 tanesi yeni eklenecek, diğerleri ağaçtaki kayıtlarla eşleşecek. Eklemek "
                "istemediklerinizin işaretini kaldırın."));
        // Every box starts ticked, row 1 too, which matches someone already in the tree: skipping
        // is what the user has to ask for.
        for (int i = 0; i < 4; ++i) QVERIFY(kutu(i)->isChecked());
        QCOMPARE(bul<ListeSatiri>("kisi1")->baslik()->text(), QString("Mehmet Kaya"));
        QCOMPARE(bul<ListeSatiri>("kisi0")->altBaslik()->text(), QString("Annesi · 05.03.1950 · Yeni kişi"));
        QCOMPARE(bul<ListeSatiri>("kisi3")->altBaslik()->text(), QString("Dedesi · 1920 · Yeni kişi"));
    }

    // A person's name in the preview is bold at the body size, as given, not the semi-bold of a row.
    void satirBasligi() {
        onizle();
        // The description reads family, size, weight, colour. 700 is bold, where semi-bold would
        // give 600.
        QCOMPARE(yazi_stili::tarif(bul<ListeSatiri>("kisi1")->baslik()),
                 QStringLiteral("sans 14 700 #1f2a22"));
    }

    // No path is queued, so the picker is asked once and yields nothing. That is a change of mind
    // and not an error: no request goes out, no message appears and the introduction stays.
    void dosyaSecilmedi() {
        QVERIFY(ac());
        tikla("belgeyiOku");
        QCoreApplication::processEvents();
        QCOMPARE(o->platform.dosyaSecici.istekler.size(), 1);
        QCOMPARE(o->servis.istekler("soy_pdf_onizle").size(), 0);
        QVERIFY(bul<QWidget>("giris")->isVisible());
        QCOMPARE(o->sunum.gunluk(), QStringList());
    }

    // onizle() cannot serve here, as it requires a preview at its end. The refusal arrives as an
    // ordinary JSON answer with `ok` false, and its `message` is shown word for word; the button
    // must work again for another try.
    void yuklemeHatasi() {
        QVERIFY(ac());
        o->servis.yanitla("soy_pdf_onizle", YerelYanit::json(R"({"ok":false,"message":"Belge okunamadı."})"));
        o->platform.dosyaSecici.cevaplar.push_back(pdf);
        tikla("belgeyiOku");
        bitsin();
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Belge okunamadı."});
        QVERIFY(bul<QWidget>("giris")->isVisible());
        QVERIFY(!ekran->onizleme());
        QVERIFY(bul("belgeyiOku")->isEnabled());
    }

    // Ticks as pressed, in order ("-2" unticks row 2, "+2" ticks it again), and the skipped
    // positions the apply sends: in the order of unticking, re-ticked rows out.
    void atlama_data() {
        QTest::addColumn<QStringList>("basislar");
        QTest::addColumn<QList<qint64>>("atla");
        // Unticking builds 3, 0, 2; ticking row 2 again takes it out and leaves 3, 0. A sorted
        // list would give 0, 3 and fail.
        QTest::newRow("3, 0, then 2 unticked and ticked")
            << QStringList{"-3", "-0", "-2", "+2"} << QList<qint64>{3, 0};
        QTest::newRow("every row unticked")
            << QStringList{"-1", "-3", "-0", "-2"} << QList<qint64>{1, 3, 0, 2};
        QTest::newRow("tick, untick, tick") << QStringList{"-1", "+1", "-1"} << QList<qint64>{1};
        // The list goes 0, then 0 2, then 2 once row 0 is ticked, then 2 0: a row unticked again
        // does not get its old place back.
        QTest::newRow("re-unticked goes last") << QStringList{"-0", "-2", "+0", "-0"} << QList<qint64>{2, 0};
        QTest::newRow("none") << QStringList{} << QList<qint64>{};
    }
    void atlama() {
        QFETCH(QStringList, basislar);
        QFETCH(QList<qint64>, atla);
        onizle();
        for (const QString& b : basislar) {
            QCheckBox* k = kutu(b.mid(1).toInt());
            // The sign names the state after the press, so before it the box must be in the
            // opposite one. This catches a data row whose presses do not follow from each other.
            QCOMPARE(k->isChecked(), b.front() == u'-');
            // A check box reacts only on its indicator and label, not across its whole width. Six
            // pixels from the left edge at half height lands on the indicator, however wide the
            // box is laid out.
            QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(6, k->height() / 2));
            QCOMPARE(k->isChecked(), b.front() == u'+');
        }
        o->servis.yanitla("soy_pdf_uygula",
                          YerelYanit::json(R"({"ok":true,"eklenen":2,"eslesen":1,"bag":3})"));
        // The tree may already have been loaded before this point, so the reload is checked as a
        // difference: exactly one more request than now.
        const int veriOnce = int(o->servis.istekler("veri").size());
        tikla("agacaEkle");
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(gidenAtla(), atla);
        const auto govde = *Kayit::ayristir(o->servis.istekler("soy_pdf_uygula").last().govde);
        QCOMPARE(govde.kimlik("agac_id"), qint64(5));
        QCOMPARE(govde["onay"].yaz(), QByteArray(R"({"k":"a1b2","n":4})"));  // as received
        QCOMPARE(int(o->servis.istekler("veri").size()), veriOnce + 1);      // the tree reloaded
        // The numbers are `eklenen`, `eslesen` and `bag` from the answer. They stay 2, 1 and 3 in
        // every data row, however many boxes were unticked, so the message cannot be counting
        // ticks.
        QCOMPARE(o->sunum.gunluk(),
                 QStringList{"mesaj: 2 kişi eklendi, 1 kişi eşleşti, 3 aile bağı kuruldu."});
        QCOMPARE(*sonuc, true);
        QVERIFY(!ekran);
    }

    // A failed apply keeps the preview and the ticks, and the button works again.
    void uygulamaHatasi() {
        onizle();
        QTest::mouseClick(kutu(2), Qt::LeftButton, {}, QPoint(6, kutu(2)->height() / 2));
        // A slow answer leaves time to see the button disabled while the request is still running;
        // with an immediate one that state could pass unseen.
        o->servis.yanitla("soy_pdf_uygula",
                          kod_ekrani::yavas(R"({"ok":false,"message":"Önizlemenin süresi doldu."})"));
        tikla("agacaEkle");
        QVERIFY(!bul("agacaEkle")->isEnabled());
        bitsin();
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Önizlemenin süresi doldu."});
        QVERIFY(ekran);
        QVERIFY(bul<QWidget>("onizlemeSayfasi")->isVisible());
        QVERIFY(!kutu(2)->isChecked());
        QVERIFY(kutu(1)->isChecked());
        QVERIFY(bul("agacaEkle")->isEnabled());
        QCOMPARE(ekran->atlanan().siralar(), QList<int>{2});
        // Still empty, not false: the route has not ended, because the screen is open.
        QVERIFY(!sonuc);
    }

    // The apply is the session's work: the screen closed while the service still holds the
    // answer, the answer then let go, the tree is reloaded all the same; nothing is shown for
    // the screen that is gone.
    void kapanincaDaYenilenir() {
        onizle();
        o->servis.yanitla("soy_pdf_uygula",
                          YerelYanit::json(R"({"ok":true,"eklenen":2,"eslesen":1,"bag":3})"));
        // The hold has to be in place before the press, or the answer could arrive while the
        // screen is still open and the case would not be tested.
        o->servis.tut("soy_pdf_uygula");
        const int veriOnce = int(o->servis.istekler("veri").size());
        tikla("agacaEkle");
        // The request must have reached the service before the screen is popped. Only then does
        // closing the screen meet an apply that is really under way, which `isler` counts as one
        // running job.
        QTRY_COMPARE(o->servis.istekler("soy_pdf_uygula").size(), 1);
        QCOMPARE(o->isler.suren(), 1);
        o->gezgin->pop();
        QTRY_VERIFY(!ekran);
        QCOMPARE(o->servis.birak("soy_pdf_uygula"), 1);
        QTRY_COMPARE(int(o->servis.istekler("veri").size()), veriOnce + 1);
        QTRY_COMPARE(o->isler.suren(), 0);
        // No request lost its connection before being answered, so closing the screen did not
        // cancel the upload of the choice.
        QCOMPARE(o->servis.yanitlanmadanKapanan(), 0);
        QCOMPARE(o->sunum.gunluk(), QStringList());
    }

    void bosOnizleme() {
        onizle(R"({"ok":true,"yeni":0,"onay":"x","kisiler":[]})");
        // The first 13 characters cover the count and the start of the verb, enough to show that
        // an empty list still makes a preview with a 0 in it.
        QCOMPARE(bul<QLabel>("ozet")->text().left(13), QString("0 kişi bulund"));
        QCOMPARE(ekran->findChildren<QCheckBox*>().size(), 0);
        QVERIFY(bul("agacaEkle")->isVisible());
    }

    // The "more" tab's entry opens this screen.
    void dahaFazladan() {
        QVERIFY(qobject_cast<SoyPdfEkrani*>(sayfa_oturumu::dahaFazladanAc(*o, QStringLiteral("soyPdf"))));
        QCOMPARE(o->sunum.gunluk(), QStringList());
    }

    // The boxes by keyboard: Space on a focused box unticks it; its name is the person's.
    void klavyeVeErisim() {
        onizle();
        QCheckBox* k = kutu(0);
        k->setFocus();
        QTest::keyClick(k, Qt::Key_Space);
        QVERIFY(!k->isChecked());
        QTest::keyClick(k, Qt::Key_Tab);
        // Tab goes from box to box, with no stop on the row between them.
        QCOMPARE(QApplication::focusWidget(), kutu(1));
        QCOMPARE(QAccessible::queryAccessibleInterface(k)->text(QAccessible::Name), QString("Ayşe Kaya"));
        // Pressing the row itself toggles its box too.
        QTest::mouseClick(bul<QWidget>("kisi3"), Qt::LeftButton);
        QVERIFY(!kutu(3)->isChecked());
        // Space and the press on the row both end in the same list as a click on the box. The
        // inner parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(ekran->atlanan().siralar(), (QList<int>{0, 3}));
    }

    void resimler_data() { sayfa_oturumu::resimSatirlari(); }
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek = sayfa_oturumu::resimHazirla(*o, dil, olcek);
        QVERIFY(ac());
        QVERIFY(!resimKaydet(o->gezgin.get(), "soy_pdf_giris_" + ek).isEmpty());
        Gezgin::kapat(ekran);
        // onizle() opens a second screen and takes the top page as its own, so the first one has
        // to be gone before that.
        QTRY_VERIFY(!ekran);
        onizle();
        QTest::mouseClick(kutu(1), Qt::LeftButton, {}, QPoint(6, kutu(1)->height() / 2));
        QVERIFY(!resimKaydet(o->gezgin.get(), "soy_pdf_onizleme_" + ek).isEmpty());
        // The expected size is the style's own size times the scale, which shows that the scale
        // reaches the button exactly once.
        QCOMPARE(bul("agacaEkle")->font().pointSizeF(),
                 tema::stil(tema::Rol::Vurgu).yazi.pointSizeF() * olcek);
        if (dil == u"en") QCOMPARE(bul("agacaEkle")->text(), QString("Add to the tree"));
    }
};

// Makes the QApplication that widgets need and runs the private slots. The class is declared in a
// .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TstSoyPdfEkrani)
#include "tst_soy_pdf_ekrani.moc"
