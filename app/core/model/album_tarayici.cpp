/*
 * Finds the corners of a photographed page on a small copy of the picture and warps the marked
 * quadrilateral into an upright image, which can then be written as PNG. sayfaAc decodes the bytes
 * and has albumKoseBul propose corners; albumDuzelt takes corners through albumHomografi to a
 * rectangle, and pngYap encodes a picture. The functions share no state beyond constants. Corner
 * finding answers failure with the default inset, while cropping and encoding throw KirpmaHatasi.
 * Corners must be given in the order of Koseler and in pixels of the picture being cropped.
 */
#include "core/model/album_tarayici.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace album_tarayici {

namespace {

constexpr int kCalismaGenisligi = 240;
// Width in pixels of the border averaged as the background; the mask leaves the same border at
// zero.
constexpr int kBant = 3;
// Limit on the summed difference of three channels, so on a scale of 0 to 765.
constexpr double kEsik = 70.0;
constexpr double kEnAzKapsama = 0.06;
// Share of the points skipped at each extreme, so that a few stray ones cannot become a corner:
// 40000 points skip 20.
constexpr double kSiraKatsayisi = 0.0005;
constexpr double kEnAzAlan = 0.05;
constexpr double kUzunKenar = 2000.0;
constexpr double kPivotEsigi = 1e-12;

// Saturation 1.15 with the Rec. 709 weights, times contrast 1.12; the last column an offset.
constexpr double kCanlandirma[3][4] = {
    {1.2522832000000002, -0.12015359999999993, -0.012129599999999994, -12},
    {-0.03571679999999998, 1.1678464000000002, -0.012129599999999994, -12},
    {-0.03571679999999998, -0.12015359999999993, 1.2758704, -12},
};

double uzaklik(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

QImage albumCoz(const QByteArray& bayt, std::optional<int> genislik) {
    QBuffer tampon;
    tampon.setData(bayt);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    okuyucu.setAutoTransform(true);
    if (genislik) {
        const QSize kayitli = okuyucu.size();
        // The size is checked before it is divided by below; a picture whose size cannot be read
        // is refused here even if it might decode.
        if (!kayitli.isValid() || kayitli.isEmpty() || *genislik < 1) return {};
        // Qt scales before it turns: for a quarter turn ask for the size that turns into the
        // wanted one.
        const bool donuk = okuyucu.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize duz = donuk ? kayitli.transposed() : kayitli;
        // A stored 4000×3000 picture with a quarter turn counts as 3000×4000: width 240 gives
        // height 320, and the reader is asked for 320×240, which turns into 240×320.
        const int yukseklik = qMax(1, qRound(double(*genislik) * duz.height() / duz.width()));
        const QSize hedef(*genislik, yukseklik);
        okuyucu.setScaledSize(donuk ? hedef.transposed() : hedef);
    }
    return okuyucu.read();
}

Koseler varsayilanKoseler(double w, double h) {
    return {QPointF(0.08 * w, 0.08 * h), QPointF(0.92 * w, 0.08 * h), QPointF(0.92 * w, 0.92 * h),
            QPointF(0.08 * w, 0.92 * h)};
}

// Sums the cross products of neighbouring corners, the last paired with the first. The absolute
// value makes the result the same for clockwise and anticlockwise order.
double albumAlan(const Koseler& k) {
    double toplam = 0;
    for (size_t i = 0; i < k.size(); ++i) {
        const QPointF& a = k[i];
        const QPointF& b = k[(i + 1) % k.size()];
        toplam += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(toplam) / 2;
}

Koseler albumKoseBul(const QByteArray& bayt, double w, double h) {
    try {
        return albumKoseBul(albumCoz(bayt, kCalismaGenisligi), w, h);
    } catch (...) {
        return varsayilanKoseler(w, h);
    }
}

Koseler albumKoseBul(QImage kopya, double w, double h) {
    const Koseler varsayilan = varsayilanKoseler(w, h);
    // The mask and the point indices below use 240 as the row length, so a copy of another width
    // cannot be read with them.
    if (kopya.isNull() || kopya.width() != kCalismaGenisligi) return varsayilan;
    try {
        // In place when nobody else holds the copy: a tall strip's copy is tens of megabytes.
        QImage rgba = std::move(kopya).convertToFormat(QImage::Format_RGBA8888);
        if (rgba.isNull()) return varsayilan;
        constexpr int gen = kCalismaGenisligi;
        const int hs = rgba.height();

        double toplam[3] = {0, 0, 0};
        qint64 bantSayisi = 0;
        for (int y = 0; y < hs; ++y) {
            const uchar* satir = rgba.constScanLine(y);
            const bool tumSatir = y < kBant || y >= hs - kBant;
            for (int x = 0; x < gen; ++x) {
                if (!tumSatir && x >= kBant && x < gen - kBant) {
                    // In the middle rows only three columns at each side belong to the border. At
                    // x = 3 this jumps to 236 and the loop's increment goes on at 237.
                    x = gen - kBant - 1;
                    continue;
                }
                const uchar* p = satir + 4 * x;
                toplam[0] += p[0];
                toplam[1] += p[1];
                toplam[2] += p[2];
                ++bantSayisi;
            }
        }
        if (bantSayisi == 0) return varsayilan;
        const double ort[3] = {toplam[0] / double(bantSayisi), toplam[1] / double(bantSayisi),
                               toplam[2] / double(bantSayisi)};

        std::vector<uint8_t> maske(size_t(gen) * size_t(hs), 0);
        // Pixels that differ enough from the border's mean colour become 1. With a mean of (200,
        // 200, 200), a pixel of (170, 175, 180) differs by 30 + 25 + 20 = 75 and is marked. A copy
        // under seven rows high marks nothing and ends in the default.
        for (int y = kBant; y <= hs - kBant - 1; ++y) {
            const uchar* satir = rgba.constScanLine(y);
            uint8_t* m = maske.data() + size_t(y) * gen;
            for (int x = kBant; x <= gen - kBant - 1; ++x) {
                const uchar* p = satir + 4 * x;
                const double d = std::abs(p[0] - ort[0]) + std::abs(p[1] - ort[1]) + std::abs(p[2] - ort[2]);
                m[x] = d > kEsik ? 1 : 0;
            }
        }
        rgba = QImage();

        // One index array (y·240 + x) serves every key: its order is free, since ties at a
        // rank may resolve to any equal point.
        std::vector<uint32_t> noktalar;
        // Keeps a marked pixel only when three of its four direct neighbours are marked too. That
        // drops specks and one-pixel lines, while a pixel on a straight edge of the page has
        // exactly three and stays. Starting one pixel further in keeps the neighbours inside the
        // area the mask covers.
        for (int y = kBant + 1; y <= hs - kBant - 2; ++y) {
            const uint8_t* m = maske.data() + size_t(y) * gen;
            for (int x = kBant + 1; x <= gen - kBant - 2; ++x) {
                if (!m[x]) continue;
                const int komsu = m[x - 1] + m[x + 1] + m[x - gen] + m[x + gen];
                if (komsu >= 3) noktalar.push_back(uint32_t(y) * gen + uint32_t(x));
            }
        }
        maske = {};

        const size_t n = noktalar.size();
        const double kapsama = double(n) / (double(gen) * double(hs));
        // Too few points mean that no page stands out from the border. Leaving at n == 0 also
        // keeps n - 1 - k below from wrapping around.
        if (n == 0 || kapsama < kEnAzKapsama) return varsayilan;
        const auto k = size_t(std::floor(double(n) * kSiraKatsayisi));

        // With y growing downwards, x + y is smallest at the top left and largest at the bottom
        // right; x - y is largest at the top right and smallest at the bottom left.
        auto toplamAnahtar = [](uint32_t i) { return int(i % gen) + int(i / gen); };
        auto farkAnahtar = [](uint32_t i) { return int(i % gen) - int(i / gen); };
        // Gives the point at rank r under the key, in linear time. It reorders noktalar, which
        // does no harm because each call partitions the whole array anew; r must be below n.
        auto sira = [&](auto anahtar, size_t r) {
            std::nth_element(noktalar.begin(), noktalar.begin() + std::ptrdiff_t(r), noktalar.end(),
                             [&](uint32_t a, uint32_t b) { return anahtar(a) < anahtar(b); });
            const uint32_t x = noktalar[r] % gen, y = noktalar[r] / gen;  // the index's row and column
            // One scale serves both axes since the copy keeps the aspect ratio: for w = 2400 it is
            // 10, and (30, 50) becomes (300, 500).
            const double olcek = w / gen;
            return QPointF(double(x) * olcek, double(y) * olcek);
        };
        const Koseler sonuc = {sira(toplamAnahtar, k), sira(farkAnahtar, n - 1 - k),
                               sira(toplamAnahtar, n - 1 - k), sira(farkAnahtar, k)};
        // Rejects an outline that has collapsed to a sliver, measured against the full picture.
        if (albumAlan(sonuc) < kEnAzAlan * w * h) return varsayilan;
        return sonuc;
    } catch (...) {
        return varsayilan;
    }
}

// Solves eight linear equations, two per corner, for h0 to h7 with h8 fixed at 1, by Gauss-Jordan
// elimination. Column 8 of A holds the right-hand side.
Homografi albumHomografi(const Koseler& k, double W, double H) {
    const QPointF hedef[4] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    double A[8][9];
    for (int i = 0; i < 4; ++i) {
        const double x = k[size_t(i)].x(), y = k[size_t(i)].y();
        const double u = hedef[i].x(), v = hedef[i].y();
        // The mapping for u multiplied out by its denominator: h0 x + h1 y + h2 - u x h6 - u y h7
        // = u. A corner (900, 50) going to u = 800 gives 900, 50, 1, 0, 0, 0, -720000, -40000,
        // 800.
        const double ust[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
        const double alt[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
        std::copy(std::begin(ust), std::end(ust), A[2 * i]);
        std::copy(std::begin(alt), std::end(alt), A[2 * i + 1]);
    }
    for (int i = 0; i < 8; ++i) {
        int pivot = i;
        // Rows are swapped to bring up the largest entry, which limits rounding errors and avoids
        // dividing by a zero, such as the one a corner at x = 0 puts in the first column.
        for (int r = i + 1; r < 8; ++r)
            if (std::abs(A[r][i]) > std::abs(A[pivot][i])) pivot = r;
        if (pivot != i) std::swap(A[i], A[pivot]);
        if (std::abs(A[i][i]) < kPivotEsigi) throw KirpmaHatasi("tekil");
        // Kept apart because the first step of the next loop overwrites A[i][i]. Columns left of i
        // are already zero in this row, so both loops may start at i.
        const double bolen = A[i][i];
        for (int c = i; c < 9; ++c) A[i][c] /= bolen;
        for (int j = 0; j < 8; ++j) {
            if (j == i || A[j][i] == 0) continue;
            const double f = A[j][i];
            for (int c = i; c < 9; ++c) A[j][c] -= A[i][c] * f;
        }
    }
    Homografi h{};
    // The left side is now the identity, so the last column holds the solution.
    for (int i = 0; i < 8; ++i) h[size_t(i)] = A[i][8];
    h[8] = 1;
    return h;
}

void renkleriCanlandir(QImage& resim) {
    // This format fixes the byte order as red, green, blue, alpha on every platform; the fourth
    // byte is left as it is.
    if (resim.format() != QImage::Format_RGBA8888) resim.convertTo(QImage::Format_RGBA8888);
    for (int y = 0; y < resim.height(); ++y) {
        uchar* p = resim.scanLine(y);
        for (int x = 0; x < resim.width(); ++x, p += 4) {
            const double r = p[0], g = p[1], b = p[2];
            uchar yeni[3];
            for (int c = 0; c < 3; ++c) {
                // Each row's weights add up to 1.12, so a grey stays grey: 200 becomes 224 - 12 =
                // 212, 100 stays 100, and darker greys get darker.
                const double* m = kCanlandirma[c];
                // Clamped first, so adding a half and truncating rounds halves away from zero.
                const double v = std::clamp(m[0] * r + m[1] * g + m[2] * b + m[3], 0.0, 255.0);
                yeni[c] = uchar(std::lround(v));
            }
            std::copy(yeni, yeni + 3, p);
        }
    }
}

QImage albumDuzelt(const QImage& kaynak, const Koseler& k, int ceyrek, bool canlandir) {
    // The longer of two opposite sides sets each length, so the less foreshortened edge keeps its
    // detail. A quadrilateral 3000 wide and 4000 high gets s = 0.5 and comes out as 1500×2000;
    // smaller ones are never enlarged.
    const double Wt = std::max(uzaklik(k[0], k[1]), uzaklik(k[3], k[2]));
    const double Ht = std::max(uzaklik(k[0], k[3]), uzaklik(k[1], k[2]));
    const double s = std::min(1.0, kUzunKenar / std::max(Wt, Ht));
    const double W = std::round(Wt * s);
    const double H = std::round(Ht * s);
    // Qt would give a null image for a side of zero, silently.
    if (!(W >= 1 && H >= 1)) throw KirpmaHatasi("bos");
    const Homografi h = albumHomografi(k, W, H);

    // The second remainder brings negative turns into 0 to 3: -1 becomes 3.
    const int q = ((ceyrek % 4) + 4) % 4;
    const bool tek = q % 2 == 1;
    QImage cikti(int(tek ? H : W), int(tek ? W : H), QImage::Format_ARGB32_Premultiplied);
    if (cikti.isNull()) throw KirpmaHatasi("bos");
    // Where the corners reach outside the source nothing is drawn, and those pixels stay
    // transparent.
    cikti.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is changed or returned.
        QPainter p(&cikti);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Rotation is about the origin and would move the crop out of the image; the shift brings
        // it back. For one turn (x, y) lands on (H - y, x), so the top-left corner goes to the top
        // right.
        switch (q) {
            case 1:
                p.translate(H, 0);
                break;
            case 2:
                p.translate(W, H);
                break;
            case 3:
                p.translate(0, W);
                break;
            default:
                break;
        }
        p.rotate(90.0 * q);
        // Set before the homography joins the transform, so the rectangle is in the crop's own
        // coordinates. The homography is then combined with the turn and applied first.
        p.setClipRect(QRectF(0, 0, W, H));
        // Qt multiplies row vectors: its matrix is the transpose of the homography.
        p.setTransform(QTransform(h[0], h[3], h[6], h[1], h[4], h[7], h[2], h[5], h[8]), true);
        p.drawImage(QPointF(0, 0), kaynak);
    }
    if (canlandir) renkleriCanlandir(cikti);
    return cikti;
}

std::optional<Sayfa> sayfaAc(const QByteArray& bayt) {
    constexpr int kEnUzunKenar = 3000;
    constexpr int kJpegKalitesi = 95;
    QImage resim = albumCoz(bayt);
    if (resim.isNull()) return std::nullopt;
    if (resim.width() <= kEnUzunKenar && resim.height() <= kEnUzunKenar)
        return Sayfa{resim, albumKoseBul(bayt, resim.width(), resim.height())};
    // A 6000×4000 picture becomes 3000×2000. The corners are then found on the new bytes with the
    // new size, so they fit the picture that is returned.
    resim = resim.scaled(kEnUzunKenar, kEnUzunKenar, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray kucuk;
    QBuffer tampon(&kucuk);
    tampon.open(QIODevice::WriteOnly);
    if (!resim.save(&tampon, "jpg", kJpegKalitesi)) return std::nullopt;
    return Sayfa{resim, albumKoseBul(kucuk, resim.width(), resim.height())};
}

namespace {
bool tamamenOpak(const QImage& resim) {
    if (!resim.hasAlphaChannel()) return true;
    // One known layout lets qAlpha read each pixel; the scan stops at the first one that is not
    // opaque.
    const QImage argb = resim.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* satir = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(satir[x]) != 255) return false;
    }
    return true;
}
}  // namespace

QByteArray pngYap(const QImage& resim, int seviye) {
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter yazici(&tampon, "png");
    yazici.setQuality(seviye);
    // A crop inside its page is opaque throughout: three bytes a pixel deflate faster than four.
    const QImage yazilacak = tamamenOpak(resim) ? resim.convertToFormat(QImage::Format_RGB888) : resim;
    if (!yazici.write(yazilacak) || bayt.isEmpty()) throw KirpmaHatasi("png");
    return bayt;
}

}  // namespace album_tarayici
