// The people list over a tree of up to 100,000 people: making its keys, filtering by a
// search typed letter by letter and by a chip, switching the sort, and painting one screen
// of rows (bench/README.md has the figures).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <map>

#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "ekranlar/kisiler/kisi_listesi.h"
#include "ekranlar/kisiler/kisi_satiri.h"
#include "ortak/ana.h"
#include "ortak/dongu.h"
#include "ortak/sentetik_veri.h"

namespace {

// The display formats of a session with default preferences.
const Bicim& bicim() {
    static const Bicim b;
    return b;
}

// The shared generator names everyone "Kişi n Soyad m"; real names with Turkish letters,
// nicknames, maiden names and death states make the keys and the search realistic.
const char* const kAdlar[] = {"Ayşe",   "Mehmet",  "Fatma",  "Mustafa", "Emine", "Ahmet",
                              "Hatice", "Ali",     "Zeynep", "Hüseyin", "Elif",  "Hasan",
                              "Şule",   "İbrahim", "Özlem",  "İsmail",  "Gül",   "Ömer",
                              "Çiğdem", "Yusuf",   "Ümran",  "Osman",   "Sevgi", "Murat"};
const char* const kSoyadlar[] = {"Yılmaz",  "Kaya",    "Demir",   "Şahin",  "Çelik", "Yıldız", "Yıldırım",
                                 "Öztürk",  "Aydın",   "Özdemir", "Arslan", "Doğan", "Kılıç",  "Aslan",
                                 "Çetin",   "Kara",    "Koç",     "Kurt",   "Özkan", "Şimşek", "Polat",
                                 "Öz",      "Erdoğan", "Güneş",   "Akın",   "Ünal",  "Bulut",  "Keskin",
                                 "Ağaoğlu", "İnce",    "Zorlu",   "Ekinci"};

std::shared_ptr<const AgacVeri> agac(int n) {
    static std::map<int, std::shared_ptr<const AgacVeri>> onbellek;
    auto& v = onbellek[n];
    if (v) return v;
    Kayit cevap = *Kayit::ayristir(sentetik_veri::agacVerisi(n, 20240601));
    sentetik_veri::Rastgele r(77);
    for (Kayit k : cevap["kisiler"].ogeler()) {
        k.ata("ad", QString::fromUtf8(kAdlar[r.sayi(std::size(kAdlar))]));
        k.ata("soyad", QString::fromUtf8(kSoyadlar[r.sayi(std::size(kSoyadlar))]));
        if (r.olasilik(0.05)) k.ata("lakap", QStringLiteral("Tonton"));
        if (r.olasilik(0.2))
            k.ata("kizlik_soyadi", QString::fromUtf8(kSoyadlar[r.sayi(std::size(kSoyadlar))]));
        if (r.olasilik(0.3)) k.ata("vefat_durum", "vefat");
        if (r.olasilik(0.1)) k.ata("bagli", true);
    }
    v = std::make_shared<const AgacVeri>(cevap);
    return v;
}

// Keys of every person and the name order, as a new tree arrives.
void BM_ModelKur(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    for (auto _ : state) {
        KisiListesiModeli m(bicim());
        m.veriAyarla(veri);
        benchmark::DoNotOptimize(m.rowCount());
    }
}

// A search typed letter by letter from the empty field: one filtering per letter.
void BM_AramaYaz(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    KisiListesiModeli m(bicim());
    m.veriAyarla(veri);
    const QString sorgu = QStringLiteral("ayşe yıl");
    int bulunan = 0;
    for (auto _ : state) {
        for (qsizetype i = 1; i <= sorgu.size(); ++i) m.suz(QStringLiteral("tumu"), sorgu.left(i));
        bulunan = m.rowCount();
        state.PauseTiming();
        m.suz(QStringLiteral("tumu"), QString());
        state.ResumeTiming();
    }
    state.counters["harf"] = double(sorgu.size());
    state.counters["bulunan"] = bulunan;
}

// A whole query pasted at once, or a letter deleted: a scan of every person.
void BM_AramaTam(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    KisiListesiModeli m(bicim());
    m.veriAyarla(veri);
    bool tek = false;
    for (auto _ : state) {
        m.suz(QStringLiteral("tumu"), (tek = !tek) ? QStringLiteral("ayşe") : QStringLiteral("ayş"));
        benchmark::DoNotOptimize(m.rowCount());
    }
}

// A first use after a tree arrives, on a new model each time: the first letter typed or the
// first chip makes the search texts or the filter bits, once per loaded tree; the first switch
// to the birth-date sort makes the birth keys and sorts (later switches reuse both orders).
enum class Ilk { arama, filtre, dogumSirasi };
void BM_IlkKullanim(benchmark::State& state, Ilk ne) {
    const auto veri = agac(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<KisiListesiModeli>(bicim());
        m->veriAyarla(veri);
        state.ResumeTiming();
        if (ne == Ilk::dogumSirasi)
            m->dogumSirasiAyarla(true);
        else
            m->suz(ne == Ilk::arama ? QStringLiteral("tumu") : QStringLiteral("vefat"),
                   ne == Ilk::arama ? QStringLiteral("a") : QString());
        benchmark::DoNotOptimize(m->rowCount());
        state.PauseTiming();
        m.reset();  // freeing the keys is no part of the step
        state.ResumeTiming();
    }
}
void BM_IlkArama(benchmark::State& state) { BM_IlkKullanim(state, Ilk::arama); }
void BM_IlkFiltre(benchmark::State& state) { BM_IlkKullanim(state, Ilk::filtre); }
void BM_SiralamaIlk(benchmark::State& state) { BM_IlkKullanim(state, Ilk::dogumSirasi); }

void BM_Filtre(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    KisiListesiModeli m(bicim());
    m.veriAyarla(veri);
    bool vefat = false;
    for (auto _ : state) {
        m.suz((vefat = !vefat) ? QStringLiteral("vefat") : QStringLiteral("yasayan"), QString());
        benchmark::DoNotOptimize(m.rowCount());
    }
}

void BM_SiralamaGecis(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    KisiListesiModeli m(bicim());
    m.veriAyarla(veri);
    m.dogumSirasiAyarla(true);
    for (auto _ : state) {
        m.dogumSirasiAyarla(!m.dogumSirasi());
        benchmark::DoNotOptimize(m.rowCount());
    }
}

// One frame of scrolling: the 12 rows a 420 × 860 list shows, painted at an offset.
void BM_EkranBoya(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    KisiListesiModeli m(bicim());
    m.veriAyarla(veri);
    KisiSatiri temsilci;
    QImage resim(420, 860, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem secenek;
    secenek.direction = Qt::LeftToRight;
    const int yukseklik = temsilci.sizeHint(secenek, m.index(0)).height();
    int bas = 0;
    for (auto _ : state) {
        QPainter p(&resim);
        bas = (bas + 997) % (m.rowCount() - 12);
        for (int i = 0; i < 12; ++i) {
            secenek.rect = QRect(0, i * yukseklik, 420, yukseklik);
            temsilci.paint(&p, secenek, m.index(bas + i));
        }
    }
}

// A new tree with the list's keys, name order and first search texts made on the pool, as the
// people screen does: wall time until they land; `pencere_ms` is the longest the window's
// thread was held meanwhile (the model's reset included).
void BM_ArkaKur(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    double enUzun = 0;
    for (auto _ : state) {
        KisiListesiModeli m(bicim());
        m.arkadaHazirla(true);
        bool geldi = false;
        QObject::connect(&m, &KisiListesiModeli::hazirlandi, [&] { geldi = true; });
        QElapsedTimer saat;
        saat.start();
        double pencere = dongu::sure([&] { m.veriAyarla(veri); });
        pencere = std::max(pencere, dongu::enUzun([&] { return geldi; }));
        state.SetIterationTime(double(saat.nsecsElapsed()) / 1e9);
        enUzun = std::max(enUzun, pencere);
        benchmark::DoNotOptimize(m.rowCount());
    }
    state.counters["pencere_ms"] = enUzun;
}

// After the keys landed: a letter typed ("ayş" to "ayşe") and deleted again, each one step.
void BM_HarfSonra(benchmark::State& state) {
    const auto veri = agac(int(state.range(0)));
    KisiListesiModeli m(bicim());
    m.arkadaHazirla(true);
    bool geldi = false;
    QObject::connect(&m, &KisiListesiModeli::hazirlandi, [&] { geldi = true; });
    m.veriAyarla(veri);
    dongu::enUzun([&] { return geldi || !m.hazirlaniyor(); });
    m.suz(QStringLiteral("tumu"), QStringLiteral("ayş"));
    bool uzun = false;
    for (auto _ : state) {
        m.suz(QStringLiteral("tumu"), (uzun = !uzun) ? QStringLiteral("ayşe") : QStringLiteral("ayş"));
        benchmark::DoNotOptimize(m.rowCount());
    }
}

#define KISI_BOYLARI ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ModelKur) KISI_BOYLARI;
BENCHMARK(BM_AramaYaz) KISI_BOYLARI;
BENCHMARK(BM_AramaTam) KISI_BOYLARI;
BENCHMARK(BM_IlkArama) KISI_BOYLARI;
BENCHMARK(BM_ArkaKur) KISI_BOYLARI->UseManualTime();
BENCHMARK(BM_HarfSonra)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IlkFiltre) KISI_BOYLARI;
BENCHMARK(BM_Filtre) KISI_BOYLARI;
BENCHMARK(BM_SiralamaIlk) KISI_BOYLARI;
BENCHMARK(BM_SiralamaGecis) KISI_BOYLARI;
BENCHMARK(BM_EkranBoya) KISI_BOYLARI;

}  // namespace

int main(int argc, char** argv) { return ana::calistir(argc, argv); }
