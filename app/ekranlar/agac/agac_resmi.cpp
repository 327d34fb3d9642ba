/*
 * Turns the tree scene on the canvas into a framed PNG and passes it to the share step.
 * agaciPaylas drives the work: it marks the tab busy, drops the selection, waits for a repaint,
 * then runs the scene through yakala, cerceveli and the encoder behind kodlayici. The sizing
 * helpers are shared by the size check, the capture and the framing, so the three agree on scale
 * and band heights. Failures travel as empty values up to agaciPaylas, which turns them into one
 * message.
 */
#include "ekranlar/agac/agac_resmi.h"

#include <QBuffer>
#include <QCoroTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "agac/agac_boyaci.h"
#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/hesap/kalvix.h"

namespace agac_resmi {

namespace {

// The guest mode has no client: the service's own address stands in.
QString webAdresi(const QString& koken) { return QUrl(koken).host() + QStringLiteral("/tarnelo"); }
// Keeps just the host of the origin, so neither scheme nor port reaches the footer.
QString webAdresi(const Baglam& b) {
    return webAdresi(b.api ? b.api->koken() : QStringLiteral(TARNELO_ORIGIN));
}

}  // namespace

// The longer side decides. A side of 1000 would allow 4 and is capped at 2.5, 3200 gives 1.25, and
// 20000 would give 0.2 but is raised to 0.4, so that picture is 8000 pixels long: the lower bound
// wins over the 4000 limit. A canvas without size gets 2.5, and resimBoyutu then refuses it.
double oran(QSizeF tuval) {
    const double uzun = std::max(tuval.width(), tuval.height());
    if (!(uzun > 0)) return 2.5;
    return std::clamp(std::min(4000.0 / uzun, 2.5), 0.4, 2.5);
}

// Takes the width in picture pixels, after scaling. The minimum of 70 holds up to a width of about
// 1555.
double baslikYuksekligi(double genislik) { return std::max(0.045 * genislik, 70.0); }
double altYuksekligi(double genislik) { return std::max(0.028 * genislik, 44.0); }

// Must round as yakala and cerceveli do, since agaciPaylas relies on it to refuse a picture before
// any memory is taken. A 2000 by 1000 canvas has scale 2, so 4000 by 2000 plus bands of 180 and
// 112 gives 4000 by 2292.
std::optional<QSize> resimBoyutu(QSizeF tuval) {
    const double r = oran(tuval);
    const double w = std::round(tuval.width() * r), h = std::round(tuval.height() * r);
    const double toplam = std::round(h + baslikYuksekligi(w) + altYuksekligi(w));
    if (!(w >= 1 && h >= 1) || w * toplam > double(kEnCokPiksel)) return std::nullopt;
    return QSize(int(w), int(toplam));
}

QImage yakala(const AgacSahnesi& sahne, double r) {
    const QSizeF boyut = sahne.boyut();
    const double w = std::round(boyut.width() * r), h = std::round(boyut.height() * r);
    // The bands are not counted here; cerceveli checks the budget again with them.
    if (!(w >= 1 && h >= 1) || w * h > double(kEnCokPiksel)) return {};
    QImage resim(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (resim.isNull()) return {};
    // A new QImage holds undefined pixels, so the background is filled before the scene is
    // painted.
    resim.fill(tema::renk::parsomen);
    QPainter p(&resim);
    p.scale(r, r);
    agac_boyaci::boya(p, sahne, QRectF(QPointF(), boyut));
    return resim;
}

std::optional<QByteArray> cerceveli(const QImage& resim, const QString& baslikMetni, Qt::LayoutDirection yon,
                                    const QString& adres) {
    const double W = resim.width(), H = resim.height();
    const double h = baslikYuksekligi(W), f = altYuksekligi(W);
    const double toplam = std::round(H + h + f);
    // A null image has zero width and height and would pass the budget test, so it is refused by
    // name.
    if (resim.isNull() || W * toplam > double(kEnCokPiksel)) return std::nullopt;
    QImage cizim(int(std::round(W)), int(toplam), QImage::Format_ARGB32_Premultiplied);
    if (cizim.isNull()) return std::nullopt;
    {
        // The inner block ends the painter before the image is handed to the encoder.
        QPainter p(&cizim);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        p.fillRect(QRectF(0, 0, W, toplam), tema::renk::parsomen);
        p.fillRect(QRectF(0, 0, W, h), tema::renk::yesil);

        QFont baslik = tema::serif(0.42 * h, 700);
        const QFontMetricsF bm(baslik);
        // Leaves 20 pixels free on each side; a longer title ends in an ellipsis.
        const QString kesik = bm.elidedText(baslikMetni, Qt::ElideRight, W - 40);
        const double bg = bm.horizontalAdvance(kesik), by = bm.height();
        p.setFont(baslik);
        p.setPen(tema::renk::beyaz);
        p.setLayoutDirection(yon);
        p.drawText(QRectF((W - bg) / 2, (h - by) / 2, bg, by), Qt::AlignCenter | Qt::TextSingleLine, kesik);

        p.drawImage(QPointF(0, h), resim);

        QFont alt = tema::sans(0.42 * f, 600);
        const QFontMetricsF am(alt);
        const QString altMetin = QStringLiteral("Tarnelo · ") +
                                 (adres.isEmpty() ? webAdresi(QStringLiteral(TARNELO_ORIGIN)) : adres);
        const double ag = am.horizontalAdvance(altMetin), ay = am.height();
        p.setFont(alt);
        p.setPen(tema::renk::yesil);
        p.setLayoutDirection(Qt::LeftToRight);
        p.drawText(QRectF((W - ag) / 2, H + h + (f - ay) / 2, ag, ay), Qt::AlignCenter | Qt::TextSingleLine,
                   altMetin);
    }
    QByteArray png = kodlayici(cizim);
    if (png.isEmpty()) return std::nullopt;
    return png;
}

QByteArray pngKodla(const QImage& resim) {
    QByteArray png;
    QBuffer tampon(&png);
    if (!tampon.open(QIODevice::WriteOnly) || !resim.save(&tampon, "PNG")) return {};
    return png;
}

QCoro::Task<void> agaciPaylas(Baglam& b, AgacEkrani* e, QString agacAdi) {
    // The tab can be closed during any of the waits below, so it is held weakly and tested again
    // after them.
    QPointer<AgacEkrani> ekran(e);
    if (!ekran) co_return;
    const QString baslik = dil::ce(QStringLiteral("Aile Ağacım"));
    // No card is drawn selected, and the share button waits meanwhile.
    ekran->paylasiliyorAyarla(true);
    ekran->seciliAyarla(std::nullopt);
    bool hata = false;
    try {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));  // the end of the current frame
        // Gives the canvas time to show the cleared selection before its scene is painted.
        co_await QCoro::sleepFor(std::chrono::milliseconds(duraklamaMs));
        if (!ekran) co_return;
        AgacTuvali* tuval = ekran->tuval();
        AgacSahnesi* sahne = tuval ? tuval->sahne() : nullptr;
        if (!sahne) {
            ekran->paylasiliyorAyarla(false);
            co_return;
        }
        std::optional<QByteArray> png;
        if (resimBoyutu(sahne->boyut())) {
            QImage resim = yakala(*sahne, oran(sahne->boyut()));
            if (!resim.isNull())
                png = cerceveli(resim, agacAdi.isEmpty() ? baslik : agacAdi, ekran->layoutDirection(),
                                webAdresi(b));
        }
        if (!png) {
            hata = true;
        } else {
            // Released before the chooser opens, so the share button does not wait for the user's
            // choice.
            ekran->paylasiliyorAyarla(false);
            co_await kalvix::paylasSec(b, ekran, baslik + QStringLiteral(" — Tarnelo"), std::move(*png),
                                       QStringLiteral("aile-agaci.png"));
        }
    } catch (...) {
        // A co_await is not allowed inside a handler, and the message is shared with the
        // empty-result path, so the failure is only noted here.
        hata = true;
    }
    if (!ekran) co_return;
    if (hata) geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Ağaç resmi hazırlanamadı.")), true);
    // Covers the failure paths; after a successful share it repeats the earlier release.
    ekran->paylasiliyorAyarla(false);
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(agac_rotalari::agacResmi,
                   [](Baglam& b, QWidget*, AgacResmiIstegi istek) -> QCoro::Task<Yok> {
                       // The request holds the tab weakly; if it is gone by now, the route
                       // finishes without a picture.
                       if (istek.ekran) co_await agaciPaylas(b, istek.ekran, istek.agacAdi);
                       co_return Yok{};
                   });
}

}  // namespace agac_resmi
