#pragma once
// "Ailenin yolculuğu": where the selected tree's people were born, lived, moved to and are
// buried: a note on the locations' precision, the migration map, one card per country and a
// timeline of every place record. Every person named opens that person's profile. Loads once
// when made and again on F5 or the bar's refresh; the map keeps its own points throughout.

#include <QCoroTask>
#include <QPointer>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "ekranlar/agac/goc_haritasi.h"

struct Baglam;
class KaydirmaSayfasi;
class ListeSatiri;
class QVBoxLayout;
class Rotalar;
class SatirListesi;

class AileYolculuguEkrani : public Ekran {
    Q_OBJECT
public:
    explicit AileYolculuguEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // The reload of F5 and the bar's button; none once a failure is shown, which stays.
    void yenile();
    QString hataMetni() const;
    GocHaritasi* harita() const { return harita_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    QCoro::Task<Kayit> oku();
    ListeSatiri* zamanSatiriYap(QWidget* ebeveyn);
    void zamanSatiriDoldur(ListeSatiri* satir, const Kayit& k);

    Baglam& b_;
    std::optional<Kayit> cevap_;
    QPointer<GocHaritasi> harita_;  // made with the first content; kept across builds and reloads

    // Of the current build.
    QPointer<KaydirmaSayfasi> sayfa_;
    QPointer<QVBoxLayout> haritaYeri_;
    QPointer<SatirListesi> ulkeler_;
    QPointer<SatirListesi> zaman_;
};

namespace aile_yolculugu {
// The timeline's order: by the text of `baslangic`, else of `bitis`, else "9999", as text;
// ties keep the service's order. Indexes into `kayitlar`.
QList<int> zamanSirasi(const Kayit& kayitlar);
// A record's kind as the timeline names it: the service's label in `turler`, else ours, else
// the kind itself; "" without a kind.
QString turEtiketi(const QString& tur, const Kayit& turler);
// A country card's years: `ilk_yil` and `son_yil` without nulls or a repeat, joined by " – ".
QString ulkeYillari(const Kayit& ulke);

// Registers agac_rotalari::aileYolculugu, pushed on the session's navigator.
void kaydet(Rotalar& rotalar);
}  // namespace aile_yolculugu
