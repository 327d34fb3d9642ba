// The migration map's drawing: the outline's delta format, the view box and projection, the
// person order and arrow geometry, the dot sizes and grouping, the tap, and the painted pixels
// of small fixtures (winding fill, shapes across the ±180° line).
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "agac/goc_ressami.h"
#include "core/istemci/kayit.h"
#include "destek/goc_referansi.h"
#include "destek/sentetik_harita.h"

using namespace goc_ressami;

namespace {

Nokta nokta(double enlem, double boylam, std::optional<double> yil = std::nullopt, QString tur = {},
            qint64 kisi = 1) {
    Nokta n;
    n.enlem = enlem;
    n.boylam = boylam;
    n.yil = yil;
    n.tur = std::move(tur);
    n.kisiId = kisi;
    return n;
}

bool yakin(QPointF a, QPointF b, double pay = 0.01) {
    return std::abs(a.x() - b.x()) < pay && std::abs(a.y() - b.y()) < pay;
}

QImage ciz(Ressam& r, QSize boyut, const QTransform& donusum = {}) {
    QImage resim(boyut, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::black);
    QPainter p(&resim);
    p.setWorldTransform(donusum);
    r.boya(p, QSizeF(boyut));
    return resim;
}

bool renkYakin(QRgb a, QRgb b, int pay = 3) {
    return std::abs(qRed(a) - qRed(b)) <= pay && std::abs(qGreen(a) - qGreen(b)) <= pay &&
           std::abs(qBlue(a) - qBlue(b)) <= pay;
}

constexpr QRgb kDeniz = 0xFFDFEAF2;
constexpr QRgb kKara = 0xFFF6F1E6;

// The benchmark's generator at a small size, fixed seed.
std::shared_ptr<const std::vector<Nokta>> sentetik(int kayit, int kisi, int yer) {
    const Kayit cevap = *Kayit::ayristir(sentetik_harita::noktalar(kayit, kisi, yer));
    return std::make_shared<const std::vector<Nokta>>(noktalarOku(cevap["noktalar"]));
}

// The attribution is text over the layer in one and under nothing in the other: left out.
void kaynakSil(QImage& r) {
    QPainter p(&r);
    p.fillRect(QRect(r.width() - 170, r.height() - 18, 170, 18), QColor::fromRgba(kDeniz));
}

}  // namespace

class TstGocRessami : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dunyaCozumu_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<QPolygonF>>("beklenen");  // empty with `gecerli` false: a failure
        QTest::addColumn<bool>("gecerli");
        const QPolygonF uc{QPointF(29, -41), QPointF(30, -41), QPointF(30, -40)};
        QTest::newRow("deltas, trailing number ignored")
            << QByteArray(R"({"olcek":100,"ulkeler":[{"p":[[2900,4100,100,0,0,-100,7]]}]})")
            << QList<QPolygonF>{uc} << true;
        QTest::newRow("scale missing means 100")
            << QByteArray(R"({"ulkeler":[{"p":[[2900,4100,100,0,0,-100]]}]})") << QList<QPolygonF>{uc}
            << true;
        QTest::newRow("sums restart per polygon, countries in file order")
            << QByteArray(R"({"olcek":10,"ulkeler":[{"p":[[10,20]]},{"p":[[30,40],[-10,0,5,5]]}]})")
            << QList<QPolygonF>{QPolygonF{QPointF(1, -2)}, QPolygonF{QPointF(3, -4)},
                                QPolygonF{QPointF(-1, 0), QPointF(-0.5, -0.5)}}
            << true;
        QTest::newRow("scale zero") << QByteArray(R"({"olcek":0,"ulkeler":[]})") << QList<QPolygonF>{}
                                    << false;
        QTest::newRow("scale negative")
            << QByteArray(R"({"olcek":-100,"ulkeler":[]})") << QList<QPolygonF>{} << false;
        QTest::newRow("scale a text")
            << QByteArray(R"({"olcek":"100","ulkeler":[]})") << QList<QPolygonF>{} << false;
        QTest::newRow("no ulkeler list") << QByteArray(R"({"olcek":100})") << QList<QPolygonF>{} << false;
        QTest::newRow("no p list") << QByteArray(R"({"ulkeler":[{"q":[]}]})") << QList<QPolygonF>{} << false;
        QTest::newRow("a non-number")
            << QByteArray(R"({"ulkeler":[{"p":[[1,"2"]]}]})") << QList<QPolygonF>{} << false;
        QTest::newRow("not an object") << QByteArray("[1,2]") << QList<QPolygonF>{} << false;
        QTest::newRow("not JSON") << QByteArray("{\"ulkeler\":") << QList<QPolygonF>{} << false;
    }
    void dunyaCozumu() {
        QFETCH(QByteArray, json);
        QFETCH(QList<QPolygonF>, beklenen);
        QFETCH(bool, gecerli);
        const auto d = dunyaCoz(json);
        QCOMPARE(d.has_value(), gecerli);
        if (!d) return;
        QCOMPARE(qsizetype(d->cokgenler.size()), beklenen.size());
        for (qsizetype i = 0; i < beklenen.size(); ++i) QCOMPARE(d->cokgenler[size_t(i)], beklenen[i]);
    }

    // A shape across the ±180° line is carried on past it and drawn again 360° over: never a
    // band across the map, and land on both edges.
    void tarihDegismeCizgisi() {
        // (170, -10) → (190 as −170, …): the second vertex jumps by −340°.
        const auto d = dunyaCoz(R"({"olcek":1,"ulkeler":[{"p":[[170,10,-340,0,0,-20,340,0]]}]})");
        QVERIFY(d);
        QCOMPARE(qsizetype(d->cokgenler.size()), 2);
        QCOMPARE(d->cokgenler[1],
                 (QPolygonF{QPointF(170, -10), QPointF(190, -10), QPointF(190, 10), QPointF(170, 10)}));
        QCOMPARE(d->cokgenler[0].front(), QPointF(-190, -10));

        auto hepsi = std::make_shared<std::vector<Nokta>>(
            std::vector<Nokta>{nokta(80, -180, {}, {}, 1), nokta(-60, 180, {}, {}, 2)});
        Ressam r(std::make_shared<Dunya>(*d), hepsi);
        r.gosterilenAyarla({});
        QCOMPARE(r.alan(), QRectF(-180, -85, 360, 145));
        const QImage resim = ciz(r, QSize(360, 145));
        QVERIFY(renkYakin(resim.pixel(180, 85), kDeniz));  // the middle of the map stays sea
        QVERIFY(renkYakin(resim.pixel(5, 85), kKara));
        QVERIFY(renkYakin(resim.pixel(354, 85), kKara));
    }

    void alanVeIzdusum_data() {
        QTest::addColumn<QList<QPointF>>("noktalar");  // (latitude, longitude)
        QTest::addColumn<QRectF>("alan");
        QTest::addColumn<QList<QPointF>>("izdusumler");  // in a 320 × 200 area
        QTest::newRow("Istanbul and Berlin")
            << QList<QPointF>{{41.0, 29.0}, {52.5, 13.4}} << QRectF(8.32, -54.8, 25.76, 16.1)
            << QList<QPointF>{{256.89, 171.43}, {63.11, 28.57}};
        QTest::newRow("one record: 24 × 15")
            << QList<QPointF>{{41.0, 29.0}} << QRectF(17, -48.5, 24, 15) << QList<QPointF>{{160, 100}};
        QTest::newRow("world-wide: capped, from 180 W and 85 N")
            << QList<QPointF>{{-70, -170}, {80, 175}} << QRectF(-180, -85, 360, 145) << QList<QPointF>{};
        QTest::newRow("near the pole: top stays at 85 N")
            << QList<QPointF>{{89, 10}} << QRectF(-2, -85, 24, 15) << QList<QPointF>{{160, -53.33}};
    }
    void alanVeIzdusum() {
        QFETCH(QList<QPointF>, noktalar);
        QFETCH(QRectF, alan);
        QFETCH(QList<QPointF>, izdusumler);
        std::vector<Nokta> n;
        for (QPointF k : noktalar) n.push_back(nokta(k.x(), k.y()));
        const QRectF a = alanBul(n);
        QVERIFY2(
            yakin(a.topLeft(), alan.topLeft(), 1e-9) && yakin(a.bottomRight(), alan.bottomRight(), 1e-9),
            qPrintable(
                QStringLiteral("%1 %2 %3 %4").arg(a.left()).arg(a.top()).arg(a.right()).arg(a.bottom())));
        for (qsizetype i = 0; i < izdusumler.size(); ++i)
            QVERIFY(yakin(izdusum(n[size_t(i)], a, QSizeF(320, 200)), izdusumler[i]));
        if (noktalar.size() == 2 && noktalar[0] == QPointF(41.0, 29.0)) {
            QCOMPARE(yerAnahtari(n[0]), QStringLiteral("41.00,29.00"));
            QCOMPARE(yerAnahtari(n[1]), QStringLiteral("52.50,13.40"));
        }
    }

    void okGeometrisi_data() {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<QPointF>("q");
        QTest::addColumn<bool>("cizilir");
        QTest::addColumn<QPointF>("kontrol");
        QTest::addColumn<QPolygonF>("uc");
        QTest::newRow("100 px to the right")
            << QPointF(0, 0) << QPointF(100, 0) << true << QPointF(50, 20)
            << QPolygonF{QPointF(100, 0), QPointF(94.058, 6.685), QPointF(91.087, -0.743)};
        QTest::newRow("under 2 px: nothing")
            << QPointF(10, 10) << QPointF(11.9, 10) << false << QPointF() << QPolygonF{};
        QTest::newRow("exactly 2 px: drawn")
            << QPointF(0, 0) << QPointF(2, 0) << true << QPointF(1, 0.4) << QPolygonF{};
    }
    void okGeometrisi() {
        QFETCH(QPointF, p);
        QFETCH(QPointF, q);
        QFETCH(bool, cizilir);
        QFETCH(QPointF, kontrol);
        QFETCH(QPolygonF, uc);
        const auto o = ok(p, q);
        QCOMPARE(o.has_value(), cizilir);
        if (!o) return;
        QVERIFY(yakin(o->kontrol, kontrol, 1e-9));
        for (qsizetype i = 0; i < uc.size(); ++i) QVERIFY(yakin(o->uc[i], uc[i], 0.001));
    }

    void yaricaplar_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("disk");
        QTest::addColumn<double>("hale");
        QTest::newRow("1") << 1 << 5.6 << 7.1;
        QTest::newRow("10") << 10 << 9.06 << 10.56;
        QTest::newRow("15: capped") << 15 << 10.0 << 11.5;
        QTest::newRow("300000: capped") << 300000 << 10.0 << 11.5;
    }
    void yaricaplar() {
        QFETCH(int, n);
        QFETCH(double, disk);
        QFETCH(double, hale);
        QVERIFY(std::abs(noktaYaricapi(n) + 4 - disk) < 0.01);
        QVERIFY(std::abs(noktaYaricapi(n) + 5.5 - hale) < 0.01);
    }

    void kisiSirasi_data() {
        QTest::addColumn<QList<int>>("yillar");  // -1: undated
        QTest::addColumn<QStringList>("turler");
        QTest::addColumn<QList<int>>("sira");
        QTest::newRow("birth, residence, grave")
            << QList<int>{-1, 1950, -1} << QStringList{"mezar", "yasadi", "dogum"} << QList<int>{2, 1, 0};
        QTest::newRow("an undated migration counts as 5000")
            << QList<int>{-1, 1900} << QStringList{"goc", "dogum"} << QList<int>{1, 0};
        QTest::newRow("equal years by rank, then as given")
            << QList<int>{1950, 1950, 1950, 1950} << QStringList{"mezar", "goc", "koken", "yasadi"}
            << QList<int>{2, 1, 3, 0};
    }
    void kisiSirasi() {
        QFETCH(QList<int>, yillar);
        QFETCH(QStringList, turler);
        QFETCH(QList<int>, sira);
        std::vector<Nokta> h;
        QList<int> hepsi;
        for (qsizetype i = 0; i < yillar.size(); ++i) {
            h.push_back(nokta(double(i), 0, yillar[i] < 0 ? std::nullopt : std::optional<double>(yillar[i]),
                              turler[i], 7));
            hepsi.append(int(i));
        }
        h.push_back(nokta(50, 50, {}, QStringLiteral("dogum"), 8));  // another person
        hepsi.append(int(h.size() - 1));
        const auto yollar = kisiYollari(h, hepsi);
        QCOMPARE(qsizetype(yollar.size()), 2);
        QCOMPARE(yollar[0], sira);
        QCOMPARE(yollar[1], QList<int>{int(h.size() - 1)});
    }

    // The person of a record is an id by the record's integer rule; a record without one is
    // skipped rather than joined to whoever a cast would make of it.
    void kisiKimligi_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<qint64>("kimlik");  // 0: the record is skipped
        QTest::newRow("integer") << QByteArray("7") << qint64(7);
        QTest::newRow("largest integer")
            << QByteArray("9223372036854775807") << qint64(9223372036854775807LL);
        QTest::newRow("1e300") << QByteArray("1e300") << qint64(0);
        QTest::newRow("-1e300") << QByteArray("-1e300") << qint64(0);
        QTest::newRow("above the largest integer") << QByteArray("9223372036854775808") << qint64(0);
        QTest::newRow("whole real") << QByteArray("7.0") << qint64(0);
        QTest::newRow("text") << QByteArray("\"7\"") << qint64(0);
        QTest::newRow("missing") << QByteArray("null") << qint64(0);
    }
    void kisiKimligi() {
        QFETCH(QByteArray, kisi);
        QFETCH(qint64, kimlik);
        const auto liste = Kayit::ayristir(R"([{"enlem":41,"boylam":29,"kisi_id":)" + kisi +
                                           R"(},{"enlem":52.5,"boylam":13.4,"kisi_id":2}])");
        QVERIFY(liste);
        const std::vector<Nokta> n = noktalarOku(*liste);
        QCOMPARE(qsizetype(n.size()), kimlik ? 2 : 1);
        QCOMPARE(n.back().kisiId, qint64(2));
        if (kimlik) QCOMPARE(n.front().kisiId, kimlik);
    }

    // Records at one place share one group in the order of their first record; the slider
    // limit keeps undated records.
    void gruplarVeSinir() {
        std::vector<Nokta> h{nokta(41.001, 29, 1950), nokta(52.5, 13.4, 1960), nokta(41.004, 29.0, {}),
                             nokta(52.5, 13.4, 1990)};
        const auto g = yerGruplari(h, gosterilenler(h, std::nullopt));
        QCOMPARE(qsizetype(g.size()), 2);
        QCOMPARE(g[0], (QList<int>{0, 2}));
        QCOMPARE(g[1], (QList<int>{1, 3}));
        QCOMPARE(gosterilenler(h, 1955.0), (QList<int>{0, 2}));
        QCOMPARE(gosterilenler(h, 1800.0), (QList<int>{2}));
    }

    void dokunma_data() {
        QTest::addColumn<QPointF>("konum");
        QTest::addColumn<QList<int>>("grup");
        // Box 17.75, -48.5, 24 × 15 in 320 × 200: (41 N, 29 E) at (150, 100), (41 N, 30.5 E) at
        // (170, 100).
        QTest::newRow("on the first dot") << QPointF(150, 100) << QList<int>{0, 2};
        QTest::newRow("nearer the second") << QPointF(165, 100) << QList<int>{1};
        QTest::newRow("halfway: the earlier group") << QPointF(160, 100) << QList<int>{0, 2};
        QTest::newRow("21.9 px away") << QPointF(128.1, 100) << QList<int>{0, 2};
        QTest::newRow("22 px away: none") << QPointF(128, 100) << QList<int>{};
    }
    void dokunma() {
        QFETCH(QPointF, konum);
        QFETCH(QList<int>, grup);
        auto h = std::make_shared<std::vector<Nokta>>(
            std::vector<Nokta>{nokta(41, 29), nokta(41, 30.5, {}, {}, 2), nokta(41, 29, {}, {}, 3)});
        h->push_back(nokta(41, 29.75, {}, {}, 4));  // keeps the box; not shown below
        Ressam r(nullptr, h);
        r.gosterilenAyarla({0, 1, 2});
        QCOMPARE(r.dokunulan(konum, QSizeF(320, 200)), grup);
    }

    // The land is filled by the winding rule: a ring drawn inside another in the same direction
    // stays land where the odd-even rule would make a hole. Dots and arrows come out in their
    // colours and sizes; the pan-and-zoom transform moves everything together.
    // A hole, its ring drawn the other way round inside a shape of the same outline, stays sea,
    // with the coast drawn around it too; the land around it is land.
    void delikDenizKalir() {
        const auto d =
            dunyaCoz(R"({"olcek":1,"ulkeler":[{"p":[[0,0,20,0,0,-20,-20,0],[5,-5,0,-10,10,0,0,10]]}]})");
        QVERIFY(d);
        auto h = std::make_shared<std::vector<Nokta>>(std::vector<Nokta>{nokta(-10, 10), nokta(-30, 30)});
        Ressam r(std::make_shared<Dunya>(*d), h);
        r.gosterilenAyarla({});
        const QRectF a = r.alan();
        const QSize boyut(320, 200);
        const QImage resim = ciz(r, boyut);
        auto konum = [&](double lon, double lat) { return izdusum(QPointF(lon, -lat), a, QSizeF(boyut)); };
        auto piksel = [&](double lon, double lat) {
            const QPointF m = konum(lon, lat);
            return resim.pixel(int(m.x()), int(m.y()));
        };
        QVERIFY(renkYakin(piksel(12, -13), kDeniz));  // in the hole
        QVERIFY(renkYakin(piksel(7, -7), kDeniz));
        QVERIFY(renkYakin(piksel(2, -18), kKara));    // around it
        QVERIFY(renkYakin(piksel(25, -12), kDeniz));  // outside
        // The hole's coast: along its edge a pixel darker than both land and sea.
        const QPointF kenar = konum(5, -10);
        bool kiyi = false;
        for (int x = int(kenar.x()) - 2; x <= int(kenar.x()) + 2; ++x) {
            const QRgb c = resim.pixel(x, int(kenar.y()));
            if (!renkYakin(c, kDeniz, 12) && !renkYakin(c, kKara, 12)) kiyi = true;
        }
        QVERIFY(kiyi);
    }

    void pikseller() {
        // Outer square 0..20 and inner square 5..15 (degrees), both counter-clockwise.
        const auto d =
            dunyaCoz(R"({"olcek":1,"ulkeler":[{"p":[[0,0,20,0,0,-20,-20,0],[5,-5,10,0,0,-10,-10,0]]}]})");
        QVERIFY(d);
        auto h = std::make_shared<std::vector<Nokta>>(
            std::vector<Nokta>{nokta(-10, 10, 1900, QStringLiteral("dogum"), 1),
                               nokta(-30, 30, 1950, QStringLiteral("mezar"), 1)});
        Ressam r(std::make_shared<Dunya>(*d), h);
        const QRectF a = r.alan();
        const QSize boyut(320, 200);
        const QImage resim = ciz(r, boyut);
        auto piksel = [&](double lon, double lat) {
            const QPointF m = izdusum(QPointF(lon, -lat), a, QSizeF(boyut));
            return resim.pixel(int(m.x()), int(m.y()));
        };
        QVERIFY(renkYakin(piksel(12, -13), kKara));       // inside both rings
        QVERIFY(renkYakin(piksel(2, -18), kKara));        // inside the outer one only
        QVERIFY(renkYakin(piksel(25, -12), kDeniz));      // outside
        QVERIFY(renkYakin(piksel(10, -10), 0xFF2F7D4F));  // birth dot's centre
        QVERIFY(renkYakin(piksel(30, -30), 0xFF6B6B6B));  // grave dot's centre
        // The white halo: a ring between radius 5.6 and 7.1 (about 60 px²), nothing white beyond.
        const QPointF m = izdusum(QPointF(10, 10), a, QSizeF(boyut));
        int halka = 0, disarida = 0;
        for (int x = int(m.x()) - 12; x <= int(m.x()) + 12; ++x)
            for (int y = int(m.y()) - 12; y <= int(m.y()) + 12; ++y) {
                if (!renkYakin(resim.pixel(x, y), 0xFFFFFFFF, 8)) continue;
                const double r = std::hypot(x + 0.5 - m.x(), y + 0.5 - m.y());
                if (r > 5.6 && r < 7.1)
                    ++halka;
                else
                    ++disarida;
            }
        QVERIFY2(halka > 20 && disarida == 0, qPrintable(QStringLiteral("%1 %2").arg(halka).arg(disarida)));
        // Some copper of the arrow between the two dots.
        int bakir = 0;
        for (int x = 0; x < boyut.width(); ++x)
            for (int y = 0; y < boyut.height(); ++y) {
                const QRgb c = resim.pixel(x, y);
                if (qRed(c) > qBlue(c) + 60 && qGreen(c) < 170) ++bakir;
            }
        QVERIFY(bakir > 40);

        // Zoomed 2× about the birth dot: the dot's centre stays where the transform puts it.
        const QTransform t = QTransform::fromTranslate(-m.x(), -m.y()) * QTransform::fromScale(2, 2);
        const QImage yakin2 = ciz(r, boyut, t);
        QVERIFY(renkYakin(yakin2.pixel(1, 1), 0xFF2F7D4F));
        QVERIFY(!renkYakin(yakin2.pixel(16, 1), 0xFF2F7D4F));
    }
    // The layer painted in tiles off the window, with the moves of the same two ends merged
    // into one stroke of their combined opacity, is the picture of one stroke per move: only
    // anti-aliasing may differ. The last row shows the comparison sees a missing record.
    void ayniResim_data() {
        QTest::addColumn<int>("kayit");
        QTest::addColumn<int>("yer");
        QTest::addColumn<double>("sinir");
        QTest::addColumn<QTransform>("donusum");
        QTest::addColumn<bool>("ayni");
        const QTransform z2 = QTransform::fromTranslate(-150, -90) * QTransform::fromScale(2, 2);
        QTest::newRow("1,000 records at 200 places") << 1000 << 200 << 0.0 << QTransform() << true;
        QTest::newRow("up to 1850") << 1000 << 200 << 1850.0 << QTransform() << true;
        QTest::newRow("zoom 2, panned") << 1000 << 200 << 0.0 << z2 << true;
        // The view's tiles start a few tiles right of and below the map's corner.
        QTest::newRow("zoom 3, panned down and right")
            << 1000 << 200 << 0.0 << QTransform::fromTranslate(-300, -200) * QTransform::fromScale(3, 3)
            << true;
        QTest::newRow("3,000 records at 12 places: many merged") << 3000 << 12 << 0.0 << QTransform() << true;
        // Most tiles without an arrow: their dots come all the same.
        QTest::newRow("40 records, zoom 3")
            << 40 << 200 << 0.0 << QTransform::fromTranslate(-100, -60) * QTransform::fromScale(3, 3) << true;
        QTest::newRow("a record fewer is another picture") << 1000 << 200 << -1.0 << QTransform() << false;
    }
    void ayniResim() {
        QFETCH(int, kayit);
        QFETCH(int, yer);
        QFETCH(double, sinir);
        QFETCH(QTransform, donusum);
        QFETCH(bool, ayni);
        const auto h = sentetik(kayit, kayit / 3, yer);
        Ressam r(nullptr, h);
        QList<int> gosterilen = gosterilenler(*h, sinir > 0 ? std::optional<double>(sinir) : std::nullopt);
        r.gosterilenAyarla(gosterilen);
        const QSize boyut(640, 400);
        QImage yeni = ciz(r, boyut, donusum);
        if (sinir < 0) gosterilen.removeAt(gosterilen.size() / 2);
        QImage eski(boyut, QImage::Format_ARGB32_Premultiplied);
        eski.fill(kDeniz);
        {
            QPainter p(&eski);
            p.setWorldTransform(donusum);
            goc_referansi::ciz(p, *h, gosterilen, r.alan(), QSizeF(boyut));
        }
        kaynakSil(yeni);
        kaynakSil(eski);
        QImage zemin(boyut, QImage::Format_ARGB32_Premultiplied);
        zemin.fill(kDeniz);
        const auto f = goc_referansi::karsilastir(eski, yeni, zemin);
        if (qEnvironmentVariableIsSet("TARNELO_GOC_RESMI")) {
            yeni.save(qEnvironmentVariable("TARNELO_GOC_RESMI") + QStringLiteral("_yeni.png"));
            eski.save(qEnvironmentVariable("TARNELO_GOC_RESMI") + QStringLiteral("_eski.png"));
        }
        QVERIFY2(goc_referansi::yalnizKenarda(f) == ayni,
                 qPrintable(QStringLiteral("only in one %1, off edges %2, ink %3, largest %4")
                                .arg(f.yalnizBirinde)
                                .arg(f.kenarDisi)
                                .arg(f.murekkep)
                                .arg(f.enBuyuk)));
    }

    // A band's arrows cut into many items, run in any order, each summing apart, give the
    // picture of one item a band: every channel within a unit (the float sums' rounding).
    void bolunmusBantlar_data() {
        QTest::addColumn<int>("kayit");
        QTest::addColumn<int>("yer");
        QTest::addColumn<QTransform>("donusum");
        QTest::newRow("3,000 records at 200 places") << 3000 << 200 << QTransform();
        QTest::newRow("3,000 records at 12 places: many merged") << 3000 << 12 << QTransform();
        QTest::newRow("zoom 2, panned")
            << 3000 << 200 << QTransform::fromTranslate(-150, -90) * QTransform::fromScale(2, 2);
    }
    void bolunmusBantlar() {
        QFETCH(int, kayit);
        QFETCH(int, yer);
        QFETCH(QTransform, donusum);
        const auto h = sentetik(kayit, kayit / 3, yer);
        const Ressam r(nullptr, h);
        const auto is = r.katmanIsi(QSizeF(640, 400), donusum, 1.0);
        QVERIFY(is);
        const auto sahne = sahneKur(*is);
        auto ciz = [&](qsizetype hedef, bool tersten) {
            KaroCizimi c(sahne, is->karolar);
            for (qsizetype b = 0; b < c.bantSayisi(); ++b) c.bantOklariniBul(b);
            c.planla(hedef);
            for (qsizetype i = 0; i < c.isSayisi(); ++i) c.isCiz(tersten ? c.isSayisi() - 1 - i : i);
            return std::pair{c.isSayisi(), c.bitir()};
        };
        const auto [birer, butun] = ciz(1, false);
        const auto [cok, bolunmus] = ciz(400, true);
        QVERIFY2(cok > 2 * birer, qPrintable(QStringLiteral("%1 items, %2 unsplit").arg(cok).arg(birer)));
        QCOMPARE(bolunmus.size(), butun.size());
        int enBuyuk = 0;
        qsizetype boyali = 0;
        for (qsizetype k = 0; k < butun.size(); ++k) {
            QCOMPARE(bolunmus[k].yer, butun[k].yer);
            const QImage &a = butun[k].resim, &b = bolunmus[k].resim;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    boyali += qAlpha(p) > 0;
                    enBuyuk = std::max({enBuyuk, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                                        std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
                }
        }
        QVERIFY(boyali > 10000);
        QVERIFY2(enBuyuk <= 1, qPrintable(QString::number(enBuyuk)));
    }

    // The same move three times is one stroke three layers strong: the middle of the stroke
    // has the alpha of three, not of one.
    void birlesenOk() {
        auto h = std::make_shared<std::vector<Nokta>>();
        for (qint64 kisi = 1; kisi <= 3; ++kisi) {
            h->push_back(nokta(41, 20, 1900, QStringLiteral("dogum"), kisi));
            h->push_back(nokta(41, 40, 1950, QStringLiteral("goc"), kisi));
        }
        const auto d = dizinKur(*h);
        const auto g = gecisler(*h, gosterilenler(*h, std::nullopt), d);
        QCOMPARE(qsizetype(g.size()), 1);
        QCOMPARE(g[0].adet, 3);
        QCOMPARE(gecisler(*h, {0, 1, 2, 3}, d).front().adet, 2);
        QVERIFY(std::abs(ustUsteAlfa(0.7, 3) - (1 - 0.3 * 0.3 * 0.3)) < 1e-12);
        // The strongest copper between the dots, in the merged picture and in three strokes.
        auto sh = std::make_shared<const std::vector<Nokta>>(*h);
        Ressam r(nullptr, sh);
        const QSize boyut(640, 400);
        const QImage yeni = ciz(r, boyut);
        const QImage eski = goc_referansi::resim(*sh, r.gosterilen(), r.alan(), boyut, kDeniz);
        auto enKoyu = [&](const QImage& resim) {
            const double x0 = izdusum((*sh)[0], r.alan(), QSizeF(boyut)).x();
            const double x1 = izdusum((*sh)[1], r.alan(), QSizeF(boyut)).x();
            int en = 0;
            for (int x = int(x0 + (x1 - x0) * 0.3); x < int(x0 + (x1 - x0) * 0.7); ++x)
                for (int y = 0; y < boyut.height(); ++y)
                    en = std::max(en, qGreen(kDeniz) - qGreen(resim.pixel(x, y)));
            return en;
        };
        QVERIFY(enKoyu(eski) > 110);
        QVERIFY2(std::abs(enKoyu(yeni) - enKoyu(eski)) <= 4,
                 qPrintable(QStringLiteral("%1 %2").arg(enKoyu(yeni)).arg(enKoyu(eski))));
    }

    // A layer kept as sums and redrawn by the moves that changed, slider move after slider move
    // both ways and a pan between, is the picture of the layer drawn whole at each: only the
    // sums' own rounding may differ, a unit at most. The view's road with the blocking
    // drawing: kept sums, jobs one after another.
    void artimliAyni_data() {
        QTest::addColumn<int>("kayit");
        QTest::addColumn<int>("yer");
        QTest::newRow("1,000 records at 200 places") << 1000 << 200;
        QTest::newRow("3,000 records at 12 places: many merged") << 3000 << 12;
    }
    void artimliAyni() {
        QFETCH(int, kayit);
        QFETCH(int, yer);
        const auto h = sentetik(kayit, kayit / 3, yer);
        Ressam r(nullptr, h);
        r.arkadaCizilir(true);
        const QSizeF boyut(640, 400);
        const QTransform z2 = QTransform::fromTranslate(-100, -60) * QTransform::fromScale(2, 2);
        const QTransform z2sag = QTransform::fromTranslate(-260, -60) * QTransform::fromScale(2, 2);
        struct Adim {
            std::optional<double> sinir;
            QTransform donusum;
            bool artimli;
        };
        const std::vector<Adim> adimlar{
            {1800.0, z2, false},    {1850.0, z2, true},          {1950.0, z2, true},   {1820.0, z2, true},
            {1820.0, z2sag, false}, {std::nullopt, z2sag, true}, {1700.0, z2sag, true}};
        int artimli = 0;
        for (const Adim& a : adimlar) {
            r.gosterilenAyarla(gosterilenler(*h, a.sinir));
            while (auto is = r.katmanIsi(boyut, a.donusum, 1.0)) {
                if (is->zemin) r.zeminAta(*is, zeminResmi(*is));
                if (is->karolar.isEmpty()) continue;
                QCOMPARE(is->artimli, a.artimli);
                artimli += int(is->artimli);
                std::shared_ptr<const OkToplami> toplam;
                const QList<Karo> karolar = karolariCiz(*is, &toplam);
                r.toplamAta(toplam);
                r.katmanAta(is->anahtar, karolar);
            }
            Ressam dogrudan(nullptr, h);
            dogrudan.gosterilenAyarla(gosterilenler(*h, a.sinir));
            const QImage tutulan = ciz(r, boyut.toSize(), a.donusum),
                         taze = ciz(dogrudan, boyut.toSize(), a.donusum);
            int enBuyuk = 0, farkli = 0;
            for (int y = 0; y < tutulan.height(); ++y)
                for (int x = 0; x < tutulan.width(); ++x) {
                    const QRgb p = tutulan.pixel(x, y), q = taze.pixel(x, y);
                    const int f = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                            std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                    enBuyuk = std::max(enBuyuk, f);
                    farkli += int(f > 0);
                }
            QVERIFY2(enBuyuk <= 1,
                     qPrintable(QStringLiteral("largest %1 at %2 pixels").arg(enBuyuk).arg(farkli)));
        }
        // Every slider move but the first and the one after a pan drew only what changed.
        QCOMPARE(artimli, 5);
    }

    // Taps over the grid of shown groups answer as a look at every group does, over places
    // shared by many and places of one record each, before and after a slider move.
    void dokunmaIzgarasi_data() {
        QTest::addColumn<int>("kayit");
        QTest::addColumn<int>("yer");
        QTest::newRow("200 places") << 1000 << 200;
        QTest::newRow("distinct places") << 3000 << 3000;
        QTest::newRow("one place") << 500 << 1;
    }
    void dokunmaIzgarasi() {
        QFETCH(int, kayit);
        QFETCH(int, yer);
        const auto h = sentetik(kayit, kayit / 3, yer);
        Ressam r(nullptr, h);
        const QSizeF boyut(640, 400);
        for (const std::optional<double> sinir : {std::optional<double>(), std::optional<double>(1800.0)}) {
            r.gosterilenAyarla(gosterilenler(*h, sinir));
            const auto gruplar = yerGruplari(*h, r.gosterilen());
            const Gruplar duz = yerGruplari(*h, r.gosterilen(), dizinKur(*h));
            QCOMPARE(duz.boyut(), qsizetype(gruplar.size()));
            for (qsizetype g = 0; g < duz.boyut(); ++g) QCOMPARE(duz.grup(g), gruplar[size_t(g)]);
            for (int i = 0; i < 400; ++i) {
                const QPointF konum((i * 37) % 640 + 0.25 * (i % 4), (i * 53) % 400 + 0.5);
                QCOMPARE(r.dokunulan(konum, boyut),
                         goc_referansi::dokunulan(*h, gruplar, r.alan(), konum, boyut));
            }
        }
    }
};

QTEST_MAIN(TstGocRessami)
#include "tst_goc_ressami.moc"
