#pragma once
// The mobile-number input of every phone road. Its countries are the one country table
// (uluslar::ulkeTablosu).

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/model/uluslar.h"

class QLineEdit;
class Yazi;

namespace telefon_girdi {

using uluslar::Ulke;
using uluslar::ulkeTablosu;

// The first row with this ISO code (any case); the Turkey row when there is none.
const Ulke& ulke(const QString& iso);

using uluslar::bayrak;

// Indices into ulkeTablosu of the rows the search text finds, in table order. The text is
// trimmed and lower-cased; a row matches when its name contains it, its dial code starts with
// it once every "+" is removed, or its ISO code equals it. An empty text finds every row.
QList<int> ara(const QString& arama);

// The region part of a locale name ("de_AT.UTF-8" → "AT", "sr_Latn_RS" → "RS"), upper-cased,
// deprecated codes replaced by their current ones (ZR → CD); "" when the name has none ("C").
QString yerelBolgesi(const QString& yerel);

// The platform's locale name, as the environment gives it to programs ("de_AT.UTF-8").
QString sistemYereli();

// Where the field starts: Turkey for the Turkish language, otherwise the locale's region, and
// Turkey when that has no row.
const Ulke& baslangicUlkesi(const QString& dilKodu, const QString& yerel);

// The number the field reports for `metin` typed with `ulke` chosen: "+" with the dial code
// and the ASCII digits of the text, leading zeros dropped for Turkey only (its numbers are
// written with a trunk zero); "" when the text has no digit.
QString numara(const Ulke& ulke, const QString& metin);

// What decides a field's start country; taken once, when the field is made.
struct Baslangic {
    QString dilKodu;  // the application's language code
    QString yerel = sistemYereli();
};

}  // namespace telefon_girdi

class Sunum;

class TelefonGirdi : public QWidget {
    Q_OBJECT
public:
    using Bildirim = std::function<void(const QString&)>;
    using Gonderim = std::function<void()>;

    // `sahibinNumarasi` is the number the owner holds now, from a field it showed before ("" the
    // first time). The field always starts empty, so when the owner still holds a number it
    // is told "" at once (from inside this constructor): it never keeps a number the user no
    // longer sees. Otherwise nothing is reported until the user types or picks a country.
    // `onChanged` then receives telefon_girdi::numara at every change of the text and after
    // every pick, the same country included; `onSubmit` runs on Enter in the number field.
    // The country picker opens as a sheet of `sunum`.
    TelefonGirdi(Sunum& sunum, const QString& sahibinNumarasi, Bildirim onChanged, Gonderim onSubmit = {},
                 const telefon_girdi::Baslangic& baslangic = {}, QWidget* ebeveyn = nullptr);

    const telefon_girdi::Ulke& ulke() const { return *ulke_; }
    // Opens the country picker over the window.
    void sec();
    // Sets the user texts again in the current language; number and country stay.
    void metinleriKur();

private:
    void bildir();
    void ulkeGoster();

    const telefon_girdi::Ulke* ulke_;
    Sunum& sunum_;
    Bildirim onChanged_;
    Gonderim onSubmit_;
    QWidget* buton_;
    Yazi* etiket_;
    QLineEdit* alan_;
};
