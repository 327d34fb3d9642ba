#include "agac/agac_duzen.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include "core/model/agac_veri.h"

namespace agac_duzen {

namespace {

constexpr quint32 yok = AgacVeri::yokDizin;

// A measured person. Widths live on the node so that placing never measures again.
struct Dugum {
    qint64 kisiId = 0;
    double toplam = kartGenislik;  // the whole subtree: own row or children row, the wider
    double cocuk = 0;              // the children row
    quint32 kisi = yok;            // person slot
    quint32 birlikBas = 0, birlikSon = 0;
    qint32 kusak = 0;
    qint32 gizli = 0;
    qint32 esSayisi = 0;
    bool ref = false;
    CizgiTur inis = CizgiTur::kan;  // the line down to it, from the link it hangs by
    double kendi() const { return (esSayisi + 1) * kartGenislik + esSayisi * esBosluk; }
};

struct Birlik {
    quint32 aile = yok;  // family position
    quint32 es = yok;    // spouse slot, yok when the union has no known spouse
    qint64 esId = 0;
    bool esRef = false;
    bool esUst = false;                  // the spouse has a parent on record
    bool bitti = false;                  // ended by divorce or separation
    quint32 cocukBas = 0, cocukSon = 0;  // range of child nodes in Hesap::cocuklar
    // Left edge of the spouse card that stands for this union's family: the last one the
    // family received, since a union with oneself is entered twice.
    double esSol = 0;
};

// Both passes are loops over an explicit stack: a chain of many generations would
// overflow the call stack if they recursed.
class Hesap {
public:
    Hesap(const AgacVeri& veri, int derinlik)
        : veri_(veri), derinlik_(derinlik), gorulen_(veri.kisiOzetleri().size(), 0) {}

    Duzen calistir(qint64 kokId) {
        const quint32 kokKisi = veri_.kisiDizini(kokId);
        if (kokKisi == yok) return std::move(duzen_);
        kok_ = olc(kokKisi, 0, yok);

        std::vector<quint32> kardesler = kardesSirasi(kokKisi);
        if (!kardesler.empty()) cizgiSayisi_ += 1 + kardesler.size();
        duzen_.kartlar.reserve(kartSayisi_);
        duzen_.cizgiler.reserve(cizgiSayisi_);
        duzen_.halkalar.reserve(halkaSayisi_);

        if (!kardesler.empty()) {
            std::vector<double> merkezler;
            merkezler.reserve(kardesler.size());
            double s = 0;
            for (const quint32 n : kardesler) {
                yerlestir(n, s);
                merkezler.push_back(kendiMerkez(n, s));
                s += dugumler_[n].toplam + kardesBosluk;
            }
            cizgi(CizgiTur::kan, {{merkezler.front(), kardesCubukY}, {merkezler.back(), kardesCubukY}});
            for (const double m : merkezler) cizgi(CizgiTur::kan, {{m, kardesCubukY}, {m, 0}});
        } else {
            yerlestir(kok_, 0);
        }

        duzen_.sinir = {minX_ - 20, -30, maxX_ + 20, (duzen_.enDerinKusak + 1) * kusakAdim + 10};
        konumlariKur();
        return std::move(duzen_);
    }

private:
    // Measuring -----------------------------------------------------------------------

    // Marks the person seen; true when it already was.
    bool gorul(quint32 kisi) { return std::exchange(gorulen_[kisi], 1) != 0; }

    quint32 yeniDugum(quint32 kisi, qint32 kusak, quint32 bag) {
        const auto& ozet = veri_.kisiOzetleri()[kisi];
        const quint32 n = quint32(dugumler_.size());
        Dugum& d = dugumler_.emplace_back();
        d.kisiId = ozet.id;
        d.kisi = kisi;
        d.kusak = kusak;
        if (bag != yok) d.inis = inisTuru(veri_.bagOzetleri()[bag]);
        ++kartSayisi_;
        if (gorul(kisi)) {
            d.ref = true;
            return n;
        }
        const auto aileler = veri_.esAileleri(ozet);
        d.birlikBas = quint32(birlikler_.size());
        d.birlikSon = d.birlikBas + quint32(aileler.size());
        for (const quint32 f : aileler) birlikler_.push_back(Birlik{f});
        return n;
    }

    // The spouse of a union is marked seen before its children are measured, and a union
    // is finished before the next one's spouse is looked at.
    quint32 olc(quint32 kisi, qint32 kusak, quint32 bag) {
        const quint32 bas = yeniDugum(kisi, kusak, bag);
        if (dugumler_[bas].ref) return bas;
        struct Cerceve {
            quint32 dugum, birlik, cocuk;
            bool basladi;
        };
        std::vector<Cerceve> yigin{{bas, dugumler_[bas].birlikBas, 0, false}};
        while (!yigin.empty()) {
            Cerceve& c = yigin.back();
            Dugum& d = dugumler_[c.dugum];
            if (c.birlik == d.birlikSon) {
                bitir(d);
                yigin.pop_back();
                continue;
            }
            Birlik& b = birlikler_[c.birlik];
            const auto& aile = veri_.aileOzetleri()[b.aile];
            const auto baglar = veri_.cocukBaglari(aile);
            if (!c.basladi) {
                c.basladi = true;
                const bool birinci = aile.es1Tamsayi && aile.es1 == d.kisiId;
                b.es = birinci ? aile.es2Kisi : aile.es1Kisi;
                b.bitti = aile.bitis == AgacVeri::Bitis::bosanma || aile.bitis == AgacVeri::Bitis::ayrilik;
                if (b.es != yok) {
                    b.esId = birinci ? aile.es2 : aile.es1;
                    b.esUst = birinci ? aile.es2Ebeveynli : aile.es1Ebeveynli;
                    b.esRef = gorul(b.es);
                    if (d.esSayisi == 0) ++halkaSayisi_;
                    ++d.esSayisi;
                    ++kartSayisi_;
                    ++cizgiSayisi_;
                }
                if (d.kusak + 1 < derinlik_) {
                    b.cocukBas = quint32(cocuklar_.size());
                    b.cocukSon = b.cocukBas + quint32(baglar.size());
                    cocuklar_.resize(b.cocukSon, yok);
                    if (!baglar.empty()) cizgiSayisi_ += 2 + baglar.size();
                    // The children's records and their families are read one child after
                    // another next. Asked for here all at once, the loads of all siblings
                    // overlap instead of waiting one after another.
                    for (const quint32 l : baglar) ailelerOnceGetir(veri_.bagOzetleri()[l].kisi);
                } else {
                    d.gizli += qint32(baglar.size());
                }
                c.cocuk = b.cocukBas;
            }
            if (c.cocuk < b.cocukSon) {
                const quint32 bag = baglar[c.cocuk - b.cocukBas];
                const quint32 yer = c.cocuk++;
                const qint32 kusakAlt = d.kusak + 1;
                // `c`, `d` and `b` may move from here on.
                const quint32 n = yeniDugum(veri_.bagOzetleri()[bag].kisi, kusakAlt, bag);
                cocuklar_[yer] = n;
                if (!dugumler_[n].ref) yigin.push_back({n, dugumler_[n].birlikBas, 0, false});
                continue;
            }
            ++c.birlik;
            c.basladi = false;
        }
        return bas;
    }

    void ailelerOnceGetir(quint32 kisi) const {
        for (const quint32 f : veri_.esAileleri(veri_.kisiOzetleri()[kisi]))
            __builtin_prefetch(&veri_.aileOzetleri()[f]);
    }

    void bitir(Dugum& d) {
        double genislik = 0;
        quint32 sayi = 0;
        for (quint32 i = d.birlikBas; i < d.birlikSon; ++i) {
            const Birlik& b = birlikler_[i];
            for (quint32 k = b.cocukBas; k < b.cocukSon; ++k) genislik += dugumler_[cocuklar_[k]].toplam;
            sayi += b.cocukSon - b.cocukBas;
        }
        d.cocuk = sayi ? genislik + kardesBosluk * (sayi - 1) : 0;
        d.toplam = std::max(d.kendi(), d.cocuk);
    }

    // The root's siblings, when the root is a child of a family with no recorded parent:
    // the first such family with at least two children; the root node stands in its place.
    std::vector<quint32> kardesSirasi(quint32 kokKisi) {
        std::vector<quint32> sira;
        const auto& ozet = veri_.kisiOzetleri()[kokKisi];
        for (const quint32 l : veri_.ustBaglari(ozet)) {
            const auto& aile = veri_.aileOzetleri()[veri_.bagOzetleri()[l].aile];
            if (aile.es1Kisi != yok || aile.es2Kisi != yok) continue;
            const auto baglar = veri_.cocukBaglari(aile);
            if (baglar.size() < 2) continue;
            sira.reserve(baglar.size());
            // The root stands once; listed again, it is a reference like anybody seen twice,
            // so its subtree is never laid out a second time.
            bool kokYerinde = false;
            for (const quint32 k : baglar) {
                const quint32 kisi = veri_.bagOzetleri()[k].kisi;
                if (kisi == kokKisi && !kokYerinde) {
                    kokYerinde = true;
                    sira.push_back(kok_);
                } else {
                    sira.push_back(olc(kisi, 0, k));
                }
            }
            break;
        }
        return sira;
    }

    void konumlariKur() {
        const auto& kartlar = duzen_.kartlar;
        KimlikTablosu& t = duzen_.konumlar;
        t = KimlikTablosu(kartlar.size());
        for (size_t i = 0; i < kartlar.size(); ++i) {
            const DugumKonum& k = kartlar[i];
            // A reference card stands for the person only where no full card does.
            if (k.ref)
                t.ekle(k.kisiId, quint32(i));
            else
                t.ata(k.kisiId, quint32(i));
        }
    }

    // Placing -------------------------------------------------------------------------

    double kendiSol(const Dugum& d, double x) const { return x + d.toplam / 2 - d.kendi() / 2; }
    double kendiMerkez(quint32 n, double x) const { return kendiSol(dugumler_[n], x) + kartGenislik / 2; }

    bool ebeveyniVar(quint32 kisi) const { return veri_.kisiOzetleri()[kisi].ebeveynli; }

    void kart(qint64 kisiId, double x, double y, bool ref, bool ust, int gizli) {
        duzen_.kartlar.push_back({kisiId, x, y, gizli, ref, ust});
        minX_ = std::min(minX_, x);
        maxX_ = std::max(maxX_, x + kartGenislik);
    }

    void cizgi(CizgiTur tur, std::initializer_list<QPointF> noktalar) {
        Cizgi c;
        c.cizgiTuru = tur;
        for (const QPointF& p : noktalar) c.nokta[c.noktaSayisi++] = p;
        duzen_.cizgiler.push_back(c);
    }

    static CizgiTur inisTuru(const AgacVeri::BagOzet& bag) {
        CizgiTur tur = CizgiTur::kan;
        for (const AgacVeri::Bag b : {bag.bag1, bag.bag2}) {
            if (b == AgacVeri::Bag::evlatlik)
                tur = CizgiTur::evlatlik;
            else if (b == AgacVeri::Bag::uvey)
                tur = CizgiTur::uvey;
            else if (b == AgacVeri::Bag::koruyucu)
                tur = CizgiTur::koruyucu;
        }
        return tur;
    }

    struct YerCerceve {
        quint32 dugum = 0;
        double e = 0, y = 0;
        quint32 birlik = 0;
        quint32 cocuk = 0;
        double c = 0;     // left edge of the next child's subtree
        double cBas = 0;  // left edge of this union's first child
        QPointF capa;     // where this union's line to its children starts
        int hat = 0;      // unions with children drawn so far
        bool ilkEs = true;
        bool basladi = false;
    };

    // Places the node's own row and, when it is expanded, returns its frame for the
    // children rows.
    bool kendiSirasi(quint32 n, double x, YerCerceve& cerceve) {
        const Dugum& d = dugumler_[n];
        duzen_.enDerinKusak = std::max(duzen_.enDerinKusak, int(d.kusak));
        const double y = d.kusak * kusakAdim;
        const double e = kendiSol(d, x);
        const bool ust = !d.ref && n == kok_ && ebeveyniVar(d.kisi);
        kart(d.kisiId, e, y, d.ref, ust, d.gizli);
        if (d.ref) return false;

        double t = e + esAdim;
        bool ilk = true;
        for (quint32 i = d.birlikBas; i < d.birlikSon; ++i) {
            Birlik& b = birlikler_[i];
            if (b.es == yok) continue;
            b.esSol = t;
            // A family's entries lie side by side in the sorted list; the earlier entry of a
            // union with oneself takes the later card too.
            if (i > d.birlikBas && birlikler_[i - 1].aile == b.aile) birlikler_[i - 1].esSol = t;
            kart(b.esId, t, y, b.esRef, !b.esRef && b.esUst, 0);
            const CizgiTur tur = b.bitti ? CizgiTur::esBitti : CizgiTur::es;
            const double orta = y + kartYukseklik / 2;
            if (ilk) {
                cizgi(tur, {{e + kartGenislik, orta}, {t, orta}});
                duzen_.halkalar.push_back({{e + halkaUzaklik, orta}, b.bitti});
            } else {
                const double ustY = y - parantezYukseklik, m = e + kartGenislik / 2;
                cizgi(tur, {{m, y}, {m, ustY}, {t + kartGenislik / 2, ustY}, {t + kartGenislik / 2, y}});
            }
            ilk = false;
            t += esAdim;
        }
        cerceve = YerCerceve{};
        cerceve.dugum = n;
        cerceve.e = e;
        cerceve.y = y;
        cerceve.birlik = d.birlikBas;
        cerceve.c = x + d.toplam / 2 - d.cocuk / 2;
        return true;
    }

    void yerlestir(quint32 kokDugum, double x) {
        std::vector<YerCerceve> yigin(1);
        if (!kendiSirasi(kokDugum, x, yigin.back())) return;
        while (!yigin.empty()) {
            YerCerceve& f = yigin.back();
            const Dugum& d = dugumler_[f.dugum];
            if (f.birlik == d.birlikSon) {
                yigin.pop_back();
                continue;
            }
            const Birlik& b = birlikler_[f.birlik];
            if (b.cocukBas == b.cocukSon) {
                if (b.es != yok) f.ilkEs = false;
                ++f.birlik;
                continue;
            }
            if (!f.basladi) {
                f.basladi = true;
                f.cocuk = b.cocukBas;
                f.cBas = f.c;
                if (b.es == yok)
                    f.capa = {f.e + kartGenislik / 2, f.y + kartYukseklik};
                else if (f.ilkEs)
                    f.capa = {f.e + halkaUzaklik, f.y + kartYukseklik / 2 + halkaInis};
                else
                    f.capa = {b.esSol + kartGenislik / 2, f.y + kartYukseklik};
                if (b.es != yok) f.ilkEs = false;
            }
            if (f.cocuk < b.cocukSon) {
                const quint32 n = cocuklar_[f.cocuk++];
                const double cx = f.c;
                f.c += dugumler_[n].toplam + kardesBosluk;
                YerCerceve alt;
                // `f` may move once the stack grows.
                if (kendiSirasi(n, cx, alt)) yigin.push_back(alt);
                continue;
            }
            cocukCizgileri(f, b, d.kusak);
            ++f.hat;
            ++f.birlik;
            f.basladi = false;
        }
    }

    // The union's anchor drop, its bus and the drops to its children, once the children's
    // subtrees are placed.
    void cocukCizgileri(const YerCerceve& f, const Birlik& b, qint32 kusak) {
        const double hatY = f.y + kartYukseklik + hatTaban + hatAdim * f.hat;
        const double ax = f.capa.x();
        const quint32 ilk = cocuklar_[b.cocukBas];
        const double ilkMerkez = kendiMerkez(ilk, f.cBas);
        double c = f.cBas, sonMerkez = ilkMerkez;
        for (quint32 k = b.cocukBas; k < b.cocukSon; ++k) {
            const quint32 n = cocuklar_[k];
            sonMerkez = kendiMerkez(n, c);
            c += dugumler_[n].toplam + kardesBosluk;
        }
        cizgi(CizgiTur::kan, {f.capa, {ax, hatY}});
        cizgi(CizgiTur::kan, {{std::min(ax, ilkMerkez), hatY}, {std::max(ax, sonMerkez), hatY}});
        const double altY = (kusak + 1) * kusakAdim;
        c = f.cBas;
        for (quint32 k = b.cocukBas; k < b.cocukSon; ++k) {
            const quint32 n = cocuklar_[k];
            const double m = kendiMerkez(n, c);
            c += dugumler_[n].toplam + kardesBosluk;
            cizgi(dugumler_[n].inis, {{m, hatY}, {m, altY}});
        }
    }

    const AgacVeri& veri_;
    const int derinlik_;
    Duzen duzen_;
    std::vector<Dugum> dugumler_;
    std::vector<Birlik> birlikler_;
    std::vector<quint32> cocuklar_;  // child node ids, grouped by union
    std::vector<quint8> gorulen_;    // by person slot: 1 once met
    quint32 kok_ = yok;
    size_t kartSayisi_ = 0, cizgiSayisi_ = 0, halkaSayisi_ = 0;
    double minX_ = std::numeric_limits<double>::infinity();
    double maxX_ = -std::numeric_limits<double>::infinity();
};

}  // namespace

Duzen duzenHesapla(const AgacVeri& veri, qint64 kokId, int derinlik) {
    return Hesap(veri, derinlik).calistir(kokId);
}

}  // namespace agac_duzen
