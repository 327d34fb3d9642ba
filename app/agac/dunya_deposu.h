#pragma once
// The world outline the migration maps draw on, for the session: downloaded once over the
// session's network access and kept (in memory and in a disk cache of its own), shared by every
// map; several maps asking at once wait on the one download.

#include <QCoroTask>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>

#include "agac/goc_ressami.h"

class QNetworkAccessManager;
class QNetworkDiskCache;

class DunyaDeposu : public QObject {
    Q_OBJECT
public:
    // `koken` is the service origin the outline is read from; `klasor` the disk cache's folder.
    DunyaDeposu(QNetworkAccessManager* ag, const QString& koken, const QString& klasor,
                QObject* ebeveyn = nullptr);

    // The outline: the one kept, else the disk copy, else downloaded; null when none could be had.
    QCoro::Task<std::shared_ptr<const goc_ressami::Dunya>> dunya();
    // Drops the kept outline and its disk copy: the next ask downloads it again.
    void unut();

    // The download's deadline on the whole exchange; tests shorten it.
    std::chrono::milliseconds sure{40000};

private:
    QCoro::Task<> indir();
    std::shared_ptr<const goc_ressami::Dunya> diskten();

    QNetworkAccessManager* ag_;
    QNetworkDiskCache* disk_;
    QUrl adres_;
    std::shared_ptr<const goc_ressami::Dunya> dunya_;
    // The download under way, which every asker waits on. A promise, not a signal of this
    // store: the store going ends the promise unkept, so no asker is left suspended for ever.
    std::shared_ptr<QPromise<void>> indirme_;
};
