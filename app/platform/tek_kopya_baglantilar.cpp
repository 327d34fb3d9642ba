#include "platform/tek_kopya_baglantilar.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

// A message is one frame per connection: a 4-byte big-endian length, then the link in UTF-8
// (empty when the second start had none). Anything else is dropped.

namespace {

constexpr int baslikBoyu = 4;
constexpr int enCokBekleyen = 8;
constexpr int mesajSuresiMs = 3000;

QString varsayilanAd() {
    // The runtime folder is the user's own (0700), so no other user can squat the name.
    const QString klasor = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return klasor.isEmpty() ? QString() : klasor + QStringLiteral("/tarnelo-baglanti");
}

}  // namespace

TekKopyaBaglantilar::TekKopyaBaglantilar(QObject* ebeveyn, QString sunucuAdi)
    : GelenBaglantilar(ebeveyn), ad_(sunucuAdi.isEmpty() ? varsayilanAd() : std::move(sunucuAdi)) {}

TekKopyaBaglantilar::~TekKopyaBaglantilar() = default;

std::optional<QUrl> TekKopyaBaglantilar::baglantiCoz(const QByteArray& utf8) {
    if (utf8.isEmpty() || utf8.size() > enUzunMesaj) return std::nullopt;
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString metin = cozucu.decode(utf8);
    if (cozucu.hasError()) return std::nullopt;
    const QUrl adres(metin, QUrl::StrictMode);
    if (!adres.isValid() || adres.scheme() != u"tarnelo") return std::nullopt;
    return adres;
}

bool TekKopyaBaglantilar::baslat(const QList<QByteArray>& argumanlar) {
    QByteArray ham;
    for (const QByteArray& arguman : argumanlar) {
        if (auto adres = baglantiCoz(arguman)) {
            ilk_ = adres;
            ham = arguman;
            break;
        }
    }
    if (ad_.isEmpty() || sunucu_) return true;

    if (ham.isEmpty()) {
        // Only links are handed over: a start without one runs as a copy of its own, and the
        // copy already listening keeps receiving the links.
        if (dinleyenVar()) return true;
    } else if (gonder(ham)) {
        return false;
    }

    sunucu_ = new QLocalServer(this);
    sunucu_->setSocketOptions(QLocalServer::UserAccessOption);
    sunucu_->setMaxPendingConnections(enCokBekleyen);
    connect(sunucu_, &QLocalServer::newConnection, this, &TekKopyaBaglantilar::yeniBaglanti);
    // Nobody answered: whatever is left at the name belongs to a copy that is gone.
    QLocalServer::removeServer(ad_);
    if (!sunucu_->listen(ad_)) {
        qWarning("baglantilar: cannot listen: %s", qPrintable(sunucu_->errorString()));
        delete sunucu_;
        sunucu_ = nullptr;
        // Another copy may have started in between.
        if (gonder(ham)) return false;
    }
    return true;
}

bool TekKopyaBaglantilar::dinleyenVar() const {
    QLocalSocket soket;
    soket.connectToServer(ad_);
    const bool var = soket.waitForConnected(1000);
    soket.abort();
    return var;
}

bool TekKopyaBaglantilar::gonder(const QByteArray& baglanti) {
    QLocalSocket soket;
    soket.connectToServer(ad_);
    if (!soket.waitForConnected(1000)) return false;
    QByteArray cerceve(baslikBoyu, '\0');
    qToBigEndian<quint32>(quint32(baglanti.size()), cerceve.data());
    cerceve += baglanti;
    soket.write(cerceve);
    while (soket.bytesToWrite() > 0)
        if (!soket.waitForBytesWritten(1000)) return false;
    soket.disconnectFromServer();
    return true;
}

void TekKopyaBaglantilar::yeniBaglanti() {
    while (QLocalSocket* soket = sunucu_->nextPendingConnection()) {
        soket->setParent(this);
        connect(soket, &QLocalSocket::readyRead, this, [this, soket] { oku(soket); });
        connect(soket, &QLocalSocket::disconnected, soket, &QObject::deleteLater);
        // A peer that never finishes its frame is cut off.
        QTimer::singleShot(mesajSuresiMs, soket, [soket] { soket->abort(); });
        if (soket->bytesAvailable() > 0) oku(soket);
    }
}

void TekKopyaBaglantilar::oku(QLocalSocket* soket) {
    if (soket->bytesAvailable() < baslikBoyu) return;
    QByteArray baslik = soket->peek(baslikBoyu);
    const quint32 boy = qFromBigEndian<quint32>(baslik.constData());
    if (boy > quint32(enUzunMesaj)) {
        soket->abort();
        return;
    }
    if (soket->bytesAvailable() < baslikBoyu + qint64(boy)) return;
    soket->read(baslikBoyu);
    const QByteArray govde = soket->read(boy);
    const bool fazla = soket->bytesAvailable() > 0;
    // One frame per connection: nothing after it is read.
    disconnect(soket, &QLocalSocket::readyRead, this, nullptr);
    soket->disconnectFromServer();
    if (fazla || govde.isEmpty()) return;
    if (auto adres = baglantiCoz(govde)) Q_EMIT baglanti(*adres);
}
