/*
 * Draws a page photo in layers: the table colour, the page quadrilateral, three rectangles mapped
 * onto it, an optional gradient darkening, then noise on every pixel. The noise comes last, so it
 * covers table, page and shadow alike, and its generator starts from the scene's own seed, so
 * drawing the same scene again repeats it. The corner helper makes quadrilaterals in the order the
 * drawing takes them.
 */
#include "destek/sentetik_album.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>

namespace sentetik_album {

namespace {
// The state is taken by reference and moves on with each call, so one variable seeded once yields
// the whole sequence. The unsigned overflow wraps by definition.
quint64 splitMix(quint64& durum) {
    quint64 z = (durum += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

QImage ciz(const Sahne& s) {
    QImage resim(s.boyut, QImage::Format_RGB32);
    resim.fill(QColor(38, 32, 28));
    {
        // The painter lives only in this block, so it has finished with the image before the noise
        // loop writes to the scan lines directly.
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        const QPolygonF sayfa({s.sayfa[0], s.sayfa[1], s.sayfa[2], s.sayfa[3]});
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 226, 200));
        p.drawPolygon(sayfa);
        // Three photos on the page, in its own coordinates (a unit square mapped on the page).
        QTransform birim;
        // False when no such mapping exists for the quadrilateral; the page then stays plain.
        if (QTransform::squareToQuad(sayfa, birim)) {
            p.setTransform(birim);
            const QColor renkler[3] = {QColor(120, 96, 70), QColor(90, 110, 120), QColor(150, 130, 100)};
            const QRectF yerler[3] = {
                {0.08, 0.08, 0.38, 0.4}, {0.54, 0.1, 0.38, 0.36}, {0.2, 0.56, 0.6, 0.36}};
            for (int i = 0; i < 3; ++i) {
                p.setBrush(renkler[i]);
                p.drawRect(yerler[i]);
            }
            // The shadow is given in picture pixels. With the page's transform still set, it would
            // be squeezed and skewed along with the photos.
            p.resetTransform();
        }
        if (s.golge) {
            QLinearGradient g(0, 0, s.boyut.width(), 0);
            g.setColorAt(0, QColor(0, 0, 0, 0));
            g.setColorAt(1, QColor(0, 0, 0, 90));
            p.setBrush(g);
            p.drawRect(QRect(QPoint(0, 0), s.boyut));
        }
    }
    if (s.gren > 0) {
        quint64 durum = s.tohum;
        // With gren 6 this is 13: the remainder runs 0..12, and taking 6 off gives -6..6.
        const int aralik = 2 * s.gren + 1;
        for (int y = 0; y < resim.height(); ++y) {
            auto* satir = reinterpret_cast<QRgb*>(resim.scanLine(y));
            for (int x = 0; x < resim.width(); ++x) {
                // One number serves all three channels, each reading it from a different shift, so
                // they do not move in step.
                const quint64 r = splitMix(durum);
                auto oynat = [&](int deger, int kayma) {
                    return std::clamp(deger + int((r >> kayma) % quint64(aralik)) - s.gren, 0, 255);
                };
                const QRgb c = satir[x];
                satir[x] = qRgb(oynat(qRed(c), 0), oynat(qGreen(c), 16), oynat(qBlue(c), 32));
            }
        }
    }
    return resim;
}

album_tarayici::Koseler donukDikdortgen(QSize boyut, double oran, double derece) {
    // Half sizes, since the corners are measured from the centre: 1000 x 800 at 0.8 gives 400 and
    // 320.
    const double w = boyut.width() * oran / 2, h = boyut.height() * oran / 2;
    QTransform t;
    t.translate(boyut.width() / 2.0, boyut.height() / 2.0);
    // Points are mapped by the last operation first: they turn about the origin, then move to the
    // picture's centre.
    t.rotate(derece);
    return {t.map(QPointF(-w, -h)), t.map(QPointF(w, -h)), t.map(QPointF(w, h)), t.map(QPointF(-w, h))};
}

}  // namespace sentetik_album
