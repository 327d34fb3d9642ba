#pragma once
// One poll: its question, an answer per row with its count and bar, and voting and closing.
// Shown by the polls screen and by the family feed. Its owner keys it by poll and voter count,
// so the user's unsent choice lives as long as the card: a reload with the same key fills the
// card again and keeps the choice, a new key makes a new card that reads `benim` afresh.

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <functional>

#include "core/istemci/kayit.h"
#include "widgets/secmeli_parca.h"

class QPushButton;
class SatirListesi;
class Yazi;
struct Baglam;

namespace oylama_karti {
// The count of each answer: `oylar`[i], 0 where missing or null.
QList<qint64> sayilar(const Kayit& oylama);
// Each answer's share of all votes, 0 to 1; all 0 when nobody voted.
QList<double> oranlar(const Kayit& oylama);
// The choice after a tap on answer `i`: toggled with `coklu`, else exactly {i}; insertion order.
QList<int> dokun(QList<int> secim, int i, bool coklu);
}  // namespace oylama_karti

class OylamaKarti : public QFrame {
    Q_OBJECT
public:
    // `yenile` reloads the owner's list after a vote or a close.
    OylamaKarti(Baglam& b, std::function<void()> yenile, QWidget* ebeveyn = nullptr);

    // The first fill takes the user's earlier vote as the choice; later fills keep the choice.
    void doldur(const Kayit& oylama);
    const QList<int>& secim() const { return secim_; }

Q_SIGNALS:
    void islemBitti();  // a vote or a close has ended (for tests)

private:
    void secenekleriDoldur();
    QCoro::Task<void> oyVer();
    QCoro::Task<void> kapat();

    Baglam& b_;
    std::function<void()> yenile_;
    Kayit oylama_;
    QList<int> secim_;
    bool ilk_ = true;

    Yazi* soru_;
    SecmeliParca kapandi_, ipucu_, kapatDugmesi_, oyDugmesi_;
    SatirListesi* secenekler_;
    Yazi* katilan_;
};
