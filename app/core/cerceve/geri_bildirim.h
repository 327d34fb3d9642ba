#pragma once
// How every screen talks back to the user: message bars, confirmations, the one way a failed
// call is shown, and the two dialogs of the service's special error codes.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>

#include "core/cerceve/rota.h"

class QLabel;
class QLineEdit;
class QPushButton;
struct Baglam;

namespace geri_bildirim {

// The phone verification a call that needs it offers; the account family registers its screen
// (hesap_rotalari::telefonDogrula is this route).
inline constexpr Rota<> telefonDogrula{"telefon_dogrula"};

// Through the session's presenter. `soran` is the screen that asks: a question whose screen
// went while it was open counts as unanswered, and nothing follows from it.
void mesaj(Baglam& b, const QString& metin, bool hata = false);
QCoro::Task<bool> onaySor(Baglam& b, QWidget* soran, QString baslik, QString metin, QString evet = {},
                          bool tehlike = false);
void hataGoster(Baglam& b, QWidget* soran, const std::exception_ptr& hata);
void hataGoster(Baglam& b, QWidget* soran, const std::exception& hata);
// The text a failed call is shown with (the service's message as sent, or a general one), and
// whether its code opens a dialog of its own (phone verification, re-verification).
QString hataMetni(const std::exception_ptr& hata);
// The same, but a failure not from the service says what it is (its own text form).
QString kendiMetni(const std::exception_ptr& hata);
bool ozelHataMi(const std::exception_ptr& hata);
QCoro::Task<> telefonGerekli(Baglam& b, QWidget* soran);
QCoro::Task<bool> yenidenDogrula(Baglam& b, QWidget* soran);

// What the sign-out roads say when the offline copies could not be deleted (they go at the
// next start), and what the start says when the stored settings had to be reset.
QString onbellekSilinemediMetni();
QString ayarlarSifirlandiMetni();

}  // namespace geri_bildirim

// The content of the re-verification dialog: first "Kod gönder", then, once a code was asked
// for, the line with the masked number, the code field, "Yeniden gönder" and "Doğrula".
class YenidenDogrulaIcerigi : public QWidget {
    Q_OBJECT
public:
    explicit YenidenDogrulaIcerigi(Baglam& b, QWidget* ebeveyn = nullptr);

    std::optional<QString> maske() const { return maske_; }
    bool mesgul() const { return mesgul_; }

    QLabel* gonderildi() const { return gonderildi_; }
    QLineEdit* kod() const { return kod_; }
    QPushButton* vazgec() const { return vazgec_; }
    QPushButton* kodGonder() const { return kodGonder_; }
    QPushButton* yenidenGonder() const { return yenidenGonder_; }
    QPushButton* dogrula() const { return dogrula_; }

Q_SIGNALS:
    void adimBitti();  // after each step, failed or not (for tests)

private:
    enum class Adim { KodGonder, YenidenGonder, Dogrula };
    QCoro::Task<> calistir(Adim adim);
    void guncelle();

    Baglam& b_;
    std::optional<QString> maske_;
    bool mesgul_ = false;
    QLabel* gonderildi_;
    QLineEdit* kod_;
    QPushButton* vazgec_;
    QPushButton* kodGonder_;
    QPushButton* yenidenGonder_;
    QPushButton* dogrula_;
};
