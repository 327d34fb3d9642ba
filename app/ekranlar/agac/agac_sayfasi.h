#pragma once
// Set-up shared by the family-tree screens that are pushed as pages.

#include <QString>

class DonenHalka;
class KaydirmaSayfasi;
class ListeSatiri;
class QCheckBox;
class QPushButton;
class QVBoxLayout;
class QWidget;
class UstBar;

namespace agac_sayfasi {

// Lays `sayfa` out as the bar titled `baslik` (with the way back) over what the caller adds to
// the layout handed back, for the content and the state pages alike; the bar goes to `bar`.
QVBoxLayout* barli(QWidget* sayfa, const QString& baslik, UstBar** bar = nullptr);
// The page: the top bar with a way back, whose title is shortened rather than widening the
// page, over a scroll page named `ad` that takes the rest.
KaydirmaSayfasi* kur(QWidget* sayfa, const QString& baslik, const QString& ad);
// A column without margins under `ebeveyn`, named `ad`; its layout is a QVBoxLayout.
QWidget* kolon(QWidget* ebeveyn, const QString& ad, int aralik = 0);
QVBoxLayout* duzen(QWidget* kolon);
// The ring that stands where `dugme`'s icon is while its action runs (hidden at first).
DonenHalka* halkaKoy(QPushButton* dugme);
// A tick box named `ad` for `satir`, carrying the row's title and line as its name and
// description; at the row's end when `sonda`, else at its start.
QCheckBox* kutuKoy(ListeSatiri* satir, const QString& ad, bool sonda);

}  // namespace agac_sayfasi
