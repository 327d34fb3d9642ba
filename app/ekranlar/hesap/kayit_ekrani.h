#pragma once
// Phone-first registration: a name and a mobile number, a one-time code by SMS or through the
// messenger, optionally an e-mail address and a password for the web, then the account is made
// and its session stored. Two stages on one built page: before a code was sent (phone field
// and the two request buttons) and after (code, the optional e-mail and password, create and
// change-number); a change of stage, channel or switch only shows and hides what is built.

#include <QCoroTask>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "core/cerceve/ekran.h"

class Anahtar;
class KalvixKutusu;
class QAction;
class QPushButton;
class QVBoxLayout;
class TelefonGirdi;
class TnGirdi;
struct Baglam;

class KayitEkrani : public Ekran {
    Q_OBJECT
public:
    // What outlives the screen: the account request still on its way when it closed, so that
    // its opener can wait for the session it may yet store (a finished future when none was sent).
    struct Surec {
        QFuture<void> hesap = QtFuture::makeReadyFuture();
    };

    explicit KayitEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    std::shared_ptr<const Surec> surec() const { return surec_; }
    bool mesgul() const { return mesgul_; }
    const std::optional<QString>& kodGiden() const { return kodGiden_; }
    QString kanal() const { return kanal_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> kodIste(QString kanal);
    QCoro::Task<void> kayitOl();
    void baslat(QCoro::Task<void> is);
    // Shows the widgets of the stage (and the e-mail fields of the switch) and the busy state.
    void asamaGuncelle();
    void dugmelerGuncelle();
    void gozGuncelle();
    void telefonGirdisiYerlestir();

    Baglam& b_;
    std::shared_ptr<Surec> surec_;

    QString telefon_;                  // what the phone field last reported
    std::optional<QString> kodGiden_;  // the number the last code went to
    QString kanal_;
    QString maske_;
    bool epostaEkle_ = false;
    bool sifreGizli_ = true;
    bool mesgul_ = false;

    TnGirdi* ad_;
    TnGirdi* kod_;
    TnGirdi* eposta_;
    TnGirdi* sifre_;
    QAction* goz_;
    QPointer<TelefonGirdi> telefonAlani_;  // made afresh each time the first stage comes back

    // Of the current build; set by kur().
    QWidget* geri_ = nullptr;
    QWidget* birinci_ = nullptr;
    QVBoxLayout* telefonYeri_ = nullptr;
    QPushButton* smsDugmesi_ = nullptr;
    QPushButton* kalvixDugmesi_ = nullptr;
    KalvixKutusu* kalvixKutusu_ = nullptr;
    QWidget* ikinciAsama_ = nullptr;
    Anahtar* anahtar_ = nullptr;
    QWidget* epostaKutusu_ = nullptr;
    QPushButton* olustur_ = nullptr;
    QPushButton* degistir_ = nullptr;
};

class Rotalar;

namespace kayit_ekrani {
// Registers the screen under hesap_rotalari::kayit. It gives true whenever the screen closed
// with a session held: made by this screen, even when the user went back while the account
// request was still on its way.
void kaydet(Rotalar& rotalar);
}  // namespace kayit_ekrani
