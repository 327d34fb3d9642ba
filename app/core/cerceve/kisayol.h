#pragma once
// Keyboard shortcuts of the screens, and how their tooltips show them.

#include <QKeySequence>
#include <QString>
#include <functional>

class QShortcut;
class QWidget;

namespace kisayol {

// `metin` followed by the keys that do the same, as a tooltip shows them: "Ana Sayfa (Ctrl+1)".
QString ipucu(const QString& metin, const QKeySequence& tuslar);

// A shortcut of the window `sahip` is in, live while `sahip` is shown; it does nothing while a
// dialog or sheet covers `sahip` (the keys stay with the layer on top).
QShortcut* ekle(QWidget* sahip, const QKeySequence& tuslar, std::function<void()> is,
                Qt::ShortcutContext baglam = Qt::WindowShortcut);

// Whether an open dialog or sheet lies over `w` (one that holds the focus and not `w`).
bool katmanAltinda(const QWidget* w);

}  // namespace kisayol
