#pragma once
// The memory form's reading rules, apart from its widgets: how an edited memory's values come
// into the form, the order of the source countries and how the person picker matches a search.

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

class Kayit;
namespace uluslar {
struct Ulke;
}

namespace ani_formu {

// "yaklasik", "once" and "sonra" stay; anything else is "tam".
QString hassasiyetOku(const QString& hassasiyet);
// The stored source country in upper case when the country table has it; "" otherwise.
QString ulkeOku(const QString& kod);
// A value as an integer: an integer as it is, a real number truncated, anything else read as
// decimal text; none when it gives no integer.
std::optional<qint64> tamsayiOku(const Kayit& deger);
// The users a memory's `izinliler` allows, in its order: a map stands for its `kullanici_id`;
// items that give no integer are skipped, and an id given twice counts once.
QList<qint64> izinlileriOku(const Kayit& izinliler);
// The country table by English name in plain character-code order (so "Åland Islands" comes
// after every name of plain letters).
QList<const uluslar::Ulke*> ulkeSirasi();
// A name or a search in lower case, without the combining dot that lower-casing "İ" leaves, so
// "ilker" finds "İlker".
QString aramaAnahtari(QStringView metin);

}  // namespace ani_formu
