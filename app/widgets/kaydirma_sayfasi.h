#pragma once
// A page that scrolls: no frame, the window's background through it, never sideways (or, as
// a strip of chips, only sideways with a thin bar). Its content widget and layout are made
// here; a screen fills `duzen()`. `koruyarak` refills part of it where the reader is.

#include <QScrollArea>
#include <utility>

#include "widgets/kaydirma_tutucu.h"

class QBoxLayout;

class KaydirmaSayfasi : public QScrollArea {
    Q_OBJECT
public:
    enum class Yon { Dikey, Yatay };
    explicit KaydirmaSayfasi(QWidget* ebeveyn = nullptr, Yon yon = Yon::Dikey);

    QWidget* icerik() const { return icerik_; }
    // Top to bottom (sideways for a strip), no margins: the screen sets its own.
    QBoxLayout* duzen() const { return duzen_; }

    template <class F>
    void koruyarak(F&& doldur) {
        KaydirmaTutucu tut(this);
        std::forward<F>(doldur)();
    }

private:
    QWidget* icerik_;
    QBoxLayout* duzen_;
};
