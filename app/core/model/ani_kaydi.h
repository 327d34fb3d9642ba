#pragma once
// Reading a memory record (`ani`) and its tags as the service sends them, through the record
// handle: nothing is copied, so a card and its list row read and change one map.

#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/istemci/kayit.h"

namespace ani_kaydi {

// The first four characters of `tarih`; "—" when there is no date.
QString yil(const Kayit& ani);
// Whether `ceviri` is a map: only then is there a translation to show in place of the text.
bool ceviriVar(const Kayit& ani);
// The title and text on show: the translation's unless `ozgun` (a null translated text is "").
QString baslik(const Kayit& ani, bool ozgun);
QString metin(const Kayit& ani, bool ozgun);
// `gorunurluk`, "aile" when it is not given.
QString gorunurluk(const Kayit& ani);
// How many media items the third tile of a mosaic stands for beyond itself: `medya_sayisi`
// less 3, read only when `medya` holds three or more items; 0 for none.
int ekMedya(const Kayit& ani);
// The users allowed to see a memory shown to chosen members: integers, numeric texts and maps
// with `kullanici_id`, in order; anything else is left out.
QList<qint64> izinliler(const Kayit& ani);
// A tag the tagged person has not confirmed yet.
bool etiketBekliyor(const Kayit& etiket);

}  // namespace ani_kaydi
