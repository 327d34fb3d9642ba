// The More tab over the local service: which entries show for which role, their order, the
// headings, tree switching, text size, the language and phone lines, the invitation link,
// ownership transfer and signing out.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/hesap/daha_fazla_ekrani.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/dokunulur.h"
#include "widgets/sayi_rozeti.h"

namespace {

// The log of opened routes, shared by the fakes and the tests. An entry is the route's name, a
// space and its argument, so a route without an argument leaves a trailing space, as in "uyeler ".
// It is a file-level variable and outlives the session object, which is why init() clears it.
QStringList gAcilanlar;

// Five characters are swapped for five, so the length stays 48: "aaa", then "0f9e1", then 40 more
// "a". The mix of letters and digits keeps it valid lower-case hex while toUpper() still changes
// it, which the capital-digits row of davet_data() relies on.
const QString kToken = QString(48, u'a').replace(3, 5, QStringLiteral("0f9e1"));

// The argument and result types are deduced from the route, so routes of different types can go
// through the same call and end in the one log.
template <class A, class S>
void kaydedici(Rotalar& rotalar, Rota<A, S> r) {
    rotaKaydet(rotalar, r, gAcilanlar);
}

// Every opener the tab reaches, faked.
void sahteAcicilar(Rotalar& r) {
    namespace ag = agac_rotalari;
    namespace so = sosyal_rotalari;
    namespace ki = kisi_rotalari;
    namespace an = ani_rotalari;
    namespace he = hesap_rotalari;
    // A braced list in a range-for needs a single element type, so a route of another type cannot
    // join this one and needs its own call to the template.
    for (const auto& rota :
         {ag::yeniAgac,    ag::uyeler,         ag::gedcomDisaAktar, ag::yazdir,      ag::aileYolculugu,
          so::bildirimler, so::mesajlar,       so::aileAkisi,       so::etkinlikler, so::takvim,
          so::sorular,     ki::onaylar,        ki::eslesmeler,      ki::sorunlar,    an::okumaPanosu,
          an::etiketlerim, he::telefonDogrula, he::guvenlik,        he::sikayetler,  kesfet_rotalari::kesfet})
        kaydedici(r, rota);
    kaydedici(r, ag::soyadi);
    kaydedici(r, so::oylamalar);
    kaydedici(r, ag::davet);
    kaydedici(r, ag::soyPdf);
}

QString altMetin(QWidget* satir) {
    auto* l = satir ? satir->findChild<QLabel*>(QStringLiteral("alt")) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

}  // namespace

// Tests share one pattern: init() makes a fresh session, the test sets the answers that loading
// will ask for, kur() loads and shows the tab, further answers are set, a row is clicked, and the
// logs of the presenter, the routes, the service or the address opener are compared. An answer
// needed by the first load has to be in place before kur(); one needed after a click can follow
// it.
class TstDahaFazlaEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // A plain pointer to the screen placed in the navigator. It is valid from kur() until
    // cleanup(), which drops it before the session goes.
    DahaFazlaEkrani* ekran = nullptr;

    // Sets the tree answer, loads the state, and then builds the screen on it, so the first build
    // already sees the role and level. The default tree is an owner at level 3, which is enough
    // for the transfer row but not for the reports row.
    void kur(const QByteArray& agac =
                 R"({"id":5,"ad":"Yılmaz ailesi","rol":"sahip","rol_etiket":"Sahip","rol_seviye":3})") {
        o->agacYanitla(agac);
        o->yukle();
        ekran = new DahaFazlaEkrani(o->baglam);
        o->gezgin->kokIcerikAyarla(ekran);
        o->gezgin->show();
        // Clicks and focus need a window that is really on screen, and show() alone does not wait
        // for that.
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    // A row that stands on screen; a hidden one counts as absent.
    template <class T = QWidget>
    T* bul(const QString& ad) const {
        // isVisibleTo() asks whether the row would show if the screen does, looking at the parents
        // in between. A row scrolled out of sight therefore still counts, while one hidden itself
        // or inside a hidden parent does not.
        T* w = ekran->findChild<T*>(ad);
        return w && w->isVisibleTo(ekran) ? w : nullptr;
    }

private Q_SLOTS:
    // The theme belongs to the application, so once before the first test is enough.
    void initTestCase() { tema::uygula(*qApp); }
    // Qt Test runs this before each test function and again for each data row, so rows cannot see
    // each other's answers or logs.
    void init() {
        gAcilanlar.clear();
        o = std::make_unique<Oturum>();
        sahteAcicilar(o->rotalar);
    }
    // The text scale is global and yaziBoyutu() changes it. Without the reset, later tests would
    // lay out and draw with enlarged text.
    void cleanup() {
        ekran = nullptr;
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // Every entry in its place, for an owner at level 4 with two trees; the rows stand on
    // screen in the same order.
    void tamListe() {
        // Both conditions are needed for the full list: level 4 brings "sikayetler", and the role
        // "sahip" brings "sahiplikDevret". Neither follows from the other, as kosullar_data()
        // shows.
        kur(R"({"id":5,"ad":"Yılmaz ailesi","rol":"sahip","rol_etiket":"Sahip","rol_seviye":4})");
        // The rows agac_5 and agac_7 come from the session's default tree list, so a change to
        // that list changes this one.
        const QStringList beklenen{"profil",        "baslik_agaclarim", "agac_5",
                                   "agac_7",        "yeniAgac",         "davetBaglantisi",
                                   "baslik_aile",   "bildirimler",      "mesajlar",
                                   "kesfet",        "aileAkisi",        "etkinlikler",
                                   "oylamalar",     "takvim",           "uyeler",
                                   "onaylar",       "sikayetler",       "sahiplikDevret",
                                   "gedcom",        "soyPdf",           "eslesmeler",
                                   "sorunlar",      "yazdir",           "okumaPanosu",
                                   "soyadi",        "sorular",          "etiketlerim",
                                   "aileYolculugu", "baslik_ayarlar",   "dil",
                                   "telefon",       "guvenlik",         "yaziBoyutu",
                                   "web",           "gizlilik",         "cikis",
                                   "surum"};
        QCOMPARE(daha_fazla::girisler(*o->durum), beklenen);
        // Starting at -1 lets a first row at height 0 pass. The comparison is strict, so two rows
        // at the same height fail too.
        int y = -1;
        for (const QString& a : beklenen) {
            QWidget* w = bul(a);
            QVERIFY2(w, qPrintable(a));
            // Rows can sit in different parents, so their own y() values are not comparable;
            // mapping to the screen gives them one common origin.
            const int buY = w->mapTo(ekran, QPoint(0, 0)).y();
            QVERIFY2(buY > y, qPrintable(a));
            y = buY;
        }
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("daha_fazla")).isEmpty());
        o->gezgin->resize(420, 2300);  // the whole list at once
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("daha_fazla_tam")).isEmpty());
    }

    // Each row holds a tree, the entries it must show and those it must not. Together they pin the
    // thresholds: "soyPdf" is absent at level 1 and present from level 2, "sikayetler" needs level
    // 4, and "gedcom" needs level 4 or, at level 3, a scheduled deletion.
    void kosullar_data() {
        QTest::addColumn<QByteArray>("agac");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QStringList>("gizli");
        QTest::newRow("level 3, not scheduled")
            << QByteArray(R"({"id":5,"rol":"editor","rol_seviye":3,"silme_planlanan":""})")
            << QStringList{"soyPdf"} << QStringList{"sikayetler", "gedcom", "sahiplikDevret"};
        QTest::newRow("level 3, deletion scheduled")
            << QByteArray(R"({"id":5,"rol":"editor","rol_seviye":3,"silme_planlanan":"2025-04-01 10:00"})")
            << QStringList{"gedcom"} << QStringList{"sikayetler"};
        // With the "owner" row below, this shows that "sahiplikDevret" follows the role and not
        // the level: an administrator at level 4 lacks it, while an owner at level 3 has it.
        QTest::newRow("level 4") << QByteArray(R"({"id":5,"rol":"yonetici","rol_seviye":4})")
                                 << QStringList{"sikayetler", "gedcom", "soyPdf"}
                                 << QStringList{"sahiplikDevret"};
        QTest::newRow("level 2") << QByteArray(R"({"id":5,"rol":"katki","rol_seviye":2})")
                                 << QStringList{"soyPdf"} << QStringList{"sikayetler", "gedcom"};
        QTest::newRow("level 1") << QByteArray(R"({"id":5,"rol":"izleyici","rol_seviye":1})") << QStringList{}
                                 << QStringList{"soyPdf", "sikayetler", "gedcom"};
        QTest::newRow("owner") << QByteArray(R"({"id":5,"rol":"sahip","rol_seviye":3})")
                               << QStringList{"sahiplikDevret"} << QStringList{"sikayetler"};
    }
    void kosullar() {
        QFETCH(QByteArray, agac);
        QFETCH(QStringList, gorunen);
        QFETCH(QStringList, gizli);
        kur(agac);
        // The computed list and the built rows are checked side by side, so an entry that is
        // listed but not drawn, or drawn but not listed, fails.
        const QStringList g = daha_fazla::girisler(*o->durum);
        for (const QString& a : gorunen) {
            QVERIFY2(g.contains(a), qPrintable(a));
            QVERIFY2(bul(a), qPrintable(a));
        }
        for (const QString& a : gizli) {
            QVERIFY2(!g.contains(a), qPrintable(a));
            QVERIFY2(!bul(a), qPrintable(a));
        }
    }

    void satirlar() {
        // Both answers are set before kur(), because the first load is what asks for them. The
        // third tree carries no role label on purpose.
        o->servis.yanitla(
            "agac_listesi",
            YerelYanit::json(
                R"({"ok":true,"agaclar":[{"id":5,"ad":"Yılmaz","kisi_sayisi":12,"rol_etiket":"Sahip"},)"
                R"({"id":7,"ad":"Kaya","kisi_sayisi":3,"rol_etiket":"Editör"},)"
                R"({"id":9,"ad":"Garner","kisi_sayisi":2157}]})"));
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":3})"));
        kur();
        // The count arrives through the event loop, so it is waited for; the badge is read only
        // after that.
        QTRY_COMPARE(o->durum->bildirimSayisi(), 3);
        QCOMPARE(bul<SayiRozeti>("bildirimRozeti")->sayi(), 3);
        // Named by the tab, it is still drawn as a red pill.
        const QImage rozet = bul<SayiRozeti>("bildirimRozeti")->grab().toImage();
        // A point 3 pixels from the left at half height lies in the pill's fill, beside the
        // number. grab() gives an image in device pixels, so the point is multiplied by the ratio:
        // at a ratio of 2, x = 3 becomes 6.
        QCOMPARE(rozet.pixelColor(QPoint(3, rozet.height() / 2) * rozet.devicePixelRatio()).rgb(),
                 tema::renk::kirmizi.rgb());
        QCOMPARE(bul("profil")->findChild<QLabel*>("baslik")->text(), QStringLiteral("Ali"));
        QCOMPARE(altMetin(bul("profil")), QStringLiteral("Yılmaz ailesi · Sahip"));
        QCOMPARE(altMetin(bul("agac_5")), QStringLiteral("12 kişi · Sahip"));
        QCOMPARE(altMetin(bul("agac_7")), QStringLiteral("3 kişi · Editör"));
        QCOMPARE(altMetin(bul("agac_9")), QStringLiteral("2157 kişi"));  // no role: no separator
        // Tree 5 is the one kur() loaded, so its row alone carries the mark of the two compared.
        QCOMPARE(bul("agac_5")->property("secili").toBool(), true);
        QCOMPARE(bul("agac_7")->property("secili").toBool(), false);
        QCOMPARE(bul<QLabel>("surum")->text(),
                 daha_fazla::surumSatiri(QCoreApplication::applicationVersion()));
        // The version is split at the plus sign: "1.0.20" stays in front and "21" goes into the
        // brackets.
        QCOMPARE(daha_fazla::surumSatiri("1.0.20+21"), QStringLiteral("Tarnelo 1.0.20 (21) · Dorvandi"));
        QCOMPARE(daha_fazla::surumSatiri(""), QStringLiteral("Tarnelo  () · Dorvandi"));
    }

    // Capitals by the interface language's rules: a Turkish "i" is a dotted capital.
    void basliklar() {
        kur();
        QCOMPARE(bul<QLabel>("baslik_aile")->text(), QStringLiteral("AİLE"));
        QCOMPARE(bul<QLabel>("baslik_agaclarim")->text(), QStringLiteral("AĞAÇLARIM"));
        QCOMPARE(bul<QLabel>("baslik_ayarlar")->text(), QStringLiteral("AYARLAR"));
        // Every heading, the first one too, stands under a divider that follows what is above.
        for (const char* b : {"baslik_agaclarim", "baslik_aile", "baslik_ayarlar"}) {
            QWidget* ayrac = bul(QLatin1String(b) + QStringLiteral("_ayrac"));
            QVERIFY2(ayrac, b);
            QCOMPARE(ayrac->height(), 1);
            // A smaller y in the screen's coordinates means higher up, so the divider lies above
            // its heading.
            QVERIFY(ayrac->mapTo(ekran, QPoint(0, 0)).y() <
                    bul(QLatin1String(b))->mapTo(ekran, QPoint(0, 0)).y());
        }
        // The first divider must also lie below the profile row, or it would separate nothing.
        QVERIFY(bul("baslik_agaclarim_ayrac")->mapTo(ekran, QPoint(0, 0)).y() >
                bul("profil")->mapTo(ekran, QPoint(0, 0)).y());
        const QFont f = bul<QLabel>("baslik_aile")->font();
        QCOMPARE(f.weight(), QFont::Bold);
        // The spacing is compared with a tolerance because QFont stores it in 64ths: 0.6 becomes
        // 38/64 = 0.59375, which is within 0.01 but not equal.
        QVERIFY(qAbs(f.letterSpacing() - 0.6) < 0.01);
        bekle(o->dil.sec("en"));
        // The built labels hold finished text, so the screens are rebuilt after the language
        // change, and the heading is looked up afresh below.
        Ekran::hepsiniYenidenKur();
        QCOMPARE(bul<QLabel>("baslik_aile")->text(), dil::ce("Aile").toUpper());
    }

    void agacSecimi_data() {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("switches") << true;
        QTest::newRow("fails") << false;
    }
    // One click, two outcomes: the service either returns tree 7 or refuses it with a message.
    void agacSecimi() {
        QFETCH(bool, basarili);
        kur();
        // Drops the requests made while loading, so that front() below is the request caused by
        // the click. The prepared answers are kept.
        o->servis.kayitlariSil();
        if (basarili)
            o->agacYanitla(R"({"id":7,"ad":"Kaya","rol":"editor","rol_seviye":3})");
        else
            o->servis.yanitla("agac_getir", YerelYanit::json(R"({"ok":false,"message":"Ağaç bulunamadı."})"));
        QTest::mouseClick(bul("agac_7"), Qt::LeftButton);
        // This wait holds for both rows: "veri" is requested after a refused switch as well. By
        // then "agac_getir" has gone out, so its front() can be read.
        QTRY_VERIFY(!o->servis.istekler("veri").isEmpty());
        QCOMPARE(o->servis.istekler("agac_getir").front().deger("agac_id"), QStringLiteral("7"));
        if (basarili) {
            QTRY_COMPARE(altMetin(bul("profil")), QStringLiteral("Kaya"));  // no role: no separator
            QCOMPARE(bul("agac_7")->property("secili").toBool(), true);
            // The choice is written to the preferences too, under the same name as the request's
            // parameter.
            QCOMPARE(o->tercihler.tamsayi("agac_id"), std::optional<qint64>(7));
            QVERIFY(o->sunum.gunluk().isEmpty());
        } else {
            // The service's own message reaches the user unchanged, as an error and as the sole
            // entry in the log.
            QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Ağaç bulunamadı."});
        }
    }

    // A new tree list keeps the row (and the focus) of a tree still listed, in its new place;
    // the row of a tree that went is gone.
    void agacSatiriKalir() {
        kur();
        // A QPointer turns null when its widget is destroyed, which lets the end of the test see
        // the row go without touching freed memory.
        QPointer<QWidget> satir = bul("agac_7");
        QVERIFY(satir);
        satir->setFocus();
        QTRY_VERIFY(satir->hasFocus());
        // Replaces the tree list answer and reloads the whole state, returning once the load has
        // finished.
        const auto liste = [this](const QByteArray& agaclar) {
            o->servis.yanitla("agac_listesi", YerelYanit::json(R"({"ok":true,"agaclar":[)" + agaclar + "]}"));
            bekle(o->durum->hepsiniYukle());
        };
        // The same two trees in reverse order, with a new count for tree 7.
        liste(R"({"id":7,"ad":"Kaya","kisi_sayisi":4},{"id":5,"ad":"Yılmaz","kisi_sayisi":12})");
        // Comparing pointers shows that the same widget was kept; a new row with the same name
        // would pass a comparison of names but lose the focus.
        QCOMPARE(bul("agac_7"), satir.data());
        QVERIFY(satir->hasFocus());
        QCOMPARE(altMetin(satir), QStringLiteral("4 kişi"));
        // The layout moves rows when it next runs, which may be after the reload returns, so the
        // position is waited for.
        QTRY_VERIFY(satir->y() < bul("agac_5")->y());
        liste(R"({"id":5,"ad":"Yılmaz","kisi_sayisi":12})");
        // A widget may be deleted later from the event loop, so the pointer need not be null at
        // once.
        QTRY_VERIFY(!satir);
    }

    // "Büyük" is stored as 1.15 and, through the root's link, every screen's text grows.
    void yaziBoyutu() {
        kur();
        // Stands in for the link the application's root makes from the stored scale to the drawn
        // one. With the screen as context object, the connection ends when the screen is
        // destroyed.
        QObject::connect(o->durum.get(), &Durum::yaziOlcekDegisti, ekran,
                         [](double x) { gorunum_ayar::yaziOlcekAyarla(x); });
        auto* etiket = bul("bildirimler")->findChild<QLabel*>("baslik");
        // The size is taken from QFontInfo, which reports the font actually used, and before the
        // click, as the base for the comparison below.
        const qreal once = QFontInfo(etiket->font()).pixelSize();
        QVERIFY(bul<QAbstractButton>("olcek_0")->isChecked());
        QTest::mouseClick(bul("olcek_1"), Qt::LeftButton);
        QCOMPARE(o->durum->yaziOlcek(), 1.15);
        QCOMPARE(o->tercihler.ondalik("yazi_olcek"), std::optional<double>(1.15));
        // The button is looked up again on each try, and tested for null first, because the change
        // of scale may replace the widgets.
        QTRY_VERIFY(bul<QAbstractButton>("olcek_1") && bul<QAbstractButton>("olcek_1")->isChecked());
        QVERIFY(!bul<QAbstractButton>("olcek_0")->isChecked());
        etiket = bul("bildirimler")->findChild<QLabel*>("baslik");
        // The bound is 1.1 and not 1.15, to leave room for rounding to whole pixels: 14 would grow
        // to 16.1 and be drawn at 16, a factor of about 1.14.
        QVERIFY(QFontInfo(etiket->font()).pixelSize() >= once * 1.1);
        QTest::mouseClick(bul("olcek_2"), Qt::LeftButton);
        // The third step stores 1.3, so the three buttons stand for 1.0, 1.15 and 1.3.
        QCOMPARE(o->tercihler.ondalik("yazi_olcek"), std::optional<double>(1.3));
    }

    // A verified phone shows its mask and an unverified one a warning. A language that is not in
    // the list shows its bare code, here "xq".
    void telefonVeDil_data() {
        QTest::addColumn<bool>("onayli");
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("telefonAlt");
        QTest::addColumn<QString>("dilAlt");
        QTest::newRow("verified, listed language") << true << "tr"
                                                   << "+90 5** *** ** 12"
                                                   << "Türkçe";
        QTest::newRow("unverified, unlisted language")
            << false << "xq"
            << "Doğrulanmadı — paylaşım kapalı, kendi ağacınızda çalışabilirsiniz."
            << "xq";
    }
    void telefonVeDil() {
        QFETCH(bool, onayli);
        QFETCH(QString, dil);
        QFETCH(QString, telefonAlt);
        QFETCH(QString, dilAlt);
        // The user is part of the first load, so this answer must be set before kur().
        o->servis.yanitla(
            "me",
            YerelYanit::json(R"({"ok":true,"kullanici":{"id":4,"ad":"Ali","telefon":{"onayli":)" +
                             QByteArray(onayli ? "true" : "false") + R"(,"maske":"+90 5** *** ** 12"}}})"));
        kur();
        // The session starts in Turkish, so that row needs no switch.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        Ekran::hepsiniYenidenKur();
        // The expected text goes through the same translation as the screen's, so the comparison
        // holds in either language.
        QCOMPARE(altMetin(bul("telefon")), dil::ce(telefonAlt));
        QCOMPARE(altMetin(bul("dil")), dilAlt);
        const QColor renk = bul("telefon")->findChild<QLabel*>("alt")->palette().color(QPalette::WindowText);
        // One equality covers both directions: red when unverified, and not red when verified.
        QCOMPARE(renk == tema::renk::kirmizi, !onayli);
        QTest::mouseClick(bul("telefon"), Qt::LeftButton);
        // The row opens the verification route whether or not the phone is already verified.
        QCOMPARE(gAcilanlar, QStringList{"telefon_dogrula "});
    }

    // Several rows clicked in one session: the log must hold the openings in click order, with
    // none missing or doubled. Level 5 makes "gedcom" available.
    void girisler_acar() {
        kur(R"({"id":5,"rol":"sahip","rol_seviye":5})");
        for (const char* a : {"yeniAgac", "uyeler", "gedcom", "soyadi", "guvenlik"})
            QTest::mouseClick(bul(a), Qt::LeftButton);
        QCOMPARE(gAcilanlar,
                 (QStringList{"yeni_agac ", "uyeler ", "gedcom_disa_aktar ", "soyadi ", "guvenlik "}));
        QTest::mouseClick(bul("web"), Qt::LeftButton);
        QTest::mouseClick(bul("gizlilik"), Qt::LeftButton);
        QCOMPARE(o->platform.urlAcici.istekler.size(), 2);
        // The addresses are built on the service's own origin, so the pages follow whichever
        // server is in use.
        QCOMPARE(o->platform.urlAcici.istekler[0].adres, QUrl(o->servis.koken() + "/tarnelo"));
        QCOMPARE(o->platform.urlAcici.istekler[1].adres, QUrl(o->servis.koken() + "/Privacy-Policy"));
    }

    // A screen whose family has not landed says so instead of opening: here, with no opener
    // registered at all.
    void olmayanEkran() {
        kur();
        Rotalar bos;
        // An empty route table is swapped in after the screen was built. This works because the
        // screen looks routes up at the click, through the context it was given.
        o->baglam.rotalar = &bos;
        QTest::mouseClick(bul("oylamalar"), Qt::LeftButton);
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Bu bölüm bu sürümde henüz yok."});
        // The context must not keep pointing at the local table, which ends with this function.
        o->baglam.rotalar = &o->rotalar;
    }

    // The rules for a link: it must be a full address, and the token is exactly 48 lower-case hex
    // digits, taken from "davet" or, where that is absent, from "t". Blanks around the text are
    // dropped.
    void davet_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("token");  // empty: refused
        const QString t = kToken;
        QTest::newRow("davet, 48 lower-case hex") << "https://tarnelo.invalid/katil?davet=" + t << t;
        QTest::newRow("47 hex digits") << "https://tarnelo.invalid/katil?davet=" + t.left(47) << "";
        QTest::newRow("capital hex digits") << "https://tarnelo.invalid/katil?davet=" + t.toUpper() << "";
        QTest::newRow("only t") << "https://tarnelo.invalid/katil?t=" + t << t;
        // A "davet" parameter settles the matter once it is present: its 47 digits are refused,
        // and the valid "t" beside it is not tried.
        QTest::newRow("bad davet, good t")
            << "https://tarnelo.invalid/katil?davet=" + t.left(47) + "&t=" + t << "";
        QTest::newRow("surrounding blanks") << "  https://tarnelo.invalid/katil?davet=" + t + "  " << t;
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("not an address") << "davet=" + t << "";
    }
    void davet() {
        QFETCH(QString, metin);
        QFETCH(QString, token);
        kur();
        // The fake presenter takes its answers from this queue, so the typed text must be there
        // before the click opens the dialog.
        o->sunum.cevaplar << metin;
        QTest::mouseClick(bul("davetBaglantisi"), Qt::LeftButton);
        // A refusal writes two entries, the dialog and the error, and an accepted link writes one.
        // Waiting for the right number keeps the comparison below from running before the error
        // arrives.
        QTRY_VERIFY(o->sunum.gunluk().size() >= (token.isEmpty() ? 2 : 1));
        if (token.isEmpty()) {
            QCOMPARE(o->sunum.gunluk(), (QStringList{"diyalog: davetBaglantisi",
                                                     "mesaj hata: Geçerli bir davet bağlantısı değil."}));
            QVERIFY(gAcilanlar.isEmpty());
        } else {
            QCOMPARE(o->sunum.gunluk(), QStringList{"diyalog: davetBaglantisi"});
            QCOMPARE(gAcilanlar, QStringList{"davet " + token});
        }
        // The tab itself asks the service nothing about the invitation; it hands the token to the
        // route.
        QVERIFY(o->servis.istekler("davet").isEmpty());
    }

    // The real dialog: "Vazgeç" does nothing, "Aç" hands over what was typed.
    void davetDiyalogu() {
        kur();
        o->sunum.cevaplar.clear();
        GercekSunum gercek(o->gezgin.get());
        // The context's presenter is exchanged after the build, so the next click shows a real
        // layer on the navigator instead of a log entry.
        o->baglam.sunum = &gercek;
        // "vazgec" comes first, so the single entry expected after the loop proves that cancelling
        // opened nothing.
        for (const char* dugme : {"vazgec", "ac"}) {
            QTest::mouseClick(bul("davetBaglantisi"), Qt::LeftButton);
            QTRY_COMPARE(o->gezgin->katmanlar().size(), 1);
            QWidget* icerik = o->gezgin->katmanlar().first()->icerik();
            // The leading blank checks on the real path, too, that the text is trimmed before it
            // is read.
            icerik->findChild<QLineEdit*>("davetGirdi")->setText(" https://x.invalid/?davet=" + kToken);
            icerik->findChild<QPushButton*>(dugme)->click();
            QTRY_VERIFY(o->gezgin->katmanlar().isEmpty() || o->gezgin->katmanlar().first()->kapali());
            // The layer must be gone before the next round, or the wait for one layer would be met
            // by the old one.
            QTRY_VERIFY(o->gezgin->katmanlar().isEmpty());
        }
        QTRY_COMPARE(gAcilanlar, QStringList{"davet " + kToken});
    }

    // The four rows stop the transfer at successive points: no candidate, sheet dismissed,
    // confirmation declined, and carried through.
    void sahiplik_data() {
        QTest::addColumn<QByteArray>("uyeler");
        QTest::addColumn<QVariantList>("cevaplar");  // the sheet's, then the confirmation's
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<bool>("gonderildi");
        const QByteArray yalniz =
            R"([{"rol":"yonetici","ben":true,"kullanici_id":5,"ad":"Ben"},{"rol":"editor","kullanici_id":6,"ad":"Ece"}])";
        // Four members, one candidate: "Ben" is the user, "Ece" is an editor and "Hesapsız" has no
        // account, which leaves "Ali" with id 8.
        const QByteArray ali =
            R"([{"rol":"yonetici","ben":true,"kullanici_id":5,"ad":"Ben"},{"rol":"editor","kullanici_id":6,"ad":"Ece"},)"
            R"({"rol":"yonetici","ad":"Hesapsız"},{"rol":"yonetici","kullanici_id":8,"ad":"Ali","rol_etiket":"Yönetici"}])";
        QTest::newRow("lone owner") << yalniz << QVariantList{}
                                    << QStringList{"mesaj hata: Sahiplik yalnız bu ağacın yöneticilerinden birine devredilebilir. "
                                                   "Önce bir üyeyi yönetici yapın."}
                                    << false;
        // With no answer queued, the fake sheet counts as dismissed.
        QTest::newRow("sheet dismissed")
            << ali << QVariantList{} << QStringList{"altPanel: sahiplikSecici"} << false;
        // The 0 is a position among the candidates offered, not in the member list, where Ali
        // stands at 3. The second value answers the confirmation.
        QTest::newRow("confirmation declined")
            << ali << QVariantList{0, false}
            << QStringList{"altPanel: sahiplikSecici", "onaySor tehlike: Sahipliği devret / Devret"} << false;
        QTest::newRow("handed over") << ali << QVariantList{0, true}
                                     << QStringList{"altPanel: sahiplikSecici",
                                                    "onaySor tehlike: Sahipliği devret / Devret",
                                                    "mesaj: Sahiplik devredildi."}
                                     << true;
    }
    void sahiplik() {
        QFETCH(QByteArray, uyeler);
        QFETCH(QVariantList, cevaplar);
        QFETCH(QStringList, gunluk);
        QFETCH(bool, gonderildi);
        kur(R"({"id":5,"ad":"Aile","rol":"sahip","rol_seviye":5})");
        o->servis.yanitla("uyeler", YerelYanit::json(R"({"ok":true,"uyeler":)" + uyeler + "}"));
        // Clears the requests from loading but not the answers, so the counts and the order
        // checked below start at the click.
        o->servis.kayitlariSil();
        for (const QVariant& c : cevaplar) o->sunum.cevaplar << c;
        QTest::mouseClick(bul("sahiplikDevret"), Qt::LeftButton);
        QTRY_COMPARE(o->sunum.gunluk(), gunluk);
        QCOMPARE(o->servis.istekler("uyeler").front().deger("agac_id"), QStringLiteral("5"));
        const auto postlar = o->servis.istekler("sahiplik_devret");
        QCOMPARE(postlar.size(), gonderildi ? 1 : 0);
        // Two answers mean the confirmation was reached. It was shown second, after the sheet,
        // hence index 1, and it must name both the tree and the person and be marked as dangerous.
        if (cevaplar.size() == 2) {
            QVERIFY(o->sunum.gosterilenler[1].metin.startsWith(
                QStringLiteral("\"Aile\" ağacının sahipliği Ali kişisine")));
            QVERIFY(o->sunum.gosterilenler[1].tehlike);
        }
        if (gonderildi) {
            const auto govde = Kayit::ayristir(postlar.front().govde);
            QVERIFY(govde);
            QCOMPARE(govde->kimlik("agac_id"), qint64(5));
            // The body carries the account id, 8, and not the chosen position, 0.
            QCOMPARE(govde->kimlik("kullanici_id"), qint64(8));
            // The new role comes with a full reload, after the transfer.
            const auto& hepsi = o->servis.istekler();
            // Gives the position of the first request with that action, or -1 if there was none. A
            // missing reload gives -1 for "me" and fails the comparison, and the "me" of the first
            // load cannot mislead it because the log was cleared.
            const auto sira = [&](const QString& e) {
                for (int i = 0; i < hepsi.size(); ++i)
                    if (hepsi[i].eylem() == e) return i;
                return -1;
            };
            QVERIFY(sira("me") > sira("sahiplik_devret"));
        }
    }

    // The sheet offers the administrators with an account, never the user, in their order.
    void sahiplikAdaylari() {
        kur(R"({"id":5,"ad":"Aile","rol":"sahip","rol_seviye":5})");
        // Zeynep stands before Ali and has the higher id, so sorting by name or by id would be
        // noticed. The member without an account stands between them.
        o->servis.yanitla(
            "uyeler",
            YerelYanit::json(
                R"({"ok":true,"uyeler":[{"rol":"yonetici","ben":true,"kullanici_id":5,"ad":"Ben"},)"
                R"({"rol":"yonetici","kullanici_id":9,"ad":"Zeynep"},{"rol":"yonetici","ad":"Hesapsız"},)"
                R"({"rol":"yonetici","kullanici_id":8,"ad":"Ali","rol_etiket":"Yönetici"}]})"));
        GercekSunum gercek(o->gezgin.get());
        o->baglam.sunum = &gercek;
        QTest::mouseClick(bul("sahiplikDevret"), Qt::LeftButton);
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 1);
        QWidget* icerik = o->gezgin->katmanlar().first()->icerik();
        QCOMPARE(icerik->objectName(), QStringLiteral("sahiplikSecici"));
        QStringList adlar;
        // The rows are numbered from 0 without gaps, so the loop ends at the first number that is
        // not found.
        for (int i = 0; auto* s = icerik->findChild<Dokunulur*>(QStringLiteral("aday_%1").arg(i)); ++i)
            adlar << s->findChild<QLabel*>("baslik")->text();
        QCOMPARE(adlar, (QStringList{"Zeynep", "Ali"}));
        // The sheet may take up to 85 percent of the window's height; the extra pixel allows for
        // rounding.
        QVERIFY(o->gezgin->katmanlar().first()->panel()->height() <= o->gezgin->height() * 0.85 + 1);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("sahiplik_secici")).isEmpty());
        QTest::mouseClick(icerik->findChild<Dokunulur*>("aday_1"), Qt::LeftButton);
        QTRY_COMPARE(o->gezgin->katmanlar().size(), 1);  // the confirmation
        // One layer is also what the open sheet itself counts as, so the kind tells the
        // confirmation apart from it.
        QTRY_VERIFY(o->gezgin->katmanlar().first()->tur() == Katman::Tur::Diyalog);
        // Closes with the answer "no", so the test ends without a transfer.
        o->gezgin->katmanlar().first()->kapat(false);
    }

    // When the member list is refused, the service's message is shown. It is the whole log, so no
    // sheet was opened.
    void sahiplikHatasi() {
        kur(R"({"id":5,"ad":"Aile","rol":"sahip","rol_seviye":5})");
        o->servis.yanitla("uyeler", YerelYanit::json(R"({"ok":false,"message":"Yetkiniz yok."})"));
        QTest::mouseClick(bul("sahiplikDevret"), Qt::LeftButton);
        QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Yetkiniz yok."});
    }

    void cikis_data() {
        QTest::addColumn<bool>("onay");
        QTest::newRow("cancelled") << false;
        QTest::newRow("confirmed") << true;
    }
    void cikis() {
        QFETCH(bool, onay);
        // A token must exist beforehand, or its absence after signing out would prove nothing.
        bekle(o->api->tokenAyarla(QStringLiteral("t0k")));
        kur();
        int yetkisiz = 0;
        // Counts the calls that report the session as ended. It captures a local by reference, so
        // it is taken off again at the end of the test.
        o->api->onYetkisiz = [&] { ++yetkisiz; };
        o->servis.kayitlariSil();
        o->sunum.cevaplar << onay;
        QTest::mouseClick(bul("cikis"), Qt::LeftButton);
        QCOMPARE(o->sunum.gunluk(), QStringList{"onaySor: Çıkış yap / Çıkış"});
        // Signing out asks for confirmation but, unlike the transfer, not as a dangerous step.
        QVERIFY(!o->sunum.gosterilenler.first().tehlike);
        if (onay) {
            // The report comes exactly once, and by then the token, the trees and the user have
            // all been cleared.
            QTRY_COMPARE(yetkisiz, 1);
            QVERIFY(!o->api->tokenVar());
            QVERIFY(o->durum->agaclar().empty());
            QVERIFY(!o->durum->kullanici().nesneMi());
        } else {
            // Nothing is supposed to happen, so there is no condition to wait for; a short fixed
            // time gives a wrong sign-out the chance to show itself.
            QTest::qWait(50);
            QCOMPARE(yetkisiz, 0);
            QVERIFY(o->api->tokenVar());
            QCOMPARE(o->durum->agaclar().size(), size_t(2));
            QVERIFY(o->servis.istekler().isEmpty());
        }
        o->api->onYetkisiz = nullptr;
    }
    // A new count and a new role reach the built tab in place: the scroll stays, nothing is
    // built again.
    void yerindeGuncelleme() {
        kur(R"({"id":5,"ad":"Yılmaz ailesi","rol":"editor","rol_seviye":3})");
        QScrollBar* dikey = ekran->findChild<QScrollArea*>("dahaFazlaListe")->verticalScrollBar();
        // The range must exceed 200, or setValue(200) would be cut down to the maximum. It is
        // known once the layout has run, hence the wait.
        QTRY_VERIFY(dikey->maximum() > 200);
        dikey->setValue(200);
        // The number of builds so far. If it is unchanged at the end, the updates went into the
        // existing widgets.
        const int kurulum = ekran->kurulumSayisi();
        QVERIFY(!bul("sikayetler"));

        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":7})"));
        bekle(o->durum->bildirimSay());
        QCOMPARE(ekran->findChild<SayiRozeti*>("bildirimRozeti")->sayi(), 7);
        // Lets pending layout work run first, so that a jump of the scroll position would show in
        // the next line.
        QCoreApplication::processEvents();
        QCOMPARE(dikey->value(), 200);
        QCOMPARE(ekran->kurulumSayisi(), kurulum);

        // From editor at level 3 to administrator at level 4: "sikayetler" and "gedcom" must
        // appear without a rebuild, and the scroll must not move although rows are added.
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"yonetici","rol_seviye":4})");
        bekle(o->durum->agacYukle());
        QVERIFY(bul("sikayetler"));
        QVERIFY(bul("gedcom"));
        QCoreApplication::processEvents();
        QCOMPARE(dikey->value(), 200);
        QCOMPARE(ekran->kurulumSayisi(), kurulum);
    }

    // What each entry opens: the route (by its name and argument), what the presenter showed,
    // the page of the site, or the language window.
    void eylemler_data() {
        // The columns are the row's key, the expected route entry, the presenter's log, the path
        // on the site and the name of a window. An empty value means that nothing of that kind may
        // happen.
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("acilan");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("pencere");
        const QStringList yok;
        const struct {
            const char* anahtar;
            const char* acilan;
        } rotalar[] = {
            {"yeniAgac", "yeni_agac "},
            {"bildirimler", "bildirimler "},
            {"mesajlar", "mesajlar "},
            {"kesfet", "kesfet "},
            {"aileAkisi", "aile_akisi "},
            {"etkinlikler", "etkinlikler "},
            {"takvim", "takvim "},
            {"oylamalar", "oylamalar "},
            {"uyeler", "uyeler "},
            {"onaylar", "onaylar "},
            {"sikayetler", "sikayetler "},
            {"gedcom", "gedcom_disa_aktar "},
            {"soyPdf", "soy_pdf "},
            {"eslesmeler", "eslesmeler "},
            {"sorunlar", "sorunlar "},
            {"yazdir", "yazdir "},
            {"okumaPanosu", "okuma_panosu "},
            {"soyadi", "soyadi "},
            {"sorular", "sorular "},
            {"etiketlerim", "etiketlerim "},
            {"aileYolculugu", "aile_yolculugu "},
            {"telefon", "telefon_dogrula "},
            {"guvenlik", "guvenlik "},
        };
        // A route row expects its one opening and silence from the presenter and the address
        // opener.
        for (const auto& r : rotalar)
            QTest::newRow(r.anahtar) << r.anahtar << r.acilan << yok << ""
                                     << "";
        QTest::newRow("davetBaglantisi") << "davetBaglantisi"
                                         << "" << QStringList{"diyalog: davetBaglantisi"} << ""
                                         << "";
        // eylemler() answers with an empty member list, so the transfer ends at this message and
        // no sheet is shown.
        QTest::newRow("sahiplikDevret")
            << "sahiplikDevret" << ""
            << QStringList{"mesaj hata: Sahiplik yalnız bu ağacın yöneticilerinden birine devredilebilir. Önce bir "
                           "üyeyi yönetici yapın."}
            << "" << "";
        QTest::newRow("cikis") << "cikis"
                               << "" << QStringList{"onaySor: Çıkış yap / Çıkış"} << ""
                               << "";
        QTest::newRow("web") << "web"
                             << "" << yok << "/tarnelo"
                             << "";
        QTest::newRow("gizlilik") << "gizlilik"
                                  << "" << yok << "/Privacy-Policy"
                                  << "";
        // The language row opens a sheet through the presenter, so it shows up in the log and not
        // as a window.
        QTest::newRow("dil") << "dil"
                             << "" << QStringList{"altPanel: dilSecimi"} << ""
                             << "";
    }
    void eylemler() {
        QFETCH(QString, anahtar);
        QFETCH(QString, acilan);
        QFETCH(QStringList, gunluk);
        QFETCH(QString, adres);
        QFETCH(QString, pencere);
        // An owner at level 5 has all the keys of the table, so one session setup serves every
        // row.
        kur(R"({"id":5,"rol":"sahip","rol_seviye":5})");
        o->servis.yanitla("uyeler", YerelYanit::json(R"({"ok":true,"uyeler":[]})"));
        QVERIFY(daha_fazla::girisler(*o->durum).contains(anahtar));
        QTest::mouseClick(bul(anahtar), Qt::LeftButton);
        // For a row with an empty log this holds at once, so the openings checked next must
        // already have been recorded during the click.
        QTRY_COMPARE(o->sunum.gunluk(), gunluk);
        QCOMPARE(gAcilanlar, acilan.isEmpty() ? QStringList{} : QStringList{acilan});
        QCOMPARE(o->platform.urlAcici.istekler.size(), adres.isEmpty() ? 0 : 1);
        if (!adres.isEmpty())
            QCOMPARE(o->platform.urlAcici.istekler[0].adres, QUrl(o->servis.koken() + adres));
        QWidget* acik = nullptr;
        // Unnamed windows are skipped, since otherwise they would match a row whose expected name
        // is empty.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->objectName().isEmpty() && w->objectName() == pencere) acik = w;
        QCOMPARE(acik != nullptr, !pencere.isEmpty());
        // A dialog that was found is closed, so it does not stay open into the next row.
        if (auto* d = qobject_cast<QDialog*>(acik)) d->reject();
    }
};

// Creates the QApplication and runs the private slots. The moc output is included below because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstDahaFazlaEkrani)
#include "tst_daha_fazla_ekrani.moc"
