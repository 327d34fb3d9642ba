#pragma once
// What the two phone-code roads (registration and verifying a signed-in user's phone) share:
// the question when the number has no messenger account, the box that says where a messenger
// code went, and the code field's label by channel.

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>

class QPushButton;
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

// "SMS ile gelen kod" or "Kalvix ile gelen kod".
QString kodEtiketi(const QString& kanal);

// Tab moves through `sira` in this order (nulls skipped): a field made after the rest of the
// page would otherwise come last.
void sekmeSirasi(const QList<QWidget*>& sira);

// The note under both screens.
QString numaraNotu();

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
