/*
 * Chains uploads by futures: each entry waits for the end of the one queued before it, then
 * finishes its own promise to release the next. ekle links the entry and yurut waits, checks that
 * the session is still the same, and uploads.
 */
#include "core/eszamansiz/yukleme_kuyrugu.h"

#include <QPromise>
#include <QScopeGuard>
#include <memory>
#include <utility>

#include "core/eszamansiz/oturum_isleri.h"
#include "core/eszamansiz/soz.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"

YuklemeKuyrugu::YuklemeKuyrugu(Api* api, OturumIsleri* isler, QObject* ebeveyn)
    : QObject(ebeveyn), api_(api), isler_(isler) {
    // An already finished future, so the first upload waits for nothing.
    QPromise<void> bos;
    bos.start();
    bos.finish();
    son_ = bos.future();
    // What waits for its turn belongs to the session that queued it.
    if (api) connect(api, &Api::oturumKapandi, this, [this] { ++kusak_; });
}

QCoro::Task<Kayit> YuklemeKuyrugu::ekle(qint64 agacId, QString yol, std::function<void(double)> ilerleme) {
    auto bitis = std::make_shared<QPromise<void>>();
    bitis->start();
    QFuture<void> onceki = std::exchange(son_, bitis->future());
    ++bekleyen_;
    QCoro::Task<Kayit> is = yurut(QPointer<YuklemeKuyrugu>(this), std::move(onceki), std::move(bitis), kusak_,
                                  agacId, std::move(yol), std::move(ilerleme));
    if (!isler_) return is;
    return isler_->calistir(std::move(is));
}

QCoro::Task<Kayit> YuklemeKuyrugu::yurut(QPointer<YuklemeKuyrugu> kuyruk, QFuture<void> onceki,
                                         std::shared_ptr<QPromise<void>> bitis, quint64 kusak, qint64 agacId,
                                         QString yol, std::function<void(double)> ilerleme) {
    // However this ends, the next one may start.
    const auto sira = qScopeGuard([&kuyruk, &bitis] {
        if (kuyruk) --kuyruk->bekleyen_;
        bitis->finish();
    });
    co_await soz::bekle(onceki);
    // An entry queued at kusak_ 0 finds 1 after the session ends and throws; its guard then
    // releases the next, so the waiting entries end in turn.
    if (!kuyruk || kuyruk->kusak_ != kusak || !kuyruk->api_ || !kuyruk->isler_) throw IptalEdildi();
    Api* api = kuyruk->api_;
    // Read only after the wait, because iptalEt deletes the old owner and puts a new one in its
    // place.
    const QObject* sahip = kuyruk->isler_->sahip();
    QCoro::Task<Kayit> yukleme = api->medyaYukle(agacId, yol, sahip, std::move(ilerleme));
    co_return co_await std::move(yukleme);
}
