#pragma once
// What the AI screens share: how a job record reads (its status text, whether it runs), the
// start answer of a job, the jobs a screen takes up when it opens, the date-estimate card and
// the notice of the AI drafts. A job record is the service's `is` map; none stands for no job.

#include <QFrame>
#include <QString>
#include <vector>

#include "core/istemci/kayit.h"

class Yazi;

namespace yz {

// "" for no job and for a ready, empty or unknown one; the queue place, the working notice, or
// the failure text as the service sent it.
QString yzDurumMetni(const Kayit& is);
// Queued or being processed: the buttons that start a job wait meanwhile.
bool yzCalisiyor(const Kayit& is);
bool yzHatali(const Kayit& is);
QString yzNot();

// The job id of a start answer, a JSON integer; any other value is refused.
qint64 isKimligi(const Kayit& cevap);
// What a screen shows until the first poll answers: queued at the answer's place, of `tur`
// when given.
Kayit baslangicKaydi(const Kayit& cevap, const QString& tur = {});

// The jobs a screen finds open when it opens, from `yz_islerim`'s `isler` (newest first).
struct Devralim {
    Kayit izlenecek;              // the job to follow; none when nothing runs
    std::vector<Kayit> hazirlar;  // ready jobs whose result is shown at once, in showing order
};
// A photo's reading: the first running reading or date job, and the first ready date job.
Devralim okumaDevral(const Kayit& isler);
// A life story: the first running job; only without one, the first ready job.
Devralim hikayeDevral(const Kayit& isler);
// The chat: the first running job of the whole list, and the ready ones of the first three,
// oldest first.
Devralim sohbetDevral(const Kayit& isler);

// The date estimate's period: one value, start–end, or "Tahmin edilemedi".
QString tarihDonemi(const Kayit& sonuc);
// The confidence's label (the three known values translated, any other as sent).
QString guvenEtiketi(const QString& guven);

}  // namespace yz

// The card of a date estimate (a `sonuc` of a "tarih" job), in the discover look; doldur shows
// another estimate in the same card.
class TarihKarti : public QFrame {
    Q_OBJECT
public:
    explicit TarihKarti(const Kayit& sonuc, QWidget* ebeveyn = nullptr);
    void doldur(const Kayit& sonuc);

    Yazi* donem() const { return donem_; }
    Yazi* guven() const { return guven_; }
    Yazi* aciklama() const { return aciklama_; }

private:
    Yazi* donem_;
    Yazi* guven_;
    Yazi* aciklama_;
};

namespace yz {
TarihKarti* yzTarihKarti(const Kayit& sonuc, QWidget* ebeveyn = nullptr);
}  // namespace yz
