#include "ekranlar/sosyal/mesajlar/mesaj_kutusu.h"

#include <QSet>
#include <cmath>

#include "core/model/dil.h"
#include "core/model/durumlar.h"
#include "widgets/avatar.h"

namespace mesaj_kutusu {

QString onizleme(const Kayit& son) {
    if (!son.nesneMi()) return {};
    QString metin = son["silindi"].dogru() ? dil::ce(QStringLiteral("Mesaj geri alındı")) : son.alan("metin");
    if (son["ben"].dogru()) metin = dil::ce(QStringLiteral("Siz: ")) + metin;
    metin.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar kirici : {QChar(u'\n'), QChar(u'\r'), QChar(0x2028), QChar(0x2029)})
        metin.replace(kirici, QChar(u' '));
    return metin;
}

qint64 okunmamis(const Kayit& sohbet) {
    const auto sayi = sohbet["okunmamis"].sayi();
    if (!sayi || !std::isfinite(*sayi) || *sayi < 1) return 0;
    return *sayi >= 9e18 ? qint64(9e18) : qint64(std::trunc(*sayi));
}

}  // namespace mesaj_kutusu

namespace {
qint64 anahtar(const Kayit& s) { return s["kullanici_id"].kimlik(); }
}  // namespace

MesajKutusuModeli::MesajKutusuModeli(GorselDeposu* gorseller, qreal yaricap, QObject* ebeveyn)
    : QAbstractListModel(ebeveyn),
      resimler_(new AvatarResimleri(gorseller, yaricap + Avatar::kKenarlik, 2, this)) {
    connect(resimler_, &AvatarResimleri::geldi, this, [this](qint64 kimlik) {
        for (int i = 0; i < satirlar_.size(); ++i)
            if (anahtar(satirlar_.at(i)) == kimlik) Q_EMIT dataChanged(index(i), index(i), {FotoRol});
    });
}

void MesajKutusuModeli::ayarla(std::vector<Kayit> sohbetler) {
    // Drop the rows the answer no longer has, from the end so the indexes stay right.
    QSet<qint64> yeniler;
    for (const Kayit& s : sohbetler) {
        yeniler.insert(anahtar(s));
        resimler_->iste(anahtar(s), s);
    }
    for (int i = int(satirlar_.size()) - 1; i >= 0; --i) {
        if (yeniler.contains(anahtar(satirlar_.at(i)))) continue;
        beginRemoveRows({}, i, i);
        satirlar_.removeAt(i);
        endRemoveRows();
    }
    // Then walk the answer: a row already at its place is updated, one further down moved up,
    // a new one inserted. A doubled account keeps its first row.
    QSet<qint64> gorulen;
    int yer = 0;
    for (Kayit& s : sohbetler) {
        const qint64 k = anahtar(s);
        if (gorulen.contains(k)) continue;
        gorulen.insert(k);
        int eski = -1;
        for (int i = yer; i < satirlar_.size(); ++i)
            if (anahtar(satirlar_.at(i)) == k) {
                eski = i;
                break;
            }
        if (eski < 0) {
            beginInsertRows({}, yer, yer);
            satirlar_.insert(yer, std::move(s));
            endInsertRows();
        } else {
            if (eski != yer) {
                beginMoveRows({}, eski, eski, {}, yer);
                satirlar_.move(eski, yer);
                endMoveRows();
            }
            if (!(satirlar_.at(yer) == s)) {
                satirlar_[yer] = std::move(s);
                Q_EMIT dataChanged(index(yer), index(yer));
            }
        }
        ++yer;
    }
}

int MesajKutusuModeli::rowCount(const QModelIndex& ust) const {
    return ust.isValid() ? 0 : int(satirlar_.size());
}

QVariant MesajKutusuModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= satirlar_.size()) return {};
    const Kayit& s = satirlar_.at(i.row());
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
