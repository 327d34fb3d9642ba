#pragma once
// The empty or failed state of a list: a large icon, a short text and, when something can be
// done about it, a filled button, centred in the space the view gets.

#include <QWidget>

#include "widgets/yazi.h"

class QPushButton;

class BosDurum : public QWidget {
    Q_OBJECT
public:
    // `ikon` is a glyph of the icon font (tema::glif); takes `eylem` (optional) as its own and
    // draws it as a filled button.
    BosDurum(char32_t ikon, const QString& metin, QPushButton* eylem = nullptr, QWidget* ebeveyn = nullptr);

    // A screen's error or empty page (Ekran::halSayfasiKur) drawn as this view over the whole
    // of `sayfa`; its text label is named `etiketAdi` ("hataMetni", "bosMetni") for the frame.
    static BosDurum* halSayfasi(QWidget* sayfa, char32_t ikon, const QString& etiketAdi);

    Simge* ikonEtiketi() const { return ikon_; }
    Yazi* metinEtiketi() const { return metin_; }
    QPushButton* eylem() const { return eylem_; }

    static constexpr int kDisBosluk = 32;
    static constexpr int kIkonBoyut = 54;

private:
    Simge* ikon_;
    Yazi* metin_;
    QPushButton* eylem_;
};
