#pragma once
// The requests that tie the user's tree to other families' trees, all of the user's account
// (no tree in any request): the tree merge section, the cross-tree same-person requests that came
// in and that were sent, the requests to join the tree and to see it, and the join and view
// requests the user sent. Incoming requests are answered; pending sent ones withdrawn. The
// first load ends in the list whatever its outcome; a failed first read shows its error and
// keeps the lists, the other two reads count as empty when they fail.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "widgets/birlesme/birlesme_bolumu.h"

class KaydirmaSayfasi;
class Rotalar;
class SatirListesi;
class Yazi;
struct Baglam;

namespace eslesmeler_ekrani {
// The kinds of request; a busy request is held under its kind and its id.
enum class Tur { Eslesme, Katilma, Erisim };
// A sent request's state as its kind words it; an unknown state as it came.
QString durumEtiketi(Tur tur, const QString& durum);
// Registers kisi_rotalari::eslesmeler.
void kaydet(Rotalar& rotalar);
}  // namespace eslesmeler_ekrani

class EslesmelerEkrani : public Ekran {
    Q_OBJECT
public:
    using Tur = eslesmeler_ekrani::Tur;

    explicit EslesmelerEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // Answers an incoming request; the screen reloads after it.
    QCoro::Task<void> yanit(Tur tur, qint64 id, bool evet);
    // Withdraws a sent join or view request; no guard, no note.
    QCoro::Task<void> iptal(Tur tur, qint64 id);

    bool mesgulMu(Tur tur, qint64 id) const { return mesgul_.count({tur, id}) > 0; }
    BirlesmeBolumu* birlesmeBolumu() const { return bolum_; }

Q_SIGNALS:
    // An answer or a withdrawal has ended, its reload included, or failed (for tests).
    void islemBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    struct Okunan {
        std::exception_ptr hata;  // of the first read, which ends the load
        Kayit capraz, erisim, katilma;
    };
    QCoro::Task<Okunan> oku();
    void uygula(const Okunan& o);
    void islemiBitir(std::optional<std::pair<Tur, qint64>> anahtar);
    QWidget* istekKartiYap(QWidget* ebeveyn, Tur tur);
    void istekKartiDoldur(QWidget* kart, const Kayit& istek, Tur tur);
    QWidget* eslesmeKartiYap(QWidget* ebeveyn);
    void eslesmeKartiDoldur(QWidget* kart, const Kayit& istek);
    QWidget* gidenSatiriYap(QWidget* ebeveyn, Tur tur);
    void gidenSatiriDoldur(QWidget* satir, const Kayit& istek, Tur tur);

    // The six lists, in the order of their answers.
    enum Liste {
        GelenEslesme,
        GidenEslesme,
        GelenKatilma,
        GidenKatilma,
        GelenErisim,
        GidenErisim,
        ListeSayisi
    };

    Baglam& b_;
    std::vector<Kayit> kayitlar_[ListeSayisi];
    std::set<std::pair<Tur, qint64>> mesgul_;

    // Of the current build.
    KaydirmaSayfasi* sayfa_ = nullptr;
    QPointer<BirlesmeBolumu> bolum_;
    SatirListesi* listeler_[ListeSayisi] = {};
    QWidget* katilmaBolumu_ = nullptr;
    QWidget* erisimBolumu_ = nullptr;
    QWidget* gidenKatilmaBolumu_ = nullptr;
    QWidget* gidenErisimBolumu_ = nullptr;
    Yazi* gelenYok_ = nullptr;
    Yazi* gidenYok_ = nullptr;
};
