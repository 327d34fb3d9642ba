#include "core/eszamansiz/bekleme.h"

#include <QCoreApplication>
#include <QMetaObject>

bool Bekleme::bitir(const QVariant& sonuc) {
    if (sonuc_) return false;
    sonuc_ = sonuc;
    if (auto devam = std::exchange(devam_, {})) {
        if (auto* uygulama = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                uygulama, [devam] { devam.resume(); }, Qt::QueuedConnection);
        else
            devam.resume();
    }
    return true;
}

QCoro::Task<QVariant> Bekleme::bekle(std::shared_ptr<Bekleme> bekleme) {
    co_return co_await Bekleyici{bekleme.get()};
}
