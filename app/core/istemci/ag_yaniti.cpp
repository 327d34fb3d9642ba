#include "core/istemci/ag_yaniti.h"

#include <QCoroNetworkReply>
#include <QPointer>
#include <QTimer>

namespace ag_yaniti {

QCoro::Task<Yanit> bekle(QNetworkReply* yanit, std::chrono::milliseconds sure, const QObject* sahip) {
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
    if (!yanit->isFinished()) {
        zamanlayici.start(sure);
        co_await yanit;
        zamanlayici.stop();
    }
    QObject::disconnect(izleme);  // the frame that `iptal` lives in ends with this call
    const QVariant durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    sonuc.hata = yanit->error();
    sonuc.zamanAsimi = asti;
    // An owner gone by the time the answer is read counts as gone before it: nothing is kept.
    sonuc.iptal = iptal || (sahipli && !sahibi);
    if (sonuc.iptal) {
        yanit->deleteLater();
        co_return sonuc;
    }
    // Errors below 200 are the connection's and the proxy's: no answer came back. Higher ones
    // are HTTP statuses, which are answers like any other.
    const bool baglantiHatasi = sonuc.hata != QNetworkReply::NoError && int(sonuc.hata) < 200;
    if (!asti && !baglantiHatasi && durum.isValid()) {
        sonuc.geldi = true;
        sonuc.durum = durum.toInt();
        sonuc.govde = yanit->readAll();
        sonuc.basliklar = yanit->rawHeaderPairs();
    }
    yanit->deleteLater();
    co_return sonuc;
}

}  // namespace ag_yaniti
