#pragma once
// One family event as a pressable card: the event's icon, then its title, the time line in the
// device's zone with the event's own zone named, the place when it has one, and the badges of
// those coming, those who may, and the user's own reply. The events list and the family feed
// show it; a press (tiklandi) is theirs to answer with the event's detail.

#include "core/istemci/kayit.h"
#include "widgets/dokunulur.h"

class Bicim;
class Rozet;
class Saat;
class Yazi;
struct Baglam;

class EtkinlikKarti : public Dokunulur {
    Q_OBJECT
public:
    // Times are written in `b`'s date format on its clock; the context outlives the card.
    explicit EtkinlikKarti(const Baglam& b, QWidget* ebeveyn = nullptr);

    // Shows `etkinlik` (the opener's record, kept as a handle, not copied); again on a reload.
    void doldur(const Kayit& etkinlik);
    const Kayit& etkinlik() const { return etkinlik_; }
    // The event's id, as the detail takes it.
    qint64 kimlik() const { return etkinlik_.kimlik("id"); }

    Yazi* baslik() const { return baslik_; }
    Yazi* zaman() const { return zaman_; }
    Yazi* yer() const { return yer_; }
    Rozet* geliyor() const { return geliyor_; }
    Rozet* belki() const { return belki_; }  // hidden when no one said maybe
    Rozet* yanit() const { return yanit_; }  // hidden when the user has not replied

private:
    const Bicim& bicim_;
    const Saat& saat_;
    Kayit etkinlik_;
    Yazi* baslik_;
    Yazi* zaman_;
    Yazi* yer_;
    Rozet* geliyor_;
    Rozet* belki_;
    Rozet* yanit_;
};
