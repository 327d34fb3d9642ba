#include "core/cerceve/kisayol.h"

#include <QApplication>
#include <QShortcut>

#include "core/cerceve/katman.h"

namespace kisayol {

QString ipucu(const QString& metin, const QKeySequence& tuslar) {
    if (tuslar.isEmpty()) return metin;
    return metin + QStringLiteral(" (") + tuslar.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

bool katmanAltinda(const QWidget* w) {
    for (QWidget* o = QApplication::focusWidget(); o; o = o->parentWidget())
        if (auto* k = qobject_cast<Katman*>(o)) return !k->kapali() && !k->isAncestorOf(w) && k != w;
    return false;
}

QShortcut* ekle(QWidget* sahip, const QKeySequence& tuslar, std::function<void()> is,
                Qt::ShortcutContext baglam) {
    auto* k = new QShortcut(tuslar, sahip);
    k->setContext(baglam);
    QObject::connect(k, &QShortcut::activated, sahip, [sahip, is = std::move(is)] {
        if (!katmanAltinda(sahip)) is();
    });
    return k;
}

}  // namespace kisayol
