/*
 * Turns one service answer into an indexed family tree, then answers questions about partners,
 * parents, children and kinship from those indexes. The constructor does the checking and sorting:
 * it numbers the people, resolves families against those numbers, resolves child links against
 * both, and orders each group, so every stage needs the one before it. The records stay in their
 * lists, while small summaries refer to them by position and hold start and end offsets into
 * shared arrays of grouped positions. Queries look up an id once and then walk such a range.
 * Malformed required data throws AgacVeriHatasi during construction, whereas an unknown id in a
 * query gives an empty or default result.
 */
#include "core/model/agac_veri.h"

#include <algorithm>
#include <boost/json.hpp>
#include <charconv>
#include <string_view>

namespace json = boost::json;

namespace {

// Lookups return a reference, so a miss needs an object that outlives the call. This one shared
// none value serves every miss.
const Kayit& bosKayit() {
    static const Kayit k;
    return k;
}

// The string of a field, or none for anything else (a missing key, null, a number…): the
// words that are decoded to kinds are all strings.
std::optional<std::string_view> dizgiAlan(const Kayit& k, std::string_view anahtar) {
    // Reads through the raw JSON value, so no Kayit or QString is built per field. The returned
    // view points into the record's own string and holds only while that value is unchanged.
    const json::value* d = k.ham();
    if (!d || !d->is_object()) return std::nullopt;
    const json::value* v = d->get_object().if_contains(anahtar);
    if (!v || !v->is_string()) return std::nullopt;
    return std::string_view(v->get_string());
}

// Separates "no value" from "a value of the wrong type", which dizgiAlan and tamsayiAlan both
// report as none. A record that is not a map counts as having no value.
bool bosMu(const Kayit& k, std::string_view anahtar) {
    const json::value* d = k.ham();
    if (!d || !d->is_object()) return true;
    const json::value* v = d->get_object().if_contains(anahtar);
    return !v || v->is_null();
}

// An integer field by the record's own reading rule; none for anything else.
std::optional<qint64> tamsayiAlan(const Kayit& k, std::string_view anahtar) {
    // A non-zero result settles it with one lookup. For a stored 0 the second read returns 0,
    // while for a missing field, null or 12.5 it returns none.
    if (const qint64 v = k.kimlik(anahtar)) return v;
    // 0 is also what a missing or non-integer value reads as: ask the value itself.
    return k[anahtar].tamsayi();
}

// Missing or null gives yok. Anything present but not recognised, such as a number, an empty text
// or a new word, gives diger, which tells bagMetni to go back to the record for the original text.
AgacVeri::Bag bagOku(const Kayit& k, std::string_view anahtar) {
    using B = AgacVeri::Bag;
    const auto s = dizgiAlan(k, anahtar);
    if (!s) return bosMu(k, anahtar) ? B::yok : B::diger;
    if (*s == "biyolojik") return B::biyolojik;
    if (*s == "evlatlik") return B::evlatlik;
    if (*s == "uvey") return B::uvey;
    if (*s == "koruyucu") return B::koruyucu;
    if (*s == "bilinmiyor") return B::bilinmiyor;
    return B::diger;
}

// Unlike bagOku, an empty text counts here as yok, the same as a missing or null reason. Other
// unrecognised values still give diger.
AgacVeri::Bitis bitisOku(const Kayit& k) {
    using B = AgacVeri::Bitis;
    const auto s = dizgiAlan(k, "bitis_neden");
    if (!s) return bosMu(k, "bitis_neden") ? B::yok : B::diger;
    if (s->empty()) return B::yok;
    if (*s == "bosanma") return B::bosanma;
    if (*s == "vefat") return B::vefat;
    if (*s == "ayrilik") return B::ayrilik;
    return B::diger;
}

// Names the list and the zero-based position, for example "veri: cocuklar[3] aile is not an
// integer".
[[noreturn]] void hata(const char* liste, size_t sira, const char* ne) {
    throw AgacVeriHatasi(std::string("veri: ") + liste + "[" + std::to_string(sira) + "] " + ne);
}

// Checks each item once here, so the constructor can read fields without testing the kind of every
// record again. An empty list is accepted; a missing one throws.
std::vector<Kayit> haritaListesi(const Kayit& cevap, const char* anahtar) {
    const Kayit liste = cevap[anahtar];
    if (!liste.listeMi()) throw AgacVeriHatasi(std::string("veri: ") + anahtar + " is missing or not a list");
    std::vector<Kayit> ogeler = liste.ogeler();
    for (size_t i = 0; i < ogeler.size(); ++i)
        if (!ogeler[i].nesneMi()) hata(anahtar, i, "is not a map");
    return ogeler;
}

// For ids a record cannot do without: missing, null, text and real numbers all throw. A stored 0
// is an integer and passes.
qint64 kimlikAl(const Kayit& k, const char* liste, size_t sira, const char* anahtar) {
    const auto v = tamsayiAlan(k, anahtar);
    if (!v) hata(liste, sira, (std::string(anahtar) + " is not an integer").c_str());
    return *v;
}

// Turns per-group counts into start offsets (in place) and returns the total.
quint32 baslangiclar(std::vector<quint32>& sayilar) {
    // Callers pass one extra zero entry at the end, which receives the total. For three groups,
    // {2, 0, 3, 0} becomes {0, 2, 2, 5} and 5 is returned, so group 2 starts at 2 and the empty
    // group 1 takes no room.
    quint32 toplam = 0;
    for (auto& s : sayilar) {
        const quint32 n = s;
        s = toplam;
        toplam += n;
    }
    return toplam;
}

}  // namespace

// The three record lists are required. A missing akrabalik becomes an empty map and a missing
// kollar leaves an empty list. ben_kisi_id may be missing or null, but any other non-integer
// throws.
AgacVeri::AgacVeri(const Kayit& cevap) {
    kisiler_ = haritaListesi(cevap, "kisiler");
    aileler_ = haritaListesi(cevap, "aileler");
    cocuklar_ = haritaListesi(cevap, "cocuklar");
    const Kayit akr = cevap["akrabalik"];
    akrabalik_ = akr.nesneMi() ? akr : Kayit::nesne();
    const Kayit kollar = cevap["kollar"];
    if (kollar.listeMi()) kollar_ = kollar.ogeler();
    if (!bosMu(cevap, "ben_kisi_id")) {
        benKisiId_ = tamsayiAlan(cevap, "ben_kisi_id");
        if (!benKisiId_) throw AgacVeriHatasi("veri: ben_kisi_id is not an integer");
    }

    // People: one slot per distinct id; a repeated id keeps the later map.
    kisiDizin_ = KimlikTablosu(kisiler_.size());
    // Slots follow the first appearance of each id, so a slot number can differ from the position
    // in kisiler_. Go through KisiOzet::kayit to reach the record: for ids 5, 8, 5 there are two
    // slots, and slot 0 points to record 2.
    kisiOzet_.reserve(kisiler_.size());
    for (size_t i = 0; i < kisiler_.size(); ++i) {
        const Kayit& k = kisiler_[i];
        const qint64 id = kimlikAl(k, "kisiler", i, "id");
        const quint32 yuva = kisiDizin_.ekle(id, quint32(kisiOzet_.size()));
        if (yuva == kisiOzet_.size()) kisiOzet_.emplace_back();
        KisiOzet& o = kisiOzet_[yuva];
        o.id = id;
        o.kayit = quint32(i);
    }
    // Runs after the numbering so that a repeated id takes the value from the record it finally
    // keeps. A missing or unknown value compares unequal to both letters and gives 0.
    for (KisiOzet& o : kisiOzet_) {
        const auto c = dizgiAlan(kisiler_[o.kayit], "cinsiyet");
        o.cinsiyet = c == "E" ? 'E' : c == "K" ? 'K' : 0;
    }

    // Where each person's kinship entry sits in the map, so that a query reads it without
    // hashing its key. Checked against the key on every read.
    akrSira_.assign(kisiOzet_.size(), yokDizin);
    if (const json::value* a = akrabalik_.ham(); a && a->is_object()) {
        const json::object& o = a->get_object();
        quint32 i = 0;
        for (auto it = o.begin(); it != o.end(); ++it, ++i) {
            const std::string_view k = it->key();
            qint64 id = 0;
            const auto [son, h] = std::from_chars(k.data(), k.data() + k.size(), id);
            // The whole key must be a number that fits, so "12a", an empty key and an overflowing
            // one are passed over. A key such as "012" does parse as 12, which is one reason
            // akrMetni compares the key text before using the place.
            if (h != std::errc() || son != k.data() + k.size()) continue;
            if (const quint32 p = kisiDizini(id); p != yokDizin) akrSira_[p] = i;
        }
    }

    // Families, and each person's families (as es1, then as es2, in answer order).
    aileDizin_ = KimlikTablosu(aileler_.size());
    // One summary per family record, not per id, so position j means the same in aileOzet_ and
    // aileler_.
    aileOzet_.resize(aileler_.size());
    std::vector<quint32> sayi(kisiOzet_.size() + 1, 0);
    for (size_t j = 0; j < aileler_.size(); ++j) {
        const Kayit& a = aileler_[j];
        AileOzet& o = aileOzet_[j];
        o.id = kimlikAl(a, "aileler", j, "id");
        aileDizin_.ata(o.id, quint32(j));
        // A partner is optional. The integer is kept even when no such person is in the answer;
        // es1Kisi is then yokDizin and the family joins no group on that side.
        if (const auto e = tamsayiAlan(a, "es1")) {
            o.es1 = *e;
            o.es1Tamsayi = true;
            o.es1Kisi = kisiDizini(*e);
        }
        if (const auto e = tamsayiAlan(a, "es2")) {
            o.es2 = *e;
            o.es2Tamsayi = true;
            o.es2Kisi = kisiDizini(*e);
        }
        o.bitis = bitisOku(a);
        if (o.es1Kisi != yokDizin) ++sayi[o.es1Kisi];
        if (o.es2Kisi != yokDizin) ++sayi[o.es2Kisi];
    }
    // The fill must repeat the conditions of the count above exactly, or groups would run into
    // each other. Each write moves the group's offset forward: {0, 2, 2, 5} ends as {2, 2, 5, 5},
    // giving the ranges 0 to 2, 2 to 2 and 2 to 5.
    esAile_.resize(baslangiclar(sayi));
    for (size_t j = 0; j < aileOzet_.size(); ++j) {
        const AileOzet& o = aileOzet_[j];
        if (o.es1Kisi != yokDizin) esAile_[sayi[o.es1Kisi]++] = quint32(j);
        if (o.es2Kisi != yokDizin) esAile_[sayi[o.es2Kisi]++] = quint32(j);
    }
    // After the fill each count is its group's end; the previous group's end is its start.
    {
        quint32 bas = 0;
        for (size_t p = 0; p < kisiOzet_.size(); ++p) {
            kisiOzet_[p].esAileBas = bas;
            kisiOzet_[p].esAileSon = sayi[p];
            bas = sayi[p];
        }
    }

    // Order each person's families by `sira`, then id. Every family that takes part in a
    // comparison must carry an integer `sira`; checked before sorting, never in the comparator.
    {
        std::vector<qint64> sira(aileler_.size(), 0);
        std::vector<char> siraVar(aileler_.size(), 0);
        std::vector<char> okundu(aileler_.size(), 0);
        for (const KisiOzet& k : kisiOzet_) {
            // A lone family is never compared, so it may lack `sira` without an error.
            if (k.esAileSon - k.esAileBas < 2) continue;
            for (quint32 i = k.esAileBas; i < k.esAileSon; ++i) {
                const quint32 f = esAile_[i];
                // A family is usually met through both partners; the flag makes its `sira` be read
                // once.
                if (!okundu[f]) {
                    okundu[f] = 1;
                    if (const auto s = tamsayiAlan(aileler_[f], "sira")) {
                        sira[f] = *s;
                        siraVar[f] = 1;
                    }
                }
                if (!siraVar[f]) hata("aileler", f, "has no integer sira");
            }
            // Families with (sira, id) of (2, 7), (1, 9) and (1, 4) come out as 4, 9, 7. Records
            // equal in both keep their answer order because the sort is stable.
            std::stable_sort(esAile_.begin() + k.esAileBas, esAile_.begin() + k.esAileSon,
                             [&](quint32 a, quint32 b) {
                                 if (sira[a] != sira[b]) return sira[a] < sira[b];
                                 return aileOzet_[a].id < aileOzet_[b].id;
                             });
        }
    }

    // Child links. Those to an unknown family or person stay in cocuklar() only.
    bagOzet_.resize(cocuklar_.size());
    std::vector<quint32> aileSayi(aileler_.size() + 1, 0);
    // The array still holds the ends of the family groups and is used again to count parent links
    // per person.
    std::fill(sayi.begin(), sayi.end(), 0);
    for (size_t l = 0; l < cocuklar_.size(); ++l) {
        const Kayit& c = cocuklar_[l];
        // A link whose ids are not integers throws, while integer ids that match nothing only skip
        // the link.
        const qint64 aile = kimlikAl(c, "cocuklar", l, "aile");
        const qint64 kisi = kimlikAl(c, "cocuklar", l, "kisi");
        const quint32 f = aileDizini(aile);
        const quint32 p = kisiDizini(kisi);
        // The skipped link keeps its place in bagOzet_, so positions still match cocuklar_. The
        // fill below recognises it by its kisi being yokDizin.
        if (f == yokDizin || p == yokDizin) continue;
        BagOzet& b = bagOzet_[l];
        b.aile = f;
        b.kisi = p;
        b.bag1 = bagOku(c, "bag1");
        b.bag2 = bagOku(c, "bag2");
        ++aileSayi[f];
        ++sayi[p];
    }
    aileCocuk_.resize(baslangiclar(aileSayi));
    ustBag_.resize(baslangiclar(sayi));
    for (size_t l = 0; l < bagOzet_.size(); ++l) {
        const BagOzet& b = bagOzet_[l];
        if (b.kisi == yokDizin) continue;
        aileCocuk_[aileSayi[b.aile]++] = quint32(l);
        ustBag_[sayi[b.kisi]++] = quint32(l);
        // One known partner is enough, and the kind of bond is not looked at: a person with only a
        // step parent is marked too, although ustAta would not climb to that parent.
        const AileOzet& a = aileOzet_[b.aile];
        if (a.es1Kisi != yokDizin || a.es2Kisi != yokDizin) kisiOzet_[b.kisi].ebeveynli = true;
    }
    // Copied onto the family too: a layout reads it with the family, not with a jump to each
    // partner's record.
    for (AileOzet& a : aileOzet_) {
        // Needs a separate pass after the fill, since a partner's own parent link may come later
        // in the answer than the links of this family.
        a.es1Ebeveynli = a.es1Kisi != yokDizin && kisiOzet_[a.es1Kisi].ebeveynli;
        a.es2Ebeveynli = a.es2Kisi != yokDizin && kisiOzet_[a.es2Kisi].ebeveynli;
    }
    {
        quint32 bas = 0;
        for (size_t p = 0; p < kisiOzet_.size(); ++p) {
            kisiOzet_[p].ustBagBas = bas;
            kisiOzet_[p].ustBagSon = sayi[p];
            bas = sayi[p];
        }
    }

    // Order each family's children by the text of the birth date, then child id. The keys
    // are read once per child, never inside the comparator.
    {
        // Dates are compared as text, so "1980-05-01" comes before "1980-11-02", and a child with
        // no date sorts as "9999", after the usual four-digit years. An empty text is not replaced
        // and sorts first.
        static const QString bilinmeyen = QStringLiteral("9999");
        std::vector<QString> tarih(kisiOzet_.size());
        std::vector<char> okundu(kisiOzet_.size(), 0);
        quint32 bas = 0;
        for (size_t f = 0; f < aileler_.size(); ++f) {
            // At this point aileSayi[f] is still the group's end, so it must be read before the
            // entry is turned back into a start. Ends {2, 2, 5} become starts {0, 2, 2}, with 5 as
            // the closing entry.
            const quint32 son = aileSayi[f];
            if (son - bas >= 2) {
                for (quint32 i = bas; i < son; ++i) {
                    const quint32 p = bagOzet_[aileCocuk_[i]].kisi;
                    if (!okundu[p]) {
                        okundu[p] = 1;
                        tarih[p] = kisiler_[kisiOzet_[p].kayit].metin("dogum_tarih", bilinmeyen);
                    }
                }
                std::stable_sort(aileCocuk_.begin() + bas, aileCocuk_.begin() + son,
                                 [&](quint32 a, quint32 b) {
                                     const quint32 pa = bagOzet_[a].kisi, pb = bagOzet_[b].kisi;
                                     const int k = QStringView(tarih[pa]).compare(QStringView(tarih[pb]));
                                     if (k != 0) return k < 0;
                                     return kisiOzet_[pa].id < kisiOzet_[pb].id;
                                 });
            }
            aileSayi[f] = bas;  // back to the group's start, for the ranges below
            bas = son;
        }
        aileSayi[aileler_.size()] = bas;
    }
    // Every family record, duplicates of an id included, reads the children under its id.
    for (AileOzet& o : aileOzet_) {
        // Links were grouped under the one record the table gives for an id. The lookup cannot
        // miss, because every family's id was entered above, and f + 1 is valid for the last
        // family thanks to the extra entry.
        const quint32 f = aileDizin_.bul(o.id);
        o.cocukBas = aileSayi[f];
        o.cocukSon = aileSayi[f + 1];
    }
}

quint32 AgacVeri::kisiDizini(qint64 id) const { return kisiDizin_.bul(id); }
quint32 AgacVeri::aileDizini(qint64 id) const { return aileDizin_.bul(id); }

// The reference is to this object's own list, or to the shared none value for an unknown id. Test
// the result with yok() rather than expecting an error.
const Kayit& AgacVeri::kisiById(qint64 id) const {
    const quint32 p = kisiDizini(id);
    return p == yokDizin ? bosKayit() : kisiler_[kisiOzet_[p].kayit];
}

const Kayit& AgacVeri::aileById(qint64 id) const {
    const quint32 f = aileDizini(id);
    return f == yokDizin ? bosKayit() : aileler_[f];
}

// Pairs the record list with the person's range of positions, so the families come in `sira` order
// without copying records. The result depends on this object's storage and must not outlive it.
AgacVeri::Dilim AgacVeri::eslerinAileleri(qint64 kisiId) const {
    const quint32 p = kisiDizini(kisiId);
    if (p == yokDizin) return {};
    return {aileler_.data(), esAileleri(kisiOzet_[p])};
}

AgacVeri::Dilim AgacVeri::aileCocuklari(qint64 aileId) const {
    const quint32 f = aileDizini(aileId);
    if (f == yokDizin) return {};
    return {cocuklar_.data(), cocukBaglari(aileOzet_[f])};
}

// Gives child-link records, not family records: the links in which this person is the child, in
// answer order.
AgacVeri::Dilim AgacVeri::kisiAileleri(qint64 kisiId) const {
    const quint32 p = kisiDizini(kisiId);
    if (p == yokDizin) return {};
    return {cocuklar_.data(), ustBaglari(kisiOzet_[p])};
}

// Follows the person's family order and leaves out partners who are not among the people. Someone
// who shares two families with this person appears twice.
std::vector<qint64> AgacVeri::esler(qint64 kisiId) const {
    std::vector<qint64> sonuc;
    const quint32 p = kisiDizini(kisiId);
    if (p == yokDizin) return sonuc;
    for (const quint32 f : esAileleri(kisiOzet_[p])) {
        const AileOzet& a = aileOzet_[f];
        // The flag is tested first so that a family without an integer es1 is never matched by the
        // value its field happens to hold, which matters for id 0.
        const bool birinci = a.es1Tamsayi && a.es1 == kisiId;
        const quint32 es = birinci ? a.es2Kisi : a.es1Kisi;
        if (es != yokDizin) sonuc.push_back(birinci ? a.es2 : a.es1);
    }
    return sonuc;
}

QString AgacVeri::bagMetni(Bag b) {
    switch (b) {
        case Bag::yok:
            return QStringLiteral("null");
        case Bag::biyolojik:
            return QStringLiteral("biyolojik");
        case Bag::evlatlik:
            return QStringLiteral("evlatlik");
        case Bag::uvey:
            return QStringLiteral("uvey");
        case Bag::koruyucu:
            return QStringLiteral("koruyucu");
        case Bag::bilinmiyor:
            return QStringLiteral("bilinmiyor");
        case Bag::diger:
            break;
    }
    return {};
}

// `bag` is a position in cocuklar_. Known kinds come from fixed texts; only diger reads the record
// again, so an unfamiliar word is shown as it stands and the number 7 as "7".
QString AgacVeri::bagMetni(quint32 bag, bool ikinci) const {
    const Bag b = ikinci ? bagOzet_[bag].bag2 : bagOzet_[bag].bag1;
    if (b != Bag::diger) return bagMetni(b);
    return cocuklar_[bag].metin(ikinci ? "bag2" : "bag1", QStringLiteral("null"));
}

// Each parent link gives up to two entries, es1 with bag1 and es2 with bag2. Step and foster
// parents are included, unlike in ustAta, and unknown partners are left out.
std::vector<std::pair<qint64, QString>> AgacVeri::ebeveynler(qint64 kisiId) const {
    std::vector<std::pair<qint64, QString>> sonuc;
    const quint32 p = kisiDizini(kisiId);
    if (p == yokDizin) return sonuc;
    for (const quint32 l : ustBaglari(kisiOzet_[p])) {
        const AileOzet& a = aileOzet_[bagOzet_[l].aile];
        if (a.es1Kisi != yokDizin) sonuc.emplace_back(a.es1, bagMetni(l, false));
        if (a.es2Kisi != yokDizin) sonuc.emplace_back(a.es2, bagMetni(l, true));
    }
    return sonuc;
}

// Children come family by family in `sira` order, and by birth date within each family, not by
// date across families. All kinds of bond count.
std::vector<qint64> AgacVeri::cocuklarOf(qint64 kisiId) const {
    std::vector<qint64> sonuc;
    const quint32 p = kisiDizini(kisiId);
    if (p == yokDizin) return sonuc;
    for (const quint32 f : esAileleri(kisiOzet_[p]))
        for (const quint32 l : cocukBaglari(aileOzet_[f])) sonuc.push_back(kisiOzet_[bagOzet_[l].kisi].id);
    return sonuc;
}

// Climbs `kusak` generations and returns the last person reached, so a short line gives its oldest
// known ancestor. An unknown person or a count of zero or less returns the given id. The mother is
// wanted only on the first step of "anne": with 3 generations that is mother, her father, then his
// father. The step count also ends the climb if the data loops.
qint64 AgacVeri::ustAta(qint64 kisiId, QStringView hat, int kusak) const {
    const bool anne = hat == u"anne";
    quint32 p = kusak > 0 ? kisiDizini(kisiId) : yokDizin;
    if (p == yokDizin) return kisiId;
    for (int adim = 0; adim < kusak; ++adim) {
        const char istenen = adim == 0 && anne ? 'K' : 'E';
        // Step and foster parents never count; the first parent stands in when none has
        // the wanted sex.
        quint32 ilk = yokDizin, secilen = yokDizin;
        for (const quint32 l : ustBaglari(kisiOzet_[p])) {
            const BagOzet& b = bagOzet_[l];
            const AileOzet& a = aileOzet_[b.aile];
            const std::pair<quint32, Bag> adaylar[] = {{a.es1Kisi, b.bag1}, {a.es2Kisi, b.bag2}};
            for (const auto& [ebeveyn, bag] : adaylar) {
                if (ebeveyn == yokDizin || bag == Bag::uvey || bag == Bag::koruyucu) continue;
                if (ilk == yokDizin) ilk = ebeveyn;
                if (kisiOzet_[ebeveyn].cinsiyet == istenen) {
                    secilen = ebeveyn;
                    break;
                }
            }
            // The inner break leaves only the pair of partners; this one stops the search through
            // the remaining links.
            if (secilen != yokDizin) break;
        }
        if (ilk == yokDizin) break;
        p = secilen != yokDizin ? secilen : ilk;
    }
    return kisiOzet_[p].id;
}

QString AgacVeri::akrMetni(qint64 kisiId, size_t sira, const QString& yoksa) const {
    const json::value* kok = akrabalik_.ham();
    if (!kok || !kok->is_object()) return yoksa;
    const json::object& harita = kok->get_object();
    // The longest 64-bit number takes 20 characters with its sign, so the conversion always fits
    // and its error code needs no check.
    char tampon[24];
    const auto [son, h] = std::to_chars(tampon, tampon + sizeof tampon, kisiId);
    const std::string_view anahtar(tampon, size_t(son - tampon));
    const json::value* girdi = nullptr;
    const quint32 p = kisiDizini(kisiId);
    // The size test rejects yokDizin as well as a place past the end. The key is compared because
    // the map is shared between handles and may have changed since the places were recorded.
    if (const quint32 i = p == yokDizin ? yokDizin : akrSira_[p]; i < harita.size()) {
        const auto& alan = *(harita.begin() + i);
        if (alan.key() == anahtar) girdi = &alan.value();
    }
    // Also finds entries for ids that are not among the people, which have no recorded place.
    if (!girdi) girdi = harita.if_contains(anahtar);
    if (!girdi || !girdi->is_array() || girdi->get_array().size() <= sira) return yoksa;
    const json::value& oge = girdi->get_array()[sira];
    if (oge.is_string()) {
        const auto& s = oge.get_string();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    // Numbers and the like: the record's own text rule.
    return akrabalik_[anahtar][qsizetype(sira)].metin();
}

QString AgacVeri::akrAd(qint64 kisiId) const { return akrMetni(kisiId, 0, QString()); }
QString AgacVeri::akrAciklama(qint64 kisiId) const { return akrMetni(kisiId, 1, QString()); }
// The third item of the entry. A missing or shorter entry reads as "yok", where the two functions
// above give an empty text.
QString AgacVeri::akrTur(qint64 kisiId) const { return akrMetni(kisiId, 2, QStringLiteral("yok")); }
