#pragma once
// The small turning ring that stands in a button's label while its action runs.

#include <QColor>
#include <QWidget>

#include "core/cerceve/tema.h"

class QVariantAnimation;

class DonenHalka : public QWidget {
    Q_OBJECT
public:
    explicit DonenHalka(int kenar = 20, QColor renk = tema::renk::beyaz, QWidget* ebeveyn = nullptr);

    QSize sizeHint() const override { return {kenar_, kenar_}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int kenar_;
    QColor renk_;
    int aci_ = 0;
    QVariantAnimation* donus_;
};
