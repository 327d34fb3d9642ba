// The complaint queue over the local service: the filter's request and the decide button that
// follows it, the card's badges, lines, evidence and appeal, the decision dialog and its post,
// the empty queue, a failed load, the race of two loads, the route and the keyboard.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/bozuk_cevap.h"
#include "destek/canli_sunum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/yazi_stili.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/sikayetler_ekrani.h"
#include "widgets/bilgi_kutusu.h"
#include "widgets/bos_durum.h"
#include "widgets/rozet.h"
#include "widgets/yazi.h"

namespace {

namespace se = sikayetler_ekrani;

// One list per filter; each answer may wait.
struct Kuyruk {
    // Keyed by the "durum" value the screen sends, so a test gives each filter its own answer. A
    // filter without an entry gets a successful empty list from the handler in kur.
    QHash<QString, QByteArray> listeler;
    // Milliseconds by the same key. A missing key reads as 0, so an answer is not held back unless
    // a test asks for it.
    QHash<QString, int> gecikmeler;
};

// The two complaints differ in state on purpose, one decided and one open, and tests serve this
// same body under several filters. What then changes between filters can't come from the data. The
// second has no number, so it also loads a card that falls back to its id.
const QByteArray kIki =
    R"({"ok":true,"sikayetler":[{"id":11,"no":"A-1","durum":"karara_baglandi","neden_etiket":"Taciz"},)"
    R"({"id":12,"durum":"acik","neden_etiket":"Spam"}]})";

// isVisibleTo asks whether a card would show if the screen itself did, so hidden cards are left
// out of the counts while the window's own state doesn't matter.
QList<QWidget*> kartlar(QWidget* ekran) {
    QList<QWidget*> l;
    for (auto* k : ekran->findChildren<QWidget*>(QStringLiteral("sikayetKarti")))
        if (k->isVisibleTo(ekran)) l << k;
    return l;
}

QString yazi(QWidget* kart, const QString& ad) {
    auto* y = kart->findChild<QLabel*>(ad);
    return y ? y->text() : QStringLiteral("<none>");
}

QString rozet(QWidget* kart, const QString& ad) {
    auto* r = kart->findChild<Rozet*>(ad);
    return r ? r->metin() : QStringLiteral("<none>");
}

}  // namespace

// A test fills kuyruk, calls kur, waits for the load and then reads the screen through object
// names, so renaming a widget in the screen breaks the lookups here. Data meant for the first load
// has to be in kuyruk before that load's request is answered, which is why the tests fill it
// before kur.
class TstSikayetlerEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // The context inside the session keeps a raw pointer to this object, so it has to outlive the
    // session; cleanup resets the two in that order.
    std::unique_ptr<CanliSunum> sunum;
    Kuyruk kuyruk;
    // A plain pointer to the screen handed to the navigator as its root content. This class never
    // deletes it; cleanup just forgets it before the session goes.
    SikayetlerEkrani* ekran = nullptr;

    // The order matters: the presenter and the handler are in place before the screen is built, so
    // its very first request already meets them.
    void kur() {
        o->yukle();
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        // The handler answers list requests and declines every other action with nullopt, which
        // leaves the decision post to be answered elsewhere. It reads kuyruk when a request comes
        // in, not when it is installed, so a test may change an answer or a delay between two
        // loads.
        o->servis.isleyiciKoy([this](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"sikayet_listesi") return std::nullopt;
            const QString durum = i.deger(QStringLiteral("durum"));
            YerelYanit y = YerelYanit::json(kuyruk.listeler.value(durum, R"({"ok":true,"sikayetler":[]})"));
            y.gecikmeMs = kuyruk.gecikmeler.value(durum);
            return y;
        });
        // Requests logged before the screen exists are dropped, so the lists that tests compare
        // begin with the screen's own first load.
        o->servis.kayitlariSil();
        ekran = new SikayetlerEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(ekran);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    // This relies on yukluyor() being true as soon as a click has started a load, as the filter
    // test checks; otherwise the wait would end at once on the old list. The extra 10 ms let
    // queued events run before a test looks up the cards.
    void yuklenmeyiBekle() {
        QTRY_VERIFY(!ekran->yukluyor());
        QTest::qWait(10);
    }
    // Gives the list requests in the order they were sent as "agac_id/durum", for example
    // "5/acik", so one comparison covers their number, order and parameters.
    QStringList listeIstekleri() const {
        QStringList l;
        for (const auto& i : o->servis.istekler("sikayet_listesi"))
            l << i.deger(QStringLiteral("agac_id")) + u'/' + i.deger(QStringLiteral("durum"));
        return l;
    }
    // The buttons are named after the filter's value, so "itiraz" finds "filtre_itiraz". It is a
    // real mouse click, so the button has to be visible and enabled.
    void filtreBas(const QString& filtre) {
        auto* d = ekran->findChild<QPushButton*>(QStringLiteral("filtre_") + filtre);
        QVERIFY(d);
        QTest::mouseClick(d, Qt::LeftButton);
    }

private Q_SLOTS:
    // The theme is set once for the application, before any test builds a widget; the exact
    // colours in kartYazilari depend on it.
    void initTestCase() { tema::uygula(*qApp); }
    // Runs before each data row, not just each function, so no row sees another's session or
    // answers. The language and scale are applied here for gorsel alone, before its screen is
    // built; the other tests compare fixed Turkish texts.
    void init() {
        o = std::make_unique<Oturum>();
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        kuyruk = {};
    }
    // The session goes first because its context still points to the presenter. The text scale is
    // not part of the session, so it is put back to 1.0 by hand, or a scaled row would leak into
    // the next test.
    void cleanup() {
        ekran = nullptr;
        o.reset();
        sunum.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The first load asks for the open ones; a segment asks for its state. "Karar ver" follows
    // the filter, never the complaint's own state.
    void filtre_data() {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<bool>("kararVer");
        QTest::newRow("open") << se::kAcik << true;
        QTest::newRow("appealed") << se::kItiraz << true;
        QTest::newRow("decided") << se::kKararaBaglandi << false;
    }
    void filtre() {
        QFETCH(QString, filtre);
        QFETCH(bool, kararVer);
        // All three filters serve the same two complaints, so the decide button can differ only
        // because of the filter.
        for (const QString& f : {se::kAcik, se::kItiraz, se::kKararaBaglandi}) kuyruk.listeler[f] = kIki;
        kur();
        yuklenmeyiBekle();
        // The open filter is where the screen starts, so its row clicks nothing and expects a
        // single request.
        if (filtre != se::kAcik) {
            filtreBas(filtre);
            QVERIFY(ekran->yukluyor());
            yuklenmeyiBekle();
        }
        // The whole list is compared: the appeal row expects exactly "5/acik" and then "5/itiraz",
        // so a doubled or missing request fails too.
        QStringList beklenen{QStringLiteral("5/acik")};
        if (filtre != se::kAcik) beklenen << QStringLiteral("5/") + filtre;
        QCOMPARE(listeIstekleri(), beklenen);
        QCOMPARE(ekran->findChild<QPushButton*>(QStringLiteral("filtre_") + filtre)->isChecked(), true);
        const auto k = kartlar(ekran);
        QCOMPARE(k.size(), 2);
        // Checked on both cards: under the open filter even the decided complaint has the button,
        // and under the decided filter even the open one has none.
        for (QWidget* kart : k)
            QCOMPARE(kart->findChild<QPushButton*>(QStringLiteral("kararVer")) != nullptr, kararVer);
    }

    // The card: the number (the id without one), the state's label or the value itself, the
    // target kind's label (raw for a message), the platform badge only for JSON true, the
    // people and time, the note in quotes, the appeal and the decision.
    void kart_data() {
        QTest::addColumn<QByteArray>("sikayet");
        QTest::addColumn<QStringList>("yazilar");   // "object name=text"
        QTest::addColumn<QStringList>("rozetler");  // the same for badges
        QTest::addColumn<QString>("itiraz");        // the appeal box's text, "" none
        QTest::newRow("full")
            << QByteArray(
                   R"({"id":3,"no":"T-9","durum":"itiraz","neden_etiket":"Taciz","hedef_tur":"kisi","platform":true,)"
                   R"("sikayet_eden":"Ayşe","hedef_sahibi_ad":"Can","aciklama":"Kaba","itiraz_metin":"Haksız",)"
                   R"("karar":"kaldir","karar_gerekce":"Kurala aykırı"})")
            << QStringList{"baslik=#T-9 · Taciz", "kimler=Şikâyet eden: Ayşe · İçerik sahibi: Can",
                           "aciklama=“Kaba”", "karar=Karar: İçerik kaldırıldı",
                           "gerekce=Gerekçe: Kurala aykırı"}
            << QStringList{"durum=İtiraz incelemede", "hedef=Profil", "platform=Platform incelemesi"}
            << "İtiraz: Haksız";
        // The state "beklemede", the kind "mesaj" and the decision "sil" have no label and come
        // out as they are. The platform value is the string "true", which must not count as JSON
        // true. Without a reason the title still keeps its separator, "#4 · ".
        QTest::newRow("message, raw values, no number")
            << QByteArray(
                   R"({"id":4,"durum":"beklemede","hedef_tur":"mesaj","platform":"true","karar":"sil"})")
            << QStringList{"baslik=#4 · ", "kimler=<none>", "aciklama=<none>", "karar=Karar: sil",
                           "gerekce=<none>"}
            << QStringList{"durum=beklemede", "hedef=mesaj", "platform=<none>"} << "";
        QTest::newRow("open, bare") << QByteArray(R"({"id":5,"durum":"acik"})")
                                    << QStringList{"baslik=#5 · ", "aciklama=<none>", "karar=<none>"}
                                    << QStringList{"durum=İnceleniyor", "hedef=<none>", "platform=<none>"}
                                    << "";
    }
    void kart() {
        QFETCH(QByteArray, sikayet);
        QFETCH(QStringList, yazilar);
        QFETCH(QStringList, rozetler);
        QFETCH(QString, itiraz);
        kuyruk.listeler[se::kAcik] = R"({"ok":true,"sikayetler":[)" + sikayet + "]}";
        kur();
        yuklenmeyiBekle();
        const auto k = kartlar(ekran);
        QCOMPARE(k.size(), 1);
        for (const QString& b : yazilar) {
            // The part before the first "=" is the object name. Putting the name back in front of
            // the found text makes a failure show which label was wrong, and a later "=" in the
            // text does no harm.
            const QString ad = b.section(u'=', 0, 0);
            QCOMPARE(ad + u'=' + yazi(k[0], ad), b);
        }
        for (const QString& b : rozetler) {
            const QString ad = b.section(u'=', 0, 0);
            QCOMPARE(ad + u'=' + rozet(k[0], ad), b);
        }
        // A card without an appeal box gives a null QString, which compares equal to the row's "".
        auto* kutu = k[0]->findChild<BilgiKutusu*>(QStringLiteral("itiraz"));
        QCOMPARE(kutu ? kutu->metin()->text() : QString(), itiraz);
    }

    // The looks given exactly: the leading line bold in the accent green, the decision semi-bold.
    void kartYazilari_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("gorunum");
        QTest::newRow("title") << "baslik"
                               << "sans 14 700 #2f4a35";
        QTest::newRow("decision") << "karar"
                                  << "sans 14 600 #1f2a22";
    }
    void kartYazilari() {
        QFETCH(QString, ad);
        QFETCH(QString, gorunum);
        kuyruk.listeler[se::kAcik] = R"({"ok":true,"sikayetler":[{"id":3,"no":"T-9","karar":"kaldir"}]})";
        kur();
        yuklenmeyiBekle();
        const auto k = kartlar(ekran);
        QCOMPARE(k.size(), 1);
        // The look is compared as one string, so a change in family, size, weight or colour fails
        // the row. The complaint has a decision because the decision line is missing without one.
        QCOMPARE(yazi_stili::tarif(k[0]->findChild<Yazi*>(ad)), gorunum);
    }

    // Hostile answers, each key of a complaint and of its evidence removed or of another kind:
    // the screen settles on its content or its error, and nothing crashes.
    void bozukCevaplar_data() {
        // Between them the two complaints carry the keys that the other tests use, with the
        // evidence in the first and the appeal in the second. A key the screen newly reads has to
        // be added here to be tried in its broken forms.
        bozuk_cevap::satirlar(
            {{QStringLiteral("sikayet_listesi"),
              R"({"ok":true,"sikayetler":[{"id":11,"no":"A-1","durum":"karara_baglandi","neden_etiket":"Taciz",)"
              R"("aciklama":"Kaba söz","hedef_tur":"ani","hedef_sahibi_ad":"Can","sikayet_eden":"Ece",)"
              R"("olusturma":"2030-06-01 10:00:00","karar":"kaldir","karar_gerekce":"Kural","platform":true,)"
              R"("kanit":{"ad":"Can","dogum_tarih":"1990-05-03","ani_metni":"Bir gün","foto":null}},)"
              R"({"id":12,"durum":"itiraz","neden_etiket":"Spam","itiraz_metin":"Haksız"}]})"}});
    }
    void bozukCevaplar() {
        QFETCH(QByteArray, govde);
        kuyruk.listeler[se::kAcik] = govde;
        kur();
        // A broken answer may rightly end as content or as an error, so no card count is checked,
        // just that the screen comes to rest.
        QVERIFY(bozuk_cevap::yerlesti(ekran));
    }

    // The evidence: a map with entries lists "field: value" in its order, without missing or
    // empty values, a person field by its label, another key with blanks for underscores;
    // anything else has no box.
    void kanit_data() {
        QTest::addColumn<QByteArray>("kanit");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<bool>("kutu");
        QTest::newRow("skips null and empty")
            << QByteArray(R"({"baslik":"X","metin":"","foto":null})") << QStringList{"baslik: X"} << true;
        // The keys z, a, m are out of alphabetical order, so sorting them would fail. The number
        // shows as "2" without decimals, and false is listed as a value, not skipped as empty.
        QTest::newRow("map order, numbers") << QByteArray(R"({"z":"son","a":2,"m":false})")
                                            << QStringList{"z: son", "a: 2", "m: false"} << true;
        QTest::newRow("person fields")
            << QByteArray(
                   R"({"ad":"Can","dogum_tarih":"1990-05-03","kizlik_soyadi":"Kaya","vefat_yeri":"İzmir"})")
            << QStringList{"Ad: Can", "Doğum tarihi: 1990-05-03", "Kızlık soyadı: Kaya", "Vefat yeri: İzmir"}
            << true;
        QTest::newRow("other keys") << QByteArray(R"({"ani_metni":"Bir gün","foto_url_kucuk":"x"})")
                                    << QStringList{"ani metni: Bir gün", "foto url kucuk: x"} << true;
        QTest::newRow("text") << QByteArray(R"("str")") << QStringList{} << false;
        QTest::newRow("empty map") << QByteArray("{}") << QStringList{} << false;
        QTest::newRow("list") << QByteArray(R"(["a"])") << QStringList{} << false;
    }
    void kanit() {
        QFETCH(QByteArray, kanit);
        QFETCH(QStringList, satirlar);
        QFETCH(bool, kutu);
        // The evidence is put in as raw JSON, which lets a row pass a string or a list where a map
        // is expected.
        kuyruk.listeler[se::kAcik] = R"({"ok":true,"sikayetler":[{"id":1,"kanit":)" + kanit + "}]}";
        kur();
        yuklenmeyiBekle();
        // value(0) gives a null pointer when there is no card, so the next check fails cleanly
        // instead of reading past an empty list.
        QWidget* k = kartlar(ekran).value(0);
        QVERIFY(k);
        auto* kanitKutusu = k->findChild<QWidget*>(QStringLiteral("kanit"));
        QCOMPARE(kanitKutusu != nullptr, kutu);
        QStringList gorulen;
        // The lines are compared in the order they are found, so their sequence counts. Where no
        // box is expected the list must be empty as well, which catches lines placed outside a
        // box.
        for (auto* y : k->findChildren<QLabel*>(QStringLiteral("kanitSatiri"))) gorulen << y->text();
        QCOMPARE(gorulen, satirlar);
    }

    // The decision: "reddet" unless changed, the reason trimmed; an empty reason sends nothing.
    void karar_data() {
        QTest::addColumn<int>("secim");  // the decision's index, -1 left as it opened
        QTest::addColumn<QString>("gerekce");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QByteArray>("govde");  // "" nothing posted
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("untouched, trimmed")
            << -1 << " tamam "
            << "kararKaydet" << QByteArray(R"({"agac_id":5,"id":12,"karar":"reddet","gerekce":"tamam"})")
            << QStringList{"mesaj: Karar kaydedildi."};
        // Index 0 in the decision list stands for "kaldir", so this row depends on the order of
        // the entries as well as on their data.
        QTest::newRow("removed") << 0 << "kural"
                                 << "kararKaydet"
                                 << QByteArray(R"({"agac_id":5,"id":12,"karar":"kaldir","gerekce":"kural"})")
                                 << QStringList{"mesaj: Karar kaydedildi."};
        QTest::newRow("spaces only") << -1 << "   "
                                     << "kararKaydet" << QByteArray()
                                     << QStringList{"mesaj hata: Gerekçe zorunludur."};
        QTest::newRow("cancelled") << -1 << "tamam"
                                   << "vazgec" << QByteArray() << QStringList{};
    }
    void karar() {
        QFETCH(int, secim);
        QFETCH(QString, gerekce);
        QFETCH(QString, dugme);
        QFETCH(QByteArray, govde);
        QFETCH(QStringList, mesajlar);
        kuyruk.listeler[se::kAcik] = R"({"ok":true,"sikayetler":[{"id":12,"durum":"acik"}]})";
        kur();
        yuklenmeyiBekle();
        // The first load is dropped from the log, so a "5/acik" found later can only be the reload
        // after the decision.
        o->servis.kayitlariSil();
        // The spy is set up before the dialog opens. The signal is expected in all rows, also when
        // the dialog is cancelled or the reason is refused, so it marks the end of the attempt and
        // not a success.
        QSignalSpy bitti(ekran, &SikayetlerEkrani::kararBitti);
        QTest::mouseClick(kartlar(ekran)[0]->findChild<QPushButton*>(QStringLiteral("kararVer")),
                          Qt::LeftButton);
        // The dialog opens some time after the click, so it is polled for and then fetched again
        // for use.
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("kararDiyalogu")));
        QWidget* icerik = acikIcerik(o->gezgin.get(), QStringLiteral("kararDiyalogu"));
        auto* liste = icerik->findChild<QComboBox*>(QStringLiteral("karar"));
        QCOMPARE(liste->count(), 4);
        QCOMPARE(liste->currentData().toString(), QStringLiteral("reddet"));
        if (secim >= 0) liste->setCurrentIndex(secim);
        auto* alan = icerik->findChild<QPlainTextEdit*>(QStringLiteral("gerekce"));
        alan->setFocus();
        QTest::keyClicks(alan, gerekce);
        QTest::mouseClick(icerik->findChild<QPushButton*>(dugme), Qt::LeftButton);
        // wait() counts only signals that arrive after it starts, so the signal has to come from
        // the event loop and not from inside the click.
        QVERIFY(bitti.wait());
        const auto yazmalar = o->servis.istekler("sikayet_karar");
        QCOMPARE(yazmalar.size(), govde.isEmpty() ? 0 : 1);
        if (!govde.isEmpty()) {
            // The body is compared byte for byte, so the order of the keys and the numeric form of
            // the ids are fixed too.
            QCOMPARE(yazmalar[0].govde, govde);
            // Saved: the queue is read again.
            QCOMPARE(listeIstekleri(), QStringList{"5/acik"});
        } else {
            QVERIFY(listeIstekleri().isEmpty());
        }
        // The log also records the dialog's opening. Removing that entry leaves just the messages,
        // so the cancelled row can expect an empty list.
        QStringList gorulen = sunum->gunluk();
        gorulen.removeAll(QStringLiteral("diyalog: kararDiyalogu"));
        QCOMPARE(gorulen, mesajlar);
    }

    // A refused decision is shown; the queue stays as it was.
    void kararHatasi() {
        kuyruk.listeler[se::kAcik] = R"({"ok":true,"sikayetler":[{"id":12,"durum":"acik"}]})";
        // The handler from kur declines this action, which leaves the prepared 403 to answer the
        // decision. The text shown must be the service's own message, not a general one.
        o->servis.yanitla("sikayet_karar",
                          YerelYanit::json(R"({"ok":false,"error":"yetki","message":"Yetkiniz yok."})", 403));
        kur();
        yuklenmeyiBekle();
        sunum->cevaplar.clear();
        QSignalSpy bitti(ekran, &SikayetlerEkrani::kararBitti);
        QTest::mouseClick(kartlar(ekran)[0]->findChild<QPushButton*>(QStringLiteral("kararVer")),
                          Qt::LeftButton);
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("kararDiyalogu")));
        QWidget* icerik = acikIcerik(o->gezgin.get(), QStringLiteral("kararDiyalogu"));
        QTest::keyClicks(icerik->findChild<QPlainTextEdit*>(QStringLiteral("gerekce")), QStringLiteral("x"));
        QTest::mouseClick(icerik->findChild<QPushButton*>(QStringLiteral("kararKaydet")), Qt::LeftButton);
        QVERIFY(bitti.wait());
        // Only the last entry is read, because the log may also hold the dialog's opening.
        QCOMPARE(sunum->gunluk().last(), QStringLiteral("mesaj hata: Yetkiniz yok."));
        QCOMPARE(kartlar(ekran).size(), 1);
    }

    // An empty queue says so and is still refreshed; a failed load keeps the last list.
    void bosVeHata() {
        // kuyruk is still empty here, so the handler's default, a successful list with no entries,
        // brings up the empty state.
        kur();
        yuklenmeyiBekle();
        auto* bos = ekran->findChild<BosDurum*>(QStringLiteral("bos"));
        QVERIFY(bos && bos->isVisibleTo(ekran));
        QCOMPARE(bos->metinEtiketi()->text(), QStringLiteral("Kayıt yok."));
        kuyruk.listeler[se::kAcik] = kIki;
        QTest::mouseClick(ekran->findChild<QAbstractButton*>(QStringLiteral("yenile")), Qt::LeftButton);
        yuklenmeyiBekle();
        QCOMPARE(kartlar(ekran).size(), 2);
        QCOMPARE(listeIstekleri(), (QStringList{"5/acik", "5/acik"}));
        // The refusal is told by "ok":false in the body. The two cards from the refresh before it
        // must still be there at the end.
        kuyruk.listeler[se::kAcik] = R"({"ok":false,"error":"x","message":"Liste alınamadı."})";
        QSignalSpy bitti(ekran, &SikayetlerEkrani::yuklemeBitti);
        QTest::mouseClick(ekran->findChild<QAbstractButton*>(QStringLiteral("yenile")), Qt::LeftButton);
        QVERIFY(bitti.wait());
        // The whole log is compared, so this also shows that the empty load and the good refresh
        // before it gave no message.
        QCOMPARE(sunum->gunluk(), QStringList{"mesaj hata: Liste alınamadı."});
        QCOMPARE(kartlar(ekran).size(), 2);
        QVERIFY(!ekran->yukluyor());
    }

    // Two loads at once: only the latest one's answer is applied, whichever ends first, and
    // the spinner stays until the latest has ended; the outrun one ends unseen.
    void yaris_data() {
        QTest::addColumn<int>("eskiGecikme");
        QTest::addColumn<int>("yeniGecikme");
        // The first number is the delay of the refresh under the open filter, the second that of
        // the appeal filter clicked right after it. With 600 and 0 the newer answer is applied at
        // once and the older comes about 600 ms later; with 150 and 600 the older comes while the
        // newer is still awaited.
        QTest::newRow("older answers last") << 600 << 0;
        QTest::newRow("newer answers last") << 150 << 600;
    }
    void yaris() {
        QFETCH(int, eskiGecikme);
        QFETCH(int, yeniGecikme);
        kuyruk.listeler[se::kAcik] = R"({"ok":true,"sikayetler":[{"id":1},{"id":2}]})";
        kuyruk.listeler[se::kItiraz] = R"({"ok":true,"sikayetler":[{"id":9,"itiraz_metin":"m"}]})";
        kur();
        yuklenmeyiBekle();
        // The delays are set after the first load has ended, so they hold back just the two loads
        // that race.
        kuyruk.gecikmeler[se::kAcik] = eskiGecikme;
        kuyruk.gecikmeler[se::kItiraz] = yeniGecikme;
        QSignalSpy bitti(ekran, &SikayetlerEkrani::yuklemeBitti);
        // The refresh sends the older request for the open complaints, and the segment sends the
        // newer one while it still runs. Swapping these two lines would turn the cases round.
        QTest::mouseClick(ekran->findChild<QAbstractButton*>(QStringLiteral("yenile")), Qt::LeftButton);
        filtreBas(se::kItiraz);
        // The older answer, when it comes first, leaves the spinner on and the list as it was.
        if (eskiGecikme < yeniGecikme) {
            // For 150 and 600 this waits 300 ms: the older answer has had time to arrive, and the
            // newer is still some 300 ms away. No end signal may have come, and the list stays
            // hidden while the load runs.
            QTest::qWait(eskiGecikme + 150);
            QCOMPARE(bitti.size(), 0);
            QVERIFY(ekran->yukluyor());
            QVERIFY(!ekran->findChild<QWidget*>(QStringLiteral("sikayetListesi"))->isVisible());
        }
        QTRY_COMPARE(bitti.size(), 1);
        QVERIFY(!ekran->yukluyor());
        // The older answer, when it comes last, changes nothing.
        QTest::qWait(std::max(eskiGecikme, yeniGecikme) - std::min(eskiGecikme, yeniGecikme) + 100);
        QCOMPARE(bitti.size(), 1);
        QVERIFY(!ekran->yukluyor());
        QCOMPARE(ekran->filtre(), se::kItiraz);
        QCOMPARE(ekran->sikayetler().size(), std::size_t(1));
        // Id 9 is found only in the appeal answer, so it proves which of the two was applied.
        QCOMPARE(ekran->sikayetler().front().kimlik("id"), qint64(9));
        const auto k = kartlar(ekran);
        QCOMPARE(k.size(), 1);
        QVERIFY(k[0]->findChild<QPushButton*>(QStringLiteral("kararVer")));
    }

    // The page closed while a load runs: nothing of it is touched and nothing is shown.
    void kapanis() {
        kuyruk.listeler[se::kAcik] = kIki;
        kuyruk.gecikmeler[se::kAcik] = 300;
        // The page is opened by its route instead of through kur, because kur makes the screen the
        // root content, while this test needs a page on top that can be popped.
        o->yukle();
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        o->servis.isleyiciKoy([this](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"sikayet_listesi") return std::nullopt;
            YerelYanit y = YerelYanit::json(kIki);
            y.gecikmeMs = 300;
            return y;
        });
        o->gezgin->show();
        rota::git(o->baglam, hesap_rotalari::sikayetler, o->gezgin.get());
        // The request must have reached the service before the page is closed, or there would be
        // no running load to outlive it.
        QTRY_COMPARE(o->servis.istekler("sikayet_listesi").size(), 1);
        o->gezgin->pop();
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        // 400 ms is longer than the answer's 300 ms delay, so the answer has come after the page
        // was left; a late touch or message would happen within this wait.
        QTest::qWait(400);
        QVERIFY(sunum->gosterilenler.isEmpty());
    }

    // The More tab's entry opens the queue by its route.
    void rota() {
        o->yukle();
        o->gezgin->show();
        rota::git(o->baglam, hesap_rotalari::sikayetler, o->gezgin.get());
        // Depth 2 is the root plus the opened page. The type of the top page then shows that the
        // route leads to this screen, and the single request that it loads by itself.
        QTRY_COMPARE(o->gezgin->derinlik(), 2);
        QVERIFY(qobject_cast<SikayetlerEkrani*>(o->gezgin->ust()));
        QTRY_COMPARE(o->servis.istekler("sikayet_listesi").size(), 1);
    }

    // Keyboard: Tab reaches the segments and the decide button, Space presses them.
    void klavye() {
        for (const QString& f : {se::kAcik, se::kKararaBaglandi}) kuyruk.listeler[f] = kIki;
        kur();
        yuklenmeyiBekle();
        auto* karara = ekran->findChild<QPushButton*>(QStringLiteral("filtre_karara_baglandi"));
        ekran->findChild<QPushButton*>(QStringLiteral("filtre_acik"))->setFocus();
        // The limit of four Tabs ends the loop even if the tab order never reaches the segment;
        // the comparison after it then reports the failure.
        for (int i = 0; i < 4 && QApplication::focusWidget() != karara; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), karara);
        QTest::keyClick(karara, Qt::Key_Space);
        yuklenmeyiBekle();
        QCOMPARE(ekran->filtre(), se::kKararaBaglandi);
        // findChild finds hidden widgets too, so the cards of the former filter must be gone, not
        // merely out of sight.
        QVERIFY(!ekran->findChild<QPushButton*>(QStringLiteral("kararVer")));
        ekran->findChild<QPushButton*>(QStringLiteral("filtre_acik"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        yuklenmeyiBekle();
        QWidget* ilk = nullptr;
        // Eight Tabs are enough to pass the remaining controls before the first card. As above,
        // the limit turns an unreachable button into a failed check instead of an endless loop.
        for (int i = 0; i < 8 && !ilk; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget()->objectName() == u"kararVer") ilk = QApplication::focusWidget();
        }
        QVERIFY(ilk);
        QTest::keyClick(ilk, Qt::Key_Space);
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("kararDiyalogu")));
    }

    // An assistive tool presses a segment by its name.
    void erisim() {
        kuyruk.listeler[se::kItiraz] = kIki;
        kur();
        yuklenmeyiBekle();
        // The interface belongs to Qt's accessibility cache, so it is not deleted here.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(
            ekran->findChild<QPushButton*>(QStringLiteral("filtre_itiraz")));
        QVERIFY(a && a->actionInterface());
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("İtiraz"));
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        yuklenmeyiBekle();
        QCOMPARE(ekran->filtre(), se::kItiraz);
        QCOMPARE(kartlar(ekran).size(), 2);
    }

    // For a look: a full card, a decided one, and the dialog.
    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // The suffix joins the language and the scale, "_1_0" for 1.0 and "_1_3" for any other, so
        // the rows don't overwrite each other's pictures.
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        // The first complaint fills nearly all parts of a card with longer texts, and the second
        // is almost bare, so one picture shows both extremes.
        kuyruk.listeler[se::kAcik] =
            R"({"ok":true,"sikayetler":[{"id":3,"no":"T-9","durum":"itiraz","neden_etiket":"Taciz",)"
            R"("hedef_tur":"kisi","platform":true,"sikayet_eden":"Ayşe Yılmaz","hedef_sahibi_ad":"Can Kaya",)"
            R"("olusturma":"2025-02-20 14:05:00","aciklama":"Fotoğrafım izinsiz eklendi.",)"
            R"("kanit":{"baslik":"Düğün","metin":"Aile toplantısı","foto":null},"itiraz_metin":"Fotoğraf benim.",)"
            R"("karar":"gizli_tut","karar_gerekce":"İnceleme sürüyor"},{"id":4,"durum":"acik","hedef_tur":"mesaj",)"
            R"("neden_etiket":"Spam"}]})";
        kur();
        yuklenmeyiBekle();
        // An empty result means that no picture was saved. Nothing here judges the look itself;
        // the rows fail only if a picture or the dialog is missing.
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("sikayetler_") + ek).isEmpty());
        QTest::mouseClick(kartlar(ekran)[0]->findChild<QPushButton*>(QStringLiteral("kararVer")),
                          Qt::LeftButton);
        QTRY_VERIFY(acikIcerik(o->gezgin.get(), QStringLiteral("kararDiyalogu")));
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("sikayetler_karar_") + ek).isEmpty());
    }
};

// Makes the QApplication that the widgets need and runs the slots. The moc include has to follow
// the class, because a Q_OBJECT class declared in a source file gets its meta-object code from
// there.
QTEST_MAIN(TstSikayetlerEkrani)
#include "tst_sikayetler_ekrani.moc"
