// The new-question form over a tree of up to 100,000 people: from its making to its person
// choice's list open on screen (goal: at most 100 ms at 100,000 people; bench/README.md).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>

#include "core/model/agac_veri.h"
#include "core/model/durum.h"
#include "destek/oturum.h"
#include "ekranlar/sosyal/sorular/soru_formu.h"
#include "ortak/ana.h"
#include "ortak/sentetik_veri.h"

namespace {

void BM_SoruFormuKisiSecimi(benchmark::State& state) {
    Oturum o;
    // The fixed seed gives each run the same tree. It is built and installed once, outside the
    // measured time.
    const Kayit cevap = *Kayit::ayristir(sentetik_veri::agacVerisi(int(state.range(0)), 20240601));
    o.durum->yerelAgacKur(*Kayit::ayristir(R"({"id":5,"ad":"Sentetik","rol":"sahip","rol_seviye":3})"),
                          std::make_shared<const AgacVeri>(cevap));
    for (auto _ : state) {
        QElapsedTimer saat;
        saat.start();
        auto* form = new SoruFormu(o.baglam);
        form->resize(480, 900);
        form->show();
        // Lets the form be shown and laid out before its list opens, as it is for a user.
        QCoreApplication::processEvents();
        auto* kutu = form->findChild<QComboBox*>(QStringLiteral("ilgiliKisi"));
        kutu->showPopup();
        QCoreApplication::processEvents();
        // Painting the form into a pixmap belongs to the measured time; closing and deleting it,
        // below, does not.
        benchmark::DoNotOptimize(form->grab());
        state.SetIterationTime(double(saat.nsecsElapsed()) * 1e-9);
        kutu->hidePopup();
        // The form has no parent, so each round must delete it, or the next would run with the old
        // forms still alive.
        delete form;
        QCoreApplication::processEvents();
    }
    // Counted from the answer itself rather than taken from the argument.
    state.counters["kisi"] = double(cevap["kisiler"].boyut());
}
BENCHMARK(BM_SoruFormuKisiSecimi)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ana::calistir(argc, argv); }
