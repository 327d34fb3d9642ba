#pragma once
// In-memory secure storage and preferences for tests: they record what they were asked and
// can be told to fail.

#include <QMap>
#include <QStringList>
#include <QVariant>

#include "platform/platform.h"

class BellekGuvenliDepo : public GuvenliDepo {
public:
    QCoro::Task<std::optional<QString>> oku(QString anahtar) override;
    QCoro::Task<bool> yaz(QString anahtar, QString deger) override;
    QCoro::Task<bool> sil(QString anahtar) override;

    QMap<QString, QString> degerler;
    QStringList kayit;        // "oku:k", "yaz:k", "sil:k", in order (values are never logged)
    bool okumaBozuk = false;  // oku fails as a store without a Secret Service does
    bool yazmaBozuk = false;  // yaz and sil fail
};

class BellekTercihler : public Tercihler {
public:
    std::optional<QString> metin(const QString& anahtar) const override;
    std::optional<qint64> tamsayi(const QString& anahtar) const override;
    std::optional<double> ondalik(const QString& anahtar) const override;
    bool metinYaz(const QString& anahtar, const QString& deger) override;
    bool tamsayiYaz(const QString& anahtar, qint64 deger) override;
    bool ondalikYaz(const QString& anahtar, double deger) override;
    QStringList anahtarlar(const QString& onek = {}) const override;
    bool sil(const QString& anahtar) override;
    bool onekSil(const QString& onek) override;
    bool sifirlandi() const override { return sifirlandiDeger; }

    QMap<QString, QVariant> degerler;
    bool onekSilBozuk = false;     // removals by prefix fail and remove nothing
    bool sifirlandiDeger = false;  // as if the stored database had to be reset
    QStringList yazilanlar;        // keys written, in order
    QStringList silinenler;        // keys and "prefix*" removals, in order
    // Writes of keys starting with this fail (a full disk); "" leaves writes working.
    std::optional<QString> yazmaBozukOnek;

private:
    bool yazilabilir(const QString& anahtar);
};
