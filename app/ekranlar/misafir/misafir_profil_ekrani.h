#pragma once
// The read-only profile of one sample person in the guest mode: who they are to the user,
// their dates, occupation and story, their close family (each opens their own profile), and
// the member-only actions, every one of them locked.

#include <QList>
#include <memory>

#include "core/model/agac_veri.h"
#include "core/cerceve/baglam.h"
#include "core/model/durum.h"
#include "core/cerceve/ekran.h"

class MisafirKisiSatiri;
class QLabel;
class QScrollArea;
class UstBar;

class MisafirProfilEkrani : public Ekran {
    Q_OBJECT
public:
    // `b` is the guest context; its state holds the sample.
    MisafirProfilEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn = nullptr);

    Durum* durum() const { return _b.durum; }
    qint64 kisiId() const { return _kisiId; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    // The guest state's data; without any, the sample built here.
    std::shared_ptr<const AgacVeri> _veri();

    struct Detay {
        QWidget* satir;
        QLabel* baslik;
        QLabel* deger;
    };
    struct Yakin {
        MisafirKisiSatiri* satir;
        QString (*etiket)();  // the relation's name in the language in use
    };

    Baglam& _b;
    qint64 _kisiId;
    QScrollArea* _kaydirma;
    UstBar* _bar = nullptr;
    QLabel* _ad = nullptr;
    QLabel* _akrabalik = nullptr;
    QLabel* _yas = nullptr;
    QList<Detay> _detaylar;
    QList<Yakin> _yakinlar;
    std::shared_ptr<const AgacVeri> _ornek;
};
