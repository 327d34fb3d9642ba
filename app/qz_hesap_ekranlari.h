#pragma once
// The shared account module: the e-mail side of the one account a person uses for all of the
// maker's applications. It stands apart from the rest of the client: its texts come from a
// catalogue of its own (keyed by the Turkish text as the screens write it, with numbered
// placeholders), and its requests go to the account's registration endpoint with an envelope
// of their own, failures reported in the answer instead of thrown. Nothing of Api's session
// travels with them: no token, no cookie, no language header.
//
// The start-up makes one QzHesap per run (the application id, the language hook, the origin
// with the one network manager), starts hazirla without waiting and hands it to the screens
// through Baglam::qzHesap; a test makes a fresh one. Its screens live in ekranlar/hesap/qz/.

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <optional>

#include "core/istemci/kayit.h"

class QNetworkAccessManager;

namespace qz_hesap {

inline const QString kKatalogYolu = QStringLiteral("/api/dil/uygulama");
inline const QString kKayitYolu = QStringLiteral("/uygulama-kayit-api.php");
inline const QString kKatalogUygulamasi = QStringLiteral("qzhesap");

struct Sureler {
    std::chrono::milliseconds hazirlik{4000};  // the longest hazirla waits
    std::chrono::milliseconds katalog{12000};
    std::chrono::milliseconds istek{25000};
};

// A language code's short form: lower case, cut at the first "-" or "_".
QString kisa(const QString& kod);

}  // namespace qz_hesap

// The module's state: where it sends, and the catalogues it holds. Its loads and requests end
// (aborted) when it goes.
class QzHesap : public QObject {
    Q_OBJECT
public:
    // `uygulama` is sent as `app` with every request; `dil` is read each time the catalogue is
    // prepared, so it follows a language change (none: Turkish).
    explicit QzHesap(QString uygulama, std::function<QString()> dil = {}, QObject* ebeveyn = nullptr);

    // Where requests go: the service origin (https, or http on a loopback address; anything
    // else is never asked) over the run's network manager.
    void baglan(QString koken, QNetworkAccessManager* ag);

    // Tests shorten them.
    qz_hesap::Sureler sureler;

    // Makes the current language's catalogue ready: done at once when it already is, else
    // after the load or after sureler.hazirlik, whichever comes first; a load still running
    // then goes on and selects its catalogue when it ends. Never fails.
    QCoro::Task<void> hazirla();
    // Loads and selects the catalogue of `kod`; on any failure the one in use stays. Never fails.
    QCoro::Task<void> dilYukle(QString kod);

    // The text to show for the Turkish `metin`: the catalogue's entry (even an empty one), else
    // the text itself; then "{0}", "{1}"… replaced in order by the arguments.
    QString tr(const QString& metin, const QVariantList& argumanlar = {}) const;

    // One request to the registration endpoint. Never throws: a time-out or any failure is an
    // answer {ok:false, kod:"ag", mesaj:…}. A given `sahip` owns the request: when it goes, the
    // reply is aborted (and the answer is the failure one, for nobody).
    QCoro::Task<Kayit> istek(QString action, Kayit alanlar, const QObject* sahip = nullptr);

    // The message of an answer for the user: its `mesaj`, else its `message`, else the
    // module's own, through tr.
    QString mesaj(const Kayit& yanit) const;

    // The short code last asked for, and whether a catalogue of `kisaKod` is held (tests).
    std::optional<QString> sonDil() const { return sonDil_; }
    bool onbellekte(const QString& kisaKod) const { return onbellek_.contains(kisaKod); }

private:
    using Katalog = QHash<QString, QString>;

    QString uygulama_;
    std::function<QString()> dil_;
    QString koken_;
    QPointer<QNetworkAccessManager> ag_;
    QHash<QString, Katalog> onbellek_;
    Katalog katalog_;
    std::optional<QString> sonDil_;
};
