#pragma once
// The discover hub, opened from the More tab. Its features (family quiz, famous relatives,
// connection finder, followed people, calendar feed, name transliteration, life timeline)
// belong to the discover family, which fills this screen in; until then it says so.

#include "core/cerceve/ekran.h"

class KesfetEkrani : public Ekran {
    Q_OBJECT
public:
    explicit KesfetEkrani(QWidget* ebeveyn = nullptr);

protected:
    void kur(QWidget* sayfa) override;
};
