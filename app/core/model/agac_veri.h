#pragma once
// AgacVeri: one family tree as the service's `veri` answer gives it, indexed once.
//
// The records stay Kayit handles over the parsed answer: the plain lists and every index
// hold handles to the same maps, nothing is copied. Beside them sits a compact form of the
// same indexes (people, families and child links by position) for walks that visit every
// card of a layout; it needs no hash lookup per step and no reading of JSON.
//
// Never changed after it is built: holders keep it as std::shared_ptr<const AgacVeri>, so a
// reload that replaces it cannot pull the data from under a running layout.

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/istemci/kayit.h"
#include "core/model/kimlik_tablosu.h"

// A `veri` answer of the wrong shape (a missing list, an id that is no integer…). Not a
// service failure: the caller keeps the tree it had.
class AgacVeriHatasi : public std::exception {
public:
    explicit AgacVeriHatasi(std::string mesaj) : mesaj_(std::move(mesaj)) {}
    const char* what() const noexcept override { return mesaj_.c_str(); }

private:
    std::string mesaj_;
};

class AgacVeri {
public:
    // A child's link to one parent (`bag1`, `bag2`). `yok` is a missing or null value;
    // `diger` any other value, read as text from the record when asked.
    enum class Bag : quint8 { yok, biyolojik, evlatlik, uvey, koruyucu, bilinmiyor, diger };
    // Why a union ended (`bitis_neden`); `yok` while it lasts (none or the empty text).
    enum class Bitis : quint8 { yok, bosanma, vefat, ayrilik, diger };

    static constexpr quint32 yokDizin = 0xffffffffu;
    // A tree of at least this many people is laid out on the thread pool: a large root's
    // layout passes a frame's time. (Its answer is parsed and indexed there by its length.)
    static constexpr qsizetype arkaPlanKisi = 10000;

    // Compact records. Positions: a person by its slot (one per distinct id), a family and
    // a child link by their place in aileler() and cocuklar().
    struct KisiOzet {
        qint64 id = 0;
        quint32 kayit = 0;                     // position in kisiler() of the indexed map
        quint32 esAileBas = 0, esAileSon = 0;  // range in the spouse-family table
        quint32 ustBagBas = 0, ustBagSon = 0;  // range in the parent-link table
        char cinsiyet = 0;                     // 'E', 'K', or 0 for anything else
        bool ebeveynli = false;                // a child of a family with a known partner
    };
    struct AileOzet {
        qint64 id = 0;
        qint64 es1 = 0, es2 = 0;
        bool es1Tamsayi = false, es2Tamsayi = false;
        quint32 es1Kisi = yokDizin, es2Kisi = yokDizin;   // person slots of known partners
        bool es1Ebeveynli = false, es2Ebeveynli = false;  // the partner's KisiOzet::ebeveynli
        quint32 cocukBas = 0, cocukSon = 0;               // range in the child table (by family id)
        Bitis bitis = Bitis::yok;
    };
    struct BagOzet {
        quint32 aile = yokDizin;  // position of the family indexed under its `aile` id
        quint32 kisi = yokDizin;  // person slot of the child; both yokDizin for a dropped link
        Bag bag1 = Bag::yok, bag2 = Bag::yok;
    };

    // Handles of one index list, in the index's order.
    class Dilim {
    public:
        class Yineleyici {
        public:
            using value_type = Kayit;
            using difference_type = std::ptrdiff_t;
            Yineleyici() = default;
            Yineleyici(const Kayit* taban, const quint32* p) : taban_(taban), p_(p) {}
            const Kayit& operator*() const { return taban_[*p_]; }
            const Kayit* operator->() const { return &taban_[*p_]; }
            Yineleyici& operator++() {
                ++p_;
                return *this;
            }
            Yineleyici operator++(int) {
                auto k = *this;
                ++p_;
                return k;
            }
            bool operator==(const Yineleyici& o) const { return p_ == o.p_; }

        private:
            const Kayit* taban_ = nullptr;
            const quint32* p_ = nullptr;
        };
        Dilim() = default;
        Dilim(const Kayit* taban, std::span<const quint32> sira) : taban_(taban), sira_(sira) {}
        Yineleyici begin() const { return {taban_, sira_.data()}; }
        Yineleyici end() const { return {taban_, sira_.data() + sira_.size()}; }
        qsizetype size() const { return qsizetype(sira_.size()); }
        bool empty() const { return sira_.empty(); }
        const Kayit& operator[](qsizetype i) const { return taban_[sira_[size_t(i)]]; }
        std::span<const quint32> konumlar() const { return sira_; }  // positions in the plain list

    private:
        const Kayit* taban_ = nullptr;
        std::span<const quint32> sira_;
    };

    // `cevap` is the whole answer (`ok` included). Throws AgacVeriHatasi on a wrong shape.
    explicit AgacVeri(const Kayit& cevap);

    // The answer's lists, in answer order.
    const std::vector<Kayit>& kisiler() const { return kisiler_; }
    const std::vector<Kayit>& aileler() const { return aileler_; }
    const std::vector<Kayit>& cocuklar() const { return cocuklar_; }
    const Kayit& akrabalik() const { return akrabalik_; }  // a map, empty when absent
    const std::vector<Kayit>& kollar() const { return kollar_; }
    std::optional<qint64> benKisiId() const { return benKisiId_; }

    // Indexes. An unknown id gives none or an empty list.
    const Kayit& kisiById(qint64 id) const;  // the last map with this id
    bool kisiVar(qint64 id) const { return kisiDizini(id) != yokDizin; }
    const Kayit& aileById(qint64 id) const;
    bool aileVar(qint64 id) const { return aileDizini(id) != yokDizin; }
    Dilim eslerinAileleri(qint64 kisiId) const;  // by `sira`, then family id
    Dilim aileCocuklari(qint64 aileId) const;    // by birth-date text ("9999" for none), then child id
    Dilim kisiAileleri(qint64 kisiId) const;     // the person's child links, in answer order

    // Queries; each costs the size of the person's own lists.
    std::vector<qint64> esler(qint64 kisiId) const;
    std::vector<std::pair<qint64, QString>> ebeveynler(qint64 kisiId) const;
    std::vector<qint64> cocuklarOf(qint64 kisiId) const;
    qint64 ustAta(qint64 kisiId, QStringView hat, int kusak) const;  // hat "anne" or "baba"
    QString akrAd(qint64 kisiId) const;
    QString akrAciklama(qint64 kisiId) const;
    QString akrTur(qint64 kisiId) const;  // "yok" when unknown

    // The compact form.
    quint32 kisiDizini(qint64 id) const;  // person slot, yokDizin when unknown
    quint32 aileDizini(qint64 id) const;  // position of the indexed family, yokDizin when unknown
    const std::vector<KisiOzet>& kisiOzetleri() const { return kisiOzet_; }
    const std::vector<AileOzet>& aileOzetleri() const { return aileOzet_; }
    const std::vector<BagOzet>& bagOzetleri() const { return bagOzet_; }
    std::span<const quint32> esAileleri(const KisiOzet& k) const {
        return aralik(esAile_, k.esAileBas, k.esAileSon);
    }
    std::span<const quint32> ustBaglari(const KisiOzet& k) const {
        return aralik(ustBag_, k.ustBagBas, k.ustBagSon);
    }
    std::span<const quint32> cocukBaglari(const AileOzet& a) const {
        return aralik(aileCocuk_, a.cocukBas, a.cocukSon);
    }
    static QString bagMetni(Bag b);  // the service's word, "null" for yok; empty for diger

private:
    static std::span<const quint32> aralik(const std::vector<quint32>& v, quint32 bas, quint32 son) {
        return {v.data() + bas, v.data() + son};
    }
    QString bagMetni(quint32 bag, bool ikinci) const;
    // Item `sira` of the person's kinship entry as text, `yoksa` when the entry is no list
    // that long.
    QString akrMetni(qint64 kisiId, size_t sira, const QString& yoksa) const;

    std::vector<Kayit> kisiler_, aileler_, cocuklar_, kollar_;
    Kayit akrabalik_;
    std::optional<qint64> benKisiId_;

    KimlikTablosu kisiDizin_;       // id → person slot
    KimlikTablosu aileDizin_;       // id → position of the last family with it
    std::vector<quint32> akrSira_;  // per person slot: place of its entry in akrabalik_, or yokDizin
    std::vector<KisiOzet> kisiOzet_;
    std::vector<AileOzet> aileOzet_;  // one per family of the answer
    std::vector<BagOzet> bagOzet_;    // one per child link of the answer
    std::vector<quint32> esAile_;     // family positions, grouped by person
    std::vector<quint32> ustBag_;     // link positions, grouped by child
    std::vector<quint32> aileCocuk_;  // link positions, grouped by family id
};
