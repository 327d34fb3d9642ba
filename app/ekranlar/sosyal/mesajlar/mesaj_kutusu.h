#pragma once
// The inbox's rows: one per conversation, keyed by the other user's account, so a reload
// changes the rows that changed and keeps the list's place, its current row and its focus.

#include <QString>
#include <vector>

#include "core/istemci/kayit.h"
#include "widgets/kayit_modeli.h"

class AvatarResimleri;
class GorselDeposu;

namespace mesaj_kutusu {

// The one-line preview of a conversation's last message `son` (none: empty).
QString onizleme(const Kayit& son);
// The unread count of a row: its whole part, none or below one counting as none.
qint64 okunmamis(const Kayit& sohbet);

}  // namespace mesaj_kutusu

class MesajKutusuModeli : public KayitModeli {
    Q_OBJECT
public:
    enum Rol {
        KimlikRol = Qt::UserRole + 1,  // the other user's account id
        OnizlemeRol,                   // the last message, one line
        SureRol,                       // the last message's age; empty without one
        OkunmamisRol,                  // the unread count (0: none)
        GorulduRol,                    // "Görüldü" is shown
        BasHarfRol,                    // the initials of the round avatar
        FotoRol,                       // its photo, once it came (QPixmap)
    };

    // Photos come from `gorseller` (none: the initials only), cut for an avatar of `yaricap`.
    MesajKutusuModeli(GorselDeposu* gorseller, qreal yaricap, QObject* ebeveyn = nullptr);

    // Takes the answer's rows in its order: rows of a known account are updated in place,
    // the others inserted or removed.
    void ayarla(std::vector<Kayit> sohbetler);
    const Kayit& sohbet(int satir) const { return kayit(satir); }

    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

protected:
    qint64 anahtar(const Kayit& s) const override { return s["kullanici_id"].kimlik(); }

private:
    AvatarResimleri* resimler_;
};
