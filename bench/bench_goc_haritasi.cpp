// The migration map: decoding the world outline, the first paint of a 1248 × 780 map, the
// repaint after a slider move (outline picture kept), a pan frame at zoom 2 (outline redrawn,
// shapes out of view culled) and a tap, over synthetic outlines of 10k, 100k and 500k vertices
// and up to 300,000 records. Painted offscreen into an image. The `Once_` runs draw the arrows
// and dots the plain way (one stroke per move, groups by formatted place keys, a tap looking at
// every group), beside the layer of tiles; `Pencere_` runs the real map view, its layer made on
// the pool, and counts the longest stretch the window's event loop was held.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <map>
#include <memory>

#include "agac/goc_ressami.h"
#include "core/eszamansiz/arka_plan.h"
#include "core/istemci/kayit.h"
#include "destek/goc_referansi.h"
#include "destek/sentetik_harita.h"
#include "ekranlar/agac/goc_haritasi.h"
#include "ortak/dongu.h"

namespace {

namespace gr = goc_ressami;
constexpr int kGenislik = 1248, kYukseklik = 780;

struct Dunyalar {
    QByteArray json;
    std::shared_ptr<const gr::Dunya> dunya;
};

// O1 coarse, O2 realistic, O3 fine: 250 countries each.
const Dunyalar& dunya(const std::string& ad) {
    static std::map<std::string, Dunyalar> onbellek;
    auto it = onbellek.find(ad);
    if (it == onbellek.end()) {
        Dunyalar d;
        if (ad == "O1")
            d.json = sentetik_harita::dunya(250, 300, 10000);
        else if (ad == "O2")
            d.json = sentetik_harita::dunya(250, 1500, 100000);
        else
            d.json = sentetik_harita::dunya(250, 4500, 500000);
        d.dunya = std::make_shared<const gr::Dunya>(*gr::dunyaCoz(d.json));
        it = onbellek.emplace(ad, std::move(d)).first;
    }
    return it->second;
}

// P1: 1,000 records of 300 people at 200 places; P2: 100,000 of 35,000 at 2,000, 20 % undated;
// P3: 300,000 at one place; P4: 300,000 at distinct places.
std::shared_ptr<const std::vector<gr::Nokta>> noktalar(const std::string& ad) {
    static std::map<std::string, std::shared_ptr<const std::vector<gr::Nokta>>> onbellek;
    auto it = onbellek.find(ad);
    if (it == onbellek.end()) {
        QByteArray j;
        if (ad == "P1")
            j = sentetik_harita::noktalar(1000, 300, 200);
        else if (ad == "P2")
            j = sentetik_harita::noktalar(100000, 35000, 2000);
        else if (ad == "P3")
            j = sentetik_harita::noktalar(300000, 100000, 1);
        else
            j = sentetik_harita::noktalar(300000, 100000, 300000);
        const Kayit cevap = *Kayit::ayristir(j);
        it = onbellek
                 .emplace(ad,
                          std::make_shared<const std::vector<gr::Nokta>>(gr::noktalarOku(cevap["noktalar"])))
                 .first;
    }
    return it->second;
}

void BM_Coz(benchmark::State& state, const std::string& ad) {
    const QByteArray& json = dunya(ad).json;
    for (auto _ : state) {
        auto d = gr::dunyaCoz(json);
        benchmark::DoNotOptimize(d);
    }
    state.counters["kose"] = double(dunya(ad).dunya->kose);
    state.counters["MB"] = double(json.size()) / 1e6;
}

// The first paint of the plain drawing, kept to compare the layer's picture with.
std::map<std::string, QImage>& onceki() {
    static std::map<std::string, QImage> resimler;
    return resimler;
}

// The attribution lies over the arrows in one and under them in the other: left out.
void kaynakSil(QImage& r) {
    QPainter p(&r);
    p.fillRect(QRect(r.width() - 170, r.height() - 18, 170, 18), Qt::black);
}

// The plain drawing: the outline as the map paints it (an empty layer), then one stroke per move.
void BM_IlkBoyaOnce(benchmark::State& state, const std::string& o, const std::string& p) {
    const auto d = dunya(o).dunya;
    const auto n = noktalar(p);
    QImage resim(kGenislik, kYukseklik, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        gr::Ressam r(d, n);
        const QList<int> hepsi = r.gosterilen();
        r.gosterilenAyarla({});
        QPainter boya(&resim);
        r.boya(boya, QSizeF(kGenislik, kYukseklik));
        goc_referansi::ciz(boya, *n, hepsi, r.alan(), QSizeF(kGenislik, kYukseklik));
        boya.end();
        benchmark::DoNotOptimize(resim.constBits());
    }
    kaynakSil(resim);
    onceki()[o + "+" + p] = resim;
}

// A new painter each time: the outline path is built and rasterised from nothing, and the
// layer's tiles are painted on the pool while this thread waits. When the plain drawing ran
// before, its picture is compared: `ayni` is 1 when only anti-aliasing differs.
void BM_IlkBoya(benchmark::State& state, const std::string& o, const std::string& p) {
    const auto d = dunya(o).dunya;
    const auto n = noktalar(p);
    QImage resim(kGenislik, kYukseklik, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        gr::Ressam r(d, n);
        QPainter boya(&resim);
        r.boya(boya, QSizeF(kGenislik, kYukseklik));
        boya.end();
        benchmark::DoNotOptimize(resim.constBits());
    }
    const auto it = onceki().find(o + "+" + p);
    if (it == onceki().end()) return;
    kaynakSil(resim);
    QImage zemin(kGenislik, kYukseklik, QImage::Format_ARGB32_Premultiplied);
    {
        gr::Ressam r(d, n);
        r.gosterilenAyarla({});
        QPainter boya(&zemin);
        r.boya(boya, QSizeF(kGenislik, kYukseklik));
    }
    kaynakSil(zemin);
    const auto f = goc_referansi::karsilastir(it->second, resim, zemin);
    state.counters["ayni"] = goc_referansi::yalnizKenarda(f) ? 1 : 0;
    state.counters["yalniz_birinde"] = f.yalnizBirinde;
    state.counters["kenar_disi"] = f.kenarDisi;
    state.counters["en_buyuk_fark"] = f.enBuyuk;
}

// Each frame a new year limit, drawn the plain way over the kept outline picture.
void BM_KaydiriciOnce(benchmark::State& state, const std::string& o, const std::string& p) {
    const auto d = dunya(o).dunya;
    const auto n = noktalar(p);
    QImage resim(kGenislik, kYukseklik, QImage::Format_ARGB32_Premultiplied);
    gr::Ressam r(d, n);
    r.gosterilenAyarla({});
    int kare = 0;
    for (auto _ : state) {
        const int i = kare++ % 64;
        const QList<int> gosterilen = gr::gosterilenler(*n, 1700.0 + 10 * (i < 32 ? i : 64 - i));
        QPainter boya(&resim);
        r.boya(boya, QSizeF(kGenislik, kYukseklik));
        goc_referansi::ciz(boya, *n, gosterilen, r.alan(), QSizeF(kGenislik, kYukseklik));
        boya.end();
        benchmark::DoNotOptimize(resim.constBits());
    }
}

// Each frame a new year limit (1700 to 2020 and back): the shown list, the arrows and the
// dots are redone, the outline picture is kept.
void BM_Kaydirici(benchmark::State& state, const std::string& o, const std::string& p) {
    const auto d = dunya(o).dunya;
    const auto n = noktalar(p);
    QImage resim(kGenislik, kYukseklik, QImage::Format_ARGB32_Premultiplied);
    gr::Ressam r(d, n);
    {
        QPainter boya(&resim);
        r.boya(boya, QSizeF(kGenislik, kYukseklik));
    }
    int kare = 0;
    for (auto _ : state) {
        const int i = kare++ % 64;
        r.gosterilenAyarla(gr::gosterilenler(*n, 1700.0 + 10 * (i < 32 ? i : 64 - i)));
        QPainter boya(&resim);
        r.boya(boya, QSizeF(kGenislik, kYukseklik));
        boya.end();
        benchmark::DoNotOptimize(resim.constBits());
    }
}

// A drag at zoom 2: 12 px to the side each frame, the outline drawn again for what is in view.
void BM_Kaydirma(benchmark::State& state, const std::string& o, const std::string& p) {
    const auto d = dunya(o).dunya;
    const auto n = noktalar(p);
    QImage resim(kGenislik, kYukseklik, QImage::Format_ARGB32_Premultiplied);
    gr::Ressam r(d, n);
    int kare = 0;
    for (auto _ : state) {
        const int i = kare++ % 50;
        QPainter boya(&resim);
        boya.setWorldTransform(QTransform::fromTranslate(-100 - 6 * i, -200) * QTransform::fromScale(2, 2));
        r.boya(boya, QSizeF(kGenislik, kYukseklik));
        boya.end();
        benchmark::DoNotOptimize(resim.constBits());
    }
}

// The outline alone, drawn again every frame (sea, land, coasts, attribution; no record
// shown): at zoom 1 each frame a new painter, at zoom 2 a drag of 12 px a frame.
void BM_Dunya(benchmark::State& state, const std::string& o, double yakinlik) {
    const auto d = dunya(o).dunya;
    const auto n = noktalar("P1");
    QImage resim(kGenislik, kYukseklik, QImage::Format_ARGB32_Premultiplied);
    gr::Ressam r(d, n);
    r.gosterilenAyarla({});
    int kare = 0;
    for (auto _ : state) {
        const int i = kare++ % 50;
        QPainter boya(&resim);
        if (yakinlik > 1)
            boya.setWorldTransform(QTransform::fromTranslate(-100 - 6 * i, -200) *
                                   QTransform::fromScale(yakinlik, yakinlik));
        else
            r = gr::Ressam(d, n), r.gosterilenAyarla({});
        r.boya(boya, QSizeF(kGenislik, kYukseklik));
        boya.end();
        benchmark::DoNotOptimize(resim.constBits());
    }
}

// The real map view, its layer made on the pool: from the records to a shown frame (the
// painter made on the pool as the screen does, then its layer), or a slider move to a shown
// frame. Wall time of the whole; `pencere_ms` the longest the window's thread was held.
void BM_Pencere(benchmark::State& state, const std::string& o, const std::string& p, bool kaydirici) {
    const auto d = dunya(o).dunya;
    const auto n = noktalar(p);
    HaritaTuvali tuval;
    tuval.resize(kGenislik, kYukseklik);
    tuval.show();
    std::shared_ptr<gr::Ressam> r;
    quint64 gelen = ~quint64(0);
    QObject::connect(&tuval, &HaritaTuvali::katmanGeldi, [&](quint64 s) { gelen = s; });
    if (kaydirici) {
        r = std::make_shared<gr::Ressam>(d, n);
        tuval.ressamAta(r.get());
        dongu::enUzun([&] { return gelen == r->surum(); });
    }
    double enUzun = 0;
    int kare = 0;
    for (auto _ : state) {
        QElapsedTimer saat;
        saat.start();
        double pencere = 0;
        if (kaydirici) {
            const int i = kare++ % 64;
            pencere = dongu::sure([&] {
                r->gosterilenAyarla(gr::gosterilenler(*n, 1700.0 + 10 * (i < 32 ? i : 64 - i)));
                tuval.katmanIste();
            });
        } else {
            tuval.ressamAta(nullptr);
            r.reset();
            QFuture<std::shared_ptr<gr::Ressam>> yapilan =
                QtConcurrent::run(arka_plan::havuz(), [d, n] { return std::make_shared<gr::Ressam>(d, n); });
            pencere = dongu::enUzun([&] { return yapilan.isFinished(); });
            r = yapilan.result();
            pencere = std::max(pencere, dongu::sure([&] { tuval.ressamAta(r.get()); }));
        }
        pencere =
            std::max(pencere, dongu::enUzun([&] { return gelen == r->surum() && !tuval.katmanYapiliyor(); }));
        pencere = std::max(pencere, dongu::sure([&] { tuval.repaint(); }));
        state.SetIterationTime(double(saat.nsecsElapsed()) / 1e9);
        enUzun = std::max(enUzun, pencere);
    }
    state.counters["pencere_ms"] = enUzun;
    tuval.ressamAta(nullptr);
}

// The plain tap: groups by formatted place keys, every group looked at.
void BM_DokunmaOnce(benchmark::State& state, const std::string& p, bool yeniden) {
    const auto n = noktalar(p);
    const QList<int> hepsi = gr::gosterilenler(*n, std::nullopt);
    const QRectF alan = gr::alanBul(*n);
    auto gruplar = gr::yerGruplari(*n, hepsi);
    qsizetype bulunan = 0;
    int i = 0;
    for (auto _ : state) {
        if (yeniden) gruplar = gr::yerGruplari(*n, gr::gosterilenler(*n, std::nullopt));
        const QPointF konum(double((i * 37) % kGenislik), double((i * 53) % kYukseklik));
        ++i;
        bulunan += goc_referansi::dokunulan(*n, gruplar, alan, konum, QSizeF(kGenislik, kYukseklik)).size();
    }
    benchmark::DoNotOptimize(bulunan);
}

// 1,000 taps over the map; the first tap after each slider move regroups, the others reuse.
void BM_Dokunma(benchmark::State& state, const std::string& p, bool yeniden) {
    const auto n = noktalar(p);
    gr::Ressam r(nullptr, n);
    qsizetype bulunan = 0;
    int i = 0;
    for (auto _ : state) {
        if (yeniden) r.gosterilenAyarla(gr::gosterilenler(*n, std::nullopt));
        const QPointF konum(double((i * 37) % kGenislik), double((i * 53) % kYukseklik));
        ++i;
        bulunan += r.dokunulan(konum, QSizeF(kGenislik, kYukseklik)).size();
    }
    benchmark::DoNotOptimize(bulunan);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    // Qt's pool paints the tiles; TARNELO_HAVUZ=n runs it with n threads.
    if (const int n = qEnvironmentVariableIntValue("TARNELO_HAVUZ"); n > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(n);
    for (const std::string o : {"O1", "O2", "O3"})
        benchmark::RegisterBenchmark(("Coz/" + o).c_str(), BM_Coz, o)->Unit(benchmark::kMillisecond);
    for (const std::string o : {"O1", "O2", "O3"})
        for (double z : {1.0, 2.0})
            benchmark::RegisterBenchmark(("Dunya/" + o + "/yakinlik:" + std::to_string(int(z))).c_str(),
                                         BM_Dunya, o, z)
                ->Unit(benchmark::kMillisecond);
    // The budgets' cases, the plain drawing beside the layer; the plain first paint of P2 takes
    // tens of seconds, so once.
    for (const auto& [o, p] : std::vector<std::pair<std::string, std::string>>{{"O2", "P1"}, {"O2", "P2"}}) {
        auto* b = benchmark::RegisterBenchmark(("Once_IlkBoya/" + o + "+" + p).c_str(), BM_IlkBoyaOnce, o, p)
                      ->Unit(benchmark::kMillisecond);
        if (p == "P2") b->Iterations(1);
        benchmark::RegisterBenchmark(("IlkBoya/" + o + "+" + p).c_str(), BM_IlkBoya, o, p)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Pencere_IlkBoya/" + o + "+" + p).c_str(), BM_Pencere, o, p, false)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [o, p] : std::vector<std::pair<std::string, std::string>>{{"O2", "P2"}, {"O3", "P2"}}) {
        benchmark::RegisterBenchmark(("Once_Kaydirici/" + o + "+" + p).c_str(), BM_KaydiriciOnce, o, p)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Kaydirici/" + o + "+" + p).c_str(), BM_Kaydirici, o, p)
            ->Unit(benchmark::kMillisecond);
        // A whole round of the limits (1700 to 2020 and back): runs of other lengths would
        // weigh the years differently.
        benchmark::RegisterBenchmark(("Pencere_Kaydirici/" + o + "+" + p).c_str(), BM_Pencere, o, p, true)
            ->Iterations(64)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const std::string p : {"P1", "P2", "P3", "P4"}) {
        benchmark::RegisterBenchmark(("Once_Dokunma/" + p).c_str(), BM_DokunmaOnce, p, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Dokunma/" + p).c_str(), BM_Dokunma, p, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Once_Dokunma_yeni_liste/" + p).c_str(), BM_DokunmaOnce, p, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Dokunma_yeni_liste/" + p).c_str(), BM_Dokunma, p, true)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [o, p] : std::vector<std::pair<std::string, std::string>>{{"O1", "P1"},
                                                                               {"O2", "P1"},
                                                                               {"O3", "P1"},
                                                                               {"O2", "P2"},
                                                                               {"O3", "P2"},
                                                                               {"O2", "P3"},
                                                                               {"O2", "P4"}}) {
        // The budgets' cases ran above.
        if (o != "O2" || (p != "P1" && p != "P2"))
            benchmark::RegisterBenchmark(("IlkBoya/" + o + "+" + p).c_str(), BM_IlkBoya, o, p)
                ->Unit(benchmark::kMillisecond);
        if (p != "P2")
            benchmark::RegisterBenchmark(("Kaydirici/" + o + "+" + p).c_str(), BM_Kaydirici, o, p)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Kaydirma_z2/" + o + "+" + p).c_str(), BM_Kaydirma, o, p)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
