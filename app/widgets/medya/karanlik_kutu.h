#pragma once
// The dark box with rounded corners a photo is looked at in, inside a light page.

#include <QWidget>

class KaranlikKutu : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* olay) override;
};
