#pragma once
// The shared account module: the e-mail side of the one account a person uses for all of the
// maker's applications. It stands apart from the rest of the client: its texts come from a
// catalogue of its own (keyed by the Turkish text as the screens write it, with numbered
// placeholders), and its requests go to the account's registration endpoint with an envelope
// of their own, failures reported in the answer instead of thrown. Nothing of Api's session
// travels with them: no token, no cookie, no language header.
//
// The start-up gives it the application id, the language hook and the origin with the one
// network manager, then starts hazirla without waiting. Its screens live in
// ekranlar/hesap/qz/.

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <optional>

#include "core/istemci/kayit.h"

class QNetworkAccessManager;
class QObject;

namespace qz_hesap {

// Sent as `app` with every request.
inline QString uygulama;
// Read each time the catalogue is prepared, so it follows a language change.
inline std::function<QString()> dil;

inline const QString kKatalogYolu = QStringLiteral("/api/dil/uygulama");
inline const QString kKayitYolu = QStringLiteral("/uygulama-kayit-api.php");
inline const QString kKatalogUygulamasi = QStringLiteral("qzhesap");

// Where requests go: the service origin (https, or http on a loopback address; anything else
// is never asked) over the run's network manager, which outlives the module's use.
void baglan(QString koken, QNetworkAccessManager* ag);

struct Sureler {
    std::chrono::milliseconds hazirlik{4000};  // the longest hazirla waits
    std::chrono::milliseconds katalog{12000};
    std::chrono::milliseconds istek{25000};
};
// Tests shorten them.
inline Sureler sureler;

// A language code's short form: lower case, cut at the first "-" or "_".
QString kisa(const QString& kod);

// Makes the current language's catalogue ready: done at once when it already is, else after
// the load or after sureler.hazirlik, whichever comes first; a load still running then goes on
// and selects its catalogue when it ends. Never fails.
QCoro::Task<void> hazirla();
// Loads and selects the catalogue of `kod`; on any failure the one in use stays. Never fails.
QCoro::Task<void> dilYukle(QString kod);

// The text to show for the Turkish `metin`: the catalogue's entry (even an empty one), else
// the text itself; then "{0}", "{1}"… replaced in order by the arguments.
QString tr(const QString& metin, const QVariantList& argumanlar = {});

// One request to the registration endpoint. Never throws: a time-out or any failure is an
// answer {ok:false, kod:"ag", mesaj:…}. A given `sahip` owns the request: when it goes, the
// reply is aborted (and the answer is the failure one, for nobody).
QCoro::Task<Kayit> istek(QString action, Kayit alanlar, const QObject* sahip = nullptr);

// The message of an answer for the user: its `mesaj`, else its `message`, else the module's
// own, through tr.
QString mesaj(const Kayit& yanit);

// The short code last asked for, and whether a catalogue of `kisaKod` is held (tests).
std::optional<QString> sonDil();
bool onbellekte(const QString& kisaKod);
// Forgets every catalogue and the language asked last, as at the start of a run (tests).
void sifirla();

}  // namespace qz_hesap
