#pragma once
// What the album scanner does on the device: it finds the outline of a photographed album page
// (or of one paper photo) on a small copy of the picture, and straightens the quadrilateral the
// user marked into an upright, optionally colour-boosted picture. Nothing here is sent anywhere.
//
// Both are pure and slow enough (tens of milliseconds) to belong on a worker thread: the
// scanner runs them through arka_plan::calistir.

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <array>
#include <optional>
#include <stdexcept>

namespace album_tarayici {

// Top-left, top-right, bottom-right, bottom-left, in the picture's pixels.
using Koseler = std::array<QPointF, 4>;
// h0..h8, mapping (x, y) to ((h0 x + h1 y + h2) / w, (h3 x + h4 y + h5) / w), w = h6 x + h7 y + h8.
using Homografi = std::array<double, 9>;

// A crop that cannot be made: "tekil" (no usable homography), "bos" (a side of zero length),
// "png" (no encoded data). The scanner shows one message for all of them.
class KirpmaHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first frame of `bayt`, turned as its EXIF orientation says; with `genislik`, decoded at
// that width after the turn (the height follows the aspect ratio). A null image when the bytes
// do not decode.
QImage albumCoz(const QByteArray& bayt, std::optional<int> genislik = std::nullopt);

// The inset of 8 % of the width and of the height on every side.
Koseler varsayilanKoseler(double w, double h);

// The shoelace area of the quadrilateral.
double albumAlan(const Koseler& k);

// The page's corners for a picture of w × h (its size after the EXIF turn) whose encoded
// bytes are `bayt`. Never fails: whatever it cannot outline gives the default inset.
Koseler albumKoseBul(const QByteArray& bayt, double w, double h);
// The same on an already decoded 240-wide copy (what the benchmark times apart); the copy is
// released as soon as its pixels are read when the caller hands over the only reference.
Koseler albumKoseBul(QImage kopya, double w, double h);

// The homography taking the corners onto (0,0), (W,0), (W,H), (0,H). Throws KirpmaHatasi
// "tekil" when the corners leave no pivot of 1e-12 or more (three on a line, two on a spot).
Homografi albumHomografi(const Koseler& k, double W, double H);

// The upright crop of `kaynak` inside the corners: its long side at most 2000 pixels, turned
// clockwise by `ceyrek` quarter turns, with stronger contrast and saturation when `canlandir`.
// Throws KirpmaHatasi.
QImage albumDuzelt(const QImage& kaynak, const Koseler& k, int ceyrek, bool canlandir);

// The boost alone, in place, on unpremultiplied colour (ARGB32 or RGBA8888 are converted).
void renkleriCanlandir(QImage& resim);

// A picked page as the scanner works on it: at most 3000 pixels a side (a larger picture is
// scaled down and encoded again as JPEG at quality 95, as a phone's picker would hand it), and
// its corners found on those bytes. None when the bytes do not decode.
struct Sayfa {
    QImage resim;
    Koseler koseler;
};
std::optional<Sayfa> sayfaAc(const QByteArray& bayt);

// The crop as PNG bytes at `seviye` (Qt's quality: 0 smallest ... 100 fastest); throws
// KirpmaHatasi "png" when the encoder gives nothing.
QByteArray pngYap(const QImage& resim, int seviye);

}  // namespace album_tarayici
