#pragma once
// One month of the selected tree day by day: the birthdays and memorial anniversaries the
// service computes, and the family events that start in the month in the device's time zone.
// A birthday or an anniversary opens the person, an event its detail (the month is loaded
// again when that closes).
//
// Each month change empties the lists and loads the new month; an answer for a month no longer
// shown is dropped and the spinner stays until the shown month's own answer has ended. A failed
// load therefore leaves "Bu ay için kayıt yok." under the shown month, never another month's
// days. A failed first load is the error page with its retry.

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QTimeZone>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class KartListesi;
class Rotalar;
class Yazi;
struct Baglam;

namespace takvim_ekrani {
// The month `ay` (its first day) moved by `adim` months.
QDate kaydir(QDate ay, int adim);
// The month as the service's `ay`: "2026-03".
QString ayMetni(QDate ay);

// The month's days in order, each a map: `gun` (the key as given, 0 when missing), `tarih`
// (the shown month with the day held to 1–31, "YYYY-MM-DD"), `bugun` (that day is today) and
// `satirlar`, its rows: {tur ("dogum_gunu", "anma", "etkinlik"), baslik, alt, and `kisi_id`
// (a number only) or `id` (an event)}. Day entries before events on a day, each in answer
// order; events outside the month in `bolge` are left out, as are those without a readable
// start.
std::vector<Kayit> gunler(const std::vector<Kayit>& gunler, const std::vector<Kayit>& etkinlikler, QDate ay,
                          QDate bugun, const QTimeZone& bolge);

// Registers the screen under sosyal_rotalari::takvim.
void kaydet(Rotalar& rotalar);
}  // namespace takvim_ekrani

class TakvimEkrani : public Ekran {
    Q_OBJECT
public:
    explicit TakvimEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    QDate ay() const { return ay_; }
    // The device's zone in place of the system's (tests fix it).
    void bolgeAta(const QTimeZone& bolge) { bolge_ = bolge; }
    void kaydir(int adim);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> etkinlikAc(qint64 id);

    Baglam& b_;
    QDate ay_;
    QTimeZone bolge_ = QTimeZone::systemTimeZone();
    std::vector<Kayit> gunler_, etkinlikler_;

    Yazi* baslik_ = nullptr;
    KartListesi* govde_ = nullptr;
};
