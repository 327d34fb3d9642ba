#pragma once
// KimlikTablosu: a table from a 64-bit id to a 32-bit position, flat (Boost's open-addressing
// map, one array of slots with a byte of metadata each), so that a lookup in a tree of 100,000
// people costs one cache miss rather than the two or three of a node-based map. Built once,
// read many times; no removal.

#include <QRandomGenerator>
#include <QtGlobal>
#include <algorithm>
#include <bit>
#include <boost/unordered/unordered_flat_map.hpp>
#include <type_traits>
#include <utility>

class KimlikTablosu {
public:
    static constexpr quint32 yok = 0xffffffffu;

    KimlikTablosu() = default;
    explicit KimlikTablosu(size_t beklenen) { harita_.reserve(beklenen); }

    // The position of `id`, or yok.
    quint32 bul(qint64 id) const {
        const auto it = harita_.find(id);
        return it == harita_.end() ? yok : it->second;
    }
    bool icerir(qint64 id) const { return harita_.contains(id); }

    // Sets `id` to `deger` (never yok); gives the value it had, or yok when it is new.
    quint32 ata(qint64 id, quint32 deger) {
        const auto [it, yeni] = harita_.try_emplace(id, deger);
        return yeni ? yok : std::exchange(it->second, deger);
    }
    // Sets `id` only when it is new; gives the value it holds afterwards.
    quint32 ekle(qint64 id, quint32 deger) { return harita_.try_emplace(id, deger).first->second; }

    size_t size() const { return harita_.size(); }
    // The same ids to the same positions, whatever the table sizes.
    bool operator==(const KimlikTablosu& o) const { return harita_ == o.harita_; }
    // The most held ids whose hashes pick the same place of a table of `yer` places (a power
    // of two), as the map picks its group: for tests of the spread.
    size_t enKalabalikYer(size_t yer) const {
        boost::unordered_flat_map<size_t, size_t> sayilar;
        size_t enCok = 0;
        const int kaydir = 64 - std::countr_zero(yer);
        for (const auto& [id, deger] : harita_)
            enCok = std::max(enCok, ++sayilar[harita_.hash_function()(id) >> kaydir]);
        return enCok;
    }

private:
    // Ids come from outside: a plain multiply lets chosen ids share one place and make every
    // lookup walk them all. A full mixer over a seed drawn once per run spreads any choice; it
    // is marked avalanching, so the map uses it as it is.
    struct Karistirici {
        using is_avalanching = std::true_type;
        size_t operator()(qint64 id) const noexcept {
            static const quint64 tohum = QRandomGenerator::system()->generate64();
            quint64 x = quint64(id) ^ tohum;
            x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
            x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
            return size_t(x ^ (x >> 31));
        }
    };

    boost::unordered_flat_map<qint64, quint32, Karistirici> harita_;
};
