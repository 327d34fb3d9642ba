#pragma once
// A list of pressable rows drawn by a delegate (a model/view list): a click, Enter or an
// assistive tool's press on a row emits clicked() for it, as one signal for all three.
//
// Keyboard: the arrows move from row to row. Coming in by keyboard with no current row, the
// first row in view becomes current (not the list's top, which the reader may have scrolled
// past); with none after a refill, Down goes to the first row in view and Up to the last. Given a key role,
// the current row survives a refill of the model when the same item is still there.
//
// The current row wears the theme's focus ring (inside its edges) while the keyboard moves
// the focus. Assistive tools see a list of list items named by the row's text (Qt::DisplayRole, or
// Qt::AccessibleTextRole when the model gives one), described by the description role.

#include <QListView>
#include <QVariant>

#include "widgets/erisim.h"

class ListeGorunumu : public QListView {
    Q_OBJECT
public:
    explicit ListeGorunumu(QWidget* ebeveyn = nullptr);
    ~ListeGorunumu() override;

    void setModel(QAbstractItemModel* model) override;
    // The role whose value tells one item from another across refills.
    void anahtarRolAta(int rol) { anahtarRol_ = rol; }
    // The role read out as a row's description.
    void aciklamaRolAta(int rol) { aciklamaRol_ = rol; }
    int aciklamaRol() const { return aciklamaRol_; }

    // The look of a page's list: rows of one height, scrolled by pixels, hover followed, no frame,
    // no sideways bar, no editing in place, the page showing behind.
    void sayfaListesiKur();
    // Scrolls on `pay` past the last row, so a floating button never covers it.
    void altPayAta(int pay);
    // Lays the rows out again after their height changed (the text scale).
    void yerlesimYenile() { scheduleDelayedItemsLayout(); }

    // Runs what a click on `satir` does.
    void satiraBas(int satir);
    // The accessible item of `satir` (made on first ask, dropped when the rows change).
    QAccessibleInterface* satirErisimi(int satir);
    // The row whose accessible item `a` is; -1 for none.
    int satirSirasi(const QAccessibleInterface* a) const { return erisimler_.anahtari(a); }

protected:
    void keyPressEvent(QKeyEvent* olay) override;
    void focusInEvent(QFocusEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;
    void currentChanged(const QModelIndex& simdiki, const QModelIndex& onceki) override;
    void updateGeometries() override;

private:
    void erisimTemizle();
    QModelIndex gorunenUc(bool ilk) const;

    int anahtarRol_ = -1;
    int aciklamaRol_ = -1;
    int altPay_ = 0;
    QVariant tutulanAnahtar_;
    CizilenOgeler erisimler_;
};
