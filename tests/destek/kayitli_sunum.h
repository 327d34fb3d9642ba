#pragma once
// A presenter for tests: records what was shown, in order, and answers from a script. A test
// hands it to the session context in place of the real one.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/cerceve/sunum.h"

class KayitliSunum : public Sunum {
public:
    struct Gosterilen {
        QString tur;     // "mesaj", "onaySor", "bilgi", "diyalog", "altPanel"
        QString baslik;  // the title; for a dialog or sheet the content's object name
        QString metin;
        QString evet;          // the confirming button's text as asked ("" for the default)
        bool hata = false;     // a red message bar
        bool tehlike = false;  // a red confirming button
    };

    // Every call, in order.
    QList<Gosterilen> gosterilenler;
    // Answers handed, in order, to the calls that await one (onaySor, diyalog, altPanel); with
    // none left, onaySor answers false and the others null, as a dismissal would.
    QList<QVariant> cevaplar;

    // One line per call, e.g. "mesaj hata: Bir hata oluştu.", "onaySor tehlike: Sil".
    QStringList gunluk() const;

    void mesaj(const QString& metin, bool hata = false) override;
    QCoro::Task<bool> onaySor(QString baslik, QString metin, QString evet = {},
                              bool tehlike = false) override;
    QCoro::Task<> bilgi(QString baslik, QString metin) override;
    QCoro::Task<QVariant> diyalog(QWidget* icerik, KatmanSecenek secenek = {}) override;
    QCoro::Task<QVariant> altPanel(QWidget* icerik, KatmanSecenek secenek = {}) override;

private:
    QVariant siradaki();
};
