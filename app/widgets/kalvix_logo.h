#pragma once
// The messenger's logo: its picture at `boyut` × `boyut` with rounded corners, inside a
// padding.

#include <QWidget>

class KalvixLogo : public QWidget {
    Q_OBJECT
public:
    static inline const QString kResim = QStringLiteral(":/assets/kalvix.png");
    static constexpr qreal kKoseOrani = 0.22;

    explicit KalvixLogo(qreal boyut, qreal bosluk = 0, QWidget* ebeveyn = nullptr);

    qreal boyut() const { return boyut_; }
    qreal bosluk() const { return bosluk_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal boyut_;
    qreal bosluk_;
};
