#include "agac/ok_tarayici.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ok_tarayici {

namespace {

// How far the flattened curve may stray from the true one, in pixels.
constexpr double kSapma = 0.05;
constexpr int kEnFazlaParca = 128;

QPointF birim(QPointF v) {
    const double u = std::hypot(v.x(), v.y());
    return u > 0 ? v / u : QPointF(1, 0);
}

double nokta(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

// The pixel rows whose centres lie in [alt, ust], within the canvas.
std::pair<int, int> satirlar(double alt, double ust, int yukseklik) {
    return {std::max(0, int(std::ceil(alt - 0.5))), std::min(yukseklik - 1, int(std::floor(ust - 0.5)))};
}

// Where the horizontal line at `y` crosses the edge u–v, widening [sol, sag] to it.
void kesisim(QPointF u, QPointF v, double y, double& sol, double& sag) {
    if ((u.y() - y) * (v.y() - y) > 0 || u.y() == v.y()) return;
    const double x = u.x() + (y - u.y()) * (v.x() - u.x()) / (v.y() - u.y());
    sol = std::min(sol, x);
    sag = std::max(sag, x);
}

void daireKesisimi(QPointF m, double r, double y, double& sol, double& sag) {
    const double dy = y - m.y();
    if (std::abs(dy) >= r) return;
    const double dx = std::sqrt(r * r - dy * dy);
    sol = std::min(sol, m.x() - dx);
    sag = std::max(sag, m.x() + dx);
}

// The part of a pixel (a unit square about its centre) on the side n·p ≤ s of a line through its
// centre's offset s, for a unit normal n of |n.x| = a and |n.y| = b: the square projected on n
// spreads as a trapezoid, this is its integral. Exact for a straight edge, as a painter's area.
double yariDuzlem(double s, double a, double b) {
    if (a < b) std::swap(a, b);
    const double h = (a + b) / 2, g = (a - b) / 2;
    if (s <= -h) return 0;
    if (s >= h) return 1;
    if (s < -g) return (s + h) * (s + h) / (2 * a * b);
    if (s > g) return 1 - (h - s) * (h - s) / (2 * a * b);
    return s / a + 0.5;
}

// A pixel's centre at `f` from the nearest point of a band's middle, the band `r` to each side.
double bantKapsamasi(QPointF f, double d, double r) {
    const double a = d > 1e-9 ? std::abs(f.x()) / d : 1, b = d > 1e-9 ? std::abs(f.y()) / d : 0;
    return yariDuzlem(r - d, a, b) - yariDuzlem(-r - d, a, b);
}

// How far beyond an edge a pixel's centre can lie and the pixel still reach over it.
constexpr double kErisim = 0.7072;

// The area of the pixel's square about `c` inside the half-planes n·p + s ≥ 0: the square cut
// by each in turn.
double kesitAlani(QPointF c, const std::array<QPointF, 3>& normal, const std::array<double, 3>& sabit) {
    constexpr int kEnCok = 8;
    std::array<QPointF, kEnCok> cokgen{c + QPointF(-0.5, -0.5), c + QPointF(0.5, -0.5), c + QPointF(0.5, 0.5),
                                       c + QPointF(-0.5, 0.5)};
    int n = 4;
    for (size_t i = 0; i < 3 && n > 0; ++i) {
        std::array<QPointF, kEnCok> yeni;
        int m = 0;
        for (int j = 0; j < n; ++j) {
            const QPointF u = cokgen[size_t(j)], v = cokgen[size_t((j + 1) % n)];
            const double du = nokta(normal[i], u) + sabit[i], dv = nokta(normal[i], v) + sabit[i];
            if (du >= 0) yeni[size_t(m++)] = u;
            if ((du >= 0) != (dv >= 0) && m < kEnCok) yeni[size_t(m++)] = u + (v - u) * (du / (du - dv));
        }
        cokgen = yeni;
        n = m;
    }
    double alan2 = 0;
    for (int j = 0; j < n; ++j) {
        const QPointF u = cokgen[size_t(j)], v = cokgen[size_t((j + 1) % n)];
        alan2 += u.x() * v.y() - v.x() * u.y();
    }
    return std::min(1.0, std::abs(alan2) / 2);
}

}  // namespace

Tuval::Tuval(QImage& resim)
    : pikseller_(reinterpret_cast<QRgb*>(resim.bits())),
      satir_(resim.bytesPerLine() / qsizetype(sizeof(QRgb))),
      genislik_(resim.width()),
      yukseklik_(resim.height()) {}

void egri(Tuval& t, QPointF a, QPointF k, QPointF b, double yariGenislik, QRgb renk, const Opaklik& o) {
    if (o.back() == 0 || !(yariGenislik > 0)) return;
    // A pixel is touched while its centre is nearer the curve than its half diagonal beyond its
    // edge; `r` is that reach, the coverage is of the band `yariGenislik` to each side.
    const double r = yariGenislik + kErisim;
    const double x0 = std::min({a.x(), k.x(), b.x()}) - r, x1 = std::max({a.x(), k.x(), b.x()}) + r;
    const double y0 = std::min({a.y(), k.y(), b.y()}) - r, y1 = std::max({a.y(), k.y(), b.y()}) + r;
    if (x1 < 0 || y1 < 0 || x0 > t.genislik() || y0 > t.yukseklik()) return;

    // A chord of a parameter step h strays |a − 2k + b| h² / 4 from the curve.
    const QPointF ikinci = a - 2 * k + b;
    const int n = std::clamp(int(std::ceil(std::sqrt(std::hypot(ikinci.x(), ikinci.y()) / (4 * kSapma)))), 1,
                             kEnFazlaParca);
    std::array<QPointF, kEnFazlaParca + 1> p;
    int m = 0;
    p[size_t(m++)] = a;
    for (int i = 1; i <= n; ++i) {
        const double s = double(i) / n, z = 1 - s;
        const QPointF q = z * z * a + 2 * s * z * k + s * s * b;
        if (std::hypot(q.x() - p[size_t(m - 1)].x(), q.y() - p[size_t(m - 1)].y()) > 1e-9) p[size_t(m++)] = q;
    }
    if (m == 1) p[size_t(m++)] = a;  // a dot: a segment of no length, round all about
    // Each pixel belongs to one segment: the one on its side of the bisectors of the joints,
    // which is also the segment nearest it, so overlapping segments never blend twice.
    std::array<QPointF, kEnFazlaParca + 1> bolen;
    for (int j = 1; j + 1 < m; ++j) {
        const QPointF once = birim(p[size_t(j)] - p[size_t(j - 1)]), sonra = birim(p[size_t(j + 1)] - p[size_t(j)]);
        const QPointF toplam = once + sonra;
        bolen[size_t(j)] = nokta(toplam, toplam) > 1e-12 ? birim(toplam) : sonra;
    }
    const double r2 = r * r;
    for (int s = 0; s + 1 < m; ++s) {
        const QPointF u = p[size_t(s)], v = p[size_t(s + 1)];
        const double sx0 = std::min(u.x(), v.x()) - r, sx1 = std::max(u.x(), v.x()) + r;
        const double sy0 = std::min(u.y(), v.y()) - r, sy1 = std::max(u.y(), v.y()) + r;
        if (sx1 < 0 || sy1 < 0 || sx0 > t.genislik() || sy0 > t.yukseklik()) continue;
        const QPointF e = v - u;
        const double uzunluk2 = nokta(e, e);
        const QPointF dik = QPointF(-e.y(), e.x()) / std::max(std::sqrt(uzunluk2), 1e-12) * r;
        const std::array<QPointF, 4> kutu{u + dik, v + dik, v - dik, u - dik};
        const bool basta = s > 0, sonda = s + 2 < m;
        const QPointF nb = bolen[size_t(s)], ns = bolen[size_t(s + 1)];
        const auto [ilkSatir, sonSatir] = satirlar(sy0, sy1, t.yukseklik());
        for (int y = ilkSatir; y <= sonSatir; ++y) {
            const double cy = y + 0.5;
            double sol = std::numeric_limits<double>::infinity(), sag = -sol;
            daireKesisimi(u, r, cy, sol, sag);
            daireKesisimi(v, r, cy, sol, sag);
            if (uzunluk2 > 0)
                for (size_t i = 0; i < 4; ++i) kesisim(kutu[i], kutu[(i + 1) % 4], cy, sol, sag);
            if (!(sol <= sag)) continue;
            const int ilk = std::max(0, int(std::ceil(sol - 0.5)));
            const int son = std::min(t.genislik() - 1, int(std::floor(sag - 0.5)));
            for (int x = ilk; x <= son; ++x) {
                const QPointF c(x + 0.5, cy);
                const QPointF w = c - u;
                if (basta && nokta(w, nb) < 0) continue;
                if (sonda && nokta(c - v, ns) >= 0) continue;
                const double oran = uzunluk2 > 0 ? std::clamp(nokta(w, e) / uzunluk2, 0.0, 1.0) : 0.0;
                const QPointF f = w - oran * e;
                const double d2 = nokta(f, f);
                if (d2 >= r2) continue;
                const double d = std::sqrt(d2);
                const double kapsama = bantKapsamasi(f, d, yariGenislik);
                if (kapsama > 0) t.karistir(x, y, renk, o[size_t(std::lround(kapsama * 255))]);
            }
        }
    }
}

void ucgen(Tuval& t, const std::array<QPointF, 3>& k, QRgb renk, const Opaklik& o) {
    if (o.back() == 0) return;
    const double alan2 = (k[1].x() - k[0].x()) * (k[2].y() - k[0].y()) - (k[1].y() - k[0].y()) * (k[2].x() - k[0].x());
    if (std::abs(alan2) < 1e-12) return;
    const double yon = alan2 > 0 ? 1 : -1;
    // Each edge as a line with its normal pointing in: a centre's signed distance inside.
    std::array<QPointF, 3> normal;
    std::array<double, 3> sabit{};
    for (size_t i = 0; i < 3; ++i) {
        const QPointF u = k[i], v = k[(i + 1) % 3];
        normal[i] = birim(QPointF(-(v.y() - u.y()), v.x() - u.x())) * yon;
        sabit[i] = -nokta(normal[i], u);
    }
    const double x0 = std::min({k[0].x(), k[1].x(), k[2].x()}) - kErisim;
    const double x1 = std::max({k[0].x(), k[1].x(), k[2].x()}) + kErisim;
    const double y0 = std::min({k[0].y(), k[1].y(), k[2].y()}) - kErisim;
    const double y1 = std::max({k[0].y(), k[1].y(), k[2].y()}) + kErisim;
    const auto [ilkSatir, sonSatir] = satirlar(y0, y1, t.yukseklik());
    const int ilk = std::max(0, int(std::ceil(x0 - 0.5))), son = std::min(t.genislik() - 1, int(std::floor(x1 - 0.5)));
    for (int y = ilkSatir; y <= sonSatir; ++y)
        for (int x = ilk; x <= son; ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            // Inside every edge's reach the pixel is full; across edges (a corner too) the area of
            // the pixel's square cut by them.
            std::array<double, 3> uzaklik{};
            bool disarida = false, tam = true;
            for (size_t i = 0; i < 3; ++i) {
                uzaklik[i] = nokta(normal[i], c) + sabit[i];
                disarida = disarida || uzaklik[i] <= -kErisim;
                tam = tam && uzaklik[i] >= kErisim;
            }
            if (disarida) continue;
            const double kapsama = tam ? 1.0 : kesitAlani(c, normal, sabit);
            if (kapsama > 0) t.karistir(x, y, renk, o[size_t(std::lround(kapsama * 255))]);
        }
}

}  // namespace ok_tarayici
