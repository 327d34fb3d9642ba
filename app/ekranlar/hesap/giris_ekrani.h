#pragma once
// The home of a signed-out user: sign-in with the shared account by e-mail and password (and
// a second-factor code when the account panel asks for one) or by a code sent by SMS to an
// already verified phone; from here also registration, the forgotten password and the guest
// mode. The screen sends nothing itself: every request is a sign-in call of the session's Api,
// which also stores the session. Built once; a change of road, a prompt or a sent code redraws
// only the inputs, and the busy state only the buttons.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "core/cerceve/ekran.h"

struct Baglam;
class DonenHalka;
class QAction;
class QPushButton;
class QVBoxLayout;
class TelefonGirdi;
class TnGirdi;
class Yazi;

class GirisEkrani : public Ekran {
    Q_OBJECT
public:
    static inline const QString kEposta = QStringLiteral("eposta");
    static inline const QString kTelefon = QStringLiteral("telefon");

    // `girisSonrasi` runs once the user is signed in (the session is already stored), even
    // when the screen has closed meanwhile. `davetBekliyor`: an invitation link arrived while
    // signed out, which the screen only mentions.
    GirisEkrani(Baglam& b, std::function<void()> girisSonrasi, bool davetBekliyor,
                QWidget* ebeveyn = nullptr);

    QString mod() const { return mod_; }
    bool mesgul() const { return mesgul_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    using Is = std::function<QCoro::Task<void>()>;

    // The one busy guard around every request: nothing while busy; failures are shown.
    void calistir(Is is);
    QCoro::Task<void> kos(Is is);
    void epostaGonder();
    void telefonGonder();
    QCoro::Task<void> kayitAcIc();
    QCoro::Task<void> misafirAc();
    QCoro::Task<void> sifremiUnuttumIc();
    void modSec(const QString& mod);
    QWidget* telefonGirdisi();
    // The inputs of the road (section 4): every step's parts are made once by kur(); this shows
    // those of the road's current step and hides the rest.
    void yolGuncelle();
    // The road selector, the submit button and the buttons that wait while busy.
    void dugmelerGuncelle();
    void gozGuncelle();

    Baglam& b_;
    std::function<void()> girisSonrasi_;
    bool davetBekliyor_;

    QString mod_ = kEposta;
    QString telefon_;                  // what the phone field last reported
    std::optional<QString> kodGiden_;  // the number the last code went to
    bool mesgul_ = false;
    bool sifreGizli_ = true;
    std::optional<QString> istem_;  // the panel's second-factor prompt; kept once given

    TnGirdi* eposta_;
    TnGirdi* sifre_;
    TnGirdi* mfaKod_;
    TnGirdi* smsKod_;
    QAction* goz_;
    QPointer<TelefonGirdi> telefonAlani_;  // made afresh each time it is shown again

    // Of the current build; set by kur().
    QWidget* yol_ = nullptr;
    Yazi* istemYazisi_ = nullptr;
    QWidget* telefonYeri_ = nullptr;  // holds the phone field while it is shown
    Yazi* kodGonderildi_ = nullptr;
    QPushButton* numarayiDegistir_ = nullptr;
    Yazi* telefonNotu_ = nullptr;
    QPushButton* modDugmeleri_[2] = {};
    QPushButton* gonder_ = nullptr;
    DonenHalka* halka_ = nullptr;
    QPushButton* misafir_ = nullptr;
    QPushButton* kayit_ = nullptr;
};
