#pragma once
// A page of a pushed screen under its top bar, for the content and the state pages alike.

#include <QString>

class QVBoxLayout;
class QWidget;
class UstBar;

namespace ust_barli {
// Lays `sayfa` out as the bar titled `baslik` (with the way back) over what the caller adds to
// the layout handed back; the bar goes to `bar` when given.
QVBoxLayout* kur(QWidget* sayfa, const QString& baslik, UstBar** bar = nullptr);
}  // namespace ust_barli
