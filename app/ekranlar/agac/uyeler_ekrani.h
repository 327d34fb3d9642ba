#pragma once
// The members of the selected tree with their roles, and what one member can do towards
// another (message, mute, block, unblock, report). From role level 3 the tree's pending
// invitations too, with their cancel, and the general invitation link to share.

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Bicim;
class KaydirmaSayfasi;
class ListeSatiri;
class SatirListesi;
class YuzenDugme;
struct Baglam;

namespace uyeler_ekrani {

// One entry of a member's menu.
enum class Islem { Mesaj, Sessiz, Engelle, EngelKaldir, Sikayet };

// The menu of `uye`, in its order; empty for a member without an account.
QList<Islem> menu(const Kayit& uye);
QString islemMetni(Islem islem);

// The expiry of an invitation, read as local time after its first blank becomes "T"; none
// when it cannot be read.
std::optional<QDateTime> sonKullanma(const QString& metin);
// Still pending at `simdi`: neither accepted nor cancelled, and expiring later.
bool bekliyor(const Kayit& davet, const QDateTime& simdi);
// "katkici · 1 Ocak 2099'e kadar".
QString davetAltBasligi(const Bicim& bicim, const Kayit& davet);
// The text shared with the general invitation link.
QString paylasimMetni(const QString& agac, const QString& url);

}  // namespace uyeler_ekrani

class UyelerEkrani : public Ekran {
    Q_OBJECT
public:
    explicit UyelerEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    const std::vector<Kayit>& uyeler() const { return uyeler_; }
    const std::vector<Kayit>& davetler() const { return davetler_; }

    QCoro::Task<void> uyeIslem(Kayit uye, uyeler_ekrani::Islem islem);
    QCoro::Task<void> iptalEt(qint64 davetId);
    QCoro::Task<void> genelDavet();

Q_SIGNALS:
    // After each load (yuklemeBitti), member action, cancel or general link has ended (for tests).
    void islemBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    struct Okunan {
        std::vector<Kayit> uyeler;
        std::vector<Kayit> davetler;  // the pending ones
    };
    QCoro::Task<Okunan> oku();
    void satirlariDoldur();
    static QString uyeAnahtari(const Kayit& uye);
    ListeSatiri* uyeSatiriYap(QWidget* ebeveyn);
    void uyeyiDoldur(ListeSatiri* satir, const Kayit& uye);
    ListeSatiri* davetSatiriYap(QWidget* ebeveyn);
    void davetiDoldur(ListeSatiri* satir, const Kayit& davet);

    Baglam& b_;
    std::vector<Kayit> uyeler_;
    std::vector<Kayit> davetler_;

    // Of the current build.
    KaydirmaSayfasi* sayfa_ = nullptr;
    SatirListesi* uyeListesi_ = nullptr;
    QWidget* davetBolumu_ = nullptr;
    SatirListesi* davetListesi_ = nullptr;
    YuzenDugme* davetDugmesi_ = nullptr;
};
