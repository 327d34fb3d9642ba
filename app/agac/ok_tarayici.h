#pragma once
// The migration map's arrows rasterised straight into a tile's premultiplied ARGB32 pixels: a
// thin quadratic curve with round caps and a small triangle, each pixel covered by the area of
// the shape over it and laid over what the tile holds (source over). Qt's painter stroking tens
// of thousands of such curves spends most of its time on each stroke's outline; this costs
// about the pixels it covers.

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <array>

namespace ok_tarayici {

// What a pixel's coverage (0 to 255) lays down there: the colour's alpha. For one stroke it is
// the coverage times the colour's alpha; for n strokes laid over one another, what n such
// layers make of it, so their fringe fills as it does under a painter.
using Opaklik = std::array<quint8, 256>;
// A colour laid by coverage: for each coverage the premultiplied colour it lays down, and what a
// canvas that sums its layers adds for it (−log of what it lets through).
struct Murekkep {
    std::array<QRgb, 256> renk;
    std::array<float, 256> gecirmez;
    // Coverage grows with the shape, so full coverage says whether it lays anything.
    bool bos() const { return renk.back() == 0 && gecirmez.back() == 0; }
};
Murekkep murekkep(QRgb renk, const Opaklik& o);
// What a summing canvas adds to go from `eski` laid to `yeni` laid (negative where `yeni` lays
// less): a layer kept as sums changes by the shapes that changed only. Its colours are `yeni`'s;
// it means nothing to a blending canvas.
Murekkep fark(const Murekkep& yeni, const Murekkep& eski);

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
    // From here on the band's layers are summed instead of blended, each as −log of what it
    // lets through (one colour's blend commutes, so their order is free): `birikim` holds a
    // float for each pixel of the band's rows, zero. toplamiYaz() lays their sum of `renk`.
    void birikimAta(float* birikim) { birikim_ = birikim; }
    void toplamiYaz(QRgb renk);
    // Row y's sums while they are summed, else none.
    float* birikimSatiri(int y) const {
        return birikim_ ? birikim_ + qsizetype(y - ust_) * genislik_ : nullptr;
    }
    QRgb* pikselSatiri(int y) const { return pikseller_ + qsizetype(y) * satir_; }
    // Lays coverage `c` of `m` at pixel (x, y), blended or summed.
    void karistir(int x, int y, const Murekkep& m, int c) {
        if (birikim_)
            birikim_[qsizetype(y - ust_) * genislik_ + x] += m.gecirmez[size_t(c)];
        else
            ustune(pikseller_[qsizetype(y) * satir_ + x], m.renk[size_t(c)]);
    }
    // Lays the premultiplied colour `renk` over `h`: two channels a multiplication, rounded as the
    // painter's own blends.
    static void ustune(QRgb& h, QRgb renk) {
        const quint32 ters = 255 - qAlpha(renk);
        quint32 rb = (h & 0xff00ff) * ters;
        rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
        quint32 ag = ((h >> 8) & 0xff00ff) * ters;
        ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
        h = renk + (ag | rb);
    }

private:
    float* birikim_ = nullptr;
    QRgb* pikseller_;
    qsizetype satir_;
    int genislik_, ust_, alt_;
};

// The curve from `a` through control point `k` to `b`, `yariGenislik` to each side of it, round
// at both ends. A pixel is covered once however the curve bends, as one stroke of a painter.
void egri(Tuval& t, QPointF a, QPointF k, QPointF b, double yariGenislik, const Murekkep& m);

// The triangle of three corners, filled.
void ucgen(Tuval& t, const std::array<QPointF, 3>& koseler, const Murekkep& m);

}  // namespace ok_tarayici
