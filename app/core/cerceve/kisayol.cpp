/*
 * Tooltips pass through ipucu, which appends the keys, and then duzIpucu, which escapes the joined
 * text if needed. Shortcuts ask katmanAltinda at each activation, so opening or closing a layer
 * needs no change to them.
 */
#include "core/cerceve/kisayol.h"

#include <QAction>
#include <QApplication>
#include <QShortcut>
#include <QTextDocument>
#include <QWidget>

#include "core/cerceve/katman.h"

namespace kisayol {

QString ipucu(const QString& metin, const QKeySequence& tuslar) {
    if (tuslar.isEmpty()) return metin;
    return metin + QStringLiteral(" (") + tuslar.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

QString duzIpucu(const QString& metin) {
    if (!Qt::mightBeRichText(metin)) return metin;
    // Rich text of our own, the whole text escaped; pre-wrap keeps its spaces and line breaks.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + metin.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void ipucuAta(QWidget* w, const QString& metin, const QKeySequence& tuslar) {
    w->setToolTip(duzIpucu(ipucu(metin, tuslar)));
}

void ipucuAta(QAction* a, const QString& metin) { a->setToolTip(duzIpucu(metin)); }

bool katmanAltinda(const QWidget* w) {
    // The innermost layer around the focus decides. Without a focus widget, or with the focus
    // outside any layer, the answer is false.
    for (QWidget* o = QApplication::focusWidget(); o; o = o->parentWidget())
        if (auto* k = qobject_cast<Katman*>(o)) return !k->kapali() && !k->isAncestorOf(w) && k != w;
    return false;
}

QShortcut* ekle(QWidget* sahip, const QKeySequence& tuslar, std::function<void()> is,
                Qt::ShortcutContext baglam) {
    auto* k = new QShortcut(tuslar, sahip);
    k->setContext(baglam);
    // `sahip` is also the connection's context, so the lambda cannot run once it is destroyed.
    QObject::connect(k, &QShortcut::activated, sahip, [sahip, is = std::move(is)] {
        if (!katmanAltinda(sahip)) is();
    });
    return k;
}

}  // namespace kisayol
