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
#include "ekranlar/agac/govde_yigini.h"

struct Baglam;
class KaydirmaSayfasi;
class QBoxLayout;
class QVBoxLayout;
class Rotalar;
class Yazi;

class AileYolculuguEkrani : public Ekran {
    Q_OBJECT
public:
    explicit AileYolculuguEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    QCoro::Task<void> yukle();
    QString hataMetni() const { return hata_; }
    GocHaritasi* harita() const { return harita_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void ulkelerDoldur(const Kayit& ulkeler);
    void zamanDoldur(const Kayit& kayitlar, const Kayit& turler);

    Baglam& b_;
    std::optional<Kayit> cevap_;
    QString hata_;
    bool yukleniyor_ = false;
    QPointer<GocHaritasi> harita_;  // made with the first content; kept across builds and reloads

    // Of the current build.
    govde_yigini::Yigin govde_{};
    QPointer<QWidget> bosSayfa_, icerik_;
    QPointer<KaydirmaSayfasi> sayfa_;
    QPointer<QVBoxLayout> haritaYeri_;
    QPointer<QBoxLayout> serit_;
    QPointer<QVBoxLayout> zaman_;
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
