// The home tab over the local service: tiles, prompts, the three sections, the top bar's
// badges and the inbox's count on close, reloads on a tree change and on memory changes, and
// the answer of a tree the user has already left, updates in place (a count keeps the scroll),
// and the person form's result.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "destek/bekle.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/kabuk/ana_sayfa.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/kisiler/kisiler_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/dokunulur.h"
#include "widgets/durumlar/durum_serit.h"
#include "widgets/sayi_rozeti.h"
#include "widgets/yazi.h"

namespace {
// What the fake openers were asked to open, in order, each entry as a route name, a space and the
// argument. It outlives the session, so init clears it before each data row. Some tests append
// "sekme n" for a tab request, so that taps leading to a tab and taps leading to a screen are
// compared in one list.
QStringList gAcilanlar;

// A fake opener for `r`: notes "<route> <argument>" and gives `sonuc` at once.
template <class A, class S>
void sahteKaydet(Rotalar& rotalar, Rota<A, S> r, S sonuc = {}) {
    // When no result is given, S is value-initialised, so a route that answers with a bool gets
    // false.
    rotaKaydet(rotalar, r, gAcilanlar, sonuc);
}

// A JSON array of n memories with ids 1 to n. The comma goes before each element but the first, so
// 0 gives a plain "[]". They share the date 1987-06-01, from which the year checks expect 1987.
QByteArray anilar(int n) {
    QByteArray s = "[";
    for (int i = 1; i <= n; ++i)
        s += QByteArray(i > 1 ? "," : "") + R"({"id":)" + QByteArray::number(i) + R"(,"baslik":"Anı )" +
             QByteArray::number(i) + R"(","tarih":"1987-06-01","medya":[]})";
    return s + "]";
}

// The summary answer. Generations, living and deceased are fixed at 3, 8 and 4, which the tile
// tests rely on. The text in `ek` lands inside the inner object, right after the last number, so
// it must start with a comma and hold whole key and value pairs; left empty, the JSON is still
// valid.
QByteArray ozet(int kisi, int uye, int duzeltme = 0, const QByteArray& ek = {}) {
    return R"({"ok":true,"ozet":{"kisi":)" + QByteArray::number(kisi) +
           R"(,"kusak":3,"yasayan":8,"vefat":4,"uye":)" + QByteArray::number(uye) +
           R"(,"duzeltme_bekleyen":)" + QByteArray::number(duzeltme) + ek + "}}";
}

// The memory answer. Unlike in ozet, the list and the two counters sit at the top level beside
// "ok", not in an inner object.
QByteArray aniOzet(int n, int etiket = 0, int soru = 0) {
    return R"({"ok":true,"son_anilar":)" + anilar(n) + R"(,"bekleyen_etiket":)" + QByteArray::number(etiket) +
           R"(,"acik_soru":)" + QByteArray::number(soru) + "}";
}

// Reads the prompts in the order shown by walking gorev_0, gorev_1 and so on until a number is
// missing. It relies on the numbering having no gap; a page without prompts gives an empty list.
QStringList istemMetinleri(QWidget* w) {
    QStringList s;
    for (int i = 0;; ++i) {
        auto* g = w->findChild<Dokunulur*>(QStringLiteral("gorev_%1").arg(i));
        if (!g) return s;
        s << g->findChild<QLabel*>(QStringLiteral("istemMetni"))->text();
    }
}

// The colour a pressable prompt is drawn on, just inside its rounded corner.
QColor zemin(QWidget* w) { return w->grab().toImage().pixelColor(w->width() / 2, 2); }

// The number on tile i, counted from 1. A tile that isn't there gives an empty string instead of a
// crash, so a polling compare can call this before the tiles are built.
QString karo(QWidget* w, int i) {
    auto* k = w->findChild<Dokunulur*>(QStringLiteral("karo_%1").arg(i));
    return k ? k->findChild<QLabel*>(QStringLiteral("karoDeger"))->text() : QString();
}
}  // namespace

// Each data row gets its own session, service and page. A test sets the service's answers first,
// then calls kur, because the page starts loading as soon as it stands, and only then taps,
// reloads or changes an answer. Requests are counted from the service's records, openings from
// gAcilanlar.
class TstAnaSayfa : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Handed to the navigator as its root content; the tests never delete it, they only look
    // things up through it.
    AnaSayfa* ana = nullptr;

    // Brings the page up on tree 5 with the given role level and returns once the first load is
    // in. Answers a test wants in that first load have to be set before this call.
    void kur(int rol = 3) {
        // Only the numeric level follows `rol`; the role text stays "sahip" throughout, so what
        // differs between the role rows comes from the number.
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"sahip","rol_seviye":)" +
                       QByteArray::number(rol) + "}");
        // The tree's answer above must already be in place here, and the session is loaded before
        // the page is built on it.
        o->yukle();
        ana = new AnaSayfa(o->baglam);
        o->gezgin->kokIcerikAyarla(ana);
        o->gezgin->show();
        // The summary is an empty optional until the first answer arrives, so this marks the end
        // of the first load.
        QTRY_VERIFY(ana->ozet().has_value());
        // The status strip in its slot has its answer too, so the page's height is settled.
        QTRY_VERIFY(ana->findChild<DurumSerit*>() && ana->findChild<DurumSerit*>()->cevap());
    }

private Q_SLOTS:
    // Once for the whole run and before any widget exists: the colour checks compare drawn pixels
    // and palettes with the theme's constants.
    void initTestCase() { tema::uygula(*qApp); }
    // Replaces the real screens by fakes that log and answer at once, so a tap can be checked
    // without building the screen behind it, and gives the service the default answers.
    void init() {
        gAcilanlar.clear();
        o = std::make_unique<Oturum>();
        Rotalar& r = o->rotalar;
        sahteKaydet(r, kisi_rotalari::profil);
        sahteKaydet(r, kisiler_rotalari::kisiler);
        sahteKaydet(r, agac_rotalari::uyeler);
        sahteKaydet(r, ani_rotalari::detay);
        sahteKaydet(r, kisi_rotalari::onaylar);
        sahteKaydet(r, sosyal_rotalari::sorular);
        sahteKaydet(r, ani_rotalari::etiketlerim);
        sahteKaydet(r, sosyal_rotalari::bildirimler);
        // The default result here is false, a form closed without saving; kisiFormuSonucu
        // registers the route again with its own result.
        sahteKaydet(r, kisi_rotalari::form);
        // The inbox is a page of its own, closed by the test.
        r.degistir(sosyal_rotalari::mesajlar, Rotalar::Acici<Yok, Yok>([](Baglam& b, QWidget*, Yok) {
                       auto* sayfa = new QWidget;
                       sayfa->setObjectName(QStringLiteral("gelenKutusu"));
                       return rota::sayfa<Yok>(b, sayfa);
                   }));
        // Defaults for both summaries: 12 people, 4 members, two memories. A test that needs
        // others calls yanitla again with the same action, and the later answer replaces this one.
        o->servis.yanitla("ozet", YerelYanit::json(ozet(12, 4)));
        o->servis.yanitla("ani_ozet", YerelYanit::json(aniOzet(2)));
    }
    // The pointer is cleared before the session goes, so it is never left pointing at a page of a
    // session already torn down.
    void cleanup() {
        ana = nullptr;
        o.reset();
    }

    // Once signed out, a screen still standing sends nothing: a read without a session would
    // go out without its token.
    void cikistanSonraOkumaz() {
        // The page has to be loaded and standing first, since the point is what a live page does
        // after the session ends.
        kur();
        bekle(o->api->cikis());
        // Drops the requests of the first load, so that the zero counts below speak only of what
        // came after signing out.
        o->servis.kayitlariSil();
        // The same signal that makes a signed-in page reload, as aniDegisinceYenilerHatadaKorur
        // shows.
        o->api->aniSayacArtir();
        // A request that must not come can't be polled for, so the test gives a wrong one 100 ms
        // to show up.
        QTest::qWait(100);
        QCOMPARE(o->servis.istekler("ozet").size(), 0);
        QCOMPARE(o->servis.istekler("ani_ozet").size(), 0);
    }

    // The third tile counts the memories in the answer and stops at four: 3 reads "3", while 4 and
    // 5 both read "4+", since the list holds only the latest ones and not a total.
    void karolar_data() {
        QTest::addColumn<int>("anilar");
        QTest::addColumn<QString>("ucuncu");
        QTest::newRow("hic") << 0 << "0";
        QTest::newRow("uc") << 3 << "3";
        QTest::newRow("dort") << 4 << "4+";
        QTest::newRow("bes") << 5 << "4+";
    }
    void karolar() {
        QFETCH(int, anilar);
        QFETCH(QString, ucuncu);
        // Replaces the default of two memories, and has to come before kur to be part of the first
        // load.
        o->servis.yanitla("ani_ozet", YerelYanit::json(aniOzet(anilar)));
        kur();
        // The order is people, generations, memories, living, deceased, members: 12, 3, the row's
        // value, 8, 4 and 4, where the last two are equal only because the test data says so.
        QCOMPARE(
            (QStringList{karo(ana, 1), karo(ana, 2), karo(ana, 3), karo(ana, 4), karo(ana, 5), karo(ana, 6)}),
            (QStringList{"12", "3", ucuncu, "8", "4", "4"}));
        // The note for an empty list exists as a widget only when there are no memories; otherwise
        // it isn't created at all.
        QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("anilarBos")) != nullptr, anilar == 0);
        // Both reads must name the tree chosen in kur; front is the first request sent.
        const QString sorgu = o->servis.istekler("ozet").front().deger("agac_id");
        QCOMPARE(sorgu, QStringLiteral("5"));
        QCOMPARE(o->servis.istekler("ani_ozet").front().deger("agac_id"), QStringLiteral("5"));
    }

    // Tiles 1 to 3 ask the shell for another tab, tiles 4 to 6 open a screen. "uyeler " ends in a
    // space because the log writes the separator even when the argument is empty.
    void karoDokunuslari_data() {
        QTest::addColumn<int>("karo");
        QTest::addColumn<QString>("sonuc");  // "sekme n" or the opened screen
        QTest::newRow("kisi") << 1 << "sekme 2";
        QTest::newRow("kusak") << 2 << "sekme 1";
        QTest::newRow("ani") << 3 << "sekme 3";
        QTest::newRow("yasayan") << 4 << "kisiler yasayan";
        QTest::newRow("vefat") << 5 << "kisiler vefat";
        QTest::newRow("uye") << 6 << "uyeler ";
    }
    void karoDokunuslari() {
        QFETCH(int, karo);
        QFETCH(QString, sonuc);
        kur();
        // The spy has to be attached before the click, as a signal sent earlier would not be
        // recorded.
        QSignalSpy sekme(ana, &AnaSayfa::sekmeIstendi);
        QTest::mouseClick(ana->findChild<Dokunulur*>(QStringLiteral("karo_%1").arg(karo)), Qt::LeftButton);
        // The tab request joins the openings, so the compare also fails if a tile does both things
        // or neither.
        if (!sekme.isEmpty()) gAcilanlar << QStringLiteral("sekme %1").arg(sekme.front().front().toInt());
        QCOMPARE(gAcilanlar, QStringList{sonuc});
    }

    // Each row gives a role level, both answers, the prompts expected in order and whether the add
    // button shows. At role 3, one member brings the invitation and two do not; two people bring
    // the starting prompt and three do not.
    void istemler_data() {
        QTest::addColumn<int>("rol");
        QTest::addColumn<QByteArray>("ozetCevap");
        QTest::addColumn<QByteArray>("aniCevap");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<bool>("uyeEkle");
        const QString davet =
            QStringLiteral("Akrabalarınızı davet edin — her kişi kendi bilgisini onaylasın");
        const QString basla = QStringLiteral("Anne, baba ve eşinizi ekleyerek başlayın");
        // Meets every condition at once, which fixes the order: 5 tags, 2 corrections, 1 question,
        // then the start and the invitation.
        QTest::newRow("hepsi") << 3 << ozet(2, 1, 2) << aniOzet(0, 5, 1)
                               << QStringList{"5 anıda etiketlendiniz — onayınız bekleniyor",
                                              "2 düzeltme talebi karar bekliyor",
                                              "1 soru aile büyüklerinin cevabını bekliyor", basla, davet}
                               << true;
        // The same counts as the last row, where role 3 gets the invitation, so here the role
        // alone keeps it away, though the add button stays.
        QTest::newRow("rol 2") << 2 << ozet(3, 1) << aniOzet(1) << QStringList() << true;
        // The starting prompt doesn't depend on the add button: role 1 still sees it while the
        // button is hidden.
        QTest::newRow("rol 1, iki kisi") << 1 << ozet(2, 1) << aniOzet(1) << QStringList{basla} << false;
        QTest::newRow("rol 3, iki uye") << 3 << ozet(3, 2) << aniOzet(1) << QStringList() << true;
        QTest::newRow("rol 3, bir uye") << 3 << ozet(3, 1) << aniOzet(1) << QStringList{davet} << true;
    }
    void istemler() {
        QFETCH(int, rol);
        QFETCH(QByteArray, ozetCevap);
        QFETCH(QByteArray, aniCevap);
        QFETCH(QStringList, beklenen);
        QFETCH(bool, uyeEkle);
        o->servis.yanitla("ozet", YerelYanit::json(ozetCevap));
        o->servis.yanitla("ani_ozet", YerelYanit::json(aniCevap));
        kur(rol);
        QCOMPARE(istemMetinleri(ana), beklenen);
        // The pixel is read near the top edge at mid-width, clear of the text and of the corners.
        for (int i = 0; i < beklenen.size(); ++i)
            QCOMPARE(zemin(ana->findChild<Dokunulur*>(QStringLiteral("gorev_%1").arg(i))),
                     tema::renk::acikYesil);
        // isVisible is true only when the window itself is shown, which kur has done.
        QCOMPARE(ana->findChild<QToolButton*>(QStringLiteral("uyeEkle"))->isVisible(), uyeEkle);
        // Only this row has all five prompts, so the taps are tried here alone.
        if (QTest::currentDataTag() == QByteArray("hepsi")) {
            resimKaydet(o->gezgin.get(), QStringLiteral("ana_sayfa_istemler"));
            // Where each prompt leads, in the order of the texts above: the fourth, to start the
            // family, goes to a tab and the other four open screens.
            const QStringList hedefler = {"etiketlerim ", "onaylar ", "sorular ", "sekme 1", "uyeler "};
            QSignalSpy sekme(ana, &AnaSayfa::sekmeIstendi);
            for (int i = 0; i < 5; ++i) {
                // Both records are emptied for each tap, or the previous prompt's target would be
                // counted again.
                gAcilanlar.clear();
                sekme.clear();
                QTest::mouseClick(ana->findChild<Dokunulur*>(QStringLiteral("gorev_%1").arg(i)),
                                  Qt::LeftButton);
                if (!sekme.isEmpty())
                    gAcilanlar << QStringLiteral("sekme %1").arg(sekme.front().front().toInt());
                QCOMPARE(gAcilanlar, QStringList{hedefler[i]});
            }
        }
    }

    // The prompt is due when the user's own person is in the tree and not yet approved. A missing
    // status counts as not approved. Without an own person, or with id 9 in a tree that holds only
    // person 1, there is nothing to ask.
    void profilIstemi_data() {
        QTest::addColumn<QByteArray>("ben");
        QTest::addColumn<bool>("gorunur");
        QTest::newRow("onay yok") << QByteArray(R"("ben_kisi_id":1,)") + R"("kisiler":[{"id":1,"ad":"Ali"}])"
                                  << true;
        QTest::newRow("bekliyor")
            << QByteArray(R"("ben_kisi_id":1,"kisiler":[{"id":1,"ad":"Ali","onay_durum":"onay_bekliyor"}])")
            << true;
        QTest::newRow("onaylandi")
            << QByteArray(R"("ben_kisi_id":1,"kisiler":[{"id":1,"ad":"Ali","onay_durum":"onaylandi"}])")
            << false;
        QTest::newRow("kendisi yok") << QByteArray(R"("kisiler":[{"id":1,"ad":"Ali"}])") << false;
        QTest::newRow("agacta degil")
            << QByteArray(R"("ben_kisi_id":9,"kisiler":[{"id":1,"ad":"Ali"}])") << false;
    }
    void profilIstemi() {
        QFETCH(QByteArray, ben);
        QFETCH(bool, gorunur);
        // The row's text is spliced between two commas, so it must not begin or end with one. The
        // tree data has to be set before kur loads it.
        o->veriYanitla(R"({"ok":true,)" + ben + R"(,"aileler":[],"cocuklar":[]})");
        kur();
        // Looked up once and tested for null, because the prompt is not created at all when it
        // isn't due.
        auto* istem = ana->findChild<Dokunulur*>(QStringLiteral("profilIstemi"));
        QCOMPARE(istem != nullptr, gorunur);
        if (istem) {
            // What waits on the user stands out from the green prompts.
            QCOMPARE(zemin(istem), tema::renk::solukSari);
            QCOMPARE(istem->findChild<QLabel*>(QStringLiteral("istemMetni"))
                         ->palette()
                         .color(QPalette::WindowText),
                     tema::renk::amber);
            // The tap opens the user's own profile, so the id must be the 1 from ben_kisi_id.
            QTest::mouseClick(istem, Qt::LeftButton);
            QCOMPARE(gAcilanlar, QStringList{"kisi_profil 1"});
        }
    }

    // Person 99 has a special day and person 999 a change, and neither is in the tree; the third
    // change is a memory whose id is that of a real person. These cases show what the page takes
    // from the tree and what from the answer.
    void ozelGunlerVeDegisiklikler() {
        o->servis.yanitla(
            "ozet",
            YerelYanit::json(ozet(
                12, 4, 0,
                R"(,"yaklasan":[{"kisi_id":2,"ad":"Ayşe Yılmaz","tur":"dogum_gunu","yil":45,"gun":0},)"
                R"({"kisi_id":99,"ad":"Hasan Kaya","tur":"vefat","yil":10,"gun":1}],)"
                R"("son_degisiklikler":[{"ozet":"Ayşe eklendi","kullanici":"Ali","zaman":"2020-01-01 10:00:00","varlik":"kisi","varlik_id":2},)"
                R"({"ozet":"Silinen kişi","kullanici":"Ali","zaman":"2020-01-01","varlik":"kisi","varlik_id":999},)"
                R"({"ozet":"Anı","zaman":"2020-01-01","varlik":"ani","varlik_id":2},)"
                R"({"ozet":"Dördüncü","kullanici":"Ali","zaman":"2020-01-01","varlik":"kisi","varlik_id":3}])")));
        o->servis.yanitla("ani_ozet", YerelYanit::json(aniOzet(3)));
        kur();
        resimKaydet(o->gezgin.get(), QStringLiteral("ana_sayfa"));
        // Text of a named label inside a named row. The row and the label must exist, as neither
        // lookup is checked for null.
        auto metin = [this](const QString& satir, const char* ad) {
            return ana->findChild<QWidget*>(satir)->findChild<QLabel*>(QLatin1String(ad))->text();
        };
        QCOMPARE(metin("ozelGun_0", "gunTur"), QStringLiteral("🎂 45. doğum günü"));
        // Zero days left is written as a word; one day, in the second row, as a number.
        QCOMPARE(metin("ozelGun_0", "gunKalan"), QStringLiteral("Bugün"));
        auto bas = [this](const QString& satir) {
            return ana->findChild<QWidget*>(satir)->findChild<Avatar*>()->basHarfler();
        };
        QCOMPARE(bas("ozelGun_0"), QStringLiteral("AY"));
        QCOMPARE(metin("ozelGun_1", "gunTur"), QStringLiteral("🕯 10. vefat yıl dönümü"));
        QCOMPARE(metin("ozelGun_1", "gunKalan"), QStringLiteral("1 gün"));
        // The initials come from the person in the tree, not from the name in the answer: "Hasan
        // Kaya" would give two letters, but 99 isn't in the tree, so a question mark stands in.
        QCOMPARE(bas("ozelGun_1"), QStringLiteral("?"));
        // A special day still opens the profile of a person the tree doesn't hold, unlike a
        // change, which stays inert in that case.
        QTest::mouseClick(ana->findChild<Dokunulur*>(QStringLiteral("ozelGun_1")), Qt::LeftButton);
        QCOMPARE(gAcilanlar, QStringList{"kisi_profil 99"});

        // At most three changes; only one about a person still in the tree opens anything.
        QVERIFY(!ana->findChild<Dokunulur*>(QStringLiteral("degisiklik_3")));
        QCOMPARE(metin("degisiklik_0", "degisiklikKim").startsWith(QStringLiteral("Ali · ")), true);
        // Nobody named: the time alone, no separator before it.
        QVERIFY(!metin("degisiklik_2", "degisiklikKim").isEmpty());
        QVERIFY(!metin("degisiklik_2", "degisiklikKim").contains(u'·'));
        // Removes the profile just opened, so the list below holds only what the changes open.
        gAcilanlar.clear();
        // Taps all three and expects one opening: row 0 is person 2, row 1 is person 999 who is
        // gone, and row 2 is a memory with id 2, which must not be taken for person 2.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(ana->findChild<Dokunulur*>(QStringLiteral("degisiklik_%1").arg(i)),
                              Qt::LeftButton);
        QCOMPARE(gAcilanlar, QStringList{"kisi_profil 2"});

        gAcilanlar.clear();
        // Memory rows are named after the record's id, not their position: ani_2 opens memory 2,
        // though it is second in a list numbered from 1.
        QTest::mouseClick(ana->findChild<Dokunulur*>(QStringLiteral("ani_2")), Qt::LeftButton);
        QCOMPARE(gAcilanlar, QStringList{"ani_detay 2"});
        QCOMPARE(ana->findChild<Dokunulur*>(QStringLiteral("ani_2"))->findChild<QLabel*>("aniYil")->text(),
                 QStringLiteral("1987"));
    }

    // Another tree: the spinner, then that tree's summary; the left tree's late answer is
    // dropped even though it arrives last.
    void agacDegisinceYenisiGelirEskisiDusulur() {
        // Takes over only the summary; returning nullopt leaves the other actions to the answers
        // set with yanitla.
        o->servis.isleyiciKoy([](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"ozet") return std::nullopt;
            // Tree 5 says 11 after 600 ms and any other tree 77 after 150 ms, so the answer of the
            // tree that was left is sure to come in last.
            const bool eski = i.deger("agac_id") == u"5";
            YerelYanit y = YerelYanit::json(ozet(eski ? 11 : 77, 1));
            y.gecikmeMs = eski ? 600 : 150;
            return y;
        });
        // kur can't be used here, because it waits for the first answer and the tree has to change
        // while that answer is still on its way.
        o->yukle();
        ana = new AnaSayfa(o->baglam);
        o->gezgin->kokIcerikAyarla(ana);
        o->gezgin->show();
        // The old tree's request must be out before the switch, or there would be no late answer
        // to drop.
        QTRY_COMPARE(o->servis.istekler("ozet").size(), 1);
        o->agacYanitla(R"({"id":7,"ad":"Kaya ailesi","rol_seviye":1})");
        // Started and not waited for, so that the test can look at the page between the switch and
        // the new answer.
        gorev::baslat(o->durum->agacSec(7));
        QTRY_COMPARE(ana->yukluAgacId(), std::optional<qint64>(7));
        // Has to be checked within the new answer's 150 ms, while the page knows its tree but has
        // no summary for it yet.
        QVERIFY(ana->findChild<QWidget*>(QStringLiteral("ozetYukleniyor"))->isVisible());
        QTRY_COMPARE(karo(ana, 1), QStringLiteral("77"));
        QCOMPARE(o->servis.istekler("ozet").back().deger("agac_id"), QStringLiteral("7"));
        QCOMPARE(o->servis.istekler("ani_ozet").back().deger("agac_id"), QStringLiteral("7"));
        // Longer than the 600 ms delay, so the old answer has arrived by the time the tile is read
        // again.
        QTest::qWait(700);
        QCOMPARE(karo(ana, 1), QStringLiteral("77"));
        // The stored summary is checked too, as a late answer could replace it without redrawing
        // the tile.
        QCOMPARE(ana->ozet()->kimlik("kisi"), 77);
        QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("agacAdi"))->text(), QStringLiteral("Kaya ailesi"));
    }

    // A memory change anywhere reloads; a failed reload tells the error and keeps the counters.
    void aniDegisinceYenilerHatadaKorur() {
        kur();
        // Set before the signal, since the reload it starts may read the answer at once.
        o->servis.yanitla("ozet", YerelYanit::json(ozet(20, 4)));
        o->api->aniSayacArtir();
        QTRY_COMPARE(karo(ana, 1), QStringLiteral("20"));
        o->servis.yanitla("ozet", YerelYanit::json(R"({"ok":false,"error":"x","message":"Özet okunamadı"})"));
        o->api->aniSayacArtir();
        // The whole log is compared, so this also shows that the successful reload before it said
        // nothing. The text shown is the answer's "message", not its "error" code.
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Özet okunamadı"});
        QCOMPARE(karo(ana, 1), QStringLiteral("20"));
    }

    void rozetlerVeGelenKutusu() {
        // One counter above zero and one at zero, so that a shown and a hidden badge are seen side
        // by side.
        o->servis.yanitla("mesaj_sayac", YerelYanit::json(R"({"ok":true,"okunmamis":3})"));
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":0})"));
        kur();
        QTRY_COMPARE(o->durum->mesajSayisi(), 3);
        auto rozet = [this](const char* dugme) {
            return ana->findChild<QToolButton*>(QLatin1String(dugme))->findChild<SayiRozeti*>();
        };
        QTRY_VERIFY(rozet("mesajlar")->isVisible());
        QCOMPARE(rozet("mesajlar")->text(), QStringLiteral("3"));
        // A red pill with the number in white.
        const QImage pil = rozet("mesajlar")->grab().toImage();
        int kirmizi = 0, beyaz = 0;
        for (int y = 0; y < pil.height(); ++y)
            for (int x = 0; x < pil.width(); ++x) {
                kirmizi += pil.pixelColor(x, y) == tema::renk::kirmizi;
                beyaz += pil.pixelColor(x, y) == tema::renk::beyaz;
            }
        QVERIFY(kirmizi > pil.width() * pil.height() / 3);
        QVERIFY(beyaz > 0);
        QVERIFY(!rozet("bildirimler")->isVisible());

        // Loading the page has already asked for the count, so the later checks are measured from
        // this number and not from zero.
        const auto sayimlar = o->servis.istekler("mesaj_sayac").size();
        o->servis.yanitla("mesaj_sayac", YerelYanit::json(R"({"ok":true,"okunmamis":0})"));
        QTest::mouseClick(ana->findChild<QToolButton*>(QStringLiteral("mesajlar")), Qt::LeftButton);
        QCOMPARE(o->gezgin->ust()->objectName(), QStringLiteral("gelenKutusu"));
        // Opening the inbox must not ask again; the wait leaves time for a wrong request to
        // appear.
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("mesaj_sayac").size(), sayimlar);
        // Closing it asks exactly once more, and the answer of 0 set above then hides the badge.
        o->gezgin->pop();
        QTRY_COMPARE(o->servis.istekler("mesaj_sayac").size(), sayimlar + 1);
        QTRY_VERIFY(!rozet("mesajlar")->isVisible());
    }

    // Scrolled to the bottom, a new notification count changes the badge only: the list keeps
    // its place and nothing is built again.
    void sayacGelinceKaydirmaYerinde() {
        // Twenty special days make the list taller than the view, and the last one, ozelGun_19,
        // serves as the row to watch.
        QByteArray gunler = R"(,"yaklasan":[)";
        for (int i = 0; i < 20; ++i)
            gunler += QByteArray(i ? "," : "") +
                      R"({"kisi_id":2,"ad":"Ayşe Yılmaz","tur":"dogum_gunu","yil":45,"gun":)" +
                      QByteArray::number(i) + "}";
        o->servis.yanitla("ozet", YerelYanit::json(ozet(12, 4, 0, gunler + "]")));
        kur();
        auto* cubuk = ana->findChild<QScrollArea*>(QStringLiteral("anaListe"))->verticalScrollBar();
        QTRY_VERIFY(cubuk->maximum() > 0);
        // The page lets what is behind it show, but its scroll bar is drawn solid.
        QCOMPARE(cubuk->palette().color(QPalette::Window).alpha(), 255);
        QCOMPARE(cubuk->grab().toImage().pixelColor(cubuk->width() / 2, cubuk->height() / 2).alpha(), 255);
        cubuk->setValue(cubuk->maximum());
        const int konum = cubuk->value();
        QVERIFY(konum > 0);
        // The build counter and the row's address are kept from before the count arrives: a page
        // built again would look the same but raise the first and replace the second.
        const int kurulum = ana->kurulumSayisi();
        QWidget* satir = ana->findChild<QWidget*>(QStringLiteral("ozelGun_19"));
        auto* rozet = ana->findChild<QToolButton*>(QStringLiteral("bildirimler"))->findChild<SayiRozeti*>();
        QVERIFY(!rozet->isVisible());

        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":6})"));
        // Waits until the count has been answered, so the badge can be checked directly below
        // without polling.
        bekle(o->durum->bildirimSay());
        QVERIFY(rozet->isVisible());
        QCOMPARE(rozet->text(), QStringLiteral("6"));
        QCOMPARE(cubuk->value(), konum);
        QCOMPARE(ana->kurulumSayisi(), kurulum);
        QCOMPARE(ana->findChild<QWidget*>(QStringLiteral("ozelGun_19")), satir);
    }

    // A refresh keeps the row of every record still there: the same widget, with the focus,
    // though it moved up; the row of a record that went is gone.
    void satirlarKalir_data() {
        QTest::addColumn<QList<QByteArray>>("ozetler");
        QTest::addColumn<QList<QByteArray>>("aniOzetleri");
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");
        const QByteArray gun2 = R"({"kisi_id":2,"ad":"Ayşe","tur":"dogum_gunu","yil":45,"gun":0})";
        const QByteArray gun99 = R"({"kisi_id":99,"ad":"Hasan","tur":"vefat","yil":10,"gun":1})";
        const auto gunler = [](const QByteArray& g) { return ozet(12, 4, 0, R"(,"yaklasan":[)" + g + "]"); };
        QTest::newRow("special days")
            << QList<QByteArray>{gunler(gun2 + ',' + gun99), gunler(gun99), gunler(gun2)}
            << QList<QByteArray>(3, aniOzet(2)) << "ozelGun_1"
            << "ozelGun_0";
        // Both changes are about person 2 and differ only in text and time, so a row can't be
        // matched by the person's id alone.
        const QByteArray a = R"({"ozet":"A","zaman":"2020-01-01","varlik":"kisi","varlik_id":2})";
        const QByteArray b = R"({"ozet":"B","zaman":"2020-01-02","varlik":"kisi","varlik_id":2})";
        const auto degisiklikler = [](const QByteArray& d) {
            return ozet(12, 4, 0, R"(,"son_degisiklikler":[)" + d + "]");
        };
        QTest::newRow("changes") << QList<QByteArray>{degisiklikler(a + ',' + b), degisiklikler(b),
                                                      degisiklikler(a)}
                                 << QList<QByteArray>(3, aniOzet(2)) << "degisiklik_1"
                                 << "degisiklik_0";
        // Goes from two memories to three and then one: a row named by id keeps its name, and
        // memory 2 is missing from the last answer.
        QTest::newRow("memories") << QList<QByteArray>(3, ozet(12, 4))
                                  << QList<QByteArray>{aniOzet(2), aniOzet(3), aniOzet(1)} << "ani_2"
                                  << "ani_2";
        // Tag and question, then only the question, which moves from gorev_1 to gorev_0, then only
        // the tag. In the last step gorev_0 exists again, but as a different prompt, and the
        // question's widget must be gone.
        QTest::newRow("prompts") << QList<QByteArray>(3, ozet(12, 4))
                                 << QList<QByteArray>{aniOzet(2, 1, 1), aniOzet(2, 0, 1), aniOzet(2, 1, 0)}
                                 << "gorev_1"
                                 << "gorev_0";
    }
    void satirlarKalir() {
        QFETCH(QList<QByteArray>, ozetler);
        QFETCH(QList<QByteArray>, aniOzetleri);
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        // Sets the i-th pair of answers and waits for the whole reload, so the checks after it see
        // the finished page.
        const auto yenile = [&](int i) {
            o->servis.yanitla("ozet", YerelYanit::json(ozetler[i]));
            o->servis.yanitla("ani_ozet", YerelYanit::json(aniOzetleri[i]));
            bekle(ana->yenile());
        };
        o->servis.yanitla("ozet", YerelYanit::json(ozetler[0]));
        o->servis.yanitla("ani_ozet", YerelYanit::json(aniOzetleri[0]));
        kur();
        // A QPointer turns null when its widget is destroyed, which is how the test sees at the
        // end that the row is really gone.
        QPointer<QWidget> satir = ana->findChild<QWidget*>(once);
        QVERIFY(satir);
        satir->setFocus();
        // Focus arrives only once the window is active, so it is polled for.
        QTRY_VERIFY(satir->hasFocus());
        yenile(1);
        QCOMPARE(ana->findChild<QWidget*>(sonra), satir.data());
        QVERIFY(satir->hasFocus());
        yenile(2);
        // Polled, because a widget may be deleted only after control returns to the event loop.
        QTRY_VERIFY(!satir);
    }

    // The refresh (F5) lays the sections out again inside their own containers: scrolled to
    // the bottom, the view stays where it was once the new answers are in, also at a text scale
    // where the rows wrap.
    void yenileyinceKaydirmaYerinde_data() {
        QTest::addColumn<double>("olcek");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("1.3") << 1.3;
    }
    void yenileyinceKaydirmaYerinde() {
        QFETCH(double, olcek);
        gorunum_ayar::yaziOlcekAyarla(olcek);
        // The scale is global and a failed check returns early, so only a guard is sure to set it
        // back for the tests that follow.
        auto geri = qScopeGuard([] { gorunum_ayar::yaziOlcekAyarla(1.0); });
        QByteArray ek = R"(,"yaklasan":[)";
        for (int i = 0; i < 20; ++i)
            ek += QByteArray(i ? "," : "") +
                  R"({"kisi_id":2,"ad":"Ayşe Yılmaz","tur":"dogum_gunu","yil":45,"gun":)" +
                  QByteArray::number(i) + "}";
        ek += R"(],"son_degisiklikler":[)";
        // Six changes with a text long enough to wrap at the larger scale; the section shows three
        // at most.
        for (int i = 0; i < 6; ++i)
            ek +=
                QByteArray(i ? "," : "") +
                R"({"varlik":"kisi","varlik_id":2,"kisi_id":2,"ozet":"Ayşe Yılmaz için doğum yeri ve meslek bilgisi güncellendi","zaman":"2026-12-20 10:00:00"})";
        o->servis.yanitla("ozet", YerelYanit::json(ozet(12, 4, 0, ek + "]")));
        kur();
        auto* cubuk = ana->findChild<QScrollArea*>(QStringLiteral("anaListe"))->verticalScrollBar();
        QTRY_VERIFY(cubuk->maximum() > 0);
        // Lets the layout settle, so that the maximum taken as the bottom is the final one.
        QTest::qWait(50);
        cubuk->setValue(cubuk->maximum());
        const int konum = cubuk->value();
        QVERIFY(konum > 0);
        const int kurulum = ana->kurulumSayisi();
        QTest::keyClick(ana, Qt::Key_F5);
        // The first load and the F5 reload make two.
        QTRY_COMPARE(o->servis.istekler("ozet").size(), 2);
        // The refresh button is disabled while a reload runs, so its return marks the end of it.
        QTRY_VERIFY(ana->findChild<QAbstractButton*>(QStringLiteral("yenile"))->isEnabled());
        QTest::qWait(50);
        QCOMPARE(cubuk->value(), konum);
        // A refresh fills the existing sections and doesn't build the page again.
        QCOMPARE(ana->kurulumSayisi(), kurulum);
    }

    // The bar's refresh button, in a window small enough to scroll (1000 × 460): scrolled down,
    // the home tab stays where it was across the reload and the focus stays on the button.
    void yenileDugmesiKaydirmaYerinde() {
        QByteArray ek = R"(,"yaklasan":[)";
        for (int i = 0; i < 4; ++i)
            ek += QByteArray(i ? "," : "") +
                  R"({"kisi_id":2,"ad":"Ayşe Yılmaz","tur":"dogum_gunu","yil":45,"gun":)" +
                  QByteArray::number(i) + "}";
        o->servis.yanitla("ozet", YerelYanit::json(ozet(12, 4, 0, ek + "]")));
        // Sized before kur shows the window, so the first layout is already the small one.
        o->gezgin->resize(1000, 460);
        kur();
        auto* cubuk = ana->findChild<QScrollArea*>(QStringLiteral("anaListe"))->verticalScrollBar();
        // The scroll range must reach past 286, or setValue would clamp the position and the check
        // at the end would compare with a value never set.
        QTRY_VERIFY(cubuk->maximum() > 286);
        QTest::qWait(50);
        cubuk->setValue(286);
        auto* yenile = ana->findChild<QAbstractButton*>(QStringLiteral("yenile"));
        QTest::mouseClick(yenile, Qt::LeftButton);
        QTRY_COMPARE(o->servis.istekler("ozet").size(), 2);
        QTRY_VERIFY(yenile->isEnabled());
        QTest::qWait(100);
        QCOMPARE(cubuk->value(), 286);
    }

    // "Üye ekle" opens the person form; a saved person reloads the summary, a dismissed form
    // leaves it.
    void kisiFormuSonucu_data() {
        QTest::addColumn<bool>("kaydedildi");
        QTest::newRow("kaydedildi") << true;
        QTest::newRow("vazgecildi") << false;
    }
    void kisiFormuSonucu() {
        QFETCH(bool, kaydedildi);
        // Registered over the default from init. The fake answers at once, so one click covers
        // opening the form and getting its result.
        sahteKaydet(o->rotalar, kisi_rotalari::form, kaydedildi);
        kur();
        const auto once = o->servis.istekler("ozet").size();
        // The new total of 13 differs from the loaded 12, so the tile itself tells whether a
        // reload took place.
        o->servis.yanitla("ozet", YerelYanit::json(ozet(13, 4)));
        QTest::mouseClick(ana->findChild<QToolButton*>(QStringLiteral("uyeEkle")), Qt::LeftButton);
        QCOMPARE(gAcilanlar, QStringList{"kisi_form "});
        // A later call's round trip: a reload started on the result has reached the service.
        bekle(o->durum->bildirimSay());
        if (kaydedildi) {
            QTRY_COMPARE(o->servis.istekler("ozet").size(), once + 1);
            QTRY_COMPARE(karo(ana, 1), QStringLiteral("13"));
        } else {
            // A direct compare is enough here: the round trip above has already given an unwanted
            // reload the time to reach the service.
            QCOMPARE(o->servis.istekler("ozet").size(), once);
            QCOMPARE(karo(ana, 1), QStringLiteral("12"));
        }
    }

    void sigmayanMetinler_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::newRow("tr 1.0") << "tr" << 1.0;
        QTest::newRow("tr 1.3") << "tr" << 1.3;
        QTest::newRow("en 1.0") << "en" << 1.0;
        QTest::newRow("en 1.3") << "en" << 1.3;
    }
    // A change too long for its two lines ends with an ellipsis and offers its whole text as a
    // tooltip, a memory's title likewise on its one line; a count too wide for its tile is drawn
    // smaller, every digit of it kept.
    void sigmayanMetinler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        auto geri = qScopeGuard([] { gorunum_ayar::yaziOlcekAyarla(1.0); });
        // Switched and waited for before the page is built, so its texts are made in the right
        // language from the start.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        const QString uzun = QStringLiteral(
            "Ayşe Yılmaz'ın doğum tarihi, doğum yeri, mesleği ve iki fotoğrafı güncellendi; eşiyle "
            "evlilik tarihi de eklendi ve kaynak olarak nüfus kaydı gösterildi");
        // The people count is the largest a 32-bit int holds, ten digits, to overfill its tile.
        // The first change is too long for two lines, and the second is short and serves as the
        // counterpart.
        o->servis.yanitla(
            "ozet",
            YerelYanit::json(ozet(
                2147483647, 4, 0,
                R"(,"son_degisiklikler":[{"ozet":")" + uzun.toUtf8() +
                    R"(","kullanici":"Ali","zaman":"2020-01-01","varlik":"ani","varlik_id":2},)"
                    R"({"ozet":"Ayşe eklendi","kullanici":"Ali","zaman":"2020-01-01","varlik":"ani","varlik_id":3}])")));
        const QString aniBasligi =
            QStringLiteral("Dedemin köydeki eski evinin önünde çekilmiş düğün fotoğrafı");
        // Written out by hand because aniOzet gives no way to choose a title.
        o->servis.yanitla("ani_ozet",
                          YerelYanit::json(R"({"ok":true,"son_anilar":[{"id":1,"baslik":")" +
                                           aniBasligi.toUtf8() + R"(","tarih":"1987","medya":[]}]})"));
        kur();
        QTRY_VERIFY(ana->findChild<QWidget*>(QStringLiteral("degisiklik_1")));
        auto* kisa =
            ana->findChild<QWidget*>(QStringLiteral("degisiklik_1"))->findChild<Yazi*>("degisiklikOzet");
        auto* uzunYazi =
            ana->findChild<QWidget*>(QStringLiteral("degisiklik_0"))->findChild<Yazi*>("degisiklikOzet");
        // Whether a text fits depends on the width the layout gives it, so the label must have its
        // size before it is asked.
        QTRY_VERIFY(uzunYazi->isVisible() && uzunYazi->width() > 0);
        resimKaydet(o->gezgin.get(),
                    QStringLiteral("ana_sayfa_sigmayan_%1_%2").arg(dil).arg(olcek, 0, 'f', 1));
        QScrollBar* kaydirma = ana->findChild<QScrollArea*>(QStringLiteral("anaListe"))->verticalScrollBar();
        kaydirma->setValue(kaydirma->maximum());
        resimKaydet(o->gezgin.get(),
                    QStringLiteral("ana_sayfa_sigmayan_alt_%1_%2").arg(dil).arg(olcek, 0, 'f', 1));

        // text() keeps the full sentence even while a shortened one is drawn.
        QCOMPARE(uzunYazi->text(), uzun);
        QTRY_VERIFY(uzunYazi->sigmiyor());
        QCOMPARE(uzunYazi->toolTip(), uzun);
        QVERIFY(uzunYazi->height() <= 2 * uzunYazi->fontMetrics().lineSpacing());
        QVERIFY(!kisa->sigmiyor());
        // A text that fits has no tooltip, since it would only repeat what is already visible.
        QCOMPARE(kisa->toolTip(), QString());

        auto* baslik = ana->findChild<Yazi*>(QStringLiteral("aniBaslik"));
        QCOMPARE(baslik->text(), aniBasligi);
        QVERIFY(baslik->sigmiyor());
        QCOMPARE(baslik->toolTip(), aniBasligi);

        auto* deger = ana->findChild<Dokunulur*>(QStringLiteral("karo_1"))->findChild<Yazi*>("karoDeger");
        QCOMPARE(deger->text(), QStringLiteral("2147483647"));
        // The number counts as not fitting at its normal size, yet it isn't cut: the label is
        // narrower than it would like to be and has no tooltip, as all digits can be read.
        QVERIFY(deger->sigmiyor());
        QVERIFY(deger->width() < deger->sizeHint().width());
        QCOMPARE(deger->toolTip(), QString());
        QCOMPARE(karo(ana, 2), QStringLiteral("3"));
        QVERIFY(
            !ana->findChild<Dokunulur*>(QStringLiteral("karo_2"))->findChild<Yazi*>("karoDeger")->sigmiyor());
    }

    void f5Yeniler() {
        kur();
        // Only the requests F5 causes should be in the list compared below.
        o->servis.kayitlariSil();
        ana->setFocus();
        // The key goes to the navigator and not to the page, which shows that the shortcut works
        // from the window while the page has the focus.
        QTest::keyClick(o->gezgin.get(), Qt::Key_F5);
        QTRY_COMPARE(o->servis.istekler("ani_ozet").size(), 1);
        QStringList eylemler;
        for (const auto& i : o->servis.istekler()) eylemler << i.eylem();
        // Requests may arrive in any order, so they are sorted; the compare still catches one that
        // is missing, extra or sent twice.
        eylemler.sort();
        // The status strip in its slot reloads with the tab.
        QCOMPARE(eylemler,
                 (QStringList{"agac_getir", "ani_ozet", "durumlar", "mesaj_sayac", "ozet", "veri"}));
    }
};

QTEST_MAIN(TstAnaSayfa)
#include "tst_ana_sayfa.moc"
