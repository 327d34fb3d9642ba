/*
 * Serves the parsed outline from the cheapest source: the pointer in memory, then the body in the
 * disk cache, then a GET. An asker that finds neither copy starts the download or joins the one
 * running, and rereads the member once the promise finishes. Failure leaves that member null, so a
 * later ask tries disk and network again. Coroutines here hold a QPointer to the store and check
 * it after each wait before touching members.
 */
#include "agac/dunya_deposu.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QPointer>
#include <utility>

#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/soz.h"
#include "core/istemci/ag_yaniti.h"

DunyaDeposu::DunyaDeposu(QNetworkAccessManager* ag, const QString& koken, const QString& klasor,
                         QObject* ebeveyn)
    : QObject(ebeveyn),
      ag_(ag),
      disk_(new QNetworkDiskCache(this)),
      adres_(koken + QStringLiteral("/assets/tarnelo/harita/dunya.json")) {
    QDir().mkpath(klasor);
    QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    disk_->setCacheDirectory(klasor);
    disk_->setMaximumCacheSize(64LL * 1024 * 1024);
}

QCoro::Task<std::shared_ptr<const goc_ressami::Dunya>> DunyaDeposu::dunya() {
    if (!dunya_) dunya_ = diskten();
    // Copies, never the member itself: g++ 12 moves from a member named in co_return.
    if (dunya_) co_return std::shared_ptr<const goc_ressami::Dunya>(dunya_);
    QPointer<DunyaDeposu> self(this);
    if (!indirme_) {
        indirme_ = std::make_shared<QPromise<void>>();
        indirme_->start();
        gorev::baslat(indir());
    }
    // A local, not a temporary in the awaited call: g++ 12 may destroy that one twice.
    const QFuture<void> bitti = indirme_->future();
    co_await soz::bekle(bitti);
    // The session ended meanwhile: nothing to draw on.
    if (!self) co_return std::shared_ptr<const goc_ressami::Dunya>();
    co_return std::shared_ptr<const goc_ressami::Dunya>(dunya_);
}

std::shared_ptr<const goc_ressami::Dunya> DunyaDeposu::diskten() {
    // The caller owns the device data() returns; it is null when nothing is stored for the
    // address.
    std::unique_ptr<QIODevice> kopya(disk_->data(adres_));
    if (!kopya) return nullptr;
    auto d = goc_ressami::dunyaCoz(kopya->readAll());
    if (!d) return nullptr;
    return std::make_shared<const goc_ressami::Dunya>(std::move(*d));
}

QCoro::Task<> DunyaDeposu::indir() {
    QPointer<DunyaDeposu> self(this);
    QNetworkRequest r(adres_);
    // A redirect is not followed: its 3xx status fails the 200 test below and counts as no
    // outline.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const auto yanit = co_await ag_yaniti::bekle(ag_->get(r), sure, this);
    if (!self) co_return;
    std::shared_ptr<const goc_ressami::Dunya> dunya;
    if (yanit.geldi && yanit.durum == 200 && !yanit.zamanAsimi) {
        if (auto d = goc_ressami::dunyaCoz(yanit.govde)) {
            dunya = std::make_shared<const goc_ressami::Dunya>(std::move(*d));
            QNetworkCacheMetaData bilgi;
            bilgi.setUrl(adres_);
            bilgi.setSaveToDisk(true);
            // Only a body that parsed gets here, so a bad reply never replaces the disk copy.
            if (QIODevice* yaz = disk_->prepare(bilgi)) {
                yaz->write(yanit.govde);
                disk_->insert(yaz);
            }
        }
    }
    dunya_ = std::move(dunya);
    // The result is stored and the member emptied before finish(), so woken askers read the
    // outcome and a new ask after a failure starts its own download.
    if (const auto bitti = std::exchange(indirme_, nullptr)) bitti->finish();
}

void DunyaDeposu::unut() {
    dunya_.reset();
    disk_->remove(adres_);
}
