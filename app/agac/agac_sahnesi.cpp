/*
 * Makes a computed layout searchable by rectangle and by point. The constructor sorts each
 * generation's cards by x and files lines and rings into x-tiles; the layout is const, so these
 * indexes hold for the scene's life. Rectangle queries gather candidates from rows or tiles, then
 * test lines and rings exactly, while cards stay a generous superset. A point query picks one row
 * and one card by binary search. Card texts are made on demand in mutable caches keyed by person.
 */
#include "agac/agac_sahnesi.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "widgets/avatar.h"

using namespace agac_duzen;

namespace {
// The button stands 14 above the card's top edge, the chip 6 below its bottom.
constexpr double dugmeUst = 14;
constexpr double cipUst = kartYukseklik + 6;
constexpr double cipYukseklikSiniri = 30;  // the chip's height stays below this

// Bounding box of the used points, moved by `k`. A straight horizontal or vertical line gives a
// box of zero height or width, which QRectF::intersects would reject but kesisir accepts.
QRectF cizgiKutusu(const Cizgi& c, QPointF k) {
    double x0 = c.nokta[0].x(), x1 = x0, y0 = c.nokta[0].y(), y1 = y0;
    for (quint8 i = 1; i < c.noktaSayisi; ++i) {
        x0 = std::min(x0, c.nokta[i].x());
        x1 = std::max(x1, c.nokta[i].x());
        y0 = std::min(y0, c.nokta[i].y());
        y1 = std::max(y1, c.nokta[i].y());
    }
    return QRectF(QPointF(x0, y0) + k, QPointF(x1, y1) + k);
}

bool kesisir(const QRectF& a, const QRectF& b) {
    // Closed on every side: a line of zero width or height still counts.
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

}  // namespace

// The leaf count is a power of two so that tile t is node t + yaprak and halving a node number
// gives its parent: 5 tiles give 8 leaves and 16 lists, list 0 unused.
void AgacSahnesi::Dilimler::kur(size_t sayi) {
    kisa.assign(sayi, {});
    baslayan.assign(sayi, {});
    yaprak = qsizetype(std::bit_ceil(sayi));
    dugum.assign(size_t(2 * yaprak), {});
}

// First and last tile of an x range, both inclusive: 2000 to 4100 gives {0, 2}. Positions beyond
// the canvas are clamped to the end tiles, which needs at least one tile to exist.
std::pair<qsizetype, qsizetype> AgacSahnesi::Dilimler::araligi(double sol, double sag) const {
    const auto son = qsizetype(kisa.size()) - 1;
    const auto a = std::clamp(qsizetype(std::floor(sol / AgacSahnesi::dilimGenislik)), qsizetype(0), son);
    const auto b = std::clamp(qsizetype(std::floor(sag / AgacSahnesi::dilimGenislik)), qsizetype(0), son);
    return {a, b};
}

void AgacSahnesi::Dilimler::koy(double sol, double sag, quint32 sira) {
    const auto [a, b] = araligi(sol, sag);
    if (b - a < kisaSinir) {
        for (auto t = a; t <= b; ++t) kisa[size_t(t)].push_back(sira);
        return;
    }
    // icinde needs both records of a wide item: this one when the item begins inside the range,
    // the tree when it began earlier.
    baslayan[size_t(a)].push_back(sira);
    // Climbs from both ends of the half-open leaf range [l, r), taking a node when l is a right
    // child or r lies just past a left one. With 8 leaves, tiles 1 to 6 start as l = 9, r = 15 and
    // end in nodes 9, 14, 5 and 6, which cover them without overlap.
    for (qsizetype l = a + yaprak, r = b + yaprak + 1; l < r; l >>= 1, r >>= 1) {
        if (l & 1) dugum[size_t(l++)].push_back(sira);
        if (r & 1) dugum[size_t(--r)].push_back(sira);
    }
}

// Returns candidates whose tiles meet the range, not exact hits, so callers still test the
// geometry. A wide item meets tiles a to b when it covers tile a or begins in a + 1 to b; the two
// wide lookups match these cases.
std::vector<quint32> AgacSahnesi::Dilimler::icinde(double sol, double sag) const {
    std::vector<quint32> s;
    if (kisa.empty()) return s;
    const auto [a, b] = araligi(sol, sag);
    for (auto t = a; t <= b; ++t) s.insert(s.end(), kisa[size_t(t)].begin(), kisa[size_t(t)].end());
    // Wide items over the first tile, then those that begin after it.
    for (qsizetype x = a + yaprak; x >= 1; x >>= 1)
        s.insert(s.end(), dugum[size_t(x)].begin(), dugum[size_t(x)].end());
    // Starts at a + 1 because a wide item beginning in tile a also covers it and was found on the
    // way to the root.
    for (auto t = a + 1; t <= b; ++t)
        s.insert(s.end(), baslayan[size_t(t)].begin(), baslayan[size_t(t)].end());
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

AgacSahnesi::AgacSahnesi(std::shared_ptr<const Duzen> duzen, std::shared_ptr<const AgacVeri> veri,
                         const Bicim& bicim)
    : duzen_(std::move(duzen)), veri_(std::move(veri)), bicim_(&bicim), kaydirma_(kaydirma(duzen_->sinir)) {
    const Duzen& d = *duzen_;
    satirlar_.resize(size_t(std::max(0, d.enDerinKusak)) + 1);
    for (quint32 i = 0; i < d.kartlar.size(); ++i) {
        const auto k = size_t(std::max(0L, std::lround(d.kartlar[i].y / kusakAdim)));
        if (k >= satirlar_.size()) satirlar_.resize(k + 1);
        satirlar_[k].push_back(i);
    }
    for (auto& satir : satirlar_)
        std::stable_sort(satir.begin(), satir.end(),
                         [&](quint32 a, quint32 b) { return d.kartlar[a].x < d.kartlar[b].x; });

    const auto dilimSayisi = size_t(std::max(1.0, std::ceil(boyut().width() / dilimGenislik)));
    cizgiDilim_.kur(dilimSayisi);
    halkaDilim_.kur(dilimSayisi);
    for (quint32 i = 0; i < d.cizgiler.size(); ++i) {
        // A line without points has no box; left out here, it is never returned by cizgilerIcinde.
        if (d.cizgiler[i].noktaSayisi == 0) continue;
        const QRectF r = cizgiKutusu(d.cizgiler[i], kaydirma_);
        cizgiDilim_.koy(r.left(), r.right(), i);
    }
    for (quint32 i = 0; i < d.halkalar.size(); ++i) {
        const double x = d.halkalar[i].merkez.x() + kaydirma_.x();
        halkaDilim_.koy(x - agac_boyaci::halkaYaricap, x + agac_boyaci::halkaYaricap, i);
    }

    // Stays unset when the user is unknown or has no card in this tree; kusakAdi then names no
    // generation.
    if (const auto ben = veri_->benKisiId())
        if (const DugumKonum* k = d.konum(*ben)) benimKusagim_ = int(std::lround(k->y / kusakAdim));
}

void AgacSahnesi::resimlerAyarla(AvatarResimleri* r) { resimler_ = r; }
AvatarResimleri* AgacSahnesi::resimler() const { return resimler_; }

QPixmap AgacSahnesi::foto(size_t i) const {
    if (!resimler_) return {};
    const qint64 id = duzen_->kartlar[i].kisiId;
    return resimler_->resim(id, veri_->kisiById(id));
}

QRectF AgacSahnesi::kartAlani(size_t i) const {
    const DugumKonum& k = duzen_->kartlar[i];
    return QRectF(k.x + kaydirma_.x(), k.y + kaydirma_.y(), kartGenislik, kartYukseklik);
}

QRectF AgacSahnesi::ustDugmeAlani(size_t i) const {
    const QRectF k = kartAlani(i);
    return QRectF(k.left() + kartGenislik / 2 - agac_boyaci::dugmeCap / 2, k.top() - dugmeUst,
                  agac_boyaci::dugmeCap, agac_boyaci::dugmeCap);
}

QRectF AgacSahnesi::cipAlani(size_t i) const {
    const QRectF k = kartAlani(i);
    return QRectF(QPointF(k.left() + kartGenislik / 2 - 36, k.top() + cipUst),
                  agac_boyaci::gizliCipBoyutu(cipMetni(i)));
}

QRectF AgacSahnesi::hapAlani(int kusak) const {
    return QRectF(4, kusak * kusakAdim - duzen_->sinir.ust + 13, agac_boyaci::hapGenislik,
                  agac_boyaci::kusakHapiYukseklik(!kusakAdi(kusak).isEmpty()));
}

// Works by row band and x range, so a returned card may itself lie outside `alan`; callers that
// need the card proper test kartAlani.
std::vector<quint32> AgacSahnesi::kartlarIcinde(const QRectF& alan) const {
    std::vector<quint32> s;
    const Duzen& d = *duzen_;
    // A card's row reaches from its button above to its chip below.
    const double sol = alan.left() - kaydirma_.x() - kartGenislik;
    const double sag = alan.right() - kaydirma_.x();
    for (size_t k = 0; k < satirlar_.size(); ++k) {
        const double y = double(k) * kusakAdim + kaydirma_.y();
        if (y - dugmeUst > alan.bottom() || y + cipUst + cipYukseklikSiniri < alan.top()) continue;
        const auto& satir = satirlar_[k];
        // `sol` lies one card width left of the area, so the search begins at the first card whose
        // right edge reaches it.
        auto it = std::lower_bound(satir.begin(), satir.end(), sol,
                                   [&](quint32 i, double x) { return d.kartlar[i].x < x; });
        for (; it != satir.end() && d.kartlar[*it].x <= sag; ++it) s.push_back(*it);
    }
    std::sort(s.begin(), s.end());
    return s;
}

std::vector<quint32> AgacSahnesi::cizgilerIcinde(const QRectF& alan) const {
    std::vector<quint32> s = cizgiDilim_.icinde(alan.left(), alan.right());
    std::erase_if(s, [&](quint32 i) { return !kesisir(cizgiKutusu(duzen_->cizgiler[i], kaydirma_), alan); });
    return s;
}

std::vector<quint32> AgacSahnesi::halkalarIcinde(const QRectF& alan) const {
    std::vector<quint32> s = halkaDilim_.icinde(alan.left(), alan.right());
    const double r = agac_boyaci::halkaYaricap;
    std::erase_if(s, [&](quint32 i) {
        const QPointF c = duzen_->halkalar[i].merkez + kaydirma_;
        return !kesisir(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), alan);
    });
    return s;
}

// A row's band begins 14 above its cards, to include the buttons, and runs to the next band:
// layout y = 121 is row 0, 122 is row 1. The result may lie past the last row, which isabet
// checks.
int AgacSahnesi::satirBul(double y) const {
    const double ly = y - kaydirma_.y();
    if (ly < -dugmeUst) return -1;
    return int(std::floor((ly + dugmeUst) / kusakAdim));
}

AgacSahnesi::Isabet AgacSahnesi::isabet(QPointF n) const {
    const Duzen& d = *duzen_;
    const int k = satirBul(n.y());
    if (k < 0 || size_t(k) >= satirlar_.size()) return {};
    const auto& satir = satirlar_[size_t(k)];
    // Cards of one row never overlap: only the last one starting left of the point can hold it.
    const double x = n.x() - kaydirma_.x();
    // Finds the first card starting right of the point; its predecessor is the candidate. With
    // cards at 0 and 202, x = 210 picks the second.
    auto it = std::upper_bound(satir.begin(), satir.end(), x,
                               [&](double px, quint32 i) { return px < d.kartlar[i].x; });
    if (it == satir.begin()) return {};
    const quint32 i = *std::prev(it);
    const DugumKonum& kart = d.kartlar[i];
    if (kart.ust && ustDugmeAlani(i).contains(n)) return {Isabet::Tur::ustDugme, i};
    if (kart.gizli > 0 && cipAlani(i).contains(n)) return {Isabet::Tur::gizliCip, i};
    if (kartAlani(i).contains(n)) return {Isabet::Tur::kart, i};
    return {};
}

// `etiketVar` marks an empty answer as known too, so a person without a label is not looked up
// again while the scene lives.
QString AgacSahnesi::etiket(qint64 kisiId) const {
    Kisisel& k = kisisel_[kisiId];
    if (!k.etiketVar) {
        const Kayit& kisi = veri_->kisiById(kisiId);
        if (kisi.bayrak("kendisi"))
            k.etiket = dil::ce(QStringLiteral("Ben"));
        else if (veri_->akrTur(kisiId) != QLatin1String("yok"))
            k.etiket = veri_->akrAd(kisiId);
        k.etiketVar = true;
    }
    return k.etiket;
}

// The reference points into a hash, where a later call for another person may move the entries, so
// use it before calling again. Reference cards have their own cache because one person can have
// both kinds of card.
const agac_boyaci::KartMetni& AgacSahnesi::metin(size_t i) const {
    const DugumKonum& kart = duzen_->kartlar[i];
    const Kayit& kisi = veri_->kisiById(kart.kisiId);
    if (kart.ref) {
        auto it = refMetin_.find(kart.kisiId);
        if (it == refMetin_.end())
            it = refMetin_.insert(kart.kisiId,
                                  agac_boyaci::kartMetni(yardimci::adSoyad(*bicim_, kisi),
                                                         dil::ce(QStringLiteral("↗ ağaçta başka yerde")), {},
                                                         yardimci::bas(kisi)));
        return *it;
    }
    const QString et = etiket(kart.kisiId);
    Kisisel& k = kisisel_[kart.kisiId];
    if (!k.metinVar) {
        k.metin = agac_boyaci::kartMetni(yardimci::adSoyad(*bicim_, kisi), yardimci::yillar(kisi), et,
                                         yardimci::bas(kisi));
        k.metinVar = true;
    }
    return k.metin;
}

agac_boyaci::KartStili AgacSahnesi::stil(size_t i) const {
    const qint64 id = duzen_->kartlar[i].kisiId;
    return agac_boyaci::kartStili(agac_boyaci::bayraklar(veri_->kisiById(id), secili_ == id));
}

// An empty life span or label leaves doubled or trailing spaces, which simplified() removes.
QString AgacSahnesi::erisimAdi(size_t i) const {
    const qint64 id = duzen_->kartlar[i].kisiId;
    const Kayit& kisi = veri_->kisiById(id);
    return QString(yardimci::adSoyad(*bicim_, kisi) + QLatin1Char(' ') + yardimci::yillar(kisi) +
                   QLatin1Char(' ') + etiket(id))
        .simplified();
}

QString AgacSahnesi::cipMetni(size_t i) const {
    return dil::ce(QStringLiteral("+{n} çocuk"),
                   {{QStringLiteral("n"), QString::number(duzen_->kartlar[i].gizli)}});
}

QString AgacSahnesi::kusakBasligi(int kusak) const {
    return dil::ce(QStringLiteral("{n}. Kuşak"), {{QStringLiteral("n"), QString::number(kusak + 1)}});
}

agac_boyaci::HapMetni AgacSahnesi::hapMetni(int kusak) const {
    return agac_boyaci::kusakHapiMetni(kusakBasligi(kusak), kusakAdi(kusak));
}

// Goes by the distance from the user's own row: if that is row 2, row 0 gives −2. Distances
// outside −3 to 2 have no name.
QString AgacSahnesi::kusakAdi(int kusak) const {
    if (!benimKusagim_) return {};
    switch (kusak - *benimKusagim_) {
        case -3:
            return dil::ce(QStringLiteral("Büyük dedelerimiz"));
        case -2:
            return dil::ce(QStringLiteral("Dedelerimiz"));
        case -1:
            return dil::ce(QStringLiteral("Anne ve babalarımız"));
        case 0:
            return dil::ce(QStringLiteral("Bizim kuşağımız"));
        case 1:
            return dil::ce(QStringLiteral("Çocuklarımız"));
        case 2:
            return dil::ce(QStringLiteral("Torunlarımız"));
        default:
            return {};
    }
}
