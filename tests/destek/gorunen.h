#pragma once
// The one on show among the widgets of `kok` named `ad`: each state page of a screen has a bar
// of its own, so a name in a bar stands more than once.

#include <QString>
#include <QWidget>

template <class T>
T* gorunen(QWidget* kok, const QString& ad) {
    const QList<T*> adlilar = kok->findChildren<T*>(ad);
    for (T* w : adlilar)
        if (w->isVisible()) return w;
    return nullptr;
}
