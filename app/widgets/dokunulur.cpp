/*
 * Funnels mouse, keyboard and assistive input into the one signal tiklandi. The mouse handlers
 * remember a press in basili_ and emit on a matching release, the key handler emits at once, and
 * the accessible interface goes through bas. Each path checks basilabilir_, which basilabilirAta
 * sets together with the focus policy and the cursor.
 */
#include "widgets/dokunulur.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Role and actions are worked out on each query, so a change through basilabilirAta shows without
// rebuilding the interface.
class DokunulurErisim : public QAccessibleWidget {
public:
    explicit DokunulurErisim(Dokunulur* d) : QAccessibleWidget(d, QAccessible::Button) {}
    QAccessible::Role role() const override {
        return dokunulur()->basilabilir() ? QAccessible::Button : QAccessible::Grouping;
    }
    QStringList actionNames() const override {
        QStringList adlar = QAccessibleWidget::actionNames();
        if (dokunulur()->basilabilir() && dokunulur()->isEnabled()) adlar.prepend(pressAction());
        return adlar;
    }
    void doAction(const QString& ad) override {
        if (ad == pressAction() && dokunulur()->basilabilir() && dokunulur()->isEnabled()) {
            dokunulur()->bas();
            return;
        }
        QAccessibleWidget::doAction(ad);
    }

private:
    // The cast holds because the factory creates this interface for Dokunulur objects alone.
    Dokunulur* dokunulur() const { return static_cast<Dokunulur*>(widget()); }
};

// Qt asks with the object's class name and then with those of its base classes, so subclasses get
// this interface too. Returning null lets Qt try its other factories.
QAccessibleInterface* erisimFabrikasi(const QString& sinif, QObject* nesne) {
    if (sinif == QLatin1String("Dokunulur") && nesne && nesne->isWidgetType())
        return new DokunulurErisim(static_cast<Dokunulur*>(nesne));
    return nullptr;
}

}  // namespace

Dokunulur::Dokunulur(QWidget* ebeveyn) : QFrame(ebeveyn) {
    // A static local runs its initializer once, so the factory is installed with the first
    // Dokunulur and not again for later ones.
    static const bool kuruldu = [] {
        QAccessible::installFactory(erisimFabrikasi);
        return true;
    }();
    (void)kuruldu;
    basilabilirAta(true);
}

void Dokunulur::bas() {
    if (basilabilir_ && isEnabled()) Q_EMIT tiklandi();
}

void Dokunulur::basilabilirAta(bool evet) {
    basilabilir_ = evet;
    setFocusPolicy(evet ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(evet ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Dokunulur::mousePressEvent(QMouseEvent* olay) {
    if (basilabilir_ && olay->button() == Qt::LeftButton) {
        basili_ = true;
        // Accepting keeps the press from travelling on to the parent and brings the release here.
        olay->accept();
        return;
    }
    QFrame::mousePressEvent(olay);
}

void Dokunulur::mouseReleaseEvent(QMouseEvent* olay) {
    // Only a press that started here and ends inside counts, as with a button.
    const bool tik = basili_ && basilabilir_ && olay->button() == Qt::LeftButton &&
                     rect().contains(olay->position().toPoint());
    // Cleared whatever the outcome, so a press that ended outside cannot complete a later click.
    // The result has to be computed before this.
    basili_ = false;
    if (tik) {
        olay->accept();
        Q_EMIT tiklandi();
        return;
    }
    QFrame::mouseReleaseEvent(olay);
}

void Dokunulur::keyPressEvent(QKeyEvent* olay) {
    if (basilabilir_ &&
        (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Space)) {
        olay->accept();
        Q_EMIT tiklandi();
        return;
    }
    QFrame::keyPressEvent(olay);
}
