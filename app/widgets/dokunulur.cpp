#include "widgets/dokunulur.h"

#include <QKeyEvent>
#include <QMouseEvent>

Dokunulur::Dokunulur(QWidget* ebeveyn) : QFrame(ebeveyn) { basilabilirAta(true); }

void Dokunulur::basilabilirAta(bool evet) {
    basilabilir_ = evet;
    setFocusPolicy(evet ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(evet ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Dokunulur::mousePressEvent(QMouseEvent* olay) {
    if (basilabilir_ && olay->button() == Qt::LeftButton) {
        basili_ = true;
        olay->accept();
        return;
    }
    QFrame::mousePressEvent(olay);
}

void Dokunulur::mouseReleaseEvent(QMouseEvent* olay) {
    // Only a press that started here and ends inside counts, as with a button.
    const bool tik = basili_ && basilabilir_ && olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint());
    basili_ = false;
    if (tik) {
        olay->accept();
        Q_EMIT tiklandi();
        return;
    }
    QFrame::mouseReleaseEvent(olay);
}

void Dokunulur::keyPressEvent(QKeyEvent* olay) {
    if (basilabilir_ && (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Space)) {
        olay->accept();
        Q_EMIT tiklandi();
        return;
    }
    QFrame::keyPressEvent(olay);
}
