/*
 * Presses, keyboard movement and accessibility all work on plain row numbers of the top level of
 * the model. Enter and an assistive tool's press both end in satiraBas, which emits the view's own
 * clicked signal. Accessible row objects are kept in erisimler_, and every change of the row order
 * or count empties it, because a row number may then name another item. Across a model reset the
 * current row travels as a key value: read just before the reset, looked up again just after it.
 */
#include "widgets/liste_gorunumu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "core/cerceve/odak_halkasi.h"
#include "core/cerceve/tema.h"
#include "widgets/erisim.h"

namespace {

// Holds a row number, not a model index, so it answers from whatever the model has at that row
// when asked. A tool may keep it after the row or the list is gone, so whatever reads the model
// checks isValid first.
class SatirErisimi : public CizilenOgeErisimi {
public:
    SatirErisimi(ListeGorunumu* liste, int satir)
        : CizilenOgeErisimi(liste->viewport()), liste_(liste), satir_(satir) {}

    bool isValid() const override {
        return liste_ && liste_->model() && satir_ < liste_->model()->rowCount();
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(liste_.data());
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const QModelIndex i = indeks();
        if (t == QAccessible::Name) {
            const QString ozel = i.data(Qt::AccessibleTextRole).toString();
            return ozel.isEmpty() ? i.data(Qt::DisplayRole).toString() : ozel;
        }
        if (t == QAccessible::Description) {
            const QString ozel = i.data(Qt::AccessibleDescriptionRole).toString();
            // With no description role set (-1) the empty text goes back as it is.
            if (!ozel.isEmpty() || liste_->aciklamaRol() < 0) return ozel;
            return i.data(liste_->aciklamaRol()).toString();
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? ekranda(liste_->visualRect(indeks())) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (!liste_->viewport()->rect().intersects(liste_->visualRect(indeks()))) s.offscreen = true;
        s.focused = liste_->hasFocus() && liste_->currentIndex() == indeks();
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& ad) override {
        if (!isValid()) return;
        if (ad == pressAction()) {
            liste_->satiraBas(satir_);
        } else if (ad == setFocusAction()) {
            // Focus comes first: currentChanged announces a row only while the list has the focus.
            liste_->setFocus(Qt::OtherFocusReason);
            liste_->setCurrentIndex(indeks());
        }
    }

private:
    // Call only after isValid: the list and its model are used here unchecked.
    QModelIndex indeks() const { return liste_->model()->index(satir_, 0); }

    QPointer<ListeGorunumu> liste_;
    int satir_;
};

// Qt asks with each class name up the inheritance chain, so a subclass of the list is served too.
// Null leaves the class to the other factories.
QAccessibleInterface* erisimFabrikasi(const QString& sinif, QObject* nesne) {
    if (sinif == QLatin1String("ListeGorunumu") && nesne && nesne->isWidgetType())
        return new CizilenListeErisimi<ListeGorunumu>(static_cast<ListeGorunumu*>(nesne));
    return nullptr;
}

}  // namespace

ListeGorunumu::ListeGorunumu(QWidget* ebeveyn) : QListView(ebeveyn) {
    // The static makes the installation happen once per process, with the first list built.
    static const bool kurulu = (QAccessible::installFactory(erisimFabrikasi), true);
    Q_UNUSED(kurulu);
}

ListeGorunumu::~ListeGorunumu() = default;

void ListeGorunumu::sayfaListesiKur() {
    setUniformItemSizes(true);
    // updateGeometries adds the bar's value to a y coordinate, which holds only while the bar
    // counts pixels.
    setVerticalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void ListeGorunumu::altPayAta(int pay) {
    altPay_ = pay;
    updateGeometries();
}

// The base class sets the range from the rows alone at each layout, so the extra space is added
// again after it every time.
void ListeGorunumu::updateGeometries() {
    QListView::updateGeometries();
    const int satirlar = model() ? model()->rowCount(rootIndex()) : 0;
    if (altPay_ <= 0 || satirlar == 0) return;
    // Rows of one height: the last one's bottom is the content's.
    const int icerik = visualRect(model()->index(satirlar - 1, 0, rootIndex())).bottom() + 1 +
                       verticalScrollBar()->value() + altPay_;
    // With the last row's bottom() at 499, the bar at 600 and a margin of 80, the content is 1180;
    // in a view 500 high the bar then ends at 680, 80 past the rows' own end.
    verticalScrollBar()->setRange(0, std::max(0, icerik - viewport()->height()));
}

void ListeGorunumu::setModel(QAbstractItemModel* m) {
    // A model swapped out must no longer empty the cache or touch the held key of this view.
    if (model()) model()->disconnect(this);
    erisimTemizle();
    QListView::setModel(m);
    if (!m) return;
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Read now, as the reset makes the index invalid. Without a key role or a current row an
        // invalid value is held, and nothing is restored.
        tutulanAnahtar_ =
            anahtarRol_ >= 0 && currentIndex().isValid() ? currentIndex().data(anahtarRol_) : QVariant();
    });
    // Connected after QListView::setModel, so it runs once the base class has handled the reset
    // and dropped the current row; a row restored earlier would be lost again.
    connect(m, &QAbstractItemModel::modelReset, this, [this] {
        erisimTemizle();
        if (!tutulanAnahtar_.isValid()) return;
        const QModelIndexList bulunan =
            model()->match(model()->index(0, 0), anahtarRol_, tutulanAnahtar_, 1, Qt::MatchExactly);
        tutulanAnahtar_ = {};
        // NoUpdate makes the row current without selecting it. If the item is gone, the list stays
        // without a current row.
        if (!bulunan.isEmpty())
            selectionModel()->setCurrentIndex(bulunan.front(), QItemSelectionModel::NoUpdate);
    });
    // Rows that move take their accessible items with them: those are made again when asked.
    connect(m, &QAbstractItemModel::rowsInserted, this, &ListeGorunumu::erisimTemizle);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &ListeGorunumu::erisimTemizle);
    connect(m, &QAbstractItemModel::rowsMoved, this, &ListeGorunumu::erisimTemizle);
    connect(m, &QAbstractItemModel::layoutChanged, this, &ListeGorunumu::erisimTemizle);
}

void ListeGorunumu::satiraBas(int satir) {
    if (!model() || satir < 0 || satir >= model()->rowCount()) return;
    Q_EMIT clicked(model()->index(satir, 0));
}

QAccessibleInterface* ListeGorunumu::satirErisimi(int satir) {
    return erisimler_.al(satir, [this, satir] { return new SatirErisimi(this, satir); });
}

void ListeGorunumu::erisimTemizle() { erisimler_.temizle(); }

// With rows 50 high scrolled by 20, the top corner hits row 0, which is cut, so row 1 is the first
// in view.
QModelIndex ListeGorunumu::gorunenUc(bool ilk) const {
    if (!model() || model()->rowCount() == 0) return {};
    const QRect alan = viewport()->rect();
    // The first (last) row whose whole height is in view; a row taller than the view counts
    // where it starts.
    QModelIndex i = indexAt(ilk ? alan.topLeft() : alan.bottomLeft());
    // Nothing lies under the corner when the rows end above it, as in a short list: the model's
    // own end is taken.
    if (!i.isValid()) return model()->index(ilk ? 0 : model()->rowCount() - 1, 0);
    if (!alan.contains(visualRect(i))) {
        const int yan = i.row() + (ilk ? 1 : -1);
        if (yan >= 0 && yan < model()->rowCount() && alan.contains(visualRect(model()->index(yan, 0))))
            i = model()->index(yan, 0);
    }
    return i;
}

void ListeGorunumu::keyPressEvent(QKeyEvent* olay) {
    // Arrows of the number pad, and all arrows on macOS, carry this modifier; left in, they would
    // not count as unmodified.
    const auto tuslar = olay->modifiers() & ~Qt::KeypadModifier;
    if ((olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        // A held Enter presses the row once; its repeats are still accepted, so they go no
        // further.
        if (!olay->isAutoRepeat()) satiraBas(currentIndex().row());
        olay->accept();
        return;
    }
    if (!currentIndex().isValid() && tuslar == Qt::NoModifier &&
        (olay->key() == Qt::Key_Down || olay->key() == Qt::Key_Up)) {
        const QModelIndex i = gorunenUc(olay->key() == Qt::Key_Down);
        if (i.isValid()) {
            setCurrentIndex(i);
            scrollTo(i);
            olay->accept();
            return;
        }
    }
    QListView::keyPressEvent(olay);
}

void ListeGorunumu::focusInEvent(QFocusEvent* olay) {
    // A mouse click chooses its own row. The row is set before the base handler runs, which would
    // otherwise pick one from the top of the list.
    if (olay->reason() != Qt::MouseFocusReason && !currentIndex().isValid() && selectionModel())
        if (const QModelIndex i = gorunenUc(true); i.isValid())
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    QListView::focusInEvent(olay);
}

void ListeGorunumu::paintEvent(QPaintEvent* olay) {
    QListView::paintEvent(olay);
    if (!hasFocus() || !currentIndex().isValid() || !odak_halkasi::klavyede()) return;
    // Inside the row: the ring would otherwise lie over its neighbours.
    const qreal ic = odak_halkasi::aralik + odak_halkasi::kalinlik + 1;
    QPainter p(viewport());
    // The row is cut to the view before it is shrunk, so a row half scrolled out still gets a
    // closed ring.
    odak_halkasi::ciz(p, QRectF(visualRect(currentIndex()) & viewport()->rect()).adjusted(ic, ic, -ic, -ic),
                      tema::olcu::alanYaricap);
}

void ListeGorunumu::currentChanged(const QModelIndex& simdiki, const QModelIndex& onceki) {
    QListView::currentChanged(simdiki, onceki);
    // The ring moves with the row.
    viewport()->update();
    // The isActive check keeps row objects from being built while no tool is listening.
    if (hasFocus() && simdiki.isValid() && QAccessible::isActive()) {
        QAccessibleEvent olay(satirErisimi(simdiki.row()), QAccessible::Focus);
        QAccessible::updateAccessibility(&olay);
    }
}
