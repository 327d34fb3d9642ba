#pragma once
// One family event: when and where, its description, the user's reply with a head count and a
// note, the tallies and who comes, and its album. A reload (after a reply, an edit, a memory
// added or an album card's detail closed, or by F5) updates the record in place; any failed
// load shows its error for good. Closes with true after the event was deleted.

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Bolum;
class Dugme;
class IkonDugme;
class KaydirmaSayfasi;
class QLineEdit;
class Rotalar;
class SatirListesi;
class SecimSeridi;
class Yazi;
struct Baglam;

class EtkinlikDetayEkrani : public Ekran {
    Q_OBJECT
public:
    EtkinlikDetayEkrani(Baglam& b, qint64 id, QWidget* ebeveyn = nullptr);

    const Kayit& kayit() const { return kayit_; }
    int kisiSayisi() const { return kisi_; }
    QLineEdit* notAlani() const { return not_; }

    // Sends `yanit` with the head count and the trimmed note, then loads again.
    QCoro::Task<> yanitla(QString yanit);

Q_SIGNALS:
    void yanitBitti();  // after each reply, stored or not (for tests)

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<Kayit> oku();
    QString saklananYanit() const;
    void kisiDegistir(int fark);
    QCoro::Task<> duzenle();
    QCoro::Task<> sil();
    QCoro::Task<> aniEkle();

    Baglam& b_;
    const qint64 id_;
    Kayit kayit_;
    int kisi_ = 1;
    QLineEdit* not_;

    KaydirmaSayfasi* sayfa_ = nullptr;
    Yazi* baslangic_ = nullptr;
    Yazi* bitis_ = nullptr;
    Yazi* dilim_ = nullptr;
    QWidget* yerSatiri_ = nullptr;
    Yazi* yer_ = nullptr;
    Yazi* ekleyen_ = nullptr;
    Bolum* aciklamaBolumu_ = nullptr;
    Yazi* aciklama_ = nullptr;
    SecimSeridi* yanitlar_ = nullptr;
    IkonDugme* eksi_ = nullptr;
    Yazi* sayi_ = nullptr;
    IkonDugme* arti_ = nullptr;
    Dugme* guncelleDugmesi_ = nullptr;
    Yazi* sayim_ = nullptr;
    Yazi* gelenler_ = nullptr;
    Yazi* albumBos_ = nullptr;
    SatirListesi* album_ = nullptr;
    Dugme* aniEkle_ = nullptr;
};

namespace etkinlik_detay_ekrani {
// Registers sosyal_rotalari::etkinlikDetay, pushed on the session's navigator.
void kaydet(Rotalar& rotalar);
}  // namespace etkinlik_detay_ekrani
