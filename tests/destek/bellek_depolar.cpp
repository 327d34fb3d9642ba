/*
 * Answers storage calls from maps in memory and logs the key of each write and removal, and of
 * secure reads, before deciding whether the call fails. A test can therefore see attempts that
 * were refused as well as those that worked. Failure flags leave the stored values untouched, and
 * the secure store's coroutines finish without suspending.
 */
#include "destek/bellek_depolar.h"

QCoro::Task<std::optional<QString>> BellekGuvenliDepo::oku(QString anahtar) {
    kayit.append(QStringLiteral("oku:") + anahtar);
    // A failed read and a missing key look the same to the caller.
    if (okumaBozuk || !degerler.contains(anahtar)) co_return std::nullopt;
    co_return degerler.value(anahtar);
}

QCoro::Task<bool> BellekGuvenliDepo::yaz(QString anahtar, QString deger) {
    kayit.append(QStringLiteral("yaz:") + anahtar);
    if (yazmaBozuk) co_return false;
    degerler.insert(anahtar, deger);
    co_return true;
}

QCoro::Task<bool> BellekGuvenliDepo::sil(QString anahtar) {
    kayit.append(QStringLiteral("sil:") + anahtar);
    // Shares its failure flag with yaz; the value stays stored.
    if (yazmaBozuk) co_return false;
    degerler.remove(anahtar);
    co_return true;
}

std::optional<QString> BellekTercihler::metin(const QString& anahtar) const {
    auto it = degerler.constFind(anahtar);
    // A missing key gives no value, which differs from a stored empty text.
    if (it == degerler.constEnd()) return std::nullopt;
    return it->toString();
}

std::optional<qint64> BellekTercihler::tamsayi(const QString& anahtar) const {
    auto it = degerler.constFind(anahtar);
    bool tamam = false;
    if (it == degerler.constEnd()) return std::nullopt;
    const qint64 d = it->toLongLong(&tamam);
    // A value that does not convert counts as missing: the text "12" reads as 12, "abc" as
    // nothing.
    return tamam ? std::optional<qint64>(d) : std::nullopt;
}

std::optional<double> BellekTercihler::ondalik(const QString& anahtar) const {
    auto it = degerler.constFind(anahtar);
    bool tamam = false;
    if (it == degerler.constEnd()) return std::nullopt;
    const double d = it->toDouble(&tamam);
    return tamam ? std::optional<double>(d) : std::nullopt;
}

// Called once by each typed write before it stores anything, because it also does the logging.
// With the prefix "a." a write of "a.x" is logged and refused, while "b.x" goes through.
bool BellekTercihler::yazilabilir(const QString& anahtar) {
    yazilanlar.append(anahtar);
    return !(yazmaBozukOnek && anahtar.startsWith(*yazmaBozukOnek));
}

bool BellekTercihler::metinYaz(const QString& anahtar, const QString& deger) {
    if (!yazilabilir(anahtar)) return false;
    degerler.insert(anahtar, deger);
    return true;
}

bool BellekTercihler::tamsayiYaz(const QString& anahtar, qint64 deger) {
    if (!yazilabilir(anahtar)) return false;
    degerler.insert(anahtar, deger);
    return true;
}

bool BellekTercihler::ondalikYaz(const QString& anahtar, double deger) {
    if (!yazilabilir(anahtar)) return false;
    degerler.insert(anahtar, deger);
    return true;
}

QStringList BellekTercihler::anahtarlar(const QString& onek) const {
    QStringList sonuc;
    for (auto it = degerler.constBegin(); it != degerler.constEnd(); ++it) {
        if (it.key().startsWith(onek)) sonuc.append(it.key());
    }
    return sonuc;  // QMap keeps them sorted
}

bool BellekTercihler::sil(const QString& anahtar) {
    silinenler.append(anahtar);
    degerler.remove(anahtar);
    // Removing a key that was not there succeeds as well.
    return true;
}

bool BellekTercihler::onekSil(const QString& onek) {
    silinenler.append(onek + u'*');
    if (onekSilBozuk) return false;
    // Walks a separate list of keys, so removing from the map does not disturb the loop. It
    // bypasses sil, which leaves one "prefix*" entry in the log instead of one per key.
    for (const QString& k : anahtarlar(onek)) degerler.remove(k);
    return true;
}
