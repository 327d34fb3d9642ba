#pragma once
// What two merged trees disagree on about one person, at the head of the profile: one row per
// difference with the buttons that settle it. The box follows each new answer of its profile in
// place (farklarAta); the differences being settled stay busy across those updates.

#include <QCoroTask>
#include <QFrame>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "core/istemci/kayit.h"

class SatirListesi;
struct Baglam;

namespace fark_kutusu {
// A value of a field in either tree, "—" when it is missing.
QString deger(const Kayit& k);
}  // namespace fark_kutusu

class FarkKutusu : public QFrame {
    Q_OBJECT
public:
    // `degisti` runs after a settlement whose answer names no person, `kisiyeGit` with the person
    // a settlement names and for "Kaydı aç".
    FarkKutusu(Baglam& b, std::function<void()> degisti, std::function<void(qint64)> kisiyeGit,
               QWidget* ebeveyn = nullptr);

    // Takes no space without differences.
    void farklarAta(const std::vector<Kayit>& farklar);
    SatirListesi* satirlar() const { return satirlar_; }
    const QSet<qint64>& mesgul() const { return mesgul_; }

    // Settles one difference with `secim` (burada, diger, tamam, birlestir, farkli).
    QCoro::Task<void> coz(Kayit fark, QString secim);

Q_SIGNALS:
    // A settlement has ended, well or not, before the profile is told (for tests).
    void cozumBitti();

private:
    QWidget* satirYap(QWidget* ebeveyn);
    void satiriDoldur(QWidget* satir, const Kayit& fark);
    void mesgulAta(qint64 id, bool mesgul);

    Baglam& b_;
    std::function<void()> degisti_;
    std::function<void(qint64)> kisiyeGit_;
    std::vector<Kayit> farklar_;
    QSet<qint64> mesgul_;
    SatirListesi* satirlar_;
};
