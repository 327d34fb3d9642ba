#pragma once
// Deterministic synthetic `veri` answers for the benchmarks: the same seed gives the same
// text on every machine (our own generator and mappings, no library distributions).

#include <QtGlobal>
#include <optional>
#include <string>
#include <vector>

namespace sentetik_veri {

class Rastgele {
public:
    explicit Rastgele(quint64 tohum) : durum_(tohum) {}
    quint64 sonraki();
    quint64 sayi(quint64 n) { return n ? sonraki() % n : 0; }  // 0 … n−1
    bool olasilik(double p) { return double(sonraki() >> 11) * 0x1.0p-53 < p; }

private:
    quint64 durum_;
};

// Builds an answer record by record and writes it as JSON text. Persons and families are
// numbered in creation order; their ids are a shuffle of that order, large, many above 2^31.
class Yazici {
public:
    struct Kisi {
        qint64 id;
        char cinsiyet;
        std::string tarih;  // empty: none
    };
    struct Aile {
        qint64 id;
        std::optional<qint64> es1, es2;
        qint64 sira;
        const char* bitis;  // nullptr: none
    };
    struct Bag {
        qint64 aile, kisi;
        const char *bag1, *bag2;
    };

    static qint64 kisiKimligi(quint64 sira);
    static qint64 aileKimligi(quint64 sira);

    qint64 kisi(char cinsiyet, std::string tarih = {});  // returns the id
    qint64 aile(std::optional<qint64> es1, std::optional<qint64> es2, qint64 sira = 1,
                const char* bitis = nullptr);
    void bag(qint64 aile, qint64 kisi, const char* bag1 = "biyolojik", const char* bag2 = "biyolojik");
    void akrabalik(qint64 kisi, std::string girdi) { akrabalik_.emplace_back(kisi, std::move(girdi)); }
    void kol(qint64 kokKisi) { kollar_.push_back(kokKisi); }
    void benKisi(qint64 id) { ben_ = id; }

    size_t kisiSayisi() const { return kisiler_.size(); }
    const std::vector<Kisi>& kisiler() const { return kisiler_; }

    // With `karistir`, persons, families and links come in a shuffled answer order.
    std::string json(Rastgele* karistir = nullptr) const;

private:
    std::vector<Kisi> kisiler_;
    std::vector<Aile> aileler_;
    std::vector<Bag> baglar_;
    std::vector<std::pair<qint64, std::string>> akrabalik_;
    std::vector<qint64> kollar_;
    std::optional<qint64> ben_;
};

// A tree of `n` people for the index benchmark: generations of families with outside
// spouses, second unions (a quarter with the first one's `sira`), single parents, 2.3
// children on average, full, year-only and missing birth dates with ties, 1 % links to
// unknown families or people, kinship lists of every shape, n/1000 branches; and the
// add-ons: one family with many children (1,000), one person with many spouses (50) and
// a long chain (1,000 generations), all scaled down for small n.
std::string agacVerisi(int n, quint64 tohum);

// A workload of the layout benchmark: the answer, the root and the generation limit.
struct Yuk {
    std::string json;
    qint64 kok = 0;
    int derinlik = 8;
    size_t kisiSayisi = 0;
};

Yuk dalli(int dal, int kusak, size_t kisiSiniri);  // L1: everyone married, `dal` children each
Yuk yenidenEvlilik(size_t kisiSiniri);             // L2: 1–3 unions with children, one with 8
Yuk akrabaEvliligi(size_t kisiSiniri);             // L3: 15 % of marriages between cousins
Yuk kardesSirasi(int kardes);                      // L4: a root among siblings, 2 generations below each
Yuk merkezler(int cocuk, int es);                  // L5: a family of many children, a person of many spouses
Yuk zincir(int kusak);                             // L6: one line of descent

}  // namespace sentetik_veri
