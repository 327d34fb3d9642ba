#pragma once
// The discover block under a person's details on the profile: following, the Latin reading of a
// name in another script, shortcuts about the person, the famous mark for role level 3 and up,
// and for the deceased the memorial page. Everything comes from the service; the block keeps
// only its last answers. It loads when made and after each of its own writes.

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <optional>

#include "core/istemci/kayit.h"

class Dugme;
class QBoxLayout;
class SatirListesi;
class Yazi;
struct Baglam;

class KisiEkBolumu : public QFrame {
    Q_OBJECT
public:
    KisiEkBolumu(Baglam& b, Kayit kisi, QWidget* ebeveyn = nullptr);

    // A newer record of the same person; the loaded answers stay.
    void kisiAta(const Kayit& kisi);

    // The name parts joined by single spaces, empty or absent parts left out.
    static QString tamAd(const Kayit& kisi);

    // Runs the four loading steps one after the other; each failure is silent and keeps its value.
    QCoro::Task<void> yukle();
    // Posts `eylem` about this person (the tree, the person, then `ek`) and reloads; whether it went.
    QCoro::Task<bool> gonder(QString eylem, Kayit ek = Kayit::nesne());

    bool yukluyor() const { return yukleme_ > 0; }

Q_SIGNALS:
    void yuklemeBitti();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void kurulum();
    void guncelle();
    void anitGuncelle();
    QCoro::Task<void> unluIsaretle();
    QCoro::Task<void> anitAyar();
    QCoro::Task<void> anitKapat();
    bool vefat() const;
    qint64 kisiId() const { return kisi_.kimlik("id"); }

    Baglam& b_;
    Kayit kisi_;
    std::optional<bool> takip_;
    bool unlu_ = false;
    std::optional<Kayit> latin_;
    std::optional<Kayit> anit_;
    int yukleme_ = 0;
    bool profileBagli_ = false;

    QWidget* latinSatiri_ = nullptr;
    Yazi* latinYazi_ = nullptr;
    Yazi* latinEk_ = nullptr;
    Dugme* takipEt_ = nullptr;
    Dugme* takipBirak_ = nullptr;
    Dugme* hayatHikayesi_ = nullptr;
    Dugme* projeyeEkle_ = nullptr;
    Dugme* unluDugme_ = nullptr;
    QWidget* anitBolumu_ = nullptr;
    QWidget* anitTeklif_ = nullptr;
    QWidget* anitAcik_ = nullptr;
    Yazi* anitSayilar_ = nullptr;
    Dugme* anitAyarlar_ = nullptr;
    Dugme* anitKapat_ = nullptr;
    Yazi* bekleyenBaslik_ = nullptr;
    SatirListesi* bekleyenler_ = nullptr;
};

namespace kisi_ek_bolumu {
// Whether the text holds a letter of a script the Latin reading serves (by UTF-16 code unit).
bool latinDisi(const QString& metin);
// The memorial page's settings dialog, started from the page's flags (none: a new page), and
// what its ticks are as three "1"/"0" letters: photo, biography, search engines.
QWidget* anitAyarIcerigi(const Kayit& anit);
QString anitAyarlari(const QWidget* icerik);
}  // namespace kisi_ek_bolumu
