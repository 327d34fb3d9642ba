#pragma once
// The settings of a photo's enhancement as the service takes them, and the preview it answers
// with. The image work is the service's: the client only sends what was chosen.

#include <QImage>
#include <QString>
#include <optional>
#include <utility>

#include "core/istemci/kayit.h"

namespace foto_iyilestir {

struct Ayarlar {
    bool kontrast = true;  // automatic contrast and levels
    bool sararma = false;  // yellowing and fading
    bool gri = false;      // black and white
    int parlaklik = 0;     // −2 to 2
    int keskin = 0;        // 0 to 2
    int dondur = 0;        // 0, 90, 180 or 270, clockwise
    // The part kept, in percent of the width (left to right) and of the height (top to bottom).
    std::pair<double, double> yatay{0, 100};
    std::pair<double, double> dikey{0, 100};

    bool kirpik() const;
};

// At most 40% is cut from each side: the start stays within 0–40, the end within 60–100.
std::pair<double, double> kirpSinirla(std::pair<double, double> aralik);

// `islemler`: flags as 1 or 0, the steps, and `kirp` (fractions x, y, w, h) only when cropped.
Kayit islemler(const Ayarlar& a);

// The image of a data URL (the Base64 after its first comma, the whole text without one). None
// when it is not an image, or when its size would take more memory than an image view may
// (decided from its header, before anything is allocated for its pixels).
std::optional<QImage> onizlemeCoz(const QString& metin);
// Whether an image of `boyut` stays within that allowance.
bool sigar(QSize boyut);

}  // namespace foto_iyilestir
