#include "agac/ok_tarayici.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ok_tarayici {

namespace {

// How far the flattened curve may stray from the true one, in pixels.
constexpr double kSapma = 0.05;
constexpr int kEnFazlaParca = 128;
// How far beyond an edge a pixel's centre can lie and the pixel still reach over it.
constexpr double kErisim = 0.7072;

QPointF birim(QPointF v) {
    const double u = std::sqrt(v.x() * v.x() + v.y() * v.y());
    return u > 0 ? v * (1 / u) : QPointF(1, 0);
}

// Floor and ceiling of a pixel coordinate, without a call into the maths library per row.
int taban(double v) {
    const int i = int(v);
    return i - int(v < i);
}
int tavan(double v) {
    const int i = int(v);
    return i + int(v > i);
}

double nokta(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

// The side of the line through `o` with normal `n` a pixel centre lies on. One expression for
// both segments of a joint, so that each pixel falls to exactly one of them.
double yan(QPointF n, QPointF o, double cx, double cy) { return n.x() * cx + (n.y() * cy - nokta(n, o)); }

// The pixel rows whose centres lie in [ilk, son], within the canvas's band.
std::pair<int, int> satirlar(double ilk, double son, const Tuval& t) {
    return {std::max(t.ust(), tavan(std::max(ilk - 0.5, -1.0))),
            std::min(t.alt() - 1, taban(std::min(son - 0.5, double(t.alt()))))};
}

// Narrows the pixels [ilk, son] of row `cy` to those whose centres lie where yan(n, o, ·) ≥ 0
// (`icinde`) or < 0: the root as a first guess, then the test itself at the boundary, so two
// segments sharing the line share out its pixels exactly.
void yanaKirp(QPointF n, QPointF o, double cy, bool icinde, int& ilk, int& son) {
    const auto tutar = [&](int x) { return (yan(n, o, x + 0.5, cy) >= 0) == icinde; };
    if (std::abs(n.x()) < 1e-12) {
        if (!tutar(ilk)) son = ilk - 1;
        return;
    }
    // The side holds for x from the root on, upwards when it grows with x, else downwards.
    const bool yukari = (n.x() > 0) == icinde;
    const double kok = (nokta(n, o) - n.y() * cy) / n.x() - 0.5;
    if (!std::isfinite(kok)) return;
    int x = taban(std::clamp(kok, double(ilk - 1), double(son + 1)));
    if (yukari) {
        while (x > ilk && tutar(x - 1)) --x;
        while (x <= son && !tutar(x)) ++x;
        ilk = std::max(ilk, x);
    } else {
        while (x < son && tutar(x + 1)) ++x;
        while (x >= ilk && !tutar(x)) --x;
        son = std::min(son, x);
    }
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

// yariDuzlem in 0..255, by the line's slope (the smaller of |n.x| and |n.y| over the larger, in
// steps of 1/64) and the offset (in steps of 1/512 px): looked up per pixel.
class KapsamaTablosu {
public:
    static constexpr int kEgim = 64, kAdim = 512;
    static constexpr int kSayi = int(2 * kErisim * kAdim) + 2;
    KapsamaTablosu() {
        for (int e = 0; e <= kEgim; ++e) {
            const double tan = double(e) / kEgim, a = 1 / std::sqrt(1 + tan * tan);
            for (int i = 0; i < kSayi; ++i)
                deger_[size_t(e)][size_t(i)] =
                    quint8(std::lround(255 * yariDuzlem(double(i) / kAdim - kErisim, a, tan * a)));
        }
    }
    const quint8* satir(double nx, double ny) const {
        const double a = std::abs(nx), b = std::abs(ny);
        const double tan = a > b ? b / a : (b > 0 ? a / b : 0);
        return deger_[size_t(std::lround(tan * kEgim))].data();
    }
    // Without a branch: a thin line's row holds partly and fully covered pixels in no order a
    // branch predictor could learn.
    static int kapsama(const quint8* satir, double s) {
        const double i = std::clamp((s + kErisim) * kAdim + 0.5, 0.0, double(kSayi - 1));
        return satir[size_t(int(i))];
    }

private:
    std::array<std::array<quint8, kSayi>, kEgim + 1> deger_;
};

const KapsamaTablosu& tablo() {
    static const KapsamaTablosu t;
    return t;
}

// A band `r` to each side of its middle, a pixel's centre `d` from the middle.
int bant(const quint8* satir, double d, double r) {
    const int yakin = KapsamaTablosu::kapsama(satir, r - d);
    // A band under a pixel's diagonal wide can reach past both sides of it.
    return r >= kErisim ? yakin : yakin - KapsamaTablosu::kapsama(satir, -r - d);
}

// The round end about `m`, on the side where yan(yon, m, ·) < 0.
void uc(Tuval& t, QPointF m, QPointF yon, double yari, const Murekkep& o) {
    const double r = yari + kErisim;
    const auto [ilkSatir, sonSatir] = satirlar(m.y() - r, m.y() + r, t);
    for (int y = ilkSatir; y <= sonSatir; ++y) {
        const double cy = y + 0.5, dy = cy - m.y();
        if (std::abs(dy) >= r) continue;
        const double dx = std::sqrt(r * r - dy * dy);
        const int ilk = std::max(0, tavan(std::max(m.x() - dx - 0.5, -1.0)));
        const int son = std::min(t.genislik() - 1, taban(std::min(m.x() + dx - 0.5, double(t.genislik()))));
        for (int x = ilk; x <= son; ++x) {
            const double cx = x + 0.5;
            if (yan(yon, m, cx, cy) >= 0) continue;
            const QPointF f(cx - m.x(), dy);
            const double d = std::sqrt(nokta(f, f));
            if (d >= r) continue;
            // Across the circle as across its tangent there: over a pixel it barely bends.
            const int k = bant(tablo().satir(f.x(), f.y()), d, yari);
            if (k > 0) t.karistir(x, y, o[size_t(k)]);
        }
    }
}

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

Murekkep murekkep(QRgb renk, const Opaklik& o) {
    Murekkep m{};
    for (size_t c = 0; c < m.size(); ++c)
        m[c] = qPremultiply(qRgba(qRed(renk), qGreen(renk), qBlue(renk), o[c]));
    return m;
}

Tuval::Tuval(QImage& resim)
    : pikseller_(reinterpret_cast<QRgb*>(resim.bits())),
      satir_(resim.bytesPerLine() / qsizetype(sizeof(QRgb))),
      genislik_(resim.width()),
      ust_(0),
      alt_(resim.height()) {}

const std::array<float, 256>& Tuval::gecirmez() {
    static const std::array<float, 256> t = [] {
        std::array<float, 256> d{};
        // Full alpha lets nothing through: a sum that no exp() brings back above zero.
        for (size_t a = 0; a < d.size(); ++a) d[a] = a == 255 ? 64.0F : float(-std::log1p(-double(a) / 255));
        return d;
    }();
    return t;
}

void Tuval::toplamiYaz(QRgb renk) {
    float* b = birikim_;
    birikim_ = nullptr;
    for (int y = ust_; y < alt_; ++y)
        for (int x = 0; x < genislik_; ++x) {
            const float toplam = b[qsizetype(y - ust_) * genislik_ + x];
            if (toplam <= 0) continue;
            const int alfa = int(std::lround(255 * (1 - std::exp(-double(toplam)))));
            if (alfa > 0) karistir(x, y, qPremultiply(qRgba(qRed(renk), qGreen(renk), qBlue(renk), alfa)));
        }
    birikim_ = b;
}

Tuval Tuval::bolge(int ust, int alt) const {
    Tuval t = *this;
    t.ust_ = std::clamp(ust, ust_, alt_);
    t.alt_ = std::clamp(alt, t.ust_, alt_);
    return t;
}

void egri(Tuval& t, QPointF a, QPointF k, QPointF b, double yariGenislik, const Murekkep& o) {
    if (o.back() == 0 || !(yariGenislik > 0)) return;
    // A pixel is touched while its centre is nearer the curve than its half diagonal beyond the
    // band's edge; `r` is that reach.
    const double r = yariGenislik + kErisim;
    const double x0 = std::min({a.x(), k.x(), b.x()}) - r, x1 = std::max({a.x(), k.x(), b.x()}) + r;
    const double y0 = std::min({a.y(), k.y(), b.y()}) - r, y1 = std::max({a.y(), k.y(), b.y()}) + r;
    if (x1 < 0 || y1 < t.ust() || x0 > t.genislik() || y0 > t.alt()) return;

    // A chord of a parameter step h strays |a − 2k + b| h² / 4 from the curve.
    const QPointF ikinci = a - 2 * k + b;
    const int n = std::clamp(int(std::ceil(std::sqrt(std::sqrt(nokta(ikinci, ikinci)) / (4 * kSapma)))), 1,
                             kEnFazlaParca);
    // Per thread, so a call does not clear them: only what it writes is read.
    thread_local std::array<QPointF, kEnFazlaParca + 1> p;
    int m = 0;
    p[size_t(m++)] = a;
    for (int i = 1; i <= n; ++i) {
        const double s = double(i) / n, z = 1 - s;
        const QPointF q = z * z * a + 2 * s * z * k + s * s * b;
        const QPointF fark = q - p[size_t(m - 1)];
        if (nokta(fark, fark) > 1e-18) p[size_t(m++)] = q;
    }
    if (m == 1) {
        // Ends that meet: a dot, round all about.
        uc(t, a, QPointF(1, 0), yariGenislik, o);
        uc(t, a, QPointF(-1, 0), yariGenislik, o);
        return;
    }
    // At each joint the bisector of its two segments: a pixel belongs to the segment between
    // the bisectors of its two joints, which is also the segment nearest it, so segments never
    // blend a pixel twice. Between two bisectors the distance to the segment's line is the
    // distance to the curve but for a hair on the outside of a bend. Directions are found only
    // for the segments that reach into the band drawn.
    thread_local std::array<QPointF, kEnFazlaParca> yonlar;
    std::array<bool, kEnFazlaParca> bulundu;
    std::fill_n(bulundu.begin(), m, false);
    const auto yonu = [&](int s) {
        if (!bulundu[size_t(s)]) {
            yonlar[size_t(s)] = birim(p[size_t(s) + 1] - p[size_t(s)]);
            bulundu[size_t(s)] = true;
        }
        return yonlar[size_t(s)];
    };
    const auto bolen = [&](int j, QPointF once, QPointF sonra) {
        if (j == 0) return sonra;
        if (j == m - 1) return once;
        const QPointF toplam = once + sonra;
        return nokta(toplam, toplam) > 1e-12 ? birim(toplam) : sonra;
    };
    const KapsamaTablosu& kt = tablo();
    const bool tekYan = yariGenislik >= kErisim;
    // The rows' running distance in fixed point: 1/256 of a table step.
    constexpr double kSabit = KapsamaTablosu::kAdim * 256.0;
    const int tabanIndis = int((yariGenislik + kErisim) * kSabit + 128.5);
    const double ust = t.ust() - r, alt = t.alt() + r, sagKenar = t.genislik() + r;
    for (int s = 0; s + 1 < m; ++s) {
        const QPointF u = p[size_t(s)], v = p[size_t(s) + 1];
        // Most chords of a long curve lie in other bands: the cheapest test first.
        if ((u.y() < ust && v.y() < ust) || (u.y() > alt && v.y() > alt)) continue;
        if ((u.x() < -r && v.x() < -r) || (u.x() > sagKenar && v.x() > sagKenar)) continue;
        const double sx0 = std::min(u.x(), v.x()) - r, sx1 = std::max(u.x(), v.x()) + r;
        const double sy0 = std::min(u.y(), v.y()) - r, sy1 = std::max(u.y(), v.y()) + r;
        const QPointF d = yonu(s), dik(-d.y(), d.x());
        const QPointF nb = bolen(s, s > 0 ? yonu(s - 1) : d, d);
        const QPointF ns = bolen(s + 1, d, s + 2 < m ? yonu(s + 1) : d);
        const quint8* satir = kt.satir(dik.x(), dik.y());
        const double dikSabit = -nokta(dik, u);
        // A pixel reaches half its extent across the line beyond it: half a pixel for a line
        // along the grid, half a diagonal across it.
        const double erisim = yariGenislik + (std::abs(dik.x()) + std::abs(dik.y())) / 2 + 1e-9;
        const double ters = std::abs(dik.x()) > 1e-12 ? 1 / dik.x() : 0, yari = std::abs(erisim * ters);
        const double pay = 1.5 * r + 1, sinirsiz = std::numeric_limits<double>::infinity();
        const double basPayi = nokta(nb, d) > 0.7 ? pay : sinirsiz,
                     sonPayi = nokta(ns, d) > 0.7 ? pay : sinirsiz;
        const int adim = int(std::lround(dik.x() * kSabit));
        const auto [ilkSatir, sonSatir] = satirlar(sy0, sy1, t);
        for (int y = ilkSatir; y <= sonSatir; ++y) {
            const double cy = y + 0.5;
            const double satirSabit = dik.y() * cy + dikSabit;
            // Within reach of the line: the band's pixels, then cut by the two bisectors.
            double sol = std::max(sx0, 0.0), sag = std::min(sx1, double(t.genislik()));
            if (ters != 0) {
                const double orta = -satirSabit * ters;
                sol = std::max(sol, orta - yari);
                sag = std::min(sag, orta + yari);
            } else if (std::abs(satirSabit) >= erisim) {
                continue;
            }
            int ilk = std::max(0, tavan(std::max(sol - 0.5, -1.0)));
            int son = std::min(t.genislik() - 1, taban(std::min(sag - 0.5, double(t.genislik()))));
            if (ilk > son) continue;
            // A bisector cuts the band only within √2 reaches of its joint (for a bend under a
            // right angle); there each side holds on a half-line: when it holds at both ends, it
            // holds between.
            if (!(std::abs(cy - u.y()) > basPayi) &&
                (yan(nb, u, ilk + 0.5, cy) < 0 || yan(nb, u, son + 0.5, cy) < 0))
                yanaKirp(nb, u, cy, true, ilk, son);
            if (ilk > son) continue;
            if (!(std::abs(cy - v.y()) > sonPayi) &&
                (yan(ns, v, ilk + 0.5, cy) >= 0 || yan(ns, v, son + 0.5, cy) >= 0))
                yanaKirp(ns, v, cy, false, ilk, son);
            double uzaklik = dik.x() * (ilk + 0.5) + satirSabit;
            // A pixel of no coverage is laid too (the colour of none leaves it as it is): cheaper
            // than a branch that guesses wrong.
            if (tekYan) {
                // In integers along the row: the table's index is the band's edge less the
                // distance, clamped to the table.
                const double olcekli = uzaklik * kSabit;
                int sabit = int(olcekli + (olcekli < 0 ? -0.5 : 0.5));
                for (int x = ilk; x <= son; ++x, sabit += adim) {
                    const int i =
                        std::clamp((tabanIndis - std::abs(sabit)) >> 8, 0, KapsamaTablosu::kSayi - 1);
                    t.karistir(x, y, o[size_t(satir[i])]);
                }
            } else {
                for (int x = ilk; x <= son; ++x, uzaklik += dik.x())
                    t.karistir(x, y, o[size_t(bant(satir, std::abs(uzaklik), yariGenislik))]);
            }
        }
    }
    uc(t, a, yonu(0), yariGenislik, o);
    uc(t, p[size_t(m - 1)], -yonu(m - 2), yariGenislik, o);
}

void ucgen(Tuval& t, const std::array<QPointF, 3>& k, const Murekkep& o) {
    if (o.back() == 0) return;
    const double alan2 =
        (k[1].x() - k[0].x()) * (k[2].y() - k[0].y()) - (k[1].y() - k[0].y()) * (k[2].x() - k[0].x());
    if (std::abs(alan2) < 1e-12) return;
    const double yon = alan2 > 0 ? 1 : -1;
    // Each edge as a line with its normal pointing in: a centre's signed distance inside.
    std::array<QPointF, 3> normal;
    std::array<double, 3> sabit{};
    std::array<const quint8*, 3> satir{};
    for (size_t i = 0; i < 3; ++i) {
        const QPointF u = k[i], v = k[(i + 1) % 3];
        normal[i] = birim(QPointF(-(v.y() - u.y()), v.x() - u.x())) * yon;
        sabit[i] = -nokta(normal[i], u);
        satir[i] = tablo().satir(normal[i].x(), normal[i].y());
    }
    const double x0 = std::min({k[0].x(), k[1].x(), k[2].x()}) - kErisim;
    const double x1 = std::max({k[0].x(), k[1].x(), k[2].x()}) + kErisim;
    const double y0 = std::min({k[0].y(), k[1].y(), k[2].y()}) - kErisim;
    const double y1 = std::max({k[0].y(), k[1].y(), k[2].y()}) + kErisim;
    const auto [ilkSatir, sonSatir] = satirlar(y0, y1, t);
    const int ilk = std::max(0, tavan(std::max(x0 - 0.5, -1.0)));
    const int son = std::min(t.genislik() - 1, taban(std::min(x1 - 0.5, double(t.genislik()))));
    for (int y = ilkSatir; y <= sonSatir; ++y)
        for (int x = ilk; x <= son; ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            // Inside every edge's reach the pixel is full; along one edge that edge's share; where
            // edges meet within it (a corner) the area of the pixel's square cut by them.
            int kenar = 0, kapsama = 255;
            bool disarida = false;
            for (size_t i = 0; i < 3; ++i) {
                const int e = KapsamaTablosu::kapsama(satir[i], nokta(normal[i], c) + sabit[i]);
                disarida = disarida || e == 0;
                if (e < 255) ++kenar, kapsama = e;
            }
            if (disarida) continue;
            if (kenar > 1) kapsama = int(std::lround(255 * kesitAlani(c, normal, sabit)));
            if (kapsama > 0) t.karistir(x, y, o[size_t(kapsama)]);
        }
}

}  // namespace ok_tarayici
