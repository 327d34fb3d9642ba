#pragma once
// An invitation to a family tree, given its token: who sent it, to which tree and role, the
// profile prepared for the invitee, and accepting it with or without linking that profile to
// the account. Opened for an incoming invitation link (at once, or right after sign-in) and for
// one typed into the More tab.

#include <QCoroTask>
#include <QString>

#include "core/cerceve/ekran.h"
#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

class Bicim;
class Dugme;
class QWidget;
class Yazi;
struct Baglam;

namespace davet_ekrani {
// The birth line of the prepared profile: its date and its place, the non-empty ones joined.
QString dogumSatiri(const Bicim& bicim, const Kayit& kisi);
// Opens the invitation of `token`: its screen, when already open, comes to the top; a new one
// takes the place of an invitation screen on top instead of stacking on it.
QCoro::Task<Yok> ac(Baglam& b, QString token);
}  // namespace davet_ekrani

class DavetEkrani : public Ekran {
    Q_OBJECT
public:
    DavetEkrani(Baglam& b, QString token, QWidget* ebeveyn = nullptr);

    QString token() const { return token_; }
    const Kayit& davet() const { return davet_; }
    bool mesgul() const { return mesgul_; }
    // The service took the token: from here on nothing sends it again.
    bool kabulEdildi() const { return kabulEdildi_; }

    QCoro::Task<void> kabul(bool bagla = true);

Q_SIGNALS:
    // After the load and after each acceptance (or its reload) has ended (for tests).
    void islemBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    // After joining: the session's trees read again and the joined one selected.
    QCoro::Task<void> katilinanAgaciYukle();
    bool profilVar() const;

    Baglam& b_;
    const QString token_;
    Kayit davet_;
    bool mesgul_ = false;
    bool kabulEdildi_ = false;
    bool baglandi_ = false;  // the accepted answer was with linking
    qint64 agacId_ = 0;      // the tree joined, while its reload is still owed
    qint64 kisiId_ = 0;
    bool yuklemeHatasi_ = false;

    // Of the current build.
    Dugme* ana_ = nullptr;
    Dugme* benDegilim_ = nullptr;
    QWidget* yuklemeHatasiKutusu_ = nullptr;
    Yazi* yuklemeHatasiMetni_ = nullptr;
};
