#pragma once
// One person of another family's tree, as much as that tree discloses to tell whether it is
// the same person: the name with the life years, the father, the mother and the children, and
// under them a view of the screen's (decision buttons or a status line). Filled from the card
// map (`ad`, `yillar`, `baba`, `anne`, `cocuklar`), again on every reload that keeps the card.

#include <QWidget>

class Kayit;
class Yazi;

class CaprazKart : public QWidget {
    Q_OBJECT
public:
    // Takes `sonda` (optional) as its own.
    CaprazKart(const Kayit& kart, QWidget* sonda = nullptr, QWidget* ebeveyn = nullptr);
    // An empty card, for a keyed list that fills it.
    explicit CaprazKart(QWidget* sonda = nullptr, QWidget* ebeveyn = nullptr);

    void doldur(const Kayit& kart);

    Yazi* baslik() const { return baslik_; }
    // The detail lines in their order: father, mother, children, or the one "no details" line.
    const QList<Yazi*>& satirlar() const { return satirlar_; }
    QWidget* sonda() const { return sonda_; }

    static constexpr int kDisBosluk = 4;  // above and below the box

private:
    Yazi* baslik_;
    Yazi* baba_;
    Yazi* anne_;
    Yazi* cocuklar_;
    Yazi* bilgiYok_;
    QList<Yazi*> satirlar_;
    QWidget* sonda_;
};
