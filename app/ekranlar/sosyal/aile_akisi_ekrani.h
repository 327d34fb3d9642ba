#pragma once
// The selected tree's family feed: what the service merges from announcements, events, polls,
// memories, questions and newly added people, under four shortcuts to the screens of the first
// three kinds and to the calendar. Each kind is drawn by its own card; a reload (the refresh
// button, F5, a card's callback, coming back from any screen the feed opened) keeps the cards
// of the items whose key stays and the reader's place in the list.

#include <QCoroTask>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class KartListesi;
class Rotalar;
struct Baglam;

namespace aile_akisi_ekrani {
// An item's key: its kind and id ("kisi" the person's, "ani" the memory's); a poll's "o",
// its id, "-" and its voter count, so a new vote makes a fresh card.
QString anahtar(const Kayit& oge);
// The person a "kisi" item opens: `kisi.id` when it is a number (a real loses its fraction),
// none otherwise.
std::optional<qint64> kisiKimligi(const Kayit& oge);

// Registers the screen under sosyal_rotalari::aileAkisi.
void kaydet(Rotalar& rotalar);
}  // namespace aile_akisi_ekrani

class AileAkisiEkrani : public Ekran {
    Q_OBJECT
public:
    explicit AileAkisiEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    const std::vector<Kayit>& ogeler() const { return ogeler_; }
    KartListesi* govde() const { return govde_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    // The first load's spinner sits under the shortcuts.
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    friend class AkisOgesi;
    // Opens the screen of `r` and loads the feed again when it closes, whatever it returns.
    template <class R, class A>
    QCoro::Task<void> git(R r, A arguman);
    QWidget* kisayollar(QWidget* ebeveyn);

    Baglam& b_;
    std::vector<Kayit> ogeler_;
    KartListesi* govde_ = nullptr;
};
