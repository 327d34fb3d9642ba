#pragma once
// The device's clock and time zone: "now" for ages, expiries and relative times, and the zone's
// offset from UTC and its wall clock for the times of events. The device's own unless the
// session is given others (tests hold time still and fix the zone).

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <utility>

class Saat {
public:
    Saat() = default;
    explicit Saat(std::function<QDateTime()> kaynak) : kaynak_(std::move(kaynak)) {}
    // A clock read in a fixed zone instead of the device's; no `kaynak`: the device's clock.
    Saat(std::function<QDateTime()> kaynak, QTimeZone dilim)
        : kaynak_(std::move(kaynak)), dilim_(std::move(dilim)) {}

    QDateTime simdi() const { return kaynak_ ? kaynak_() : QDateTime::currentDateTime(); }

    // The zone's offset from UTC in force now (daylight saving included), in seconds.
    int farkSaniye() const;
    // An instant as the zone's wall clock; a time without a zone is taken as wall clock already.
    QDateTime yerel(const QDateTime& an) const;

private:
    std::function<QDateTime()> kaynak_;
    std::optional<QTimeZone> dilim_;  // none: the device's own, as the C library reads it
};
