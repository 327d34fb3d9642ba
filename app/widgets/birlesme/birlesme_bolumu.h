#pragma once
// The merging of the selected tree with other families' trees, at the head of the matches
// screen: the persons left with differences by a merge, the merge requests that came in, the
// trees that share persons with this one, and the requests the user sent. It takes no space
// while it has nothing to show. It reads the selected tree at the start of each load and keeps
// only the newest load's answers, and only while that tree is still selected.

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/istemci/kayit.h"

class Yazi;
class SatirListesi;
class Dokunulur;
struct Baglam;

namespace birlesme_bolumu {
inline constexpr int kNotSiniri = 300;
// The note field of the request dialog (object name "not") and its dialog, which closes with the
// note, trimmed, for "İsteği gönder" and with nothing for "Vazgeç".
QWidget* istekIcerigi();
}  // namespace birlesme_bolumu

class BirlesmeBolumu : public QWidget {
    Q_OBJECT
public:
    // Loads at once.
    explicit BirlesmeBolumu(Baglam& b, QWidget* ebeveyn = nullptr);

    // Reloads; never fails, shows nothing of a failure.
    QCoro::Task<void> yukle();
    // Asks for a merge with a candidate tree (its record).
    QCoro::Task<void> iste(Kayit aday);
    // Accepts (after a confirmation) or refuses an incoming request.
    QCoro::Task<void> yanit(qint64 id, bool evet);
    // Withdraws a sent request.
    QCoro::Task<void> iptal(qint64 id);

    // "y" + a request's id, "i" + a candidate tree's id, while that call runs.
    const QSet<QString>& mesgul() const { return mesgul_; }

Q_SIGNALS:
    // A load ended: its answers shown, or dropped for a newer load or another tree (for tests).
    void yuklendi();
    // An action ended, its reload included, or failed (for tests).
    void islemBitti();

private:
    void goster();
    QWidget* gelenKartiYap(QWidget* ebeveyn);
    void gelenKartiDoldur(QWidget* kart, const Kayit& istek);
    QWidget* adaySatiriYap(QWidget* ebeveyn);
    void adaySatiriDoldur(QWidget* satir, const Kayit& aday);
    QWidget* gidenSatiriYap(QWidget* ebeveyn);
    void gidenSatiriDoldur(QWidget* satir, const Kayit& istek);
    void mesgulAta(const QString& anahtar, bool mesgul);
    QCoro::Task<void> farklariAc();

    Baglam& b_;
    int yuklemeNo_ = 0;
    std::vector<Kayit> gelen_, giden_, adaylar_, farkliKisiler_;
    bool yetki_ = false;
    QSet<QString> mesgul_;

    Dokunulur* farkKarti_;
    Yazi* farkBasligi_;
    SatirListesi* gelenListe_;
    QWidget* adayBolumu_;
    Yazi* adayYok_;
    Yazi* adayAciklama_;
    SatirListesi* adayListe_;
    QWidget* gidenBolumu_;
    SatirListesi* gidenListe_;
};
