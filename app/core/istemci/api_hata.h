#pragma once
// The error of every call made through Api: the service's refusal, or one of the client's
// own codes ("baglanti": the request did not complete; "hata": refused without a code).
// Its text form is `mesaj`, shown as it stands.

#include <QByteArray>
#include <QString>
#include <exception>

#include "core/istemci/kayit.h"

class ApiHata : public std::exception {
public:
    ApiHata(QString kod, QString mesaj, Kayit veri = Kayit::nesne())
        : kod(std::move(kod)), mesaj(std::move(mesaj)), veri(std::move(veri)) {}

    const char* what() const noexcept override {
        metin_ = mesaj.toUtf8();
        return metin_.constData();
    }

    QString kod;
    QString mesaj;
    Kayit veri;  // the whole answer of a refused request; an empty map for client-made errors

private:
    mutable QByteArray metin_;
};

// How a call ends when its owner (the screen that started it) went away first: its reply was
// aborted and nothing of it was kept. Nobody is told; the task runner swallows it.
class IptalEdildi : public std::exception {
public:
    const char* what() const noexcept override { return "iptal"; }
};
