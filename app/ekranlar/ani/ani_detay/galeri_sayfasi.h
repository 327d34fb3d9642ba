#pragma once
// The full-page gallery of a memory's media (or of one attachment): one item a page on dark
// green, "n / m" in the bar with the item's actions, paged by the arrow keys and the buttons at
// its foot. Only the item on show and its two neighbours hold a viewer, so a long gallery
// fetches three large pictures, not all of them. From a photo it leads to the enhancement
// (only when the opener lets it change the items) and the reading; from a document to the
// reading. It closes with true once an enhanced copy was saved.

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <map>

#include "core/cerceve/ekran.h"
#include "ekranlar/ani/ani_rotalari.h"

class IkonDugme;
class MedyaGoruntuleyici;
class QStackedWidget;
class Yazi;
struct Baglam;

class GaleriSayfasi : public Ekran {
    Q_OBJECT
public:
    GaleriSayfasi(Baglam& b, ani_rotalari::GaleriIstegi istek, QWidget* ebeveyn = nullptr);

    int sira() const { return sira_; }
    int sayi() const { return int(istek_.medyalar.size()); }
    // Shows the item at `sira` (within the list), as a swipe would.
    void siraAta(int sira);
    // One step along the reading direction (1) or back (-1); nothing past either end.
    void kaydir(int adim);

    // Parts for tests; the actions are null while the item has none.
    Yazi* baslik() const { return baslik_; }
    IkonDugme* iyilestirDugmesi() const;
    IkonDugme* okumaDugmesi() const;
    // The indices that hold a viewer now, in order.
    QList<int> canliSiralar() const;
    MedyaGoruntuleyici* goruntuleyici(int sira) const;

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> iyilestir();
    QCoro::Task<void> okumaAc();
    void sayfalariGuncelle();

    Baglam& b_;
    ani_rotalari::GaleriIstegi istek_;
    int sira_ = 0;
    Yazi* baslik_ = nullptr;
    IkonDugme* iyilestir_ = nullptr;
    IkonDugme* okuma_ = nullptr;
    IkonDugme* onceki_ = nullptr;
    IkonDugme* sonraki_ = nullptr;
    QStackedWidget* sayfalar_ = nullptr;
    std::map<int, QPointer<MedyaGoruntuleyici>> canli_;
};
