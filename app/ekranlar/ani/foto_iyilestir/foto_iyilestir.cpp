#include "ekranlar/ani/foto_iyilestir/foto_iyilestir.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>

namespace foto_iyilestir {

bool Ayarlar::kirpik() const {
    return yatay.first > 0 || yatay.second < 100 || dikey.first > 0 || dikey.second < 100;
}

std::pair<double, double> kirpSinirla(std::pair<double, double> aralik) {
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
    return sinir <= 0 || qint64(boyut.width()) * boyut.height() * 4 <= sinir;
}

std::optional<QImage> onizlemeCoz(const QString& metin) {
    const qsizetype virgul = metin.indexOf(u',');
    const QByteArray ham = QByteArray::fromBase64(
        (virgul < 0 ? QStringView(metin) : QStringView(metin).mid(virgul + 1)).toLatin1());
    QBuffer tampon;
    tampon.setData(ham);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    okuyucu.setDecideFormatFromContent(true);
    if (!sigar(okuyucu.size())) return std::nullopt;
    QImage resim;
    if (!okuyucu.read(&resim) || resim.isNull()) return std::nullopt;
    return resim;
}

}  // namespace foto_iyilestir
