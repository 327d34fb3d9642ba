#pragma once
// KimlikTablosu: a hash table from a 64-bit id to a 32-bit position, flat (open addressing,
// one array), so that a lookup in a tree of 100,000 people costs one cache miss rather
// than the two or three of a node-based map. Built once, read many times; no removal.

#include <QRandomGenerator>
#include <QtGlobal>
#include <bit>
#include <vector>

class KimlikTablosu {
public:
    static constexpr quint32 yok = 0xffffffffu;

    KimlikTablosu() = default;
    explicit KimlikTablosu(size_t beklenen) { ayir(beklenen); }

    // The position of `id`, or yok.
    quint32 bul(qint64 id) const {
        if (gozler_.empty()) return yok;
        for (size_t i = yuva(id);; i = (i + 1) & maske_) {
            const Goz& g = gozler_[i];
            if (g.deger == yok) return yok;
            if (g.anahtar == id) return g.deger;
        }
    }
    bool icerir(qint64 id) const { return bul(id) != yok; }
    // Starts loading the slot of `id` into the cache, for a lookup or a store soon after.
    void onceGetir(qint64 id) const {
        if (!gozler_.empty()) __builtin_prefetch(&gozler_[yuva(id)]);
    }

    // Sets `id` to `deger` (never yok); gives the value it had, or yok when it is new.
    quint32 ata(qint64 id, quint32 deger) {
        if ((sayi_ + 1) * 2 > gozler_.size()) ayir(std::max<size_t>(16, gozler_.size()));
        for (size_t i = yuva(id);; i = (i + 1) & maske_) {
            Goz& g = gozler_[i];
            if (g.deger == yok) {
                g = {id, deger};
                ++sayi_;
                return yok;
            }
            if (g.anahtar == id) {
                const quint32 eski = g.deger;
                g.deger = deger;
                return eski;
            }
        }
    }
    // Sets `id` only when it is new; gives the value it holds afterwards.
    quint32 ekle(qint64 id, quint32 deger) {
        const quint32 eski = bul(id);
        if (eski != yok) return eski;
        ata(id, deger);
        return deger;
    }

    size_t size() const { return sayi_; }
    // The same ids to the same positions, whatever the table sizes.
    bool operator==(const KimlikTablosu& o) const {
        if (sayi_ != o.sayi_) return false;
        for (const Goz& g : gozler_)
            if (g.deger != yok && o.bul(g.anahtar) != g.deger) return false;
        return true;
    }
    size_t bellek() const { return gozler_.capacity() * sizeof(Goz); }
    // The longest walk a lookup of a held id makes from its slot (for tests of the spread).
    size_t enUzunArama() const {
        size_t enUzun = 0;
        for (size_t i = 0; i < gozler_.size(); ++i) {
            if (gozler_[i].deger == yok) continue;
            enUzun = std::max(enUzun, (i - yuva(gozler_[i].anahtar)) & maske_);
        }
        return enUzun;
    }

private:
    struct Goz {
        qint64 anahtar = 0;
        quint32 deger = yok;
    };

    // Ids come from outside: a plain multiply lets chosen ids share one slot and make every
    // lookup walk them all. A full mixer over a seed drawn once per run spreads any choice.
    static quint64 tohum() {
        static const quint64 t = QRandomGenerator::system()->generate64();
        return t;
    }
    size_t yuva(qint64 id) const {
        quint64 x = quint64(id) ^ tohum();
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        x ^= x >> 31;
        return size_t(x >> kaydir_);
    }

    // Room for `beklenen` entries at most half full, keeping what is there.
    void ayir(size_t beklenen) {
        const size_t boyut = std::bit_ceil(std::max<size_t>(16, beklenen * 2));
        if (boyut <= gozler_.size()) return;
        std::vector<Goz> eski;
        eski.swap(gozler_);
        gozler_.assign(boyut, Goz{});
        maske_ = boyut - 1;
        kaydir_ = 64 - std::countr_zero(boyut);
        sayi_ = 0;
        for (const Goz& g : eski)
            if (g.deger != yok) ata(g.anahtar, g.deger);
    }

    std::vector<Goz> gozler_;
    size_t maske_ = 0;
    int kaydir_ = 64;
    size_t sayi_ = 0;
};
