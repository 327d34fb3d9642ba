#pragma once
// How screens talk back to the user: message bars, confirmations, notes and dialogs of their
// own, all through one small interface so that tests put a recording fake in its place
// (tests/destek/kayitli_sunum.h). Screens reach it through the session context.

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include "core/cerceve/katman.h"

class QWidget;

class Sunum {
public:
    virtual ~Sunum() = default;

    // A message bar: red when `hata`, green otherwise; it replaces the one shown.
    virtual void mesaj(const QString& metin, bool hata = false) = 0;

    // A yes/no dialog: "Vazgeç" and a filled confirming button reading `evet` ("Tamam" when
    // empty), red when `tehlike`. True only when the confirming button was pressed; a click
    // outside or Esc counts as "Vazgeç".
    virtual QCoro::Task<bool> onaySor(QString baslik, QString metin, QString evet = {},
                                      bool tehlike = false) = 0;

    // A note with a single "Tamam"; ends when it is closed.
    virtual QCoro::Task<> bilgi(QString baslik, QString metin) = 0;

    // A dialog or sheet of the caller's own content (taken as its own and deleted at close).
    // The result is what its content gave to Gezgin::kapat, null when dismissed.
    virtual QCoro::Task<QVariant> diyalog(QWidget* icerik, KatmanSecenek secenek = {}) = 0;
    virtual QCoro::Task<QVariant> altPanel(QWidget* icerik, KatmanSecenek secenek = {}) = 0;
};
