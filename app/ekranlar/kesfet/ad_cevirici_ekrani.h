#pragma once
// The name transliterator: a name written in another script read in Latin letters by the
// service, with the script's name and the other spellings it knows.

#include <QLineEdit>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class QPushButton;
class Yazi;
struct Baglam;

class AdCeviriciEkrani : public Ekran {
    Q_OBJECT
public:
    explicit AdCeviriciEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    static constexpr int kEnFazla = 200;

    // Sends the field's text, trimmed; nothing for a blank one.
    void cevir();
    bool mesgul() const { return mesgul_; }

Q_SIGNALS:
    // A conversion ended, kept or failed.
    void ceviriBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> sor(QString ad);

    Baglam& b_;
    QLineEdit* alan_ = kalici(new QLineEdit);
    std::optional<Kayit> cevap_;
    bool mesgul_ = false;
    QPushButton* cevirDugmesi_ = nullptr;
    QWidget* sonuc_ = nullptr;
    Yazi* zatenLatin_ = nullptr;
    Yazi* latin_ = nullptr;
    Yazi* alfabe_ = nullptr;
    Yazi* digerleri_ = nullptr;
};
