#pragma once
// A real navigator in a shown window, with the real presenter drawn over it and a session
// context holding both: for tests that press the buttons of real dialogs and sheets.

#include <QSize>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/katman.h"

struct GercekPencere {
    Gezgin gezgin;
    GercekSunum sunum{&gezgin};
    Baglam baglam;

    explicit GercekPencere(QSize boyut = {800, 600}) {
        Katman::yukselmeSuresiMs = 0;
        gezgin.resize(boyut);
        gezgin.show();
        baglam.sunum = &sunum;
        baglam.gezgin = &gezgin;
    }
};
