#pragma once
// Saves what a widget shows as a PNG under the build folder (png/<ad>.png), for a look by eye.

#include <QDir>
#include <QString>
#include <QWidget>

inline QString resimKaydet(QWidget* w, const QString& ad) {
    const QString kok = qEnvironmentVariable("TARNELO_BUILD", QDir::currentPath());
    QDir().mkpath(kok + QStringLiteral("/png"));
    const QString yol = kok + QStringLiteral("/png/") + ad + QStringLiteral(".png");
    return w->grab().save(yol) ? yol : QString();
}
