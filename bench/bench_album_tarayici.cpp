// The album scanner's device-side work on synthetic page photos (a beige page with three photos
// on a dark table, grain and a shadow): corner detection with its decode, its parts, and the
// straightening with its PNG encode timed apart.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/model/album_tarayici.h"
#include "destek/sentetik_album.h"
#include "ortak/bellek.h"

using album_tarayici::Koseler;

namespace {

// Encodes into memory through a buffer opened on `bayt`, so the returned array holds the whole
// file. A `kalite` of -1 leaves the quality to Qt's default for the format.
QByteArray kodla(const QImage& resim, const char* bicim, int kalite = -1) {
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, bicim, kalite);
    return bayt;
}

QImage sahne(QSize boyut, double derece) {
    return sentetik_album::ciz({boyut, sentetik_album::donukDikdortgen(boyut, 0.7, derece), 10, true, 3});
}

// The picture is drawn and encoded at the first call and kept until the process ends, so every
// benchmark reads the same bytes. Being local to the function, it is not built before main has
// made the QGuiApplication.
const QByteArray& jpeg4000() {
    static const QByteArray b = kodla(sahne({4000, 3000}, 6), "jpg", 90);
    return b;
}
const QByteArray& png3000() {
    static const QByteArray b = kodla(sahne({3000, 3000}, 6), "png");
    return b;
}

// B1: what the scanner waits for after a pick, decode to 240 included.
void BM_KoseBulJpeg(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(album_tarayici::albumKoseBul(jpeg4000(), 4000, 3000));
    s.counters["bytes"] = double(jpeg4000().size());
}
void BM_Coz240Jpeg(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(album_tarayici::albumCoz(jpeg4000(), 240));
}
void BM_KoseBulKopyadan(benchmark::State& s) {
    // Decoded ahead of the loop, so the gap to BM_KoseBulJpeg is roughly what the decode costs.
    const QImage kopya = album_tarayici::albumCoz(jpeg4000(), 240);
    for (auto _ : s) benchmark::DoNotOptimize(album_tarayici::albumKoseBul(kopya, 4000, 3000));
}
// The page the editor shows and every crop draws from.
void BM_TamCozJpeg(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(album_tarayici::albumCoz(jpeg4000()));
}

// B2: PNG has no scaled decode.
void BM_KoseBulPng(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(album_tarayici::albumKoseBul(png3000(), 3000, 3000));
    s.counters["bytes"] = double(png3000().size());
}

// B3: every inner pixel a point (232 × (hs − 8)); one index array with nth_element per key
// against four sorted copies.
QImage icDolu(int hs) {
    // The bright block reaches one pixel further on each side than the points BM_SecimDortSiralama
    // lists: x 3 to 236 here, 4 to 235 there.
    QImage r(240, hs, QImage::Format_RGB32);
    r.fill(QColor(30, 30, 30));
    for (int y = 3; y < hs - 3; ++y)
        for (int x = 3; x < 237; ++x) r.setPixel(x, y, qRgb(250, 250, 250));
    return r;
}
void BM_SecimNthElement(benchmark::State& s) {
    const QImage kopya = icDolu(int(s.range(0)));
    // The full size given is ten times the copy in both directions, 2400 × 1600 for a height of
    // 160, so the proportions agree.
    for (auto _ : s)
        benchmark::DoNotOptimize(album_tarayici::albumKoseBul(kopya, 2400, 10.0 * kopya.height()));
}
void BM_SecimDortSiralama(benchmark::State& s) {
    const int hs = int(s.range(0));
    std::vector<std::pair<double, double>> noktalar;
    for (int y = 4; y <= hs - 5; ++y)
        for (int x = 4; x <= 235; ++x) noktalar.emplace_back(x, y);
    // The rank to pick, cut to a whole number: a height of 160 gives 232 × 152 = 35,264 points and
    // k = 17, a height of 180 gives 39,904 points and k = 19.
    const size_t n = noktalar.size(), k = size_t(double(n) * 0.0005);
    for (auto _ : s) {
        double toplam = 0;
        for (int anahtar = 0; anahtar < 4; ++anahtar) {
            // Each key sorts its own copy from the same starting order; the copying is part of the
            // measured time.
            auto kopya = noktalar;
            std::sort(kopya.begin(), kopya.end(), [&](const auto& a, const auto& b) {
                // Even keys order by x + y, odd ones by x − y. Keys 0 and 1 read rank k from the
                // low end, keys 2 and 3 from the high end, which gives top left, bottom left,
                // bottom right and top right in turn.
                return anahtar % 2 ? a.first - a.second < b.first - b.second
                                   : a.first + a.second < b.first + b.second;
            });
            toplam += kopya[anahtar < 2 ? k : n - 1 - k].first;
        }
        benchmark::DoNotOptimize(toplam);
    }
    s.counters["points"] = double(n);
}

// B4: the width cap's worst case, a 30 × 3000 strip (a copy 240 × 24,000).
void BM_SeritPng(benchmark::State& s) {
    QImage serit(30, 3000, QImage::Format_RGB32);
    serit.fill(QColor(30, 30, 30));
    for (int y = 100; y < 2900; ++y)
        for (int x = 5; x < 25; ++x) serit.setPixel(x, y, qRgb(240, 240, 230));
    const QByteArray bayt = kodla(serit, "png");
    size_t tepe = 0;
    for (auto _ : s) {
        const size_t once = bellek::rss();
        bellek::tepeSifirla();
        benchmark::DoNotOptimize(album_tarayici::albumKoseBul(bayt, 30, 3000));
        // Keeps the largest growth of all iterations. The sizes are unsigned, so a peak at or
        // below the starting value counts as 0 instead of wrapping round.
        tepe = std::max(tepe, bellek::rssTepe() > once ? bellek::rssTepe() - once : 0);
    }
    s.counters["peak_rss_growth_MB"] = double(tepe) / 1e6;
}

// B5 / B6: straightening, its parts, the encode apart.
struct Duzeltme {
    QImage kaynak;
    Koseler koseler;
    int ceyrek;
};
const Duzeltme& b5() {
    // Corners run top left, top right, bottom right, bottom left.
    static const Duzeltme d{album_tarayici::albumCoz(jpeg4000()),
                            {QPointF(40, 30), QPointF(3970, 20), QPointF(3990, 2980), QPointF(10, 2960)},
                            0};
    return d;
}
const Duzeltme& b6() {
    // A strong perspective: the top edge is 1600 wide, the bottom edge 2980.
    static const Duzeltme d{sahne({3000, 3000}, 0),
                            {QPointF(700, 100), QPointF(2300, 100), QPointF(2990, 2990), QPointF(10, 2990)},
                            1};
    return d;
}
void BM_Homografi(benchmark::State& s) {
    // The target is half the longer edges of the quadrilateral, about 3980 along the bottom and
    // 2960 on the right.
    for (auto _ : s) benchmark::DoNotOptimize(album_tarayici::albumHomografi(b5().koseler, 1990, 1480));
}
void BM_DuzeltB5(benchmark::State& s) {
    const bool canlandir = s.range(0) != 0;
    for (auto _ : s)
        benchmark::DoNotOptimize(
            album_tarayici::albumDuzelt(b5().kaynak, b5().koseler, b5().ceyrek, canlandir));
}
void BM_Canlandir(benchmark::State& s) {
    const QImage cikti = album_tarayici::albumDuzelt(b5().kaynak, b5().koseler, 0, false);
    for (auto _ : s) {
        s.PauseTiming();
        // The colour step changes its image in place, so each round needs an untouched one. A
        // plain assignment would share the pixels and move the deep copy into the timed part.
        QImage kopya = cikti.copy();
        s.ResumeTiming();
        album_tarayici::renkleriCanlandir(kopya);
        benchmark::DoNotOptimize(kopya);
    }
}
void BM_DuzeltB6(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(album_tarayici::albumDuzelt(b6().kaynak, b6().koseler, b6().ceyrek, true));
}
// B7: Qt's PNG quality q gives zlib level (100 − q)·9/91: 100 → 0, 80 → 1, 35 → 6, 0 → 9.
void BM_PngKodla(benchmark::State& s) {
    const QImage cikti = album_tarayici::albumDuzelt(b5().kaynak, b5().koseler, 0, true);
    // Declared outside the loop so that the last encoding's size can be reported beside its time.
    QByteArray bayt;
    for (auto _ : s) {
        bayt = album_tarayici::pngYap(cikti, int(s.range(0)));
        benchmark::DoNotOptimize(bayt);
    }
    s.counters["bytes"] = double(bayt.size());
}

}  // namespace

BENCHMARK(BM_KoseBulJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Coz240Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KoseBulKopyadan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TamCozJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KoseBulPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecimNthElement)->Arg(160)->Arg(180)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecimDortSiralama)->Arg(160)->Arg(180)->Unit(benchmark::kMillisecond);
// A fixed count, so the reported peak is the largest of three runs.
BENCHMARK(BM_SeritPng)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Homografi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuzeltB5)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Canlandir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuzeltB6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngKodla)->Arg(100)->Arg(80)->Arg(35)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Set before the application is constructed, because Qt chooses its platform plugin there; a
    // value already in the environment is replaced.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
