#pragma once
// The unread count on an icon: a small red pill with the number, hidden while the count is 0.
// It sits over the top trailing corner of the icon it belongs to.

#include <QLabel>

class SayiRozeti : public QLabel {
    Q_OBJECT
public:
    explicit SayiRozeti(QWidget* ebeveyn = nullptr);

    int sayi() const { return sayi_; }
    void sayiAta(int sayi);

    // Places the badge over the top trailing corner of `hedef` (a sibling, or its parent).
    void yerlestir(const QWidget* hedef);

private:
    int sayi_ = 0;
};
