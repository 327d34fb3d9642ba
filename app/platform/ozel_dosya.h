#pragma once
// The private per-user folder for files the program writes for the user (exports, shares,
// downloads): owner-only, written atomically, with cleaned names. Never the shared temp folder.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

class QSaveFile;

namespace ozel_dosya {

// The folder (mode 0700, created on demand) in the user's cache folder, or its sub-folder
// `alt` (a cleaned name); empty when it cannot be made.
QString klasor(const QString& alt = {});

// `ad` as a safe file name: no path separators, no "..", no control characters, at most
// 120 characters and 255 bytes with its extension kept; never empty.
QString temizAd(const QString& ad);

// Writes `veri` as `temizAd(ad)` in klasor(alt) with mode 0600, replacing a file of that
// name; the path written, none on failure.
std::optional<QString> kaydet(const QString& ad, const QByteArray& veri, const QString& alt = {});

// The same, after emptying klasor(alt), so that it holds only the last file of its kind (the
// one a share road handed on stays until the next); what cannot be removed stays.
std::optional<QString> yerineKaydet(const QString& ad, const QByteArray& veri, const QString& alt);

// A file written as its bytes arrive (a download too large to hold), as `temizAd(ad)` in
// klasor(alt) with mode 0600. Nothing stands under the name until bitir(), which then empties
// the folder of everything else as yerineKaydet does; dropped before, it leaves no file behind
// and the folder as it was.
class AkisDosyasi {
public:
    AkisDosyasi(const QString& ad, const QString& alt);
    ~AkisDosyasi();
    AkisDosyasi(const AkisDosyasi&) = delete;
    AkisDosyasi& operator=(const AkisDosyasi&) = delete;

    // Whether it opened and every write so far went through.
    bool saglam() const { return dosya_ && !bozuk_; }
    bool yaz(QByteArrayView parca);
    // Puts the file in place: its path, none when a write or the commit failed.
    std::optional<QString> bitir();

private:
    std::unique_ptr<QSaveFile> dosya_;
    QString yer_;
    QString yol_;
    bool bozuk_ = false;
};

// Removes the folder with everything in it (the files of a session that ended); a link inside
// is removed, never followed. False when something stays.
bool bosalt();

}  // namespace ozel_dosya
