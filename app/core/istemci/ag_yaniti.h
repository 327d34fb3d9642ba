#pragma once
// Waiting for a network reply under a deadline on the whole exchange (Qt's own transfer
// time-out only measures silence).

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkReply>
#include <chrono>

namespace ag_yaniti {

struct Yanit {
    bool geldi = false;  // an HTTP answer arrived, whatever its status
    int durum = 0;
    QByteArray govde;
    QList<QNetworkReply::RawHeaderPair> basliklar;  // as the answer gave them
    QNetworkReply::NetworkError hata = QNetworkReply::NoError;
    bool zamanAsimi = false;
    bool iptal = false;     // the owner went first and the reply was aborted
    bool cokBuyuk = false;  // the body passed the limit; reading stopped there
};

// Far above the largest real answer of each kind; a body past it is refused, not kept.
inline constexpr qint64 kVarsayilanSinir = 16LL * 1024 * 1024;
inline constexpr qint64 kBuyukSinir = 256LL * 1024 * 1024;

// Awaits `yanit`, aborting it once `sure` has passed, or as soon as `sahip` (when given) is
// destroyed, or once its body passes `sinir` bytes; the reply is deleteLater()-ed.
QCoro::Task<Yanit> bekle(QNetworkReply* yanit, std::chrono::milliseconds sure, const QObject* sahip = nullptr,
                         qint64 sinir = kVarsayilanSinir);

}  // namespace ag_yaniti
