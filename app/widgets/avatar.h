#pragma once
// A person's picture: their photo, or their initials on sand, in a circle or a rounded square
// with a white border and a soft shadow. A deceased person's photo is shown in sepia tones.

#include <QImage>
#include <QWidget>

#include "core/kayit.h"
#include "widgets/ag_gorsel.h"

class Avatar : public QWidget {
    Q_OBJECT
public:
    // `boyut` is half the side; `kisi` may be none (shows "?").
    Avatar(const Kayit& kisi, qreal boyut, bool kare = false, QWidget* ebeveyn = nullptr);

    // The photo path the view asks for: the large photo above 40 (the small one when it has
    // none), the small one otherwise; empty for none.
    static QString fotoYolu(const Kayit& kisi, qreal boyut);
    // The sepia colour matrix on every pixel, alpha unchanged.
    static QImage sepya(const QImage& resim);

    QString yol() const { return yol_; }
    bool vefat() const { return vefat_; }
    QString basHarfler() const { return bas_; }
    ag_gorsel::Hal hal() const { return hal_; }
    QSize sizeHint() const override;

    static constexpr qreal kKenarlik = 2;

Q_SIGNALS:
    void halDegisti(ag_gorsel::Hal hal);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal boyut_;
    bool kare_;
    QString yol_;
    bool vefat_;
    QString bas_;
    ag_gorsel::Hal hal_ = ag_gorsel::Hal::Yukleniyor;
    QImage resim_;
};
