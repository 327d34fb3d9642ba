/*
 * Turns the chosen settings into the service's request fields and decodes the preview it sends
 * back. A preview goes from text through base64Coz to bytes, then its header size is checked by
 * sigar before the pixels are read. A failure at any of these steps gives an empty optional, so
 * the caller can keep what it has.
 */
#include "ekranlar/ani/foto_iyilestir/foto_iyilestir.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <boost/json/value.hpp>

namespace foto_iyilestir {

bool Ayarlar::kirpik() const {
    return yatay.first > 0 || yatay.second < 100 || dikey.first > 0 || dikey.second < 100;
}

std::pair<double, double> kirpSinirla(std::pair<double, double> aralik) {
    // The two limits leave at least 20% of a side and keep the start below the end: (55, 58)
    // becomes (40, 60).
    return {std::clamp(aralik.first, 0.0, 40.0), std::clamp(aralik.second, 60.0, 100.0)};
}

Kayit islemler(const Ayarlar& a) {
    Kayit k = Kayit::nesne();
    k.ata("kontrast", a.kontrast ? 1 : 0);
    k.ata("sararma", a.sararma ? 1 : 0);
    k.ata("gri", a.gri ? 1 : 0);
    k.ata("parlaklik", a.parlaklik);
    k.ata("keskin", a.keskin);
    k.ata("dondur", a.dondur);
    // The crop goes out as an origin and a size, not as two ends: a yatay of 10 to 80 gives x =
    // 0.1 and w = 0.7.
    if (a.kirpik()) {
        Kayit kirp = Kayit::nesne();
        kirp.ata("x", a.yatay.first / 100);
        kirp.ata("y", a.dikey.first / 100);
        kirp.ata("w", (a.yatay.second - a.yatay.first) / 100);
        kirp.ata("h", (a.dikey.second - a.dikey.first) / 100);
        k.ata("kirp", kirp);
    }
    return k;
}

bool sigar(QSize boyut) {
    if (boyut.isEmpty()) return false;
    // Qt's own limit on what one image reader may allocate, which the image views' decoding
    // (QImage::loadFromData) keeps to as well; 0 means none.
    const qint64 sinir = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // Four bytes are counted for a pixel, in 64 bits so that large sides do not overflow. With a
    // limit of 256 MB, 8000 x 8000 needs 256,000,000 bytes and fits, while 9000 x 9000 does not.
    return sinir <= 0 || qint64(boyut.width()) * boyut.height() * 4 <= sinir;
}

std::optional<QByteArray> base64Coz(std::string_view metin) {
    static constexpr auto tablo = [] {
        std::array<qint8, 128> t{};
        t.fill(-1);
        for (size_t i = 0; i < 26; ++i) {
            t['A' + i] = qint8(i);
            t['a' + i] = qint8(26 + i);
        }
        for (size_t i = 0; i < 10; ++i) t['0' + i] = qint8(52 + i);
        t['+'] = 62;
        t['/'] = 63;
        return t;
    }();
    // An upper bound: four characters give three bytes, and the extra three cover an unfinished
    // group. Blanks and padding make it too large, so the end is cut at what was written.
    QByteArray cikti(qsizetype(metin.size() / 4 * 3 + 3), Qt::Uninitialized);
    char* yaz = cikti.data();
    quint32 birikim = 0;
    int adet = 0;
    int dolgu = 0;
    for (const char c : metin) {
        const auto u = quint8(c);
        if (c == '=') {
            ++dolgu;
            continue;
        }
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
        // The range test comes before the lookup, as bytes from 128 up have no entry in the table.
        if (dolgu > 0 || u >= tablo.size() || tablo[u] < 0) return std::nullopt;
        birikim = (birikim << 6) | quint32(tablo[u]);
        if (++adet == 4) {
            *yaz++ = char(birikim >> 16);
            *yaz++ = char(birikim >> 8);
            *yaz++ = char(birikim);
            birikim = 0;
            adet = 0;
        }
    }
    // One leftover character carries 6 bits, too few for a byte.
    if (adet == 1 || dolgu > 2) return std::nullopt;
    // Two leftover characters hold 12 bits, of which the upper 8 are the byte; three hold 18 and
    // give two bytes. The low bits left over are dropped.
    if (adet == 2) {
        *yaz++ = char(birikim >> 4);
    } else if (adet == 3) {
        *yaz++ = char(birikim >> 10);
        *yaz++ = char(birikim >> 2);
    }
    cikti.truncate(yaz - cikti.data());
    return cikti;
}

std::optional<QImage> onizlemeCoz(const Kayit& deger) {
    const boost::json::value* v = deger.ham();
    if (!v || !v->is_string()) return std::nullopt;
    return onizlemeCoz(std::string_view(v->get_string()));
}

std::optional<QImage> onizlemeCoz(std::string_view metin) {
    const size_t virgul = metin.find(',');
    const auto ham = base64Coz(virgul == std::string_view::npos ? metin : metin.substr(virgul + 1));
    if (!ham) return std::nullopt;
    QBuffer tampon;
    tampon.setData(*ham);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    // The type named before the comma was cut off, so the bytes themselves tell the format.
    okuyucu.setDecideFormatFromContent(true);
    okuyucu.setQuality(49);
    // An unreadable header gives an invalid size, which sigar refuses as empty.
    if (!sigar(okuyucu.size())) return std::nullopt;
    QImage resim;
    if (!okuyucu.read(&resim) || resim.isNull()) return std::nullopt;
    return resim;
}

}  // namespace foto_iyilestir
