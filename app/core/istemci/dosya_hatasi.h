#pragma once
// A local file that could not be read for sending. Raised as it is, before any request: it is
// not the service's error and not a connection failure.

#include <QString>
#include <stdexcept>

class DosyaHatasi : public std::runtime_error {
public:
    DosyaHatasi(QString yol, QString neden)
        : std::runtime_error("file cannot be read"), yol(std::move(yol)), neden(std::move(neden)) {}
    QString yol;
    QString neden;
};
