#include "agac/ok_tarayici.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ok_tarayici {

namespace {

// How far the flattened curve may stray from the true one, in pixels: under half what the
// painter's own stroker allows itself (a quarter pixel); at a twentieth the layer takes a
// tenth more work.
constexpr double kSapma = 0.1;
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

// A shape with a point at no finite place has no pixels to give.
bool sonlu(const std::array<QPointF, 3>& noktalar) {
    return std::all_of(noktalar.begin(), noktalar.end(),
                       [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

// The pixel rows whose centres lie in [ilk, son], within the canvas's band.
std::pair<int, int> satirlar(double ilk, double son, const Tuval& t) {
    return {std::max(t.ust(), tavan(std::max(ilk - 0.5, -1.0))),
            std::min(t.alt() - 1, taban(std::min(son - 0.5, double(t.alt()))))};
}

// Where a joint's line (a bisector, or the normal at an end) parts a row of pixel centres. The
// segments on both sides of it, and the round end at an end, work out the same integer from
// the same numbers, so each pixel falls to exactly one of them.
struct Kesen {
    QPointF n;          // the line's normal
    double sabit = 0;   // n·o for a point o on it
    double ters = 0;    // 1 / n.x, or 0 for a line along the rows
    double pay = 0;     // rows farther from the joint than this lie wholly on one side
    bool artan = true;  // the side n·c ≥ sabit lies from the boundary on, else before it
    Kesen() = default;
    Kesen(QPointF normal, QPointF o, double yakin) : n(normal), sabit(nokta(normal, o)), pay(yakin) {
        if (std::abs(n.x()) >= 1e-12) {
            ters = 1 / n.x();
            artan = n.x() > 0;
        }
    }
    // The first pixel of the side after the boundary on row `cy` of a canvas `genislik` wide.
    int sinir(double cy, int genislik) const {
        if (ters == 0) return n.y() * cy >= sabit ? -1 : genislik + 1;
        const double kok = std::clamp((sabit - n.y() * cy) * ters - 0.5, -2.0, double(genislik + 2));
        return artan ? tavan(kok) : taban(kok) + 1;
    }
    // Narrows the pixels [ilk, son] of row `cy` to the side n·c ≥ sabit (`icinde`) or the other.
    void kirp(double cy, int genislik, bool icinde, int& ilk, int& son) const {
        const int b = sinir(cy, genislik);
        if (icinde == artan)
            ilk = std::max(ilk, b);
        else
            son = std::min(son, b - 1);
    }
};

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
        return deger_[size_t(qRound(tan * kEgim))].data();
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

// The round end about `m`, on the side of `kesen` away from its segment (`icinde` says which).
void uc(Tuval& t, QPointF m, const Kesen& kesen, bool icinde, double yari, const Murekkep& o) {
    const double r = yari + kErisim;
    const auto [ilkSatir, sonSatir] = satirlar(m.y() - r, m.y() + r, t);
    for (int y = ilkSatir; y <= sonSatir; ++y) {
        const double cy = y + 0.5, dy = cy - m.y();
        if (std::abs(dy) >= r) continue;
        const double dx = std::sqrt(r * r - dy * dy);
        int ilk = std::max(0, tavan(std::max(m.x() - dx - 0.5, -1.0)));
        int son = std::min(t.genislik() - 1, taban(std::min(m.x() + dx - 0.5, double(t.genislik()))));
        kesen.kirp(cy, t.genislik(), icinde, ilk, son);
        for (int x = ilk; x <= son; ++x) {
            const QPointF f(x + 0.5 - m.x(), dy);
            const double d = std::sqrt(nokta(f, f));
            if (d >= r) continue;
            // Across the circle as across its tangent there: over a pixel it barely bends.
            const int k = bant(tablo().satir(f.x(), f.y()), d, yari);
            if (k > 0) t.karistir(x, y, o, k);
        }
    }
}

// Adds to each cell of `alan` (rows of `genislik` cells, `yukseklik` rows from y = 0) what a
// polygon's edge from p to q changes of the area covered to its right, so that a running sum
// along a row gives each pixel's covered part exactly (signed by the edge's direction; the
// polygon's sum is ±1 inside). Cells must reach one past the polygon's right-most x.
void kenarBiriktir(float* alan, int genislik, int yukseklik, QPointF p, QPointF q) {
    if (p.y() == q.y()) return;
    const double yon = p.y() < q.y() ? 1 : -1;
    if (p.y() > q.y()) std::swap(p, q);
    const double egim = (q.x() - p.x()) / (q.y() - p.y());
    const int ilk = std::max(0, taban(p.y())), son = std::min(yukseklik, tavan(q.y()));
    for (int y = ilk; y < son; ++y) {
        const double ust = std::max(double(y), p.y()), alt = std::min(double(y + 1), q.y());
        if (!(alt > ust)) continue;
        // Within the cells: a rounding past the polygon's left-most x would lay outside them.
        const double sinir = genislik - 2;
        const double xa = std::clamp(p.x() + (ust - p.y()) * egim, 0.0, sinir),
                     xb = std::clamp(p.x() + (alt - p.y()) * egim, 0.0, sinir);
        const double d = (alt - ust) * yon;
        const double sol = std::min(xa, xb), sag = std::max(xa, xb);
        float* satir = alan + qsizetype(y) * genislik;
        const int i0 = taban(sol), i1 = tavan(sag);
        if (i1 <= i0 + 1) {
            // Within one cell: the part of it right of the edge's mean.
            const double orta = 0.5 * (xa + xb) - i0;
            satir[i0] += float(d * (1 - orta));
            satir[i0 + 1] += float(d * orta);
            continue;
        }
        // Across cells: the part right of the edge grows as the square of the way into the first
        // and last cells and by equal steps in those between.
        const double s = 1 / (sag - sol), f0 = sol - i0, f1 = sag - i1 + 1;
        const double a0 = 0.5 * s * (1 - f0) * (1 - f0), son0 = 0.5 * s * f1 * f1;
        satir[i0] += float(d * a0);
        if (i1 == i0 + 2) {
            satir[i0 + 1] += float(d * (1 - a0 - son0));
        } else {
            const double a1 = s * (1.5 - f0);
            satir[i0 + 1] += float(d * (a1 - a0));
            for (int x = i0 + 2; x < i1 - 1; ++x) satir[x] += float(d * s);
            satir[i1 - 1] += float(d * (1 - (a1 + (i1 - i0 - 3) * s) - son0));
        }
        satir[i1] += float(d * son0);
    }
}

// −log(1 − a/255): what a layer of alpha a adds to a sum. Full alpha lets nothing through: a sum
// that no exp() brings back above zero.
float gecirmezlik(int alfa) { return alfa == 255 ? 64.0F : float(-std::log1p(-double(alfa) / 255)); }

// The alpha a sum resolves to, lround(255 (1 − e^−sum)), by a table over the sum in steps of
// 1/4096 and the one boundary a step can hold: exp() per pixel was most of a tile's resolve.
class Cozum {
public:
    static constexpr int kAdim = 4096;
    Cozum() {
        for (int a = 0; a < 256; ++a)
            esik_[size_t(a)] =
                a == 255 ? std::numeric_limits<float>::infinity() : float(-std::log1p(-(a + 0.5) / 255));
        int a = 0;
        for (size_t i = 0; i < tablo_.size(); ++i) {
            while (a < 255 && double(i) / kAdim >= esik_[size_t(a)]) ++a;
            tablo_[i] = quint8(a);
        }
    }
    int alfa(float toplam) const {
        const float sinir = float(tablo_.size() - 1);
        const int a = tablo_[size_t(std::min(toplam * kAdim, sinir))];
        return a + int(toplam >= esik_[size_t(a)]);
    }

private:
    std::array<float, 256> esik_{};  // the least sum that rounds above a
    std::array<quint8, 7 * kAdim> tablo_{};
};

}  // namespace

Murekkep murekkep(QRgb renk, const Opaklik& o) {
    Murekkep m{};
    for (size_t c = 0; c < m.renk.size(); ++c) {
        m.renk[c] = qPremultiply(qRgba(qRed(renk), qGreen(renk), qBlue(renk), o[c]));
        m.gecirmez[c] = gecirmezlik(o[c]);
    }
    return m;
}

Murekkep fark(const Murekkep& yeni, const Murekkep& eski) {
    Murekkep m = yeni;
    for (size_t c = 0; c < m.gecirmez.size(); ++c) m.gecirmez[c] -= eski.gecirmez[c];
    return m;
}

Tuval::Tuval(QImage& resim)
    : pikseller_(reinterpret_cast<QRgb*>(resim.bits())),
      satir_(resim.bytesPerLine() / qsizetype(sizeof(QRgb))),
      genislik_(resim.width()),
      ust_(0),
      alt_(resim.height()) {}

void Tuval::toplamiYaz(QRgb renk) {
    static const Cozum cozum;
    std::array<QRgb, 256> renkler{};
    for (int a = 0; a < 256; ++a)
        renkler[size_t(a)] = qPremultiply(qRgba(qRed(renk), qGreen(renk), qBlue(renk), a));
    for (int y = ust_; y < alt_; ++y) {
        const float* b = birikimSatiri(y);
        QRgb* satir = pikselSatiri(y);
        for (int x = 0; x < genislik_; ++x) {
            if (!(b[x] > 0)) continue;
            const int alfa = cozum.alfa(b[x]);
            if (alfa > 0) ustune(satir[x], renkler[size_t(alfa)]);
        }
    }
}

Tuval Tuval::bolge(int ust, int alt) const {
    Tuval t = *this;
    t.ust_ = std::clamp(ust, ust_, alt_);
    t.alt_ = std::clamp(alt, t.ust_, alt_);
    return t;
}

namespace {

// The chords (0 to n − 1) of the curve a, k, b at steps of 1 / n that can reach the rows
// [ust, alt]: up to two runs, the empty as (0, −1). The curve's y is a quadratic in its
// parameter, so the parameters within the rows are at most two intervals between its crossings
// of the rows' edges and its turn; a chord to each side is kept for rounding, and each chord is
// still tested on its own.
std::array<std::pair<int, int>, 2> kirisAraliklari(QPointF a, QPointF k, QPointF b, int n, double ust,
                                                   double alt) {
    const double A = a.y() - 2 * k.y() + b.y(), B = 2 * (k.y() - a.y()), C = a.y();
    const auto y = [&](double s) { return (A * s + B) * s + C; };
    std::array<double, 8> kesim{0, 1};
    int sayi = 2;
    const auto ekle = [&](double s) {
        if (s > 0 && s < 1) kesim[size_t(sayi++)] = s;
    };
    if (std::abs(A) > 1e-12) ekle(-B / (2 * A));
    for (const double deger : {ust, alt}) {
        const double c = C - deger;
        if (std::abs(A) <= 1e-12) {
            if (B != 0) ekle(-c / B);
            continue;
        }
        const double ayirici = B * B - 4 * A * c;
        if (ayirici < 0) continue;
        const double q = -0.5 * (B + std::copysign(std::sqrt(ayirici), B));
        ekle(q / A);
        if (q != 0) ekle(c / q);
    }
    // A handful: sorted in place.
    for (int i = 1; i < sayi; ++i)
        for (int j = i; j > 0 && kesim[size_t(j)] < kesim[size_t(j) - 1]; --j)
            std::swap(kesim[size_t(j)], kesim[size_t(j) - 1]);
    std::array<std::pair<int, int>, 2> sonuc{std::pair(0, -1), std::pair(0, -1)};
    int kac = 0;
    for (int i = 0; i + 1 < sayi; ++i) {
        const double s0 = kesim[size_t(i)], s1 = kesim[size_t(i) + 1];
        if (!(s1 > s0)) continue;
        const double orta = y((s0 + s1) / 2);
        if (!(orta >= ust && orta <= alt)) continue;
        const int ilk = std::max(0, int(s0 * n) - 1), son = std::min(n - 1, int(s1 * n) + 1);
        if (kac > 0 && ilk <= sonuc[size_t(kac - 1)].second + 1)
            sonuc[size_t(kac - 1)].second = std::max(sonuc[size_t(kac - 1)].second, son);
        else if (kac < 2)
            sonuc[size_t(kac++)] = {ilk, son};
        else
            sonuc[1].second = std::max(sonuc[1].second, son);
    }
    // Anything the arithmetic could not place is looked at whole.
    if (!std::isfinite(A) || !std::isfinite(B) || !std::isfinite(C))
        sonuc = {std::pair(0, n - 1), std::pair(0, -1)};
    return sonuc;
}

}  // namespace

void egri(Tuval& t, QPointF a, QPointF k, QPointF b, double yariGenislik, const Murekkep& o) {
    if (o.bos() || !(yariGenislik > 0) || !sonlu({a, k, b})) return;
    // A pixel is touched while its centre is nearer the curve than its half diagonal beyond the
    // band's edge; `r` is that reach.
    const double r = yariGenislik + kErisim;
    const double x0 = std::min({a.x(), k.x(), b.x()}) - r, x1 = std::max({a.x(), k.x(), b.x()}) + r;
    const double y0 = std::min({a.y(), k.y(), b.y()}) - r, y1 = std::max({a.y(), k.y(), b.y()}) + r;
    if (x1 < 0 || y1 < t.ust() || x0 > t.genislik() || y0 > t.alt()) return;
    // Rows farther than this from a joint are not cut by its bisector (for a bend under a right
    // angle: √2 reaches); a sharper bend cuts every row.
    const double pay = 1.5 * r + 1;

    // A chord of a parameter step h strays |a − 2k + b| h² / 4 from the curve.
    const QPointF ikinci = a - 2 * k + b;
    const int n = int(std::clamp(std::ceil(std::sqrt(std::sqrt(nokta(ikinci, ikinci)) / (4 * kSapma))), 1.0,
                                 double(kEnFazlaParca)));
    if (nokta(b - a, b - a) <= 1e-18 && (n == 1 || nokta(k - a, k - a) <= 1e-18)) {
        // Ends that meet: a dot, round all about.
        const Kesen dik(QPointF(1, 0), a, pay);
        uc(t, a, dik, false, yariGenislik, o);
        uc(t, a, dik, true, yariGenislik, o);
        return;
    }
    // The curve's points at i / n, the chords' directions and the joints are worked out only for
    // the chords near the band drawn: a long curve crosses a dozen bands. Per thread, so a call
    // does not clear them: only what it writes is read. Taken by reference once: a thread's own
    // variable in a shared library costs a call at every use.
    struct Parcalar {
        std::array<QPointF, kEnFazlaParca + 1> nokta;
        std::array<QPointF, kEnFazlaParca> yon;
        std::array<Kesen, kEnFazlaParca + 1> eklem;
    };
    thread_local Parcalar parcalarDizisi;
    Parcalar& pc = parcalarDizisi;
    // Points [ilk, son] and the directions of the chords between them.
    const auto hazirla = [&](int ilk, int son) {
        for (int i = ilk; i <= son; ++i) {
            const double s = double(i) / n, z = 1 - s;
            pc.nokta[size_t(i)] = z * z * a + 2 * s * z * k + s * s * b;
        }
        for (int i = ilk; i < son; ++i)
            pc.yon[size_t(i)] = birim(pc.nokta[size_t(i) + 1] - pc.nokta[size_t(i)]);
    };
    // At each joint the bisector of its two segments: a pixel belongs to the segment between
    // the bisectors of its two joints, which is also the segment nearest it, so segments never
    // blend a pixel twice. Between two bisectors the distance to the segment's line is the
    // distance to the curve but for a hair on the outside of a bend. The bisector crosses a
    // segment's reach within r / cos of its angle to the segment's normal from the joint: rows
    // beyond lie wholly on one side. A bend at a right angle or sharper cuts every row.
    const auto eklemKur = [&](int j) {
        // The last joint takes its segment's direction (n ≥ 1: the index is never below zero).
        const size_t yonu = std::min(size_t(j < n ? j : j - 1), pc.yon.size() - 1);
        const QPointF sonra = pc.yon[yonu];
        QPointF normal = sonra;
        if (j > 0 && j < n) {
            const QPointF toplam = pc.yon[size_t(j) - 1] + sonra;
            if (nokta(toplam, toplam) > 1e-12) normal = toplam;
        }
        const double egim = nokta(normal, sonra) / std::sqrt(nokta(normal, normal));
        pc.eklem[size_t(j)] = Kesen(normal, pc.nokta[size_t(j)],
                                    egim > 0.7 ? r / egim + 0.5 : std::numeric_limits<double>::infinity());
    };
    const KapsamaTablosu& kt = tablo();
    const bool tekYan = yariGenislik >= kErisim;
    // The rows' running distance in fixed point: 1/256 of a table step.
    constexpr double kSabit = KapsamaTablosu::kAdim * 256.0;
    const int tabanIndis = int((yariGenislik + kErisim) * kSabit + 128.5);
    const double ust = t.ust() - r, alt = t.alt() + r, sagKenar = t.genislik() + r;
    const int genislik = t.genislik();
    const std::array<std::pair<int, int>, 2> araliklar = kirisAraliklari(a, k, b, n, ust - 1, alt + 1);
    for (const auto& [ilkKiris, sonKiris] : araliklar) {
        if (ilkKiris > sonKiris) continue;
        hazirla(std::max(0, ilkKiris - 1), std::min(n, sonKiris + 2));
        for (int j = ilkKiris; j <= sonKiris + 1; ++j) eklemKur(j);
        for (int s = ilkKiris; s <= sonKiris; ++s) {
            const QPointF u = pc.nokta[size_t(s)], v = pc.nokta[size_t(s) + 1];
            // Most chords of a long curve lie in other bands: the cheapest test first.
            if ((u.y() < ust && v.y() < ust) || (u.y() > alt && v.y() > alt)) continue;
            if ((u.x() < -r && v.x() < -r) || (u.x() > sagKenar && v.x() > sagKenar)) continue;
            const double sx0 = std::max(std::min(u.x(), v.x()) - r, 0.0),
                         sx1 = std::min(std::max(u.x(), v.x()) + r, double(genislik));
            const double sy0 = std::min(u.y(), v.y()) - r, sy1 = std::max(u.y(), v.y()) + r;
            const QPointF d = pc.yon[size_t(s)], dik(-d.y(), d.x());
            const Kesen& bas = pc.eklem[size_t(s)];
            const Kesen& son = pc.eklem[size_t(s) + 1];
            const quint8* satir = kt.satir(dik.x(), dik.y());
            const double dikSabit = -nokta(dik, u);
            // A pixel reaches half its extent across the line beyond it: half a pixel for a line
            // along the grid, half a diagonal across it.
            const double erisim = yariGenislik + (std::abs(dik.x()) + std::abs(dik.y())) / 2 + 1e-9;
            const double ters = std::abs(dik.x()) > 1e-12 ? 1 / dik.x() : 0, yari = std::abs(erisim * ters);
            const int adim = qRound(dik.x() * kSabit);
            const auto [ilkSatir, sonSatir] = satirlar(sy0, sy1, t);
            // Summed, wide enough and not along the rows (the map's own case): each row's reach
            // and first distance in integers from the first row's, 1/2^20 px, with no
            // conversion from a double but at the joints.
            const double orta0 = -(dik.y() * (ilkSatir + 0.5) + dikSabit) * ters - 0.5;
            if (tekYan && t.birikimSatiri(t.ust()) && std::abs(dik.x()) >= 1.0 / 64 &&
                std::abs(orta0) < 1e6) {
                constexpr int kKaydir = 20;
                constexpr qint64 kBir = qint64(1) << kKaydir;
                const qint64 o0 = qRound64(orta0 * kBir), adimY = qRound64(-dik.y() * ters * kBir);
                const qint64 yariF = qRound64(yari * kBir);
                const int solSinir = std::max(0, tavan(std::min(sx0 - 0.5, double(genislik))));
                const int sagSinir = std::min(genislik - 1, taban(std::max(sx1 - 0.5, -1.0)));
                const float* g = o.gecirmez.data();
                for (int y = ilkSatir; y <= sonSatir; ++y) {
                    const qint64 orta = o0 + qint64(y - ilkSatir) * adimY;
                    int ilk = std::max(solSinir, int(-((yariF - orta) >> kKaydir)));
                    int sonX = std::min(sagSinir, int((orta + yariF) >> kKaydir));
                    if (ilk > sonX) continue;
                    const double cy = y + 0.5;
                    if (!(std::abs(cy - u.y()) > bas.pay)) bas.kirp(cy, genislik, true, ilk, sonX);
                    if (!(std::abs(cy - v.y()) > son.pay)) son.kirp(cy, genislik, false, ilk, sonX);
                    if (ilk > sonX) continue;
                    int sabit = int((qint64(adim) * (qint64(ilk) * kBir - orta) + kBir / 2) >> kKaydir);
                    float* toplam = t.birikimSatiri(y);
                    for (int x = ilk; x <= sonX; ++x, sabit += adim)
                        toplam[x] += g[satir[std::clamp((tabanIndis - std::abs(sabit)) >> 8, 0,
                                                        KapsamaTablosu::kSayi - 1)]];
                }
                continue;
            }
            for (int y = ilkSatir; y <= sonSatir; ++y) {
                const double cy = y + 0.5;
                const double satirSabit = dik.y() * cy + dikSabit;
                // Within reach of the line: the band's pixels, then cut by the two joints' lines.
                double sol = sx0, sag = sx1;
                if (ters != 0) {
                    const double orta = -satirSabit * ters;
                    sol = std::max(sol, orta - yari);
                    sag = std::min(sag, orta + yari);
                } else if (std::abs(satirSabit) >= erisim) {
                    continue;
                }
                int ilk = std::max(0, tavan(std::min(sol - 0.5, double(genislik))));
                int sonX = std::min(genislik - 1, taban(std::max(sag - 0.5, -1.0)));
                if (ilk > sonX) continue;
                if (!(std::abs(cy - u.y()) > bas.pay)) bas.kirp(cy, genislik, true, ilk, sonX);
                if (!(std::abs(cy - v.y()) > son.pay)) son.kirp(cy, genislik, false, ilk, sonX);
                if (ilk > sonX) continue;
                const double uzaklik = dik.x() * (ilk + 0.5) + satirSabit;
                // A pixel of no coverage is laid too (what none lays leaves it as it is): cheaper
                // than a branch that guesses wrong.
                if (tekYan) {
                    // In integers along the row: the table's index is the band's edge less the
                    // distance, clamped to the table.
                    const double olcekli = uzaklik * kSabit;
                    int sabit = int(olcekli + (olcekli < 0 ? -0.5 : 0.5));
                    if (float* toplam = t.birikimSatiri(y)) {
                        const float* g = o.gecirmez.data();
                        for (int x = ilk; x <= sonX; ++x, sabit += adim)
                            toplam[x] += g[satir[std::clamp((tabanIndis - std::abs(sabit)) >> 8, 0,
                                                            KapsamaTablosu::kSayi - 1)]];
                    } else {
                        QRgb* piksel = t.pikselSatiri(y);
                        for (int x = ilk; x <= sonX; ++x, sabit += adim)
                            Tuval::ustune(piksel[x],
                                          o.renk[satir[std::clamp((tabanIndis - std::abs(sabit)) >> 8, 0,
                                                                  KapsamaTablosu::kSayi - 1)]]);
                    }
                } else {
                    double z = uzaklik;
                    for (int x = ilk; x <= sonX; ++x, z += dik.x())
                        t.karistir(x, y, o, bant(satir, std::abs(z), yariGenislik));
                }
            }
        }
    }
    // The ends' joints as their segments saw them.
    if (a.y() >= ust && a.y() <= alt) {
        hazirla(0, 1);
        eklemKur(0);
        uc(t, a, pc.eklem[0], false, yariGenislik, o);
    }
    if (b.y() >= ust && b.y() <= alt) {
        hazirla(n - 1, n);
        eklemKur(n);
        uc(t, b, pc.eklem[size_t(n)], true, yariGenislik, o);
    }
}

void ucgen(Tuval& t, const std::array<QPointF, 3>& k, const Murekkep& o) {
    if (o.bos() || !sonlu(k)) return;
    const double alan2 =
        (k[1].x() - k[0].x()) * (k[2].y() - k[0].y()) - (k[1].y() - k[0].y()) * (k[2].x() - k[0].x());
    if (!(std::abs(alan2) >= 1e-12)) return;
    // Each pixel's covered part exactly, from the edges' areas summed along its row: within the
    // triangle's bounds and the band's rows only.
    const double x0 = std::min({k[0].x(), k[1].x(), k[2].x()}), x1 = std::max({k[0].x(), k[1].x(), k[2].x()});
    const double y0 = std::min({k[0].y(), k[1].y(), k[2].y()}), y1 = std::max({k[0].y(), k[1].y(), k[2].y()});
    if (!(x1 > 0 && x0 < t.genislik() && y1 > t.ust() && y0 < t.alt())) return;
    const int sol = taban(std::max(x0, -1.0)), sag = tavan(std::min(x1, double(t.genislik() + 1)));
    const int ust = taban(std::max(y0, double(t.ust()))), alt = tavan(std::min(y1, double(t.alt())));
    const int genislik = sag - sol + 2, yukseklik = alt - ust;
    if (yukseklik <= 0) return;
    thread_local std::vector<float> alanDizisi;
    std::vector<float>& alan = alanDizisi;
    alan.assign(size_t(genislik) * size_t(yukseklik), 0.0F);
    // The parts of an edge beyond the canvas's sides are laid along them: what lies left of a
    // pixel counts the same wherever it is.
    const auto kenar = [&](QPointF p, QPointF q) {
        std::array<double, 4> kesim{0, 1, 1, 1};
        int sayi = 1;
        if (p.x() != q.x())
            for (const double x : {double(sol), double(sag)}) {
                const double s = (x - p.x()) / (q.x() - p.x());
                if (s > 0 && s < 1) kesim[size_t(sayi++)] = s;
            }
        if (sayi == 3 && kesim[2] < kesim[1]) std::swap(kesim[1], kesim[2]);
        kesim[size_t(sayi)] = 1;
        const auto yerel = [&](double s) {
            const QPointF m = p + (q - p) * s;
            return QPointF(std::clamp(m.x(), double(sol), double(sag)) - sol, m.y() - ust);
        };
        for (int i = 0; i < sayi; ++i)
            kenarBiriktir(alan.data(), genislik, yukseklik, yerel(kesim[size_t(i)]),
                          yerel(kesim[size_t(i) + 1]));
    };
    for (size_t i = 0; i < 3; ++i) kenar(k[i], k[(i + 1) % 3]);
    for (int y = 0; y < yukseklik; ++y) {
        const float* satir = alan.data() + qsizetype(y) * genislik;
        float toplam = 0;
        for (int x = 0; x < genislik; ++x) {
            toplam += satir[x];
            const int px = sol + x;
            if (px < 0 || px >= t.genislik()) continue;
            const int kapsama = qRound(std::min(std::abs(toplam), 1.0F) * 255);
            if (kapsama > 0) t.karistir(px, ust + y, o, kapsama);
        }
    }
}

}  // namespace ok_tarayici
