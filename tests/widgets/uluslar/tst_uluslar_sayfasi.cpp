// The sheet frame of the record pieces over the local service: a save that closes it with true,
// a failed one that keeps it open with its input, dismissals (one while a save runs); the row
// of translation-language badges; pictures of both.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api_hata.h"
#include "destek/canli_sunum.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "widgets/dugme.h"
#include "widgets/rozet.h"
#include "widgets/uluslar/uluslar.h"
#include "widgets/yazi.h"

// Opens the sheet through uluslar::sayfa() inside a coroutine and drives it from outside with
// clicks and keys, as a user would. ac() starts the coroutine and hands back the open sheet; what
// the opener is told reaches sonuc only after the sheet has closed. Tests that need a save caught
// midway hold its reply with tut() before the press and let it go with birak(). Between tests
// init() and cleanup() replace the whole session, so a coroutine left from an earlier one must not
// write here. The badge tests use the same session but open no sheet.
class TstUluslarSayfasi : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // The session's baglam holds a bare pointer to this, so cleanup() resets o first.
    std::unique_ptr<CanliSunum> sunum;
    std::optional<bool> sonuc;  // what the opener got, once the sheet has closed
    // Counts runs of the save callback, those that throw included, so it can exceed the number of
    // requests the service saw.
    int kayitSayisi = 0;
    QString hataTuru;  // what the next save throws: "api", "diger", or "" to post "deneme_kaydet"

    // Remembers which session it began with before the first wait, to compare it with the current
    // one afterwards.
    static QCoro::Task<void> acIc(TstUluslarSayfasi* t) {
        Oturum* o = t->o.get();
        uluslar::GovdeKurucu govde = [](QWidget* sayfa) -> QWidget* {
            auto* alan = new QLineEdit(sayfa);
            alan->setObjectName(QStringLiteral("alan"));
            return alan;
        };
        // The captures live in the lambda object, not in the coroutine's frame. Both are last read
        // before the wait on post() suspends; a use after it would need the lambda itself to be
        // still alive. eylem is a local, so it stays valid across the wait.
        uluslar::KayitEylemi kaydet = [t, api = o->api.get()]() -> QCoro::Task<void> {
            ++t->kayitSayisi;
            const QString tur = t->hataTuru;
            // Both throws come before post(), so a failed run leaves no request at the service.
            if (tur == u"api")
                throw ApiHata(QStringLiteral("baslik_gerekli"), QStringLiteral("Başlığı yazın."));
            if (tur == u"diger") throw std::runtime_error("bozuk");
            const QString eylem = QStringLiteral("deneme_kaydet");
            co_await api->post(eylem);
        };
        const bool s =
            co_await uluslar::sayfa(o->baglam, QStringLiteral("Başlık"), std::move(govde), std::move(kaydet));
        // unique_ptr::reset() clears its pointer before deleting, so a resume during or after
        // cleanup() finds null here and leaves sonuc alone.
        if (t->o.get() == o) t->sonuc = s;
    }
    // Leaves hataTuru as it is, so a test can choose the failure before opening. The result is
    // null if no sheet came up, hence the QVERIFY after each call.
    UluslarSayfasi* ac() {
        sonuc.reset();
        kayitSayisi = 0;
        gorev::baslat(acIc(this));
        QCoreApplication::processEvents();
        return sayfa();
    }
    // Looks the sheet up afresh on each call; null is how the tests see that it has gone.
    UluslarSayfasi* sayfa() const {
        return qobject_cast<UluslarSayfasi*>(acikIcerik(o->gezgin.get(), QStringLiteral("uluslarSayfasi")));
    }
    QStringList mesajlar() const {
        QStringList m;
        for (const QString& satir : sunum->gunluk())
            if (satir.startsWith(u"mesaj")) m << satir;
        return m;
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
        // ac() does not reset this, so a failure chosen by one test would otherwise carry into the
        // next.
        hataTuru.clear();
    }
    void cleanup() {
        // The scale outlives the session, and resim() changes it; QtTest runs cleanup() after a
        // failed test too.
        gorunum_ayar::yaziOlcekAyarla(1.0);
        o.reset();
        sunum.reset();
        QCoreApplication::processEvents();
    }

    // Title, body, then "Kaydet", which is off only while the save runs; success closes with true.
    void kaydedince() {
        o->servis.tut(QStringLiteral("deneme_kaydet"));
        UluslarSayfasi* s = ac();
        QVERIFY(s);
        QCOMPARE(s->baslik()->text(), QStringLiteral("Başlık"));
        QCOMPARE(s->baslik()->rol(), tema::Rol::SayfaBasligi);
        QVERIFY(s->govde()->objectName() == u"alan");
        QVERIFY(s->baslik()->y() < s->govde()->y() && s->govde()->y() < s->kaydetDugmesi()->y());
        QCOMPARE(s->kaydetDugmesi()->text(), QStringLiteral("Kaydet"));
        QVERIFY(s->kaydetDugmesi()->isEnabled());
        QTest::mouseClick(s->kaydetDugmesi(), Qt::LeftButton);
        QVERIFY(s->kaydediliyor());
        QVERIFY(!s->kaydetDugmesi()->isEnabled());
        // A second press while it runs starts nothing.
        s->kaydetDugmesi()->click();
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("deneme_kaydet")).size(), 1);
        QVERIFY(!sonuc);
        // The wait above ends as soon as one request is in and could miss a late second one. The
        // count released here and kayitSayisi below would show it.
        QCOMPARE(o->servis.birak(QStringLiteral("deneme_kaydet")), 1);
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(*sonuc, true);
        QCOMPARE(kayitSayisi, 1);
        QVERIFY(!sayfa());
    }

    // Any failure keeps the sheet with what was typed and the button on again, and says why;
    // the next press saves again.
    void hataDaAcikKalir_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("a local check") << "api"
                                       << "mesaj hata: Başlığı yazın.";
        QTest::newRow("not from the service") << "diger"
                                              << "mesaj hata: Bir hata oluştu.";
    }
    void hataDaAcikKalir() {
        QFETCH(QString, tur);
        QFETCH(QString, mesaj);
        hataTuru = tur;
        UluslarSayfasi* s = ac();
        QVERIFY(s);
        auto* alan = s->findChild<QLineEdit*>(QStringLiteral("alan"));
        alan->setText(QStringLiteral("yazılan"));
        // The failing save never suspends, so the signal may come while mouseClick() is still
        // running; the spy has to exist before the press.
        QSignalSpy bitti(s, &UluslarSayfasi::kayitBitti);
        QTest::mouseClick(s->kaydetDugmesi(), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(mesajlar(), QStringList{mesaj});
        QCOMPARE(sayfa(), s);
        QVERIFY(!s->kaydediliyor());
        QVERIFY(s->kaydetDugmesi()->isEnabled());
        QCOMPARE(alan->text(), QStringLiteral("yazılan"));

        hataTuru.clear();
        QTest::mouseClick(s->kaydetDugmesi(), Qt::LeftButton);
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(*sonuc, true);
        // Two runs but one request: the first threw before it reached post().
        QCOMPARE(kayitSayisi, 2);
        QCOMPARE(o->servis.istekler(QStringLiteral("deneme_kaydet")).size(), 1);
    }

    // Esc or a click outside gives false; during a save too, though the save runs on and succeeds.
    void vazgecince_data() {
        QTest::addColumn<bool>("kaydederken");
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc") << false << true;
        QTest::newRow("a click outside") << false << false;
        QTest::newRow("Esc while saving") << true << true;
        QTest::newRow("a click outside while saving") << true << false;
    }
    void vazgecince() {
        QFETCH(bool, kaydederken);
        QFETCH(bool, esc);
        o->servis.tut(QStringLiteral("deneme_kaydet"));
        UluslarSayfasi* s = ac();
        QVERIFY(s);
        if (kaydederken) {
            QTest::mouseClick(s->kaydetDugmesi(), Qt::LeftButton);
            QTRY_COMPARE(o->servis.istekler(QStringLiteral("deneme_kaydet")).size(), 1);
        }
        Katman* katman = o->gezgin->katmanlar().last();
        // The click lands 4 px below the layer's top edge, halfway across. It counts as outside
        // only while the sheet does not reach that high.
        if (esc)
            QTest::keyClick(katman, Qt::Key_Escape);
        else
            QTest::mouseClick(katman, Qt::LeftButton, {}, QPoint(katman->width() / 2, 4));
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(*sonuc, false);
        QTRY_VERIFY(!sayfa());
        // Released only after the opener has its false, so the result cannot have waited for the
        // save. Without a save nothing was held, which gives 0.
        QCOMPARE(o->servis.birak(QStringLiteral("deneme_kaydet")), kaydederken ? 1 : 0);
        // The checks below are for things that must not happen, so there is nothing to poll for;
        // this gives the late reply time to arrive.
        QTest::qWait(50);
        // Nothing was shown of the save that ended after the sheet went, and it was not cut off.
        QCOMPARE(o->servis.yanitlanmadanKapanan(), 0);
        QCOMPARE(mesajlar(), QStringList{});
        QCOMPARE(kayitSayisi, kaydederken ? 1 : 0);
    }

    void ceviriDilCipleri_data() {
        QTest::addColumn<QByteArray>("kodlar");
        QTest::addColumn<QStringList>("adlar");
        QTest::newRow("names from the language list")
            << QByteArray(R"(["en","ar"])") << QStringList{"English", "العربية"};
        QTest::newRow("a code the list lacks, in lower case") << QByteArray(R"(["QQ"])") << QStringList{"qq"};
        QTest::newRow("the list's code in capitals")
            << QByteArray(R"(["AR","tr"])") << QStringList{"العربية", "Türkçe"};
        QTest::newRow("not text") << QByteArray(R"([7])") << QStringList{"7"};
        QTest::newRow("none") << QByteArray("[]") << QStringList{};
    }
    void ceviriDilCipleri() {
        QFETCH(QByteArray, kodlar);
        QFETCH(QStringList, adlar);
        // The list is stored before baslat(), so that the names come from these three entries. The
        // size check proves it was read; without it a wrong name could be blamed on the badges.
        o->dil.baglan(o->servis.koken(), &o->ag, &o->tercihler);
        o->tercihler.metinYaz(Dil::kListeAnahtari,
                              R"([{"kod":"tr","ad":"Türkçe"},{"kod":"en","ad":"English"},)"
                              R"({"kod":"ar","ad":"العربية","rtl":true}])");
        bekle(o->dil.baslat(QLocale(QStringLiteral("tr_TR"))));
        QCOMPARE(o->dil.diller().size(), 3);
        QWidget kap;
        // The row is also a child of kap. Declared after it, the pointer goes first and takes the
        // row out of its parent; the other order would delete it twice.
        std::unique_ptr<QWidget> satir(uluslar::ceviriDilCipleri(o->baglam, *Kayit::ayristir(kodlar), &kap));
        QStringList gorunen;
        for (Rozet* r : satir->findChildren<Rozet*>()) {
            gorunen << r->metin();
            QCOMPARE(r->ikon(), tema::glif::ceviri);
            QCOMPARE(r->zemin(), tema::renk::kum);
            QCOMPARE(r->renk(), tema::renk::gri);
        }
        QCOMPARE(gorunen, adlar);
    }

    // 4 px between badges along a run and between runs.
    void ciplerinAraligi() {
        const QByteArray kodlar = R"(["en","tr","de","fr","es","it","nl","pl","ru","sv","fi","el"])";
        QWidget kap;
        QWidget* satir = uluslar::ceviriDilCipleri(o->baglam, *Kayit::ayristir(kodlar), &kap);
        satir->setFixedWidth(220);
        // Twelve badges do not fit in 220 px, so the height has to be asked for at that width.
        satir->resize(220, satir->heightForWidth(220));
        kap.resize(220, satir->height());
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        const QList<Rozet*> r = satir->findChildren<Rozet*>();
        QCOMPARE(r.size(), 12);
        // QRect::right() is left + width - 1, hence the extra 1: a badge at 0, 30 wide, has
        // right() 29, and with the next at 34 the gap is 34 - 29 - 1 = 4.
        QCOMPARE(r[1]->geometry().left() - r[0]->geometry().right() - 1, uluslar::kCipAraligi);
        int ikinciSira = 0;
        while (ikinciSira < r.size() && r[ikinciSira]->y() == r[0]->y()) ++ikinciSira;
        // More than one badge in the first run makes the r[0] to r[1] check above a horizontal
        // one; fewer than all means that a second run exists.
        QVERIFY(ikinciSira > 1 && ikinciSira < r.size());
        QCOMPARE(r[ikinciSira]->y() - r[0]->geometry().bottom() - 1, uluslar::kCipAraligi);
        QVERIFY(!resimKaydet(&kap, QStringLiteral("ceviri_dil_cipleri")).isEmpty());
    }

    void resim_data() {
        QTest::addColumn<double>("olcek");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("1.3") << 1.3;
    }
    void resim() {
        QFETCH(double, olcek);
        gorunum_ayar::yaziOlcekAyarla(olcek);
        UluslarSayfasi* s = ac();
        QVERIFY(s);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("uluslar_sayfasi_") + QString::number(olcek))
                     .isEmpty());
        // Closes the sheet so that the opening coroutine ends while its session still exists.
        QTest::keyClick(o->gezgin->katmanlar().last(), Qt::Key_Escape);
        QTRY_VERIFY(sonuc.has_value());
    }
};

QTEST_MAIN(TstUluslarSayfasi)
#include "tst_uluslar_sayfasi.moc"
