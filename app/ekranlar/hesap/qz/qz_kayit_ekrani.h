#pragma once
// E-mail registration with the shared account: name, address and a password typed twice,
// checked only when sent. Made, the page gives way to the check-your-e-mail page; an address
// already known leads back to sign-in with it, one awaiting confirmation may have its link
// sent again.

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/cerceve/ekran.h"

struct Baglam;
class Dugme;
class QAction;
class QzAlan;
class QzGradDugme;
class QzUyari;
class TnGirdi;

class QzKayitEkrani : public Ekran {
    Q_OBJECT
public:
    static constexpr int kEnAzSifre = 12;

    explicit QzKayitEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    bool mesgul() const { return mesgul_; }
    std::optional<QString> kod() const { return kod_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    // The checks of the form, each field's message set or cleared; true when all pass.
    bool denetle();
    void gonder();
    QCoro::Task<void> gonderIc();
    QCoro::Task<void> onayYeniden();
    void gozGuncelle();

    Baglam& b_;
    bool mesgul_ = false;
    bool sifreGizli_ = true;
    std::optional<QString> mesaj_;
    std::optional<QString> kod_;
    std::optional<QString> hatalar_[4];  // name, e-mail, password, password again

    TnGirdi* ad_;
    TnGirdi* eposta_;
    TnGirdi* sifre_;
    TnGirdi* sifre2_;
    QAction* goz_;

    // Of the current build.
    QzUyari* uyari_ = nullptr;
    Dugme* onayDugmesi_ = nullptr;
    Dugme* girisDugmesi_ = nullptr;
    QzAlan* alanlar_[4] = {};
    QzGradDugme* gonder_ = nullptr;
};
