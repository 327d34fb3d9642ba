// The tree merge section and the merge result over the local service: what the section shows
// of its three reads and when it takes no space, the reads without a tree, asking for a merge,
// answering and withdrawing requests, the merge result (its note, the remaining tree selected
// and stored, the full reload, the differences opened), and answers that come too late.
#include <QApplication>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/durum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/kabuk/kabuk.h"
#include "widgets/birlesme/birlesme.h"
#include "widgets/birlesme/birlesme_bolumu.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// One incoming request and three sent ones. The sent ones cover a waiting state, an unknown state,
// which is shown as not accepted, and a completed merge, which is left out. The incoming request's
// id 5 only happens to equal the id of the session's tree: in the bodies of birlesme_yanit it
// means the request.
const QByteArray kTalepler =
    R"({"ok":true,"gelen":[{"id":5,"isteyen":"Veli Kaya","isteyen_agac":"Kaya","bizim_agac":"Yılmaz",)"
    R"("ortak":4,"ornek":["Ali","Ayşe"],"kisi_biz":40,"kisi_onlar":25,"not":"Aynı köydeniz"}],)"
    R"("giden":[{"id":1,"agac":"Kıyı","durum":"bekliyor"},{"id":2,"agac":"Dağ","durum":"x"},)"
    R"({"id":3,"agac":"Ova","durum":"tamamlandi"}]})";
// The three candidates differ in their durum, and with it in what stands at the end of their row.
// "gelen" gives a button to accept, "giden" a label saying that the request was sent, and none a
// button to ask. Tests reach them by this order, so row 2 is tree 10.
const QByteArray kAdaylar =
    R"({"ok":true,"yetki":true,"adaylar":[{"agac_id":8,"ad":"Kaya","ortak":4,"kisi_sayisi":25,)"
    R"("ornek":["Ali","Ayşe","Can"],"durum":"gelen"},{"agac_id":9,"ad":"Demir","ortak":2,"kisi_sayisi":12,)"
    R"("durum":"giden"},{"agac_id":10,"ad":"Şahin","ortak":1,"kisi_sayisi":7}]})";
const QByteArray kFarklar = R"({"ok":true,"kisiler":[{"kisi_id":2,"ad":"Ayşe"},{"kisi_id":3,"ad":"Can"}]})";
// The remaining tree 7 differs from the session's tree 5, so a switch can be told from no switch.
const QByteArray kSonuc =
    R"({"ok":true,"sonuc":{"tasinan_kisi":3,"birlesen":1,"farklilik":2,"kalan_agac_id":7}})";

}  // namespace

// Answers are registered with the session's local service, then the section is opened and waited
// for. Clicks on its widgets are followed through the recorded requests, the presenter's log and
// the routes opened. A session is built for each test and loads only when the test calls yukle(),
// so a test can set answers for that first load too.
class TstBirlesmeBolumu : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Filled by the recorder that init() registers for the differences route. One opening without
    // parameters shows as "farklar ".
    QStringList acilanlar;

    // Places the section as the navigator's root content. The answers a test needs must be
    // registered before this call, since the section starts reading as soon as it exists.
    BirlesmeBolumu* ac() {
        o->servis.kayitlariSil();  // the session's own reads before it
        auto* kap = new QWidget;
        auto* d = new QVBoxLayout(kap);
        auto* b = new BirlesmeBolumu(o->baglam, kap);
        d->addWidget(b);
        // Takes up the spare height, so the section keeps its own and a section that shows nothing
        // is not stretched.
        d->addStretch();
        o->gezgin->kokIcerikAyarla(kap);
        o->gezgin->show();
        return b;
    }
    // Registers all three reads. A test that needs other answers registers its own instead, or
    // replaces the session's before yukle().
    void hepsi() {
        o->servis.yanitla("birlesme_talepler", YerelYanit::json(kTalepler));
        o->servis.yanitla("birlesme_adaylar", YerelYanit::json(kAdaylar));
        o->servis.yanitla("fark_listesi", YerelYanit::json(kFarklar));
    }
    BirlesmeBolumu* hazirAc() {
        auto* b = ac();
        // Connecting after the section was made is early enough: the answers arrive through the
        // event loop, which has not run since.
        QSignalSpy yuklendi(b, &BirlesmeBolumu::yuklendi);
        // QTRY_COMPARE leaves the function with a plain return when it fails, which a function
        // with a result does not allow. Inside the lambda the failure is still recorded, and the
        // section is returned either way.
        [&] { QTRY_COMPARE(yuklendi.size(), 1); }();
        diz(o->gezgin.get());
        return b;
    }
    // Several rounds, because a size that changes in an inner layout reaches the outer ones only
    // through events handled in a later round.
    static void diz(QWidget* w) {
        for (int i = 0; i < 3; ++i) {
            if (w->layout()) w->layout()->activate();
            QApplication::processEvents();
        }
    }
    // False for a missing widget as well as for a hidden one. Visibility is taken relative to b,
    // so it does not depend on whether the window itself is shown.
    static bool gorunur(QWidget* b, const char* ad) {
        auto* w = b->findChild<QWidget*>(QLatin1String(ad));
        return w && w->isVisibleTo(b);
    }
    // Gives an empty string for a label that is missing, hidden or without text. An empty result
    // is therefore enough to say that the user sees nothing.
    static QString yazi(QWidget* kok, const char* ad) {
        auto* y = kok->findChild<Yazi*>(QLatin1String(ad));
        return y && y->isVisibleTo(kok) ? y->text() : QString();
    }
    // "title: line [what stands at the end]" of each row of a list.
    static QStringList satirlar(QWidget* b, const char* ad) {
        QStringList l;
        auto* liste = b->findChild<SatirListesi*>(QLatin1String(ad));
        for (int i = 0; i < liste->sayi(); ++i) {
            // The cast holds for the candidates and the sent requests. The incoming requests are
            // cards, and tests read those label by label with yazi().
            auto* s = static_cast<ListeSatiri*>(liste->satir(i));
            QString m = s->baslik()->text() + QStringLiteral(": ") + s->altBaslik()->text();
            // A button appears as "[text]", or "[text off]" while disabled, and a label as
            // "(text)". A row with neither ends after its second line, like the sent request that
            // was not accepted.
            if (auto* d = qobject_cast<QPushButton*>(s->sonda()))
                m += QStringLiteral(" [") + d->text() +
                     (d->isEnabled() ? QString() : QStringLiteral(" off")) + u']';
            else if (auto* y = qobject_cast<Yazi*>(s->sonda()))
                m += QStringLiteral(" (") + y->text() + u')';
            l << m;
        }
        return l;
    }
    QStringList gunluk() const { return o->sunum.gunluk(); }
    // The requests the section and the result send, in order.
    QStringList istekler() const {
        // The session sends other requests as well. Leaving those out lets the tests compare whole
        // lists, with "me" kept as the sign of a full reload.
        static const QStringList izlenen{"birlesme_talepler",
                                         "birlesme_adaylar",
                                         "fark_listesi",
                                         "birlesme_iste",
                                         "birlesme_yanit",
                                         "birlesme_iptal",
                                         "me"};
        QStringList l;
        for (const auto& i : o->servis.istekler())
            if (izlenen.contains(i.eylem())) l << i.eylem();
        return l;
    }

private Q_SLOTS:
    // The theme belongs to the application, so applying it once serves all tests.
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        acilanlar.clear();
        o = std::make_unique<Oturum>();
        rotaKaydet(o->rotalar, birlesme::farklar, acilanlar);
    }
    // The text scale is a global setting that the picture test changes. It goes back to 1.0 after
    // every test so that later layouts are not measured with large text.
    void cleanup() {
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The whole section: the differences card, the incoming request's card, the candidates with
    // what each offers, and the sent requests without the merged one.
    void icerik() {
        // The load selects tree 5, which the section needs for its candidates and differences. It
        // therefore comes before the section is opened.
        o->yukle();
        hepsi();
        auto* b = hazirAc();
        QVERIFY(b->isVisibleTo(b->window()));
        QCOMPARE(yazi(b, "farkBasligi"), QString::fromUtf8("Farklı bilgili kişiler (2)"));
        auto* kart = b->findChild<SatirListesi*>(QStringLiteral("gelenIstekler"))->satir(0);
        QCOMPARE(yazi(kart, "istekMetni"),
                 QString::fromUtf8(
                     "Veli Kaya, \"Kaya\" ağacını sizin \"Yılmaz\" ağacınızla birleştirmek istiyor."));
        QCOMPARE(yazi(kart, "ortak"), QString::fromUtf8("4 ortak kişi: Ali, Ayşe"));
        QVERIFY(yazi(kart, "sayilar")
                    .startsWith(QString::fromUtf8("Sizin ağaçta 40 kişi, onlarınkinde 25 kişi var.")));
        QCOMPARE(yazi(kart, "not"), QString::fromUtf8("“Aynı köydeniz”"));
        QCOMPARE(yazi(b, "adayAciklama").isEmpty(), false);
        QVERIFY(!gorunur(b, "adayYok"));
        // The first candidate has three sample names, of which the row shows two. The others have
        // none, so their line ends after the size of the tree.
        QCOMPARE(satirlar(b, "adaylar"),
                 (QStringList{QString::fromUtf8(
                                  "Kaya: 4 ortak kişi · 25 kişilik ağaç · Ali, Ayşe [Kabul et ve birleştir]"),
                              QString::fromUtf8("Demir: 2 ortak kişi · 12 kişilik ağaç (İstek gönderildi)"),
                              QString::fromUtf8("Şahin: 1 ortak kişi · 7 kişilik ağaç [Birleştirme iste]")}));
        // Three sent requests were read and two are shown. Only the waiting one can be withdrawn,
        // so only it has a button.
        QCOMPARE(satirlar(b, "gidenIstekler"),
                 (QStringList{QString::fromUtf8("Kıyı: Yanıt bekleniyor [Geri çek]"),
                              QString::fromUtf8("Dağ: Kabul edilmedi")}));
        QCOMPARE(istekler(), (QStringList{"birlesme_talepler", "birlesme_adaylar", "fark_listesi"}));
        // The candidates are read for the selected tree, while the requests go without a tree id
        // because they belong to the user.
        QCOMPARE(o->servis.istekler("birlesme_adaylar").front().deger(QStringLiteral("agac_id")),
                 QStringLiteral("5"));
        QVERIFY(!o->servis.istekler("birlesme_talepler").front().sorguDegeri(QStringLiteral("agac_id")));
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // Without anything to show and without the right the section takes no space; the right alone
    // shows the candidates' heading and its line; failed reads count as empty.
    void gorunurluk_data() {
        QTest::addColumn<QByteArray>("adaylar");
        QTest::addColumn<bool>("talepHatasi");
        QTest::addColumn<bool>("bolum");
        QTest::addColumn<bool>("adayYok");
        QTest::newRow("nothing") << QByteArray(R"({"ok":true,"yetki":false})") << false << false << false;
        // Only the boolean true grants the right. The text "true" leaves the section hidden.
        QTest::newRow("right as text")
            << QByteArray(R"({"ok":true,"yetki":"true"})") << false << false << false;
        QTest::newRow("the right alone")
            << QByteArray(R"({"ok":true,"yetki":true})") << false << true << true;
        // The right stands in an answer that says ok is false, so it does not count. The other two
        // reads fail with a body that is no JSON.
        QTest::newRow("failed reads") << QByteArray(R"({"ok":false,"yetki":true})") << true << false << false;
    }
    void gorunurluk() {
        QFETCH(QByteArray, adaylar);
        QFETCH(bool, talepHatasi);
        QFETCH(bool, bolum);
        QFETCH(bool, adayYok);
        o->yukle();
        o->servis.yanitla("birlesme_talepler",
                          talepHatasi ? YerelYanit::json("x", 500) : YerelYanit::json(R"({"ok":true})"));
        o->servis.yanitla("birlesme_adaylar", YerelYanit::json(adaylar));
        o->servis.yanitla("fark_listesi",
                          talepHatasi ? YerelYanit::json("x", 500) : YerelYanit::json(R"({"ok":true})"));
        auto* b = hazirAc();
        QCOMPARE(b->isVisibleTo(b->window()), bolum);
        // A visible section must also have a height, so one that is shown but collapsed to nothing
        // fails here.
        QCOMPARE(b->height() > 0 && b->isVisibleTo(b->window()), bolum);
        QCOMPARE(yazi(b, "adayYok"),
                 adayYok ? QString::fromUtf8("Ağacınızla ortak kişisi olan başka bir ağaç bulunamadı.")
                         : QString());
        // The failed reads are silent: the section just stays away and the user gets no error
        // message.
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // With no tree selected only the requests are read.
    void agacsiz() {
        // Has to be registered before yukle(), which would otherwise find the session's usual tree
        // and select it.
        o->servis.yanitla("agac_listesi", YerelYanit::json(R"({"ok":true,"agaclar":[]})"));
        o->yukle();
        QVERIFY(!o->durum->agacId());
        // All three answers are on offer, so the missing parts are missing because nothing was
        // asked, not because there was no data.
        hepsi();
        auto* b = hazirAc();
        QCOMPARE(istekler(), QStringList{"birlesme_talepler"});
        QVERIFY(!gorunur(b, "adayBolumu"));
        QVERIFY(!gorunur(b, "farkKarti"));
        // The sent requests do not depend on a tree, so they still show without one.
        QVERIFY(gorunur(b, "gidenBolumu"));
    }

    // Answering: refusing asks nothing; accepting asks first and sends nothing when declined;
    // each sent answer reloads the section.
    void yanit_data() {
        // onay is the reply waiting for the confirmation question. Refusing asks no question, so
        // its reply is never used, and the log proves it by holding only the final message.
        QTest::addColumn<bool>("evet");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("refuse") << false << false
                                << QStringList{QString::fromUtf8("mesaj: İstek reddedildi.")}
                                << QByteArray(R"({"id":5,"karar":"hayir"})");
        // The empty body stands for "no request may be sent". The log ends with the question,
        // without a message after it.
        QTest::newRow("accept declined")
            << true << false << QStringList{QString::fromUtf8("onaySor: Ağaçları birleştir / Birleştir")}
            << QByteArray();
        // This test registers no answer for birlesme_yanit, so no result comes back and every
        // count in the message is 0.
        QTest::newRow("accept")
            << true << true
            << QStringList{QString::fromUtf8("onaySor: Ağaçları birleştir / Birleştir"),
                           QString::fromUtf8(
                               "mesaj: Ağaçlar birleştirildi: 0 kişi taşındı, 0 kişi aynı çıktı, 0 "
                               "farklılık işaretlendi.")}
            << QByteArray(R"({"id":5,"karar":"evet"})");
    }
    void yanit() {
        QFETCH(bool, evet);
        QFETCH(bool, onay);
        QFETCH(QStringList, gunluk);
        QFETCH(QByteArray, govde);
        o->yukle();
        hepsi();
        auto* b = hazirAc();
        // The reply must be in the queue before the click, since the question is answered from
        // there as soon as it is asked.
        o->sunum.cevaplar << onay;
        auto* kart = b->findChild<SatirListesi*>(QStringLiteral("gelenIstekler"))->satir(0);
        QSignalSpy bitti(b, &BirlesmeBolumu::islemBitti);
        QTest::mouseClick(
            kart->findChild<Dugme*>(evet ? QStringLiteral("kabulEt") : QStringLiteral("reddet")),
            Qt::LeftButton);
        // The signal also comes when the question was declined, so all three rows can wait for it.
        QTRY_COMPARE(bitti.size(), 1);
        // The column of the same name hides the member function, hence the explicit this.
        QCOMPARE(this->gunluk(), gunluk);
        const auto gonderilen = o->servis.istekler("birlesme_yanit");
        QCOMPARE(gonderilen.size(), govde.isEmpty() ? 0 : 1);
        if (!govde.isEmpty()) {
            QCOMPARE(gonderilen.front().govde, govde);
            // Two reads of the requests: the one on opening and the reload after the answer was
            // sent.
            QCOMPARE(o->servis.istekler("birlesme_talepler").size(), 2);
        }
        // Whichever way it ended, no row may stay locked.
        QVERIFY(b->mesgul().isEmpty());
    }

    // Asking: the dialog's note goes trimmed with both trees; the candidate is held meanwhile;
    // an immediate merge shows the result instead of the sent note; a dismissed dialog sends
    // nothing; a refusal shows its error and frees the button.
    void iste_data() {
        // The dialog's result: a text is the note to send, and a null value means that the user
        // closed the dialog.
        QTest::addColumn<QVariant>("dialog");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("gunluk");
        // The spaces around the note must not reach the service. The same body, with "Merhaba"
        // alone, is expected in every row that sends something.
        QTest::newRow("sent") << QVariant(QStringLiteral("  Merhaba  "))
                              << QByteArray(R"({"ok":true,"durum":"bekliyor"})")
                              << QStringList{QString::fromUtf8("diyalog: birlesmeIstegi"),
                                             QString::fromUtf8(
                                                 "mesaj: Birleştirme isteğiniz gönderildi. Kabul edilince "
                                                 "bildirim alacaksınız.")};
        // The request was settled at once, so the counts of the merge are shown instead of the
        // sent note. The answer has no farklilik, which therefore reads as 0.
        QTest::newRow("merged at once")
            << QVariant(QStringLiteral("Merhaba"))
            << QByteArray(R"({"ok":true,"durum":"tamamlandi","sonuc":{"tasinan_kisi":3,"birlesen":1}})")
            << QStringList{
                   QString::fromUtf8("diyalog: birlesmeIstegi"),
                   QString::fromUtf8("mesaj: Ağaçlar birleştirildi: 3 kişi taşındı, 1 kişi aynı çıktı, 0 "
                                     "farklılık işaretlendi.")};
        QTest::newRow("refused") << QVariant(QStringLiteral("Merhaba"))
                                 << QByteArray(R"({"ok":false,"message":"Olmaz"})")
                                 << QStringList{QString::fromUtf8("diyalog: birlesmeIstegi"),
                                                QString::fromUtf8("mesaj hata: Olmaz")};
        QTest::newRow("dismissed") << QVariant() << QByteArray()
                                   << QStringList{QString::fromUtf8("diyalog: birlesmeIstegi")};
    }
    void iste() {
        QFETCH(QVariant, dialog);
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, gunluk);
        o->yukle();
        hepsi();
        auto* b = hazirAc();
        o->sunum.cevaplar << dialog;
        o->servis.yanitla("birlesme_iste", YerelYanit::json(cevap));
        // Holds the answer back until birak(), so that the locked state between the click and the
        // answer can be looked at.
        o->servis.tut(QStringLiteral("birlesme_iste"));
        QSignalSpy bitti(b, &BirlesmeBolumu::islemBitti);
        auto* liste = b->findChild<SatirListesi*>(QStringLiteral("adaylar"));
        // Row 2 is tree 10, the only candidate with no request in either direction and so the one
        // with a button to ask.
        QTest::mouseClick(static_cast<ListeSatiri*>(liste->satir(2))->sonda(), Qt::LeftButton);
        if (dialog.isNull()) {
            // There is no signal to wait for here, so a short wait gives an unwanted request time
            // to arrive.
            QTest::qWait(50);
            QCOMPARE(this->gunluk(), gunluk);
            QVERIFY(o->servis.istekler("birlesme_iste").isEmpty());
            return;
        }
        QTRY_COMPARE(o->servis.istekler("birlesme_iste").size(), 1);
        // The key of a candidate is "i" followed by its tree id. It locks that row alone, which is
        // why the first candidate's button is still enabled below.
        QCOMPARE(b->mesgul(), QSet<QString>{QStringLiteral("i10")});
        QCOMPARE(satirlar(b, "adaylar").at(2),
                 QString::fromUtf8("Şahin: 1 ortak kişi · 7 kişilik ağaç [Birleştirme iste off]"));
        QVERIFY(satirlar(b, "adaylar").at(0).endsWith(QString::fromUtf8("[Kabul et ve birleştir]")));
        // The session's tree is the one that asks and the candidate is the target. Exchanging the
        // two would still be a well-formed request.
        QCOMPARE(o->servis.istekler("birlesme_iste").front().govde,
                 QByteArray(R"({"agac_id":5,"hedef_agac_id":10,"not":"Merhaba"})"));
        o->servis.birak(QStringLiteral("birlesme_iste"));
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(this->gunluk(), gunluk);
        QVERIFY(b->mesgul().isEmpty());
        QCOMPARE(satirlar(b, "adaylar").at(2),
                 QString::fromUtf8("Şahin: 1 ortak kişi · 7 kişilik ağaç [Birleştirme iste]"));
        // Only the refused answer contains "false". A refusal changes nothing on the service, so
        // the section keeps the one read from its opening, while the other rows read the requests
        // a second time.
        QCOMPARE(o->servis.istekler("birlesme_talepler").size(), cevap.contains("false") ? 1 : 2);
    }

    // The dialog's note holds two lines of at most 300 characters and counts them.
    void istekIcerigi() {
        // The dialog's content has no parent here, so the test owns it and has to release it.
        std::unique_ptr<QWidget> w(birlesme_bolumu::istekIcerigi());
        auto* alan = w->findChild<QPlainTextEdit*>(QStringLiteral("not"));
        QVERIFY(alan);
        // The text is set by code, not typed, so the limit must hold for any change of the text.
        // Of 320 characters 300 are kept, and the counter has to show the shortened length.
        alan->setPlainText(QString(320, u'a'));
        QCOMPARE(alan->toPlainText().size(), 300);
        QCOMPARE(yazi(w.get(), "sayac"), QStringLiteral("300/300"));
        QCOMPARE(alan->accessibleName(), QString::fromUtf8("Kısa not (isteğe bağlı)"));
    }

    // Withdrawing posts the request's id, asks nothing and reloads.
    void iptal() {
        o->yukle();
        hepsi();
        auto* b = hazirAc();
        QSignalSpy bitti(b, &BirlesmeBolumu::islemBitti);
        auto* liste = b->findChild<SatirListesi*>(QStringLiteral("gidenIstekler"));
        // Row 0 is the waiting request with id 1, whose end holds the button to withdraw. The row
        // below it has no such button.
        QTest::mouseClick(static_cast<ListeSatiri*>(liste->satir(0))->sonda(), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(o->servis.istekler("birlesme_iptal").front().govde, QByteArray(R"({"id":1})"));
        // One read on opening and one after the withdrawal, which is how the request leaves the
        // list.
        QCOMPARE(o->servis.istekler("birlesme_talepler").size(), 2);
        // Neither a question nor a message appears on the way.
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // The merge result: the counts (0 when absent), the remaining tree selected and stored, the
    // full reload, the differences only when some were marked.
    void sonuc_data() {
        QTest::addColumn<QByteArray>("cevap");
        // The underscore is needed because not is an operator word in C++.
        QTest::addColumn<QString>("not_");
        QTest::addColumn<qint64>("agac");
        QTest::addColumn<QStringList>("acilan");
        QTest::newRow("all")
            << kSonuc
            << QString::fromUtf8(
                   "Ağaçlar birleştirildi: 3 kişi taşındı, 1 kişi aynı çıktı, 2 farklılık işaretlendi.")
            << qint64(7) << QStringList{"farklar "};
        // Without kalan_agac_id the selected tree stays as it was, and with a farklilik of 0 the
        // differences are not opened. The missing birlesen reads as 0.
        QTest::newRow("no differences, no tree")
            << QByteArray(R"({"ok":true,"sonuc":{"tasinan_kisi":3,"farklilik":0}})")
            << QString::fromUtf8(
                   "Ağaçlar birleştirildi: 3 kişi taşındı, 0 kişi aynı çıktı, 0 farklılık işaretlendi.")
            << qint64(5) << QStringList{};
        // An answer without any sonuc is still reported as a merge, with every count at 0, and
        // still brings the full reload.
        QTest::newRow("no result")
            << QByteArray(R"({"ok":true})")
            << QString::fromUtf8(
                   "Ağaçlar birleştirildi: 0 kişi taşındı, 0 kişi aynı çıktı, 0 farklılık işaretlendi.")
            << qint64(5) << QStringList{};
    }
    void sonuc() {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, not_);
        QFETCH(qint64, agac);
        QFETCH(QStringList, acilan);
        o->yukle();
        auto* kim = new QWidget;
        o->gezgin->kokIcerikAyarla(kim);
        // The first load has asked for the user already, so the reload is measured against this
        // count and must add exactly one.
        const qsizetype me = o->servis.istekler("me").size();
        bekle(birlesme::birlesmeSonucu(o->baglam, kim, *Kayit::ayristir(cevap)));
        QCOMPARE(gunluk(), QStringList{QStringLiteral("mesaj: ") + not_});
        QCOMPARE(o->durum->agacId(), agac);
        // The preference is written only when the tree changes. In the rows that stay with tree 5
        // nothing is stored, rather than a 5.
        QCOMPARE(o->tercihler.tamsayi(QStringLiteral("agac_id")),
                 agac == 7 ? std::optional<qint64>(7) : std::optional<qint64>());
        QCOMPARE(o->servis.istekler("me").size(), me + 1);
        // Waited for, since the differences may open after the task itself has ended. In the rows
        // that expect none, the empty list matches at once.
        QTRY_COMPARE(acilanlar, acilan);
    }

    // A failed switch to the remaining tree reaches the caller; nothing after it runs.
    void sonucAgacHatasi() {
        o->yukle();
        auto* kim = new QWidget;
        o->gezgin->kokIcerikAyarla(kim);
        // Registered after yukle(), which needs this very action to succeed for tree 5.
        o->servis.yanitla("agac_getir", YerelYanit::json(R"({"ok":false,"message":"Ağaç yok"})"));
        const qsizetype me = o->servis.istekler("me").size();
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 bekle(birlesme::birlesmeSonucu(o->baglam, kim, *Kayit::ayristir(kSonuc))));
        // The count is unchanged, so the full reload was not started after the failed switch.
        QCOMPARE(o->servis.istekler("me").size(), me);
        // An opening could still be waiting in the event loop, so it gets a moment to show itself.
        QTest::qWait(20);
        QVERIFY(acilanlar.isEmpty());
    }

    // Accepting a merge that leaves tree 7: the shell shows tree 7, the preferences hold it, and
    // the candidates of tree 5 that arrive after it are dropped.
    void kalanAgac() {
        // Answers by the tree that is asked for. Actions it does not handle return nullopt and
        // fall through to the answers registered with yanitla().
        o->servis.isleyiciKoy([](const YerelIstek& i) -> std::optional<YerelYanit> {
            const QString agac = i.deger(QStringLiteral("agac_id"));
            if (i.eylem() == u"agac_getir")
                return YerelYanit::json(
                    agac == u"7" ? R"({"ok":true,"agac":{"id":7,"ad":"Kaya ailesi","rol":"sahip"}})"
                                 : R"({"ok":true,"agac":{"id":5,"ad":"Yılmaz ailesi","rol":"sahip"}})");
            if (i.eylem() != u"birlesme_adaylar") return std::nullopt;
            if (agac == u"7")
                return YerelYanit::json(R"({"ok":true,"adaylar":[{"agac_id":11,"ad":"Yeni"}]})");
            YerelYanit gec = YerelYanit::json(R"({"ok":true,"adaylar":[{"agac_id":12,"ad":"Eski"}]})");
            // Long enough for the merge, the switch to tree 7 and the new candidates to finish
            // first, so that the old answer really comes last.
            gec.gecikmeMs = 1500;
            return gec;
        });
        o->yukle();
        auto* kabuk = new Kabuk(o->baglam);
        // The shell is the root and the section lies on a page pushed over it. This way the test
        // can see the shell follow the new tree while the page is still open.
        o->gezgin->kokIcerikAyarla(kabuk);
        o->gezgin->show();
        QTRY_COMPARE(kabuk->kapi(), Kabuk::Kapi::Sekmeler);
        auto* agacAdi = kabuk->findChild<Yazi*>(QStringLiteral("agacAdi"));
        QTRY_COMPARE(agacAdi->text(), QString::fromUtf8("Yılmaz ailesi"));

        o->servis.yanitla("birlesme_talepler", YerelYanit::json(kTalepler));
        o->servis.yanitla("birlesme_yanit", YerelYanit::json(kSonuc));
        auto* kap = new QWidget;
        auto* d = new QVBoxLayout(kap);
        auto* b = new BirlesmeBolumu(o->baglam, kap);
        d->addWidget(b);
        // Started without waiting, since the page is to stay open while the test works on it.
        gorev::baslat(o->gezgin->push(kap));
        QSignalSpy yuklendi(b, &BirlesmeBolumu::yuklendi);
        QSignalSpy bitti(b, &BirlesmeBolumu::islemBitti);
        // Tree 5's request must have left before the merge begins. Otherwise there would be no
        // late answer to drop.
        QTRY_COMPARE(o->servis.istekler("birlesme_adaylar").size(), 1);  // tree 5's, still on its way
        o->sunum.cevaplar << true;
        // The 5 is the id of the incoming request, not of the tree. The reply queued above
        // confirms the question that accepting asks.
        gorev::baslat(b->yanit(5, true));
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(o->durum->agacId(), 7);
        QCOMPARE(o->tercihler.tamsayi(QStringLiteral("agac_id")), std::optional<qint64>(7));
        QTRY_COMPARE(agacAdi->text(), QString::fromUtf8("Kaya ailesi"));
        QCOMPARE(acilanlar, QStringList{"farklar "});
        // Both loads have ended: the newer one's answer shown, tree 5's late one dropped.
        QTRY_COMPARE(yuklendi.size(), 2);
        // Both loads report their end, the overtaken one too. Waiting for the second signal makes
        // sure that the late answer has arrived before the list is checked, for a check made
        // earlier would pass without proving anything.
        QCOMPARE(o->servis.istekler("birlesme_adaylar").size(), 2);
        QCOMPARE(o->servis.istekler("birlesme_adaylar").at(1).deger(QStringLiteral("agac_id")),
                 QStringLiteral("7"));
        auto* adaylar = b->findChild<SatirListesi*>(QStringLiteral("adaylar"));
        QCOMPARE(adaylar->sayi(), 1);
        // "Yeni" comes from tree 7's answer. "Eski" here would mean that the late answer for tree
        // 5 had overwritten it.
        QCOMPARE(static_cast<ListeSatiri*>(adaylar->satir(0))->baslik()->text(), QStringLiteral("Yeni"));
    }

    // One row for each pairing of language and text scale, and each row saves its own picture.
    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        // The language and the scale are set before the session loads and the section is built, so
        // every text is made and measured with them from the start.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        o->yukle();
        hepsi();
        // The size is set before the section is opened, because hazirAc() runs the layout and the
        // picture is taken right after it.
        o->gezgin->resize(420, 1400);  // the whole section, which a scroll page holds on screen
        hazirAc();
        // An empty result means that the picture could not be saved. The scale is written as 1_0
        // or 1_3 to keep a dot out of the name.
        QVERIFY(!resimKaydet(o->gezgin.get(),
                             QStringLiteral("birlesme_bolumu_%1_%2")
                                 .arg(dil, olcek == 1.0 ? QStringLiteral("1_0") : QStringLiteral("1_3")))
                     .isEmpty());
    }
};

// The section is made of widgets, so the tests run under a QApplication, which is also what
// initTestCase() gives the theme to.
QTEST_MAIN(TstBirlesmeBolumu)
#include "tst_birlesme_bolumu.moc"
