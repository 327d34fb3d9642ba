#pragma once
// The selected tree's polls, each a card keyed by poll and voter count; members whom the
// service lets (`yazabilir`) start new ones. A failed first load is the error page with its
// retry; a failed reload keeps the cards and the write right of the last answer.

#include <QCoroTask>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class KartListesi;
class Rotalar;
class YuzenDugme;
struct Baglam;

namespace oylamalar_ekrani {
inline constexpr int kSoruSiniri = 300;
inline constexpr int kSecenekSiniri = 120;
inline constexpr int kEnFazlaSecenek = 10;

// A card's key: the poll's id, "-" and its voter count.
QString anahtar(const Kayit& oylama);

// The new-poll dialog's content. "Başlat" with a blank question or fewer than two answers
// shows why and keeps the dialog and what was typed; otherwise it closes with {soru,
// secenekler (trimmed, blanks left out), coklu, gun}. "Vazgeç" closes with nothing.
QWidget* yeniIcerik();

// Registers the screen under sosyal_rotalari::oylamalar.
void kaydet(Rotalar& rotalar);
}  // namespace oylamalar_ekrani

class OylamalarEkrani : public Ekran {
    Q_OBJECT
public:
    explicit OylamalarEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    const std::vector<Kayit>& oylamalar() const { return oylamalar_; }
    bool yazabilir() const { return yazabilir_; }

Q_SIGNALS:
    void islemBitti();  // the new-poll flow has ended, its reload started (for tests)

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> ekle();

    Baglam& b_;
    std::vector<Kayit> oylamalar_;
    bool yazabilir_ = false;

    KartListesi* govde_ = nullptr;
    YuzenDugme* baslat_ = nullptr;
};
