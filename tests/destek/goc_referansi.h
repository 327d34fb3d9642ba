#pragma once
// The migration map's arrows and dots drawn the plain way, one translucent stroke per move of a
// person, and its tap by a look at every group: the picture and answer the map's faster drawing
// must keep, for its tests and its benchmark. Also the comparison of two such pictures.

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "agac/goc_ressami.h"

namespace goc_referansi {

// The arrows, then the dots, of the shown records over what `p` holds, through its transform.
void ciz(QPainter& p, const std::vector<goc_ressami::Nokta>& hepsi, const QList<int>& gosterilen,
         const QRectF& alan, QSizeF boyut);
// The shown records over a plain `zemin`, at identity, in a new image.
QImage resim(const std::vector<goc_ressami::Nokta>& hepsi, const QList<int>& gosterilen, const QRectF& alan,
             QSize boyut, QRgb zemin);
// The tap of the drawing's own rule: every group (goc_ressami::yerGruplari) looked at.
QList<int> dokunulan(const std::vector<goc_ressami::Nokta>& hepsi, const std::vector<QList<int>>& gruplar,
                     const QRectF& alan, QPointF konum, QSizeF boyut);

// How two pictures over the same background picture differ.
struct Fark {
    int yalnizBirinde = 0;  // drawn in one and background around it in the other (beyond a faint fringe)
    int kenarDisi = 0;      // differ by more than rounding where both are flat around
    double murekkep = 1;    // the ink (difference from the background) of `yeni` over `eski`
    int enBuyuk = 0;        // the largest difference of a channel
};
Fark karsilastir(const QImage& eski, const QImage& yeni, const QImage& zemin);
// Only anti-aliasing: both draw the same pixels, and any larger difference lies within 2 px of
// an edge.
bool yalnizKenarda(const Fark& f);

}  // namespace goc_referansi
