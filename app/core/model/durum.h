#pragma once
// Durum: what every screen shares while a user is signed in — the user, their trees, the
// selected tree with its data, the unread counts and the text scale. Screens read it and
// ask it to reload; they keep no copy of the tree. The guest mode holds one of its own.

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "core/istemci/kayit.h"
#include "core/model/agac_veri.h"

class Api;
class Bicim;
class Tercihler;

class Durum : public QObject {
    Q_OBJECT
public:
    // `api` may be null for a state that never loads (the guest mode's).
    Durum(Api* api, Tercihler* tercihler, Bicim* bicim, QObject* ebeveyn = nullptr);

    const Kayit& kullanici() const { return kullanici_; }  // none until loaded
    const std::vector<Kayit>& agaclar() const { return agaclar_; }
    // Whether the tree list has answered since the state was made or emptied: until then an
    // empty list says nothing about the user's trees.
    bool agaclarGeldi() const { return agaclarGeldi_; }
    std::optional<qint64> agacId() const { return agacId_; }
    const Kayit& agac() const { return agac_; }
    std::shared_ptr<const AgacVeri> veri() const { return veri_; }
    bool yukleniyor() const { return yukleniyor_; }
    const std::optional<QString>& hata() const { return hata_; }
    // 64 bits as the service sends them; views cap what they show.
    qint64 bildirimSayisi() const { return bildirimSayisi_; }
    qint64 mesajSayisi() const { return mesajSayisi_; }
    double yaziOlcek() const { return yaziOlcek_; }

    QCoro::Task<void> baslat();
    QCoro::Task<void> hepsiniYukle();  // never throws an ApiHata; its message goes to hata()
    QCoro::Task<void> agacYukle();
    QCoro::Task<void> yenile();
    QCoro::Task<void> agacSec(qint64 id);
    QCoro::Task<void> bildirimSay();
    QCoro::Task<void> mesajSay();
    void temizle();
    void ayarlarGuncelle(const Kayit& ayarlar);
    void telefonGuncelle(const Kayit& telefon);
    QCoro::Task<void> yaziOlcekAyarla(double x);

    int rolSv() const;
    bool telefonOnayli() const;
    static double yaziOlcekYuvarla(double x);

    // A tree that is not loaded from the service (the guest's sample family).
    void yerelAgacKur(const Kayit& agac, std::shared_ptr<const AgacVeri> veri);

Q_SIGNALS:
    // Split by what changed, so a screen listens only to what it shows. `degisti` follows every
    // one of them, for code that shows a bit of everything.
    void kullaniciDegisti();
    void agaclarDegisti();   // the tree list
    void agacDegisti();      // the selected tree, its record or its data
    void sayaclarDegisti();  // the unread counts
    void yuklemeDegisti();   // loading started or ended, or the error changed
    void degisti();
    void yaziOlcekDegisti(double olcek);

private:
    enum Parca { Kullanici = 1, Agaclar = 2, Agac = 4, Sayaclar = 8, Yukleme = 16 };
    void bildir(int parcalar);
    void kullaniciAlaniAta(std::string_view anahtar, const Kayit& deger);

    Api* api_;
    Tercihler* tercihler_;
    Bicim* bicim_;

    Kayit kullanici_;
    std::vector<Kayit> agaclar_;
    bool agaclarGeldi_ = false;
    std::optional<qint64> agacId_;
    Kayit agac_;
    std::shared_ptr<const AgacVeri> veri_;
    bool yukleniyor_ = false;
    std::optional<QString> hata_;
    qint64 bildirimSayisi_ = 0;
    qint64 mesajSayisi_ = 0;
    double yaziOlcek_ = 1.0;
};
