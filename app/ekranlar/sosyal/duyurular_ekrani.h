#pragma once
// The selected tree's announcements; members whom the service lets write them (`yazabilir`)
// also write and delete them. A failed first load is the error page with its retry; a failed
// reload keeps the list and the write right of the last answer.

#include <QCoroTask>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class KartListesi;
class Rotalar;
class YuzenDugme;
struct Baglam;

namespace duyurular_ekrani {
inline constexpr int kBaslikSiniri = 160;
inline constexpr int kMetinSiniri = 3000;

// The write dialog's content. "Yayınla" with a blank title shows why and keeps the dialog and
// what was typed; otherwise it closes with {baslik, metin, sabit}. "Vazgeç" closes with nothing.
QWidget* yazIcerigi();

// Registers the screen under sosyal_rotalari::duyurular.
void kaydet(Rotalar& rotalar);
}  // namespace duyurular_ekrani

class DuyurularEkrani : public Ekran {
    Q_OBJECT
public:
    explicit DuyurularEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    const std::vector<Kayit>& duyurular() const { return duyurular_; }
    bool yazabilir() const { return yazabilir_; }

Q_SIGNALS:
    void islemBitti();  // a write or delete flow has ended, its reload started (for tests)

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> ekle();
    QCoro::Task<void> sil(Kayit duyuru);

    Baglam& b_;
    std::vector<Kayit> duyurular_;
    bool yazabilir_ = false;

    KartListesi* govde_ = nullptr;
    YuzenDugme* yaz_ = nullptr;
};
