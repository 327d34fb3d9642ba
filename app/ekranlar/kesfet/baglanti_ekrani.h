#pragma once
// The connection finder: the family path between two persons of the selected tree, step by
// step, as the service finds it. The "from" end is the user's own person until another is
// picked; a search runs only once the "to" end is known.

#include <QPointer>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class DonenHalka;
class ListeSatiri;
class RenkliBaslik;
class SatirListesi;
class Yazi;
struct Baglam;

class BaglantiEkrani : public Ekran {
    Q_OBJECT
public:
    BaglantiEkrani(Baglam& b, std::optional<qint64> hedef, QWidget* ebeveyn = nullptr);

    // The name an id shows in the panel: the person's name from the tree data, else "#" and the id.
    QString ad(qint64 kisiId) const;
    // Opens the picker for the "from" end (kimden) or the "to" end, then searches.
    QCoro::Task<void> kisiSec(bool kimden);
    // Searches for the pair now chosen; nothing while the "to" end is unknown.
    void bul();
    bool mesgul() const { return mesgul_; }

Q_SIGNALS:
    // A search ended (kept, failed or dropped for another pair).
    void aramaBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void showEvent(QShowEvent* olay) override;

private:
    QCoro::Task<void> ara();

    Baglam& b_;
    std::optional<qint64> kimden_;
    std::optional<qint64> kime_;
    std::optional<Kayit> cevap_;
    bool mesgul_ = false;
    bool ilkArama_ = false;
    quint64 aramaNo_ = 0;
    ListeSatiri* kimdenSatiri_ = nullptr;
    ListeSatiri* kimeSatiri_ = nullptr;
    DonenHalka* halka_ = nullptr;
    Yazi* yolYok_ = nullptr;
    QWidget* sonuc_ = nullptr;
    RenkliBaslik* akrabalik_ = nullptr;
    Yazi* adimSayisi_ = nullptr;
    SatirListesi* adimlar_ = nullptr;
};
