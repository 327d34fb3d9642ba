#pragma once
// Incoming "tarnelo:" links and the single running copy. The first copy listens on a local
// socket that only its user can reach; a second start hands its link to it and quits.

#include <QByteArray>
#include <QList>

#include "platform/platform.h"

class QLocalServer;
class QLocalSocket;

class TekKopyaBaglantilar : public GelenBaglantilar {
    Q_OBJECT
public:
    // `sunucuAdi` is the socket's name or path; empty means the user's runtime folder.
    explicit TekKopyaBaglantilar(QObject* ebeveyn = nullptr, QString sunucuAdi = {});
    ~TekKopyaBaglantilar() override;

    // Reads the initial link from the program's arguments and takes the single-copy place.
    // False when another copy runs and was handed the link: the caller then quits with 0. A
    // start without a link always runs.
    bool baslat(const QList<QByteArray>& argumanlar);

    std::optional<QUrl> ilkBaglanti() const override { return ilk_; }

    // A "tarnelo:" link as delivered, none for anything else.
    static std::optional<QUrl> baglantiCoz(const QByteArray& utf8);

    static constexpr int enUzunMesaj = 4096;

private:
    bool gonder(const QByteArray& baglanti);
    bool dinleyenVar() const;
    void yeniBaglanti();
    void oku(QLocalSocket* soket);

    QString ad_;
    QLocalServer* sunucu_ = nullptr;
    std::optional<QUrl> ilk_;
};
