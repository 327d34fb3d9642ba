// The connection finder's person picker over a tree of up to 100,000 people: opening it (the
// sorted copy of every name with its lowered form) and a search typed letter by letter, the
// worst keystroke (nothing found: every name read) and a keystroke that finds many (the walk
// stops at the hundredth). bench/README.md has the figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <memory>

#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "ekranlar/kesfet/baglanti_secici.h"
#include "ortak/ana.h"
#include "ortak/sentetik_veri.h"

namespace {

const Bicim& bicim() {
    static const Bicim b;
    return b;
}

// Real given names and surnames with Turkish letters in place of the generator's "Kişi n".
const char* const kAdlar[] = {"Ayşe",   "Mehmet",  "Fatma",  "Mustafa", "Emine", "Ahmet",
                              "Hatice", "Ali",     "Zeynep", "Hüseyin", "Elif",  "Hasan",
                              "Şule",   "İbrahim", "Özlem",  "İsmail"};
const char* const kSoyadlar[] = {"Yılmaz",  "Kaya",   "Demir", "Şahin", "Çelik", "Yıldız", "Öztürk", "Aydın",
                                 "Özdemir", "Arslan", "Doğan", "Kılıç", "Çetin", "Kara",   "Koç",    "Ünal"};

std::shared_ptr<const AgacVeri> agac(int n) {
    static std::map<int, std::shared_ptr<const AgacVeri>> onbellek;
    auto& v = onbellek[n];
    if (v) return v;
    Kayit cevap = *Kayit::ayristir(sentetik_veri::agacVerisi(n, 20240601));
    sentetik_veri::Rastgele r(91);
    for (Kayit k : cevap["kisiler"].ogeler()) {
        k.ata("ad", QString::fromUtf8(kAdlar[r.sayi(std::size(kAdlar))]));
        k.ata("soyad", QString::fromUtf8(kSoyadlar[r.sayi(std::size(kSoyadlar))]));
    }
    v = std::make_shared<const AgacVeri>(cevap);
    return v;
}

// Opening: the copy sorted by name and the first hundred shown.
void BM_SeciciAc(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    int satir = 0;
    for (auto _ : state) {
        auto m = std::make_unique<BaglantiSeciciModeli>(bicim());
        m->veriAyarla(veri);
        satir = m->rowCount();
        state.PauseTiming();
        m.reset();  // freeing the copy is no part of opening
        state.ResumeTiming();
    }
    state.counters["satir"] = satir;
}

// Typed letter by letter: the time per keystroke.
void BM_TusArama(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    BaglantiSeciciModeli m(bicim());
    m.veriAyarla(veri);
    const QString sorgu = QStringLiteral("ayşe yıl");
    int satir = 0;
    for (auto _ : state) {
        for (qsizetype i = 1; i <= sorgu.size(); ++i) m.suz(sorgu.left(i));
        satir = m.rowCount();
        state.PauseTiming();
        m.suz(QString());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * sorgu.size());
    state.counters["satir"] = satir;
}

// One keystroke each way between two texts: `bulunmaz` none of the names holds (every name is
// read), else one that many hold.
void BM_Tus(benchmark::State& state, bool bulunmaz) {
    const auto veri = agac(int(state.range(0)));
    BaglantiSeciciModeli m(bicim());
    m.veriAyarla(veri);
    const QString a = bulunmaz ? QStringLiteral("xq") : QStringLiteral("ay");
    const QString b = bulunmaz ? QStringLiteral("xqz") : QStringLiteral("ayş");
    bool tek = false;
    for (auto _ : state) {
        m.suz((tek = !tek) ? a : b);
        benchmark::DoNotOptimize(m.rowCount());
    }
}
void BM_TusBulunmaz(benchmark::State& state) { BM_Tus(state, true); }
void BM_TusBulunur(benchmark::State& state) { BM_Tus(state, false); }

#define BOYLAR ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SeciciAc) BOYLAR;
BENCHMARK(BM_TusArama) BOYLAR;
BENCHMARK(BM_TusBulunmaz) BOYLAR;
BENCHMARK(BM_TusBulunur) BOYLAR;

}  // namespace

int main(int argc, char** argv) { return ana::calistir(argc, argv); }
