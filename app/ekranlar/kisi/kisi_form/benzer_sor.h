#pragma once
// The answer to an add the service refused because people of the same name are in the tree:
// the dialog that lists them and lets the user stop, add the person anyway, or take one of
// them instead.

#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "core/istemci/kayit.h"

class Bicim;
class QWidget;
struct Baglam;

namespace benzer_sor {

// What a similar person's card tells of them (bold name and life span, maiden name, birthplace,
// parents, spouses, or that they are linked to nobody), made once and filled for each record:
// the edit form's similar-person card keeps its rows across checks.
QWidget* ozetYap(QWidget* ebeveyn);
void ozetDoldur(QWidget* ozet, const Bicim& bicim, const Kayit& kisi);

// What "Farklı kişi, yeni ekle" gives: no one of the list.
inline constexpr qint64 kFarkli = 0;

// The dialog's content: the service's `mesaj`, one card per similar person in their order;
// `baglanabilir` words the cards' buttons for a link rather than a profile. Its result is the
// chosen person's id, kFarkli, or null for "Vazgeç".
QWidget* icerik(const Bicim& bicim, const QString& mesaj, const std::vector<Kayit>& benzerler,
                bool baglanabilir);

// Shows it: none when the user stops or `soran` went meanwhile.
QCoro::Task<std::optional<qint64>> sor(Baglam& b, QWidget* soran, QString mesaj, std::vector<Kayit> benzerler,
                                       bool baglanabilir);

}  // namespace benzer_sor
