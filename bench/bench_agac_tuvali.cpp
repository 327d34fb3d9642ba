// The tree canvas: frame time of a scripted pan over large synthetic trees in a 1280 × 820
// view at three zoom levels, and the time of a hit test (tap, tooltip, accessible item).
// Painted offscreen into an image, the way the canvas paints its exposed rectangle.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>

#include "agac/agac_boyaci.h"
#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "ortak/sentetik_veri.h"

namespace {

namespace sv = sentetik_veri;
using namespace agac_duzen;

constexpr int gorunumGenislik = 1280, gorunumYukseklik = 820;

std::shared_ptr<const AgacSahnesi> sahne(const std::string& ad) {
    static const Bicim bicim;
    static std::map<std::string, std::shared_ptr<const AgacSahnesi>> onbellek;
    auto it = onbellek.find(ad);
    if (it == onbellek.end()) {
        const sv::Yuk yuk = ad == "L1_43690" ? sv::dalli(4, 8, size_t(-1)) : sv::dalli(5, 8, 100000);
        auto veri = std::make_shared<const AgacVeri>(*Kayit::ayristir(yuk.json));
        auto duzen = std::make_shared<const Duzen>(duzenHesapla(*veri, yuk.kok, yuk.derinlik));
        it = onbellek.emplace(ad, std::make_shared<const AgacSahnesi>(duzen, veri, bicim)).first;
    }
    return it->second;
}

// 100 frames, 24 screen pixels apart, from the middle of the canvas to the right and a
// little up, as a drag would go; the bottom of the canvas at the bottom of the view, where
// the deepest generations stand densest.
void BM_Kare(benchmark::State& state, const std::string& ad, double olcek) {
    const auto s = sahne(ad);
    QImage resim(gorunumGenislik, gorunumYukseklik, QImage::Format_ARGB32_Premultiplied);
    const QSizeF tuval = s->boyut();
    const double x0 = -tuval.width() / 2 * olcek, y0 = gorunumYukseklik - 8 - tuval.height() * olcek;
    double kartlar = 0;
    int kare = 0;
    for (auto _ : state) {
        const int i = kare++ % 100;
        const QTransform t(olcek, 0, 0, olcek, x0 - i * 24, y0 - i * 2);
        QPainter p(&resim);
        p.fillRect(resim.rect(), Qt::white);
        p.setTransform(t);
        const QRectF alan = t.inverted().mapRect(QRectF(resim.rect())) & QRectF(QPointF(), tuval);
        agac_boyaci::boya(p, *s, alan);
        p.end();
        kartlar += double(s->kartlarIcinde(alan).size());
        benchmark::DoNotOptimize(resim.constBits());
    }
    state.counters["kart/kare"] = benchmark::Counter(kartlar / double(kare));
    state.counters["kisi"] = double(s->veri().kisiler().size());
}

// 10,000 points spread over the whole canvas, a third of them on cards.
void BM_Isabet(benchmark::State& state, const std::string& ad) {
    const auto s = sahne(ad);
    sv::Rastgele r(7);
    std::vector<QPointF> noktalar;
    const auto& kartlar = s->duzen().kartlar;
    for (int i = 0; i < 10000; ++i) {
        if (i % 3 == 0) {
            const QRectF k = s->kartAlani(size_t(r.sayi(kartlar.size())));
            noktalar.emplace_back(k.left() + double(r.sayi(168)), k.top() + double(r.sayi(66)));
        } else {
            noktalar.emplace_back(double(r.sayi(quint64(s->boyut().width()))),
                                  double(r.sayi(quint64(s->boyut().height()))));
        }
    }
    int isabet = 0;
    for (auto _ : state) {
        for (const QPointF& n : noktalar) isabet += s->isabet(n).tur != AgacSahnesi::Isabet::Tur::hic;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * qint64(noktalar.size()));
    state.counters["isabet_orani"] = double(isabet) / double(state.iterations() * noktalar.size());
}

// Building the scene of one person with `es` unions: the brackets over the spouse row grow
// with the union's place, so their total width is quadratic in `es` while the build must not be.
void BM_SahneKur(benchmark::State& state) {
    static const Bicim bicim;
    const sv::Yuk yuk = sv::merkezler(0, int(state.range(0)));
    auto veri = std::make_shared<const AgacVeri>(*Kayit::ayristir(yuk.json));
    auto duzen = std::make_shared<const Duzen>(duzenHesapla(*veri, yuk.kok, yuk.derinlik));
    for (auto _ : state) {
        AgacSahnesi s(duzen, veri, bicim);
        benchmark::DoNotOptimize(&s);
    }
    state.counters["cizgi"] = double(duzen->cizgiler.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    for (const std::string ad : {"L1_43690", "L1_100000"}) {
        for (double olcek : {1.0, 0.2, 0.15})
            benchmark::RegisterBenchmark(
                ("Kare/" + ad + "/olcek:" + std::to_string(olcek).substr(0, 4)).c_str(), BM_Kare, ad, olcek)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Isabet_10000/" + ad).c_str(), BM_Isabet, ad)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("SahneKur/birlik", BM_SahneKur)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
