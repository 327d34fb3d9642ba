// The one theme call the migration painter's file makes, for the fuzz targets that link it
// without the theme (and its widgets): the targets never paint, so the font is never used.
#include "core/cerceve/tema.h"

QFont tema::cizimYazisi(tema::Rol, double, qreal) { return {}; }
