#pragma once
// A person's picture: their photo, or their initials on sand, in a circle or a rounded square
// with a white border and a soft shadow. A deceased person's photo is shown in sepia tones.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "widgets/ag_gorsel.h"

class Bicim;

class Avatar : public QWidget {
    Q_OBJECT
public:
    // `boyut` is half the side; `kisi` may be none (shows "?"). Its accessible name is the
    // person's name in the session's name order. The photo comes from `gorseller` (none: the
    // initials).
    Avatar(const Bicim& bicim, GorselDeposu* gorseller, const Kayit& kisi, qreal boyut, bool kare = false,
           QWidget* ebeveyn = nullptr);

    // The photo path the view asks for: the large photo above 40 (the small one when it has
    // none), the small one otherwise; empty for none.
    static QString fotoYolu(const Kayit& kisi, qreal boyut);
    // The sepia colour matrix on every pixel, alpha unchanged.
    static QImage sepya(const QImage& resim);

    QString yol() const { return yol_; }
    bool vefat() const { return vefat_; }
    QString basHarfler() const { return bas_; }
    ag_gorsel::Hal hal() const { return hal_; }
    QSize sizeHint() const override;

    static constexpr qreal kKenarlik = 2;

Q_SIGNALS:
    void halDegisti(ag_gorsel::Hal hal);

protected:
    // The round variant's own reading of the person (YuvarlakAv).
    struct Yuvarlak {};
    Avatar(Yuvarlak, GorselDeposu* gorseller, const Kayit& kisi, qreal yaricap, QWidget* ebeveyn);

    void paintEvent(QPaintEvent*) override;

private:
    void fotoIste(GorselDeposu* gorseller);
    void yuvarlakCiz(QPainter& p);

    qreal boyut_;
    bool kare_;
    bool yuvarlak_ = false;
    QString yol_;
    bool vefat_;
    QString bas_;
    bool fotoVar_ = false;  // the round variant: a photo path was given, even an empty one
    ag_gorsel::Hal hal_ = ag_gorsel::Hal::Yukleniyor;
    QImage resim_;
};

// The round avatar of the statuses and messages: a circle of 2 × `yaricap` on a green-to-copper
// gradient, no border, showing the map's `foto` (an empty path too, which then shows the image
// view's failure look) or, when `foto` is null or missing, the initials of `ad` (first and last
// word) in white bold at 0.62 × the radius. Reads only `ad` and `foto`.
class YuvarlakAv : public Avatar {
    Q_OBJECT
public:
    YuvarlakAv(GorselDeposu* gorseller, const Kayit& kisi, qreal yaricap, QWidget* ebeveyn = nullptr);

    // The gradient's corners, top left to bottom right.
    static inline const QColor& kUst = tema::renk::cimen;
    static inline const QColor& kAlt = tema::renk::bakir;
    static constexpr qreal kHarfOrani = 0.62;  // of the radius
};

namespace avatar {
// The same picture painted straight into a painter, for views drawn without widgets (the
// tree's cards, the people rows): the circle of `yaricap` around `merkez` with the white
// border and the soft shadow, holding `foto` (from AvatarResimleri) or else the initials.
void ciz(QPainter& p, QPointF merkez, qreal yaricap, const QString& basHarf, const QPixmap& foto = {});
// The round avatar painted into `alan`, for rows drawn by a delegate: the gradient circle
// holding `foto` (from AvatarResimleri, made for the radius plus Avatar::kKenarlik) or, while
// there is none, `basHarf` (durumlar::basHarfler).
void yuvarlakCiz(QPainter& p, const QRectF& alan, const QString& basHarf, const QPixmap& foto = {});
}  // namespace avatar

// The photos of many painted avatars of one size. Each person's photo (Avatar::fotoYolu) is
// asked of the image store once, then cut to the circle, scaled and, for the deceased, tinted
// once, so a repaint only draws a ready pixmap. Until it is there, or when it cannot be had,
// the avatar shows the initials.
class AvatarResimleri : public QObject {
    Q_OBJECT
public:
    // `boyut` is half the side; `carpan` the largest scale the pixmap is drawn at (zoom and
    // device pixel ratio), so it stays sharp there. Photos come from `gorseller` (none: never).
    AvatarResimleri(GorselDeposu* gorseller, qreal boyut, qreal carpan = 1, QObject* ebeveyn = nullptr);

    // Asks for the person's photo unless it is at hand, on its way, or already failed for this
    // path and look.
    void iste(qint64 kisiId, const Kayit& kisi);
    // The person's ready photo for the record as it stands now; null while it loads, after a
    // failure or without a photo.
    QPixmap resim(qint64 kisiId, const Kayit& kisi) const;
    // Failed photos may be asked again (a fresh look at the tree after a reload).
    void hatalariUnut();

    qreal boyut() const { return boyut_; }
    int kenarPiksel() const { return kenar_; }

Q_SIGNALS:
    // The photo of the person came (or failed): the places showing them should repaint.
    void geldi(qint64 kisiId);

private:
    struct Giris {
        QString yol;
        bool vefat = false;
        ag_gorsel::Hal hal = ag_gorsel::Hal::Yukleniyor;
    };
    QPixmap hazirla(const QImage& resim, bool vefat) const;
    void sakla(qint64 kisiId, const QPixmap& resim) const;

    QPointer<GorselDeposu> gorseller_;
    qreal boyut_;
    int kenar_;  // side of the pixmap in device pixels
    QHash<qint64, Giris> girisler_;
    mutable QCache<qint64, QPixmap> resimler_;  // cost in kilobytes
};
