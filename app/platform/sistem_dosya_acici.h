#pragma once
// Opens a local file with the program the desktop has for its type.

#include <QObject>

#include "platform/platform.h"

class SistemDosyaAcici : public QObject, public DosyaAcici {
    Q_OBJECT
public:
    using QObject::QObject;
    bool ac(const QString& yol) override;
};
