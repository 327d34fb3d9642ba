#pragma once
// An image bomb: a real PNG of one pixel whose header (checksum mended) claims another size,
// so that a decoder which believes the header before it allocates would ask for all of it.

#include <QByteArray>

namespace resim_bombasi {
QByteArray png(quint32 genislik, quint32 yukseklik);
}  // namespace resim_bombasi
