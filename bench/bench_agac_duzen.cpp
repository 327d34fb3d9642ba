// The tree layout on the workloads L1–L6 (bench/README.md), and a file mode that lays out
// any `veri` answer:  bench_agac_duzen --veri FILE --kok ID --derinlik N [--json]
#include <benchmark/benchmark.h>

#include <QFile>
#include <algorithm>
#include <boost/json.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "agac/agac_duzen.h"
#include "core/model/agac_veri.h"
#include "ortak/bellek.h"
#include "ortak/sentetik_veri.h"

namespace {

using namespace agac_duzen;
namespace sv = sentetik_veri;

// A generated workload together with the index built from its JSON, kept together so that repeated
// runs reuse both.
struct Hazir {
    sv::Yuk yuk;
    std::shared_ptr<const AgacVeri> veri;
};

// Maps each name to a generator rather than to data, so a large tree is built only when a
// benchmark asks for it. The names are also the keys for hazir and part of the benchmark names;
// kaydet repeats two of them literally.
const std::map<std::string, std::function<sv::Yuk()>>& yukler() {
    static const std::map<std::string, std::function<sv::Yuk()>> y = {
        {"L1_dalli_4x8", [] { return sv::dalli(4, 8, size_t(-1)); }},
        {"L1_dalli_5x8_100k", [] { return sv::dalli(5, 8, 100000); }},
        {"L2_yeniden_evlilik", [] { return sv::yenidenEvlilik(100000); }},
        {"L3_akraba_evliligi", [] { return sv::akrabaEvliligi(100000); }},
        {"L4_kardes_sirasi", [] { return sv::kardesSirasi(1000); }},
        {"L5_merkezler", [] { return sv::merkezler(20000, 2000); }},
        {"L6_zincir_100k", [] { return sv::zincir(100000); }},
        {"L6_zincir_8", [] { return sv::zincir(8); }},
    };
    return y;
}

// Google Benchmark may call one benchmark function several times while it settles the iteration
// count, so the workload is built once and cached. References into a std::map survive later
// insertions, which lets callers hold the result. A name not in yukler() makes at() throw.
const Hazir& hazir(const std::string& ad) {
    static std::map<std::string, Hazir> onbellek;
    auto it = onbellek.find(ad);
    if (it == onbellek.end()) {
        Hazir h{yukler().at(ad)(), nullptr};
        h.veri = std::make_shared<const AgacVeri>(*Kayit::ayristir(h.yuk.json));
        it = onbellek.emplace(ad, std::move(h)).first;
    }
    return it->second;
}

// Time per layout, with what the result holds and the peak the call needs, per card.
void BM_Duzen(benchmark::State& state, const std::string& ad) {
    const Hazir& h = hazir(ad);
    {
        // These readings are taken outside the timed loop. The peak is reset before the call so
        // that building the workload does not count, and `d` must still be alive when the live
        // bytes are read, or the result would be missing from the difference.
        const size_t once = bellek::yeniCanli();
        bellek::tepeSifirla();
        const size_t sayiOnce = bellek::yeniSayisi();
        const Duzen d = duzenHesapla(*h.veri, h.yuk.kok, h.yuk.derinlik);
        // At least 1, so an empty layout does not divide by zero. A growth of 200000 bytes over
        // 1000 cards is reported as 200.
        const double kart = double(std::max<size_t>(1, d.kartlar.size()));
        state.counters["kisi"] = double(h.yuk.kisiSayisi);
        state.counters["kart"] = double(d.kartlar.size());
        state.counters["cizgi"] = double(d.cizgiler.size());
        state.counters["halka"] = double(d.halkalar.size());
        state.counters["B/kart_sonuc"] = double(bellek::yeniCanli() - once) / kart;
        state.counters["B/kart_tepe"] = double(bellek::yeniTepe() - once) / kart;
        state.counters["ayirma"] = double(bellek::yeniSayisi() - sayiOnce);
    }
    // No growth over repeated calls: what is held after 100 calls equals what was held before.
    {
        // The block above has ended, so its layout is released and not part of this baseline.
        const size_t once = bellek::yeniCanli(), rssOnce = bellek::rss();
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(duzenHesapla(*h.veri, h.yuk.kok, h.yuk.derinlik));
        // Both readings are unsigned; they are made signed before subtracting so that a shrink
        // shows as a small negative number instead of a huge one.
        state.counters["buyume_B"] = double(qint64(bellek::yeniCanli()) - qint64(once));
        state.counters["rss_buyume_kB"] = double(qint64(bellek::rss()) - qint64(rssOnce)) / 1024;
    }
    // Only this loop is timed. Each result is a temporary, so releasing it is part of the measured
    // time.
    for (auto _ : state) benchmark::DoNotOptimize(duzenHesapla(*h.veri, h.yuk.kok, h.yuk.derinlik));
}

// Building the index that the layout reads, from the parsed answer.
void BM_AgacVeriKur(benchmark::State& state, const std::string& ad) {
    const Hazir& h = hazir(ad);
    // Parsed ahead of the loop, so the time is that of the index alone and not of reading JSON.
    const Kayit k = *Kayit::ayristir(h.yuk.json);
    for (auto _ : state) benchmark::DoNotOptimize(AgacVeri(k));
    state.counters["kisi"] = double(h.yuk.kisiSayisi);
}

// Registers at run time, giving names such as "BM_Duzen/L6_zincir_8" that --benchmark_filter can
// select. It has to run before RunSpecifiedBenchmarks, which sees only what is registered by then.
void kaydet() {
    for (const auto& [ad, _] : yukler())
        benchmark::RegisterBenchmark(("BM_Duzen/" + ad).c_str(), BM_Duzen, ad)->Unit(benchmark::kMillisecond);
    for (const char* ad : {"L1_dalli_5x8_100k", "L6_zincir_100k"})
        benchmark::RegisterBenchmark((std::string("BM_AgacVeriKur/") + ad).c_str(), BM_AgacVeriKur,
                                     std::string(ad))
            ->Unit(benchmark::kMillisecond);
}

// File mode ---------------------------------------------------------------------------

// Coordinates are whole numbers: written as integers, reals only should one not be.
boost::json::value sayi(double v) {
    // The bound is 2^53, below which a double holds every whole number exactly. So 120.0 is
    // written as 120 and 120.5 stays a real; NaN and infinities fail the test and stay reals too.
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return qint64(v);
    return v;
}

boost::json::value duzenJson(const Duzen& d) {
    namespace js = boost::json;
    // In the calls below Boost.JSON turns a braced list into an object when every element is a
    // pair starting with a string. The points are therefore spelled js::array, which keeps them as
    // [x, y].
    js::array kartlar, cizgiler, halkalar;
    for (const auto& k : d.kartlar)
        kartlar.push_back({{"kisi_id", k.kisiId},
                           {"x", sayi(k.x)},
                           {"y", sayi(k.y)},
                           {"ref", k.ref},
                           {"ust", k.ust},
                           {"gizli", k.gizli}});
    for (const auto& c : d.cizgiler) {
        js::array noktalar;
        for (const QPointF& p : c.noktaDizisi()) noktalar.push_back(js::array{sayi(p.x()), sayi(p.y())});
        cizgiler.push_back({{"tur", turAdi(c.cizgiTuru)}, {"noktalar", std::move(noktalar)}});
    }
    for (const auto& h : d.halkalar)
        halkalar.push_back(
            {{"merkez", js::array{sayi(h.merkez.x()), sayi(h.merkez.y())}}, {"bitti", h.bitti}});
    // The bounds are written as left, top, right, bottom; a reader of the output depends on that
    // order.
    return {{"kartlar", std::move(kartlar)},
            {"cizgiler", std::move(cizgiler)},
            {"halkalar", std::move(halkalar)},
            {"en_derin_kusak", d.enDerinKusak},
            {"sinir", js::array{sayi(d.sinir.sol), sayi(d.sinir.ust), sayi(d.sinir.sag), sayi(d.sinir.alt)}}};
}

// Returns the process's exit code: 1 when the file cannot be read, parsed or indexed, else 0.
int dosyaKipi(const char* yol, qint64 kok, int derinlik, bool json) {
    QFile f(QString::fromLocal8Bit(yol));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", yol);
        return 1;
    }
    const auto k = Kayit::ayristir(f.readAll());
    if (!k) {
        std::fprintf(stderr, "%s is not JSON\n", yol);
        return 1;
    }
    std::shared_ptr<const AgacVeri> veri;
    // Text can be valid JSON and still not be an answer the index accepts; that case ends with the
    // exception's message. Other exceptions pass through.
    try {
        veri = std::make_shared<const AgacVeri>(*k);
    } catch (const AgacVeriHatasi& h) {
        std::fprintf(stderr, "%s\n", h.what());
        return 1;
    }
    // Median of 21 runs.
    std::vector<double> sureler;
    // Declared outside the loop because the last run's layout is the one counted and printed
    // below.
    Duzen d;
    for (int i = 0; i < 21; ++i) {
        const auto bas = std::chrono::steady_clock::now();
        d = duzenHesapla(*veri, kok, derinlik);
        sureler.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count());
    }
    // Index 10 of 21 has ten values on either side, and nth_element puts the right one there
    // without a full sort. A different number of runs needs a different index here and in the
    // print.
    std::nth_element(sureler.begin(), sureler.begin() + 10, sureler.end());
    // With --json the layout goes to stdout and the figures to stderr, so the JSON stays clean.
    std::fprintf(json ? stderr : stdout,
                 "kartlar %zu, cizgiler %zu, halkalar %zu, en derin kusak %d; %.3f ms per layout\n",
                 d.kartlar.size(), d.cizgiler.size(), d.halkalar.size(), d.enDerinKusak, sureler[10]);
    if (json) std::printf("%s\n", boost::json::serialize(duzenJson(d)).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* veri = nullptr;
    const char* kok = nullptr;
    const char* derinlik = nullptr;
    bool json = false;
    // Arguments not matched here are left in argv for the benchmark library. An option that needs
    // a value but comes last is not matched either.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--veri") && i + 1 < argc)
            veri = argv[++i];
        else if (!std::strcmp(argv[i], "--kok") && i + 1 < argc)
            kok = argv[++i];
        else if (!std::strcmp(argv[i], "--derinlik") && i + 1 < argc)
            derinlik = argv[++i];
        else if (!std::strcmp(argv[i], "--json"))
            json = true;
    }
    // Any one of the three options selects file mode, which then demands them all. --json alone
    // does not: it reaches the benchmark library, which reports it as unrecognized.
    if (veri || kok || derinlik) {
        char* son = nullptr;
        const qint64 kokId = kok ? std::strtoll(kok, &son, 10) : 0;
        // The order matters: `son` is still null when --kok is missing, and `!kok` ends the test
        // before it is read. For "12a" strtoll stops at the "a", so `*son` is not zero and the
        // usage is shown.
        if (!veri || !kok || !derinlik || *son) {
            std::fprintf(stderr, "usage: %s --veri FILE --kok ID --derinlik N [--json]\n", argv[0]);
            return 2;
        }
        const long n = std::strtol(derinlik, &son, 10);
        // The range is checked while the value is still a long, so the cast to int below cannot
        // change it; an overflowing number comes back from strtol as a limit of long and is
        // refused here.
        if (*son || n < 0 || n > 1000000) {
            std::fprintf(stderr, "--derinlik takes a number of generations\n");
            return 2;
        }
        return dosyaKipi(veri, kokId, int(n), json);
    }
    kaydet();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the library's own flags from argv by now, so whatever remains is a
    // mistyped argument and stops the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
