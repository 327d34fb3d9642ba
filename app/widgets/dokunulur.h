#pragma once
// A frame that is pressed as a whole (a tile, a prompt, a list row): by a click, by Enter or
// Space once it has the focus, or by an assistive tool's press action (it reads as a button).
// Give it an accessible name (what it opens). A frame made not pressable takes no focus,
// ignores clicks and offers no action.

#include <QFrame>

class Dokunulur : public QFrame {
    Q_OBJECT
public:
    explicit Dokunulur(QWidget* ebeveyn = nullptr);

    bool basilabilir() const { return basilabilir_; }
    void basilabilirAta(bool evet);
    // Presses it as a click would; what the accessible press action calls.
    void bas();

Q_SIGNALS:
    void tiklandi();

protected:
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    bool basilabilir_ = true;
    bool basili_ = false;
};
