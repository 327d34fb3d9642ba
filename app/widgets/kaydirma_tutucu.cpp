#include "widgets/kaydirma_tutucu.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTimer>

KaydirmaTutucu::KaydirmaTutucu(QScrollArea* alan) : alan_(alan) {
    if (!alan_) return;
    dikey_ = alan_->verticalScrollBar()->value();
    yatay_ = alan_->horizontalScrollBar()->value();
}

KaydirmaTutucu::~KaydirmaTutucu() {
    if (!alan_) return;
    // The new content settles over the layout passes still queued: until they have run, every
    // change of the range puts the view back where it was. Then the user has it again.
    // Every queued layout pass of the new rows now (inner ones post further passes of their
    // parents), so the range is final before the old place is put back.
    for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* bekci = new QObject(alan_);
    const int dikey = dikey_, yatay = yatay_;
    QScrollBar* d = alan_->verticalScrollBar();
    QScrollBar* y = alan_->horizontalScrollBar();
    QObject::connect(d, &QScrollBar::rangeChanged, bekci, [d, dikey] { d->setValue(dikey); });
    QObject::connect(y, &QScrollBar::rangeChanged, bekci, [y, yatay] { y->setValue(yatay); });
    // Wrapped texts settle their heights over later passes too (a slow machine spreads them
    // out), so the place is held for a moment, or until the user scrolls.
    QTimer::singleShot(kTutmaMs, bekci, [bekci] { bekci->deleteLater(); });
    for (QScrollBar* c : {d, y})
        QObject::connect(c, &QScrollBar::actionTriggered, bekci, [bekci] { bekci->deleteLater(); });
    d->setValue(dikey);
    y->setValue(yatay);
}
