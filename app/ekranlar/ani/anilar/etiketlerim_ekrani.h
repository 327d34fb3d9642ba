#pragma once
// The memories the user's own person is tagged in; the tags are decided in a memory's detail.

#include "core/cerceve/ekran.h"

class AniListesi;
struct Baglam;

class EtiketlerimEkrani : public Ekran {
    Q_OBJECT
public:
    explicit EtiketlerimEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    AniListesi* liste() const { return liste_; }

protected:
    void kur(QWidget* sayfa) override;

private:
    AniListesi* liste_;
    class Yazi* not_;
};
