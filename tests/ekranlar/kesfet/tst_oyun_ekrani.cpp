// The family quiz over the local service: what it asks for, too few questions, scripted games
// (score, streak lines, colours, a second tap in the pause, the one score sent), a `dogru` sent
// as text, leaving in the last pause, playing again, the keyboard at the end, the photo, the medals, and the
// look.
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kesfet/oyun_ekrani.h"
#include "widgets/ag_gorsel.h"
#include "widgets/liste_satiri.h"
#include "widgets/renkli_baslik.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// `n` questions of three options; question i's right option is i % 3.
QByteArray sorular(int n, const QByteArray& tablo = "[]") {
    // Joins the objects with commas by hand. sorular(4) gives right options 0, 1, 2, 0, so a test
    // can tap `i % 3` to answer question i correctly.
    QByteArray l;
    for (int i = 0; i < n; ++i) {
        if (i) l += ',';
        l += R"({"soru":"Soru metni )" + QByteArray::number(i + 1) +
             R"(","secenekler":["Ali","Ayşe","Can"],"dogru":)" + QByteArray::number(i % 3) + "}";
    }
    return R"({"ok":true,"sorular":[)" + l + R"(],"skor_tablosu":)" + tablo + "}";
}

// The second row carries `ben`, and the rows already run from high to low. oyun() expects exactly
// this order back.
const QByteArray kTablo =
    R"([{"ad":"Ayşe","puan":150},{"ad":"Ali","puan":120,"ben":true},{"ad":"Can","puan":40}])";

}  // namespace

// Each test scripts the `oyun_sorular` answer first and opens the screen with ac() afterwards,
// because the screen reads its questions as it opens. From then on the tests act through the
// buttons and judge by label texts, the theme property, and the requests the local service
// recorded.
class TstOyunEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    // The result may be null, so each test checks it before its first use.
    OyunEkrani* ac() { return ekranAc<OyunEkrani>(*o, kesfet_rotalari::oyun); }
    // Collects the option buttons in list order, so an index here equals the option index in the
    // JSON. Call it again for each question rather than keeping the result: the number of options
    // can change, as in metinDogru(), where it goes from three to two.
    static QList<QPushButton*> secenekler(OyunEkrani* e) {
        QList<QPushButton*> l;
        auto* liste = e->findChild<SatirListesi*>(QStringLiteral("secenekler"));
        for (int i = 0; i < liste->sayi(); ++i) l << qobject_cast<QPushButton*>(liste->satir(i));
        return l;
    }
    // Reads the theme property that selects each option's look. Colours can thus be compared as
    // names, without looking at pixels.
    static QStringList turler(OyunEkrani* e) {
        QStringList l;
        for (auto* d : secenekler(e)) l << d->property(tema::turOzelligi).toString();
        return l;
    }
    // The accessible descriptions say in words what the colours show; before an answer they are
    // empty.
    static QStringList anlamlar(OyunEkrani* e) {
        QStringList l;
        for (auto* d : secenekler(e)) l << d->accessibleDescription();
        return l;
    }
    static QString yazi(QWidget* e, const char* ad) {
        auto* y = e->findChild<Yazi*>(QString::fromLatin1(ad));
        return y ? y->text() : QStringLiteral("<none>");
    }
    // Counts afresh on each call, which lets QTRY_COMPARE poll it while the request is still on
    // its way.
    int skorSayisi() const { return int(o->servis.istekler("oyun_skor").size()); }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // QTest runs this before every test function and again for each data row. A new session means
    // the request counts in each row start from zero.
    void init() {
        o = std::make_unique<Oturum>();
        // Only gorsel() takes its rows from dilOlcekSatirlari(), so only it applies them here,
        // before the session is loaded.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
    }
    // Runs after a failed row too. The text scale is not part of the session object, so it is put
    // back to 1.0 separately; otherwise a scaled gorsel() row would affect whatever runs next.
    void cleanup() {
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // Ten questions of the selected tree are asked for; fewer than three are not a game.
    void soruSayisi_data() {
        // The rows sit on both sides of the limit: two questions are too few and three are enough.
        // The first row has no `sorular` key at all and must behave like an empty list.
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("oyun");
        QTest::newRow("none") << QByteArray(R"({"ok":true})") << false;
        QTest::newRow("two") << sorular(2) << false;
        QTest::newRow("three") << sorular(3) << true;
    }
    void soruSayisi() {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, oyun);
        o->servis.yanitla("oyun_sorular", YerelYanit::json(cevap));
        auto* e = ac();
        QVERIFY(e);
        // The size is checked before the first element is read, and it also proves that opening
        // the screen asks only once.
        const auto istekler = o->servis.istekler("oyun_sorular");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].yontem, QByteArray("GET"));
        QCOMPARE(istekler[0].deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(istekler[0].deger("adet"), QStringLiteral("10"));
        QCOMPARE(e->hal(), oyun ? Ekran::Hal::Icerik : Ekran::Hal::Bos);
        if (oyun) {
            // The total is the number of questions received, not the ten asked for: three arrive,
            // so the counter says 3.
            QCOMPARE(yazi(e, "sayac"), QStringLiteral("Soru 1 / 3"));
            QCOMPARE(yazi(e, "soru"), QStringLiteral("Soru metni 1"));
            QCOMPARE(secenekler(e).size(), 3);
        } else {
            QCOMPARE(
                e->halMetni(),
                QStringLiteral(
                    "Soru hazırlamak için ağaçta en az birkaç kişi, aile bağı ve doğum bilgisi olmalı."));
        }
    }

    // A failed read shows its message in the body, with nothing to retry.
    void okumaHatasi() {
        o->servis.yanitla("oyun_sorular", YerelYanit::json(R"({"ok":false,"message":"Ağaç bulunamadı"})"));
        auto* e = ac();
        QVERIFY(e);
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), QStringLiteral("Ağaç bulunamadı"));
        // Goes over all the buttons under the screen, hidden ones included. isVisibleTo(e) asks
        // whether a button would show along with the screen, so the result does not hang on the
        // window's own state.
        for (auto* d : e->findChildren<QPushButton*>()) QVERIFY2(!d->isVisibleTo(e), qPrintable(d->text()));
    }

    // A scripted game: `desen` says for each question whether the right option (D) or a wrong
    // one (Y) is tapped. Each answer is tapped twice, the second one ignored in the pause.
    void oyun_data() {
        QTest::addColumn<QString>("desen");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<int>("puan");
        QTest::addColumn<QString>("madalya");
        // The first hit of a streak has its own line without a number; the counted line starts at
        // two in a row.
        const QString ilk = QStringLiteral("Doğru! 🎉");
        const QString yanlis = QStringLiteral("Olmadı — doğru cevap yeşil.");
        auto seri = [](int n) { return QStringLiteral("Doğru! %1 doğru üst üste 🔥").arg(n); };
        // Ten right answers give the plain line once, then the counted line for 2 up to 10.
        QStringList hepsi{ilk};
        for (int n = 2; n <= 10; ++n) hepsi << seri(n);
        // The totals fit 10 points per hit plus 2 for each hit before it in the streak, with the
        // extra held at 10. Ten hits: 10+12+14+16+18 is 70, then five times 20 makes 170.
        QTest::newRow("ten right") << "DDDDDDDDDD" << hepsi << 170 << "🏆";
        // 10+12+0+10 is 32. The last hit gets the plain line and only 10 points, because the miss
        // set the streak back.
        QTest::newRow("a miss breaks the streak")
            << "DDYD" << QStringList{ilk, seri(2), yanlis, ilk} << 32 << "🥈";
        // A miss at the start costs nothing later: 0+10+12+14 is 36.
        QTest::newRow("late start") << "YDDD" << QStringList{yanlis, ilk, seri(2), seri(3)} << 36 << "🥈";
        QTest::newRow("all wrong") << "YYY" << QStringList{yanlis, yanlis, yanlis} << 0 << "🌱";
    }
    void oyun() {
        QFETCH(QString, desen);
        QFETCH(QStringList, satirlar);
        QFETCH(int, puan);
        QFETCH(QString, madalya);
        // The pattern's length is also the number of questions, so `desen[i]` belongs to question
        // i.
        o->servis.yanitla("oyun_sorular", YerelYanit::json(sorular(int(desen.size()), kTablo)));
        auto* e = ac();
        QVERIFY(e);
        // The first value is the pause after a right answer, the second after a wrong one;
        // gorsel() relies on the difference. Short pauses keep the scripted games fast.
        e->duraklamalarAta(1, 1);
        for (int i = 0; i < desen.size(); ++i) {
            QCOMPARE(e->sira(), i);
            QCOMPARE(yazi(e, "sayac"), QStringLiteral("Soru %1 / %2").arg(i + 1).arg(desen.size()));
            QCOMPARE(e->findChild<QProgressBar*>(QStringLiteral("ilerleme"))->value(), i + 1);
            // Each new question must start neutral, with the colours and descriptions of the
            // previous answer gone.
            QCOMPARE(turler(e), QStringList(3, QStringLiteral("oyunSecenek")));
            QCOMPARE(anlamlar(e), QStringList(3));
            const int dogru = i % 3;
            // A wrong tap goes to the option after the right one, wrapping round: if 2 is right, 0
            // is tapped.
            const int secilen = desen[i] == u'D' ? dogru : (dogru + 1) % 3;
            const int onceki = e->puan();
            secenekler(e)[secilen]->click();
            // click() runs its handler at once, and the test does not run the event loop again
            // until the QTRY_COMPARE at the end of the loop. The checks in between therefore see
            // the pause, however short it is.
            QVERIFY(e->duraklamada());
            QCOMPARE(yazi(e, "sonuc"), satirlar[i]);
            // The right option is marked even when another was tapped, and the untouched one stays
            // neutral. For question 0 answered wrongly the list is oyunDogru, oyunYanlis,
            // oyunSecenek.
            QStringList beklenen(3, QStringLiteral("oyunSecenek"));
            beklenen[dogru] = QStringLiteral("oyunDogru");
            if (secilen != dogru) beklenen[secilen] = QStringLiteral("oyunYanlis");
            QCOMPARE(turler(e), beklenen);
            QStringList anlam(3);
            anlam[dogru] = QStringLiteral("Doğru cevap");
            if (secilen != dogru) anlam[secilen] = QStringLiteral("Yanlış seçim");
            QCOMPARE(anlamlar(e), anlam);
            const int sonraki = e->puan();
            // The second tap hits a different option from the first, so an accepted tap would show
            // as a changed colour.
            secenekler(e)[(secilen + 1) % 3]->click();
            QCOMPARE(e->puan(), sonraki);
            QCOMPARE(turler(e), beklenen);
            // A wrong answer leaves the score as it was; points are not taken away.
            if (secilen != dogru) QCOMPARE(sonraki, onceki);
            // This holds after the last tap too: the score goes out only once the final pause is
            // over.
            QCOMPARE(skorSayisi(), 0);
            // After the last answer the index equals the number of questions, one past the last
            // valid one. The tests use that as the sign that the game has ended.
            QTRY_COMPARE(e->sira(), i + 1);
        }
        QVERIFY(e->findChild<QWidget*>(QStringLiteral("sonKutu"))->isVisibleTo(e));
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("soruKutu"))->isVisibleTo(e));
        QCOMPARE(e->findChild<RenkliBaslik*>(QStringLiteral("skor"))->text(),
                 QStringLiteral("%1 puan!").arg(puan));
        QCOMPARE(yazi(e, "madalya"), madalya);
        QTRY_COMPARE(skorSayisi(), 1);
        // Compares the exact bytes, key order included, for example {"agac_id":5,"puan":32}.
        QCOMPARE(o->servis.istekler("oyun_skor")[0].govde,
                 QByteArray(R"({"agac_id":5,"puan":)") + QByteArray::number(puan) + "}");
        // The leaderboard of the start, in its order, the user's own row heavier.
        auto* tablo = e->findChild<SatirListesi*>(QStringLiteral("skorTablosu"));
        // The table is the one that came with the questions. The new score is not merged into it:
        // the user's row still says 120 after a game of 170.
        QCOMPARE(tablo->sayi(), 3);
        const QStringList adlar{"Ayşe", "Ali", "Can"};
        const QStringList puanlar{"150", "120", "40"};
        for (int i = 0; i < 3; ++i) {
            auto* s = qobject_cast<ListeSatiri*>(tablo->satir(i));
            // The rank comes from the position in the list, since the answer holds no rank.
            QCOMPARE(qobject_cast<Yazi*>(s->onde())->text(), QStringLiteral("%1.").arg(i + 1));
            QCOMPARE(s->baslik()->text(), adlar[i]);
            QCOMPARE(qobject_cast<Yazi*>(s->sonda())->text(), puanlar[i]);
            QCOMPARE(s->baslik()->rol(), i == 1 ? tema::Rol::EnKoyu : tema::Rol::Govde);
        }
        // The end view must not read again to fill its leaderboard.
        QCOMPARE(o->servis.istekler("oyun_sorular").size(), 1);
        // Gives a repeated post time to arrive before the count is taken once more.
        QTest::qWait(50);
        QCOMPARE(skorSayisi(), 1);
    }

    // Only a number names the right option.
    void metinDogru() {
        // The first `dogru` is the text "1", the second the number 1.0. The third question is
        // never played; it is there because fewer than three are not a game.
        o->servis.yanitla(
            "oyun_sorular",
            YerelYanit::json(
                R"({"ok":true,"sorular":[{"soru":"S","secenekler":["a","b","c"],"dogru":"1"},)"
                R"({"soru":"S","secenekler":["a","b"],"dogru":1.0},{"soru":"S","secenekler":["a","b"],"dogru":1}]})"));
        auto* e = ac();
        QVERIFY(e);
        e->duraklamalarAta(1, 1);
        secenekler(e)[1]->click();
        QCOMPARE(e->puan(), 0);
        // With the text form no option counts as right, so the tapped one is marked wrong and none
        // is marked right.
        QCOMPARE(turler(e), (QStringList{"oyunSecenek", "oyunYanlis", "oyunSecenek"}));
        QCOMPARE(yazi(e, "sonuc"), QStringLiteral("Olmadı — doğru cevap yeşil."));
        QTRY_COMPARE(e->sira(), 1);
        secenekler(e)[1]->click();
        // 1.0 is accepted as index 1. The hit is the first of a streak and brings 10 points.
        QCOMPARE(e->puan(), 10);
        QCOMPARE(turler(e), (QStringList{"oyunSecenek", "oyunDogru"}));
    }

    // Leaving during the last pause ends the pause with the screen: no score is sent.
    void sonDuraklamadaCikis() {
        o->servis.yanitla("oyun_sorular", YerelYanit::json(sorular(3)));
        auto* e = ac();
        QVERIFY(e);
        e->duraklamalarAta(1, 1);
        // The first two questions pass with short pauses; only the last one needs a long pause.
        for (int i = 0; i < 2; ++i) {
            secenekler(e)[i % 3]->click();
            QTRY_COMPARE(e->sira(), i + 1);
        }
        // Set before the last tap, so that closing the screen surely falls inside the pause.
        e->duraklamalarAta(100, 100);
        secenekler(e)[2]->click();
        QVERIFY(e->duraklamada());
        // Turns null when the screen is destroyed. `e` must not be used after the close.
        const QPointer<OyunEkrani> bekci(e);
        Gezgin::kapat(e);
        QTRY_VERIFY(!bekci);
        // Waits well beyond the pause of 100, so a timer that outlived the screen would have sent
        // its score by now.
        QTest::qWait(300);
        QCOMPARE(skorSayisi(), 0);
    }

    // "Yeniden oyna" asks for a fresh game and starts from nothing.
    void yenidenOyna() {
        o->servis.yanitla("oyun_sorular", YerelYanit::json(sorular(3)));
        auto* e = ac();
        QVERIFY(e);
        e->duraklamalarAta(1, 1);
        for (int i = 0; i < 3; ++i) {
            secenekler(e)[i % 3]->click();
            QTRY_COMPARE(e->sira(), i + 1);
        }
        // Three hits in a row: 10+12+14.
        QCOMPARE(e->puan(), 36);
        // The default `tablo` is an empty array, and without rows the leaderboard's heading stays
        // hidden.
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("tabloBasligi"))->isVisibleTo(e));
        // The first game's score must have arrived before the replay; otherwise the count at the
        // end could not tell an old post from a new one.
        QTRY_COMPARE(skorSayisi(), 1);
        // The spy has to exist before the click, so that it is listening when the reload ends.
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        e->findChild<QPushButton*>(QStringLiteral("yenidenOyna"))->click();
        QVERIFY(bitti.wait());
        QCOMPARE(o->servis.istekler("oyun_sorular").size(), 2);
        QCOMPARE(e->sira(), 0);
        QCOMPARE(e->puan(), 0);
        QCOMPARE(e->seri(), 0);
        QCOMPARE(yazi(e, "sayac"), QStringLiteral("Soru 1 / 3"));
        // This heading is a RenkliBaslik, which yazi() does not look for, so it is fetched
        // directly.
        QCOMPARE(e->findChild<RenkliBaslik*>(QStringLiteral("puan"))->text(), QStringLiteral("Puan: 0"));
        QCOMPARE(skorSayisi(), 1);
    }

    // Played by keyboard, the end view takes the focus on "Yeniden oyna", not the back button.
    void klavyeyleBitis() {
        o->servis.yanitla("oyun_sorular", YerelYanit::json(sorular(3)));
        auto* e = ac();
        QVERIFY(e);
        e->duraklamalarAta(1, 1);
        // A widget gets the application's focus only in an active window, so the test waits for
        // that before it sets any.
        e->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e->window()));
        for (int i = 0; i < 3; ++i) {
            QPushButton* secenek = secenekler(e)[0];
            // The focus is set again for every question and given as a Tab focus, as a keyboard
            // user would bring it. Option 0 is right only for the first question, but the score
            // plays no part here.
            secenek->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), secenek);
            QTest::keyClick(secenek, Qt::Key_Space);
            QTRY_COMPARE(e->sira(), i + 1);
        }
        QTRY_COMPARE(QApplication::focusWidget(), e->findChild<QPushButton*>(QStringLiteral("yenidenOyna")));
    }

    // The large picture of a question's key; none without one.
    void foto() {
        // Only the first question has a key. One option each is enough, and all three questions
        // are needed to get a game.
        o->servis.yanitla(
            "oyun_sorular",
            YerelYanit::json(
                R"({"ok":true,"sorular":[{"soru":"S","secenekler":["a"],"dogru":0,"foto_anahtar":"k1"},)"
                R"({"soru":"S","secenekler":["a"],"dogru":0},{"soru":"S","secenekler":["a"],"dogru":0}]})"));
        auto* e = ac();
        QVERIFY(e);
        e->duraklamalarAta(1, 1);
        auto* kutu = e->findChild<QWidget*>(QStringLiteral("soruFotosu"));
        QVERIFY(kutu->isVisibleTo(e));
        auto* g = kutu->findChild<AgGorsel*>();
        QVERIFY(g);
        // The path carries the selected tree's id and the question's own key.
        QCOMPARE(g->yol(), QStringLiteral("/tarnelo-medya?a=5&k=k1&b=b"));
        secenekler(e)[0]->click();
        QTRY_COMPARE(e->sira(), 1);
        // The same box is asked again: it stays in the screen and is hidden for a question without
        // a picture.
        QVERIFY(!kutu->isVisibleTo(e));
    }

    void madalyalar_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("puan");
        QTest::addColumn<QString>("madalya");
        // The rows fit limits of 12 and 7 points per question. For ten questions that is 120 and
        // 70; for five it is 60 and 35. As the other scores are even, 36 and 34 are the nearest
        // values around 35.
        QTest::newRow("10: 120") << 10 << 120 << "🏆";
        QTest::newRow("10: 118") << 10 << 118 << "🥈";
        QTest::newRow("10: 70") << 10 << 70 << "🥈";
        QTest::newRow("10: 68") << 10 << 68 << "🌱";
        QTest::newRow("5: 60") << 5 << 60 << "🏆";
        QTest::newRow("5: 58") << 5 << 58 << "🥈";
        QTest::newRow("5: 36") << 5 << 36 << "🥈";
        QTest::newRow("5: 34") << 5 << 34 << "🌱";
    }
    void madalyalar() {
        QFETCH(int, n);
        QFETCH(int, puan);
        QFETCH(QString, madalya);
        // The medal is a static function of points and number of questions, so no screen is
        // opened.
        QCOMPARE(OyunEkrani::madalya(puan, n), madalya);
    }

    // A question after a wrong answer, and the end view with its leaderboard.
    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        o->servis.yanitla("oyun_sorular", YerelYanit::json(sorular(3, kTablo)));
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        // The right answer moves on at once, while the wrong one holds its pause long enough for
        // the picture.
        e->duraklamalarAta(1, 60000);
        secenekler(e)[0]->click();
        QTRY_COMPARE(e->sira(), 1);
        // Question 1 has option 1 as its right answer, so this tap is wrong and both answer
        // colours are in the picture.
        secenekler(e)[0]->click();
        QVERIFY(e->duraklamada());
        QTest::qWait(50);
        // An empty result means that no picture was saved. The data tag in the name keeps the rows
        // from overwriting each other.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("oyun_soru_%1").arg(QTest::currentDataTag()))
                     .isEmpty());
        // The end view: a new game played through with short pauses.
        const QPointer<OyunEkrani> bekci(e);
        // Closing the screen ends the long pause, which would otherwise have to run out.
        Gezgin::kapat(e);
        QTRY_VERIFY(!bekci);
        e = ac();
        QVERIFY(e);
        // The pauses belong to the screen object, so the new one needs its own short values.
        e->duraklamalarAta(1, 1);
        for (int i = 0; i < 3; ++i) {
            secenekler(e)[i % 3]->click();
            QTRY_COMPARE(e->sira(), i + 1);
        }
        QTRY_COMPARE(e->findChild<SatirListesi*>(QStringLiteral("skorTablosu"))->sayi(), 3);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("oyun_son_%1").arg(QTest::currentDataTag()))
                     .isEmpty());
    }
};

// Supplies main() with a QApplication. The .moc include must follow because the Q_OBJECT class is
// defined in this .cpp and not in a header.
QTEST_MAIN(TstOyunEkrani)
#include "tst_oyun_ekrani.moc"
