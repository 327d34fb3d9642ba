#pragma once
// The messages of one chat, in the order they arrived and never re-sorted. A poll appends the
// messages not yet held; a withdrawal or a new read mark changes only the rows it concerns, so
// the view keeps its place, its current row and what it has laid out.

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/istemci/kayit.h"

// One message as the chat shows it.
struct SohbetMesaji {
    qint64 id = 0;
    QString metin;
    bool ben = false;
    bool silindi = false;
    std::optional<QString> durum;  // the status it answers
    QDateTime zaman;               // when it was written, by this client's clock
};

namespace sohbet_modeli {

// When a message was written: `alindi`, the moment its answer came, less the whole seconds of
// its `once_sn` (none counts as 0).
QDateTime zamanla(const Kayit& mesaj, const QDateTime& alindi);
// The message of a record received at `alindi`.
SohbetMesaji mesaj(const Kayit& kayit, const QDateTime& alindi);
// `n` in two digits at least: "07".
QString iki(int n);

}  // namespace sohbet_modeli

class SohbetModeli : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol {
        KimlikRol = Qt::UserRole + 1,
        BenRol,
        SilindiRol,
        DurumRol,    // the quoted status; null without one
        SaatRol,     // "HH:MM"
        GunRol,      // the day's key "YYYY-MM-DD"
        GunCipiRol,  // true when the row opens a new day (its chip comes before it)
        GorulduRol,  // "Görüldü" stands under the row
    };

    explicit SohbetModeli(QObject* ebeveyn = nullptr);

    // The first load: the conversation as it came, and the other side's read mark.
    void ilkYukle(std::vector<SohbetMesaji> mesajlar, qint64 okunan);
    // Appends the messages of a poll that are not held; gives how many were added. Every id
    // received raises the poll's cursor.
    int yoklamaEkle(const std::vector<SohbetMesaji>& mesajlar);
    // Appends the stored message of one's own send unless a poll brought it first; the cursor
    // stays, so a message the other side stored just before is still fetched.
    bool gonderildi(const SohbetMesaji& mesaj);
    // Withdraws the held message `id`; false when it is not held or already withdrawn.
    bool geriAl(qint64 id);
    // The other side's read mark; false when it did not change.
    bool okunanAta(qint64 okunan);

    // What the next poll asks after: the highest id the first load or a poll gave (0: none).
    qint64 imlec() const { return imlec_; }
    qint64 okunan() const { return okunan_; }
    const SohbetMesaji& mesaj(int satir) const { return mesajlar_.at(size_t(satir)); }
    // The row of the message `id`; -1 when it is not held.
    int satiri(qint64 id) const { return satirlar_.value(id, -1); }

    int rowCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    bool gorulduMu(int satir) const;
    void sonuDegisti();
    void sonaEkle(const SohbetMesaji& m);

    std::vector<SohbetMesaji> mesajlar_;
    QHash<qint64, int> satirlar_;
    qint64 imlec_ = 0;
    qint64 okunan_ = 0;
};
