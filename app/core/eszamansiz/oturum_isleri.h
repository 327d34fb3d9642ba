#pragma once
// The session's owner of work that must outlive the screen that started it: a confirmed write
// and the reload that follows it, an upload the user started. One per session (Baglam::isler).
//
//     // The work takes the context and values, never the screen: it runs to its end whether
//     // or not the screen is still open, and the screen shows the outcome only if it is.
//     const Kayit cevap = co_await b_.isler->calistir(
//         [](Baglam& b, Kayit govde) -> QCoro::Task<Kayit> {
//             Kayit c = co_await b.api->post(QStringLiteral("…"), govde, b.isler->sahip());
//             co_await b.durum->yenile();
//             co_return c;
//         }(b_, std::move(govde)));
//     if (!self) co_return;
//
// Its calls take sahip() as their owner, so the session's end (sign-out, a 401, the end of the
// run) aborts them and the work ends with IptalEdildi; before that, closing a screen stops
// nothing.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/cerceve/baglam.h"
#include "core/eszamansiz/soz.h"
#include "core/istemci/api.h"
#include "core/istemci/kayit.h"

class Api;

class OturumIsleri : public QObject {
    Q_OBJECT
public:
    // The session of `api` ending aborts the work (none: only iptalEt and the end of this do).
    explicit OturumIsleri(Api* api = nullptr, QObject* ebeveyn = nullptr);
    ~OturumIsleri() override;

    // The owner to hand to the service client's calls of this work.
    const QObject* sahip() const { return sahip_; }

    // Keeps the started `is` until it ends. The returned task gives its outcome (or rethrows
    // its failure) and may be awaited by a screen's coroutine or by nobody: dropping it stops
    // nothing.
    template <class T>
    QCoro::Task<T> calistir(QCoro::Task<T> is);

    // Aborts every call of the work under way; each piece of work ends with IptalEdildi.
    void iptalEt();
    // Pieces of work not yet ended.
    int suren() const { return suren_; }

Q_SIGNALS:
    // One piece of work ended, whatever its outcome.
    void bitti();

private:
    template <class T>
    struct Sonuc {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> deger;
        std::exception_ptr hata;
    };

    template <class T>
    static QCoro::Task<> yurut(QPointer<OturumIsleri> isler, QCoro::Task<T> is,
                               std::shared_ptr<Sonuc<T>> sonuc, std::shared_ptr<QPromise<void>> bitis) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(is);
                sonuc->deger = true;
            } else {
                sonuc->deger.emplace(co_await std::move(is));
            }
        } catch (...) {
            sonuc->hata = std::current_exception();
        }
        if (isler) isler->isBitti();
        bitis->finish();
    }

    void isBitti();

    QObject* sahip_;
    int suren_ = 0;
};

template <class T>
QCoro::Task<T> OturumIsleri::calistir(QCoro::Task<T> is) {
    auto sonuc = std::make_shared<Sonuc<T>>();
    auto bitis = std::make_shared<QPromise<void>>();
    bitis->start();
    const QFuture<void> bitti = bitis->future();
    ++suren_;
    yurut(QPointer<OturumIsleri>(this), std::move(is), sonuc, std::move(bitis));
    co_await soz::bekle(bitti);
    if (sonuc->hata) std::rethrow_exception(sonuc->hata);
    if constexpr (!std::is_void_v<T>) {
        // Set whenever the task ended without an error.
        auto& deger = sonuc->deger;
        if (!deger) throw std::logic_error("OturumIsleri: a task ended without its answer");
        co_return std::move(*deger);
    }
}

namespace oturum_isleri {

// The owner for the calls of the session's work in `b`; none in a context without one (a bare
// test context, where nothing outlives anything).
inline const QObject* sahibi(const Baglam& b) { return b.isler ? b.isler->sahip() : nullptr; }

// `is` as the session's work of `b` (OturumIsleri::calistir); as it is without an owner of work.
template <class T>
QCoro::Task<T> calistir(Baglam& b, QCoro::Task<T> is) {
    if (!b.isler) co_return co_await std::move(is);
    co_return co_await b.isler->calistir(std::move(is));
}

// Posts `action` with `govde` as the session's work: sent and answered whether or not the
// screen that asked is still open.
QCoro::Task<Kayit> yaz(Baglam& b, QString action, Kayit govde);
// The same for a post with a file (Api::dosyaGonder).
QCoro::Task<Kayit> dosyaYaz(Baglam& b, QString action, QString alanAdi, QString dosyaYolu,
                            FormAlanlari alanlar);

// The commonest such work: posts `action` with `govde`, then reloads the selected tree into the
// shared state (Durum::yenile), whether or not the screen that asked is still open; gives the
// write's answer once both ran. `yazildi`, when given, hears the answer between the two (a
// screen that shows it before the reload guards itself in it).
QCoro::Task<Kayit> yazVeYenile(Baglam& b, QString action, Kayit govde,
                               std::function<void(const Kayit&)> yazildi = {});

}  // namespace oturum_isleri
