#pragma once
// One laid-out tree ready to be drawn: the layout on its canvas, an index that finds what
// meets a rectangle or a point without walking the whole tree, and the texts of each card,
// cut once per person.
//
// Canvas coordinates: a layout point (x, y) stands at (x − left + 120, y − top); the canvas
// is (right − left) + 140 wide and (bottom − top) + 20 high. Painting, taps, tooltips and the
// accessible items all go through the same index, so their cost follows what is visible.

#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "agac/agac_boyaci.h"
#include "agac/agac_duzen.h"

class AgacVeri;
class AvatarResimleri;
class Bicim;

class AgacSahnesi {
public:
    static constexpr double solPay = 120;  // room left of the bounds, for the pills
    static constexpr double sagPay = 20;
    static constexpr double altPay = 20;
    static constexpr double dilimGenislik = 2048;  // width of a line tile

    // `bicim` writes the names on the cards; it outlives the scene (the session's).
    AgacSahnesi(std::shared_ptr<const agac_duzen::Duzen> duzen, std::shared_ptr<const AgacVeri> veri,
                const Bicim& bicim);

    const agac_duzen::Duzen& duzen() const { return *duzen_; }
    const std::shared_ptr<const agac_duzen::Duzen>& duzenPaylasimi() const { return duzen_; }
    const AgacVeri& veri() const { return *veri_; }

    static QPointF kaydirma(const agac_duzen::Sinir& s) { return {solPay - s.sol, -s.ust}; }
    static QSizeF boyut(const agac_duzen::Sinir& s) {
        return {s.sag - s.sol + solPay + sagPay, s.alt - s.ust + altPay};
    }
    QPointF kaydirma() const { return kaydirma_; }
    QSizeF boyut() const { return boyut(duzen_->sinir); }

    // The selected person: every card of that person is drawn selected.
    std::optional<qint64> secili() const { return secili_; }
    void seciliAyarla(std::optional<qint64> kisiId) { secili_ = kisiId; }
    bool sagdanSola() const { return sagdanSola_; }
    void sagdanSolaAyarla(bool s) { sagdanSola_ = s; }
    // Where the cards' photos come from (the canvas's); none shows initials only.
    void resimlerAyarla(AvatarResimleri* r);
    AvatarResimleri* resimler() const;
    // The ready photo of card `i`'s person, null when there is none (yet).
    QPixmap foto(size_t i) const;

    // Areas on the canvas of card `i` (a position in kartlar) and of its button and chip.
    QRectF kartAlani(size_t i) const;
    QRectF ustDugmeAlani(size_t i) const;  // only meaningful when the card has `ust`
    QRectF cipAlani(size_t i) const;       // only meaningful when the card has `gizli`
    QRectF hapAlani(int kusak) const;

    // What meets a canvas rectangle, each list in the layout's order.
    std::vector<quint32> kartlarIcinde(const QRectF& alan) const;
    std::vector<quint32> cizgilerIcinde(const QRectF& alan) const;
    std::vector<quint32> halkalarIcinde(const QRectF& alan) const;

    // What stands at a canvas point; the button and the chip lie over their card.
    struct Isabet {
        enum class Tur { hic, kart, ustDugme, gizliCip };
        Tur tur = Tur::hic;
        quint32 kart = 0;  // position in kartlar
        bool operator==(const Isabet&) const = default;
    };
    Isabet isabet(QPointF nokta) const;

    // Per person, computed on first use.
    QString etiket(qint64 kisiId) const;  // "Ben", the kinship name, or empty
    const agac_boyaci::KartMetni& metin(size_t i) const;
    agac_boyaci::KartStili stil(size_t i) const;
    QString erisimAdi(size_t i) const;  // name, life span and label, also on reference cards
    QString cipMetni(size_t i) const;   // "+{n} çocuk"

    // The pills: one per generation, with the name of its distance from the user's own
    // generation when that is known.
    int kusakSayisi() const { return duzen_->enDerinKusak + 1; }
    QString kusakBasligi(int kusak) const;
    QString kusakAdi(int kusak) const;
    agac_boyaci::HapMetni hapMetni(int kusak) const;  // both, cut to the pill

private:
    int satirBul(double y) const;  // generation row of a canvas y, -1 outside

    std::shared_ptr<const agac_duzen::Duzen> duzen_;
    std::shared_ptr<const AgacVeri> veri_;
    const Bicim* bicim_;
    QPointF kaydirma_;
    std::optional<qint64> secili_;
    bool sagdanSola_ = false;
    QPointer<AvatarResimleri> resimler_;
    std::optional<int> benimKusagim_;

    std::vector<std::vector<quint32>> satirlar_;  // card positions per generation, by x
    // Item positions by x-tile. An item over a few tiles is listed in each of them; a wider
    // one (the bracket of a person's tenth union) is listed in the few nodes of a segment
    // tree over the tiles that cover it, so that building costs the items, not their widths.
    struct Dilimler {
        static constexpr qsizetype kisaSinir = 4;  // tiles an item may span and still be listed in each
        void kur(size_t sayi);
        void koy(double sol, double sag, quint32 sira);
        std::vector<quint32> icinde(double sol, double sag) const;  // sorted, each once
        std::pair<qsizetype, qsizetype> araligi(double sol, double sag) const;
        std::vector<std::vector<quint32>> kisa;      // per tile
        std::vector<std::vector<quint32>> baslayan;  // wide items by their first tile
        std::vector<std::vector<quint32>> dugum;     // wide items per tree node (1-based)
        qsizetype yaprak = 1;
    };
    Dilimler cizgiDilim_;  // line positions
    Dilimler halkaDilim_;

    struct Kisisel {
        agac_boyaci::KartMetni metin;
        QString etiket;
        bool etiketVar = false;
        bool metinVar = false;
    };
    mutable QHash<qint64, Kisisel> kisisel_;                  // by person
    mutable QHash<qint64, agac_boyaci::KartMetni> refMetin_;  // reference cards, by person
};
