// The matches screen over the local service: its sections in their order and when they show,
// the status labels, answering incoming requests (each held under its kind and id), withdrawing
// sent ones, the failures of its three reads, and the merge section reloaded with it.
#include <QApplication>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

#include "core/cerceve/ekran.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kisi/eslesmeler/eslesmeler_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/birlesme/birlesme_bolumu.h"
#include "widgets/capraz_kart.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

using Tur = eslesmeler_ekrani::Tur;

// The incoming request has the id 5, as in the two answers below, so that mesgul can tell whether
// kinds are kept apart. The second sent row has an unknown status and no tree.
const QByteArray kCapraz =
    R"({"ok":true,"gelen":[{"id":5,"isteyen":"Veli Kaya","benim_kisi":"Ali Yılmaz",)"
    R"("kart":{"ad":"Ali Kaya","yillar":"1930 –","baba":"Hasan","anne":"Fatma","cocuklar":["Can"]}}],)"
    R"("giden":[{"kisi":"Ayşe Yılmaz","durum":"bekliyor","hedef_agac":"Kaya"},{"kisi":"Can Yılmaz","durum":"xyz"}]})";
// One sent request waits and one is settled, which decides where a withdraw button may appear.
// Both rows have an id, so the status alone makes the difference.
const QByteArray kKatilma =
    R"({"ok":true,"gelen":[{"id":5,"isteyen":"Zeynep","agac":"Yılmaz","kisi":"Zeynep Yılmaz","not":"Ben kızıyım"}],)"
    R"("giden":[{"id":21,"kisi":"Mehmet Demir","durum":"bekliyor","agac":"Demir"},{"id":22,"kisi":"Ali Şahin","durum":"onaylandi"}]})";
// The note is empty, not missing, and must still give no line on the card.
const QByteArray kErisim =
    R"({"ok":true,"gelen":[{"id":5,"isteyen":"Murat","agac":"Yılmaz","not":""}],)"
    R"("giden":[{"id":31,"agac":"Ova","durum":"bekliyor"},{"id":32,"agac":"Dağ","durum":"reddedildi"}]})";

}  // namespace

// Tests of the matches screen, each on a session of its own. hazirAc opens the screen and waits
// for its content; the static helpers turn cards, rows and buttons into short texts, so that a
// whole section is compared in one line.
class TstEslesmeler : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    // Opens the screen without waiting for its reads. The defaults are full answers, so a test
    // passes only what it wants to differ.
    EslesmelerEkrani* ac(const QByteArray& capraz = kCapraz, const QByteArray& katilma = kKatilma,
                         const QByteArray& erisim = kErisim) {
        o->servis.yanitla("capraz_eslesmeler", YerelYanit::json(capraz));
        o->servis.yanitla("katilma_talepler", YerelYanit::json(katilma));
        o->servis.yanitla("erisim_talepler", YerelYanit::json(erisim));
        // Clears what the session's own load recorded, so that later counts hold only the requests
        // sent from here on.
        o->servis.kayitlariSil();
        auto* e = new EslesmelerEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(e);
        o->gezgin->show();
        return e;
    }
    // Opens the screen and returns once it is loaded and laid out, which positions and mouse
    // clicks need.
    EslesmelerEkrani* hazirAc(const QByteArray& capraz = kCapraz, const QByteArray& katilma = kKatilma,
                              const QByteArray& erisim = kErisim) {
        auto* e = ac(capraz, katilma, erisim);
        // By default the macro leaves the function with a plain return when it fails, which a
        // function returning a pointer cannot do, so it sits in a lambda. A failure therefore ends
        // only the lambda: it is recorded and the lines after it still run.
        [&] { QTRY_VERIFY(hazir(e)); }();
        diz(e);
        return e;
    }
    // Both conditions are needed, since content can stay on screen while a reload is still
    // running.
    static bool hazir(Ekran* e) { return e->hal() == Ekran::Hal::Icerik && !e->yukluyor(); }
    static void diz(QWidget* w) {
        // Several rounds, because laying out an outer widget can post new layout events for the
        // ones inside it.
        for (int i = 0; i < 3; ++i) {
            if (w->layout()) w->layout()->activate();
            QApplication::processEvents();
        }
    }
    static bool gorunur(QWidget* e, const char* ad) {
        auto* w = e->findChild<QWidget*>(QLatin1String(ad));
        // A missing widget and a hidden one both count as not visible, so sections that were never
        // built pass the tests for absence.
        return w && w->isVisibleTo(e);
    }
    static QString yazi(QWidget* kok, const char* ad) {
        auto* y = kok->findChild<Yazi*>(QLatin1String(ad));
        // Gives an empty text for a missing or hidden label, so comparing with QString() means
        // that nothing is shown.
        return y && y->isVisibleTo(kok) ? y->text() : QString();
    }
    static SatirListesi* liste(QWidget* e, const char* ad) {
        // Null when no list has that name. The callers use the result unchecked, so the name must
        // exist.
        return e->findChild<SatirListesi*>(QLatin1String(ad));
    }
    // "title: line [button]" of the rows of a sent list.
    static QStringList satirlar(QWidget* e, const char* ad) {
        QStringList l;
        auto* li = liste(e, ad);
        for (int i = 0; i < li->sayi(); ++i) {
            // The cast is unchecked: this works only for the sent lists, whose rows are plain list
            // rows, not for the incoming lists with their cards.
            auto* s = static_cast<ListeSatiri*>(li->satir(i));
            QString m = s->baslik()->text() + QStringLiteral(": ") + s->altBaslik()->text();
            // The button text is added only when the button is visible, so a settled request reads
            // without brackets.
            if (s->sonda() && s->sonda()->isVisibleTo(s))
                m += QStringLiteral(" [") + static_cast<Dugme*>(s->sonda())->text() + u']';
            l << m;
        }
        return l;
    }
    // The enabled state of the two answer buttons of each incoming kind, as "e" or "-".
    static QString dugmeler(QWidget* e) {
        QString s;
        for (const char* ad : {"gelenEslesmeler", "gelenKatilmalar", "gelenErisimler"}) {
            // Looks at the first card only, so each of the three incoming lists must hold at least
            // one request.
            QWidget* kart = liste(e, ad)->satir(0);
            // Takes the buttons found in the card, one letter each. Three free cards read "ee ee
            // ee"; a held first one reads "-- ee ee".
            for (auto* d : kart->findChildren<Dugme*>()) s += d->isEnabled() ? u'e' : u'-';
            s += u' ';
        }
        return s.trimmed();
    }
    QStringList okumalar() const {
        // The screen's three reads; other requests, such as those of the merge section, are
        // filtered out. The result keeps the order in which they reached the service.
        static const QStringList izlenen{"capraz_eslesmeler", "erisim_talepler", "katilma_talepler"};
        QStringList l;
        for (const auto& i : o->servis.istekler())
            if (izlenen.contains(i.eylem())) l << i.eylem();
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        o->yukle();
    }
    void cleanup() {
        o.reset();
        // The scale is global state that resimler changes, so it is put back for the next test.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // Empty answers: the two lines of the match sections, no join or view sections; the three
    // reads in order, none of them, nor the merge section's own, naming a tree.
    void bos() {
        // The answers have no "gelen" and no "giden" at all; missing lists must count as empty
        // ones.
        auto* e = hazirAc(R"({"ok":true})", R"({"ok":true})", R"({"ok":true})");
        QCOMPARE(yazi(e, "gelenYok"), QString::fromUtf8("Yanıt bekleyen istek yok."));
        QCOMPARE(yazi(e, "gidenYok"), QString::fromUtf8("Henüz istek göndermediniz."));
        for (const char* ad : {"katilmaBolumu", "erisimBolumu", "gidenKatilmaBolumu", "gidenErisimBolumu"})
            QVERIFY2(!gorunur(e, ad), ad);
        QCOMPARE(okumalar(), (QStringList{"capraz_eslesmeler", "erisim_talepler", "katilma_talepler"}));
        // The merge section asks by itself and may do so later than the screen, so the loop below
        // must wait until that request is on record.
        QTRY_VERIFY(!o->servis.istekler("birlesme_talepler").isEmpty());
        // The two skipped actions are left out of the check, so they may name a tree.
        for (const auto& i : o->servis.istekler())
            if (i.eylem() != u"birlesme_adaylar" && i.eylem() != u"fark_listesi")
                QVERIFY2(!i.sorguDegeri(QStringLiteral("agac_id")), qPrintable(i.eylem()));
    }

    // Every section with its cards and rows, in the screen's order.
    void icerik() {
        auto* e = hazirAc();
        QVERIFY(e->birlesmeBolumu());
        QVERIFY(!gorunur(e, "gelenYok"));
        QVERIFY(!gorunur(e, "gidenYok"));
        QWidget* katilma = liste(e, "gelenKatilmalar")->satir(0);
        QCOMPARE(yazi(katilma, "isteyen"), QStringLiteral("Zeynep"));
        // The sentence is built from the tree and the person of the request, here "Yılmaz" and
        // Zeynep Yılmaz.
        QCOMPARE(yazi(katilma, "istekMetni"),
                 QString::fromUtf8(
                     "\"Yılmaz\" ağacınızdaki Zeynep Yılmaz kişisinin kendisi olduğunu söylüyor. Kabul "
                     "ederseniz ağaca katkıcı olarak katılır, bu profile bağlanır ve aile üyeleriyle "
                     "mesajlaşabilir."));
        // The quotation marks are added by the screen; the answer holds the bare words.
        QCOMPARE(yazi(katilma, "not"), QString::fromUtf8("“Ben kızıyım”"));
        // Match requests use the cross-match card, so the cast must succeed before its title is
        // read.
        auto* kart = qobject_cast<CaprazKart*>(liste(e, "gelenEslesmeler")->satir(0));
        QVERIFY(kart);
        QVERIFY(kart->baslik()->text().startsWith(QStringLiteral("Ali Kaya")));
        QCOMPARE(yazi(kart, "soran"),
                 QString::fromUtf8("Veli Kaya, sizin ağacınızdaki Ali Yılmaz için soruyor:"));
        // A known status becomes a label and is followed by the tree after a dot. The second row
        // has no tree, so the separator goes too, and its unknown status appears as it came.
        QCOMPARE(satirlar(e, "gidenEslesmeler"),
                 (QStringList{QString::fromUtf8("Ayşe Yılmaz: Yanıt bekleniyor · Kaya"),
                              QStringLiteral("Can Yılmaz: xyz")}));
        QWidget* erisim = liste(e, "gelenErisimler")->satir(0);
        // The empty note leaves no visible label, unlike the join card above.
        QCOMPARE(yazi(erisim, "not"), QString());
        QVERIFY(yazi(erisim, "istekMetni")
                    .startsWith(QString::fromUtf8("\"Yılmaz\" ağacının tamamını görmek istiyor.")));
        // Only the waiting request can be withdrawn. The confirmed one shows its label and no
        // button.
        QCOMPARE(satirlar(e, "gidenKatilmalar"),
                 (QStringList{QString::fromUtf8("Mehmet Demir: Yanıt bekleniyor · Demir [Geri çek]"),
                              QString::fromUtf8("Ali Şahin: Kabul edildi")}));
        QCOMPARE(satirlar(e, "gidenErisimler"),
                 (QStringList{QString::fromUtf8("Ova: Yanıt bekleniyor [Geri çek]"),
                              QString::fromUtf8("Dağ: İzin verilmedi")}));
        // Join requests come before "Size gelen istekler", view requests after the sent matches.
        const auto y = [e](const char* ad) {
            return e->findChild<QWidget*>(QLatin1String(ad))->mapTo(e, QPoint()).y();
        };
        QVERIFY(y("birlesmeBolumu") < y("katilmaBolumu"));
        QVERIFY(y("katilmaBolumu") < y("gelenEslesmeler"));
        QVERIFY(y("gelenEslesmeler") < y("gidenEslesmeler"));
        QVERIFY(y("gidenEslesmeler") < y("erisimBolumu"));
        QVERIFY(y("erisimBolumu") < y("gidenKatilmaBolumu"));
        QVERIFY(y("gidenKatilmaBolumu") < y("gidenErisimBolumu"));
    }

    void durumEtiketi_data() {
        // The kind travels as an int and is cast back to Tur in the test.
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("etiket");
        const std::pair<Tur, const char*> turler[] = {
            {Tur::Eslesme, "match"}, {Tur::Katilma, "join"}, {Tur::Erisim, "view"}};
        // The confirmed and refused labels differ by kind and stand in the order of `turler`,
        // because index i picks from both lists; a new kind must be added to all three.
        const QStringList onay{QString::fromUtf8("Onaylandı"), QString::fromUtf8("Kabul edildi"),
                               QString::fromUtf8("İzin verildi")};
        const QStringList red{QString::fromUtf8("Farklı kişi"), QString::fromUtf8("Kabul edilmedi"),
                              QString::fromUtf8("İzin verilmedi")};
        for (int i = 0; i < 3; ++i) {
            const auto [tur, ad] = turler[i];
            // Waiting reads the same for each kind, so the text is written once.
            QTest::addRow("%s waiting", ad)
                << int(tur) << "bekliyor" << QString::fromUtf8("Yanıt bekleniyor");
            QTest::addRow("%s confirmed", ad) << int(tur) << "onaylandi" << onay[i];
            QTest::addRow("%s refused", ad) << int(tur) << "reddedildi" << red[i];
            // A status the screen does not know passes through unchanged, not as an empty text.
            QTest::addRow("%s unknown", ad) << int(tur) << "xyz"
                                            << "xyz";
        }
    }
    void durumEtiketi() {
        QFETCH(int, tur);
        QFETCH(QString, durum);
        QFETCH(QString, etiket);
        QCOMPARE(eslesmeler_ekrani::durumEtiketi(Tur(tur), durum), etiket);
    }

    // Held incoming requests of three kinds with one id: answering the match request holds only
    // its buttons; after it, its note, the three reads again and the buttons free.
    void mesgul() {
        auto* e = hazirAc();
        QCOMPARE(dugmeler(e), QStringLiteral("ee ee ee"));
        // Held before the click, so that the request stays open while the buttons are examined.
        o->servis.tut(QStringLiteral("capraz_eslesme_yanit"));
        QSignalSpy bitti(e, &EslesmelerEkrani::islemBitti);
        QTest::mouseClick(liste(e, "gelenEslesmeler")->satir(0)->findChild<Dugme*>(QStringLiteral("evet")),
                          Qt::LeftButton);
        QTRY_COMPARE(o->servis.istekler("capraz_eslesme_yanit").size(), 1);
        // Both buttons of the match card are off, the one tapped and its counterpart, while the
        // other cards with the same id stay usable.
        QCOMPARE(dugmeler(e), QStringLiteral("-- ee ee"));
        // The busy mark goes by kind and id together; by id alone, 5 would hold all three cards.
        QVERIFY(e->mesgulMu(Tur::Eslesme, 5));
        QVERIFY(!e->mesgulMu(Tur::Katilma, 5));
        QVERIFY(!e->mesgulMu(Tur::Erisim, 5));
        QCOMPARE(o->servis.istekler("capraz_eslesme_yanit").front().govde,
                 QByteArray(R"({"id":5,"karar":"evet"})"));
        // The answer is still held here, so clearing now leaves only the requests that follow it
        // for the check below.
        o->servis.kayitlariSil();
        o->servis.birak(QStringLiteral("capraz_eslesme_yanit"));
        QTRY_COMPARE(bitti.size(), 1);
        // The whole log is compared, so a second message would fail the test as well.
        QCOMPARE(o->sunum.gunluk(), QStringList{QString::fromUtf8("mesaj: Eşleşme onaylandı.")});
        QCOMPARE(okumalar(), (QStringList{"capraz_eslesmeler", "erisim_talepler", "katilma_talepler"}));
        QCOMPARE(dugmeler(e), QStringLiteral("ee ee ee"));
        // Waited for separately, since the merge section may send its read after islemBitti.
        QTRY_COMPARE(o->servis.istekler("birlesme_talepler").size(), 1);  // the section reloads with it
    }

    // Each answer: its action, its body and its note; a refusal shows the error and reloads
    // nothing.
    void yanitlar_data() {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("gunluk");
        const QByteArray ok = R"({"ok":true})";
        // Only the refusing answer is listed, because mesgul already covers "evet" for matches.
        QTest::newRow("match, different")
            << "gelenEslesmeler"
            << "hayir"
            << "capraz_eslesme_yanit" << ok << QByteArray(R"({"id":5,"karar":"hayir"})")
            << QString::fromUtf8("mesaj: Farklı kişi olarak bildirildi.");
        QTest::newRow("join, accept") << "gelenKatilmalar"
                                      << "kabulEt"
                                      << "katilma_yanit" << ok << QByteArray(R"({"id":5,"karar":"evet"})")
                                      << QString::fromUtf8("mesaj: Kabul edildi; artık ağacınızın üyesi.");
        QTest::newRow("join, refuse") << "gelenKatilmalar"
                                      << "reddet"
                                      << "katilma_yanit" << ok << QByteArray(R"({"id":5,"karar":"hayir"})")
                                      << QString::fromUtf8("mesaj: İstek reddedildi.");
        QTest::newRow("view, accept") << "gelenErisimler"
                                      << "kabulEt"
                                      << "erisim_yanit" << ok << QByteArray(R"({"id":5,"karar":"evet"})")
                                      << QString::fromUtf8("mesaj: İzin verildi; artık ağacınızı görebilir.");
        QTest::newRow("view, refuse") << "gelenErisimler"
                                      << "reddet"
                                      << "erisim_yanit" << ok << QByteArray(R"({"id":5,"karar":"hayir"})")
                                      << QString::fromUtf8("mesaj: İstek reddedildi.");
        // The request goes out exactly as in the accepting row; only the service's answer differs.
        QTest::newRow("view, failed")
            << "gelenErisimler"
            << "kabulEt"
            << "erisim_yanit" << QByteArray(R"({"ok":false,"message":"Olmadı"})")
            << QByteArray(R"({"id":5,"karar":"evet"})") << QString::fromUtf8("mesaj hata: Olmadı");
    }
    void yanitlar() {
        QFETCH(QString, liste);
        QFETCH(QString, dugme);
        QFETCH(QString, eylem);
        QFETCH(QByteArray, cevap);
        QFETCH(QByteArray, govde);
        QFETCH(QString, gunluk);
        auto* e = hazirAc();
        // Set after opening, as the screen asks for this action only when a button is tapped.
        o->servis.yanitla(eylem, YerelYanit::json(cevap));
        QSignalSpy bitti(e, &EslesmelerEkrani::islemBitti);
        // The fetched text `liste` hides the helper of the same name, so the helper is called
        // through the class.
        QTest::mouseClick(
            TstEslesmeler::liste(e, liste.toLatin1().constData())->satir(0)->findChild<Dugme*>(dugme),
            Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(o->servis.istekler(eylem).front().govde, govde);
        QCOMPARE(o->sunum.gunluk(), QStringList{gunluk});
        // Opening the screen made the first read. A successful answer adds a second one, a refused
        // answer leaves it at 1.
        QCOMPARE(o->servis.istekler("capraz_eslesmeler").size(), cevap.contains("false") ? 1 : 2);
        // The buttons are free again in both outcomes, so a failed answer can be tried once more.
        QCOMPARE(dugmeler(e), QStringLiteral("ee ee ee"));
    }

    // "Geri çek" posts the id with no question and no note, and reloads.
    void iptal_data() {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QByteArray>("govde");
        // The ids 21 and 31 are those of the first sent rows, the ones still waiting.
        QTest::newRow("join") << "gidenKatilmalar"
                              << "katilma_iptal" << QByteArray(R"({"id":21})");
        QTest::newRow("view") << "gidenErisimler"
                              << "erisim_iptal" << QByteArray(R"({"id":31})");
    }
    void iptal() {
        QFETCH(QString, liste);
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        auto* e = hazirAc();
        QSignalSpy bitti(e, &EslesmelerEkrani::islemBitti);
        auto* s = static_cast<ListeSatiri*>(TstEslesmeler::liste(e, liste.toLatin1().constData())->satir(0));
        // The first row is the waiting one, so the widget at its end is the withdraw button.
        QTest::mouseClick(s->sonda(), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        // The body holds the id alone; unlike an answer it carries no decision.
        QCOMPARE(o->servis.istekler(eylem).front().govde, govde);
        // One read from opening and one from the reload after the withdrawal.
        QCOMPARE(o->servis.istekler("capraz_eslesmeler").size(), 2);
        // Nothing was presented to the user in between, so a single tap is enough to withdraw.
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // A failed first read ends the load in the list with its error and keeps what was shown; the
    // two others then are not read. Their own failures count as empty and show nothing.
    void hatalar() {
        // Serves one read only, so the good answers that hazirAc sets afterwards come into use
        // from the next load on.
        o->servis.birKezYanitla("capraz_eslesmeler", YerelYanit::json(R"({"ok":false,"message":"Yok"})"));
        // This returns although the read failed: the screen settles in its content state, not in
        // the error state.
        auto* e = hazirAc();
        QCOMPARE(o->sunum.gunluk(), QStringList{QStringLiteral("mesaj hata: Yok")});
        QCOMPARE(yazi(e, "gelenYok"), QString::fromUtf8("Yanıt bekleyen istek yok."));
        QVERIFY(!gorunur(e, "katilmaBolumu"));
        // The first read acts as a gate: when it fails, the other two are not sent.
        QCOMPARE(okumalar(), QStringList{"capraz_eslesmeler"});

        QSignalSpy yuklendi(e, &Ekran::yuklemeBitti);
        // This time the first read succeeds and a later one fails, with a status of 500 and a body
        // that is not JSON.
        o->servis.birKezYanitla("erisim_talepler", YerelYanit::json("x", 500));
        e->yenidenYukle();
        QTRY_COMPARE(yuklendi.size(), 1);
        QVERIFY(gorunur(e, "katilmaBolumu"));
        // The failed read feeds both view sections, incoming and sent, so both stay hidden while
        // the join section shows.
        QVERIFY(!gorunur(e, "erisimBolumu"));
        QVERIFY(!gorunur(e, "gidenErisimBolumu"));
        // Still the one message from the first load: this failure is silent.
        QCOMPARE(o->sunum.gunluk().size(), 1);

        // Third load: the first read fails again, but now there is content on screen to keep.
        o->servis.birKezYanitla("capraz_eslesmeler",
                                YerelYanit::json(R"({"ok":false,"message":"Yine yok"})"));
        e->yenidenYukle();
        QTRY_COMPARE(yuklendi.size(), 2);
        QCOMPARE(e->hal(), Ekran::Hal::Icerik);
        QVERIFY(gorunur(e, "katilmaBolumu"));
        // The row from the second load is still there, so a failed load does not clear the lists.
        QCOMPARE(liste(e, "gelenEslesmeler")->sayi(), 1);
        QCOMPARE(o->sunum.gunluk().last(), QStringLiteral("mesaj hata: Yine yok"));
    }

    // The More tab and the notifications open both screens by their routes, which this build
    // registers, as pages over what is shown.
    void rotalar_data() {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("ekran");
        QTest::newRow("matches") << "eslesmeler"
                                 << "eslesmelerEkrani";
        QTest::newRow("differences") << "farklar"
                                     << "farklarEkrani";
    }
    void rotalar() {
        QFETCH(QString, rota);
        QFETCH(QString, ekran);
        // The differences screen needs an answer for its own read; the matches row does not depend
        // on it.
        o->servis.yanitla("fark_listesi", YerelYanit::json(R"({"ok":true})"));
        // Opened without waiting, because this screen serves only as the page underneath.
        ac();
        const Rota<>& r = rota == u"farklar" ? kisi_rotalari::farklar : kisi_rotalari::eslesmeler;
        // Checked first, so that an unregistered route fails here and not as a page that never
        // comes.
        QVERIFY(o->rotalar.var(r));
        rota::git(o->baglam, r, o->gezgin->ust());
        // Depth 2 means that the new page lies over the matches screen and did not replace it.
        QTRY_COMPARE(o->gezgin->derinlik(), 2);
        QCOMPARE(o->gezgin->ust()->objectName(), ekran);
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        // Applied before the screen is built, so that its texts and sizes come out in the row's
        // language and scale.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Gives the merge section a waiting request, so that it has something to show in the
        // picture.
        o->servis.yanitla(
            "birlesme_talepler",
            YerelYanit::json(R"({"ok":true,"giden":[{"id":1,"agac":"Kıyı","durum":"bekliyor"}]})"));
        // A tall window, so that more of the long screen fits in one picture.
        o->gezgin->resize(420, 1800);
        auto* e = hazirAc();
        // The merge section loads by itself, after hazirAc may have returned, so it is waited for
        // and the layout is settled once more.
        QTRY_VERIFY(e->birlesmeBolumu()->isVisibleTo(e));
        diz(e);
        // The scale is written as 1_0 or 1_3 to keep a dot out of the name. Any scale other than
        // 1.0 gets 1_3, so a third scale would need a name of its own.
        QVERIFY(!resimKaydet(o->gezgin.get(),
                             QStringLiteral("eslesmeler_%1_%2")
                                 .arg(dil, olcek == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_3")))
                     .isEmpty());
    }
};

QTEST_MAIN(TstEslesmeler)
#include "tst_eslesmeler.moc"
