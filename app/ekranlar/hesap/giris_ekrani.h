#pragma once
// The home of a signed-out user: sign-in with the shared account by e-mail and password (and
// a second-factor code when the account panel asks for one) or by a code sent by SMS to an
// already verified phone; from here also registration, the forgotten password and the guest
// mode. The screen sends nothing itself: every request is a sign-in call of Api, which also
// stores the session.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "core/ekran.h"

class QAction;
class QScrollBar;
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
    GirisEkrani(std::function<void()> girisSonrasi, bool davetBekliyor, QWidget* ebeveyn = nullptr);

    QString mod() const { return _mod; }
    bool mesgul() const { return _mesgul; }

protected:
    void kur(QWidget* sayfa) override;

private:
    using Is = std::function<QCoro::Task<void>()>;

    // The one busy guard around every request: nothing while busy; failures are shown.
    void _calistir(Is is);
    QCoro::Task<void> _kos(Is is);
    void _epostaGonder();
    void _telefonGonder();
    void _kayitAc();
    void _misafirAc();
    void _sifremiUnuttum();
    void _modSec(const QString& mod);
    QWidget* _telefonGirdisi();

    std::function<void()> _girisSonrasi;
    bool _davetBekliyor;

    QString _mod = kEposta;
    QString _telefon;                  // what the phone field last reported
    std::optional<QString> _kodGiden;  // the number the last code went to
    bool _mesgul = false;
    bool _sifreGizli = true;
    std::optional<QString> _istem;  // the panel's second-factor prompt; kept once given
    int _kaydirma = 0;              // the column's scroll position across builds
    QPointer<QScrollBar> _dikey;    // the current build's scroll bar

    TnGirdi* _eposta;
    TnGirdi* _sifre;
    TnGirdi* _mfaKod;
    TnGirdi* _smsKod;
    QAction* _goz;
    QPointer<TelefonGirdi> _telefonAlani;  // made afresh each time it is shown again
};

namespace giris_ekrani {
// Hands the root view the way to make this screen.
void acicilariKaydet();
}  // namespace giris_ekrani
