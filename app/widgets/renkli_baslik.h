#pragma once
// A heading painted with the title gradient (violet, pink, orange), left to right over the text
// it draws. A Yazi underneath: plain text, wrapping at words, the text scale, what assistive
// tools read; only the ink differs.

#include "widgets/yazi.h"

class RenkliBaslik : public Yazi {
    Q_OBJECT
public:
    explicit RenkliBaslik(const QString& metin, tema::Rol rol = tema::Rol::Renkli,
                          QWidget* ebeveyn = nullptr);

    // The gradient across `alan`, the bounds of the drawn text.
    static QLinearGradient gradyan(const QRectF& alan);

protected:
    void paintEvent(QPaintEvent* olay) override;
};
