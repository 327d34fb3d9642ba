#pragma once
// The unread count on an icon button: a small red pill with the number, hidden while the count
// is 0. It is a child of the button and keeps its place over it whatever the button's size.

#include "widgets/yazi.h"

class SayiRozeti : public Yazi {
    Q_OBJECT
public:
    enum class Yer {
        Kose,   // the button's top trailing corner (a bare icon button)
        Simge,  // beside the top of a centred icon (a tab with its label under the icon)
    };
    explicit SayiRozeti(QWidget* dugme, Yer yer = Yer::Kose);

    qint64 sayi() const { return sayi_; }
    void sayiAta(qint64 sayi);

protected:
    bool eventFilter(QObject* o, QEvent* olay) override;

private:
    void yerlestir();

    qint64 sayi_ = 0;
    Yer yer_;
};
