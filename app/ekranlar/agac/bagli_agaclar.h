#pragma once
// Linked trees: the card of a person's approved matches in other families' trees (open the
// other tree, or ask to see it), and the screen of one match's ancestors in the other tree with
// the import of the selected deceased ones above the user's own person.

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QSet>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

struct Baglam;
class QPushButton;
class QVBoxLayout;
class Rotalar;
class SatirListesi;
class Yazi;

// Invisible (no size) while it has no link; loads once, when made. Made for the person profile,
// which places it through agac_rotalari::bagliAgaclarKarti.
class BagliAgaclarKarti : public QFrame {
    Q_OBJECT
public:
    BagliAgaclarKarti(Baglam& b, qint64 agacId, qint64 kisiId, QWidget* ebeveyn = nullptr);

    const std::vector<Kayit>& baglantilar() const { return baglantilar_; }
    QCoro::Task<void> yukle();
    // For one of baglantilar().
    QCoro::Task<void> erisimIste(Kayit link);
    QCoro::Task<void> agaciAc(Kayit link);

private:
    void doldur();
    QWidget* baglantiYap(QWidget* ebeveyn);
    void baglantiDoldur(QWidget* kutu, const Kayit& k);

    Baglam& b_;
    qint64 agacId_, kisiId_;
    std::vector<Kayit> baglantilar_;
    SatirListesi* liste_;
};

class BagliAtalarEkrani : public Ekran {
    Q_OBJECT
public:
    BagliAtalarEkrani(Baglam& b, qint64 eslesmeId, QWidget* ebeveyn = nullptr);

    const QSet<qint64>& secim() const { return secim_; }
    QString hataMetni() const;
    QCoro::Task<void> aktar();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    QCoro::Task<Kayit> oku();
    static QString satirAnahtari(const Kayit& k);
    void satirDoldur(QWidget* satir, const Kayit& k);
    void dugmeGuncelle();

    Baglam& b_;
    qint64 eslesmeId_;
    std::optional<Kayit> cevap_;
    QSet<qint64> secim_;
    bool mesgul_ = false;

    // Of the current build.
    QPointer<Yazi> baslik_;
    QPointer<Yazi> not_;
    QPointer<SatirListesi> liste_;
    QPointer<QWidget> aktarBolumu_;
    QPointer<Yazi> aciklama_;
    QPointer<QPushButton> aktarDugmesi_;
};

namespace bagli_agaclar {
// The heading of a generation: 0 the matched person, 1 the parents, … "{n}. kuşak atalar".
QString kusakAd(qint64 kusak);
// Registers agac_rotalari::bagliAtalar (pushed) and the card's place.
void kaydet(Rotalar& rotalar);
}  // namespace bagli_agaclar
