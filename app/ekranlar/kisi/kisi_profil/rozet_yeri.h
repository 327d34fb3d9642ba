#pragma once
// A badge of a kept row that wraps with its neighbours: made anew when its text changes,
// dropped when the text is empty, so a long label goes onto the next run instead of widening
// the section.

#include <QPointer>
#include <QString>
#include <algorithm>

#include "widgets/duzen.h"
#include "widgets/rozet.h"
#include "widgets/sarma_duzeni.h"

struct RozetYeri {
    QPointer<Rozet> rozet;
    QString metin;

    // `sira`: where the badge goes among those the run holds (past the end: last).
    template <class Yap>
    void ata(SarmaDuzeni* duzen, int sira, const QString& yeni, Yap yap) {
        if (yeni == metin && (rozet || yeni.isEmpty())) return;
        if (rozet) duzen::birak(rozet);
        rozet.clear();
        metin = yeni;
        if (yeni.isEmpty()) return;
        rozet = yap(yeni);
        duzen->insertWidget(std::min(sira, duzen->count()), rozet);
        rozet->show();
    }
};
