#pragma once
// What the two phone-code roads (registration and verifying a signed-in user's phone) share:
// the question when the number has no messenger account, the box that says where a messenger
// code went, and the code field's label by channel.

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>
#include <exception>

class KalvixKutusu;
class QPushButton;
class QVBoxLayout;
class Yazi;
struct Baglam;

namespace telefon_kodu {

inline const QString kSms = QStringLiteral("sms");
inline const QString kKalvix = QStringLiteral("kalvix");
inline const QString kIndir = QStringLiteral("indir");

// The dialog's content: the title, the service's `mesaj` as sent, "SMS ile kod gönder" and a
// filled "Kalvix'i indir", which close it with kSms and kIndir.
QWidget* kalvixYokIcerigi(const QString& mesaj);

// Asks through the session's presenter: kSms, kIndir, or "" when it was dismissed.
QCoro::Task<QString> kalvixYokSor(Baglam& b, QString mesaj);

// After a code request over `kanal` came back: the messenger opens (else its store), or the
// SMS note names the masked number ("" when the service named none).
void kodGitti(Baglam& b, const QString& kanal, const QString& maske);

// A code request of `soran` that failed with `hata`: a number without a messenger account
// asks whether to send by SMS instead or to open the store; every other failure is shown.
// Gives kSms when the user chose SMS (the caller asks again), "" otherwise or once `soran` went.
QCoro::Task<QString> kodHatasi(Baglam& b, QWidget* soran, std::exception_ptr hata);

// The page both screens lay out in `sayfa`: the top bar titled `baslik` with its way back,
// over a scrolling column at most 480 wide, centred: `bas` (what comes first), the first stage
// (ending in the two request buttons), the second (starting with the messenger box), the note.
struct KodSayfasi {
    QWidget* geri = nullptr;
    QVBoxLayout* bas = nullptr;
    QWidget* birinci = nullptr;
    QVBoxLayout* birinciDuzen = nullptr;
    QPushButton* sms = nullptr;
    QPushButton* kalvix = nullptr;
    QWidget* ikinci = nullptr;
    QVBoxLayout* ikinciDuzen = nullptr;
    KalvixKutusu* kalvixKutusu = nullptr;
};
KodSayfasi sayfaKur(Baglam& b, QWidget* sayfa, const QString& baslik);

// "SMS ile gelen kod" or "Kalvix ile gelen kod".
QString kodEtiketi(const QString& kanal);

// Tab moves through `sira` in this order (nulls skipped): a field made after the rest of the
// page would otherwise come last.
void sekmeSirasi(const QList<QWidget*>& sira);

}  // namespace telefon_kodu

// The tinted box of a messenger code: where it went, and "Kalvix'i aç" (usable while busy).
class KalvixKutusu : public QFrame {
    Q_OBJECT
public:
    KalvixKutusu(Baglam& b, QWidget* ebeveyn = nullptr);
    // `maske` is the masked number the service named, "" when none.
    void maskeAta(const QString& maske);
    Yazi* metin() const { return metin_; }

private:
    Yazi* metin_;
};
