#pragma once
// The presenter drawn with our own widgets over the session's navigator. With no navigator
// alive it shows nothing: confirmations answer false, dialogs null.

#include <QPointer>

#include "core/cerceve/sunum.h"

class Gezgin;
class QPushButton;

class GercekSunum : public Sunum {
public:
    explicit GercekSunum(Gezgin* gezgin = nullptr) : gezgin_(gezgin) {}
    void gezginAyarla(Gezgin* gezgin) { gezgin_ = gezgin; }

    void mesaj(const QString& metin, bool hata = false) override;
    QCoro::Task<bool> onaySor(QString baslik, QString metin, QString evet = {},
                              bool tehlike = false) override;
    QCoro::Task<> bilgi(QString baslik, QString metin) override;
    QCoro::Task<QVariant> diyalog(QWidget* icerik, KatmanSecenek secenek = {}) override;
    QCoro::Task<QVariant> altPanel(QWidget* icerik, KatmanSecenek secenek = {}) override;

    // The content of the confirmation and note dialogs, built here so that tests can see it.
    static QWidget* onayIcerigi(const QString& baslik, const QString& metin, const QString& evet,
                                bool tehlike);
    static QWidget* bilgiIcerigi(const QString& baslik, const QString& metin);

private:
    Gezgin* g_() const;
    QPointer<Gezgin> gezgin_;
};
