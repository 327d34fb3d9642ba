#pragma once
// A picked photo as the service takes it: at most a given width, a JPEG of a given quality,
// under the file's own name in a sub-folder of the private folder. Runs off the window's
// thread (arka_plan::calistir); throws std::runtime_error when the picture cannot be read or
// written.

#include <QImage>
#include <QString>

namespace foto_hazirla {

struct HazirFoto {
    QString yol;
    QImage resim;
};

HazirFoto hazirla(const QString& kaynak, int enFazlaGenislik, int kalite, const QString& klasor);

}  // namespace foto_hazirla
