#pragma once
// The accessibility tree as a screen reader walks it from the window down.

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace erisim_agaci {

// "role 'name' in Class/objectName" of every element under `kok` that is exposed as showing
// (neither invisible nor offscreen) although the widget it stands for, or the nearest widget
// above it, is hidden in the window. A closed popup is a window of its own and not counted.
inline QStringList gizliAmaGosterilen(QWidget* kok) {
    QStringList bulunan;
    const auto yuru = [&](auto&& kendi, QAccessibleInterface* a, QWidget* widget, int derinlik) -> void {
        if (!a || derinlik > 100) return;
        if (QObject* n = a->object(); n && n->isWidgetType()) widget = static_cast<QWidget*>(n);
        const QAccessible::State st = a->state();
        if (!st.invisible && !st.offscreen && widget && widget->window() == kok->window() &&
            !widget->isVisible())
            bulunan << QStringLiteral("%1 '%2' in %3/%4")
                           .arg(int(a->role()))
                           .arg(a->text(QAccessible::Name),
                                QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        for (int i = 0; i < a->childCount(); ++i) kendi(kendi, a->child(i), widget, derinlik + 1);
    };
    yuru(yuru, QAccessible::queryAccessibleInterface(kok), kok, 0);
    return bulunan;
}

// The names of every element under `kok` exposed as showing.
inline QStringList gosterilenAdlar(QWidget* kok) {
    QStringList adlar;
    const auto yuru = [&](auto&& kendi, QAccessibleInterface* a, int derinlik) -> void {
        if (!a || derinlik > 100) return;
        const QAccessible::State st = a->state();
        if (!st.invisible && !st.offscreen) adlar << a->text(QAccessible::Name);
        for (int i = 0; i < a->childCount(); ++i) kendi(kendi, a->child(i), derinlik + 1);
    };
    yuru(yuru, QAccessible::queryAccessibleInterface(kok), 0);
    return adlar;
}

}  // namespace erisim_agaci
