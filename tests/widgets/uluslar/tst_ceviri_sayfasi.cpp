// The memory translation sheet over the local service: the language it starts on and whether it
// can change, what it sends (keys in order, trimmed), the blank title that sends nothing;
// pictures in both languages and at two text scales.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>
#include <optional>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "destek/canli_sunum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "widgets/dugme.h"
#include "widgets/uluslar/uluslar.h"
#include "widgets/yazi.h"

// ac() opens the sheet, the test works its widgets directly, and the end is read from `donen` or
// from the log of `sunum`. An empty `mevcut` stands for adding and a JSON record for editing,
// throughout the class.
class TstCeviriSayfasi : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Pointed to by `o->baglam` without being owned, so cleanup() releases it only after `o`.
    std::unique_ptr<CanliSunum> sunum;
    std::optional<bool> donen;

    // `mevcut` is taken by value so that the coroutine owns it across the wait. The 5 and 21
    // return as `agac_id` and `ani_id` in the bodies.
    static QCoro::Task<void> acIc(TstCeviriSayfasi* t, std::optional<Kayit> mevcut) {
        Oturum* o = t->o.get();
        const bool s = co_await uluslar::ceviriSayfasi(o->baglam, 5, 21, std::move(mevcut));
        // Drops a result that arrives after cleanup() has replaced or released the session it
        // belongs to.
        if (t->o.get() == o) t->donen = s;
    }
    UluslarSayfasi* ac(const QByteArray& mevcut) {
        donen.reset();
        std::optional<Kayit> m;
        // The parse result is dereferenced unchecked, so a row's `mevcut` must be either empty or
        // a valid record.
        if (!mevcut.isEmpty()) m = *Kayit::ayristir(mevcut);
        gorev::baslat(acIc(this, std::move(m)));
        // The void lambda absorbs the bare return inside QTRY_VERIFY, which a function returning a
        // pointer could not contain. After a timeout the caller gets null and stops there.
        [&] { QTRY_VERIFY(sayfa() || donen.has_value()); }();
        return sayfa();
    }
    UluslarSayfasi* sayfa() const {
        return qobject_cast<UluslarSayfasi*>(acikIcerik(o->gezgin.get(), QStringLiteral("uluslarSayfasi")));
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        Gezgin::mesajSuresiMs = 60000;
    }
    void init() {
        o = std::make_unique<Oturum>();
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        o->gezgin->kokIcerikAyarla(new QWidget);
        o->gezgin->resize(480, 900);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        o->servis.yanitla("ani_ceviri_kaydet", YerelYanit::json(R"({"ok":true})"));
    }
    void cleanup() {
        // The text scale outlives the Oturum, so the value set by a resim() row is put back before
        // the next test.
        gorunum_ayar::yaziOlcekAyarla(1.0);
        o.reset();
        sunum.reset();
        QCoreApplication::processEvents();
    }

    // Adding starts on the interface language and may choose another; editing keeps the
    // translation's language, a code the list lacks first under its own name. The fields go
    // trimmed; a blank title is refused in the sheet and nothing goes; an empty text goes as "".
    void gonderilen_data() {
        QTest::addColumn<QByteArray>("mevcut");
        QTest::addColumn<QString>("secilecek");  // a language to choose, "" for none
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        // The labels in order, so the place of an unlisted code is checked as well.
        QTest::addColumn<QStringList>("secenekler");
        QTest::addColumn<bool>("dilAcik");
        QTest::addColumn<QByteArray>("sonuc");  // the body sent, or the message shown
        QTest::newRow("add, Turkish")
            << QByteArray() << QString() << " Düğün "
            << " Köyde. " << QStringList{"Türkçe (tr)", "English (en)"} << true
            << QByteArray(R"({"agac_id":5,"ani_id":21,"dil":"tr","baslik":"Düğün","metin":"Köyde."})");
        QTest::newRow("add, English chosen")
            << QByteArray() << "en"
            << "Wedding"
            << "" << QStringList{"Türkçe (tr)", "English (en)"} << true
            << QByteArray(R"({"agac_id":5,"ani_id":21,"dil":"en","baslik":"Wedding","metin":""})");
        // "xx" is in no list, so it is added in front with the code standing in for the name,
        // giving three entries. The null text must show as an empty field and go back as "", not
        // as null.
        QTest::newRow("edit, unknown code")
            << QByteArray(R"({"dil":"xx","baslik":"Eski","metin":null})") << QString() << "Yeni"
            << "" << QStringList{"xx (xx)", "Türkçe (tr)", "English (en)"} << false
            << QByteArray(R"({"agac_id":5,"ani_id":21,"dil":"xx","baslik":"Yeni","metin":""})");
        // A listed code is not added again: two entries remain, in their usual order. Saving
        // without any change still sends the full body.
        QTest::newRow("edit, listed code")
            << QByteArray(R"({"dil":"en","baslik":"Wedding","metin":"In the village."})") << QString()
            << "Wedding"
            << "In the village." << QStringList{"Türkçe (tr)", "English (en)"} << false
            << QByteArray(
                   R"({"agac_id":5,"ani_id":21,"dil":"en","baslik":"Wedding","metin":"In the village."})");
        QTest::newRow("blank title") << QByteArray() << QString() << "  \t"
                                     << "Metin" << QStringList{"Türkçe (tr)", "English (en)"} << true
                                     << QByteArray("mesaj hata: Çeviri başlığını yazın.");
    }
    void gonderilen() {
        QFETCH(QByteArray, mevcut);
        QFETCH(QString, secilecek);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        QFETCH(QStringList, secenekler);
        QFETCH(bool, dilAcik);
        QFETCH(QByteArray, sonuc);
        UluslarSayfasi* s = ac(mevcut);
        QVERIFY(s);
        QCOMPARE(s->baslik()->text(), mevcut.isEmpty() ? QStringLiteral("Çeviri ekle") : "Çeviriyi düzenle");
        auto* dil = s->findChild<QComboBox*>(QStringLiteral("dil"));
        auto* baslikAlani = s->findChild<QLineEdit*>(QStringLiteral("baslik"));
        auto* metinAlani = s->findChild<QPlainTextEdit*>(QStringLiteral("metin"));
        QStringList ogeler;
        for (int i = 0; i < dil->count(); ++i) ogeler << dil->itemText(i);
        QCOMPARE(ogeler, secenekler);
        // Editing locks the language, yet the body must still carry it, as the "xx" row shows.
        QCOMPARE(dil->isEnabled(), dilAcik);
        QCOMPARE(baslikAlani->maxLength(), 160);
        // Editing starts from the translation, adding from empty fields.
        const Kayit m = mevcut.isEmpty() ? Kayit() : *Kayit::ayristir(mevcut);
        // When adding, `m` is an empty record whose missing fields read as "", so the same two
        // comparisons serve both cases.
        QCOMPARE(baslikAlani->text(), m["baslik"].metin());
        QCOMPARE(metinAlani->toPlainText(), m["metin"].metin());
        // Only adding is checked here; "tr" is the interface language a fresh Oturum starts with.
        if (mevcut.isEmpty()) QCOMPARE(dil->currentData().toString(), QStringLiteral("tr"));
        if (!secilecek.isEmpty()) dil->setCurrentIndex(dil->findData(secilecek));
        baslikAlani->setText(baslik);
        metinAlani->setPlainText(metin);
        // The counter takes the text before trimming: " Köyde. " shows 8/10000 although 6
        // characters are sent.
        QCOMPARE(s->findChild<Yazi*>(QStringLiteral("sayac"))->text(),
                 QStringLiteral("%1/10000").arg(metin.size()));

        // Set up before the click so that a refusal signalled during it is not missed.
        QSignalSpy bitti(s, &UluslarSayfasi::kayitBitti);
        QTest::mouseClick(s->kaydetDugmesi(), Qt::LeftButton);
        // Either the sheet closes with a result, or it stays open and signals that the attempt is
        // over.
        QTRY_VERIFY(donen.has_value() || bitti.size() == 1);
        const auto istekler = o->servis.istekler(QStringLiteral("ani_ceviri_kaydet"));
        if (bitti.size() == 1) {
            QVERIFY(istekler.isEmpty());
            QCOMPARE(sunum->gunluk().last().toUtf8(), sonuc);
            // The refused title stays exactly as typed, "  \t" included; trimming applies to what
            // is sent, not to the field.
            QCOMPARE(baslikAlani->text(), baslik);
            return;
        }
        // Reached when the sheet did not signal a refusal, so the wait above ended because `donen`
        // has a value.
        QCOMPARE(*donen, true);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.last().govde, sonuc);
    }

    // These shared rows supply the `dil` and `olcek` columns fetched in resim().
    void resim_data() { dilOlcekSatirlari(); }
    void resim() {
        // Applied before the sheet opens, so that it is built in the row's language and text
        // scale.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        UluslarSayfasi* s = ac(R"({"dil":"xx","baslik":"Düğün","metin":"Köyde, bahar."})");
        QVERIFY(s);
        if (dil == u"en") QCOMPARE(s->baslik()->text(), QStringLiteral("Edit translation"));
        QTest::qWait(50);
        // The scale is written in its short form: "en" with 1.5 would give
        // "ceviri_sayfasi_en_1.5", and 1.0 would end in "_1".
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("ceviri_sayfasi_%1_%2").arg(dil).arg(olcek))
                     .isEmpty());
        // Leaving with Escape must give false, so the opener can tell it from a save.
        QTest::keyClick(s, Qt::Key_Escape);
        QTRY_VERIFY(donen.has_value());
        QCOMPARE(*donen, false);
    }
};

QTEST_MAIN(TstCeviriSayfasi)
#include "tst_ceviri_sayfasi.moc"
