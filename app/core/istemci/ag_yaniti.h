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
    bool iptal = false;  // the owner went first and the reply was aborted
};

// Awaits `yanit`, aborting it once `sure` has passed, or as soon as `sahip` (when given) is
// destroyed; the reply is deleteLater()-ed.
QCoro::Task<Yanit> bekle(QNetworkReply* yanit, std::chrono::milliseconds sure,
                         const QObject* sahip = nullptr);

}  // namespace ag_yaniti
