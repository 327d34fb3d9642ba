#include "core/eszamansiz/oturum_isleri.h"

#include <QPointer>

#include "core/istemci/api.h"
#include "core/model/durum.h"

OturumIsleri::OturumIsleri(Api* api, QObject* ebeveyn) : QObject(ebeveyn), sahip_(new QObject(this)) {
    if (api) connect(api, &Api::oturumKapandi, this, &OturumIsleri::iptalEt);
}

// The owner goes first, so the calls it holds are aborted while this still counts them.
OturumIsleri::~OturumIsleri() { delete std::exchange(sahip_, nullptr); }

void OturumIsleri::iptalEt() {
    // A fresh owner for whatever starts next; the old one takes its calls with it.
    delete std::exchange(sahip_, new QObject(this));
}

void OturumIsleri::isBitti() {
    --suren_;
    Q_EMIT bitti();
}

namespace oturum_isleri {

QCoro::Task<Kayit> yaz(Baglam& b, QString action, Kayit govde) {
    return calistir(b, b.api->post(std::move(action), std::move(govde), sahibi(b)));
}

QCoro::Task<Kayit> dosyaYaz(Baglam& b, QString action, QString alanAdi, QString dosyaYolu,
                            FormAlanlari alanlar) {
    return calistir(b, b.api->dosyaGonder(std::move(action), std::move(alanAdi), std::move(dosyaYolu),
                                          std::move(alanlar), sahibi(b)));
}

QCoro::Task<Kayit> yazVeYenile(Baglam& b, QString action, Kayit govde,
                               std::function<void(const Kayit&)> yazildi) {
    // Takes nothing of the screen, nor the context itself: the session may end while it waits,
    // and what it uses is watched across each wait.
    QCoro::Task<Kayit> is = [](QPointer<Api> api, QPointer<Durum> durum, const QObject* sahip, QString action,
                               Kayit govde, std::function<void(const Kayit&)> yazildi) -> QCoro::Task<Kayit> {
        Kayit cevap = co_await api->post(action, govde, sahip);
        if (yazildi) yazildi(cevap);
        if (durum) co_await durum->yenile();
        co_return cevap;
    }(b.api, b.durum, sahibi(b), std::move(action), std::move(govde), std::move(yazildi));
    return calistir(b, std::move(is));
}

}  // namespace oturum_isleri
