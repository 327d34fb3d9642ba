#include "platform/ozel_dosya.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>

namespace ozel_dosya {

namespace {

constexpr int enUzun = 120;
constexpr int enUzunUzanti = 16;
// What the file systems here take as one name, in bytes: a name of many multi-byte characters
// reaches it before enUzun.
constexpr int enUzunBayt = 255;
constexpr QLatin1String kKlasorAdi("/dosyalar");

bool sahibineOzel(const QString& yol) {
    const QByteArray ad = QFile::encodeName(yol);
    if (::mkdir(ad.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat bilgi {};
    if (::lstat(ad.constData(), &bilgi) != 0 || !S_ISDIR(bilgi.st_mode) || bilgi.st_uid != ::getuid())
        return false;
    return ::chmod(ad.constData(), 0700) == 0;
}

// Cuts to at most `uzunluk` UTF-16 units and `bayt` UTF-8 bytes, never inside a character.
QString kes(const QString& metin, qsizetype uzunluk, qsizetype bayt) {
    QString sonuc;
    qsizetype toplam = 0;
    for (qsizetype i = 0; i < metin.size();) {
        const qsizetype n = metin.at(i).isHighSurrogate() && i + 1 < metin.size() ? 2 : 1;
        const QStringView karakter = QStringView(metin).mid(i, n);
        const qsizetype b = karakter.toUtf8().size();
        if (sonuc.size() + n > uzunluk || toplam + b > bayt) break;
        sonuc += karakter;
        toplam += b;
        i += n;
    }
    return sonuc;
}

// Leaves `yer` empty but for `kalan`; a link inside goes as a link, and what cannot be removed
// stays.
void icindekileriSil(const QString& yer, const QString& kalan = {}) {
    const QFileInfoList girdiler =
        QDir(yer).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& g : girdiler) {
        if (g.filePath() == kalan) continue;
        if (g.isDir() && !g.isSymLink())
            QDir().rmdir(g.filePath());
        else
            QFile::remove(g.filePath());
    }
}

// The temporary file is made with the umask's mode; narrow it before the first byte.
bool ozelAc(QSaveFile& dosya) {
    return dosya.open(QIODevice::WriteOnly) && ::fchmod(dosya.handle(), 0600) == 0;
}

}  // namespace

QString klasor(const QString& alt) {
    const QString onbellek = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (onbellek.isEmpty() || !QDir().mkpath(QFileInfo(onbellek).absolutePath())) return {};
    QString yol = onbellek;
    if (!sahibineOzel(yol)) return {};
    yol += kKlasorAdi;
    if (!sahibineOzel(yol)) return {};
    if (!alt.isEmpty()) {
        yol += u'/' + temizAd(alt);
        if (!sahibineOzel(yol)) return {};
    }
    return yol;
}

QString temizAd(const QString& ad) {
    QString sonuc;
    sonuc.reserve(ad.size());
    for (const QChar c : ad) {
        const auto tur = c.category();
        if (tur == QChar::Other_Control || tur == QChar::Other_Format || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            continue;
        // Separators and what other systems forbid, so the file can travel.
        if (QStringView(u"/\\:*?\"<>|").contains(c)) {
            sonuc += u'_';
            continue;
        }
        // A run of dots becomes one: no ".." anywhere.
        if (c == u'.' && sonuc.endsWith(u'.')) continue;
        sonuc += c;
    }
    // No hidden files and no trailing dot or space.
    while (!sonuc.isEmpty() && (sonuc.front() == u'.' || sonuc.front().isSpace())) sonuc.remove(0, 1);
    while (!sonuc.isEmpty() && (sonuc.back() == u'.' || sonuc.back().isSpace())) sonuc.chop(1);

    if (sonuc.size() > enUzun || sonuc.toUtf8().size() > enUzunBayt) {
        const int nokta = sonuc.lastIndexOf(u'.');
        const int uzanti = nokta > 0 ? int(sonuc.size()) - nokta : 0;
        if (uzanti > 1 && uzanti <= enUzunUzanti) {
            const QString son = sonuc.mid(nokta);
            sonuc = kes(sonuc.left(nokta), enUzun - uzanti, enUzunBayt - son.toUtf8().size()).trimmed() + son;
        } else {
            sonuc = kes(sonuc, enUzun, enUzunBayt).trimmed();
        }
        while (!sonuc.isEmpty() && sonuc.back() == u'.') sonuc.chop(1);
    }
    if (sonuc.isEmpty() || sonuc.front() == u'.') sonuc.prepend(QStringLiteral("dosya"));
    return sonuc;
}

std::optional<QString> kaydet(const QString& ad, const QByteArray& veri, const QString& alt) {
    const QString yer = klasor(alt);
    if (yer.isEmpty()) return std::nullopt;
    const QString yol = QDir(yer).filePath(temizAd(ad));
    QSaveFile dosya(yol);
    if (!ozelAc(dosya) || dosya.write(veri) != veri.size() || !dosya.commit()) return std::nullopt;
    return yol;
}

std::optional<QString> yerineKaydet(const QString& ad, const QByteArray& veri, const QString& alt) {
    const QString yer = klasor(alt);
    if (yer.isEmpty()) return std::nullopt;
    icindekileriSil(yer);
    return kaydet(ad, veri, alt);
}

AkisDosyasi::AkisDosyasi(const QString& ad, const QString& alt) {
    const QString yer = klasor(alt);
    if (yer.isEmpty()) return;
    yer_ = yer;
    yol_ = QDir(yer).filePath(temizAd(ad));
    auto dosya = std::make_unique<QSaveFile>(yol_);
    if (ozelAc(*dosya)) dosya_ = std::move(dosya);
}

// QSaveFile drops its temporary file when it goes uncommitted.
AkisDosyasi::~AkisDosyasi() = default;

bool AkisDosyasi::yaz(QByteArrayView parca) {
    if (!saglam()) return false;
    if (dosya_->write(parca.data(), parca.size()) != parca.size()) bozuk_ = true;
    return !bozuk_;
}

std::optional<QString> AkisDosyasi::bitir() {
    if (!saglam() || !dosya_->commit()) return std::nullopt;
    dosya_.reset();
    // Only now: a download that fails must not take away the file the last share handed on.
    icindekileriSil(yer_, yol_);
    return yol_;
}

bool bosalt() {
    const QString onbellek = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (onbellek.isEmpty()) return true;
    const QString yol = onbellek + kKlasorAdi;
    const QFileInfo bilgi(yol);
    if (bilgi.isSymLink() || (bilgi.exists() && !bilgi.isDir())) return QFile::remove(yol);
    // Entries that are links are removed as links: nothing outside the folder is touched.
    return !bilgi.exists() || QDir(yol).removeRecursively();
}

}  // namespace ozel_dosya
