#pragma once
// The tree picture: the tree tab's whole canvas painted into an image by the same routine as
// the screen, framed with a title band and a footer line, encoded as PNG and handed to the
// share chooser.

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

struct Baglam;
class AgacEkrani;
class AgacSahnesi;
class Rotalar;

namespace agac_resmi {

// Past this many pixels a picture is not attempted: its memory would not be there.
inline constexpr qint64 kEnCokPiksel = 64'000'000;
// The pause after the frame before the canvas is painted; tests shorten it.
inline int duraklamaMs = 350;

// Pixels per logical pixel: at most 4000 on the longer side, between 0.4 and 2.5.
double oran(QSizeF tuval);
double baslikYuksekligi(double genislik);  // max(0.045 W, 70)
double altYuksekligi(double genislik);     // max(0.028 W, 44)
// The framed picture's size for a canvas, none when it would pass kEnCokPiksel.
std::optional<QSize> resimBoyutu(QSizeF tuval);

// The whole scene at `oran`; null when it would pass the budget.
QImage yakala(const AgacSahnesi& sahne, double oran);
// The PNG bytes of an image; empty when the encoder gives nothing.
QByteArray pngKodla(const QImage& resim);
// The encoder the framing uses; tests put one in that fails.
inline QByteArray (*kodlayici)(const QImage&) = pngKodla;

// The framed PNG of `resim` with `baslikMetni` in the header; none when the encoder gives
// nothing. `yon` is the title's direction; the footer, always left to right, names `webAdresi`
// (the service's own site when empty).
std::optional<QByteArray> cerceveli(const QImage& resim, const QString& baslikMetni, Qt::LayoutDirection yon,
                                    const QString& webAdresi = {});

// Makes and shares the picture of `ekran`'s tree; `agacAdi` heads it (the translated
// "Aile Ağacım" when empty). Raises nothing.
QCoro::Task<void> agaciPaylas(Baglam& b, AgacEkrani* ekran, QString agacAdi);

// Registers agac_rotalari::agacResmi: the picture of the request's tree tab.
void kaydet(Rotalar& rotalar);

}  // namespace agac_resmi
