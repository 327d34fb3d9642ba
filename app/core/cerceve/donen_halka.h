#pragma once
// The small turning ring: in a button's label while its action runs, and on the loading page of
// every screen (the frame's state pages are core, so the ring lives here beside them).

#include <QColor>
#include <QWidget>

#include "core/cerceve/tema.h"

class QVariantAnimation;

class DonenHalka : public QWidget {
    Q_OBJECT
public:
    explicit DonenHalka(int kenar = 20, QColor renk = tema::renk::beyaz, QWidget* ebeveyn = nullptr);

    QSize sizeHint() const override { return {kenar_, kenar_}; }

    // A page holding one ring in its middle (named "yukleniyor"): the part of a screen that
    // loads while the rest stays on show.
    static QWidget* sayfa(int kenar, QColor renk, QWidget* ebeveyn = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int kenar_;
    QColor renk_;
    int aci_ = 0;
    QVariantAnimation* donus_;
};
