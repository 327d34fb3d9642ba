// The announcements over the local service: the card's author line and pin, the rights of
// `yazabilir`, the write dialog that keeps what was typed when its title is blank, deleting
// after the confirmation, the route and the look.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/tema.h"
#include "destek/canli_sunum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/sosyal/duyuru_karti.h"
#include "ekranlar/sosyal/duyurular_ekrani.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace {

// Two records chosen to differ in every optional key: id 4 has text, author, pin and a readable
// time, id 5 has just a title and an unreadable time. The tests index the cards in this order, and
// `haklar` cuts the `yazabilir` pair out by its exact bytes, so keep its spelling and trailing
// comma.
const QByteArray kListe =
    R"({"ok":true,"yazabilir":true,"duyurular":[)"
    R"({"id":4,"baslik":"Bayram buluşması","metin":"Pazar günü bahçede.","sabit":true,"ekleyen":"Ayşe Yılmaz",)"
    R"("olusturma":"2026-03-10 09:00:00"},)"
    R"({"id":5,"baslik":"Albüm taranıyor","olusturma":"bozuk"}]})";

// Visibility is asked relative to the screen, so the answer doesn't depend on whether the window
// itself is shown; a hidden card is left out of the count.
QList<QWidget*> kartlar(QWidget* ekran) {
    QList<QWidget*> l;
    for (auto* k : ekran->findChildren<QWidget*>(QStringLiteral("duyuruKarti")))
        if (k->isVisibleTo(ekran)) l << k;
    return l;
}

}  // namespace

// Every test starts from a fresh session made in `init`; those that need a loaded list call `kur`,
// which scripts the service's answer, mounts the screen as the navigator's root and waits for its
// content. The tests then click real widgets and judge the result by the requests the service
// recorded and by what the presenter logged.
class TstDuyurularEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // The session's context holds a raw pointer to this presenter, which itself is built on the
    // session's navigator.
    std::unique_ptr<CanliSunum> sunum;
    // Handed to the navigator in `kur` and never deleted here; it stays null in tests that don't
    // call `kur`.
    DuyurularEkrani* ekran = nullptr;

    // The order matters: clock, presenter and answer are in place before the screen is built,
    // since the screen is given the context at construction and loads from the service.
    void kur(const QByteArray& liste) {
        o->yukle();
        // A fixed noon on the day of the first record's 09:00 stamp keeps relative times from
        // following the real clock.
        o->baglam.saat = Saat([] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0)); });
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        o->servis.yanitla(QStringLiteral("duyurular"), YerelYanit::json(liste));
        // Drops what the session's own load recorded, so that later counts concern the screen.
        o->servis.kayitlariSil();
        ekran = new DuyurularEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(ekran);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        // The load is asynchronous; before this state there are no cards to find.
        QTRY_COMPARE(ekran->hal(), Ekran::Hal::Icerik);
        // Clicks go by position: let the rows take their places first.
        QTest::qWait(20);
    }
    // A body that can't be parsed becomes an empty record, so the caller's comparison fails with a
    // readable difference. The request must already have arrived, as `at` needs a valid index.
    Kayit govde(const QString& eylem, int sira = 0) const {
        return Kayit::ayristir(o->servis.istekler(eylem).at(sira).govde).value_or(Kayit());
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        // `init` runs before every data row, and `gorsel` is the one test here with language and
        // scale columns. They are applied before `kur` builds the screen.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
    }
    void cleanup() {
        ekran = nullptr;
        // The session goes before the presenter, so the raw pointer in its context stays valid
        // while the session is torn down.
        o.reset();
        sunum.reset();
        // The text scale lives outside the session, so a 1.3 row would otherwise carry over into
        // the next test.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The author is the feed's `kim`, else `ekleyen`, else nothing; the time the feed's
    // `zaman`, else `olusturma`; an unreadable time stands as it came.
    void yazarSatiri_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("satir");
        QTest::newRow("feed keys first")
            << QByteArray(R"({"kim":"Ali","ekleyen":"Veli","zaman":"z1","olusturma":"z2"})")
            << QStringLiteral("Ali · z1");
        QTest::newRow("list keys") << QByteArray(R"({"ekleyen":"Veli","olusturma":"bozuk"})")
                                   << QStringLiteral("Veli · bozuk");
        // The separator stays even without an author, hence the leading space and dot.
        QTest::newRow("no author") << QByteArray(R"({"olusturma":"bozuk"})") << QStringLiteral(" · bozuk");
        // 09:00 against the test's noon gives three hours.
        QTest::newRow("relative time")
            << QByteArray(R"({"ekleyen":"Veli","olusturma":"2026-03-10 09:00:00"})")
            << QStringLiteral("Veli · 3 saat önce");
    }
    void yazarSatiri() {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, satir);
        const QDateTime simdi(QDate(2026, 3, 10), QTime(12, 0));
        // Calls the formatter directly, without a screen. The parse result is dereferenced
        // unchecked, so each row must hold valid JSON.
        QCOMPARE(duyuru_karti::yazarSatiri(*o->baglam.bicim, *Kayit::ayristir(kayit), simdi), satir);
    }

    // `yazabilir` alone gives the write button and a delete button on every card; the pinned
    // card has its own look and pin, a card without text only its title and author line.
    void haklar_data() {
        QTest::addColumn<bool>("yazabilir");
        QTest::newRow("writer") << true;
        QTest::newRow("reader") << false;
    }
    void haklar() {
        QFETCH(bool, yazabilir);
        QByteArray liste = kListe;
        // The reader's answer lacks the key altogether, which shows that a missing right counts as
        // no right.
        if (!yazabilir) liste.replace(R"("yazabilir":true,)", "");
        kur(liste);
        const auto k = kartlar(ekran);
        QCOMPARE(k.size(), 2);
        QCOMPARE(ekran->findChild<YuzenDugme*>(QStringLiteral("duyuruYazDugmesi"))->isVisibleTo(ekran),
                 yazabilir);
        // A reader's card has no delete button at all; a merely hidden one would fail here.
        for (QWidget* kart : k)
            QCOMPARE(kart->findChild<QToolButton*>(QStringLiteral("sil")) != nullptr, yazabilir);
        QCOMPARE(k[0]->property(tema::turOzelligi).toString(), tema::turAdi(tema::Tur::UyariIstem));
        QCOMPARE(k[0]->findChild<QWidget*>(QStringLiteral("ikon"))->property("sabit").toBool(), true);
        QCOMPARE(k[1]->property(tema::turOzelligi).toString(), tema::turAdi(tema::Tur::Kart));
        // An unset property also reads as false, so this holds whether the card sets it or leaves
        // it out.
        QCOMPARE(k[1]->findChild<QWidget*>(QStringLiteral("ikon"))->property("sabit").toBool(), false);
        QVERIFY(k[0]->findChild<QLabel*>(QStringLiteral("metin")));
        // Without text the label isn't built, rather than left empty.
        QVERIFY(!k[1]->findChild<QLabel*>(QStringLiteral("metin")));
        QCOMPARE(k[1]->findChild<QLabel*>(QStringLiteral("yazar"))->text(), QStringLiteral(" · bozuk"));
    }

    // A blank title keeps the dialog open with what was typed and sends nothing; a title then
    // sends the trimmed texts with the pin as 1, and the list is loaded again.
    void yaz() {
        kur(kListe);
        // Clears the opening load too, so the single `duyurular` request expected at the end can
        // only be the reload.
        o->servis.kayitlariSil();
        QTest::mouseClick(ekran->findChild<YuzenDugme*>(QStringLiteral("duyuruYazDugmesi")), Qt::LeftButton);
        QWidget* d = nullptr;
        // The dialog opens asynchronously; the assignment inside the polled condition keeps the
        // widget once it is found.
        QTRY_VERIFY((d = acikIcerik(o->gezgin.get(), QStringLiteral("duyuruYaz"))));
        auto* baslik = d->findChild<QLineEdit*>(QStringLiteral("baslik"));
        auto* metin = d->findChild<QPlainTextEdit*>(QStringLiteral("metin"));
        QCOMPARE(baslik->maxLength(), 160);
        // Spaces alone, so the title is blank only once trimmed.
        baslik->setText(QStringLiteral("   "));
        metin->setPlainText(QStringLiteral("  Pazar günü bahçede.  "));
        d->findChild<QCheckBox*>(QStringLiteral("sabit"))->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("yayinla")), Qt::LeftButton);
        // A refusal is not waited for by a signal, so a fixed pause gives a wrong close or send
        // time to show up.
        QTest::qWait(50);
        // The same pointer proves that the dialog was kept, not closed and opened anew.
        QCOMPARE(acikIcerik(o->gezgin.get(), QStringLiteral("duyuruYaz")), d);
        auto* hata = d->findChild<QLabel*>(QStringLiteral("hata"));
        QVERIFY(hata->isVisibleTo(d));
        QCOMPARE(hata->text(), QStringLiteral("Başlık zorunludur."));
        QCOMPARE(metin->toPlainText(), QStringLiteral("  Pazar günü bahçede.  "));
        QVERIFY(o->servis.istekler(QStringLiteral("duyuru_ekle")).isEmpty());

        // Attached after the refused attempt, so the count of one belongs to the accepted publish.
        QSignalSpy bitti(ekran, &DuyurularEkrani::islemBitti);
        baslik->setText(QStringLiteral(" Bayram "));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("yayinla")), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        const Kayit g = govde(QStringLiteral("duyuru_ekle"));
        // Compared as whole text, so an extra key, an untrimmed value or a pin sent as true would
        // fail.
        QCOMPARE(g.yaz(),
                 QByteArray(R"({"agac_id":5,"baslik":"Bayram","metin":"Pazar günü bahçede.","sabit":1})"));
        QVERIFY(sunum->gunluk().contains(QStringLiteral("mesaj: Duyuru yayınlandı.")));
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("duyurular")).size(), 1);
    }

    // Deleting asks first, with the title as the question; only a yes sends the id.
    void sil_data() {
        QTest::addColumn<bool>("evet");
        QTest::newRow("declined") << false;
        QTest::newRow("confirmed") << true;
    }
    void sil() {
        QFETCH(bool, evet);
        kur(kListe);
        o->servis.kayitlariSil();
        // Queued before the click, because the confirmation takes its answer from this list.
        sunum->cevaplar = {evet};
        QSignalSpy bitti(ekran, &DuyurularEkrani::islemBitti);
        QTest::mouseClick(kartlar(ekran)[1]->findChild<QToolButton*>(QStringLiteral("sil")), Qt::LeftButton);
        // The signal comes after a refusal as well, which lets both rows wait on it.
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(sunum->gosterilenler.at(0).tur, QStringLiteral("onaySor"));
        QCOMPARE(sunum->gosterilenler.at(0).baslik, QStringLiteral("Duyuruyu sil"));
        QCOMPARE(sunum->gosterilenler.at(0).metin, QStringLiteral("Albüm taranıyor"));
        QCOMPARE(sunum->gosterilenler.at(0).tehlike, true);
        // Checked after the signal, when a declined delete has run its course and a request would
        // have been recorded.
        QCOMPARE(o->servis.istekler(QStringLiteral("duyuru_sil")).size(), evet ? 1 : 0);
        if (evet) {
            QCOMPARE(govde(QStringLiteral("duyuru_sil")).yaz(), QByteArray(R"({"agac_id":5,"id":5})"));
            QTRY_COMPARE(o->servis.istekler(QStringLiteral("duyurular")).size(), 1);
        }
    }

    // The feed's shortcut opens the screen by its route.
    void rota() {
        o->yukle();
        o->gezgin->show();
        rota::git(o->baglam, sosyal_rotalari::duyurular, o->gezgin.get());
        // The root plus the pushed screen make a depth of two.
        QTRY_COMPARE(o->gezgin->derinlik(), 2);
        QVERIFY(qobject_cast<DuyurularEkrani*>(o->gezgin->ust()));
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Any scale other than 1.0 gets the 1.3 suffix, so a third scale would need its own name
        // to avoid overwriting a picture.
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        kur(kListe);
        o->gezgin->resize(420, 720);
        // Lets the layout settle at the new size before the picture is taken.
        QTest::qWait(50);
        // The picture isn't compared with a stored one; the test fails only when saving yields an
        // empty result.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("duyurular_") + ek).isEmpty());
        QTest::mouseClick(ekran->findChild<YuzenDugme*>(QStringLiteral("duyuruYazDugmesi")), Qt::LeftButton);
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("duyuruYaz")));
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("duyuru_yaz_") + ek).isEmpty());
    }
};

// Supplies `main` with a QApplication; the moc include below is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TstDuyurularEkrani)
#include "tst_duyurular_ekrani.moc"
