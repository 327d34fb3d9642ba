/*
 * Turns conversation records into the values an inbox row shows. ayarla() asks for the pictures
 * and hands the records to the base model; data() works out each role at the time it is read, and
 * a picture that arrives redraws only its own row.
 */
#include "ekranlar/sosyal/mesajlar/mesaj_kutusu.h"

#include <cmath>

#include "core/model/dil.h"
#include "core/model/durumlar.h"
#include "widgets/avatar.h"

namespace mesaj_kutusu {

QString onizleme(const Kayit& son) {
    if (!son.nesneMi()) return {};
    QString metin = son["silindi"].dogru() ? dil::ce(QStringLiteral("Mesaj geri alındı")) : son.alan("metin");
    if (son["ben"].dogru()) metin = dil::ce(QStringLiteral("Siz: ")) + metin;
    // The pair goes first so that it leaves one space: "a\r\nb" becomes "a b", where the loop
    // alone would leave two.
    metin.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar kirici : {QChar(u'\n'), QChar(u'\r'), QChar(0x2028), QChar(0x2029)})
        metin.replace(kirici, QChar(u' '));
    return metin;
}

qint64 okunmamis(const Kayit& sohbet) {
    const auto sayi = sohbet["okunmamis"].sayi();
    // NaN and infinity must be out before the cast below, which is undefined for them.
    if (!sayi || !std::isfinite(*sayi) || *sayi < 1) return 0;
    // 2.7 counts as 2. Values from 9e18 up are held there, since qint64 ends near 9.22e18.
    return *sayi >= 9e18 ? qint64(9e18) : qint64(std::trunc(*sayi));
}

}  // namespace mesaj_kutusu

MesajKutusuModeli::MesajKutusuModeli(GorselDeposu* gorseller, qreal yaricap, QObject* ebeveyn)
    : KayitModeli(ebeveyn), resimler_(new AvatarResimleri(gorseller, yaricap + Avatar::kKenarlik, 2, this)) {
    connect(resimler_, &AvatarResimleri::geldi, this, [this](qint64 kimlik) {
        const int satir = satirBul(kimlik);
        // The conversation may have left the list since its picture was asked for.
        if (satir >= 0) Q_EMIT dataChanged(index(satir), index(satir), {FotoRol});
    });
}

void MesajKutusuModeli::ayarla(std::vector<Kayit> sohbetler) {
    // The pictures are asked for first, because the move below gives the records away.
    for (const Kayit& s : sohbetler) resimler_->iste(anahtar(s), s);
    KayitModeli::ayarla(std::move(sohbetler));
}

QVariant MesajKutusuModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const Kayit& s = kayit(i.row());
    const Kayit son = s["son"];
    switch (rol) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return s.alan("ad");
        case KimlikRol:
            return anahtar(s);
        case OnizlemeRol:
            return mesaj_kutusu::onizleme(son);
        case SureRol:
            return son.nesneMi() ? durumlar::durumSure(son["once_sn"].sayi()) : QString();
        case OkunmamisRol:
            return mesaj_kutusu::okunmamis(s);
        case GorulduRol:
            // Needs all of it: nothing unread, a last message that is the user's own, and the
            // record's mark.
            return mesaj_kutusu::okunmamis(s) == 0 && son.nesneMi() && son["ben"].dogru() &&
                   s["goruldu"].dogru();
        case BasHarfRol:
            return durumlar::basHarfler(s["ad"].metinMi() ? std::optional(s["ad"].metin()) : std::nullopt);
        case FotoRol:
            return resimler_->resim(anahtar(s), s);
        default:
            return {};
    }
}
