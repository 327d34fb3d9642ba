#include "core/istemci/ag_yaniti.h"

#include <QPointer>
#include <QTimer>
#include <coroutine>
#include <memory>

namespace ag_yaniti {

namespace {

// Resumes once the reply has finished, or once it is deleted unfinished (its manager went
// first, at the end of the run): a coroutine left waiting on a reply that never finishes would
// never end, and its frame would leak.
struct Bitis {
    QNetworkReply* yanit;
    bool& silindi;

    bool await_ready() const noexcept { return yanit->isFinished(); }
    void await_suspend(std::coroutine_handle<> devam) {
        struct Durum {
            std::coroutine_handle<> devam;
            QMetaObject::Connection bitti, gitti;
            void surdur() {
                QObject::disconnect(bitti);
                QObject::disconnect(gitti);
                if (auto d = std::exchange(devam, {})) d.resume();
            }
        };
        auto durum = std::make_shared<Durum>();
        durum->devam = devam;
        bool* silindiMi = &silindi;
        durum->bitti = QObject::connect(yanit, &QNetworkReply::finished, [durum] { durum->surdur(); });
        durum->gitti = QObject::connect(yanit, &QObject::destroyed, [durum, silindiMi] {
            *silindiMi = true;
            durum->surdur();
        });
    }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<Yanit> bekle(QNetworkReply* yanit, std::chrono::milliseconds sure, const QObject* sahip,
                         qint64 sinir) {
    Yanit sonuc;
    const bool sahipli = sahip != nullptr;
    QPointer<const QObject> sahibi(sahip);
    bool iptal = false;
    QMetaObject::Connection izleme;
    if (sahip) {
        // A widget tells of its end before it is gone (its pointers still answer): the abort
        // waits for the event loop, so the coroutine resumes only once its owner is no more.
        // `iptal` lives in this coroutine's frame, which disconnects before it ends.
        izleme = QObject::connect(
            sahip, &QObject::destroyed, yanit, [yanit, &iptal] {  // clazy:exclude=lambda-in-connect
                iptal = true;
                QMetaObject::invokeMethod(yanit, &QNetworkReply::abort, Qt::QueuedConnection);
            });
    }
    QTimer zamanlayici;
    zamanlayici.setSingleShot(true);
    bool asti = false;
    QObject::connect(&zamanlayici, &QTimer::timeout, yanit, [yanit, &asti] {
        asti = true;
        yanit->abort();
    });
    bool buyuk = false;
    // Checked as the bytes come, so an endless body stops at the limit instead of at the
    // deadline; a declared length past it stops before the body.
    auto sinirDenetle = [yanit, sinir, &buyuk] {
        const QVariant uzunluk = yanit->header(QNetworkRequest::ContentLengthHeader);
        if (yanit->bytesAvailable() > sinir || (uzunluk.isValid() && uzunluk.toLongLong() > sinir)) {
            buyuk = true;
            yanit->abort();
        }
    };
    QObject::connect(yanit, &QNetworkReply::metaDataChanged, yanit, sinirDenetle);
    QObject::connect(yanit, &QIODevice::readyRead, yanit, sinirDenetle);
    bool silindi = false;
    if (!yanit->isFinished()) {
        zamanlayici.start(sure);
        co_await Bitis{yanit, silindi};
        zamanlayici.stop();
    }
    QObject::disconnect(izleme);  // the frame that `iptal` lives in ends with this call
    if (silindi) {
        // Deleted with its manager: no answer, and nothing of the reply is left to read.
        sonuc.hata = QNetworkReply::OperationCanceledError;
        sonuc.iptal = iptal || (sahipli && !sahibi);
        co_return sonuc;
    }
    const QVariant durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    sonuc.hata = yanit->error();
    sonuc.zamanAsimi = asti;
    sonuc.cokBuyuk = buyuk || yanit->bytesAvailable() > sinir;
    QObject::disconnect(yanit, &QNetworkReply::metaDataChanged, nullptr, nullptr);
    QObject::disconnect(yanit, &QIODevice::readyRead, nullptr, nullptr);
    // An owner gone by the time the answer is read counts as gone before it: nothing is kept.
    sonuc.iptal = iptal || (sahipli && !sahibi);
    if (sonuc.iptal) {
        yanit->deleteLater();
        co_return sonuc;
    }
    // Errors below 200 are the connection's and the proxy's: no answer came back. Higher ones
    // are HTTP statuses, which are answers like any other.
    const bool baglantiHatasi = sonuc.hata != QNetworkReply::NoError && int(sonuc.hata) < 200;
    if (!asti && !sonuc.cokBuyuk && !baglantiHatasi && durum.isValid()) {
        sonuc.geldi = true;
        sonuc.durum = durum.toInt();
        sonuc.govde = yanit->readAll();
        sonuc.basliklar = yanit->rawHeaderPairs();
    }
    yanit->deleteLater();
    co_return sonuc;
}

}  // namespace ag_yaniti
