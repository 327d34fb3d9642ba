// The chat's list over a conversation of 10,000 messages: the first load's answer becoming a
// shown list, a poll appending one message, and a frame of scrolling through it
// (bench/README.md has the figures).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QScrollBar>

#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "core/model/bicim.h"
#include "ekranlar/sosyal/mesajlar/sohbet_balonu.h"
#include "ekranlar/sosyal/mesajlar/sohbet_gorunumu.h"
#include "ekranlar/sosyal/mesajlar/sohbet_modeli.h"
#include "ortak/sentetik_veri.h"

namespace {

const QDateTime kSimdi(QDate(2026, 3, 10), QTime(12, 0));

const char* const kKisalar[] = {"Tamam",
                                "Geliyorum",
                                "Akşam görüşürüz 👋",
                                "Olur, haber veririm.",
                                "Annemler de gelecek mi?",
                                "Çok güzel olmuş!",
                                "Teşekkürler",
                                "Yolda trafik var, biraz gecikeceğiz."};
const char* const kUzun =
    "Dedemin köyden getirdiği eski fotoğrafları taradım; arka yüzlerindeki notlara göre çoğu 1950'lerden. "
    "Hafta sonu bir araya gelip kimin kim olduğunu birlikte bulalım mı? Halam birkaç ismi hatırlıyor.";

// A conversation of `n` messages as the service answers it: mostly short lines, every tenth a
// long one that wraps, every 25th in three lines, some answering a status, some withdrawn, a
// few a day over about a year.
QByteArray cevap(int n, qint64 ilkId = 1) {
    sentetik_veri::Rastgele r(2026);
    QByteArray j = R"({"ok":true,"yazabilir":true,"karsi_okunan":0,"mesajlar":[)";
    for (int i = 0; i < n; ++i) {
        if (i) j += ',';
        QByteArray metin = kKisalar[r.sayi(std::size(kKisalar))];
        if (i % 10 == 3) metin = kUzun;
        if (i % 25 == 7) metin = "Birinci satır\\nikinci satır\\nüçüncü satır";
        const bool silindi = i % 97 == 5;
        j += R"({"id":)" + QByteArray::number(ilkId + i) + R"(,"ben":)" +
             (r.olasilik(0.5) ? "true" : "false") + R"(,"metin":")" + (silindi ? QByteArray() : metin) +
             R"(","silindi":)" + (silindi ? "true" : "false") + R"(,"once_sn":)" +
             QByteArray::number(qint64(n - i) * 3000) +
             (i % 40 == 11 ? R"(,"durum":"Bahçede ilk çiçekler")" : "") + "}";
    }
    return j + "]}";
}

std::vector<SohbetMesaji> mesajlar(const Kayit& c) {
    std::vector<SohbetMesaji> v;
    for (const Kayit& m : c["mesajlar"].ogeler()) v.push_back(sohbet_modeli::mesaj(m, kSimdi));
    return v;
}

struct Sahne {
    Bicim bicim;
    SohbetModeli model;
    SohbetGorunumu liste{new SohbetBalonu(&bicim)};
    QImage kare{420, 760, QImage::Format_ARGB32_Premultiplied};
    Sahne() {
        liste.setModel(&model);
        liste.resize(420, 760);
        liste.show();
    }
    // The rows in view drawn, as a frame of the window is.
    void ciz() { liste.viewport()->render(&kare); }
};

// The first load's answer, parsed, taken into the model and laid out, and its first frame drawn.
void BM_IlkYukleme(benchmark::State& state) {
    const QByteArray json = cevap(int(state.range(0)));
    Sahne s;
    for (auto _ : state) {
        const Kayit c = *Kayit::ayristir(json);
        s.model.ilkYukle(mesajlar(c), 0);
        s.liste.verticalScrollBar()->setValue(s.liste.verticalScrollBar()->maximum());
        s.ciz();
        benchmark::DoNotOptimize(s.liste.olcumSayisi());
    }
}

// A poll's answer with one new message appended to the held ones: the rows laid out per poll
// (`olculen`) are the new one and the one before it.
void BM_YoklamaEkle(benchmark::State& state) {
    const int n = int(state.range(0));
    Sahne s;
    s.model.ilkYukle(mesajlar(*Kayit::ayristir(cevap(n))), 0);
    qint64 id = n + 1;
    const int once = s.liste.olcumSayisi();
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray json = cevap(1, id++);
        state.ResumeTiming();
        s.model.yoklamaEkle(mesajlar(*Kayit::ayristir(json)));
    }
    state.counters["olculen"] =
        benchmark::Counter(double(s.liste.olcumSayisi() - once), benchmark::Counter::kAvgIterations);
}

// One frame of scrolling up from the end: the list moved by a wheel step, the rows that came
// into view measured, and the rows in view drawn.
void BM_KaydirmaKaresi(benchmark::State& state) {
    Sahne s;
    s.model.ilkYukle(mesajlar(*Kayit::ayristir(cevap(int(state.range(0))))), 0);
    QScrollBar* c = s.liste.verticalScrollBar();
    int yer = c->maximum();
    for (auto _ : state) {
        yer -= 3 * c->singleStep();
        if (yer < 0) yer = c->maximum();
        c->setValue(yer);
        s.ciz();
    }
}

BENCHMARK(BM_IlkYukleme)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YoklamaEkle)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KaydirmaKaresi)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Painting needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    tema::uygula(uygulama);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
