/*
 * Keeps the messages in the order they were added, with satirlar_ mapping each id to its row. The
 * first load replaces the contents; polls and sent messages then append at the end through
 * sonaEkle and are skipped when their id is known. Rows are never removed or moved, which keeps
 * the map valid: a withdrawn message stays as an emptied row. The times, day chips and "Görüldü"
 * are worked out in data() from the stored messages and okunan_.
 */
#include "ekranlar/sosyal/mesajlar/sohbet_modeli.h"

#include <algorithm>
#include <cmath>

namespace sohbet_modeli {

// Turns an age in seconds into a moment: 90.7 received at 12:00:00 gives 11:58:30, the fraction
// being cut. A missing age counts as 0.
QDateTime zamanla(const Kayit& mesaj, const QDateTime& alindi) {
    const double sn = mesaj["once_sn"].sayi().value_or(0);
    // Past the range a date can hold, the age says nothing; the receive moment stands.
    if (!std::isfinite(sn) || std::abs(sn) > 1e12) return alindi;
    return alindi.addSecs(-qint64(std::trunc(sn)));
}

SohbetMesaji mesaj(const Kayit& kayit, const QDateTime& alindi) {
    SohbetMesaji m;
    m.id = kayit["id"].kimlik();
    m.metin = kayit.alan("metin");
    m.ben = kayit.bayrak("ben");
    m.silindi = kayit.bayrak("silindi");
    const Kayit durum = kayit["durum"];
    // Anything but a text leaves the state unset, and DurumRol then answers with an empty variant.
    if (!durum.yok() && durum.metinMi()) m.durum = durum.metin();
    m.zaman = zamanla(kayit, alindi);
    return m;
}

// Pads to two digits: 7 becomes "07", 12 stays "12".
QString iki(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace sohbet_modeli

SohbetModeli::SohbetModeli(QObject* ebeveyn) : QAbstractListModel(ebeveyn) {}

void SohbetModeli::ilkYukle(std::vector<SohbetMesaji> mesajlar, qint64 okunan) {
    beginResetModel();
    mesajlar_.clear();
    satirlar_.clear();
    imlec_ = 0;
    mesajlar_.reserve(mesajlar.size());
    for (SohbetMesaji& m : mesajlar) {
        // The largest id, whatever order the messages come in.
        imlec_ = std::max(imlec_, m.id);
        // The size before push_back is the row the message is about to get.
        satirlar_.insert(m.id, int(mesajlar_.size()));
        mesajlar_.push_back(std::move(m));
    }
    okunan_ = okunan;
    endResetModel();
}

// The map and the list are both filled before endInsertRows, because the view measures the new row
// from within that call.
void SohbetModeli::sonaEkle(const SohbetMesaji& m) {
    const int satir = int(mesajlar_.size());
    beginInsertRows({}, satir, satir);
    satirlar_.insert(m.id, satir);
    mesajlar_.push_back(m);
    endInsertRows();
}

// A known id still moves the cursor. With the cursor at 40 and one's own 41 already shown, a poll
// bringing 41 and 42 adds just 42, sets the cursor to 42 and returns 1.
int SohbetModeli::yoklamaEkle(const std::vector<SohbetMesaji>& mesajlar) {
    int eklenen = 0;
    const int eskiSon = rowCount() - 1;
    for (const SohbetMesaji& m : mesajlar) {
        imlec_ = std::max(imlec_, m.id);
        if (satirlar_.contains(m.id)) continue;
        sonaEkle(m);
        ++eklenen;
    }
    // The row that was last may lose its "Görüldü".
    if (eklenen > 0 && eskiSon >= 0) Q_EMIT dataChanged(index(eskiSon), index(eskiSon), {GorulduRol});
    return eklenen;
}

// The cursor stays put, so a message from the other side with a lower id is still within the next
// poll's reach. False means a poll brought this message first.
bool SohbetModeli::gonderildi(const SohbetMesaji& mesaj) {
    if (satirlar_.contains(mesaj.id)) return false;
    const int eskiSon = rowCount() - 1;
    sonaEkle(mesaj);
    if (eskiSon >= 0) Q_EMIT dataChanged(index(eskiSon), index(eskiSon), {GorulduRol});
    return true;
}

bool SohbetModeli::geriAl(qint64 id) {
    const int satir = satiri(id);
    if (satir < 0) return false;
    SohbetMesaji& m = mesajlar_[size_t(satir)];
    if (m.silindi) return false;
    m.silindi = true;
    m.metin.clear();
    m.durum.reset();
    // Naming no roles means any of them may have changed; the view sizes the row again, as its
    // text is gone.
    Q_EMIT dataChanged(index(satir), index(satir));
    return true;
}

bool SohbetModeli::okunanAta(qint64 okunan) {
    if (okunan == okunan_) return false;
    okunan_ = okunan;
    sonuDegisti();
    return true;
}

void SohbetModeli::sonuDegisti() {
    // Only the last row can carry "Görüldü".
    if (!mesajlar_.empty()) Q_EMIT dataChanged(index(rowCount() - 1), index(rowCount() - 1), {GorulduRol});
}

// Expects an existing row, which data() has checked. If the last message is one's own with id 50,
// okunan_ at 49 gives false and 50 gives true.
bool SohbetModeli::gorulduMu(int satir) const {
    if (satir != rowCount() - 1) return false;
    const SohbetMesaji& m = mesajlar_[size_t(satir)];
    return m.ben && !m.silindi && okunan_ >= m.id;
}

int SohbetModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(mesajlar_.size()); }

QVariant SohbetModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const int satir = i.row();
    const SohbetMesaji& m = mesajlar_[size_t(satir)];
    switch (rol) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return m.metin;
        case KimlikRol:
            return m.id;
        case BenRol:
            return m.ben;
        case SilindiRol:
            return m.silindi;
        case DurumRol:
            return m.durum ? QVariant(*m.durum) : QVariant();
        case SaatRol:
            return QString(sohbet_modeli::iki(m.zaman.time().hour()) + QLatin1Char(':') +
                           sohbet_modeli::iki(m.zaman.time().minute()));
        case GunRol: {
            const QDate g = m.zaman.date();
            return QString(QString::number(g.year()) + QLatin1Char('-') + sohbet_modeli::iki(g.month()) +
                           QLatin1Char('-') + sohbet_modeli::iki(g.day()));
        }
        case GunCipiRol:
            // The first row and each row dated differently from the one before it. Appending
            // cannot alter this for earlier rows.
            return satir == 0 || mesajlar_[size_t(satir - 1)].zaman.date() != m.zaman.date();
        case GorulduRol:
            return gorulduMu(satir);
        default:
            return {};
    }
}
