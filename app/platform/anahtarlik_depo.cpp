#include "platform/anahtarlik_depo.h"

#include <qt6keychain/keychain.h>

#include <QScopeGuard>
#include <QTimer>

namespace {

// Starts the job only once the coroutine waits, since a job may finish inside start(), and
// resumes from the event loop rather than from inside the keychain's own signal.
struct IsBekleyici {
    QKeychain::Job* is;
    QObject* baglam;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> devam) {
        QObject::connect(
            is, &QKeychain::Job::finished, baglam,
            [devam, baglam = baglam] { QTimer::singleShot(0, baglam, [devam] { devam.resume(); }); },
            Qt::SingleShotConnection);
        is->start();
    }
    void await_resume() const noexcept {}
};

template <typename Is>
Is* isYap(const QString& servis, const QString& anahtar) {
    auto* is = new Is(servis);
    is->setAutoDelete(false);
    is->setInsecureFallback(false);
    is->setKey(anahtar);
    return is;
}

void uyar(const char* islem, const QKeychain::Job* is) {
    // The error text names the backend's problem, never the value.
    qWarning("anahtarlik: %s failed (%d): %s", islem, int(is->error()), qPrintable(is->errorString()));
}

}  // namespace

AnahtarlikDepo::AnahtarlikDepo(QObject* ebeveyn, QString servis)
    : QObject(ebeveyn), servis_(std::move(servis)) {}

bool AnahtarlikDepo::SiraBekleyici::await_ready() noexcept {
    if (depo->mesgul_) return false;
    depo->mesgul_ = true;
    return true;
}

void AnahtarlikDepo::siraBirak() {
    if (bekleyenler_.empty()) {
        mesgul_ = false;
        return;
    }
    // The turn passes straight to the next caller; mesgul_ stays set.
    auto sonraki = bekleyenler_.front();
    bekleyenler_.pop_front();
    QTimer::singleShot(0, this, [sonraki] { sonraki.resume(); });
}

QCoro::Task<std::optional<QString>> AnahtarlikDepo::oku(QString anahtar) {
    co_await siraAl();
    auto birak = qScopeGuard([this] { siraBirak(); });
    auto* is = isYap<QKeychain::ReadPasswordJob>(servis_, anahtar);
    auto temizle = qScopeGuard([is] { is->deleteLater(); });
    co_await IsBekleyici{is, this};
    if (is->error() == QKeychain::NoError) co_return is->textData();
    if (is->error() != QKeychain::EntryNotFound) uyar("read", is);
    co_return std::nullopt;
}

QCoro::Task<bool> AnahtarlikDepo::yaz(QString anahtar, QString deger) {
    co_await siraAl();
    auto birak = qScopeGuard([this] { siraBirak(); });
    auto* is = isYap<QKeychain::WritePasswordJob>(servis_, anahtar);
    auto temizle = qScopeGuard([is] { is->deleteLater(); });
    is->setTextData(deger);
    co_await IsBekleyici{is, this};
    if (is->error() == QKeychain::NoError) co_return true;
    uyar("write", is);
    co_return false;
}

QCoro::Task<bool> AnahtarlikDepo::sil(QString anahtar) {
    co_await siraAl();
    auto birak = qScopeGuard([this] { siraBirak(); });
    auto* is = isYap<QKeychain::DeletePasswordJob>(servis_, anahtar);
    auto temizle = qScopeGuard([is] { is->deleteLater(); });
    co_await IsBekleyici{is, this};
    // Deleting what is not there leaves the store as the caller wants it.
    if (is->error() == QKeychain::NoError || is->error() == QKeychain::EntryNotFound) co_return true;
    uyar("delete", is);
    co_return false;
}
