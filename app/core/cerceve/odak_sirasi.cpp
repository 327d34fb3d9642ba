#include "core/cerceve/odak_sirasi.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace odak_sirasi {

bool girdiMi(const QWidget* w) {
    if (auto* s = qobject_cast<const QLineEdit*>(w)) return !s->isReadOnly();
    if (auto* m = qobject_cast<const QTextEdit*>(w)) return !m->isReadOnly();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return !m->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox*>(w)) return true;
    if (auto* k = qobject_cast<const QComboBox*>(w)) return k->isEditable();
    return false;
}

QWidget* ilk(QWidget* kap) {
    if (!kap) return nullptr;
    QWidget* ilkDurak = nullptr;
    // The focus chain is the Tab order; it runs through the whole window, so stop once round.
    for (QWidget* w = kap->nextInFocusChain(); w && w != kap; w = w->nextInFocusChain()) {
        if (!kap->isAncestorOf(w) || !w->isVisibleTo(kap) || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (girdiMi(w)) return w;
        if (!ilkDurak) ilkDurak = w;
    }
    return ilkDurak;
}

namespace {
bool durakMi(const QWidget* w, const QWidget* kap) {
    return w->isVisibleTo(kap) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}
void duzendekiler(const QLayout* duzen, QList<QWidget*>& sonuc) {
    for (int i = 0; i < duzen->count(); ++i) {
        QLayoutItem* oge = duzen->itemAt(i);
        if (QWidget* cw = oge->widget())
            sonuc.append(cw);
        else if (const QLayout* alt = oge->layout())
            duzendekiler(alt, sonuc);
    }
}

// `w`'s child widgets in the order its layout shows them, then those outside the layout in the
// order they were made: a widget made early and put in later (a field kept across builds) reads
// where it stands on the page.
QList<QWidget*> cocuklar(const QWidget* w) {
    QList<QWidget*> sira;
    if (const QLayout* duzen = w->layout()) duzendekiler(duzen, sira);
    for (QObject* c : w->children())
        if (auto* cw = qobject_cast<QWidget*>(c); cw && !sira.contains(cw)) sira.append(cw);
    return sira;
}

void topla(QWidget* w, QWidget* kap, QList<QWidget*>& sonuc) {
    for (QWidget* cw : cocuklar(w)) {
        if (cw->parentWidget() != w || cw->isWindow() || cw->isHidden()) continue;
        if (durakMi(cw, kap)) sonuc.append(cw);
        topla(cw, kap, sonuc);
    }
}
}  // namespace

QList<QWidget*> duraklar(QWidget* kap) {
    QList<QWidget*> sonuc;
    if (kap) topla(kap, kap, sonuc);
    return sonuc;
}

bool tabla(QWidget* kap, bool ileri) {
    QWidget* odak = QApplication::focusWidget();
    if (!kap || !odak || !kap->isAncestorOf(odak)) return false;
    const QList<QWidget*> sira = duraklar(kap);
    const qsizetype yer = sira.indexOf(odak);
    if (yer < 0) return false;
    const Qt::FocusReason neden = ileri ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const qsizetype sonraki = yer + (ileri ? 1 : -1);
    if (sonraki >= 0 && sonraki < sira.size()) {
        sira[sonraki]->setFocus(neden);
        return true;
    }
    // Out of `kap`: the next stop of the window's chain that lies outside it.
    for (QWidget* w = ileri ? odak->nextInFocusChain() : odak->previousInFocusChain(); w && w != odak;
         w = ileri ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w == kap || kap->isAncestorOf(w) || w->window() != kap->window()) continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(neden);
            return true;
        }
    }
    (ileri ? sira.front() : sira.back())->setFocus(neden);
    return true;
}

}  // namespace odak_sirasi
