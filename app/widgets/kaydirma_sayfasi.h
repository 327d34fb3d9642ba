#pragma once
// A page that scrolls: no frame, the window's background through it, never sideways (or, as
// a strip of chips, only sideways with a thin bar). Its content widget and layout are made
// here; a screen fills `duzen()`. `koruyarak` refills part of it where the reader is.

#include <QScrollArea>
#include <utility>

#include "widgets/kaydirma_tutucu.h"

class QBoxLayout;
class QVBoxLayout;

class KaydirmaSayfasi : public QScrollArea {
    Q_OBJECT
public:
    enum class Yon { Dikey, Yatay };
    explicit KaydirmaSayfasi(QWidget* ebeveyn = nullptr, Yon yon = Yon::Dikey);

    QWidget* icerik() const { return icerik_; }
    // Top to bottom (sideways for a strip), no margins: the screen sets its own.
    QBoxLayout* duzen() const { return duzen_; }

    // The scroll page that fills a screen's page `sayfa` edge to edge: its content within the
    // page's margins, `aralik` between the items.
    static KaydirmaSayfasi* sayfayiDoldur(QWidget* sayfa, int aralik);

    template <class F>
    void koruyarak(F&& doldur) {
        KaydirmaTutucu tut(this);
        std::forward<F>(doldur)();
    }

private:
    QWidget* icerik_;
    QBoxLayout* duzen_;
};

// A scroll page whose content is one column of at most `enFazlaGenislik`, centred across the
// page however wide the window grows (a sign-in form, a code entry). The screen fills
// `sutunDuzeni()` (no margins, the form's spacing) and sets the page's own margins on `duzen()`.
class OrtaSutunSayfasi : public KaydirmaSayfasi {
    Q_OBJECT
public:
    explicit OrtaSutunSayfasi(int enFazlaGenislik, QWidget* ebeveyn = nullptr);

    QWidget* sutun() const { return sutun_; }
    QVBoxLayout* sutunDuzeni() const { return sutunDuzeni_; }

private:
    QWidget* sutun_;
    QVBoxLayout* sutunDuzeni_;
};
