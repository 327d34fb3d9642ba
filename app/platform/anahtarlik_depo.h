#pragma once
// Secure storage over the desktop's Secret Service (qtkeychain). Never falls back to a file
// in the clear: without a usable keyring every read gives none and every write fails.

#include <QObject>
#include <coroutine>
#include <deque>

#include "platform/platform.h"

class AnahtarlikDepo : public QObject, public GuvenliDepo {
    Q_OBJECT
public:
    explicit AnahtarlikDepo(QObject* ebeveyn = nullptr, QString servis = QStringLiteral("tarnelo"));

    QCoro::Task<std::optional<QString>> oku(QString anahtar) override;
    QCoro::Task<bool> yaz(QString anahtar, QString deger) override;
    QCoro::Task<bool> sil(QString anahtar) override;

private:
    // One keyring job at a time, in call order: a write and a delete of the same entry must
    // never overtake each other.
    struct SiraBekleyici {
        AnahtarlikDepo* depo;
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> devam) { depo->bekleyenler_.push_back(devam); }
        void await_resume() const noexcept {}
    };
    SiraBekleyici siraAl() { return SiraBekleyici{this}; }
    void siraBirak();

    QString servis_;
    bool mesgul_ = false;
    std::deque<std::coroutine_handle<>> bekleyenler_;
};
