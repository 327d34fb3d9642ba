#pragma once
// The selected tree's consistency problems: the counts as the service gives them, the open
// problems, then the ignored ones in a section that opens on demand. Who may, marks a problem
// as correct or brings it back; a row opens the person's profile. Until a first answer is
// shown the spinner stays, a failure only noted; after that a failed reload keeps the list.

#include <QCoroTask>
#include <QString>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class KaydirmaSayfasi;
class ListeSatiri;
class SatirListesi;
class Yazi;
class Rotalar;
struct Baglam;

class SorunlarEkrani : public Ekran {
    Q_OBJECT
public:
    explicit SorunlarEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    const Kayit& cevap() const { return cevap_; }
    // Ignores an open problem or brings an ignored one back, then reloads.
    QCoro::Task<void> degistir(Kayit sorun);

Q_SIGNALS:
    // A change has ended, reload included, or failed (for tests).
    void degisimBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<Kayit> oku();
    ListeSatiri* satirYap(QWidget* ebeveyn, SatirListesi** liste);
    void satiriDoldur(ListeSatiri* satir, const Kayit& sorun);
    void yoksayilanlariAc(bool acik);

    Baglam& b_;
    Kayit cevap_;
    bool yoksayilanlarAcik_ = false;

    // Of the current build.
    KaydirmaSayfasi* sayfa_ = nullptr;
    Yazi* sayilar_ = nullptr;
    Yazi* sorunYok_ = nullptr;
    SatirListesi* acikListe_ = nullptr;
    QWidget* yoksayilanBolumu_ = nullptr;
    ListeSatiri* yoksayilanBasligi_ = nullptr;
    SatirListesi* yoksayilanListe_ = nullptr;
};

namespace sorunlar_ekrani {
// Registers kisi_rotalari::sorunlar and the profile's consistency band.
void kaydet(Rotalar& rotalar);
}  // namespace sorunlar_ekrani
