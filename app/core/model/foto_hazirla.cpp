/*
 * Decodes a picture, shrinks it if it is too wide, encodes it as JPEG in memory and only then
 * stores it; a failed step throws, so nothing is saved from a picture that cannot be read or
 * encoded.
 */
#include "core/model/foto_hazirla.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <stdexcept>

#include "platform/ozel_dosya.h"

namespace foto_hazirla {

HazirFoto hazirla(const QString& kaynak, int enFazlaGenislik, int kalite, const QString& klasor) {
    QImageReader okuyucu(kaynak);
    // Must precede read(): the width compared below is then that of the upright picture.
    okuyucu.setAutoTransform(true);
    QImage resim = okuyucu.read();
    if (resim.isNull()) throw std::runtime_error("resim okunamadi");
    // Never enlarges; 4000x3000 with a limit of 1600 becomes 1600x1200.
    if (resim.width() > enFazlaGenislik)
        resim = resim.scaledToWidth(enFazlaGenislik, Qt::SmoothTransformation);
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter yazici(&tampon, "jpeg");
    yazici.setQuality(kalite);
    if (!yazici.write(resim.convertToFormat(QImage::Format_RGB32)))
        throw std::runtime_error("jpeg yazilamadi");
    const auto yol = ozel_dosya::yerineKaydet(QFileInfo(kaynak).fileName(), veri, klasor);
    if (!yol) throw std::runtime_error("kaydedilemedi");
    return {*yol, resim};
}

}  // namespace foto_hazirla
