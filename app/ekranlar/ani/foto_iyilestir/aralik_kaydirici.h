#pragma once
// A slider with two thumbs over 0 to 100: the start and the end of the part of a photo kept.
// A drag moves the thumb nearer the press; the arrow keys move the chosen thumb by one, and
// Space chooses the other. It proposes values (kaydirildi) and shows what its owner gives back
// (degerAta), so the owner decides how far a thumb may go.

#include <QWidget>
#include <utility>

class AralikKaydirici : public QWidget {
    Q_OBJECT
public:
    explicit AralikKaydirici(QWidget* ebeveyn = nullptr);

    std::pair<double, double> deger() const { return deger_; }
    void degerAta(std::pair<double, double> deger);
    // 0: the start is the one the keys move; 1: the end.
    int seciliUc() const { return secili_; }
    // Where a value stands across the widget, for the painting and for tests.
    double konum(double deger) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // While a drag goes, and for each key step: the values asked for.
    void kaydirildi(std::pair<double, double> istenen);
    // The drag ended, or a key moved a thumb.
    void birakildi();

protected:
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    double degerOf(double x) const;
    void iste(int uc, double deger);
    int yaricap() const;

    std::pair<double, double> deger_{0, 100};
    int secili_ = 0;
    bool surukleniyor_ = false;
};
