#pragma once
// The bar at the top of a screen: a way back when the screen was pushed, the title, and icon
// buttons at the end. Every screen's bar is this one, so they look and read alike.

#include <QFrame>
#include <functional>

#include "widgets/dugme.h"
#include "widgets/yazi.h"

class QHBoxLayout;

class UstBar : public QFrame {
    Q_OBJECT
public:
    // `baslik` is shown as plain text.
    explicit UstBar(const QString& baslik, bool geri = false, QWidget* ebeveyn = nullptr);

    Yazi* baslik() const { return baslik_; }
    QHBoxLayout* duzen() const { return duzen_; }
    // An icon button at the end; its tooltip is its accessible name too.
    IkonDugme* dugmeEkle(const QString& ad, char32_t ikon, const QString& ipucu);
    // The desktop's stand-in for pulling a screen down: the button "yenile" at the end, which F5
    // presses too while `kapsam` (the screen, or the page this bar stands on) is shown; a hidden
    // or disabled button ignores F5 as well.
    IkonDugme* yenileEkle(QWidget* kapsam, std::function<void()> yenile);
    // Any other control at the end.
    void ekle(QWidget* w);

    // Between the back button and the title beyond the layout's spacing (which the focus ring
    // outside the button fills): the gap between the ring and the title.
    static constexpr int kGeriPayi = tema::aralik::kucuk;

private:
    QHBoxLayout* duzen_;
    Yazi* baslik_;
};
