#pragma once
// The settings of a photo's enhancement as the service takes them, and the preview it answers
// with. The image work is the service's: the client only sends what was chosen.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <string_view>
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

// Standard Base64 (padding optional, line breaks and blanks passed over); none for any other
// character, for padding before the end, or for a lone last character. Qt's own decoder takes
// some 28 ms for a 4 MB preview here, this one a few.
std::optional<QByteArray> base64Coz(std::string_view metin);

// The image of a data URL (the Base64 after its first comma, the whole text without one). None
// when it is not an image, or when its size would take more memory than an image view may
// (decided from its header, before anything is allocated for its pixels).
std::optional<QImage> onizlemeCoz(std::string_view metin);
// The same of a text of an answer, read where it stands (a 4 MB text is not copied); none for
// any value that is not a text.
std::optional<QImage> onizlemeCoz(const Kayit& deger);
// Whether an image of `boyut` stays within that allowance.
bool sigar(QSize boyut);

}  // namespace foto_iyilestir
