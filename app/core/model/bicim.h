#pragma once
// The user's two display preferences, taken from the account settings: the date format and
// the order of given name and surname. Every date and name formatter reads them, and a
// change redraws every screen (connect to `degisti`).

#include <QObject>
#include <QString>

#include "core/istemci/kayit.h"

class Bicim : public QObject {
    Q_OBJECT
public:
    // One per session, in its context.
    explicit Bicim(QObject* ebeveyn = nullptr);

    // "gg.aa.yyyy", "gg/aa/yyyy", "aa/gg/yyyy", "yyyy-aa-gg", or empty for the default.
    QString tarihBicimi() const { return tarihBicimi_; }
    // "ad_soyad", "soyad_ad", or empty for the default.
    QString adSirasi() const { return adSirasi_; }

    // Takes `tarih_bicimi` and `ad_sirasi` from an account settings map (or none). Values
    // outside the known ones fall back to the default. Nothing happens when the texts
    // equal the held ones; otherwise `degisti` is emitted, even if the stored result is
    // the same as before (an unknown format replacing the default).
    void uygula(const Kayit& ayarlar);

Q_SIGNALS:
    void degisti();

private:
    QString tarihBicimi_;
    QString adSirasi_;
};
