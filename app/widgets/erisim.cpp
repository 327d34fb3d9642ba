/*
 * Answers assistive tools for the kit's buttons and for items that a view draws without a widget
 * behind them. DugmeErisimi reaches a button through the factory or through dugmeErisimiKur, and
 * reads the button afresh at each question, so it keeps no state of its own. The interfaces of
 * drawn items are made on first request through CizilenOgeler::al and then stay in Qt's registry
 * until temizle deletes them. Their keys are positions, so the view has to call temizle when its
 * items change.
 */
#include "widgets/erisim.h"

#include <QAccessible>
#include <algorithm>
#include <iterator>

namespace {
// The words of a button as read out: no mnemonic marks.
QString okunur(QString metin) {
    metin.remove(QLatin1Char('&'));
    return metin;
}
// Qt asks with the object's own class name first and then with each base class's, so a subclass of
// Dugme is matched when the walk reaches "Dugme". A null answer lets Qt go on to its other
// factories.
QAccessibleInterface* dugmeFabrikasi(const QString& sinif, QObject* nesne) {
    static const QLatin1String kitDugmeleri[] = {QLatin1String("Dugme"), QLatin1String("IkonDugme"),
                                                 QLatin1String("YuzenDugme"), QLatin1String("Anahtar")};
    auto* dugme = qobject_cast<QAbstractButton*>(nesne);
    if (!dugme ||
        std::find(std::begin(kitDugmeleri), std::end(kitDugmeleri), sinif) == std::end(kitDugmeleri))
        return nullptr;
    return new DugmeErisimi(dugme, QAccessible::Button);
}
}  // namespace

QAccessible::Role DugmeErisimi::role() const {
    const QAccessible::Role r = QAccessibleWidget::role();
    // Only a plain Button turns into a check box; another role given to the constructor stays as
    // it is.
    return r == QAccessible::Button && dugme()->isCheckable() ? QAccessible::CheckBox : r;
}

QString DugmeErisimi::text(QAccessible::Text t) const {
    // The first non-empty of accessible name, caption and tooltip wins, so an icon button without
    // text is read by its tooltip.
    if (t == QAccessible::Name) {
        if (!dugme()->accessibleName().isEmpty()) return dugme()->accessibleName();
        if (!dugme()->text().isEmpty()) return okunur(dugme()->text());
        return dugme()->toolTip();
    }
    if (t == QAccessible::Accelerator && !dugme()->shortcut().isEmpty())
        return dugme()->shortcut().toString(QKeySequence::NativeText);
    return QAccessibleWidget::text(t);
}

QAccessible::State DugmeErisimi::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = dugme()->isDown();
    if (dugme()->isCheckable()) {
        s.checkable = true;
        s.checked = dugme()->isChecked();
    }
    return s;
}

QStringList DugmeErisimi::actionNames() const {
    QStringList adlar;
    if (dugme()->isEnabled()) adlar << (dugme()->isCheckable() ? toggleAction() : pressAction());
    return adlar + QAccessibleWidget::actionNames();
}

void DugmeErisimi::doAction(const QString& ad) {
    if (ad == pressAction() || ad == toggleAction()) {
        // A click, not a toggle: the screen listens to clicks, and a checkable button that
        // must stay checked (a chosen chip, the selected tab) decides that in its handler.
        if (dugme()->isEnabled()) dugme()->click();
        // Returns for a disabled button too, so these two names never reach the base class.
        return;
    }
    QAccessibleWidget::doAction(ad);
}

QStringList DugmeErisimi::keyBindingsForAction(const QString& ad) const {
    if ((ad == pressAction() || ad == toggleAction()) && !dugme()->shortcut().isEmpty())
        return {dugme()->shortcut().toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(ad);
}

QWindow* CizilenOgeErisimi::window() const {
    auto* u = parent();
    return u ? u->window() : nullptr;
}

// The view is held by a QPointer: once it is destroyed this gives null, and window() follows with
// null.
QAccessibleInterface* CizilenOgeErisimi::parent() const {
    return QAccessible::queryAccessibleInterface(gorunum_.data());
}

void* CizilenOgeErisimi::interface_cast(QAccessible::InterfaceType t) {
    // The cast matters: the class has two bases, and the caller reads the void pointer as the
    // action one, which lies at another address than the first.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QRect CizilenOgeErisimi::ekranda(const QRect& alan) const {
    if (!gorunum_) return {};
    // Only the corner is mapped: an area at (10, 20) sized 100 × 30 in a view at (200, 300) gives
    // (210, 320), still 100 × 30.
    return QRect(gorunum_->mapToGlobal(alan.topLeft()), alan.size());
}

QAccessibleInterface* CizilenOgeler::kaydet(QAccessibleInterface* a) {
    // Registering hands the interface to Qt, which is why temizle deletes by id and not with
    // delete.
    QAccessible::registerAccessibleInterface(a);
    return a;
}

void CizilenOgeler::temizle() {
    for (auto* a : std::as_const(ogeler_)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(a));
    ogeler_.clear();
}

namespace erisim {

void dugmeleriKur() {
    // The static initialiser runs once, so however many buttons call this, one factory is
    // installed.
    static const bool kuruldu = (QAccessible::installFactory(dugmeFabrikasi), true);
    Q_UNUSED(kuruldu);
}

void dugmeErisimiKur(QAbstractButton* dugme) {
    // One interface per object: the one Qt may have made already goes first.
    if (QAccessibleInterface* eski = QAccessible::queryAccessibleInterface(dugme))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(eski));
    QAccessible::registerAccessibleInterface(new DugmeErisimi(dugme, QAccessible::Button));
}

void durumDegisti(QWidget* w, const QAccessible::State& degisen) {
    if (!w || !QAccessible::isActive()) return;
    // `degisen` marks which flags changed, not their new values; a tool reads those from state().
    QAccessibleStateChangeEvent olay(w, degisen);
    QAccessible::updateAccessibility(&olay);
}

}  // namespace erisim
