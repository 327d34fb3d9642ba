/*
 * Writes two kinds of JSON text by appending to a byte array, with no document tree in between.
 * Each call seeds its own generator and shares no state with other calls, so repeating a call with
 * the same arguments repeats the text. The values depend on the order of the draws: one added or
 * moved changes those that follow.
 */
#include "destek/sentetik_harita.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace sentetik_harita {

namespace {

// SplitMix64: the same numbers on every machine.
struct Uretec {
    quint64 durum;
    quint64 sonraki() {
        quint64 z = (durum += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly. The largest result is (2^53 - 1) /
    // 2^53, so 1 is never reached.
    double birim() { return double(sonraki() >> 11) / double(1ULL << 53); }  // [0, 1)
    double aralik(double a, double b) { return a + (b - a) * birim(); }
};

}  // namespace

QByteArray dunya(int ulkeler, int cokgen, int kose, quint64 tohum) {
    Uretec u{tohum};
    QByteArray j = R"({"olcek":100,"ulkeler":[)";
    j.reserve(qsizetype(kose) * 12 + 1024);
    // An even share, at least one: 10 polygons over 3 countries give 3, 3 and 4, the last country
    // taking what is left. With 2 polygons for 5 countries the loop ends after two.
    const int cokgenBasi = std::max(1, cokgen / std::max(1, ulkeler));
    // Rounded down, but never under a triangle: 1000 vertices over 300 polygons make 3 each, 900
    // in all, while a very small request yields more than it asked for.
    const int koseBasi = std::max(3, kose / std::max(1, cokgen));
    int kalan = cokgen;
    for (int ul = 0; ul < ulkeler && kalan > 0; ++ul) {
        if (ul) j += ',';
        j += R"({"p":[)";
        // A country's centre, its islands around it.
        const double mx = u.aralik(-170, 170), my = u.aralik(-50, 65);
        const int bu = ul + 1 == ulkeler ? kalan : std::min(kalan, cokgenBasi);
        for (int c = 0; c < bu; ++c) {
            if (c) j += ',';
            j += '[';
            const double cx = mx + u.aralik(-6, 6), cy = my + u.aralik(-4, 4);
            // The first polygon is the country's large one, the rest small islands near it.
            const double r = c == 0 ? u.aralik(3, 9) : u.aralik(0.3, 2.5);
            // Starting from zero makes the first pair of each polygon absolute; the later ones are
            // steps from the vertex before.
            qint64 ox = 0, oy = 0;
            for (int k = 0; k < koseBasi; ++k) {
                const double a = 2 * std::numbers::pi * k / koseBasi;
                // Stays between 0.5 and 1.08 times r, so the radius never falls to zero. The
                // centre's longitude shifts the wave, giving the polygons different outlines.
                const double rr = r * (0.75 + 0.25 * std::sin(3 * a + cx) + 0.08 * u.birim());
                // Rounding comes before the subtraction, so summing the steps gives back each
                // rounded vertex with no drift: 12.34 and 12.40 become 1234, then 6.
                const qint64 x = std::llround((cx + rr * std::cos(a)) * 100);
                const qint64 y = std::llround((cy + rr * std::sin(a) * 0.8) * 100);
                if (k) j += ',';
                j += QByteArray::number(x - ox) + ',' + QByteArray::number(y - oy);
                ox = x;
                oy = y;
            }
            j += ']';
        }
        kalan -= bu;
        j += "]}";
    }
    j += "]}";
    return j;
}

QByteArray noktalar(int kayit, int kisi, int yer, double tarihsiz, quint64 tohum) {
    Uretec u{tohum};
    std::vector<std::pair<double, double>> yerler;
    // At least one place, or the remainder taken below would divide by zero.
    for (int i = 0; i < std::max(1, yer); ++i) yerler.emplace_back(u.aralik(-45, 65), u.aralik(-120, 140));
    static const char* const turler[] = {"dogum", "yasadi", "goc", "koken", "mezar", "diger"};
    QByteArray j = R"({"ok":true,"noktalar":[)";
    j.reserve(qsizetype(kayit) * 110);
    for (int i = 0; i < kayit; ++i) {
        if (i) j += ',';
        const auto& [enlem, boylam] = yerler[size_t(u.sonraki() % yerler.size())];
        const int k = int(u.sonraki() % quint64(std::max(1, kisi)));
        j += R"({"enlem":)" + QByteArray::number(enlem, 'f', 4) + R"(,"boylam":)" +
             QByteArray::number(boylam, 'f', 4);
        // The draw is below 1, so a share of 0 dates every record and a share of 1 dates none.
        if (u.birim() < tarihsiz)
            j += R"(,"yil":null)";
        else
            j += R"(,"yil":)" + QByteArray::number(1700 + int(u.sonraki() % 321));
        j += R"(,"tur":")" + QByteArray(turler[u.sonraki() % 6]) + R"(","kisi_id":)" +
             QByteArray::number(k + 1) + R"(,"kisi_ad":"Kişi )" + QByteArray::number(k + 1) +
             R"(","yer":"Yer"})";
    }
    j += "]}";
    return j;
}

}  // namespace sentetik_harita
