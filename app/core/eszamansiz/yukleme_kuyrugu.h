#pragma once
// The session's file uploads: one at a time, in the order they were queued, across every
// screen that queues them and whether or not that screen is still open. One per session
// (Baglam::yuklemeler). Each upload is the session's work (OturumIsleri), so the session's end
// aborts the one under way, and those still waiting then end without sending anything.
//
//     // The screen guards itself after the await: a result that comes after it closed is
//     // dropped, while the upload itself runs to its end.
//     const Kayit medya = co_await b_.yuklemeler->ekle(agacId, yol, [self](double pay) {
//         if (self) self->ilerlemeGoster(pay);
//     });
//     if (!self) co_return;

#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <functional>
#include <memory>

#include "core/istemci/kayit.h"

class Api;
class OturumIsleri;

class YuklemeKuyrugu : public QObject {
    Q_OBJECT
public:
    YuklemeKuyrugu(Api* api, OturumIsleri* isler, QObject* ebeveyn = nullptr);

    // Queues the chunked upload (Api::medyaYukle) of the file at `yol` to the tree `agacId`: it
    // starts once every upload queued before it has ended, however that ended. Gives the media
    // item, or the upload's failure (IptalEdildi when the session ended first). `ilerleme`
    // hears the share of the file sent after each chunk. Dropping the returned task stops
    // nothing.
    QCoro::Task<Kayit> ekle(qint64 agacId, QString yol, std::function<void(double)> ilerleme = {});

    // Uploads queued and not yet ended.
    int bekleyen() const { return bekleyen_; }

private:
    static QCoro::Task<Kayit> yurut(QPointer<YuklemeKuyrugu> kuyruk, QFuture<void> onceki,
                                    std::shared_ptr<QPromise<void>> bitis, quint64 kusak, qint64 agacId,
                                    QString yol, std::function<void(double)> ilerleme);

    QPointer<Api> api_;
    QPointer<OturumIsleri> isler_;
    QFuture<void> son_;  // the end of the last upload queued
    quint64 kusak_ = 0;  // the session's number: it grows when a session ends
    int bekleyen_ = 0;
};
