#pragma once
// The profile of one person of the selected tree: the header (picture, years and age, badges,
// the kinship line), then the tabs of information, family and memories. The information tab
// holds the mask notice, the newborn card, the linked trees and outside links, "Temel
// bilgiler" and the biography, with the places the other person pages fill (kisi_rotalari).
//
// A reload updates what is on show in place: the old answer stays until the new one arrives,
// and the selected tab, each tab's scroll position and the focus stay. After any failed load
// the error stays for the rest of the screen's life, without a retry; the user leaves by Back.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>

#include "core/cerceve/ekran.h"
#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"
#include "widgets/secmeli_parca.h"

struct Baglam;
class Bolum;
class KaydirmaSayfasi;
class QBoxLayout;
class QTabWidget;
class UstBar;
class Yazi;

class KisiProfilEkrani : public Ekran {
    Q_OBJECT
public:
    KisiProfilEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn = nullptr);

    enum Sekme { BilgilerSekmesi, AileSekmesi, AnilarSekmesi };

    qint64 kisiId() const { return kisiId_; }
    // The last answer of `kisi_getir` (none before the first), its person and its rights.
    const Kayit& cevap() const { return cevap_; }
    Kayit kisi() const { return cevap_["kisi"]; }
    Kayit yetki() const { return cevap_["yetki"]; }

    // Takes a new answer and updates the built profile in place (the load road's apply).
    void cevapUygula(Kayit cevap);
    // After a write of the profile: the shared state again, then the profile.
    QCoro::Task<void> sonra();
    // Runs one write of the profile: on success shows `basariMetni` and reloads (sonra); on a
    // failure shows it. Nothing reaches the caller.
    QCoro::Task<void> is(std::function<QCoro::Task<void>()> eylem, QString basariMetni);
    // Puts the profile of another person of the tree in place of this one.
    void kisiyeGit(qint64 kisiId);

    QTabWidget* sekmeler() const { return sekmeler_; }
    KaydirmaSayfasi* bilgiler() const { return bilgiler_; }

    // The fixed width of the labels of "Temel bilgiler", at text scale 1.
    static constexpr int kEtiketGenisligi = 120;
    static constexpr qreal kAvatarBoyut = 44;

Q_SIGNALS:
    // A new answer was applied: the views of the profile's places refill from cevap().
    void cevapDegisti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    // A part made anew when what it shows changes (its key), dropped when it is not needed.
    struct AnahtarliParca {
        SecmeliParca yer;
        QString anahtar;
        template <class Yap>
        QWidget* ata(bool gerek, const QString& yeni, Yap yap);
    };
    struct BilgiSatiri {
        QWidget* satir = nullptr;
        Yazi* deger = nullptr;
    };

    QCoro::Task<Kayit> oku();
    void basligiKur(QBoxLayout* duzen);
    void bilgileriKur(QBoxLayout* duzen);
    QWidget* sekmeKur(const QString& ad, QWidget* icerik);
    QWidget* parcaYap(const Yuva<QWidget*(Baglam&, KisiProfilEkrani&)>& yuva);
    BilgiSatiri satirYap(QBoxLayout* duzen, const QString& etiket);
    void basligiDoldur();
    void bilgileriDoldur();
    void menuAc();

    Baglam& b_;
    qint64 kisiId_;
    Kayit cevap_;
    int secilenSekme_ = BilgilerSekmesi;  // kept across a build for another language or scale

    // Of the current build.
    QPointer<UstBar> bar_;
    QTabWidget* sekmeler_ = nullptr;
    KaydirmaSayfasi* bilgiler_ = nullptr;
    AnahtarliParca avatar_, akrabalikRozeti_, onayRozeti_, vefatRozeti_;
    Yazi* yillar_ = nullptr;
    Yazi* sizeGore_ = nullptr;
    AnahtarliParca maske_, bebek_, bagliAgaclar_, disBaglantilar_, ekBolum_;
    BilgiSatiri tamAd_, kizlikSoyadi_, lakap_, cinsiyet_, dogumTarihi_, dogumYeri_, vefatTarihi_, vefatYeri_,
        meslek_, ekleyen_;
    Bolum* biyografi_ = nullptr;
    Yazi* biyografiMetni_ = nullptr;
};

namespace kisi_profil_ekrani {
// `tarih` with its calendar note: the date alone, "{tarih} ({not})", or "({not})" alone.
QString takvimli(const QString& tarih, const QString& not_);
// Registers kisi_rotalari::profil.
void kaydet(Rotalar& rotalar);
}  // namespace kisi_profil_ekrani
