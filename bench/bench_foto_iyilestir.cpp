// Photo enhancement's preview from its arrival to the screen: a 2000 × 1500 JPEG of some 4 MB of
// Base64 in its answer, read (the answer's JSON, the data URL's Base64 and the JPEG) and painted
// over the preview shown before it, in the zoom view of the screen's box; the parts apart. And
// an image bomb's header (20,000 × 20,000) refused: the time and the memory held while refusing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QRandomGenerator>

#include "core/istemci/kayit.h"
#include "destek/resim_bombasi.h"
#include "ekranlar/ani/foto_iyilestir/foto_iyilestir.h"
#include "ekranlar/ani/foto_iyilestir/foto_iyilestir_ekrani.h"
#include "ortak/ana.h"
#include "ortak/bellek.h"
#include "widgets/medya/karanlik_kutu.h"
#include "widgets/medya/medya_goruntuleyici.h"

namespace {

QByteArray kodla(const QImage& resim, const char* bicim, int kalite = -1) {
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, bicim, kalite);
    return bayt;
}

// A photo's worth of detail: soft gradients under fine grain, which JPEG keeps at about 1 byte
// a pixel at quality 92.
QImage fotograf() {
    QImage resim(2000, 1500, QImage::Format_RGB32);
    QRandomGenerator uretec(7);
    for (int y = 0; y < resim.height(); ++y) {
        auto* satir = reinterpret_cast<QRgb*>(resim.scanLine(y));
        for (int x = 0; x < resim.width(); ++x) {
            const int g = int(uretec.bounded(144));
            satir[x] = qRgb((x / 8 + g) & 0xff, (y / 6 + g) & 0xff, ((x + y) / 14 + g) & 0xff);
        }
    }
    return resim;
}

const QByteArray& cevap() {
    static const QByteArray c = [] {
        const QByteArray jpeg = kodla(fotograf(), "jpg", 95);
        return R"({"ok":true,"onizleme":"data:image/jpeg;base64,)" + jpeg.toBase64() + R"("})";
    }();
    return c;
}

QByteArray bomba() { return "data:image/png;base64," + resim_bombasi::png(20000, 20000).toBase64(); }

// The screen's box at the width of a 480 window, a preview already shown.
struct Kutu {
    KaranlikKutu kutu{nullptr, QString(), FotoIyilestirEkrani::kKutuYuksekligi};
    YakinlastirmaGorunumu& gorunum = *kutu.gorunum();
    Kutu() {
        kutu.resize(448, kutu.height());
        QImage once(2000, 1500, QImage::Format_RGB32);
        once.fill(Qt::gray);
        gorunum.resimAta(once);
        kutu.show();
        kutu.repaint();
    }
};

// From the answer's bytes to the new preview painted.
void BM_OnizlemeGelistenEkrana(benchmark::State& s) {
    Kutu kutu;
    QImage hedef(kutu.kutu.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : s) {
        const auto kayit = Kayit::ayristir(cevap());
        auto resim = foto_iyilestir::onizlemeCoz((*kayit)["onizleme"]);
        kutu.gorunum.resimAta(*resim);
        kutu.kutu.render(&hedef);
    }
    s.counters["base64_MB"] = double(cevap().size()) / (1024 * 1024);
}

void BM_JsonOku(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Kayit::ayristir(cevap()));
}

void BM_Base64(benchmark::State& s) {
    const std::string metin = Kayit::ayristir(cevap())->alan("onizleme").toStdString();
    const std::string_view govde = std::string_view(metin).substr(metin.find(',') + 1);
    for (auto _ : s) benchmark::DoNotOptimize(foto_iyilestir::base64Coz(govde));
}

// Qt's own, for comparison.
void BM_QtBase64(benchmark::State& s) {
    const std::string metin = Kayit::ayristir(cevap())->alan("onizleme").toStdString();
    const QByteArray govde = QByteArray::fromStdString(metin.substr(metin.find(',') + 1));
    for (auto _ : s) benchmark::DoNotOptimize(QByteArray::fromBase64(govde));
}

void BM_Coz(benchmark::State& s) {
    const std::string metin = Kayit::ayristir(cevap())->alan("onizleme").toStdString();
    for (auto _ : s) benchmark::DoNotOptimize(foto_iyilestir::onizlemeCoz(metin));
}

void BM_Ciz(benchmark::State& s) {
    Kutu kutu;
    const QImage resim = *foto_iyilestir::onizlemeCoz((*Kayit::ayristir(cevap()))["onizleme"]);
    QImage hedef(kutu.kutu.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : s) {
        kutu.gorunum.resimAta(resim);
        kutu.kutu.render(&hedef);
    }
}

// Refused from the header: how far the resident set and the C++ heap rose while refusing (its
// pixels alone would be 1.6 GB).
void BM_BombaReddi(benchmark::State& s) {
    const QByteArray metin = bomba();
    bellek::tepeSifirla();
    const size_t rss = bellek::rssTepe();
    const size_t yeni = bellek::yeniCanli();
    for (auto _ : s)
        if (foto_iyilestir::onizlemeCoz(std::string_view(metin.constData(), size_t(metin.size()))))
            s.SkipWithError("the bomb was decoded");
    s.counters["rss_rise_KB"] = double(bellek::rssTepe() - rss) / 1024;
    s.counters["new_peak_rise_KB"] = double(bellek::yeniTepe() - yeni) / 1024;
}

}  // namespace

BENCHMARK(BM_OnizlemeGelistenEkrana)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonOku)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtBase64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Coz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ciz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BombaReddi)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return ana::calistir(argc, argv); }
