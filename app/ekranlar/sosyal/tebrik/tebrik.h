#pragma once
// Newborn greetings: whether a person counts as a newborn, so the profile offers the greeting.
// The greeting screen itself opens by sosyal_rotalari::tebrik.

#include <QDateTime>

#include "core/istemci/kayit.h"

namespace tebrik {

// True for a living, unmasked person whose `dogum_tarih` (an ISO date, or a date and time; local
// time unless it names a zone) falls after `simdi` less 120 days of 24 hours and not after
// `simdi` plus 24 hours.
bool bebekMi(const Kayit& kisi, const QDateTime& simdi);

}  // namespace tebrik
