#include "agac/goc_ressami.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <atomic>
#include <bit>
#include <boost/json.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "core/model/kimlik_tablosu.h"

namespace goc_ressami {

namespace {

namespace json = boost::json;

QColor argb(QRgb r) { return QColor::fromRgba(r); }

const QColor kDeniz = argb(0xFFDFEAF2);
const QColor kKara = argb(0xFFF6F1E6);
const QColor kKiyi = argb(0xFFB9AD96);
const QColor kOk = argb(0xB3B5651D);
const QColor kOkUcu = argb(0xD9B5651D);
const QColor kKaynak = argb(0x99000000);

std::optional<double> sayiOku(const json::value& v) {
    if (v.is_int64()) return double(v.get_int64());
    if (v.is_uint64()) return double(v.get_uint64());
    if (v.is_double()) return v.get_double();
    return std::nullopt;
}

// Consecutive vertices more than half the world apart are the same shape seen across the
// ±180° line: the longitude is carried on past it instead of jumping back.
void cokgenEkle(Dunya& d, QPolygonF cokgen, qsizetype ulke) {
    if (cokgen.isEmpty()) return;
    double kayma = 0;
    double onceki = cokgen.front().x();
    for (QPointF& k : cokgen) {
        const double x = k.x() + kayma;
        if (x - onceki > 180)
            kayma -= 360;
        else if (x - onceki < -180)
            kayma += 360;
        k.setX(k.x() + kayma);
        onceki = k.x();
    }
    const QRectF kutu = cokgen.boundingRect();
    d.kose += cokgen.size();
    auto kopya = [&](double dx) {
        d.cokgenler.push_back(cokgen.translated(dx, 0));
        d.kutular.push_back(kutu.translated(dx, 0));
        d.ulkeler.push_back(ulke);
        d.kose += cokgen.size();
    };
    if (kutu.left() < -180) kopya(360);
    if (kutu.right() > 180) kopya(-360);
    d.kutular.push_back(kutu);
    d.ulkeler.push_back(ulke);
    d.cokgenler.push_back(std::move(cokgen));
}

// The group of `anahtar`, a new one at the end when it has none yet: groups keep the order of
// their first record without a search through them.
template <class K>
qsizetype sirasi(QHash<K, qsizetype>& dizin, const K& anahtar, std::vector<QList<int>>& gruplar) {
    auto it = dizin.constFind(anahtar);
    if (it != dizin.constEnd()) return *it;
    const auto g = qsizetype(gruplar.size());
    dizin.insert(anahtar, g);
    gruplar.emplace_back();
    return g;
}

}  // namespace

std::vector<Nokta> noktalarOku(const Kayit& liste) {
    std::vector<Nokta> sonuc;
    sonuc.reserve(size_t(liste.boyut()));
    for (const Kayit& k : liste.ogeler()) {
        // The person is an id by the record's integer rule: a real such as 1e300 is nobody's.
        const auto enlem = k["enlem"].sayi(), boylam = k["boylam"].sayi();
        const auto kisi = k["kisi_id"].tamsayi();
        if (!enlem || !boylam || !kisi) continue;
        Nokta n;
        n.enlem = *enlem;
        n.boylam = *boylam;
        n.yil = k["yil"].sayi();
        n.tur = k.alan("tur");
        n.kisiId = *kisi;
        n.kisiAd = k.alan("kisi_ad");
        n.yer = k.alan("yer");
        sonuc.push_back(std::move(n));
    }
    return sonuc;
}

std::optional<Dunya> dunyaCoz(const QByteArray& govde) {
    json::error_code hata;
    const json::value kok = json::parse(json::string_view(govde.constData(), size_t(govde.size())), hata);
    if (hata || !kok.is_object()) return std::nullopt;
    const json::object& nesne = kok.get_object();
    double olcek = 100;
    if (const json::value* o = nesne.if_contains("olcek"); o && !o->is_null()) {
        const auto s = sayiOku(*o);
        // Dividing by it must give finite degrees of the right sign.
        if (!s || !std::isfinite(*s) || *s <= 0) return std::nullopt;
        olcek = *s;
    }
    const json::value* ulkeler = nesne.if_contains("ulkeler");
    if (!ulkeler || !ulkeler->is_array()) return std::nullopt;
    Dunya d;
    qsizetype sira = 0;
    for (const json::value& ulke : ulkeler->get_array()) {
        const json::value* p = ulke.is_object() ? ulke.get_object().if_contains("p") : nullptr;
        if (!p || !p->is_array()) return std::nullopt;
        for (const json::value& c : p->get_array()) {
            if (!c.is_array()) return std::nullopt;
            const json::array& v = c.get_array();
            QPolygonF cokgen;
            cokgen.reserve(qsizetype(v.size() / 2));
            double sx = 0, sy = 0;
            for (size_t i = 0; i + 1 < v.size(); i += 2) {
                const auto dx = sayiOku(v[i]), dy = sayiOku(v[i + 1]);
                if (!dx || !dy) return std::nullopt;
                sx += *dx;
                sy += *dy;
                cokgen.append(QPointF(sx / olcek, -sy / olcek));
            }
            if (v.size() % 2 == 1 && !sayiOku(v.back())) return std::nullopt;
            cokgenEkle(d, std::move(cokgen), sira);
        }
        ++sira;
    }
    return d;
}

QRectF alanBul(const std::vector<Nokta>& noktalar) {
    if (noktalar.empty()) return {-180, -85, 360, 145};
    double minLon = noktalar.front().boylam, maxLon = minLon;
    double minLat = noktalar.front().enlem, maxLat = minLat;
    for (const Nokta& n : noktalar) {
        minLon = std::min(minLon, n.boylam);
        maxLon = std::max(maxLon, n.boylam);
        minLat = std::min(minLat, n.enlem);
        maxLat = std::max(maxLat, n.enlem);
    }
    double w = std::max(1.3 * (maxLon - minLon), 24.0);
    double h = std::max(1.4 * (maxLat - minLat), 14.0);
    if (w / h >= 1.6)
        h = w / 1.6;
    else
        w = 1.6 * h;
    w = std::min(w, 360.0);
    h = std::min(h, 145.0);
    const double sol = std::clamp((minLon + maxLon) / 2 - w / 2, -180.0, 180.0 - w);
    const double ust = std::clamp(-(minLat + maxLat) / 2 - h / 2, -85.0, 60.0 - h);
    return {sol, ust, w, h};
}

QPointF izdusum(QPointF d, const QRectF& alan, QSizeF boyut) {
    return {(d.x() - alan.left()) / alan.width() * boyut.width(),
            (d.y() - alan.top()) / alan.height() * boyut.height()};
}

int sira(const QString& tur) {
    if (tur == u"dogum" || tur == u"koken") return 0;
    if (tur == u"mezar") return 2;
    return 1;
}

double anahtar(const Nokta& n) {
    if (n.yil) return *n.yil;
    if (n.tur == u"mezar") return 9999;
    if (n.tur == u"dogum" || n.tur == u"koken") return 0;
    return 5000;
}

QColor turRengi(const QString& tur) {
    static const QHash<QString, QRgb> renkler{
        {QStringLiteral("dogum"), 0xFF2F7D4F}, {QStringLiteral("yasadi"), 0xFF3B6EA8},
        {QStringLiteral("goc"), 0xFFB5651D},   {QStringLiteral("koken"), 0xFF8A5A9E},
        {QStringLiteral("mezar"), 0xFF6B6B6B}, {QStringLiteral("diger"), 0xFF9A8A3A}};
    return argb(renkler.value(tur, 0xFF9E9E9E));
}

namespace {

// ok() without a polygon of its own: the scene makes tens of thousands at a time.
bool okHesapla(QPointF p, QPointF q, QPointF& kontrol, std::array<QPointF, 3>& uc) {
    if (std::hypot(q.x() - p.x(), q.y() - p.y()) < 2) return false;
    const QPointF c((p.x() + q.x()) / 2 - (q.y() - p.y()) * 0.2, (p.y() + q.y()) / 2 + (q.x() - p.x()) * 0.2);
    double d = std::hypot(q.x() - c.x(), q.y() - c.y());
    if (d == 0) d = 1;
    const double u = (q.x() - c.x()) / d * 8, v = (q.y() - c.y()) / d * 8;
    kontrol = c;
    uc = {q, QPointF(q.x() - u - 0.5 * v, q.y() - v + 0.5 * u),
          QPointF(q.x() - u + 0.5 * v, q.y() - v - 0.5 * u)};
    return true;
}

}  // namespace

std::optional<Ok> ok(QPointF p, QPointF q) {
    Ok o;
    std::array<QPointF, 3> uc;
    if (!okHesapla(p, q, o.kontrol, uc)) return std::nullopt;
    o.uc = QPolygonF{uc[0], uc[1], uc[2]};
    return o;
}

double noktaYaricapi(qsizetype n) { return std::min(1.6 * std::sqrt(double(n)), 6.0); }

QString yerAnahtari(const Nokta& n) { return QString::asprintf("%.2f,%.2f", n.enlem, n.boylam); }

std::vector<QList<int>> yerGruplari(const std::vector<Nokta>& hepsi, const QList<int>& gosterilen) {
    std::vector<QList<int>> gruplar;
    QHash<QString, qsizetype> yer;
    for (int i : gosterilen) {
        const qsizetype g = sirasi(yer, yerAnahtari(hepsi[size_t(i)]), gruplar);
        gruplar[size_t(g)].append(i);
    }
    return gruplar;
}

std::vector<QList<int>> kisiYollari(const std::vector<Nokta>& hepsi, const QList<int>& gosterilen) {
    std::vector<QList<int>> yollar;
    QHash<qint64, qsizetype> kisi;
    for (int i : gosterilen) {
        const qsizetype g = sirasi(kisi, hepsi[size_t(i)].kisiId, yollar);
        yollar[size_t(g)].append(i);
    }
    for (QList<int>& yol : yollar)
        std::stable_sort(yol.begin(), yol.end(), [&](int a, int b) {
            const Nokta &x = hepsi[size_t(a)], &y = hepsi[size_t(b)];
            const double ka = anahtar(x), kb = anahtar(y);
            if (ka != kb) return ka < kb;
            return sira(x.tur) < sira(y.tur);
        });
    return yollar;
}

QList<int> gosterilenler(const std::vector<Nokta>& hepsi, std::optional<double> sinir) {
    QList<int> sonuc;
    sonuc.reserve(qsizetype(hepsi.size()));
    for (size_t i = 0; i < hepsi.size(); ++i) {
        const std::optional<double>& yil = hepsi[i].yil;
        if (!sinir || !yil || *yil <= *sinir) sonuc.append(int(i));
    }
    return sonuc;
}

Dizin dizinKur(const std::vector<Nokta>& hepsi) {
    Dizin d;
    d.yer.resize(hepsi.size());
    d.konum.resize(hepsi.size());
    // The exact position by its bits; the place key is formatted once per position.
    boost::unordered_flat_map<std::pair<quint64, quint64>, int, boost::hash<std::pair<quint64, quint64>>>
        konumlar;
    QHash<QString, int> yerler;
    std::vector<int> konumYeri;
    KimlikTablosu kisiler(hepsi.size() / 2);
    std::vector<int> kisisi(hepsi.size());
    std::vector<qsizetype> kisiBasi{0};
    for (size_t i = 0; i < hepsi.size(); ++i) {
        const Nokta& n = hepsi[i];
        const auto [it, yeni] = konumlar.try_emplace(
            std::pair{std::bit_cast<quint64>(n.enlem), std::bit_cast<quint64>(n.boylam)}, d.konumSayisi);
        if (yeni) {
            ++d.konumSayisi;
            const QString anahtar = yerAnahtari(n);
            auto y = yerler.find(anahtar);
            if (y == yerler.end()) y = yerler.insert(anahtar, d.yerSayisi++);
            konumYeri.push_back(*y);
        }
        d.konum[i] = it->second;
        d.yer[i] = konumYeri[size_t(it->second)];
        const auto k = int(kisiler.ekle(n.kisiId, quint32(kisiBasi.size()) - 1));
        if (k == int(kisiBasi.size()) - 1) kisiBasi.push_back(0);
        kisisi[i] = k;
        ++kisiBasi[size_t(k) + 1];
    }
    // Person by person in one array (each person's records in their order), then each person
    // sorted by a key worked out once per record, not once per comparison.
    for (size_t k = 1; k < kisiBasi.size(); ++k) kisiBasi[k] += kisiBasi[k - 1];
    d.yolSirasi.resize(hepsi.size());
    std::vector<qsizetype> yer(kisiBasi.begin(), kisiBasi.end() - 1);
    for (size_t i = 0; i < hepsi.size(); ++i) d.yolSirasi[size_t(yer[size_t(kisisi[i])]++)] = int(i);
    std::vector<std::pair<double, int>> sirasi(hepsi.size());
    for (size_t i = 0; i < hepsi.size(); ++i) sirasi[i] = {anahtar(hepsi[i]), sira(hepsi[i].tur)};
    const auto once = [&](int a, int b) { return sirasi[size_t(a)] < sirasi[size_t(b)]; };
    for (size_t k = 0; k + 1 < kisiBasi.size(); ++k) {
        const auto bas = d.yolSirasi.begin() + kisiBasi[k], son = d.yolSirasi.begin() + kisiBasi[k + 1];
        // A person has a handful of records: inserting in place (stable too) spares the
        // buffer stable_sort allocates for each.
        if (son - bas > 32) {
            std::stable_sort(bas, son, once);
            continue;
        }
        for (auto i = bas + 1; i < son; ++i)
            for (auto j = i; j > bas && once(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
    }
    d.yolBasi = std::move(kisiBasi);
    return d;
}

Gruplar yerGruplari(const std::vector<Nokta>&, const QList<int>& gosterilen, const Dizin& dizin) {
    // Two passes without a list per group: count each group's records, then lay them down.
    std::vector<int> grubu(size_t(dizin.yerSayisi), -1);
    std::vector<int> adet;
    for (int i : gosterilen) {
        int& g = grubu[size_t(dizin.yer[size_t(i)])];
        if (g < 0) {
            g = int(adet.size());
            adet.push_back(0);
        }
        ++adet[size_t(g)];
    }
    Gruplar sonuc;
    sonuc.bas.resize(adet.size() + 1);
    for (size_t g = 0; g < adet.size(); ++g) sonuc.bas[g + 1] = sonuc.bas[g] + adet[g];
    sonuc.uyeler.resize(size_t(gosterilen.size()));
    std::vector<int> yer(sonuc.bas.begin(), sonuc.bas.end() - 1);
    for (int i : gosterilen) sonuc.uyeler[size_t(yer[size_t(grubu[size_t(dizin.yer[size_t(i)])])]++)] = i;
    return sonuc;
}

std::vector<Gecis> gecisler(const std::vector<Nokta>& hepsi, const QList<int>& gosterilen, const Dizin& dizin,
                            GecisSirasi* sirasiDisari) {
    std::vector<char> gosterilir(hepsi.size(), 0);
    for (int i : gosterilen) gosterilir[size_t(i)] = 1;
    std::vector<Gecis> sonuc;
    GecisSirasi sirasiIc;
    GecisSirasi& sirasi = sirasiDisari ? *sirasiDisari : sirasiIc;
    // Flat: a node per move was most of this.
    sirasi.clear();
    sirasi.reserve(size_t(gosterilen.size()));
    for (size_t y = 0; y + 1 < dizin.yolBasi.size(); ++y) {
        int onceki = -1;
        for (qsizetype k = dizin.yolBasi[y]; k < dizin.yolBasi[y + 1]; ++k) {
            const int i = dizin.yolSirasi[size_t(k)];
            if (!gosterilir[size_t(i)]) continue;
            if (onceki >= 0) {
                const quint64 a = ikiliAnahtar(dizin.konum[size_t(onceki)], dizin.konum[size_t(i)]);
                const auto [it, yeni] = sirasi.try_emplace(a, int(sonuc.size()));
                if (yeni)
                    sonuc.push_back({onceki, i, 1});
                else
                    ++sonuc[size_t(it->second)].adet;
            }
            onceki = i;
        }
    }
    return sonuc;
}

double ustUsteAlfa(double alfa, int adet) { return 1 - std::pow(1 - alfa, adet); }

namespace {

// `adet` layers of a colour of `alfa`, each at a pixel's coverage: their fringe fills as the
// painter's strokes laid over one another do, not as one stroke of their combined opacity.
ok_tarayici::Opaklik katmanli(double alfa, int adet) {
    ok_tarayici::Opaklik o{};
    for (size_t c = 0; c < o.size(); ++c)
        o[c] = quint8(std::lround(255 * ustUsteAlfa(alfa * double(c) / 255, adet)));
    return o;
}

// Arrows a piece of the scene's work.
constexpr int kOkBiti = 12;
constexpr qsizetype kOkParcasi = qsizetype(1) << kOkBiti;

}  // namespace

struct Sahne {
    struct Cizgi {
        QPointF a, b, kontrol;
        std::array<QPointF, 3> uc;
        QRectF kutu;  // in the zoomed map's device pixels
        int tablo;    // in `murekkepler`
    };
    // For each change in the number of merged moves (from none, for a layer drawn whole): what
    // the stroke's and the head's coverage add.
    std::vector<std::array<ok_tarayici::Murekkep, 2>> murekkepler;
    // The shown set's moves, for the sums the job leaves.
    std::shared_ptr<const GecisListesi> gecisler;
    struct Daire {
        QPointF merkez;
        double yaricap;
        QColor renk;
        QRectF kutu;
    };
    double olcek = 1;  // map coordinates to the zoomed map's device pixels
    double oran = 1;
    // In pieces of kOkParcasi, each made by its own thread: one array would be cleared first
    // on one.
    std::vector<std::vector<Cizgi>> okParcalari;
    // Every arrow's bounds again, small: each band looks at all of them. An arrow that draws
    // nothing has bounds that meet nothing.
    struct Kutu {
        float sol, ust, sag, alt;
    };
    std::vector<std::vector<Kutu>> kutuParcalari;
    qsizetype okSayisi = 0;
    const Cizgi& ok(qsizetype i) const {
        return okParcalari[size_t(i >> kOkBiti)][size_t(i) & ((1U << kOkBiti) - 1)];
    }
    std::vector<Daire> noktalar;
};

namespace {

QRectF aygitKutusu(const QRectF& r, double olcek, double pay) {
    return QRectF(r.left() * olcek, r.top() * olcek, r.width() * olcek, r.height() * olcek)
        .adjusted(-pay, -pay, pay, pay);
}

}  // namespace

SahneKurulumu::SahneKurulumu(KatmanIsi is) : is_(std::move(is)), sahne_(std::make_shared<Sahne>()) {
    sahne_->olcek = is_.anahtar.yakinlik * is_.anahtar.oran;
    sahne_->oran = is_.anahtar.oran;
}

SahneKurulumu::~SahneKurulumu() = default;

void SahneKurulumu::gecisleriBul() {
    auto liste = std::make_shared<GecisListesi>();
    liste->gecisler = gecisler(*is_.hepsi, is_.gosterilen, *is_.dizin, &liste->sirasi);
    sahne_->gecisler = liste;
    // The moves to draw with how many each held before and holds now: all of them from none,
    // or, over kept sums, those whose number changed (to none for a move no longer shown).
    std::vector<int> onceki;  // none when every move is drawn from none
    if (is_.artimli) {
        const OkToplami& t = *is_.tutulan;
        const GecisListesi& eskiler = *t.gecisler;
        for (const Gecis& g : liste->gecisler) {
            const auto it = eskiler.sirasi.find(gecisAnahtari(*is_.dizin, g));
            const int eski = it == eskiler.sirasi.end() ? 0 : eskiler.gecisler[size_t(it->second)].adet;
            if (eski == g.adet) continue;
            degisen_.push_back(g);
            onceki.push_back(eski);
        }
        for (const Gecis& g : eskiler.gecisler) {
            if (liste->sirasi.contains(gecisAnahtari(*is_.dizin, g))) continue;
            degisen_.push_back({g.bas, g.son, 0});
            onceki.push_back(g.adet);
        }
    } else {
        gecis_ = &liste->gecisler;
    }
    const std::vector<Gecis>& cizilecek = *gecis_;
    const auto eskiAdet = [&](size_t i) { return onceki.empty() ? 0 : onceki[i]; };
    // The inks by the change in merged moves: a few dozen kinds among all the moves.
    const auto katman = [](int adet) {
        return std::array{ok_tarayici::murekkep(kOk.rgba(), katmanli(kOk.alphaF(), adet)),
                          ok_tarayici::murekkep(kOkUcu.rgba(), katmanli(kOkUcu.alphaF(), adet))};
    };
    QHash<quint64, int> tablolar;
    tablosu_.resize(cizilecek.size());
    for (size_t i = 0; i < cizilecek.size(); ++i) {
        const quint64 anahtar = ikiliAnahtar(eskiAdet(i), cizilecek[i].adet);
        int tablo = tablolar.value(anahtar, -1);
        if (tablo < 0) {
            tablo = int(sahne_->murekkepler.size());
            tablolar.insert(anahtar, tablo);
            const auto yeni = katman(cizilecek[i].adet);
            if (eskiAdet(i) == 0) {
                sahne_->murekkepler.push_back(yeni);
            } else {
                const auto eski = katman(eskiAdet(i));
                sahne_->murekkepler.push_back(
                    {ok_tarayici::fark(yeni[0], eski[0]), ok_tarayici::fark(yeni[1], eski[1])});
            }
        }
        tablosu_[i] = tablo;
    }
    sahne_->okSayisi = qsizetype(cizilecek.size());
    sahne_->okParcalari.resize(size_t(okParcaSayisi()));
    sahne_->kutuParcalari.resize(size_t(okParcaSayisi()));
}

qsizetype SahneKurulumu::okParcaSayisi() const {
    return (qsizetype(gecis_->size()) + kOkParcasi - 1) / kOkParcasi;
}

void SahneKurulumu::okParcasiYap(qsizetype parca) {
    const std::vector<Nokta>& h = *is_.hepsi;
    const QSizeF boyut = is_.anahtar.boyut;
    const size_t ilk = size_t(parca) * size_t(kOkParcasi),
                 son = std::min(gecis_->size(), ilk + size_t(kOkParcasi));
    std::vector<Sahne::Cizgi>& parcasi = sahne_->okParcalari[size_t(parca)];
    parcasi.resize(son - ilk);
    std::vector<Sahne::Kutu>& kutular = sahne_->kutuParcalari[size_t(parca)];
    constexpr float kSonsuz = std::numeric_limits<float>::infinity();
    kutular.assign(son - ilk, {kSonsuz, kSonsuz, -kSonsuz, -kSonsuz});
    for (size_t i = ilk; i < son; ++i) {
        const Gecis& g = (*gecis_)[i];
        Sahne::Cizgi& c = parcasi[i - ilk];
        c.a = izdusum(h[size_t(g.bas)], is_.alan, boyut);
        c.b = izdusum(h[size_t(g.son)], is_.alan, boyut);
        // Ends under 2 px apart draw nothing: their bounds hold nothing.
        if (!okHesapla(c.a, c.b, c.kontrol, c.uc)) continue;
        // A curve lies within the triangle of its ends and control point; the head within 10 px.
        const QPointF a = c.a, b = c.b, k = c.kontrol;
        const double x0 = std::min({a.x(), b.x(), k.x()}), y0 = std::min({a.y(), b.y(), k.y()});
        const double x1 = std::max({a.x(), b.x(), k.x()}), y1 = std::max({a.y(), b.y(), k.y()});
        c.kutu = aygitKutusu(QRectF(x0, y0, x1 - x0, y1 - y0).adjusted(-10, -10, 10, 10), sahne_->olcek, 2);
        c.tablo = tablosu_[i];
        // Widened to the next floats outward, so they hold the bounds in doubles.
        kutular[i - ilk] = {
            std::nextafter(float(c.kutu.left()), -kSonsuz), std::nextafter(float(c.kutu.top()), -kSonsuz),
            std::nextafter(float(c.kutu.right()), kSonsuz), std::nextafter(float(c.kutu.bottom()), kSonsuz)};
    }
}

void SahneKurulumu::noktalariBul() {
    const std::vector<Nokta>& h = *is_.hepsi;
    const QSizeF boyut = is_.anahtar.boyut;
    const Gruplar gruplar = yerGruplari(h, is_.gosterilen, *is_.dizin);
    sahne_->noktalar.reserve(size_t(gruplar.boyut()));
    for (qsizetype g = 0; g < gruplar.boyut(); ++g) {
        const Nokta& ilk = h[size_t(gruplar.ilk(g))];
        const QPointF m = izdusum(ilk, is_.alan, boyut);
        const double r = noktaYaricapi(gruplar.adet(g));
        const QRectF kutu(m.x() - r - 6, m.y() - r - 6, 2 * r + 12, 2 * r + 12);
        sahne_->noktalar.push_back({m, r, turRengi(ilk.tur), aygitKutusu(kutu, sahne_->olcek, 2)});
    }
}

std::shared_ptr<const Sahne> SahneKurulumu::bitir() {
    // Arrows of ends under 2 px apart stay, drawing nothing: the tiles pass them by.
    degisen_ = {};
    gecis_ = &degisen_;
    tablosu_ = {};
    return std::move(sahne_);
}

std::shared_ptr<const Sahne> sahneKur(const KatmanIsi& is) {
    SahneKurulumu k(is);
    k.gecisleriBul();
    k.noktalariBul();
    for (qsizetype p = 0; p < k.okParcaSayisi(); ++p) k.okParcasiYap(p);
    return k.bitir();
}

KaroCizimi::KaroCizimi(std::shared_ptr<const Sahne> sahne, const QList<QPoint>& karolar,
                       std::shared_ptr<const OkToplami> taban)
    : sahne_(std::move(sahne)), taban_(std::move(taban)) {
    karolar_.reserve(size_t(karolar.size()));
    tuvaller_.reserve(size_t(karolar.size()));
    toplamlar_.reserve(size_t(karolar.size()));
    for (const QPoint k : karolar) {
        // Left as it comes: each band lays its own rows, from nothing or the kept sums.
        toplamlar_.emplace_back(new float[size_t(kKaro) * kKaro]);
        // Cleared band by band, on the threads that draw it.
        karolar_.push_back({k, QImage(kKaro, kKaro, QImage::Format_ARGB32_Premultiplied)});
        // The pixels are taken here, once: the bands only write through them.
        pikseller_.push_back(karolar_.back().resim.bits());
        tuvaller_.emplace_back(karolar_.back().resim);
    }
    bantOklari_.resize(size_t(bantSayisi()));
    bantMaliyetleri_.resize(size_t(bantSayisi()));
    bantIsleri_.resize(size_t(bantSayisi()));
}

qsizetype KaroCizimi::isHedefi() { return 4 * qsizetype(QThreadPool::globalInstance()->maxThreadCount()); }

void KaroCizimi::bantOklariniBul(qsizetype bant) {
    constexpr int kTaneBant = kKaro / kBant;
    const size_t karo = size_t(bant / kTaneBant);
    const int satir = int(bant % kTaneBant) * kBant;
    const QImage& resim = karolar_[karo].resim;
    std::memset(pikseller_[karo] + qsizetype(satir) * resim.bytesPerLine(), 0,
                size_t(resim.bytesPerLine()) * kBant);
    // Each band is told the arrows that may cross it, so it never looks at the others.
    const QPoint yer = karolar_[karo].yer;
    const auto x0 = float(yer.x() * kKaro), y0 = float(yer.y() * kKaro + satir);
    const float x1 = x0 + kKaro, y1 = y0 + kBant;
    std::vector<int>& oklar = bantOklari_[size_t(bant)];
    std::vector<float>& maliyet = bantMaliyetleri_[size_t(bant)];
    float toplam = 0;
    for (size_t p = 0; p < sahne_->kutuParcalari.size(); ++p) {
        const std::vector<Sahne::Kutu>& kutular = sahne_->kutuParcalari[p];
        for (size_t i = 0; i < kutular.size(); ++i) {
            const Sahne::Kutu& k = kutular[i];
            if (!(k.sag >= x0 && k.sol < x1 && k.alt >= y0 && k.ust < y1)) continue;
            // A curve's pixels in a band grow with its length there, which its bounds' width
            // and height in the band bound; every curve costs its setting out besides.
            toplam +=
                8 + (std::min(k.sag, x1) - std::max(k.sol, x0)) + (std::min(k.alt, y1) - std::max(k.ust, y0));
            maliyet.push_back(toplam);
            oklar.push_back(int((qsizetype(p) << kOkBiti) + qsizetype(i)));
        }
    }
}

void KaroCizimi::planla(qsizetype hedef) {
    constexpr int kTaneBant = kKaro / kBant;
    isler_.clear();
    double toplam = 0;
    for (const std::vector<float>& m : bantMaliyetleri_)
        if (!m.empty()) toplam += double(m.back());
    const double pay = toplam / double(std::max<qsizetype>(hedef, 1));
    for (size_t b = 0; b < bantOklari_.size(); ++b) {
        const std::vector<float>& m = bantMaliyetleri_[b];
        if (m.empty()) {
            // A band without arrows still keeps its sums (none, or the kept ones laid again),
            // and its tile its dots: one empty item brings them.
            isler_.push_back({int(b), 0, 0, 0, {}});
            continue;
        }
        const double bantMaliyeti = double(m.back());
        const auto parca =
            std::clamp<qsizetype>(qsizetype(std::lround(bantMaliyeti / pay)), 1, qsizetype(m.size()));
        // Cut where the summed cost passes each equal share.
        qsizetype bas = 0;
        for (qsizetype p = 1; p <= parca; ++p) {
            qsizetype son = qsizetype(m.size());
            if (p < parca) {
                const auto esik = float(bantMaliyeti * double(p) / double(parca));
                son = qsizetype(std::lower_bound(m.begin(), m.end(), esik) - m.begin()) + 1;
                son = std::clamp(son, bas + 1, qsizetype(m.size()) - (parca - p));
            }
            const float once = bas > 0 ? m[size_t(bas) - 1] : 0.0F;
            isler_.push_back({int(b), bas, son, m[size_t(son) - 1] - once, {}});
            bas = son;
        }
    }
    // The heaviest first: the pool starts them in the order they are asked for, and the short
    // ones fill in at the end.
    std::stable_sort(isler_.begin(), isler_.end(),
                     [](const Is& x, const Is& y) { return x.maliyet > y.maliyet; });
    for (std::vector<qsizetype>& l : bantIsleri_) l.clear();
    for (size_t i = 0; i < isler_.size(); ++i) bantIsleri_[size_t(isler_[i].bant)].push_back(qsizetype(i));
    // A band's sums are added in the order of its arrows, whatever order the items ran in.
    kalanIs_ = std::vector<std::atomic<int>>(bantIsleri_.size());
    kalanBant_ = std::vector<std::atomic<int>>(karolar_.size());
    for (size_t b = 0; b < bantIsleri_.size(); ++b) {
        std::vector<qsizetype>& l = bantIsleri_[b];
        std::sort(l.begin(), l.end(),
                  [&](qsizetype x, qsizetype y) { return isler_[size_t(x)].bas < isler_[size_t(y)].bas; });
        kalanIs_[b] = int(l.size());
        if (!l.empty()) ++kalanBant_[b / kTaneBant];
    }
}

void KaroCizimi::isCiz(qsizetype i) {
    const Sahne& s = *sahne_;
    constexpr int kTaneBant = kKaro / kBant;
    Is& is = isler_[size_t(i)];
    const size_t k = size_t(is.bant / kTaneBant);
    if (is.son > is.bas) {
        const int ust = (is.bant % kTaneBant) * kBant;
        const QPoint karo = karolar_[k].yer;
        // Our own rasteriser, in the tile's pixels: the 2 px stroke, then the head. Stroke and
        // head are one copper and differ only in alpha: their layers are summed per pixel and
        // laid once, by the band's last item.
        ok_tarayici::Tuval tuval = tuvaller_[k].bolge(ust, ust + kBant);
        const QPointF kose(karo.x() * double(kKaro), karo.y() * double(kKaro));
        const auto piksel = [&](QPointF m) { return m * s.olcek - kose; };
        is.birikim.assign(size_t(tuval.genislik()) * size_t(tuval.alt() - tuval.ust()), 0.0F);
        tuval.birikimAta(is.birikim.data());
        const std::vector<int>& oklar = bantOklari_[size_t(is.bant)];
        for (qsizetype o = is.bas; o < is.son; ++o) {
            const Sahne::Cizgi& c = s.ok(oklar[size_t(o)]);
            const auto& [cizgi, uc] = s.murekkepler[size_t(c.tablo)];
            ok_tarayici::egri(tuval, piksel(c.a), piksel(c.kontrol), piksel(c.b), s.olcek, cizgi);
            ok_tarayici::ucgen(tuval, {piksel(c.uc[0]), piksel(c.uc[1]), piksel(c.uc[2])}, uc);
        }
    }
    // The last of a band's items lays its sums, the last of a tile's bands its dots: no step
    // of its own, nobody waiting.
    if (kalanIs_[size_t(is.bant)].fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    bandiYaz(is.bant);
    if (kalanBant_[k].fetch_sub(1, std::memory_order_acq_rel) == 1) noktalariCiz(qsizetype(k));
}

void KaroCizimi::bandiYaz(int bant) {
    constexpr int kTaneBant = kKaro / kBant;
    const size_t k = size_t(bant / kTaneBant);
    const int ust = (bant % kTaneBant) * kBant;
    const QPoint karo = karolar_[k].yer;
    // The band's rows of the sums the tile keeps: the sums it kept when only the changed moves
    // are drawn, else none, and the items' sums added in the order of the band's arrows.
    float* kalici = toplamlar_[k].get() + qsizetype(ust) * kKaro;
    const size_t adet = size_t(kKaro) * kBant;
    const float* onceki = nullptr;
    if (taban_) onceki = taban_->karolar.value(ikiliAnahtar(karo.x(), karo.y())).get();
    if (onceki)
        std::copy_n(onceki + qsizetype(ust) * kKaro, adet, kalici);
    else
        std::fill_n(kalici, adet, 0.0F);
    bool bos = !onceki;
    for (const qsizetype i : bantIsleri_[size_t(bant)]) {
        std::vector<float>& birikim = isler_[size_t(i)].birikim;
        if (birikim.empty()) continue;
        for (size_t p = 0; p < adet; ++p) kalici[p] += birikim[p];
        std::vector<float>().swap(birikim);
        bos = false;
    }
    if (bos) return;
    ok_tarayici::Tuval tuval = tuvaller_[k].bolge(ust, ust + kBant);
    tuval.birikimAta(kalici);
    tuval.toplamiYaz(kOk.rgba());
}

std::shared_ptr<const OkToplami> KaroCizimi::toplam(const KatmanIsi& is) const {
    auto t = std::make_shared<OkToplami>();
    t->anahtar = is.anahtar;
    t->gecisler = sahne_->gecisler;
    // A pan at the same shown set keeps the tiles made before beside its own, up to a few
    // screens' worth (a quarter of a megabyte each).
    constexpr qsizetype kEnFazla = 48;
    if (is.tutulan && is.tutulan->anahtar == is.anahtar &&
        is.tutulan->karolar.size() + qsizetype(karolar_.size()) <= kEnFazla)
        t->karolar = is.tutulan->karolar;
    for (size_t i = 0; i < karolar_.size(); ++i)
        t->karolar.insert(ikiliAnahtar(karolar_[i].yer.x(), karolar_[i].yer.y()), toplamlar_[i]);
    return t;
}

void KaroCizimi::noktalariCiz(qsizetype karo) {
    const Sahne& s = *sahne_;
    Karo& k = karolar_[size_t(karo)];
    const QRectF alan(k.yer.x() * double(kKaro), k.yer.y() * double(kKaro), kKaro, kKaro);
    const bool var = std::any_of(s.noktalar.begin(), s.noktalar.end(),
                                 [&](const Sahne::Daire& d) { return alan.intersects(d.kutu); });
    if (var) {
        QPainter p(&k.resim);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(QTransform::fromScale(s.olcek, s.olcek) *
                       QTransform::fromTranslate(-alan.left(), -alan.top()));
        p.setPen(Qt::NoPen);
        for (const Sahne::Daire& d : s.noktalar) {
            if (!alan.intersects(d.kutu)) continue;
            p.setBrush(tema::renk::beyaz);
            p.drawEllipse(d.merkez, d.yaricap + 5.5, d.yaricap + 5.5);
            p.setBrush(d.renk);
            p.drawEllipse(d.merkez, d.yaricap + 4, d.yaricap + 4);
        }
    }
    k.resim.setDevicePixelRatio(s.oran);
}

QList<Karo> KaroCizimi::bitir() {
    tuvaller_.clear();
    pikseller_.clear();
    isler_.clear();
    QList<Karo> sonuc(karolar_.begin(), karolar_.end());
    karolar_.clear();
    return sonuc;
}

QList<Karo> karolariCiz(const KatmanIsi& is, std::shared_ptr<const OkToplami>* toplam) {
    KaroCizimi cizim(sahneKur(is), is.karolar, is.artimli ? is.tutulan : nullptr);
    QList<qsizetype> bantlar(cizim.bantSayisi());
    std::iota(bantlar.begin(), bantlar.end(), 0);
    // On Qt's own pool: the dots' painter fills spans in place from one of its threads, where
    // from any other thread each long span is handed to that pool and waited for.
    QtConcurrent::blockingMap(QThreadPool::globalInstance(), bantlar,
                              [&](qsizetype b) { cizim.bantOklariniBul(b); });
    cizim.planla(KaroCizimi::isHedefi());
    QList<qsizetype> isler(cizim.isSayisi());
    std::iota(isler.begin(), isler.end(), 0);
    QtConcurrent::blockingMap(QThreadPool::globalInstance(), isler, [&](qsizetype i) { cizim.isCiz(i); });
    if (toplam) *toplam = cizim.toplam(is);
    return cizim.bitir();
}

YerIzgarasi::YerIzgarasi(std::vector<QPointF> merkezler, double hucre)
    : hucre_(hucre), merkezler_(std::move(merkezler)) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool ilk = true;
    for (const QPointF m : merkezler_) {
        if (!std::isfinite(m.x()) || !std::isfinite(m.y())) continue;
        x0 = ilk ? m.x() : std::min(x0, m.x());
        x1 = ilk ? m.x() : std::max(x1, m.x());
        y0 = ilk ? m.y() : std::min(y0, m.y());
        y1 = ilk ? m.y() : std::max(y1, m.y());
        ilk = false;
    }
    if (ilk) return;
    // Far-flung centres widen the bounds, not the work: the grid has at most 1024 cells a side.
    constexpr double kEnCok = 1024;
    kose_ = QPointF(x0, y0);
    genislik_ = int(std::min(std::floor((x1 - x0) / hucre_), kEnCok - 1)) + 1;
    yukseklik_ = int(std::min(std::floor((y1 - y0) / hucre_), kEnCok - 1)) + 1;
    std::vector<int> hucresi(merkezler_.size(), -1);
    hucreBasi_.assign(size_t(genislik_) * size_t(yukseklik_) + 1, 0);
    for (size_t i = 0; i < merkezler_.size(); ++i) {
        const QPointF m = merkezler_[i];
        if (!std::isfinite(m.x()) || !std::isfinite(m.y())) continue;
        hucresi[i] = satir(m.y()) * genislik_ + sutun(m.x());
        ++hucreBasi_[size_t(hucresi[i]) + 1];
    }
    for (size_t h = 1; h < hucreBasi_.size(); ++h) hucreBasi_[h] += hucreBasi_[h - 1];
    hucreUyeleri_.resize(size_t(hucreBasi_.back()));
    std::vector<int> yer(hucreBasi_.begin(), hucreBasi_.end() - 1);
    // In index order within each cell, so equals keep the earliest first.
    for (size_t i = 0; i < merkezler_.size(); ++i)
        if (hucresi[i] >= 0) hucreUyeleri_[size_t(yer[size_t(hucresi[i])]++)] = int(i);
}

int YerIzgarasi::sutun(double x) const {
    return int(std::clamp(std::floor((x - kose_.x()) / hucre_), 0.0, double(genislik_ - 1)));
}

int YerIzgarasi::satir(double y) const {
    return int(std::clamp(std::floor((y - kose_.y()) / hucre_), 0.0, double(yukseklik_ - 1)));
}

int YerIzgarasi::enYakin(QPointF konum, double esik) const {
    if (genislik_ == 0 || !std::isfinite(konum.x()) || !std::isfinite(konum.y())) return -1;
    const int sx = sutun(konum.x()), sy = satir(konum.y());
    int en = -1;
    double enYakin = std::min(esik, hucre_);
    for (int y = std::max(sy - 1, 0); y <= std::min(sy + 1, yukseklik_ - 1); ++y)
        for (int x = std::max(sx - 1, 0); x <= std::min(sx + 1, genislik_ - 1); ++x) {
            const size_t h = size_t(y) * size_t(genislik_) + size_t(x);
            for (int k = hucreBasi_[h]; k < hucreBasi_[h + 1]; ++k) {
                const int i = hucreUyeleri_[size_t(k)];
                const QPointF m = merkezler_[size_t(i)];
                const double d = std::hypot(m.x() - konum.x(), m.y() - konum.y());
                if (d < enYakin || (d == enYakin && en >= 0 && i < en)) {
                    enYakin = d;
                    en = i;
                }
            }
        }
    return en;
}

Ressam::Ressam(std::shared_ptr<const Dunya> dunya, std::shared_ptr<const std::vector<Nokta>> hepsi)
    : dunya_(std::move(dunya)),
      hepsi_(std::move(hepsi)),
      dizin_(std::make_shared<const Dizin>(dizinKur(*hepsi_))),
      alan_(alanBul(*hepsi_)) {
    gosterilen_ = gosterilenler(*hepsi_, std::nullopt);
}

void Ressam::gosterilenAyarla(QList<int> gosterilen) {
    gosterilen_ = std::move(gosterilen);
    ++surum_;
    gruplar_.reset();
    izgara_.reset();
}

const Gruplar& Ressam::gruplar() const {
    if (!gruplar_) gruplar_ = yerGruplari(*hepsi_, gosterilen_, *dizin_);
    return *gruplar_;
}

KatmanAnahtari Ressam::anahtar(QSizeF boyut, const QTransform& donusum, double oran) const {
    return {surum_, boyut, donusum.m11(), oran};
}

std::optional<KatmanIsi> Ressam::katmanIsi(QSizeF boyut, const QTransform& donusum, double oran) const {
    if (boyut.isEmpty()) return std::nullopt;
    KatmanIsi is;
    is.anahtar = anahtar(boyut, donusum, oran);
    const double s = is.anahtar.yakinlik * oran;
    // The view in the zoomed map's device pixels, within the map.
    const QRectF gorunen =
        QRectF(-donusum.dx() * oran, -donusum.dy() * oran, boyut.width() * oran, boyut.height() * oran)
            .intersected(QRectF(0, 0, boyut.width() * s, boyut.height() * s));
    is.zemin = arkada_ && (zemin_.isNull() || zeminBoyut_ != boyut || zeminDonusum_ != donusum ||
                           zemin_.devicePixelRatio() != oran);
    const bool ayni = katman_.anahtar == is.anahtar;
    const int x0 = int(std::floor(gorunen.left() / kKaro)), x1 = int(std::ceil(gorunen.right() / kKaro));
    const int y0 = int(std::floor(gorunen.top() / kKaro)), y1 = int(std::ceil(gorunen.bottom() / kKaro));
    if (gorunen.isEmpty()) return std::nullopt;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (!ayni || !katman_.karolar.contains(ikiliAnahtar(x, y))) is.karolar.append(QPoint(x, y));
    if (is.karolar.isEmpty() && !is.zemin) return std::nullopt;
    is.donusum = donusum;
    is.dunya = dunya_;
    is.hepsi = hepsi_;
    is.dizin = dizin_;
    is.gosterilen = gosterilen_;
    is.alan = alan_;
    // Kept sums of this size, zoom and pixel ratio are where the job starts from when they hold
    // every tile it needs; a view that paints itself keeps none.
    if (arkada_ && toplam_ && toplam_->anahtar.boyut == is.anahtar.boyut &&
        toplam_->anahtar.yakinlik == is.anahtar.yakinlik && toplam_->anahtar.oran == is.anahtar.oran) {
        is.tutulan = toplam_;
        is.artimli = toplam_->anahtar.surum != is.anahtar.surum &&
                     std::all_of(is.karolar.cbegin(), is.karolar.cend(), [&](QPoint k) {
                         return toplam_->karolar.contains(ikiliAnahtar(k.x(), k.y()));
                     });
    }
    return is;
}

void Ressam::zeminAta(const KatmanIsi& is, QImage zemin) {
    zemin_ = std::move(zemin);
    zeminBoyut_ = is.anahtar.boyut;
    zeminDonusum_ = is.donusum;
}

QImage zeminResmi(const KatmanIsi& is) {
    const double oran = is.anahtar.oran;
    QImage zemin((is.anahtar.boyut * oran).toSize(), QImage::Format_ARGB32_Premultiplied);
    zemin.setDevicePixelRatio(oran);
    QPainter p(&zemin);
    Ressam::zeminCiz(p, is.dunya.get(), is.alan, is.anahtar.boyut, is.donusum);
    return zemin;
}

void Ressam::katmanAta(const KatmanAnahtari& anahtar, const QList<Karo>& karolar) {
    // Tiles panned away are kept up to a few screens' worth.
    constexpr qsizetype kEnFazlaKaro = 160;
    if (!(katman_.anahtar == anahtar) || katman_.karolar.size() + karolar.size() > kEnFazlaKaro)
        katman_ = Katman{anahtar, {}};
    for (const Karo& k : karolar) katman_.karolar.insert(ikiliAnahtar(k.yer.x(), k.yer.y()), k.resim);
}

void Ressam::katmanCiz(QPainter& p, QSizeF boyut, const QTransform& donusum) const {
    if (katman_.karolar.isEmpty()) return;
    const KatmanAnahtari& k = katman_.anahtar;
    const double oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    p.save();
    if (k.boyut == boyut && k.yakinlik == donusum.m11() && k.oran == oran) {
        // The tiles' pixels are the view's: laid down one to one.
        p.setWorldTransform(QTransform());
        for (auto it = katman_.karolar.cbegin(); it != katman_.karolar.cend(); ++it) {
            const auto x = qint32(quint32(it.key() >> 32)), y = qint32(quint32(it.key()));
            p.drawImage(
                QPointF(x * double(kKaro) / oran + donusum.dx(), y * double(kKaro) / oran + donusum.dy()),
                *it);
        }
    } else {
        // An earlier zoom or size, stretched until its own layer comes.
        p.setWorldTransform(donusum);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double olcek = k.yakinlik * k.oran / (boyut.width() / k.boyut.width());
        for (auto it = katman_.karolar.cbegin(); it != katman_.karolar.cend(); ++it) {
            const auto x = qint32(quint32(it.key() >> 32)), y = qint32(quint32(it.key()));
            p.drawImage(QRectF(x * kKaro / olcek, y * kKaro / olcek, kKaro / olcek, kKaro / olcek), *it);
        }
    }
    p.restore();
}

void Ressam::zeminCiz(QPainter& p, const Dunya* dunya, const QRectF& alan, QSizeF boyut,
                      const QTransform& donusum) {
    p.fillRect(QRectF(QPointF(), boyut), kDeniz);
    p.setTransform(donusum);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the shapes whose bounds meet the part of the map in view are built into the path.
    const QRectF gorunen = donusum.inverted().mapRect(QRectF(QPointF(), boyut));
    const QRectF derece(alan.left() + gorunen.left() / boyut.width() * alan.width(),
                        alan.top() + gorunen.top() / boyut.height() * alan.height(),
                        gorunen.width() / boyut.width() * alan.width(),
                        gorunen.height() / boyut.height() * alan.height());
    const double sx = boyut.width() / alan.width(), sy = boyut.height() / alan.height();
    // The land is filled by the winding rule, so a hole, its ring drawn the other way round,
    // stays sea and a shape drawn the same way over another is land. A country's rings, holes
    // among them, are one path; the countries' paths are filled one by one, which gives the
    // same land (countries do not overlap) without the raster engine splitting one outline of
    // the whole world into bands, ten times slower. Every coast is stroked after all the land.
    std::vector<QPainterPath> yollar;
    if (dunya) {
        qsizetype ulke = -1;
        for (size_t i = 0; i < dunya->cokgenler.size(); ++i) {
            if (!dunya->kutular[i].intersects(derece) && !derece.contains(dunya->kutular[i])) continue;
            const QPolygonF& c = dunya->cokgenler[i];
            if (c.isEmpty()) continue;
            if (yollar.empty() || dunya->ulkeler[i] != ulke) {
                ulke = dunya->ulkeler[i];
                yollar.emplace_back().setFillRule(Qt::WindingFill);
            }
            QPainterPath& yol = yollar.back();
            yol.moveTo((c[0].x() - alan.left()) * sx, (c[0].y() - alan.top()) * sy);
            for (qsizetype k = 1; k < c.size(); ++k)
                yol.lineTo((c[k].x() - alan.left()) * sx, (c[k].y() - alan.top()) * sy);
            yol.closeSubpath();
        }
    }
    for (const QPainterPath& yol : yollar) p.fillPath(yol, kKara);
    // A cosmetic hairline: the raster engine draws it directly instead of stroking an outline
    // of every coast, and it stays 0.6 px at every zoom.
    QPen kiyi(kKiyi, 0.6);
    kiyi.setCosmetic(true);
    p.setPen(kiyi);
    p.setBrush(Qt::NoBrush);
    for (const QPainterPath& yol : yollar) p.drawPath(yol);
}

void Ressam::boya(QPainter& p, QSizeF boyut) {
    if (boyut.isEmpty()) return;
    const QTransform donusum = p.worldTransform();
    const double oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QSize piksel = (boyut * oran).toSize();
    const bool guncel = !zemin_.isNull() && zemin_.size() == piksel && zeminBoyut_ == boyut &&
                        zeminDonusum_ == donusum && zemin_.devicePixelRatio() == oran;
    if (!guncel && !arkada_) {
        zemin_ = QImage(piksel, QImage::Format_ARGB32_Premultiplied);
        zemin_.setDevicePixelRatio(oran);
        QPainter zp(&zemin_);
        zeminCiz(zp, dunya_.get(), alan_, boyut, donusum);
        zeminBoyut_ = boyut;
        zeminDonusum_ = donusum;
    }
    p.save();
    if (guncel || !arkada_) {
        p.setWorldTransform(QTransform());
        p.drawImage(QPointF(), zemin_);
    } else {
        // The picture of an earlier pan or zoom, moved to where its map now lies, until the new
        // one comes; sea around it.
        p.setWorldTransform(QTransform());
        p.fillRect(QRectF(QPointF(), boyut), kDeniz);
        if (!zemin_.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setWorldTransform(zeminDonusum_.inverted() *
                                QTransform::fromScale(boyut.width() / zeminBoyut_.width(),
                                                      boyut.height() / zeminBoyut_.height()) *
                                donusum);
            p.drawImage(QPointF(), zemin_);
        }
    }
    p.restore();

    if (!arkada_) {
        if (auto is = katmanIsi(boyut, donusum, oran)) katmanAta(is->anahtar, karolariCiz(*is));
    }
    katmanCiz(p, boyut, donusum);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QString kaynak = QStringLiteral("Natural Earth · GeoNames");
    const QFont yazi = tema::cizimYazisi(tema::Rol::Kunye, 1.0);
    const QFontMetricsF olcum(yazi);
    p.setFont(yazi);
    p.setPen(kKaynak);
    p.setLayoutDirection(Qt::LeftToRight);
    p.drawText(
        QPointF(boyut.width() - 4 - olcum.horizontalAdvance(kaynak), boyut.height() - 2 - olcum.descent()),
        kaynak);
    p.restore();
}

QList<int> Ressam::dokunulan(QPointF konum, QSizeF boyut) const {
    const Gruplar& g = gruplar();
    if (!izgara_ || izgara_->boyut != boyut) {
        std::vector<QPointF> merkezler;
        merkezler.reserve(size_t(g.boyut()));
        for (qsizetype i = 0; i < g.boyut(); ++i)
            merkezler.push_back(izdusum((*hepsi_)[size_t(g.ilk(i))], alan_, boyut));
        izgara_ = Izgara{boyut, YerIzgarasi(std::move(merkezler), kDokunmaEsigi)};
    }
    const int en = izgara_->izgara.enYakin(konum, kDokunmaEsigi);
    return en >= 0 ? g.grup(en) : QList<int>();
}

}  // namespace goc_ressami
