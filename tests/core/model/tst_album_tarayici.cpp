// The album scanner's device-side work: finding a page's corners on a small copy of its photo,
// and straightening the marked quadrilateral into an upright, turned, optionally boosted crop.
#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "core/model/album_tarayici.h"
#include "destek/sentetik_album.h"

using album_tarayici::Koseler;

namespace {

// PNG is the default because it is lossless: the expected corners and colours can then be exact.
// Quality -1 leaves the choice to Qt's encoder. A failed save aborts the whole run, since every
// later check would compare against bytes that hold no picture.
QByteArray kodla(const QImage& resim, const char* bicim = "png", int kalite = -1) {
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    if (!resim.save(&tampon, bicim, kalite)) qFatal("fixture did not encode");
    return bayt;
}

QImage koyuZemin(QSize boyut) {
    // A sized QImage starts with undefined pixels, so the fill is needed before anything is drawn
    // over it.
    QImage r(boyut, QImage::Format_RGB32);
    r.fill(QColor(30, 30, 30));
    return r;
}

// Corners are paired by index, so order counts: the same four points starting from another corner
// give a large deviation. The worst corner decides, not the average.
double enBuyukSapma(const Koseler& a, const Koseler& b) {
    double sapma = 0;
    for (size_t i = 0; i < a.size(); ++i) sapma = std::max(sapma, QLineF(a[i], b[i]).length());
    return sapma;
}

// The homography maps p to its rectangle point.
QPointF esle(const album_tarayici::Homografi& h, QPointF p) {
    // Row-major coefficients in homogeneous form. Without the division by w the mapping would be
    // affine and could not turn a trapezoid into a rectangle.
    const double w = h[6] * p.x() + h[7] * p.y() + h[8];
    return {(h[0] * p.x() + h[1] * p.y() + h[2]) / w, (h[3] * p.x() + h[4] * p.y() + h[5]) / w};
}

// A picture with something to see in every region: smooth bands plus a block in the top-left
// quarter.
QImage desenli(QSize boyut) {
    QImage r(boyut, QImage::Format_ARGB32);
    // The sine and cosine stay within 28 to 228, so nothing clips, and change slowly enough for
    // resampling errors to stay small. Blue climbs one step per 8 pixels of x + y and wraps to 0
    // at x + y = 2048, which a 1200 × 900 picture reaches near its bottom-right corner but a 900 ×
    // 700 one does not.
    for (int y = 0; y < boyut.height(); ++y)
        for (int x = 0; x < boyut.width(); ++x)
            r.setPixel(x, y,
                       qRgb(128 + int(100 * std::sin(x / 23.0)), 128 + int(100 * std::cos(y / 31.0)),
                            (x + y) / 8 % 256));
    // The temporary painter is destroyed at the end of this statement, so it no longer holds the
    // image when that is returned.
    QPainter(&r).fillRect(QRect(0, 0, boyut.width() / 4, boyut.height() / 4), QColor(250, 10, 10));
    return r;
}

}  // namespace

// Each test builds its own pictures and the class has no fields, so the tests can run alone or in
// any order. Corners go round from top-left to top-right, bottom-right and bottom-left throughout.
class TstAlbumTarayici : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void koseBul_data() {
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<QSizeF>("boyut");
        QTest::addColumn<Koseler>("beklenen");
        // Largest allowed distance per corner, in pixels of the full picture rather than of the
        // 240-wide copy. Zero marks the rows that must return the default corners.
        QTest::addColumn<double>("pay");

        // The default inset is 8 % of each side: 0.08 · 3000 = 240 and 0.08 · 2000 = 160, so the
        // far corner is at (2760, 1840).
        QImage gri(3000, 2000, QImage::Format_RGB32);
        gri.fill(QColor(128, 128, 128));
        QTest::newRow("flat picture: the default inset")
            << kodla(gri) << QSizeF(3000, 2000)
            << Koseler{QPointF(240, 160), QPointF(2760, 160), QPointF(2760, 1840), QPointF(240, 1840)} << 0.0;

        // 10-px aligned, so its 240 × 160 copy is exact; 9,596 points, k = 4.
        QImage dikdortgen = koyuZemin({2400, 1600});
        // The fill covers x 600 to 1799, which is 60 to 179 in the copy. A corner is reported at
        // its pixel's own position times the scale, hence 179 · 10 = 1790 and not 1800. The
        // tolerance of 30 is three working pixels.
        QPainter(&dikdortgen).fillRect(QRect(600, 400, 1200, 800), Qt::white);
        QTest::newRow("white rectangle on a dark table")
            << kodla(dikdortgen) << QSizeF(2400, 1600)
            << Koseler{QPointF(600, 400), QPointF(1790, 400), QPointF(1790, 1190), QPointF(600, 1190)}
            << 30.0;

        // Coverage 0.062 passes, but its diagonal-extreme quadrilateral is under 5 % of the picture.
        QImage disk = koyuZemin({2400, 1600});
        {
            // The block ends the painter before the picture is encoded. NoPen keeps an outline
            // from widening the disc, whose radius is 28 in the copy: the square between its
            // diagonal extremes covers 2 · 28² = 1568 of 38,400 pixels, about 4.1 %.
            QPainter p(&disk);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(1200, 800), 280, 280);
        }
        QTest::newRow("bright disc: too small an outline")
            << kodla(disk) << QSizeF(2400, 1600)
            << Koseler{QPointF(192, 128), QPointF(2208, 128), QPointF(2208, 1472), QPointF(192, 1472)} << 0.0;

        QImage kucuk = koyuZemin({2400, 1600});
        // In the copy this is 30 × 20 = 600 of 38,400 pixels, about 1.6 %, well below the disc's
        // coverage, so this row falls back for a different reason than the disc does.
        QPainter(&kucuk).fillRect(QRect(1000, 700, 300, 200), Qt::white);
        QTest::newRow("small bright object: too little coverage")
            << kodla(kucuk) << QSizeF(2400, 1600)
            << Koseler{QPointF(192, 128), QPointF(2208, 128), QPointF(2208, 1472), QPointF(192, 1472)} << 0.0;

        // Undecodable bytes are no error here: the answer is built from the width and height the
        // caller passes, so those must be given even when the picture cannot be read.
        QTest::newRow("bytes that do not decode")
            << QByteArray("no picture here") << QSizeF(3000, 2000)
            << Koseler{QPointF(240, 160), QPointF(2760, 160), QPointF(2760, 1840), QPointF(240, 1840)} << 0.0;

        // Working copy 240 × 8: no pixel lies in the point area.
        QImage panorama = koyuZemin({2400, 80});
        // The expected corners come from varsayilanKoseler itself, so this row shows that the
        // fallback is taken, not which values it yields.
        QPainter(&panorama).fillRect(QRect(30, 30, 2340, 20), Qt::white);
        QTest::newRow("panorama eight working pixels high")
            << kodla(panorama) << QSizeF(2400, 80) << album_tarayici::varsayilanKoseler(2400, 80) << 0.0;

        // 232 × 152 points, k = 17: each corner comes about √(2k) from the inner area's corner.
        QImage ic = koyuZemin({240, 160});
        // The picture is already 240 wide, so one working pixel is one picture pixel. White
        // reaches one pixel beyond the inner area of 4 to 235 by 4 to 155 on every side, and 232 ·
        // 152 = 35,264 points give k = floor(17.6) = 17.
        QPainter(&ic).fillRect(QRect(3, 3, 234, 154), Qt::white);
        QTest::newRow("every inner pixel foreground")
            << kodla(ic) << QSizeF(240, 160)
            << Koseler{QPointF(4, 4), QPointF(235, 4), QPointF(235, 155), QPointF(4, 155)}
            << 3 + std::sqrt(34.0);

        // Drawn pages with grain, turns and shadows, as JPEG: within (3 + √(2k)) working pixels.
        struct Fotograf {
            const char* ad;
            QSize boyut;
            double oran, derece;
            int gren;
            bool golge;
        };
        const Fotograf fotograflar[] = {
            {"page turned 4°, grain", {2400, 1800}, 0.7, 4, 12, false},
            {"page turned -9°, shadow", {3000, 2000}, 0.62, -9, 8, true},
            {"photo turned 15°, grain and shadow", {1800, 2400}, 0.55, 15, 16, true},
            {"upright page filling most of the picture", {4000, 3000}, 0.85, 0, 6, false},
        };
        for (const Fotograf& f : fotograflar) {
            // The same corners are used to draw the page and as the expected answer, so the truth
            // is known without measuring the finished picture.
            const Koseler dogru = sentetik_album::donukDikdortgen(f.boyut, f.oran, f.derece);
            const QImage resim = sentetik_album::ciz({f.boyut, dogru, f.gren, f.golge, 7});
            const double olcek = f.boyut.width() / 240.0;
            // Areas shrink by the square of the scale. With a scale of 10, a page of 2,000,000
            // picture pixels has about 20,000 working points, so k = 10 and the tolerance is (3 +
            // √20) · 10, about 75 picture pixels.
            const double n = album_tarayici::albumAlan(dogru) / (olcek * olcek);
            const double k = std::floor(n * 0.0005);
            QTest::newRow(f.ad) << kodla(resim, "jpg", 90) << QSizeF(f.boyut) << dogru
                                << (3 + std::sqrt(2 * k)) * olcek;
        }
    }
    void koseBul() {
        QFETCH(QByteArray, bayt);
        QFETCH(QSizeF, boyut);
        QFETCH(Koseler, beklenen);
        QFETCH(double, pay);
        const Koseler bulunan = album_tarayici::albumKoseBul(bayt, boyut.width(), boyut.height());
        for (size_t i = 0; i < 4; ++i) {
            const double sapma = QLineF(bulunan[i], beklenen[i]).length();
            // The 1e-9 absorbs rounding in the rows whose tolerance is zero. A corner that came
            // out as NaN fails too, because the comparison is then false.
            QVERIFY2(sapma <= pay + 1e-9, qPrintable(QStringLiteral("corner %1 at (%2, %3), %4 off")
                                                         .arg(i)
                                                         .arg(bulunan[i].x())
                                                         .arg(bulunan[i].y())
                                                         .arg(sapma)));
        }
    }

    // A rectangle of 69 × 29 or 77 × 26 with one pixel above its top corners: 1,999 points
    // (k = 0, the extreme itself) or 2,000 (k = 1, the next key along x + y).
    void siraEsigi_data() {
        QTest::addColumn<QSize>("dikdortgen");
        QTest::addColumn<int>("solUstAnahtar");
        // The expected key 120 is 80 + 40, the rectangle's own corner. The lone pixel at (80, 39)
        // has key 119, so the answer must not come from it.
        QTest::newRow("1,999 points") << QSize(69, 29) << 120;
        // floor(2000 · 0.0005) is 1 where 1,999 points give 0, so the smallest key is passed over
        // and 121 is expected.
        QTest::newRow("2,000 points") << QSize(77, 26) << 121;
    }
    void siraEsigi() {
        QFETCH(QSize, dikdortgen);
        QFETCH(int, solUstAnahtar);
        // A width of 240 makes the working copy the same size as the picture, so the drawn pixels
        // are exactly the ones counted.
        QImage resim = koyuZemin({240, 120});
        {
            QPainter p(&resim);
            p.fillRect(QRect(QPoint(80, 40), dikdortgen), Qt::white);
            p.fillRect(QRect(80, 39, 1, 1), Qt::white);
            p.fillRect(QRect(80 + dikdortgen.width() - 1, 39, 1, 1), Qt::white);
        }
        const Koseler k = album_tarayici::albumKoseBul(kodla(resim), 240, 120);
        // Just the sum is compared, because several pixels share a key: (81, 40) and (80, 41) both
        // give 121, and either is a right answer.
        QCOMPARE(qRound(k[0].x() + k[0].y()), solUstAnahtar);
    }

    // A photo stored on its side with an EXIF turn: the copy is 240 wide after the turn.
    void exifDonusu() {
        QImage yatik = koyuZemin({1600, 2400});  // as seen, upright
        QPainter(&yatik).fillRect(QRect(400, 300, 800, 1500), Qt::white);
        // Stored turned back a quarter, with an EXIF orientation 6 (turn a quarter clockwise)
        // right after the start marker.
        QByteArray bayt = kodla(yatik.transformed(QTransform().rotate(-90)), "jpg", 90);
        // The pieces are separate literals because a hex escape takes in every hex digit that
        // follows: joined to the next piece, \x22 would swallow the E of Exif.
        const char exif[] =
            "\xFF\xE1\x00\x22"
            "Exif\0\0"
            "MM\x00\x2A\x00\x00\x00\x08"
            "\x00\x01"
            "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
            "\x00\x00\x00\x00";
        // The data contains zero bytes, so its length comes from sizeof, less the terminator, and
        // not from a string length. Position 2 is just after the two-byte start marker.
        bayt.insert(2, QByteArray(exif, sizeof exif - 1));
        // Limiting the width before the turn would give 240 × 160 and then 160 × 240; the expected
        // 240 × 360 shows that the limit applies to the upright picture.
        const QImage kopya = album_tarayici::albumCoz(bayt, 240);
        QCOMPARE(kopya.size(), QSize(240, 360));
        const QImage tam = album_tarayici::albumCoz(bayt);
        QCOMPARE(tam.size(), QSize(1600, 2400));
        const Koseler k = album_tarayici::albumKoseBul(bayt, 1600, 2400);
        const Koseler dogru{QPointF(400, 300), QPointF(1199, 300), QPointF(1199, 1799), QPointF(400, 1799)};
        // One working pixel is 1600 / 240 = 6.67 picture pixels, so five of them allow about 33.
        QVERIFY2(enBuyukSapma(k, dogru) <= 3 * 1600 / 240.0 + 2 * 1600 / 240.0, "corners off after the turn");
    }

    // Larger pages come down to 3000 a side, as the picker hands them; their corners follow.
    void sayfaAc_data() {
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<QSize>("beklenen");
        QTest::newRow("within the limit") << QSize(2400, 1600) << QSize(2400, 1600);
        // The longer side sets the factor for both: 3000 / 4000 = 0.75 gives 2250, and in the next
        // row 3000 / 4500 gives a width of 1000.
        QTest::newRow("wider than 3000") << QSize(4000, 3000) << QSize(3000, 2250);
        QTest::newRow("taller than 3000") << QSize(1500, 4500) << QSize(1000, 3000);
    }
    void sayfaAc() {
        QFETCH(QSize, boyut);
        QFETCH(QSize, beklenen);
        QImage resim = koyuZemin(boyut);
        const QRect beyaz(boyut.width() / 4, boyut.height() / 4, boyut.width() / 2, boyut.height() / 2);
        QPainter(&resim).fillRect(beyaz, Qt::white);
        const auto sayfa = album_tarayici::sayfaAc(kodla(resim));
        // QVERIFY returns from the test on failure, so the dereferences below are not reached with
        // an empty result.
        QVERIFY(sayfa);
        QCOMPARE(sayfa->resim.size(), beklenen);
        const double olcek = double(beklenen.width()) / boyut.width();
        // QRectF puts its right and bottom edges at x + width and y + height, about one working
        // pixel beyond the last white pixel. The tolerance of ten working pixels takes this in.
        const QRectF dogru(QPointF(beyaz.topLeft()) * olcek, QSizeF(beyaz.size()) * olcek);
        const Koseler k{dogru.topLeft(), dogru.topRight(), dogru.bottomRight(), dogru.bottomLeft()};
        // The white quarter holds up to 43,000 working points: k up to 21, √(2k) under 7.
        QVERIFY(enBuyukSapma(sayfa->koseler, k) <= 10 * beklenen.width() / 240.0);
        // Unlike albumKoseBul, which falls back to default corners, opening a page from
        // undecodable bytes gives an empty result.
        QVERIFY(!album_tarayici::sayfaAc(QByteArray("no picture")));
    }

    void homografi() {
        // Source corners equal to the target rectangle must give the identity, which also pins the
        // scale of the coefficients: h[8] has to be 1, although any multiple would map points
        // alike.
        const Koseler kendi{QPointF(0, 0), QPointF(1200, 0), QPointF(1200, 900), QPointF(0, 900)};
        const auto h = album_tarayici::albumHomografi(kendi, 1200, 900);
        const double birim[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        for (int i = 0; i < 9; ++i)
            QVERIFY2(std::abs(h[size_t(i)] - birim[i]) < 1e-9, qPrintable(QString::number(i)));

        const Koseler yamuk{QPointF(100, 0), QPointF(1100, 0), QPointF(1200, 800), QPointF(0, 800)};
        // Four point pairs determine a homography, so checking the four corners is enough. The
        // height 806 is the slanted side's length, 806.2, rounded.
        const auto g = album_tarayici::albumHomografi(yamuk, 1200, 806);
        const QPointF hedef[4] = {{0, 0}, {1200, 0}, {1200, 806}, {0, 806}};
        for (size_t i = 0; i < 4; ++i) {
            const QPointF p = esle(g, yamuk[i]);
            QVERIFY(QLineF(p, hedef[i]).length() < 1e-6);
        }
    }

    // Each expected size takes the longer of two opposite sides: the trapezoid is 1000 wide at the
    // top and 1200 at the bottom, so 1200. With crossed corners the left and right sides become
    // diagonals, √(1200² + 900²) = 1500, hence that row's height.
    void duzeltBoyutu_data() {
        QTest::addColumn<QSize>("kaynak");
        QTest::addColumn<Koseler>("koseler");
        QTest::addColumn<int>("ceyrek");
        QTest::addColumn<QSize>("beklenen");
        const Koseler yamuk{QPointF(100, 0), QPointF(1100, 0), QPointF(1200, 800), QPointF(0, 800)};
        const Koseler tam{QPointF(0, 0), QPointF(1200, 0), QPointF(1200, 900), QPointF(0, 900)};
        QTest::newRow("whole picture") << QSize(1200, 900) << tam << 0 << QSize(1200, 900);
        // Sides √(100² + 800²) = 806.2.
        QTest::newRow("trapezoid") << QSize(1200, 900) << yamuk << 0 << QSize(1200, 806);
        // An odd number of quarter turns swaps width and height; an even number keeps them.
        QTest::newRow("trapezoid, a quarter turn") << QSize(1200, 900) << yamuk << 1 << QSize(806, 1200);
        QTest::newRow("trapezoid, upside down") << QSize(1200, 900) << yamuk << 2 << QSize(1200, 806);
        QTest::newRow("trapezoid, three quarters") << QSize(1200, 900) << yamuk << 3 << QSize(806, 1200);
        QTest::newRow("five quarters is one") << QSize(1200, 900) << yamuk << 5 << QSize(806, 1200);
        QTest::newRow("long side capped at 2000")
            << QSize(4000, 3000)
            << Koseler{QPointF(0, 0), QPointF(4000, 0), QPointF(4000, 3000), QPointF(0, 3000)} << 0
            << QSize(2000, 1500);
        // Left and right sides exactly 800 and 820 long.
        const double sol = std::sqrt(800.0 * 800 - 100 * 100), sag = std::sqrt(820.0 * 820 - 100 * 100);
        // Both pairs of opposite sides differ here, so an average or the shorter side would show
        // up as a wrong size.
        QTest::newRow("trapezoid 1000/1200 wide, sides 800/820")
            << QSize(1200, 900)
            << Koseler{QPointF(100, 0), QPointF(1100, 0), QPointF(1200, sag), QPointF(0, sol)} << 0
            << QSize(1200, 820);
        // Crossed corners: drawn as Qt's perspective drawing draws them, the crop still made.
        QTest::newRow("crossed corners")
            << QSize(1200, 900)
            << Koseler{QPointF(1200, 0), QPointF(0, 0), QPointF(1200, 900), QPointF(0, 900)} << 0
            << QSize(1200, 1500);
    }
    void duzeltBoyutu() {
        QFETCH(QSize, kaynak);
        QFETCH(Koseler, koseler);
        QFETCH(int, ceyrek);
        QFETCH(QSize, beklenen);
        QImage resim(kaynak, QImage::Format_RGB32);
        resim.fill(Qt::gray);
        QCOMPARE(album_tarayici::albumDuzelt(resim, koseler, ceyrek, false).size(), beklenen);
    }

    // Corners at the picture's corners give the picture back; a quarter turn puts its top-left
    // at the top-right; five quarters draw what one does.
    void duzeltIcerigi() {
        const QImage kaynak = desenli({1200, 900});
        const Koseler tam{QPointF(0, 0), QPointF(1200, 0), QPointF(1200, 900), QPointF(0, 900)};
        const QImage ayni =
            album_tarayici::albumDuzelt(kaynak, tam, 0, false).convertToFormat(QImage::Format_ARGB32);
        // One level of difference per channel is allowed for rounding in the resampling and format
        // conversion.
        int enBuyuk = 0;
        for (int y = 0; y < 900; ++y)
            for (int x = 0; x < 1200; ++x) {
                const QRgb a = ayni.pixel(x, y), b = kaynak.pixel(x, y);
                enBuyuk = std::max({enBuyuk, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(enBuyuk <= 1, qPrintable(QString::number(enBuyuk)));

        const QImage ceyrek = album_tarayici::albumDuzelt(kaynak, tam, 1, false);
        QCOMPARE(ceyrek.size(), QSize(900, 1200));
        // The block fills x 0 to 299 and y 0 to 224 in the source. After a clockwise quarter turn
        // it lies at x 675 to 899 and y 0 to 299, so (880, 20) is inside it. The check at (20, 20)
        // rules out an unturned picture.
        QCOMPARE(QColor(ceyrek.pixel(900 - 20, 20)), QColor(250, 10, 10));
        QVERIFY(QColor(ceyrek.pixel(20, 20)) != QColor(250, 10, 10));
        QCOMPARE(album_tarayici::albumDuzelt(kaynak, tam, 5, false), ceyrek);
    }

    // Against a plain bilinear inverse mapping in double precision, away from the 1-px border.
    void duzeltKalitesi() {
        const QImage kaynak = desenli({900, 700});
        const Koseler k{QPointF(80, 40), QPointF(820, 90), QPointF(860, 650), QPointF(30, 610)};
        const QImage cikti =
            album_tarayici::albumDuzelt(kaynak, k, 0, false).convertToFormat(QImage::Format_ARGB32);
        const auto h = album_tarayici::albumHomografi(k, cikti.width(), cikti.height());
        bool tersVar = false;
        // QTransform multiplies row vectors, so the coefficients go in transposed: h[0], h[3],
        // h[6] form its first row. The inverse is taken because the reference starts from an
        // output pixel and asks where in the source it came from.
        const QTransform ters =
            QTransform(h[0], h[3], h[6], h[1], h[4], h[7], h[2], h[5], h[8]).inverted(&tersVar);
        QVERIFY(tersVar);
        double hataKare = 0;
        qint64 sayi = 0;
        for (int v = 1; v < cikti.height() - 1; ++v)
            for (int u = 1; u < cikti.width() - 1; ++u) {
                // Sampling is done at pixel centres: half a pixel is added before mapping and
                // taken off after, so that whole numbers are again source pixel indices.
                const QPointF p = ters.map(QPointF(u + 0.5, v + 0.5)) - QPointF(0.5, 0.5);
                const int x0 = int(std::floor(p.x())), y0 = int(std::floor(p.y()));
                // The blend reads the neighbours at x0 + 1 and y0 + 1, so both must exist. floor
                // matters for the lower bound: plain truncation would turn -0.3 into 0 and let it
                // through.
                if (x0 < 0 || y0 < 0 || x0 + 1 >= kaynak.width() || y0 + 1 >= kaynak.height()) continue;
                const double fx = p.x() - x0, fy = p.y() - y0;
                const QRgb c = cikti.pixel(u, v);
                for (int kanal = 0; kanal < 3; ++kanal) {
                    auto al = [&](int x, int y) {
                        const QRgb r = kaynak.pixel(x, y);
                        return double(kanal == 0 ? qRed(r) : kanal == 1 ? qGreen(r) : qBlue(r));
                    };
                    // Blends along x in two rows, then along y. With fx = 0.25 the left pixel
                    // weighs 0.75 and the right one 0.25.
                    const double ref = (al(x0, y0) * (1 - fx) + al(x0 + 1, y0) * fx) * (1 - fy) +
                                       (al(x0, y0 + 1) * (1 - fx) + al(x0 + 1, y0 + 1) * fx) * fy;
                    const double d = (kanal == 0 ? qRed(c) : kanal == 1 ? qGreen(c) : qBlue(c)) - ref;
                    hataKare += d * d;
                    ++sayi;
                }
            }
        // 40 dB corresponds to a mean squared error of 255² / 10⁴ = 6.5, about 2.5 levels per
        // channel. An exact match divides by zero, gives infinity and passes; if no pixel were
        // compared, 0 / 0 gives NaN and the check fails.
        const double psnr = 10 * std::log10(255.0 * 255.0 / (hataKare / double(sayi)));
        QVERIFY2(psnr >= 40, qPrintable(QString::number(psnr)));
    }

    void canlandir_data() {
        QTest::addColumn<QColor>("kaynak");
        QTest::addColumn<QColor>("beklenen");
        // 128·1.12 − 12 = 131.36.
        QTest::newRow("mid grey") << QColor(128, 128, 128) << QColor(131, 131, 131);
        QTest::newRow("black is clamped at 0") << QColor(0, 0, 0) << QColor(0, 0, 0);
        // 255 · 1.12 − 12 = 273.6, above the range. Greys see just this gain and offset, because
        // the colour weights of a channel, such as 1.2522832 − 0.1201536 − 0.0121296, add up to
        // 1.12.
        QTest::newRow("white is clamped at 255") << QColor(255, 255, 255) << QColor(255, 255, 255);
        // R: 1.2522832·200 − 0.1201536·100 − 0.0121296·50 − 12 = 225.84; G 97.03; B 32.63.
        QTest::newRow("a colour gains saturation") << QColor(200, 100, 50) << QColor(226, 97, 33);
    }
    void canlandir() {
        QFETCH(QColor, kaynak);
        QFETCH(QColor, beklenen);
        QImage resim(300, 200, QImage::Format_RGB32);
        resim.fill(kaynak);
        const Koseler tam{QPointF(0, 0), QPointF(300, 0), QPointF(300, 200), QPointF(0, 200)};
        const QImage cikti = album_tarayici::albumDuzelt(resim, tam, 0, true);
        // The picture is one flat colour and the sample is at its centre, so neither interpolation
        // nor edge blending can affect the value.
        const QColor c = cikti.pixelColor(150, 100);
        QVERIFY2(std::abs(c.red() - beklenen.red()) <= 1 && std::abs(c.green() - beklenen.green()) <= 1 &&
                     std::abs(c.blue() - beklenen.blue()) <= 1 && c.alpha() == 255,
                 qPrintable(c.name()));
    }

    // An opaque crop is written without its alpha channel (faster, smaller); a crop with
    // transparent parts (crossed corners) keeps them.
    void pngKodlama_data() {
        QTest::addColumn<int>("alfa");
        QTest::addColumn<bool>("alfaKanali");
        QTest::newRow("opaque") << 255 << false;
        QTest::newRow("partly transparent") << 0 << true;
    }
    void pngKodlama() {
        QFETCH(int, alfa);
        QFETCH(bool, alfaKanali);
        QImage resim(40, 30, QImage::Format_ARGB32);
        resim.fill(QColor(200, 100, 50));
        // Both rows use an image format with an alpha channel and differ in this one pixel, so the
        // expected result depends on the pixels' content and not on the format.
        resim.setPixelColor(3, 4, QColor(10, 20, 30, alfa));
        const QImage geri = QImage::fromData(album_tarayici::pngYap(resim, 80), "png");
        QCOMPARE(geri.size(), resim.size());
        QCOMPARE(geri.hasAlphaChannel(), alfaKanali);
        // PNG loses nothing, so the colour must return exactly, whatever the second argument of
        // pngYap. For the special pixel just the alpha is compared.
        QCOMPARE(geri.pixelColor(20, 20), QColor(200, 100, 50));
        QCOMPARE(geri.pixelColor(3, 4).alpha(), alfa);
    }

    void kirpilamaz_data() {
        QTest::addColumn<Koseler>("koseler");
        QTest::addColumn<QString>("hata");
        QTest::newRow("three corners on a line")
            << Koseler{QPointF(0, 0), QPointF(100, 100), QPointF(200, 200), QPointF(0, 300)} << "tekil";
        // The top side has no length, but the bottom one is about 224 long and the left one 300,
        // so the crop still has a size; it is the mapping that cannot be solved.
        QTest::newRow("two corners on one spot")
            << Koseler{QPointF(0, 0), QPointF(0, 0), QPointF(200, 200), QPointF(0, 300)} << "tekil";
        // These corners are singular too, but every side is zero, and the expected error is the
        // one for an empty crop: the size has to be checked before the mapping.
        QTest::newRow("all corners on one spot")
            << Koseler{QPointF(50, 50), QPointF(50, 50), QPointF(50, 50), QPointF(50, 50)} << "bos";
    }
    void kirpilamaz() {
        QFETCH(Koseler, koseler);
        QFETCH(QString, hata);
        QImage resim(400, 400, QImage::Format_RGB32);
        resim.fill(Qt::gray);
        try {
            album_tarayici::albumDuzelt(resim, koseler, 0, true);
            // Reached when nothing was thrown; without it the test would pass although a crop was
            // made.
            QFAIL("a crop was made");
        } catch (const album_tarayici::KirpmaHatasi& e) {
            // The exception's text is compared as an exact code, so rewording it breaks this test.
            QCOMPARE(QString::fromUtf8(e.what()), hata);
        }
    }
};

QTEST_MAIN(TstAlbumTarayici)
#include "tst_album_tarayici.moc"
