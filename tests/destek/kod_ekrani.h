#pragma once
// Helpers of the tests of the phone-code screens (registration, phone verification): a JSON
// body read back, typing that takes any letter, and a presenter that keeps a dialog's words.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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

// The columns and rows of a code request by each channel, with and without a masked number: the
// button, the answer, the body's keys, the code field's label, what was shown, the messenger box's
// words ("" when hidden) and how many times the messenger was opened.
inline void kodIsteSatirlari() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QByteArray>("cevap");
    QTest::addColumn<QStringList>("govde");  // keys sent
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<QStringList>("gunluk");
    QTest::addColumn<QString>("kutu");  // the messenger box's text; empty when hidden
    QTest::addColumn<int>("acilan");    // what the messenger opener opened
    const QByteArray maskeli = R"({"ok":true,"maske":"+90 5** ** 33"})";
    QTest::newRow("sms") << "smsGonder" << maskeli << QStringList{"telefon"} << "SMS ile gelen kod"
                         << QStringList{"mesaj: Kod gönderildi: +90 5** ** 33"} << "" << 0;
    QTest::newRow("sms, no mask") << "smsGonder" << QByteArray(R"({"ok":true})") << QStringList{"telefon"}
                                  << "SMS ile gelen kod" << QStringList{"mesaj: Kod gönderildi: "} << "" << 0;
    QTest::newRow("messenger") << "kalvixDogrula" << maskeli << QStringList{"telefon", "kanal"}
                               << "Kalvix ile gelen kod" << QStringList{}
                               << "Kod Kalvix'teki Tarnelo sohbetine gönderildi: +90 5** ** 33" << 1;
    QTest::newRow("messenger, no mask")
        << "kalvixDogrula" << QByteArray(R"({"ok":true})") << QStringList{"telefon", "kanal"}
        << "Kalvix ile gelen kod" << QStringList{} << "Kod Kalvix'teki Tarnelo sohbetine gönderildi: " << 1;
}

// What a fixture does on the screen under test, found by object name.
template <class E>
struct EkranEli {
    QPointer<E> ekran;

    template <class T = QPushButton>
    T* bul(const char* ad) const {
        return ekran ? ekran->template findChild<T*>(QLatin1String(ad)) : nullptr;
    }
    void tikla(const char* ad) {
        auto* d = bul<QPushButton>(ad);
        QVERIFY2(d && d->isVisible() && d->isEnabled(), ad);
        QTest::mouseClick(d, Qt::LeftButton);
    }
    void yaz(const char* ad, const QString& yazi) {
        auto* alan = bul<QLineEdit>(ad);
        QVERIFY2(alan && alan->isVisible(), ad);
        kod_ekrani::yaz(alan, yazi);
    }
};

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
