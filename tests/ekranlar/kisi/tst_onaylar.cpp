// The correction requests over the local service: the cards and their changes, the decision
// buttons by filter and right, deciding, the filter race, failures and the offline list.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "core/cerceve/ekran.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/kisi/onaylar/onaylar_ekrani.h"
#include "widgets/dugme.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// Made at 10:00 on the day of the fixed clock, two hours before its noon, so the card must read "2
// saat önce". alanlar maps a field to its old and new value, and ek takes further members without
// a leading comma.
QByteArray talep(int id, const QByteArray& ek = {},
                 const QByteArray& alanlar = R"({"meslek":["Öğretmen","Müdür"]})") {
    return R"({"id":)" + QByteArray::number(id) +
           R"(,"kisi_id":3,"kisi_ad":"Can Yılmaz","talep_eden":"Zeynep","olusturma":"2026-03-11 10:00:00",)"
           R"("alanlar":)" +
           alanlar + (ek.isEmpty() ? QByteArray() : "," + ek) + "}";
}

// An empty list still gives "talepler":[], which is a good answer with nothing in it;
// listesizCevap() covers the answer where the member is missing.
QByteArray liste(const QList<QByteArray>& talepler) {
    return R"({"ok":true,"talepler":[)" + talepler.join(',') + "]}";
}

// The text of a change line as read, and the look of its old and new value.
struct Parca {
    QString metin;
    bool cizili = false;
    bool kalin = false;
    QColor renk;
};
// Lets Qt read the HTML and walks the runs of equal format, so the tests compare the look and not
// the tags. Only the first block is read, which is enough for a change line in a single paragraph.
QList<Parca> parcalar(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    QList<Parca> l;
    for (auto it = d.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // Bold means weight 700 or more, so semi-bold text at 600 counts as not bold.
        l << Parca{f.text(), f.charFormat().fontStrikeOut(), f.charFormat().fontWeight() >= QFont::Bold,
                   f.charFormat().foreground().color()};
    }
    return l;
}
// Gives the text as a reader sees it. Markup inside a value comes back as characters only if it
// was escaped: an unescaped <b>x</b> would come out as a plain x.
QString duzMetin(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

}  // namespace

// init() has the shared state loaded before a test begins, so a test only registers its list,
// opens the screen through ac() and waits for hazir().
class TstOnaylar : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    QStringList acilanlar;

    // Returns without waiting, so the caller has to wait for hazir() before it touches a card. A
    // second call replaces the list's answer and puts a new screen into the same navigator.
    OnaylarEkrani* ac(const QByteArray& yanit) {
        o->servis.yanitla("duzeltme_listesi", YerelYanit::json(yanit));
        auto* e = new OnaylarEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(e);
        o->gezgin->show();
        return e;
    }
    // The state alone is not enough: the content stays up while another filter loads, so the
    // running load is asked for too.
    static bool hazir(Ekran* e) { return e->hal() == Ekran::Hal::Icerik && !e->yukluyor(); }
    static void diz(QWidget* w) {
        for (int i = 0; i < 3; ++i) {
            if (w->layout()) w->layout()->activate();
            QApplication::processEvents();
        }
    }
    static SatirListesi* kartlar(QWidget* e) {
        return e->findChild<SatirListesi*>(QStringLiteral("kartlar"));
    }
    // Shares its name with the test slot kart(), which takes no arguments; the compiler tells them
    // apart by the arguments.
    static QWidget* kart(QWidget* e, int sira = 0) { return kartlar(e)->satir(sira); }
    // The first page of the stack is the spinner. The list keeps its rows behind it, which
    // filtreYarisi() relies on.
    static bool donuyor(QWidget* e) {
        return e->findChild<QStackedWidget*>(QStringLiteral("govde"))->currentIndex() == 0;
    }
    // Each row is a label holding HTML, and the cast relies on that. The texts come back in the
    // order shown.
    static QStringList degisimler(QWidget* kart) {
        QStringList l;
        auto* liste = kart->findChild<SatirListesi*>(QStringLiteral("degisimler"));
        for (int i = 0; i < liste->sayi(); ++i) l << duzMetin(static_cast<QLabel*>(liste->satir(i))->text());
        return l;
    }
    QStringList mesajlar() const { return o->sunum.gunluk(); }
    void filtre(OnaylarEkrani* e, const char* ad) {
        QTest::mouseClick(e->findChild<Dugme*>(QStringLiteral("filtre_") + QLatin1String(ad)),
                          Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // Runs before each data row. Since the shared state is loaded here, its requests are already
    // on record when a test starts, and a test that counts them has to take the difference.
    void init() {
        acilanlar.clear();
        o = std::make_unique<Oturum>();
        // Noon on the day the requests were made, so that their age reads the same on any day the
        // test runs.
        o->baglam.saat = Saat([] { return QDateTime(QDate(2026, 3, 11), QTime(12, 0)); });
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
        o->yukle();
    }
    void cleanup() { o.reset(); }

    // The label (or the raw key), the two values with "(boş)" for none, codes as sent, values
    // that are not lists skipped, markup in a value shown as written.
    void alanlar_data() {
        QTest::addColumn<QByteArray>("alanlar");
        QTest::addColumn<QStringList>("satirlar");
        // zz has no label and keeps its key, null becomes "(boş)", and bad is a string and not a
        // pair of values, so it gives no line.
        QTest::newRow("labels, raw key, skipped")
            << QByteArray(R"({"cinsiyet":["E","K"],"zz":[null,"a"],"bad":"x"})")
            << QStringList{QString::fromUtf8("Cinsiyet: E  →  K"), QString::fromUtf8("zz: (boş)  →  a")};
        // Here null is the new value, which stands for a cleared field. The codes yasiyor and
        // vefat are shown as sent, although the field itself gets a label.
        QTest::newRow("markup and a cleared value")
            << QByteArray(R"({"lakap":["<b>x</b>",null],"vefat_durum":["yasiyor","vefat"]})")
            << QStringList{QString::fromUtf8("Lakap: <b>x</b>  →  (boş)"),
                           QString::fromUtf8("Durum: yasiyor  →  vefat")};
        QTest::newRow("numbers as text")
            << QByteArray(R"({"dogum_tarih":[1950,"1951-01-01"]})")
            << QStringList{QString::fromUtf8("Doğum tarihi: 1950  →  1951-01-01")};
        // The only field holds an object and not a list. The card still has to appear, just
        // without lines.
        QTest::newRow("none") << QByteArray(R"({"ad":{"a":1}})") << QStringList{};
    }
    void alanlar() {
        QFETCH(QByteArray, alanlar);
        QFETCH(QStringList, satirlar);
        // Written by hand and not through talep(), so the card also has to be built without an
        // asker and a time.
        auto* e = ac(liste({R"({"id":1,"kisi_id":3,"kisi_ad":"Can","alanlar":)" + alanlar + "}"}));
        QTRY_VERIFY(hazir(e));
        QCOMPARE(degisimler(kart(e)), satirlar);
    }

    // The old value is struck through in red, the new one bold in green, the label semi-bold.
    void degisimGorunumu() {
        // Calls the formatting function directly, without a screen. The parsed record is
        // dereferenced unchecked, so the literal has to stay valid JSON.
        const auto p = parcalar(
            onaylar_ekrani::degisimMetni(QStringLiteral("cinsiyet"), *Kayit::ayristir(R"(["E","K"])")));
        // Four runs: label, old value, arrow, new value. A further change of format within the
        // line would shift the positions used below.
        QCOMPARE(p.size(), 4);
        QCOMPARE(p[0].metin, QStringLiteral("Cinsiyet: "));
        QVERIFY(!p[0].cizili);
        QCOMPARE(p[1].metin, QStringLiteral("E"));
        QVERIFY(p[1].cizili);
        QCOMPARE(p[1].renk, tema::renk::kirmizi);
        QCOMPARE(p[2].metin, QString::fromUtf8("  →  "));
        QVERIFY(!p[2].cizili && !p[2].kalin);
        QCOMPARE(p[3].metin, QStringLiteral("K"));
        QVERIFY(p[3].kalin && !p[3].cizili);
        QCOMPARE(p[3].renk, tema::renk::yesil);
    }

    // The buttons only under "bekliyor" and only when the service allows the decision.
    void dugmeler_data() {
        QTest::addColumn<QByteArray>("filtre");
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<bool>("var");
        QTest::newRow("pending, may decide")
            << QByteArray() << QByteArray(R"("karar_verebilir":true)") << true;
        QTest::newRow("pending, may not")
            << QByteArray() << QByteArray(R"("karar_verebilir":false)") << false;
        QTest::newRow("pending, absent") << QByteArray() << QByteArray() << false;
        // The text "true" is not the boolean true, so the right is taken as not given.
        QTest::newRow("pending, as text")
            << QByteArray() << QByteArray(R"("karar_verebilir":"true")") << false;
        // The record allows the decision, but it is no longer pending under this filter; the
        // filter must win.
        QTest::newRow("accepted, may decide")
            << QByteArray("kabul") << QByteArray(R"("karar_verebilir":true)") << false;
        QTest::newRow("refused, may decide")
            << QByteArray("red") << QByteArray(R"("karar_verebilir":true)") << false;
    }
    void dugmeler() {
        QFETCH(QByteArray, filtre);
        QFETCH(QByteArray, ek);
        QFETCH(bool, var);
        auto* e = ac(liste({talep(1, ek)}));
        QTRY_VERIFY(hazir(e));
        if (!filtre.isEmpty()) {
            // Made before the click, so the end of the load cannot slip by.
            QSignalSpy bitti(e, &Ekran::yuklemeBitti);
            // this-> is needed because the fetched variable filtre hides the method of that name.
            this->filtre(e, filtre.constData());
            QTRY_COMPARE(bitti.size(), 1);
            QCOMPARE(o->servis.istekler("duzeltme_listesi").back().deger(QStringLiteral("durum")),
                     QString::fromLatin1(filtre));
        }
        // The buttons are expected not to exist at all, which is stricter than being hidden.
        QCOMPARE(kart(e)->findChild<QWidget*>(QStringLiteral("kararDugmeleri")) != nullptr, var);
        // The first request is the one from opening the screen, which starts with the pending ones
        // whatever is chosen later.
        const auto ilk = o->servis.istekler("duzeltme_listesi").front();
        QCOMPARE(ilk.deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        QCOMPARE(ilk.deger(QStringLiteral("durum")), QStringLiteral("bekliyor"));
    }

    // The card's name, own-profile badge, who asked and when, and the reason when there is one.
    void kart_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<bool>("rozet");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("own, with reason") << QByteArray(R"("profilim":true,"aciklama":"Yanlış yazılmış")")
                                          << true << QString::fromUtf8("“Yanlış yazılmış”");
        // The badge needs the boolean true, so "true" as text gives none, and an empty reason
        // counts as no reason.
        QTest::newRow("empty reason")
            << QByteArray(R"("profilim":"true","aciklama":"")") << false << QString();
        QTest::newRow("no reason") << QByteArray() << false << QString();
    }
    void kart() {
        QFETCH(QByteArray, ek);
        QFETCH(bool, rozet);
        QFETCH(QString, aciklama);
        auto* e = ac(liste({talep(1, ek)}));
        QTRY_VERIFY(hazir(e));
        QWidget* k = kart(e);
        QCOMPARE(k->findChild<Yazi*>(QStringLiteral("ad"))->text(), QString::fromUtf8("Can Yılmaz"));
        auto* r = k->findChild<Rozet*>(QStringLiteral("profilim"));
        QCOMPARE(r != nullptr, rozet);
        if (r) QCOMPARE(r->metin(), QStringLiteral("Sizin profiliniz"));
        QCOMPARE(k->findChild<Yazi*>(QStringLiteral("talepEden"))->text(),
                 QString::fromUtf8("Zeynep · 2 saat önce"));
        auto* a = k->findChild<Yazi*>(QStringLiteral("aciklama"));
        // A missing reason widget is read as an empty text, so the rows without a reason pass
        // either way.
        QCOMPARE(a ? a->text() : QString(), aciklama);
        // A click on the name goes to the profile of person 3, taken from kisi_id and not from the
        // request's own id 1. The list must not load again because of it.
        QTest::mouseClick(k->findChild<QWidget*>(QStringLiteral("kisiAdi")), Qt::LeftButton);
        QCOMPARE(acilanlar, QStringList{"kisi_profil 3"});
        QCOMPARE(o->servis.istekler("duzeltme_listesi").size(), 1);
    }

    void bos() {
        auto* e = ac(liste({}));
        QTRY_VERIFY(hazir(e));
        auto* b = e->findChild<QWidget*>(QStringLiteral("bos"));
        QVERIFY(b->isVisibleTo(e));
        // Some label has to be there, while its wording is left open.
        QVERIFY(b->findChild<QLabel*>(QStringLiteral("bosMetni")) || !b->findChildren<QLabel*>().isEmpty());
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        // The filters must go on working while the list is empty, and the chosen one is kept even
        // though its answer is empty too.
        filtre(e, "red");
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(e->filtre(), QStringLiteral("red"));
    }

    // Deciding posts the tree, the id and the decision, reloads the shared state, shows its note
    // and reloads the list; a failure shows its error and reloads nothing.
    void karar_data() {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("karar");
        QTest::addColumn<QString>("not_");
        QTest::newRow("accept") << "kabulEt"
                                << "kabul" << QString::fromUtf8("mesaj: Uygulandı.");
        QTest::newRow("refuse") << "reddet"
                                << "red" << QString::fromUtf8("mesaj: Reddedildi.");
    }
    void karar() {
        QFETCH(QString, dugme);
        QFETCH(QString, karar);
        QFETCH(QString, not_);
        auto* e = ac(liste({talep(9, R"("karar_verebilir":true)")}));
        QTRY_VERIFY(hazir(e));
        auto* d = kart(e)->findChild<Dugme*>(dugme);
        QVERIFY(d);
        QSignalSpy bitti(e, &OnaylarEkrani::kararBitti);

        // Good for one request only, so the first press fails and the second one, further down,
        // does not.
        o->servis.birKezYanitla("duzeltme_karar",
                                YerelYanit::json(R"({"ok":false,"message":"Yetkiniz yok"})"));
        // init() has loaded the shared state already, so the checks below count from here.
        const auto veriOnce = o->servis.istekler("veri").size();
        QTest::mouseClick(d, Qt::LeftButton);
        // The signal comes after a failed decision as well, which makes it the point to wait for
        // in both halves of the test.
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(mesajlar(), QStringList{QString::fromUtf8("mesaj hata: Yetkiniz yok")});
        QCOMPARE(o->servis.istekler("duzeltme_listesi").size(), 1);
        QCOMPARE(o->servis.istekler("veri").size(), veriOnce);
        QVERIFY(kart(e)->findChild<Dugme*>(dugme));

        // The list is emptied on the service, so the card can only vanish through the reload after
        // the decision.
        o->servis.yanitla("duzeltme_listesi", YerelYanit::json(liste({})));
        QSignalSpy yuklendi(e, &Ekran::yuklemeBitti);
        // The same button is pressed again. The pointer is still good because the failure did not
        // reload the list, and the button must have become usable again.
        QTest::mouseClick(d, Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 2);
        const auto post = o->servis.istekler("duzeltme_karar").back();
        // Byte by byte, with the request's id and not the person's: accepting sends
        // {"agac_id":5,"id":9,"karar":"kabul"}.
        QCOMPARE(post.govde, QByteArray("{\"agac_id\":5,\"id\":9,\"karar\":\"" + karar.toLatin1() + "\"}"));
        // Checked without waiting: when kararBitti comes, the shared state has been asked for
        // again and the note is out. The reload of the list may end later and is waited for.
        QCOMPARE(o->servis.istekler("veri").size(), veriOnce + 1);
        QCOMPARE(mesajlar().last(), not_);
        QTRY_COMPARE(yuklendi.size(), 1);
        QCOMPARE(o->servis.istekler("duzeltme_listesi").size(), 2);
        QCOMPARE(kartlar(e)->sayi(), 0);
    }

    // Two filters chosen in a row: only the answer of the last shows, whichever comes first, and
    // the spinner stays until that one has come.
    void filtreYarisi_data() {
        QTest::addColumn<int>("kabulMs");
        QTest::addColumn<int>("redMs");
        QTest::newRow("older answers first") << 150 << 600;
        QTest::newRow("older answers last") << 600 << 150;
    }
    void filtreYarisi() {
        QFETCH(int, kabulMs);
        QFETCH(int, redMs);
        auto* e = ac(liste({talep(1)}));
        QTRY_VERIFY(hazir(e));
        // The answer's id tells which filter it belongs to, 2 for accepted and 3 for refused,
        // while 1 is the card from the opening. Other actions get nullopt, so this handler does
        // not answer them.
        o->servis.isleyiciKoy([&](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"duzeltme_listesi") return std::nullopt;
            const bool kabul = i.deger(QStringLiteral("durum")) == u"kabul";
            YerelYanit y = YerelYanit::json(liste({talep(kabul ? 2 : 3)}));
            y.gecikmeMs = kabul ? kabulMs : redMs;
            return y;
        });
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        filtre(e, "kabul");
        filtre(e, "red");
        QVERIFY(donuyor(e));
        // Waits until the faster answer is surely in and the slower is not: 150 + 120 = 270 ms,
        // well short of 600.
        QTest::qWait(std::min(kabulMs, redMs) + 120);
        // Only when the older answer is the faster one is there still something to wait for; in
        // the other row the wanted answer has already been shown.
        if (kabulMs < redMs) {
            // The older answer came and was dropped: the spinner and the old list stay.
            QVERIFY(donuyor(e));
            QCOMPARE(e->talepler().front().kimlik("id"), 1);
        }
        // Two choices but one end of loading: the overtaken load must not report its own.
        QTRY_COMPARE(bitti.size(), 1);
        QVERIFY(!donuyor(e));
        QCOMPARE(e->talepler().front().kimlik("id"), 3);
        // Waits out the gap between the two answers, 450 + 120 = 570 ms, so the slow one has
        // arrived as well. Nothing may change through it: still one signal and the card with id 3.
        QTest::qWait(std::max(kabulMs, redMs) - std::min(kabulMs, redMs) + 120);
        QCOMPARE(bitti.size(), 1);
        QCOMPARE(kartlar(e)->sayi(), 1);
        QCOMPARE(kartlar(e)->kayit(kart(e)).kimlik("id"), 3);
        QVERIFY(!kart(e)->findChild<QWidget*>(QStringLiteral("kararDugmeleri")));
    }

    // An answer without its list is a failure that keeps the cards.
    void listesizCevap() {
        auto* e = ac(liste({talep(1, R"("karar_verebilir":true)")}));
        QTRY_VERIFY(hazir(e));
        // The answer says ok but has no "talepler". Taking that for an empty list would wipe the
        // cards.
        o->servis.yanitla("duzeltme_listesi", YerelYanit::json(R"({"ok":true})"));
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        // Pressing the filter that is already chosen loads it again.
        filtre(e, "bekliyor");
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(mesajlar(), QStringList{QString::fromUtf8("mesaj hata: Bir hata oluştu.")});
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QVERIFY(!donuyor(e));
        QCOMPARE(kartlar(e)->sayi(), 1);
        // The decision buttons are still there, since the cards and the filter are those from
        // before the failure.
        QVERIFY(kart(e)->findChild<QWidget*>(QStringLiteral("kararDugmeleri")));
    }

    // Offline, a filter loaded before shows its stored list and the app is marked offline; one
    // never loaded fails and the cards stay.
    void cevrimdisi() {
        // The first screen is opened only so that the answer for the pending ones gets stored.
        auto* e = ac(liste({talep(1)}));
        QTRY_VERIFY(hazir(e));
        o->servis.durdur();
        // The empty list registered here cannot be delivered, since the service is stopped. The
        // one card seen below must come from the store.
        auto* e2 = ac(liste({}));
        QTRY_VERIFY(hazir(e2));
        QCOMPARE(kartlar(e2)->sayi(), 1);
        QVERIFY(o->api->cevrimdisi());
        QSignalSpy bitti(e2, &Ekran::yuklemeBitti);
        // "red" was not loaded while the service ran, so there is nothing stored to fall back on.
        filtre(e2, "red");
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(mesajlar().last(),
                 QString::fromUtf8("mesaj hata: İnternet bağlantısı yok ve bu sayfa daha önce açılmamış."));
        QCOMPARE(kartlar(e2)->sayi(), 1);
    }

    // The route that the "more" tab, the home tab's to-do line and notifications open.
    void rotadanAcilir() {
        // This test does not go through ac(), so it registers the list itself before opening the
        // route.
        o->servis.yanitla("duzeltme_listesi", YerelYanit::json(liste({talep(1)})));
        rota::git(o->baglam, kisi_rotalari::onaylar, o->gezgin.get());
        QTRY_VERIFY(qobject_cast<OnaylarEkrani*>(o->gezgin->ust()));
        // Opening by route must ask for the list once, not once for building the screen and again
        // for showing it.
        QTRY_COMPARE(o->servis.istekler("duzeltme_listesi").size(), 1);
    }

    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
    }
    void resimler() {
        QFETCH(QString, dil);
        if (dil != u"tr") bekle(o->dil.sec(dil));
        // The first card has all its parts, including an empty old value and markup shown as text;
        // the second is a plain one for comparison.
        auto* e =
            ac(liste({talep(1, R"("profilim":true,"karar_verebilir":true,"aciklama":"Nüfus kaydına göre")",
                            R"({"cinsiyet":["E","K"],"lakap":[null,"<b>x</b>"]})"),
                      talep(2)}));
        QTRY_VERIFY(hazir(e));
        // The layout is settled first, or the picture could catch the cards at sizes that are not
        // final.
        diz(e);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("onaylar_") + dil).isEmpty());
    }
};

// Supplies main() with a QApplication; the .moc include must follow the class, since its generated
// code needs the full declaration.
QTEST_MAIN(TstOnaylar)
#include "tst_onaylar.moc"
