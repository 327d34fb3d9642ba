// People's photos where they are painted, not made of widgets: the tree's cards and the
// people rows, plus the tree's summary sheet. Against the local service serving small PNGs:
// what shows before and after the answer, sepia for the deceased, one request per path
// however often a view paints, and the session token only for the service's own origin.
#include <QApplication>
#include <QBuffer>
#include <QListView>
#include <QNetworkAccessManager>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/cerceve/baglam.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/bellek_depolar.h"
#include "destek/kayitli_sunum.h"
#include "destek/resim.h"
#include "destek/yerel_servis.h"
#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/kisiler/kisi_listesi.h"
#include "ekranlar/kisiler/kisiler_ekrani.h"
#include "widgets/avatar.h"
#include "widgets/rozet.h"

using namespace agac_duzen;

namespace {

const QColor kCanli(200, 40, 20);
// kCanli through the sepia matrix: (.5·200 + .4·40 + .1·20, .3·200 + .6·40 + .1·20, .3·200 + .4·40 + .3·20).
const QColor kSepya(118, 86, 82);

QByteArray png(const QImage& r) {
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    r.save(&tampon, "PNG");
    return b;
}

QByteArray duzPng(const QColor& renk) {
    QImage r(60, 80, QImage::Format_ARGB32);  // not square: the avatar crops to cover
    r.fill(renk);
    return png(r);
}

// Something that reads as a portrait at a glance, for the pictures looked at by eye.
QByteArray portrePng(int ton) {
    QImage r(120, 120, QImage::Format_ARGB32);
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, 0, 120);
    zemin.setColorAt(0, QColor::fromHsv(ton, 90, 230));
    zemin.setColorAt(1, QColor::fromHsv(ton, 140, 150));
    p.fillRect(r.rect(), zemin);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv((ton + 180) % 360, 120, 90));
    p.drawEllipse(QRectF(18, 78, 84, 70));
    p.setBrush(QColor(236, 196, 160));
    p.drawEllipse(QRectF(38, 26, 44, 54));
    p.setBrush(QColor(70, 50, 35));
    p.drawChord(QRectF(36, 20, 48, 40), 0, 180 * 16);
    p.end();
    return png(r);
}

YerelYanit resimYaniti(const QByteArray& govde, int gecikmeMs = 0) {
    YerelYanit y;
    y.govde = govde;
    y.basliklar = {{"Content-Type", "image/png"}};
    y.gecikmeMs = gecikmeMs;
    return y;
}

// The hand-laid fixture of the tree drawing (cards 1@(93,0), 2@(295,0), 3@(0,136), 5@(202,136),
// 4@(388,136), shifted by (140,30) on the canvas), with photos: 2 is deceased, 3 and 4 share one
// photo, 5's lies on another host.
Kayit aile(const QString& disari) {
    const QString metin = QStringLiteral(R"({"ok":true,
      "kisiler":[
        {"id":1,"ad":"Hasan","soyad":"Ak","cinsiyet":"E","dogum_tarih":"1950-02-01","kendisi":true,"foto":"/f/hasan.png"},
        {"id":2,"ad":"Nur","soyad":"Ak","cinsiyet":"K","dogum_tarih":"1952-05-05","vefat_durum":"vefat",
         "bagli":true,"onay_durum":"onaylandi","foto":"/f/nur.png","foto_buyuk":"/f/nur_buyuk.png"},
        {"id":3,"ad":"Deniz","soyad":"Ak","cinsiyet":"E","dogum_tarih":"1980-01-01","foto":"/f/ortak.png"},
        {"id":4,"ad":"Su","soyad":"Ak","cinsiyet":"K","dogum_tarih":"1982-01-01","foto":"/f/ortak.png"},
        {"id":5,"ad":"Ece","soyad":"Ak","cinsiyet":"K","dogum_tarih":"1981-03-03","foto":"%1"}],
      "aileler":[{"id":10,"es1":1,"es2":2,"sira":1},{"id":11,"es1":3,"es2":5,"sira":1}],
      "cocuklar":[{"aile":10,"kisi":3,"bag1":"biyolojik","bag2":"biyolojik"},
                  {"aile":10,"kisi":4,"bag1":"biyolojik","bag2":"biyolojik"}],
      "akrabalik":{}, "kollar":[], "ben_kisi_id":1})")
                              .arg(disari);
    return *Kayit::ayristir(metin.toUtf8());
}

Kayit agacKaydi() { return *Kayit::ayristir(R"({"id":7,"ad":"Ak ailesi","rol_seviye":3})"); }

bool yakin(const QColor& a, const QColor& b, int pay = 3) {
    return std::abs(a.red() - b.red()) <= pay && std::abs(a.green() - b.green()) <= pay &&
           std::abs(a.blue() - b.blue()) <= pay;
}
QString yaz(const QColor& c) { return c.name(); }

// Keeps the sheet's content on screen instead of dropping it, so its views can be looked at.
class TutanSunum : public KayitliSunum {
public:
    std::vector<std::unique_ptr<QWidget>> paneller;
    QCoro::Task<QVariant> altPanel(QWidget* icerik, KatmanSecenek) override {
        gosterilenler.append({QStringLiteral("altPanel"), icerik->objectName(), {}, {}, false, false});
        paneller.emplace_back(icerik);
        co_return QVariant();
    }
};

// Records the rectangles the canvas repaints.
class BoyamaKaydi : public QObject {
public:
    QList<QRect> alanlar;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) alanlar << static_cast<QPaintEvent*>(e)->rect();
        return false;
    }
};

}  // namespace

class TstKisiFotolari : public QObject {
    Q_OBJECT

    std::unique_ptr<YerelServis> servis;
    std::unique_ptr<YerelServis> baska;  // another origin
    std::unique_ptr<QNetworkAccessManager> ag;
    BellekGuvenliDepo depo;
    BellekTercihler tercihler;
    std::unique_ptr<Api> api;
    std::unique_ptr<QTemporaryDir> dizin;
    std::unique_ptr<GorselDeposu> gorseller;
    Bicim bicim;
    std::unique_ptr<Durum> durum;
    KayitliSunum kayitliSunum;
    Rotalar rotalar;
    // The screens' context over this test's own client-less state, shown through `sunum`.
    Baglam baglam(Sunum& sunum) {
        Baglam b;
        b.durum = durum.get();
        b.bicim = &bicim;
        b.sunum = &sunum;
        b.rotalar = &rotalar;
        b.gorseller = gorseller.get();
        return b;
    }
    std::shared_ptr<const AgacVeri> veri;

    int istekSayisi(YerelServis& s, const QString& yol) const {
        int n = 0;
        for (const YerelIstek& i : s.istekler()) n += i.yol == yol;
        return n;
    }
    void fotolariYanitla(int hasanGecikme = 0) {
        servis->yanitla("", resimYaniti(duzPng(kCanli), hasanGecikme), QStringLiteral("/f/hasan.png"));
        servis->yanitla("", resimYaniti(duzPng(kCanli)), QStringLiteral("/f/nur.png"));
        servis->yanitla("", resimYaniti(duzPng(Qt::blue)), QStringLiteral("/f/ortak.png"));
        baska->yanitla("", resimYaniti(duzPng(Qt::green)), QStringLiteral("/dis.png"));
    }
    // The whole fixture on a bare canvas, canvas and screen coordinates the same.
    std::unique_ptr<AgacTuvali> tuvalAc() {
        auto tuval = std::make_unique<AgacTuvali>(gorseller.get());
        tuval->resize(760, 340);
        tuval->sahneAyarla(std::make_shared<AgacSahnesi>(
            std::make_shared<const Duzen>(duzenHesapla(*veri, 1, 4)), veri, bicim));
        tuval->show();
        if (!QTest::qWaitForWindowExposed(tuval.get())) return nullptr;
        return tuval;
    }
    static QColor piksel(QWidget* w, QPoint n) { return w->grab().toImage().pixelColor(n); }
    // A point inside card `x, y`'s avatar, below the initials.
    static QPoint avatarda(double x, double y) {
        return QPointF(x + 140 + 8 + 21, y + 30 + 33 + 12).toPoint();
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }

    void init() {
        servis = std::make_unique<YerelServis>();
        baska = std::make_unique<YerelServis>();
        ag = std::make_unique<QNetworkAccessManager>();
        api = std::make_unique<Api>(servis->koken(), ag.get(), &depo, &tercihler);
        bekle(api->tokenAyarla(QStringLiteral("gizli")));
        dizin = std::make_unique<QTemporaryDir>();
        gorseller = std::make_unique<GorselDeposu>(dizin->path());
        gorseller->apiAyarla(api.get());
        veri = std::make_shared<const AgacVeri>(aile(baska->koken() + QStringLiteral("/dis.png")));
        durum = std::make_unique<Durum>(nullptr, &tercihler, &bicim);
        durum->yerelAgacKur(agacKaydi(), veri);
    }
    void cleanup() {
        durum.reset();
        gorseller.reset();
        api.reset();
        ag.reset();
        servis.reset();
        baska.reset();
    }

    // Initials on sand while the photo is on its way, then the photo; the deceased in sepia,
    // the photos made once per person, not per frame.
    void kartFotosu() {
        fotolariYanitla(400);
        auto tuval = tuvalAc();
        QVERIFY(tuval);
        const QPoint hasan = avatarda(93, 0), nur = avatarda(295, 0), su = avatarda(388, 136);
        QCOMPARE(piksel(tuval.get(), hasan), tema::renk::kum);
        QTRY_VERIFY(!tuval->resimler()->resim(2, veri->kisiById(2)).isNull());
        QTRY_VERIFY(!tuval->resimler()->resim(4, veri->kisiById(4)).isNull());
        QVERIFY(tuval->resimler()->resim(1, veri->kisiById(1)).isNull());  // still on its way
        QCOMPARE(piksel(tuval.get(), hasan), tema::renk::kum);
        QVERIFY2(yakin(piksel(tuval.get(), nur), kSepya), qPrintable(yaz(piksel(tuval.get(), nur))));
        QVERIFY2(yakin(piksel(tuval.get(), su), QColor(Qt::blue)), qPrintable(yaz(piksel(tuval.get(), su))));
        QTRY_VERIFY(!tuval->resimler()->resim(1, veri->kisiById(1)).isNull());
        QVERIFY2(yakin(piksel(tuval.get(), hasan), kCanli), qPrintable(yaz(piksel(tuval.get(), hasan))));

        const qint64 anahtar = tuval->resimler()->resim(2, veri->kisiById(2)).cacheKey();
        for (int i = 0; i < 5; ++i) {
            tuval->kaydir({-7, 3});
            tuval->repaint();
        }
        QCOMPARE(tuval->resimler()->resim(2, veri->kisiById(2)).cacheKey(), anahtar);
        // Only the small photo is asked for at the card's size.
        QCOMPARE(istekSayisi(*servis, QStringLiteral("/f/nur_buyuk.png")), 0);
    }

    // An arriving photo repaints only the cards of its person.
    void gelenFotoKartiBoyar() {
        fotolariYanitla(400);
        auto tuval = tuvalAc();
        QVERIFY(tuval);
        QTRY_VERIFY(!tuval->resimler()->resim(4, veri->kisiById(4)).isNull());
        QTRY_VERIFY(!tuval->resimler()->resim(5, veri->kisiById(5)).isNull());
        QCoreApplication::processEvents();
        BoyamaKaydi kayit;
        tuval->installEventFilter(&kayit);
        QTRY_VERIFY(!tuval->resimler()->resim(1, veri->kisiById(1)).isNull());
        QTRY_VERIFY(!kayit.alanlar.isEmpty());
        const QRect kart = tuval->kartEkranAlani(0);  // card 0 is person 1
        QCOMPARE(tuval->sahne()->duzen().kartlar[0].kisiId, qint64(1));
        for (const QRect& r : std::as_const(kayit.alanlar))
            QVERIFY2(r.contains(kart) && r.width() < kart.width() + 8,
                     qPrintable(
                         QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        tuval->removeEventFilter(&kayit);
    }

    // However many frames are painted, each path is fetched once, a shared path once for both
    // people, a failed one once; the token goes only to the service's own origin.
    void birIstekHerYolaIcin() {
        fotolariYanitla();
        servis->yanitla("", YerelYanit::json("{}", 404), QStringLiteral("/f/nur.png"));
        auto tuval = tuvalAc();
        QVERIFY(tuval);
        QTRY_VERIFY(!tuval->resimler()->resim(5, veri->kisiById(5)).isNull());
        QTRY_VERIFY(!tuval->resimler()->resim(3, veri->kisiById(3)).isNull());
        QTRY_VERIFY(!tuval->resimler()->resim(1, veri->kisiById(1)).isNull());
        QTRY_COMPARE(istekSayisi(*servis, QStringLiteral("/f/nur.png")), 1);
        for (int i = 0; i < 30; ++i) {
            tuval->kaydir({i % 2 ? 5.0 : -5.0, 0});
            tuval->repaint();
        }
        QTest::qWait(50);
        QCOMPARE(istekSayisi(*servis, QStringLiteral("/f/hasan.png")), 1);
        QCOMPARE(istekSayisi(*servis, QStringLiteral("/f/nur.png")), 1);
        QCOMPARE(istekSayisi(*servis, QStringLiteral("/f/ortak.png")), 1);
        QCOMPARE(baska->istekler().size(), 1);
        QCOMPARE(gorseller->istekSayisi(), 4);
        // The failed photo leaves the deceased person's initials, untinted.
        QCOMPARE(piksel(tuval.get(), avatarda(295, 0)), tema::renk::kum);
        for (const YerelIstek& i : servis->istekler())
            if (i.yol.startsWith(u"/f/")) QCOMPARE(i.baslik("Authorization"), QByteArray("Bearer gizli"));
        QVERIFY(!baska->istekler()[0].baslikVar("Authorization"));
    }

    // The summary sheet shows the shared picture at its size and the approval badge.
    void ozetAvatarVeRozet() {
        fotolariYanitla();
        TutanSunum sunum;
        Baglam b = baglam(sunum);
        AgacEkrani ekran(b);
        ekran.resize(700, 500);
        ekran.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ekran));

        ekran.ozetGoster(2);
        QCOMPARE(sunum.paneller.size(), size_t(1));
        QWidget* panel = sunum.paneller.back().get();
        auto* avatar = panel->findChild<Avatar*>(QStringLiteral("ozetAvatar"));
        QVERIFY(avatar);
        QCOMPARE(avatar->size(), QSize(60, 60));
        QCOMPARE(avatar->yol(), QStringLiteral("/f/nur.png"));
        QVERIFY(avatar->vefat());
        auto* rozet = panel->findChild<Rozet*>(QStringLiteral("ozetOnay"));
        QVERIFY(rozet);
        QCOMPARE(rozet->metin(), QStringLiteral("Kişi tarafından onaylandı"));
        QCOMPARE(rozet->zemin(), tema::renk::acikYesil);
        panel->resize(420, panel->sizeHint().height());
        panel->show();
        QTRY_COMPARE(avatar->hal(), ag_gorsel::Hal::Hazir);
        const QImage resim = avatar->grab().toImage();
        QVERIFY2(yakin(resim.pixelColor(30, 40), kSepya), qPrintable(yaz(resim.pixelColor(30, 40))));
        QVERIFY(!resimKaydet(panel, QStringLiteral("agac_ozet_foto")).isEmpty());

        ekran.ozetGoster(3);  // neither linked nor approved: no badge
        QCOMPARE(sunum.paneller.size(), size_t(2));
        QVERIFY(!sunum.paneller.back()->findChild<Rozet*>());
        QVERIFY(sunum.paneller.back()->findChild<Avatar*>(QStringLiteral("ozetAvatar")));
    }

    // A row repaints with its photo when it comes: the model tells the view which row.
    void satirFotosu() {
        fotolariYanitla(300);
        Baglam b = baglam(kayitliSunum);
        KisilerEkrani ekran(b, QStringLiteral("tumu"));
        ekran.resize(420, 640);
        auto* model = ekran.model();
        QSignalSpy degisen(model, &QAbstractItemModel::dataChanged);
        ekran.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ekran));
        auto* liste = ekran.findChild<QListView*>();
        QVERIFY(liste);
        // By name: Deniz, Ece, Hasan, Nur, Su.
        QCOMPARE(model->kimlik(2), qint64(1));
        auto avatarNoktasi = [&](int satir) {
            const QRect r = liste->visualRect(model->index(satir));
            return QPoint(r.left() + 16 + 22, r.center().y() + 12);
        };
        auto satirPikseli = [&](int satir) {
            return liste->viewport()->grab().toImage().pixelColor(avatarNoktasi(satir));
        };
        QCOMPARE(satirPikseli(2), tema::renk::kum);
        QTRY_VERIFY(std::any_of(degisen.begin(), degisen.end(),
                                [&](const QList<QVariant>& a) { return a.at(0).toModelIndex().row() == 2; }));
        for (const QList<QVariant>& a : std::as_const(degisen)) {
            QCOMPARE(a.at(0).toModelIndex(), a.at(1).toModelIndex());
            QCOMPARE(a.at(2).value<QList<int>>(), QList<int>{KisiListesiModeli::FotoRol});
        }
        QVERIFY2(yakin(satirPikseli(2), kCanli), qPrintable(yaz(satirPikseli(2))));
        QTRY_VERIFY(!model->index(3).data(KisiListesiModeli::FotoRol).value<QPixmap>().isNull());
        QVERIFY2(yakin(satirPikseli(3), kSepya), qPrintable(yaz(satirPikseli(3))));
        QVERIFY2(yakin(satirPikseli(0), QColor(Qt::blue)), qPrintable(yaz(satirPikseli(0))));
        for (int i = 0; i < 10; ++i) liste->viewport()->repaint();
        QCOMPARE(istekSayisi(*servis, QStringLiteral("/f/ortak.png")), 1);
        QCOMPARE(istekSayisi(*servis, QStringLiteral("/f/hasan.png")), 1);
        QCOMPARE(gorseller->istekSayisi(), 4);
    }

    // The tree tab and the people tab with photos, for a look by eye.
    void resimler() {
        servis->yanitla("", resimYaniti(portrePng(30)), QStringLiteral("/f/hasan.png"));
        servis->yanitla("", resimYaniti(portrePng(200)), QStringLiteral("/f/nur.png"));
        servis->yanitla("", resimYaniti(portrePng(110)), QStringLiteral("/f/ortak.png"));
        baska->yanitla("", resimYaniti(portrePng(300)), QStringLiteral("/dis.png"));
        Baglam b = baglam(kayitliSunum);
        {
            AgacEkrani ekran(b);
            ekran.resize(900, 560);
            ekran.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ekran));
            ekran.kokSecimiAyarla(QStringLiteral("ben"));
            QCoreApplication::processEvents();
            auto* r = ekran.tuval()->resimler();
            for (qint64 id = 1; id <= 5; ++id) QTRY_VERIFY(!r->resim(id, veri->kisiById(id)).isNull());
            QVERIFY(!resimKaydet(&ekran, QStringLiteral("agac_fotolu")).isEmpty());
        }
        KisilerEkrani ekran(b, QStringLiteral("tumu"));
        ekran.resize(420, 560);
        ekran.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ekran));
        for (int i = 0; i < 5; ++i)
            QTRY_VERIFY(!ekran.model()->index(i).data(KisiListesiModeli::FotoRol).value<QPixmap>().isNull());
        QVERIFY(!resimKaydet(&ekran, QStringLiteral("kisiler_fotolu")).isEmpty());
    }
};

QTEST_MAIN(TstKisiFotolari)
#include "tst_kisi_fotolari.moc"
