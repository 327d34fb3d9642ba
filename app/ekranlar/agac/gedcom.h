#pragma once
// Whole trees to and from GEDCOM files. The service reads and writes GEDCOM; here the file is
// picked and checked, uploaded and its report shown, or the export downloaded, written to the
// private per-user folder and handed to the share road.

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/istemci/kayit.h"

class QWidget;
class Rotalar;
struct Baglam;

namespace gedcom {

// The largest file the service takes (20 MiB); exactly this many bytes is accepted.
inline constexpr qint64 kEnBuyukBoyut = 20'971'520;

// The refusal of a picked file before any upload (wrong extension, too large); none when the
// file may go.
std::optional<QString> dosyaHatasi(const QString& dosyaAdi, qint64 boyut);
// The export's name (without ".ged") from the tree record's `ad`: the characters other
// systems forbid and control characters removed, trimmed, "aile" when nothing is left.
QString disaAktarmaAdi(const Kayit& agac);
// The skipped tags as "TAG (n), …" in the answer's order, and the sum of their counts.
QString etiketSatiri(const Kayit& etiketler);
qint64 etiketToplami(const Kayit& etiketler);

// The import report's content, for the presenter (object name "gedcomRaporu").
QWidget* raporIcerigi(const Kayit& rapor);

// Picks, checks and uploads a file; `ad` names the new tree (blank: the service uses the
// file's name). The upload and the reload onto the new tree are the session's work, done if
// `soran` closes meanwhile; the report needs it open. The new tree's id, none when no tree was
// made or `soran` closed meanwhile.
QCoro::Task<std::optional<qint64>> gedcomIceAktar(Baglam& b, QWidget* soran, QString ad);
// Exports the selected tree and shares the file.
QCoro::Task<void> gedcomDisaAktar(Baglam& b, QWidget* soran);

// The export's route (it is not a screen).
void kaydet(Rotalar& rotalar);

}  // namespace gedcom
