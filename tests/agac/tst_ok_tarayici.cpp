// The map's arrow rasteriser against the painter's own anti-aliased stroke and fill of the same
// shapes: the same pixels touched, the same ink, full cover where the painter covers fully, one
// blend per pixel however the curve bends, and no seam where a shape is cut between two tiles.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "agac/ok_tarayici.h"

namespace {

QImage bos(QSize boyut = QSize(120, 90)) {
    QImage r(boyut, QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::transparent);
    return r;
}

struct Sekil {
    bool egri = true;
    std::array<QPointF, 3> k;  // the curve's ends and control point (a, k, b), or the corners
    double yari = 1;
};

void bizimle(QImage& r, const Sekil& s, QRgb renk, QPointF kayma = {}) {
    ok_tarayici::Opaklik o{};
    for (size_t c = 0; c < o.size(); ++c) o[c] = quint8((qAlpha(renk) * int(c) + 127) / 255);
    const ok_tarayici::Murekkep m = ok_tarayici::murekkep(renk, o);
    ok_tarayici::Tuval t(r);
    if (s.egri)
        ok_tarayici::egri(t, s.k[0] - kayma, s.k[1] - kayma, s.k[2] - kayma, s.yari, m);
    else
        ok_tarayici::ucgen(t, {s.k[0] - kayma, s.k[1] - kayma, s.k[2] - kayma}, m);
}

QImage ressamla(const Sekil& s, QRgb renk) {
    QImage r = bos();
    QPainter p(&r);
    p.setRenderHint(QPainter::Antialiasing);
    if (s.egri) {
        QPainterPath yol(s.k[0]);
        yol.quadTo(s.k[1], s.k[2]);
        p.strokePath(yol, QPen(QColor::fromRgba(renk), 2 * s.yari, Qt::SolidLine, Qt::RoundCap));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(renk));
        p.drawPolygon(QPolygonF{s.k[0], s.k[1], s.k[2]});
    }
    return r;
}

// The shape's area: a curve's length times its width and the two half discs of its ends.
double alan(const Sekil& s) {
    if (!s.egri)
        return std::abs((s.k[1].x() - s.k[0].x()) * (s.k[2].y() - s.k[0].y()) -
                        (s.k[1].y() - s.k[0].y()) * (s.k[2].x() - s.k[0].x())) /
               2;
    double uzunluk = 0;
    QPointF onceki = s.k[0];
    for (int i = 1; i <= 10000; ++i) {
        const double t = i / 10000.0, z = 1 - t;
        const QPointF q = z * z * s.k[0] + 2 * t * z * s.k[1] + t * t * s.k[2];
        uzunluk += std::hypot(q.x() - onceki.x(), q.y() - onceki.y());
        onceki = q;
    }
    return 2 * s.yari * uzunluk + std::numbers::pi * s.yari * s.yari;
}

}  // namespace

class TstOkTarayici : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ressamGibi_data() {
        QTest::addColumn<bool>("egri");
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("k");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<double>("yari");
        QTest::addColumn<uint>("renk");
        const uint bakir = 0xB3B5651D, koyu = 0xFFB5651D;
        QTest::newRow("straight, on pixel edges")
            << true << QPointF(10, 40) << QPointF(60, 40) << QPointF(110, 40) << 1.0 << bakir;
        QTest::newRow("straight, between edges")
            << true << QPointF(10, 40.3) << QPointF(60, 40.3) << QPointF(110, 40.3) << 1.0 << koyu;
        QTest::newRow("steep") << true << QPointF(30, 5) << QPointF(40, 45) << QPointF(35, 85) << 1.0
                               << bakir;
        // The arrow's own bend: control point a fifth of the length aside.
        QTest::newRow("arrow curve") << true << QPointF(8, 70) << QPointF(46, 4) << QPointF(112, 48) << 1.0
                                     << koyu;
        QTest::newRow("zoomed 3x: 6 px wide")
            << true << QPointF(10, 80) << QPointF(40, 0) << QPointF(110, 60) << 3.0 << bakir;
        QTest::newRow("short, 3 px") << true << QPointF(50, 50) << QPointF(51.5, 50.6) << QPointF(53, 50)
                                     << 1.0 << koyu;
        QTest::newRow("tight bend") << true << QPointF(20, 80) << QPointF(60, -30) << QPointF(100, 80) << 1.0
                                    << bakir;
        QTest::newRow("head") << false << QPointF(100, 40) << QPointF(94.058, 46.685)
                              << QPointF(91.087, 39.257) << 0.0 << 0xD9B5651Du;
        QTest::newRow("head, zoomed 3x")
            << false << QPointF(100, 40) << QPointF(82.2, 60.1) << QPointF(73.3, 37.8) << 0.0 << koyu;
    }
    void ressamGibi() {
        QFETCH(bool, egri);
        QFETCH(QPointF, a);
        QFETCH(QPointF, k);
        QFETCH(QPointF, b);
        QFETCH(double, yari);
        QFETCH(uint, renk);
        const Sekil s{egri, {a, k, b}, yari};
        QImage bizim = bos();
        bizimle(bizim, s, renk);
        const QImage onun = ressamla(s, renk);
        // Both cover by area; they part only on partly covered pixels. The footprint is the same
        // but for the faintest fringe; where the painter covers a pixel fully, so do we, within
        // the rounding of its blends. The ink is the shape's exact area within 2.5 % (most over on
        // the round ends of a 3 px curve), and the painter's within 6 %: its curves come out up to
        // 4 % under their area, the shortest 5 %.
        double bizimToplam = 0, onunToplam = 0;
        int yalnizBirinde = 0, tamFarkli = 0, enBuyuk = 0;
        for (int y = 0; y < bizim.height(); ++y)
            for (int x = 0; x < bizim.width(); ++x) {
                const int p = qAlpha(bizim.pixel(x, y)), o = qAlpha(onun.pixel(x, y));
                bizimToplam += p;
                onunToplam += o;
                if ((p > 12 && o == 0) || (o > 12 && p == 0)) ++yalnizBirinde;
                // Full cover: the colour itself.
                if (o == qAlpha(renk) &&
                    (std::abs(p - o) > 6 || std::abs(qRed(bizim.pixel(x, y)) - qRed(onun.pixel(x, y))) > 6 ||
                     std::abs(qBlue(bizim.pixel(x, y)) - qBlue(onun.pixel(x, y))) > 6))
                    ++tamFarkli;
                // Never more than the colour's alpha: no pixel blended twice.
                enBuyuk = std::max(enBuyuk, p);
            }
        QVERIFY(onunToplam > 0);
        QVERIFY2(std::abs(bizimToplam / onunToplam - 1) < 0.06,
                 qPrintable(QStringLiteral("ink %1 against %2").arg(bizimToplam).arg(onunToplam)));
        QVERIFY2(std::abs(bizimToplam / (alan(s) * qAlpha(renk)) - 1) < 0.025,
                 qPrintable(QStringLiteral("ink %1 for an area of %2").arg(bizimToplam).arg(alan(s))));
        QVERIFY2(yalnizBirinde == 0, qPrintable(QString::number(yalnizBirinde)));
        QVERIFY2(tamFarkli == 0, qPrintable(QString::number(tamFarkli)));
        QVERIFY(enBuyuk <= qAlpha(renk));
    }

    // A shape with a point at no finite place (a record projected from a bad position) lays
    // nothing and reads or writes no pixel outside the canvas.
    void sonsuzda_data() {
        QTest::addColumn<bool>("egri");
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("k");
        QTest::addColumn<QPointF>("b");
        const double nan = std::numeric_limits<double>::quiet_NaN(),
                     sonsuz = std::numeric_limits<double>::infinity();
        QTest::newRow("curve, no control point")
            << true << QPointF(10, 10) << QPointF(nan, 40) << QPointF(100, 60);
        QTest::newRow("curve, an end at infinity")
            << true << QPointF(10, 10) << QPointF(50, 40) << QPointF(sonsuz, 60);
        QTest::newRow("head, a corner at infinity")
            << false << QPointF(100, 40) << QPointF(-sonsuz, 46) << QPointF(91, 39);
        QTest::newRow("head, no corner") << false << QPointF(100, 40) << QPointF(94, nan) << QPointF(91, 39);
    }
    void sonsuzda() {
        QFETCH(bool, egri);
        QFETCH(QPointF, a);
        QFETCH(QPointF, k);
        QFETCH(QPointF, b);
        QImage r = bos();
        bizimle(r, Sekil{egri, {a, k, b}, 1}, 0xFFB5651D);
        QCOMPARE(r, bos());
    }

    // A shape cut by tile edges, each tile drawn apart in its own pixels, is the shape drawn
    // whole; over a tile that already holds colour it blends as over the whole picture.
    void karolarArasi_data() {
        QTest::addColumn<bool>("egri");
        QTest::newRow("curve") << true;
        QTest::newRow("head") << false;
    }
    void karolarArasi() {
        QFETCH(bool, egri);
        const Sekil s = egri ? Sekil{true, {QPointF(3, 70), QPointF(50, 10), QPointF(117, 55)}, 1.5}
                             : Sekil{false, {QPointF(20, 10), QPointF(100, 30), QPointF(45, 85)}, 0};
        const QRgb renk = 0xB3B5651D;
        QImage butun(120, 90, QImage::Format_ARGB32_Premultiplied);
        butun.fill(0x80102030);
        bizimle(butun, s, renk);
        constexpr int kKenar = 32;
        for (int ty = 0; ty * kKenar < 90; ++ty)
            for (int tx = 0; tx * kKenar < 120; ++tx) {
                QImage karo(kKenar, kKenar, QImage::Format_ARGB32_Premultiplied);
                karo.fill(0x80102030);
                bizimle(karo, s, renk, QPointF(tx * kKenar, ty * kKenar));
                for (int y = 0; y < kKenar && ty * kKenar + y < 90; ++y)
                    for (int x = 0; x < kKenar && tx * kKenar + x < 120; ++x) {
                        const QRgb p = karo.pixel(x, y), q = butun.pixel(tx * kKenar + x, ty * kKenar + y);
                        QVERIFY2(
                            std::abs(qAlpha(p) - qAlpha(q)) <= 1 && std::abs(qRed(p) - qRed(q)) <= 1 &&
                                std::abs(qBlue(p) - qBlue(q)) <= 1,
                            qPrintable(QStringLiteral("%1,%2").arg(tx * kKenar + x).arg(ty * kKenar + y)));
                    }
            }
    }

    // Many small heads at every angle and sub-pixel place over the seams of 16 px tiles, as the
    // map's heads fall on its tiles: each tile drawn apart is the picture drawn whole, and none
    // lays a pixel outside its own (the sanitizer build sees any write outside a tile's sums).
    void baslarKarolarda() {
        QImage butun = bos(QSize(96, 64));
        std::vector<std::array<QPointF, 3>> baslar;
        quint64 tohum = 7;
        const auto rastgele = [&] {
            tohum = tohum * 6364136223846793005ULL + 1442695040888963407ULL;
            return double(tohum >> 11) / double(1ULL << 53);
        };
        for (int i = 0; i < 800; ++i) {
            const double aci = rastgele() * 6.283185307179586, x = 4 + rastgele() * 88,
                         y = 4 + rastgele() * 56;
            const QPointF u(std::cos(aci) * 8, std::sin(aci) * 8), v(-u.y(), u.x());
            const QPointF q(x, y);
            baslar.push_back({q, q - u - 0.5 * v, q - u + 0.5 * v});
        }
        const QRgb renk = 0x02B5651D;
        for (const auto& b : baslar) bizimle(butun, Sekil{false, b, 0}, renk);
        constexpr int kKenar = 16;
        for (int ty = 0; ty * kKenar < butun.height(); ++ty)
            for (int tx = 0; tx * kKenar < butun.width(); ++tx) {
                QImage karo = bos(QSize(kKenar, kKenar));
                const QPointF kayma(tx * kKenar, ty * kKenar);
                for (const auto& b : baslar) bizimle(karo, Sekil{false, b, 0}, renk, kayma);
                for (int y = 0; y < kKenar; ++y)
                    for (int x = 0; x < kKenar; ++x) {
                        const QRgb p = karo.pixel(x, y), q = butun.pixel(tx * kKenar + x, ty * kKenar + y);
                        QVERIFY2(
                            std::abs(qAlpha(p) - qAlpha(q)) <= 2,
                            qPrintable(QStringLiteral("%1,%2").arg(tx * kKenar + x).arg(ty * kKenar + y)));
                    }
            }
    }

    // Layers of one colour summed per pixel and laid once, band by band, make the picture that
    // blending them one after the other makes: only each blend's rounding apart.
    void toplamKaristirmaGibi_data() {
        QTest::addColumn<int>("bant");
        QTest::newRow("whole") << 90;
        QTest::newRow("bands of 16 rows") << 16;
    }
    void toplamKaristirmaGibi() {
        QFETCH(int, bant);
        const std::array<Sekil, 5> sekiller{
            Sekil{true, {QPointF(3, 70), QPointF(50, 10), QPointF(117, 55)}, 1.5},
            Sekil{true, {QPointF(10, 20), QPointF(60, 80), QPointF(110, 15)}, 1},
            Sekil{true, {QPointF(5, 45), QPointF(60, 44), QPointF(115, 46)}, 1},
            Sekil{false, {QPointF(20, 10), QPointF(100, 30), QPointF(45, 85)}, 0},
            Sekil{false, {QPointF(50, 40), QPointF(70, 45), QPointF(55, 60)}, 0}};
        // The map's stroke and head, and a full one (nothing comes through it).
        const std::array<QRgb, 3> renkler{0xB3B5651D, 0xD9B5651D, 0xFFB5651D};
        QImage sirayla = bos(), toplam = bos();
        sirayla.fill(0x80102030);
        toplam.fill(0x80102030);
        for (size_t i = 0; i < sekiller.size(); ++i)
            bizimle(sirayla, sekiller[i], renkler[i % renkler.size()]);
        ok_tarayici::Tuval butun(toplam);
        for (int ust = 0; ust < toplam.height(); ust += bant) {
            ok_tarayici::Tuval t = butun.bolge(ust, ust + bant);
            std::vector<float> birikim(size_t(t.genislik()) * size_t(t.alt() - t.ust()), 0.0F);
            t.birikimAta(birikim.data());
            for (size_t i = 0; i < sekiller.size(); ++i) {
                const QRgb renk = renkler[i % renkler.size()];
                ok_tarayici::Opaklik o{};
                for (size_t c = 0; c < o.size(); ++c) o[c] = quint8((qAlpha(renk) * int(c) + 127) / 255);
                const ok_tarayici::Murekkep m = ok_tarayici::murekkep(renk, o);
                const Sekil& s = sekiller[i];
                if (s.egri)
                    ok_tarayici::egri(t, s.k[0], s.k[1], s.k[2], s.yari, m);
                else
                    ok_tarayici::ucgen(t, s.k, m);
            }
            t.toplamiYaz(renkler[0]);
        }
        int boyali = 0;
        for (int y = 0; y < toplam.height(); ++y)
            for (int x = 0; x < toplam.width(); ++x) {
                const QRgb p = toplam.pixel(x, y), q = sirayla.pixel(x, y);
                boyali += int(q != 0x80102030);
                // Up to half a unit a blend, for the few shapes laid at one pixel.
                QVERIFY2(
                    std::abs(qAlpha(p) - qAlpha(q)) <= 2 && std::abs(qRed(p) - qRed(q)) <= 2 &&
                        std::abs(qGreen(p) - qGreen(q)) <= 2 && std::abs(qBlue(p) - qBlue(q)) <= 2,
                    qPrintable(QStringLiteral("%1,%2: %3 / %4").arg(x).arg(y).arg(p, 8, 16).arg(q, 8, 16)));
            }
        QVERIFY(boyali > 1000);
    }
};

QTEST_MAIN(TstOkTarayici)
#include "tst_ok_tarayici.moc"
