#pragma once
// The dark box with rounded corners a photo is looked at in, inside a light page: the photo of
// a media path in the zoom view, a given height, and room for a small view (a spinner) in its
// top trailing corner.

#include <QString>
#include <QWidget>

class GorselDeposu;
class QGridLayout;
class YakinlastirmaGorunumu;

class KaranlikKutu : public QWidget {
    Q_OBJECT
public:
    KaranlikKutu(GorselDeposu* gorseller, const QString& yol, int yukseklik, QWidget* ebeveyn = nullptr);

    YakinlastirmaGorunumu* gorunum() const { return gorunum_; }
    void koseyeKoy(QWidget* w);

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    QGridLayout* duzen_;
    YakinlastirmaGorunumu* gorunum_;
};
