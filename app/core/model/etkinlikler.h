#pragma once
// What every screen of family events shares: the times of an event as the device shows them,
// the reply labels, the device's zone guess, the zones an event may be entered in, and the body
// an event is written with. The events list, the calendar and the feed read them alike.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

#include "core/istemci/kayit.h"
#include "core/model/yardimci.h"

class Bicim;
class Saat;

namespace etkinlikler {

// One event time (`baslangic_utc`, `bitis_utc`, or a wall-clock time without zone) in the
// device's zone: the date in the user's format, " · " and the 24-hour time; empty when it is no
// date-time.
QString etkinlikZaman(const Bicim& bicim, const Saat& saat, const QString& deger);
// The card's time line: the start, and the event's own zone named beside it when it has one.
QString etkinlikZamanSatiri(const Bicim& bicim, const Saat& saat, const Kayit& etkinlik);
// The reply values and their labels, in the order the reply control offers them.
yardimci::Etiketler yanitEtiket();
// The zone an event entered on this device is most likely in, from the offset in force now;
// "Europe/Istanbul" for an offset of none of the common zones.
QString cihazSaatDilimi(const Saat& saat);
// The zones the event form offers, in its order.
const QStringList& saatDilimleri();

// A wall-clock time as the service takes it: "2026-03-09T14:05", no seconds, no zone.
QString duvarSaati(const QDate& gun, const QTime& saat);

// What the event form sends, for etkinlik_ekle (no `id`) or etkinlik_guncelle.
struct Yazim {
    qint64 agacId = 0;
    Kayit id;  // the edited record's `id` as it came; none for a new event
    QString baslik;
    QString aciklama;
    QString baslangic;  // duvarSaati
    QString bitis;      // duvarSaati, empty for no end
    QString saatDilimi;
    QString yer;
    QString gorunurluk;  // "aile" or "kol"
    qint64 kolId = 0;    // the branch when `gorunurluk` is "kol"
};
// The request body, its keys in the service's order, texts trimmed.
Kayit govde(const Yazim& y);

}  // namespace etkinlikler
