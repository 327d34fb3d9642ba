#pragma once
// The surname page: anonymous, rounded counts about one surname over every tree of the service,
// which withholds them while too few trees carry it. And the person profile's buttons that lead
// beyond the own tree: the surname page, and a record search on the FamilySearch site that
// carries the name and the years only, and only once the user asks.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class QBoxLayout;
class QPushButton;
class QVBoxLayout;
class DonenHalka;
class Rotalar;
class SarmaDuzeni;
class SatirListesi;
class TnGirdi;
class Yazi;
struct Baglam;

namespace soyadi_ekrani {
// The share of the full width each period's bar takes: its count over the largest integer
// count (at least 1), never below 0.04.
QList<double> cubukOranlari(const Kayit& donemler);
// Registers agac_rotalari::soyadi and the profile's slot agac_rotalari::kisiDisBaglantilar.
void kaydet(Rotalar& rotalar);
}  // namespace soyadi_ekrani

// One period's bar: as wide as its share of the row, from the row's start.
class DonemCubugu : public QWidget {
    Q_OBJECT
public:
    explicit DonemCubugu(double oran, QWidget* ebeveyn = nullptr);
    double oran() const { return oran_; }
    void oranAta(double oran);
    QSize sizeHint() const override { return {120, 12}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double oran_;
};

class SoyadiEkrani : public Ekran {
    Q_OBJECT
public:
    SoyadiEkrani(Baglam& b, const QString& soyad, QWidget* ebeveyn = nullptr);

    bool mesgul() const { return mesgul_; }
    // The answer of the last successful search; none before one.
    const std::optional<Kayit>& sonuc() const { return sonuc_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> ara();
    void sonucDoldur();
    void durumGuncelle();
    // A heading over `icerik`, the two in one part that shows or hides as a whole.
    QWidget* bolumEkle(QBoxLayout* duzen, const QString& baslik, QWidget* icerik, QWidget* ebeveyn);

    Baglam& b_;
    std::optional<Kayit> sonuc_;
    bool mesgul_ = false;
    // Why the last search failed, while the result above stays from an earlier one.
    QString hata_;
    TnGirdi* alan_;

    // Of the current build: the result's parts are made once and filled from each answer.
    QPushButton* goster_ = nullptr;
    DonenHalka* halka_ = nullptr;
    Yazi* hataYazisi_ = nullptr;
    QWidget* sonucKutusu_ = nullptr;
    QWidget* yetersiz_ = nullptr;
    Yazi* yetersizMetni_ = nullptr;
    QWidget* tam_ = nullptr;
    Yazi* soyadBasligi_ = nullptr;
    QWidget* sayiKartlari_[2] = {};
    Yazi* sayilar_[2] = {};
    QWidget* yazilisBolumu_ = nullptr;
    SatirListesi* yazilislar_ = nullptr;
    QWidget* ulkeBolumu_ = nullptr;
    SatirListesi* ulkeler_ = nullptr;
    QWidget* yerBolumu_ = nullptr;
    SatirListesi* yerler_ = nullptr;
    QWidget* donemBolumu_ = nullptr;
    SatirListesi* donemler_ = nullptr;
};

// The profile's row of buttons for `kisi` (the profile's person map); nothing at all when the
// person has neither a surname nor a search address.
class KisiDisBaglantilar : public QWidget {
    Q_OBJECT
public:
    KisiDisBaglantilar(Baglam& b, const Kayit& kisi, QWidget* ebeveyn = nullptr);

    // The record search for a deceased, unmasked person with a given name and a surname: the
    // name and the birth and death years ±2, each value percent-encoded ("+" included).
    static std::optional<QUrl> familySearchUrl(const Kayit& kisi);
};
