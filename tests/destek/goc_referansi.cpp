#include "destek/goc_referansi.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/cerceve/tema.h"

namespace goc_referansi {

namespace gr = goc_ressami;

void ciz(QPainter& p, const std::vector<gr::Nokta>& h, const QList<int>& gosterilen, const QRectF& alan,
         QSizeF boyut) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPen kalem(QColor::fromRgba(0xB3B5651D), 2, Qt::SolidLine, Qt::RoundCap);
    for (const QList<int>& yol : gr::kisiYollari(h, gosterilen)) {
        for (qsizetype i = 0; i + 1 < yol.size(); ++i) {
            const QPointF a = gr::izdusum(h[size_t(yol[i])], alan, boyut);
            const QPointF b = gr::izdusum(h[size_t(yol[i + 1])], alan, boyut);
            const auto o = gr::ok(a, b);
            if (!o) continue;
            QPainterPath egri(a);
            egri.quadTo(o->kontrol, b);
            p.strokePath(egri, kalem);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(0xD9B5651D));
            p.drawPolygon(o->uc);
        }
    }
    p.setPen(Qt::NoPen);
    for (const QList<int>& grup : gr::yerGruplari(h, gosterilen)) {
        const gr::Nokta& ilk = h[size_t(grup.front())];
        const QPointF m = gr::izdusum(ilk, alan, boyut);
        const double r = gr::noktaYaricapi(grup.size());
        p.setBrush(tema::renk::beyaz);
        p.drawEllipse(m, r + 5.5, r + 5.5);
        p.setBrush(gr::turRengi(ilk.tur));
        p.drawEllipse(m, r + 4, r + 4);
    }
    p.restore();
}

QImage resim(const std::vector<gr::Nokta>& h, const QList<int>& gosterilen, const QRectF& alan, QSize boyut,
             QRgb zemin) {
    QImage r(boyut, QImage::Format_ARGB32_Premultiplied);
    r.fill(zemin);
    QPainter p(&r);
    ciz(p, h, gosterilen, alan, QSizeF(boyut));
    return r;
}

QList<int> dokunulan(const std::vector<gr::Nokta>& h, const std::vector<QList<int>>& gruplar,
                     const QRectF& alan, QPointF konum, QSizeF boyut) {
    const QList<int>* en = nullptr;
    double enYakin = gr::kDokunmaEsigi;
    for (const QList<int>& grup : gruplar) {
        const QPointF m = gr::izdusum(h[size_t(grup.front())], alan, boyut);
        const double d = std::hypot(m.x() - konum.x(), m.y() - konum.y());
        if (d < enYakin) {
            enYakin = d;
            en = &grup;
        }
    }
    return en ? *en : QList<int>();
}

namespace {

int fark(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

}  // namespace

Fark karsilastir(const QImage& eskiResim, const QImage& yeniResim, const QImage& zeminResmi) {
    const QImage eski = eskiResim.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage yeni = yeniResim.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage zemin = zeminResmi.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Fark f;
    if (eski.size() != yeni.size() || zemin.size() != eski.size()) {
        f.yalnizBirinde = -1;
        return f;
    }
    // Rounding of the blends differs by a few units (more where dozens are laid over one
    // another); a faint fringe by a few more.
    constexpr int kYuvarlama = 6, kSilik = 12;
    double eskiMurekkep = 0, yeniMurekkep = 0;
    const int w = eski.width(), h = eski.height();
    for (int y = 0; y < h; ++y) {
        const auto* e = reinterpret_cast<const QRgb*>(eski.constScanLine(y));
        const auto* n = reinterpret_cast<const QRgb*>(yeni.constScanLine(y));
        const auto* z = reinterpret_cast<const QRgb*>(zemin.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int ez = fark(e[x], z[x]), nz = fark(n[x], z[x]), d = fark(e[x], n[x]);
            eskiMurekkep += ez;
            yeniMurekkep += nz;
            f.enBuyuk = std::max(f.enBuyuk, d);
            // Drawn in one, the other leaving it and the pixels around it as background. A pixel
            // beside what both draw is fringe: the painter lays alpha without colour (its rounding)
            // on pixels a stroke barely touches, a unit per stroke, which the dozens of strokes
            // of one move add up to a grey of 14 to 17 where one stroke of them all lays nothing.
            if ((ez > kSilik && nz == 0) || (nz > kSilik && ez == 0)) {
                const QImage& bos = ez > kSilik ? yeni : eski;
                bool yanindaCizili = false;
                for (int dy = -1; dy <= 1 && !yanindaCizili; ++dy)
                    for (int dx = -1; dx <= 1 && !yanindaCizili; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                        yanindaCizili =
                            fark(reinterpret_cast<const QRgb*>(bos.constScanLine(yy))[xx],
                                 reinterpret_cast<const QRgb*>(zemin.constScanLine(yy))[xx]) > kYuvarlama;
                    }
                if (!yanindaCizili) ++f.yalnizBirinde;
            }
            if (d <= kYuvarlama) continue;
            // Partly covered pixels lie within 2 px of a change in one picture or the other
            // (many strokes laid over one another fill their fringe solid).
            bool kenar = false;
            for (int dy = -2; dy <= 2 && !kenar; ++dy)
                for (int dx = -2; dx <= 2 && !kenar; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                    kenar =
                        fark(reinterpret_cast<const QRgb*>(eski.constScanLine(yy))[xx], e[x]) > kYuvarlama ||
                        fark(reinterpret_cast<const QRgb*>(yeni.constScanLine(yy))[xx], n[x]) > kYuvarlama;
                }
            if (!kenar) ++f.kenarDisi;
        }
    }
    f.murekkep = eskiMurekkep > 0 ? yeniMurekkep / eskiMurekkep : (yeniMurekkep > 0 ? 2 : 1);
    return f;
}

bool yalnizKenarda(const Fark& f) { return f.yalnizBirinde == 0 && f.kenarDisi == 0; }

}  // namespace goc_referansi
