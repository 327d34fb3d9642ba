#pragma once
// Helpers of the tests of the phone-code screens (registration, phone verification): a JSON
// body read back, typing that takes any letter, and a presenter that keeps a dialog's words.

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "core/istemci/kayit.h"
#include "destek/kayitli_sunum.h"
#include "destek/yerel_servis.h"

namespace kod_ekrani {

// An answer that comes after `ms`, while the screen is busy.
inline YerelYanit yavas(QByteArray govde, int ms = 400) {
    YerelYanit y = YerelYanit::json(std::move(govde));
    y.gecikmeMs = ms;
    return y;
}

// The keys of a request's JSON body, in the order sent.
inline QStringList anahtarlar(const YerelIstek& istek) {
    QStringList s;
    if (const auto k = Kayit::ayristir(istek.govde))
        for (const auto& a : k->alanlar()) s << a.anahtar;
    return s;
}

inline QString deger(const YerelIstek& istek, const char* ad) {
    const auto k = Kayit::ayristir(istek.govde);
    return k ? k->alan(ad) : QString();
}

// Types into `alan` after focusing it. The test's key events carry ASCII only; other letters
// go in as one insertion.
inline void yaz(QLineEdit* alan, const QString& yazi) {
    alan->setFocus();
    bool ascii = true;
    for (QChar c : yazi) ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(alan, yazi);
    else
        alan->insert(yazi);
}

// The recording presenter that also keeps the body of every dialog it was handed.
class MetinliSunum : public KayitliSunum {
public:
    QStringList diyalogMetinleri;
    QCoro::Task<QVariant> diyalog(QWidget* icerik, KatmanSecenek secenek = {}) override {
        if (auto* m = icerik ? icerik->findChild<QLabel*>(QStringLiteral("diyalogMetni")) : nullptr)
            diyalogMetinleri << m->text();
        return KayitliSunum::diyalog(icerik, secenek);
    }
};

}  // namespace kod_ekrani
