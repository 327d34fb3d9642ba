#pragma once
// The questions the members of the selected tree ask the family's elders, filtered by state:
// each a card with its photo, the person it is about, its answers and a reply row of its own
// (text, a voice recording or both); the rights sent with a question open its menu (mark
// answered or reopen, delete, report). New questions are written in SoruFormu.
//
// A reload fills the cards in place, matched by question id, with the spinner above them: a
// card whose question is still listed keeps its typed answer, its recording and a running
// upload, so one card's reply never costs another its unsent work. Only the newest load's
// answer is applied, so a late answer for a filter left behind is dropped.

#include <QCoroTask>
#include <QFrame>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "widgets/secmeli_parca.h"

class DonenHalka;
class IkonDugme;
class KartListesi;
class QLineEdit;
class QMenu;
class QProgressBar;
class Rotalar;
class SatirListesi;
class SecimSeridi;
class Yazi;
struct Baglam;

namespace sorular_ekrani {

inline const QString kAcik = QStringLiteral("acik");
inline const QString kKapali = QStringLiteral("kapali");
inline const QString kTumu = QStringLiteral("tumu");

// Registers the page under sosyal_rotalari::sorular.
void kaydet(Rotalar& rotalar);

}  // namespace sorular_ekrani

// One question's card: made once for its id and filled again at every reload. What the user
// is writing or has attached belongs to the card and outlives the reloads.
class SoruKarti : public QFrame {
    Q_OBJECT
public:
    // `yenile` reloads the list the card is on.
    SoruKarti(Baglam& b, std::function<void()> yenile, QWidget* ebeveyn = nullptr);

    void doldur(const Kayit& soru);

    const std::optional<Kayit>& ek() const { return ek_; }
    // None while no upload runs, otherwise the part sent so far.
    std::optional<double> ilerleme() const { return ilerleme_; }
    // The menu's entries now; none without rights.
    QMenu* menu() const { return menu_; }

    QCoro::Task<void> gonder();
    QCoro::Task<void> sesSec();

Q_SIGNALS:
    void islemBitti();  // after each reply, upload or menu action has ended (for tests)

private:
    void satirGuncelle();
    void menuKur();
    QCoro::Task<void> durumDegistir();
    QCoro::Task<void> sil();
    QCoro::Task<void> sikayetEt();
    QCoro::Task<bool> yaz(QString eylem, Kayit govde);
    void galeriAc(const Kayit& medya);
    Kayit govde() const;

    Baglam& b_;
    std::function<void()> yenile_;
    Kayit soru_;
    std::optional<Kayit> ek_;
    std::optional<double> ilerleme_;
    QString menuAnahtari_;  // which entries the menu holds, so a reload keeps an unchanged one

    Yazi* metin_;
    Yazi* alt_;
    SecmeliParca kucuk_, menuYeri_, cevaplarYeri_, cubukYeri_, ekYeri_;
    QWidget* rozetler_;
    SecmeliParca cevaplandi_, incelemede_;
    SatirListesi* cevaplar_ = nullptr;
    QMenu* menu_ = nullptr;
    QLineEdit* cevap_;
    IkonDugme* ses_;
    IkonDugme* gonder_;
};

class SorularEkrani : public Ekran {
    Q_OBJECT
public:
    explicit SorularEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    QString filtre() const { return filtre_; }
    const std::vector<Kayit>& sorular() const { return sorular_; }
    void filtreSec(const QString& filtre);
    SoruKarti* kart(qint64 soruId) const;

    QCoro::Task<void> soruEkle();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    // The list again, with the spinner above the cards until it has come.
    void yeniden();

    Baglam& b_;
    QString filtre_ = sorular_ekrani::kAcik;
    std::vector<Kayit> sorular_;

    // Of the current build; set by kur().
    SecimSeridi* secici_ = nullptr;
    DonenHalka* halka_ = nullptr;
    KartListesi* govde_ = nullptr;
    SatirListesi* kartlar_ = nullptr;
};
