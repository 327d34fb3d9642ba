// The discover hub and the shared discover views: the twelve cards in order, what each opens by
// the keyboard, the media path and its encoding on the wire, the kinship line, the avatar's
// letter, which addresses may reach the browser, and the look.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/tema.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/kesfet/kesfet.h"
#include "ekranlar/kesfet/kesfet_ekrani.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "widgets/ag_gorsel.h"
#include "widgets/dokunulur.h"
#include "widgets/yazi.h"

// Opens the hub through its route inside a test session, then reads the outcome from records:
// acilanlar holds the names of the screens asked for, the session's URL opener the addresses, and
// its local service the media requests. The other tests call the shared helpers of the kesfet
// namespace directly. init() builds a new session for each data row and cleanup() drops it, so a
// row starts with empty records.
class TstKesfetEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    QStringList acilanlar;

    // Gives null when the hub is not on top or its window is not exposed in time. QVERIFY needs a
    // void function, so the callers check the pointer themselves. The window has to be exposed
    // before the keyboard tests give focus to a card.
    KesfetEkrani* ac() {
        o->gezgin->show();
        rota::git(o->baglam, kesfet_rotalari::kesfet, nullptr);
        if (!QTest::qWaitFor([&] { return qobject_cast<KesfetEkrani*>(o->gezgin->ust()) != nullptr; }))
            return nullptr;
        auto* e = qobject_cast<KesfetEkrani*>(o->gezgin->ust());
        if (!QTest::qWaitForWindowExposed(o->gezgin.get())) return nullptr;
        return e;
    }
    // Every screen a card may open stands in as a record of its name.
    template <class A, class S>
    void kaydedici(const Rota<A, S>& r) {
        // Puts a coroutine in the route's place that notes the name and ends with a default S, so
        // S must be default constructible. The captures live in the lambda object, not in the
        // coroutine's frame; they are read before any suspension.
        o->rotalar.degistir(r,
                            [this, ad = QString::fromLatin1(r.ad)](Baglam&, QWidget*, A) -> QCoro::Task<S> {
                                acilanlar << ad;
                                co_return S{};
                            });
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        // The picture test alone takes its language and scale from the row. The other tests
        // compare Turkish text and need the session's own language.
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
        acilanlar.clear();
        namespace ke = kesfet_rotalari;
        // Routes belong to the session, so they are replaced again for each row. Ten cards open a
        // screen; the last two open an address and have no route here.
        kaydedici(ke::oyun);
        kaydedici(ke::unluler);
        kaydedici(ke::baglanti);
        kaydedici(ke::takiplerim);
        kaydedici(ke::takvimAbone);
        kaydedici(ke::projeler);
        kaydedici(ani_rotalari::aileyeSor);
        kaydedici(ke::slaytlar);
        kaydedici(ani_rotalari::albumTarayici);
        kaydedici(ke::adCevirici);
    }
    void cleanup() {
        o.reset();
        // The text scale is set outside the session, so dropping the session would leave it on for
        // the next row.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The twelve cards in their order, whatever the role level; Tab and the arrows walk them
    // top to bottom, and Enter opens each one's screen or its help page.
    void kartlar_data() {
        QTest::addColumn<int>("rol");
        QTest::newRow("manager") << 4;
        QTest::newRow("viewer") << 1;
    }
    void kartlar() {
        QFETCH(int, rol);
        // init() has already loaded the session once; the tree's answer is changed first and then
        // loaded again, so that the hub is built with the row's role level.
        o->agacYanitla(QByteArray(R"({"id":5,"ad":"Yılmaz ailesi","rol_seviye":)") + QByteArray::number(rol) +
                       "}");
        o->yukle();
        KesfetEkrani* e = ac();
        QVERIFY(e);
        const auto kartlar = e->kartlar();
        QStringList basliklar;
        for (auto* k : kartlar) basliklar << k->findChild<Yazi*>(QStringLiteral("kartBasligi"))->text();
        QCOMPARE(basliklar, (QStringList{"Aile bilgi yarışması", "Tanınmış akrabalar", "Bağlantı bulucu",
                                         "Takip ettiklerim", "Takvimi telefona aktar", "Projeler",
                                         "Aileye sor (yapay zekâ)", "Slayt videosu", "Albüm tarayıcı",
                                         "Ad çevirici", "Soy araştırma rehberi", "Soru-cevap topluluğu"}));
        kartlar[0]->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < kartlar.size(); ++i) {
            // Odd steps use Down and even steps Tab: card 0 to 1 by Down, 1 to 2 by Tab. The key
            // goes to whatever holds the focus, so one wrong move shows at once.
            QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Down : Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), kartlar[i]);
        }
        // Focus rests on card 11 after the walk down, so the first Up must land on card 10 and the
        // last on card 0.
        for (int i = kartlar.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QCOMPARE(QApplication::focusWidget(), kartlar[i]);
        }
        for (auto* k : kartlar) {
            k->setFocus(Qt::TabFocusReason);
            QTest::keyClick(k, Qt::Key_Return);
        }
        QTRY_COMPARE(acilanlar,
                     (QStringList{"kesfet_oyun", "kesfet_unluler", "kesfet_baglanti", "kesfet_takiplerim",
                                  "kesfet_takvim_abone", "kesfet_projeler", "aileye_sor", "kesfet_slaytlar",
                                  "album_tarayici", "kesfet_ad_cevirici"}));
        const auto& urller = o->platform.urlAcici.istekler;
        // The size is compared before the elements are read, since a failed QCOMPARE leaves the
        // test before the index could run past the end.
        QCOMPARE(urller.size(), 2);
        QCOMPARE(urller[0].adres, QUrl(o->servis.koken() + "/tarnelo-rehber"));
        QCOMPARE(urller[1].adres, QUrl(o->servis.koken() + "/forum?k=tarnelo"));
    }

    // The tree goes into a, the key into k and the size into b, t for small and b for large.
    // Letters, digits and - . _ ~ stay as they are in the key; other signs are percent-encoded.
    // Left raw, "x&a=99" would add a second a to the query, and "#" would cut off everything after
    // it.
    void foto_data() {
        QTest::addColumn<qint64>("agac");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<bool>("buyuk");
        QTest::addColumn<QString>("yol");
        QTest::newRow("thumbnail") << qint64(7) << "K" << false << "/tarnelo-medya?a=7&k=K&b=t";
        QTest::newRow("large") << qint64(7) << "K" << true << "/tarnelo-medya?a=7&k=K&b=b";
        QTest::newRow("no tree") << qint64(0) << "K" << false << "/tarnelo-medya?a=0&k=K&b=t";
        QTest::newRow("plain key") << qint64(7) << "ab-9._~Z" << false << "/tarnelo-medya?a=7&k=ab-9._~Z&b=t";
        QTest::newRow("query signs") << qint64(7) << "a&b=c d" << false
                                     << "/tarnelo-medya?a=7&k=a%26b%3Dc%20d&b=t";
        QTest::newRow("another tree")
            << qint64(7) << "x&a=99" << false << "/tarnelo-medya?a=7&k=x%26a%3D99&b=t";
        QTest::newRow("plus hash slash")
            << qint64(7) << "a+b#c/d" << false << "/tarnelo-medya?a=7&k=a%2Bb%23c%2Fd&b=t";
    }
    void foto() {
        QFETCH(qint64, agac);
        QFETCH(QString, anahtar);
        QFETCH(bool, buyuk);
        QFETCH(QString, yol);
        QCOMPARE(kesfet::foto(agac, anahtar, buyuk), yol);
    }

    // The avatar asks the service for the key it was given, in the selected tree, encoded once.
    void avatarIstegi() {
        QTemporaryDir klasor;
        // Declared after the folder and before the avatar, so the avatar goes first, then the
        // store, then the folder its files are in.
        GorselDeposu gorseller(klasor.path());
        gorseller.apiAyarla(o->api.get());
        o->baglam.gorseller = &gorseller;
        // Clears what the session's loading sent, so the single media request counted below is the
        // avatar's.
        o->servis.kayitlariSil();
        kesfet::KesfetAvatar av(o->baglam, QStringLiteral("a&b=c d"), QStringLiteral("Ali"));
        QCOMPARE(av.yol(), QStringLiteral("/tarnelo-medya?a=5&k=a%26b%3Dc%20d&b=t"));
        auto medya = [&] {
            QList<YerelIstek> l;
            for (const auto& i : o->servis.istekler())
                if (i.yol == u"/tarnelo-medya") l << i;
            return l;
        };
        QTRY_COMPARE(medya().size(), 1);
        const YerelIstek istek = medya().constFirst();
        QCOMPARE(istek.deger("a"), QStringLiteral("5"));
        // The service decodes once and gets the original key back; a key encoded twice would
        // arrive as "a%26b%3Dc%20d". Three query items show that its "&" did not split it.
        QCOMPARE(istek.deger("k"), QStringLiteral("a&b=c d"));
        QCOMPARE(istek.deger("b"), QStringLiteral("t"));
        QCOMPARE(istek.sorguOgeleri.size(), 3);
    }

    // A missing name empties the line even when there is a description, and a missing description
    // leaves no dash behind. The "tur" field does not reach the text.
    void akrabalik_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("satir");
        QTest::newRow("no description") << QByteArray(R"({"ad":"Amca","aciklama":""})") << "Amca";
        QTest::newRow("no name") << QByteArray(R"({"ad":"","aciklama":"x"})") << "";
        QTest::newRow("missing name") << QByteArray(R"({"aciklama":"x"})") << "";
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("both") << QByteArray(R"({"ad":"Amca","aciklama":"babanın kardeşi","tur":"amca"})")
                              << "Amca — babanın kardeşi";
    }
    void akrabalik() {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, satir);
        // Text that gives no record is replaced by an empty one, which must also yield an empty
        // line.
        QCOMPARE(kesfet::akrabalik(Kayit::ayristir(kayit).value_or(Kayit())), satir);
    }

    // The letter is the first whole character as a reader sees it, not the first QChar: "e" with
    // its combining accent is two units, the emoji two and the flag four. It is put in upper case,
    // and an empty name gives "?".
    void basHarf_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("harf");
        QTest::newRow("combining mark") << QString::fromUtf8("e\u0301mine") << QString::fromUtf8("E\u0301");
        QTest::newRow("empty") << ""
                               << "?";
        QTest::newRow("turkish letter") << QString::fromUtf8("şule") << QString::fromUtf8("Ş");
        QTest::newRow("emoji") << QString::fromUtf8("😀 Ali") << QString::fromUtf8("😀");
        QTest::newRow("flag") << QString::fromUtf8("🇹🇷x") << QString::fromUtf8("🇹🇷");
    }
    void basHarf() {
        QFETCH(QString, ad);
        QFETCH(QString, harf);
        QCOMPARE(kesfet::KesfetAvatar::basHarf(ad), harf);
        const kesfet::KesfetAvatar av(o->baglam, QString(), ad);
        QCOMPARE(av.harf(), harf);
        // An empty key must give no media path, even though a tree is selected.
        QVERIFY(av.yol().isEmpty());
    }

    void webAdresi_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("https") << "https://tarnelo.example/forum/12" << true;
        QTest::newRow("http") << "http://ornek.org/a?b=1" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "/forum/12" << false;
        QTest::newRow("no host") << "https:///x" << false;
        QTest::newRow("other scheme") << "file:///etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void webAdresi() {
        QFETCH(QString, adres);
        QFETCH(bool, acilir);
        QCOMPARE(kesfet::webAdresiMi(adres), acilir);
        // webAc() makes the same check itself, so a refused address leaves no request at the
        // opener.
        kesfet::webAc(o->baglam, adres);
        QCOMPARE(o->platform.urlAcici.istekler.size(), acilir ? 1 : 0);
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        KesfetEkrani* e = ac();
        QVERIFY(e);
        // The row's tag is part of the picture's name, so the rows do not overwrite each other; an
        // empty result means nothing was saved.
        QVERIFY(
            !resimKaydet(o->gezgin.get(), QStringLiteral("kesfet_merkezi_%1").arg(QTest::currentDataTag()))
                 .isEmpty());
    }
};

QTEST_MAIN(TstKesfetEkrani)
#include "tst_kesfet_ekrani.moc"
