#pragma once
// A frame that is pressed as a whole (a tile, a prompt, a list row): by a click, or by Enter or
// Space once it has the focus. Give it an accessible name (what it opens). A frame made not
// pressable takes no focus and ignores clicks.

#include <QFrame>

class Dokunulur : public QFrame {
    Q_OBJECT
public:
    explicit Dokunulur(QWidget* ebeveyn = nullptr);

    bool basilabilir() const { return basilabilir_; }
    void basilabilirAta(bool evet);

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
