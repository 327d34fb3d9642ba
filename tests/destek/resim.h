#pragma once
// Saves what a widget shows as a PNG under the build folder (png/<ad>.png), for a look by eye;
// the path of a picture under gorseller/; whether two colours are alike within a few steps.

#include <QColor>
#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

inline QString resimKaydet(QWidget* w, const QString& ad) {
    const QString kok = qEnvironmentVariable("TARNELO_BUILD", QDir::currentPath());
    QDir().mkpath(kok + QStringLiteral("/png"));
    const QString yol = kok + QStringLiteral("/png/") + ad + QStringLiteral(".png");
    return w->grab().save(yol) ? yol : QString();
}

inline QString gorselYolu(const QString& ad) {
    const QString kok = qEnvironmentVariable("TARNELO_BUILD", QDir::currentPath());
    QDir().mkpath(kok + QStringLiteral("/gorseller"));
    return kok + QStringLiteral("/gorseller/") + ad;
}

// Antialiased strokes land near, not on, the colour drawn.
inline bool renkYakin(const QColor& a, const QColor& b, int pay = 60) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <
           pay;
}
