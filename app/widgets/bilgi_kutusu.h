#pragma once
// A note that explains what follows from an action (who sees a report, what a decision means):
// an icon and a wrapping text in dark amber on pale yellow, as wide as its parent. It holds no
// state; it paints its own rounded ground, so no style sheet reaches it.

#include <QString>
#include <QWidget>

class Simge;
class Yazi;

class BilgiKutusu : public QWidget {
    Q_OBJECT
public:
    // `ikon` is a glyph of the icon font (tema::glif).
    BilgiKutusu(const QString& metin, char32_t ikon, QWidget* ebeveyn = nullptr);

    Yazi* metin() const { return metin_; }
    Simge* ikon() const { return ikon_; }

    static constexpr qreal kYaricap = 10;
    static constexpr int kIcBosluk = 12;
    static constexpr int kIkonBoyut = 18;
    static constexpr int kAralik = 8;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Simge* ikon_;
    Yazi* metin_;
};
