// Decoding and indexing a `veri` answer, and every query over every person, for trees of
// 1,000 to 100,000 people (bench/README.md has the figures).
#include <benchmark/benchmark.h>

#include <map>

#include "core/model/agac_veri.h"
#include "ortak/bellek.h"
#include "ortak/sentetik_veri.h"

namespace {

const std::string& metin(int n) {
    static std::map<int, std::string> onbellek;
    auto& s = onbellek[n];
    if (s.empty()) s = sentetik_veri::agacVerisi(n, 20240601);
    return s;
}

Kayit cozumle(const std::string& s) {
    auto k = Kayit::ayristir(s);
    if (!k) throw std::runtime_error("synthetic answer is not JSON");
    return *k;
}

void BM_Cozumle(benchmark::State& state) {
    const std::string& s = metin(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(cozumle(s));
    state.counters["MB"] = double(s.size()) / 1e6;
}

void BM_Dizinle(benchmark::State& state) {
    const Kayit k = cozumle(metin(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(AgacVeri(k));
}

// Decode and index together, with the memory it takes: the peak of what operator new
// holds above the start (the parse and the index) and the heap still held afterwards.
void BM_CozumleVeDizinle(benchmark::State& state) {
    const std::string& s = metin(int(state.range(0)));
    {
        const size_t oncekiYeni = bellek::yeniCanli(), oncekiYigin = bellek::yiginCanli();
        bellek::tepeSifirla();
        auto veri = std::make_shared<const AgacVeri>(cozumle(s));
        state.counters["tepe_MB"] = double(bellek::yeniTepe() - oncekiYeni) / 1e6;
        state.counters["tutulan_MB"] = double(bellek::yiginCanli() - oncekiYigin) / 1e6;
        state.counters["kisi"] = double(veri->kisiler().size());
    }
    for (auto _ : state) benchmark::DoNotOptimize(std::make_shared<const AgacVeri>(cozumle(s)));
}

// Every query of the index for every person (and every family's children).
void BM_Sorgular(benchmark::State& state) {
    const AgacVeri v(cozumle(metin(int(state.range(0)))));
    std::vector<qint64> kisiler, aileler;
    for (const Kayit& k : v.kisiler()) kisiler.push_back(k.kimlik("id"));
    for (const Kayit& a : v.aileler()) aileler.push_back(a.kimlik("id"));
    for (auto _ : state) {
        size_t toplam = 0;
        for (const qint64 p : kisiler) {
            toplam += v.esler(p).size() + v.ebeveynler(p).size() + v.cocuklarOf(p).size();
            toplam += size_t(v.ustAta(p, u"anne", 10) + v.ustAta(p, u"baba", 10));
            toplam += size_t(v.akrAd(p).size() + v.akrAciklama(p).size() + v.akrTur(p).size());
            toplam += size_t(v.eslerinAileleri(p).size() + v.kisiAileleri(p).size());
            toplam += v.kisiById(p).yok() ? 0 : 1;
        }
        for (const qint64 a : aileler) toplam += size_t(v.aileCocuklari(a).size()) + (v.aileVar(a) ? 1 : 0);
        benchmark::DoNotOptimize(toplam);
    }
    state.counters["kisi"] = double(kisiler.size());
}

#define BOYUTLAR Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Cozumle)->BOYUTLAR;
BENCHMARK(BM_Dizinle)->BOYUTLAR;
BENCHMARK(BM_CozumleVeDizinle)->BOYUTLAR;
BENCHMARK(BM_Sorgular)->BOYUTLAR;

}  // namespace

BENCHMARK_MAIN();
