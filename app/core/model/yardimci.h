#pragma once
// Shared helpers of every screen, grouped by concern.
//
// Display formats: dates, ages, life spans and names are written here and nowhere else, so
// the whole application writes them alike and follows the user's preferences (Bicim). They
// are pure functions of their arguments, Bicim, the current language and, for ages and
// relative times, the moment they are given (the session's clock, Baglam::saat).

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "core/istemci/kayit.h"

class Bicim;

namespace yardimci {

// ---- Dates -------------------------------------------------------------------------------
// A stored date is "YYYY-MM-DD" (a null or short text is no date). The precision word says
// how much of it is known: "tam" (default), "yaklasik", "once", "sonra", "ay", "yil".

// The display text of a date: by precision, else in Bicim's format or "5 Mart 1950".
QString tarihYaz(const Bicim& bicim, const QString& tarih, const QString& hassasiyet = {});
// The text for a date input field, whatever Bicim says: "05.03.1950", "03.1950" or "1950".
QString tarihGirdi(const QString& tarih, const QString& hassasiyet = {});
// How long ago a timestamp ("YYYY-MM-DD HH:MM:SS", "T" and a zone accepted) was: "az önce",
// "{n} dk önce", "{n} saat önce", "{n} gün önce", then the full date. An unreadable text
// comes back unchanged. `simdi` is the moment it is measured from.
QString zamanOnce(const Bicim& bicim, const QString& zaman, const QDateTime& simdi);
// The twelve month names, January first, in the current language.
QStringList aylar();

// ---- People ------------------------------------------------------------------------------
// Person records as the service sends them (ad, soyad, dogum_tarih, dogum_hassasiyet,
// vefat_durum, vefat_tarih); a none record is allowed where noted.

// Whole years from birth to `bugun`, or to death for the deceased; none when unknown.
std::optional<int> yas(const Kayit& kisi, const QDate& bugun);
// "1920 – 1995", "~1920 – ?", "? – 1995", "1950 –" for the living, "" without a birth date.
QString yillar(const Kayit& kisi);
// Given name and surname in the user's order, trimmed; "" for none.
QString adSoyad(const Bicim& bicim, const Kayit& kisi);
// The same for a name order given as Bicim::adSirasi gives it (work off the window's thread
// reads a copy).
QString adSoyad(QStringView adSirasi, const Kayit& kisi);
// One or two capital initials, by the interface language's rules; "?" for none or an empty
// given name.
QString bas(const Kayit& kisi);

// ---- Joining ----------------------------------------------------------------------------
// The parts that are not empty, joined by " · ": no separator dangles at either end.
QString birlestir(const QStringList& parcalar);

// ---- Counts ------------------------------------------------------------------------------

// One rule for a count the service sends: a number cut to its integer part, anything else its
// text read as a decimal integer, 0 when that fails (so a missing count is 0).
qint64 sayim(const Kayit& deger);

// ---- Label maps --------------------------------------------------------------------------
// Ordered maps from a service word to its label, built anew (translated) at every call.
// Forms offer their entries in this order.
using Etiketler = QList<std::pair<QString, QString>>;

Etiketler aileTurEtiket();  // aile.tur: resmi_nikah, dini_nikah, birliktelik, bilinmiyor
Etiketler bitisEtiket();    // aile.bitis_neden: "" (not ended), bosanma, vefat, ayrilik
Etiketler bagEtiket();      // cocuk.bag1 / bag2: biyolojik, evlatlik, uvey, koruyucu, bilinmiyor
// The roles an invitation grants (davet.rol): katkici, editor, izleyici, yonetici.
Etiketler rolEtiket();
// A person record's fields by their keys (ad, soyad, dogum_tarih…), as the person forms name them.
Etiketler kisiAlanEtiket();
// The label of `anahtar` in `etiketler`, or `yoksa` when the map has no such key.
QString etiket(const Etiketler& etiketler, const QString& anahtar, const QString& yoksa = {});
// A field key for the user: its label among the person fields, else the key with its
// underscores as blanks.
QString alanEtiketi(const QString& anahtar);

}  // namespace yardimci
