// The polls over the local service: counts and bars, the marks and what a tap does to the
// choice, the vote it sends, a closed poll, the reload that keeps the cards (and the choice)
// whose key stays, the new-poll dialog that keeps what was typed when it is short, the route
// and the look.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "core/cerceve/tema.h"
#include "destek/canli_sunum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/sosyal/oylama_karti.h"
#include "ekranlar/sosyal/oylamalar_ekrani.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/dokunulur.h"
#include "widgets/rozet.h"
#include "widgets/yuzen_dugme.h"

namespace {

// `oylama` is one or more objects joined by commas, without the brackets, so tests can append a
// second poll or pass nothing.
QByteArray liste(const QByteArray& oylama, bool yazabilir = true) {
    return R"({"ok":true,"yazabilir":)" + QByteArray(yazabilir ? "true" : "false") + R"(,"oylamalar":[)" +
           oylama + "]}";
}

// The earlier vote is [2,0], out of numeric order on purpose of the checks: an order of choosing
// can then be told from a sorted list. The votes add up to 3, and the poll is open, multiple and
// may be closed by the user.
const QByteArray kAcikCoklu =
    R"({"id":12,"soru":"Bayram nerede?","secenekler":["Bahçe","Köy","Şehir"],"oylar":[2,1,0],)"
    R"("katilan":3,"acik":true,"coklu":true,"benim":[2,0],"ekleyen":"Ayşe","yetki":{"kapat":true}})";

// Cards a reload has taken out may still be children of the screen until they are deleted, so only
// the shown ones count. isVisibleTo looks at the way up to the screen and not at the window.
QList<OylamaKarti*> kartlar(QWidget* ekran) {
    QList<OylamaKarti*> l;
    for (auto* k : ekran->findChildren<OylamaKarti*>())
        if (k->isVisibleTo(ekran)) l << k;
    return l;
}

// Callers use the place in this list as the answer's position, the same number that goes into
// "secenekler" when voting.
QList<Dokunulur*> secenekler(QWidget* kart) {
    return kart->findChildren<Dokunulur*>(QStringLiteral("secenek"));
}

}  // namespace

// Most tests go through kur(), which leaves `ekran` loaded, on show and with no recorded requests.
// They then work on card pointers, which stay usable after a reload only if the poll's key is the
// same. Clicks start work that ends later, so a spy on islemBitti is made before the click and
// waited for after it.
class TstOylamalarEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Stands in for the session's own sunum and shows real dialogs over the Gezgin, which the
    // new-poll tests need. baglam holds a raw pointer to it.
    std::unique_ptr<CanliSunum> sunum;
    // Set by kur() and handed to the Gezgin as root content; nothing here deletes it.
    OylamalarEkrani* ekran = nullptr;

    // The live sunum and the answer have to be in place before the screen is built, since the
    // screen works through baglam and loads its polls when shown.
    void kur(const QByteArray& cevap) {
        o->yukle();
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        o->servis.yanitla(QStringLiteral("oylamalar"), YerelYanit::json(cevap));
        ekran = new OylamalarEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(ekran);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        QTRY_COMPARE(ekran->hal(), Ekran::Hal::Icerik);
        // Clicks go by position: let the cards take their places first.
        QTest::qWait(20);
        // From here a test counts from zero: one "oylamalar" request means one reload.
        o->servis.kayitlariSil();
    }
    // Reloads with a new answer through the refresh button, as a user would. The spy is made
    // before the click so that a quick end is not missed.
    void yenidenYukle(const QByteArray& cevap) {
        o->servis.yanitla(QStringLiteral("oylamalar"), YerelYanit::json(cevap));
        QSignalSpy bitti(ekran, &Ekran::yuklemeBitti);
        QTest::mouseClick(ekran->findChild<QToolButton*>(QStringLiteral("yenile")), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        // Only gorsel has the rows with language and scale; the other tests compare Turkish texts
        // and need the session as it starts.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
    }
    void cleanup() {
        // The screen goes with the session, so the pointer is cleared before it can dangle.
        ekran = nullptr;
        // The session goes before the sunum, because its baglam still points there.
        o.reset();
        sunum.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // A count is `oylar`[i] or 0; a bar its share of all votes, empty when nobody voted.
    void sayilar_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QList<qint64>>("sayi");
        QTest::addColumn<QList<double>>("oran");
        // Answers beyond the end of "oylar" count as 0. All 3 votes are on the first one, so its
        // share is 3/3 = 1.0.
        QTest::newRow("short list") << QByteArray(R"({"secenekler":["a","b","c"],"oylar":[3]})")
                                    << QList<qint64>{3, 0, 0} << QList<double>{1.0, 0.0, 0.0};
        // The sum is 0 here; the shares must come out as 0.0 and not as the result of a division
        // by zero.
        QTest::newRow("all zero") << QByteArray(R"({"secenekler":["a","b"],"oylar":[0,0]})")
                                  << QList<qint64>{0, 0} << QList<double>{0.0, 0.0};
        // The null counts as 0 and keeps its place: the sum is 1 + 0 + 3 = 4, so the shares are
        // 1/4 and 3/4.
        QTest::newRow("null entry") << QByteArray(R"({"secenekler":["a","b","c"],"oylar":[1,null,3]})")
                                    << QList<qint64>{1, 0, 3} << QList<double>{0.25, 0.0, 0.75};
        QTest::newRow("no votes key")
            << QByteArray(R"({"secenekler":["a"]})") << QList<qint64>{0} << QList<double>{0.0};
    }
    void sayilar() {
        QFETCH(QByteArray, kayit);
        QFETCH(QList<qint64>, sayi);
        QFETCH(QList<double>, oran);
        const Kayit k = *Kayit::ayristir(kayit);
        QCOMPARE(oylama_karti::sayilar(k), sayi);
        QCOMPARE(oylama_karti::oranlar(k), oran);
    }

    // Taps on the answers change the choice, starting from the earlier vote, and the vote
    // sends the positions in the order they were chosen.
    void oyVer_data() {
        QTest::addColumn<bool>("coklu");
        QTest::addColumn<QList<int>>("dokunulan");
        QTest::addColumn<QByteArray>("gonderilen");
        // From [2,0] a tap on answer 1 appends it. A sorted list would have been [0,1,2].
        QTest::newRow("multi adds at the end") << true << QList<int>{1} << QByteArray("[2,0,1]");
        // The tap on 1 gives [2,0,1]; the tap on 0 then takes it out of the middle, and the others
        // keep their order.
        QTest::newRow("multi removes") << true << QList<int>{1, 0} << QByteArray("[2,1]");
        // In a single-choice poll the tap drops the whole earlier choice, even though it held two
        // positions.
        QTest::newRow("single replaces") << false << QList<int>{1} << QByteArray("[1]");
        // A second tap on the chosen answer does not clear it, unlike in a multiple-choice poll.
        QTest::newRow("single keeps a re-tap") << false << QList<int>{1, 1} << QByteArray("[1]");
    }
    void oyVer() {
        QFETCH(bool, coklu);
        QFETCH(QList<int>, dokunulan);
        QFETCH(QByteArray, gonderilen);
        QByteArray oylama = kAcikCoklu;
        // Changes only this flag in the text; the earlier vote stays [2,0] in both kinds.
        if (!coklu) oylama.replace(R"("coklu":true)", R"("coklu":false)");
        kur(liste(oylama));
        OylamaKarti* kart = kartlar(ekran).value(0);
        QVERIFY(kart);
        // An earlier vote changes the button's text; without one it reads "Oy ver", as bosOy()
        // checks.
        QCOMPARE(kart->findChild<QPushButton*>(QStringLiteral("oyVer"))->text(),
                 QStringLiteral("Oyu güncelle"));
        // The rows are looked up again for each tap, so no pointer is kept from before a tap
        // changed the card.
        for (const int i : dokunulan) QTest::mouseClick(secenekler(kart).at(i), Qt::LeftButton);
        QSignalSpy bitti(kart, &OylamaKarti::islemBitti);
        QTest::mouseClick(kart->findChild<QPushButton*>(QStringLiteral("oyVer")), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        const Kayit g = *Kayit::ayristir(o->servis.istekler(QStringLiteral("oy_ver")).at(0).govde);
        // Writing the parsed body out again makes the compare independent of spaces, while the
        // order of the positions still counts.
        QCOMPARE(g.yaz(), R"({"agac_id":5,"oylama_id":12,"secenekler":)" + gonderilen + "}");
        QVERIFY(sunum->gunluk().contains(QStringLiteral("mesaj: Oyunuz kaydedildi.")));
        // A vote that was saved is followed by one reload of the polls.
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("oylamalar")).size(), 1);
    }

    // The answers are chosen by the keyboard and by an assistive tool's press action too.
    void klavye() {
        kur(liste(kAcikCoklu));
        OylamaKarti* kart = kartlar(ekran).value(0);
        Dokunulur* ikinci = secenekler(kart).at(1);
        ikinci->setFocus();
        // Space on the focused row does what a tap does: answer 1 joins the earlier [2,0].
        QTest::keyClick(ikinci, Qt::Key_Space);
        QCOMPARE(kart->secim(), (QList<int>{2, 0, 1}));
        QAccessibleInterface* erisim = QAccessible::queryAccessibleInterface(secenekler(kart).at(0));
        QVERIFY(erisim && erisim->actionInterface());
        // The press action goes through the same toggle: answer 0 was chosen, so it is removed and
        // [2,1] is left.
        erisim->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(kart->secim(), (QList<int>{2, 1}));
    }

    // Nothing chosen: nothing sent, and the user is told.
    void bosOy() {
        kur(liste(R"({"id":3,"soru":"S","secenekler":["a","b"],"acik":true})"));
        OylamaKarti* kart = kartlar(ekran).value(0);
        QCOMPARE(kart->findChild<QPushButton*>(QStringLiteral("oyVer"))->text(), QStringLiteral("Oy ver"));
        QSignalSpy bitti(kart, &OylamaKarti::islemBitti);
        QTest::mouseClick(kart->findChild<QPushButton*>(QStringLiteral("oyVer")), Qt::LeftButton);
        // The end is signalled even when nothing is sent, so the wait works here too and the
        // checks below run after the card is done.
        QTRY_COMPARE(bitti.size(), 1);
        // The whole log is compared, so a second note or a message of success would fail as well.
        QCOMPARE(sunum->gunluk(), QStringList{QStringLiteral("mesaj hata: Bir seçenek işaretleyin.")});
        QVERIFY(o->servis.istekler(QStringLiteral("oy_ver")).isEmpty());
    }

    // What a card shows for the poll's state and the user's rights.
    void parcalar_data() {
        QTest::addColumn<QByteArray>("oylama");
        QTest::addColumn<bool>("kapandi");
        QTest::addColumn<bool>("ipucu");
        QTest::addColumn<bool>("isaret");
        QTest::addColumn<bool>("oyDugmesi");
        QTest::addColumn<bool>("kapatDugmesi");
        QTest::addColumn<QString>("katilan");
        QTest::newRow("open multi") << kAcikCoklu << false << true << true << true << true
                                    << QStringLiteral("3 kişi oy verdi · Ayşe");
        // Without "acik" the poll counts as closed: no hint, no marks and no vote button, even
        // though it is multiple. The close button depends only on the right, so it stays. Missing
        // "katilan" gives 0, and without "ekleyen" the dot and name are left out.
        QTest::newRow("closed, may close")
            << QByteArray(R"({"id":1,"soru":"S","secenekler":["a","b"],"yetki":{"kapat":true},"coklu":true})")
            << true << false << false << false << true << QStringLiteral("0 kişi oy verdi");
        // Without "yetki" there is no close button, and the hint is only for polls with several
        // choices.
        QTest::newRow("open single, no right")
            << QByteArray(R"({"id":1,"soru":"S","secenekler":["a","b"],"acik":true,"katilan":2})") << false
            << false << true << true << false << QStringLiteral("2 kişi oy verdi");
    }
    void parcalar() {
        QFETCH(QByteArray, oylama);
        QFETCH(bool, kapandi);
        QFETCH(bool, ipucu);
        QFETCH(bool, isaret);
        QFETCH(bool, oyDugmesi);
        QFETCH(bool, kapatDugmesi);
        QFETCH(QString, katilan);
        kur(liste(oylama));
        OylamaKarti* kart = kartlar(ekran).value(0);
        // Parts that do not apply must not exist at all; a hidden widget would still be found and
        // fail the compare.
        QCOMPARE(kart->findChild<Rozet*>(QStringLiteral("kapandi")) != nullptr, kapandi);
        QCOMPARE(kart->findChild<QLabel*>(QStringLiteral("ipucu")) != nullptr, ipucu);
        // Either each answer has its mark or none has.
        QCOMPARE(kart->findChildren<QLabel*>(QStringLiteral("isaret")).size(),
                 isaret ? secenekler(kart).size() : 0);
        QCOMPARE(kart->findChild<QPushButton*>(QStringLiteral("oyVer")) != nullptr, oyDugmesi);
        QCOMPARE(kart->findChild<QPushButton*>(QStringLiteral("kapat")) != nullptr, kapatDugmesi);
        QCOMPARE(kart->findChild<QLabel*>(QStringLiteral("katilan"))->text(), katilan);
        // A closed poll's rows do not react.
        for (Dokunulur* s : secenekler(kart)) QCOMPARE(s->basilabilir(), !kapandi);
    }

    // Closing sends the id without asking, then reloads.
    void kapat() {
        kur(liste(kAcikCoklu));
        OylamaKarti* kart = kartlar(ekran).value(0);
        QSignalSpy bitti(kart, &OylamaKarti::islemBitti);
        QTest::mouseClick(kart->findChild<QPushButton*>(QStringLiteral("kapat")), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        // Closing sends the poll's number as "id", while voting sends it as "oylama_id".
        QCOMPARE(Kayit::ayristir(o->servis.istekler(QStringLiteral("oylama_kapat")).at(0).govde)->yaz(),
                 QByteArray(R"({"agac_id":5,"id":12})"));
        // Nothing was shown over the screen, so no question came before the request.
        QVERIFY(sunum->gosterilenler.isEmpty());
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("oylamalar")).size(), 1);
    }

    // A reload with the same key fills the same card again and keeps the unsent choice; a new
    // voter count makes a new card that reads the earlier vote again.
    void yenidenYukleme() {
        kur(liste(kAcikCoklu));
        OylamaKarti* kart = kartlar(ekran).value(0);
        QTest::mouseClick(secenekler(kart).at(1), Qt::LeftButton);
        QCOMPARE(kart->secim(), (QList<int>{2, 0, 1}));
        QByteArray ayni = kAcikCoklu;
        // Only the votes differ; the voter count stays 3, so the key is the same.
        ayni.replace(R"("oylar":[2,1,0])", R"("oylar":[2,1,5])");
        yenidenYukle(liste(ayni));
        // The same pointer, not just an equal card: this is what keeps the unsent choice alive.
        QCOMPARE(kartlar(ekran).value(0), kart);
        QCOMPARE(kart->secim(), (QList<int>{2, 0, 1}));
        QCOMPARE(secenekler(kart).at(2)->findChild<QLabel*>(QStringLiteral("sayi"))->text(),
                 QStringLiteral("5"));
        // The bar counts in thousandths: 5 of 2 + 1 + 5 = 8 votes is 0.625, so 625.
        QCOMPARE(secenekler(kart).at(2)->findChild<QProgressBar*>()->value(), 625);

        // Tells when the old card is really gone; `kart` must not be used after the reload below.
        const QPointer<OylamaKarti> eski(kart);
        QByteArray baskaKey = kAcikCoklu;
        baskaKey.replace(R"("katilan":3)", R"("katilan":4)");
        yenidenYukle(liste(baskaKey));
        OylamaKarti* sonraki = kartlar(ekran).value(0);
        QVERIFY(sonraki);
        // The old card may be deleted a little after the reload has ended, so this is retried.
        QTRY_VERIFY(!eski);
        // The unsent tap on answer 1 is lost with the old card; the new one starts from "benim".
        QCOMPARE(sonraki->secim(), (QList<int>{2, 0}));
    }

    // Without `yazabilir` no start button; an empty list is the empty view.
    void bosListe() {
        // kur() waits for Hal::Icerik, so an empty list has to reach that state too; the note is
        // part of the content.
        kur(liste({}, false));
        QVERIFY(kartlar(ekran).isEmpty());
        QVERIFY(!ekran->findChild<YuzenDugme*>(QStringLiteral("oylamaBaslat"))->isVisibleTo(ekran));
        const auto bos = ekran->findChildren<QLabel*>();
        // Looks for the note by its text among the labels that are shown, so a hidden label with
        // the same words does not count.
        QVERIFY(std::any_of(bos.begin(), bos.end(), [this](QLabel* l) {
            return l->isVisibleTo(ekran) && l->text() == u"Oylama yok.";
        }));
    }

    // Too few answers keep the dialog open with the typed fields and send nothing; with a
    // question the trimmed non-blank answers go, for the default seven days.
    void yeni() {
        kur(liste(kAcikCoklu));
        QTest::mouseClick(ekran->findChild<YuzenDugme*>(QStringLiteral("oylamaBaslat")), Qt::LeftButton);
        QWidget* d = nullptr;
        // The dialog opens some time after the click; the assignment inside the check is repeated
        // until a widget is found.
        QTRY_VERIFY((d = acikIcerik(o->gezgin.get(), QStringLiteral("yeniOylama"))));
        auto* ekle = d->findChild<QPushButton*>(QStringLiteral("secenekEkle"));
        QTest::mouseClick(ekle, Qt::LeftButton);
        auto alanlar = d->findChildren<QLineEdit*>(QStringLiteral("secenek"));
        // Two fields at the start and one added. The placeholder of the new one carries its
        // number.
        QCOMPARE(alanlar.size(), 3);
        QCOMPARE(alanlar[2]->placeholderText(), QStringLiteral("Seçenek 3"));
        alanlar[0]->setText(QStringLiteral("a"));
        // A field with only a space counts as blank. The other two are enough answers, so what
        // stops the first press is the missing question.
        alanlar[1]->setText(QStringLiteral(" "));
        alanlar[2]->setText(QStringLiteral(" b "));
        QCOMPARE(d->findChild<QComboBox*>(QStringLiteral("sure"))->currentData().toInt(), 7);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("baslat")), Qt::LeftButton);
        // Gives a dialog that closes by mistake the time to do so; then the very same widget must
        // still be open.
        QTest::qWait(50);
        QCOMPARE(acikIcerik(o->gezgin.get(), QStringLiteral("yeniOylama")), d);
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("hata"))->text(),
                 QStringLiteral("Bir soru ve 2–10 seçenek yazın."));
        // Trimming is for what is sent; the field itself keeps the spaces as typed.
        QCOMPARE(alanlar[2]->text(), QStringLiteral(" b "));
        QVERIFY(o->servis.istekler(QStringLiteral("oylama_ekle")).isEmpty());

        QSignalSpy bitti(ekran, &OylamalarEkrani::islemBitti);
        // The question is the only thing added, and the same answers now go through.
        d->findChild<QLineEdit*>(QStringLiteral("soru"))->setText(QStringLiteral(" Ne zaman? "));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("baslat")), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        // The blank answer is left out, the spaces around the others and the question are gone,
        // and "coklu" goes as the number 0, not as false.
        QCOMPARE(Kayit::ayristir(o->servis.istekler(QStringLiteral("oylama_ekle")).at(0).govde)->yaz(),
                 QByteArray(R"({"agac_id":5,"soru":"Ne zaman?","secenekler":["a","b"],"coklu":0,"gun":7})"));
        QVERIFY(sunum->gunluk().contains(QStringLiteral("mesaj: Oylama başlatıldı.")));
    }

    // "Seçenek ekle" stops at ten fields.
    void onSecenek() {
        // The content is built directly, without a session or a dialog around it. It has no
        // parent, so the test deletes it.
        QWidget* d = oylamalar_ekrani::yeniIcerik();
        auto* ekle = d->findChild<QPushButton*>(QStringLiteral("secenekEkle"));
        d->show();
        // Two fields are there from the start, so eight clicks lead to ten. The button must be
        // visible before each of them and gone after the last.
        for (int i = 0; i < 8; ++i) {
            QVERIFY(ekle->isVisible());
            QTest::mouseClick(ekle, Qt::LeftButton);
        }
        QCOMPARE(d->findChildren<QLineEdit*>(QStringLiteral("secenek")).size(), 10);
        QVERIFY(!ekle->isVisible());
        delete d;
    }

    // The More tab's entry opens the screen by its route.
    void rota() {
        o->yukle();
        o->gezgin->show();
        // This test skips kur(), so the screen is pushed over the session's own root: a depth of 2
        // with the polls on top.
        rota::git(o->baglam, sosyal_rotalari::oylamalar, o->gezgin.get());
        QTRY_COMPARE(o->gezgin->derinlik(), 2);
        QVERIFY(qobject_cast<OylamalarEkrani*>(o->gezgin->ust()));
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        // The second poll has no "acik", so the picture shows an open and a closed card together.
        kur(liste(kAcikCoklu +
                  R"(,{"id":1,"soru":"Piknik yemeği","secenekler":["Köfte","Börek"],"oylar":[4,0],)"
                  R"("katilan":4,"yetki":{"kapat":true}})"));
        o->gezgin->resize(420, 720);
        // The new size has to reach the layout before the picture is taken and before the click,
        // which goes by position.
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("oylamalar_") + ek).isEmpty());
        QTest::mouseClick(ekran->findChild<YuzenDugme*>(QStringLiteral("oylamaBaslat")), Qt::LeftButton);
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("yeniOylama")));
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("yeni_oylama_") + ek).isEmpty());
    }
};

QTEST_MAIN(TstOylamalarEkrani)
#include "tst_oylamalar_ekrani.moc"
