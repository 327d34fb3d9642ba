#pragma once
// Forgotten password: asks the shared account for a reset link to the address typed. The
// service's answer shows as a line above the field; an address that waits for its
// confirmation may have the link sent again, an unknown one leads on to registration. Once the
// link is sent the page gives way to the check-your-e-mail page and gives its opener the
// address.

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/cerceve/ekran.h"

struct Baglam;
class Dugme;
class QzAlan;
class QzGradDugme;
class QzUyari;
class TnGirdi;

class QzSifremiUnuttumEkrani : public Ekran {
    Q_OBJECT
public:
    QzSifremiUnuttumEkrani(Baglam& b, const QString& eposta, QWidget* ebeveyn = nullptr);

    bool mesgul() const { return mesgul_; }
    std::optional<QString> kod() const { return kod_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void gonder();
    QCoro::Task<void> gonderIc();
    QCoro::Task<void> onayYeniden();

    Baglam& b_;
    bool mesgul_ = false;
    std::optional<QString> mesaj_;
    std::optional<QString> kod_;  // the last answer's, or "bilgi" after a resend went out
    std::optional<QString> epostaHatasi_;

    TnGirdi* eposta_;

    // Of the current build.
    QzUyari* uyari_ = nullptr;
    Dugme* onayDugmesi_ = nullptr;
    Dugme* yeniHesap_ = nullptr;
    QzAlan* alan_ = nullptr;
    QzGradDugme* gonder_ = nullptr;
};
