/*
 * Sets up a scroll area around one content widget, with the direction fixed at construction: it
 * picks the theme kind, the scroll bar and the layout's flow. sayfayiDoldur places such a page
 * inside an existing screen, and OrtaSutunSayfasi adds a centred column of limited width to it.
 */
#include "widgets/kaydirma_sayfasi.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/cerceve/tema.h"

KaydirmaSayfasi::KaydirmaSayfasi(QWidget* ebeveyn, Yon yon) : QScrollArea(ebeveyn), icerik_(new QWidget) {
    const bool dikey = yon == Yon::Dikey;
    tema::turAta(this, dikey ? tema::Tur::Sayfa : tema::Tur::Serit);
    setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: Tab goes to the controls inside, and the page scrolls to each.
    setFocusPolicy(Qt::NoFocus);
    // The content follows the viewport's size, so text on a vertical page wraps to the width.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(dikey ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(dikey ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    icerik_->setObjectName(QStringLiteral("kaydirmaIcerigi"));
    icerik_->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    duzen_ = new QBoxLayout(dikey ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, icerik_);
    duzen_->setContentsMargins(0, 0, 0, 0);
    // Comes after the layout is made: QScrollArea needs it in place to size and show the content.
    // It also takes ownership of icerik_.
    setWidget(icerik_);
}

KaydirmaSayfasi* KaydirmaSayfasi::sayfayiDoldur(QWidget* sayfa, int aralik) {
    // `sayfa` must not have a layout yet, as Qt refuses a second one.
    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* k = new KaydirmaSayfasi(sayfa);
    dis->addWidget(k);
    k->duzen()->setContentsMargins(tema::pay::sayfa);
    k->duzen()->setSpacing(aralik);
    return k;
}

OrtaSutunSayfasi::OrtaSutunSayfasi(int enFazlaGenislik, QWidget* ebeveyn)
    : KaydirmaSayfasi(ebeveyn), sutun_(new QWidget(icerik())), sutunDuzeni_(new QVBoxLayout(sutun_)) {
    sutun_->setMaximumWidth(enFazlaGenislik);
    auto* yatay = new QHBoxLayout;
    duzen()->addLayout(yatay);
    // Equal room either side; the column takes all it may up to its width.
    yatay->addStretch(1);
    // With a cap of 400 on a page 1000 wide, the column gets 400 and each side 300. On a page 306
    // wide the 100 to 1 weights give it about 300, with 3 on each side.
    yatay->addWidget(sutun_, 100);
    yatay->addStretch(1);
    sutunDuzeni_->setContentsMargins(0, 0, 0, 0);
    sutunDuzeni_->setSpacing(tema::aralik::olagan);
}
