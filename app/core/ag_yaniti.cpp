#include "core/ag_yaniti.h"

#include <QCoroNetworkReply>
#include <QTimer>

namespace ag_yaniti {

QCoro::Task<Yanit> bekle(QNetworkReply* yanit, std::chrono::milliseconds sure) {
    Yanit sonuc;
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
    const QVariant durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    sonuc.hata = yanit->error();
    sonuc.zamanAsimi = asti;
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
