/*
 * Reads the values a memory card shows out of its record, putting defaults in place of absent
 * fields and choosing between translated and original text.
 */
#include "core/model/ani_kaydi.h"

namespace ani_kaydi {

QString yil(const Kayit& ani) {
    const Kayit tarih = ani["tarih"];
    return tarih.yok() ? QStringLiteral("—") : tarih.metin().left(4);
}

bool ceviriVar(const Kayit& ani) { return ani["ceviri"].nesneMi(); }

QString baslik(const Kayit& ani, bool ozgun) {
    return ceviriVar(ani) && !ozgun ? ani["ceviri"].alan("baslik") : ani.alan("baslik");
}

QString metin(const Kayit& ani, bool ozgun) {
    return ceviriVar(ani) && !ozgun ? ani["ceviri"].alan("metin") : ani.alan("metin");
}

QString gorunurluk(const Kayit& ani) {
    const Kayit g = ani["gorunurluk"];
    return g.yok() ? QStringLiteral("aile") : g.metin();
}

int ekMedya(const Kayit& ani) {
    if (ani["medya"].boyut() < 3) return 0;
    // A count of 10 gives 7; a missing count, or one of 3 or less, gives 0.
    const auto sayi = ani["medya_sayisi"].tamsayi();
    return sayi && *sayi > 3 ? int(*sayi - 3) : 0;
}

QList<qint64> izinliler(const Kayit& ani) {
    QList<qint64> idler;
    for (const Kayit& oge : ani["izinliler"].ogeler()) {
        if (oge.tamsayiMi()) {
            idler.append(oge.kimlik());
        } else if (oge.metinMi()) {
            // The conversion reports whether the whole text was a number: " 42 " adds 42, while
            // "4a" adds nothing.
            bool sayi = false;
            const qint64 id = oge.metin().trimmed().toLongLong(&sayi);
            if (sayi) idler.append(id);
        } else if (oge["kullanici_id"].tamsayiMi()) {
            idler.append(oge.kimlik("kullanici_id"));
        }
    }
    return idler;
}

bool etiketBekliyor(const Kayit& etiket) { return etiket["durum"].metin() == u"bekliyor"; }

}  // namespace ani_kaydi
