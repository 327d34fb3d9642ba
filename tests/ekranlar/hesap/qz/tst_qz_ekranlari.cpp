// The shared account's pages offscreen over the local service: the checks of both forms, the
// roads between the pages and back to sign-in, the service's codes and their follow-ups, the
// countdown before a resend (beaten by hand), a page closed while its request runs, the
// catalogue's texts, keyboard and assistive use, and pictures of every page.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/bekle.h"
#include "destek/oturum.h"
#include "destek/qz_hesap_duzeni.h"
#include "destek/resim.h"
#include "ekranlar/hesap/giris_ekrani.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/qz/qz_eposta_kontrol_ekrani.h"
#include "ekranlar/hesap/qz/qz_gorunum.h"
#include "ekranlar/hesap/qz/qz_kayit_ekrani.h"
#include "ekranlar/hesap/qz/qz_rotalari.h"
#include "ekranlar/hesap/qz/qz_sifremi_unuttum_ekrani.h"
#include "qz_hesap_ekranlari.h"
#include "widgets/tn_girdi.h"

using namespace std::chrono_literals;

namespace {

// The one path that all account actions share, password reset and resend as well as registration.
// Answers are registered under it and requests filtered by it, which keeps them apart from
// catalogue traffic on the same local service.
const QString kKayit = qz_hesap::kKayitYolu;

// The countdown's beat, given by the test.
class ElleSaat : public GeriSayimSaati {
public:
    using GeriSayimSaati::GeriSayimSaati;
    // Records the interval and the running flag and starts no real timer, so no beat comes unless
    // a test calls vur(). The recorded values let tests check what the page asked for.
    void baslat(std::chrono::milliseconds a) override {
        aralik = a;
        calisiyor_ = true;
    }
    // Only clears the flag. vur() does not look at it, so a test can still send beats after the
    // page has stopped its clock.
    void durdur() override { calisiyor_ = false; }
    bool calisiyor() const override { return calisiyor_; }
    // Emits tik() kez times in a row without waiting. The tests read the label and the button
    // straight after the call.
    void vur(int kez = 1) {
        for (int i = 0; i < kez; ++i) Q_EMIT tik();
    }
    std::chrono::milliseconds aralik{0};

private:
    bool calisiyor_ = false;
};

// An answer held back by ms milliseconds. The delay opens a window in which a test can see the
// busy state, close the page, or let a waiting limit run out before the body arrives.
YerelYanit yavas(QByteArray govde, int ms) {
    YerelYanit y = YerelYanit::json(std::move(govde));
    y.gecikmeMs = ms;
    return y;
}

// The English the account service would send for the pages (what the tests and pictures show).
QByteArray ingilizce() {
    // The path is built from the TARNELO_SOURCE environment variable. If it is unset or the file
    // cannot be opened, the result is an empty array and no error is raised here; initTestCase is
    // where the content has to parse.
    QFile f(qEnvironmentVariable("TARNELO_SOURCE") +
            QStringLiteral("/tests/ekranlar/hesap/qz/qz_katalog_en.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Lets the kind be a column type for addColumn and QFETCH in the data tables below. The macro has
// to stand outside every namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(QzKontrolTuru)

class QzEkranlariTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // The session's context receives this module's plain pointer, and the module in turn is built
    // on the session's network object. Neither may be replaced without thinking of the other;
    // cleanup() gives the order of release.
    std::unique_ptr<QzHesap> hesap;
    // Read by the module through a lambda each time it asks, so a test can change the language
    // after the module was made and before it opens a page.
    QString dilKodu;
    // The clock of the check page opened last. The clock gets its owner as parent, and QPointer
    // turns null when the clock is destroyed, so it does not dangle after a page closes.
    QPointer<ElleSaat> saat;

    // Gives null when the top page is of another type. That is why QTRY_VERIFY(ust<T>()) serves
    // throughout as the wait for a page to open or to be replaced.
    template <class T = QWidget>
    T* ust() const {
        return qobject_cast<T*>(o->gezgin->ust());
    }
    // Searches the top page only. Several pages use the same object names, such as "eposta" and
    // "uyari", so a search over the whole navigator could find a widget of a page underneath.
    template <class T = QPushButton>
    T* bul(const char* ad) const {
        QWidget* sayfa = o->gezgin->ust();
        return sayfa ? sayfa->findChild<T*>(QLatin1String(ad)) : nullptr;
    }
    // A widget that does not exist and one that is hidden both give false. isVisible() also needs
    // every parent shown, so this works only because init() shows the navigator.
    bool gorunur(const char* ad) const {
        auto* w = bul<QWidget>(ad);
        return w && w->isVisible();
    }
    // The check runs before the click, so a missing or hidden button is recorded as a failure
    // under its object name, and the helper returns before the null pointer could be used.
    void tikla(const char* ad) {
        auto* d = bul<QAbstractButton>(ad);
        QVERIFY2(d && d->isVisible(), ad);
        QTest::mouseClick(d, Qt::LeftButton);
    }
    // Replaces the field's content, so a form can be filled a second time in the same test. With
    // an empty text nothing is typed and the field is simply left cleared.
    void yaz(const char* ad, const QString& metin) {
        auto* alan = bul<QLineEdit>(ad);
        QVERIFY2(alan && alan->isVisible(), ad);
        alan->clear();
        alan->setFocus();
        // Qt Test types ASCII only; other letters go in as an input method would put them.
        bool ascii = true;
        for (QChar c : metin) ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(alan, metin);
        else
            alan->insert(metin);
    }
    // An empty result stands for a missing line, a hidden one, or one without text. Comparing it
    // with the expected message therefore checks the visibility and the words together.
    QString uyari(const char* ad = "uyari") const {
        auto* u = bul<QzUyari>(ad);
        return u && u->isVisible() ? u->metin() : QString();
    }
    // Uses the widget without a null check, so call it only where the warning is known to be on
    // the page, as after a successful comparison of its text.
    QColor uyariRengi(const char* ad = "uyari") const { return bul<QzUyari>(ad)->renk(); }
    // Keeps the service's own order and drops requests to other paths, so first() and value(0)
    // give the earliest account request with this action.
    QList<YerelIstek> kayitIstekleri(const QString& eylem) const {
        QList<YerelIstek> sonuc;
        for (const auto& i : o->servis.istekler(eylem))
            if (i.yol == kKayit) sonuc << i;
        return sonuc;
    }
    void yanitla(const QString& eylem, const QByteArray& govde) {
        o->servis.yanitla(eylem, YerelYanit::json(govde), kKayit);
    }
    // The picture once the layouts caught up with the last change.
    QString resim(const QString& ad) {
        QTest::qWait(30);
        return resimKaydet(o->gezgin.get(), ad);
    }
    // The bodies are compared as text, so the order of the keys matters as much as their values.
    // The two-argument arg() fills both places in one pass, so a percent sign inside the address
    // would not be expanded again.
    QString epostaGovdesi(const QString& eylem, const QString& eposta) const {
        return QStringLiteral(R"({"action":"%1","app":"tarnelo","eposta":"%2"})").arg(eylem, eposta);
    }

    // The caller must keep the returned task and later pass it to bekle(). Its string is the
    // address handed back to the opener, or empty when the page ended without one.
    QCoro::Task<QString> sifremiUnuttumAc(const QString& eposta) {
        SifremiUnuttumIstegi istek;
        istek.eposta = eposta;
        return rota::ac(o->baglam, hesap_rotalari::sifremiUnuttum, o->gezgin.get(), istek);
    }
    QCoro::Task<QString> kayitAc() { return rota::ac(o->baglam, qz_rotalari::epostaKayit, o->gezgin.get()); }
    // Opens the check page without going through a form, with an address already in its normal
    // form. gitti decides the start: true begins the countdown at once, false leaves the resend
    // button usable.
    QCoro::Task<QString> kontrolAc(QzKontrolTuru tur, bool gitti) {
        EpostaKontrolIstegi istek;
        istek.eposta = QStringLiteral("ayse@ornek.org");
        istek.tur = tur;
        istek.gitti = gitti;
        return rota::ac(o->baglam, qz_rotalari::epostaKontrol, o->gezgin.get(), istek);
    }
    // A fresh module for the session's context.
    void hesapKur() {
        // Assigning the new module destroys the one held before, and the context gets the new
        // pointer only on the next statement. Calling this in the middle of a test is therefore
        // done after the pages are closed, as katalog() does.
        hesap = qzHesapKur(o->servis.koken(), &o->ag, [this] { return dilKodu; });
        o->baglam.qzHesap = hesap.get();
    }
    // Fills the registration form and sends it with Enter from the last field.
    void kayitDoldur(const QString& ad, const QString& eposta, const QString& sifre, const QString& sifre2) {
        yaz("ad", ad);
        yaz("eposta", eposta);
        yaz("sifre", sifre);
        yaz("sifre2", sifre2);
        // Enter in the last field sends the form. In the three fields before it Enter only moves
        // the focus on, which klavyeVeErisim() checks.
        QTest::keyClick(bul<QLineEdit>("sifre2"), Qt::Key_Return);
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so an unreadable catalogue shows up
    // once at the start and not as wrong texts in many places. The theme is applied before any
    // page is built.
    void initTestCase() {
        tema::uygula(*qApp);
        // A static member, so this one assignment holds for the whole run; init() and cleanup()
        // leave it alone.
        Gezgin::mesajSuresiMs = 60000;
        QVERIFY(Kayit::ayristir(ingilizce()).has_value());
    }
    // Runs before every data row, not just once per function, so each row gets its own session,
    // service and module. The session comes first because hesapKur() takes the service's origin
    // and the network object from it.
    void init() {
        o = std::make_unique<Oturum>();
        dilKodu = QStringLiteral("tr");
        hesapKur();
        // Must be set before a check page opens, since it decides which clock the page gets. Each
        // call makes a new clock owned by the object passed in, and saat then points to the
        // newest.
        QzEpostaKontrolEkrani::saatYapici = [this](QObject* sahip) -> GeriSayimSaati* {
            auto* s = new ElleSaat(sahip);
            saat = s;
            return s;
        };
        // A fixed size keeps the layout, and with it the saved pictures, the same from row to row.
        o->gezgin->resize(480, 900);
        o->gezgin->show();
        // Focus and visibility checks need a window that is really on show, so no test begins
        // before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    void cleanup() {
        // The text scale outlives the session. Without this reset, a row of resimler() at 1.3
        // would change the fonts of whatever runs after it.
        gorunum_ayar::yaziOlcekAyarla(1.0);
        // The factory captures this test object and is static, so it is taken away before the
        // things it works with are released.
        QzEpostaKontrolEkrani::saatYapici = nullptr;
        // The session goes first, while the module its context points to still exists; the module
        // follows.
        o.reset();
        hesap.reset();
    }

    // The e-mail check, on the forgotten-password page, sent with Enter: a refused address
    // sends nothing and says why under the field; an accepted one goes trimmed, in lower case.
    void epostaDenetimi_data() {
        // hata and giden exclude each other: an empty hata means the address is accepted and giden
        // holds the address expected in the request, otherwise nothing may be sent.
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("giden");
        QTest::newRow("boş") << ""
                             << "E-posta adresinizi yazın."
                             << "";
        // Trimming comes before the checks, so three blanks count as an empty field and get the
        // message for a missing address, not the one for an invalid address.
        QTest::newRow("yalnız boşluk") << "   "
                                       << "E-posta adresinizi yazın."
                                       << "";
        QTest::newRow("noktasız") << "a@b"
                                  << "Geçerli bir e-posta girin."
                                  << "";
        // Trimming reaches only the ends. The blank inside the address stays and makes it invalid.
        QTest::newRow("içinde boşluk") << "a b@c.d"
                                       << "Geçerli bir e-posta girin."
                                       << "";
        QTest::newRow("iki @") << "a@@b.c"
                               << "Geçerli bir e-posta girin."
                               << "";
        QTest::newRow("noktanın ardı boş") << "a@b."
                                           << "Geçerli bir e-posta girin."
                                           << "";
        // One letter in each part is enough. Beside "a@b" and "a@b." this row marks the border:
        // there must be a dot after the @ and something behind the dot.
        QTest::newRow("yalın") << "a@b.c"
                               << ""
                               << "a@b.c";
        QTest::newRow("büyük harf, sonda boşluk") << " USER@MAIL.COM "
                                                  << ""
                                                  << "user@mail.com";
    }
    void epostaDenetimi() {
        QFETCH(QString, yazilan);
        QFETCH(QString, hata);
        QFETCH(QString, giden);
        // A refusal keeps the page open, so the fields can still be examined after the answer. A
        // success would put the check page in its place.
        yanitla(QStringLiteral("sifre_sifirla"), R"({"ok":false,"mesaj":"Olmadı"})");
        auto sonuc = sifremiUnuttumAc(QString());
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        yaz("eposta", yazilan);
        QTest::keyClick(bul<QLineEdit>("eposta"), Qt::Key_Return);
        auto* alt = bul<QLabel>("epostaAlt");
        if (hata.isEmpty()) {
            QTRY_COMPARE(uyari(), QString("Olmadı"));
            QVERIFY(!alt->isVisible());
            const auto istekler = kayitIstekleri(QStringLiteral("sifre_sifirla"));
            QCOMPARE(istekler.size(), 1);
            QCOMPARE(QString::fromUtf8(istekler.first().govde),
                     epostaGovdesi(QStringLiteral("sifre_sifirla"), giden));
            QCOMPARE(bul<QLineEdit>("eposta")->text(), yazilan);  // the field keeps what was typed
        } else {
            // Nothing visible marks the absence of a request, so the test gives one 50 ms to reach
            // the service before it asserts that the list is empty.
            QTest::qWait(50);
            QVERIFY(o->servis.istekler().isEmpty());
            QVERIFY(alt->isVisible());
            QCOMPARE(alt->text(), hata);
            // The field's kind property is what the theme styles by, so this checks the error look
            // without comparing colours. The accessible description must carry the same message as
            // the visible label.
            QCOMPARE(bul<QLineEdit>("eposta")->property(tema::turOzelligi).toString(),
                     QString("qzGirdiHata"));
            QCOMPARE(bul<QLineEdit>("eposta")->accessibleDescription(), hata);
        }
        // Closing the page ends the waiting task with an empty string. It is awaited here so that
        // no coroutine is left hanging when cleanup() takes the session away.
        o->gezgin->ilkineDon();
        QCOMPARE(bekle(std::move(sonuc)), QString());
    }

    // The registration form's checks, made only when it is sent: each field's message, or
    // the request as it goes (name trimmed, address trimmed and lower-cased, passwords as
    // typed, blanks and all).
    void kayitDenetimi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("eposta");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("sifre2");
        QTest::addColumn<QStringList>("hatalar");  // name, e-mail, password, again; "" none
        QTest::addColumn<QByteArray>("giden");
        // Exactly 12 characters, the shortest password the form accepts. The row below with
        // "guvenli-sif" has 11 and is refused.
        const QString on2 = QStringLiteral("guvenli-sifr");
        // The expected body is compared byte for byte in UTF-8. The blank between the two names
        // stays, while those around the name and the address are gone.
        QTest::newRow("geçerli")
            << "  Ayşe Yılmaz "
            << " USER@MAIL.COM " << on2 << on2 << QStringList(4, QString())
            << QByteArray(R"({"action":"kayit","app":"tarnelo","ad":"Ayşe Yılmaz",)"
                          R"("eposta":"user@mail.com","sifre":"guvenli-sifr","sifre2":"guvenli-sifr"})");
        QTest::newRow("on bir karakter")
            << "Ayşe"
            << "a@b.co"
            << "guvenli-sif"
            << "guvenli-sif" << QStringList{"", "", "Şifre en az 12 karakter olmalı.", ""} << QByteArray();
        // Shows that the password is neither trimmed nor judged by its content: twelve blanks have
        // length 12 and pass, where a trimmed copy would have length 0.
        QTest::newRow("on iki boşluk")
            << "Ayşe"
            << "a@b.co" << QString(12, u' ') << QString(12, u' ') << QStringList(4, QString())
            << QByteArray(R"({"action":"kayit","app":"tarnelo","ad":"Ayşe","eposta":"a@b.co",)"
                          R"("sifre":"            ","sifre2":"            "})");
        // Five characters are typed but one is left after trimming. A single letter is refused
        // with the same message as an empty name.
        QTest::newRow("boşluklu tek harf")
            << "  A  "
            << "a@b.co" << on2 << on2 << QStringList{"Adınızı ve soyadınızı yazın.", "", "", ""}
            << QByteArray();
        // The first password is valid by itself, so the message belongs under the repeated one
        // only.
        QTest::newRow("tekrar farklı") << "Ayşe"
                                       << "a@b.co" << on2 << on2 + u'x'
                                       << QStringList{"", "", "", "Şifreler aynı olmalı."} << QByteArray();
        // Two empty passwords are equal, so the repeat field stays without a message while the
        // other three each show their own.
        QTest::newRow("hepsi boş") << ""
                                   << ""
                                   << ""
                                   << ""
                                   << QStringList{"Adınızı ve soyadınızı yazın.", "E-posta adresinizi yazın.",
                                                  "Şifre en az 12 karakter olmalı.", ""}
                                   << QByteArray();
        QTest::newRow("noktasız adres")
            << "Ayşe"
            << "a@b" << on2 << on2 << QStringList{"", "Geçerli bir e-posta girin.", "", ""} << QByteArray();
    }
    void kayitDenetimi() {
        QFETCH(QString, ad);
        QFETCH(QString, eposta);
        QFETCH(QString, sifre);
        QFETCH(QString, sifre2);
        QFETCH(QStringList, hatalar);
        QFETCH(QByteArray, giden);
        // The code is one without a follow-up, so the form stays as it is and only the message
        // appears. Its arrival shows that the request has made the full round.
        yanitla(QStringLiteral("kayit"), R"({"ok":false,"kod":"x","mesaj":"Olmadı"})");
        auto sonuc = kayitAc();
        QTRY_VERIFY(ust<QzKayitEkrani>());
        QCOMPARE(bul<QLabel>("sifreAlt")->text(), QString("En az 12 karakter"));
        kayitDoldur(ad, eposta, sifre, sifre2);
        // The same order as the entries of hatalar, since one index walks both.
        const char* altlar[] = {"adAlt", "epostaAlt", "sifreAlt", "sifre2Alt"};
        if (!giden.isEmpty()) {
            QTRY_COMPARE(uyari(), QString("Olmadı"));
            const auto istekler = kayitIstekleri(QStringLiteral("kayit"));
            QCOMPARE(istekler.size(), 1);
            QCOMPARE(istekler.first().govde, giden);
        } else {
            QTest::qWait(50);
            QVERIFY(o->servis.istekler().isEmpty());
        }
        for (int i = 0; i < 4; ++i) {
            auto* alt = bul<QLabel>(altlar[i]);
            // The line under the password is never blank: without an error it shows the hint. For
            // an empty entry the loop thus expects "En az 12 karakter" at index 2 and a hidden
            // label at 0, 1 and 3.
            const QString beklenen =
                hatalar[i].isEmpty() && i == 2 ? QStringLiteral("En az 12 karakter") : hatalar[i];
            QCOMPARE(alt->isVisible() ? alt->text() : QString(), beklenen);
        }
        o->gezgin->ilkineDon();
        QCOMPARE(bekle(std::move(sonuc)), QString());
    }

    // The countdown before a resend, one beat at a time: the label counts 60 down to 1, the
    // button waits, and at 0 the beat stops and the kind's resend is offered.
    void geriSayim_data() {
        QTest::addColumn<QzKontrolTuru>("tur");
        QTest::addColumn<int>("vurus");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<bool>("etkin");
        QTest::addColumn<bool>("sayiyor");
        QTest::newRow("açılışta") << QzKontrolTuru::Kayit << 0 << "Yeniden gönder (60 sn)" << false << true;
        QTest::newRow("bir saniye") << QzKontrolTuru::Kayit << 1 << "Yeniden gönder (59 sn)" << false << true;
        QTest::newRow("son saniye") << QzKontrolTuru::Kayit << 59 << "Yeniden gönder (1 sn)" << false << true;
        QTest::newRow("bitti, kayıt")
            << QzKontrolTuru::Kayit << 60 << "Onay e-postasını yeniden gönder" << true << false;
        // Fifteen beats more than needed. The remaining time stays at 0 and does not run to -15,
        // and the label and the button keep their final state.
        QTest::newRow("fazladan vuruş")
            << QzKontrolTuru::Kayit << 75 << "Onay e-postasını yeniden gönder" << true << false;
        QTest::newRow("bitti, şifre")
            << QzKontrolTuru::Sifre << 60 << "Bağlantıyı yeniden gönder" << true << false;
    }
    void geriSayim() {
        QFETCH(QzKontrolTuru, tur);
        QFETCH(int, vurus);
        QFETCH(QString, etiket);
        QFETCH(bool, etkin);
        QFETCH(bool, sayiyor);
        auto sonuc = kontrolAc(tur, true);
        QTRY_VERIFY(ust<QzEpostaKontrolEkrani>());
        QVERIFY(saat);
        // With an interval of 1000 ms one beat is one second, which is what the number in the
        // label promises.
        QCOMPARE(saat->aralik, std::chrono::milliseconds(1000));
        QStringList goruldu;
        // The label is noted before each beat, so goruldu[i] is the text after i beats: index 0
        // holds 60 and index 59 holds 1.
        for (int i = 0; i < vurus; ++i) {
            goruldu << bul("yenidenGonder")->text();
            saat->vur();
        }
        // Every label on the way, in order: 60, 59, … (never skipping, never below 1).
        for (int i = 0; i < std::min(vurus, 60); ++i)
            QCOMPARE(goruldu[i], QStringLiteral("Yeniden gönder (%1 sn)").arg(60 - i));
        QCOMPARE(bul("yenidenGonder")->text(), etiket);
        QCOMPARE(bul("yenidenGonder")->isEnabled(), etkin);
        QCOMPARE(saat->calisiyor(), sayiyor);
        QCOMPARE(ust<QzEpostaKontrolEkrani>()->kalan(), std::max(0, 60 - vurus));
        QVERIFY(!gorunur("gitmediUyarisi"));
        // Leaving by this button hands the address to the opener, unlike ilkineDon(), which ends
        // the task with an empty string.
        tikla("girisEkraninaGit");
        QCOMPARE(bekle(std::move(sonuc)), QString("ayse@ornek.org"));
    }

    // Sending again from the check page: the kind's action; success shows the service's note
    // in green and counts from 60 again, a failure shows it in red and leaves the button usable.
    void yenidenGonder_data() {
        QTest::addColumn<QzKontrolTuru>("tur");
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("basarili");
        QTest::newRow("kayıt, gitti")
            << QzKontrolTuru::Kayit << QByteArray(R"({"ok":true,"mesaj":"Gönderildi"})")
            << "aktivasyon_yeniden"
            << "Gönderildi" << true;
        // The answer brings no message, so the page shows the module's general text. The colour
        // and the countdown follow ok alone, not the words.
        QTest::newRow("şifre, gitti")
            << QzKontrolTuru::Sifre << QByteArray(R"({"ok":true})") << "sifre_sifirla"
            << "Bir sorun oluştu." << true;
        QTest::newRow("kayıt, olmadı")
            << QzKontrolTuru::Kayit << QByteArray(R"({"ok":false,"kod":"cok_sik","mesaj":"Biraz bekleyin."})")
            << "aktivasyon_yeniden"
            << "Biraz bekleyin." << false;
    }
    void yenidenGonder() {
        QFETCH(QzKontrolTuru, tur);
        QFETCH(QByteArray, yanit);
        QFETCH(QString, eylem);
        QFETCH(QString, mesaj);
        QFETCH(bool, basarili);
        // The 150 ms leave time to see the page busy between the click and the answer; an
        // immediate answer could hide that state.
        o->servis.yanitla(eylem, yavas(yanit, 150), kKayit);
        auto sonuc = kontrolAc(tur, false);
        QTRY_VERIFY(ust<QzEpostaKontrolEkrani>());
        // The clock object exists as soon as the page does, but it is not started when no e-mail
        // went out.
        QVERIFY(!saat->calisiyor());
        QVERIFY(bul("yenidenGonder")->isEnabled());
        tikla("yenidenGonder");
        // No waiting here: the page must be busy and its button disabled by the time the click
        // returns, so a second click cannot send a second request.
        QVERIFY(ust<QzEpostaKontrolEkrani>()->mesgul());
        QVERIFY(!bul("yenidenGonder")->isEnabled());
        QTRY_VERIFY(!ust<QzEpostaKontrolEkrani>()->mesgul());
        // value(0) gives an empty entry when no request was made, so the comparison fails cleanly
        // where first() on an empty list would not be allowed.
        QCOMPARE(QString::fromUtf8(kayitIstekleri(eylem).value(0).govde),
                 epostaGovdesi(eylem, "ayse@ornek.org"));
        QCOMPARE(uyari(), mesaj);
        QCOMPARE(uyariRengi(), basarili ? tema::renk::qzYesil : tema::renk::qzKirmizi);
        QVERIFY(!gorunur("gitmediUyarisi"));  // a message set hides the warning
        QCOMPARE(saat->calisiyor(), basarili);
        // After success the countdown holds the button back; after a failure it is free again at
        // once.
        QCOMPARE(bul("yenidenGonder")->isEnabled(), !basarili);
        if (basarili) QCOMPARE(bul("yenidenGonder")->text(), QString("Yeniden gönder (60 sn)"));
        o->gezgin->ilkineDon();
        QCOMPARE(bekle(std::move(sonuc)), QString());
    }

    // Registration answered "made, but the e-mail did not go": the check page warns and offers
    // the resend at once; once it went, the note is green and the count runs.
    void mailGitmedi() {
        // ok says that the account was made, mail_gitti that the e-mail did not go. Both together
        // still lead on to the check page, only with the warning shown and no countdown.
        yanitla(QStringLiteral("kayit"), R"({"ok":true,"mail_gitti":false})");
        yanitla(QStringLiteral("aktivasyon_yeniden"), R"({"ok":true,"mesaj":"Gönderildi"})");
        auto sonuc = kayitAc();
        QTRY_VERIFY(ust<QzKayitEkrani>());
        kayitDoldur(QStringLiteral("Ayşe Yılmaz"), QStringLiteral(" Ayse@Ornek.org"), QString(12, u'x'),
                    QString(12, u'x'));
        QTRY_VERIFY(ust<QzEpostaKontrolEkrani>());
        // The depth counts the root and one page. A check page pushed on top of the registration
        // page would make it 3.
        QCOMPARE(o->gezgin->derinlik(), 2);  // in the registration page's place
        // The task is already finished while the check page is still open: the opener gets the
        // address at the moment of the replacement, not when the user leaves.
        QCOMPARE(bekle(std::move(sonuc)), QString("ayse@ornek.org"));
        QCOMPARE(bul<QLabel>("qzBaslik")->text(), QString("E-postanızı kontrol edin"));
        QVERIFY(bul<QLabel>("qzMetin")->text().contains(QStringLiteral(" ayse@ornek.org adresine")));
        QCOMPARE(uyari("gitmediUyarisi"),
                 QString("Onay e-postası şu an gönderilemedi. Aşağıdan yeniden göndermeyi deneyin."));
        QCOMPARE(uyariRengi("gitmediUyarisi"), tema::renk::qzKirmizi);
        QVERIFY(bul("yenidenGonder")->isEnabled());
        QCOMPARE(bul("yenidenGonder")->text(), QString("Onay e-postasını yeniden gönder"));
        tikla("yenidenGonder");
        QTRY_COMPARE(uyari(), QString("Gönderildi"));
        QCOMPARE(uyariRengi(), tema::renk::qzYesil);
        QVERIFY(!gorunur("gitmediUyarisi"));
        QCOMPARE(bul("yenidenGonder")->text(), QString("Yeniden gönder (60 sn)"));
        // Goes straight to the last second, 60 - 59 = 1. The single beat after it crosses to 0 and
        // brings the resend text back.
        saat->vur(59);
        QCOMPARE(bul("yenidenGonder")->text(), QString("Yeniden gönder (1 sn)"));
        saat->vur();
        QCOMPARE(bul("yenidenGonder")->text(), QString("Onay e-postasını yeniden gönder"));
        QVERIFY(bul("yenidenGonder")->isEnabled());
    }

    // The forgotten-password page and an address that awaits its confirmation: the red line
    // and the resend, which sends the field as it stands, checked or not; its note is green
    // and the resend is gone.
    void onayBekliyor() {
        yanitla(QStringLiteral("sifre_sifirla"), R"({"ok":false,"kod":"onay_bekliyor","mesaj":"M"})");
        yanitla(QStringLiteral("aktivasyon_yeniden"), R"({"ok":true,"mesaj":"N"})");
        auto sonuc = sifremiUnuttumAc(QStringLiteral("ayse@ornek.org"));
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        QCOMPARE(bul<QLineEdit>("eposta")->text(), QString("ayse@ornek.org"));
        // All three belong to an answer, so none may show on a freshly opened page.
        QVERIFY(!gorunur("uyari") && !gorunur("onayYeniden") && !gorunur("yeniHesap"));
        tikla("gonderDugmesi");
        QTRY_COMPARE(uyari(), QString("M"));
        QCOMPARE(uyariRengi(), tema::renk::qzKirmizi);
        QVERIFY(gorunur("onayYeniden"));
        QCOMPARE(bul("onayYeniden")->text(), QString("Onay e-postasını yeniden gönder"));
        QVERIFY(!gorunur("yeniHesap"));
        // There is no @ in this text, so the form's own check would refuse it. The resend skips
        // that check but still trims and lower-cases, and the service gets "gecersiz adres".
        yaz("eposta", QStringLiteral(" Gecersiz Adres "));
        tikla("onayYeniden");
        QTRY_COMPARE(uyari(), QString("N"));
        QCOMPARE(uyariRengi(), tema::renk::qzYesil);
        QVERIFY(!gorunur("onayYeniden"));
        // The page's state moves from the service's "onay_bekliyor" to its own "bilgi", a code
        // that offers no follow-up button.
        QCOMPARE(ust<QzSifremiUnuttumEkrani>()->kod(), std::optional<QString>(QStringLiteral("bilgi")));
        QCOMPARE(QString::fromUtf8(kayitIstekleri(QStringLiteral("aktivasyon_yeniden")).value(0).govde),
                 epostaGovdesi(QStringLiteral("aktivasyon_yeniden"), QStringLiteral("gecersiz adres")));
        tikla("girisEkraninaDon");
        QCOMPARE(bekle(std::move(sonuc)), QString());
    }

    // An unknown address leads on to registration, in this page's place and with no result.
    void bulunamadi() {
        yanitla(QStringLiteral("sifre_sifirla"),
                R"({"ok":false,"kod":"bulunamadi","mesaj":"Bu adresle hesap yok."})");
        auto sonuc = sifremiUnuttumAc(QStringLiteral("yok@ornek.org"));
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        tikla("gonderDugmesi");
        QTRY_VERIFY(gorunur("yeniHesap"));
        QCOMPARE(uyari(), QString("Bu adresle hesap yok."));
        QVERIFY(!gorunur("onayYeniden"));
        // Registration replaces this page, so the depth stays 2, and the opener's task ends empty
        // because no link was sent to any address.
        tikla("yeniHesap");
        QTRY_VERIFY(ust<QzKayitEkrani>());
        QCOMPARE(o->gezgin->derinlik(), 2);
        QCOMPARE(bekle(std::move(sonuc)), QString());
    }

    // The link went: the check page of kind "sifre" in this page's place, counting, and the
    // address goes back to the opener at once.
    void sifirlamaGitti() {
        yanitla(QStringLiteral("sifre_sifirla"), R"({"ok":true,"mesaj":"Gönderildi"})");
        auto sonuc = sifremiUnuttumAc(QString());
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        // Typed with capitals and a blank at the end. The opener's result and both texts of the
        // check page must use the normal form.
        yaz("eposta", QStringLiteral("Ayse@Ornek.org "));
        tikla("gonderDugmesi");
        QTRY_VERIFY(ust<QzEpostaKontrolEkrani>());
        QCOMPARE(o->gezgin->derinlik(), 2);
        QCOMPARE(bekle(std::move(sonuc)), QString("ayse@ornek.org"));
        QCOMPARE(bul<QLabel>("qzBaslik")->text(), QString("Bağlantı gönderildi"));
        QVERIFY(bul<QLabel>("qzMetin")->text().startsWith(QStringLiteral("ayse@ornek.org adresine şifre")));
        QVERIFY(!gorunur("gitmediUyarisi") && !gorunur("uyari"));
        QCOMPARE(bul("yenidenGonder")->text(), QString("Yeniden gönder (60 sn)"));
        QVERIFY(saat->calisiyor());
    }

    // A failed request of either form shows the module's message; the fields keep their text.
    void baglantiYok() {
        // The service is stopped before the page opens, so the test also shows that the page can
        // be built without it and that only sending the form fails.
        o->servis.durdur();
        auto sonuc = kayitAc();
        QTRY_VERIFY(ust<QzKayitEkrani>());
        kayitDoldur(QStringLiteral("Ayşe"), QStringLiteral("a@b.co"), QString(12, u'x'), QString(12, u'x'));
        QTRY_COMPARE(uyari(),
                     QString("Bağlantı kurulamadı. İnternet bağlantınızı kontrol edip tekrar deneyin."));
        QCOMPARE(bul<QLineEdit>("sifre")->text(), QString(12, u'x'));
        QVERIFY(bul("gonderDugmesi")->isEnabled());
        tikla("hesabimVar");
        QCOMPARE(bekle(std::move(sonuc)), QString());
    }

    // The registration's codes and what they offer.
    void kayitKodlari_data() {
        // onay and giris name the follow-up expected beside the message: the resend button, the
        // road to sign-in, or neither.
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<bool>("giris");
        QTest::newRow("kayıtlı adres")
            << QByteArray(R"({"ok":false,"kod":"eposta_kayitli","mesaj":"Kayıtlı"})") << false << true;
        QTest::newRow("zaten onaylı")
            << QByteArray(R"({"ok":false,"kod":"zaten_onayli","mesaj":"Onaylı"})") << false << true;
        QTest::newRow("onay bekliyor")
            << QByteArray(R"({"ok":false,"kod":"onay_bekliyor","mesaj":"Bekliyor"})") << true << false;
        // A code without a follow-up of its own: the message is shown and both buttons stay
        // hidden.
        QTest::newRow("başka kod") << QByteArray(R"({"ok":false,"kod":"sifre_zayif","mesaj":"Zayıf"})")
                                   << false << false;
    }
    void kayitKodlari() {
        QFETCH(QByteArray, yanit);
        QFETCH(bool, onay);
        QFETCH(bool, giris);
        yanitla(QStringLiteral("kayit"), yanit);
        auto sonuc = kayitAc();
        QTRY_VERIFY(ust<QzKayitEkrani>());
        kayitDoldur(QStringLiteral("Ayşe"), QStringLiteral(" AYSE@ornek.org "), QString(12, u'x'),
                    QString(12, u'x'));
        QTRY_VERIFY(gorunur("uyari"));
        QCOMPARE(uyariRengi(), tema::renk::qzKirmizi);
        QCOMPARE(gorunur("onayYeniden"), onay);
        QCOMPARE(gorunur("girisEkraninaGit"), giris);
        if (giris) {
            tikla("girisEkraninaGit");
            QCOMPARE(bekle(std::move(sonuc)), QString("ayse@ornek.org"));
            return;
        }
        o->gezgin->ilkineDon();
        QCOMPARE(bekle(std::move(sonuc)), QString());
    }

    // From registration's resend: on to the check page when it went, the red line and the
    // road to sign-in when the address is confirmed already.
    void kayittanOnayYeniden_data() {
        QTest::addColumn<QByteArray>("yanit");
        QTest::addColumn<bool>("kontrolSayfasi");
        QTest::newRow("gitti") << QByteArray(R"({"ok":true})") << true;
        // The code outweighs ok here: although the answer is a success, no e-mail is on its way,
        // so the registration page stays and shows the message in red.
        QTest::newRow("zaten onaylı")
            << QByteArray(R"({"ok":true,"kod":"zaten_onayli","mesaj":"Zaten onaylı."})") << false;
        QTest::newRow("olmadı") << QByteArray(R"({"ok":false,"mesaj":"Olmadı."})") << false;
    }
    void kayittanOnayYeniden() {
        QFETCH(QByteArray, yanit);
        QFETCH(bool, kontrolSayfasi);
        yanitla(QStringLiteral("kayit"), R"({"ok":false,"kod":"onay_bekliyor","mesaj":"Bekliyor"})");
        yanitla(QStringLiteral("aktivasyon_yeniden"), yanit);
        auto sonuc = kayitAc();
        QTRY_VERIFY(ust<QzKayitEkrani>());
        kayitDoldur(QStringLiteral("Ayşe"), QStringLiteral("Ayse@ornek.org"), QString(12, u'x'),
                    QString(12, u'x'));
        QTRY_VERIFY(gorunur("onayYeniden"));
        tikla("onayYeniden");
        // Success replaces the page, so ust() may turn null at any moment of the wait. The first
        // half of the condition covers that and keeps mesgul() from being called on null.
        QTRY_VERIFY(!ust<QzKayitEkrani>() || !ust<QzKayitEkrani>()->mesgul());
        QCOMPARE(QString::fromUtf8(kayitIstekleri(QStringLiteral("aktivasyon_yeniden")).value(0).govde),
                 epostaGovdesi(QStringLiteral("aktivasyon_yeniden"), QStringLiteral("ayse@ornek.org")));
        if (kontrolSayfasi) {
            QTRY_VERIFY(ust<QzEpostaKontrolEkrani>());
            QCOMPARE(bekle(std::move(sonuc)), QString());  // replaced without a result
            QVERIFY(saat->calisiyor());
            QVERIFY(!gorunur("gitmediUyarisi"));
            return;
        }
        // The red line of the first answer is still there when the resend starts. Waiting until
        // its text has gone keeps the colour check from passing on the old message.
        QTRY_VERIFY(uyari() != QStringLiteral("Bekliyor"));
        QCOMPARE(uyariRengi(), tema::renk::qzKirmizi);
        const bool onayli = yanit.contains("zaten_onayli");
        QCOMPARE(uyari(), onayli ? QString("Zaten onaylı.") : QString("Olmadı."));
        QCOMPARE(gorunur("girisEkraninaGit"), onayli);
        o->gezgin->ilkineDon();
        QCOMPARE(bekle(std::move(sonuc)), QString());
    }

    // A page closed while its request runs takes nothing from the late answer.
    void kapananSayfa() {
        o->servis.yanitla(QStringLiteral("sifre_sifirla"), yavas(R"({"ok":true})", 300), kKayit);
        auto sonuc = sifremiUnuttumAc(QStringLiteral("a@b.co"));
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        tikla("gonderDugmesi");
        // The page may close only after the service has the request; closed earlier, there would
        // be no running request to test. The cast gives both sides of the comparison the same
        // type.
        QTRY_COMPARE(int(o->servis.istekler().size()), 1);
        o->gezgin->pop();
        QCOMPARE(bekle(std::move(sonuc)), QString());
        QTRY_COMPARE(o->servis.yanitlanmadanKapanan(), 1);  // the page's request went with it
        // Longer than the 300 ms of the answer, so its time has passed before the depth is
        // checked. A depth of 1 means that no check page was opened afterwards.
        QTest::qWait(400);
        QCOMPARE(o->gezgin->derinlik(), 1);
    }

    // The sign-in screen's "Şifremi unuttum" opens the page with what was typed and takes the
    // address back once the link went; the check page leads back to it.
    void giristen() {
        yanitla(QStringLiteral("sifre_sifirla"), R"({"ok":true})");
        auto* giris = new GirisEkrani(
            o->baglam, [] {}, false);
        o->gezgin->kokIcerikAyarla(giris);
        // The sign-in screen is searched directly and not through bul(), because the address is
        // read back while other pages lie on top of it.
        auto* alan = giris->findChild<QLineEdit*>(QStringLiteral("eposta"));
        alan->setFocus();
        QTest::keyClicks(alan, QStringLiteral(" Ayse@Ornek.org "));
        QTest::mouseClick(giris->findChild<QPushButton*>(QStringLiteral("sifremiUnuttum")), Qt::LeftButton);
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        // The address arrives trimmed but with its capitals. Lower case comes only with the
        // sending, which is why the sign-in field later shows a different spelling.
        QCOMPARE(bul<QLineEdit>("eposta")->text(), QString("Ayse@Ornek.org"));
        tikla("gonderDugmesi");
        QTRY_VERIFY(ust<QzEpostaKontrolEkrani>());
        // Filled in while the check page is still on top, since the result is delivered when the
        // forgotten-password page is replaced.
        QTRY_COMPARE(alan->text(), QString("ayse@ornek.org"));
        tikla("girisEkraninaGit");
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        QVERIFY(o->sunum.gosterilenler.isEmpty());  // no "not in this build"
    }

    // Keyboard and assistive use: Enter walks the registration form, the eye shows and hides
    // both passwords, the main button answers its press action, Esc and the back button close.
    void klavyeVeErisim() {
        // A refusal keeps the form open with its content, which the second sending further down,
        // through the accessible action, relies on.
        yanitla(QStringLiteral("kayit"), R"({"ok":false,"mesaj":"Olmadı"})");
        auto sonuc = kayitAc();
        QTRY_VERIFY(ust<QzKayitEkrani>());
        QTRY_COMPARE(QApplication::focusWidget(),
                     bul<QLineEdit>("ad"));  // the page starts at its first field
        const char* sira[] = {"ad", "eposta", "sifre", "sifre2"};
        // Three steps for four fields: Enter in the last one would send the form and not move the
        // focus.
        for (int i = 0; i < 3; ++i) {
            bul<QLineEdit>(sira[i])->setFocus();
            QTest::keyClick(bul<QLineEdit>(sira[i]), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), bul<QLineEdit>(sira[i + 1]));
        }
        for (const char* ad : sira) QCOMPARE(bul<TnGirdi>(ad)->accessibleName().isEmpty(), false);
        // The action sits in the first password field only, yet it must switch the echo mode of
        // both, so the two can be compared by eye.
        auto* goz = bul<QLineEdit>("sifre")->findChild<QAction*>(QStringLiteral("sifreGoz"));
        QVERIFY(goz);
        QCOMPARE(goz->toolTip(), QString("Şifreyi göster"));
        QCOMPARE(bul<QLineEdit>("sifre2")->echoMode(), QLineEdit::Password);
        goz->trigger();
        QCOMPARE(goz->toolTip(), QString("Şifreyi gizle"));
        QCOMPARE(bul<QLineEdit>("sifre")->echoMode(), QLineEdit::Normal);
        QCOMPARE(bul<QLineEdit>("sifre2")->echoMode(), QLineEdit::Normal);

        kayitDoldur(QStringLiteral("Ayşe"), QStringLiteral("a@b.co"), QString(12, u'x'), QString(12, u'x'));
        QTRY_COMPARE(uyari(), QString("Olmadı"));
        QAccessibleInterface* dugme = QAccessible::queryAccessibleInterface(bul("gonderDugmesi"));
        QVERIFY(dugme && dugme->actionInterface());
        QCOMPARE(dugme->text(QAccessible::Name), QString("Hesap oluştur"));
        // Presses the button the way a screen reader would, without mouse or key. The count of
        // requests rises from 1 to 2 only if the press really sends the form.
        dugme->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(int(kayitIstekleri(QStringLiteral("kayit")).size()), 2);
        // The second request has to be over before the page is closed, so that the back button is
        // tested on an idle page.
        QTRY_VERIFY(!ust<QzKayitEkrani>()->mesgul());

        auto* geri = bul<QToolButton>("geriDugmesi");
        QVERIFY(geri);
        QCOMPARE(geri->accessibleName(), QString("Geri"));
        QTest::mouseClick(geri, Qt::LeftButton);
        QCOMPARE(bekle(std::move(sonuc)), QString());

        auto ikinci = sifremiUnuttumAc(QString());
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        QTRY_COMPARE(QApplication::focusWidget(), bul<QLineEdit>("eposta"));
        // The key goes to the navigator itself and not to the focused field, so the navigator has
        // to handle it.
        QTest::keyClick(o->gezgin.get(), Qt::Key_Escape);
        QCOMPARE(bekle(std::move(ikinci)), QString());
        QCOMPARE(o->gezgin->derinlik(), 1);
    }

    // The texts come from the catalogue of the language now chosen; one that is slow to come
    // holds the page back only up to the limit, and shows at its next build.
    void katalog() {
        // Catalogue requests are matched by their path; the action is left empty.
        o->servis.yanitla(QString(), YerelYanit::json(ingilizce()), qz_hesap::kKatalogYolu);
        dilKodu = QStringLiteral("en-GB");
        auto sonuc = sifremiUnuttumAc(QString());
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        QCOMPARE(bul<QLabel>("qzBaslik")->text(), QString("Forgot password"));
        QCOMPARE(bul<TnGirdi>("eposta")->etiket(), QString("E-mail"));
        // The messages of the checks come from the catalogue too. The check is made without the
        // service, so the text can be read right after the key.
        QTest::keyClick(bul<QLineEdit>("eposta"), Qt::Key_Return);
        QCOMPARE(bul<QLabel>("epostaAlt")->text(), QString("Type your e-mail address."));
        o->gezgin->ilkineDon();
        QCOMPARE(bekle(std::move(sonuc)), QString());

        // A fresh start of the run: no catalogue held.
        hesapKur();
        // The limit of 50 ms lies far below the 800 ms the catalogue takes, so the page must open
        // with the Turkish texts it has at hand.
        hesap->sureler.hazirlik = 50ms;
        o->servis.yanitla(QString(), yavas(ingilizce(), 800), qz_hesap::kKatalogYolu);
        auto yavasAcilan = sifremiUnuttumAc(QString());
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        QCOMPARE(bul<QLabel>("qzBaslik")->text(), QString("Şifremi unuttum"));
        // The chosen language is still "en-GB", but the catalogue is held under "en": the region
        // is dropped. Building the page again after this point picks up the English texts.
        QTRY_VERIFY(hesap->onbellekte(QStringLiteral("en")));
        ust<QzSifremiUnuttumEkrani>()->yenidenKur();
        QCOMPARE(bul<QLabel>("qzBaslik")->text(), QString("Forgot password"));
        o->gezgin->ilkineDon();
        QCOMPARE(bekle(std::move(yavasAcilan)), QString());
    }

    // Every page in Turkish and English, at text scale 1.0 and 1.3.
    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::newRow("tr 1.0") << "tr" << 1.0;
        QTest::newRow("tr 1.3") << "tr" << 1.3;
        QTest::newRow("en 1.0") << "en" << 1.0;
        QTest::newRow("en 1.3") << "en" << 1.3;
    }
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        o->servis.yanitla(QString(), YerelYanit::json(ingilizce()), qz_hesap::kKatalogYolu);
        dilKodu = dil;
        gorunum_ayar::yaziOlcekAyarla(olcek);
        // Joins language and scale into the picture's name, for example "_tr_13" for Turkish at
        // 1.3, so no row overwrites the picture of another.
        const QString son =
            QStringLiteral("_%1_%2").arg(dil, olcek > 1 ? QStringLiteral("13") : QStringLiteral("10"));
        yanitla(QStringLiteral("sifre_sifirla"),
                R"({"ok":false,"kod":"onay_bekliyor","mesaj":"Bu e-posta adresinin onayı bekleniyor."})");
        yanitla(QStringLiteral("kayit"), R"({"ok":true,"mail_gitti":false})");

        auto unuttum = sifremiUnuttumAc(QStringLiteral("ayse@ornek.org"));
        QTRY_VERIFY(ust<QzSifremiUnuttumEkrani>());
        // Compares with the theme's own size times the scale, so the check still holds when the
        // theme's sizes change.
        QCOMPARE(bul("gonderDugmesi")->font().pointSizeF(),
                 tema::stil(tema::Rol::Vurgu).yazi.pointSizeF() * olcek);
        QCOMPARE(bul<QLabel>("qzBaslik")->font().pointSizeF(),
                 tema::stil(tema::Rol::Gosterim).yazi.pointSizeF() * olcek);
        QVERIFY(!resim(QStringLiteral("qz_sifremi_unuttum") + son).isEmpty());
        tikla("gonderDugmesi");
        QTRY_VERIFY(gorunur("onayYeniden"));
        QVERIFY(!resim(QStringLiteral("qz_sifremi_unuttum_onay") + son).isEmpty());
        o->gezgin->ilkineDon();
        bekle(std::move(unuttum));

        auto kayit = kayitAc();
        QTRY_VERIFY(ust<QzKayitEkrani>());
        // Every field is wrong: a single letter, an address without a dot, a password of 4
        // characters and a different repeat. The checks need no service, so the picture follows at
        // once.
        kayitDoldur(QStringLiteral("A"), QStringLiteral("ayse@ornek"), QStringLiteral("kisa"),
                    QStringLiteral("baska"));
        QVERIFY(!resim(QStringLiteral("qz_kayit_hatali") + son).isEmpty());
        // The same form is filled again; yaz() clears each field first, so nothing of the wrong
        // values remains.
        kayitDoldur(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("ayse@ornek.org"), QString(12, u'x'),
                    QString(12, u'x'));
        QTRY_VERIFY(ust<QzEpostaKontrolEkrani>());
        bekle(std::move(kayit));
        QVERIFY(!resim(QStringLiteral("qz_eposta_kontrol_gitmedi") + son).isEmpty());
        o->gezgin->ilkineDon();

        auto kontrol = kontrolAc(QzKontrolTuru::Sifre, true);
        QTRY_VERIFY(ust<QzEpostaKontrolEkrani>());
        // Stops in the middle of the count, at 60 - 18 = 42 seconds. Because the beats are given
        // by hand, the picture shows the same number on every run.
        saat->vur(18);
        QVERIFY(!resim(QStringLiteral("qz_eposta_kontrol_sifre") + son).isEmpty());
        o->gezgin->ilkineDon();
        bekle(std::move(kontrol));
    }
};

// Supplies main() with the application object that initTestCase() uses through qApp. The include
// after it brings in the generated meta-object code, needed because the Q_OBJECT class is defined
// in a source file.
QTEST_MAIN(QzEkranlariTesti)
#include "tst_qz_ekranlari.moc"
