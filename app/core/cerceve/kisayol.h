#pragma once
// Keyboard shortcuts of the screens, and how their tooltips show them.

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QShortcut;
class QWidget;

namespace kisayol {

// `metin` followed by the keys that do the same, as a tooltip shows them: "Ana Sayfa (Ctrl+1)".
QString ipucu(const QString& metin, const QKeySequence& tuslar);

// The one road to a tooltip: `metin` (with `tuslar` after it) shown exactly as given. Qt reads
// a tooltip that looks like markup as rich text, and names of branches or people come from the
// service, so such a text is handed over escaped.
void ipucuAta(QWidget* w, const QString& metin, const QKeySequence& tuslar = {});
void ipucuAta(QAction* a, const QString& metin);
// The tooltip text that shows `metin` as it stands.
QString duzIpucu(const QString& metin);

// A shortcut of the window `sahip` is in, live while `sahip` is shown; it does nothing while a
// dialog or sheet covers `sahip` (the keys stay with the layer on top).
QShortcut* ekle(QWidget* sahip, const QKeySequence& tuslar, std::function<void()> is,
                Qt::ShortcutContext baglam = Qt::WindowShortcut);

// Whether an open dialog or sheet lies over `w` (one that holds the focus and not `w`).
bool katmanAltinda(const QWidget* w);

}  // namespace kisayol
