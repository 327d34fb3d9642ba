#pragma once
// The album scanner's editor: the page fitted into the space it gets, the area outside the
// marked quadrilateral dimmed, and one draggable handle per corner. The handles take the
// keyboard too (arrows move their corner, with Shift ten times as far).

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <array>

#include "core/model/album_tarayici.h"

class DonenHalka;

class KoseTutamagi : public QWidget {
    Q_OBJECT
public:
    KoseTutamagi(const QString& ad, QWidget* ebeveyn);

    static constexpr int kAlan = 44;     // the area a press or a drag hits
    static constexpr int kDugum = 24;    // the round knob drawn in it
    static constexpr int kKenarlik = 3;  // the knob's border

Q_SIGNALS:
    // The pointer or a key moved the corner by this much, in view pixels.
    void kaydirildi(QPointF fark);

protected:
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    QPointF son_;
};

class AlbumDuzenleyici : public QWidget {
    Q_OBJECT
public:
    explicit AlbumDuzenleyici(QWidget* ebeveyn = nullptr);

    void ayarla(const QImage& sayfa, const album_tarayici::Koseler& koseler);
    void mesgulAta(bool mesgul);

    // Where the page is drawn: its scale and its top-left corner in the view.
    double olcek() const { return olcek_; }
    QPointF konum() const { return konum_; }
    KoseTutamagi* tutamak(int i) const { return tutamaklar_[size_t(i)]; }

    static constexpr int kCizgi = 3;  // the outline of the marked quadrilateral

Q_SIGNALS:
    // A handle moved its corner here, in the page's pixels, kept inside the page.
    void koseDegisti(int sira, QPointF yer);

protected:
    void paintEvent(QPaintEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    QPointF gorunumde(QPointF sayfada) const { return sayfada * olcek_ + konum_; }
    void yerlestir();

    QImage sayfa_;
    album_tarayici::Koseler koseler_{};
    double olcek_ = 1;
    QPointF konum_;
    std::array<KoseTutamagi*, 4> tutamaklar_{};
    DonenHalka* halka_;
};
