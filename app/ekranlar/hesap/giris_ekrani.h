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

    QString mod() const { return _mod; }
    bool mesgul() const { return _mesgul; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    using Is = std::function<QCoro::Task<void>()>;

    // The one busy guard around every request: nothing while busy; failures are shown.
    void _calistir(Is is);
    QCoro::Task<void> _kos(Is is);
    void _epostaGonder();
    void _telefonGonder();
    QCoro::Task<void> _kayitAc();
    QCoro::Task<void> _misafirAc();
    QCoro::Task<void> _sifremiUnuttum();
    void _modSec(const QString& mod);
    QWidget* _telefonGirdisi();
    // The inputs of the road (section 4), laid out again for the road's current step.
    void _yolGuncelle();
    // The road selector, the submit button and the buttons that wait while busy.
    void _dugmelerGuncelle();
    void _gozGuncelle();

    Baglam& _b;
    std::function<void()> _girisSonrasi;
    bool _davetBekliyor;

    QString _mod = kEposta;
    QString _telefon;                  // what the phone field last reported
    std::optional<QString> _kodGiden;  // the number the last code went to
    bool _mesgul = false;
    bool _sifreGizli = true;
    std::optional<QString> _istem;  // the panel's second-factor prompt; kept once given

    TnGirdi* _eposta;
    TnGirdi* _sifre;
    TnGirdi* _mfaKod;
    TnGirdi* _smsKod;
    QAction* _goz;
    QPointer<TelefonGirdi> _telefonAlani;  // made afresh each time it is shown again

    // Of the current build; set by kur().
    QWidget* _yol = nullptr;
    QVBoxLayout* _yolDuzeni = nullptr;
    QPushButton* _modDugmeleri[2] = {};
    QPushButton* _gonder = nullptr;
    DonenHalka* _halka = nullptr;
    QPushButton* _misafir = nullptr;
    QPushButton* _kayit = nullptr;
};
