/*
 * Builds made-up family trees as the JSON text of a service's answer, each generator giving a
 * shape that strains a reader differently. A generator draws its choices from a seeded Rastgele
 * and adds people, families and child links to a Yazici, which hands out the ids. A person or
 * family is made first, and its id then used in the links. At the end json() writes all of it in
 * shuffled order, drawing from the same Rastgele. Each draw moves that shared state, so an added,
 * removed or reordered draw changes everything after it.
 */
#include "ortak/sentetik_veri.h"

#include <algorithm>
#include <deque>
#include <numeric>

namespace sentetik_veri {

quint64 Rastgele::sonraki() {
    // SplitMix64: small, fast and the same everywhere.
    quint64 z = (durum_ += 0x9e3779b97f4a7c15ULL);
    // Each step can be undone, so different states give different results; the products wrap at 64
    // bits on purpose.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

namespace {

// Keeps ids at 2^40 or less, well under 2^53, so that they stay exact even where a JSON number is
// read as a double.
constexpr quint64 maske40 = (quint64(1) << 40) - 1;

void sayiEkle(std::string& s, qint64 v) { s += std::to_string(v); }

// The indices of v, shuffled when r is given: each place from the last down is swapped with one at
// or before it. Without r they stay in order and nothing is drawn.
template <typename T>
std::vector<size_t> sira(const std::vector<T>& v, Rastgele* r) {
    std::vector<size_t> s(v.size());
    std::iota(s.begin(), s.end(), 0);
    if (r)
        for (size_t i = s.size(); i > 1; --i) std::swap(s[i - 1], s[size_t(r->sayi(i))]);
    return s;
}

std::string tarihYaz(int yil, int ay, int gun) {
    // Room for three ints of any value: 3 * 11 characters, two dashes and the closing zero make
    // 36.
    char t[48];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", yil, ay, gun);
    return t;
}

// 85 % full dates, 5 % the year only, 10 % none.
std::string rastgeleTarih(Rastgele& r, int yil) {
    const quint64 z = r.sayi(100);
    if (z < 10) return {};
    if (z < 15) return std::to_string(yil);
    // Days stop at 28, so the date exists in whichever month is drawn.
    return tarihYaz(yil, 1 + int(r.sayi(12)), 1 + int(r.sayi(28)));
}

char karsiCins(char c) { return c == 'E' ? 'K' : 'E'; }
char rastgeleCins(Rastgele& r) { return r.olasilik(0.5) ? 'E' : 'K'; }

// Geometric on 0, 1, 2, … with mean 2.3, capped at 12.
int cocukSayisi(Rastgele& r) {
    // Each further child has a chance of 2.3 / 3.3, about 0.70, and 0.70 / 0.30 gives the mean of
    // 2.3; the cap lowers it very slightly.
    int n = 0;
    while (n < 12 && r.olasilik(2.3 / 3.3)) ++n;
    return n;
}

}  // namespace

qint64 Yazici::kisiKimligi(quint64 sira) {
    // Multiplying by an odd number modulo 2^40 maps different positions to different ids, so no
    // check for duplicates is needed. The ids come out scattered rather than rising, and the 1
    // added keeps 0 out.
    return qint64(((sira + 7919) * 0x9e3779b97f4a7c15ULL) & maske40) + 1;
}
qint64 Yazici::aileKimligi(quint64 sira) {
    return qint64(((sira + 104729) * 0xd1b54a32d192ed03ULL) & maske40) + 1;
}

qint64 Yazici::kisi(char cinsiyet, std::string tarih) {
    // The id follows from the position the person is about to take, so it must be worked out
    // before the push.
    const qint64 id = kisiKimligi(kisiler_.size());
    kisiler_.push_back({id, cinsiyet, std::move(tarih)});
    return id;
}

qint64 Yazici::aile(std::optional<qint64> es1, std::optional<qint64> es2, qint64 sira, const char* bitis) {
    const qint64 id = aileKimligi(aileler_.size());
    aileler_.push_back({id, es1, es2, sira, bitis});
    return id;
}

// Neither id is looked up: agacVerisi() relies on this to make links that lead nowhere.
void Yazici::bag(qint64 aile, qint64 kisi, const char* bag1, const char* bag2) {
    baglar_.push_back({aile, kisi, bag1, bag2});
}

// People, families and links are shuffled separately. Texts are written without escaping, so
// dates, end reasons and link kinds must hold no quotes or backslashes.
std::string Yazici::json(Rastgele* karistir) const {
    std::string s;
    // A rough count of bytes per entry, which spares most regrowth of a text of many megabytes; a
    // low guess costs only time.
    s.reserve(kisiler_.size() * 110 + aileler_.size() * 80 + baglar_.size() * 90 + akrabalik_.size() * 40);
    s += "{\"ok\":true,\"kisiler\":[";
    bool ilk = true;
    for (const size_t i : sira(kisiler_, karistir)) {
        const Kisi& k = kisiler_[i];
        if (!ilk) s += ',';
        ilk = false;
        s += "{\"id\":";
        sayiEkle(s, k.id);
        s += ",\"ad\":\"Kişi ";
        // i is the position at making, not in the output, so a person's name stays the same
        // whatever the shuffle.
        sayiEkle(s, qint64(i));
        s += "\",\"soyad\":\"Soyad ";
        sayiEkle(s, qint64(i % 97));
        s += "\",\"cinsiyet\":\"";
        s += k.cinsiyet;
        s += "\",\"dogum_tarih\":";
        // A person without a date is written with null, not with an empty text.
        if (k.tarih.empty())
            s += "null";
        else
            s += '"' + k.tarih + '"';
        s += ",\"vefat_durum\":\"yasiyor\",\"foto\":null}";
    }
    s += "],\"aileler\":[";
    ilk = true;
    for (const size_t i : sira(aileler_, karistir)) {
        const Aile& a = aileler_[i];
        if (!ilk) s += ',';
        ilk = false;
        s += "{\"id\":";
        sayiEkle(s, a.id);
        s += ",\"es1\":";
        if (a.es1)
            sayiEkle(s, *a.es1);
        else
            s += "null";
        s += ",\"es2\":";
        if (a.es2)
            sayiEkle(s, *a.es2);
        else
            s += "null";
        s += ",\"sira\":";
        sayiEkle(s, a.sira);
        s += ",\"tur\":\"resmi_nikah\",\"bitis_neden\":";
        if (a.bitis)
            s += std::string("\"") + a.bitis + '"';
        else
            s += "null";
        s += '}';
    }
    s += "],\"cocuklar\":[";
    ilk = true;
    for (const size_t i : sira(baglar_, karistir)) {
        const Bag& b = baglar_[i];
        if (!ilk) s += ',';
        ilk = false;
        s += "{\"aile\":";
        sayiEkle(s, b.aile);
        s += ",\"kisi\":";
        sayiEkle(s, b.kisi);
        s += ",\"bag1\":\"";
        s += b.bag1;
        s += "\",\"bag2\":\"";
        s += b.bag2;
        s += "\"}";
    }
    s += "],\"akrabalik\":{";
    ilk = true;
    for (const auto& [id, girdi] : akrabalik_) {
        if (!ilk) s += ',';
        ilk = false;
        s += '"';
        sayiEkle(s, id);
        s += "\":";
        // Goes in as it stands, so an entry must already be a JSON value.
        s += girdi;
    }
    s += "},\"kollar\":[";
    for (size_t i = 0; i < kollar_.size(); ++i) {
        if (i) s += ',';
        s += "{\"id\":";
        sayiEkle(s, qint64(i + 1));
        s += ",\"ad\":\"Kol ";
        sayiEkle(s, qint64(i + 1));
        s += "\",\"kok_kisi_id\":";
        sayiEkle(s, kollar_[i]);
        s += '}';
    }
    s += "],\"ben_kisi_id\":";
    if (ben_)
        sayiEkle(s, *ben_);
    else
        s += "null";
    s += '}';
    return s;
}

// A mixed tree: random descent first, then three extreme shapes, then broken links and kinship
// entries. From n = 10 on it holds exactly n people.
std::string agacVerisi(int n, quint64 tohum) {
    Rastgele r(tohum);
    Yazici y;
    const int hub = std::min(1000, n / 10), cokEs = std::min(50, n / 100), zincirBoy = std::min(1000, n / 10);
    // What is left for the random part once the three shapes have their share: for n = 1000, 1000
    // - 102 - 11 - 100 = 787.
    const size_t taban = size_t(std::max(1, n - (2 + hub) - (1 + cokEs) - zincirBoy));

    struct Kan {
        qint64 id;
        char cinsiyet;
        int kusak;
    };
    std::deque<Kan> kuyruk;
    // Goes breadth first through the blood line. When a line dies out before the target, a new
    // root of generation 0 starts another, so the tree may fall into several unconnected parts.
    while (y.kisiSayisi() < taban) {
        if (kuyruk.empty()) {
            const char c = rastgeleCins(r);
            kuyruk.push_back({y.kisi(c, rastgeleTarih(r, 1800)), c, 0});
            continue;
        }
        // A copy, since pop_front() ends the life of the element.
        const Kan p = kuyruk.front();
        kuyruk.pop_front();
        const quint64 z = r.sayi(100);
        if (z >= 63) continue;  // no union
        // Of 100 people 63 found a family, 5 of them as its only parent.
        const bool tekEbeveyn = z >= 58;
        const int birlik = !tekEbeveyn && r.olasilik(0.08) ? 2 : 1;
        // The target is checked before each person made, here and for the children, so the count
        // stops exactly on it.
        for (int k = 0; k < birlik && y.kisiSayisi() < taban; ++k) {
            std::optional<qint64> es;
            if (!tekEbeveyn) es = y.kisi(karsiCins(p.cinsiyet), rastgeleTarih(r, 1800 + p.kusak * 25));
            // A second union takes order number 1 a quarter of the time, tying with the first.
            const qint64 sira = k == 0 ? 1 : (r.olasilik(0.25) ? 1 : 2);
            const char* bitis = birlik == 2 && k == 0 ? (r.olasilik(0.5) ? "bosanma" : "vefat") : nullptr;
            const qint64 aile = y.aile(p.id, es, sira, bitis);
            std::string onceki;
            const int cocuk = cocukSayisi(r);
            for (int c = 0; c < cocuk && y.kisiSayisi() < taban; ++c) {
                // Children of generation 0 are born from 1825 to 1844, and each generation 25
                // years later.
                const int yil = 1800 + (p.kusak + 1) * 25 + int(r.sayi(20));
                // Twins now and then: a tie in birth dates, broken by id.
                std::string tarih = !onceki.empty() && r.olasilik(0.05) ? onceki : rastgeleTarih(r, yil);
                const char cins = rastgeleCins(r);
                const qint64 id = y.kisi(cins, tarih);
                const quint64 t = r.sayi(100);
                // 3 % are adopted on the first side and 2 % are stepchildren on the second; no
                // child is both.
                y.bag(aile, id, t < 3 ? "evlatlik" : "biyolojik", t >= 3 && t < 5 ? "uvey" : "biyolojik");
                kuyruk.push_back({id, cins, p.kusak + 1});
                onceki = std::move(tarih);
            }
        }
    }

    // A family with many children, half of them born on one day, some with no date.
    {
        const qint64 a = y.kisi('E', "1900-01-01"), b = y.kisi('K', "1902-02-02");
        const qint64 aile = y.aile(a, b, 1);
        for (int i = 0; i < hub; ++i) {
            // Children with an odd i share one birthday; the others get a random date, or none,
            // between 1930 and 1948.
            const qint64 c = y.kisi(rastgeleCins(r), i % 2 ? "1930-06-15" : rastgeleTarih(r, 1930 + i % 20));
            y.bag(aile, c);
        }
    }
    // A person with many spouses, their order numbers tied in pairs.
    {
        const qint64 p = y.kisi('E', "1950-05-05");
        // Order numbers run 1, 1, 2, 2, 3 and so on. The shared person stands as es2 here, where
        // the other shapes put theirs in es1.
        for (int i = 0; i < cokEs; ++i) y.aile(y.kisi('K', rastgeleTarih(r, 1955)), p, 1 + i / 2);
    }
    // A long line of descent.
    {
        qint64 ust = y.kisi('E', "1500");
        for (int i = 1; i < zincirBoy; ++i) {
            // One parent per family, so each generation adds a single person and the depth equals
            // the length of the line.
            const qint64 aile = y.aile(ust, std::nullopt, 1);
            ust = y.kisi('E', rastgeleTarih(r, 1500 + i));
            y.bag(aile, ust);
        }
    }

    // About 1 % of the links point at a family or a person that is not in the answer.
    const size_t kisiSayisi = y.kisiSayisi();
    // The positions 1,000,000,000 and 2,000,000,000 lie far beyond those made, so their ids match
    // nobody here. In the even case the family may be missing as well.
    for (size_t i = 0; i < kisiSayisi / 100; ++i) {
        const qint64 var = y.kisiler()[size_t(r.sayi(kisiSayisi))].id;
        if (i % 2)
            y.bag(Yazici::aileKimligi(1000000000 + i), var);
        else
            y.bag(Yazici::aileKimligi(r.sayi(std::max<size_t>(1, kisiSayisi / 2))),
                  Yazici::kisiKimligi(2000000000 + i));
    }
    // Covers the forms an entry can take: 70 % a list of three, 10 % a shorter list, 5 % an
    // object, and 15 % have no entry at all.
    for (const auto& k : y.kisiler()) {
        const quint64 z = r.sayi(100);
        if (z < 70)
            y.akrabalik(k.id, "[\"Kuzen\",\"Dayının oğlu\",\"kan\"]");
        else if (z < 80)
            y.akrabalik(k.id, z % 2 ? "[\"Eş\"]" : "[\"Yenge\",\"\"]");
        else if (z < 85)
            y.akrabalik(k.id, "{\"ad\":\"Dede\",\"aciklama\":\"\",\"tur\":\"kan\"}");
    }
    // One branch per thousand people, so none below n = 1000; two branches may share a head.
    for (int i = 0; i < n / 1000; ++i) y.kol(y.kisiler()[size_t(r.sayi(kisiSayisi))].id);
    y.benKisi(y.kisiler()[size_t(r.sayi(kisiSayisi))].id);
    return y.json(&r);
}

namespace {

struct Kan {
    qint64 id;
    char cinsiyet;
    int kusak;
};

// The common end of the generators below. derinlik is passed on as given, not measured from the
// tree.
Yuk bitir(Yazici& y, qint64 kok, int derinlik, Rastgele& r) {
    Yuk yuk;
    yuk.kok = kok;
    yuk.derinlik = derinlik;
    yuk.kisiSayisi = y.kisiSayisi();
    yuk.json = y.json(&r);
    return yuk;
}

}  // namespace

// An even tree: each blood person marries once and has up to `dal` children, for `kusak`
// generations or until the limit is used up.
Yuk dalli(int dal, int kusak, size_t kisiSiniri) {
    Rastgele r(1001);
    Yazici y;
    // Each blood person counts twice when made: once for itself, once for its spouse to come,
    // so the cut falls in the last generation and everyone shown is married.
    size_t ayrilan = 2;
    const qint64 kok = y.kisi('E', "1800-01-01");
    std::deque<Kan> kuyruk{{kok, 'E', 0}};
    while (!kuyruk.empty()) {
        const Kan p = kuyruk.front();
        kuyruk.pop_front();
        const qint64 es = y.kisi(karsiCins(p.cinsiyet), tarihYaz(1800 + p.kusak * 25, 5, 5));
        const qint64 aile = y.aile(p.id, es);
        // The last generation still marries but has no children.
        if (p.kusak + 1 >= kusak) continue;
        // With dal 2, kusak 3 and a limit of 10, the root's couple takes 2, its two children bring
        // the count to 6 and two grandchildren to 10; each of them still gets a spouse.
        for (int c = 0; c < dal && ayrilan + 2 <= kisiSiniri; ++c) {
            ayrilan += 2;
            const char cins = rastgeleCins(r);
            const qint64 id = y.kisi(cins, tarihYaz(1825 + p.kusak * 25, 1 + c % 12, 1 + c % 28));
            y.bag(aile, id);
            kuyruk.push_back({id, cins, p.kusak + 1});
        }
    }
    return bitir(y, kok, kusak, r);
}

// Many marriages per person: eight for the root, one to three for the others.
Yuk yenidenEvlilik(size_t kisiSiniri) {
    Rastgele r(1002);
    Yazici y;
    const qint64 kok = y.kisi('E', "1800-01-01");
    std::deque<Kan> kuyruk{{kok, 'E', 0}};
    while (!kuyruk.empty()) {
        const Kan p = kuyruk.front();
        kuyruk.pop_front();
        const int birlik = p.id == kok ? 8 : 1 + int(r.sayi(3));
        // Once the limit is reached, the rest of the queue is taken off without adding anyone.
        for (int k = 0; k < birlik && y.kisiSayisi() < kisiSiniri; ++k) {
            const qint64 es = y.kisi(karsiCins(p.cinsiyet), rastgeleTarih(r, 1800 + p.kusak * 25));
            // All unions but the last one planned have ended, by divorce or death.
            const char* bitis = k + 1 < birlik ? (r.olasilik(0.5) ? "bosanma" : "vefat") : nullptr;
            const qint64 aile = y.aile(p.id, es, k + 1, bitis);
            if (p.kusak + 1 >= 8) continue;
            const int cocuk = 1 + int(r.sayi(3));
            for (int c = 0; c < cocuk && y.kisiSayisi() < kisiSiniri; ++c) {
                const char cins = rastgeleCins(r);
                const qint64 id = y.kisi(cins, rastgeleTarih(r, 1825 + p.kusak * 25));
                // Children of a later union are linked as "uvey" on the first side, those of the
                // first union as biological.
                y.bag(aile, id, k ? "uvey" : "biyolojik");
                kuyruk.push_back({id, cins, p.kusak + 1});
            }
        }
    }
    return bitir(y, kok, 8, r);
}

// Marriages within the blood line, which make two branches meet again so that the answer is no
// longer a plain tree. The list is kept whole rather than used up as a queue, because the search
// for a cousin looks ahead in it.
Yuk akrabaEvliligi(size_t kisiSiniri) {
    Rastgele r(1003);
    Yazici y;
    const qint64 kok = y.kisi('E', "1800-01-01");
    struct Kisi {
        qint64 id;
        char cinsiyet;
        int kusak;
        bool evli;
    };
    std::vector<Kisi> kan{{kok, 'E', 0, false}};
    size_t ayrilan = 2;
    // By index, since the children pushed below may move the vector's storage; p is a copy for the
    // same reason.
    for (size_t i = 0; i < kan.size(); ++i) {
        if (kan[i].evli) continue;  // married into a cousin's family already
        kan[i].evli = true;
        const Kisi p = kan[i];
        // A cousin: an unmarried blood person of the same generation further along, past
        // the own siblings.
        std::optional<qint64> es;
        // Generation 1 holds the root's own children, all siblings, so cousins first exist in
        // generation 2.
        if (p.kusak >= 2 && r.olasilik(0.15)) {
            // A family has at most five children, so starting six places on passes p's siblings.
            // People are added generation by generation, so the first one of another generation
            // ends the search.
            for (size_t j = i + 6 + size_t(r.sayi(20)); j < kan.size() && kan[j].kusak == p.kusak; ++j) {
                if (!kan[j].evli) {
                    kan[j].evli = true;
                    es = kan[j].id;
                    ayrilan -= 1;  // the spouse kept for them is not needed
                    break;
                }
            }
        }
        if (!es) es = y.kisi(karsiCins(p.cinsiyet), tarihYaz(1800 + p.kusak * 25, 3, 3));
        const qint64 aile = y.aile(p.id, es);
        if (p.kusak + 1 >= 8) continue;
        for (int c = 0; c < 5 && ayrilan + 2 <= kisiSiniri; ++c) {
            ayrilan += 2;
            const char cins = rastgeleCins(r);
            const qint64 id = y.kisi(cins, tarihYaz(1825 + p.kusak * 25, 1 + c, 1 + c));
            y.bag(aile, id);
            kan.push_back({id, cins, p.kusak + 1, false});
        }
    }
    return bitir(y, kok, 8, r);
}

// A long row of siblings, each with a spouse, two married children and four grandchildren: ten
// people per sibling, so 1000 siblings make 10,000.
Yuk kardesSirasi(int kardes) {
    Rastgele r(1004);
    Yazici y;
    // A family with no known parent, there only to make the row siblings.
    const qint64 ustAile = y.aile(std::nullopt, std::nullopt);
    qint64 kok = 0;
    for (int i = 0; i < kardes; ++i) {
        const qint64 k = y.kisi('E', tarihYaz(1900 + i / 300, 1 + i % 12, 1 + i % 28));
        // The root is the middle sibling, so that the row stretches to both sides; with no
        // siblings it stays 0, an id no person has.
        if (i == kardes / 2) kok = k;
        y.bag(ustAile, k);
        const qint64 aile = y.aile(k, y.kisi('K'));
        for (int c = 0; c < 2; ++c) {
            const qint64 cocuk = y.kisi('E', tarihYaz(1930, 1 + c, 1));
            y.bag(aile, cocuk);
            const qint64 aile2 = y.aile(cocuk, y.kisi('K'));
            for (int t = 0; t < 2; ++t) y.bag(aile2, y.kisi('K', tarihYaz(1960, 1 + t, 1)));
        }
    }
    return bitir(y, kok, 8, r);
}

// Everything hangs on one person: with 500 children and 10 spouses the tree has 511 people.
Yuk merkezler(int cocuk, int es) {
    Rastgele r(1005);
    Yazici y;
    const qint64 kok = y.kisi('E', "1900-01-01");
    for (int i = 0; i < es; ++i) {
        const qint64 aile = y.aile(kok, y.kisi('K'), i + 1, i + 1 < es ? "bosanma" : nullptr);
        // All the children belong to the first union; without a spouse there is no family and so
        // no children.
        if (i == 0)
            for (int c = 0; c < cocuk; ++c)
                y.bag(aile, y.kisi(rastgeleCins(r), rastgeleTarih(r, 1930 + c % 30)));
    }
    return bitir(y, kok, 8, r);
}

// A single line of one-parent families: `kusak` people joined by one family fewer, and the root
// alone for 1 or less.
Yuk zincir(int kusak) {
    Rastgele r(1006);
    Yazici y;
    const qint64 kok = y.kisi('E', "1000");
    qint64 ust = kok;
    for (int i = 1; i < kusak; ++i) {
        const qint64 aile = y.aile(ust, std::nullopt);
        ust = y.kisi('E');
        y.bag(aile, ust);
    }
    return bitir(y, kok, 8, r);
}

}  // namespace sentetik_veri
