#pragma once
// Saves what a widget shows as a PNG under the build folder (png/<ad>.png), for a look by eye.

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

// The rows of a picture test: each language at the normal and the largest text scale.
inline void resimSatirlari() {
    QTest::addColumn<QString>("dil");
    QTest::addColumn<double>("olcek");
    QTest::newRow("tr 1.0") << "tr" << 1.0;
    QTest::newRow("tr 1.3") << "tr" << 1.3;
    QTest::newRow("en 1.0") << "en" << 1.0;
    QTest::newRow("en 1.3") << "en" << 1.3;
}
