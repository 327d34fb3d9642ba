/*
 * Takes offset and wall clock from the fixed zone when one was given, otherwise from local time.
 */
#include "platform/saat.h"

int Saat::farkSaniye() const {
    const QDateTime an = simdi();
    return dilim_ ? dilim_->offsetFromUtc(an) : an.toLocalTime().offsetFromUtc();
}

QDateTime Saat::yerel(const QDateTime& an) const {
    if (!an.isValid() || an.timeSpec() == Qt::LocalTime) return an;
    return dilim_ ? an.toTimeZone(*dilim_) : an.toLocalTime();
}
