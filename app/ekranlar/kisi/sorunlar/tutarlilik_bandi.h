#pragma once
// A person's open consistency problems on the profile: a count and one line per problem, in an
// amber-tinted box. It reads them each time it is made and each time its profile takes a new
// answer, never on a paint; until an answer with an open problem arrives, after a failed read
// and without open problems it takes no space. A later answer replaces the shown one only when
// it is the newest read's; the band never shows an error.

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/istemci/kayit.h"

class SatirListesi;
class Yazi;
struct Baglam;

class TutarlilikBandi : public QWidget {
    Q_OBJECT
public:
    TutarlilikBandi(Baglam& b, qint64 agacId, qint64 kisiId, QWidget* ebeveyn = nullptr);

    // Reads the person's problems again; the shown answer stays until the new one arrives.
    void yenile();
    const std::vector<Kayit>& acikSorunlar() const { return acik_; }

    static constexpr qreal kYaricap = 10;

Q_SIGNALS:
    // The newest read has ended, shown or not (for tests).
    void okundu();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QCoro::Task<void> oku(int no);
    void uygula(const Kayit& cevap);

    Baglam& b_;
    qint64 agacId_;
    qint64 kisiId_;
    int okumaNo_ = 0;
    std::vector<Kayit> acik_;
    Yazi* baslik_;
    SatirListesi* satirlar_;
};

namespace tutarlilik_bandi {
// The problems of a `tutarlilik` answer that are open (not ignored), in its order.
std::vector<Kayit> acikSorunlar(const Kayit& cevap);
}  // namespace tutarlilik_bandi
