#pragma once
// The migration map's drawing, apart from any widget so that it can be measured and checked by
// pixels: the world outline decoded from its delta format, the view box fitted to the records,
// the projection, and the painter of sea, land, arrows, dots and attribution with its tap test.

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <atomic>
#include <boost/unordered/unordered_flat_map.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "agac/ok_tarayici.h"

class Kayit;
class QPainter;

namespace goc_ressami {

// One located record of `harita_noktalari`.
struct Nokta {
    double enlem = 0;
    double boylam = 0;
    std::optional<double> yil;
    QString tur;
    qint64 kisiId = 0;
    QString kisiAd;
    QString yer;
};

// The records of a `noktalar` list; one without a numeric `enlem`, `boylam` or `kisi_id`
// cannot be placed and is left out.
std::vector<Nokta> noktalarOku(const Kayit& liste);

// The land outline in (longitude, −latitude) degrees, with each polygon's bounds for culling.
struct Dunya {
    std::vector<QPolygonF> cokgenler;
    std::vector<QRectF> kutular;
    std::vector<qsizetype> ulkeler;  // the index of each polygon's country in the file
    qsizetype kose = 0;
};

// The outline file's bytes; none for anything but the described JSON (a scale that is not a
// positive finite number included). A polygon that crosses the ±180° line is unwrapped and
// drawn again shifted by 360°, so it never spans the whole map.
std::optional<Dunya> dunyaCoz(const QByteArray& govde);

// The view box (left, top, width, height) in (longitude, −latitude) degrees, from all records.
QRectF alanBul(const std::vector<Nokta>& noktalar);

// A (longitude, −latitude) point in a drawing area of `boyut`.
QPointF izdusum(QPointF derece, const QRectF& alan, QSizeF boyut);
inline QPointF izdusum(const Nokta& n, const QRectF& alan, QSizeF boyut) {
    return izdusum(QPointF(n.boylam, -n.enlem), alan, boyut);
}

// A record's place in its person's order: its year, else 9999 for a grave, 0 for a birth or
// origin, 5000 for anything else; equal keys go by `sira`.
double anahtar(const Nokta& n);
int sira(const QString& tur);
// A kind's dot colour; neutral grey for a kind not among yerler::yerTurleri.
QColor turRengi(const QString& tur);

// The arrow from p to q: its curve's control point and its head; none when the two lie under
// 2 px apart.
struct Ok {
    QPointF kontrol;
    QPolygonF uc;
};
std::optional<Ok> ok(QPointF p, QPointF q);

// A dot's radius for n records: min(1.6 √n, 6).
double noktaYaricapi(qsizetype n);

// The place key: latitude and longitude with two decimals each.
QString yerAnahtari(const Nokta& n);

// The shown records (indexes into all records) grouped by place, in the order of each group's
// first record.
std::vector<QList<int>> yerGruplari(const std::vector<Nokta>& hepsi, const QList<int>& gosterilen);
// The same grouped by person, each group in time order.
std::vector<QList<int>> kisiYollari(const std::vector<Nokta>& hepsi, const QList<int>& gosterilen);

// The shown records: the undated ones always, the dated ones up to `sinir` (all without one).
QList<int> gosterilenler(const std::vector<Nokta>& hepsi, std::optional<double> sinir);

inline constexpr double kDokunmaEsigi = 22;
inline constexpr double kAyrintiSiniri = 6;

// What grouping needs of all records, made once with them: each record's place as an integer
// (the place key's value, formatted once per distinct position) and every person's records in
// time order, so a year limit only filters.
struct Dizin {
    std::vector<int> yer;    // the record's place, 0..yerSayisi-1
    std::vector<int> konum;  // the record's exact position (the arrows' ends), 0..konumSayisi-1
    int yerSayisi = 0, konumSayisi = 0;
    std::vector<int> yolSirasi;      // the records person by person, each person in time order
    std::vector<qsizetype> yolBasi;  // where each person starts in yolSirasi, one more at the end
};
Dizin dizinKur(const std::vector<Nokta>& hepsi);

// yerGruplari over the integer places, flat: group g holds uyeler[bas[g]] up to uyeler[bas[g + 1]].
struct Gruplar {
    std::vector<int> uyeler;
    std::vector<int> bas{0};
    qsizetype boyut() const { return qsizetype(bas.size()) - 1; }
    int ilk(qsizetype g) const { return uyeler[size_t(bas[size_t(g)])]; }
    qsizetype adet(qsizetype g) const { return bas[size_t(g) + 1] - bas[size_t(g)]; }
    QList<int> grup(qsizetype g) const {
        return QList<int>(uyeler.begin() + bas[size_t(g)], uyeler.begin() + bas[size_t(g) + 1]);
    }
};
Gruplar yerGruplari(const std::vector<Nokta>& hepsi, const QList<int>& gosterilen, const Dizin& dizin);

// One stroke for every move of the shown records with the same two ends: its opacity is that of
// `adet` strokes laid over each other (the copper of crossing arrows blends the same way).
struct Gecis {
    int bas, son;  // records at the two ends
    int adet;
};
// A move's place among the moves by its two ends (gecisAnahtari).
using GecisSirasi = boost::unordered_flat_map<quint64, int>;
// `sirasi`, when given, gets each move's place.
std::vector<Gecis> gecisler(const std::vector<Nokta>& hepsi, const QList<int>& gosterilen, const Dizin& dizin,
                            GecisSirasi* sirasi = nullptr);
// The alpha of `adet` layers of `alfa` over each other.
double ustUsteAlfa(double alfa, int adet);

// The arrows and dots of the shown records are painted apart from the window: in square tiles of
// the zoomed map's device pixels, each tile painting only what crosses it. A layer is good for one
// shown set, size, zoom and pixel ratio; a pan at the same zoom reuses its tiles.
inline constexpr int kKaro = 256;
// A key of two cell or tile indexes.
inline quint64 ikiliAnahtar(qint64 x, qint64 y) { return (quint64(quint32(x)) << 32) | quint32(y); }
struct KatmanAnahtari {
    quint64 surum = 0;  // of the shown set
    QSizeF boyut;
    double yakinlik = 1;
    double oran = 1;
    bool operator==(const KatmanAnahtari&) const = default;
};
// A move's two ends as one key.
inline quint64 gecisAnahtari(const Dizin& dizin, const Gecis& g) {
    return ikiliAnahtar(dizin.konum[size_t(g.bas)], dizin.konum[size_t(g.son)]);
}
// The arrows of a layer as sums, kept so that a new shown set redraws only the moves that
// changed: for each tile the sum, per pixel, of what every stroke and head over it let through
// (its arrows' picture before dots), and the moves they hold. Never changed once made.
struct GecisListesi {
    std::vector<Gecis> gecisler;
    GecisSirasi sirasi;
};
struct OkToplami {
    KatmanAnahtari anahtar;
    std::shared_ptr<const GecisListesi> gecisler;
    QHash<quint64, std::shared_ptr<const float[]>> karolar;  // kKaro × kKaro sums by tile key
};
// What the pool reads: copies and shared, never-changed data only.
struct KatmanIsi {
    KatmanAnahtari anahtar;
    std::shared_ptr<const std::vector<Nokta>> hepsi;
    std::shared_ptr<const Dizin> dizin;
    QList<int> gosterilen;
    QRectF alan;
    QList<QPoint> karolar;  // the tiles to paint, as indexes
    // The sea, land and coast too, for this pan and zoom (a view that paints nothing itself).
    bool zemin = false;
    QTransform donusum;
    std::shared_ptr<const Dunya> dunya;
    // The sums kept for this size, zoom and pixel ratio, if any. `artimli`: they hold every
    // tile of the job for another shown set, so the job draws only the moves that changed.
    std::shared_ptr<const OkToplami> tutulan;
    bool artimli = false;
};
struct Sahne;
// The strokes and dots of a job, with their bounds, made once for all its tiles.
std::shared_ptr<const Sahne> sahneKur(const KatmanIsi& is);
// The same in steps that threads share, for a caller that awaits each step instead of blocking
// a pool thread on the pool: the moves and the dots side by side, then the arrows in pieces
// side by side, then bitir().
class SahneKurulumu {
public:
    explicit SahneKurulumu(KatmanIsi is);
    // It points into itself.
    SahneKurulumu(const SahneKurulumu&) = delete;
    SahneKurulumu& operator=(const SahneKurulumu&) = delete;
    ~SahneKurulumu();
    void gecisleriBul();
    void noktalariBul();
    // Once gecisleriBul is done.
    qsizetype okParcaSayisi() const;
    void okParcasiYap(qsizetype parca);
    std::shared_ptr<const Sahne> bitir();

private:
    KatmanIsi is_;
    std::shared_ptr<Sahne> sahne_;
    // The moves to draw: the shown set's own (in the scene), or those that changed.
    std::vector<Gecis> degisen_;
    const std::vector<Gecis>* gecis_ = &degisen_;
    std::vector<int> tablosu_;  // each move's inks in the scene
};
struct Karo {
    QPoint yer;
    QImage resim;
};
// The tiles of a job while they are drawn (DPR set to the job's pixel ratio, transparent where
// nothing crosses them). Made on any thread (it only allocates), then from any threads side by
// side: each band cleared and told its arrows; once all are, planla() cuts the bands' arrows
// into work items of about equal cost (the tiles in the middle of a map hold most of its
// arrows, and a band waited on alone would hold up the layer); then the items, each summing
// into an accumulator of its own. The last item of a band lays the band's sum, the last band
// of a tile paints the tile's dots.
class KaroCizimi {
public:
    // With `taban`, each tile's sums start from the ones it keeps for that tile.
    KaroCizimi(std::shared_ptr<const Sahne> sahne, const QList<QPoint>& karolar,
               std::shared_ptr<const OkToplami> taban = nullptr);
    static constexpr int kBant = kKaro / 4;
    qsizetype karoSayisi() const { return qsizetype(karolar_.size()); }
    qsizetype bantSayisi() const { return karoSayisi() * (kKaro / kBant); }
    // For every band before planla().
    void bantOklariniBul(qsizetype bant);
    // About `hedef` items over all bands (one at least for every band with arrows), the heaviest
    // first. The pixels do not depend on it beyond the float sums' rounding.
    void planla(qsizetype hedef);
    qsizetype isSayisi() const { return qsizetype(isler_.size()); }
    void isCiz(qsizetype is);
    // Once every item is done.
    // The sums this job leaves (once every item is done): its tiles', and the other tiles of
    // `is.tutulan` when it holds the same shown set.
    std::shared_ptr<const OkToplami> toplam(const KatmanIsi& is) const;
    QList<Karo> bitir();
    // The items planla() aims at for the pool: a few for every thread, so the last to start
    // are short.
    static qsizetype isHedefi();

private:
    struct Is {
        int bant;
        qsizetype bas, son;  // in bantOklari_[bant]
        float maliyet;
        std::vector<float> birikim;
    };
    void bandiYaz(int bant);
    void noktalariCiz(qsizetype karo);

    std::shared_ptr<const Sahne> sahne_;
    std::shared_ptr<const OkToplami> taban_;
    std::vector<std::shared_ptr<float[]>> toplamlar_;  // each tile's sums
    std::vector<Karo> karolar_;
    std::vector<uchar*> pikseller_;
    std::vector<ok_tarayici::Tuval> tuvaller_;
    std::vector<std::vector<int>> bantOklari_;         // the arrows that may cross each band
    std::vector<std::vector<float>> bantMaliyetleri_;  // their estimated cost, summed up to each
    std::vector<Is> isler_;
    std::vector<std::vector<qsizetype>> bantIsleri_;  // each band's items, in its arrows' order
    std::vector<std::atomic<int>> kalanIs_;           // of each band, not yet done
    std::vector<std::atomic<int>> kalanBant_;         // of each tile, with items not yet done
};
// The sea, land and coast of the job's view.
QImage zeminResmi(const KatmanIsi& is);
// Every tile of the job, in parallel on the pool; blocks until they are done. `toplam`, when
// given, gets the sums the job leaves.
QList<Karo> karolariCiz(const KatmanIsi& is, std::shared_ptr<const OkToplami>* toplam = nullptr);

// Finds the shown group nearest a point: a grid of cells the size of the tap radius over the
// centres' bounds, so a tap looks at the groups of nine cells. A centre or tap beyond the
// bounds counts in the edge cell: that keeps every pair under a cell apart in neighbouring cells.
class YerIzgarasi {
public:
    YerIzgarasi() = default;
    YerIzgarasi(std::vector<QPointF> merkezler, double hucre);
    // The index of the nearest centre under `esik` (at most a cell), the earliest of equals;
    // -1 for none.
    int enYakin(QPointF konum, double esik) const;

private:
    int sutun(double x) const;
    int satir(double y) const;
    double hucre_ = 1;
    QPointF kose_;
    int genislik_ = 0, yukseklik_ = 0;
    std::vector<QPointF> merkezler_;
    std::vector<int> hucreBasi_;  // the cells' centres, cell by cell, in hucreUyeleri_
    std::vector<int> hucreUyeleri_;
};

class Ressam {
public:
    Ressam(std::shared_ptr<const Dunya> dunya, std::shared_ptr<const std::vector<Nokta>> hepsi);

    const QRectF& alan() const { return alan_; }
    const std::shared_ptr<const Dunya>& dunya() const { return dunya_; }
    const std::vector<Nokta>& hepsi() const { return *hepsi_; }
    const QList<int>& gosterilen() const { return gosterilen_; }
    // Keeps the outline's picture: the box does not follow the shown records.
    void gosterilenAyarla(QList<int> gosterilen);
    quint64 surum() const { return surum_; }

    // Made elsewhere (the view): boya() never paints missing tiles or the outline itself, it
    // shows what it has, those of an earlier shown set, pan or zoom included, until katmanAta
    // and zeminAta bring the new.
    void arkadaCizilir(bool evet) { arkada_ = evet; }
    KatmanAnahtari anahtar(QSizeF boyut, const QTransform& donusum, double oran) const;
    // The job of the tiles the view lacks for this layer; none when it has them all.
    std::optional<KatmanIsi> katmanIsi(QSizeF boyut, const QTransform& donusum, double oran) const;
    void zeminAta(const KatmanIsi& is, QImage zemin);
    // The sums a job left, for the next job to start from.
    void toplamAta(std::shared_ptr<const OkToplami> toplam) { toplam_ = std::move(toplam); }
    // Tiles of a finished job; those of another layer than the one held replace it.
    void katmanAta(const KatmanAnahtari& anahtar, const QList<Karo>& karolar);
    const KatmanAnahtari& katmanAnahtari() const { return katman_.anahtar; }

    // Paints a `boyut` area through the painter's own transform (the pan and zoom). The sea,
    // land and coast are kept as a picture per size, transform and pixel ratio.
    void boya(QPainter& p, QSizeF boyut);
    static void zeminCiz(QPainter& p, const Dunya* dunya, const QRectF& alan, QSizeF boyut,
                         const QTransform& donusum);
    // The records of the dot nearest `konum` (in the map's own coordinates) under 22 px; empty
    // for none.
    QList<int> dokunulan(QPointF konum, QSizeF boyut) const;

private:
    const Gruplar& gruplar() const;
    void katmanCiz(QPainter& p, QSizeF boyut, const QTransform& donusum) const;

    std::shared_ptr<const Dunya> dunya_;
    std::shared_ptr<const std::vector<Nokta>> hepsi_;
    std::shared_ptr<const Dizin> dizin_;
    QList<int> gosterilen_;
    quint64 surum_ = 0;
    QRectF alan_;
    mutable std::optional<Gruplar> gruplar_;
    struct Izgara {
        QSizeF boyut;
        YerIzgarasi izgara;
    };
    mutable std::optional<Izgara> izgara_;
    struct Katman {
        KatmanAnahtari anahtar;
        QHash<quint64, QImage> karolar;
    };
    Katman katman_;
    std::shared_ptr<const OkToplami> toplam_;
    bool arkada_ = false;
    QImage zemin_;
    QSizeF zeminBoyut_;
    QTransform zeminDonusum_;
};

}  // namespace goc_ressami
