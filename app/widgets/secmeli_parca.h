#pragma once
// An optional part of a kept row (SatirListesi): the part is made when the record has it and
// dropped when a later record lacks it, in a place of its own in the row's layout, so the parts
// keep their order. A part that stays keeps its widgets, a focused button among them.
//
//     karar_ = SecmeliParca(d);  // in the row's maker, in the parts' order
//     if (auto* y = karar_.ata<Yazi>(!karar.isEmpty(), [&] { return new Yazi({}, rol); }))
//         y->setText(...);         // in the filler
//
// A row's parts that never change shape need none of this: they are made once and filled.

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/duzen.h"

class SecmeliParca {
public:
    SecmeliParca() = default;
    // Reserves the part's place at the end of `duzen`.
    explicit SecmeliParca(QBoxLayout* duzen) : yer_(new QVBoxLayout) {
        yer_->setContentsMargins(0, 0, 0, 0);
        yer_->setSpacing(0);
        duzen->addLayout(yer_);
    }

    // The part when `gerek`, made by `yap()` the first time (placed with `hiza`); null (and
    // dropped) otherwise.
    template <class T, class Yap>
    T* ata(bool gerek, Yap yap, Qt::Alignment hiza = {}) {
        if (!gerek) {
            if (parca_) duzen::birak(parca_);
            parca_.clear();
            return nullptr;
        }
        if (!parca_) {
            parca_ = yap();
            yer_->addWidget(parca_, 0, hiza);
            // At once, not when the layout next gets to it: the row may be on show already.
            parca_->show();
        }
        return static_cast<T*>(parca_.data());
    }
    QWidget* parca() const { return parca_; }

private:
    QVBoxLayout* yer_ = nullptr;
    QPointer<QWidget> parca_;
};
