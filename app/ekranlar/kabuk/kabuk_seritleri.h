#pragma once
// The strips above the shell's tabs: what is to be shown (a list of entries worked out from the
// shared state and the offline flag) and one view that lays the entries out, keeping the strip of
// each kind that stays (its focus and accessible object with it).

#include <QList>
#include <QString>
#include <optional>

#include "widgets/satir_listesi.h"

class Bicim;
class Durum;

namespace kabuk_seritleri {

enum class Tur { Cevrimdisi, Silme, Telefon };

struct Serit {
    Tur tur;
    QString metin;
    bool iptalVar = false;  // the deletion strip's cancel button, for the tree's owner

    bool operator==(const Serit&) const = default;
};

// The date and time shown for a scheduled deletion ("5 Mart 2025 14:30"); empty when the
// value is too short to hold a date, and then there is no strip.
QString silmeTarihi(const Bicim& bicim, const QString& silmePlanlanan);

// The strips in the order they are shown: offline, deletion, phone.
QList<Serit> seritler(const Durum& durum, const Bicim& bicim, bool cevrimdisi);

}  // namespace kabuk_seritleri

class KabukSeritleri : public SatirListesi {
    Q_OBJECT
public:
    explicit KabukSeritleri(QWidget* ebeveyn = nullptr);

    // Lays out `seritler` in place of what was shown; `mesgul` disables the cancel button.
    // False, touching nothing, when that is what is shown already.
    bool goster(const QList<kabuk_seritleri::Serit>& seritler, bool mesgul);

Q_SIGNALS:
    void silmeIptalIstendi();
    void telefonDogrulaIstendi();

private:
    class SeritSatiri;
    SeritSatiri* seritYap(QWidget* ebeveyn);
    void seritDoldur(SeritSatiri* serit, const Kayit& s);

    std::optional<QList<kabuk_seritleri::Serit>> gosterilen_;  // none before the first
    bool mesgul_ = false;
};
