#pragma once
// One result that arrives later, awaited once. Pages, sheets and dialogs hand one of these to
// their opener: whoever closes them gives the result, and every other way of closing gives a
// null result, so the opener always resumes, exactly once.

#include <QCoroTask>
#include <QVariant>
#include <coroutine>
#include <memory>
#include <optional>

class Bekleme {
public:
    static std::shared_ptr<Bekleme> yeni() { return std::make_shared<Bekleme>(); }

    // Gives the result; only the first call counts (true when it did). The awaiter resumes
    // from the event loop, never inside this call, so the closer finishes its own work first.
    bool bitir(const QVariant& sonuc = {});
    bool bitti() const { return sonuc_.has_value(); }

    // The result, once given. Holding the state keeps it alive while it is awaited.
    static QCoro::Task<QVariant> bekle(std::shared_ptr<Bekleme> bekleme);

private:
    struct Bekleyici {
        Bekleme* b;
        bool await_ready() const noexcept { return b->bitti(); }
        void await_suspend(std::coroutine_handle<> devam) noexcept { b->devam_ = devam; }
        QVariant await_resume() const { return b->sonuc_.value_or(QVariant()); }
    };

    std::optional<QVariant> sonuc_;
    std::coroutine_handle<> devam_;
};
