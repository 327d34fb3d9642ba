#pragma once
// The keyboard focus ring: one ring in the theme's green, drawn a little outside whichever
// control holds the focus, for every kind alike (filled, outlined and text buttons, chips,
// icon buttons, tabs, tiles, rows). It shows while the keyboard moves the focus and hides at
// the next mouse press, so a click leaves no ring behind. Text fields show their own focused
// border; views that draw their own items (a list's rows, the tree's cards) mark the item
// with ciz() and set kendiCizer on themselves.

#include <QRectF>

class QApplication;
class QPainter;
class QWidget;

namespace odak_halkasi {

// A widget with this property true draws its own focus (the ring is not put around it).
inline constexpr char kendiCizer[] = "tnOdakKendinde";

inline constexpr qreal kalinlik = 2;
inline constexpr qreal aralik = 2;  // between the control's edge and the ring

// Installed once by tema::uygula.
void kur(QApplication& uygulama);
// Whether the focus is being moved by keyboard (or by an assistive tool) right now.
bool klavyede();
// The ring around `alan` (a control's own rectangle), `yaricap` its corner's radius.
void ciz(QPainter& p, const QRectF& alan, qreal yaricap);

}  // namespace odak_halkasi
