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
class QFrame;
class QVBoxLayout;
class Yazi;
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
    bool yukleniyor() const { return yukleniyor_; }

    QCoro::Task<void> yukle();
    QCoro::Task<void> uyeIslem(Kayit uye, uyeler_ekrani::Islem islem);
    QCoro::Task<void> iptalEt(qint64 davetId);
    QCoro::Task<void> genelDavet();

Q_SIGNALS:
    // After each load, member action, cancel or general link has ended (for tests).
    void islemBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    void satirlariKur();
    QWidget* uyeSatiri(const Kayit& uye, QWidget* ebeveyn);
    QWidget* davetSatiri(const Kayit& davet, QWidget* ebeveyn);

    Baglam& b_;
    std::vector<Kayit> uyeler_;
    std::vector<Kayit> davetler_;
    bool yukleniyor_ = true;
    int yuklemeSirasi_ = 0;

    // Of the current build.
    KaydirmaSayfasi* sayfa_ = nullptr;
    QVBoxLayout* uyeDuzeni_ = nullptr;
    QWidget* davetBolumu_ = nullptr;
    QVBoxLayout* davetDuzeni_ = nullptr;
    YuzenDugme* davetDugmesi_ = nullptr;
};
