// The members screen against the local service: which reads run at which role, the filter of
// pending invitations, the rows and the member menu, each member action with what it posts
// and shows, cancelling an invitation and sharing the general link.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "destek/bekle.h"
#include "destek/bozuk_cevap.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/uyeler_ekrani.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/sikayet.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/liste_satiri.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

using uyeler_ekrani::Islem;
Q_DECLARE_METATYPE(Islem)
Q_DECLARE_METATYPE(YerelYanit)

namespace {

// "Now" for every case: 15 June 2030, noon, local time.
const QDateTime kSimdi(QDate(2030, 6, 15), QTime(12, 0));

const QByteArray kUyeler =
    R"({"ok":true,"uyeler":[)"
    R"({"kullanici_id":4,"kisi_id":1,"kisi_ad":"Ali Yılmaz","ad":"Ali","rol":"sahip","rol_etiket":"Sahip","ben":true},)"
    R"({"kullanici_id":9,"kisi_id":2,"kisi_ad":"Ayşe Yılmaz","ad":"Ayşe","rol":"editor","rol_etiket":"Editör"},)"
    R"({"kullanici_id":11,"ad":"Veli","rol":"katkici","rol_etiket":"Katkıcı","engelli":true},)"
    R"({"kisi_id":3,"ad":"","rol":"izleyici","rol_etiket":"İzleyici"}]})";

QByteArray davetListesi(const QByteArray& ogeler) { return R"({"ok":true,"davetler":[)" + ogeler + "]}"; }

std::optional<Kayit> govdesi(const YerelIstek& i) { return Kayit::ayristir(i.govde); }

}  // namespace

class TstUyelerEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    QPointer<UyelerEkrani> ekran;
    std::unique_ptr<QSignalSpy> bitti;
    QStringList acilanlar;

    // Loads the session with the selected tree at `rolSeviye`, then opens the screen by its
    // route and waits for its first load.
    void ac(int rolSeviye = 3, const QByteArray& davetler = davetListesi({})) {
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"sahip","rol_seviye":)" +
                       QByteArray::number(rolSeviye) + "}");
        o->yukle();
        o->servis.kayitlariSil();
        o->servis.yanitla("uyeler", YerelYanit::json(kUyeler));
        o->servis.yanitla("davet_listesi", YerelYanit::json(davetler));
        rota::git(o->baglam, agac_rotalari::uyeler, nullptr);
        ekran = qobject_cast<UyelerEkrani*>(o->gezgin->ust());
        QVERIFY(ekran);
        bitti = std::make_unique<QSignalSpy>(ekran.data(), &UyelerEkrani::islemBitti);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        QTRY_COMPARE(bitti->size(), 1);
        bitti->clear();
    }
    // Runs `is` and waits until the screen says it ended (and a reload it started, if any).
    void bitir(int kac = 1) {
        QTRY_COMPARE(bitti->size(), kac);
        bitti->clear();
    }
    QList<ListeSatiri*> satirlar(const QString& ad) const {
        QList<ListeSatiri*> l;
        for (auto* s : ekran->findChildren<ListeSatiri*>(ad))
            if (s->isVisibleTo(ekran)) l << s;
        return l;
    }
    ListeSatiri* uye(const QString& baslik) const {
        for (auto* s : satirlar(QStringLiteral("uyeSatiri")))
            if (s->baslik()->text() == baslik) return s;
        return nullptr;
    }
    // Runs `islem` from the menu of the member titled `baslik`, as choosing it would.
    void sec(const QString& baslik, Islem islem) {
        ListeSatiri* satir = uye(baslik);
        QVERIFY(satir);
        QAction* eylem = nullptr;
        for (QAction* a : satir->findChild<QToolButton*>("secenekler")->menu()->actions())
            if (a->text() == uyeler_ekrani::islemMetni(islem)) eylem = a;
        QVERIFY(eylem);
        eylem->trigger();
    }
    // What the screen sent: the session's own unread counts left out.
    QStringList eylemler() const {
        QStringList l;
        for (const auto& i : o->servis.istekler())
            if (i.eylem() != u"bildirimler" && i.eylem() != u"mesaj_sayac") l << i.eylem();
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        o->baglam.saat = Saat([] { return kSimdi; });
        acilanlar.clear();
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
        o->rotalar.degistir(sosyal_rotalari::sohbet,
                            [this](Baglam&, QWidget*, SohbetIstegi s) -> QCoro::Task<Yok> {
                                acilanlar << QStringLiteral("sohbet %1 %2").arg(s.kullaniciId).arg(s.ad);
                                co_return Yok{};
                            });
        o->rotalar.degistir(
            hesap_rotalari::sikayetEt, [this](Baglam&, QWidget*, SikayetIstegi s) -> QCoro::Task<bool> {
                acilanlar << QStringLiteral("sikayet %1 %2 %3")
                                 .arg(s.hedefTur)
                                 .arg(s.hedefId)
                                 .arg(s.agacId ? QString::number(*s.agacId) : QStringLiteral("-"));
                co_return true;
            });
    }
    void cleanup() {
        bitti.reset();
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // Hostile answers, each key of either read removed or of another kind: the screen settles on
    // its content or its error, never a spinner left turning, and nothing crashes.
    void bozukCevaplar_data() {
        bozuk_cevap::satirlar(
            {{QStringLiteral("uyeler"), kUyeler},
             {QStringLiteral("davet_listesi"),
              davetListesi(
                  R"({"id":1,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00","url":"https:\/\/x.invalid\/d"})")}});
    }
    void bozukCevaplar() {
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"sahip","rol_seviye":3})");
        o->yukle();
        o->servis.yanitla("uyeler", YerelYanit::json(kUyeler));
        o->servis.yanitla("davet_listesi", YerelYanit::json(davetListesi({})));
        o->servis.yanitla(eylem, YerelYanit::json(govde));
        rota::git(o->baglam, agac_rotalari::uyeler, nullptr);
        ekran = qobject_cast<UyelerEkrani*>(o->gezgin->ust());
        QVERIFY(ekran);
        o->gezgin->show();
        QVERIFY(bozuk_cevap::yerlesti(ekran));
    }

    // Below role level 3 only the members are read, and there is neither the link button nor
    // the invitations' heading; from 3 the invitations are read after the members.
    void rolSeviyesi_data() {
        QTest::addColumn<int>("seviye");
        QTest::addColumn<QStringList>("istekler");
        QTest::addColumn<bool>("davetGorunur");
        QTest::newRow("2") << 2 << QStringList{"uyeler"} << false;
        QTest::newRow("3") << 3 << QStringList{"uyeler", "davet_listesi"} << true;
    }
    void rolSeviyesi() {
        QFETCH(int, seviye);
        QFETCH(QStringList, istekler);
        QFETCH(bool, davetGorunur);
        ac(seviye, davetListesi(R"({"id":1,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00"})"));
        QCOMPARE(eylemler(), istekler);
        QCOMPARE(o->servis.istekler("uyeler").first().deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(ekran->findChild<YuzenDugme*>("davetPaylas")->isVisibleTo(ekran), davetGorunur);
        QCOMPARE(ekran->findChild<QLabel*>("bekleyenDavetler")->isVisibleTo(ekran), davetGorunur);
        QCOMPARE(satirlar("uyeSatiri").size(), 4);
        QCOMPARE(satirlar("davetSatiri").size(), davetGorunur ? 1 : 0);
        QVERIFY(!ekran->yukluyor());
    }

    // The expiry is read as local time, a blank or a "T" between date and time.
    void sonKullanma_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDateTime>("beklenen");
        const QDateTime zaman(QDate(2099, 1, 1), QTime(10, 0));
        QTest::newRow("blank") << "2099-01-01 10:00:00" << zaman;
        QTest::newRow("T") << "2099-01-01T10:00:00" << zaman;
        QTest::newRow("only the first blank") << "2099-01-01 10:00:00 x" << QDateTime();
        QTest::newRow("word") << "yarın" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void sonKullanma() {
        QFETCH(QString, metin);
        QFETCH(QDateTime, beklenen);
        const auto okunan = uyeler_ekrani::sonKullanma(metin);
        QCOMPARE(okunan.has_value(), beklenen.isValid());
        if (okunan) QCOMPARE(*okunan, beklenen);
    }

    // Of expired, accepted, cancelled, unreadable and pending invitations only the pending
    // ones are listed, each with its title and "role label · date'e kadar".
    void davetSuzgeci_data() {
        QTest::addColumn<QByteArray>("davet");
        QTest::addColumn<QString>("baslik");  // empty: not listed
        QTest::addColumn<QString>("altBaslik");
        QTest::newRow("expired yesterday")
            << QByteArray(R"({"id":1,"rol":"katkici","son_kullanma":"2030-06-14 12:00:00"})") << ""
            << "";
        QTest::newRow("a second ago")
            << QByteArray(R"({"id":1,"rol":"katkici","son_kullanma":"2030-06-15 11:59:59"})") << ""
            << "";
        QTest::newRow("accepted")
            << QByteArray(
                   R"({"id":1,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00","kabul_at":"2030-01-01"})")
            << ""
            << "";
        QTest::newRow("cancelled")
            << QByteArray(
                   R"({"id":1,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00","iptal_at":"2030-01-01"})")
            << ""
            << "";
        QTest::newRow("unreadable") << QByteArray(R"({"id":1,"rol":"katkici","son_kullanma":"yarın"})") << ""
                                    << "";
        QTest::newRow("general") << QByteArray(
                                        R"({"id":1,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00"})")
                                 << "Genel davet"
                                 << "Katkıcı · 1 Ocak 2099'e kadar";
        QTest::newRow("null stamps, T, for a person")
            << QByteArray(
                   R"({"id":1,"kisi_id":3,"ad":"Can","soyad":"Yılmaz","rol":"editor","son_kullanma":"2030-06-15T12:00:01","kabul_at":null,"iptal_at":null})")
            << "Can Yılmaz"
            << "Editör · 15 Haziran 2030'e kadar";
        QTest::newRow("viewer") << QByteArray(
                                       R"({"id":1,"rol":"izleyici","son_kullanma":"2099-01-01 10:00:00"})")
                                << "Genel davet"
                                << "İzleyici · 1 Ocak 2099'e kadar";
        QTest::newRow("manager") << QByteArray(
                                        R"({"id":1,"rol":"yonetici","son_kullanma":"2099-01-01 10:00:00"})")
                                 << "Genel davet"
                                 << "Yönetici · 1 Ocak 2099'e kadar";
        QTest::newRow("role without a label")
            << QByteArray(R"({"id":1,"rol":"misafir","son_kullanma":"2099-01-01 10:00:00"})") << "Genel davet"
            << "misafir · 1 Ocak 2099'e kadar";
    }
    void davetSuzgeci() {
        QFETCH(QByteArray, davet);
        QFETCH(QString, baslik);
        QFETCH(QString, altBaslik);
        ac(3, davetListesi(davet));
        const auto davetler = satirlar("davetSatiri");
        QCOMPARE(davetler.size(), baslik.isEmpty() ? 0 : 1);
        QCOMPARE(ekran->findChild<QLabel*>("bekleyenDavetler")->isVisibleTo(ekran), !baslik.isEmpty());
        if (baslik.isEmpty()) return;
        QCOMPARE(davetler[0]->baslik()->text(), baslik);
        QCOMPARE(davetler[0]->altBaslik()->text(), altBaslik);
    }

    // The acceptance's five invitations together: only the last is listed.
    void davetlerBirlikte() {
        ac(3, davetListesi(R"({"id":1,"rol":"katkici","son_kullanma":"2030-06-14 12:00:00"},)"
                           R"({"id":2,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00","kabul_at":"x"},)"
                           R"({"id":3,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00","iptal_at":"x"},)"
                           R"({"id":4,"rol":"katkici","son_kullanma":"yarın"},)"
                           R"({"id":5,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00"})"));
        QCOMPARE(ekran->davetler().size(), size_t(1));
        QCOMPARE(ekran->davetler().front().kimlik("id"), 5);
        QCOMPARE(satirlar("davetSatiri").at(0)->altBaslik()->text(),
                 QStringLiteral("Katkıcı · 1 Ocak 2099'e kadar"));
    }

    // The menu's entries in order: "Mesaj gönder" only for an unblocked member, unblock in
    // the place of block, none without an account.
    void menuSirasi_data() {
        QTest::addColumn<QByteArray>("uye");
        QTest::addColumn<QList<Islem>>("islemler");
        QTest::newRow("member") << QByteArray(R"({"kullanici_id":9,"ad":"Ayşe"})")
                                << QList<Islem>{Islem::Mesaj, Islem::Sessiz, Islem::Engelle, Islem::Sikayet};
        QTest::newRow("blocked") << QByteArray(R"({"kullanici_id":9,"ad":"Ayşe","engelli":true})")
                                 << QList<Islem>{Islem::Sessiz, Islem::EngelKaldir, Islem::Sikayet};
        QTest::newRow("blocked only when true")
            << QByteArray(R"({"kullanici_id":9,"ad":"Ayşe","engelli":1})")
            << QList<Islem>{Islem::Mesaj, Islem::Sessiz, Islem::Engelle, Islem::Sikayet};
        QTest::newRow("no account") << QByteArray(R"({"kisi_id":3,"ad":"Can"})") << QList<Islem>{};
        QTest::newRow("null account") << QByteArray(R"({"kullanici_id":null,"ad":"Can"})") << QList<Islem>{};
    }
    void menuSirasi() {
        QFETCH(QByteArray, uye);
        QFETCH(QList<Islem>, islemler);
        QCOMPARE(uyeler_ekrani::menu(*Kayit::ayristir(uye)), islemler);
    }

    // The rows: " (siz)" and a chevron for the user's own, a menu for other members with an
    // account, the "Engellendi" badge, "?" for an empty name; a row with a person opens it.
    void uyeSatirlari() {
        ac(2);
        auto* ben = uye(QStringLiteral("Ali (siz)"));
        QVERIFY(ben);
        QCOMPARE(ben->altBaslik()->text(), QStringLiteral("Sahip · Ali Yılmaz"));
        QVERIFY(!ben->findChild<QToolButton*>("secenekler"));
        QVERIFY(qobject_cast<Simge*>(ben->sonda()));

        auto* ayse = uye(QStringLiteral("Ayşe"));
        auto* menu = ayse->findChild<QToolButton*>("secenekler");
        QVERIFY(menu);
        QCOMPARE(menu->accessibleName(), QStringLiteral("Seçenekler"));
        QStringList metinler;
        for (QAction* a : menu->menu()->actions()) metinler << a->text();
        QCOMPARE(metinler, (QStringList{"Mesaj gönder", "Sessize al (bildirimlerini alma)", "Engelle",
                                        "Bu üyeyi şikâyet et"}));
        QVERIFY(!ayse->findChild<QWidget*>("engellendi"));

        auto* veli = uye(QStringLiteral("Veli"));
        QVERIFY(veli->findChild<QWidget*>("engellendi"));
        QCOMPARE(veli->altBaslik()->text(), QStringLiteral("Katkıcı"));
        metinler.clear();
        for (QAction* a : veli->findChild<QToolButton*>("secenekler")->menu()->actions())
            metinler << a->text();
        QCOMPARE(metinler,
                 (QStringList{"Sessize al (bildirimlerini alma)", "Engeli kaldır", "Bu üyeyi şikâyet et"}));

        auto* adsiz = uye(QString());
        QVERIFY(adsiz);
        QVERIFY(!adsiz->findChild<QToolButton*>("secenekler"));
        QCOMPARE(qobject_cast<Avatar*>(adsiz->onde())->basHarfler(), QStringLiteral("?"));
        QCOMPARE(qobject_cast<Avatar*>(ayse->onde())->basHarfler(), QStringLiteral("A"));

        // A row with a person opens its profile, through its assistive press action and by
        // keyboard; one without does nothing.
        QAccessible::queryAccessibleInterface(ben)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        ayse->setFocus();
        QTest::keyClick(ayse, Qt::Key_Return);
        QTest::mouseClick(veli, Qt::LeftButton);
        QTRY_COMPARE(acilanlar, (QStringList{"kisi_profil 1", "kisi_profil 2"}));
    }

    // Each member action: what is asked, posted (never with the tree) and shown, and whether
    // the list is read again.
    void uyeIslemleri_data() {
        QTest::addColumn<Islem>("islem");
        QTest::addColumn<QString>("uye");
        QTest::addColumn<bool>("onay");           // the confirmation's answer, where one is asked
        QTest::addColumn<YerelYanit>("yanit");    // the post's answer
        QTest::addColumn<QStringList>("gunluk");  // what the presenter showed
        QTest::addColumn<QStringList>("istekler");
        QTest::addColumn<QString>("govde");  // of the post, empty: none
        const YerelYanit ok = YerelYanit::json(R"({"ok":true})");
        const YerelYanit hata = YerelYanit::json(R"({"ok":false,"message":"Yetkiniz yok."})", 403);
        QTest::newRow("block, confirmed")
            << Islem::Engelle << "Ayşe" << true << ok
            << QStringList{"onaySor tehlike: Ayşe kişisini engelle / Engelle", "mesaj: Ayşe engellendi."}
            << QStringList{"engelle", "uyeler", "davet_listesi"} << R"({"kullanici_id":9,"tur":"engel"})";
        QTest::newRow("block, refused")
            << Islem::Engelle << "Ayşe" << false << ok
            << QStringList{"onaySor tehlike: Ayşe kişisini engelle / Engelle"} << QStringList{} << "";
        QTest::newRow("mute") << Islem::Sessiz << "Ayşe" << true << ok
                              << QStringList{"mesaj: Ayşe sessize alındı; bildirimlerini almayacaksınız."}
                              << QStringList{"engelle", "uyeler", "davet_listesi"}
                              << R"({"kullanici_id":9,"tur":"sessiz"})";
        QTest::newRow("unblock, not asked")
            << Islem::EngelKaldir << "Veli" << true << ok << QStringList{"mesaj: Engel kaldırıldı."}
            << QStringList{"engel_kaldir", "uyeler", "davet_listesi"}
            << R"({"kullanici_id":11,"tur":"engel"})";
        QTest::newRow("refused by the service")
            << Islem::Sessiz << "Ayşe" << true << hata << QStringList{"mesaj hata: Yetkiniz yok."}
            << QStringList{"engelle"} << R"({"kullanici_id":9,"tur":"sessiz"})";
        QTest::newRow("report") << Islem::Sikayet << "Ayşe" << true << ok << QStringList{} << QStringList{}
                                << "";
    }
    void uyeIslemleri() {
        QFETCH(Islem, islem);
        QFETCH(QString, uye);
        QFETCH(bool, onay);
        QFETCH(YerelYanit, yanit);
        QFETCH(QStringList, gunluk);
        QFETCH(QStringList, istekler);
        QFETCH(QString, govde);
        ac();
        o->servis.kayitlariSil();
        o->servis.yanitla("engelle", yanit);
        o->servis.yanitla("engel_kaldir", yanit);
        o->sunum.cevaplar = {onay};
        sec(uye, islem);
        bitir();
        QCOMPARE(o->sunum.gunluk(), gunluk);
        QCOMPARE(eylemler(), istekler);
        if (!govde.isEmpty()) {
            const auto g = govdesi(o->servis.istekler().first());
            QVERIFY(g);
            QCOMPARE(QString::fromUtf8(g->yaz()), govde);
        }
    }

    // "Bu üyeyi şikâyet et" opens the report sheet for the member's account, in the selected
    // tree; nothing reloads.
    void sikayet() {
        ac();
        o->servis.kayitlariSil();
        sec(QStringLiteral("Veli"), Islem::Sikayet);
        bitir();
        QCOMPARE(acilanlar, QStringList{"sikayet uye 11 -"});
        QVERIFY(eylemler().isEmpty());
        // The real sheet under that route: it rises from the bottom; dismissed, it sends nothing.
        o->rotalar.degistir(hesap_rotalari::sikayetEt, &sikayet::sikayetEt);
        sec(QStringLiteral("Veli"), Islem::Sikayet);
        bitir();
        QCOMPARE(o->sunum.gosterilenler.size(), 1);
        QCOMPARE(o->sunum.gosterilenler.first().tur, QStringLiteral("altPanel"));
        QVERIFY(eylemler().isEmpty());
    }

    // "Mesaj gönder" opens the chat with the member; nothing is sent and nothing reloads.
    void mesajGonder() {
        ac();
        o->servis.kayitlariSil();
        sec(QStringLiteral("Ayşe"), Islem::Mesaj);
        bitir();
        QCOMPARE(acilanlar, QStringList{"sohbet 9 Ayşe"});
        QVERIFY(o->servis.istekler().isEmpty());
    }

    // The menu by keyboard: Space on its button opens it, Enter runs the entry.
    void menuKlavyeyle() {
        ac();
        auto* dugme = uye(QStringLiteral("Ayşe"))->findChild<QToolButton*>("secenekler");
        QVERIFY(dugme->focusPolicy() & Qt::TabFocus);
        dugme->setFocus();
        QString acilanMenu;
        QTimer::singleShot(0, this, [&acilanMenu] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m) return;
            acilanMenu = m->objectName();
            m->setActiveAction(m->actions().first());
            QTest::keyClick(m, Qt::Key_Return);
        });
        QTest::keyClick(dugme, Qt::Key_Space);
        bitir();
        QCOMPARE(acilanMenu, QStringLiteral("uyeMenusu"));
        QCOMPARE(acilanlar, QStringList{"sohbet 9 Ayşe"});
    }

    // "İptal" posts the tree and the invitation without asking, then reads the lists again.
    void iptal() {
        ac(3, davetListesi(R"({"id":31,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00"})"));
        o->servis.kayitlariSil();
        o->servis.yanitla("davet_listesi", YerelYanit::json(davetListesi({})));
        auto* d = satirlar("davetSatiri").at(0)->findChild<QPushButton*>("davetIptal");
        QCOMPARE(d->text(), QStringLiteral("İptal"));
        // Clicked once laid out: a busy machine may not have placed the new row yet.
        QTRY_VERIFY(d->isVisible() && d->width() > 1 && d->height() > 1);
        QTest::mouseClick(d, Qt::LeftButton);
        bitir(2);
        QVERIFY(o->sunum.gosterilenler.isEmpty());
        QCOMPARE(eylemler(), (QStringList{"davet_iptal", "uyeler", "davet_listesi"}));
        QCOMPARE(QString::fromUtf8(govdesi(o->servis.istekler().first())->yaz()),
                 QStringLiteral(R"({"agac_id":5,"id":31})"));
        QTRY_VERIFY(satirlar("davetSatiri").isEmpty());
        QVERIFY(!ekran->findChild<QLabel*>("bekleyenDavetler")->isVisibleTo(ekran));
    }

    // The general link: posted, shared with the tree's name and the link, then the lists are
    // read again; a failure shows and shares nothing.
    void genelDavet_data() {
        QTest::addColumn<YerelYanit>("yanit");
        QTest::addColumn<QStringList>("istekler");
        QTest::addColumn<QString>("paylasilan");
        QTest::addColumn<QStringList>("gunluk");
        QTest::newRow("shared")
            << YerelYanit::json("{\"ok\":true,\"url\":\"https://t.example/d?davet=ab\"}")
            << QStringList{"davet_olustur", "uyeler", "davet_listesi"}
            << "\"Yılmaz ailesi\" aile ağacımıza katıl (Tarnelo): https://t.example/d?davet=ab"
            << QStringList{};
        QTest::newRow("refused") << YerelYanit::json(R"({"ok":false,"message":"Olmadı."})", 400)
                                 << QStringList{"davet_olustur"} << "" << QStringList{"mesaj hata: Olmadı."};
    }
    void genelDavet() {
        QFETCH(YerelYanit, yanit);
        QFETCH(QStringList, istekler);
        QFETCH(QString, paylasilan);
        QFETCH(QStringList, gunluk);
        ac();
        o->servis.kayitlariSil();
        o->servis.yanitla("davet_olustur", yanit);
        auto* fab = ekran->findChild<YuzenDugme*>("davetPaylas");
        QCOMPARE(fab->accessibleName(), QStringLiteral("Davet bağlantısı paylaş"));
        QTest::mouseClick(fab, Qt::LeftButton);
        bitir(paylasilan.isEmpty() ? 1 : 2);
        QCOMPARE(eylemler(), istekler);
        QCOMPARE(QString::fromUtf8(govdesi(o->servis.istekler().first())->yaz()),
                 QStringLiteral(R"({"agac_id":5,"rol":"katkici","kanal":"link"})"));
        QCOMPARE(o->sunum.gunluk(), gunluk);
        const auto& paylasimlar = o->platform.paylasim.paylasimlar;
        QCOMPARE(paylasimlar.size(), paylasilan.isEmpty() ? 0 : 1);
        if (paylasilan.isEmpty()) return;
        QCOMPARE(paylasimlar[0].metin, paylasilan);
        QCOMPARE(paylasimlar[0].konu, QStringLiteral("Tarnelo daveti"));
    }

    // A failed reload shows its error and keeps the lists it had.
    void basarisizYenileme() {
        ac(3, davetListesi(R"({"id":31,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00"})"));
        o->servis.yanitla("uyeler", YerelYanit::json(R"({"ok":false,"message":"Sunucu meşgul."})", 500));
        // F5 is the desktop's pull-down.
        uye(QStringLiteral("Ayşe"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        bitir();
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Sunucu meşgul."});
        QCOMPARE(satirlar("uyeSatiri").size(), 4);
        QCOMPARE(satirlar("davetSatiri").size(), 1);
    }

    // A late answer is dropped when a newer load was started after it or when another tree
    // was chosen meanwhile.
    void eskiCevap_data() {
        QTest::addColumn<bool>("agacDegisti");
        QTest::newRow("newer load") << false;
        QTest::newRow("other tree") << true;
    }
    void eskiCevap() {
        QFETCH(bool, agacDegisti);
        ac(2);
        YerelYanit gec = YerelYanit::json(R"({"ok":true,"uyeler":[{"kullanici_id":20,"ad":"Zeynep"}]})");
        gec.gecikmeMs = 300;
        o->servis.birKezYanitla("uyeler", gec);
        o->servis.birKezYanitla(
            "uyeler", YerelYanit::json(R"({"ok":true,"uyeler":[{"kullanici_id":21,"ad":"Murat"}]})"));
        auto* yenile = ekran->findChild<QToolButton*>("yenile");
        QTest::mouseClick(yenile, Qt::LeftButton);
        if (agacDegisti) {
            bekle(o->durum->agacSec(7));
            bitir();
            QCOMPARE(satirlar("uyeSatiri").size(), 4);  // the lists of tree 5 as they were
            QVERIFY(o->sunum.gosterilenler.isEmpty());
            return;
        }
        QTest::mouseClick(yenile, Qt::LeftButton);
        // The load the newer one replaced never counts as ended; its answer comes after.
        bitir();
        QCOMPARE(satirlar("uyeSatiri").size(), 1);
        QCOMPARE(satirlar("uyeSatiri").first()->baslik()->text(), QStringLiteral("Murat"));
        QTest::qWait(gec.gecikmeMs + 150);
        QCOMPARE(bitti->size(), 0);
        QCOMPARE(satirlar("uyeSatiri").size(), 1);
        QCOMPARE(satirlar("uyeSatiri").first()->baslik()->text(), QStringLiteral("Murat"));
    }

    // A failed first load reads nothing: the error page, under the bar, with its retry, which
    // reads both lists again.
    void ilkYuklemeHatasi() {
        o->yukle();
        o->servis.birKezYanitla("uyeler",
                                YerelYanit::json(R"({"ok":false,"message":"Sunucu meşgul."})", 500));
        o->servis.yanitla("uyeler", YerelYanit::json(kUyeler));
        o->servis.yanitla("davet_listesi", YerelYanit::json(davetListesi({})));
        rota::git(o->baglam, agac_rotalari::uyeler, nullptr);
        ekran = qobject_cast<UyelerEkrani*>(o->gezgin->ust());
        QVERIFY(ekran);
        bitti = std::make_unique<QSignalSpy>(ekran.data(), &UyelerEkrani::islemBitti);
        o->gezgin->show();
        bitir();
        QCOMPARE(ekran->hal(), Ekran::Hal::Hata);
        QCOMPARE(ekran->halMetni(), QStringLiteral("Sunucu meşgul."));
        QVERIFY(o->sunum.gunluk().isEmpty());
        QVERIFY(satirlar("uyeSatiri").isEmpty());
        QPushButton* tekrar = nullptr;
        for (auto* d : ekran->findChildren<QPushButton*>("tekrarDene"))
            if (d->isVisibleTo(ekran)) tekrar = d;
        QVERIFY(tekrar);
        bool barVar = false;
        for (auto* b : ekran->findChildren<UstBar*>())
            barVar |= b->isVisibleTo(ekran) && b->baslik()->text() == QStringLiteral("Üyeler ve davetler");
        QVERIFY(barVar);
        o->servis.kayitlariSil();
        QTest::mouseClick(tekrar, Qt::LeftButton);
        bitir();
        QCOMPARE(ekran->hal(), Ekran::Hal::Icerik);
        QCOMPARE(eylemler(), (QStringList{"uyeler", "davet_listesi"}));
        QCOMPARE(satirlar("uyeSatiri").size(), 4);
    }

    // Keyboard focus on a member's menu button and its open menu survive a reload that keeps
    // the member, refilled in place (its menu's entries the same); they go with the member when
    // a reload drops it.
    void yenilemedeOdakVeMenu_data() {
        QTest::addColumn<bool>("kalir");
        QTest::newRow("member kept") << true;
        QTest::newRow("member removed") << false;
    }
    void yenilemedeOdakVeMenu() {
        QFETCH(bool, kalir);
        ac(2);
        QPointer<ListeSatiri> ayse = uye(QStringLiteral("Ayşe"));
        QPointer<QToolButton> dugme = ayse->findChild<QToolButton*>("secenekler");
        QPointer<QMenu> menu = dugme->menu();
        QPointer<QAction> ilkEylem = menu->actions().first();
        QAccessibleInterface* erisim = QAccessible::queryAccessibleInterface(ayse);
        dugme->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), dugme.data());
        menu->popup(dugme->mapToGlobal(QPoint(0, dugme->height())));
        QTRY_VERIFY(menu->isVisible());

        // Ayşe's role changes (or she is gone), a member is added before her, the order turns.
        QByteArray yeni = R"({"ok":true,"uyeler":[{"kullanici_id":30,"ad":"Deniz","rol_etiket":"Editör"},)";
        if (kalir)
            yeni +=
                R"({"kullanici_id":9,"kisi_id":2,"kisi_ad":"Ayşe Yılmaz","ad":"Ayşe","rol_etiket":"Yönetici"},)";
        yeni += R"({"kullanici_id":4,"kisi_id":1,"ad":"Ali","rol_etiket":"Sahip","ben":true}]})";
        o->servis.yanitla("uyeler", YerelYanit::json(yeni));
        ekran->yenidenYukle();
        bitir();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(satirlar("uyeSatiri").size(), kalir ? 3 : 2);
        if (!kalir) {
            QVERIFY(ayse.isNull());
            QVERIFY(menu.isNull());
            QVERIFY(!uye(QStringLiteral("Ayşe")));
            return;
        }
        QCOMPARE(uye(QStringLiteral("Ayşe")), ayse.data());
        QCOMPARE(ayse->altBaslik()->text(), QStringLiteral("Yönetici · Ayşe Yılmaz"));
        QCOMPARE(satirlar("uyeSatiri").at(1), ayse.data());
        QVERIFY(dugme);
        QCOMPARE(QApplication::focusWidget(), dugme.data());
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(dugme->menu(), menu.data());
        QVERIFY(ilkEylem);
        QCOMPARE(QAccessible::queryAccessibleInterface(ayse), erisim);
        // The kept entry acts on the member as the reload left it.
        menu->hide();
        o->servis.kayitlariSil();
        ilkEylem->trigger();
        bitir();
        QCOMPARE(acilanlar, QStringList{"sohbet 9 Ayşe"});
    }

    // For a look by eye, in both languages and text scales.
    void gorunum_data() { dilOlcekSatirlari(); }
    void gorunum() {
        dilOlcekUygula(o->dil);
        ac(3,
           davetListesi(
               R"({"id":1,"rol":"katkici","son_kullanma":"2099-01-01 10:00:00"},)"
               R"({"id":2,"kisi_id":3,"ad":"Can","soyad":"Yılmaz","rol":"editor","son_kullanma":"2099-03-01 10:00:00"})"));
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ad = QStringLiteral("uyeler_%1_%2").arg(dil, olcek == 1.0 ? "1_0" : "1_3");
        QVERIFY(!resimKaydet(o->gezgin.get(), ad).isEmpty());
    }
};

QTEST_MAIN(TstUyelerEkrani)
#include "tst_uyeler_ekrani.moc"
