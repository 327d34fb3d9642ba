#pragma once
// Verifying a mobile number for the signed-in user (or another one in place of a verified
// one) with a one-time code by SMS or through the messenger. The phone field stays editable
// all along: a code request always uses the number in the field, "Doğrula" the number the
// last code went to. Two phases, shown and hidden on one built page; the introduction follows
// the user record of the shared state.

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/cerceve/ekran.h"

class KalvixKutusu;
class QPushButton;
class Rotalar;
class TelefonGirdi;
class TnGirdi;
class Yazi;
struct Baglam;

class TelefonDogrulaEkrani : public Ekran {
    Q_OBJECT
public:
    explicit TelefonDogrulaEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    bool mesgul() const { return mesgul_; }
    const std::optional<QString>& kodGiden() const { return kodGiden_; }
    QString kanal() const { return kanal_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> kodIste(QString kanal);
    QCoro::Task<void> dogrula();
    void asamaGuncelle();
    void tanitimGuncelle();

    Baglam& b_;
    QString telefon_;                  // what the phone field last reported
    std::optional<QString> kodGiden_;  // the number the last code went to
    QString kanal_;
    QString maske_;
    bool mesgul_ = false;

    TelefonGirdi* telefonAlani_;
    TnGirdi* kod_;

    // Of the current build; set by kur().
    Yazi* tanitim_ = nullptr;
    QWidget* birinciAsama_ = nullptr;
    QWidget* ikinciAsama_ = nullptr;
    KalvixKutusu* kalvixKutusu_ = nullptr;
    QPushButton* smsDugmesi_ = nullptr;
    QPushButton* kalvixDugmesi_ = nullptr;
    QPushButton* dogrulaDugmesi_ = nullptr;
    QPushButton* yenidenDugmesi_ = nullptr;
};

namespace telefon_dogrula_ekrani {
// Registers the screen under hesap_rotalari::telefonDogrula.
void kaydet(Rotalar& rotalar);
}  // namespace telefon_dogrula_ekrani
