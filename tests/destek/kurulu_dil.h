#pragma once
// A language service installed on the application for its lifetime, as the start-up installs
// the program's: dil::ce reads it. A fresh one is Turkish.

#include <QCoreApplication>

#include "core/model/dil.h"

struct KuruluDil : Dil {
    KuruluDil() { QCoreApplication::installTranslator(this); }
};
