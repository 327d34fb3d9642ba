#include "platform/sqlite_tercihler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThreadPool>
#include <atomic>

namespace {

// Creates the file owner-only before SQLite writes a byte into it; SQLite gives its -wal and
// -shm files the mode of the database file.
bool dosyaHazirla(const QString& yol) {
    const QByteArray ad = QFile::encodeName(yol);
    const int fd = ::open(ad.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool tamam = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return tamam;
}

bool klasorHazirla(const QString& klasor) {
    if (!QDir().mkpath(klasor)) return false;
    return ::chmod(QFile::encodeName(klasor).constData(), 0700) == 0;
}

// A null QString is bound as NULL; an empty text must stay a text.
QString bosOlsaBile(const QString& metin) { return metin.isNull() ? QStringLiteral("") : metin; }

void uyar(const char* islem, const QSqlQuery& sorgu) {
    qWarning("tercihler: %s failed: %s", islem, qPrintable(sorgu.lastError().text()));
}

// A connection named `ad` to the file, with the settings each connection holds on its own
// (journal mode is the file's). Closed and unnamed again when it cannot be opened.
bool baglan(const QString& ad, const QString& yol) {
    QSqlDatabase vt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad);
    vt.setDatabaseName(yol);
    if (!vt.open()) {
        qWarning("tercihler: %s", qPrintable(vt.lastError().text()));
        vt = QSqlDatabase();
        QSqlDatabase::removeDatabase(ad);
        return false;
    }
    QSqlQuery sorgu(vt);
    for (const char* komut : {"PRAGMA synchronous=NORMAL", "PRAGMA busy_timeout=2000"}) {
        if (!sorgu.exec(QString::fromLatin1(komut))) {
            uyar("open", sorgu);
            return false;
        }
    }
    return true;
}

bool yazIcine(const QSqlDatabase& vt, const QString& anahtar, const QVariant& deger) {
    QSqlQuery sorgu(vt);
    sorgu.prepare(QStringLiteral("INSERT OR REPLACE INTO tercih (anahtar, deger) VALUES (?, ?)"));
    sorgu.addBindValue(anahtar);
    sorgu.addBindValue(deger);
    if (sorgu.exec()) return true;
    uyar("write", sorgu);
    return false;
}

}  // namespace

SqliteTercihler::SqliteTercihler(const QString& yol, QObject* ebeveyn) : QObject(ebeveyn), yol_(yol) {
    static std::atomic<int> sayac{0};
    baglanti_ = QStringLiteral("tercihler-%1").arg(++sayac);
    if (yol_.isEmpty()) {
        const QString klasor = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!klasor.isEmpty()) yol_ = klasor + QStringLiteral("/tercihler.sqlite");
    }
    acik_ = !yol_.isEmpty() && ac();
    if (!acik_ && !yol_.isEmpty() && QFileInfo::exists(yol_) && kenaraKoy()) {
        // A database that cannot be read would stay off at every start: it is kept aside for
        // whoever wants to look at it, and a new one takes its place.
        sifirlandi_ = true;
        acik_ = ac();
    }
    if (!acik_) qWarning("tercihler: the store could not be opened; settings will not be kept");
}

SqliteTercihler::~SqliteTercihler() {
    sonrakileriBekle();
    if (QSqlDatabase::contains(baglanti_)) {
        db().close();
        QSqlDatabase::removeDatabase(baglanti_);
    }
}

QSqlDatabase SqliteTercihler::db() const { return QSqlDatabase::database(baglanti_, false); }

bool SqliteTercihler::kenaraKoy() {
    if (QSqlDatabase::contains(baglanti_)) {
        db().close();
        QSqlDatabase::removeDatabase(baglanti_);
    }
    const QString ek = QStringLiteral(".bozuk-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (!QFile::rename(yol_, yol_ + ek)) return false;
    for (const char* eski : {"-wal", "-shm"}) {
        const QString ad = yol_ + QLatin1String(eski);
        if (QFileInfo::exists(ad)) QFile::rename(ad, yol_ + ek + QLatin1String(eski));
    }
    return true;
}

bool SqliteTercihler::ac() {
    if (!klasorHazirla(QFileInfo(yol_).absolutePath()) || !dosyaHazirla(yol_)) return false;
    // Left over from an older run, perhaps with a wider mode.
    for (const char* ek : {"-wal", "-shm"}) {
        const QByteArray ad = QFile::encodeName(yol_ + QLatin1String(ek));
        if (::access(ad.constData(), F_OK) == 0) ::chmod(ad.constData(), 0600);
    }
    if (!baglan(baglanti_, yol_)) return false;
    QSqlQuery sorgu(db());
    for (const char* komut : {"PRAGMA journal_mode=WAL",
                              // No declared type: each value keeps the type it was written with.
                              "CREATE TABLE IF NOT EXISTS tercih (anahtar TEXT PRIMARY KEY NOT NULL, deger)",
                              // Damage past the first page shows only when the pages are read.
                              "PRAGMA quick_check"}) {
        if (!sorgu.exec(QString::fromLatin1(komut))) {
            uyar("open", sorgu);
            return false;
        }
        if (qstrcmp(komut, "PRAGMA quick_check") == 0 &&
            (!sorgu.next() || sorgu.value(0).toString() != u"ok"))
            return false;
    }
    return true;
}

void SqliteTercihler::sonrakileriBekle() const {
    if (yazici_) yazici_->waitForDone();
}

void SqliteTercihler::metinYazSonra(const QString& anahtar, const QString& deger) {
    if (!acik_) return;
    if (!yazici_) {
        yazici_ = std::make_unique<QThreadPool>();
        yazici_->setMaxThreadCount(1);
    }
    // A connection per write: a pool's thread may end between two writes, and a connection
    // belongs to the thread that made it. Opening costs little beside a write worth this road.
    const QString arka = baglanti_ + QStringLiteral("-arka");
    yazici_->start([arka, yol = yol_, anahtar, deger = bosOlsaBile(deger)] {
        if (baglan(arka, yol)) yazIcine(QSqlDatabase::database(arka, false), anahtar, deger);
        if (!QSqlDatabase::contains(arka)) return;
        QSqlDatabase::database(arka, false).close();
        QSqlDatabase::removeDatabase(arka);
    });
}

std::optional<std::pair<QString, QVariant>> SqliteTercihler::oku(const QString& anahtar) const {
    sonrakileriBekle();
    if (!acik_) return std::nullopt;
    QSqlQuery sorgu(db());
    sorgu.setForwardOnly(true);
    sorgu.prepare(QStringLiteral("SELECT typeof(deger), deger FROM tercih WHERE anahtar = ?"));
    sorgu.addBindValue(anahtar);
    if (!sorgu.exec()) {
        uyar("read", sorgu);
        return std::nullopt;
    }
    if (!sorgu.next()) return std::nullopt;
    return std::pair{sorgu.value(0).toString(), sorgu.value(1)};
}

std::optional<QString> SqliteTercihler::metin(const QString& anahtar) const {
    auto deger = oku(anahtar);
    if (!deger || deger->first != u"text") return std::nullopt;
    return deger->second.toString();
}

std::optional<qint64> SqliteTercihler::tamsayi(const QString& anahtar) const {
    auto deger = oku(anahtar);
    if (!deger || deger->first != u"integer") return std::nullopt;
    return deger->second.toLongLong();
}

std::optional<double> SqliteTercihler::ondalik(const QString& anahtar) const {
    auto deger = oku(anahtar);
    if (!deger || (deger->first != u"real" && deger->first != u"integer")) return std::nullopt;
    return deger->second.toDouble();
}

bool SqliteTercihler::yaz(const QString& anahtar, const QVariant& deger) {
    sonrakileriBekle();
    if (!acik_) return false;
    return yazIcine(db(), anahtar, deger);
}

bool SqliteTercihler::metinYaz(const QString& anahtar, const QString& deger) {
    return yaz(anahtar, bosOlsaBile(deger));
}
bool SqliteTercihler::tamsayiYaz(const QString& anahtar, qint64 deger) { return yaz(anahtar, deger); }
bool SqliteTercihler::ondalikYaz(const QString& anahtar, double deger) { return yaz(anahtar, deger); }

// Prefixes are compared as text (substr over the prefix's own length), never as a LIKE
// pattern, so "%" and "_" in keys are plain characters.
QStringList SqliteTercihler::anahtarlar(const QString& onek) const {
    sonrakileriBekle();
    QStringList sonuc;
    if (!acik_) return sonuc;
    QSqlQuery sorgu(db());
    sorgu.setForwardOnly(true);
    sorgu.prepare(QStringLiteral(
        "SELECT anahtar FROM tercih WHERE substr(anahtar, 1, length(?)) = ? ORDER BY anahtar"));
    sorgu.addBindValue(bosOlsaBile(onek));
    sorgu.addBindValue(bosOlsaBile(onek));
    if (!sorgu.exec()) {
        uyar("list", sorgu);
        return sonuc;
    }
    while (sorgu.next()) sonuc << sorgu.value(0).toString();
    return sonuc;
}

bool SqliteTercihler::sil(const QString& anahtar) {
    sonrakileriBekle();
    if (!acik_) return false;
    QSqlQuery sorgu(db());
    sorgu.prepare(QStringLiteral("DELETE FROM tercih WHERE anahtar = ?"));
    sorgu.addBindValue(anahtar);
    if (sorgu.exec()) return true;
    uyar("delete", sorgu);
    return false;
}

bool SqliteTercihler::onekSil(const QString& onek) {
    sonrakileriBekle();
    if (!acik_) return false;
    QSqlQuery sorgu(db());
    sorgu.prepare(QStringLiteral("DELETE FROM tercih WHERE substr(anahtar, 1, length(?)) = ?"));
    sorgu.addBindValue(bosOlsaBile(onek));
    sorgu.addBindValue(bosOlsaBile(onek));
    if (sorgu.exec()) return true;
    uyar("delete", sorgu);
    return false;
}
