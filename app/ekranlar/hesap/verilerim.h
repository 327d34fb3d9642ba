#pragma once
// The account's way out and its data: a JSON copy of what the service holds about the user,
// leaving the service (out of every tree and signed out), and the request to delete the shared
// account or its cancellation. The flows take the screen that asks; none of them reloads it.
//
// The export is written to the private per-user folder, owner-only, and removed again once
// the share dialog has returned: a copy of someone's whole account never lingers on disk.

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>

class Dugme;
class DonenHalka;
class Kayit;
struct Baglam;

namespace verilerim {

// The sub-folder of the private per-user folder that holds an export while it is shared.
inline const QString kKlasor = QStringLiteral("verilerim");

// The answer of `verilerimi_indir` without `ok`, in the service's key order, two spaces per
// level, as UTF-8.
QByteArray disaAktarimMetni(const Kayit& cevap);
// "tarnelo-verilerim-" + the year as it is + month and day in two digits + ".json".
QString dosyaAdi(const QDate& gun);

// The flows read with `soran` as the owner: when it goes meanwhile they end with IptalEdildi
// and show nothing.
//
// Reads the export (the session's work: it ends even when `soran` goes, and then shows nothing)
// and shares it as a file, kept in the private folder until the next export replaces it; when
// the file or the share fails, the JSON is shown in the "Verilerim" dialog instead. A refused
// read is shown as an error.
QCoro::Task<void> verilerimiIndir(Baglam& b, QWidget* soran);
// The "Verilerim" dialog with `json`; ends when it is closed.
QCoro::Task<void> jsonGoster(Baglam& b, QString json);
// The dialog's content: the text, "Kopyala" (stays open) and "Kapat".
QWidget* jsonIcerigi(Baglam& b, const QString& json);

// The leaving dialog's content; it closes with "birak" or "sil", or with nothing for "Vazgeç".
QWidget* ayrilIcerigi();
// Leaves the service with the chosen contributions' fate, then signs out and closes every
// page: only the sign-in screen remains. A failed request keeps the user signed in.
QCoro::Task<void> ayril(Baglam& b, QWidget* soran);
// Offers the cancellation of a pending deletion request, else sends a new one.
QCoro::Task<void> hesapSil(Baglam& b, QWidget* soran);

}  // namespace verilerim

// The last two sections of the security page: "Verilerim" with its export button, and the
// danger card with leaving and the deletion request. The export runs once at a time.
class VerilerimBolumu : public QWidget {
    Q_OBJECT
public:
    explicit VerilerimBolumu(Baglam& b, QWidget* ebeveyn = nullptr);

    bool disaAktariliyor() const { return disaAktariliyor_; }
    Dugme* indirDugmesi() const { return indir_; }

Q_SIGNALS:
    void islemBitti();  // after each export, leaving or deletion flow has ended (for tests)

private:
    QCoro::Task<void> indir();
    void durumGuncelle();

    Baglam& b_;
    bool disaAktariliyor_ = false;
    Dugme* indir_;
    DonenHalka* halka_;
};
