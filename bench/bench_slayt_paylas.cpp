// Sharing a 300 MB slide video from the real list screen (goal: the process's peak memory grows
// by at most 64 MB): the tests' local service makes the body up as its connection drains, so
// what the process holds beyond it is the download's own (bench/README.md).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include "destek/oturum.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kesfet/slaytlar_ekrani.h"
#include "ortak/bellek.h"
#include "platform/ozel_dosya.h"
#include "widgets/satir_listesi.h"

namespace {

// Both the length the service makes up and the exact size dogruMu() asks of the shared file; LL
// keeps the product in 64 bits.
constexpr qint64 kBoyut = 300LL * 1024 * 1024;
constexpr double kMB = 1024.0 * 1024.0;

// Whether the file holds the service's pattern (byte i is i % 251) over its whole length.
bool dogruMu(const QString& yol) {
    // Reads 1 MiB at a time, so the check itself never holds the whole video. A file that is
    // short, long or cannot be opened fails before a byte is read.
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly) || f.size() != kBoyut) return false;
    qint64 konum = 0;
    while (!f.atEnd()) {
        const QByteArray parca = f.read(1 << 20);
        for (qsizetype i = 0; i < parca.size(); ++i)
            if (quint8(parca[i]) != (konum + i) % 251) return false;
        // The pattern runs on across pieces: 1,048,576 % 251 is 149, so the second piece must
        // start with 149, not 0.
        konum += parca.size();
    }
    return konum == kBoyut;
}

void BM_SlaytPaylas(benchmark::State& state) {
    Oturum o;
    bekle(o.api->tokenAyarla(QStringLiteral("t0k")));
    o.yukle();
    YerelYanit video;
    video.uretilenBoyut = kBoyut;
    video.basliklar = {{"Content-Type", "video/mp4"}};
    // Registered by path; the list's answer below names the same path with a query after it.
    o.servis.yanitla(QString(), video, QStringLiteral("/tarnelo-medya"));
    o.servis.yanitla("slayt_liste",
                     YerelYanit::json(R"({"ok":true,"videolar":[{"id":12,"baslik":"Bayram","slayt_sayisi":4,)"
                                      R"("durum":"hazir","video":"/tarnelo-medya?a=5&v=12"}]})"));
    o.gezgin->show();
    rota::git(o.baglam, kesfet_rotalari::slaytlar, nullptr);
    // Null when the screen on top is another one; the lines below carry that null on to the error
    // exit.
    auto* e = qobject_cast<SlaytlarEkrani*>(o.gezgin->ust());
    while (e && (e->yukluyor() || !e->videolar()))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    auto* kartlar = e ? e->findChild<SatirListesi*>(QStringLiteral("slaytKartlari")) : nullptr;
    if (!kartlar || kartlar->sayi() != 1) {
        state.SkipWithError("the list did not show the video");
        return;
    }
    auto* paylas = kartlar->satir(0)->findChild<QAbstractButton*>(QStringLiteral("paylas"));

    int biten = 0;
    // The count only grows, so each round waits for it to pass the value it noted before its
    // click.
    QObject::connect(e, &SlaytlarEkrani::islemBitti, e, [&biten] { ++biten; });
    double tepeRss = 0, tepeYeni = 0, saniye = 0;
    bool dogru = true;
    for (auto _ : state) {
        const qsizetype once = o.platform.paylasim.paylasimlar.size();
        const int oncekiBiten = biten;
        // Events left from the round before are handled here, outside the time and memory
        // measured.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // The peaks are reset before the starting figures are read, so that both describe this
        // round alone.
        bellek::tepeSifirla();
        const size_t rss0 = bellek::rss();
        const size_t yeni0 = bellek::yeniCanli();
        QElapsedTimer saat;
        saat.start();
        paylas->click();
        while (biten == oncekiBiten) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double gecen = double(saat.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(gecen);
        saniye += gecen;
        // The worst round counts, not the mean: one round over 64 MB fails the benchmark.
        tepeRss = std::max(tepeRss, double(bellek::rssTepe() - rss0) / kMB);
        tepeYeni = std::max(tepeYeni, double(bellek::yeniTepe() - yeni0) / kMB);
        state.PauseTiming();
        const auto& p = o.platform.paylasim.paylasimlar;
        // Exactly one new share must have come. A share without files gives an empty path, which
        // dogruMu() cannot open and so refuses.
        dogru = dogru && p.size() == once + 1 && dogruMu(p.last().dosyalar.value(0));
        state.ResumeTiming();
    }
    if (!dogru)
        state.SkipWithError("the shared file is not the video served");
    else if (tepeRss > 64.0)
        state.SkipWithError("peak memory grew by more than 64 MB");
    state.counters["rss_tepe_artisi_MB"] = tepeRss;
    state.counters["new_tepe_artisi_MB"] = tepeYeni;
    // Three rounds taking 4.5 s in all give 300 * 3 / 4.5 = 200 MB/s.
    state.counters["MB_s"] = double(kBoyut) / kMB * double(state.iterations()) / saniye;
    QDir(ozel_dosya::klasor(slaytlar_ekrani::kVideoKlasoru)).removeRecursively();
}
BENCHMARK(BM_SlaytPaylas)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// The platform must be set before QApplication is made, which loads it. Test mode moves Qt's
// standard folders away from the user's own, so the removal at the benchmark's end works on test
// data.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
