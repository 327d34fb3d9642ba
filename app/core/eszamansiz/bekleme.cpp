#include "core/eszamansiz/bekleme.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <vector>

namespace {

// Openers whose resumption is posted but has not run. At the application's end the event loop
// runs no more: they are resumed then, with the result they were given, or they would never end.
std::vector<std::coroutine_handle<>>& bekleyenler() {
    static std::vector<std::coroutine_handle<>> liste;
    return liste;
}
bool sonKayitli = false;

void sondaSurdur() {
    sonKayitli = false;
    while (!bekleyenler().empty()) {
        const std::coroutine_handle<> devam = bekleyenler().front();
        bekleyenler().erase(bekleyenler().begin());
        devam.resume();
    }
}

}  // namespace

bool Bekleme::bitir(const QVariant& sonuc) {
    if (sonuc_) return false;
    sonuc_ = sonuc;
    if (auto devam = std::exchange(devam_, {})) {
        if (auto* uygulama = QCoreApplication::instance()) {
            if (!sonKayitli) {
                qAddPostRoutine(sondaSurdur);
                sonKayitli = true;
            }
            bekleyenler().push_back(devam);
            QMetaObject::invokeMethod(
                uygulama,
                [devam] {
                    auto& liste = bekleyenler();
                    const auto yer = std::find(liste.begin(), liste.end(), devam);
                    if (yer == liste.end()) return;
                    liste.erase(yer);
                    devam.resume();
                },
                Qt::QueuedConnection);
        } else {
            devam.resume();
        }
    }
    return true;
}

QCoro::Task<QVariant> Bekleme::bekle(std::shared_ptr<Bekleme> bekleme) {
    co_return co_await Bekleyici{bekleme.get()};
}
