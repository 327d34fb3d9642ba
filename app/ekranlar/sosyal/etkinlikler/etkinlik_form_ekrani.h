#pragma once
// Creates a family event or edits one: a title, the start and an optional end as wall-clock
// times of the chosen zone, the zone, a place, a description and who may see it. The times are
// sent as entered, with the zone's name, so an untouched save names the same instants. Closes
// with true after a save.

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Dugme;
class IkonDugme;
class ListeSatiri;
class QComboBox;
class QPlainTextEdit;
class Rotalar;
class SatirliAlan;
class TnGirdi;
class Yazi;
struct Baglam;

class EtkinlikFormEkrani : public Ekran {
    Q_OBJECT
public:
    // `etkinlik` none: a new event.
    EtkinlikFormEkrani(Baglam& b, Kayit etkinlik, QWidget* ebeveyn = nullptr);

    std::optional<QDateTime> baslangic() const { return baslangic_; }
    std::optional<QDateTime> bitis() const { return bitis_; }
    QString dilim() const { return dilim_; }
    QString gorunurluk() const { return gorunurluk_; }
    std::optional<qint64> kolId() const { return kolId_; }
    bool mesgul() const { return mesgul_; }

    TnGirdi* baslikAlani() const { return baslik_; }
    QComboBox* dilimler() const { return dilimSecici_; }

    // Picks the start or the end through the date and then the time picker.
    QCoro::Task<> sec(bool baslangicMi);
    QCoro::Task<> kaydet();

Q_SIGNALS:
    void kaydetBitti();  // after each save that sent a request (for tests)

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QString goster(const std::optional<QDateTime>& an) const;

    Baglam& b_;
    const Kayit kayit_;
    const bool duzenleme_;
    std::optional<QDateTime> baslangic_;
    std::optional<QDateTime> bitis_;
    QString dilim_;
    QString gorunurluk_ = QStringLiteral("aile");
    std::optional<qint64> kolId_;
    bool mesgul_ = false;

    TnGirdi* baslik_;
    TnGirdi* yer_;
    SatirliAlan* aciklama_;
    QComboBox* dilimSecici_;
    QComboBox* kolSecici_;

    ListeSatiri* baslangicSatiri_ = nullptr;
    ListeSatiri* bitisSatiri_ = nullptr;
    IkonDugme* kaldir_ = nullptr;
    Dugme* tumAile_ = nullptr;
    Dugme* kol_ = nullptr;
    QWidget* kolAlani_ = nullptr;
    Dugme* kaydet_ = nullptr;
};

namespace etkinlik_form_ekrani {
// The picker's contents: a calendar over 1 January five years before `bugun`'s year to 1 January
// five years after, at `gun` when it is in that range; and a 24-hour time at `saat`. Each gives
// its pick to Gezgin::kapat (a QDate, a QTime).
QWidget* tarihIcerigi(const QDate& gun, const QDate& bugun);
QWidget* saatIcerigi(const QTime& saat);

// Registers sosyal_rotalari::etkinlikForm, pushed on the session's navigator.
void kaydet(Rotalar& rotalar);
}  // namespace etkinlik_form_ekrani
