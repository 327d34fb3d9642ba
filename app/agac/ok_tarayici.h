#pragma once
// The migration map's arrows rasterised straight into a tile's premultiplied ARGB32 pixels: a
// thin quadratic curve with round caps and a small triangle, each anti-aliased by the distance
// of a pixel's centre to its edge and laid over what the tile holds (source over). Qt's painter
// stroking tens of thousands of such curves spends most of its time building each stroke's
// outline; this costs about the pixels it covers.

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <array>

namespace ok_tarayici {

// What a pixel's coverage (0 to 255) lays down there: the colour's alpha. For one stroke it is
// the coverage times the colour's alpha; for n strokes laid over one another, what n such
// layers make of it, so their fringe fills as it does under a painter.
using Opaklik = std::array<quint8, 256>;

// The pixels of `resim` (Format_ARGB32_Premultiplied), in its own pixel coordinates, drawn only
// in its rows [ust, alt): threads may draw the bands of one image side by side.
class Tuval {
public:
    explicit Tuval(QImage& resim);
    // The rows [ust, alt) of this one's.
    Tuval bolge(int ust, int alt) const;
    int genislik() const { return genislik_; }
    int ust() const { return ust_; }
    int alt() const { return alt_; }
    // Lays the colour `renk` (its alpha ignored) at alpha `a` over pixel (x, y).
    void karistir(int x, int y, QRgb renk, int a) {
        if (a == 0) return;
        QRgb& h = pikseller_[qsizetype(y) * satir_ + x];
        const int ters = 255 - a;
        h = qRgba((qRed(renk) * a + qRed(h) * ters + 127) / 255, (qGreen(renk) * a + qGreen(h) * ters + 127) / 255,
                  (qBlue(renk) * a + qBlue(h) * ters + 127) / 255, (255 * a + qAlpha(h) * ters + 127) / 255);
    }

private:
    QRgb* pikseller_;
    qsizetype satir_;
    int genislik_, ust_, alt_;
};

// The curve from `a` through control point `k` to `b`, `yariGenislik` to each side of it, round
// at both ends. A pixel is covered once however the curve bends, as one stroke of a painter.
void egri(Tuval& t, QPointF a, QPointF k, QPointF b, double yariGenislik, QRgb renk, const Opaklik& o);

// The triangle of three corners, filled.
void ucgen(Tuval& t, const std::array<QPointF, 3>& koseler, QRgb renk, const Opaklik& o);

}  // namespace ok_tarayici
