#pragma once
// The session's clock: "now" for ages, expiries and relative times. The local clock unless the
// session is given another (tests hold time still).

#include <QDateTime>
#include <functional>
#include <utility>

class Saat {
public:
    Saat() = default;
    explicit Saat(std::function<QDateTime()> kaynak) : kaynak_(std::move(kaynak)) {}

    QDateTime simdi() const { return kaynak_ ? kaynak_() : QDateTime::currentDateTime(); }

private:
    std::function<QDateTime()> kaynak_;
};
