#pragma once
// The product's tree logo, drawn from a few strokes and circles so it is sharp at any size.

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QWidget>

#include "core/cerceve/tema.h"

class QPainter;

// Paints the logo in one colour into a square; also used where a picture of it is needed
// (the window icon, tests).
class LogoBoyaci {
public:
    explicit LogoBoyaci(QColor renk = tema::renk::yesil) : renk_(renk) {}
    QColor renk() const { return renk_; }
    // Paints into the square of side min(width, height) at the top-left of `alan`.
    void boya(QPainter& p, const QSizeF& alan) const;
    // Only a new colour changes what is painted.
    bool yenidenBoyanmali(const LogoBoyaci& onceki) const { return renk_ != onceki.renk_; }
    // The logo alone on a transparent square of `kenar` pixels.
    QImage resim(int kenar) const;

private:
    QColor renk_;
};

class TnLogo : public QWidget {
    Q_OBJECT
public:
    explicit TnLogo(qreal boyut, QColor renk = tema::renk::yesil, QWidget* ebeveyn = nullptr);

    qreal boyut() const { return boyut_; }
    QColor renk() const { return boyaci_.renk(); }
    void boyutAta(qreal boyut);
    void renkAta(QColor renk);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal boyut_;
    LogoBoyaci boyaci_;
};
