#pragma once
// Starting a family tree: an empty one with the user as its first person, or one built from a
// GEDCOM file. Before a second tree is opened for a family already on the service, it looks
// for the user's name in other families' trees and lets them ask to join one instead.
//
// The first-tree form stands in the shell's place while the user has no tree (logo and
// heading, no bar) and never closes itself: once the tree list is not empty the shell shows
// its tabs. The ordinary form ("Yeni aile ağacı") is pushed and closes after a create or import.

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QSet>
#include <QString>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class CaprazKart;
class DonenHalka;
class Dugme;
class KaydirmaSayfasi;
class ListeSatiri;
class QButtonGroup;
class QVBoxLayout;
class SatirListesi;
class TnGirdi;
class Yazi;
struct Baglam;

class YeniAgacEkrani : public Ekran {
    Q_OBJECT
public:
    YeniAgacEkrani(Baglam& b, bool ilk, QWidget* ebeveyn = nullptr);

    bool ilk() const { return ilk_; }
    const std::vector<Kayit>& adaylar() const { return adaylar_; }
    QString cinsiyet() const { return cinsiyet_; }

Q_SIGNALS:
    // After each read, request, create or import has ended, whatever its outcome (for tests).
    void islemBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void adaylariAta(std::vector<Kayit> adaylar);
    // Fills the keyed cards from adaylar_: a card of a candidate still listed is kept.
    void kartlariKur();
    CaprazKart* kartYap(QWidget* ebeveyn);
    void kartiDoldur(CaprazKart* kart, const Kayit& aday);
    void aramaGuncelle();
    void formGuncelle();

    QCoro::Task<void> adaylariYukle();
    QCoro::Task<void> ara();
    QCoro::Task<void> katilmaIste(QString aday);
    QCoro::Task<void> olustur();
    QCoro::Task<bool> yineDeOlustur();
    QCoro::Task<void> yenidenYukle();
    // After the reload owed for a new tree: `oldu` when the state was read.
    void yuklendiBitir(bool oldu);
    QCoro::Task<void> gedcomAktar();

    Baglam& b_;
    const bool ilk_;

    TnGirdi* agacAdi_;
    TnGirdi* aciklama_;
    TnGirdi* aramaAdi_;
    TnGirdi* yil_;
    QString cinsiyet_ = QStringLiteral("B");
    std::vector<Kayit> adaylar_;
    QSet<QString> gonderilen_;  // candidates whose join request is on its way
    bool mesgul_ = false;       // creating or importing
    bool araniyor_ = false;
    bool arandi_ = false;
    // Set once the service made the tree: a second press must never make a second one.
    bool olusturuldu_ = false;
    qint64 yeniAgac_ = 0;  // the tree made, while its reload is still owed
    bool yuklemeHatasi_ = false;

    // Of the current build.
    KaydirmaSayfasi* sayfa_ = nullptr;
    Dugme* araDugmesi_ = nullptr;
    DonenHalka* halka_ = nullptr;
    Yazi* bulunamadi_ = nullptr;
    QFrame* adayBolumu_ = nullptr;
    SatirListesi* kartlar_ = nullptr;  // keyed by the candidate's `aday` in its text form
    QButtonGroup* cinsiyetler_ = nullptr;
    Dugme* olustur_ = nullptr;
    Dugme* gedcom_ = nullptr;
    QWidget* yuklemeHatasiKutusu_ = nullptr;
    Yazi* yuklemeHatasiMetni_ = nullptr;
};
