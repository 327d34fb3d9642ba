#pragma once
// The one-to-one chat with another account. The first load is final: a failure shows in the
// body with no retry and no input. While open it polls every 4 seconds, also under other pages,
// sheets and dialogs and with the window in the background, and at once when the application
// comes back to the front; polls may overlap, and the checks by id keep every message once.
// Messages are a model the polls append to; a poll never touches the input, and the list
// moves only when a message was added.

#include <QCoroTask>
#include <QString>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"

class IkonDugme;
class Rotalar;
class SatirliAlan;
class SohbetGorunumu;
class SohbetModeli;
class Yazi;
class Yoklayici;
struct Baglam;

class SohbetEkrani : public Ekran {
    Q_OBJECT
public:
    SohbetEkrani(Baglam& b, SohbetIstegi istek, QWidget* ebeveyn = nullptr);

    SohbetModeli* model() const { return model_; }
    SohbetGorunumu* liste() const { return liste_; }
    SatirliAlan* girdi() const { return girdi_; }
    Yoklayici* yoklayici() const { return yoklayici_; }
    // The other side's name as the texts use it: their `ad`, else the name the chat was given.
    QString ad() const;

    // One poll: what came since the cursor; a failure is silent.
    QCoro::Task<> yokla();
    // Sends the typed text, trimmed; nothing when it is blank or a send is under way.
    QCoro::Task<> gonder();
    // The sheet of the message in `satir`: withdraw one's own, report the other side's.
    QCoro::Task<> mesajMenusu(int satir);
    // An entry of the conversation's menu: "gizle", "sessiz", "engel" or "sikayet".
    QCoro::Task<> ustMenu(QString secim);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    QCoro::Task<Kayit> oku();
    void uygula(const Kayit& cevap);
    QWidget* barYap(QWidget* ebeveyn);
    bool sikayetVar() const;
    QCoro::Task<bool> yaz(QString eylem, Kayit govde);
    QCoro::Task<> geriAl(qint64 id);

    Baglam& b_;
    SohbetIstegi istek_;
    Kayit kisi_;  // the other side, from the first load; none without it
    bool yazabilir_ = false;
    bool yuklendi_ = false;  // the first load succeeded
    bool gonderiyor_ = false;
    bool girdiOdakta_ = false;  // the input had the focus when its bar was hidden
    SohbetModeli* model_;
    SohbetGorunumu* liste_;
    SatirliAlan* girdi_;
    IkonDugme* gonderDugmesi_;
    QWidget* yazmaCubugu_;
    Yazi* yazamazNotu_ = nullptr;
    Yazi* bosNotu_ = nullptr;
    Yoklayici* yoklayici_;
};

namespace sohbet_ekrani {
// The body of a message's sheet under its grip: "Geri al" for one's own message, "Şikâyet et"
// for the other side's when reports can be filed (`sikayet`), else nothing. An entry closes the
// sheet with "geriAl" or "sikayet".
QWidget* mesajSecenekleri(bool ben, bool sikayet);
// Registers sosyal_rotalari::sohbet, pushed on the session's navigator.
void kaydet(Rotalar& rotalar);
}  // namespace sohbet_ekrani
