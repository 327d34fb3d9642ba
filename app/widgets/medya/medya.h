#pragma once
// Media items (`medya`, the service's map of an uploaded photo, video, audio recording or
// document): their duration text and the opening of a document.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/istemci/kayit.h"

struct Baglam;

namespace medya {

// The recordings a voice answer or a narration may be picked from; the service judges the
// format.
QStringList sesUzantilari();

// "m:ss" of a number of seconds: whole minutes (no hours), two-digit seconds; "" for none.
QString sureYaz(const Kayit& saniye);
QString sureYaz(std::optional<double> saniye);

// The document's file name: `ad` (else "belge.pdf") with every character but an ASCII letter,
// a digit, ".", "_" and "-" made one "_"; a name left empty, "." or ".." is "belge.pdf".
QString belgeAdi(const Kayit& ogesi);

// The name a download is kept under when its bytes may be handed to the system: a PDF or an
// image Qt reads, `ad` then ending in the kind's extension; none for anything else (a script,
// a desktop entry, a program), which is never opened.
std::optional<QString> acilabilirAd(const QString& ad, const QByteArray& veri);

// Fetches the item's `url` (the media headers only on the service origin; no deadline), keeps
// it in the private folder and hands it to the system's opener. Any failure shows "Belge
// açılamadı." while `kimden` is open. Throws nothing.
QCoro::Task<void> belgeAc(Baglam& b, QWidget* kimden, Kayit ogesi);

// The private folder's part that documents go into.
inline const QString kBelgeKlasoru = QStringLiteral("belgeler");

}  // namespace medya
