#pragma once
// The read-only profile of one sample person in the guest mode: who they are to the user,
// their dates, occupation and story, their close family (each opens their own profile), and
// the member-only actions, every one of them locked.

#include <QList>
#include <memory>

#include "core/cerceve/baglam.h"
#include "core/cerceve/ekran.h"
#include "core/model/agac_veri.h"
#include "core/model/durum.h"

class ListeSatiri;
class MisafirKisiSatiri;
class UstBar;
class Yazi;

class MisafirProfilEkrani : public Ekran {
    Q_OBJECT
public:
    // `b` is the guest context; its state holds the sample.
    MisafirProfilEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn = nullptr);

    Durum* durum() const { return b_.durum; }
    qint64 kisiId() const { return kisiId_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    // The guest state's data; without any, the sample built here.
    std::shared_ptr<const AgacVeri> veriIc();

    struct Yakin {
        MisafirKisiSatiri* satir;
        QString (*etiket)();  // the relation's name in the language in use
    };

    Baglam& b_;
    qint64 kisiId_;
    UstBar* bar_ = nullptr;
    Yazi* ad_ = nullptr;
    Yazi* akrabalik_ = nullptr;
    Yazi* yas_ = nullptr;
    QList<ListeSatiri*> detaylar_;
    QList<Yakin> yakinlar_;
    std::shared_ptr<const AgacVeri> ornek_;
};
