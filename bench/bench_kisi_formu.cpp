// The free-standing person form over a tree of up to 100,000 people: from its making to its
// first frame on screen, with its three pickers over the whole tree (goal: at most 200 ms at
// 100,000 people; bench/README.md).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "core/model/agac_veri.h"
#include "core/model/durum.h"
#include "destek/oturum.h"
#include "ekranlar/kisi/kisi_form/kisi_form_ekrani.h"
#include "ortak/ana.h"
#include "ortak/sentetik_veri.h"

namespace {

void BM_SerbestFormAcilisi(benchmark::State& state) {
    Oturum o;
    const Kayit cevap = *Kayit::ayristir(sentetik_veri::agacVerisi(int(state.range(0)), 20240601));
    o.durum->yerelAgacKur(*Kayit::ayristir(R"({"id":5,"ad":"Sentetik","rol":"sahip","rol_seviye":3})"),
                          std::make_shared<const AgacVeri>(cevap));
    for (auto _ : state) {
        QElapsedTimer saat;
        saat.start();
        auto* form = new KisiFormEkrani(o.baglam, KisiFormIstegi{});
        form->resize(480, 900);
        form->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form->grab());
        state.SetIterationTime(double(saat.nsecsElapsed()) * 1e-9);
        delete form;
        QCoreApplication::processEvents();
    }
    state.counters["kisi"] = double(cevap["kisiler"].boyut());
}
BENCHMARK(BM_SerbestFormAcilisi)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ana::calistir(argc, argv); }
