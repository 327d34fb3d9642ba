#pragma once
// Text direction and text scale of every page. Both are one live value for the whole
// application: pages, layers and windows made later follow them too.

#include <Qt>

class QWidget;

namespace gorunum_ayar {

// Lays every page out right to left or left to right.
void yonAyarla(Qt::LayoutDirection yon);

// The text scale (1.0 is unscaled), applied at once to every open window.
void yaziOlcekAyarla(double olcek);
double yaziOlcek();

// An exemption: `w` and everything in it never scale above `enFazla` (the tab bar: 1.0).
void olcekSiniri(QWidget* w, double enFazla);

// Applies the live scale to `kok` and what it holds. Code sets fonts in unscaled sizes; the
// navigator and the screen frame call this after every push and build, and a widget added later
// to a page, or a window opened later, follows by itself once it is polished. Every widget is
// given its size explicitly: under the theme's style sheet Qt does not hand a parent's font to
// a widget that comes after the parent was polished.
void olcekUygula(QWidget* kok);

}  // namespace gorunum_ayar
