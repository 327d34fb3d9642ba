#include "destek/resim_bombasi.h"

#include <QBuffer>
#include <QImage>

namespace resim_bombasi {

namespace {

quint32 crc32(const QByteArray& veri) {
    quint32 c = 0xffffffffU;
    for (const char b : veri) {
        c ^= quint8(b);
        for (int i = 0; i < 8; ++i) c = (c >> 1) ^ (0xedb88320U & (0U - (c & 1U)));
    }
    return ~c;
}

void yaz(QByteArray& png, int yer, quint32 deger) {
    for (int i = 0; i < 4; ++i) png[yer + i] = char((deger >> (24 - 8 * i)) & 0xffU);
}

}  // namespace

QByteArray png(quint32 genislik, quint32 yukseklik) {
    QImage kucuk(1, 1, QImage::Format_RGB32);
    kucuk.fill(Qt::white);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    kucuk.save(&tampon, "PNG");
    // After the 8-byte signature: IHDR's length and type (4 each), then its width and height,
    // and after its 13 bytes of data the checksum of type and data.
    yaz(png, 16, genislik);
    yaz(png, 20, yukseklik);
    yaz(png, 29, crc32(png.mid(12, 17)));
    return png;
}

}  // namespace resim_bombasi
