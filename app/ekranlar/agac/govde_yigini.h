#pragma once
// What the tree family's loading screens share below their top bar: one stack of a spinner, a
// failure state (icon and text, no retry) and the content.

#include <QString>

class BosDurum;
class QStackedWidget;
class QWidget;
class Yazi;

namespace govde_yigini {

struct Yigin {
    QStackedWidget* yigin;
    QWidget* bekleme;
    BosDurum* hata;
    Yazi* hataYazisi;  // object name "hataMetni"
};

// The stack named `ad` under `ebeveyn`, its spinner page shown; the content pages go after it.
Yigin kur(QWidget* ebeveyn, const QString& ad, char32_t hataIkonu);

}  // namespace govde_yigini
