// The shell over the local service: its gates, the strips and their order, the owner's cancel
// of a deletion, the phone strip, the notification badge, the tab bar's scale exemption, the
// tabs kept alive and made from their slots, a count change that touches only the badge, and
// the memory counter on tab changes and on resuming.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/ekran.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kabuk/ana_sayfa.h"
#include "ekranlar/kabuk/kabuk.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/kabuk/kabuk_seritleri.h"
#include "ekranlar/kisiler/kisiler_rotalari.h"
#include "widgets/sayi_rozeti.h"

namespace {
QStringList gAcilanlar;

// The strips as shown, in order: "<name>|<text>" and "|iptal" when the cancel button is there.
QStringList seritler(Kabuk* k) {
    QStringList sonuc;
    auto* s = k->findChild<KabukSeritleri*>();
    if (!s || !s->isVisible()) return sonuc;
    for (int i = 0; i < s->layout()->count(); ++i) {
        QWidget* w = s->layout()->itemAt(i)->widget();
        QString satir = w->objectName() + u'|' + w->findChild<QLabel*>(QStringLiteral("seritMetni"))->text();
        if (w->findChild<QPushButton*>(QStringLiteral("silmeyiIptalEt"))) satir += QStringLiteral("|iptal");
        sonuc << satir;
    }
    return sonuc;
}
// The strip of that name now laid out (strips replaced earlier may linger until deleted).
QWidget* seritBul(Kabuk* k, const QString& ad) {
    auto* s = k->findChild<KabukSeritleri*>();
    for (int i = 0; s && i < s->layout()->count(); ++i)
        if (QWidget* w = s->layout()->itemAt(i)->widget(); w->objectName() == ad) return w;
    return nullptr;
}

// A tab screen of another family, standing in for it.
class SahteSekme : public Ekran {
    void kur(QWidget* sayfa) override { new QLabel(QStringLiteral("sekme"), sayfa); }
};
using SekmeYapici = std::function<QWidget*(Baglam&)>;
}  // namespace

class TstKabuk : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    std::unique_ptr<Rotalar> yerelRotalar;  // for a test that decides which slots are filled
    Kabuk* kabuk = nullptr;

    // The shell over a registry holding only these tab makers.
    void yalnizSekmeler(
        std::initializer_list<std::pair<const Yuva<QWidget*(Baglam&)>*, SekmeYapici>> sekmeler) {
        yerelRotalar = std::make_unique<Rotalar>();
        for (const auto& [yuva, yap] : sekmeler) yerelRotalar->yuvaKaydet(*yuva, yap);
        o->baglam.rotalar = yerelRotalar.get();
    }
    void kabukKur() {
        kabuk = new Kabuk(o->baglam);
        o->gezgin->kokIcerikAyarla(kabuk);
        o->gezgin->show();
    }
    QToolButton* sekmeDugmesi(const char* ad) { return kabuk->findChild<QToolButton*>(QLatin1String(ad)); }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        gAcilanlar.clear();
        o = std::make_unique<Oturum>();
        o->rotalar.degistir(hesap_rotalari::telefonDogrula,
                            Rotalar::Acici<Yok, Yok>([](Baglam&, QWidget*, Yok) -> QCoro::Task<Yok> {
                                gAcilanlar << QStringLiteral("telefon_dogrula");
                                co_return Yok{};
                            }));
    }
    void cleanup() {
        kabuk = nullptr;
        o.reset();
        yerelRotalar.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    void kapilar_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("kapi");
        QTest::addColumn<QString>("hataMetni");
        QTest::newRow("kullanici bekleniyor") << "me_cevapsiz" << int(Kabuk::Kapi::Logo) << "";
        QTest::newRow("kullanici gelmedi") << "me_hata" << int(Kabuk::Kapi::Hata) << "Sunucuya ulaşılamadı";
        QTest::newRow("agac yok") << "agacsiz" << int(Kabuk::Kapi::IlkAgac) << "";
        // The user came, the tree list not yet: no claim that there is no tree.
        QTest::newRow("agac listesi bekleniyor") << "liste_cevapsiz" << int(Kabuk::Kapi::Yukleniyor) << "";
        QTest::newRow("agac verisi gelmedi") << "veri_hata" << int(Kabuk::Kapi::Hata) << "Ağaç okunamadı";
        QTest::newRow("agac verisi bozuk")
            << "veri_bozuk" << int(Kabuk::Kapi::Hata) << "Sunucudan geçersiz yanıt.";
        QTest::newRow("hazir") << "" << int(Kabuk::Kapi::Sekmeler) << "";
    }
    void kapilar() {
        QFETCH(QString, durum);
        QFETCH(int, kapi);
        QFETCH(QString, hataMetni);
        YerelYanit cevapsiz;
        cevapsiz.cevapsiz = true;
        if (durum == u"me_cevapsiz") o->servis.yanitla("me", cevapsiz);
        if (durum == u"me_hata")
            o->servis.yanitla(
                "me", YerelYanit::json(R"({"ok":false,"error":"x","message":"Sunucuya ulaşılamadı"})"));
        if (durum == u"agacsiz")
            o->servis.yanitla("agac_listesi", YerelYanit::json(R"({"ok":true,"agaclar":[]})"));
        if (durum == u"veri_cevapsiz") o->servis.yanitla("veri", cevapsiz);
        if (durum == u"veri_hata")
            o->servis.yanitla("veri",
                              YerelYanit::json(R"({"ok":false,"error":"x","message":"Ağaç okunamadı"})"));
        if (durum == u"liste_cevapsiz") o->servis.yanitla("agac_listesi", cevapsiz);
        if (durum == u"veri_bozuk")
            o->servis.yanitla("veri", YerelYanit::json(R"({"ok":true,"kisiler":[{"id":"12"}]})"));
        const char* bekleyen = durum.startsWith(u"me")      ? "me"
                               : durum.startsWith(u"liste") ? "agac_listesi"
                                                            : "veri";
        // A shell made while the load is under way (a sign-in, a retry) reads what is there.
        const bool sonraKur = durum == u"liste_cevapsiz";
        if (!sonraKur) kabukKur();
        gorev::baslat(o->durum->hepsiniYukle());
        if (durum.endsWith(u"cevapsiz")) QTRY_VERIFY(!o->servis.istekler(bekleyen).isEmpty());
        if (sonraKur) {
            QVERIFY(!o->durum->kullanici().yok());
            kabukKur();
            QVERIFY(!kabuk->findChild<QPushButton*>(QStringLiteral("ilkAgacOlustur")));
        }
        QTRY_COMPARE(int(kabuk->kapi()), kapi);
        if (durum.endsWith(u"cevapsiz")) {
            QTest::qWait(100);  // nothing more arrives: the gate holds
            QCOMPARE(int(kabuk->kapi()), kapi);
        }
        resimKaydet(o->gezgin.get(), QStringLiteral("kabuk_kapi_") + QString::number(kapi) + u'_' +
                                         (durum.isEmpty() ? QStringLiteral("hazir") : durum));
        if (!hataMetni.isEmpty()) {
            QCOMPARE(kabuk->findChild<QLabel*>(QStringLiteral("hataMetni"))->text(), hataMetni);
            o->servis.yanitla(
                "me", YerelYanit::json(R"({"ok":true,"kullanici":{"id":4,"telefon":{"onayli":true}}})"));
            o->veriYanitla(R"({"ok":true,"kisiler":[],"aileler":[],"cocuklar":[]})");
            YerelYanit yavas = YerelYanit::json(R"({"ok":true,"kisiler":[],"aileler":[],"cocuklar":[]})");
            yavas.gecikmeMs = 300;
            o->servis.yanitla("veri", yavas);
            const auto once = o->servis.istekler("me").size();
            auto* tekrar = kabuk->findChild<QPushButton*>(QStringLiteral("tekrarDene"));
            QCOMPARE(tekrar->text(), QStringLiteral("Tekrar dene"));
            QTest::mouseClick(tekrar, Qt::LeftButton);
            // While loading again: the logo without a user, a spinner with one; then the tabs.
            QCOMPARE(kabuk->kapi(), durum == u"me_hata" ? Kabuk::Kapi::Logo : Kabuk::Kapi::Yukleniyor);
            resimKaydet(o->gezgin.get(), QStringLiteral("kabuk_kapi_yeniden_") + durum);
            QTRY_COMPARE(o->servis.istekler("me").size(), once + 1);
            QTRY_COMPARE(kabuk->kapi(), Kabuk::Kapi::Sekmeler);
        }
    }

    // A tree load that keeps failing leaves the way out open: signing out from the error page,
    // by keyboard too.
    void hataSayfasindanCikis() {
        o->servis.yanitla("veri", YerelYanit::json(R"({"ok":true,"kisiler":[{"id":"12"}]})"));
        int yetkisiz = 0;
        o->api->onYetkisiz = [&] { ++yetkisiz; };
        kabukKur();
        gorev::baslat(o->durum->hepsiniYukle());
        QTRY_COMPARE(kabuk->kapi(), Kabuk::Kapi::Hata);
        auto* cikis = kabuk->findChild<QPushButton*>(QStringLiteral("hataCikis"));
        QVERIFY(cikis && cikis->isVisible());
        QCOMPARE(cikis->text(), QStringLiteral("Çıkış yap"));
        QCOMPARE(cikis->accessibleName().isEmpty() ? cikis->text() : cikis->accessibleName(),
                 QStringLiteral("Çıkış yap"));
        QVERIFY(cikis->focusPolicy() & Qt::TabFocus);
        resimKaydet(o->gezgin.get(), QStringLiteral("kabuk_hata_cikis_tr_1.0"));
        // In English and at the largest text scale, the same page and the same way out.
        bekle(o->dil.sec(QStringLiteral("en")));
        gorunum_ayar::yaziOlcekAyarla(1.3);
        QCOMPARE(cikis->text(), dil::ce(QStringLiteral("Çıkış yap")));
        QVERIFY(cikis->text() != QStringLiteral("Çıkış yap"));
        QVERIFY(cikis->isVisible());
        QTest::qWait(1);  // the layout follows the new sizes
        QVERIFY(cikis->width() >= cikis->sizeHint().width());
        resimKaydet(o->gezgin.get(), QStringLiteral("kabuk_hata_cikis_en_1.3"));
        bekle(o->dil.sec(QStringLiteral("tr")));
        o->sunum.cevaplar << true;  // the confirmation the More tab asks too
        cikis->setFocus();
        QTest::keyClick(cikis, Qt::Key_Space);
        QTRY_COMPARE(yetkisiz, 1);
        QCOMPARE(o->sunum.gunluk().first(), QStringLiteral("onaySor: Çıkış yap / Çıkış"));
        QVERIFY(!o->api->tokenVar());
        QVERIFY(o->durum->kullanici().yok());
    }

    // Over a tree that did not load the tab bar stays: the More tab (tree choice, sign-out)
    // opens, the tabs that show the tree show the error and its retry.
    void hataSayfasindaSekmeler() {
        o->servis.yanitla("veri", YerelYanit::json(R"({"ok":true,"kisiler":[{"id":"12"}]})"));
        kabukKur();
        gorev::baslat(o->durum->hepsiniYukle());
        QTRY_COMPARE(kabuk->kapi(), Kabuk::Kapi::Hata);
        auto* hata = kabuk->findChild<QWidget*>(QStringLiteral("kapi_hata"));
        QTRY_VERIFY(hata->isVisible());
        QVERIFY(sekmeDugmesi("sekme_daha")->isVisible());
        QTest::mouseClick(sekmeDugmesi("sekme_daha"), Qt::LeftButton);
        QCOMPARE(kabuk->sekme(), int(Kabuk::DahaFazlaSekmesi));
        QVERIFY(!hata->isVisible());
        QVERIFY(kabuk->sekmeIcerigi(Kabuk::DahaFazlaSekmesi)->isVisible());
        QTest::mouseClick(sekmeDugmesi("sekme_kisiler"), Qt::LeftButton);
        QVERIFY(hata->isVisible());
        QVERIFY(!kabuk->sekmeIcerigi(Kabuk::KisilerSekmesi)->isVisible());
        resimKaydet(o->gezgin.get(), QStringLiteral("kabuk_hata_sekmeler"));
        // Loaded at the retry, the tab shows what it holds.
        o->servis.yanitla("veri", YerelYanit::json(R"({"ok":true,"kisiler":[],"aileler":[],"cocuklar":[]})"));
        QTest::mouseClick(kabuk->findChild<QPushButton*>(QStringLiteral("tekrarDene")), Qt::LeftButton);
        QTRY_COMPARE(kabuk->kapi(), Kabuk::Kapi::Sekmeler);
        QTRY_VERIFY(kabuk->sekmeIcerigi(Kabuk::KisilerSekmesi)->isVisible());
        QVERIFY(!hata->isVisible());
    }

    void seritDizisi_data() {
        QTest::addColumn<bool>("cevrimdisi");
        QTest::addColumn<QString>("silme");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<bool>("onayli");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("hicbiri") << false << ""
                                 << "sahip" << true << QStringList();
        QTest::newRow("dokuz karakter") << false << "2025-03-0"
                                        << "sahip" << true << QStringList();
        QTest::newRow("yalniz tarih, sahip")
            << false << "2025-03-05"
            << "sahip" << true << QStringList{"serit_silme|Bu ağaç 5 Mart 2025 tarihinde silinecek.|iptal"};
        QTest::newRow("saatli, uye") << false << "2025-03-05 14:30:00"
                                     << "editor" << true
                                     << QStringList{
                                            "serit_silme|Bu ağaç 5 Mart 2025 14:30 tarihinde silinecek."};
        QTest::newRow("telefon") << false << ""
                                 << "sahip" << false
                                 << QStringList{
                                        "serit_telefon|Kendi ağacınızda değişiklik yapabilirsiniz. Ailenizle "
                                        "paylaşmak için cep telefonunuzu doğrulayın."};
        QTest::newRow("uclu") << true << "2025-03-05"
                              << "sahip" << false
                              << QStringList{
                                     "serit_cevrimdisi|Çevrimdışı — son kaydedilen bilgiler gösteriliyor",
                                     "serit_silme|Bu ağaç 5 Mart 2025 tarihinde silinecek.|iptal",
                                     "serit_telefon|Kendi ağacınızda değişiklik yapabilirsiniz. Ailenizle "
                                     "paylaşmak için cep telefonunuzu doğrulayın."};
    }
    void seritDizisi() {
        QFETCH(bool, cevrimdisi);
        QFETCH(QString, silme);
        QFETCH(QString, rol);
        QFETCH(bool, onayli);
        QFETCH(QStringList, beklenen);
        o->servis.yanitla("me", YerelYanit::json(R"({"ok":true,"kullanici":{"id":4,"telefon":{"onayli":)" +
                                                 QByteArray(onayli ? "true" : "false") + "}}}"));
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz","rol":")" + rol.toUtf8() +
                       R"(","rol_seviye":3,"silme_planlanan":")" + silme.toUtf8() + R"("})");
        kabukKur();
        o->yukle();
        if (cevrimdisi) {
            // The service goes away: the next reads come from what was stored.
            o->servis.durdur();
            bekle(o->durum->yenile());
            QVERIFY(o->api->cevrimdisi());
        }
        QCOMPARE(seritler(kabuk), beklenen);
        // A scheduled deletion on pale red, the others on pale yellow, across the whole width.
        for (const QString& s : beklenen) {
            const QString ad = s.section(u'|', 0, 0);
            QWidget* w = seritBul(kabuk, ad);
            const QImage r = w->grab().toImage();
            const QColor zemin = ad == u"serit_silme" ? tema::renk::kirmiziZemin : tema::renk::solukSari;
            QCOMPARE(r.pixelColor(1, 1), zemin);
            QCOMPARE(r.pixelColor(r.width() - 2, r.height() - 2), zemin);
        }
        resimKaydet(o->gezgin.get(), QStringLiteral("kabuk_seritler_") + QTest::currentDataTag());
    }

    void silmeIptali_data() {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("iptal edildi") << true;
        QTest::newRow("reddedildi") << false;
    }
    void silmeIptali() {
        QFETCH(bool, basarili);
        o->agacYanitla(
            R"({"id":5,"ad":"Yılmaz","rol":"sahip","rol_seviye":3,"silme_planlanan":"2025-03-05"})");
        kabukKur();
        o->yukle();
        YerelYanit cevap = basarili
                               ? YerelYanit::json(R"({"ok":true})")
                               : YerelYanit::json(R"({"ok":false,"error":"yetki","message":"Yetkiniz yok"})");
        cevap.gecikmeMs = 200;
        o->servis.yanitla("agac_silme_iptal", cevap);
        if (basarili) o->agacYanitla(R"({"id":5,"ad":"Yılmaz","rol":"sahip","rol_seviye":3})");
        QTest::mouseClick(kabuk->findChild<QPushButton*>(QStringLiteral("silmeyiIptalEt")), Qt::LeftButton);
        // Busy: the button is off until the answer.
        QTRY_VERIFY(!kabuk->findChild<QPushButton*>(QStringLiteral("silmeyiIptalEt"))->isEnabled());
        QTRY_COMPARE(o->sunum.gosterilenler.size(), 1);
        const auto istekler = o->servis.istekler("agac_silme_iptal");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.front().yontem, QByteArray("POST"));
        QVERIFY(istekler.front().govde.contains(R"("agac_id":5)"));
        if (basarili) {
            QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: Ağacın silinmesi iptal edildi."});
            QCOMPARE(seritler(kabuk), QStringList());
        } else {
            QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Yetkiniz yok"});
            QTRY_VERIFY(kabuk->findChild<QPushButton*>(QStringLiteral("silmeyiIptalEt"))->isEnabled());
        }
    }

    // A tap opens the verification; once it marks the phone verified the strip goes without a
    // reload.
    void telefonSeridi() {
        o->servis.yanitla("me", YerelYanit::json(R"({"ok":true,"kullanici":{"id":4}})"));
        kabukKur();
        o->yukle();
        sekmeDugmesi("sekme_kisiler")->click();
        auto* serit = seritBul(kabuk, QStringLiteral("serit_telefon"));
        QVERIFY(serit && serit->isVisible());
        QTest::mouseClick(serit, Qt::LeftButton);
        QCOMPARE(gAcilanlar, QStringList{"telefon_dogrula"});
        const auto istekSayisi = o->servis.istekler().size();
        o->durum->telefonGuncelle(*Kayit::ayristir(R"({"numara":"+905551112233","onayli":true})"));
        QCOMPARE(seritler(kabuk), QStringList());
        QCOMPARE(o->servis.istekler().size(), istekSayisi);
    }

    // A strip that stays is kept, with its focus, when another comes before it; it goes when
    // what it asks is done.
    void seritKalir() {
        o->servis.yanitla("me", YerelYanit::json(R"({"ok":true,"kullanici":{"id":4}})"));
        kabukKur();
        o->yukle();
        QPointer<QWidget> telefon = seritBul(kabuk, QStringLiteral("serit_telefon"));
        QVERIFY(telefon);
        telefon->setFocus();
        QTRY_VERIFY(telefon->hasFocus());
        o->agacYanitla(
            R"({"id":5,"ad":"Yılmaz","rol":"sahip","rol_seviye":3,"silme_planlanan":"2025-03-05"})");
        bekle(o->durum->agacYukle());
        QCOMPARE(seritler(kabuk).size(), 2);
        QCOMPARE(seritBul(kabuk, QStringLiteral("serit_telefon")), telefon.data());
        QVERIFY(telefon->hasFocus());
        o->durum->telefonGuncelle(*Kayit::ayristir(R"({"numara":"+905551112233","onayli":true})"));
        QTRY_VERIFY(!telefon);
        QCOMPARE(seritler(kabuk), QStringList{"serit_silme|Bu ağaç 5 Mart 2025 tarihinde silinecek.|iptal"});
    }

    void bildirimRozeti_data() {
        QTest::addColumn<int>("okunmamis");
        QTest::newRow("yok") << 0;
        QTest::newRow("on iki") << 12;
    }
    void bildirimRozeti() {
        QFETCH(int, okunmamis);
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":)" +
                                                          QByteArray::number(okunmamis) + "}"));
        kabukKur();
        o->yukle();
        QTRY_COMPARE(o->durum->bildirimSayisi(), okunmamis);
        auto* rozet = sekmeDugmesi("sekme_daha")->findChild<SayiRozeti*>();
        QVERIFY(rozet);
        QCOMPARE(rozet->isVisible(), okunmamis > 0);
        if (okunmamis) QCOMPARE(rozet->text(), QString::number(okunmamis));
    }

    // At the largest text scale the tab labels keep their size; the strips grow with the rest.
    void sekmeCubuguOlceklenmez() {
        o->servis.yanitla("me", YerelYanit::json(R"({"ok":true,"kullanici":{"id":4}})"));
        kabukKur();
        o->yukle();
        auto boyut = [](const QWidget* w) {
            return w->font().pixelSize() > 0 ? w->font().pixelSize() : w->font().pointSizeF();
        };
        const double sekmeOnce = boyut(sekmeDugmesi("sekme_ana"));
        auto* seritMetni = seritBul(kabuk, QStringLiteral("serit_telefon"))->findChild<QLabel*>("seritMetni");
        const double seritOnce = boyut(seritMetni);
        gorunum_ayar::yaziOlcekAyarla(1.3);
        QCOMPARE(boyut(sekmeDugmesi("sekme_ana")), sekmeOnce);
        QVERIFY(boyut(seritMetni) > seritOnce);
        // Strips laid out again later follow the scale too.
        o->durum->telefonGuncelle(*Kayit::ayristir(R"({"onayli":false})"));
        seritMetni = seritBul(kabuk, QStringLiteral("serit_telefon"))->findChild<QLabel*>("seritMetni");
        QVERIFY(boyut(seritMetni) > seritOnce);
        resimKaydet(o->gezgin.get(), QStringLiteral("kabuk_olcek_1_3"));
    }

    // Tabs are made once and kept; only coming to home or memories from another tab bumps the
    // counter, and the home screen's own tab request never does.
    void sekmelerVeAniSayaci() {
        kabukKur();
        o->yukle();
        QWidget* agac = kabuk->sekmeIcerigi(Kabuk::AgacSekmesi);
        QVERIFY(qobject_cast<AnaSayfa*>(kabuk->sekmeIcerigi(Kabuk::AnaSayfaSekmesi)));
        const int once = o->api->aniSayac();
        struct Adim {
            const char* dugme;
            int sekme;
            int artis;
        };
        for (const Adim& a : {Adim{"sekme_ana", 0, 0}, Adim{"sekme_anilar", 3, 1}, Adim{"sekme_ana", 0, 1},
                              Adim{"sekme_ana", 0, 0}, Adim{"sekme_agac", 1, 0}, Adim{"sekme_kisiler", 2, 0},
                              Adim{"sekme_daha", 4, 0}, Adim{"sekme_anilar", 3, 1}}) {
            const int sayac = o->api->aniSayac();
            QTest::mouseClick(sekmeDugmesi(a.dugme), Qt::LeftButton);
            QCOMPARE(kabuk->sekme(), a.sekme);
            QCOMPARE(o->api->aniSayac() - sayac, a.artis);
            QVERIFY(sekmeDugmesi(a.dugme)->isChecked());
        }
        QCOMPARE(o->api->aniSayac() - once, 3);
        QCOMPARE(kabuk->sekmeIcerigi(Kabuk::AgacSekmesi), agac);

        // The home screen asks for a tab: no counter.
        kabuk->sekmeSec(Kabuk::AgacSekmesi);
        const int sayac = o->api->aniSayac();
        auto* ana = qobject_cast<AnaSayfa*>(kabuk->sekmeIcerigi(Kabuk::AnaSayfaSekmesi));
        Q_EMIT ana->sekmeIstendi(Kabuk::AnilarSekmesi);
        QCOMPARE(kabuk->sekme(), int(Kabuk::AnilarSekmesi));
        QCOMPARE(o->api->aniSayac(), sayac);
    }

    // The home tab in the shell, in a window small enough to scroll (1000 × 460): scrolled down,
    // it stays where it was across its refresh button, the tree's reload included.
    void anaSayfaYenileyinceKaydirmaYerinde() {
        QByteArray gunler;
        for (int i = 0; i < 8; ++i)
            gunler += QByteArray(i ? "," : "") +
                      R"({"kisi_id":2,"ad":"Ayşe Yılmaz","tur":"dogum_gunu","yil":45,"gun":)" +
                      QByteArray::number(i) + "}";
        o->servis.yanitla("ozet", YerelYanit::json(R"({"ok":true,"ozet":{"kisi":12,"uye":4,"yaklasan":[)" +
                                                   gunler + "]}}"));
        o->gezgin->resize(1000, 460);
        kabukKur();
        o->yukle();
        QTRY_VERIFY(qobject_cast<AnaSayfa*>(kabuk->sekmeIcerigi(Kabuk::AnaSayfaSekmesi)));
        auto* ana = qobject_cast<AnaSayfa*>(kabuk->sekmeIcerigi(Kabuk::AnaSayfaSekmesi));
        QTRY_VERIFY(ana->ozet().has_value());
        auto* cubuk = ana->findChild<QScrollArea*>(QStringLiteral("anaListe"))->verticalScrollBar();
        QTRY_VERIFY(cubuk->maximum() >= 286);
        QTest::qWait(50);
        cubuk->setValue(286);
        const auto okumalar = o->servis.istekler("ozet").size();
        auto* yenile = ana->findChild<QAbstractButton*>(QStringLiteral("yenile"));
        QTest::mouseClick(yenile, Qt::LeftButton);
        QTRY_COMPARE(o->servis.istekler("ozet").size(), okumalar + 1);
        QTRY_VERIFY(yenile->isEnabled());
        QTest::qWait(100);
        QCOMPARE(cubuk->value(), 286);
    }

    void devamEdinceSayarVeMesajlariSayar() {
        kabukKur();
        o->yukle();
        QTRY_COMPARE(o->servis.istekler("mesaj_sayac").size(), 1);
        const int sayac = o->api->aniSayac();
        o->platform.uygulamaDurumu.devamEttir();
        QCOMPARE(o->api->aniSayac(), sayac + 1);
        QTRY_COMPARE(o->servis.istekler("mesaj_sayac").size(), 2);
        // Once the shell is gone, resuming leaves the counts alone.
        o->gezgin->kokIcerikAyarla(new QWidget);
        kabuk = nullptr;
        QTest::qWait(0);
        o->platform.uygulamaDurumu.devamEttir();
        QCOMPARE(o->api->aniSayac(), sayac + 1);
    }

    // A count change shows on the More tab's badge and makes no tab build again.
    void sayacYalnizRozeti() {
        const SekmeYapici sahte = [](Baglam&) { return new SahteSekme; };
        yalnizSekmeler({{&agac_rotalari::agacSekmesi, sahte},
                        {&kisiler_rotalari::kisilerSekmesi, sahte},
                        {&kabuk_rotalari::anilarSekmesi, sahte},
                        {&hesap_rotalari::dahaFazlaSekmesi, sahte}});
        kabukKur();
        o->yukle();
        QList<Ekran*> sekmeler;
        QList<int> kurulumlar;
        for (int i = 0; i < 5; ++i) {
            auto* e = qobject_cast<Ekran*>(kabuk->sekmeIcerigi(i));
            QVERIFY(e);
            sekmeler << e;
            kurulumlar << e->kurulumSayisi();
        }
        QCOMPARE(kurulumlar.front(), 1);  // the home tab, the one on screen
        o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":9})"));
        bekle(o->durum->bildirimSay());
        auto* rozet = sekmeDugmesi("sekme_daha")->findChild<SayiRozeti*>();
        QVERIFY(rozet && rozet->isVisible());
        QCOMPARE(rozet->text(), QStringLiteral("9"));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(kabuk->sekmeIcerigi(i), sekmeler[i]);
            QCOMPARE(sekmeler[i]->kurulumSayisi(), kurulumlar[i]);
        }
    }

    // The chosen tab shows its icon's filled form in copper, the others their outlined form in
    // grey; choosing swaps them.
    void sekmeIkonlari() {
        kabukKur();
        o->yukle();
        // Opaque pixels of about one colour inside `kutu` of an image.
        auto murekkep = [](const QImage& r, const QRect& kutu, const QColor& renk) {
            int n = 0;
            for (int y = kutu.top(); y <= kutu.bottom(); ++y)
                for (int x = kutu.left(); x <= kutu.right(); ++x) {
                    const QColor c = r.pixelColor(x, y);
                    if (c.alpha() > 200 && qAbs(c.red() - renk.red()) < 30 &&
                        qAbs(c.green() - renk.green()) < 30 && qAbs(c.blue() - renk.blue()) < 30)
                        ++n;
                }
            return n;
        };
        // The same of a whole picture, and of the icon's square on a tab as drawn.
        auto resimde = [&](const QPixmap& p, const QColor& renk) {
            const QImage r = p.toImage();
            return murekkep(r, r.rect(), renk);
        };
        auto sekmede = [&](QToolButton* d, const QColor& renk) {
            const QImage r = d->grab().toImage();
            const qreal oran = r.devicePixelRatio();
            return murekkep(r, QRect(QPoint((d->width() - 24) / 2, 6) * oran, QSize(24, 24) * oran), renk);
        };
        QToolButton* agac = sekmeDugmesi("sekme_agac");
        const qreal oran = agac->devicePixelRatioF();
        const int cizgi =
            resimde(tema::cizgiResmi(tema::glif::soyAgaci, 24, tema::renk::gri, oran), tema::renk::gri);
        const int dolu =
            resimde(tema::ikonResmi(tema::glif::soyAgaci, 24, tema::renk::bakir, oran), tema::renk::bakir);
        QVERIFY(cizgi < dolu * 0.85);
        const int seciliDegil = sekmede(agac, tema::renk::gri);
        QVERIFY2(qAbs(seciliDegil - cizgi) <= cizgi / 10,
                 qPrintable(QStringLiteral("%1 / %2").arg(seciliDegil).arg(cizgi)));
        QTest::mouseClick(agac, Qt::LeftButton);
        const int secili = sekmede(agac, tema::renk::bakir);
        QVERIFY2(qAbs(secili - dolu) <= dolu / 10,
                 qPrintable(QStringLiteral("%1 / %2").arg(secili).arg(dolu)));
        resimKaydet(kabuk->findChild<QWidget*>(QStringLiteral("sekmeCubugu")),
                    QStringLiteral("kabuk_sekmeler"));
    }

    // Over the shell a message bar stands above the tab bar, never over the tab labels; over a
    // page without one it keeps to the window's bottom.
    void mesajCubuguSekmelerinUstunde() {
        kabukKur();
        o->yukle();
        o->gezgin->mesajGoster(QStringLiteral("Kaydedildi."));
        QVERIFY(o->gezgin->mesajCubugu());
        auto* cubuk = kabuk->findChild<QWidget*>(QStringLiteral("sekmeCubugu"));
        const int cubukUst = cubuk->mapTo(o->gezgin.get(), QPoint(0, 0)).y();
        QVERIFY(o->gezgin->mesajCubugu()->geometry().bottom() < cubukUst);
        resimKaydet(o->gezgin.get(), QStringLiteral("kabuk_mesaj"));
        auto* sayfa = new QWidget;
        auto acilis = o->gezgin->push(sayfa);
        QVERIFY(o->gezgin->mesajCubugu()->geometry().bottom() > cubukUst);
        o->gezgin->pop();
        QVERIFY(o->gezgin->mesajCubugu()->geometry().bottom() < cubukUst);
    }

    // The memories tab is the memories family's screen, kept alive across tab switches so the
    // chosen kind stays.
    void anilarSekmesi() {
        o->servis.yanitla("ani_listesi", YerelYanit::json(R"({"ok":true,"anilar":[],"devam":false})"));
        kabukKur();
        o->yukle();
        QTest::mouseClick(sekmeDugmesi("sekme_anilar"), Qt::LeftButton);
        QWidget* anilar = kabuk->sekmeIcerigi(Kabuk::AnilarSekmesi);
        QCOMPARE(anilar->objectName(), QStringLiteral("anilarEkrani"));
        QTRY_VERIFY(anilar->findChild<QLabel*>(QStringLiteral("baslik")));
        QCOMPARE(anilar->findChild<QLabel*>(QStringLiteral("baslik"))->text(),
                 QStringLiteral("Aile Anıları"));
        QVERIFY(!anilar->findChild<QLabel*>(QStringLiteral("yokMetni")));
        auto* video = anilar->findChild<QPushButton*>(QStringLiteral("cip_video"));
        QVERIFY(video);
        video->click();
        QTest::mouseClick(sekmeDugmesi("sekme_ana"), Qt::LeftButton);
        QTest::mouseClick(sekmeDugmesi("sekme_anilar"), Qt::LeftButton);
        QCOMPARE(kabuk->sekmeIcerigi(Kabuk::AnilarSekmesi), anilar);
        QVERIFY(video->isChecked());
        resimKaydet(o->gezgin.get(), QStringLiteral("kabuk_anilar"));
    }

    // A filled slot gives its tab; one nobody filled says it is not in this build.
    void tabanSekmeleriYuvadan() {
        yalnizSekmeler({{&agac_rotalari::agacSekmesi, [](Baglam&) {
                             auto* w = new QLabel(QStringLiteral("ağaç"));
                             w->setObjectName(QStringLiteral("agacEkrani"));
                             return w;
                         }}});
        kabukKur();
        o->yukle();
        QCOMPARE(kabuk->sekmeIcerigi(Kabuk::AgacSekmesi)->objectName(), QStringLiteral("agacEkrani"));
        QCOMPARE(kabuk->sekmeIcerigi(Kabuk::KisilerSekmesi)->objectName(), QStringLiteral("bosSekme"));
        QTest::mouseClick(sekmeDugmesi("sekme_anilar"), Qt::LeftButton);
        QWidget* anilar = kabuk->sekmeIcerigi(Kabuk::AnilarSekmesi);
        QCOMPARE(anilar->objectName(), QStringLiteral("bosSekme"));
        QTRY_VERIFY(anilar->findChild<QLabel*>(QStringLiteral("yokMetni")));
        auto* yok = anilar->findChild<QLabel*>(QStringLiteral("yokMetni"));
        QVERIFY(yok->isVisible());
        QCOMPARE(yok->text(), QStringLiteral("Bu bölüm bu sürümde henüz yok."));
        QCOMPARE(anilar->findChild<QLabel*>(QStringLiteral("ustBaslik"))->text(), QStringLiteral("Anılar"));
    }
};

QTEST_MAIN(TstKabuk)
#include "tst_kabuk.moc"
