#pragma once
// The chat's list: one row per message, of the height its bubble needs. It keeps each row's
// height and where it starts, so a message appended lays out that row alone and a changed row
// only itself. Rows are measured (their texts shaped) only once they come into view; until
// then a row holds a guess from its texts' lengths, so a first load of thousands of messages
// shapes only the screenful it opens at. A width or text-scale change guesses again.
//
// Keyboard: the arrows, Page Up/Down, Home and End move the current row; the context-menu key
// asks for the current message's menu, as a right click on a bubble does.

#include <QAbstractItemView>
#include <vector>

#include "widgets/erisim.h"

class QPropertyAnimation;
class SohbetBalonu;

class SohbetGorunumu : public QAbstractItemView {
    Q_OBJECT
public:
    explicit SohbetGorunumu(SohbetBalonu* balon, QWidget* ebeveyn = nullptr);
    ~SohbetGorunumu() override;

    void setModel(QAbstractItemModel* model) override;

    // Moves to the end over 220 ms, easing out, once the next frame is drawn, when on show.
    void sonaKaydir();
    // Lays every row out again (the text scale or the language changed).
    void hepsiniOlc();
    // The bubble of `satir` in the viewport's coordinates.
    QRect balonAlani(int satir) const;
    // How many rows were measured since the model was set (tells a test what a change laid out).
    int olcumSayisi() const { return olcum_; }
    QPropertyAnimation* kaydirma() const { return kaydirma_; }

    // The accessible item of `satir` (made on first ask, dropped when the rows change).
    QAccessibleInterface* satirErisimi(int satir);
    int satirSirasi(const QAccessibleInterface* a) const { return erisimler_.anahtari(a); }

    QRect visualRect(const QModelIndex& i) const override;
    void scrollTo(const QModelIndex& i, ScrollHint ipucu = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& nokta) const override;

Q_SIGNALS:
    // A message's menu was asked for (right click on its bubble, the context-menu key).
    void menuIstendi(int satir);

protected:
    QModelIndex moveCursor(CursorAction eylem, Qt::KeyboardModifiers tuslar) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect& alan, QItemSelectionModel::SelectionFlags bayraklar) override;
    QRegion visualRegionForSelection(const QItemSelection& secim) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

    void paintEvent(QPaintEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    void contextMenuEvent(QContextMenuEvent* olay) override;
    void currentChanged(const QModelIndex& simdiki, const QModelIndex& onceki) override;

protected Q_SLOTS:
    void rowsInserted(const QModelIndex& ust, int ilk, int son) override;
    void rowsAboutToBeRemoved(const QModelIndex& ust, int ilk, int son) override;
    void dataChanged(const QModelIndex& ilk, const QModelIndex& son, const QList<int>& roller = {}) override;
    void reset() override;

private:
    int olc(const QStyleOptionViewItem& secenek, int satir);
    int tahmin(const QStyleOptionViewItem& secenek, int satir) const;
    // Measures the rows in view that hold a guess; the rows above stay where they are.
    void gorunenleriOlc();
    QStyleOptionViewItem olcuSecenegi() const;
    void tepeleriYenile(int ilk);
    int satirBul(int y) const;
    int toplam() const { return tepe_.empty() ? 0 : tepe_.back() + boy_.back(); }

    SohbetBalonu* balon_;
    std::vector<int> boy_;       // each row's height
    std::vector<int> tepe_;      // where each row starts
    std::vector<char> olculdu_;  // the row's height is measured, not guessed
    bool olcuyor_ = false;
    int olcum_ = 0;
    int genislik_ = -1;
    bool sonaBekliyor_ = false;  // asked to go to the end before it was on show
    QPropertyAnimation* kaydirma_;
    CizilenOgeler erisimler_;
};
