/*
 * Lays out, scrolls and paints a column of rows of unequal height from three arrays that run in
 * step with the model: boy_, tepe_ and olculdu_. A reset or a new width goes through hepsiniOlc,
 * which fills them with guesses, and gorunenleriOlc then swaps the guesses in view for real
 * heights. Any change to a height must be followed by tepeleriYenile and then updateGeometries,
 * because painting, hit tests and the scroll range read the running sums. Scrolling leads back to
 * gorunenleriOlc through scrollContentsBy, with olcuyor_ stopping the recursion. Assistive tools
 * see the rows as MesajErisimi items, cached by row number.
 */
#include "ekranlar/sosyal/mesajlar/sohbet_gorunumu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QEasingCurve>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "core/model/dil.h"
#include "ekranlar/sosyal/mesajlar/sohbet_balonu.h"
#include "ekranlar/sosyal/mesajlar/sohbet_modeli.h"

namespace {

constexpr int kKaydirmaMs = 220;
constexpr int kAdim = 24;  // one wheel or arrow step of the scroll bar

// One row as assistive tools see it. It keeps a plain row number, so it stands for whichever
// message is at that row now, and callers may hold it longer than the row or the list exists; the
// methods that read the model check isValid() first.
class MesajErisimi : public CizilenOgeErisimi {
public:
    MesajErisimi(SohbetGorunumu* liste, int satir)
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
        // geriAl in the model empties the text of a withdrawn message, so the name would be blank
        // without this phrase.
        if (t == QAccessible::Name)
            return silindi() ? dil::ce(QStringLiteral("Bu mesaj geri alındı")) : i.data().toString();
        if (t == QAccessible::Description) return i.data(SohbetModeli::SaatRol).toString();
        return {};
    }
    QRect rect() const override { return isValid() ? ekranda(liste_->visualRect(indeks())) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Both rectangles are in viewport coordinates, so a row scrolled out of view fails to
        // intersect.
        if (!liste_->viewport()->rect().intersects(liste_->visualRect(indeks()))) s.offscreen = true;
        s.focused = liste_->hasFocus() && liste_->currentIndex() == indeks();
        return s;
    }
    // A withdrawn message has no menu.
    QStringList actionNames() const override {
        if (!isValid() || silindi()) return {setFocusAction()};
        return {showMenuAction(), setFocusAction()};
    }
    // The row becomes current before the menu is asked for, so focus is on the message the menu is
    // about. The withdrawn state is tested again because the message may have been withdrawn since
    // the action names were read.
    void doAction(const QString& ad) override {
        if (!isValid()) return;
        liste_->setFocus(Qt::OtherFocusReason);
        liste_->setCurrentIndex(indeks());
        if (ad == showMenuAction() && !silindi()) Q_EMIT liste_->menuIstendi(satir_);
    }

private:
    QModelIndex indeks() const { return liste_->model()->index(satir_, 0); }
    bool silindi() const { return indeks().data(SohbetModeli::SilindiRol).toBool(); }

    QPointer<SohbetGorunumu> liste_;
    int satir_;
};

// Qt offers each factory the class names of an object; null for the others lets it go on to
// another factory. The widget test comes before the static_cast, which checks nothing itself.
QAccessibleInterface* erisimFabrikasi(const QString& sinif, QObject* nesne) {
    if (sinif == QLatin1String("SohbetGorunumu") && nesne && nesne->isWidgetType())
        return new CizilenListeErisimi<SohbetGorunumu>(static_cast<SohbetGorunumu*>(nesne));
    return nullptr;
}

}  // namespace

SohbetGorunumu::SohbetGorunumu(SohbetBalonu* balon, QWidget* ebeveyn)
    : QAbstractItemView(ebeveyn),
      balon_(balon),
      kaydirma_(new QPropertyAnimation(verticalScrollBar(), "value", this)) {
    // A function-local static runs its initialiser once, so further lists do not install the
    // factory again.
    static const bool kurulu = (QAccessible::installFactory(erisimFabrikasi), true);
    Q_UNUSED(kurulu);
    // setItemDelegate does not take ownership; the parent makes the bubble delegate die with the
    // list.
    balon_->setParent(this);
    setItemDelegate(balon_);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    // Heights and tops are in pixels, and verticalOffset uses the bar's value as a pixel offset
    // without converting it.
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    kaydirma_->setDuration(kKaydirmaMs);
    kaydirma_->setEasingCurve(QEasingCurve::OutCubic);
}

SohbetGorunumu::~SohbetGorunumu() = default;

void SohbetGorunumu::setModel(QAbstractItemModel* m) {
    erisimler_.temizle();
    QAbstractItemView::setModel(m);
    // The base call ends in reset(), which has already laid the rows out; clearing the counter
    // here leaves it with just what the next layout measures.
    olcum_ = 0;
    hepsiniOlc();
}

// The width is what the texts wrap to; the height is 0 because it is the answer being asked for.
QStyleOptionViewItem SohbetGorunumu::olcuSecenegi() const {
    QStyleOptionViewItem s;
    initViewItemOption(&s);
    s.rect = QRect(0, 0, viewport()->width(), 0);
    return s;
}

// Marks the row as measured but leaves storing the height to the caller, who may need the old one
// to compare. The floor of 1 keeps the tops strictly rising, so satirBul can reach each row.
int SohbetGorunumu::olc(const QStyleOptionViewItem& secenek, int satir) {
    ++olcum_;
    olculdu_[size_t(satir)] = 1;
    return std::max(1, balon_->sizeHint(secenek, model()->index(satir, 0)).height());
}

// Same floor as olc, but the row stays unmarked and uncounted, so it is still measured when it
// comes into view.
int SohbetGorunumu::tahmin(const QStyleOptionViewItem& secenek, int satir) const {
    return std::max(1, balon_->tahminiBoyut(secenek, model()->index(satir, 0)).height());
}

void SohbetGorunumu::gorunenleriOlc() {
    // updateGeometries and setValue below can move the bar, which calls scrollContentsBy and so
    // this method again; the flag turns that inner call away.
    if (!model() || boy_.empty() || olcuyor_) return;
    olcuyor_ = true;
    const QStyleOptionViewItem s = olcuSecenegi();
    QScrollBar* c = verticalScrollBar();
    // Measuring may change what is in view; a few rounds settle it.
    for (int tur = 0; tur < 4; ++tur) {
        // Read before the heights change: afterwards the maximum is different and the question can
        // no longer be answered.
        const bool sonda = c->value() >= c->maximum();
        const int ust = c->value(), alt = ust + viewport()->height();
        const int ilk = satirBul(ust);
        int i = ilk, y = tepe_[size_t(ilk)], ilkFark = 0;
        bool degisti = false;
        for (; i < int(boy_.size()) && y < alt; ++i) {
            const auto r = size_t(i);
            if (!olculdu_[r]) {
                const int yeni = olc(s, i);
                // How far the rows below the first one move. Say that row starts at 300, was
                // guessed 60 high and the bar is at 320, so the next row shows 40 below the top
                // edge. It measures 84, the next row moves from 360 to 384, and adding 24 to the
                // bar (344) leaves it at 40. A first row starting exactly at the edge needs no
                // shift.
                if (i == ilk) ilkFark = yeni - boy_[r];
                degisti = degisti || yeni != boy_[r];
                boy_[r] = yeni;
            }
            tepe_[r] = y;
            y += boy_[r];
        }
        // No height changed, so no other row can have come into view. Otherwise another round
        // looks again, and rows already measured are skipped.
        if (!degisti) break;
        // The loop has set the tops of the rows it walked; those from i on still rest on the old
        // heights. The range has to follow before the bar is moved, since setValue clamps to it.
        tepeleriYenile(i);
        updateGeometries();
        // The row at the top grew or shrank below its top edge: what was under it stays put.
        if (sonda)
            c->setValue(c->maximum());
        else if (ilkFark != 0 && tepe_[size_t(ilk)] < ust)
            c->setValue(c->value() + ilkFark);
    }
    olcuyor_ = false;
    viewport()->update();
}

// The wheel, the keys, the animation and setValue all arrive here when the value changes, so rows
// are measured as they are exposed.
void SohbetGorunumu::scrollContentsBy(int dx, int dy) {
    QAbstractItemView::scrollContentsBy(dx, dy);
    gorunenleriOlc();
}

// Running sums from `ilk` on; the tops before it must already be right. Heights 40, 60 and 50 give
// tops 0, 40 and 100, and toplam() is 150. The resize also brings tepe_ back in step after rows
// were inserted or erased.
void SohbetGorunumu::tepeleriYenile(int ilk) {
    tepe_.resize(boy_.size());
    for (size_t i = size_t(std::max(0, ilk)); i < boy_.size(); ++i)
        tepe_[i] = i == 0 ? 0 : tepe_[i - 1] + boy_[i - 1];
}

// Drops what was measured and starts from guesses, then measures just the rows in view. The order
// matters: the sums need the heights, the scroll range needs the sums, and finding the rows in
// view needs both.
void SohbetGorunumu::hepsiniOlc() {
    erisimler_.temizle();
    const int n = model() ? model()->rowCount() : 0;
    const QStyleOptionViewItem s = olcuSecenegi();
    // Remembered so that resizeEvent can tell a new width from a mere change of height.
    genislik_ = viewport()->width();
    boy_.resize(size_t(n));
    olculdu_.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) boy_[size_t(i)] = tahmin(s, i);
    tepeleriYenile(0);
    updateGeometries();
    gorunenleriOlc();
    viewport()->update();
}

void SohbetGorunumu::reset() {
    QAbstractItemView::reset();
    hepsiniOlc();
}

// New rows are measured at once rather than guessed, so the scroll range has their true height
// when the list is then sent to its end.
void SohbetGorunumu::rowsInserted(const QModelIndex& ust, int ilk, int son) {
    if (!ust.isValid()) {
        erisimler_.temizle();
        const QStyleOptionViewItem s = olcuSecenegi();
        // Both ends are inclusive: rows 5 to 7 are three rows.
        const size_t kac = size_t(son) - size_t(ilk) + 1;
        // The zeros only make room, so that the indexes of the arrays match the model's again
        // before olc marks the rows.
        boy_.insert(boy_.begin() + ilk, kac, 0);
        olculdu_.insert(olculdu_.begin() + ilk, kac, 0);
        for (int i = ilk; i <= son; ++i) boy_[size_t(i)] = olc(s, i);
        tepeleriYenile(ilk);
        updateGeometries();
        viewport()->update();
    }
    QAbstractItemView::rowsInserted(ust, ilk, son);
}

// Called while the model still holds the rows, though the arrays give them up at once. The scroll
// range and repaint wait for the next pass of the event loop, when the model has let them go; with
// `this` as context the call is dropped if the list is destroyed first.
void SohbetGorunumu::rowsAboutToBeRemoved(const QModelIndex& ust, int ilk, int son) {
    if (!ust.isValid()) {
        erisimler_.temizle();
        boy_.erase(boy_.begin() + ilk, boy_.begin() + son + 1);
        olculdu_.erase(olculdu_.begin() + ilk, olculdu_.begin() + son + 1);
        tepeleriYenile(ilk);
        QTimer::singleShot(0, this, [this] {
            updateGeometries();
            viewport()->update();
        });
    }
    QAbstractItemView::rowsAboutToBeRemoved(ust, ilk, son);
}

void SohbetGorunumu::dataChanged(const QModelIndex& ilk, const QModelIndex& son, const QList<int>& roller) {
    if (ilk.isValid() && son.isValid() && !ilk.parent().isValid()) {
        const QStyleOptionViewItem s = olcuSecenegi();
        int degisen = -1;
        for (int i = ilk.row(); i <= son.row() && i < int(boy_.size()); ++i) {
            // A row that still holds a guess gets a new guess, so a change far out of view shapes
            // no text.
            const int yeni = olculdu_[size_t(i)] ? olc(s, i) : tahmin(s, i);
            if (yeni == boy_[size_t(i)]) continue;
            boy_[size_t(i)] = yeni;
            if (degisen < 0) degisen = i;
        }
        // Tops move only from the first row whose height changed. If rows shrank, others still
        // holding guesses may have come into view, hence the measuring at the end.
        if (degisen >= 0) {
            tepeleriYenile(degisen);
            updateGeometries();
            gorunenleriOlc();
        }
    }
    viewport()->update();
    QAbstractItemView::dataChanged(ilk, son, roller);
}

// With tops 0, 40 and 100, y = 99 gives row 1 and y = 100 gives row 2. A y past the end gives the
// last row and a negative one row 0. Empty arrays also give 0, so callers must rule those out
// first.
int SohbetGorunumu::satirBul(int y) const {
    // The last row starting at or above y.
    const auto it = std::upper_bound(tepe_.begin(), tepe_.end(), y);
    return it == tepe_.begin() ? 0 : int(it - tepe_.begin()) - 1;
}

int SohbetGorunumu::verticalOffset() const { return verticalScrollBar()->value(); }

void SohbetGorunumu::updateGeometries() {
    const int yuk = viewport()->height();
    verticalScrollBar()->setSingleStep(kAdim);
    verticalScrollBar()->setPageStep(yuk);
    // Rows of 900 in a viewport of 600 give a maximum of 300; content shorter than the viewport
    // gives 0, so there is nothing to scroll.
    verticalScrollBar()->setRange(0, std::max(0, toplam() - yuk));
    QAbstractItemView::updateGeometries();
}

QRect SohbetGorunumu::visualRect(const QModelIndex& i) const {
    // Checked against the arrays, not the model, because during a removal the two differ in
    // length.
    if (!i.isValid() || i.row() >= int(boy_.size())) return {};
    const auto r = size_t(i.row());
    return {0, tepe_[r] - verticalOffset(), viewport()->width(), boy_[r]};
}

QRect SohbetGorunumu::balonAlani(int satir) const {
    if (!model() || satir < 0 || satir >= int(boy_.size())) return {};
    QStyleOptionViewItem s = olcuSecenegi();
    s.rect = visualRect(model()->index(satir, 0));
    return balon_->balonAlani(s, model()->index(satir, 0)).toAlignedRect();
}

// The horizontal position is ignored, so the blank beside a bubble counts as its row;
// contextMenuEvent narrows that down with balonAlani. Below the last row there is no index.
QModelIndex SohbetGorunumu::indexAt(const QPoint& nokta) const {
    if (!model() || boy_.empty()) return {};
    const int y = nokta.y() + verticalOffset();
    if (y < 0 || y >= toplam()) return {};
    return model()->index(satirBul(y), 0);
}

void SohbetGorunumu::scrollTo(const QModelIndex& i, ScrollHint ipucu) {
    if (!i.isValid() || i.row() >= int(boy_.size())) return;
    const auto r = size_t(i.row());
    // The target's own height decides where its bottom is, so a guess will not do here. Its top
    // stays, and the rows after it move.
    if (!olculdu_[r]) {
        boy_[r] = olc(olcuSecenegi(), i.row());
        tepeleriYenile(i.row() + 1);
        updateGeometries();
    }
    const int ust = tepe_[r], alt = tepe_[r] + boy_[r], yuk = viewport()->height();
    QScrollBar* c = verticalScrollBar();
    switch (ipucu) {
        case PositionAtTop:
            c->setValue(ust);
            break;
        case PositionAtBottom:
            // No bounds check is needed: setValue clamps to the range.
            c->setValue(alt - yuk);
            break;
        case PositionAtCenter:
            // A row of 100 starting at 500 in a viewport of 600 gives 250, leaving equal space
            // above and below.
            c->setValue(ust - (yuk - boy_[r]) / 2);
            break;
        // Moves as little as possible: with the bar at 200 and a viewport of 600, a row from 780
        // to 860 moves it to 260, and a row already in view leaves it alone.
        case EnsureVisible:
            if (ust < c->value())
                c->setValue(ust);
            else if (alt > c->value() + yuk)
                c->setValue(alt - yuk);
            break;
    }
}

QModelIndex SohbetGorunumu::moveCursor(CursorAction eylem, Qt::KeyboardModifiers) {
    const int n = model() ? model()->rowCount() : 0;
    if (n == 0) return {};
    const QModelIndex simdiki = currentIndex();
    // Coming in with no current row: the latest message in view.
    if (!simdiki.isValid()) {
        // A list shorter than the viewport has no row at the bottom edge; the last message is
        // taken then.
        const QModelIndex altta = indexAt(QPoint(0, viewport()->height() - 1));
        return altta.isValid() ? altta : model()->index(n - 1, 0);
    }
    int satir = simdiki.row();
    const int yuk = viewport()->height();
    switch (eylem) {
        case MoveUp:
        case MovePrevious:
            satir = std::max(0, satir - 1);
            break;
        case MoveDown:
        case MoveNext:
            satir = std::min(n - 1, satir + 1);
            break;
        case MoveHome:
            satir = 0;
            break;
        case MoveEnd:
            satir = n - 1;
            break;
        case MovePageUp:
            // The row lying one viewport height above this row's top: from 1000 with a viewport of
            // 600, the row that covers 400.
            satir = satirBul(std::max(0, tepe_[size_t(satir)] - yuk));
            break;
        case MovePageDown:
            satir = std::min(n - 1, satirBul(tepe_[size_t(satir)] + yuk));
            break;
        default:
            break;
    }
    return model()->index(satir, 0);
}

void SohbetGorunumu::setSelection(const QRect& alan, QItemSelectionModel::SelectionFlags bayraklar) {
    if (!model() || !selectionModel()) return;
    const QModelIndex ilk = indexAt(alan.topLeft()), son = indexAt(alan.bottomLeft());
    if (!ilk.isValid()) return;
    selectionModel()->select(QItemSelection(ilk, son.isValid() ? son : ilk), bayraklar);
}

QRegion SohbetGorunumu::visualRegionForSelection(const QItemSelection& secim) const {
    QRegion bolge;
    for (const QModelIndex& i : secim.indexes()) bolge += visualRect(i);
    return bolge;
}

void SohbetGorunumu::paintEvent(QPaintEvent* olay) {
    // Drawn once, the list has its size: the end it opened at is where the reader starts.
    sonaBekliyor_ = false;
    if (!model() || boy_.empty()) return;
    QPainter p(viewport());
    QStyleOptionViewItem s;
    initViewItemOption(&s);
    const int ofs = verticalOffset();
    const QRect alan = olay->rect();
    const QModelIndex simdiki = currentIndex();
    // Starts at the row under the top of the dirty area and stops past its bottom, so the cost
    // follows what is repainted, not the length of the chat.
    for (int i = satirBul(alan.top() + ofs); i < int(boy_.size()); ++i) {
        const auto r = size_t(i);
        if (tepe_[r] - ofs > alan.bottom()) break;
        const QModelIndex indeks = model()->index(i, 0);
        QStyleOptionViewItem o = s;
        o.rect = QRect(0, tepe_[r] - ofs, viewport()->width(), boy_[r]);
        // initViewItemOption sets the focus flag from the whole list's focus; it is removed and
        // given back to the current row alone, or each bubble would be drawn as focused.
        o.state &= ~QStyle::State_HasFocus;
        if (indeks == simdiki && hasFocus()) o.state |= QStyle::State_HasFocus;
        balon_->paint(&p, o, indeks);
    }
}

void SohbetGorunumu::resizeEvent(QResizeEvent* olay) {
    // Taken before the base call and the new layout, both of which can change the range.
    const bool sonda = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    QAbstractItemView::resizeEvent(olay);
    // Word wrap follows the width: every row again. At the end before, at the end after.
    if (viewport()->width() != genislik_) hepsiniOlc();
    updateGeometries();
    if (sonda || sonaBekliyor_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    // Called outright because setValue does nothing when the value is unchanged, and a taller
    // viewport can still expose guessed rows.
    gorunenleriOlc();
}

void SohbetGorunumu::showEvent(QShowEvent* olay) {
    QAbstractItemView::showEvent(olay);
    if (sonaBekliyor_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    gorunenleriOlc();
}

void SohbetGorunumu::sonaKaydir() {
    if (!isVisible()) {
        // Not on show yet (the first load): it opens at the end, whatever size it gets.
        sonaBekliyor_ = true;
        return;
    }
    // The maximum is read a turn of the event loop later, after pending layout work has had its
    // chance. The list may have been hidden meanwhile, hence the second check. Stopping first lets
    // a repeated request start from where the bar is now.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        kaydirma_->stop();
        kaydirma_->setStartValue(verticalScrollBar()->value());
        kaydirma_->setEndValue(verticalScrollBar()->maximum());
        kaydirma_->start();
    });
}

void SohbetGorunumu::contextMenuEvent(QContextMenuEvent* olay) {
    if (olay->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex i = indexAt(olay->pos());
        // A right click beside the bubble asks for nothing, although indexAt finds the row.
        if (!i.isValid() || !balonAlani(i.row()).contains(olay->pos())) return;
        setCurrentIndex(i);
        Q_EMIT menuIstendi(i.row());
        return;
    }
    // From the keyboard the event's position is not used; the current row decides.
    if (currentIndex().isValid()) Q_EMIT menuIstendi(currentIndex().row());
}

void SohbetGorunumu::currentChanged(const QModelIndex& simdiki, const QModelIndex& onceki) {
    QAbstractItemView::currentChanged(simdiki, onceki);
    // The focus mark leaves one row and enters another, so the viewport is repainted as a whole.
    viewport()->update();
    // Without an assistive tool running, no accessible item is made just for moving the current
    // row.
    if (hasFocus() && simdiki.isValid() && QAccessible::isActive()) {
        QAccessibleEvent olay(satirErisimi(simdiki.row()), QAccessible::Focus);
        QAccessible::updateAccessibility(&olay);
    }
}

// The row number is both the key and part of the item, so whatever shifts rows has to empty
// erisimler_, as rowsInserted and rowsAboutToBeRemoved do.
QAccessibleInterface* SohbetGorunumu::satirErisimi(int satir) {
    return erisimler_.al(satir, [this, satir] { return new MesajErisimi(this, satir); });
}
