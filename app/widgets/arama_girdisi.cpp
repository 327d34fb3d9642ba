/*
 * Makes some arrow keys pressed in the field act on a list. listeyeBagla stores the list and the
 * mode, keyPressEvent reads both at each press, and a key it does not use goes on to QLineEdit.
 */
#include "widgets/arama_girdisi.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <algorithm>

#include "core/cerceve/tema.h"

AramaGirdisi::AramaGirdisi(QWidget* ebeveyn) : QLineEdit(ebeveyn) {
    setClearButtonEnabled(true);
    addAction(tema::ikon(tema::glif::ara, tema::renk::gri), QLineEdit::LeadingPosition);
}

void AramaGirdisi::yerTutucuAta(const QString& metin) {
    setPlaceholderText(metin);
    setAccessibleName(metin);
}

void AramaGirdisi::listeyeBagla(QAbstractItemView* liste, Oklar oklar) {
    liste_ = liste;
    oklar_ = oklar;
}

void AramaGirdisi::keyPressEvent(QKeyEvent* olay) {
    const int tus = olay->key();
    const QAbstractItemModel* model = liste_ ? liste_->model() : nullptr;
    const int satirlar = model ? model->rowCount(liste_->rootIndex()) : 0;
    if (satirlar > 0 && olay->modifiers() == Qt::NoModifier) {
        if (oklar_ == Oklar::ListeyeGec && tus == Qt::Key_Down) {
            liste_->setFocus(Qt::TabFocusReason);
            return;
        }
        if (oklar_ == Oklar::ListedeYuru && (tus == Qt::Key_Down || tus == Qt::Key_Up)) {
            const QModelIndex simdiki = liste_->currentIndex();
            const int sira = simdiki.isValid() ? simdiki.row() : -1;
            // With no current row sira is -1, so Down gives 0 and Up gives -2, clamped to 0: both
            // start at the first row. The row check above keeps the upper bound from falling below
            // 0, which std::clamp requires.
            const int yeni = std::clamp(sira + (tus == Qt::Key_Down ? 1 : -1), 0, satirlar - 1);
            liste_->setCurrentIndex(model->index(yeni, 0, liste_->rootIndex()));
            return;
        }
    }
    QLineEdit::keyPressEvent(olay);
}
