#pragma once
// What assistive tools see of the kit's buttons. Qt's own interface for a checkable button
// offers only "toggle", which flips the check without the click every screen listens to; these
// make each action of a button exactly a click, and report its state.

#include <QAbstractButton>
#include <QAccessibleWidget>

class DugmeErisimi : public QAccessibleWidget {
public:
    DugmeErisimi(QAbstractButton* dugme, QAccessible::Role rol) : QAccessibleWidget(dugme, rol) {}

    QAbstractButton* dugme() const { return static_cast<QAbstractButton*>(widget()); }

    // A check box while the button is checkable (that may change after it was made).
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& ad) override;
    QStringList keyBindingsForAction(const QString& ad) const override;
};

namespace erisim {
// Makes the kit's buttons (Dugme, IkonDugme, YuzenDugme) use DugmeErisimi; each of them calls
// it when made, so it is in place before anyone asks.
void dugmeleriKur();
// Tells assistive tools that the state of `w` changed (a tab selected, a chip checked).
void durumDegisti(QWidget* w, const QAccessible::State& degisen);
}  // namespace erisim
