#pragma once
// Dialogs of the discover family that other families' screens use.

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/istemci/kayit.h"

class Dokunulur;
class ListeSatiri;
class GorselDeposu;
struct Baglam;

namespace kesfet {

// The longest change reason the service takes.
inline constexpr int kGerekceSiniri = 300;

// Asks why a person's record is changed, under the service's `mesaj`: the reason trimmed
// (possibly empty) after "Kaydet", none after "Vazgeç", a dismissal, or when `soran` went.
QCoro::Task<std::optional<QString>> gerekceSor(Baglam& b, QWidget* soran, QString mesaj);

// The media path of a key the discover answers carry (`foto`, `foto_anahtar`): the thumbnail, or
// the large picture. The key is encoded as a query value, so it cannot name another tree.
QString foto(qint64 agacId, const QString& anahtar, bool buyuk = false);

// A kinship record {ad, aciklama} as one line: "" without an `ad`, else `ad` and " — aciklama".
QString akrabalik(const Kayit& kayit);

// Puts the person of the selected tree into one of the user's projects, asking which and why;
// with no project of their own the user is sent to the list.
QCoro::Task<void> projeyeEkle(Baglam& b, QWidget* soran, qint64 kisiId);

// The person's profile of the selected tree, pushed from `kimden`.
void kisiAc(Baglam& b, QWidget* kimden, qint64 kisiId);

// Whether an address from the service may go to the browser: absolute http or https only.
bool webAdresiMi(const QString& adres);
// Hands `adres` to the browser when webAdresiMi; nothing otherwise, and nothing is reported.
void webAc(Baglam& b, const QString& adres);

// A discover card pressed as a whole: the emoji, the gradient title over the description, and
// `sonGlif` at its end. Its accessible name is the title.
Dokunulur* kart(const QString& ikon, const QString& baslik, const QString& aciklama, char32_t sonGlif,
                QWidget* ebeveyn = nullptr);
// The same card opening `adres` in the browser.
Dokunulur* webKart(Baglam& b, const QString& ikon, const QString& baslik, const QString& aciklama,
                   const QString& adres, QWidget* ebeveyn = nullptr);

// A person's 40 × 40 picture on the discover screens: the thumbnail of `anahtar` (from the
// selected tree) in a circle, or, without a key, the name's first character on the title
// gradient ("?" for no name).
class KesfetAvatar : public QWidget {
    Q_OBJECT
public:
    KesfetAvatar(Baglam& b, const QString& anahtar, const QString& ad, QWidget* ebeveyn = nullptr);

    // The first user-perceived character upper-cased, "?" for an empty name.
    static QString basHarf(const QString& ad);
    QString harf() const { return harf_; }
    QString yol() const { return yol_; }
    QSize sizeHint() const override;

    static constexpr int kBoyut = 40;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString harf_;
    QString yol_;
};

// Puts the KesfetAvatar of `anahtar` and `ad` at the start of a kept row; a refill with the same
// key and name keeps the picture it has.
void avatarAta(Baglam& b, ListeSatiri* satir, const QString& anahtar, const QString& ad);

}  // namespace kesfet
