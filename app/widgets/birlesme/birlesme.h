#pragma once
// A finished merge of two trees: what it did, the tree that remains as the selected one, and
// the list of what the two trees disagree on when the merge marked anything. The list screen is
// a person page; this layer opens it by its route alone (kisi_rotalari::farklar is this one).

#include <QCoroTask>
#include <QString>

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"

class QWidget;
struct Baglam;

namespace birlesme {

inline constexpr Rota<> farklar{"farklar"};

// The note of the counts (0 for an absent one) of the answer's `sonuc`.
QString sonucMetni(const Kayit& sonuc);

// Shows the counts, selects and stores the remaining tree (`kalan_agac_id`, when given) and
// waits for it, reloads everything, then opens the differences when the merge marked any and
// `kimden` is still there. A failure of the tree switch reaches the caller, and what follows
// it is skipped.
QCoro::Task<void> birlesmeSonucu(Baglam& b, QWidget* kimden, Kayit cevap);

}  // namespace birlesme
