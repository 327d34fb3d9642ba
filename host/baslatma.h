#pragma once
// The start settings handed to the application.

#include "tarnelo_eklentisi.h"

namespace host {
// Settings for a program living in `programKlasoru`: the application and its assets are
// looked up under its data folder, whatever the working directory is.
TarneloBaslatma baslatma(const QString& programKlasoru, QList<QByteArray> argumanlar);
}  // namespace host
