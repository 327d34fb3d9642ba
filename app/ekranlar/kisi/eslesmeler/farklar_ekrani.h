#pragma once
// The persons of the selected tree that a merge left with differences. A row opens the
// person's profile, where the difference box settles them; the list reloads when that profile
// closes. A failed read empties the list and shows the error.

#include <QCoroTask>
#include <QString>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class KaydirmaSayfasi;
class Rotalar;
class SatirListesi;
struct Baglam;

namespace farklar_ekrani {
// The line under a person: a possible same person first, then different parents, else data.
QString altBaslik(const Kayit& turler);
// Registers kisi_rotalari::farklar and the profile's difference box.
void kaydet(Rotalar& rotalar);
}  // namespace farklar_ekrani

class FarklarEkrani : public Ekran {
    Q_OBJECT
public:
    explicit FarklarEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    const std::vector<Kayit>& kisiler() const { return kisiler_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    struct Okunan {
        Kayit cevap;
        std::exception_ptr hata;
    };
    QCoro::Task<Okunan> oku();
    QCoro::Task<void> profilAc(qint64 kisiId);

    Baglam& b_;
    std::vector<Kayit> kisiler_;

    // Of the current build.
    KaydirmaSayfasi* sayfa_ = nullptr;
    QWidget* bos_ = nullptr;
    SatirListesi* liste_ = nullptr;
};
