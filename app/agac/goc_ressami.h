#pragma once
// The migration map's drawing, apart from any widget so that it can be measured and checked by
// pixels: the world outline decoded from its delta format, the view box fitted to the records,
// the projection, and the painter of sea, land, arrows, dots and attribution with its tap test.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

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

class Ressam {
public:
    Ressam(std::shared_ptr<const Dunya> dunya, std::shared_ptr<const std::vector<Nokta>> hepsi);

    const QRectF& alan() const { return alan_; }
    const std::vector<Nokta>& hepsi() const { return *hepsi_; }
    const QList<int>& gosterilen() const { return gosterilen_; }
    // Keeps the outline's picture: the box does not follow the shown records.
    void gosterilenAyarla(QList<int> gosterilen);

    // Paints a `boyut` area through the painter's own transform (the pan and zoom). The sea,
    // land and coast are kept as a picture per size, transform and pixel ratio.
    void boya(QPainter& p, QSizeF boyut);
    // The records of the dot nearest `konum` (in the map's own coordinates) under 22 px; empty
    // for none.
    QList<int> dokunulan(QPointF konum, QSizeF boyut) const;

private:
    void zeminCiz(QPainter& p, QSizeF boyut, const QTransform& donusum) const;
    const std::vector<QList<int>>& gruplar() const;

    std::shared_ptr<const Dunya> dunya_;
    std::shared_ptr<const std::vector<Nokta>> hepsi_;
    QList<int> gosterilen_;
    QRectF alan_;
    mutable std::optional<std::vector<QList<int>>> gruplar_;
    std::optional<std::vector<QList<int>>> yollar_;
    QImage zemin_;
    QSizeF zeminBoyut_;
    QTransform zeminDonusum_;
};

}  // namespace goc_ressami
