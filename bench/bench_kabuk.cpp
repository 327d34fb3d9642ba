// The signed-in shell over a tree of 10,000 people, shown with every tab built: what one change
// of the unread counts costs everything that listens to the shared state (goal: at most 2 ms),
// and that it neither builds a screen again nor lays the tree out again (bench/README.md).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "core/cerceve/ekran.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/oturum.h"
#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/kabuk/kabuk.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ortak/ana.h"
#include "ortak/sentetik_veri.h"

namespace {

int kurulumlar() {
    int n = 0;
    for (auto* e : Ekran::acikEkranlar()) n += e->kurulumSayisi();
    return n;
}

int duzenler() {
    int n = 0;
    for (auto* e : Ekran::acikEkranlar())
        if (auto* a = qobject_cast<AgacEkrani*>(e)) n += a->duzenSayisi();
    return n;
}

void BM_SayacDegisimi(benchmark::State& state) {
    Oturum o;
    o.veriYanitla(QByteArray::fromStdString(sentetik_veri::agacVerisi(int(state.range(0)), 20240601)));
    o.servis.yanitla("ozet", YerelYanit::json(R"({"ok":true})"));
    o.servis.yanitla("ani_ozet", YerelYanit::json(R"({"ok":true})"));
    Durum* durum = o.durum.get();

    // Qt calls slots in the order they were connected: the clock starts before any screen's
    // listener of the counts and stops after the last listener of the general signal.
    QElapsedTimer saat;
    double sure = 0;
    QObject::connect(durum, &Durum::sayaclarDegisti, durum, [&] { saat.start(); });

    auto* kabuk = qobject_cast<Kabuk*>(o.rotalar.yuva(kabuk_rotalari::kabuk)(o.baglam));
    o.gezgin->resize(1280, 820);
    o.gezgin->kokIcerikAyarla(kabuk);
    o.gezgin->show();
    o.yukle();
    for (int sekme : {Kabuk::AgacSekmesi, Kabuk::KisilerSekmesi, Kabuk::AnilarSekmesi,
                      Kabuk::DahaFazlaSekmesi, Kabuk::AnaSayfaSekmesi}) {
        kabuk->sekmeSec(sekme);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    QObject::connect(durum, &Durum::degisti, durum, [&] { sure = double(saat.nsecsElapsed()) * 1e-9; });

    const int kurulumOnce = kurulumlar();
    const int duzenOnce = duzenler();
    int sayi = 0;
    for (auto _ : state) {
        sayi = sayi % 50 + 1;
        o.servis.yanitla("bildirimler",
                         YerelYanit::json("{\"ok\":true,\"okunmamis\":" + QByteArray::number(sayi) + "}"));
        sure = -1;
        bekle(durum->bildirimSay());
        if (sure < 0 || durum->bildirimSayisi() != sayi) {
            state.SkipWithError("the count did not change");
            break;
        }
        state.SetIterationTime(sure);
    }
    state.counters["ekran_kurulumu"] = kurulumlar() - kurulumOnce;
    state.counters["agac_duzeni"] = duzenler() - duzenOnce;
}
BENCHMARK(BM_SayacDegisimi)->Arg(200)->Arg(2000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ana::calistir(argc, argv); }
