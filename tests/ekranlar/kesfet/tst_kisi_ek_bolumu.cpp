// The person extras section and its memorial page over the local service: the four loading
// steps and their order, each failing alone, the name's script and its reading, the buttons by
// role, person and mask, the memorial page's states, its writes and their bodies, and the look.
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kesfet/kisi_ek_bolumu.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/yazi.h"

namespace {

// Deceased and with a Cyrillic first name, so the loading goes through both the memorial and the
// reading step. The tests that expect four calls, or "kisi_id":2 in a body, depend on these
// values.
const QByteArray kVefat = R"({"id":2,"ad":"Вася","soyad":"Petrov","vefat_durum":"vefat"})";

// The service's refusal, sent with status 400. Its message is what the user must see, logged by
// the session as "mesaj hata: Olmadı.".
QByteArray hata() { return R"({"ok":false,"error":"x","message":"Olmadı."})"; }

// The section's own calls, in order (the session's counters and the like left out).
QStringList eylemler(const QList<YerelIstek>& istekler) {
    // Holds the four loading calls and the two follow writes. Other writes, such as unlu_isaretle
    // or anit_kapat, are not in it and are looked up by name where they matter; a new loading step
    // has to be added here or the order tests will not see it.
    static const QStringList bolumun{"takiplerim", "unlu_liste", "harf_cevir",
                                     "anit_getir", "takip_et",   "takip_birak"};
    QStringList l;
    for (const auto& i : istekler)
        if (bolumun.contains(i.eylem())) l << i.eylem();
    return l;
}

// Every row of that name has its place in its list (a row made by the last answer waits for the
// next layout pass).
bool yerlesti(QWidget* w, const char* ad) {
    // Three signs of a row not yet laid out: it is lower than its minimum height, it shares its y
    // with an earlier row (new rows all start at 0), or its bottom edge lies beyond its parent. No
    // rows at all also counts as not ready, so a QTRY_VERIFY keeps waiting until they are made.
    const auto satirlar = w->findChildren<ListeSatiri*>(QString::fromLatin1(ad));
    QList<int> yler;
    for (auto* s : satirlar) {
        if (s->height() < s->minimumSizeHint().height() || yler.contains(s->y()) ||
            s->parentWidget()->height() < s->y() + s->height())
            return false;
        yler << s->y();
    }
    return !satirlar.isEmpty();
}

}  // namespace

// Builds the section over a local service with prepared answers, clicks its buttons by object
// name, and checks the widgets, the request bodies and the session's log of dialogs and messages.
// Most tests change an answer first, then call kur(), which returns when the loading is over;
// later clicks are awaited through yuklemeBitti, the section's signal for a finished load. The
// session, the holding widget and the section pointer are shared by the helpers and renewed for
// each data row.
class TstKisiEkBolumu : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Owns the section through its widget tree, except in profilde(), where the section sits
    // inside the profile screen.
    std::unique_ptr<QWidget> kap;
    // A QPointer, so it turns null when the section is deleted; profilde() uses that to see the
    // old section go.
    QPointer<KisiEkBolumu> bolum;

    // Works before and after kur(): called first, it sets the role the section is built with;
    // called later, as in unlu(), it reaches the living section as a role change.
    void rol(int seviye) {
        o->agacYanitla(QByteArray(R"({"id":5,"ad":"Yılmaz ailesi","rol_seviye":)") +
                       QByteArray::number(seviye) + "}");
        o->yukle();
    }
    // The section as the profile makes it through its place, loaded.
    bool kur(const QByteArray& kisi) {
        // Drops the requests of the session's own loading, so that the counts in the tests begin
        // with the section's first call.
        o->servis.kayitlariSil();
        // In a scrolling column, as the profile holds it.
        auto* sayfa = new KaydirmaSayfasi;
        kap.reset(sayfa);
        kap->resize(420, 900);
        QBoxLayout* d = sayfa->duzen();
        // The place hands out a function that makes the widget, or nothing when no section is
        // registered there; the profile gets its section in the same way. The person's JSON must
        // be valid, since the parsed record is used unchecked.
        const auto yap = rota::yuva(o->baglam, kesfet_rotalari::kisiEkBolumu);
        if (!yap) return false;
        QWidget* w = yap(o->baglam, *Kayit::ayristir(kisi));
        d->addWidget(w);
        d->addStretch();
        bolum = qobject_cast<KisiEkBolumu*>(w);
        kap->show();
        // False when the widget is of another type or the loading does not end in time, so a
        // QVERIFY around kur() stops the test before bolum is used.
        return bolum && QTest::qWaitFor([&] { return !bolum->yukluyor(); });
    }
    // Visibility is measured up to the section, not the screen, so scrolling or a hidden window
    // does not matter. A widget that was never made counts as not visible, which lets the "gizli"
    // lists hold both hidden and absent parts.
    bool gorunur(const char* ad) const {
        auto* w = bolum->findChild<QWidget*>(QString::fromLatin1(ad));
        return w && w->isVisibleTo(bolum);
    }
    // Looks for a button of that name first, then a text label. An empty string can mean an empty
    // text or no such widget, so tests that need the difference also call gorunur().
    QString yazi(const char* ad) const {
        auto* w = bolum->findChild<QPushButton*>(QString::fromLatin1(ad));
        if (w) return w->text();
        auto* y = bolum->findChild<Yazi*>(QString::fromLatin1(ad));
        return y ? y->text() : QString();
    }
    void bas(const char* ad) {
        QSignalSpy bitti(bolum.data(), &KisiEkBolumu::yuklemeBitti);
        auto* d = bolum->findChild<QAbstractButton*>(QString::fromLatin1(ad));
        QVERIFY(d && d->isVisibleTo(bolum));
        d->click();
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
        // The default answers: not followed, nobody marked as famous, a plain reading, and no
        // memorial page but the right to make one. A test that needs something else replaces the
        // answer before kur(), or before the click whose reload should see it.
        o->servis.yanitla("takiplerim", YerelYanit::json(R"({"ok":true,"takipte":false})"));
        o->servis.yanitla("unlu_liste", YerelYanit::json(R"({"ok":true,"kisiler":[]})"));
        o->servis.yanitla("harf_cevir", YerelYanit::json(R"({"ok":true,"latin":"Vasya Petrov"})"));
        o->servis.yanitla("anit_getir", YerelYanit::json(R"({"ok":true,"anit":null,"olusturabilir":true})"));
    }
    void cleanup() {
        // The widgets go before the session, because the section was built on the session's
        // context.
        kap.reset();
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // A deceased person with a Cyrillic name at level 3: the four steps one after the other, in
    // order; a failing step leaves only its own part out.
    void sira_data() {
        // The first column names the call that fails, empty for none. When the follow state cannot
        // be read, neither takipEt nor takipBirak may show, since either would claim a state that
        // is not known; the links beside them stay.
        QTest::addColumn<QString>("bozuk");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QStringList>("gizli");
        QTest::newRow("all answer") << "" << QStringList{"takipEt", "latinSatiri", "unlu", "anitBolumu"}
                                    << QStringList{"takipBirak"};
        QTest::newRow("follow fails")
            << "takiplerim" << QStringList{"zamanCizelgesi", "banaBaglantisi", "latinSatiri", "anitBolumu"}
            << QStringList{"takipEt", "takipBirak"};
        QTest::newRow("reading fails")
            << "harf_cevir" << QStringList{"takipEt", "anitBolumu"} << QStringList{"latinSatiri"};
        QTest::newRow("memorial fails")
            << "anit_getir" << QStringList{"takipEt", "latinSatiri"} << QStringList{"anitBolumu"};
    }
    void sira() {
        QFETCH(QString, bozuk);
        QFETCH(QStringList, gorunen);
        QFETCH(QStringList, gizli);
        // The refusal is set before the calls are held, so releasing the broken step delivers the
        // failure and the next step must still start.
        if (!bozuk.isEmpty()) o->servis.yanitla(bozuk, YerelYanit::json(hata(), 400));
        // Each step is held until the one before has its answer.
        for (const char* e : {"takiplerim", "unlu_liste", "harf_cevir", "anit_getir"}) o->servis.tut(e);
        o->servis.kayitlariSil();
        kap = std::make_unique<QWidget>();
        auto* d = new QVBoxLayout(kap.get());
        // Made directly and not by kur(), which waits for the loading to end and so would time out
        // while the answers are held.
        bolum = new KisiEkBolumu(o->baglam, *Kayit::ayristir(kVefat));
        d->addWidget(bolum);
        kap->show();
        QStringList beklenen;
        // Each round adds one name and expects exactly that list: in the second, "takiplerim" and
        // "unlu_liste". The first comparison waits for the call to arrive; the second, 20 ms
        // later, shows that no further step followed while this one was unanswered. birak() giving
        // 1 means a single call was held, so no step is sent twice.
        for (const char* e : {"takiplerim", "unlu_liste", "harf_cevir", "anit_getir"}) {
            beklenen << QString::fromLatin1(e);
            QTRY_COMPARE(eylemler(o->servis.istekler()), beklenen);
            QTest::qWait(20);
            QCOMPARE(eylemler(o->servis.istekler()), beklenen);
            QCOMPARE(o->servis.birak(QString::fromLatin1(e)), 1);
        }
        QTRY_VERIFY(!bolum->yukluyor());
        // The reading is asked for the full name, Latin surname included, not just for the part in
        // another script.
        QCOMPARE(o->servis.istekler("harf_cevir")[0].deger("q"), QStringLiteral("Вася Petrov"));
        QCOMPARE(o->servis.istekler("anit_getir")[0].deger("kisi_id"), QStringLiteral("2"));
        QCOMPARE(o->servis.istekler("unlu_liste")[0].deger("agac_id"), QStringLiteral("5"));
        for (const QString& a : gorunen) QVERIFY2(gorunur(a.toLatin1().constData()), qPrintable(a));
        for (const QString& a : gizli) QVERIFY2(!gorunur(a.toLatin1().constData()), qPrintable(a));
    }

    // The rows sit on the edges of the ranges: U+036F is still no, U+0370 is the first yes.
    // Turkish letters are Latin although they are not ASCII, and a single foreign letter decides
    // for the whole text, as in "Ali Вася". The ideographic space U+3000 and the emoji do not ask
    // for a reading, but kana and Hangul do.
    void latinDisi_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("disi");
        QTest::newRow("turkish") << QString::fromUtf8("Çağrı Öztürk ğışü") << false;
        QTest::newRow("before greek") << QString(QChar(0x036F)) << false;
        QTest::newRow("greek") << QString(QChar(0x0370)) << true;
        QTest::newRow("cyrillic inside") << QString::fromUtf8("Ali Вася") << true;
        QTest::newRow("armenian") << QString(QChar(0x0531)) << true;
        QTest::newRow("hebrew") << QString(QChar(0x05D0)) << true;
        QTest::newRow("georgian") << QString(QChar(0x10D0)) << true;
        QTest::newRow("cjk punctuation") << QString(QChar(0x3000)) << false;
        QTest::newRow("kana") << QString(QChar(0x3042)) << true;
        QTest::newRow("hangul") << QString(QChar(0xAC00)) << true;
        QTest::newRow("bom") << QString(QChar(0xFEFF)) << true;
        QTest::newRow("emoji") << QString::fromUtf8("😀") << false;
    }
    void latinDisi() {
        QFETCH(QString, metin);
        QFETCH(bool, disi);
        QCOMPARE(kisi_ek_bolumu::latinDisi(metin), disi);
    }

    // The full name, when to ask for its reading, and the reading's line.
    void latin_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("sorgu");  // "" none sent
        QTest::addColumn<QString>("latin");  // "" no line
        QTest::addColumn<QString>("ek");
        // An approximate reading whose variants repeat the reading itself. The repeat has to be
        // dropped: "Vasya" stays as the main text and the line after it lists "Vasia, Vasja".
        const QByteArray vasya =
            R"({"ok":true,"latin":"Vasya","yaklasik":true,"varyantlar":["Vasya","Vasia","Vasja"]})";
        // The answer is ready here but must not be used: a name in Latin script sends no request.
        QTest::newRow("latin name") << QByteArray(R"({"id":2,"ad":"Çağrı","soyad":"Öztürk"})") << vasya << ""
                                    << ""
                                    << "";
        // The empty middle name is skipped together with its space, giving "Ali Вася" with one
        // blank.
        QTest::newRow("no middle name")
            << QByteArray(R"({"id":2,"ad":"Ali","ikinci_ad":"","soyad":"Вася"})") << vasya << "Ali Вася"
            << "Vasya" << QString::fromUtf8(" (yaklaşık okunuş) · Vasia, Vasja");
        // This answer does not say "yaklasik"; its variant "x" must then not appear and the extra
        // line stays empty.
        QTest::newRow("three parts") << QByteArray(R"({"id":2,"ad":"Ali","ikinci_ad":"Вася","soyad":"Kaya"})")
                                     << QByteArray(
                                            R"({"ok":true,"latin":"Ali Vasya Kaya","varyantlar":["x"]})")
                                     << "Ali Вася Kaya"
                                     << "Ali Vasya Kaya"
                                     << "";
        // The request is sent, but a reading equal to the name tells the reader nothing, so no
        // line is shown. The empty reading after it ends the same way.
        QTest::newRow("same as name")
            << QByteArray(R"({"id":2,"ad":"Вася"})") << QByteArray(R"({"ok":true,"latin":"Вася"})")
            << QString::fromUtf8("Вася") << ""
            << "";
        QTest::newRow("empty reading")
            << QByteArray(R"({"id":2,"ad":"Вася"})") << QByteArray(R"({"ok":true,"latin":""})")
            << QString::fromUtf8("Вася") << ""
            << "";
    }
    void latin() {
        QFETCH(QByteArray, kisi);
        QFETCH(QByteArray, cevap);
        QFETCH(QString, sorgu);
        QFETCH(QString, latin);
        QFETCH(QString, ek);
        o->servis.yanitla("harf_cevir", YerelYanit::json(cevap));
        QVERIFY(kur(kisi));
        const auto istekler = o->servis.istekler("harf_cevir");
        // Counted before the first element is read; it also shows that one load asks for the
        // reading at most once.
        QCOMPARE(istekler.size(), sorgu.isEmpty() ? 0 : 1);
        if (!sorgu.isEmpty()) QCOMPARE(istekler[0].deger("q"), sorgu);
        QCOMPARE(gorunur("latinSatiri"), !latin.isEmpty());
        // Without a line there are no texts to compare, and the two labels may not even exist.
        if (latin.isEmpty()) return;
        QCOMPARE(yazi("latin"), latin);
        QCOMPARE(yazi("latinEk"), ek);
    }

    // Which buttons a person gets: the mark by level, adding to a project for the deceased and
    // oneself, the life story without a mask.
    void dugmeler_data() {
        QTest::addColumn<int>("seviye");
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QStringList>("gizli");
        // Each row changes one thing: level 2 loses the famous mark, a living person other than
        // oneself cannot be added to a project, and "kendisi" or "vefat" brings that button back.
        // A mask takes away the life story but leaves the timeline. Buttons that a row does not
        // list are not checked by it.
        QTest::newRow("level 2") << 2 << QByteArray(R"({"id":2,"ad":"Can"})")
                                 << QStringList{"zamanCizelgesi", "banaBaglantisi", "slaytVideosu",
                                                "hayatHikayesi"}
                                 << QStringList{"unlu", "projeyeEkle"};
        QTest::newRow("level 3 living")
            << 3 << QByteArray(R"({"id":2,"ad":"Can"})") << QStringList{"unlu"} << QStringList{"projeyeEkle"};
        QTest::newRow("own profile") << 3 << QByteArray(R"({"id":1,"ad":"Ali","kendisi":true})")
                                     << QStringList{"projeyeEkle"} << QStringList{};
        QTest::newRow("deceased") << 3 << QByteArray(R"({"id":2,"ad":"Can","vefat_durum":"vefat"})")
                                  << QStringList{"projeyeEkle"} << QStringList{};
        QTest::newRow("masked") << 3 << QByteArray(R"({"id":2,"ad":"Can","maske":"kismi"})")
                                << QStringList{"zamanCizelgesi"} << QStringList{"hayatHikayesi"};
    }
    void dugmeler() {
        QFETCH(int, seviye);
        QFETCH(QByteArray, kisi);
        QFETCH(QStringList, gorunen);
        QFETCH(QStringList, gizli);
        // Before kur(), because the role also decides which calls are made while loading.
        rol(seviye);
        QVERIFY(kur(kisi));
        // Below level 3 the mark cannot be shown, so its list is not even requested.
        QCOMPARE(o->servis.istekler("unlu_liste").size(), seviye >= 3 ? 1 : 0);
        for (const QString& a : gorunen) QVERIFY2(gorunur(a.toLatin1().constData()), qPrintable(a));
        for (const QString& a : gizli) QVERIFY2(!gorunur(a.toLatin1().constData()), qPrintable(a));
    }

    // The famous mark follows the loaded list; a role change shows or hides it in place.
    void unlu() {
        QVERIFY(kur(R"({"id":2,"ad":"Can"})"));
        QCOMPARE(yazi("unlu"), QStringLiteral("Tanınmış kişi olarak işaretle"));
        // Replaced after the first load, so the new button text can only come from a reload. The
        // list has 9 before 2: the person is found by kisi_id, not by being first.
        o->servis.yanitla("unlu_liste",
                          YerelYanit::json(R"({"ok":true,"kisiler":[{"kisi_id":9},{"kisi_id":2}]})"));
        // An empty answer in the dialog still marks, with an empty reason.
        o->sunum.cevaplar << QString();
        // Made before the click, so the signal of the reload cannot slip past it.
        QSignalSpy bitti(bolum.data(), &KisiEkBolumu::yuklemeBitti);
        bolum->findChild<QPushButton*>(QStringLiteral("unlu"))->click();
        QVERIFY(bitti.wait());
        const auto yazmalar = o->servis.istekler("unlu_isaretle");
        QCOMPARE(yazmalar.size(), 1);
        // The whole body is compared, so the order of the fields counts as well as their values,
        // and an empty reason is sent as "" rather than left out.
        QCOMPARE(yazmalar[0].govde, QByteArray(R"({"agac_id":5,"kisi_id":2,"aciklama":""})"));
        QCOMPARE(yazi("unlu"), QStringLiteral("Tanınmış işaretini kaldır"));
        // Marked: removing asks nothing.
        bolum->findChild<QPushButton*>(QStringLiteral("unlu"))->click();
        QVERIFY(bitti.wait());
        QCOMPARE(o->servis.istekler("unlu_kaldir").size(), 1);
        // The log still holds just the dialog of the marking, which shows that the removal opened
        // none.
        QCOMPARE(o->sunum.gunluk(), QStringList{"diyalog: unluIsaretle"});
        rol(2);
        // No kur() in between: the same section must react to the role by itself, and it may do so
        // a moment later.
        QTRY_VERIFY(!gorunur("unlu"));
    }

    // Following posts and reloads all four steps; the button shows what the new answer says.
    void takip() {
        QVERIFY(kur(kVefat));
        // Forgets the four calls of the first load, so the next list starts with the write.
        o->servis.kayitlariSil();
        o->servis.yanitla("takiplerim", YerelYanit::json(R"({"ok":true,"takipte":true})"));
        QSignalSpy bitti(bolum.data(), &KisiEkBolumu::yuklemeBitti);
        bolum->findChild<QPushButton*>(QStringLiteral("takipEt"))->click();
        QVERIFY(bitti.wait());
        // The write comes first and the reload follows it; the other way round, the button would
        // show the state from before the click.
        QCOMPARE(eylemler(o->servis.istekler()),
                 (QStringList{"takip_et", "takiplerim", "unlu_liste", "harf_cevir", "anit_getir"}));
        QCOMPARE(o->servis.istekler("takip_et")[0].govde, QByteArray(R"({"agac_id":5,"kisi_id":2})"));
        QVERIFY(gorunur("takipBirak"));
        QCOMPARE(yazi("takipBirak"), QStringLiteral("✓ Takip ediliyor"));
        // A refused write is shown and reloads nothing.
        o->servis.kayitlariSil();
        o->servis.yanitla("takip_birak", YerelYanit::json(hata(), 400));
        bolum->findChild<QPushButton*>(QStringLiteral("takipBirak"))->click();
        // A refused write starts no load, so yuklemeBitti cannot be waited for; the message in the
        // log marks the end instead.
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Olmadı."});
        QCOMPARE(eylemler(o->servis.istekler()), QStringList{"takip_birak"});
    }

    // When the memorial section shows and what it holds.
    void anit_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QStringList>("gizli");
        QTest::addColumn<int>("bekleyen");
        // Two pieces without outer braces, joined into full answers in the rows. Of the three
        // messages, 31 and 33 are waiting and 32 is already published, so two rows are expected
        // and not three.
        const QByteArray mesajlar =
            R"("mesajlar":[{"id":31,"ad":"Zeynep","mesaj":"Nur içinde yatsın.","durum":"bekliyor"},)"
            R"({"id":32,"ad":"Mert","mesaj":"Başınız sağ olsun.","durum":"yayinda"},)"
            R"({"id":33,"ad":"Ece","mesaj":"Rahmetle anıyoruz.","durum":"bekliyor"}])";
        const QByteArray sayfa =
            R"("anit":{"url":"https://tarnelo.example/anit/ab12","mum":14,"ziyaret":230})";
        QTest::newRow("nothing to offer") << QByteArray(R"({"ok":true,"anit":null,"olusturabilir":false})")
                                          << QStringList{} << QStringList{"anitBolumu"} << 0;
        QTest::newRow("offer") << QByteArray(R"({"ok":true,"anit":null,"olusturabilir":true})")
                               << QStringList{"anitBasligi", "anitTeklif"} << QStringList{"anitAcik"} << 0;
        // Someone who may not create the page can still open it, copy its address and see the
        // waiting messages; the settings and the closing are for the one who may. With no
        // "mesajlar" in the answer, as in the next row, the heading stays away too.
        QTest::newRow("open, not the owner")
            << QByteArray("{\"ok\":true," + sayfa + ",\"olusturabilir\":false," + mesajlar + "}")
            << QStringList{"anitAcik", "sayfayiAc", "kopyala", "bekleyenBaslik"}
            << QStringList{"anitTeklif", "anitAyarlar", "anitKapat"} << 2;
        QTest::newRow("open, the owner")
            << QByteArray("{\"ok\":true," + sayfa + ",\"olusturabilir\":true}")
            << QStringList{"anitAcik", "anitAyarlar", "anitKapat"} << QStringList{"bekleyenBaslik"} << 0;
    }
    void anit() {
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, gorunen);
        QFETCH(QStringList, gizli);
        QFETCH(int, bekleyen);
        o->servis.yanitla("anit_getir", YerelYanit::json(cevap));
        QVERIFY(kur(kVefat));
        for (const QString& a : gorunen) QVERIFY2(gorunur(a.toLatin1().constData()), qPrintable(a));
        for (const QString& a : gizli) QVERIFY2(!gorunur(a.toLatin1().constData()), qPrintable(a));
        // Filtered by visibility, so a row that exists but is hidden does not enter the count.
        QList<ListeSatiri*> satirlar;
        for (auto* s : bolum->findChildren<ListeSatiri*>(QStringLiteral("taziye")))
            if (s->isVisibleTo(bolum)) satirlar << s;
        QCOMPARE(satirlar.size(), bekleyen);
        // The cases without waiting messages end here; what follows needs both the rows and the
        // page's address.
        if (!bekleyen) return;
        QCOMPARE(yazi("anitSayilar"), QStringLiteral("14 mum · 230 ziyaret"));
        QCOMPARE(yazi("bekleyenBaslik"), QStringLiteral("Onay bekleyen taziyeler (2)"));
        // Each waiting condolence is published or deleted at once, by its id.
        QSignalSpy bitti(bolum.data(), &KisiEkBolumu::yuklemeBitti);
        satirlar[0]->findChild<QToolButton*>(QStringLiteral("yayinla"))->click();
        QVERIFY(bitti.wait());
        satirlar[1]->findChild<QToolButton*>(QStringLiteral("sil"))->click();
        QVERIFY(bitti.wait());
        const auto kararlar = o->servis.istekler("anit_mesaj_karar");
        QCOMPARE(kararlar.size(), 2);
        QCOMPARE(kararlar[0].govde, QByteArray(R"({"agac_id":5,"kisi_id":2,"id":31,"karar":"onayla"})"));
        // The second visible row carries 33, since the published message 32 has no row. "onayla"
        // publishes and "reddet" deletes.
        QCOMPARE(kararlar[1].govde, QByteArray(R"({"agac_id":5,"kisi_id":2,"id":33,"karar":"reddet"})"));
        // Open and copy: the page's address as received.
        bolum->findChild<QPushButton*>(QStringLiteral("sayfayiAc"))->click();
        QCOMPARE(o->platform.urlAcici.istekler.size(), 1);
        // The opener and the clipboard are the session's own and merely record, so no browser
        // starts and the user's clipboard is left alone.
        QCOMPARE(o->platform.urlAcici.istekler[0].adres, QUrl("https://tarnelo.example/anit/ab12"));
        bolum->findChild<QPushButton*>(QStringLiteral("kopyala"))->click();
        QCOMPARE(o->platform.pano.icerik, QStringLiteral("https://tarnelo.example/anit/ab12"));
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Kopyalandı.")));
    }

    // The settings dialog starts from the page's flags, a new page from photo and biography on.
    void ayarBaslangici_data() {
        // The three digits stand for photo, biography and search engine, in that order. "110"
        // applies just when there is no page yet; a page whose flags are absent reads as "000", so
        // an old page is not opened up by the defaults of a new one.
        QTest::addColumn<QByteArray>("anit");
        QTest::addColumn<QString>("harfler");
        QTest::newRow("new page") << QByteArray("null") << "110";
        QTest::newRow("flags absent") << QByteArray(R"({"url":"u"})") << "000";
        QTest::newRow("flags") << QByteArray(
                                      R"({"foto_goster":true,"biyografi_goster":false,"arama_motoru":true})")
                               << "101";
    }
    void ayarBaslangici() {
        QFETCH(QByteArray, anit);
        QFETCH(QString, harfler);
        // "null" becomes an empty record, the form in which a missing page reaches the dialog. The
        // contents have no parent here, so the test owns them.
        std::unique_ptr<QWidget> icerik(
            kisi_ek_bolumu::anitAyarIcerigi(Kayit::ayristir(anit).value_or(Kayit())));
        QCOMPARE(kisi_ek_bolumu::anitAyarlari(icerik.get()), harfler);
        icerik->findChild<QCheckBox*>(QStringLiteral("aramaMotoru"))->click();
        // Whatever the start value, one click must flip the third digit: "110" becomes "111" and
        // "101" becomes "100".
        QCOMPARE(kisi_ek_bolumu::anitAyarlari(icerik.get()).at(2), harfler.at(2) == u'1' ? u'0' : u'1');
    }

    // Saving posts the three letters after the person; "Hatıra sayfası hazır." only after a
    // success; closing asks first.
    void anitYazmalari_data() {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("saved") << true;
        QTest::newRow("refused") << false;
    }
    void anitYazmalari() {
        QFETCH(bool, basarili);
        QVERIFY(kur(kVefat));
        if (!basarili) o->servis.yanitla("anit_olustur", YerelYanit::json(hata(), 400));
        // What the dialog gives back when accepted. Its digits are split into three fields in the
        // body below, each sent as the string "1" or "0", not as a boolean.
        o->sunum.cevaplar << QStringLiteral("110");
        bolum->findChild<QPushButton*>(QStringLiteral("anitAc"))->click();
        // Two entries are expected either way, the dialog and then the result, so one wait serves
        // both rows.
        QTRY_COMPARE(o->sunum.gunluk().size(), 2);
        QCOMPARE(
            o->servis.istekler("anit_olustur")[0].govde,
            QByteArray(
                R"({"agac_id":5,"kisi_id":2,"foto_goster":"1","biyografi_goster":"1","arama_motoru":"0"})"));
        QCOMPARE(o->sunum.gunluk(),
                 (QStringList{"diyalog: anitAyar",
                              basarili ? "mesaj: Hatıra sayfası hazır." : "mesaj hata: Olmadı."}));
        // One call comes from kur(). A success adds a second by reloading the page's state; a
        // refusal must leave what is shown as it was.
        QCOMPARE(o->servis.istekler("anit_getir").size(), basarili ? 2 : 1);
    }
    void anitKapat() {
        o->servis.yanitla(
            "anit_getir",
            YerelYanit::json(
                "{\"ok\":true,\"anit\":{\"url\":\"https://a.example/x\"},\"olusturabilir\":true}"));
        QVERIFY(kur(kVefat));
        // Two answers in a queue: the first click is declined, the second confirmed.
        o->sunum.cevaplar << false << true;
        bolum->findChild<QPushButton*>(QStringLiteral("anitKapat"))->click();
        QTRY_COMPARE(o->sunum.gunluk().size(), 1);
        // The question has been logged and answered with no, and nothing may have been sent.
        QCOMPARE(o->servis.istekler("anit_kapat").size(), 0);
        // Set between the clicks, so the offer checked at the end can come only from the reload
        // after the closing.
        o->servis.yanitla("anit_getir", YerelYanit::json(R"({"ok":true,"anit":null,"olusturabilir":true})"));
        QSignalSpy bitti(bolum.data(), &KisiEkBolumu::yuklemeBitti);
        bolum->findChild<QPushButton*>(QStringLiteral("anitKapat"))->click();
        QVERIFY(bitti.wait());
        const QString soru = QStringLiteral("onaySor tehlike: Hatıra sayfasını kapat / Kapat");
        QCOMPARE(o->sunum.gunluk(), (QStringList{soru, soru}));
        QCOMPARE(o->servis.istekler("anit_kapat")[0].govde, QByteArray(R"({"agac_id":5,"kisi_id":2})"));
        QVERIFY(gorunur("anitTeklif"));
    }

    // In the profile: a newer answer about the same person keeps the section and its loaded
    // values and reloads nothing; another person gets a section of their own.
    void profilde() {
        // Fills in id and state: yanit(2, "vefat") is the profile's answer for person 2, deceased.
        // The name stays "Can", so the reading step has nothing to ask.
        auto yanit = [](qint64 id, const char* vefat) {
            return QStringLiteral(
                       "{\"ok\":true,\"kisi\":{\"id\":%1,\"ad\":\"Can\",\"vefat_durum\":\"%2\"},"
                       "\"yetki\":{}}")
                .arg(id)
                .arg(QLatin1String(vefat))
                .toUtf8();
        };
        o->servis.yanitla("kisi_getir", YerelYanit::json(yanit(2, "yasiyor")));
        o->servis.kayitlariSil();
        auto* profil = new KisiProfilEkrani(o->baglam, 2);
        o->gezgin->kokIcerikAyarla(profil);
        o->gezgin->show();
        QTRY_VERIFY(profil->findChild<KisiEkBolumu*>());
        bolum = profil->findChild<KisiEkBolumu*>();
        QTRY_VERIFY(!bolum->yukluyor());
        QVERIFY(!gorunur("projeyeEkle"));
        QCOMPARE(o->servis.istekler("takiplerim").size(), 1);
        // Handed straight to the screen, as a newer answer would be. The same section must stay
        // and pick up the changed state: the project button appears because the person is now
        // deceased, while takipEt still shows the follow state loaded before.
        profil->cevapUygula(*Kayit::ayristir(yanit(2, "vefat")));
        QCOMPARE(profil->findChild<KisiEkBolumu*>(), bolum.data());
        QVERIFY(gorunur("projeyeEkle"));
        QVERIFY(gorunur("takipEt"));
        // A wrong reload would arrive a little later, so the count is taken after a short pause
        // and not at once.
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("takiplerim").size(), 1);
        profil->cevapUygula(*Kayit::ayristir(yanit(3, "yasiyor")));
        // Null means that the old section is deleted, not just hidden; its replacement then loads
        // for itself, which makes the second call, with kisi_id 3.
        QTRY_VERIFY(!bolum);
        QTRY_COMPARE(o->servis.istekler("takiplerim").size(), 2);
        QCOMPARE(o->servis.istekler("takiplerim")[1].deger("kisi_id"), QStringLiteral("3"));
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        // Answers that fill the section as far as possible, with page, counts, two waiting
        // messages and an approximate reading, so the picture shows these parts together at each
        // language and scale.
        o->servis.yanitla(
            "anit_getir",
            YerelYanit::json(R"({"ok":true,"anit":{"url":"https://tarnelo.example/anit/ab12","mum":14,)"
                             R"("ziyaret":230},"olusturabilir":true,"mesajlar":[)"
                             R"({"id":31,"ad":"Zeynep","mesaj":"Nur içinde yatsın.","durum":"bekliyor"},)"
                             R"({"id":33,"ad":"Ece","mesaj":"Rahmetle anıyoruz.","durum":"bekliyor"}]})"));
        o->servis.yanitla("harf_cevir",
                          YerelYanit::json(R"({"ok":true,"latin":"Vasya Petrov","yaklasik":true,)"
                                           R"("varyantlar":["Vasya Petrov","Vasiliy Petrov"]})"));
        QVERIFY(kur(kVefat));
        QVERIFY(QTest::qWaitForWindowExposed(kap.get()));
        // The rows made by the last answer are laid out before the picture is taken.
        QTRY_VERIFY(yerlesti(bolum, "taziye"));
        QVERIFY(!resimKaydet(kap.get(), QStringLiteral("kisi_ek_bolumu_%1").arg(QTest::currentDataTag()))
                     .isEmpty());
    }
};

QTEST_MAIN(TstKisiEkBolumu)
#include "tst_kisi_ek_bolumu.moc"
