#pragma once
// How one notification reads in the list: its icon, the name of the tree it belongs to and the
// line under its title.

#include <QDateTime>
#include <QString>

#include "core/istemci/kayit.h"

class Bicim;

namespace bildirimler {

// The glyph by the notification's kind, else by the kind of its target, else the bell.
char32_t ikon(const Kayit& bildirim);
// `agac_ad`; else nothing for a surname notice; else "Hesap güvenliği" for one of the account.
QString agacAd(const Kayit& bildirim);
// The body, a line break, then the tree's name and the age, leaving out whichever is empty.
QString altYazi(const Bicim& bicim, const Kayit& bildirim, const QDateTime& simdi);
// The whole part of `agac_id`; 0 for an account-level notification.
qint64 agac(const Kayit& bildirim);

}  // namespace bildirimler
