#pragma once
// A titled section card: the title in the serif family across the width, an optional plain
// text button at its end, then the section's content.

#include <QFrame>

#include "widgets/yazi.h"

class QPushButton;

class Bolum : public QFrame {
    Q_OBJECT
public:
    // Takes `icerik` and `eylem` (optional) as its own; `eylem` is drawn as a text button.
    Bolum(const QString& baslik, QWidget* icerik, QPushButton* eylem = nullptr, QWidget* ebeveyn = nullptr);

    Yazi* baslik() const { return baslik_; }
    QWidget* icerik() const { return icerik_; }
    QPushButton* eylem() const { return eylem_; }

    static constexpr int kIcBosluk = 16;
    static constexpr int kAralik = 10;

private:
    Yazi* baslik_;
    QWidget* icerik_;
    QPushButton* eylem_;
};
