/*
 * Calls go straight to the application's clipboard, so the class holds no copy that could go
 * stale.
 */
#pragma once
// The system clipboard.

#include <QObject>

#include "platform/platform.h"

class QtPano : public QObject, public Pano {
    Q_OBJECT
public:
    using QObject::QObject;
    void metinKoy(const QString& metin) override;
    QString metin() const override;
    void resimKoy(const QImage& resim) override;
    void dosyalarKoy(const QStringList& yollar) override;
};
