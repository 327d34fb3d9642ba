#pragma once
// The messenger: opening its program or its store page, and the share chooser through which
// the application shares pictures, files and texts.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

class QWidget;
struct Baglam;

namespace kalvix {

inline const QString kUygulamaKimligi = QStringLiteral("com.kalvix");
// The sub-folder of the private per-user folder that holds the file of the last share.
inline const QString kPaylasKlasoru = QStringLiteral("paylas");

QUrl magazaBaglantisi();  // market://launch?id=com.kalvix
QUrl magazaSayfasi();     // https://<store host>/store/apps/details?id=com.kalvix

// Opens the messenger's program, else its store page, through the session's launcher; false
// when nothing opened. Launcher failures count as not opened and never reach the caller.
bool kalvixUygulamaAc(Baglam& b);
// Opens the store page in the browser; false when it did not open.
bool kalvixIndir(Baglam& b);

inline const QString kVarsayilanAd = QStringLiteral("tarnelo.png");

// The share chooser, through the session's presenter, for the view `soran`: the messenger or
// any other program, both through the system's share road. `metin` empty means no text; `bayt` is one file to
// share, named `dosyaAdi`, of type `tur` (the desktop share dialog tells a picture by its content, so the
// type only travels). Completes once the share was handed on or given up; a failure shows
// "Paylaşılamadı." while `soran` is open. Raises nothing.
QCoro::Task<void> paylasSec(Baglam& b, QWidget* soran, QString metin,
                            std::optional<QByteArray> bayt = std::nullopt, QString dosyaAdi = kVarsayilanAd,
                            QString tur = QStringLiteral("image/png"));

}  // namespace kalvix
