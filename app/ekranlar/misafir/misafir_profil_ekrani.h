#pragma once
// The read-only profile of one sample person in the guest mode: who they are to the user,
// their dates, occupation and story, their close family (each opens their own profile), and
// the member-only actions, every one of them locked.

#include <QPointer>
#include <memory>

#include "core/agac_veri.h"
#include "core/durum.h"
#include "core/ekran.h"

class QScrollArea;

class MisafirProfilEkrani : public Ekran {
    Q_OBJECT
public:
    // `durum` is the guest state (read at every build, so the texts follow the language); with
    // none, the sample is built here.
    MisafirProfilEkrani(Durum* durum, qint64 kisiId, QWidget* ebeveyn = nullptr);

    Durum* durum() const { return _durum; }
    qint64 kisiId() const { return _kisiId; }

protected:
    void kur(QWidget* sayfa) override;

private:
    std::shared_ptr<const AgacVeri> _veriAl();

    QPointer<Durum> _durum;
    std::shared_ptr<const AgacVeri> _veri;  // the last data seen, kept if the state goes first
    qint64 _kisiId;
    QScrollArea* _kaydirma;
};
