#include "agac/goc_ressami.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <boost/json.hpp>
#include <cmath>

#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"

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

std::optional<Ok> ok(QPointF p, QPointF q) {
    if (std::hypot(q.x() - p.x(), q.y() - p.y()) < 2) return std::nullopt;
    const QPointF c((p.x() + q.x()) / 2 - (q.y() - p.y()) * 0.2, (p.y() + q.y()) / 2 + (q.x() - p.x()) * 0.2);
    double d = std::hypot(q.x() - c.x(), q.y() - c.y());
    if (d == 0) d = 1;
    const double u = (q.x() - c.x()) / d * 8, v = (q.y() - c.y()) / d * 8;
    Ok o;
    o.kontrol = c;
    o.uc = QPolygonF{q, QPointF(q.x() - u - 0.5 * v, q.y() - v + 0.5 * u),
                     QPointF(q.x() - u + 0.5 * v, q.y() - v - 0.5 * u)};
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

Ressam::Ressam(std::shared_ptr<const Dunya> dunya, std::shared_ptr<const std::vector<Nokta>> hepsi)
    : dunya_(std::move(dunya)), hepsi_(std::move(hepsi)), alan_(alanBul(*hepsi_)) {
    gosterilen_ = gosterilenler(*hepsi_, std::nullopt);
}

void Ressam::gosterilenAyarla(QList<int> gosterilen) {
    gosterilen_ = std::move(gosterilen);
    gruplar_.reset();
    yollar_.reset();
}

const std::vector<QList<int>>& Ressam::gruplar() const {
    if (!gruplar_) gruplar_ = yerGruplari(*hepsi_, gosterilen_);
    return *gruplar_;
}

void Ressam::zeminCiz(QPainter& p, QSizeF boyut, const QTransform& donusum) const {
    p.fillRect(QRectF(QPointF(), boyut), kDeniz);
    p.setTransform(donusum);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the shapes whose bounds meet the part of the map in view are built into the path.
    const QRectF gorunen = donusum.inverted().mapRect(QRectF(QPointF(), boyut));
    const QRectF derece(alan_.left() + gorunen.left() / boyut.width() * alan_.width(),
                        alan_.top() + gorunen.top() / boyut.height() * alan_.height(),
                        gorunen.width() / boyut.width() * alan_.width(),
                        gorunen.height() / boyut.height() * alan_.height());
    const double sx = boyut.width() / alan_.width(), sy = boyut.height() / alan_.height();
    // The land is filled by the winding rule, so a hole, its ring drawn the other way round,
    // stays sea and a shape drawn the same way over another is land. A country's rings, holes
    // among them, are one path; the countries' paths are filled one by one, which gives the
    // same land (countries do not overlap) without the raster engine splitting one outline of
    // the whole world into bands, ten times slower. Every coast is stroked after all the land.
    std::vector<QPainterPath> yollar;
    if (dunya_) {
        qsizetype ulke = -1;
        for (size_t i = 0; i < dunya_->cokgenler.size(); ++i) {
            if (!dunya_->kutular[i].intersects(derece) && !derece.contains(dunya_->kutular[i])) continue;
            const QPolygonF& c = dunya_->cokgenler[i];
            if (c.isEmpty()) continue;
            if (yollar.empty() || dunya_->ulkeler[i] != ulke) {
                ulke = dunya_->ulkeler[i];
                yollar.emplace_back().setFillRule(Qt::WindingFill);
            }
            QPainterPath& yol = yollar.back();
            yol.moveTo((c[0].x() - alan_.left()) * sx, (c[0].y() - alan_.top()) * sy);
            for (qsizetype k = 1; k < c.size(); ++k)
                yol.lineTo((c[k].x() - alan_.left()) * sx, (c[k].y() - alan_.top()) * sy);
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
    if (zemin_.isNull() || zemin_.size() != piksel || zeminBoyut_ != boyut || zeminDonusum_ != donusum ||
        zemin_.devicePixelRatio() != oran) {
        zemin_ = QImage(piksel, QImage::Format_ARGB32_Premultiplied);
        zemin_.setDevicePixelRatio(oran);
        QPainter zp(&zemin_);
        zeminCiz(zp, boyut, donusum);
        zeminBoyut_ = boyut;
        zeminDonusum_ = donusum;
    }
    p.save();
    p.setWorldTransform(QTransform());
    p.drawImage(QPointF(), zemin_);
    p.restore();

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Zoomed in, what lies outside the view is not drawn at all.
    const QRectF gorunen = donusum.inverted().mapRect(QRectF(QPointF(), boyut));
    const std::vector<Nokta>& h = *hepsi_;
    if (!yollar_) yollar_ = kisiYollari(h, gosterilen_);
    const QPen okKalemi(kOk, 2, Qt::SolidLine, Qt::RoundCap);
    for (const QList<int>& yol : *yollar_) {
        for (qsizetype i = 0; i + 1 < yol.size(); ++i) {
            const QPointF a = izdusum(h[size_t(yol[i])], alan_, boyut);
            const QPointF b = izdusum(h[size_t(yol[i + 1])], alan_, boyut);
            const auto o = ok(a, b);
            if (!o) continue;
            // A curve lies within the triangle of its ends and control point.
            const QRectF kutu = QPolygonF{a, b, o->kontrol}.boundingRect().adjusted(-10, -10, 10, 10);
            if (!gorunen.intersects(kutu)) continue;
            QPainterPath egri(a);
            egri.quadTo(o->kontrol, b);
            p.strokePath(egri, okKalemi);
            p.setPen(Qt::NoPen);
            p.setBrush(kOkUcu);
            p.drawPolygon(o->uc);
        }
    }
    p.setPen(Qt::NoPen);
    for (const QList<int>& grup : gruplar()) {
        const Nokta& ilk = h[size_t(grup.front())];
        const QPointF m = izdusum(ilk, alan_, boyut);
        const double r = noktaYaricapi(grup.size());
        if (!gorunen.intersects(QRectF(m.x() - r - 6, m.y() - r - 6, 2 * r + 12, 2 * r + 12))) continue;
        p.setBrush(tema::renk::beyaz);
        p.drawEllipse(m, r + 5.5, r + 5.5);
        p.setBrush(turRengi(ilk.tur));
        p.drawEllipse(m, r + 4, r + 4);
    }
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
    const std::vector<Nokta>& h = *hepsi_;
    const QList<int>* en = nullptr;
    double enYakin = kDokunmaEsigi;
    for (const QList<int>& grup : gruplar()) {
        const QPointF m = izdusum(h[size_t(grup.front())], alan_, boyut);
        const double d = std::hypot(m.x() - konum.x(), m.y() - konum.y());
        if (d < enYakin) {
            enYakin = d;
            en = &grup;
        }
    }
    return en ? *en : QList<int>();
}

}  // namespace goc_ressami
