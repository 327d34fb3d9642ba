#include "core/istemci/ag_yaniti.h"

#include <QCoroNetworkReply>
#include <QPointer>
#include <QTimer>

namespace ag_yaniti {

QCoro::Task<Yanit> bekle(QNetworkReply* yanit, std::chrono::milliseconds sure, const QObject* sahip,
                         qint64 sinir) {
    Yanit sonuc;
    const bool sahipli = sahip != nullptr;
    QPointer<const QObject> sahibi(sahip);
    bool iptal = false;
    QMetaObject::Connection izleme;
    if (sahip) {
        izleme = QObject::connect(sahip, &QObject::destroyed, yanit, [yanit, &iptal] {
            iptal = true;
            yanit->abort();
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
    if (!yanit->isFinished()) {
        zamanlayici.start(sure);
        co_await yanit;
        zamanlayici.stop();
    }
    QObject::disconnect(izleme);  // the frame that `iptal` lives in ends with this call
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
