#include "widgets/kaydirma_sayfasi.h"

#include <QBoxLayout>

#include "core/cerceve/tema.h"

KaydirmaSayfasi::KaydirmaSayfasi(QWidget* ebeveyn, Yon yon) : QScrollArea(ebeveyn), icerik_(new QWidget) {
    const bool dikey = yon == Yon::Dikey;
    tema::turAta(this, dikey ? tema::Tur::Sayfa : tema::Tur::Serit);
    setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: Tab goes to the controls inside, and the page scrolls to each.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(dikey ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(dikey ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    icerik_->setObjectName(QStringLiteral("kaydirmaIcerigi"));
    icerik_->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    duzen_ = new QBoxLayout(dikey ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, icerik_);
    duzen_->setContentsMargins(0, 0, 0, 0);
    setWidget(icerik_);
}
