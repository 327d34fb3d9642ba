#pragma once
// Countries and languages: the one country table the whole client reads country names and dial
// codes from, the names the person records show for a country or language code, and the option
// labels the service gives for names and sources, kept once per session and language.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/model/yardimci.h"

class Api;
class Dil;
class Kayit;
class QObject;
struct DilBilgisi;

namespace uluslar {

struct Ulke {
    QString iso;  // ISO 3166-1 alpha-2, upper case: "TR"
    QString kod;  // dial code, digits only: "90"
    QString ad;   // English short name, shown untranslated: "Turkey"
};

// 244 rows: Turkey first, then by English name. Dial codes are shared ("1", "44", …), so a
// dial code never identifies a row.
const QList<Ulke>& ulkeTablosu();

// The English name of the first row whose code is `kod` in upper case; the upper-cased code
// itself when no row has it; "" for "".
QString ulkeAd(const QString& kod);

// The flag as text: each character of the upper-cased code moved onto the regional indicator
// letters. The input is not checked (yerler::bayrak checks it).
QString bayrak(const QString& iso);

// The name of the first language of `diller` whose code, in lower case, is `kod` in lower
// case; the lower-cased code itself when none has it; "" for "".
QString dilAd(const QList<DilBilgisi>& diller, const QString& kod);

// The service's labels of the choices of names and sources, each map in the answer's order,
// which is the order of every dropdown built from it.
struct Secenekler {
    yardimci::Etiketler adTurleri;       // ad_turleri
    yardimci::Etiketler alfabeler;       // alfabeler
    yardimci::Etiketler kaynakTurleri;   // kaynak_turleri
    yardimci::Etiketler kaynakAlanlari;  // kaynak_alanlari
    bool operator==(const Secenekler&) const = default;
};

// The four maps of an answer: a key that is missing or not an object gives an empty map, and
// labels that are not text are taken as their text.
Secenekler secenekOku(const Kayit& cevap);

}  // namespace uluslar

// The session's option labels: loaded once per interface language and kept in memory for the
// rest of the run, so a sheet opened again, or the profile labelling its lists, costs no request.
class Uluslar {
public:
    // Both outlive this object; without a client every load fails.
    Uluslar(Api* api, const Dil* dil) : api_(api), dil_(dil) {}

    // The kept copy when it was loaded in the language now shown, else a fresh load that then
    // becomes the kept copy. A failed load leaves the older copy as it was. Two loads that
    // overlap both send; the last to end stays.
    QCoro::Task<uluslar::Secenekler> secenekler(const QObject* sahip = nullptr);

    // What the last load brought, in whichever language; null before the first.
    const uluslar::Secenekler* kopya() const { return kopya_ ? &kopya_->second : nullptr; }
    // The language the kept copy was loaded in; "" before the first.
    QString kopyaDili() const { return kopya_ ? kopya_->first : QString(); }

private:
    Api* api_;
    const Dil* dil_;
    std::optional<std::pair<QString, uluslar::Secenekler>> kopya_;
};
