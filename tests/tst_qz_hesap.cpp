// The shared account module over the local service: the short language code, when the
// catalogue is asked for and what it may carry, the placeholders, the requests to the
// registration endpoint with every kind of failure, and the message of an answer.

#include <QTest>
#include <memory>

#include "core/istemci/baglanti_kurallari.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"
#include "destek/qz_hesap_duzeni.h"
#include "destek/yerel_servis.h"
#include "qz_hesap_ekranlari.h"

// Lets whole answers be table columns: addColumn() and QFETCH carry them in a QVariant, which
// needs the type to be known to the meta-type system.
Q_DECLARE_METATYPE(YerelYanit)

using namespace std::chrono_literals;

namespace {
const QString kKatalog = qz_hesap::kKatalogYolu;
const QString kKayit = qz_hesap::kKayitYolu;

// An ordinary JSON answer that the service holds back for ms milliseconds, for tests in which the
// client's limit passes first.
YerelYanit gecikmeli(QByteArray govde, int ms) {
    YerelYanit y = YerelYanit::json(std::move(govde));
    y.gecikmeMs = ms;
    return y;
}
}  // namespace

// Each test registers answers with the local service, sets dilKodu and calls hazirla() or istek().
// It then compares the module's texts and answers with the requests the service has recorded.
class QzHesapTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;
    // Works over the network object and the origin that belong to o, so it is made after o and
    // released before it.
    std::unique_ptr<QzHesap> h;
    // The module reads this through the function given to qzHesapKur(), so a test changes the
    // language by assigning here. The change takes effect at the next hazirla().
    QString dilKodu;

    // Catalogue requests are found by their path, so requests to the registration endpoint never
    // count among them.
    QList<YerelIstek> katalogIstekleri() const {
        QList<YerelIstek> sonuc;
        for (const auto& i : o->servis.istekler())
            if (i.yol == kKatalog) sonuc << i;
        return sonuc;
    }
    // A catalogue request names no action, so its answer is registered without one and matched by
    // the path. A later call replaces the answer for the same path.
    void katalogYanitla(const QByteArray& govde, int durum = 200) {
        o->servis.yanitla(QString(), YerelYanit::json(govde, durum), kKatalog);
    }

private Q_SLOTS:
    // Every test starts in Turkish, for which no catalogue is asked, so the record of requests is
    // empty until the test chooses another language.
    void init() {
        o = std::make_unique<IstemciDuzeni>();
        dilKodu = QStringLiteral("tr");
        h = qzHesapKur(o->servis.koken(), &o->ag, [this] { return dilKodu; });
    }
    void cleanup() {
        h.reset();
        o.reset();
    }

    // The code is cut at its first separator, hyphen or underscore, and put in lower case. "pt_BR"
    // gives "pt", and a code without a separator, such as "EN", is only lowered.
    void kisa_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tire") << "pt-br"
                              << "pt";
        QTest::newRow("alt çizgi, büyük harf") << "pt_BR"
                                               << "pt";
        QTest::newRow("yazı sistemi") << "zh-hant"
                                      << "zh";
        // The underscore comes before the hyphen here. Looking for a hyphen first and stopping
        // there would leave "sr_latn".
        QTest::newRow("ikisi birden, alt çizgi önce") << "sr_Latn-RS"
                                                      << "sr";
        QTest::newRow("yalın") << "EN"
                               << "en";
        QTest::newRow("boş") << ""
                             << "";
    }
    void kisa() {
        QFETCH(QString, kod);
        QFETCH(QString, beklenen);
        QCOMPARE(qz_hesap::kisa(kod), beklenen);
    }

    // "tr" and "" ask nothing; any other language asks once, without Api's session or
    // language header, and is not asked again while cached.
    void katalogIstegi_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<int>("istekSayisi");
        QTest::addColumn<QString>("kisaKod");
        QTest::newRow("Türkçe") << "tr" << 0 << "";
        QTest::newRow("bölgeli Türkçe") << "tr-TR" << 0 << "";
        QTest::newRow("boş") << "" << 0 << "";
        QTest::newRow("İngiliz İngilizcesi") << "en-GB" << 1 << "en";
        QTest::newRow("Brezilya Portekizcesi") << "pt_BR" << 1 << "pt";
    }
    void katalogIstegi() {
        QFETCH(QString, dil);
        QFETCH(int, istekSayisi);
        QFETCH(QString, kisaKod);
        // The catalogue is on offer in every row, so in the rows with no request the Turkish text
        // remains because nothing was asked, not because nothing was there.
        katalogYanitla(R"({"messages":{"Geri":"Back"}})");
        dilKodu = dil;
        bekle(h->hazirla());
        // The second preparation must be served from the cache, so the number of requests stays at
        // one for the foreign languages.
        bekle(h->hazirla());
        const auto istekler = katalogIstekleri();
        QCOMPARE(int(istekler.size()), istekSayisi);
        QCOMPARE(h->tr(QStringLiteral("Geri")), istekSayisi ? QString("Back") : QString("Geri"));
        if (!istekSayisi) return;
        const YerelIstek& i = istekler.first();
        QCOMPARE(i.yontem, QByteArray("GET"));
        // The region is dropped before asking: "en-GB" sends dil=en, and the catalogue is cached
        // under the same short code.
        QCOMPARE(i.sorgu, QStringLiteral("app=qzhesap&dil=") + kisaKod);
        for (const QByteArray ad : {"Authorization", "Cookie", "X-TN-Dil"})
            QVERIFY2(!i.baslikVar(ad), ad.constData());
        QVERIFY(h->onbellekte(kisaKod));
    }

    // A catalogue that cannot be had is not kept (the next preparation asks again) and leaves
    // the catalogue in use as it was.
    void bozukKatalog_data() {
        // Every row is an answer without a usable, non-empty messages object, or no answer at all.
        // The two arrays carry "Atrás", so a reader that took its texts from them would show up in
        // the Spanish step.
        QTest::addColumn<YerelYanit>("yanit");
        QTest::newRow("HTML hata sayfası") << YerelYanit::json("<html>hata</html>", 500);
        QTest::newRow("dizi") << YerelYanit::json(R"([{"Geri":"Atrás"}])");
        QTest::newRow("boş messages") << YerelYanit::json(R"({"messages":{}})");
        QTest::newRow("messages dizi") << YerelYanit::json(R"({"messages":["Atrás"]})");
        QTest::newRow("messages yok") << YerelYanit::json(R"({"ok":true})");
        YerelYanit kopuk;
        kopuk.kopar = true;
        QTest::newRow("bağlantı koptu") << kopuk;
        YerelYanit cevapsiz;
        cevapsiz.cevapsiz = true;
        QTest::newRow("zaman aşımı") << cevapsiz;
    }
    void bozukKatalog() {
        QFETCH(YerelYanit, yanit);
        // Shortens the wait for the row that never gets an answer. The other rows finish well
        // within it.
        h->sureler.katalog = 200ms;
        // A good English catalogue comes first, so there is something in use that the failed
        // Spanish load could spoil.
        katalogYanitla(R"({"messages":{"Geri":"Back","Şifre":"Password"}})");
        dilKodu = QStringLiteral("en");
        bekle(h->hazirla());
        QCOMPARE(h->tr(QStringLiteral("Geri")), QString("Back"));

        o->servis.yanitla(QString(), yanit, kKatalog);
        dilKodu = QStringLiteral("es");
        bekle(h->hazirla());
        // The language last asked for is remembered even though its load failed. Only the cache
        // tells whether there is a catalogue for it.
        QCOMPARE(h->sonDil(), std::optional<QString>(QStringLiteral("es")));
        QVERIFY(!h->onbellekte(QStringLiteral("es")));
        QCOMPARE(h->tr(QStringLiteral("Geri")), QString("Back"));  // the English one stays
        // (Qt sends a request once more by itself when its connection drops.)
        const qsizetype sorulan = katalogIstekleri().size();
        // Nothing was cached for "es", so this has to ask again. The count is compared with the
        // one taken just before, since a dropped connection can already have added a request.
        bekle(h->hazirla());
        QTRY_VERIFY(katalogIstekleri().size() > sorulan);
    }

    // The wait ends at its limit; the load goes on and its catalogue is used once it is in.
    void gecKalanKatalog() {
        // hazirla() gives up waiting after 50 ms while the answer takes 600 ms. It therefore
        // returns with one request under way and the text still Turkish.
        h->sureler.hazirlik = 50ms;
        o->servis.yanitla(QString(), gecikmeli(R"({"messages":{"Geri":"Back"}})", 600), kKatalog);
        dilKodu = QStringLiteral("en");
        bekle(h->hazirla());
        QCOMPARE(int(katalogIstekleri().size()), 1);
        QCOMPARE(h->tr(QStringLiteral("Geri")), QString("Geri"));
        // No further call is made before this point: the late catalogue comes into use by itself
        // while the event loop runs.
        QTRY_COMPARE(h->tr(QStringLiteral("Geri")), QString("Back"));
        bekle(h->hazirla());
        // The catalogue that arrived late was cached too, so this preparation asked nothing new.
        QCOMPARE(int(katalogIstekleri().size()), 1);
    }

    // Back to Turkish: the texts show as written, and nothing is asked.
    void turkceyeDonus() {
        katalogYanitla(R"({"messages":{"Geri":"Back"}})");
        dilKodu = QStringLiteral("en");
        bekle(h->hazirla());
        dilKodu = QStringLiteral("tr");
        bekle(h->hazirla());
        QCOMPARE(h->tr(QStringLiteral("Geri")), QString("Geri"));
        dilKodu = QStringLiteral("en");
        bekle(h->hazirla());
        // English comes back from the cache: three preparations in this test, one request.
        QCOMPARE(h->tr(QStringLiteral("Geri")), QString("Back"));
        QCOMPARE(int(katalogIstekleri().size()), 1);
    }

    void tr_data() {
        QTest::addColumn<QByteArray>("katalog");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QVariantList>("argumanlar");
        QTest::addColumn<QString>("beklenen");
        // A catalogue without an entry for the texts below. It cannot simply be empty, because an
        // empty messages object is not kept and the load would count as failed.
        const QByteArray baska = R"({"messages":{"Başka":"Other"}})";
        // The placeholders are filled in the Turkish text as well, so a missing entry never leaves
        // {0} on screen when there is an argument for it.
        QTest::newRow("girdi yok, sayı") << baska << "Şifre en az {0} karakter olmalı." << QVariantList{12}
                                         << "Şifre en az 12 karakter olmalı.";
        QTest::newRow("girdi var") << QByteArray(R"({"messages":{"Şifre en az {0} karakter olmalı.":)"
                                                 R"("At least {0} characters."}})")
                                   << "Şifre en az {0} karakter olmalı." << QVariantList{12}
                                   << "At least 12 characters.";
        // An entry counts by being there, not by having text: the empty translation is shown
        // instead of the Turkish original.
        QTest::newRow("boş girdi de kullanılır")
            << QByteArray(R"({"messages":{"Geri":""}})") << "Geri" << QVariantList{} << "";
        // The arguments go in one after the other, over the whole text so far. "{0}" first becomes
        // "{1}", which the second argument then turns into "x".
        QTest::newRow("önceki argümanın getirdiği yer tutucu")
            << baska << "{0}" << QVariantList{QStringLiteral("{1}"), QStringLiteral("x")} << "x";
        QTest::newRow("her geçiş") << baska << "{0}-{0}-{1}" << QVariantList{QStringLiteral("a"), 2}
                                   << "a-a-2";
        // One argument for two placeholders: {0} is filled, {1} stays as written.
        QTest::newRow("fazla yer tutucu kalır")
            << baska << "{0} {1}" << QVariantList{QStringLiteral("a")} << "a {1}";
    }
    void tr() {
        QFETCH(QByteArray, katalog);
        QFETCH(QString, metin);
        QFETCH(QVariantList, argumanlar);
        QFETCH(QString, beklenen);
        katalogYanitla(katalog);
        dilKodu = QStringLiteral("en");
        bekle(h->hazirla());
        // Makes sure the catalogue was really loaded. The rows without an entry would give the
        // same text with no catalogue at all.
        QVERIFY(h->onbellekte(QStringLiteral("en")));
        QCOMPARE(h->tr(metin, argumanlar), beklenen);
    }

    // The body goes byte for byte in its order, with the two headers only.
    void istekGovdesi() {
        o->servis.yanitla(QStringLiteral("sifre_sifirla"), YerelYanit::json(R"({"ok":true,"mesaj":"Tamam"})"),
                          kKayit);
        Kayit alanlar = Kayit::nesne();
        // Only the caller's own field is set here. The action and the app name that the body is
        // expected to have are added by istek(), in front of it.
        alanlar.ata("eposta", QStringLiteral("a@b.co"));
        const Kayit yanit = bekle(h->istek(QStringLiteral("sifre_sifirla"), alanlar));
        QVERIFY(yanit.bayrak("ok"));
        QCOMPARE(yanit.alan("mesaj"), QString("Tamam"));
        const auto istekler = o->servis.istekler(QStringLiteral("sifre_sifirla"));
        QCOMPARE(istekler.size(), 1);
        const YerelIstek& i = istekler.first();
        QCOMPARE(i.yontem, QByteArray("POST"));
        QCOMPARE(i.yol, kKayit);
        QCOMPARE(i.sorgu, QString());
        QCOMPARE(i.govde, QByteArray(R"({"action":"sifre_sifirla","app":"tarnelo","eposta":"a@b.co"})"));
        QCOMPARE(i.baslik("Content-Type"), QByteArray("application/json"));
        QCOMPARE(i.baslik("Accept"), QByteArray("application/json"));
        // This request goes out beside the Api, so neither the session nor the language may travel
        // with it.
        for (const QByteArray ad : {"Authorization", "Cookie", "X-TN-Dil"})
            QVERIFY2(!i.baslikVar(ad), ad.constData());
    }

    // What comes back, whatever the status: a JSON object as it is, anything else the module's
    // own failure answer.
    void istekYaniti_data() {
        QTest::addColumn<YerelYanit>("yanit");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("mesaj");
        // Shared by the rows whose answer cannot be used, whether the body is no JSON object or
        // the connection was lost. Only the timeout has a text of its own.
        const QString kopuk = "Bağlantı kurulamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.";
        QTest::newRow("başarı") << YerelYanit::json(R"({"ok":true,"mail_gitti":false})") << true << ""
                                << "";
        // The status plays no part when the body is a JSON object: a 500 that explains itself
        // reaches the caller with its own code and message.
        QTest::newRow("500 ile JSON nesnesi")
            << YerelYanit::json(R"({"ok":false,"kod":"eposta_kayitli","mesaj":"Kayıtlı"})", 500) << false
            << "eposta_kayitli"
            << "Kayıtlı";
        // The text "true" is not the boolean, so it reads as false. The code "x" still comes
        // through, which shows that the object was passed on rather than replaced.
        QTest::newRow("ok metin olarak") << YerelYanit::json(R"({"ok":"true","kod":"x"})") << false << "x"
                                         << "";
        QTest::newRow("500 ile HTML")
            << YerelYanit::json("<html><body>500</body></html>", 500) << false << "ag" << kopuk;
        QTest::newRow("dizi") << YerelYanit::json(R"([{"ok":true}])") << false << "ag" << kopuk;
        QTest::newRow("boş gövde") << YerelYanit::json("") << false << "ag" << kopuk;
        YerelYanit koptu;
        koptu.kopar = true;
        QTest::newRow("bağlantı koptu") << koptu << false << "ag" << kopuk;
        // The same code "ag" as a lost connection, but a different message, so callers that look
        // only at the code treat both alike.
        YerelYanit cevapsiz;
        cevapsiz.cevapsiz = true;
        QTest::newRow("zaman aşımı")
            << cevapsiz << false << "ag"
            << "Sunucu yanıt vermedi. İnternet bağlantınızı kontrol edip tekrar deneyin.";
    }
    void istekYaniti() {
        QFETCH(YerelYanit, yanit);
        QFETCH(bool, ok);
        QFETCH(QString, kod);
        QFETCH(QString, mesaj);
        // Reached only in the row without an answer. The others are answered at once.
        h->sureler.istek = 300ms;
        o->servis.yanitla(QStringLiteral("kayit"), yanit, kKayit);
        const Kayit cevap = bekle(h->istek(QStringLiteral("kayit"), Kayit::nesne()));
        QCOMPARE(cevap.bayrak("ok"), ok);
        QCOMPARE(cevap.alan("kod"), kod);
        QCOMPARE(cevap.alan("mesaj"), mesaj);
    }

    // No service at all: the failure answer, never an exception.
    void servisYok() {
        // The module keeps the origin it was given at the start, so its request now goes to a port
        // where nobody listens.
        o->servis.durdur();
        const Kayit cevap = bekle(h->istek(QStringLiteral("kayit"), Kayit::nesne()));
        QCOMPARE(cevap.alan("kod"), QString("ag"));
        QCOMPARE(cevap.alan("mesaj"),
                 QString("Bağlantı kurulamadı. İnternet bağlantınızı kontrol edip tekrar deneyin."));
    }

    // Only https origins, and http on this machine, are ever sent to.
    void kokenKurali_data() {
        QTest::addColumn<QString>("koken");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("https") << "https://ornek.org" << true;
        QTest::newRow("http, 127.0.0.1") << "http://127.0.0.1:8080" << true;
        QTest::newRow("http, ::1") << "http://[::1]:8080" << true;
        QTest::newRow("http, localhost") << "http://localhost" << true;
        QTest::newRow("http, ağdaki makine") << "http://192.168.1.5" << false;
        QTest::newRow("http, alan adı") << "http://ornek.org" << false;
        // The local host does not help a scheme other than http or https.
        QTest::newRow("ftp") << "ftp://127.0.0.1" << false;
        QTest::newRow("boş") << "" << false;
    }
    void kokenKurali() {
        QFETCH(QString, koken);
        QFETCH(bool, kabul);
        QCOMPARE(baglanti_kurallari::kokenGuvenli(QUrl(koken)), kabul);
    }

    // An origin that is refused gets nothing: the failure answer comes without a request.
    void reddedilenKoken() {
        // Only the scheme changes. Host and port are still those of the running service, so the
        // refusal can come from nothing but the rule on origins.
        const QString koken =
            o->servis.koken().replace(QStringLiteral("http://127.0.0.1"), QStringLiteral("ftp://127.0.0.1"));
        h->baglan(koken, &o->ag);
        Kayit alanlar = Kayit::nesne();
        alanlar.ata("sifre", QStringLiteral("gizli şifre 12"));
        const Kayit cevap = bekle(h->istek(QStringLiteral("kayit"), alanlar));
        QCOMPARE(cevap.alan("kod"), QString("ag"));
        // Turkish would ask for no catalogue anyway, so another language is chosen to put the
        // catalogue request to the test as well.
        dilKodu = QStringLiteral("en");
        bekle(h->hazirla());
        // Gives a request that was sent after all time to arrive before the record is checked for
        // being empty.
        QTest::qWait(50);
        QVERIFY(o->servis.istekler().isEmpty());
    }

    // mesaj comes before message by being present, even when it is empty. With neither of them a
    // general text is used, and what is found goes through the catalogue like any other text.
    void mesaj_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("mesaj") << QByteArray(R"({"mesaj":"M","message":"E"})") << "M";
        QTest::newRow("message") << QByteArray(R"({"message":"E"})") << "E";
        QTest::newRow("ikisi de yok") << QByteArray(R"({"ok":false})") << "Something went wrong.";
        QTest::newRow("katalogdaki mesaj çevrilir")
            << QByteArray(
                   R"({"mesaj":"Bağlantı kurulamadı. İnternet bağlantınızı kontrol edip tekrar deneyin."})")
            << "Could not connect.";
        // The empty mesaj wins, and "E" is not used in its place.
        QTest::newRow("boş mesaj") << QByteArray(R"({"mesaj":"","message":"E"})") << "";
    }
    void mesaj() {
        QFETCH(QByteArray, yanit);
        QFETCH(QString, beklenen);
        // The entries are the general failure text and the connection text. "M" and "E" have none
        // and so come out unchanged.
        katalogYanitla(R"({"messages":{"Bir sorun oluştu.":"Something went wrong.",)"
                       R"("Bağlantı kurulamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.":)"
                       R"("Could not connect."}})");
        dilKodu = QStringLiteral("en");
        bekle(h->hazirla());
        // The rows are all valid JSON objects, so the parsed value can be taken without a check.
        QCOMPARE(h->mesaj(*Kayit::ayristir(yanit)), beklenen);
    }
};

// Runs without a GUI application: the module's texts and requests need an event loop but no
// widgets.
QTEST_GUILESS_MAIN(QzHesapTesti)
#include "tst_qz_hesap.moc"
