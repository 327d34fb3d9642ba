#include "widgets/kayit_modeli.h"

#include <QSet>

void KayitModeli::ayarla(std::vector<Kayit> kayitlar) {
    // Drop the rows the answer no longer has, from the end so the indexes stay right.
    QSet<qint64> yeniler;
    for (const Kayit& k : kayitlar) yeniler.insert(anahtar(k));
    for (int i = int(satirlar_.size()) - 1; i >= 0; --i) {
        if (yeniler.contains(anahtar(satirlar_.at(i)))) continue;
        beginRemoveRows({}, i, i);
        satirlar_.removeAt(i);
        endRemoveRows();
    }
    // Then walk the answer: a row already at its place is updated, one further down moved up,
    // a new one inserted.
    QSet<qint64> gorulen;
    int yer = 0;
    for (Kayit& k : kayitlar) {
        const qint64 a = anahtar(k);
        if (gorulen.contains(a)) continue;
        gorulen.insert(a);
        int eski = -1;
        for (int i = yer; i < satirlar_.size(); ++i)
            if (anahtar(satirlar_.at(i)) == a) {
                eski = i;
                break;
            }
        if (eski < 0) {
            beginInsertRows({}, yer, yer);
            satirlar_.insert(yer, std::move(k));
            endInsertRows();
        } else {
            if (eski != yer) {
                beginMoveRows({}, eski, eski, {}, yer);
                satirlar_.move(eski, yer);
                endMoveRows();
            }
            if (!(satirlar_.at(yer) == k)) {
                satirlar_[yer] = std::move(k);
                Q_EMIT dataChanged(index(yer), index(yer));
            }
        }
        ++yer;
    }
}

int KayitModeli::satirBul(qint64 kimlik) const {
    for (int i = 0; i < satirlar_.size(); ++i)
        if (anahtar(satirlar_.at(i)) == kimlik) return i;
    return -1;
}

void KayitModeli::satirDegisti(int satir) {
    if (satir < 0 || satir >= satirlar_.size()) return;
    Q_EMIT dataChanged(index(satir), index(satir));
}

int KayitModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(satirlar_.size()); }
