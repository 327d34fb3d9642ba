#pragma once
// An on/off switch with its words beside it: a rounded track in the theme's colours whose knob
// stands at the trailing end while on, sized from the words' font so the text scale reaches
// both, and an optional line under the title that explains it. The switch leads and the words
// follow at once, so it never stands apart from them in a wide window. Pressed as a whole (a
// click on the switch or its words, Space, the assistive tools' toggle, which is a click as on
// every kit button); its accessible name is its title, its description the line under it.

#include <QAbstractButton>

class QSpacerItem;
class Yazi;

class Anahtar : public QAbstractButton {
    Q_OBJECT
public:
    explicit Anahtar(const QString& baslik, const QString& altBaslik = {}, QWidget* ebeveyn = nullptr);

    Yazi* baslik() const { return baslik_; }
    Yazi* altBaslik() const { return altBaslik_; }
    // Where the track is drawn, in the switch's own coordinates.
    QRect izAlani() const;

protected:
    void paintEvent(QPaintEvent* olay) override;
    void changeEvent(QEvent* olay) override;
    bool hitButton(const QPoint& yer) const override;

private:
    void izBoyutla();
    Yazi* baslik_;
    Yazi* altBaslik_;
    QSpacerItem* iz_;
};
