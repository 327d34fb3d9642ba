/*
 * Qt asks fabrika for an accessible interface by class name, and for two container classes it
 * answers with one whose count, lookup and index all come from the same filtered list, so they
 * agree.
 */
#include "core/cerceve/gizli_sayfalar.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace gizli_sayfalar {
namespace {

// A container that exposes only the children it shows, in their order; menus and windows of
// their own are left out, as Qt leaves them out.
class GorunenCocuklar : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(cocuklar().size()); }
    QAccessibleInterface* child(int sira) const override {
        const QList<QWidget*> c = cocuklar();
        // With three pages and only the third shown, index 0 is that page and 1 gives null.
        return sira >= 0 && sira < c.size() ? QAccessible::queryAccessibleInterface(c[sira]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* cocuk) const override {
        if (!cocuk || !cocuk->object() || !cocuk->object()->isWidgetType()) return -1;
        return int(cocuklar().indexOf(static_cast<QWidget*>(cocuk->object())));
    }

private:
    QList<QWidget*> cocuklar() const {
        QList<QWidget*> sonuc;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // isHidden is the child's own state, so a hidden ancestor alone does not empty the
            // list.
            if (w && !w->isWindow() && !w->isHidden()) sonuc.append(w);
        }
        return sonuc;
    }
};

QAccessibleInterface* fabrika(const QString& sinif, QObject* nesne) {
    if (!nesne || !nesne->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(nesne);
    if (sinif == QLatin1String("QStackedWidget")) return new GorunenCocuklar(w, QAccessible::LayeredPane);
    if (sinif == QLatin1String("Gezgin")) return new GorunenCocuklar(w, QAccessible::Client);
    // Null leaves the object to Qt's other factories and built-in interfaces.
    return nullptr;
}

}  // namespace

void kur() {
    // The static's initialiser runs on the first call only, so repeated calls never install the
    // factory twice.
    static const bool kuruldu = (QAccessible::installFactory(fabrika), true);
    Q_UNUSED(kuruldu);
}

}  // namespace gizli_sayfalar
