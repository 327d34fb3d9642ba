// The invitation screen against the local service: the read (never from the offline copy), what
// it shows for a general and a personal invitation, the roads of accepting, a reload that fails
// after the service took the token, and the invitation of a link that came while signed out.

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/davet_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "main.h"
#include "platform/tek_kopya_baglantilar.h"
#include "widgets/bos_durum.h"

Q_DECLARE_METATYPE(YerelYanit)

namespace {

// 48 characters, the same length as the tokens built in baglantiSeli and the second one in
// gorunum.
const QString kToken = QString(48, u'a');

// Three invitations that differ in two things: whether a person was prepared ("kisi") and whether
// the reader is already a member ("zaten_uye"). Together these decide the main button's text, the
// profile section and the "not me" button.
const QByteArray kGenel =
    R"({"ok":true,"davet":{"gonderen":"Ayşe","agac_ad":"Kaya","rol_etiket":"Katkıcı","zaten_uye":false}})";
const QByteArray kProfilli =
    R"({"ok":true,"davet":{"gonderen":"Ayşe","agac_ad":"Kaya","rol_etiket":"Katkıcı","zaten_uye":false,)"
    R"("kisi":{"ad":"Can","soyad":"Kaya","dogum_tarih":"1990-05-03","dogum_yeri":"İzmir"}}})";
const QByteArray kUye =
    R"({"ok":true,"davet":{"gonderen":"Ayşe","agac_ad":"Kaya","rol_etiket":"Katkıcı","zaten_uye":true,)"
    R"("kisi":{"ad":"Can","soyad":"Kaya"}}})";

}  // namespace

// Most tests open the screen through ac, act on it, and wait for islemBitti before they look at
// the messages, the requests and the navigator. Closing deletes the screen, so whether it has
// closed is read from the pointer turning null.
class TstDavetEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    QPointer<DavetEkrani> ekran;
    // Counts finished operations of the current screen. It is made anew for each one, because a
    // spy is tied to the object it was built on.
    std::unique_ptr<QSignalSpy> bitti;
    QStringList acilanlar;

    // Opens the invitation by its route and returns when the first read is over. The spy can be
    // attached after the screen is made because the answer arrives through the event loop. It is
    // emptied at the end, so a later count of 1 means the test's own action and not the read.
    void ac(const QByteArray& davet) {
        o->servis.yanitla("davet_bilgi", YerelYanit::json(davet));
        rota::git(o->baglam, agac_rotalari::davet, nullptr, kToken);
        ekran = qobject_cast<DavetEkrani*>(o->gezgin->ust());
        QVERIFY(ekran);
        bitti = std::make_unique<QSignalSpy>(ekran.data(), &DavetEkrani::islemBitti);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        QTRY_COMPARE(bitti->size(), 1);
        bitti->clear();
    }
    // Null when the screen is gone or has no such child, so callers that dereference it at once
    // rely on the screen being open with that widget.
    template <class T = QWidget>
    T* bul(const QString& ad) const {
        return ekran ? ekran->findChild<T*>(ad) : nullptr;
    }
    // False for a widget that is hidden and for one that does not exist, so a negative check
    // accepts both ways of leaving it out.
    bool gorunur(const QString& ad) const {
        QWidget* w = bul(ad);
        return w && w->isVisibleTo(ekran);
    }
    QList<YerelIstek> kabuller() const { return o->servis.istekler("davet_kabul"); }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    // The record of requests is emptied after the session has loaded. Counts in the tests then
    // start from zero, and a later "me" can only come from the reload after accepting.
    void init() {
        o = std::make_unique<Oturum>();
        o->yukle();
        o->servis.kayitlariSil();
        acilanlar.clear();
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
    }
    // The spy goes before the session, which owns the screen it listens to. The text scale is not
    // part of the session and has to be put back by hand for the next test.
    void cleanup() {
        bitti.reset();
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The read sends the token; the sentence, the profile section and the buttons follow the
    // invitation.
    void gosterim_data() {
        QTest::addColumn<QByteArray>("davet");
        QTest::addColumn<QString>("ana");
        QTest::addColumn<bool>("profil");
        // True only for a prepared profile whose reader is not yet a member; a member can link the
        // profile but is not offered to join without it.
        QTest::addColumn<bool>("benDegilim");
        QTest::newRow("general") << kGenel << "Daveti kabul et" << false << false;
        QTest::newRow("prepared profile") << kProfilli << "Daveti kabul et" << true << true;
        QTest::newRow("already a member") << kUye << "Profili hesabıma bağla" << true << false;
    }
    void gosterim() {
        QFETCH(QByteArray, davet);
        QFETCH(QString, ana);
        QFETCH(bool, profil);
        QFETCH(bool, benDegilim);
        ac(davet);
        QCOMPARE(o->servis.istekler("davet_bilgi").size(), 1);
        QCOMPARE(o->servis.istekler("davet_bilgi").first().deger("token"), kToken);
        // Sender, tree and role come straight from the answer, so the sentence is the same for all
        // three invitations.
        QCOMPARE(bul<QLabel>("davetCumlesi")->text(),
                 QStringLiteral("Ayşe sizi \"Kaya\" ağacına Katkıcı olarak davet etti."));
        QCOMPARE(bul<QPushButton>("kabulEt")->text(), ana);
        QCOMPARE(gorunur("profilBolumu"), profil);
        QCOMPARE(gorunur("benDegilim"), benDegilim);
        QVERIFY(gorunur("simdiDegil"));
        QVERIFY(!gorunur("yuklemeHatasi"));
    }

    // The birth line joins the date and the place that are there, and is absent without both.
    void dogumSatiri_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<QString>("satir");
        QTest::newRow("both") << QByteArray(R"({"dogum_tarih":"1990-05-03","dogum_yeri":"İzmir"})")
                              << "3 Mayıs 1990 · İzmir";
        QTest::newRow("date") << QByteArray(R"({"dogum_tarih":"1990-05-03"})") << "3 Mayıs 1990";
        // The precision "yil" cuts the date to its year: 1990-01-01 must not be shown as the first
        // of January.
        QTest::newRow("year") << QByteArray(R"({"dogum_tarih":"1990-01-01","dogum_hassasiyet":"yil"})")
                              << "1990";
        // An absent place, a null date and empty strings all count as missing, and the separator
        // appears only between two parts that are there.
        QTest::newRow("place") << QByteArray(R"({"dogum_yeri":"İzmir","dogum_tarih":null})") << "İzmir";
        QTest::newRow("none") << QByteArray(R"({"dogum_tarih":"","dogum_yeri":""})") << "";
    }
    // Calls the function itself with the session's formatter, without opening a screen. The body
    // has to parse, since the result is dereferenced at once.
    void dogumSatiri() {
        QFETCH(QByteArray, kisi);
        QFETCH(QString, satir);
        QCOMPARE(davet_ekrani::dogumSatiri(*o->bicim, *Kayit::ayristir(kisi)), satir);
    }
    void profilBolumu() {
        // The same birth data as the "both" row of dogumSatiri, now read from the label, which
        // shows that the screen uses that function's form of the line.
        ac(kProfilli);
        QCOMPARE(bul<QLabel>("profilAdi")->text(), QStringLiteral("Can Kaya"));
        QCOMPARE(bul<QLabel>("profilDogum")->text(), QStringLiteral("3 Mayıs 1990 · İzmir"));
    }

    // The roads of accepting: which button, what the confirmation answers, what is posted, and
    // where the screen goes after the welcome note.
    void kabulYollari_data() {
        // A row reads from left to right as a story: the invitation, the button pressed, the
        // user's answer, the service's answer, and then the expected post, messages, opened route
        // and whether the screen closed.
        QTest::addColumn<QByteArray>("davet");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("bagla");  // empty: nothing posted
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<QStringList>("acilan");
        QTest::addColumn<bool>("kapandi");
        const QString hosgeldin = QStringLiteral("mesaj: Hoş geldiniz! Bilgilerinizi kontrol edin.");
        const QString sor = QStringLiteral("onaySor: Bu profil ben değilim / Bağlanmadan katıl");
        QTest::newRow("general, closes")
            << kGenel << "kabulEt" << true << QByteArray(R"({"ok":true,"agac_id":7})") << "1"
            << QStringList{hosgeldin} << QStringList{} << true;
        QTest::newRow("linked, to the profile")
            << kProfilli << "kabulEt" << true << QByteArray(R"({"ok":true,"agac_id":7,"kisi_id":12})") << "1"
            << QStringList{hosgeldin} << QStringList{"kisi_profil 12"} << true;
        // "kisi_id" as the string "12" is not taken for a number. The joining still counts and the
        // screen closes, but no profile is opened.
        QTest::newRow("linked, id not an integer")
            << kProfilli << "kabulEt" << true << QByteArray(R"({"ok":true,"agac_id":7,"kisi_id":"12"})")
            << "1" << QStringList{hosgeldin} << QStringList{} << true;
        QTest::newRow("already a member links")
            << kUye << "kabulEt" << true << QByteArray(R"({"ok":true,"agac_id":7,"kisi_id":12})") << "1"
            << QStringList{hosgeldin} << QStringList{"kisi_profil 12"} << true;
        // The user has said that the profile is someone else's, so "bagla" is "0" and the profile
        // stays closed even though the answer names person 12.
        QTest::newRow("not me, confirmed, closes")
            << kProfilli << "benDegilim" << true << QByteArray(R"({"ok":true,"agac_id":7,"kisi_id":12})")
            << "0" << QStringList{sor, hosgeldin} << QStringList{} << true;
        // Saying no to the question leaves the screen as it was: the question is the one thing
        // shown, and nothing is posted.
        QTest::newRow("not me, refused") << kProfilli << "benDegilim" << false << QByteArray(R"({"ok":true})")
                                         << "" << QStringList{sor} << QStringList{} << false;
        QTest::newRow("refused by the service")
            << kGenel << "kabulEt" << true << QByteArray(R"({"ok":false,"message":"Davet süresi dolmuş."})")
            << "1" << QStringList{"mesaj hata: Davet süresi dolmuş."} << QStringList{} << false;
    }
    void kabulYollari() {
        QFETCH(QByteArray, davet);
        QFETCH(QString, dugme);
        QFETCH(bool, onay);
        QFETCH(QByteArray, cevap);
        QFETCH(QString, bagla);
        QFETCH(QStringList, gunluk);
        QFETCH(QStringList, acilan);
        QFETCH(bool, kapandi);
        ac(davet);
        // The status follows from the body: the one answer with "false" in it, the refusal, is
        // sent as 400 and the others as 200.
        o->servis.yanitla("davet_kabul", YerelYanit::json(cevap, cevap.contains("false") ? 400 : 200));
        // Used up only by the "not me" road. The main button asks no question, so there the answer
        // is simply left over.
        o->sunum.cevaplar = {onay};
        const int derinlik = o->gezgin->derinlik();
        QTest::mouseClick(bul<QPushButton>(dugme), Qt::LeftButton);
        // The signal also comes after a refusal and after a declined question, so one wait serves
        // every row.
        QTRY_COMPARE(bitti->size(), 1);
        QCOMPARE(o->sunum.gunluk(), gunluk);
        QCOMPARE(kabuller().size(), bagla.isEmpty() ? 0 : 1);
        // The posted body is parsed and written out again before the comparison, so what is
        // compared is the record it holds. For "not me" that is the token followed by "bagla":"0".
        if (!bagla.isEmpty())
            QCOMPARE(QString::fromUtf8(Kayit::ayristir(kabuller().first().govde)->yaz()),
                     QStringLiteral(R"({"token":"%1","bagla":"%2"})").arg(kToken, bagla));
        QTRY_COMPARE(acilanlar, acilan);
        QTRY_COMPARE(ekran.isNull(), kapandi);
        if (kapandi) {
            QCOMPARE(o->durum->agacId(), std::optional<qint64>(7));
            // One level less than before the click, in the profile rows too, because the recorder
            // notes the route without adding a page.
            QCOMPARE(o->gezgin->derinlik(), derinlik - 1);
            QVERIFY(o->servis.istekler("me").size() >= 1);  // the full load before the choice
        } else {
            // After a refusal or a declined question the button must work again, or the user would
            // be left with a dead screen.
            QVERIFY(bul<QPushButton>("kabulEt")->isEnabled());
        }
    }

    // The service took the token but the reload after it failed: no button posts it again, and
    // the reload is what can be tried again.
    void yenidenYuklemeBasarisiz() {
        ac(kProfilli);
        o->servis.yanitla("davet_kabul", YerelYanit::json(R"({"ok":true,"agac_id":7,"kisi_id":12})"));
        // Only the first "me" fails. The next one gets the usual answer, which is what lets the
        // second try below succeed without any change to the service.
        o->servis.birKezYanitla("me", YerelYanit::json(R"({"ok":false,"message":"Sunucu meşgul."})", 500));
        QTest::mouseClick(bul<QPushButton>("kabulEt"), Qt::LeftButton);
        QTRY_COMPARE(bitti->size(), 1);
        bitti->clear();
        QVERIFY(ekran);
        // The screen remembers that the token is spent. That hides both ways of accepting and
        // leaves two things to do: load again or leave.
        QVERIFY(ekran->kabulEdildi());
        QVERIFY(!gorunur("kabulEt"));
        QVERIFY(!gorunur("benDegilim"));
        QVERIFY(gorunur("yuklemeHatasi"));
        QVERIFY(gorunur("simdiDegil"));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("davet_yeniden_yukle")).isEmpty());
        // Pressing the main button's slot once more, as a stale click would, sends nothing.
        bekle(ekran->kabul(true));
        // Still the one post from the first click: kabul itself refuses a second run, so the rule
        // does not rest on the button being hidden.
        QCOMPARE(kabuller().size(), 1);

        QTest::mouseClick(bul<QPushButton>("yenidenYukle"), Qt::LeftButton);
        QTRY_VERIFY(ekran.isNull());
        QCOMPARE(kabuller().size(), 1);
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(7));
        // The retry posts nothing, so person 12 must have been kept from the first answer for the
        // profile to open now.
        QCOMPARE(acilanlar, QStringList{"kisi_profil 12"});
        QCOMPARE(o->sunum.gunluk().last(),
                 QStringLiteral("mesaj: Hoş geldiniz! Bilgilerinizi kontrol edin."));
    }

    // Accepted without a tree's id: shown as a failure, and the token is not offered again.
    void agacsizCevap() {
        // "agac_id" is the string "7", which does not count as an id. The service has still said
        // ok, so the screen shows the error but treats the token as used.
        ac(kGenel);
        o->servis.yanitla("davet_kabul", YerelYanit::json(R"({"ok":true,"agac_id":"7"})"));
        QTest::mouseClick(bul<QPushButton>("kabulEt"), Qt::LeftButton);
        QTRY_COMPARE(bitti->size(), 1);
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Bir hata oluştu."});
        QVERIFY(ekran);
        QVERIFY(!gorunur("kabulEt"));
        QVERIFY(gorunur("simdiDegil"));
    }

    // By keyboard and through the assistive press action: Tab reaches the buttons, the press
    // action accepts, Space on "Şimdi değil" closes.
    void klavyeVeErisim() {
        ac(kGenel);
        o->servis.yanitla("davet_kabul", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})", 400));
        // The service refuses in this test, so the screen stays open after the press and the
        // keyboard part can go on with the same buttons.
        auto* kabulEt = bul<QPushButton>("kabulEt");
        QVERIFY(kabulEt->focusPolicy() & Qt::TabFocus);
        // A screen reader must hear the same words that are seen on the button.
        QCOMPARE(QAccessible::queryAccessibleInterface(kabulEt)->text(QAccessible::Name), kabulEt->text());
        QAccessible::queryAccessibleInterface(kabulEt)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(bitti->size(), 1);
        QCOMPARE(kabuller().size(), 1);
        // Focus is set by hand so that Tab starts from a known place. The next stop is
        // "simdiDegil", because a general invitation does not show the "not me" button that could
        // stand between them.
        kabulEt->setFocus();
        QTest::keyClick(kabulEt, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bul<QPushButton>("simdiDegil"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(ekran.isNull());
    }

    // "Şimdi değil" sends nothing and closes.
    void simdiDegil() {
        ac(kProfilli);
        // Drops the read made by ac, so that an empty record afterwards means closing sent nothing
        // at all, not just no acceptance.
        o->servis.kayitlariSil();
        QTest::mouseClick(bul<QPushButton>("simdiDegil"), Qt::LeftButton);
        QTRY_VERIFY(ekran.isNull());
        QVERIFY(o->servis.istekler().isEmpty());
    }

    // A failed read is final: its text, no retry, no buttons. Offline, an earlier answer for
    // the same token is not used, since none was kept.
    void yuklemeHatasi_data() {
        QTest::addColumn<bool>("cevrimdisi");
        QTest::addColumn<QString>("metin");
        QTest::newRow("refused") << false << "Davet bulunamadı.";
        QTest::newRow("offline after a good read")
            << true << "İnternet bağlantısı yok ve bu sayfa daha önce açılmamış.";
    }
    void yuklemeHatasi() {
        QFETCH(bool, cevrimdisi);
        QFETCH(QString, metin);
        // The offline case first reads the invitation successfully and closes it, so a kept copy
        // would have had its chance to exist before the service is stopped.
        if (cevrimdisi) {
            ac(kGenel);
            Gezgin::kapat(ekran);
            QTRY_VERIFY(ekran.isNull());
            o->servis.durdur();
        } else {
            o->servis.yanitla("davet_bilgi",
                              YerelYanit::json(R"({"ok":false,"message":"Davet bulunamadı."})", 404));
        }
        // Opened by hand and not through ac, which would put a good answer back in place.
        rota::git(o->baglam, agac_rotalari::davet, nullptr, kToken);
        ekran = qobject_cast<DavetEkrani*>(o->gezgin->ust());
        QVERIFY(ekran);
        QSignalSpy yuklendi(ekran.data(), &DavetEkrani::islemBitti);
        QTRY_COMPARE(yuklendi.size(), 1);
        QCOMPARE(ekran->hal(), Ekran::Hal::Hata);
        auto* bos = ekran->findChild<BosDurum*>();
        QVERIFY(bos);
        QCOMPARE(bos->metinEtiketi()->text(), metin);
        QVERIFY(!ekran->findChild<QPushButton*>("tekrarDene"));
        QVERIFY(!ekran->findChild<QPushButton*>("kabulEt"));
        // Looks for the cause as well as the effect: no key under the cache's prefix may mention
        // the invitation's action, so no answer to it was stored.
        for (const QString& k : o->tercihler.anahtarlar(Api::kOnbellekOnek))
            QVERIFY2(!k.contains("davet_bilgi"), qPrintable(k));
    }

    // A link that came while signed out opens the invitation once, after the sign-in.
    void girisSonrasiBirKez() {
        o->servis.yanitla("davet_bilgi", YerelYanit::json(kGenel));
        // No token means signed out; init had loaded a signed-in session.
        bekle(o->api->tokenAyarla(std::nullopt));
        // The application window brings a navigator of its own, apart from the session's, so both
        // are checked to be free of an invitation before the sign-in.
        uygulama::TarneloUygulama kok(o->baglam);
        kok.resize(420, 860);
        kok.show();
        kok.baglantiIsle(QUrl(QStringLiteral("tarnelo://davet?davet=") + kToken));
        QVERIFY(o->gezgin->findChildren<DavetEkrani*>().isEmpty());
        QVERIFY(kok.gezgin()->findChildren<DavetEkrani*>().isEmpty());
        // Attached before the sign-in is announced, so the signal for the finished follow-up
        // cannot be missed.
        QSignalSpy sonra(&kok, &uygulama::TarneloUygulama::girisSonrasiBitti);
        bekle(o->api->tokenAyarla(QStringLiteral("gizli")));
        kok.girisYapildiBildir();
        QVERIFY(sonra.wait());
        QTRY_COMPARE(kok.gezgin()->findChildren<DavetEkrani*>().size(), 1);
        QCOMPARE(qobject_cast<DavetEkrani*>(kok.gezgin()->ust())->token(), kToken);
        // A second announcement stands for signing in again. The waiting link was used up by the
        // first, so the count of screens stays at one.
        kok.girisYapildiBildir();
        QVERIFY(sonra.wait());
        QCOMPARE(kok.gezgin()->findChildren<DavetEkrani*>().size(), 1);
    }

    // Links through the local socket, sent within a second while the first invitation is still
    // being read: one invitation screen is left, on the last link's invitation, and only the
    // first and the last were asked for; the same link again brings its own screen up.
    void baglantiSeli_data() {
        QTest::addColumn<QStringList>("tokenlar");
        QTest::addColumn<int>("okuma");  // invitations read
        QStringList on;
        // 47 zeros and one digit make ten tokens of 48 characters that differ only at the end, so
        // the last link is the one ending in 9.
        for (int i = 0; i < 10; ++i) on << QString(47, u'0') + QString::number(i);
        QTest::newRow("ten invitations") << on << 2;
        QTest::newRow("the same twice") << QStringList{kToken, kToken} << 1;
    }
    void baglantiSeli() {
        QFETCH(QStringList, tokenlar);
        QFETCH(int, okuma);
        YerelYanit yavas = YerelYanit::json(kGenel);
        // The delay keeps the first read open while the links come in. With a quick answer the
        // links might be handled one after another, and the counts of reads would no longer be
        // fixed.
        yavas.gecikmeMs = 400;
        o->servis.yanitla("davet_bilgi", yavas);
        QTemporaryDir klasor;
        // A socket inside a temporary folder keeps the rows apart from each other and from a copy
        // of the program that may be running.
        const QString soket = klasor.filePath(QStringLiteral("baglanti"));
        TekKopyaBaglantilar dinleyen(nullptr, soket);
        QVERIFY(dinleyen.baslat({}));
        QSignalSpy gelen(&dinleyen, &GelenBaglantilar::baglanti);
        // Set before the application is built from this context, so that calistir listens to the
        // test's socket.
        o->baglam.platform.baglantilar = &dinleyen;
        bekle(o->api->tokenAyarla(QStringLiteral("gizli")));
        uygulama::TarneloUygulama kok(o->baglam);
        kok.resize(420, 860);
        kok.show();
        kok.calistir();

        QElapsedTimer sure;
        sure.start();
        for (const QString& token : tokenlar) {
            // Plays a second start of the program: baslat returns false because the first copy
            // already listens, and the link is handed over to that one.
            TekKopyaBaglantilar ikinci(nullptr, soket);
            QVERIFY(!ikinci.baslat({"tarnelo://davet?davet=" + token.toUtf8()}));
        }
        // Guards the test's own premise: if the sending took longer than this, the links would not
        // have come as a burst.
        QVERIFY(sure.elapsed() < 1000);
        QTRY_COMPARE(gelen.size(), tokenlar.size());
        QTRY_VERIFY(!kok.baglantiIsleniyor());
        // Closed screens may still wait for their deferred deletion, and findChildren would count
        // them. Carrying it out now makes the count below one of live screens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The root and one invitation above it, however many links came in.
        QCOMPARE(kok.gezgin()->derinlik(), 2);
        auto* acik = qobject_cast<DavetEkrani*>(kok.gezgin()->ust());
        QVERIFY(acik);
        QCOMPARE(acik->token(), tokenlar.last());
        QCOMPARE(acik->hal(), Ekran::Hal::Icerik);
        QCOMPARE(kok.gezgin()->findChildren<DavetEkrani*>().size(), 1);
        const auto okunanlar = o->servis.istekler("davet_bilgi");
        // For ten links that is the first, already being read when the others came, and the last;
        // the eight between are never asked for. For the same link twice, one read serves both.
        QCOMPARE(okunanlar.size(), okuma);
        QCOMPARE(okunanlar.last().deger("token"), tokenlar.last());
    }

    // An invitation whose screen lies beneath another page comes up over it; the page stays.
    void acikDavetUsteGelir() {
        o->servis.yanitla("davet_bilgi", YerelYanit::json(kGenel));
        ac(kGenel);
        QPointer<DavetEkrani> ilk = ekran;
        auto* ustteki = new QWidget;
        auto acilis = o->gezgin->push(ustteki);
        rota::git(o->baglam, agac_rotalari::davet, nullptr, kToken);
        QCOMPARE(o->gezgin->ust(), ilk.data());
        // The list runs from bottom to top, so the old screen has moved over the page and the page
        // is still there. The single request shows that the screen was moved, not read again.
        QCOMPARE(o->gezgin->sayfalar(), (QList<QWidget*>{ustteki, ilk.data()}));
        QCOMPARE(o->servis.istekler("davet_bilgi").size(), 1);
    }

    // For a look by eye, in both languages and text scales.
    void gorunum_data() { dilOlcekSatirlari(); }
    void gorunum() {
        // Applies the row's language and scale before the screen is opened, so that its texts and
        // sizes are built with them.
        dilOlcekUygula(o->dil);
        ac(kProfilli);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Writes the scale without a dot for the file name: Turkish at 1.3 gives "tr_1_3".
        const QString ek = QStringLiteral("%1_%2").arg(dil, olcek == 1.0 ? "1_0" : "1_3");
        QVERIFY(!resimKaydet(o->gezgin.get(), "davet_" + ek).isEmpty());
        o->servis.yanitla("davet_bilgi",
                          YerelYanit::json(R"({"ok":false,"message":"Davet bulunamadı."})", 404));
        // Another invitation: the same one would only bring the shown screen up.
        rota::git(o->baglam, agac_rotalari::davet, nullptr, QString(48, u'b'));
        auto* hatali = qobject_cast<DavetEkrani*>(o->gezgin->ust());
        // Waited for directly on the state, since this screen was not opened by ac and the spy
        // still belongs to the one before it.
        QTRY_COMPARE(hatali->hal(), Ekran::Hal::Hata);
        QVERIFY(!resimKaydet(o->gezgin.get(), "davet_hata_" + ek).isEmpty());
    }
};

// The generated main brings the QApplication that the screens need, and the moc output of the
// class above is compiled in through the include after it.
QTEST_MAIN(TstDavetEkrani)
#include "tst_davet_ekrani.moc"
