// The whole way from a `veri` answer's bytes to the first painted frame of the tree tab, by
// stage: parse, index, layout from the default root (the user's father's father) at 4 and at
// 8 generations, and the first frame of a 1280 × 820 view fitted to the tree; beside it the
// people list's keys, which the same load builds. Medians of repetitions and the peak memory
// of one pass (bench/README.md has the figures).
//
//   bench_agac_hatti [--tekrar N] [--boyut N]...
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "agac/agac_boyaci.h"
#include "agac/agac_duzen.h"
#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/kisiler/kisi_listesi.h"
#include "ortak/bellek.h"
#include "ortak/sentetik_veri.h"
#include "platform/sqlite_tercihler.h"

namespace {

using Saat = std::chrono::steady_clock;
constexpr int gorunumGenislik = 1280, gorunumYukseklik = 820;

double ms(Saat::time_point bas, Saat::time_point son) {
    return std::chrono::duration<double, std::milli>(son - bas).count();
}

double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What the tab shows first: the view fitted to the tree, painted as the canvas paints its
// exposed rectangle.
void ilkKare(QImage& resim, const AgacSahnesi& s) {
    const auto t =
        AgacTuvali::sigdir(QSizeF(gorunumGenislik, gorunumYukseklik), s.duzen().sinir).value_or(QTransform());
    QPainter p(&resim);
    p.fillRect(resim.rect(), Qt::white);
    p.setTransform(t);
    const QRectF alan = t.inverted().mapRect(QRectF(resim.rect())) & QRectF(QPointF(), s.boyut());
    if (!alan.isEmpty()) agac_boyaci::boya(p, s, alan);
}

struct Olcum {
    double ayristir = 0, dizin = 0, duzen4 = 0, kare4 = 0, duzen8 = 0, kare8 = 0, anahtar = 0;
    size_t kart4 = 0, kart8 = 0;
};

Olcum birGecis(const std::string& metin, const Bicim& bicim, QImage& resim) {
    Olcum o;
    const Kayit agacKaydi = Kayit::nesne();
    const auto t0 = Saat::now();
    auto cevap = Kayit::ayristir(metin);
    const auto t1 = Saat::now();
    auto veri = std::make_shared<const AgacVeri>(*cevap);
    const auto t2 = Saat::now();
    o.ayristir = ms(t0, t1);
    o.dizin = ms(t1, t2);
    cevap.reset();  // the screen holds the index, not the answer's handle
    for (const int kusak : {4, 8}) {
        const auto a = Saat::now();
        const qint64 kok = AgacEkrani::kokBul(*veri, agacKaydi, QStringLiteral("baba"), kusak).value_or(0);
        auto duzen = std::make_shared<const agac_duzen::Duzen>(agac_duzen::duzenHesapla(*veri, kok, kusak));
        const auto b = Saat::now();
        const AgacSahnesi sahne(duzen, veri, bicim);
        ilkKare(resim, sahne);
        const auto c = Saat::now();
        (kusak == 4 ? o.duzen4 : o.duzen8) = ms(a, b);
        (kusak == 4 ? o.kare4 : o.kare8) = ms(b, c);
        (kusak == 4 ? o.kart4 : o.kart8) = duzen->kartlar.size();
    }
    const auto k0 = Saat::now();
    {
        KisiListesiModeli m(bicim);
        m.veriAyarla(veri);
    }
    o.anahtar = ms(k0, Saat::now());
    return o;
}

// The offline copy of the answer as the client keeps it (the text into the preferences
// store), the same key each time, as a reload writes it: what the window's thread spends
// asking for the write, and the time until the write has landed (a read after it waits).
std::pair<double, double> kopyaYaz(const std::string& metin, int tekrar) {
    QTemporaryDir klasor;
    SqliteTercihler depo(klasor.filePath(QStringLiteral("tercihler.db")));
    const QString deger = QString::fromUtf8(metin.data(), qsizetype(metin.size()));
    std::vector<double> pencere, toplam;
    for (int r = 0; r < tekrar + 1; ++r) {
        const auto a = Saat::now();
        depo.metinYazSonra(QStringLiteral("c:action=veri&agac_id=5"), deger);
        const auto b = Saat::now();
        (void)depo.tamsayi(QStringLiteral("yok"));
        if (!r) continue;
        pencere.push_back(ms(a, b));
        toplam.push_back(ms(a, Saat::now()));
    }
    return {ortanca(pencere), ortanca(toplam)};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    int tekrar = 7;
    std::vector<int> boyutlar;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--tekrar")) tekrar = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--boyut")) boyutlar.push_back(std::atoi(argv[i + 1]));
    }
    if (boyutlar.empty()) boyutlar = {10000, 100000, 200000};
    const Bicim bicim;
    QImage resim(gorunumGenislik, gorunumYukseklik, QImage::Format_ARGB32_Premultiplied);

    std::printf(
        "| N | answer | parse | index | layout 4 | frame 4 | sum 4 | layout 8 | frame 8 | sum 8 | "
        "cards 4 / 8 | people list keys | offline copy: window / landed | peak (new) | peak RSS |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const int n : boyutlar) {
        const std::string metin = sentetik_veri::agacVerisi(n, 20240601);
        // One warm pass for the peak; the caches of the first frame (fonts, glyphs) fill here.
        const size_t onceki = bellek::yeniCanli();
        const size_t oncekiRss = bellek::rss();
        bellek::tepeSifirla();
        const Olcum ilk = birGecis(metin, bicim, resim);
        const double tepe = double(bellek::yeniTepe() - onceki) / 1e6;
        const double tepeRss = double(bellek::rssTepe() - std::min(oncekiRss, bellek::rssTepe())) / 1e6;
        std::vector<double> a, d, l4, k4, l8, k8, t4, t8, an;
        for (int r = 0; r < tekrar; ++r) {
            const Olcum o = birGecis(metin, bicim, resim);
            a.push_back(o.ayristir);
            d.push_back(o.dizin);
            l4.push_back(o.duzen4);
            k4.push_back(o.kare4);
            l8.push_back(o.duzen8);
            k8.push_back(o.kare8);
            t4.push_back(o.ayristir + o.dizin + o.duzen4 + o.kare4);
            t8.push_back(o.ayristir + o.dizin + o.duzen8 + o.kare8);
            an.push_back(o.anahtar);
        }
        const auto kopya = kopyaYaz(metin, tekrar);
        std::printf(
            "| %d | %.1f MB | %.1f ms | %.1f ms | %.2f ms | %.2f ms | %.1f ms | %.2f ms | %.2f ms | %.1f ms "
            "| %zu / %zu | %.1f ms | %.2f / %.1f ms | %.1f MB | %.1f MB |\n",
            n, double(metin.size()) / 1e6, ortanca(a), ortanca(d), ortanca(l4), ortanca(k4), ortanca(t4),
            ortanca(l8), ortanca(k8), ortanca(t8), ilk.kart4, ilk.kart8, ortanca(an), kopya.first,
            kopya.second, tepe, tepeRss);
        std::fflush(stdout);
    }
    return 0;
}
