#pragma once
// A layout that lines its items up along the reading direction and wraps them onto further
// runs when the width runs out: chips, a row of buttons that may not fit side by side.

#include <QLayout>
#include <QList>

class SarmaDuzeni : public QLayout {
public:
    // `yatay` between items of a run, `dikey` between runs.
    explicit SarmaDuzeni(QWidget* ebeveyn = nullptr, int yatay = 6, int dikey = 6);
    ~SarmaDuzeni() override;

    void addItem(QLayoutItem* oge) override;
    // Puts `w` at `sira` among the items (at the end when out of range), as QBoxLayout does.
    void insertWidget(int sira, QWidget* w);
    int count() const override { return int(ogeler_.size()); }
    QLayoutItem* itemAt(int sira) const override { return ogeler_.value(sira); }
    QLayoutItem* takeAt(int sira) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return diz(QRect(0, 0, genislik, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& alan) override;

private:
    // Places the items in `alan` when `yerlestir`; gives the height they take.
    int diz(const QRect& alan, bool yerlestir) const;
    QList<QLayoutItem*> ogeler_;
    int yatay_;
    int dikey_;
};
