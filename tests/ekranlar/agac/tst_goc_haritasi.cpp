// The migration map view over the local service: the session's one outline download and what
// discards it, the failure states, the year slider, the tap with its details card, and the
// pan-and-zoom view's limits and keys.
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include "agac/dunya_deposu.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/oturum.h"
#include "ekranlar/agac/goc_haritasi.h"
#include "widgets/yazi.h"

Q_DECLARE_METATYPE(YerelYanit)

namespace {

const QString kDunyaYolu = QStringLiteral("/assets/tarnelo/harita/dunya.json");
const QByteArray kDunya = R"({"olcek":100,"ulkeler":[{"p":[[2000,3000,2000,0,0,2000,-2000,0]]}]})";

// Istanbul 1950 (two people), Berlin 1960, and an undated grave of person 1 in Berlin.
const QByteArray kNoktalar =
    R"({"ok":true,"noktalar":[)"
    R"({"enlem":41.0,"boylam":29.0,"yil":1950,"tur":"dogum","kisi_id":1,"kisi_ad":"Ali","yer":"İstanbul"},)"
    R"({"enlem":52.5,"boylam":13.4,"yil":1960,"tur":"goc","kisi_id":1,"kisi_ad":"Ali","yer":"Berlin"},)"
    R"({"enlem":41.0,"boylam":29.0,"yil":1955,"tur":"yasadi","kisi_id":2,"kisi_ad":"Ayşe","yer":"İstanbul"},)"
    R"({"enlem":52.5,"boylam":13.4,"yil":null,"tur":"mezar","kisi_id":1,"kisi_ad":"Ali","yer":"Berlin"}]})";

int dunyaIstekleri(const YerelServis& s) {
    int n = 0;
    for (const auto& i : s.istekler())
        if (i.yol == kDunyaYolu) ++n;
    return n;
}

}  // namespace

class TstGocHaritasi : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;

    GocHaritasi* ac() {
        auto* h = new GocHaritasi(o->baglam, 5);
        h->resize(400, 600);
        h->show();
        return h;
    }
    static bool bitti(GocHaritasi* h) { return h->yuklendi() || !h->hataMetni().isEmpty(); }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        o->servis.yanitla(QString(), YerelYanit::json(kDunya), kDunyaYolu);
        o->servis.yanitla("harita_noktalari", YerelYanit::json(kNoktalar));
    }
    void cleanup() { o.reset(); }

    // Two maps at once share one download; a later map of the run downloads nothing.
    void dunyaBirKezIndirilir() {
        std::unique_ptr<GocHaritasi> a(ac()), b(ac());
        QTRY_VERIFY(bitti(a.get()) && bitti(b.get()));
        QVERIFY(a->yuklendi() && b->yuklendi());
        std::unique_ptr<GocHaritasi> c(ac());
        QTRY_VERIFY(c->yuklendi());
        QCOMPARE(dunyaIstekleri(o->servis), 1);
        QCOMPARE(o->servis.istekler("harita_noktalari").size(), 3);
        QCOMPARE(o->servis.istekler("harita_noktalari").front().deger(QStringLiteral("agac_id")),
                 QStringLiteral("5"));
        const auto& dunya = o->servis.istekler().front();
        QVERIFY(!dunya.baslikVar("Authorization"));
    }

    // The outline is kept on disk too: a later session over the same cache reads it without
    // downloading; a dropped outline goes from the disk as well.
    void diskOnbellegi() {
        std::unique_ptr<GocHaritasi> a(ac());
        QTRY_VERIFY(a->yuklendi());
        QCOMPARE(dunyaIstekleri(o->servis), 1);
        {
            DunyaDeposu sonraki(&o->ag, o->servis.koken(), o->haritaKlasoru.path());
            const auto dunya = bekle(sonraki.dunya());
            QVERIFY(dunya);
            QVERIFY(!dunya->cokgenler.empty());
            QCOMPARE(dunyaIstekleri(o->servis), 1);
            sonraki.unut();
        }
        DunyaDeposu yeni(&o->ag, o->servis.koken(), o->haritaKlasoru.path());
        QVERIFY(bekle(yeni.dunya()));
        QCOMPARE(dunyaIstekleri(o->servis), 2);
    }

    // A screen of the frame: a language change builds its texts again, and the view keeps its
    // zoom and the slider its place.
    void dilDegisince() {
        std::unique_ptr<GocHaritasi> h(ac());
        QTRY_VERIFY(h->yuklendi());
        h->tuval()->yakinlastir(3, QPointF(100, 100));
        h->kaydirici()->setValue(GocHaritasi::parca(1955));
        auto* tuval = h->tuval();
        const auto yilYazisi = [&h] {
            for (auto* y : h->findChildren<Yazi*>())
                if (y->isVisibleTo(h.get()) && y->text().endsWith(QStringLiteral(" 1955"))) return y->text();
            return QString();
        };
        QCOMPARE(yilYazisi(), QStringLiteral("Yıla kadar göster 1955"));
        bekle(o->dil.sec(QStringLiteral("en")));
        Ekran::hepsiniYenidenKur();
        QTRY_VERIFY(!yilYazisi().isEmpty());
        QVERIFY(yilYazisi() != QStringLiteral("Yıla kadar göster 1955"));
        QCOMPARE(yilYazisi(), dil::ce(QStringLiteral("Yıla kadar göster")) + QStringLiteral(" 1955"));
        QCOMPARE(h->tuval(), tuval);
        QCOMPARE(tuval->yakinlik(), 3.0);
        QCOMPARE(h->kaydirici()->value(), GocHaritasi::parca(1955));
        QCOMPARE(h->tuval()->accessibleName(), dil::ce(QStringLiteral("Göç haritası")));
    }

    void basarisizliklar_data() {
        QTest::addColumn<YerelYanit>("dunya");
        QTest::addColumn<YerelYanit>("noktalar");
        QTest::addColumn<int>("sureMs");
        const YerelYanit iyiDunya = YerelYanit::json(kDunya), iyiNoktalar = YerelYanit::json(kNoktalar);
        QTest::newRow("points refused")
            << iyiDunya << YerelYanit::json(R"({"ok":false,"hata":"yok"})", 400) << 40000;
        QTest::newRow("outline 404") << YerelYanit::json("{}", 404) << iyiNoktalar << 40000;
        QTest::newRow("outline not JSON") << YerelYanit::json("<html>") << iyiNoktalar << 40000;
        QTest::newRow("outline scale 0")
            << YerelYanit::json(R"({"olcek":0,"ulkeler":[]})") << iyiNoktalar << 40000;
        QTest::newRow("outline without ulkeler")
            << YerelYanit::json(R"({"olcek":100})") << iyiNoktalar << 40000;
        YerelYanit gec = iyiDunya;
        gec.gecikmeMs = 1500;
        QTest::newRow("outline past its deadline") << gec << iyiNoktalar << 300;
    }
    // Any failure shows the one error text in place of the map and drops the outline: the next
    // map downloads it again.
    void basarisizliklar() {
        QFETCH(YerelYanit, dunya);
        QFETCH(YerelYanit, noktalar);
        QFETCH(int, sureMs);
        o->dunyaDeposu.sure = std::chrono::milliseconds(sureMs);
        o->servis.yanitla(QString(), dunya, kDunyaYolu);
        o->servis.yanitla("harita_noktalari", noktalar);
        std::unique_ptr<GocHaritasi> h(ac());
        QTRY_VERIFY_WITH_TIMEOUT(bitti(h.get()), 5000);
        QCOMPARE(h->hataMetni(), QStringLiteral("Harita yüklenemedi."));
        QVERIFY(h->findChild<Yazi*>(QStringLiteral("haritaHata"))->isVisible());
        QVERIFY(!h->tuval()->isVisible());

        o->dunyaDeposu.sure = std::chrono::milliseconds(40000);
        o->servis.yanitla(QString(), YerelYanit::json(kDunya), kDunyaYolu);
        o->servis.yanitla("harita_noktalari", YerelYanit::json(kNoktalar));
        std::unique_ptr<GocHaritasi> sonraki(ac());
        QTRY_VERIFY(bitti(sonraki.get()));
        QVERIFY(sonraki->yuklendi());
        QCOMPARE(dunyaIstekleri(o->servis), 2);
    }

    void bosVeKaydiriciYok() {
        o->servis.yanitla("harita_noktalari", YerelYanit::json(R"({"ok":true})"));
        std::unique_ptr<GocHaritasi> h(ac());
        QTRY_VERIFY(h->yuklendi());
        QVERIFY(h->findChild<Yazi*>(QStringLiteral("haritaBos"))->isVisible());
        QVERIFY(!h->tuval()->isVisible());

        // One year only: a map without a slider.
        o->servis.yanitla(
            "harita_noktalari",
            YerelYanit::json(
                R"({"ok":true,"noktalar":[{"enlem":41.0,"boylam":29.0,"yil":1950,"tur":"dogum",)"
                R"("kisi_id":1},{"enlem":42.0,"boylam":29.0,"yil":null,"tur":"mezar","kisi_id":1}]})"));
        std::unique_ptr<GocHaritasi> tek(ac());
        QTRY_VERIFY(tek->yuklendi());
        QVERIFY(tek->tuval()->isVisible());
        QVERIFY(!tek->kaydirici()->isVisible());
    }

    // The slider limits the dated records, keeps the undated ones, clears the limit at its right
    // end and never moves the box; the details card stays as it was.
    void yilKaydirici() {
        std::unique_ptr<GocHaritasi> h(ac());
        QTRY_VERIFY(h->yuklendi());
        QSlider* k = h->kaydirici();
        QVERIFY(k->isVisible());
        QCOMPARE(k->minimum(), GocHaritasi::parca(1950));
        QCOMPARE(k->maximum(), GocHaritasi::parca(1960));
        QCOMPARE(k->value(), GocHaritasi::parca(1960));
        const QRectF alan = h->ressam()->alan();
        h->dokunulanAyarla({0, 2});
        k->setValue(GocHaritasi::parca(1952));
        QCOMPARE(h->yilSiniri(), std::optional<double>(1952));
        QCOMPARE(h->ressam()->gosterilen(), (QList<int>{0, 3}));
        QCOMPARE(h->ressam()->alan(), alan);
        QCOMPARE(h->dokunulan(), (QList<int>{0, 2}));
        QVERIFY(h->findChild<QWidget*>(QStringLiteral("haritaAyrinti"))->isVisible());
        QVERIFY(h->findChildren<Yazi*>().size() > 0);
        k->setFocus();
        QTest::keyClick(k, Qt::Key_End);
        QCOMPARE(h->yilSiniri(), std::nullopt);
        QCOMPARE(h->ressam()->gosterilen().size(), 4);
    }

    // The slider is continuous: it stands between whole years, the limit is its value and the
    // line shows it rounded; the keys still step whole years, and the limit goes at the end.
    void yilKaydiriciSurekli_data() {
        QTest::addColumn<double>("yil");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QList<int>>("gosterilen");
        QTest::newRow("just below a record") << 1954.99 << "Yıla kadar göster 1955" << QList<int>{0, 3};
        QTest::newRow("on a record") << 1955.0 << "Yıla kadar göster 1955" << QList<int>{0, 2, 3};
        QTest::newRow("a fraction past the start") << 1950.25 << "Yıla kadar göster 1950" << QList<int>{0, 3};
        QTest::newRow("just below the end") << 1959.5 << "Yıla kadar göster 1960" << QList<int>{0, 2, 3};
    }
    void yilKaydiriciSurekli() {
        QFETCH(double, yil);
        QFETCH(QString, yazi);
        QFETCH(QList<int>, gosterilen);
        std::unique_ptr<GocHaritasi> h(ac());
        QTRY_VERIFY(h->yuklendi());
        QSlider* k = h->kaydirici();
        k->setValue(GocHaritasi::parca(yil));
        QVERIFY(h->yilSiniri());
        QCOMPARE(*h->yilSiniri(), yil);
        QCOMPARE(h->ressam()->gosterilen(), gosterilen);
        QStringList metinler;
        for (auto* y : h->findChildren<Yazi*>()) metinler << y->text();
        QVERIFY2(metinler.contains(yazi), qPrintable(metinler.join(u'|')));
        k->setFocus();
        QTest::keyClick(k, Qt::Key_Right);
        if (yil + 1 >= 1960)
            QCOMPARE(h->yilSiniri(), std::nullopt);
        else
            QCOMPARE(*h->yilSiniri(), yil + 1);
    }

    // The arrows and dots are a layer made off the window's thread. Moved three times while its
    // layer is being made, the slider gets the layer of its last position only, and the map
    // shows that position's picture; until then the earlier layer stays.
    void kaydiriciUcKez() {
        std::unique_ptr<GocHaritasi> h(ac());
        QTRY_VERIFY(h->yuklendi());
        HaritaTuvali* t = h->tuval();
        goc_ressami::Ressam* r = h->ressam();
        const QSizeF boyut(t->size());
        auto katmanHazir = [&] { return !t->katmanYapiliyor() && !r->katmanIsi(boyut, t->donusum(), 1.0); };
        QTRY_VERIFY(katmanHazir());
        QSignalSpy gelen(t, &HaritaTuvali::katmanGeldi);
        auto resim = [&](goc_ressami::Ressam& ressam) {
            QImage i(boyut.toSize(), QImage::Format_ARGB32_Premultiplied);
            QPainter p(&i);
            ressam.boya(p, boyut);
            return i;
        };
        const QImage ilk = resim(*r);
        QSlider* k = h->kaydirici();
        k->setValue(GocHaritasi::parca(1952));
        QVERIFY(t->katmanYapiliyor());
        k->setValue(GocHaritasi::parca(1956));
        k->setValue(GocHaritasi::parca(1958));
        // Nothing landed yet: the earlier layer is what is shown.
        QCOMPARE(resim(*r), ilk);
        QTRY_VERIFY(katmanHazir());
        QCOMPARE(gelen.size(), 1);
        QCOMPARE(gelen.front().front().value<quint64>(), r->surum());
        // The picture of a map made at the last position and painted in one go.
        goc_ressami::Ressam dogrudan(r->dunya(),
                                     std::make_shared<const std::vector<goc_ressami::Nokta>>(r->hepsi()));
        dogrudan.gosterilenAyarla(goc_ressami::gosterilenler(r->hepsi(), 1958.0));
        const QImage son = resim(dogrudan);
        QCOMPARE(resim(*r), son);
        QVERIFY(son != ilk);
    }

    // A pan at the same zoom paints only the tiles it lacks, and what it shows is the picture
    // of a map painted afresh at that pan; until they land the outline is the earlier one moved.
    void kaydirmaKarolariTutar() {
        std::unique_ptr<GocHaritasi> h(ac());
        QTRY_VERIFY(h->yuklendi());
        HaritaTuvali* t = h->tuval();
        goc_ressami::Ressam* r = h->ressam();
        const QSizeF boyut(t->size());
        auto hazir = [&] { return !t->katmanYapiliyor() && !r->katmanIsi(boyut, t->donusum(), 1.0); };
        t->yakinlastir(4, QPointF(boyut.width() / 2, boyut.height() / 2));
        QTRY_VERIFY(hazir());
        const auto tumu = goc_ressami::Ressam(
                              r->dunya(), std::make_shared<const std::vector<goc_ressami::Nokta>>(r->hepsi()))
                              .katmanIsi(boyut, t->donusum(), 1.0);
        QVERIFY(tumu);
        t->kaydir(QPointF(-30, 0));
        const auto eksik = r->katmanIsi(boyut, t->donusum(), 1.0);
        QVERIFY(eksik && !eksik->karolar.isEmpty());
        QVERIFY(eksik->karolar.size() < tumu->karolar.size());
        auto resim = [&](goc_ressami::Ressam& ressam) {
            QImage i(boyut.toSize(), QImage::Format_ARGB32_Premultiplied);
            QPainter p(&i);
            p.setWorldTransform(t->donusum());
            ressam.boya(p, boyut);
            return i;
        };
        QTRY_VERIFY(hazir());
        goc_ressami::Ressam dogrudan(r->dunya(),
                                     std::make_shared<const std::vector<goc_ressami::Nokta>>(r->hepsi()));
        QCOMPARE(resim(*r), resim(dogrudan));
    }

    // The legend wraps its items 10 px apart with 4 px between runs, the arrow's line last in
    // the same wrap, so a narrow map puts the items on more runs rather than cutting them.
    void lejant() {
        std::unique_ptr<GocHaritasi> h(ac());
        QTRY_VERIFY(h->yuklendi());
        auto* l = h->findChild<QWidget*>(QStringLiteral("haritaLejant"));
        QVERIFY(l);
        auto* duzen = l->layout();
        QCOMPARE(duzen->count(), 5);  // dogum, yasadi, goc, mezar and the arrow
        QStringList sira;
        for (int i = 0; i < duzen->count(); ++i) {
            QWidget* w = duzen->itemAt(i)->widget();
            auto* y = qobject_cast<Yazi*>(w);
            sira << (y ? y->text() : w->findChild<Yazi*>()->text());
        }
        QCOMPARE(sira, (QStringList{"Doğum yeri", "Yaşadığı yer", "Göç ettiği yer", "Mezar yeri",
                                    "➝ Bir kişinin yer değiştirmesi"}));
        auto oge = [&](int i) { return duzen->itemAt(i)->widget()->geometry(); };
        h->resize(1200, 600);
        QTRY_COMPARE(oge(1).top(), oge(0).top());
        QCOMPARE(oge(1).left() - oge(0).right() - 1, 10);
        // So narrow that every item takes a run of its own: 4 px between the runs.
        h->resize(120, 600);
        QTRY_VERIFY(oge(1).top() > oge(0).top());
        QCOMPARE(oge(1).top() - oge(0).bottom() - 1, 4);
        QCOMPARE(oge(4).top() - oge(3).bottom() - 1, 4);
    }

    // A tap on a dot opens its card with the records in the group's order (at most 6); a line
    // opens that person; a tap away closes it.
    void dokunmaVeAyrinti() {
        QByteArray alti = R"({"ok":true,"noktalar":[)";
        for (int i = 1; i <= 8; ++i) {
            if (i > 1) alti += ",";
            const QByteArray n = QByteArray::number(i);
            alti += "{\"enlem\":41.0,\"boylam\":29.0,\"yil\":19" +
                    QByteArray::number(i).rightJustified(2, '0') + ",\"tur\":\"yasadi\",\"kisi_id\":" + n +
                    ",\"kisi_ad\":\"K" + n + "\",\"yer\":\"İstanbul\"}";
        }
        alti += "]}";
        o->servis.yanitla("harita_noktalari", YerelYanit::json(alti));
        std::unique_ptr<GocHaritasi> h(ac());
        QTRY_VERIFY(h->yuklendi());
        HaritaTuvali* t = h->tuval();
        QTRY_VERIFY(t->width() > 0);
        const QPointF orta(t->width() / 2.0, t->height() / 2.0);
        QTest::mouseClick(t, Qt::LeftButton, {}, orta.toPoint());
        QCOMPARE(h->dokunulan().size(), 8);
        const auto satirlar = h->findChildren<QPushButton*>(QStringLiteral("ayrintiSatiri"));
        QCOMPARE(satirlar.size(), 6);
        QCOMPARE(satirlar.front()->text(), QStringLiteral("K1 · 1901"));
        QSignalSpy acilan(h.get(), &GocHaritasi::kisiSecildi);
        satirlar[2]->click();
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.front().front().toLongLong(), 3);

        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(h->dokunulan().isEmpty());
        QVERIFY(!h->findChild<QWidget*>(QStringLiteral("haritaAyrinti"))->isVisible());

        // Zoomed about a corner, the tap is taken back into map coordinates: the dot is where
        // the transform drew it. The keys zoom within 1 to 8 and Space picks the centre's dot.
        t->yakinlastir(4, QPointF(0, 0));
        const QPointF goruntu = t->donusum().map(orta);
        QTest::mouseClick(t, Qt::LeftButton, {}, goruntu.toPoint());
        QCOMPARE(h->dokunulan().size(), 8);
        t->setFocus();
        for (int i = 0; i < 10; ++i) QTest::keyClick(t, Qt::Key_Plus);
        QCOMPARE(t->yakinlik(), HaritaTuvali::kEnFazla);
        QTest::keyClick(t, Qt::Key_0);
        QCOMPARE(t->yakinlik(), 1.0);
        QCOMPARE(t->kayma(), QPointF());
        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::keyClick(t, Qt::Key_Space);
        QCOMPARE(h->dokunulan().size(), 8);
    }
};

QTEST_MAIN(TstGocHaritasi)
#include "tst_goc_haritasi.moc"
